/*
 * Exports a table view to an XLSX or CSV file, the ending of the name choosing the format.
 * exportAction gives a grid its action; when triggered, it asks for a file, collects the visible
 * columns, and writeRows reads each value into a Cell and hands it to a SpreadsheetWriter. In
 * XLSX, numbers get a format translated from the column's display mask. The writer fills a
 * temporary file that takes the chosen name only after finish has succeeded, so a failed export
 * leaves an existing file as it was. Write failures travel as ExportError up to
 * exportGridAskingFile, which shows them.
 */
#include "framework/GridExport.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/UserSettings.h"
#include "framework/WaitCursor.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <xlsxwriter.h>

namespace qalta::framework {

namespace {

const QString kExportActionName = QStringLiteral("Exportar");
constexpr int kMaxCellText = 32767;         // the longest text an XLSX cell holds
constexpr double kPixelsPerCharacter = 7.0; // a character of the spreadsheet's default font

// The literals are marked with QT_TRANSLATE_NOOP where they are passed in, because lupdate cannot
// see them through this function.
QString translated(const char* text) {
    return QCoreApplication::translate("GridExport", text);
}

// Returns the exception instead of throwing it, so that the throw stands visibly at the caller.
// The reason goes on a second line, or is left out when empty.
ExportError writeFailure(const QString& fileName, const QString& reason) {
    QString text = translated(QT_TRANSLATE_NOOP("GridExport", "Não foi possível gravar o arquivo \"%1\"."))
                       .arg(QDir::toNativeSeparators(fileName));
    if (!reason.isEmpty())
        text += u'\n' + reason;
    return ExportError(text.toStdString());
}

// --- the file under a temporary name until it is complete

class TemporaryTarget {
public:
    // The file is made in the target's own folder, so the later rename stays within one file
    // system. For "a.xlsx" its name is ".a.xlsx." followed by six generated characters.
    explicit TemporaryTarget(const QString& target) : target_(target) {
        const QFileInfo info(target);
        QTemporaryFile file(info.absoluteDir().filePath(u'.' + info.fileName() + QStringLiteral(".XXXXXX")));
        // The QTemporaryFile ends with this constructor and would take the file with it; from here
        // on the destructor below does the removing.
        file.setAutoRemove(false);
        if (!file.open())
            throw writeFailure(target_, file.errorString());
        path_ = file.fileName();
    }
    // Runs also when a writer throws, so an unfinished file does not stay behind in the user's
    // folder.
    ~TemporaryTarget() {
        if (!committed_)
            QFile::remove(path_);
    }
    // A copy would remove the same file a second time, perhaps after the other had committed it.
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;

    const QString& path() const { return path_; }

    // The complete file takes the chosen name (replacing a file of that name at once).
    void commit() {
        // QTemporaryFile creates files that only the owner can read. The export takes over the
        // permissions of the file it replaces, or gets the usual ones of a new document.
        const QFileDevice::Permissions permissions =
            QFile::exists(target_) ? QFile::permissions(target_)
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QFile::setPermissions(path_, permissions);
        if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0)
            throw writeFailure(target_, QString::fromLocal8Bit(std::strerror(errno)));
        // From here on path_ no longer names a file of this object, so the destructor must leave
        // it alone.
        committed_ = true;
    }

private:
    QString target_;
    QString path_;
    bool committed_ = false;
};

// --- cells

enum class CellKind { Empty, Number, Date, DateTime, Boolean, Text };

// kind tells which of the other fields counts: number, when (for both Date and DateTime), flag or
// text. With Empty none does.
struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0;
    QDateTime when;
    bool flag = false;
    QString text;
};

// A blank text becomes Empty, so the XLSX writer leaves the cell out instead of storing an empty
// string.
Cell textCell(const QAbstractItemModel& model, const QModelIndex& index) {
    Cell cell;
    cell.text = model.data(index, Qt::DisplayRole).toString();
    cell.kind = cell.text.isEmpty() ? CellKind::Empty : CellKind::Text;
    return cell;
}

