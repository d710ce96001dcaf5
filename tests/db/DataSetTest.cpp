/*
 * Tests the in-memory dataset: its editing states and cursor, pending changes, row selection,
 * calculated fields and field conversions, and the Qt models that show it in a grid. Values are
 * written through fields between append, insert or edit and the post that ends them; the models
 * read the same set and follow its changes. Most tests start from the same four request fields,
 * and the helpers append lines and read the first column back. The sets are filled by hand, with
 * no database behind them, so applied state here means whatever was present at the last
 * applyUpdates.
 */
#include "db/DataSet.h"

#include "db/DatabaseError.h"
#include "db/RecordSetModel.h"
#include "support/Language.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSize>
#include <QTranslator>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using namespace qalta::db;

namespace {

// The order matters: numbers() reads column 0 and expects NUMERO there. The width of 5 on NOME is
// what the cutting of long texts is tested against.
QList<FieldDef> requestFields() {
    return {{"NUMERO", FieldType::Float, 0},
            {"NOME", FieldType::String, 5},
            {"QUANTIDADE", FieldType::Float, 0},
            {"DATA", FieldType::Date, 0}};
}

// Leaves the set in Browse with the new row current, so a test can go on with edit() at once. The
// lower-case names also show that fields are found regardless of case.
void appendLine(DataSet& ds, double numero, const QString& nome, double quantidade = 0) {
    ds.append();
    ds.fieldByName("numero").setFloat(numero);
    ds.fieldByName("nome").setString(nome);
    ds.fieldByName("quantidade").setFloat(quantidade);
    ds.post();
}

// Reads by row index instead of moving the cursor, since a move could post or drop a row that is
// being edited.
QList<double> numbers(DataSet& ds) {
    QList<double> list;
    for (int row = 0; row < ds.recordCount(); ++row)
        list.append(ds.valueAt(row, 0).toDouble());
    return list;
}

// Google Test builds a new fixture object for each test, so every test starts with an open set
// that has no rows.
class DataSetFixture : public ::testing::Test {
protected:
    DataSetFixture() : ds(requestFields()) { ds.open(); }
    DataSet ds;
};

TEST_F(DataSetFixture, StatesOfEditingInsertingAndPosting) {
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_THROW(ds.fieldByName("NOME").setString("x"), DatabaseError); // not in edit mode

    ds.append();
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    // Adding the row is not yet a change; only writing to a field makes it one. The next test
    // depends on this difference.
    EXPECT_FALSE(ds.isModified());
    ds.fieldByName("NOME").setString("abcdefgh"); // cut to the width
    EXPECT_TRUE(ds.isModified());
    ds.post();
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "abcde");
    EXPECT_TRUE(ds.updatesPending());

    ds.edit();
    ds.fieldByName("NOME").setString("zz");
    // cancel() puts back the values from before edit(), so the text posted earlier is still there.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "abcde");

    ds.edit();
    ds.fieldByName("NOME").setString(""); // an empty text is stored as null
    ds.post();
    EXPECT_TRUE(ds.fieldByName("NOME").isNull());

    // The new row is counted as soon as insert() is called, before any post.
    ds.insert();
    EXPECT_EQ(ds.recordCount(), 2);
    ds.cancel(); // a cancelled insert leaves no row behind
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_THROW(ds.fieldByName("missing"), DatabaseError);
}

TEST_F(DataSetFixture, MovingAwayPostsChangedRowsAndDropsUntouchedInserts) {
    appendLine(ds, 1, "a");
    // first() stands for any move of the cursor. An insert that nobody wrote to vanishes on the
    // move, so leaving an empty grid line does not create a record.
    ds.append();
    ds.first(); // untouched insert: dropped
    EXPECT_EQ(ds.recordCount(), 1);

    ds.append();
    ds.fieldByName("NUMERO").setFloat(2);
    ds.first(); // changed insert: posted
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(numbers(ds), (QList<double>{1, 2}));

    // The first() above left the cursor on row 1, so insert() puts the 0 in front, where append()
    // would have put it at the end. After post the cursor stays on the new row.
    ds.insert(); // before the current (first) row
    ds.fieldByName("NUMERO").setFloat(0);
    ds.post();
    EXPECT_EQ(numbers(ds), (QList<double>{0, 1, 2}));
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DataSetFixture, NavigationFollowsDelphiEofAndBof) {
    for (int i = 1; i <= 3; ++i)
        appendLine(ds, i, "n");
    QList<double> seen;
    // eof() turns true only when next() finds no further row, not on reaching the last one;
    // otherwise this loop would skip row 3.
    for (ds.first(); !ds.eof(); ds.next())
        seen.append(ds.fieldByName("NUMERO").asFloat());
    EXPECT_EQ(seen, (QList<double>{1, 2, 3}));
    EXPECT_EQ(ds.recNo(), 3); // the cursor stays on the last row

    ds.last();
    EXPECT_TRUE(ds.eof());
    // Two steps lead from row 3 to row 1, and bof() is still false there. It takes a third
    // prior(), which cannot move, to set it.
    ds.prior();
    ds.prior();
    EXPECT_FALSE(ds.bof());
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);

    ds.emptyDataSet();
    ds.first();
    EXPECT_TRUE(ds.eof());
    // recNo() counts from 1, so 0 is free to mean that there is no current row.
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.fieldByName("NUMERO").isNull()); // fields of an empty set read as null
}

