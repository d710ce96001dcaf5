// The built module as the host sees it: dlopen, the three exports and nothing else, DBSync consuming the
// host's session rows.
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QStringList>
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
    ASSERT_NE(dlsym(module, "ex_solicitacao_compra_direta"), nullptr);

    dbSync(0, host.get(), 0);
    EXPECT_EQ(database.scalar("select count(*) from qalta.qalta_session"), "0"); // all rows of any session
    // Language 3: the module's English, read from the translations beside the library file.
    EXPECT_EQ(
        QCoreApplication::translate("Module", "Data/hora do servidor é muito diferente do computador local."),
        QStringLiteral("The server's date and time are too far from this computer's."));
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    libExit();
    EXPECT_EQ(QLocale(), hostLocale); // the host gets its own locale back
    EXPECT_EQ(dlclose(module), 0);
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

} // namespace
