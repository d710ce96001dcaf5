#pragma once

// The module's compiled translations of one language ("es", "en") installed for a scope, as a change of
// language does it: every open window receives LanguageChange, and again when the scope ends.

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTranslator>
#include <memory>
#include <vector>

namespace qalta::test {

class Language {
public:
    explicit Language(const QString& code) {
        const QDir folder(qEnvironmentVariable("QALTA_BINARY_DIR") + QStringLiteral("/translations"));
        for (const QString& file : folder.entryList({QStringLiteral("compras_*_%1.qm").arg(code)})) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(folder.filePath(file))) {
                QCoreApplication::installTranslator(translator.get());
                translators_.push_back(std::move(translator));
            }
        }
        deliver();
    }
    ~Language() {
        for (const auto& translator : translators_)
            QCoreApplication::removeTranslator(translator.get());
        deliver();
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    bool loaded() const { return !translators_.empty(); }

private:
    // The application posts LanguageChange to the windows; they get it now.
    static void deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace qalta::test
