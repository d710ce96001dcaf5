/*
 * Presents a record set as a table to Qt's views and writes cell edits back to a data set.
 * connectSet() ties the set's signals to the model, which adjusts its own row count and announces
 * each change. data() and headerData() then answer the views with the help of two lists per
 * column, field index and mask. mapColumns() fills both, so a change to columns, fields or masks
 * has to run it again. Titles are translated at the moment they are asked for, and a watcher on
 * the application tells the models when the views should ask again.
 */
#include "db/RecordSetModel.h"

#include "db/DatabaseError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <memory>

namespace qalta::db {

namespace {

// Installing or removing a translator sends LanguageChange to the application object. A filter on the
// application sees every event of its thread, so one filter serves every model. The filter belongs to
// this code, not to the application: when the library that holds it is unloaded while the application
// goes on, its static storage deletes the filter, which leaves the application's filters with it (a
// filter of unloaded code left there would crash the next event).
class LanguageWatch : public QObject {
    Q_OBJECT
public:
    // Null without an application or off its thread (no language change reaches a model there).
    static LanguageWatch* instance() {
        static Owner owner;
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() != app->thread())
            return nullptr;
        if (!owner.watch)
            owner.watch.reset(new LanguageWatch);
        // When the application object is destroyed the QPointer turns null, so a later application
        // differs from it and gets the filter too. For the same application the filter is
        // installed once.
        if (owner.watchedApp != app) {
            app->installEventFilter(owner.watch.get());
            owner.watchedApp = app;
        }
        return owner.watch.get();
    }

signals:
    void languageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter also sees events bound for widgets, so the receiver is compared as well: a
        // language change is then not announced again for each widget that is told of it.
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
            emit languageChanged();
        return false;
    }

private:
    struct Owner {
        std::unique_ptr<LanguageWatch> watch;
        QPointer<QCoreApplication> watchedApp;
    };

    LanguageWatch() = default;
};

} // namespace

// A null set is accepted: nothing is connected and the model has no rows.
RecordSetModel::RecordSetModel(RecordSet* set, QObject* parent) : QAbstractTableModel(parent), set_(set) {
    connectSet();
    reset();
}

void RecordSetModel::connectSet() {
    if (set_.isNull())
        return;
    connect(set_, &RecordSet::rowsReset, this, &RecordSetModel::reset);
    connect(set_, &RecordSet::rowInserted, this, [this](int row) {
        // The set already holds the new row here, while rows_ still has the old count. It must
        // rise between begin and end: with 5 rows and an insert at 5, views see 5 before the
        // bracket and 6 after it.
        beginInsertRows({}, row, row);
        ++rows_;
        endInsertRows();
    });
    connect(set_, &RecordSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    });
    connect(set_, &RecordSet::rowChanged, this, [this](int row) {
        // Rows the views have not been told of are skipped; without columns the right-hand cell
        // would be column -1.
        if (row >= 0 && row < rows_ && columnsShown_ > 0)
            emit dataChanged(index(row, 0), index(row, columnsShown_ - 1));
    });
    connect(set_, &RecordSet::displayChanged, this, [this] {
        // The masks are cached, so they are read again before the views repaint. Only the display
        // role is named, as the raw values stay.
        mapColumns();
        if (rows_ > 0 && columnsShown_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columnsShown_ - 1), {Qt::DisplayRole});
    });
    connect(set_, &RecordSet::currentRowChanged, this, &RecordSetModel::currentRowChanged);
}

void RecordSetModel::reset() {
    // Counts and mapping change inside one reset, so no view combines new counts with an old
    // mapping. Column specs count even without a field behind them: 4 specs over a null set give 4
    // columns, each mapped to -1.
    beginResetModel();
    rows_ = set_.isNull() ? 0 : set_->recordCount();
    columnsShown_ =
        !columns_.isEmpty() ? static_cast<int>(columns_.size()) : (set_.isNull() ? 0 : set_->fieldCount());
    mapColumns();
    endResetModel();
}

void RecordSetModel::mapColumns() {
    fieldIndexes_.assign(static_cast<size_t>(columnsShown_), -1);
    masks_.clear();
    for (int column = 0; column < columnsShown_; ++column) {
        // Without specs, column n shows field n. With them the field is looked up by name, so
        // order and repetition are free, and an unknown name leaves a blank column at -1.
        int index = -1;
        if (!set_.isNull())
            index = columns_.isEmpty() ? (column < set_->fieldCount() ? column : -1)
                                       : set_->fieldIndex(columns_.at(column).field);
        fieldIndexes_[static_cast<size_t>(column)] = index;
        const QString own = columns_.isEmpty() ? QString() : columns_.at(column).displayFormat;
        masks_.append(own.isEmpty() && index >= 0 ? set_->field(index).displayFormat() : own);
    }
}

void RecordSetModel::setColumns(const QList<ColumnSpec>& columns) {
    columns_ = columns;
    reset();
}

