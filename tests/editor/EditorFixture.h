// The request line editor on a real console and database: a console with one material listed, the editor
// played by the test, and the stored rows read through the test's own connection.
#pragma once

#include "core/Configuracao.h"
#include "core/DataModule_Library.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "framework/Guard.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "support/PurchasingForms.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// Failures show texts, not bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace qalta::purchasing::editor_fixture {

using qalta::test::TestDatabase;

// Demo materials (see database/demo), all in warehouse 1 of company 1: 4 is a stock material of family 1
// group 1 with a lead time of 40 days; 21 is a direct-application material of family 1 group 3; neither
// group is linked to commitments. 46 belongs to family 2 group 3, which is linked to commitments 1002
// and 3102 (the latter an account of company 1).
inline constexpr int kMaterialEstoque = 4;
inline constexpr int kMaterialAplicacao = 21;
inline constexpr int kMaterialGrupoVinculado = 46;

using Passo = std::function<void(TF_Detalhe_Solicitacao_Direta&)>;

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>("editor");
        connection_ = database_->connect();
        dataModule_ = std::make_unique<TDataModule_Library>();
        dataModule_->Database1().attach(connection_.get());
        dataModule_->SetEmpresa(1);
    }
    void TearDown() override {
        console_.reset();
        dataModule_.reset();
        connection_.reset();
        database_.reset();
    }

    // A new console on the settings the database holds now, as the module opens one.
    void abreConsole() {
        configuracao_ = leConfiguracao();
        console_ = std::make_unique<TF_Solicitacao_Compra_Direta>(configuracao_);
    }
    // Lists one material in a new console and adds it; `passo` plays the user in the editor.
    void adiciona(int material, const Passo& passo) {
        abreConsole();
        console_->show();
        // Let the console's activation pass before its query runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(console_.get()));
        PART(console_, Edit1)->setText(QString::number(material));
        PART(console_, Edit4)->setText(QStringLiteral("1")); // the editor takes the console's warehouse
        console_->b_executaClick();
        ASSERT_EQ(
            qalta::test::child<qalta::purchasing::ConsultaMaterial>(console_, "Q_Material").recordCount(), 1);
        console_->mostraDetalhe = [&passo](TF_Detalhe_Solicitacao_Direta& editor) { mostra(editor, passo); };
        console_->b_adicionaClick();
    }
    void altera(const Passo& passo) {
        console_->mostraDetalhe = [&passo](TF_Detalhe_Solicitacao_Direta& editor) { mostra(editor, passo); };
        console_->B_AlteraClick();
    }

    static void mostra(TF_Detalhe_Solicitacao_Direta& editor, const Passo& passo) {
        editor.show();
        // The offscreen platform leaves the console active; the user works in the editor.
        QApplication::setActiveWindow(&editor);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        passo(editor);
    }

    db::DataSet& linha() { return qalta::test::child<qalta::db::DataSet>(console_, "Q_Solicitacao_Compra"); }
    double campo(const char* name) { return linha().fieldByName(QString::fromLatin1(name)).asFloat(); }
    qint64 numero() { return static_cast<qint64>(campo("NUMERO_SOLICITACAO")); }

    // A column of the stored row of the current line ("" for NULL, "<none>" without a row).
    std::string armazenado(const std::string& column, qint64 numeroSolicitacao = 0) {
        const qint64 n = numeroSolicitacao != 0 ? numeroSolicitacao : numero();
        const std::string where =
            " from qalta_mat.solicitacao_compra where numero_solicitacao = " + std::to_string(n);
        if (database_->scalar("select count(*)" + where) == "0")
            return "<none>";
        return database_->scalar("select " + column + "::text" + where);
    }
    std::string linhasGravadas(qint64 n) {
        return database_->scalar(
            "select count(*) from qalta_mat.solicitacao_compra where numero_solicitacao = " +
            std::to_string(n));
    }

    // Types into a field and leaves it as the user does.
    static void digita(QLineEdit* edit, const QString& text, TF_Detalhe_Solicitacao_Direta& editor,
                       void (TF_Detalhe_Solicitacao_Direta::*exit)()) {
        edit->setText(text);
        (editor.*exit)();
    }
    // The user's hands: a click into a field, its text selected and typed over; a click on a button.
    static void digitaNoCampo(QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    static void clica(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Both lookup dialogs cancelled by the user; counts how often one was opened.
    static void pesquisasCanceladas(TF_Detalhe_Solicitacao_Direta& editor, int& abertas) {
        editor.pesquisaGlobal = [&abertas](const QStringList&, const QVariantMap&, int) {
            ++abertas;
            return QVariant();
        };
        editor.pesquisaGlobal2 = [&abertas](const QString&, int, int, int) {
            ++abertas;
            return QVariant();
        };
    }
    // A direct-application line with a quantity, as typed by the user.
    void linhaDeAplicacao(TF_Detalhe_Solicitacao_Direta& editor) {
        clica(PART(editor, RadioAplicacaoDireta));
        EXPECT_EQ(campo("TIPO"), 2.0);
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("5"));
        QTest::keyClick(PART(editor, DBEdit3), Qt::Key_Tab);
    }

    static void preencheMinimo(TF_Detalhe_Solicitacao_Direta& editor) {
        digita(PART(editor, DBEdit13), QStringLiteral("1"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit13Exit);
        digita(PART(editor, DBEdit3), QStringLiteral("5"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
    }
    // Shows the editor again on its line after a change that a new showing must see.
    static void mostraDeNovo(TF_Detalhe_Solicitacao_Direta& editor) { editor.FormShow(); }
    void tipo(TF_Detalhe_Solicitacao_Direta& editor, int value) {
        linha().fieldByName(QStringLiteral("TIPO")).setFloat(value);
        editor.KestroDBRadioGroup1Click();
    }

    std::unique_ptr<TestDatabase> database_;
    test::PGconnPtr connection_;
    std::unique_ptr<TDataModule_Library> dataModule_;
    Configuracao configuracao_;
    std::unique_ptr<TF_Solicitacao_Compra_Direta> console_;
    test::ScriptedMessages messages_;
};

// Stores another request of this year under `numero` and sets the sequence back to draw that number
// next, as a second console or a reset sequence would leave it. Returns that request's row, whole.
inline std::string ocupaNumero(const TestDatabase& database, const std::string& ano,
                               const std::string& numero) {
    database.exec("insert into qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
                  "codigo_empresa, codigo_material, quantidade, aprovado, codigo_almoxarifado, observacao) "
                  "values (" +
                  ano + ", " + numero + ", current_date, 1, 21, 3, 'S', 1, 'da outra')");
    database.exec("select setval('qalta_mat.sq_solicitacao_compra', " + numero + ", false)");
    return database.scalar("select string_agg(s::text, ' | ') from qalta_mat.solicitacao_compra s "
                           "where ano_solicitacao = " +
                           ano + " and numero_solicitacao = " + numero);
}

// The refusal of a first save whose number another request holds.
inline QString numeroEmUso(const std::string& numero, const std::string& ano) {
    return QStringLiteral("O número de solicitação %1/%2 já pertence a outra solicitação de compra. Nada foi "
                          "gravado nem alterado. Remova esta linha e adicione o material novamente para "
                          "obter um novo número.")
        .arg(QString::fromStdString(numero), QString::fromStdString(ano));
}

} // namespace qalta::purchasing::editor_fixture