// The cell's value: a number, a date or a flag as such; anything else as the text the grid shows.
Cell readCell(const QAbstractItemModel& model, const QModelIndex& index) {
    // The raw value comes from UserRole and the formatted text from DisplayRole; a null raw value
    // still exports whatever the grid shows for it.
    const QVariant raw = model.data(index, Qt::UserRole);
    if (!raw.isValid() || raw.isNull())
        return textCell(model, index);
    Cell cell;
    switch (raw.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        cell.number = raw.toDouble();
        // An XLSX number can be neither NaN nor infinite: the first becomes an empty cell, the
        // second the text shown in the grid.
        if (std::isnan(cell.number))
            return {};
        if (std::isinf(cell.number))
            return textCell(model, index);
        cell.kind = CellKind::Number;
        return cell;
    case QMetaType::QDate:
        cell.when = QDateTime(raw.toDate(), QTime(0, 0));
        cell.kind = cell.when.isValid() ? CellKind::Date : CellKind::Empty;
        return cell;
    case QMetaType::QDateTime:
        cell.when = raw.toDateTime();
        // Midnight counts as a date without a time: a value at 00:00:00 is exported as a plain
        // date, one at 00:00:01 with its time.
        cell.kind = !cell.when.isValid()              ? CellKind::Empty
                    : cell.when.time() == QTime(0, 0) ? CellKind::Date
                                                      : CellKind::DateTime;
        return cell;
    case QMetaType::Bool:
        cell.flag = raw.toBool();
        cell.kind = CellKind::Boolean;
        return cell;
    default:
        return textCell(model, index);
    }
}

// The display mask of a column of the module's grid models (the column's own, else its field's).
QString columnMask(const QAbstractItemModel& model, int column) {
    // The column number is used unchanged on the innermost model, so a proxy in between must keep
    // the columns in their places.
    const QAbstractItemModel* shown = &model;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(shown)) // a sorted grid
        shown = proxy->sourceModel();
    const auto* grid = qobject_cast<const db::RecordSetModel*>(shown);
    // Any other kind of model has no mask, which excelNumberFormat turns into "General".
    if (grid == nullptr)
        return {};
    if (column < grid->columns().size() && !grid->columns().at(column).displayFormat.isEmpty())
        return grid->columns().at(column).displayFormat;
    const db::Field* field = grid->fieldOfColumn(column);
    return field == nullptr ? QString() : field->displayFormat();
}

// --- Excel number formats

// One ';' section of a Delphi mask, split the way Excel needs it rebuilt.
struct MaskSection {
    QString prefix;
    QString suffix;
    int integerDigits = 0;  // placeholders before the decimal point
    int requiredDigits = 0; // of them, those from the first '0' on
    QString decimals;       // the placeholders after the point, as written
    bool grouping = false;
};

// The quotes keep Excel from reading letters such as d or m as date codes. An empty text gives
// nothing at all, not a pair of quotes.
QString quotedLiteral(const QString& text) {
    if (text.isEmpty())
        return {};
    QString out;
    for (const QChar c : text)
        out += c == u'"' ? QStringLiteral("\\\"") : QString(c);
    return u'"' + out + u'"';
}

// "#,##0.00" gives integerDigits 4, requiredDigits 1, decimals "00" and grouping on. Literal text
// goes to the prefix until the first placeholder and to the suffix after it.
MaskSection parseSection(const QString& text) {
    MaskSection section;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"') {
            // A quote that is never closed takes in the rest of the section.
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            (seenPlaceholder ? section.suffix : section.prefix) += literal;
            // Stands on the closing quote, which the loop's own step then passes.
            i = end < 0 ? text.size() : end;
        } else if (c == u'0' || c == u'#') {
            seenPlaceholder = true;
            if (afterPoint) {
                section.decimals += c;
            } else {
                ++section.integerDigits;
                // After the first '0' each further placeholder is required, even a '#': "0##"
                // counts 3 and is written as "000".
                if (c == u'0' && section.requiredDigits == 0)
                    section.requiredDigits = 1;
                else if (section.requiredDigits > 0)
                    ++section.requiredDigits;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            section.grouping = true;
        } else {
            (seenPlaceholder ? section.suffix : section.prefix) += c;
        }
    }
    return section;
}

