#pragma once

#include "db/Database.h"
#include "framework/Guard.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace qalta::test {

// One database for the whole program with a small fixture of request lines in March, April and May 2001
// (a period the demo data does not touch):
//
//   number  requester (code)        material  qty  process    written off  value
//   97001   Diego Souza Martins 11  9701      2    2001/5     -            20
//   97002   Diego Souza Martins 11  9702      4    2001/5     -            10
//   97003   Eduarda Ribeiro 12      9701      1    2001/6     -            10
//   97004   Eduarda Ribeiro 12      9702      3    -          2001-03-20   7.5
//   97005   Diego Souza Martins 11  9701      5    -          -            50
//   97006   Fernando Gomes 13       9703      1    2001/7     -            0   (April; no cost)
//   97007   Fernando Gomes 13       9701      1    2001/8     -            10  (May 10th, stored at 09:07:42)
//
// Material 9701 (family 97, group 1) costs 10 and has stock rows in warehouses 97 and 1; 9702 (family 97,
// group 2) costs 2.5 and has no stock row (its own warehouse is 97); 9703 has never been received.
class ReportDatabase {
public:
    static ReportDatabase& instance();
    TestDatabase& db() { return db_; }

private:
    ReportDatabase();

    TestDatabase db_;
    PGconnPtr conn_;
    std::unique_ptr<qalta::db::Database> database_;
};

// A shown filter dialog on the fixture database, with scripted messages and lookups answered from
// queues; the preview seam only counts.
class ReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class F> void act(F&& action) { qalta::guarded(std::forward<F>(action)); }

    void setPeriod(const QString& from, const QString& to);
    // Clicks a tool bar button the way the user does (through the base's guarded action).
    void click(QToolButton* button) { button->click(); }
    // Request numbers listed by the last run, in the query's order.
    QStringList listedNumbers() const;

    ScriptedMessages messages;
    std::unique_ptr<qalta::purchasing::TF_Rel_Solicitacao_Material_Compra> dialog;
    QList<QVariant> lookupAnswers;
    QStringList lookupStatements;
    std::optional<QStringList> warehouseAnswer;
    int previews = 0;
};

} // namespace qalta::test
