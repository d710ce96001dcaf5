// The built module as the host sees it: dlopen, the three exports and nothing else, DBSync consuming the
// host's session rows, the host's locale left to the host.
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>

using qalta::test::TestDatabase;

namespace {

TEST(ModuleLibrary, ExportsExactlyTheThreeEntryPoints) {
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(QALTA_MODULE_PATH)});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList symbols;
    for (const QString& line :
         QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        symbols << line.section(QLatin1Char(' '), -1);
    symbols.sort();
    EXPECT_EQ(symbols, QStringList({QStringLiteral("DBSync"), QStringLiteral("LibExit"),
                                    QStringLiteral("ex_solicitacao_compra_direta")}));
}

TEST(ModuleLibrary, LoadsSynchronisesAndUnloads) {
    TestDatabase database("library");
    auto host = database.connect();
    PGresult* r = PQexec(host.get(), "insert into qalta.qalta_session (name, c_value, n_value) "
                                     "values ('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2)");
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);

    const QLocale hostLocale(QLocale::German, QLocale::Germany);
    QLocale::setDefault(hostLocale);
    void* module = dlopen(QALTA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto dbSync =
        reinterpret_cast<void (*)(std::uintptr_t, PGconn*, std::uintptr_t)>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(module, "LibExit"));
    ASSERT_NE(dbSync, nullptr);
    ASSERT_NE(libExit, nullptr);
    auto openConsole = reinterpret_cast<void (*)(std::uintptr_t, unsigned char)>(
        dlsym(module, "ex_solicitacao_compra_direta"));
    ASSERT_NE(openConsole, nullptr);

    dbSync(0, host.get(), 0);
    EXPECT_EQ(database.scalar("select count(*) from qalta.qalta_session"), "0"); // all rows of any session
    // Language 3: the module's English, read from the translations beside the library file.
    EXPECT_EQ(
        QCoreApplication::translate("Module", "Data/hora do servidor é muito diferente do computador local."),
        QStringLiteral("The server's date and time are too far from this computer's."));
    EXPECT_EQ(QLocale(), hostLocale); // the module's locale is its windows' own, not the process's
    // The console, modeless, reads and shows the Brazilian form whatever the host's locale.
    PQclear(PQexec(host.get(), "call pkg_qalta.set_empresa(1)"));
    openConsole(0, 0);
    const QWidget* console = nullptr;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("F_Solicitacao_Compra_Direta") && top->isVisible())
            console = top;
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->locale(), QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A locale the host chooses meanwhile is not undone by LibExit.
    const QLocale chosenMeanwhile(QLocale::French, QLocale::France);
    QLocale::setDefault(chosenMeanwhile);
    libExit();
    EXPECT_EQ(QLocale(), chosenMeanwhile);
    EXPECT_EQ(dlclose(module), 0);
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

} // namespace