// The ';' sections of a mask; a quoted ';' belongs to its section.
QStringList maskSections(const QString& mask) {
    // Starting with one empty section means there is always a first one for the caller, even for
    // an empty mask.
    QStringList sections{QString()};
    // The quote character now open, or null outside quotes; the other kind of quote inside it is
    // plain text. The quotes stay in the section because parseSection needs them: "0;'a;b'" gives
    // "0" and "'a;b'".
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull() && c == quote)
            quote = QChar();
        else if (quote.isNull() && (c == u'\'' || c == u'"'))
            quote = c;
        else if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// Rebuilds the section from its counts, since the position of the commas in the mask was not kept.
QString excelSection(const MaskSection& section) {
    if (section.integerDigits == 0 && section.decimals.isEmpty()) // a text only, such as 'zero'
        return quotedLiteral(section.prefix);
    QString integer = QString(section.requiredDigits, u'0');
    if (section.grouping) {
        // Padded to at least four digits so that the comma has a place: one required digit gives
        // "###0" and then "#,##0"; five give "00,000".
        integer = QString(std::max(0, 4 - section.requiredDigits), u'#') + integer;
        integer.insert(integer.size() - 3, u',');
    } else if (integer.isEmpty()) {
        // Without a required digit the integer part still needs a placeholder, as in "#.00".
        integer = QStringLiteral("#");
    }
    const QString decimals = section.decimals.isEmpty() ? QString() : u'.' + section.decimals;
    return quotedLiteral(section.prefix) + integer + decimals + quotedLiteral(section.suffix);
}

// --- writers

class SpreadsheetWriter {
public:
    virtual ~SpreadsheetWriter() = default;
    // The calls come in a fixed order: the titles and endRow, then for each row its cells from
    // left to right and endRow, and finish last.
    virtual void title(int column, const QString& text) = 0;
    // row counts the data rows from 0, without the title row. shown is empty unless wantsShownText
    // returns true.
    virtual void cell(int row, int column, const Cell& cell, const QString& shown) = 0;
    virtual void endRow() {}
    // Has to throw if anything could not be written, because the caller then puts the file in the
    // place of the old one.
    virtual void finish() = 0;
    // Whether cells need the text the grid shows besides their value.
    virtual bool wantsShownText() const = 0;
};

