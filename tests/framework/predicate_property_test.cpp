// Generated search texts go through Predicado into a real lookup query; each must run without a SQL
// error and find exactly the rows that the same search finds with the text as a bound parameter.
#include "db/Database.h"
#include "db/Query.h"
#include "framework/PesquisaSql.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace qalta;
using namespace qalta::framework;

namespace {

// Fragments are joined at random, so a quote, a backslash or a comment opener can land next to any
// other piece, for instance "\\" followed by "'". The marker comments are included because
// applySearch works on lines holding that same text. The NUL is built from a QChar because a
// QString made from the literal "\0" would end at the NUL and be empty.
const QStringList kFragments{"'",
                             "''",
                             "\\",
                             "\\\\",
                             "%",
                             "_",
                             ";",
                             "--",
                             "/*",
                             "*/",
                             "\n",
                             "\r\n",
                             "\t",
                             " ",
                             "é",
                             "Ç",
                             "ã",
                             "😀",
                             "ß",
                             "Ω",
                             "O'Brien",
                             "a",
                             "b",
                             "PAR",
                             "por",
                             ":",
                             ":1",
                             "$1",
                             "E'",
                             "\"",
                             "$$",
                             "' OR '1'='1",
                             "x\\'",
                             "100%",
                             "C:\\",
                             "ção",
                             "Ñ",
                             "?",
                             "::",
                             QString(QChar(u'\0')),
                             "/* Clausula WHERE */",
                             "/* Clausula ORDER BY */",
                             "ÇÃO",
                             "feliz",
                             "temp"};

// Row i is stored under codigo i + 1, so a set of codes in a failure message points back into this
// list: 1 is O'Brien. The names share pieces with the fragments, such as "por" in porca, which
// lets generated texts hit rows.
const QStringList kNames{
    "O'Brien",  "C:\\temp", "100% algodão",  "a_b",      "semi;colon", "--dash",  "/* c */", "linha\nnova",
    "Ação",     "😀 feliz",  "' OR 1=1 --",   "PARAFUSO", "porca",      "x\\'y",   "ßΩ",      "$$dollar",
    ":1 param", "E'x'",     "tab\tseparado", "Ñandu",    "",           "temp%_\\"};

// Joins zero to six fragments, so the empty text occurs too and must behave like any other search.
QString generate(std::mt19937& random) {
    std::uniform_int_distribution<int> pieces(0, 6);
    // The upper bound of the distribution is inclusive, hence the minus one.
    std::uniform_int_distribution<qsizetype> pick(0, kFragments.size() - 1);
    QString text;
    const int count = pieces(random);
    for (int i = 0; i < count; ++i)
        text += kFragments.at(pick(random));
    // One value in 201 triggers the long tail, about 50 of 10000 texts. The closing quote puts a
    // character that needs doubling at the very end of a long literal.
    if (std::uniform_int_distribution<int>(0, 200)(random) == 0)
        text += QString(std::uniform_int_distribution<int>(2000, 12000)(random), QChar(u'ü')) + "'";
    return text;
}

// Changes the case of the text on the client, while boundSearch wraps the column in the server's
// Upper or Lower. The result can be longer than the input, since Qt turns "ß" into "SS".
QString transformed(const QString& text, CaseMode mode) {
    switch (mode) {
    case CaseMode::Upper:
        return text.toUpper();
    case CaseMode::Lower:
        return text.toLower();
    case CaseMode::Exact:
        return text;
    }
    return text;
}

// The same search written with the value as a bound parameter, wildcards on the sides as the operator
// asks, and LIKE without an escape character.
std::set<int> boundSearch(PGconn* conn, const QString& op, const QString& text, CaseMode mode) {
    // Trimming comes before the wildcards are added; afterwards a "%" would shield the outer
    // spaces from it.
    const QString value = trimSearchText(transformed(text, mode));
    const QString column = mode == CaseMode::Upper   ? "Upper(nome)"
                           : mode == CaseMode::Lower ? "Lower(nome)"
                                                     : "nome";
    QString condition;
    QString parameter = value;
    if (op == "Contendo" || op == "Iniciado" || op == "Finalizado") {
        // LIKE takes the backslash as its escape by default, so "%\%" would look for a literal
        // percent sign at the end. The empty ESCAPE turns that off, while "%" and "_" typed in the
        // text remain wildcards.
        condition = column + " LIKE $1 ESCAPE ''";
        // For "ab", Contendo gives "%ab%", Iniciado "ab%" and Finalizado "%ab".
        parameter = (op == "Iniciado" ? "" : "%") + value + (op == "Finalizado" ? "" : "%");
    } else {
        // An operator cannot be a bound parameter, so it is written into the statement; only the
        // value travels as $1.
        condition = column + " " + op + " $1";
    }
    const QByteArray sql = ("select codigo from fw_prop where " + condition).toUtf8();
    const QByteArray bytes = parameter.toUtf8();
    // The array holds a bare pointer into bytes, which must therefore outlive the call. A text
    // parameter is read up to its first NUL, so a NUL left in value would shorten the reference
    // search.
    const char* values[] = {bytes.constData()};
    PGresult* result = PQexecParams(conn, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    std::set<int> codes;
    // A failed reference search records a test failure and returns an empty set.
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "reference search failed: " << PQresultErrorMessage(result);
    else
        for (int row = 0; row < PQntuples(result); ++row)
            codes.insert(std::atoi(PQgetvalue(result, row, 0)));
    // The error message belongs to the result, so it is read before this call, which both branches
    // reach.
    PQclear(result);
    return codes;
}

} // namespace

TEST(PredicadoProperty, GeneratedTextsNeverBreakTheQueryAndMatchTheBoundSearch) {
    qalta::test::TestDatabase database("predicado");
    db::Database connection(QStringLiteral("Data_Base"));
    connection.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo())});
    db::Query setup;
    setup.sql() << "create table fw_prop (codigo integer, nome text)";
    setup.execSQL();
    // The names go in as parameters, so the stored rows do not depend on the quoting being tested.
    for (int i = 0; i < kNames.size(); ++i) {
        db::Query insert;
        insert.sql() << "insert into fw_prop values (:codigo, :nome)";
        insert.param("codigo").setInteger(i + 1);
        insert.param("nome").setString(kNames.at(i));
        insert.execSQL();
    }
    // boundSearch hands this raw handle straight to libpq, so the test stops here if there is
    // none.
    ASSERT_EQ(connection.connection() != nullptr, true);
    EXPECT_EQ(QString::fromStdString(database.scalar("show standard_conforming_strings")), "on");

    const QStringList operators = operatorsPesquisa2();
    const CaseMode modes[] = {CaseMode::Upper, CaseMode::Lower, CaseMode::Exact};
    // The fixed seed makes text number i the same on every run with the same standard library.
    std::mt19937 random(20240305);
    db::Query lookup;
    int withRows = 0;
    constexpr int kTexts = 10000;
    for (int i = 0; i < kTexts; ++i) {
        const QString text = generate(random);
        // The operator changes with each text and the mode after each full round of operators.
        // With nine operators, texts 0 to 8 use Upper, 9 to 17 Lower and 18 to 26 Exact, so every
        // pairing comes up once in 27 texts.
        const QString op = operators.at(i % operators.size());
        const CaseMode mode = modes[(i / operators.size()) % 3];
        // The statement is wrapped afresh for each text, so no predicate carries over from the
        // previous one.
        QStringList lines = wrapLookupSql("select codigo, nome from fw_prop");
        applySearch(lines, searchPredicateLine("nome", op, text, mode));
        lookup.setSql(lines);
        std::set<int> found;
        try {
            lookup.open();
            for (int row = 0; row < lookup.recordCount(); ++row)
                found.insert(lookup.valueAt(row, 0).toInt());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "text #" << i << " broke the query: " << e.what() << "\n"
                          << lines.join("\n").toStdString();
            continue;
        }
        const std::set<int> expected = boundSearch(connection.connection(), op, text, mode);
        EXPECT_EQ(found, expected) << "text #" << i << " [" << text.left(200).toStdString() << "] "
                                   << op.toStdString();
        // Two empty sets also compare equal, so the texts that find something are counted
        // separately.
        if (!found.empty())
            ++withRows;
        // One mismatch ends the loop instead of repeating itself for thousands of texts. A query
        // that threw skips this check, and the loop then ends at the next text that runs.
        if (HasFailure())
            break;
    }
    // The texts must reach the data, not only miss it.
    EXPECT_GT(withRows, kTexts / 10);
}

