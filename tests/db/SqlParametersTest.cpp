/*
 * Checks the translation of named SQL parameters such as :a into numbered positions such as $1.
 * Each table row gives a statement, its expected translation and the expected list of names, where
 * the name at index 0 belongs to $1. Colons inside literals, quoted identifiers, comments, casts,
 * array slices and assignments must come through unchanged.
 */
#include "db/SqlParameters.h"

#include <gtest/gtest.h>

using qalta::db::parseParameters;

namespace {

struct ParserCase {
    const char* label;
    QString sql;
    QString expected;
    QStringList names;
};

class ParameterParsing : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ParameterParsing, TranslatesNamesToPositions) {
    const ParserCase& c = GetParam();
    const auto parsed = parseParameters(c.sql);
    EXPECT_EQ(parsed.text, c.expected) << c.label;
    EXPECT_EQ(parsed.names, c.names) << c.label;
}

// A name gets its number at its first appearance and keeps that first spelling; later uses match
// in any case. So ":a, :A, :b" becomes "$1, $1, $2" with names a and b. Numeric names are names
// like any other, numbered by appearance and not by their own value.
const ParserCase parserCases[] = {
    {"repeated name, any case",
     "select :a, :A, :b from t where x = :a",
     "select $1, $1, $2 from t where x = $1",
     {"a", "b"}},
    {"cast next to a parameter",
     "select x::int, :p::numeric(10,2)",
     "select x::int, $1::numeric(10,2)",
     {"p"}},
    {"inside string literals", "select ':a', 'it''s :b', :c", "select ':a', 'it''s :b', $1", {"c"}},
    {"escape string", "select E'\\' :a', :b", "select E'\\' :a', $1", {"b"}},
    {"dollar quoted", "select $$ :a $$, $f$ :b $f$, :c", "select $$ :a $$, $f$ :b $f$, $1", {"c"}},
    {"quoted identifier", "select 1 \"a:b\", \"x\"\":y\", :z", "select 1 \"a:b\", \"x\"\":y\", $1", {"z"}},
    {"line comment", "select :a -- :b\n , :c", "select $1 -- :b\n , $2", {"a", "c"}},
    {"nested block comment",
     "/* :a /* :b */ :c */ select :d /*FILTRO*/",
     "/* :a /* :b */ :c */ select $1 /*FILTRO*/",
     {"d"}},
    {"numeric names",
     "SELECT nome FROM t WHERE codigo = :1 AND (:2 = :1)",
     "SELECT nome FROM t WHERE codigo = $1 AND ($2 = $1)",
     {"1", "2"}},
    {"glued to operators and parentheses",
     "where e=:empresa and x in (:X, :Y,:Z)",
     "where e=$1 and x in ($2, $3,$4)",
     {"empresa", "X", "Y", "Z"}},
    {"array slice is no parameter", "select a[1:2], b[i:j]", "select a[1:2], b[i:j]", {}},
    {"assignment and lone colon", "x := 1; select :", "x := 1; select :", {}},
    {"names with digits and underscore",
     "select :p_1, :P_1, :data_final2",
     "select $1, $1, $2",
     {"p_1", "data_final2"}},
    {"unterminated literal", "select :a, 'open :b", "select $1, 'open :b", {"a"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParameterParsing, ::testing::ValuesIn(parserCases));

TEST(ParameterParsing, EveryOccurrenceWhereItIsWritten) {
    const QString sql = "select ':a', :a, /* :a */ :B from t where x = :a";
    QList<qsizetype> at;
    QStringList names;
    for (const auto& place : parseParameters(sql).places) {
        at << place.at;
        names << place.name;
    }
    // Places list every use, repeats included, with the offset of its colon in the original text.
    // Searching for ":a," skips the quoted ":a" at 8, which a quote follows, and finds the
    // parameter at 13.
    EXPECT_EQ(at, (QList<qsizetype>{sql.indexOf(":a,"), sql.indexOf(":B"), sql.lastIndexOf(":a")}));
    EXPECT_EQ(names, (QStringList{"a", "B", "a"}));
}

} // namespace
