// qalta-host: a small host application for the purchasing module. It opens the database session, writes the
// session parameter rows, loads the module with dlopen, hands it the session and offers the console in its
// menu, modal or modeless.
#include "host/HostSession.h"
#include "host/ModuleLoader.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

struct Options {
    HostSettings settings;
    QString open;        // "modal" or "modeless": open the console at start
    int quitAfterMs = 0; // for smoke runs and screenshots: leave after this time
    bool printWindows = false;
};

// The command line; one definition serves the text-only answers and the session.
struct CommandLine {
    // The options are members, initialised before the constructor body hands them to the parser.
    // readOptions then asks by the same objects, so an option's name is written in one place.
    QCommandLineParser parser;
    const QCommandLineOption settingsFile{QStringLiteral("settings"), QStringLiteral("Settings file (INI)."),
                                          QStringLiteral("file")};
    const QCommandLineOption conninfo{
        QStringLiteral("database"),
        QStringLiteral("libpq conninfo (default: QALTA_DATABASE or PG* environment)."),
        QStringLiteral("conninfo")};
    const QCommandLineOption readConninfo{
        QStringLiteral("read-database"),
        QStringLiteral("libpq conninfo of a hot standby for the module's read-only work (default: "
                       "QALTA_READ_DATABASE; none when empty)."),
        QStringLiteral("conninfo")};
    const QCommandLineOption language{QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("n")};
    const QCommandLineOption company{QStringLiteral("company"), QStringLiteral("Default company code."),
                                     QStringLiteral("code")};
    const QCommandLineOption module{QStringLiteral("module"), QStringLiteral("Path of libqalta_compras.so."),
                                    QStringLiteral("path")};
    const QCommandLineOption open{QStringLiteral("open"), QStringLiteral("Open the console at start."),
                                  QStringLiteral("modal|modeless")};
    const QCommandLineOption quitAfter{QStringLiteral("quit-after"),
                                       QStringLiteral("Leave after this many milliseconds."),
                                       QStringLiteral("ms")};
    const QCommandLineOption printWindows{
        QStringLiteral("print-windows"),
        QStringLiteral("With --quit-after: print each visible window's object name and title before leaving "
                       "(smoke runs).")};