class XlsxWriter final : public SpreadsheetWriter {
public:
    // path is the temporary file that gets written; target serves only for the error messages.
    XlsxWriter(const QString& path, const QString& target, const QAbstractItemModel& model,
               const QList<ExportColumn>& columns)
        : target_(target) {
        lxw_workbook_options options{};
        // In this mode the library accepts cells only in row order, since an earlier row has
        // already left memory; writeRows keeps to that.
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        workbook_.reset(workbook_new_opt(QFile::encodeName(path).constData(), &options));
        if (!workbook_)
            throw writeFailure(target_, {});
        sheet_ = workbook_add_worksheet(workbook_.get(), "Planilha1");
        if (sheet_ == nullptr) // its rows go to a temporary file of the system's that could not be made
            throw writeFailure(target_, {});
        titleFormat_ = workbook_add_format(workbook_.get());
        format_set_bold(titleFormat_);
        dateFormat_ = workbook_add_format(workbook_.get());
        format_set_num_format(dateFormat_, "dd/mm/yyyy");
        dateTimeFormat_ = workbook_add_format(workbook_.get());
        format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
        for (int c = 0; c < columns.size(); ++c) {
            // One entry per exported column, null for "General", so cell can index the list by its
            // column number.
            numberFormats_.append(numberFormat(columnMask(model, columns.at(c).modelColumn)));
            // A column 140 pixels wide becomes 20 characters wide.
            const double width = columns.at(c).width / kPixelsPerCharacter;
            if (width > 0)
                check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                           width, nullptr));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        columnCount_ = static_cast<int>(columns.size());
    }
    void title(int column, const QString& text) override { writeText(0, column, text, titleFormat_); }

    void cell(int row, int column, const Cell& cell, const QString&) override {
        // Sheet row 0 holds the titles, so data row 0 lands in sheet row 1.
        const auto r = static_cast<lxw_row_t>(row + 1);
        const auto c = static_cast<lxw_col_t>(column);
        // Set before the kind is looked at, so that a last row of empty cells still falls within
        // the filter's range.
        lastRow_ = row + 1;
        switch (cell.kind) {
        case CellKind::Empty:
            return;
        case CellKind::Number:
            check(worksheet_write_number(sheet_, r, c, cell.number, numberFormats_.at(column)));
            return;
        case CellKind::Date:
        case CellKind::DateTime: {
            const QDate d = cell.when.date();
            const QTime t = cell.when.time();
            // The milliseconds go into the fraction of the seconds: 5 s and 250 ms are passed as
            // 5.25.
            lxw_datetime when{d.year(), d.month(),  d.day(),
                              t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            check(worksheet_write_datetime(sheet_, r, c, &when,
                                           cell.kind == CellKind::Date ? dateFormat_ : dateTimeFormat_));
            return;
        }
        case CellKind::Boolean:
            check(worksheet_write_boolean(sheet_, r, c, cell.flag ? 1 : 0, nullptr));
            return;
        case CellKind::Text:
            writeText(r, column, cell.text, nullptr);
            return;
        }
    }

    void finish() override {
        // With no columns the subtraction below would give -1, which as an unsigned column number
        // is far outside the sheet.
        if (columnCount_ > 0)
            check(worksheet_autofilter(sheet_, 0, 0, static_cast<lxw_row_t>(lastRow_),
                                       static_cast<lxw_col_t>(columnCount_ - 1)));
        // The pointer gives up the workbook first; otherwise its destructor would free it a second
        // time.
        check(workbook_close(workbook_.release())); // writes the file and frees the workbook
    }

    bool wantsShownText() const override { return false; }

private:
    // The library reports errors as return codes; this turns them into the exception the callers
    // expect.
    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw writeFailure(target_, QString::fromUtf8(lxw_strerror(error)));
    }

    void writeText(lxw_row_t row, int column, const QString& text, lxw_format* format) {
        // A longer text is cut, because the library would refuse it and the whole export would
        // stop over one cell.
        const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
        check(worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(column), utf8.constData(), format));
    }

    // One format object per number format: the library looks up every cell's format object that is a
    // duplicate of another in a hash, which costs more than writing the cell.
    lxw_format* numberFormat(const QString& mask) {
        const QString excel = excelNumberFormat(mask);
        if (excel == QLatin1String("General"))
            return nullptr;
        // An unknown format enters the hash as null, and the assignment through the reference
        // below stores the new one there.
        lxw_format*& format = formatsByNumberFormat_[excel];
        if (format == nullptr) {
            format = workbook_add_format(workbook_.get());
            format_set_num_format(format, excel.toUtf8().constData());
        }
        return format;
    }

    QString target_;
    // The deleter matters when an exception ends the writer before finish: the workbook is then
    // freed without being written.
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook_{nullptr, &lxw_workbook_free};
    // The sheet and the formats belong to the workbook and are freed with it, so plain pointers
    // are enough.
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* titleFormat_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
    QList<lxw_format*> numberFormats_; // by exported column
    QHash<QString, lxw_format*> formatsByNumberFormat_;
    int columnCount_ = 0;
    int lastRow_ = 0;
};

// Writes the texts as the grid shows them, separated by semicolons and collected in buffer_ so
// that the disk sees few, large writes.
class CsvWriter final : public SpreadsheetWriter {
public:
    CsvWriter(const QString& path, const QString& target) : file_(path), target_(target) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw writeFailure(target_, file_.errorString());
        buffer_ = QByteArrayLiteral("\xEF\xBB\xBF"); // spreadsheets then read the file as UTF-8
    }

    void title(int column, const QString& text) override { field(column, text, false); }

    void cell(int, int column, const Cell& cell, const QString& shown) override {
        // Only text cells are marked as text: a number such as -5 must keep its sign without an
        // apostrophe in front.
        field(column, shown, cell.kind == CellKind::Text);
    }

    void endRow() override {
        buffer_ += "\r\n";
        // Written out once more than 1 MiB (1,048,576 bytes) has gathered, which bounds the memory
        // a long grid takes.
        if (buffer_.size() > (1 << 20))
            flush();
    }

    void finish() override {
        flush();
        // QFile has a buffer of its own, so a full disk may show only here or on closing; both are
        // checked before the file can replace another.
        if (!file_.flush())
            throw writeFailure(target_, file_.errorString());
        file_.close();
        if (file_.error() != QFileDevice::NoError)
            throw writeFailure(target_, file_.errorString());
    }

    bool wantsShownText() const override { return true; }

