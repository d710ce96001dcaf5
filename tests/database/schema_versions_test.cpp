// qalta-db on the run's cluster: a fresh install, an upgrade from the first schema version with the
// demo data on it, a database newer than the program, and a migration that fails half-way.
#include "MaterialStatement.h"
#include "PgSession.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace qalta::test {
namespace {

namespace fs = std::filesystem;

// The variable must be set: a std::string cannot be built from a null pointer.
std::string sourceDir() {
    return std::getenv("QALTA_SOURCE_DIR");
}

// The schema version of the migrations folder: its highest migration number.
int latestVersion(const fs::path& migrations) {
    // The first four characters of each name are read as a number, so 0002_situacao_periodo.sql
    // counts as 2. A name that does not start with a digit reads as 0 and changes nothing, and an
    // empty folder gives 0.
    int latest = 0;
    for (const auto& entry : fs::directory_iterator(migrations))
        latest = std::max(latest, std::atoi(entry.path().filename().string().substr(0, 4).c_str()));
    return latest;
}

struct CommandRun {
    // Stays -1 unless the command ends by itself, so it cannot be mistaken for a real exit code.
    int status = -1;
    std::string output;
};

// Runs qalta-db with the cluster's PG* environment; env holds further assignments ("NAME='value' ").
CommandRun qaltaDb(const std::string& arguments, const std::string& env = {}) {
    // Builds one shell line: an export for each line of the environment file, then env, then the
    // program. An assignment in env stands directly before the program name, so it holds for that
    // run only and needs its trailing space. Values are wrapped in single quotes and must not
    // contain one. Error output is joined to normal output, so tests can search both in one text.
    std::string command;
    std::ifstream in(std::getenv("QALTA_TEST_PGENV"));
    for (std::string line; std::getline(in, line);)
        command += "export '" + line + "'; ";
    command += env + "'" + sourceDir() + "/database/qalta-db' " + arguments + " 2>&1";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // Appends exactly the bytes read, since the buffer has no terminating zero. The pipe is
    // emptied before pclose, so a long output cannot block the program.
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // The exit code has meaning only after a normal exit. If the shell was ended by a signal, the
    // status is -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// An empty database of the cluster (not a copy of the template), dropped with the object.
class EmptyDatabase {
public:
    // The process id in the name keeps test runs side by side on one cluster apart. The database
    // is created from a session on postgres, because the new one does not exist yet. name_ is
    // declared before admin_ and is ready when the body uses both.
    explicit EmptyDatabase(const std::string& label)
        : name_("vazio_" + label + "_" + std::to_string(::getpid())),
          admin_(TestDatabase::clusterConninfo("postgres")) {
        admin_.exec("CREATE DATABASE \"" + name_ + "\"");
    }
    // FORCE ends sessions still open on the database, which would otherwise make the DROP fail. As
    // this is the destructor, it also runs when an ASSERT leaves the test early.
    ~EmptyDatabase() { admin_.exec("DROP DATABASE \"" + name_ + "\" WITH (FORCE)"); }
    // A copy would drop the same database a second time, so copying is ruled out.
    EmptyDatabase(const EmptyDatabase&) = delete;
    EmptyDatabase& operator=(const EmptyDatabase&) = delete;

    const std::string& name() const { return name_; }
    // Each call opens a new connection, so a role or setting made through exec() does not last
    // until the next call.
    PgSession session() const { return PgSession(TestDatabase::clusterConninfo(name_)); }
    std::string scalar(const std::string& sql) const { return session().scalar(sql); }
    void exec(const std::string& sql) const { session().exec(sql); }

private:
    std::string name_;
    PgSession admin_;
};

std::string cronJobsOf(const std::string& db) {
    // The jobs are read in the postgres database, where cron.job is, and picked by database name.
    // Several jobs would come back joined by a semicolon, so comparing with the text of one job
    // also proves that there is no second one.
    const PgSession postgres(TestDatabase::clusterConninfo("postgres"));
    return postgres.scalar(
        "SELECT string_agg(schedule || ' ' || command, ';') FROM cron.job WHERE database = $1", {db});
}

// Every table of the module's schemas with a digest of its rows.
std::map<std::string, std::string> tableDigests(const EmptyDatabase& db) {
    // versao_esquema is left out because an upgrade is meant to add rows to it. Everything else in
    // the schemas whose names start with qalta must keep its content.
    const std::string list = db.scalar(
        "SELECT string_agg(format('%I.%I', n.nspname, c.relname), ',' ORDER BY 1) FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'r' AND n.nspname LIKE 'qalta%' "
        "AND c.relname <> 'versao_esquema'");
    std::map<std::string, std::string> digests;
    // Splits the list at the commas. For "a,b" the first round takes "a" and goes on at 2. The
    // second finds no comma, uses the length 3 as the end, takes "b" and sets from to 4, which
    // ends the loop. An empty list gives no round.
    for (size_t from = 0; from < list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string table = list.substr(from, comma - from);
        // Rows are sorted by their own text, so the digest does not depend on how they lie on
        // disk. An empty table gives "0:". The text of a row covers all its columns, so a new
        // column changes the digest of a table that has rows, even when the old values are intact.
        digests[table] = db.scalar("SELECT count(*) || ':' || coalesce(md5(string_agg(t::text, ',' ORDER BY "
                                   "t::text)), '') FROM " +
                                   table + " t");
        from = comma + 1;
    }
    return digests;
}

// The console's material statement, whole, for company 1 and over the period, as text.
std::string materialFigures(const EmptyDatabase& db) {
    std::string figures;
    const PgSession session = db.session();
    // Runs the statement without and with the period filter, so that an upgrade is held to the
    // same answers in both forms.
    for (const bool period : {false, true}) {
        const Result result = runMaterialQuery(session, consoleParameters(), period);
        EXPECT_EQ(result.error, "");
        // Writes each row as column=value pairs, with a semicolon between them and a line break
        // after the last column.
        for (const auto& row : result.rows)
            for (const auto& [column, value] : row)
                figures.append(column).append("=").append(value).append(column == row.rbegin()->first ? "\n"
                                                                                                      : ";");
    }
    return figures;
}

TEST(SchemaVersions, InstallRecordsEveryVersionAndSchedulesTheMonthlyJob) {
    const EmptyDatabase db("instala");
    const int latest = latestVersion(sourceDir() + "/database/migrations");
    const CommandRun install = qaltaDb("install '" + db.name() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    // Count and highest version must both equal the latest number: with two migrations the text is
    // "2..2". A skipped version would lower the count.
    EXPECT_EQ(db.scalar("SELECT count(*) || '..' || max(versao) FROM qalta.versao_esquema"),
              std::to_string(latest) + ".." + std::to_string(latest));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM qalta_mat.material"), "0") << "no demo data without --demo";
    // In cron terms this is minute 7 of every hour on the 1st and 2nd of each month. Later runs
    // can thus make up for one that was missed just after the turn of the month.
    EXPECT_EQ(cronJobsOf(db.name()), "7 * 1,2 * * CALL qalta_mat.atualiza_periodo_posicao()");
    EXPECT_EQ(db.scalar("SELECT agenda FROM qalta.rotina_agendada"), "7 * 1,2 * *");

    const CommandRun status = qaltaDb("status '" + db.name() + "'");
    EXPECT_EQ(status.status, 0);
    EXPECT_NE(status.output.find("schema version: " + std::to_string(latest) +
                                 " (this program's: " + std::to_string(latest) + ")"),
              std::string::npos)
        << status.output;
    EXPECT_NE(status.output.find("an upgrade would apply: nothing"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("monthly job: 7 * 1,2 * *"), std::string::npos) << status.output;

    // A second install must refuse to touch a database that already has a schema, and end with
    // status 1.
    const CommandRun again = qaltaDb("install '" + db.name() + "'");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("already at schema version"), std::string::npos) << again.output;
}

// A database of the first schema version with the demo data on it: as the first release's install made
// it (version recorded), and as the loader made it before versions were recorded.
TEST(SchemaVersions, UpgradeKeepsEveryRowAndFigureAndIsDoneOnce) {
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "recorded version 1" : "version 1 not recorded");
        const EmptyDatabase db(recorded ? "sobe" : "adota");
        // Stops at version 1 and loads demo data there, so the upgrade below has real rows to
        // carry over.
        ASSERT_EQ(qaltaDb("install '" + db.name() + "' --to=1 --demo=0.2").status, 0);
        // Without the version table the database looks like one made before versions were
        // recorded.
        if (!recorded)
            db.exec("DROP TABLE qalta.versao_esquema");
        const auto rowsBefore = tableDigests(db);
        const std::string figuresBefore = materialFigures(db);
        ASSERT_GT(figuresBefore.size(), 1000U);

        const CommandRun upgrade = qaltaDb("upgrade '" + db.name() + "'");
        ASSERT_EQ(upgrade.status, 0) << upgrade.output;
        EXPECT_NE(upgrade.output.find("applied 0002_situacao_periodo"), std::string::npos) << upgrade.output;
        const auto rowsAfter = tableDigests(db);
        // Goes through the tables that existed before, so tables added by the upgrade are allowed.
        // at() throws if an old table has disappeared.
        for (const auto& [table, digest] : rowsBefore)
            EXPECT_EQ(rowsAfter.at(table), digest) << table;
        EXPECT_EQ(materialFigures(db), figuresBefore);
        EXPECT_EQ(db.scalar("SELECT qalta_mat.periodo_posicao_em_dia()"), "t");
        // A database without a version record gets version 1 entered with 'adopted' in place of a
        // checksum. One that had a record keeps its own value.
        EXPECT_EQ(db.scalar("SELECT soma = 'adopted' FROM qalta.versao_esquema WHERE versao = 1"),
                  recorded ? "f" : "t");

        // The time of application is part of this text, so a second upgrade that wrote the same
        // versions again would be noticed.
        const std::string recordBefore =
            db.scalar("SELECT string_agg(versao || soma || aplicada_em, ',') FROM "
                      "qalta.versao_esquema");
        const CommandRun second = qaltaDb("upgrade '" + db.name() + "'");
        EXPECT_EQ(second.status, 0);
        EXPECT_NE(second.output.find("nothing to apply"), std::string::npos) << second.output;
        EXPECT_EQ(
            db.scalar("SELECT string_agg(versao || soma || aplicada_em, ',') FROM qalta.versao_esquema"),
            recordBefore);
        EXPECT_EQ(tableDigests(db), rowsAfter);
    }
}

TEST(SchemaVersions, ADatabaseNewerThanTheProgramIsRefused) {
    const EmptyDatabase db("nova");
    ASSERT_EQ(qaltaDb("install '" + db.name() + "'").status, 0);
    // Plants a version far above any migration of this program, as if a later release had been
    // here.
    db.exec("INSERT INTO qalta.versao_esquema (versao, nome, soma) VALUES (99, '0099_futura', 'x')");
    for (const char* command : {"upgrade", "install"}) {
        const CommandRun run = qaltaDb(std::string(command) + " '" + db.name() + "'");
        // Status 3 is kept apart from the 1 of an ordinary refusal or failure, so a caller can
        // tell this case by the code alone.
        EXPECT_EQ(run.status, 3) << command << ": " << run.output;
        EXPECT_NE(run.output.find("schema version 99, newer than this program's"), std::string::npos)
            << run.output;
    }
    // The two installed versions and the planted one. The number is written out, so it grows with
    // each new migration.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM qalta.versao_esquema"), "3");
}

TEST(SchemaVersions, AFailingMigrationLeavesTheDatabaseAsItWas) {
    const EmptyDatabase db("falha");
    ASSERT_EQ(qaltaDb("install '" + db.name() + "' --demo=0.1").status, 0);
    const int latest = latestVersion(sourceDir() + "/database/migrations");
    const fs::path copy = fs::temp_directory_path() / ("qalta-migrations-" + db.name());
    fs::create_directories(copy);
    // Works on a copy of the migrations, so the failing one never appears in the source folder,
    // which other tests read.
    fs::copy(sourceDir() + "/database/migrations", copy / "migrations", fs::copy_options::recursive);
    std::string next = std::to_string(latest + 1);
    // Pads to the four digits of a migration name: 3 becomes 0003.
    next.insert(0, 4 - next.size(), '0');
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it. The first two statements of the migration succeed and only the
    // third fails, so the database is unchanged only if the work already done is rolled back.
    std::ofstream(copy / "migrations" / (next + "_falha.sql"))
        << "CREATE TABLE qalta_mat.meia_migracao (x integer);\n"
           "UPDATE qalta_mat.material SET nome = 'alterado';\n"
           "SELECT no_such_column FROM qalta_mat.material;\n";
    const auto rowsBefore = tableDigests(db);

    const CommandRun upgrade =
        qaltaDb("upgrade '" + db.name() + "'", "QALTA_DATABASE_DIR='" + copy.string() + "' ");
    EXPECT_EQ(upgrade.status, 1);
    EXPECT_NE(upgrade.output.find("failed; the database stays at version " + std::to_string(latest)),
              std::string::npos)
        << upgrade.output;
    EXPECT_EQ(db.scalar("SELECT max(versao) FROM qalta.versao_esquema"), std::to_string(latest));
    // to_regclass gives NULL for a table that does not exist, and scalar returns that as an empty
    // text.
    EXPECT_EQ(db.scalar("SELECT to_regclass('qalta_mat.meia_migracao')"), "");
    EXPECT_EQ(tableDigests(db), rowsBefore);
    fs::remove_all(copy);
}

TEST(SchemaVersions, StatusSaysWhenThePeriodFiguresAreBehindAndHowToScheduleTheJob) {
    const EmptyDatabase db("situacao");
    ASSERT_EQ(qaltaDb("install '" + db.name() + "' --demo=0.1").status, 0);
    // Setting back the positions of a single material is enough: one old position makes the whole
    // check answer false.
    db.exec("UPDATE qalta_mat.posicao_estoque SET mes = mes - interval '1 month' WHERE codigo_material = "
            "(SELECT min(codigo_material) FROM qalta_mat.posicao_estoque)");
    // Removes only the module's own note of the job. The job itself stays in cron.job, which is
    // why the check after scheduling again can show that it was not doubled.
    db.exec("DELETE FROM qalta.rotina_agendada");
    EXPECT_EQ(db.scalar("SELECT qalta_mat.periodo_posicao_em_dia()"), "f");
    const CommandRun status = qaltaDb("status '" + db.name() + "'");
    EXPECT_NE(status.output.find("period figures: of an earlier month, read the slow way"), std::string::npos)
        << status.output;
    EXPECT_NE(status.output.find("run: qalta-db schedule CONNINFO"), std::string::npos) << status.output;

    EXPECT_EQ(qaltaDb("schedule '" + db.name() + "'").status, 0);
    EXPECT_EQ(cronJobsOf(db.name()), "7 * 1,2 * * CALL qalta_mat.atualiza_periodo_posicao()")
        << "scheduling twice keeps one job";
    // Brings the position that was set back to the current month, after which status must report
    // the figures as current.
    db.exec("CALL qalta_mat.atualiza_periodo_posicao()");
    EXPECT_NE(qaltaDb("status '" + db.name() + "'").output.find("period figures: current"),
              std::string::npos);
}

} // namespace
} // namespace qalta::test