    CommandLine() {
        parser.setApplicationDescription(QStringLiteral("Host of the Qalta purchasing module"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions(
            {settingsFile, conninfo, readConninfo, language, company, module, open, quitAfter, printWindows});
    }
};

// Has to run before the parser processes the arguments: --version prints the name and version set
// here.
void describeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("qalta-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QALTA_VERSION));
}

// --help and --version only print: they are answered before the application that needs a display exists.
bool onlyPrints(int argc, char** argv) {
    static constexpr std::array<std::string_view, 6> printing{"-h",         "-?", "--help",
                                                              "--help-all", "-v", "--version"};
    // Compares whole arguments, so --help counts and --helpful does not; argv[0], the program's
    // path, is skipped.
    return std::any_of(argv + 1, argv + argc,
                       [](const char* arg) { return std::ranges::find(printing, arg) != printing.end(); });
}

// Beside the program in the build tree; else where the package installs it, relative to the program, so
// that an unpacked package works wherever it lies.
QString defaultModulePath() {
    // applicationDirPath needs the application object, so this may run only after it is created.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QString beside = programFolder.filePath(QStringLiteral("libqalta_compras.so"));
    if (QFileInfo::exists(beside))
        return beside;
    // cleanPath folds the relative steps: with ../lib as the macro, a program in /opt/q/bin gives
    // /opt/q/lib/libqalta_compras.so.
    return QDir::cleanPath(
        programFolder.filePath(QStringLiteral(QALTA_MODULE_FROM_BINDIR "/libqalta_compras.so")));
}

// Builds the options in layers: the settings file first, the environment for a connection text
// still empty, then the command line, which wins. With company=3 in the file and --company 5 the
// result is 5; without the option it is 3, and without both it is 1.
Options readOptions(const QApplication& app) {
    CommandLine line;
    const QCommandLineParser& parser = line.parser;
    // process ends the program itself on an unknown option or a missing value, so the code below
    // sees only arguments that parsed.
    line.parser.process(app);

    Options o;
    if (parser.isSet(line.settingsFile)) {
        QSettings ini(parser.value(line.settingsFile), QSettings::IniFormat);
        o.settings.conninfo = ini.value(QStringLiteral("database")).toString();
        o.settings.readConninfo = ini.value(QStringLiteral("read-database")).toString();
        o.settings.language = ini.value(QStringLiteral("language"), 1).toInt();
        o.settings.defaultCompany = ini.value(QStringLiteral("company"), 1).toInt();
        o.settings.modulePath = ini.value(QStringLiteral("module")).toString();
    }
    if (o.settings.conninfo.isEmpty())
        o.settings.conninfo = qEnvironmentVariable("QALTA_DATABASE");
    if (parser.isSet(line.conninfo))
        o.settings.conninfo = parser.value(line.conninfo);
    if (o.settings.readConninfo.isEmpty())
        o.settings.readConninfo = qEnvironmentVariable("QALTA_READ_DATABASE");
    // An empty value given to --read-database replaces what the file or the environment named, so
    // it turns the read server off for one run.
    if (parser.isSet(line.readConninfo))
        o.settings.readConninfo = parser.value(line.readConninfo);
    if (parser.isSet(line.language))
        o.settings.language = parser.value(line.language).toInt();
    if (parser.isSet(line.company))
        o.settings.defaultCompany = parser.value(line.company).toInt();
    if (parser.isSet(line.module))
        o.settings.modulePath = parser.value(line.module);
    if (o.settings.modulePath.isEmpty())
        o.settings.modulePath = defaultModulePath();
    // An option that was not given has an empty value: open stays empty, and quitAfterMs becomes
    // 0, which main takes as no time limit.
    o.open = parser.value(line.open);
    o.quitAfterMs = parser.value(line.quitAfter).toInt();
    o.printWindows = parser.isSet(line.printWindows);
    return o;
}

// One line per visible top-level window: object name, tab, title.
void printWindows() {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            std::fputs((w->objectName() + QLatin1Char('\t') + w->windowTitle() + QLatin1Char('\n'))
                           .toUtf8()
                           .constData(),
                       stdout);
    }
    // Flushed now, so a program reading the output through a pipe has the lines before the windows
    // close.
    std::fflush(stdout);
}

void fail(const QString& text) {
    std::fprintf(stderr, "qalta-host: %s\n", qPrintable(text));
    // The message box waits for a click, which nobody can give on the offscreen platform; there
    // the line on stderr has to do.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Qalta"), text);
}

// Opens the console. A session that the server ended (a restart, a terminated backend, a failover) while
// no console used it is opened again first and handed to the module anew; one lost while a console is
// open the module logs in again itself, on the same connection object.
void openConsole(HostSession& session, const ModuleLoader& loader, bool modal) {
    // Runs from menu actions and a timer, and an exception must not pass through Qt's event loop,
    // so a failure to reconnect ends here as a message and no console opens.
    try {
        // The rows go in before dbSync, since the module reads and consumes them during that call.
        // While the old session still answers, nothing is written and the module keeps what it
        // has.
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

// The caller owns the window. Its actions keep references to session and loader, so both have to
// outlive it.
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
    // Closes this window instead of quitting at once; by Qt's default the event loop ends when the
    // last window has closed.
    QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
    // Both values go into one arg call, so a %2 inside the database name would not be taken for a
    // place to fill.
    auto* label = new QLabel(QStringLiteral("Banco de dados: %1 em %2")
                                 .arg(QString::fromUtf8(PQdb(conn)), QString::fromUtf8(PQhost(conn))));
    window->statusBar()->addWidget(label);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (onlyPrints(argc, argv)) {
        const QCoreApplication app(argc, argv);
        describeApplication();
        CommandLine().parser.process(app); // prints and exits
        return 0;
    }
    QApplication app(argc, argv);
    describeApplication();
    const Options options = readOptions(app);

    // Declared before loader, so it is destroyed after it, on the early returns as well: the
    // module holds this connection until it is unloaded.
    std::unique_ptr<HostSession> session;
    try {
        session = std::make_unique<HostSession>(options.settings);
    } catch (const std::exception& e) {
        fail(QStringLiteral("Não foi possível conectar ao banco de dados:\n%1")
                 .arg(QString::fromUtf8(e.what())));
        return 1;
    }

    ModuleLoader loader;
    // The module's load work runs inside this call and puts an event filter on the QApplication
    // created above.
    if (!loader.load(options.settings.modulePath)) {
        fail(QStringLiteral("Não foi possível carregar o módulo:\n%1").arg(loader.errorString()));
        return 1;
    }
    try {
        // Has to come before the first dbSync, which takes its parameters from these rows.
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
        // A delay of 0 puts the opening off until exec runs the event loop, so a modal console
        // blocks inside that loop and not before it. Only the exact word modal opens it modal; any
        // other non-empty text opens it modeless.
        QTimer::singleShot(0, window.get(),
                           [&session, &loader, modal] { openConsole(*session, loader, modal); });
    }
    if (options.quitAfterMs > 0) {
        // Closes whatever is open, modal loops included, then the main window.
        QTimer::singleShot(options.quitAfterMs, window.get(), [print = options.printWindows] {
            // Printed before closing, since printWindows lists visible windows only.
            if (print)
                printWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
            QApplication::quit();
        });
    }
    const int rc = QApplication::exec();
    // The order matters: the window's actions refer to loader and session, and the module deletes
    // its windows while unloading, which needs app alive. The connection closes after that, when
    // session leaves scope.
    window.reset();
    loader.unload();
    return rc;
}
