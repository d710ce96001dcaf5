/*
 * Loads the matching files from the build's translations folder, keeps each translator that
 * installs alive while the application uses it, and removes them all before they are freed.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>

namespace qalta::printing::test {

InstalledLanguage::InstalledLanguage(const QString& code) {
    const QDir folder(qEnvironmentVariable("QALTA_BINARY_DIR") + QStringLiteral("/translations"));
    const QStringList names = folder.entryList({QStringLiteral("compras_*_%1.qm").arg(code)}, QDir::Files);
    for (const QString& name : names) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(name)) &&
            QCoreApplication::installTranslator(translator.get())) {
            translators_.push_back(std::move(translator));
        }
    }
    // Open windows get their LanguageChange through the event queue, so it is run here before the
    // caller looks at their texts.
    QCoreApplication::processEvents();
}

InstalledLanguage::~InstalledLanguage() {
    for (const auto& translator : translators_) {
        QCoreApplication::removeTranslator(translator.get());
    }
    QCoreApplication::processEvents();
}

} // namespace qalta::printing::test
