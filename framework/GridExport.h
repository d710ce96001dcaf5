#pragma once

// Any grid of the module to a spreadsheet: "Exportar…" in the grid's context menu and Ctrl+E write the
// visible columns, in the order the user sees them and with their titles, to an XLSX or a CSV file,
// chosen by the file name's extension.
// - XLSX: numbers as numeric cells in the column's display format, dates as date cells, texts as
//   texts; bold titles in a frozen first row with an autofilter.
// - CSV: UTF-8 with a byte order mark, ';' between cells, every cell as the grid shows it (pt_BR).
// The file is written under a temporary name in the same folder and renamed at the end, so a failure
// never leaves a half-written file under the chosen name.

#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

class QAbstractItemModel;
class QAction;
class QTableView;
class QWidget;

namespace qalta::framework {

enum class ExportFormat { Xlsx, Csv };

// A column as exported: the model column, its title and its width on screen (pixels).
struct ExportColumn {
    int modelColumn = 0;
    QString title;
    int width = 0;
};

// A file that could not be written; what() names the file.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// CSV for a name ending in ".csv" (any case), XLSX otherwise.
ExportFormat exportFormatOf(const QString& fileName);
// The name as the user typed it, with ".xlsx" added when it ends in neither ".xlsx" nor ".csv".
QString exportFileName(const QString& typed);

// The grid's visible columns in on-screen order.
QList<ExportColumn> visibleColumns(const QTableView& grid);

// Writes every row of the model's given columns. Cells are read from the model: Qt::UserRole for the
// value (a number, a date, a text), Qt::DisplayRole for the text shown; a db::RecordSetModel also
// gives each column's display mask. Throws ExportError.
void writeSpreadsheet(const QAbstractItemModel& model, const QList<ExportColumn>& columns,
                      const QString& fileName);
// The grid's visible columns and all its rows to the file. Throws ExportError.
void exportGrid(const QTableView& grid, const QString& fileName);

// A Delphi display mask ("###,##0.00", "0;-0;'zero'") as an Excel number format; "General" for none.
QString excelNumberFormat(const QString& mask);

// Asks for the file to write (the suggestion: a name in the folder last saved in, or the user's documents
// folder); empty when the user cancels. Tests replace the dialog with a function of their own; an empty
// function restores it.
using ExportFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
void setExportFileChooser(ExportFileChooser chooser);

// Asks for a file and exports the grid to it; a failure shows an error message naming the file.
void exportGridAskingFile(QTableView* grid);

// The grid's "Exportar…" action (Ctrl+E while the grid has the focus), created once per grid. Windows
// that give a grid a context menu of their own add it there.
QAction* exportAction(QTableView* grid);

} // namespace qalta::framework
