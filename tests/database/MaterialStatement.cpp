/*
 * Runs the console's material query straight through libpq, so tests can check the SQL on a real
 * server. materialSql assembles the text, positional replaces the named parameters with numbered
 * ones and records the names in number order, and runMaterialQuery follows that list to line up
 * types and values with the placeholders. consoleParameters returns a fresh set of bindings that a
 * test can alter before the run.
 */
#include "MaterialStatement.h"

#include "purchasing/MaterialQuery.h"

#include <QDate>
#include <cctype>

namespace qalta::test {
namespace {

// Turns :NAME parameters into $n (one number per name, names case-insensitive), skipping
// string literals, quoted identifiers and comments.
std::string positional(const std::string& sql, std::vector<std::string>& names) {
    // "a = :X OR b = :y OR c = :x" becomes "a = $1 OR b = $2 OR c = $1", with X and Y in names.
    std::string out;
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        // Copies from i through the end mark and moves i past it; the search starts at from, so an
        // opening quote is not taken for the closing one. Without an end mark the rest of the text
        // is copied.
        auto copyUntil = [&](const std::string& end, size_t from) {
            const size_t stop = sql.find(end, from);
            const size_t last = stop == std::string::npos ? sql.size() : stop + end.size();
            out += sql.substr(i, last - i);
            i = last;
        };
        // A doubled quote needs no case of its own: 'it''s' is copied as two literals back to
        // back.
        if (c == '\'')
            copyUntil("'", i + 1);
        else if (c == '"')
            copyUntil("\"", i + 1);
        else if (sql.compare(i, 2, "/*") == 0)
            copyUntil("*/", i + 2);
        else if (sql.compare(i, 2, "--") == 0)
            copyUntil("\n", i + 2);
        else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            // Both colons of a cast are taken together; otherwise the second one in ::date would
            // start a parameter named DATE.
            out += "::";
            i += 2;
        } else if (c == ':' && i + 1 < sql.size() &&
                   (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t j = i + 1;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
                ++j;
            std::string name = sql.substr(i + 1, j - i - 1);
            for (auto& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            size_t n = 0;
            while (n < names.size() && names[n] != name)
                ++n;
            if (n == names.size())
                names.push_back(name);
            out += "$" + std::to_string(n + 1);
            i = j;
        } else {
            // A colon before a digit also lands here, so an array slice such as [1:2] stays
            // intact.
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

std::string materialSql(bool period) {
    QStringList lines = purchasing::materialQuerySql();
    if (period)
        lines.replaceInStrings(purchasing::materialFilterMarker(), purchasing::materialPeriodFilterSql());
    return lines.join(QLatin1Char('\n')).toStdString();
}

std::map<std::string, Param> consoleParameters() {
    const QDate today = QDate::currentDate();
    // Counted from the first of the month, so no day is clamped in a shorter month: on 15 January,
    // first is 1 November and third is 1 January.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-2);
    const QDate third = QDate(today.year(), today.month(), 1);
    auto date = [](QDate d) { return Param{kDate, d.toString(Qt::ISODate).toStdString()}; };
    return {
        {"CODIGO_MATERIAL", {kNumeric, "0"}},
        {"CODIGO_IDENTIFICACAO", {kNumeric, "0"}},
        {"CODIGO_FAMILIA", {kNumeric, "0"}},
        {"CODIGO_GRUPO", {kNumeric, "0"}},
        {"CODIGO_ALMOXARIFADO", {kNumeric, "0"}},
        {"CODIGO_EMPRESA", {kNumeric, "1"}},
        {"ESTOQUE", {kInt8, "0"}},
        {"DATA_INICIAL", date(today)},
        {"DATA_FINAL", date(today)},
        {"PRIMEIRA_DATA", date(first)},
        {"TERCEIRA_DATA", date(third)},
        {"PARAMETRO_DATA", date(today)},
        {"PARAMETRO_ENT_DATA", date(third)},
        {"ANO_SOLICITACAO", {kNumeric, "0"}},
        {"NUMERO_SOLICITACAO", {kNumeric, "0"}},
        {"X", {kUntyped, "X"}},
        {"Y", {kUntyped, "Y"}},
        {"Z", {kUntyped, "Z"}},
    };
}

// The keys of params must be in upper case, as positional writes the names; at() throws for a name
// without an entry, and surplus entries are ignored.
Result runMaterialQuery(const PgSession& s, const std::map<std::string, Param>& params, bool period,
                        const std::string& prefix) {
    std::vector<std::string> names;
    const std::string sql = prefix + positional(materialSql(period), names);
    std::vector<Oid> types;
    std::vector<const char*> values;
    for (const auto& name : names) {
        // A reference, because values keeps pointers into the map's strings until the call; a copy
        // would be gone after each pass.
        const auto& p = params.at(name);
        types.push_back(p.type);
        values.push_back(p.value.c_str());
    }
    PGresult* r = PQexecParams(s.get(), sql.c_str(), static_cast<int>(names.size()), types.data(),
                               values.data(), nullptr, nullptr, 0);
    Result result;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        result.error = PQresultErrorMessage(r);
    } else {
        for (int row = 0; row < PQntuples(r); ++row) {
            auto& fields = result.rows.emplace_back();
            // A NULL reads as an empty string here, and of two columns with the same name the
            // later one wins.
            for (int col = 0; col < PQnfields(r); ++col)
                fields[PQfname(r, col)] = PQgetvalue(r, row, col);
        }
    }
    PQclear(r);
    return result;
}

} // namespace qalta::test
