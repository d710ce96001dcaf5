// qalta-host: a small host application for the purchasing module. It opens the database session, writes the
// session parameter rows, loads the module with dlopen, hands it the session and offers the console in its
// menu, modal or modeless.
#include "host/HostSession.h"
#include "host/ModuleLoader.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct Options {
    HostSettings settings;
    QString open;        // "modal" or "modeless": open the console at start
    int quitAfterMs = 0; // for smoke runs and screenshots: leave after this time
};

Options readOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host of the Qalta purchasing module"));
    parser.addHelpOption();
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QStringLiteral("Settings file (INI)."),
                                          QStringLiteral("file"));
    const QCommandLineOption conninfo(
        QStringLiteral("database"),
        QStringLiteral("libpq conninfo (default: QALTA_DATABASE or PG* environment)."),
        QStringLiteral("conninfo"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("n"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company code."),
                                     QStringLiteral("code"));
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of libqalta_compras.so."),
                                    QStringLiteral("path"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the console at start."),
                                  QStringLiteral("modal|modeless"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Leave after this many milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOptions({settingsFile, conninfo, language, company, module, open, quitAfter});
    parser.process(app);

    Options o;
    if (parser.isSet(settingsFile)) {
        QSettings ini(parser.value(settingsFile), QSettings::IniFormat);
        o.settings.conninfo = ini.value(QStringLiteral("database")).toString();
        o.settings.language = ini.value(QStringLiteral("language"), 1).toInt();
        o.settings.defaultCompany = ini.value(QStringLiteral("company"), 1).toInt();
        o.settings.modulePath = ini.value(QStringLiteral("module")).toString();
    }
    if (o.settings.conninfo.isEmpty())
        o.settings.conninfo = qEnvironmentVariable("QALTA_DATABASE");
    if (parser.isSet(conninfo))
        o.settings.conninfo = parser.value(conninfo);
    if (parser.isSet(language))
        o.settings.language = parser.value(language).toInt();
    if (parser.isSet(company))
        o.settings.defaultCompany = parser.value(company).toInt();
    if (parser.isSet(module))
        o.settings.modulePath = parser.value(module);
    if (o.settings.modulePath.isEmpty())
        o.settings.modulePath =
            QCoreApplication::applicationDirPath() + QStringLiteral("/libqalta_compras.so");
    o.open = parser.value(open);
    o.quitAfterMs = parser.value(quitAfter).toInt();
    return o;
}

void fail(const QString& text) {
    std::fprintf(stderr, "qalta-host: %s\n", qPrintable(text));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Qalta"), text);
}

// Opens the console. A session that the server ended (a restart, a terminated backend) is opened again
// first and handed to the module anew, so closing the console and opening it again is the way back.
void openConsole(HostSession& session, const ModuleLoader& loader, bool modal) {
    try {
        if (session.reconnectIfLost()) {
            session.writeSessionParams();
            loader.dbSync(session.connection());
        }
    } catch (const std::exception& e) {
        fail(QStringLiteral("Não foi possível conectar ao banco de dados:\n%1")
                 .arg(QString::fromUtf8(e.what())));
        return;
    }
    loader.openConsole(modal);
}

QMainWindow* makeMainWindow(HostSession& session, ModuleLoader& loader) {
    PGconn* conn = session.connection();
    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("HostWindow"));
    window->setWindowTitle(QStringLiteral("Qalta - Sistemas Corporativos"));
    window->resize(900, 600);
    QMenu* purchasing = window->menuBar()->addMenu(QStringLiteral("&Compras"));
    QAction* modal = purchasing->addAction(QStringLiteral("Solicitação de Compra &Direta..."));
    QAction* modeless =
        purchasing->addAction(QStringLiteral("Solicitação de Compra Direta (janela &não modal)"));
    purchasing->addSeparator();
    QAction* quit = purchasing->addAction(QStringLiteral("&Sair"));
    modal->setObjectName(QStringLiteral("actionConsoleModal"));
    modeless->setObjectName(QStringLiteral("actionConsoleModeless"));
    QObject::connect(modal, &QAction::triggered, window, [&] { openConsole(session, loader, true); });
    QObject::connect(modeless, &QAction::triggered, window, [&] { openConsole(session, loader, false); });
    QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
    auto* label = new QLabel(QStringLiteral("Banco de dados: %1 em %2")
                                 .arg(QString::fromUtf8(PQdb(conn)), QString::fromUtf8(PQhost(conn))));
    window->statusBar()->addWidget(label);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qalta-host"));
    const Options options = readOptions(app);

    std::unique_ptr<HostSession> session;
    try {
        session = std::make_unique<HostSession>(options.settings);
    } catch (const std::exception& e) {
        fail(QStringLiteral("Não foi possível conectar ao banco de dados:\n%1")
                 .arg(QString::fromUtf8(e.what())));
        return 1;
    }

    ModuleLoader loader;
    if (!loader.load(options.settings.modulePath)) {
        fail(QStringLiteral("Não foi possível carregar o módulo:\n%1").arg(loader.errorString()));
        return 1;
    }
    try {
        session->writeSessionParams();
    } catch (const std::exception& e) {
        fail(QStringLiteral("Não foi possível gravar os parâmetros da sessão:\n%1")
                 .arg(QString::fromUtf8(e.what())));
        return 1;
    }
    loader.dbSync(session->connection());

    std::unique_ptr<QMainWindow> window(makeMainWindow(*session, loader));
    window->show();
    if (!options.open.isEmpty()) {
        const bool modal = options.open == QLatin1String("modal");
        QTimer::singleShot(0, window.get(),
                           [&session, &loader, modal] { openConsole(*session, loader, modal); });
    }
    if (options.quitAfterMs > 0) {
        // Closes whatever is open, modal loops included, then the main window.
        QTimer::singleShot(options.quitAfterMs, window.get(), [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
            QApplication::quit();
        });
    }
    const int rc = QApplication::exec();
    window.reset();
    loader.unload();
    return rc;
}
