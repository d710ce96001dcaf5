/*
 * Pins the exact SQL text that the search helpers produce, comparing strings and line lists
 * without a database. The tests move outward from the quoted literal to the operator with its
 * wildcards, then to the predicate line with its column and case, and last to the marked lines of
 * a whole statement. Spaces at the end of a predicate and the order of lines are part of the
 * expected result. Several tests feed a helper its own output, because repeated searches and sorts
 * must replace the earlier clause rather than pile up.
 */
#include "framework/PesquisaSql.h"
#include "framework/SqlText.h"

#include <gtest/gtest.h>

using namespace qalta::framework;

TEST(Predicado, OperatorsQuotingAndWildcards) {
    struct Case {
        QString op, value, expected;
    };
    // Backslashes are doubled once for LIKE and once more for the escape string, so the one typed
    // in "C:\" becomes four in the SQL of a LIKE and two after ">=". Typed "%" and "_" pass
    // through and keep acting as wildcards. Outer white space goes, including tabs and line
    // breaks, while a line break inside the text stays.
    const QList<Case> cases{
        {"Contendo", "parafuso", "LIKE '%parafuso%' "},
        {"Iniciado", "  ab  ", "LIKE 'ab%' "},
        {"Finalizado", "xy", "LIKE '%xy' "},
        {"=", "O'BRIEN", "= 'O''BRIEN' "},
        {"<>", "'; drop table x; --", "<> '''; drop table x; --' "},
        {"Contendo", "a%b_c", "LIKE '%a%b_c%' "},
        // A backslash stays an ordinary character of the pattern, also at its end; a literal holding one
        // is an escape string, which reads the same whatever standard_conforming_strings says.
        {"Finalizado", "C:\\", "LIKE E'%C:\\\\\\\\' "},
        {">=", "C:\\", ">= E'C:\\\\' "},
        {"=", "\\' OR 1=1 --", "= E'\\\\'' OR 1=1 --' "},
        {"Contendo", "\tnova\nlinha\r\n", "LIKE '%nova\nlinha%' "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Predicado(c.op, c.value), c.expected) << c.op.toStdString() << " " << c.value.toStdString();
}

TEST(QuoteLiteral, PlainUnlessABackslashNeedsAnEscapeString) {
    // Quotes are doubled in both kinds of literal, so "\'" becomes two backslashes and two quotes,
    // and the quote cannot close the string. The empty text gives an empty literal, not NULL. A
    // NUL is dropped, as PostgreSQL text cannot hold one.
    const QList<std::pair<QString, QString>> cases{
        {"parafuso 1/2\"", "'parafuso 1/2\"'"},
        {"", "''"},
        {"O'Brien", "'O''Brien'"},
        {"$$ -- /* */ E'x'", "'$$ -- /* */ E''x'''"},
        {"\\", "E'\\\\'"},
        {"\\'; select 1; --", "E'\\\\''; select 1; --'"},
        {QString("antes") + QChar(0) + "depois", "'antesdepois'"},
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(quoteLiteral(text), literal) << text.toStdString();
}

TEST(Predicado, PredicateLineOfEachCaseMode) {
    // In the upper and lower modes both sides change case: the column through the SQL function,
    // the text before it is quoted.
    EXPECT_EQ(searchPredicateLine("Descrição", "Contendo", "parafuso", CaseMode::Upper),
              "WHERE Upper(\"Descrição\"::text) LIKE '%PARAFUSO%' ");
    EXPECT_EQ(searchPredicateLine("nome", "Iniciado", "ABC", CaseMode::Lower),
              "WHERE Lower(\"nome\"::text) LIKE 'abc%' ");
    // An exact "=" leaves the column without a cast, so it is compared in its own type. A double
    // quote in the column name is doubled to stay inside the quoted identifier.
    EXPECT_EQ(searchPredicateLine("a\"b", "=", "O'Brien", CaseMode::Exact), "WHERE \"a\"\"b\" = 'O''Brien' ");
    // LIKE needs text on its left, so here the cast appears even in exact mode, and a numeric
    // codigo can be searched by its first digits.
    EXPECT_EQ(searchPredicateLine("codigo", "Iniciado", "1", CaseMode::Exact),
              "WHERE \"codigo\"::text LIKE '1%' ");
}

TEST(SearchLines, TwoSearchesLeaveOnePredicateAndKeepTheSort) {
    QStringList lines = wrapLookupSql("select codigo, nome from t");
    applySearch(lines, searchPredicateLine("nome", "Contendo", "a", CaseMode::Upper));
    applyTitleSort(lines, "codigo");
    // The second search must take the place of the first predicate and leave the sort lines below
    // it untouched.
    applySearch(lines,
                searchPredicateLine("nome", "Contendo", "O'BRIEN /* Clausula WHERE */", CaseMode::Upper));
    const QStringList expected{"SELECT * FROM (",
                               "select codigo, nome from t",
                               ") T",
                               "/* Clausula WHERE */",
                               "WHERE Upper(\"nome\"::text) LIKE '%O''BRIEN /* CLAUSULA WHERE */%' ",
                               "/* Clausula ORDER BY */",
                               "ORDER BY \"codigo\""};
    EXPECT_EQ(lines, expected);
    // A typed marker sits inside the literal and is not taken for one.
    applySearch(lines, searchPredicateLine("nome", "=", "/* Clausula WHERE */", CaseMode::Exact));
    // The count compares whole lines, so the marker text inside the predicate's literal does not
    // add to it.
    EXPECT_EQ(lines.count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(lines.size(), expected.size());
    applyTitleSort(lines, "nome");
    // The first four lines are the three of the wrapper and the WHERE marker, so index 4 is the
    // predicate.
    EXPECT_EQ(lines.mid(4), (QStringList{"WHERE \"nome\" = '/* Clausula WHERE */' ",
                                         "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
}

TEST(TitleSort, WithoutMarkerAppendsThreeLinesAndRepeatedClicksKeepOne) {
    QStringList lines{"select * from t", "where a = :a"};
    applyTitleSort(lines, "Código");
    // The caller's own where line is left alone, and the WHERE marker is added with no predicate
    // after it.
    EXPECT_EQ(lines, (QStringList{"select * from t", "where a = :a", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
    applyTitleSort(lines, "b");
    applyTitleSort(lines, "b");
    EXPECT_EQ(lines.count("/* Clausula ORDER BY */"), 1);
    EXPECT_EQ(lines.last(), "ORDER BY \"b\"");
    // A marker on the very first line counts as absent.
    QStringList first{"/* Clausula ORDER BY */ select 1"};
    applyTitleSort(first, "x");
    // The one original line plus the three appended ones.
    EXPECT_EQ(first.size(), 4);
}

TEST(SortByTitle, AscendingDescendingAscendingKeepingTheWhere) {
    // The sort direction is kept in the text itself, in the trailing ORDER comment, so each step
    // passes the previous result back in. The line break added before each call must not stop that
    // comment from being recognised.
    const QString original = "select nome, codigo from t\r\nwhere upper(nome) like :WordSearch\r\n";
    const QString first = sortByTitleText(original, "nome");
    // The where line gains a leading space and loses its final line break, so the sort follows on
    // the same line.
    EXPECT_EQ(first, "select nome, codigo from t\r\n where upper(nome) like :WordSearch order by \"nome\" "
                     "ASC /* ORDER ASC */");
    const QString second = sortByTitleText(first + "\r\n", "nome");
    EXPECT_TRUE(
        second.endsWith(" where upper(nome) like :WordSearch order by \"nome\" DESC /* ORDER DESC */"));
    const QString third = sortByTitleText(second + "\r\n", "nome");
    EXPECT_TRUE(third.endsWith("order by \"nome\" ASC /* ORDER ASC */"));
    // The previous text sorts ascending by nome, yet a different column starts at ASC instead of
    // flipping to DESC. The where clause directly before the new sort shows that the old one is
    // gone.
    const QString other = sortByTitleText(third + "\r\n", "codigo");
    EXPECT_TRUE(other.endsWith("where upper(nome) like :WordSearch order by \"codigo\" ASC /* ORDER ASC */"));
    // Without a where line the break after the select stays, and the sort begins the next line.
    EXPECT_EQ(sortByTitleText("select 1 from t\r\n", "a\"b"),
              "select 1 from t\r\n order by \"a\"\"b\" ASC /* ORDER ASC */");
}

TEST(WordSearchPattern, MatchModes) {
    // The word is trimmed and put in upper case before the wildcard is attached.
    EXPECT_EQ(wordSearchPattern("  ab  ", MatchMode::StartsWith), "AB%");
    EXPECT_EQ(wordSearchPattern("ab", MatchMode::Contains), "%AB%");
    EXPECT_EQ(wordSearchPattern("ab", MatchMode::EndsWith), "%AB");
    // LIKE escapes with a backslash: a typed one stays an ordinary character, also at the end.
    EXPECT_EQ(wordSearchPattern("ab\\", MatchMode::EndsWith), "%AB\\\\");
    // An empty word leaves only wildcards, which match every value that is not NULL.
    EXPECT_EQ(wordSearchPattern("", MatchMode::Contains), "%%");
}

// The comparisons with the word become ILIKE wherever the statement spells them, and only those.
TEST(WordSearchIgnoringCase, OnlyTheComparisonsWithTheWord) {
    struct Case {
        QStringList lines, expected;
    };
    // The keyword keeps its own case, so "like" becomes "ilike" and "LIKE" becomes "ILIKE". The
    // parameter name is recognised in any case, and spacing and line divisions stay as they were.
    const QList<Case> cases{
        {{"select nome from t", "where upper(nome) like :WordSearch"},
         {"select nome from t", "where upper(nome) ilike :WordSearch"}},
        {{"   AND O.Descricao like :wordsearch ", "   AND X.Descricao like :wordsearch "},
         {"   AND O.Descricao ilike :wordsearch ", "   AND X.Descricao ilike :wordsearch "}},
        {{"WHERE DESCRICAO LIKE :WORDSEARCH AND ATIVO = 1 OR NOME NOT LIKE :WORDSEARCH"},
         {"WHERE DESCRICAO ILIKE :WORDSEARCH AND ATIVO = 1 OR NOME NOT ILIKE :WORDSEARCH"}},
        // The keyword at the end of one line, the word on the next.
        {{"where nome LIKE", "  :WordSearch order by 1"}, {"where nome ILIKE", "  :WordSearch order by 1"}},
        // Already without case, another parameter, another operator, a word that only ends in "like".
        {{"where a ILIKE :WordSearch and b like :outro and c = :WordSearch and d unlike :WordSearch"},
         {"where a ILIKE :WordSearch and b like :outro and c = :WordSearch and d unlike :WordSearch"}},
        // Inside a literal, a quoted name or a comment nothing is compared.
        {{"select 'x like :WordSearch', \"like :WordSearch\" -- like :WordSearch",
          "/* like :WordSearch */ from t where nome like :WordSearch"},
         {"select 'x like :WordSearch', \"like :WordSearch\" -- like :WordSearch",
          "/* like :WordSearch */ from t where nome ilike :WordSearch"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordSearchIgnoringCase(c.lines), c.expected) << c.lines.join(u'\n').toStdString();
        // Passing the result back in shows that a comparison already written with ILIKE is not
        // changed again.
        EXPECT_EQ(wordSearchIgnoringCase(c.expected), c.expected) << "a second pass changes nothing";
    }
}

TEST(OperatorLists, OrderOfEachDialog) {
    EXPECT_EQ(operatorsPesquisa2().first(), "Contendo");
    EXPECT_EQ(operatorsPesquisa5().first(), "Iniciado");
    EXPECT_EQ(operatorsPesquisa5().at(2), "Contendo");
    // The generated search test steps through this list by its size, so a different count also
    // shifts which operator meets which case mode there.
    EXPECT_EQ(operatorsPesquisa2().size(), 9);
}