private:
    void field(int column, const QString& text, bool isText) {
        if (column > 0)
            buffer_ += ';';
        QString value = text;
        // A text that a spreadsheet would take for a formula stays a text.
        if (isText && !value.isEmpty() && QStringLiteral("=+-@").contains(value.front()))
            value.prepend(u'\'');
        // A value holding a separator, a quote or a line break is enclosed in quotes, with its own
        // quotes doubled: a;"b" is written as "a;""b""".
        const bool quote =
            value.contains(u';') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r');
        if (quote)
            value = u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
        buffer_ += value.toUtf8();
    }

    void flush() {
        // A partial write counts as a failure too.
        if (file_.write(buffer_) != buffer_.size())
            throw writeFailure(target_, file_.errorString());
        buffer_.clear();
    }

    QFile file_;
    QString target_;
    QByteArray buffer_;
};

// c is the position in the file and modelColumn the column in the model; they differ as soon as
// the user hides or moves a column.
void writeRows(SpreadsheetWriter& writer, const QAbstractItemModel& model,
               const QList<ExportColumn>& columns) {
    for (int c = 0; c < columns.size(); ++c)
        writer.title(c, columns.at(c).title);
    writer.endRow();
    const bool shown = writer.wantsShownText();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QModelIndex index = model.index(row, columns.at(c).modelColumn);
            const Cell cell = readCell(model, index);
            // The displayed text is asked for only if the writer uses it, and a text cell already
            // holds it, which spares a second call to the model.
            writer.cell(row, c, cell,
                        !shown                        ? QString()
                        : cell.kind == CellKind::Text ? cell.text
                                                      : model.data(index, Qt::DisplayRole).toString());
        }
        writer.endRow();
    }
    writer.finish();
}

// --- the action

QString exportCaption() {
    return translated(QT_TRANSLATE_NOOP("GridExport", "Exportar…"));
}

// Actions hear of no change of language: the grid does, and the action's caption follows.
class ExportCaptionKeeper final : public QObject {
public:
    // The action is the parent, so the keeper lives as long as the action and its pointer stays
    // valid.
    ExportCaptionKeeper(QTableView* grid, QAction* action) : QObject(action), action_(action) {
        grid->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            action_->setText(exportCaption());
        // The grid must still get the event itself.
        return false;
    }

private:
    QAction* action_;
};

// --- asking for the file

ExportFileChooser& fileChooser() {
    // Empty until setExportFileChooser stores a function; while it is empty, askWithDialog does
    // the asking.
    static ExportFileChooser chooser;
    return chooser;
}

