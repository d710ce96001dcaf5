/*
 * Exercises typed storage in rows and columns, then a data set that can go back to its applied
 * rows. The RowStore tests write values, copy or restructure the store, and read everything back
 * to see that nulls, other rows and other copies stay as they were. The DataSet tests post edits
 * and then call cancelUpdates, which must bring back both the stored fields and the ones a hook
 * calculates from them.
 */
#include "db/RowStore.h"

#include "db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qalta::db;

namespace {

// Takes a snapshot of one column that later changes to the store do not touch. A null cell appears
// in it as an invalid QVariant, so whole columns compare with one EXPECT_EQ.
QList<QVariant> columnValues(const RowStore& rows, int column) {
    QList<QVariant> values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values.append(rows.value(row, column));
    return values;
}

// Row r holds r + 1 as a number, as "t" plus that number and as a day of January 2026, so a row
// that moved or was overwritten shows in any column.
RowStore numberedRows() {
    RowStore rows({FieldType::Float, FieldType::String, FieldType::Date}, 3);
    for (int row = 0; row < 3; ++row) {
        rows.setValue(row, 0, double(row + 1));
        rows.setValue(row, 1, QStringLiteral("t%1").arg(row + 1));
        rows.setValue(row, 2, QDate(2026, 1, row + 1));
    }
    return rows;
}

TEST(RowStore, EachTypeGivesBackWhatWasStoredNullsAndEmptiesApart) {
    const QDateTime moment(QDate(2026, 12, 15), QTime(16, 5, 7, 250));
    const struct {
        FieldType type;
        QVariant value;
    } cases[] = {
        {FieldType::Float, 1234.5678},
        {FieldType::Float, -0.0001},
        {FieldType::Integer, QVariant::fromValue<qint64>(9007199254740993LL)}, // beyond a double's precision
        {FieldType::String, QStringLiteral("Válvula 1/2\"")},
        {FieldType::String, QString("")}, // a query's empty text is no null
        {FieldType::Memo, QStringLiteral("linha 1\nlinha 2")},
        {FieldType::Date, QDate(1899, 12, 30)},
        {FieldType::Date, QDate()}, // an invalid date is a value too
        {FieldType::DateTime, moment},
        {FieldType::Boolean, true},
        {FieldType::Boolean, false},
        {FieldType::Blob, QByteArray("\0\x01\xff", 3)},
    };
    // Only row 1 is written. Row 0 stays null throughout, which shows that neither storing a value
    // nor clearing it spills into the neighbouring row.
    for (const auto& c : cases) {
        RowStore rows({c.type}, 2);
        EXPECT_TRUE(rows.isNull(0, 0));
        EXPECT_FALSE(rows.value(0, 0).isValid());
        rows.setValue(1, 0, c.value);
        EXPECT_FALSE(rows.isNull(1, 0)) << c.value.toString().toStdString();
        EXPECT_EQ(rows.value(1, 0), c.value) << c.value.toString().toStdString();
        // QVariant can compare numbers of different types as equal, so the type is checked on its
        // own: an Integer column handing back a double could otherwise pass.
        EXPECT_EQ(rows.value(1, 0).metaType(), c.value.metaType()) << c.value.toString().toStdString();
        // An invalid QVariant is how a cell is set back to null; empty text and an invalid QDate,
        // by contrast, are stored as values.
        rows.setValue(1, 0, QVariant());
        EXPECT_TRUE(rows.isNull(1, 0));
        EXPECT_TRUE(rows.isNull(0, 0));
    }
}

TEST(RowStore, CopiesShareRowsUntilEitherChanges) {
    const RowStore original = numberedRows();
    const QList<QVariant> numbers = columnValues(original, 0);
    const QList<QVariant> texts = columnValues(original, 1);

    RowStore copy = original;
    copy.setValue(0, 1, QStringLiteral("mudou"));
    copy.insertRows(1, 2);
    copy.removeRow(0);
    // The numbers go from 1, 2, 3 to 1, null, null, 2, 3 with the two rows inserted at index 1,
    // and removing row 0 then leaves null, null, 2, 3.
    EXPECT_EQ(columnValues(copy, 0), (QList<QVariant>{QVariant(), QVariant(), 2.0, 3.0}));
    EXPECT_EQ(columnValues(copy, 1).last(), QStringLiteral("t3"));

    EXPECT_EQ(columnValues(original, 0), numbers);
    EXPECT_EQ(columnValues(original, 1), texts);

    RowStore emptied = original;
    emptied.clear();
    EXPECT_EQ(emptied.rowCount(), 0);
    // Clearing drops the rows but keeps the column layout.
    EXPECT_EQ(emptied.columnCount(), 3);
    EXPECT_EQ(columnValues(original, 2).last(), QDate(2026, 1, 3));
}

TEST(RowStore, RepeatedTextsAreKeptOnceAndRowsStayApart) {
    RowStore rows({FieldType::String}, 900);
    // Sharing is on only while the 900 rows are filled, 300 for each unit. The single edits
    // further down run with it off and must still leave the other rows of the same unit alone.
    rows.setSharingTexts(true);
    const QStringList units{"UN", "KG", "CX"};
    for (int row = 0; row < rows.rowCount(); ++row)
        rows.setValue(row, 0, units.at(row % 3));
    rows.setSharingTexts(false);
    EXPECT_EQ(rows.distinctTexts(0).size(), 3);

    // A row that shares its text with others changes alone.
    rows.setValue(0, 0, QStringLiteral("PC"));
    rows.setValue(1, 0, QStringLiteral("KG")); // the same text: nothing new kept
    EXPECT_EQ(rows.value(0, 0), QStringLiteral("PC"));
    EXPECT_EQ(rows.value(3, 0), QStringLiteral("UN"));
    EXPECT_EQ(rows.value(4, 0), QStringLiteral("KG"));
    // The three units plus "PC": "UN" is still in use by row 3 and others after row 0 gave it up.
    EXPECT_EQ(rows.distinctTexts(0).size(), 4);
}

TEST(RowStore, RestoringARowPutsBackItsValues) {
    RowStore rows = numberedRows();
    // The copy has to keep its own values, since the live row is changed before it is restored,
    // one cell to null and one to another text.
    const RowStore::RowCopy kept = rows.copyRow(2);
    rows.setValue(2, 0, QVariant());
    rows.setValue(2, 1, QStringLiteral("outro"));
    rows.restoreRow(2, kept);
    EXPECT_EQ(rows.value(2, 0), 3.0);
    EXPECT_EQ(rows.value(2, 1), QStringLiteral("t3"));
}

// Edits after applyUpdates change the current rows only: cancelUpdates finds the applied ones intact,
// in their order, with their calculated fields.
TEST(DataSetAppliedState, EditsSortsAndCancelsLeaveTheAppliedRowsAlone) {
    DataSet ds({{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 20}});
    ds.addCalculatedField("ROTULO", FieldType::String, 30);
    ds.setCalcFieldsHook([](RecordSet& set) {
        set.fieldByName("ROTULO").setString(QStringLiteral("%1-%2")
                                                .arg(set.fieldByName("CODIGO").asInteger())
                                                .arg(set.fieldByName("NOME").asString()));
    });
    ds.open();
    for (int code = 1; code <= 3; ++code) {
        ds.append();
        ds.fieldByName("CODIGO").setInteger(code);
        ds.fieldByName("NOME").setString(QStringLiteral("n%1").arg(code));
        ds.post();
    }
    ds.applyUpdates();

    // Record numbers count from 1 while valueAt takes rows from 0, so this is the record with code
    // 2, found at row 1.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("NOME").setString("a");
    ds.post();
    ds.setRecNo(3);
    ds.edit();
    ds.fieldByName("NOME").setString("zz");
    // Drops only the edit in progress: "zz" was never posted, so the field reads "n3" again, while
    // the posted "a" of record 2 stays.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "n3");
    // Each row gets its place in the sort order. The names are now "n1", "a" and "n3", so the
    // smallest rank is at row 1, whose label must already follow the posted edit.
    const std::vector<int> ranks = ds.rowRanks(ds.fieldIndex("NOME"));
    const auto first = static_cast<int>(std::min_element(ranks.begin(), ranks.end()) - ranks.begin());
    EXPECT_EQ(ds.valueAt(first, ds.fieldIndex("ROTULO")), QStringLiteral("2-a"));

    ds.cancelUpdates();
    QStringList labels;
    for (int row = 0; row < ds.recordCount(); ++row)
        labels << ds.valueAt(row, ds.fieldIndex("ROTULO")).toString();
    EXPECT_EQ(labels, (QStringList{"1-n1", "2-n2", "3-n3"}));
}

// Rows taken from another set have no calculated values yet: going back to them computes them.
TEST(DataSetAppliedState, CancelUpdatesAfterLoadingComputesTheCalculatedFields) {
    DataSet source({{"QTDE", FieldType::Float}});
    source.open();
    source.append();
    source.fieldByName("QTDE").setFloat(2.5);
    source.post();

    DataSet ds;
    ds.addCalculatedField("DOBRO", FieldType::Float);
    ds.setCalcFieldsHook(
        [](RecordSet& set) { set.fieldByName("DOBRO").setFloat(set.fieldByName("QTDE").asFloat() * 2); });
    // QTDE is not declared here and arrives with the loaded rows; the hook looks it up by name, so
    // it can only work once they are in.
    ds.loadFrom(source);
    ds.edit();
    ds.fieldByName("QTDE").setFloat(1);
    ds.post();
    // With no applyUpdates before the edit, the loaded rows are the state to go back to: QTDE
    // returns from 1 to 2.5 and DOBRO has to be computed as 5.
    ds.cancelUpdates();
    EXPECT_EQ(ds.fieldByName("QTDE").asFloat(), 2.5);
    EXPECT_EQ(ds.fieldByName("DOBRO").asFloat(), 5);
}

} // namespace
