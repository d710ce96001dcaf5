#pragma once

// Keeps a grid's current row and its record set's current row together, both ways, also across
// reopening of the set (the view then shows the set's current row), and makes the grid's selection
// model the one the record set asks for its selected rows. A grid that shows the set through a proxy
// (a sorted grid) keeps it: rows are mapped through it.

class QTableView;

namespace qalta::db {
class RecordSetModel;
}

namespace qalta::framework {

void followRecordSet(QTableView* view, db::RecordSetModel* model);

} // namespace qalta::framework
