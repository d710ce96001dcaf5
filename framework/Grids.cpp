#include "framework/Grids.h"

#include "db/Field.h"
#include "framework/GridCellPainter.h"
#include "framework/GridExport.h"
#include "framework/GridLayout.h"
#include "framework/Guard.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace qalta::framework {

QFont gridFont() {
    // Families as text of their own, not literals of this library: Qt's font cache keeps them after the
    // host unloads the module, and would read them again when it loads the module anew.
    QFont font(QStringList{QString::fromLatin1("Liberation Sans"), QString::fromLatin1("Arial")});
    font.setPixelSize(10);
    return font;
}

// --- GridHeader

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setFont(gridFont());
    // As the table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
    setTextElideMode(Qt::ElideRight);
    setSectionsMovable(true);
    const auto noteMouseChange = [this] { changedByMouse_ = changedByMouse_ || mouseDown_; };
    connect(this, &QHeaderView::sectionResized, this, noteMouseChange);
    connect(this, &QHeaderView::sectionMoved, this, noteMouseChange);
    connect(this, &QHeaderView::sectionMoved, this, [this](int logical, int from, int to) {
        if (mouseDown_)
            guarded([&] { sectionMovedByUser(logical, from, to); });
    });
}

void GridHeader::sectionMovedByUser(int, int, int) {}

QTableView* GridHeader::grid() const {
    return qobject_cast<QTableView*>(parentWidget());
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        mouseDown_ = true;
        changedByMouse_ = false;
        QHeaderView::mousePressEvent(event);
    });
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on a divider fits the column to its contents.
    guarded([&] {
        mouseDown_ = true;
        QHeaderView::mouseDoubleClickEvent(event);
    });
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
    guarded([&] {
        QHeaderView::mouseReleaseEvent(event); // a dragged column moves only now
        mouseDown_ = false;
        QTableView* view = grid();
        if (std::exchange(changedByMouse_, false) && view != nullptr)
            if (GridLayout* layout = GridLayout::of(view))
                layout->keepUserLayout();
    });
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event) {
    guarded([&] {
        QTableView* view = grid();
        GridLayout* layout = view == nullptr ? nullptr : GridLayout::of(view);
        if (layout == nullptr) {
            event->ignore();
            return;
        }
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(layout->restoreAction());
        menu->addAction(exportAction(view));
        menu->popup(event->globalPos());
    });
}

QString GridHeader::title(int logicalIndex) const {
    if (model() == nullptr)
        return {};
    return model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
}

QString GridHeader::shownTitle(int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    return option.text;
}

QString GridHeader::titleToolTip(int logicalIndex) const {
    if (model() == nullptr || logicalIndex < 0)
        return {};
    QString own = model()->headerData(logicalIndex, orientation(), Qt::ToolTipRole).toString();
    if (!own.isEmpty())
        return own;
    const QString whole = title(logicalIndex);
    return shownTitle(logicalIndex) == whole ? QString() : whole;
}

QString GridHeader::fitTitle(const QString& text, int width) const {
    return fontMetrics().elidedText(text, Qt::ElideRight, std::max(width, 0));
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The label's room inside the section, as the style lays it out (margins, sort arrow).
    QStyleOptionHeader measured = *option;
    measured.rect = orientation() == Qt::Horizontal ? QRect(0, 0, sectionSize(logicalIndex), height())
                                                    : QRect(0, 0, width(), sectionSize(logicalIndex));
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &measured, this);
    QFont font = this->font();
    if (option->state.testFlag(QStyle::State_On)) // the style paints a highlighted title bold
        font.setBold(true);
    option->text = QFontMetrics(font).elidedText(option->text, Qt::ElideRight, std::max(label.width(), 0));
}

QString GridHeader::toolTipAt(const QPoint& at) const {
    return titleToolTip(logicalIndexAt(orientation() == Qt::Horizontal ? at.x() : at.y()));
}

bool GridHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

// --- Grids

