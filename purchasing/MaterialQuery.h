#pragma once

#include <QString>
#include <QStringList>

namespace qalta::purchasing {

// Pristine text of the console's material statement (Q_Material / Q_BacMateriais), one
// list entry per line. Every stock routine is written as a scalar sub-select over the
// routine, (SELECT v FROM qalta_mat.routine(...) v), the form PostgreSQL inlines.
QStringList materialQuerySql();

// The marker line of the material statement that a period filter replaces.
QString materialFilterMarker();

// Replacement of the marker when a movement period is chosen: only materials with a stock
// ledger entry dated inside the period (parameters DATA_INICIAL and DATA_FINAL).
QString materialPeriodFilterSql();

} // namespace qalta::purchasing
