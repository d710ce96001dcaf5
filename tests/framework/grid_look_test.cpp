// How grids show their column titles and their cells, and how flat tool-bar buttons show that they are
// disabled, on the grids and tool bars of the base forms, the lookup dialogs and the request console.

#include "db/DataSet.h"
#include "db/RecordSetModel.h"
#include "framework/GridCellPainter.h"
#include "framework/Grids.h"
#include "framework/Single_Form.h"
#include "purchasing/BandedHeaderView.h"
#include "ui_PesquisaGlobal5.h"
#include "ui_Solicitacao_Compra_Direta.h"

#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace qalta;
using namespace qalta::framework;

namespace {

const QString kLongTitle = QStringLiteral("Ordem Compra Pendente");
const QString kBandCaption = QStringLiteral("Consumo Ressuprimento Mensal");

// A grid of the given kind over an in-memory set: a long title and a short one, both 60 pixels wide.
struct TitledGrid {
    db::DataSet set{{db::FieldDef{QStringLiteral("a"), db::FieldType::Integer},
                     db::FieldDef{QStringLiteral("b"), db::FieldType::Integer}}};
    db::DataSetModel model{&set};
    std::unique_ptr<QTableView> grid;

    TitledGrid(std::unique_ptr<QTableView> view, const QString& firstTitle, bool banded = false)
        : grid(std::move(view)) {
        if (banded) {
            auto* header = new purchasing::BandedHeaderView(grid.get());
            header->setBands({{kBandCaption, 0, 0}, {QStringLiteral("Mês"), 1, 1}});
            grid->setHorizontalHeader(header);
        }
        model.setColumns({{QStringLiteral("a"), firstTitle}, {QStringLiteral("b"), QStringLiteral("Qtd")}});
        grid->setModel(&model);
        grid->setColumnWidth(0, 60);
        grid->setColumnWidth(1, 60);
        grid->resize(300, 120);
        grid->show();
    }
    GridHeader* header() const { return qobject_cast<GridHeader*>(grid->horizontalHeader()); }

    // The tooltip the header shows when the mouse rests at `at` (viewport coordinates).
    QString toolTipAt(QPoint at) const {
        QWidget* viewport = grid->horizontalHeader()->viewport();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    QPoint inColumn(int column, int y) const {
        QHeaderView* h = grid->horizontalHeader();
        return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, y};
    }
};

enum class Kind { DB, Cx, Banded };

std::unique_ptr<TitledGrid> makeGrid(Kind kind, const QString& firstTitle = kLongTitle) {
    if (kind == Kind::DB)
        return std::make_unique<TitledGrid>(std::make_unique<DBGrid>(), firstTitle);
    return std::make_unique<TitledGrid>(std::make_unique<CxGrid>(), firstTitle, kind == Kind::Banded);
}

// Pixels of the caption's navy (blue well above red and green) and of a grey caption.
struct Ink {
    int navy = 0;
    int grey = 0;
};
Ink inkOf(QWidget* button) {
    const QImage image = button->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                ++ink.navy;
            else if (std::abs(c.red() - c.blue()) < 12 && c.red() > 60 && c.red() < 200)
                ++ink.grey;
        }
    return ink;
}

} // namespace

class GridTitles : public ::testing::TestWithParam<Kind> {};

