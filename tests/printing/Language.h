#pragma once

// Installs the module's compiled translations of one language (every compras_*_<code>.qm of the build)
// for the lifetime of the object; the open windows receive LanguageChange on install and on removal.

#include <QTranslator>
#include <memory>
#include <vector>

namespace qalta::printing::test {

class InstalledLanguage {
public:
    explicit InstalledLanguage(const QString& code);
    ~InstalledLanguage();
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;

    // How many translation files were installed (none means the build did not compile them).
    int files() const { return static_cast<int>(translators_.size()); }

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace qalta::printing::test
