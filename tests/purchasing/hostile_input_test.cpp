// Hostile typed text on every path where typed text reaches a statement, under either backslash rule of
// the session: no statement changes its structure and no SQL error reaches the user, only the field's
// own refusal.
//
// "Structure" is what the server parsed: pg_stat_statements's query id, which ignores the values of the
// constants but not anything around them. Every path runs once with a plain text and once with each
// hostile one; the hostile run may run fewer statements (a refused field stops early), never one of
// another shape.
#include "ConsoleFixture.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/Guard.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "support/PurchasingForms.h"
#include "ui_Detalhe_Solicitacao_Direta.h"
#include "ui_PesquisaGlobal.h"
#include "ui_PesquisaGlobal2.h"
#include "ui_PesquisaGlobal5.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qalta::test {
namespace {

using purchasing::TF_Rel_Solicitacao_Material_Compra;

const QStringList kHostile = {
    QStringLiteral("'"),
    QStringLiteral("\\' OR 1=1 --"),
    QStringLiteral("x' OR '1'='1"),
    QStringLiteral("'||pg_sleep(0)||'"),
    QStringLiteral("abc\\"),
    QStringLiteral("\\\\' ; DROP TABLE qalta_mat.material; --"),
    QStringLiteral("/* comentário */ --"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("$$ $q$ dólar $q$ $$"),
    QStringLiteral("E'\\x41'"),
    QStringLiteral(":codigo \\:nome"),
    QStringLiteral("antes") + QChar(0) + QStringLiteral("depois"),
    QStringLiteral("\u2019 OR 1=1 -- \u201c"),
    QString(3000, QLatin1Char('\'')),
    QStringLiteral("inf"),
    QStringLiteral("nan"),
    QStringLiteral("1e400"),
    QStringLiteral("-1e30"),
};

// The shapes of the statements the server ran in this database since the last reset.
class ServerShapes {
public:
    explicit ServerShapes(TestDatabase& db) : db_(db) {
        db_.exec("CREATE EXTENSION IF NOT EXISTS pg_stat_statements");
    }
    // Only this database's statements: other test programs share the server and run at the same time.
    void reset() {
        db_.scalar("select pg_stat_statements_reset(0, (select oid from pg_database where datname = "
                   "current_database()), 0)");
    }
    std::map<std::string, std::string> taken() {
        std::map<std::string, std::string> shapes;
        const std::string rows =
            db_.scalar("select coalesce(string_agg(queryid::text || chr(1) || query, chr(2)), '') from "
                       "pg_stat_statements"
                       " where dbid = (select oid from pg_database where datname = current_database())"
                       " and query not like '%pg_stat_statements%'");
        for (const QString& row : QString::fromStdString(rows).split(QChar(2), Qt::SkipEmptyParts))
            shapes[row.section(QChar(1), 0, 0).toStdString()] = row.section(QChar(1), 1).toStdString();
        return shapes;
    }

private:
    TestDatabase& db_;
};

// What reached the user other than a field's refusal: a server error, raised or shown.
struct Leaks {
    std::vector<std::string> errors;
    void run(const std::function<void()>& action) {
        try {
            action();
        } catch (const Abort&) {
        } catch (const db::DatabaseError& e) {
            if (!e.sqlState().isEmpty())
                errors.push_back(e.fullText().toStdString());
        } catch (const std::exception&) {
            // A conversion error: the typed text is no number, said before any statement.
        }
    }
};

class HostileInput : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        shapes = std::make_unique<ServerShapes>(PurchasingDatabase::instance().db());
        setUnhandledErrorHandler([this](const std::exception& e) {
            const auto* database = dynamic_cast<const db::DatabaseError*>(&e);
            if (database != nullptr && !database->sqlState().isEmpty())
                leaks.errors.push_back(database->fullText().toStdString());
        });
    }
    void TearDown() override {
        setUnhandledErrorHandler({});
        standardStrings(true);
        ConsoleTest::TearDown();
    }

    static void standardStrings(bool on) {
        PurchasingDatabase::instance().database().execute(
            QStringLiteral("SET standard_conforming_strings = ") + (on ? "on" : "off"));
    }