TEST_P(GridTitles, TitleWiderThanItsColumnIsCutWithAnEllipsisAndWholeInItsTooltip) {
    const auto grid = makeGrid(GetParam());
    GridHeader* header = grid->header();
    ASSERT_NE(header, nullptr);
    const QString shown = header->shownTitle(0);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(kLongTitle.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(header->shownTitle(1), "Qtd");

    const int titleRow = header->height() - header->height() / 4; // the columns' own titles
    EXPECT_EQ(grid->toolTipAt(grid->inColumn(0, titleRow)), kLongTitle);
    EXPECT_EQ(header->titleToolTip(1), QString());

    // Once the column is wide enough the title is whole and has no tooltip.
    grid->grid->setColumnWidth(0, 250);
    EXPECT_EQ(header->shownTitle(0), kLongTitle);
    EXPECT_EQ(header->titleToolTip(0), QString());
}

INSTANTIATE_TEST_SUITE_P(EveryGridKind, GridTitles, ::testing::Values(Kind::DB, Kind::Cx, Kind::Banded));

TEST(GridTitles, TheHeaderPaintsTheCutTitle) {
    const auto whole = makeGrid(Kind::DB);
    const auto cut = makeGrid(Kind::DB, whole->header()->shownTitle(0));
    EXPECT_EQ(whole->header()->grab().toImage(), cut->header()->grab().toImage());
}

TEST(GridTitles, BandCaptionWiderThanItsBandIsCutAndWholeInItsTooltip) {
    const auto grid = makeGrid(Kind::Banded);
    auto* header = qobject_cast<purchasing::BandedHeaderView*>(grid->grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->shownCaption(0).endsWith(QChar(0x2026)));
    EXPECT_EQ(header->shownCaption(1), "Mês");
    EXPECT_EQ(grid->toolTipAt(grid->inColumn(0, 2)), kBandCaption);
}

// Cells that show a line of text are drawn by the grids' own painter, pixel for pixel as the style draws
// them: left, right and centred texts, an empty cell, a selected row and the current cell's focus frame,
// in an active and an inactive window, in the grids' own font and in others (each line as high as the
// style rounds it up to whole pixels). A text wider than its cell is left to the style, which cuts it.
TEST(GridCells, PaintedAsTheStylePaintsThem) {
    QFont dejaVu10(QStringLiteral("DejaVu Sans"));
    dejaVu10.setPixelSize(10);
    QFont dejaVu13 = dejaVu10;
    dejaVu13.setPixelSize(13);
    for (const auto& [font, active] : {std::pair{gridFont(), true}, std::pair{gridFont(), false},
                                       std::pair{dejaVu10, true}, std::pair{dejaVu13, false}}) {
        SCOPED_TRACE(font.toString().toStdString() + (active ? ", active window" : ", inactive window"));
        db::DataSet set{{db::FieldDef{QStringLiteral("NOME"), db::FieldType::String, 60},
                         db::FieldDef{QStringLiteral("QTDE"), db::FieldType::Float},
                         db::FieldDef{QStringLiteral("UN"), db::FieldType::String, 3}}};
        set.open();
        const QList<std::tuple<QString, double, QString>> rows{
            {QStringLiteral("Parafuso sextavado"), 1234.5, QStringLiteral("UN")},
            {QStringLiteral("Cabo flexível 2,5 mm² com isolação dupla para 750 V"), -3, QString()},
            {QString(), 0, QStringLiteral("KG")}};
        for (const auto& [name, quantity, unit] : rows) {
            set.append();
            set.fieldByName(QStringLiteral("NOME")).setString(name);
            set.fieldByName(QStringLiteral("QTDE")).setFloat(quantity);
            set.fieldByName(QStringLiteral("UN")).setString(unit);
            set.post();
        }
        set.setDisplayFormatOf(QStringLiteral("QTDE"), QStringLiteral("###,##0.00"));
        db::DataSetModel model{&set};
        model.setColumns({{QStringLiteral("NOME"), {}, 0, Qt::AlignLeft | Qt::AlignVCenter},
                          {QStringLiteral("QTDE"), {}, 0, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("UN"), {}, 0, Qt::AlignCenter}});
        CxGrid grid;
        grid.setFont(font);
        ASSERT_NE(qobject_cast<GridCellPainter*>(grid.itemDelegate()), nullptr);
        grid.setModel(&model);
        grid.setColumnWidth(0, 180);
        grid.resize(420, 140);
        grid.show();
        if (active) {
            QApplication::setActiveWindow(&grid);
            grid.setFocus();
        }
        grid.setCurrentIndex(model.index(0, 1));
        QApplication::processEvents();

        const QImage ours = grid.viewport()->grab().toImage();
        grid.setItemDelegate(new QStyledItemDelegate(&grid));
        const QImage style = grid.viewport()->grab().toImage();
        EXPECT_TRUE(ours == style) << "the grid's cells differ from the style's";
    }
}

// Flat tool-bar buttons keep their navy caption while enabled and show a grey one while disabled.
TEST(ToolBarButtons, DisabledFlatButtonsLookDisabled) {
    TF_Single_Form single;
    TF_Single_Form5 single5;
    QDialog lookup;
    Ui::TF_PesquisaGlobal5 lookupUi;
    lookupUi.setupUi(&lookup);
    QWidget console;
    Ui::TF_Solicitacao_Compra_Direta consoleUi;
    consoleUi.setupUi(&console);
    for (QWidget* window : std::initializer_list<QWidget*>{&single, &single5, &lookup, &console})
        window->show();

    const std::initializer_list<QToolButton*> buttons{single.B_Sair,       single5.B_Sair,
                                                      lookupUi.B_OK,       lookupUi.B_Localiza,
                                                      consoleUi.b_imprime, consoleUi.b_cancela};
    for (QToolButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        button->setEnabled(true);
        const Ink enabled = inkOf(button);
        button->setEnabled(false);
        const Ink disabled = inkOf(button);
        EXPECT_GT(enabled.navy, 0);
        EXPECT_EQ(disabled.navy, 0);
        EXPECT_GT(disabled.grey, 0);
    }
}
