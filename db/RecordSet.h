#pragma once

#include "db/Field.h"
#include "db/RowStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QItemSelectionModel;
class QModelIndex;

namespace qalta::db {

// Rows in memory with a fixed field list and a current row: the common part of a query's result
// (read-only) and of the in-memory DataSet (editable with cached updates). Navigation follows
// Delphi's datasets: recNo() counts from 1, eof() turns true when next() is called on the last row
// (or the set is empty), bof() when prior() is called on the first.
class RecordSet : public QObject, public FieldOwner {
    Q_OBJECT
public:
    using CalcFieldsHook = std::function<void(RecordSet&)>;

    explicit RecordSet(QObject* parent = nullptr);
    ~RecordSet() override;

    virtual bool isActive() const { return active_; }
    bool isEmpty() const { return rows_.rowCount() == 0; }

    // --- fields
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);
    const Field& field(int index) const;
    // Case-insensitive; DatabaseError naming the field when absent.
    Field& fieldByName(const QString& name);
    const Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name);
    const Field* findField(const QString& name) const;
    QList<Field*> fields();
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when absent

    // Calculated fields: declared once, appended after the data fields at every open; the hook
    // runs for every row (with that row current) whenever the row's data is loaded or posted.
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    void setCalcFieldsHook(CalcFieldsHook hook);

    // Display masks by field name (case-insensitive), kept across reopening.
    QString displayFormatOf(const QString& fieldName) const override;
    void setDisplayFormatOf(const QString& fieldName, const QString& mask) override;

    // --- navigation
    int recordCount() const { return rows_.rowCount(); }
    int recNo() const { return current_ + 1; }  // 0 when empty
    virtual void setRecNo(int recNo);           // 1-based; clamped to the rows present
    int currentRow() const { return current_; } // 0-based, -1 when empty
    virtual void first();
    virtual void next();
    virtual void prior();
    virtual void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Each row's place in a field's order (ranks, equal values sharing one): numbers and dates by
    // value, texts as the user's language sorts them (case aside), nulls first. What a sorted view of
    // the rows compares; the rows themselves never move.
    std::vector<int> rowRanks(int fieldIndex) const;

    // --- raw access (0-based rows) for models and printing
    QVariant valueAt(int row, int column) const;
    QString displayTextAt(int row, int column) const;

    // --- per-row selection (grids with multi-select)
    // The rows a user marks live in the grid's selection model, whose model shows this set (directly
    // or through proxies): the set asks it and keeps no copy. Without one nothing is selected.
    void setSelectionModel(QItemSelectionModel* selection);
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    void selectAll();
    void clearSelection();
    QList<int> selectedRows() const; // ascending

    // Whether fields may be written now (editable set in edit/insert state, or inside the calc hook).
    bool canWriteField(const Field& field) const override;

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    // Rows replaced wholesale (open, close, cancelUpdates, emptyDataSet, reload).
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void selectionChanged();
    // A display mask changed: every row shows differently, the rows themselves did not change.
    void displayChanged();

protected:
    // Replaces field list and rows and makes the set active at its first row. The rows hold the
    // data fields' columns (calculated ones are added).
    void load(const QList<FieldDef>& dataFields, RowStore rows);
    void unload();
    // Field definitions including the calculated ones.
    QList<FieldDef> fieldDefs() const;
    QList<FieldDef> dataFieldDefs() const;
    RowStore& rows() { return rows_; }
    const RowStore& rows() const { return rows_; }
    // Takes other rows in place of the current ones, with a column for every field.
    void replaceRows(RowStore rows);
    QList<FieldType> fieldTypes() const;
    void setCurrent(int row, bool notify = true);
    void recalculate(int row);
    void recalculateAll();
    bool insideCalcHook() const { return calcDepth_ > 0; }
    void resetNavigationFlags();

    QVariant currentValue(int column) const override;
    // Stores a value (already converted) into the current row and signals the change.
    void writeCurrentValue(int column, const QVariant& value) override;

private:
    void rebuildFields(const QList<FieldDef>& defs);
    // A row as an index of the selection model's model, and back.
    QModelIndex shownIndex(int row) const;
    static int rowOf(QModelIndex index);

    bool active_ = false;
    std::vector<std::unique_ptr<Field>> fields_;
    RowStore rows_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    QList<FieldDef> calculatedDefs_;
    CalcFieldsHook calcHook_;
    int calcDepth_ = 0;
    std::map<QString, QString> displayFormats_; // upper-cased field name -> mask
    QPointer<QItemSelectionModel> selection_;
};

} // namespace qalta::db
