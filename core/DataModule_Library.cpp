/*
 * Sets up the module's database connection, its optional read server and the interface language.
 * The constructor puts parameters and callbacks in place, and each login that runs them then
 * passes through prepareSession or hostSessionAfterReset, which give the session its company.
 * SetEmpresa changes that company, remembers it for a later reset and drops the read connection so
 * that it logs in with the new one. The language part works by the order in which translators are
 * installed, since Qt asks the latest first.
 */
#include "core/DataModule_Library.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/ReadServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <dlfcn.h>

namespace qalta {

namespace {
// Not owned: setDataModule_Library only replaces the pointer, and creating and deleting the
// instance is left to the caller.
TDataModule_Library* g_instance = nullptr;

// The session's role and settings, with `company` as its current company.
void prepareSession(db::Database& sender, double company) {
    // The role is granted to the login by membership, so switching to it needs no password.
    db::Query q(sender.alias());
    q.sql() << QStringLiteral("SET ROLE QALTA_USER");
    q.execSQL();
    // The two calls come after the role switch, so they run with the rights of QALTA_USER.
    q.setSql({QStringLiteral("CALL QALTA.SET_NLS_PARAMETERS()")});
    q.execSQL();
    q.setSql({QStringLiteral("CALL PKG_QALTA.SET_EMPRESA(:empresa)")});
    q.param(QStringLiteral("empresa")).setFloat(company);
    q.execSQL();
}

// Ten seconds, used when "READ SERVER MAX LAG" is absent, not a number, zero or negative.
constexpr int kDefaultMaxLagMs = 10000;

// Parses the translation file: [section] headers, then "key=value" lines; returns the sections in order.
QList<QHash<QString, QString>> readSections(const QString& path) {
    QList<QHash<QString, QString>> sections;
    QFile file(path);
    // A file that cannot be opened gives the same empty list as a file without sections, and
    // loadIni answers false to both.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The name in the brackets is dropped: loadIni picks a section by its position alone.
            sections.append(QHash<QString, QString>());
            continue;
        }
        // The first "=" splits the line, so a translation may contain that sign but a source text
        // may not. Lines without a key, and lines before the first section, are skipped; a
        // repeated key keeps its last translation.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || sections.isEmpty())
            continue;
        sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return sections;
}
} // namespace

TDataModule_Library* DataModule_Library() {
    return g_instance;
}
void setDataModule_Library(TDataModule_Library* instance) {
    g_instance = instance;
}

// ---------------------------------------------------------------------------------------------------------

bool IniTranslator::loadIni(const QString& path) {
    // On failure the entries loaded earlier stay as they were.
    const auto sections = readSections(path);
    if (sections.isEmpty())
        return false;
    entries_ = sections.size() > 1 ? sections.at(1) : sections.last();
    return true;
}

bool IniTranslator::isQtContext(const char* context) {
    // The second letter decides: "QLineEdit" passes, while the module's own context "Qalta" fails
    // on its small "a". For a lone "Q" the terminator is compared, which fails too.
    return context != nullptr && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
}

QString IniTranslator::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                                 int /*n*/) const {
    // A null string makes Qt go on to the next installed translator.
    if (!isQtContext(context))
        return {};
    const QString source = QString::fromUtf8(sourceText);
    // The entry that names the context wins over the general one: "QLineEdit|Copy" is looked up
    // before "Copy". If neither exists, value() returns a null string and Qt asks further.
    const auto withContext = entries_.constFind(QString::fromUtf8(context) + QLatin1Char('|') + source);
    if (withContext != entries_.cend())
        return *withContext;
    return entries_.value(source);
}

// ---------------------------------------------------------------------------------------------------------

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() {
    removeTranslators();
}

QString LanguageDispatcher::languageName(int language) {
    switch (language) {
    case 2:
        return QStringLiteral("Spanish");
    case 3:
        return QStringLiteral("English");
    default:
        return QStringLiteral("Portuguese");
    }
}

QString LanguageDispatcher::qtTranslationSuffix(int language) {
    switch (language) {
    case 2:
        return QStringLiteral("es");
    case 3:
        return QStringLiteral("en");
    default:
        return QStringLiteral("pt_BR");
    }
}

