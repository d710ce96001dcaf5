#pragma once

// The module's one non-visual container: the database connection Database1 (alias "Data_Base") on which
// every query runs, the language dispatcher and the translator of the toolkit's built-in texts.

#include <QHash>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>
#include <vector>

namespace qalta {
namespace db {
class Database;
class ReadServer;
} // namespace db

// Answers the toolkit's built-in texts (standard buttons, edit menus, print dialog) from the optional
// "traducaodevexpress.ini" beside the host's executable. The file holds one [section] per language with
// lines "Source text=Translation" or "Context|Source text=Translation"; the second section is used, or
// the last when the file has fewer. Only Qt's own texts are answered (contexts named after Qt's classes:
// "QPlatformTheme", "QLineEdit", "QPrintDialog"...): an entry never renames the module's own texts.
class IniTranslator : public QTranslator {
public:
    bool loadIni(const QString& path);
    bool isEmpty() const override { return entries_.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    // A context of Qt's own classes: "Q" and a capital letter.
    static bool isQtContext(const char* context);

private:
    QHash<QString, QString> entries_;
};

// Languages of the interface: 1 Portuguese (source texts), 2 Spanish, 3 English. Each language installs
// Qt's own translation ("qtbase_<pt_BR|es|en>", for the standard dialogs and buttons); Spanish and English
// also install the module's translations (every "compras_*_<es|en>.qm" of its translations folder).
// Installing them re-translates open windows. In Portuguese the deployment's own wordings of Qt's texts
// (the localizer, see IniTranslator) go before Qt's Portuguese.
class LanguageDispatcher : public QObject {
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;
    int activeLanguage() const { return active_; }
    void setActiveLanguage(int language);
    // The installed translator that Portuguese puts before Qt's Portuguese (not owned; null for none).
    void setLocalizer(QTranslator* localizer) { localizer_ = localizer; }
    static QString languageName(int language);
    // The suffix of Qt's translation files for the language: "pt_BR", "es" or "en".
    static QString qtTranslationSuffix(int language);
    // "translations" beside the module's own file (the shared library, or the program it is linked into).
    static QString defaultTranslationsFolder();
    // Where the module's .qm files are read from; tests point it at their build.
    static void setTranslationsFolder(const QString& folder);
    static QString translationsFolder();

private:
    void removeTranslators();
    void install(std::unique_ptr<QTranslator> translator);

    int active_ = 1;
    bool installed_ = false;
    QTranslator* localizer_ = nullptr;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

class TDataModule_Library : public QObject {
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database& Database1() const { return *database1_; }
    // The hot standby that takes Database1's read-only work, when the parameter list names one.
    db::ReadServer& readServer() const { return *readServer_; }
    // Sets the read server from Database1's parameter list: "READ SERVER NAME" (a conninfo, as "SERVER
    // NAME"; absent or empty: none) and "READ SERVER MAX LAG" (milliseconds its replay may be behind).
    void applyReadServerParams();
    LanguageDispatcher& siLangDispatcher_Main() const { return *languages_; }
    void SetEmpresa(double codigo_empresa);

    // Runs on every connection that the module opens by itself (never on the host's attached one).
    static void Database1AfterConnect(db::Database& sender);
    // Runs on the read server's connection: the role and settings of Database1AfterConnect, and
    // Database1's current company.
    void readServerAfterConnect(db::Database& sender) const;
    // Runs on the host's connection once the module logged it in again after losing it: the company it
    // had (the last SetEmpresa's, else the host's "DEFAULT COMPANY").
    void hostSessionAfterReset(db::Database& sender) const;
    // The design-time parameter list: from the deployment settings in the environment, never a password.
    static QStringList designTimeParams();
    static QString translationFilePath();

private:
    void DataModuleCreate();
    static double defaultCompany(const db::Database& database);

    std::unique_ptr<db::Database> database1_;
    std::unique_ptr<db::ReadServer> readServer_;
    LanguageDispatcher* languages_;
    std::unique_ptr<IniTranslator> cxLocalizer_;
    std::optional<double> companySet_;
};

// The instance created at load; null before load and after LibExit.
TDataModule_Library* DataModule_Library();
void setDataModule_Library(TDataModule_Library* instance);

} // namespace qalta
