#pragma once

// A test database registered as Data_Base, with a small table of items for the lookups, and helpers to
// act inside a modal dialog.

#include "db/Database.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qalta::framework::test {

class DatabaseFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        database_ = std::make_unique<qalta::test::TestDatabase>("framework");
        connection_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        connection_->setParams(
            {QStringLiteral("SERVER NAME=") + QString::fromStdString(database_->conninfo())});
        database_->exec("CREATE TABLE fw_item (codigo integer, nome varchar(60), ativo smallint);"
                        "INSERT INTO fw_item VALUES (1, 'Parafuso', 1), (2, 'Porca', 1), (3, 'Arruela', 0),"
                        " (4, 'O''Brien', 1), (5, NULL, 1), (6, 'Prego', 0);"
                        "CREATE TABLE fw_tool (codigo integer, descricao varchar(250));"
                        "INSERT INTO fw_tool VALUES (1, 'Alicate universal 8 polegadas cabo isolado 1000 V'),"
                        " (2, 'Alicate universal 6 polegadas cabo isolado 1000 V tipo B'), (3, 'Serra')");
    }
    static void TearDownTestSuite() {
        connection_.reset();
        database_.reset();
    }

protected:
    static qalta::test::TestDatabase& database() { return *database_; }
    static db::Database& connection() { return *connection_; }

    qalta::test::ScriptedMessages messages;

private:
    static inline std::unique_ptr<qalta::test::TestDatabase> database_;
    static inline std::unique_ptr<db::Database> connection_;
};

// Makes the window the active one, as the user's click would (the offscreen platform activates only on
// request; a window manager may take a moment).
inline void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Runs `action` once the next modal loop runs (the dialog is then showing); dropped with `dialog`.
inline void whenShown(QObject* dialog, std::function<void()> action) {
    QTimer::singleShot(0, dialog, std::move(action));
}

} // namespace qalta::framework::test