// The working set of request lines: a template row as the applied state, cleared by deleting every
// row, and brought back by cancelUpdates.
TEST_F(DataSetFixture, CancelUpdatesReturnsToTheAppliedState) {
    appendLine(ds, 99, "tmpl");
    ds.applyUpdates();
    EXPECT_FALSE(ds.updatesPending());

    ds.first();
    // The count is taken before the loop because recordCount() shrinks with each deletion; as a
    // loop condition it would end the loop halfway.
    const int n = ds.recordCount();
    for (int i = 0; i < n; ++i)
        ds.deleteRow();
    EXPECT_TRUE(ds.isEmpty());
    appendLine(ds, 1, "a");
    appendLine(ds, 2, "b");
    EXPECT_EQ(numbers(ds), (QList<double>{1, 2}));

    // The deletion of 99 and the two new lines are all undone together, because applyUpdates()
    // last saw only the row 99.
    ds.cancelUpdates();
    EXPECT_EQ(numbers(ds), (QList<double>{99}));
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_THROW(
        {
            ds.emptyDataSet();
            ds.deleteRow();
        },
        DatabaseError); // nothing left to delete
}

TEST_F(DataSetFixture, SelectionTravelsWithItsRows) {
    for (int i = 1; i <= 4; ++i)
        appendLine(ds, i, "n");
    // The marks live in a grid's selection model; the set asks it.
    RecordSetModel rows(&ds);
    // A selection model follows its model's row signals: on a removal it shifts the marks, on a
    // reset it drops them. The deletion below therefore has to reach the model as a removal.
    QItemSelectionModel marks(&rows);
    ds.setSelectionModel(&marks);
    EXPECT_TRUE(ds.selectedRows().isEmpty());
    // setSelected() counts rows from 0, while setRecNo() below counts from 1. Rows 1 and 3 are
    // marked and row 0 is deleted, which leaves the marks on 0 and 2.
    ds.setSelected(1, true);
    ds.setSelected(3, true);
    ds.setRecNo(1);
    ds.deleteRow(); // rows shift up; the selected ones keep their mark
    EXPECT_EQ(ds.selectedRows(), (QList<int>{0, 2}));
    EXPECT_TRUE(ds.isSelected(0));
    ds.selectAll();
    EXPECT_EQ(ds.selectedRows().size(), 3);
    ds.clearSelection();
    EXPECT_TRUE(ds.selectedRows().isEmpty());

    ds.emptyDataSet();
    // Selecting all rows of an empty set must leave no mark behind.
    ds.selectAll();
    EXPECT_TRUE(ds.selectedRows().isEmpty());
}

TEST_F(DataSetFixture, AfterInsertHandlerFillsTheNewRow) {
    // The handler can write to the field because the signal comes when the set already accepts
    // edits. Its 7 must survive the later write to NUMERO and the post.
    QObject::connect(&ds, &DataSet::afterInsert, [this] { ds.fieldByName("QUANTIDADE").setFloat(7); });
    QSignalSpy posted(&ds, &DataSet::afterPost);
    ds.append();
    ds.fieldByName("NUMERO").setFloat(1);
    ds.post();
    EXPECT_EQ(ds.fieldByName("QUANTIDADE").asFloat(), 7);
    EXPECT_EQ(posted.count(), 1);
}