    // Runs `path` with a plain text, then with every hostile one, under both settings.
    void check(const char* name, const QString& plain, const std::function<void(const QString&)>& path) {
        SCOPED_TRACE(name);
        for (const bool standard : {true, false}) {
            SCOPED_TRACE(standard ? "standard_conforming_strings on" : "standard_conforming_strings off");
            standardStrings(standard);
            shapes->reset();
            leaks.run([&] { path(plain); });
            const auto known = shapes->taken();
            ASSERT_FALSE(known.empty()) << "the plain text ran no statement";
            for (const QString& text : kHostile) {
                SCOPED_TRACE(text.left(60).toStdString());
                shapes->reset();
                messages.clear();
                leaks.run([&] { path(text); });
                for (const auto& [id, query] : shapes->taken())
                    EXPECT_TRUE(known.count(id) != 0) << "a statement of another shape: " << query;
                for (const QString& shown : messages.texts())
                    EXPECT_FALSE(shown.contains(QStringLiteral("SQLSTATE")) ||
                                 shown.contains(QStringLiteral("ERROR:")))
                        << shown.toStdString();
            }
            EXPECT_EQ(leaks.errors, std::vector<std::string>());
            leaks.errors.clear();
        }
    }

    // Plays a code field: the text typed, then the field's exit.
    void typeAndLeave(QLineEdit* field, const QString& text, const std::function<void()>& exit) {
        field->setText(text);
        guarded(exit);
    }

    // A lookup that the server sees: the statement is opened as the dialog would.
    static QVariant openedOnServer(const QString& sql) {
        db::Query query;
        query.sql() << sql;
        query.open();
        return {};
    }

    std::unique_ptr<ServerShapes> shapes;
    Leaks leaks;
};

// Runs `user` once the modal dialog shows, then closes it.
template <class Dialog> void whileShown(Dialog& dialog, const std::function<void()>& user) {
    QTimer::singleShot(0, &dialog, [&dialog, user] {
        user();
        dialog.reject();
    });
}

TEST_F(HostileInput, ConsoleCodeFieldsAndTheirLookups) {
    using Console = purchasing::TF_Solicitacao_Compra_Direta;
    console->pesquisa = [](const QString& sql) { return openedOnServer(sql); };
    const struct {
        const char* name;
        const char* field;
        void (Console::*exit)();
        const char* plain;
    } fields[] = {{"material", "Edit1", &Console::Edit1Exit, "9001"},
                  {"identification", "Edit5", &Console::Edit5Exit, "90"},
                  {"family", "Edit2", &Console::Edit2Exit, "90"},
                  {"group", "Edit3", &Console::Edit3Exit, "1"},
                  {"warehouse", "Edit4", &Console::Edit4Exit, "90"}};
    for (const auto& f : fields) {
        QLineEdit* field = &qalta::test::child<QLineEdit>(console, f.field);
        check(f.name, QString::fromLatin1(f.plain), [&](const QString& text) {
            PART(console, Edit2)->setText(QStringLiteral("90"));
            typeAndLeave(field, text, [&] { (console.get()->*(f.exit))(); });
            field->setText(text);
            guarded([&] { console->b_grupoClick(); });
            guarded([&] { console->b_executaClick(); });
            field->clear();
        });
    }
}

TEST_F(HostileInput, ReportFilterCodeFieldsAndTheirLookups) {
    TF_Rel_Solicitacao_Material_Compra filter;
    filter.pesquisaGlobal2 = [](const QString& sql) { return openedOnServer(sql); };
    filter.pesquisaGlobal = [](const QStringList& sql, int) { return openedOnServer(sql.join('\n')); };
    using Filter = TF_Rel_Solicitacao_Material_Compra;
    const struct {
        const char* name;
        const char* field;
        void (Filter::*exit)();
        const char* plain;
    } fields[] = {
        {"requester", "Edit1", &Filter::Edit1Exit, "11"}, {"material", "Edit2", &Filter::Edit2Exit, "9001"},
        {"company", "Edit3", &Filter::Edit3Exit, "1"},    {"warehouse", "Edit4", &Filter::Edit4Exit, "90"},
        {"family", "Edit5", &Filter::Edit5Exit, "90"},    {"group", "Edit6", &Filter::Edit6Exit, "1"}};
    for (const auto& f : fields) {
        printing::TNumEdit* field = &qalta::test::child<printing::TNumEdit>(filter, f.field);
        check(f.name, QString::fromLatin1(f.plain), [&](const QString& text) {
            PART(filter, Edit5)->setText(QStringLiteral("90"));
            typeAndLeave(field, text, [&] { (filter.*(f.exit))(); });
            field->setText(text);
            guarded([&] { filter.b_grupoClick(); });
            field->clear();
        });
    }
}

