#include "framework/GridLayout.h"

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
    scheduleAdopt();
}

bool GridLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::Show)
        guarded([this] { scheduleAdopt(); });
    if (watched == grid_ && event->type() == QEvent::LanguageChange)
        restoreAction_->setText(QCoreApplication::translate("GridLayout", "Restaurar layout"));
    return false;
}

void GridLayout::scheduleAdopt() {
    if (adoptPending_)
        return;
    adoptPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { guarded([this] { adopt(); }); }, Qt::QueuedConnection);
}

void GridLayout::adopt() {
    adoptPending_ = false;
    if (grid_->horizontalHeader()->count() == 0)
        return;
    const QString key = columnsKey();
    if (!windowLayouts_.contains(key))
        windowLayouts_.insert(key, current());
    const auto settings = userSettings();
    settings->beginGroup(settingsGroup());
    const Layout kept{toInts(settings->value(QStringLiteral("larguras"))),
                      toInts(settings->value(QStringLiteral("ordem")))};
    if (fits(kept))
        apply(kept);
}

void GridLayout::keepUserLayout() {
    if (grid_->horizontalHeader()->count() == 0)
        return;
    const Layout layout = current();
    const auto settings = userSettings();
    const auto window = windowLayouts_.constFind(columnsKey());
    if (window != windowLayouts_.cend() && *window == layout) {
        settings->remove(settingsGroup());
        return;
    }
    settings->beginGroup(settingsGroup());
    settings->setValue(QStringLiteral("larguras"), toVariants(layout.widths));
    settings->setValue(QStringLiteral("ordem"), toVariants(layout.order));
}

void GridLayout::restoreWindowLayout() {
    if (grid_->horizontalHeader()->count() == 0)
        return;
    userSettings()->remove(settingsGroup());
    const auto window = windowLayouts_.constFind(columnsKey());
    if (window != windowLayouts_.cend())
        apply(*window);
}

GridLayout::Layout GridLayout::current() const {
    const QHeaderView* header = grid_->horizontalHeader();
    Layout layout;
    for (int column = 0; column < header->count(); ++column) {
        layout.widths.append(header->sectionSize(column));
        layout.order.append(header->logicalIndex(column));
    }
    return layout;
}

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
    if (!header->sectionsMovable()) // a banded header keeps its columns under their bands
        return;
    for (int visual = 0; visual < layout.order.size(); ++visual) {
        const int from = header->visualIndex(layout.order.at(visual));
        if (from != visual)
            header->moveSection(from, visual);
    }
}

QString GridLayout::columnsKey() const {
    QStringList titles;
    const QAbstractItemModel* model = grid_->model();
    for (int column = 0; model != nullptr && column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QByteArray hash = QCryptographicHash::hash(titles.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex().left(12));
}

QString GridLayout::settingsGroup() const {
    return QStringLiteral("grades/%1/%2/%3")
        .arg(windowKey(grid_->window()), grid_->objectName(), columnsKey());
}

} // namespace qalta::framework