TEST(DataSetCalculated, HookRunsPerRowAndAfterChanges) {
    DataSet ds(requestFields());
    ds.addCalculatedField("DOBRO", FieldType::Float);
    // The hook may write DOBRO, while the same write from outside is refused below, even in edit
    // mode.
    ds.setCalcFieldsHook([](RecordSet& set) {
        set.fieldByName("DOBRO").setFloat(set.fieldByName("QUANTIDADE").asFloat() * 2);
    });
    ds.open();
    appendLine(ds, 1, "a", 5);
    appendLine(ds, 2, "b", 1.5);
    EXPECT_EQ(ds.valueAt(0, ds.fieldIndex("DOBRO")).toDouble(), 10);
    EXPECT_EQ(ds.valueAt(1, ds.fieldIndex("DOBRO")).toDouble(), 3);
    // The cursor is still on the line appended last, so the 1.5 becomes 4 and the calculated field
    // must turn from 3 into 8.
    ds.edit();
    EXPECT_THROW(ds.fieldByName("DOBRO").setFloat(1), DatabaseError); // calculated: read-only
    ds.fieldByName("QUANTIDADE").setFloat(4);
    ds.post();
    EXPECT_EQ(ds.fieldByName("DOBRO").asFloat(), 8);
}

TEST(FieldConversions, DelphiStyleReadsAndDisplay) {
    DataSet ds(requestFields());
    ds.open();
    ds.append();
    ds.fieldByName("QUANTIDADE").setString("1234,5"); // the user's locale is accepted too
    ds.fieldByName("DATA").setString("05/01/2024");
    ds.fieldByName("NUMERO").setValue(2.5);
    ds.post();
    // The pattern is written with a comma for thousands and a point for decimals, but the output
    // follows the user's locale: 1.234,50. Only displayText() uses it; asString() keeps the plain
    // 1234,5.
    ds.fieldByName("QUANTIDADE").setDisplayFormat("###,##0.00");
    EXPECT_EQ(ds.fieldByName("QUANTIDADE").displayText(), "1.234,50");
    EXPECT_EQ(ds.fieldByName("QUANTIDADE").asString(), "1234,5");
    // The half goes up to 3; rounding halves to the even neighbour would give 2.
    EXPECT_EQ(ds.fieldByName("NUMERO").asInteger(), 3); // rounded, not truncated
    EXPECT_EQ(ds.fieldByName("DATA").asDate(), QDate(2024, 1, 5));
    EXPECT_EQ(ds.fieldByName("DATA").displayText(), "05/01/2024");
    EXPECT_DOUBLE_EQ(ds.fieldByName("DATA").asFloat(), 45296.0); // days since 30/12/1899
    // NOME was never written. A null field reads as an empty text or as 0 and does not throw.
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "");
    EXPECT_EQ(ds.fieldByName("NOME").asFloat(), 0.0);
    ds.edit();
    EXPECT_THROW(ds.fieldByName("QUANTIDADE").setString("abc"), DatabaseError);
}