// The shared lookup dialogs build their WHERE line from the typed text, the operator and the case mode.
TEST_F(HostileInput, LookupDialogSearches) {
    const QString sql =
        QStringLiteral("select codigo_material \"Código\", nome \"Nome\" from qalta_mat.material "
                       "where codigo_material > 9000 order by 1");
    const QStringList operators{QStringLiteral("="), QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                QStringLiteral("Finalizado"), QStringLiteral("<>")};
    // Every operator under the upper-case and the exact mode, as the search panel offers them.
    const auto searchEveryWay = [&](auto& dialog, const QString& text) {
        whileShown(dialog, [&] {
            for (QRadioButton* mode : {PART(dialog, RadioMaiuscula), PART(dialog, RadioIdentico)}) {
                mode->setChecked(true);
                for (const QString& op : operators) {
                    PART(dialog, ComboBox2)->setCurrentText(op);
                    PART(dialog, Word_Search)->setText(text);
                    QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
                }
            }
        });
    };
    check("TF_PesquisaGlobal2", QStringLiteral("Parafuso"), [&](const QString& text) {
        framework::TF_PesquisaGlobal2 dialog;
        searchEveryWay(dialog, text);
        dialog.Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch);
    });
    check("TF_PesquisaGlobal5", QStringLiteral("Parafuso"), [&](const QString& text) {
        framework::TF_PesquisaGlobal5 dialog;
        searchEveryWay(dialog, text);
        dialog.Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch, QStringLiteral("Nome"));
    });
    check("TF_PesquisaGlobal", QStringLiteral("Parafuso"), [&](const QString& text) {
        framework::TF_PesquisaGlobal dialog;
        dialog.Query.sql() << QStringLiteral("select nome, codigo_material from qalta_mat.material")
                           << QStringLiteral("where upper(nome) like :WordSearch");
        dialog.WordSearch = true;
        whileShown(dialog, [&] {
            PART(dialog, Word_Search)->setText(text);
            guarded([&] { dialog.B_PesquisaClick(); });
        });
        dialog.Open();
    });
}

// The line editor's code fields and quantity, then a save with the text typed as the brand.
TEST_F(HostileInput, EditorFieldsAndTheSave) {
    using Editor = purchasing::TF_Detalhe_Solicitacao_Direta;
    runFamily90();
    selectMaterial(9001);
    PART(console, Edit4)->setText(QStringLiteral("90"));
    const struct {
        const char* name;
        const char* field;
        void (Editor::*exit)();
    } fields[] = {{"company", "DBEdit1", &Editor::DBEdit1Exit},
                  {"warehouse", "DBEdit13", &Editor::DBEdit13Exit},
                  {"service order", "edtOrdemServico", &Editor::edtOrdemServicoExit},
                  {"cost object", "DBEdit12", &Editor::DBEdit12Exit},
                  {"commitment", "DBEdit14", &Editor::DBEdit14Exit},
                  {"quantity", "DBEdit3", &Editor::DBEdit3Exit}};
    check("editor", QStringLiteral("1"), [&](const QString& text) {
        console->mostraDetalhe = [&](Editor& editor) {
            editor.show();
            for (const auto& f : fields) {
                SCOPED_TRACE(f.name);
                typeAndLeave(&qalta::test::child<QLineEdit>(editor, f.field), text,
                             [&] { (editor.*(f.exit))(); });
            }
            typeAndLeave(PART(editor, DBEdit13), QStringLiteral("90"), [&] { editor.DBEdit13Exit(); });
            typeAndLeave(PART(editor, DBEdit3), QStringLiteral("5"), [&] { editor.DBEdit3Exit(); });
            PART(editor, DBEdit5)->setFocus();
            PART(editor, DBEdit5)->setText(text); // the field being typed in when the save is clicked
            leaks.run([&] { editor.b_gravaClick(); });
            if (editor.isVisible())
                editor.done(0);
        };
        guarded([&] { console->b_adicionaClick(); });
    });
}

} // namespace
} // namespace qalta::test