QString askWithDialog(QWidget* parent, const QString& suggested) {
    prepareFileDialogFolder(suggested);
    QFileDialog dialog(
        parent, translated(QT_TRANSLATE_NOOP("GridExport", "Exportar")), suggested,
        translated(QT_TRANSLATE_NOOP("GridExport", "Pasta de trabalho do Excel (*.xlsx);;"
                                                   "CSV separado por ponto e vírgula (*.csv)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The suffix follows the chosen filter, so "dados" typed under the CSV filter becomes
    // "dados.csv". An empty result means the user cancelled.
    connectGuarded(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.csv")) ? QStringLiteral("csv")
                                                                        : QStringLiteral("xlsx"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A file name after the grid's window, in the folder last saved in or the user's documents folder.
QString suggestedFile(const QTableView& grid) {
    // An '&' in a caption marks a shortcut letter and does not belong in a file name.
    QString name = grid.window()->windowTitle().remove(u'&').trimmed();
    // These characters are not allowed in Windows file names; "A/B: 1" becomes "A_B_ 1".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, u'_');
    if (name.isEmpty())
        name = translated(QT_TRANSLATE_NOOP("GridExport", "Planilha"));
    return QDir(fileDialogFolder()).filePath(name + QStringLiteral(".xlsx"));
}

} // namespace

ExportFormat exportFormatOf(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? ExportFormat::Csv
                                                                         : ExportFormat::Xlsx;
}

// Any other ending is kept and extended, so "dados.txt" becomes "dados.txt.xlsx" and the name
// agrees with the format that exportFormatOf picks.
QString exportFileName(const QString& typed) {
    if (typed.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
        typed.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return typed;
    return typed + QStringLiteral(".xlsx");
}

QList<ExportColumn> visibleColumns(const QTableView& grid) {
    QList<ExportColumn> columns;
    const QHeaderView* header = grid.horizontalHeader();
    const QAbstractItemModel* model = grid.model();
    if (model == nullptr)
        return columns;
    // Goes through the positions on screen, so the file has the columns in the order the user
    // arranged them and without the hidden ones.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical))
            continue;
        columns.append({logical, model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
                        header->sectionSize(logical)});
    }
    return columns;
}

void writeSpreadsheet(const QAbstractItemModel& model, const QList<ExportColumn>& columns,
                      const QString& fileName) {
    // Declared outside the writers' blocks: each writer is gone, and its file closed, before
    // commit renames the file or the destructor removes it.
    TemporaryTarget target(fileName);
    if (exportFormatOf(fileName) == ExportFormat::Csv) {
        CsvWriter writer(target.path(), fileName);
        writeRows(writer, model, columns);
    } else {
        XlsxWriter writer(target.path(), fileName, model, columns);
        writeRows(writer, model, columns);
    }
    target.commit();
}

void exportGrid(const QTableView& grid, const QString& fileName) {
    if (grid.model() == nullptr)
        throw writeFailure(fileName, translated(QT_TRANSLATE_NOOP("GridExport", "A grade não tem dados.")));
    writeSpreadsheet(*grid.model(), visibleColumns(grid), fileName);
}

// "0.00;;'zero'" becomes 0.00;-0.00;"zero": the empty negative section is filled in because the
// zero section must stand third. An empty mask gives "General".
QString excelNumberFormat(const QString& mask) {
    if (mask.trimmed().isEmpty())
        return QStringLiteral("General");
    const QStringList sections = maskSections(mask);
    const MaskSection positive = parseSection(sections.at(0));
    QStringList excel{excelSection(positive)};
    const bool ownNegative = sections.size() > 1 && !sections.at(1).isEmpty();
    const bool ownZero = sections.size() > 2 && !sections.at(2).isEmpty();
    // An empty negative section means the positive one with a minus sign, as Delphi reads it.
    if (ownNegative || ownZero)
        excel.append(ownNegative ? excelSection(parseSection(sections.at(1))) : u'-' + excel.constFirst());
    if (ownZero)
        excel.append(excelSection(parseSection(sections.at(2))));
    return excel.join(u';');
}

void setExportFileChooser(ExportFileChooser chooser) {
    fileChooser() = std::move(chooser);
}

void exportGridAskingFile(QTableView* grid) {
    const ExportFileChooser& chooser = fileChooser();
    const QString chosen = chooser ? chooser(grid->window(), suggestedFile(*grid))
                                   : askWithDialog(grid->window(), suggestedFile(*grid));
    if (chosen.isEmpty())
        return;
    const QString fileName = exportFileName(chosen);
    // Remembered before the writing, so the folder is suggested again even after a failed export.
    rememberFileDialogFolder(fileName);
    try {
        // Lives inside the try block, so the waiting cursor is gone before the error message
        // appears.
        const WaitCursor wait;
        exportGrid(*grid, fileName);
    } catch (const ExportError& error) {
        showMessage(MessageKind::Error, QString::fromStdString(error.what()), MessageButtons::Ok, {},
                    grid->window());
    }
}

QAction* exportAction(QTableView* grid) {
    // The object name identifies the action, so a repeated call returns the same one instead of
    // adding a second with the same shortcut.
    if (auto* existing = grid->findChild<QAction*>(kExportActionName, Qt::FindDirectChildrenOnly))
        return existing;
    auto* action = new QAction(exportCaption(), grid);
    action->setObjectName(kExportActionName);
    new ExportCaptionKeeper(grid, action);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut works only while the grid or one of its children has the focus, so several
    // grids in one window do not compete for it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(action);
    // With the grid as the receiver the connection ends when the grid does, so the captured
    // pointer is not used after that.
    connectGuarded(action, &QAction::triggered, grid, [grid] { exportGridAskingFile(grid); });
    return action;
}

} // namespace qalta::framework
