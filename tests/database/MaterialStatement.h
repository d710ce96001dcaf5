#pragma once

#include "PgSession.h"

#include <libpq-fe.h>
#include <map>
#include <string>
#include <vector>

namespace qalta::test {

struct Param {
    Oid type; // 0: untyped, the server infers it
    std::string value;
};

constexpr Oid kNumeric = 1700, kInt8 = 20, kDate = 1082, kUntyped = 0;

// The console's material statement, with the period filter in place of its marker when asked.
std::string materialSql(bool period);

// The parameters as the console binds them through the data layer: codes (floating-point)
// as numeric, the minimum stock flag (integer) as bigint, dates as date, the XYZ classes
// (text) untyped.
std::map<std::string, Param> consoleParameters();

struct Result {
    std::string error;
    std::vector<std::map<std::string, std::string>> rows;
};

// Runs the statement with :NAME parameters bound by name; prefix goes before it (e.g. EXPLAIN).
Result runMaterialQuery(const PgSession& s, const std::map<std::string, Param>& params, bool period = false,
                        const std::string& prefix = {});

} // namespace qalta::test