// A typed number that is no finite value, or one no integer can hold, is a conversion error: it never
// becomes infinity, NaN or an undefined integer conversion.
TEST(FieldConversions, NumbersOutsideTheirRangeAreRefused) {
    DataSet ds({{"QUANTIDADE", FieldType::Float, 0},
                {"CODIGO", FieldType::Integer, 0},
                {"DATA", FieldType::Date, 0}});
    ds.open();
    ds.append();
    // Qt's number parser accepts words such as inf and nan, so a successful parse alone does not
    // prove a usable number. 1e400 is beyond the largest double.
    for (const char* text : {"inf", "-inf", "nan", "NaN", "infinity", "1e400", "-1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ds.fieldByName("QUANTIDADE").setString(text), DatabaseError);
        EXPECT_THROW(ds.fieldByName("CODIGO").setString(text), DatabaseError);
    }
    ds.fieldByName("QUANTIDADE").setString("1e30");                        // a float field holds it ...
    EXPECT_THROW(ds.fieldByName("QUANTIDADE").asInteger(), DatabaseError); // ... no integer does
    EXPECT_THROW(ds.fieldByName("CODIGO").setString("1e30"), DatabaseError);
    // Dates are stored as a count of days, and this count is far beyond any date.
    EXPECT_THROW(ds.fieldByName("DATA").setFloat(1e300), DatabaseError);

    // The edges of the range. 9007199254740993 has no double of its own and is already
    // 9007199254740992 when the call gets it. 9223372036854774784 is the largest double below
    // 2^63, so the next one, 2^63 itself, must fail. The negative limit is refused although qint64
    // could hold it. The fraction of -7.9 is cut off, giving -7, where asInteger() rounds.
    const struct {
        double value;
        bool fits;
        qint64 whole;
    } cases[] = {{0, true, 0},
                 {-7.9, true, -7},
                 {9007199254740993.0, true, 9007199254740992},
                 {9223372036854774784.0, true, 9223372036854774784},
                 {9223372036854775808.0, false, 0},
                 {-9223372036854775808.0, false, 0},
                 {1e30, false, 0},
                 {std::numeric_limits<double>::infinity(), false, 0},
                 {std::nan(""), false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Converting a double outside the integer's range is undefined in C++, so the range has to
        // be settled before any conversion; the two functions must agree on it.
        EXPECT_EQ(fitsInteger(c.value), c.fits);
        if (c.fits)
            EXPECT_EQ(wholeNumber(c.value), c.whole);
        else
            EXPECT_THROW(wholeNumber(c.value), DatabaseError);
    }
}

// A typed number is a code only when it is a whole number an integer key column can hold.
TEST(FieldConversions, TypedNumberAsCode) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Unlike wholeNumber(), a fraction is refused and not cut: 1.5 is no code at all, since
    // turning it into 1 would pick another record. The range is symmetric here too: -2147483647
    // passes, but -2147483648 does not, although qint32 could hold it.
    const struct {
        double typed;
        std::optional<qint32> code;
    } cases[] = {{10, 10},
                 {1e1, 10},
                 {-3, -3},
                 {0, 0},
                 {2147483647, 2147483647},
                 {-2147483647, -2147483647},
                 {1.5, std::nullopt},
                 {2147483648.0, std::nullopt},
                 {-2147483648.0, std::nullopt},
                 {infinity, std::nullopt},
                 {std::nan(""), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(integerCode(c.typed), c.code);
    }
}

TEST(FieldConversions, RefusalsAreWordedInTheUsersLanguage) {
    DataSet ds({{"CODIGO", FieldType::Integer, 0}});
    // Returns the message of the refusal, or an empty text if the action went through, in which
    // case the contains() checks below fail.
    auto refusal = [&ds](const std::function<void()>& action) {
        try {
            action();
        } catch (const DatabaseError& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    const auto typeLetters = [&ds] { ds.fieldByName("CODIGO").setString("abc"); };
    // The set has not been opened yet, so this runs into the check for a closed set; it is used
    // again after close().
    const auto edit = [&ds] { ds.edit(); };
    EXPECT_TRUE(refusal(edit).contains("Não é possível editar: o conjunto de dados está fechado"));
    ds.open();
    ds.append();
    EXPECT_TRUE(refusal(typeLetters).contains("'abc' não é um valor de ponto flutuante válido"));
    {
        // The inner block ends the Spanish translation before the English one starts, so the two
        // never overlap. The same action is repeated each time, so the text has to be translated
        // when the error is raised.
        const qalta::test::Language spanish("es");
        ASSERT_TRUE(spanish.loaded());
        EXPECT_TRUE(refusal(typeLetters).contains("'abc' no es un valor de coma flotante válido"));
    }
    const qalta::test::Language english("en");
    EXPECT_TRUE(refusal(typeLetters).contains("'abc' is not a valid floating-point value"));
    ds.close();
    EXPECT_TRUE(refusal(edit).contains("Cannot edit: the dataset is closed"));
}

TEST(DataSetModelTest, FollowsTheDataSetAndEditsThroughIt) {
    DataSet ds(requestFields());
    ds.open();
    DataSetModel model(&ds);
    // Qt's tester checks the model's signals and indexes on every change and aborts on a
    // violation, so it also guards the steps below that have no check of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The model's columns are a choice of their own: model column 1 is QUANTIDADE, which is column
    // 2 of the set.
    model.setColumns({{"NUMERO", "Número", 50, Qt::AlignRight | Qt::AlignVCenter, "0"},
                      {"QUANTIDADE", "Quantidade", 76, Qt::AlignRight | Qt::AlignVCenter, "###,##0.00"}});
    appendLine(ds, 1, "a", 1234.5);
    appendLine(ds, 2, "b", 3);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1.234,50");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toDouble(), 1234.5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Quantidade");

    QSignalSpy current(&model, &RecordSetModel::currentRowChanged);
    // Editing a cell first makes its row current: the cursor was on row 2 after the appends and is
    // on row 1 afterwards. The edit is also posted, as the new text shows.
    EXPECT_TRUE(model.setData(model.index(0, 1), 10.0));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_GE(current.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "10,00");

    QSignalSpy failed(&model, &DataSetModel::editFailed);
    // A refused value must not leave the set in edit mode. The model reports the failure by its
    // return value and one signal, and the old 3,00 stays.
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("abc")));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "3,00");

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A reset would make a view lose its current cell and selection, so a new format may only
    // announce changed data.
    ds.fieldByName("QUANTIDADE").setDisplayFormat("0.0"); // repaints, keeps the view's rows
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changed.count(), 1);

    ds.setRecNo(2);
    ds.deleteRow();
    EXPECT_EQ(model.rowCount(), 1);
    // Nothing was ever applied, so the state to return to is the empty set, not the two appended
    // lines.
    ds.cancelUpdates();
    EXPECT_EQ(model.rowCount(), 0);
}