namespace {
// The folder of the file this code was loaded from: the module, or a program that links it in.
QString codeFolder() {
    // dladdr finds the binary that contains this function's own address, so inside a shared
    // library the answer is the library's folder and not the host program's. The program's folder
    // is only the fallback.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&codeFolder), &info) != 0 && info.dli_fname != nullptr)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}
} // namespace

// The folder "translations" beside the module (the build tree); else where the package installs the texts,
// relative to the module, so that an unpacked package works wherever it lies.
QString LanguageDispatcher::defaultTranslationsFolder() {
    const QString folder = codeFolder();
    QString beside = folder + QStringLiteral("/translations");
    if (QFileInfo(beside).isDir())
        return beside;
    // The macro is a string literal joined at compile time, and cleanPath resolves any ".." in it.
    // The folder is not checked: if it is missing, the search for .qm files simply finds none.
    return QDir::cleanPath(folder + QStringLiteral("/" QALTA_TRANSLATIONS_FROM_MODULEDIR));
}

namespace {
// One value for the whole process, shared by all dispatchers. While it is empty the default folder
// applies.
QString& chosenTranslationsFolder() {
    static QString folder;
    return folder;
}
} // namespace

// Loads nothing by itself: the folder is read at the next real change of language, as
// setActiveLanguage returns early for the language already installed.
void LanguageDispatcher::setTranslationsFolder(const QString& folder) {
    chosenTranslationsFolder() = folder;
}

QString LanguageDispatcher::translationsFolder() {
    const QString& chosen = chosenTranslationsFolder();
    return chosen.isEmpty() ? defaultTranslationsFolder() : chosen;
}

void LanguageDispatcher::removeTranslators() {
    // Qt holds plain pointers, so each translator is uninstalled before clear() destroys it. The
    // localizer is not in this list and stays installed.
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
    translators_.clear();
    installed_ = false;
}

void LanguageDispatcher::install(std::unique_ptr<QTranslator> translator) {
    // Moving the unique_ptr into the list does not move the translator itself, so the pointer
    // given to Qt stays valid.
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // Codes outside 1 to 3 fall back to Portuguese: 0 and 7 both become 1.
    const int wanted = (language >= 1 && language <= 3) ? language : 1;
    // active_ starts at 1, so without installed_ the first request for Portuguese would return
    // here and Qt's Portuguese texts would never be loaded.
    if (wanted == active_ && installed_)
        return;
    active_ = wanted;
    removeTranslators();
    // Set after removeTranslators, which clears it. It stays true even if no file loads, so the
    // same language is not tried again.
    installed_ = true;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + qtTranslationSuffix(active_),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        install(std::move(qt));
    if (active_ == 1) {
        // The interface texts are written in Portuguese. The last installed translator is asked first:
        // the localizer goes on top again.
        if (localizer_ != nullptr) {
            QCoreApplication::removeTranslator(localizer_);
            QCoreApplication::installTranslator(localizer_);
        }
        return;
    }
    // For Spanish and English the localizer stays below the files loaded here, so it still answers
    // those of Qt's texts that none of them translates.
    const QString suffix = qtTranslationSuffix(active_);
    const QDir folder(translationsFolder());
    // Sorting by name fixes the precedence: with compras_a_es.qm and compras_b_es.qm the second is
    // installed later and therefore asked first.
    const QStringList files = folder.entryList(
        {QStringLiteral("compras_*_") + suffix + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(file)))
            install(std::move(translator));
    }
}

// ---------------------------------------------------------------------------------------------------------

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), database1_(std::make_unique<db::Database>(QStringLiteral("Data_Base"))),
      readServer_(std::make_unique<db::ReadServer>(QStringLiteral("Data_Base"))),
      languages_(new LanguageDispatcher(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    languages_->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // Parameters and callbacks are set before the constructor does anything else with the
    // connection. The lambdas capture this, so they must not be called once the object is gone.
    database1_->setParams(designTimeParams());
    database1_->setAfterConnect(&TDataModule_Library::Database1AfterConnect);
    database1_->setAfterReset([this](db::Database& sender) { hostSessionAfterReset(sender); });
    readServer_->setAfterConnect([this](db::Database& sender) { readServerAfterConnect(sender); });
    database1_->setReadRouter(readServer_.get());
    applyReadServerParams();
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // The dispatcher is a child object and is deleted by QObject's destructor, after the members.
    // The localizer is a member and goes earlier, so the dispatcher has to forget it first.
    languages_->setLocalizer(nullptr);
    if (cxLocalizer_)
        QCoreApplication::removeTranslator(cxLocalizer_.get());
    // Closing an attached connection only detaches it: the host's session stays open.
    database1_->closeDataSets();
    database1_->close();
    // readServer_ is declared after database1_ and so destroyed before it; without this the
    // connection would keep a pointer to a destroyed router.
    database1_->setReadRouter(nullptr);
}

QString TDataModule_Library::translationFilePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = translationFilePath();
    // The file is optional: if it is missing or has no section, cxLocalizer_ stays null and Qt's
    // texts come from its own translations.
    if (!QFileInfo::exists(path))
        return;
    auto localizer = std::make_unique<IniTranslator>();
    if (!localizer->loadIni(path))
        return;
    QCoreApplication::installTranslator(localizer.get());
    cxLocalizer_ = std::move(localizer);
    languages_->setLocalizer(cxLocalizer_.get());
}

