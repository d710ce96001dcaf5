#pragma once

// What the shared lookup dialogs have in common: the query under a read-only grid, OK and cancel, the
// context menus and the keys. Not a window of its own.

#include "db/Query.h"
#include "db/RecordSetModel.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTableView;

namespace qalta::framework {

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's query on Data_Base. Open only while the dialog shows.
    db::Query Query{QStringLiteral("Data_Base")};

    void B_OKClick() { accept(); }
    void B_CancelaClick() { reject(); }

    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

protected:
    explicit LookupDialog(QWidget* parent);

    // Binds the grid to the query and builds the menus. `searchMenuOwner` (the search box, or the whole
    // search panel) carries PopupMenu2 (item caption `searchItemCaption`, Enter): Enter anywhere in it
    // searches. With `menuOnGrid` the grid carries PopupMenu1 and Esc and F3 work in the grid only;
    // otherwise they work in the whole window.
    // A grid model of the dialog's own replaces the plain query model; the query's current row then
    // follows the grid's.
    void setupLookup(QTableView* grid, QLineEdit* searchBox, QWidget* searchMenuOwner,
                     const QString& findCaption, const QString& searchItemCaption, bool menuOnGrid,
                     QAbstractItemModel* ownModel = nullptr);

    // The search (F3, the search menu items, Enter in the search box).
    virtual void search() = 0;
    // Enter in the search box: the search, then the grid takes the focus when it lists rows; with none the
    // box keeps it, its word selected. A word typed in the grid goes to the box (startsNewWord), so Enter
    // after typing always searches again and never closes the dialog.
    virtual void searchFromBox();
    // Double click on the grid.
    virtual void gridDoubleClicked() { B_OKClick(); }

    // Value of the 1-based column of the current row; null when there is none (or the query is closed).
    QVariant currentValue(int column) const;
    // The field a grid column shows (null for a column of the dialog's own); sizes the columns.
    virtual const db::Field* fieldOfGridColumn(int column) const { return model_->fieldOfColumn(column); }
    // Each column as wide as its field's display width, capped at the grid's visible width.
    void sizeGridColumns();

    // Field names of the query's result, in column order.
    QStringList fieldNames() const { return Query.isActive() ? Query.fieldNames() : QStringList{}; }

    // A change of language re-translates the form, the menus and retranslate()'s texts; a caption the
    // caller gave stays as it is.
    void changeEvent(QEvent* event) override;
    // The dialog's own texts: its form (ui->retranslateUi) and the texts its code sets.
    virtual void retranslate() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    db::QueryModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    // The owner of PopupMenu2 when it is a panel around the search box (null when it is the box).
    QWidget* searchPanel_ = nullptr;

private:
    // A key typed in the grid that begins a word (a printable character, no Ctrl, Alt or Meta) while the
    // search box can take it.
    bool startsNewWord(const QKeyEvent& key) const;

    bool menuOnGrid_ = false;
    // The form's own caption in the current language, to tell it from one the caller set.
    QString formCaption_;
};

} // namespace qalta::framework
