#pragma once

// Clicking a column title sorts the grid's rows by that column, ascending, and a click on the same
// title again descending. The rows in memory are reordered (no statement runs); the current row stays
// on its record. The title shows the sort; the rows of a new opening come in their own order again.

class QTableView;

namespace qalta::db {
class RecordSetModel;
}

namespace qalta::framework {

void sortRowsOnTitleClick(QTableView* grid, db::RecordSetModel* model);

} // namespace qalta::framework
