/*
 * Moves a grid's column widths and order between the window's own layout, held in memory, and the
 * user's, held in the settings. A show event, a new model, a reset or a change in the number of
 * columns leads to one queued adopt(), which records the window's layout the first time a set of
 * columns appears and then applies the stored user layout over it. keepUserLayout() and
 * restoreWindowLayout() look that record up again by columnsKey().
 */
#include "framework/GridLayout.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"
#include "framework/UserSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace qalta::framework {

namespace {

QVariantList toVariants(const QList<int>& values) {
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}

QList<int> toInts(const QVariant& value) {
    QList<int> ints;
    for (const QVariant& v : value.toList())
        ints.append(v.toInt());
    return ints;
}

} // namespace

// A child of the grid, so deleted with it; of() finds it by this object name.
GridLayout::GridLayout(QTableView* grid) : QObject(grid), grid_(grid) {
    setObjectName(QStringLiteral("GridLayout"));
    restoreAction_ = new QAction(QCoreApplication::translate("GridLayout", "Restaurar layout"), this);
    restoreAction_->setObjectName(QStringLiteral("RestaurarLayout"));
    connectGuarded(restoreAction_, &QAction::triggered, this, &GridLayout::restoreWindowLayout);
    grid->installEventFilter(this);
}

GridLayout* GridLayout::of(const QTableView* grid) {
    return grid->findChild<GridLayout*>(QStringLiteral("GridLayout"), Qt::FindDirectChildrenOnly);
}

void GridLayout::modelChanged() {
    // Returning for the same model keeps its signals from being connected twice.
    if (model_ == grid_->model())
        return;
    if (model_ != nullptr)
        disconnect(model_, nullptr, this, nullptr);
    model_ = grid_->model();
    if (model_ != nullptr) {
        // Queued: the window sizes the columns after a reset in its own handlers, which come first.
        connectGuarded(model_.data(), &QAbstractItemModel::modelReset, this, &GridLayout::scheduleAdopt);
        connectGuarded(model_.data(), &QAbstractItemModel::columnsInserted, this, &GridLayout::scheduleAdopt);
        connectGuarded(model_.data(), &QAbstractItemModel::columnsRemoved, this, &GridLayout::scheduleAdopt);
    }
    // A model that is already filled may emit no reset, so its columns are adopted from here.
    scheduleAdopt();
}

bool GridLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::Show)
        guarded([this] { scheduleAdopt(); });
    if (watched == grid_ && event->type() == QEvent::LanguageChange)
        restoreAction_->setText(QCoreApplication::translate("GridLayout", "Restaurar layout"));
    // False lets the grid go on to handle the event itself.
    return false;
}

void GridLayout::scheduleAdopt() {
    // Several signals before the event loop runs again, such as a reset and a show, end in a
    // single adopt().
    if (adoptPending_)
        return;
    adoptPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { guarded([this] { adopt(); }); }, Qt::QueuedConnection);
}

void GridLayout::adopt() {
    // Cleared first, so that an early return or an exception below does not block later adoptions.
    adoptPending_ = false;
    if (grid_->horizontalHeader()->count() == 0)
        return;
    const QString key = columnsKey();
    // Only the first time: later the header may already carry the user's layout, and recording
    // that would leave restoreWindowLayout() nothing to go back to.
    if (!windowLayouts_.contains(key))
        windowLayouts_.insert(key, current());
    const auto settings = userSettings();
    const QString group = settingsGroup(key);
    Layout kept = read(*settings, group);
    if (!fits(kept)) {
        // A layout kept under the titles as shown, as earlier versions kept it: now under the fields.
        const QString byTitles = settingsGroup(titlesKey());
        // The two groups are equal when no column has a field name. The assignment replaces kept
        // even when the result does not fit, hence the second test below.
        if (byTitles != group && fits(kept = read(*settings, byTitles))) {
            write(*settings, group, kept);
            settings->remove(byTitles);
        }
    }
    if (fits(kept))
        apply(kept);
}

