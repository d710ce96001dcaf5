// Grids remember the widths and order the user gives their columns, windows their size and position,
// between sessions (the user's configuration folder, a folder of each test's own here).

#include "db/DataSet.h"
#include "db/RecordSetModel.h"
#include "framework/ColumnTitles.h"
#include "framework/GridLayout.h"
#include "framework/Grids.h"
#include "framework/UserSettings.h"
#include "support/Language.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace qalta;
using namespace qalta::framework;

namespace {

// Columns of a grid: each one's field and title.
using Columns = QList<std::pair<QString, QString>>;
const Columns kColumns{{QStringLiteral("A"), QStringLiteral("Código")},
                       {QStringLiteral("B"), QStringLiteral("Nome")},
                       {QStringLiteral("C"), QStringLiteral("Qtde")}};

// A window as the module builds one: a grid over three columns with the widths the window gives them.
struct GridWindow {
    db::DataSet set{{{QStringLiteral("A"), db::FieldType::Integer},
                     {QStringLiteral("B"), db::FieldType::Integer},
                     {QStringLiteral("C"), db::FieldType::Integer},
                     {QStringLiteral("D"), db::FieldType::Integer},
                     {QStringLiteral("E"), db::FieldType::Integer}}};
    db::DataSetModel model{&set};
    QDialog window;
    DBGrid* grid = new DBGrid(&window);

    // Titles in `titleContext` are translated, as the module's grids translate theirs.
    explicit GridWindow(const Columns& columns = kColumns, const char* titleContext = nullptr) {
        set.open();
        if (titleContext != nullptr)
            model.setTitleTranslation(titleContext);
        QList<db::ColumnSpec> specs;
        for (const auto& [field, title] : columns)
            specs.append({field, title});
        model.setColumns(specs);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setModel(&model);
        for (int column = 0; column < 3; ++column)
            grid->setColumnWidth(column, 80);
        (new QVBoxLayout(&window))->addWidget(grid);
        window.resize(400, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents(); // the grid takes up its layout
    }

    QHeaderView* header() const { return grid->horizontalHeader(); }
    QList<int> widths() const { return {grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)}; }
    QList<int> order() const {
        return {header()->logicalIndex(0), header()->logicalIndex(1), header()->logicalIndex(2)};
    }

    // The user drags the divider at the right of a column by `by` pixels.
    void dragDivider(int column, int by) const {
        const int y = header()->height() / 2;
        const QPoint divider(header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1,
                             y);
        QWidget* titles = header()->viewport();
        QTest::mousePress(titles, Qt::LeftButton, {}, divider);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(titles, divider + QPoint(by * step / 4, 0));
        QTest::mouseRelease(titles, Qt::LeftButton, {}, divider + QPoint(by, 0));
    }

