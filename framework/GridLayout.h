#pragma once

// Column widths and order of a grid, remembered per user between sessions (framework/UserSettings.h).
// Every DBGrid and CxGrid has one. The layout the window gives a grid is the grid's own; when the user
// resizes or moves a column with the mouse, the new layout is kept for that window, grid and set of
// columns (a lookup dialog's grid keeps one per statement) and comes back whenever the grid shows those
// columns again, in any language: a set of columns is known by its fields' names, not by its titles.
// "Restaurar layout" in the titles' context menu goes back to the window's layout.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QAction;
class QSettings;
class QTableView;

namespace qalta::framework {

class GridLayout : public QObject {
    Q_OBJECT
public:
    explicit GridLayout(QTableView* grid);
    static GridLayout* of(const QTableView* grid);

    // The grid has a new model (or header): follow its resets.
    void modelChanged();
    // The user resized or moved a column: keep the grid's layout.
    void keepUserLayout();
    // Back to the window's layout; the user's is forgotten.
    void restoreWindowLayout();
    // "Restaurar layout".
    QAction* restoreAction() const { return restoreAction_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout {
        QList<int> widths; // by model column
        QList<int> order;  // model columns from left to right
        bool operator==(const Layout&) const = default;
    };

    void scheduleAdopt();
    // Takes the window's layout of the columns shown now (once per set of columns) and puts the user's
    // kept layout over it.
    void adopt();
    Layout current() const;
    void apply(const Layout& layout);
    bool fits(const Layout& layout) const;
    static Layout read(QSettings& settings, const QString& group);
    static void write(QSettings& settings, const QString& group, const Layout& layout);
    // Identifies the set of columns by their fields' names (by their titles where the model names no
    // field), in whatever language the titles are shown.
    QString columnsKey() const;
    // The titles as shown: what layouts were kept under before.
    QString titlesKey() const;
    QString settingsGroup(const QString& columnsKey) const;

    QTableView* grid_;
    QPointer<QAbstractItemModel> model_;
    QAction* restoreAction_;
    QHash<QString, Layout> windowLayouts_;
    bool adoptPending_ = false;
};

} // namespace qalta::framework