void GridLayout::keepUserLayout() {
    if (grid_->horizontalHeader()->count() == 0)
        return;
    const Layout layout = current();
    const auto settings = userSettings();
    const QString key = columnsKey();
    const auto window = windowLayouts_.constFind(key);
    // Dragging a column from 80 to 100 stores a layout; dragging it back to exactly 80 removes the
    // entry, so the grid follows the window's layout again.
    if (window != windowLayouts_.cend() && *window == layout) {
        settings->remove(settingsGroup(key));
        return;
    }
    write(*settings, settingsGroup(key), layout);
}

void GridLayout::restoreWindowLayout() {
    if (grid_->horizontalHeader()->count() == 0)
        return;
    const QString key = columnsKey();
    const auto settings = userSettings();
    settings->remove(settingsGroup(key));
    // If an entry under the titles stayed, the next adopt() would bring it back.
    settings->remove(settingsGroup(titlesKey()));
    const auto window = windowLayouts_.constFind(key);
    if (window != windowLayouts_.cend())
        apply(*window);
}

// Missing values give empty lists, which fits() rejects for a grid that has columns.
GridLayout::Layout GridLayout::read(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    Layout layout{toInts(settings.value(QStringLiteral("larguras"))),
                  toInts(settings.value(QStringLiteral("ordem")))};
    settings.endGroup();
    return layout;
}

void GridLayout::write(QSettings& settings, const QString& group, const Layout& layout) {
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("larguras"), toVariants(layout.widths));
    settings.setValue(QStringLiteral("ordem"), toVariants(layout.order));
    settings.endGroup();
}

GridLayout::Layout GridLayout::current() const {
    const QHeaderView* header = grid_->horizontalHeader();
    Layout layout;
    // The counter is a model column for the width but a screen position for the order: with the
    // third of three columns dragged to the front, order is 2, 0, 1 while widths stay in model
    // order.
    for (int column = 0; column < header->count(); ++column) {
        layout.widths.append(header->sectionSize(column));
        layout.order.append(header->logicalIndex(column));
    }
    return layout;
}

// The order must be a permutation of the columns: for three, 2, 0, 1 sorts to 0, 1, 2 and passes,
// while 0, 0, 2 fails at index 1. Width 0 passes because a hidden section reports that size.
bool GridLayout::fits(const Layout& layout) const {
    const int count = grid_->horizontalHeader()->count();
    if (layout.widths.size() != count || layout.order.size() != count)
        return false;
    QList<int> sorted = layout.order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i)
        if (sorted.at(i) != i || layout.widths.at(i) < 0)
            return false;
    return true;
}

void GridLayout::apply(const Layout& layout) {
    QHeaderView* header = grid_->horizontalHeader();
    for (int column = 0; column < layout.widths.size(); ++column)
        if (!header->isSectionHidden(column))
            header->resizeSection(column, layout.widths.at(column));
    if (!header->sectionsMovable()) // a header whose columns keep their places
        return;
    // Positions left of visual are final, so each move only takes a section from further right.
    // From 0, 1, 2 to 2, 0, 1, the first pass moves the last section to the front and the others
    // need no move.
    for (int visual = 0; visual < layout.order.size(); ++visual) {
        const int from = header->visualIndex(layout.order.at(visual));
        if (from != visual)
            header->moveSection(from, visual);
    }
}

namespace {

// The separator keeps "ab", "c" apart from "a", "bc". Changing it, the hash or the 12 digits kept
// would lose every stored layout.
QString hashOf(const QStringList& texts) {
    const QByteArray hash = QCryptographicHash::hash(texts.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex().left(12));
}

} // namespace

QString GridLayout::columnsKey() const {
    QStringList names;
    const QAbstractItemModel* model = grid_->model();
    for (int column = 0; model != nullptr && column < model->columnCount(); ++column) {
        QString name =
            model->headerData(column, Qt::Horizontal, db::RecordSetModel::FieldNameRole).toString();
        names << (name.isEmpty() ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                                 : name);
    }
    return hashOf(names);
}

QString GridLayout::titlesKey() const {
    QStringList titles;
    const QAbstractItemModel* model = grid_->model();
    for (int column = 0; model != nullptr && column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return hashOf(titles);
}

QString GridLayout::settingsGroup(const QString& columnsKey) const {
    // Renaming the grid object changes the group, so layouts stored before are no longer found.
    return QStringLiteral("grades/%1/%2/%3").arg(windowKey(grid_->window()), grid_->objectName(), columnsKey);
}

} // namespace qalta::framework
