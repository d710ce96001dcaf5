#pragma once

#include "core/Configuracao.h"
#include "db/Database.h"
#include "framework/Guard.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "support/PurchasingForms.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qalta::test {

// One database for the whole program (a copy of the demo template) with a small purchasing fixture
// of its own: family 90 with groups the connected user may or may not request for, identifications
// for every approval and purchase case, warehouse 90 of company 1, and materials 9001.. with stock rows.
class PurchasingDatabase {
public:
    static PurchasingDatabase& instance();
    TestDatabase& db() { return db_; }
    qalta::db::Database& database() { return *database_; }

private:
    PurchasingDatabase();
    void loadFixture();

    TestDatabase db_;
    PGconnPtr conn_;
    std::unique_ptr<qalta::db::Database> database_;
};

// A shown console on the fixture database with company 1, scripted messages and a lookup that
// answers from a queue.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a console action the way a click does (through the guard).
    template <class F> void act(F&& action) { qalta::guarded(std::forward<F>(action)); }

    void exec(const std::string& sql) { PurchasingDatabase::instance().db().exec(sql); }
    std::string scalar(const std::string& sql) { return PurchasingDatabase::instance().db().scalar(sql); }

    // Sets the filter fields and runs the query with the family 90 fixture only.
    void runFamily90();
    // Moves the material cursor to the material with that code.
    void selectMaterial(int codigo);
    QStringList materialCodes();
    // The material codes in the order the grid shows them (the user may have sorted it).
    QStringList shownCodes();
    // The material grid's cell of a material and field, as the grid shows it; invalid when not listed.
    QModelIndex materialCell(int codigo, const char* field);
    // Opens the current material's observations dialog ("Todas OBS") and plays the user in it.
    void inObservationsDialog(
        const std::function<void(purchasing::TF_Solicitacao_Compra_Direta_Observacao&)>& user);
    int lineCount() const {
        return qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").recordCount();
    }

    ScriptedMessages messages;
    // The session's settings the console follows; a test reads them again as a DBSync does.
    Configuracao configuracao;
    std::unique_ptr<qalta::purchasing::TF_Solicitacao_Compra_Direta> console;
    QList<QVariant> lookupAnswers;
    QStringList lookupStatements;
    int editorShown = 0;
};

} // namespace qalta::test
