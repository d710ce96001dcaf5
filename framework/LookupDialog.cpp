#include "framework/LookupDialog.h"

#include "framework/ColumnTitles.h"
#include "framework/GridExport.h"
#include "framework/GridSync.h"
#include "framework/Grids.h"
#include "framework/Guard.h"
#include "framework/UserSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace qalta::framework {

LookupDialog::LookupDialog(QWidget* parent) : QDialog(parent) {
    rememberPlacement(this);
    Query.setReadOnlyWork(true); // a search only lists
}

void LookupDialog::setupLookup(QTableView* grid, QLineEdit* searchBox, QWidget* searchMenuOwner,
                               const QString& findCaption, const QString& searchItemCaption, bool menuOnGrid,
                               QAbstractItemModel* ownModel) {
    grid_ = grid;
    searchBox_ = searchBox;
    grid->installEventFilter(this);
    searchBox->installEventFilter(this);
    if (searchMenuOwner != searchBox) {
        // Keys its controls leave alone (Enter on a list, a radio button, a button) reach the panel.
        searchPanel_ = searchMenuOwner;
        searchPanel_->installEventFilter(this);
    }
    menuOnGrid_ = menuOnGrid;
    formCaption_ = windowTitle();
    model_ = new db::QueryModel(&Query, this);
    model_->setTitleTranslation(kColumnTitlesContext);
    if (ownModel == nullptr) {
        followRecordSet(grid, model_);
    } else {
        grid->setModel(ownModel);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& at) {
                    guarded([&] {
                        if (at.isValid() && Query.isActive() && Query.currentRow() != at.row())
                            Query.setRecNo(at.row() + 1);
                    });
                });
    }
    // After the view's own handling of the reset, which gives every column the default width.
    connect(grid->model(), &QAbstractItemModel::modelReset, this,
            [this] { guarded([this] { sizeGridColumns(); }); });
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    grid->horizontalHeader()->setSectionsClickable(true);
    connectGuarded(grid, &QAbstractItemView::doubleClicked, this, [this] { gridDoubleClicked(); });

    // Shortcuts are shown in the menus; the keys themselves are handled in keyPressEvent, so one key
    // press runs its action exactly once.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(findCaption);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QCoreApplication::translate("LookupDialog", "OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(QCoreApplication::translate("LookupDialog", "Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* item : {Pesquisar1, OK1, Cancela1})
        item->setShortcutContext(Qt::WidgetShortcut);
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { search(); });
    connectGuarded(OK1, &QAction::triggered, this, &LookupDialog::B_OKClick);
    connectGuarded(Cancela1, &QAction::triggered, this, &LookupDialog::B_CancelaClick);
    // The grid's export goes into the dialog's menu, which also answers a click on the grid.
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(exportAction(grid));
    QWidget* menuOwner = menuOnGrid ? static_cast<QWidget*>(grid) : this;
    if (!menuOnGrid)
        grid->setContextMenuPolicy(Qt::NoContextMenu);
    menuOwner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuOwner, &QWidget::customContextMenuRequested, this,
            [this, menuOwner](const QPoint& at) { PopupMenu1->popup(menuOwner->mapToGlobal(at)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* searchItem = PopupMenu2->addAction(searchItemCaption);
    searchItem->setShortcut(QKeySequence(Qt::Key_Return));
    searchItem->setShortcutContext(Qt::WidgetShortcut);
    connectGuarded(searchItem, &QAction::triggered, this, [this] { searchFromBox(); });
    searchMenuOwner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        searchMenuOwner, &QWidget::customContextMenuRequested, this,
        [this, searchMenuOwner](const QPoint& at) { PopupMenu2->popup(searchMenuOwner->mapToGlobal(at)); });
}

void LookupDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && PopupMenu1 != nullptr) {
        const QString caption = windowTitle();
        OK1->setText(QCoreApplication::translate("LookupDialog", "OK"));
        Cancela1->setText(QCoreApplication::translate("LookupDialog", "Cancela"));
        retranslate();
        const QString translatedForm = windowTitle();
        if (caption != formCaption_)
            setWindowTitle(caption);
        formCaption_ = translatedForm;
    }
    QDialog::changeEvent(event);
}

void LookupDialog::searchFromBox() {
    search();
    if (!isVisible())
        return; // the search chose the row itself
    if (grid_->model() != nullptr && grid_->model()->rowCount() > 0) {
        grid_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to choose: the next word replaces this one, and Enter searches again.
    searchBox_->setFocus(Qt::OtherFocusReason);
    searchBox_->selectAll();
}

bool LookupDialog::startsNewWord(const QKeyEvent& key) const {
    if (!searchBox_->isVisible() || !searchBox_->isEnabled() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

void LookupDialog::sizeGridColumns() {
    const int maximum = grid_->isVisible() ? grid_->viewport()->width() : width();
    sizeColumnsToFields(
        grid_, [this](int column) { return fieldOfGridColumn(column); }, maximum);
}

void LookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The grid's visible width is known only now.
    guarded([this] { sizeGridColumns(); });
}

QVariant LookupDialog::currentValue(int column) const {
    if (!Query.isActive() || Query.isEmpty() || column < 1 || column > Query.fieldCount())
        return {};
    return Query.field(column - 1).value();
}

// Keys of the grid and of the search box are handled where they arise, Enter on any other control of
// the search panel when the control passes it on to the panel; the rest reach the window.
bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        (watched != grid_ && watched != searchBox_ && watched != searchPanel_))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == searchBox_ || watched == searchPanel_) {
        if (!enter)
            return false;
        guarded([this] { searchFromBox(); });
        return true;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (startsNewWord(*keyEvent)) {
        // Typing in the list starts a new search word: the box takes the focus and the key, and replaces
        // the previous word.
        searchBox_->setFocus(Qt::OtherFocusReason);
        searchBox_->selectAll();
        QCoreApplication::sendEvent(searchBox_, keyEvent);
        return true;
    }
    if (enter)
        guarded([this] { B_OKClick(); });
    else if (key == Qt::Key_Escape)
        guarded([this] { B_CancelaClick(); });
    else if (key == Qt::Key_F3 && Pesquisar1->isEnabled())
        guarded([this] { search(); });
    else
        return false;
    return true;
}

void LookupDialog::keyPressEvent(QKeyEvent* event) {
    const bool windowKeys = !menuOnGrid_;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (windowKeys)
            guarded([this] { B_OKClick(); });
        return;
    case Qt::Key_Escape:
        if (windowKeys)
            guarded([this] { B_CancelaClick(); });
        return;
    case Qt::Key_F3:
        if (windowKeys && Pesquisar1->isEnabled())
            guarded([this] { search(); });
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace qalta::framework