    // The user drags a column's title onto another column's place.
    void dragTitle(int column, int ontoColumn) const {
        const int y = header()->height() / 2;
        const auto middle = [&](int c) {
            return QPoint(header()->sectionViewportPosition(c) + header()->sectionSize(c) / 2, y);
        };
        QWidget* titles = header()->viewport();
        const QPoint from = middle(column);
        const int beyondMiddle = (ontoColumn < column ? -1 : 1) * header()->sectionSize(ontoColumn) / 4;
        const QPoint to = middle(ontoColumn) + QPoint(beyondMiddle, 0);
        QTest::mousePress(titles, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(titles, from + (to - from) * step / 8);
        QTest::mouseRelease(titles, Qt::LeftButton, {}, to);
    }

    // The user right-clicks a title and picks the item with that text.
    void chooseFromTitleMenu(const QString& item) const {
        QWidget* titles = header()->viewport();
        const QPoint at(header()->sectionViewportPosition(0) + 10, header()->height() / 2);
        QTest::mousePress(titles, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, titles->mapToGlobal(at));
        QApplication::sendEvent(titles, &request);
        QTest::mouseRelease(titles, Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        for (QAction* action : menu->actions())
            if (action->text() == item) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        FAIL() << "no " << item.toStdString() << " in the titles' menu";
    }
};

TEST(GridLayoutUser, WidthsAndOrderTheUserGivesSurviveCloseAndReopen) {
    QList<int> widths;
    QList<int> order;
    {
        GridWindow first;
        first.dragDivider(1, 50);
        first.dragTitle(2, 0);
        widths = first.widths();
        order = first.order();
        ASSERT_EQ(widths, (QList<int>{80, 130, 80}));
        ASSERT_EQ(order, (QList<int>{2, 0, 1}));
    }
    GridWindow reopened;
    EXPECT_EQ(reopened.widths(), widths);
    EXPECT_EQ(reopened.order(), order);

    // The same grid showing other columns (a lookup dialog with another statement) starts as designed.
    GridWindow otherColumns({{QStringLiteral("A"), QStringLiteral("Código")},
                             {QStringLiteral("D"), QStringLiteral("Descrição")},
                             {QStringLiteral("E"), QStringLiteral("Unid")}});
    EXPECT_EQ(otherColumns.widths(), (QList<int>{80, 80, 80}));
    EXPECT_EQ(otherColumns.order(), (QList<int>{0, 1, 2}));
}

TEST(GridLayoutUser, RestaurarLayoutGoesBackToTheWindowsLayoutForGood) {
    {
        GridWindow first;
        first.dragDivider(0, 40);
        first.dragTitle(0, 2);
        ASSERT_NE(first.order(), (QList<int>{0, 1, 2}));
        first.chooseFromTitleMenu(QStringLiteral("Restaurar layout"));
        EXPECT_EQ(first.widths(), (QList<int>{80, 80, 80}));
        EXPECT_EQ(first.order(), (QList<int>{0, 1, 2}));
    }
    GridWindow reopened;
    EXPECT_EQ(reopened.widths(), (QList<int>{80, 80, 80}));
    EXPECT_EQ(reopened.order(), (QList<int>{0, 1, 2}));
}

// A set of columns is known by its fields: the user's layout comes back in another language, and
// "Restaurar layout" goes back to the window's layout after the language changed under the open window.
TEST(GridLayoutUser, TheUsersLayoutSurvivesAChangeOfLanguageAndIsRestoredInIt) {
    const Columns titles{{QStringLiteral("A"), QStringLiteral("Código")},
                         {QStringLiteral("B"), QStringLiteral("Descrição")},
                         {QStringLiteral("C"), QStringLiteral("Nome")}};
    QList<int> widths;
    QList<int> order;
    {
        GridWindow first(titles, kColumnTitlesContext);
        first.dragDivider(1, 50);
        first.dragTitle(2, 0);
        widths = first.widths();
        order = first.order();
        ASSERT_EQ(order, (QList<int>{2, 0, 1}));
    }
    {
        const test::Language english("en");
        ASSERT_TRUE(english.loaded());
        GridWindow reopened(titles, kColumnTitlesContext);
        ASSERT_EQ(reopened.model.headerData(0, Qt::Horizontal).toString(), "Code");
        EXPECT_EQ(reopened.widths(), widths);
        EXPECT_EQ(reopened.order(), order);
    }

    GridWindow window(titles, kColumnTitlesContext);
    ASSERT_EQ(window.order(), order);
    {
        const test::Language spanish("es");
        ASSERT_TRUE(spanish.loaded());
        window.chooseFromTitleMenu(QStringLiteral("Restaurar diseño"));
        EXPECT_EQ(window.widths(), (QList<int>{80, 80, 80}));
        EXPECT_EQ(window.order(), (QList<int>{0, 1, 2}));
    }
    GridWindow reopened(titles, kColumnTitlesContext);
    EXPECT_EQ(reopened.widths(), (QList<int>{80, 80, 80}));
    EXPECT_EQ(reopened.order(), (QList<int>{0, 1, 2}));
}

// A layout that an earlier version kept under the columns' titles (as they were shown) is taken up, and
// kept under the fields from then on: the same fields under other titles find it.
TEST(GridLayoutUser, ALayoutKeptUnderTheTitlesIsTakenUp) {
    {
        const QByteArray titles = QStringLiteral("Código\x1fNome\x1fQtde").toUtf8();
        const QString key =
            QString::fromLatin1(QCryptographicHash::hash(titles, QCryptographicHash::Sha1).toHex().left(12));
        const auto settings = userSettings();
        settings->beginGroup(QStringLiteral("grades/QDialog/DBGrid1/") + key);
        settings->setValue(QStringLiteral("larguras"), QVariantList{120, 80, 60});
        settings->setValue(QStringLiteral("ordem"), QVariantList{1, 0, 2});
    }
    {
        GridWindow window;
        EXPECT_EQ(window.widths(), (QList<int>{120, 80, 60}));
        EXPECT_EQ(window.order(), (QList<int>{1, 0, 2}));
    }
    GridWindow retitled({{QStringLiteral("A"), QStringLiteral("Cód.")},
                         {QStringLiteral("B"), QStringLiteral("Descrição")},
                         {QStringLiteral("C"), QStringLiteral("Quantidade")}});
    EXPECT_EQ(retitled.widths(), (QList<int>{120, 80, 60}));
    EXPECT_EQ(retitled.order(), (QList<int>{1, 0, 2}));
}

TEST(GridLayout, WidthsTheWindowsOwnCodeSetsAreNotTakenForTheUsers) {
    {
        GridWindow first;
        first.grid->setColumnWidth(1, 200); // the window sizing its columns, as lookups do after a search
        first.grid->horizontalHeader()->moveSection(0, 2);
    }
    GridWindow reopened;
    EXPECT_EQ(reopened.widths(), (QList<int>{80, 80, 80}));
    EXPECT_EQ(reopened.order(), (QList<int>{0, 1, 2}));
}

TEST(WindowPlacement, AWindowReopensWhereTheUserLeftItAndTheFirstTimeAsDesigned) {
    const QRect designed(100, 80, 420, 300);
    const QRect moved(160, 140, 500, 340);
    {
        QDialog window;
        window.setGeometry(designed);
        rememberPlacement(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), designed);
        window.setGeometry(moved); // the user moves and resizes it
        window.hide();
    }
    QDialog reopened;
    reopened.setGeometry(designed);
    rememberPlacement(&reopened);
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    EXPECT_EQ(reopened.geometry().size(), moved.size());
    EXPECT_EQ(reopened.geometry().topLeft(), moved.topLeft());
}

} // namespace