namespace {

// What every grid offers on its cells, unless the window gives the grid a context menu of its own: the
// items the window gave the grid itself (QWidget::addAction), the export, and the window's own menu.
void showCellMenu(QTableView* grid, const QContextMenuEvent& event) {
    auto* menu = new QMenu(grid);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* exporta = exportAction(grid);
    for (QAction* item : grid->actions()) {
        if (item != exporta)
            menu->addAction(item);
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    menu->addAction(exporta);
    // The window's own menu (its close item) stays in reach over its grids, as elsewhere in the window.
    if (const auto* windowMenu =
            grid->window()->findChild<QMenu*>(QStringLiteral("PopupMenu3"), Qt::FindDirectChildrenOnly)) {
        menu->addSeparator();
        menu->addActions(windowMenu->actions());
    }
    menu->popup(event.globalPos());
}

} // namespace

GridBase::GridBase(QWidget* parent) : QTableView(parent) {
    setFont(gridFont());
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setItemDelegate(new GridCellPainter(this));
    exportAction(this);
    new GridLayout(this);
}

void GridBase::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    if (GridLayout* layout = GridLayout::of(this))
        layout->modelChanged();
}

void GridBase::contextMenuEvent(QContextMenuEvent* event) {
    guarded([&] { showCellMenu(this, *event); });
}

DBGrid::DBGrid(QWidget* parent) : GridBase(parent) {}

QItemSelectionModel::SelectionFlags DBGrid::selectionCommand(const QModelIndex& index,
                                                             const QEvent* event) const {
    if (cursorSelects_) {
        return GridBase::selectionCommand(index, event);
    }
    if (event == nullptr) {
        return QItemSelectionModel::NoUpdate;
    }
    const bool input = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                       event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease;
    if (!input) {
        return GridBase::selectionCommand(index, event);
    }
    const Qt::KeyboardModifiers modifiers = static_cast<const QInputEvent*>(event)->modifiers();
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != 0) {
        return GridBase::selectionCommand(index, event);
    }
    const bool moves = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
    return moves ? QItemSelectionModel::Clear : QItemSelectionModel::NoUpdate;
}

void DBGrid::selectNextColumn() {
    if (model() == nullptr || model()->columnCount() == 0)
        return;
    const QHeaderView* header = horizontalHeader();
    QList<int> visibleColumns; // logical indexes in the order the user sees them
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            visibleColumns.append(logical);
    }
    if (visibleColumns.isEmpty())
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int position = current.isValid() ? visibleColumns.indexOf(current.column()) : -1;
    const int next = visibleColumns.at((position + 1) % visibleColumns.size());
    setCurrentIndex(model()->index(row, next));
}

CxGrid::CxGrid(QWidget* parent) : GridBase(parent) {
    // Rows of one height, as the multi-view grid draws them: no row is measured or resized on its own,
    // however many rows the grid shows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// --- Column widths

int fieldDisplayWidth(const db::Field& field) {
    switch (field.type()) {
    case db::FieldType::String:
        return field.size();
    case db::FieldType::Integer:
        return 11; // a sign and ten digits
    case db::FieldType::Float:
        return 15;
    case db::FieldType::Date:
        return 10; // dd/mm/yyyy
    case db::FieldType::DateTime:
        return 19;
    case db::FieldType::Boolean:
        return 5;
    case db::FieldType::Memo:
    case db::FieldType::Blob:
        break;
    }
    return 0;
}

void sizeColumnsToFields(QTableView* grid, const std::function<const db::Field*(int column)>& fieldOfColumn,
                         int maximum) {
    if (grid->model() == nullptr)
        return;
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemView* view = grid; // the table view keeps its override protected
    const QFontMetrics cells(grid->font());
    const QFontMetrics titles(header->font());
    const int digit = cells.horizontalAdvance(QLatin1Char('0'));
    // The room a cell's text leaves on both sides, as the item delegate draws it, and the grid line.
    const int cellMargin =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const int titleMargin = 2 * (grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1);
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        const db::Field* field = fieldOfColumn(column);
        if (field == nullptr)
            continue;
        const int characters = fieldDisplayWidth(*field);
        int width = characters > 0 ? characters * digit + cellMargin : view->sizeHintForColumn(column);
        const QString title = grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, titles.horizontalAdvance(title) + titleMargin);
        header->resizeSection(column, std::max(std::min(width, maximum), header->minimumSectionSize()));
    }
}

} // namespace qalta::framework