void RecordSetModel::setTitleTranslation(const char* context) {
    titleContext_ = context;
    // Qt::UniqueConnection works with a member function but not with a lambda; it keeps repeated
    // calls from adding connections. Without a watcher, titles are still translated when asked
    // for, but a later language change is not announced.
    if (LanguageWatch* watch = LanguageWatch::instance())
        connect(watch, &LanguageWatch::languageChanged, this, &RecordSetModel::announceTitles,
                Qt::UniqueConnection);
    announceTitles();
}

void RecordSetModel::announceTitles() {
    if (columnsShown_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnsShown_ - 1);
}

// The column must be one of those shown, which headerData() checks first.
QString RecordSetModel::title(int column) const {
    QString source;
    if (!columns_.isEmpty()) {
        const ColumnSpec& spec = columns_.at(column);
        source = spec.title.isEmpty() ? spec.field : spec.title;
    } else if (const Field* f = fieldOfColumn(column)) {
        source = f->name();
    }
    if (titleContext_.isEmpty() || source.isEmpty())
        return source;
    return QCoreApplication::translate(titleContext_.constData(), source.toUtf8().constData());
}

int RecordSetModel::fieldIndexOfColumn(int column) const {
    if (set_.isNull() || column < 0 || column >= columnsShown_)
        return -1;
    const int index = fieldIndexes_[static_cast<size_t>(column)];
    // The set changes before it tells the model, so the mapping can lag behind: a mapped index 5
    // in a set that now has 3 fields gives -1 instead of an access past the end.
    return index < set_->fieldCount() ? index : -1;
}

QString RecordSetModel::displayText(int row, int column, int fieldIndex) const {
    // The mask comes from the model's list because a column may override the field's own;
    // fieldIndex must be valid.
    return set_->field(fieldIndex).formatValue(set_->valueAt(row, fieldIndex), masks_.at(column));
}

const Field* RecordSetModel::fieldOfColumn(int column) const {
    const int i = fieldIndexOfColumn(column);
    return i < 0 ? nullptr : &set_->field(i);
}

int RecordSetModel::columnOfField(const QString& name) const {
    for (int c = 0; c < columnsShown_; ++c)
        if (const Field* f = fieldOfColumn(c);
            f != nullptr && f->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnsShown_;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_)
        return QVariant();
    const int fieldIndex = fieldIndexOfColumn(index.column());
    if (fieldIndex < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column(), fieldIndex);
    case Qt::EditRole:
    case Qt::UserRole:
        return set_->valueAt(index.row(), fieldIndex);
    case Qt::TextAlignmentRole: {
        // Without specs the type decides: Float and Integer go right, everything else left.
        if (!columns_.isEmpty())
            return QVariant::fromValue(columns_.at(index.column()).alignment);
        const FieldType type = set_->field(fieldIndex).type();
        const bool number = type == FieldType::Float || type == FieldType::Integer;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnsShown_)
        return QVariant();
    const ColumnSpec* spec = columns_.isEmpty() ? nullptr : &columns_.at(section);
    switch (role) {
    case Qt::DisplayRole: {
        QString shown = title(section);
        return shown.isEmpty() && spec == nullptr ? QVariant() : QVariant(shown);
    }
    case Qt::TextAlignmentRole:
        return spec != nullptr ? QVariant::fromValue(spec->titleAlignment)
                               : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case FieldNameRole:
        // The spec's name is given even while the set lacks the field, and it is never translated,
        // so it can serve as a stable key.
        if (spec != nullptr)
            return spec->field;
        if (const Field* field = fieldOfColumn(section))
            return field->name();
        return QVariant();
    default:
        return QVariant();
    }
}

void RecordSetModel::setCurrentRow(int row) {
    // Rows count from 0 and records from 1, so row 4 becomes record 5. A row that is already
    // current is ignored, which keeps a view that answers currentRowChanged with this call from
    // moving the set again.
    if (!set_.isNull() && row >= 0 && row < set_->recordCount() && row != set_->currentRow())
        set_->setRecNo(row + 1);
}

// --- DataSetModel

DataSet* DataSetModel::dataSet() const {
    // The cast holds because the constructor takes nothing but a DataSet; the result is null once
    // the set is gone.
    return static_cast<DataSet*>(set_.data());
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = RecordSetModel::flags(index);
    const Field* f = fieldOfColumn(index.column());
    if (!readOnly_ && f != nullptr && !f->isCalculated())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    DataSet* ds = dataSet();
    const Field* shown = fieldOfColumn(index.column());
    // An invalid index has column -1, for which fieldOfColumn() gives null, so it is turned away
    // here too.
    if (role != Qt::EditRole || readOnly_ || ds == nullptr || shown == nullptr ||
        index.row() >= ds->recordCount())
        return false;
    try {
        // Each value is an edit of its own, posted at once. A standard exception from any of these
        // steps leads to cancel(), which runs before editFailed is emitted, so receivers are told
        // after the edit was given up.
        ds->setRecNo(index.row() + 1);
        ds->edit();
        ds->field(shown->index()).setValue(value);
        ds->post();
        lastError_.clear();
        return true;
    } catch (const std::exception& e) {
        ds->cancel();
        lastError_ = QString::fromUtf8(e.what());
        emit editFailed(lastError_);
        return false;
    }
}

} // namespace qalta::db

#include "RecordSetModel.moc"
