#pragma once

// Keeps a grid's current row and its record set's current row together, both ways, also across
// reopening of the set (the view then shows the set's current row).

class QTableView;

namespace qalta::db {
class RecordSetModel;
}

namespace qalta::framework {

void followRecordSet(QTableView* view, db::RecordSetModel* model);

} // namespace qalta::framework