TEST(PredicadoProperty, BackslashStaysLiteral) {
    qalta::test::TestDatabase database("backslash");
    db::Database connection(QStringLiteral("Data_Base"));
    connection.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo())});
    db::Query query;
    // The typed backslash has to survive both the string literal and LIKE, so that the pattern
    // asks for a real backslash before "temp".
    query.sql() << "select 1 ok from (select 'C:\\temp' nome) t where nome " +
                       Predicado("Finalizado", "\\temp");
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    query.sql().clear();
    // The counterpart of the first query: if LIKE took the backslash as an escape, the pattern
    // would mean just "temp" and this row would be found.
    query.sql() << "select 1 ok from (select 'C:Xtemp' nome) t where nome " + Predicado("Contendo", "\\temp");
    query.open();
    EXPECT_EQ(query.recordCount(), 0);
}

// The predicates the search panel builds over the materials (upper case, lower case, as typed; LIKE in
// every form and "=") and the report lookup's bound pattern (compared without case, as the dialog runs
// it) each reach an index on the very expression they compare, through the subquery the dialog wraps
// around the caller's text. With plain scans off, a predicate that no index matches falls back to a
// sequential scan.
TEST(PredicadoProperty, MaterialSearchesReachTheirIndexes) {
    // The test creates neither qalta_mat.material nor its indexes; it relies on the database
    // already having them.
    qalta::test::TestDatabase database("indices");
    db::Database connection(QStringLiteral("Data_Base"));
    connection.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo())});
    // Bitmap scans stay enabled and are the way left to use an index. The settings last for the
    // session, so they must come before the EXPLAIN statements.
    for (const char* scan : {"seqscan", "indexscan", "indexonlyscan"})
        connection.execute(QStringLiteral("SET enable_%1 = off").arg(QLatin1String(scan)));
    // EXPLAIN returns the plan one line per row without running the search, so the rows in the
    // table do not matter.
    auto plan = [](const QStringList& lines, const QString& pattern = {}) {
        db::Query explain;
        explain.sql() << QStringLiteral("EXPLAIN") << lines;
        // The default argument is a null string, meaning that the statement has no parameter; an
        // empty but non-null pattern would still be bound.
        if (!pattern.isNull())
            explain.param(QStringLiteral("WordSearch")).setString(pattern);
        explain.open();
        QString text;
        for (int row = 0; row < explain.recordCount(); ++row)
            text += explain.valueAt(row, 0).toString() + QLatin1Char('\n');
        return text;
    };
    struct Case {
        const char* field;
        const char* op;
        CaseMode mode;
        const char* text;
        const char* index;
    };
    // The mode decides the expected index, because each one covers a different expression. No
    // index name here is part of another, so a substring check on the plan cannot confuse them.
    const Case cases[] = {
        {"Descrição", "Contendo", CaseMode::Upper, "parafuso", "material_nome_maiusculas_trgm"},
        {"Descrição", "Iniciado", CaseMode::Upper, "cabo flex", "material_nome_maiusculas_trgm"},
        {"Descrição", "Finalizado", CaseMode::Lower, "ref. 123", "material_nome_minusculas_trgm"},
        {"Descrição", "Contendo", CaseMode::Exact, "Parafuso", "material_nome_trgm"},
        {"Descrição", "=", CaseMode::Upper, "ARRUELA LISA INOX 3 MM", "material_nome_maiusculas_trgm"},
        {"Código", "Contendo", CaseMode::Upper, "123", "material_codigo_maiusculas_trgm"},
        {"Código", "=", CaseMode::Upper, "123", "material_codigo_maiusculas_trgm"},
    };
    for (const Case& c : cases) {
        // The search names the alias "Descrição" outside the subquery, so the planner has to carry
        // the condition down to nome before an index can serve it.
        QStringList lines =
            wrapLookupSql(QStringLiteral("SELECT codigo_material \"Código\", nome \"Descrição\" "
                                         "FROM qalta_mat.material ORDER BY nome"));
        applySearch(lines, searchPredicateLine(QString::fromUtf8(c.field), QString::fromUtf8(c.op),
                                               QString::fromUtf8(c.text), c.mode));
        EXPECT_TRUE(plan(lines).contains(QLatin1String(c.index)))
            << c.field << " " << c.op << " " << c.text << ":\n"
            << plan(lines).toStdString();
    }
    const QStringList report =
        wordSearchIgnoringCase({QStringLiteral("Select nome, codigo_material From Qalta_MAT.Material"),
                                QStringLiteral("Where nome like :WordSearch")});
    // The pattern comes out as "%PARAF%". The index on plain nome still serves it because the
    // statement now compares with ILIKE.
    const QString pattern = wordSearchPattern(QStringLiteral("paraf"), MatchMode::Contains);
    EXPECT_TRUE(plan(report, pattern).contains(QLatin1String("material_nome_trgm")))
        << plan(report, pattern).toStdString();
}
