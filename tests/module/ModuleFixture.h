#pragma once

#include "db/Database.h"
#include "support/TestDatabase.h"

#include <QString>

namespace qalta::test {

// Own-connection parameters that reach the test database: the server entry holds the conninfo.
inline QStringList ownConnectionParams(const TestDatabase& database, const QString& extra = {}) {
    QStringList params{QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo())};
    if (!extra.isEmpty())
        params << extra;
    return params;
}

} // namespace qalta::test
