// What the loaded module leaves to the host's process: the default locale stays the host's, also one the
// host chooses meanwhile, while the module's windows and Qt's own windows over them read and show the
// Brazilian form; the deployment's wording of Qt's texts never renames the module's own.
#include "ModuleFixture.h"
#include "core/DataModule_Library.h"
#include "framework/Grids.h"
#include "framework/MessageService.h"
#include "module/Module.h"
#include "support/SaveDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qalta;
using qalta::test::TestDatabase;

namespace {

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// A message box as the user meets it: its buttons and locale, then a click on its first button.
struct MessageBoxSeen {
    bool opened = false;
    QStringList buttons;
    QLocale locale = QLocale::c();
};

void answerNextMessageBox(MessageBoxSeen& seen) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, tries = 0]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (++tries == 250)
                poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen.opened = true;
        seen.locale = box->locale();
        for (const QAbstractButton* button : box->buttons())
            seen.buttons << QString(button->text()).remove(u'&');
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    });
    poll->start();
}

QString plainText(const QAbstractButton* button) {
    return QString(button->text()).remove(u'&');
}

class HostProcess : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(hostLocale_); }
    void TearDown() override {
        module::unload();
        QLocale::setDefault(before_);
    }
    void startModule(int language) {
        module::load();
        host_ = database_.connect();
        exec("call pkg_qalta.set_empresa(1)"); // the host's session works for a company
        exec("insert into qalta.qalta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '" +
             std::to_string(language) + "', 1), ('*BDE*DEFAULT COMPANY', '1', 2)");
        module::DBSync(host_.get());
    }
    void exec(const std::string& sql) {
        PGresult* r = PQexec(host_.get(), sql.c_str());
        ASSERT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQresultErrorMessage(r);
        PQclear(r);
    }
    static QWidget* visibleConsole() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("F_Solicitacao_Compra_Direta") && top->isVisible())
                return top;
        return nullptr;
    }

    const QLocale before_ = QLocale();
    const QLocale hostLocale_{QLocale::English, QLocale::UnitedStates};
    TestDatabase database_{"host_process"};
    test::PGconnPtr host_;
};

TEST_F(HostProcess, TheModulesWindowsAreBrazilianWhileTheHostKeepsItsOwnLocale) {
    const test::FreshHome home; // the export dialog below prepares a documents folder
    startModule(1);
    EXPECT_EQ(QLocale(), hostLocale_); // load and DBSync leave the process's default alone
    QWidget hostWindow;
    hostWindow.setObjectName(QStringLiteral("HostWindow"));
    hostWindow.show();

    // A message of the module while the host's window is the active one.
    QApplication::setActiveWindow(&hostWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hostWindow));
    MessageBoxSeen message;
    answerNextMessageBox(message);
    showMessage(MessageKind::Information, QStringLiteral("Aviso do módulo"));
    EXPECT_TRUE(message.opened);
    EXPECT_EQ(message.locale, kBrazil);
    EXPECT_EQ(hostWindow.locale(), hostLocale_);

    module::openConsole(false);
    QWidget* console = visibleConsole();
    ASSERT_NE(console, nullptr);
    QApplication::setActiveWindow(console);
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    EXPECT_EQ(console->locale(), kBrazil);

    // Qt's own dialog over the module's window: the export dialog of one of the console's grids.
    auto* grid = console->findChild<framework::GridBase*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    test::SaveDialogSeen exportDialog;
    test::answerNextSaveDialog(exportDialog, {});
    QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(exportDialog.opened);
    EXPECT_EQ(exportDialog.locale, kBrazil);

    // A locale the host chooses meanwhile is the one of its new windows, and stays after LibExit.
    const QLocale chosen(QLocale::German, QLocale::Germany);
    QLocale::setDefault(chosen);
    QWidget laterHostWindow;
    laterHostWindow.show();
    EXPECT_EQ(laterHostWindow.locale(), chosen);
    EXPECT_EQ(console->locale(), kBrazil);
    module::LibExit();
    EXPECT_EQ(QLocale(), chosen);
}

// The deployment's traducaodevexpress.ini beside the program words Qt's own texts, ahead of Qt's
// Portuguese, but its "OK=" entry is no wording for the module's own OK.
TEST_F(HostProcess, TheLocalizerWordsQtsButtonsButNotTheModulesOwn) {
    const QString ini = TDataModule_Library::translationFilePath();
    ASSERT_FALSE(QFile::exists(ini)) << ini.toStdString();
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[Espanol]\nOK=Vale\n[Portugues]\nOK=Confirmar\nCancel=Desistir\n");
    }
    const auto removeIni = qScopeGuard([&] { QFile::remove(ini); });
    startModule(1);

    const QDialogButtonBox qts(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(plainText(qts.button(QDialogButtonBox::Ok)), QStringLiteral("Confirmar"));
    EXPECT_EQ(plainText(qts.button(QDialogButtonBox::Cancel)), QStringLiteral("Desistir"));
    EXPECT_EQ(plainText(qts.button(QDialogButtonBox::Save)), QStringLiteral("Salvar")); // Qt's Portuguese

    MessageBoxSeen message;
    answerNextMessageBox(message);
    EXPECT_EQ(showMessage(MessageKind::Confirmation, QStringLiteral("Confirma?"), MessageButtons::OkCancel),
              MessageAnswer::Ok);
    EXPECT_TRUE(message.opened);
    EXPECT_EQ(message.buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Cancelar")}));
}

} // namespace