QStringList TDataModule_Library::designTimeParams() {
    // Where an own connection logs in comes from the deployment: QALTA_DATABASE (a libpq conninfo or a
    // service name) or libpq's own PG* environment, service and password files. No password lives here.
    QString server = qEnvironmentVariable("QALTA_DATABASE");
    // A bare word is taken as a service name: "prod" becomes "service=prod". Text with "=" is
    // already a conninfo and text with "://" a URI, so both pass unchanged, and an empty value
    // stays empty.
    if (!server.isEmpty() && !server.contains(QLatin1Char('=')) && !server.contains(QLatin1String("://")))
        server = QStringLiteral("service=") + server;
    return {
        QStringLiteral("SERVER NAME=") + server,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + qEnvironmentVariable("QALTA_DATABASE_USER"),
        QStringLiteral("DEFAULT COMPANY=1"),
        QStringLiteral("READ SERVER NAME=") + qEnvironmentVariable("QALTA_READ_DATABASE"),
    };
}

void TDataModule_Library::applyReadServerParams() {
    const QString server = database1_->paramValue(QStringLiteral("READ SERVER NAME")).trimmed();
    if (server.isEmpty()) {
        readServer_->configure({});
        return;
    }
    db::ReadServer::Limits limits;
    bool ok = false;
    const int maxLag = database1_->paramValue(QStringLiteral("READ SERVER MAX LAG")).toInt(&ok);
    // "500" allows half a second; designTimeParams has no such entry, so with its list the default
    // applies.
    limits.maxLag = std::chrono::milliseconds(ok && maxLag > 0 ? maxLag : kDefaultMaxLagMs);
    // A standby out of reach is left aside at once rather than after the system's connection timeout.
    readServer_->configure(
        {QStringLiteral("SERVER NAME=") + server,
         QStringLiteral("USER NAME=") + database1_->paramValue(QStringLiteral("USER NAME")),
         QStringLiteral("connect_timeout=2")},
        limits);
}

// The read server has a session of its own, so the company is asked from Database1's session and
// then set on sender. companySet_ would not do, as it is empty until SetEmpresa is called.
void TDataModule_Library::readServerAfterConnect(db::Database& sender) const {
    db::Query empresa(database1_->alias());
    empresa.sql() << QStringLiteral("select pkg_qalta.get_empresa() empresa");
    empresa.open();
    prepareSession(sender, empresa.fieldByName(QStringLiteral("empresa")).asFloat());
}

double TDataModule_Library::defaultCompany(const db::Database& database) {
    bool ok = false;
    // The text is read by Brazilian rules whatever the workstation's locale: "1,5" is one and a
    // half and "1.000" is a thousand. A missing or unreadable value gives company 1.
    const double company = QLocale(QLocale::Portuguese, QLocale::Brazil)
                               .toDouble(database.paramValue(QStringLiteral("DEFAULT COMPANY")), &ok);
    return ok ? company : 1.0;
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    prepareSession(sender, defaultCompany(sender));
}

void TDataModule_Library::hostSessionAfterReset(db::Database& sender) const {
    // The host's role and settings are the host's own login's; only the company is the session's state.
    db::Query q(sender.alias());
    q.sql() << QStringLiteral("CALL PKG_QALTA.SET_EMPRESA(:empresa)");
    q.param(QStringLiteral("empresa")).setFloat(companySet_.value_or(defaultCompany(sender)));
    q.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q;
    q.sql() << QStringLiteral("CALL PKG_QALTA.SET_EMPRESA(:empresa)");
    q.param(QStringLiteral("empresa")).setFloat(codigo_empresa);
    q.execSQL();
    // Recorded only after the call on the server: if execSQL throws, the earlier company stays
    // remembered and the read connection is kept.
    companySet_ = codigo_empresa;
    readServer_->dropConnection(); // it takes the new company when it logs in again
}

} // namespace qalta