// Translates every text of one context, as a language's translation file does.
class ContextTranslator : public QTranslator {
public:
    explicit ContextTranslator(const char* context) : context_(context) {}
    // The base class counts as empty when no file is loaded, and installTranslator() would then
    // return false and send no language change event.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // The null text for a foreign context tells Qt that there is no translation here, so the
        // search goes on and may end at the source text.
        return context_ == context ? QStringLiteral("en ") + QString::fromUtf8(sourceText) : QString();
    }

private:
    QByteArray context_;
};

// Reads what a grid header would show, so it covers the translation as well as the fallback to the
// field's name.
QStringList titles(const QAbstractItemModel& model) {
    QStringList list;
    for (int column = 0; column < model.columnCount(); ++column)
        list << model.headerData(column, Qt::Horizontal).toString();
    return list;
}

TEST(DataSetModelTest, TitlesFollowTheLanguageWithoutResettingTheGrid) {
    DataSet ds(requestFields());
    ds.open();
    appendLine(ds, 1, "a", 2);
    appendLine(ds, 2, "b", 3);
    DataSetModel columns(&ds);
    columns.setTitleTranslation("Grade");
    // The field name standing in for a missing title goes through the translation too: QUANTIDADE
    // becomes en QUANTIDADE below.
    columns.setColumns({{"NUMERO", "Número"}, {"QUANTIDADE", {}}}); // no title: the field's name
    RecordSetModel fields(&ds);
    fields.setTitleTranslation("Grade");
    // Same title, different context: it must stay untranslated, which shows that the lookup
    // respects the context.
    DataSetModel otherContext(&ds);
    otherContext.setTitleTranslation("Outra");
    otherContext.setColumns({{"NUMERO", "Número"}});
    QAbstractItemModelTester tester(&columns, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QItemSelectionModel selection(&columns);
    // Marks a cell in the second row so that the end of the test can tell whether the grid kept
    // its place.
    selection.setCurrentIndex(columns.index(1, 1), QItemSelectionModel::SelectCurrent);
    QSignalSpy resets(&columns, &QAbstractItemModel::modelReset);
    QSignalSpy headers(&columns, &QAbstractItemModel::headerDataChanged);
    QSignalSpy fieldHeaders(&fields, &QAbstractItemModel::headerDataChanged);
    EXPECT_EQ(titles(columns), QStringList({"Número", "QUANTIDADE"}));
    {
        ContextTranslator english("Grade");
        // The language change event is sent during this call, so the new titles can be checked at
        // once, without running an event loop.
        ASSERT_TRUE(QCoreApplication::installTranslator(&english));
        EXPECT_EQ(titles(columns), QStringList({"en Número", "en QUANTIDADE"}));
        EXPECT_EQ(titles(fields), QStringList({"en NUMERO", "en NOME", "en QUANTIDADE", "en DATA"}));
        EXPECT_EQ(titles(otherContext), QStringList({"Número"}));
        // One signal for the whole range of columns, 0 to 1, not one for each column.
        ASSERT_EQ(headers.count(), 1);
        EXPECT_EQ(headers.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
        EXPECT_EQ(headers.at(0).at(1).toInt(), 0);
        EXPECT_EQ(headers.at(0).at(2).toInt(), 1);
        EXPECT_EQ(fieldHeaders.count(), 1);
        // Removing the translator is a language change as well, hence the second header signal and
        // the return of the original titles.
        QCoreApplication::removeTranslator(&english);
    }
    EXPECT_EQ(titles(columns), QStringList({"Número", "QUANTIDADE"}));
    EXPECT_EQ(headers.count(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(columns.rowCount(), 2);
    EXPECT_EQ(selection.currentIndex(), columns.index(1, 1));
    EXPECT_TRUE(selection.isSelected(columns.index(1, 1)));
}

} // namespace
