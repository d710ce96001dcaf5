#pragma once

// The module's application object and what it keeps for the module's windows.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QCoreApplication;

namespace qalta::module {

// The module's application object: owns the shared dialogs, the data module and every console, and
// destroys whatever it still owns when the module is unloaded.
class ModuleApplication : public QObject {
public:
    ModuleApplication();
    ~ModuleApplication() override;

    // Takes ownership of a top-level window (windows cannot be QObject children of a non-widget).
    void own(QWidget* window);
    // The hidden top-level window of the module, created on first use.
    QWidget* handleWindow();
    // Gives the module's locale (dd/mm/yyyy, decimal comma) to each window of the module, and to each
    // window opened over one, as it is first shown; the process's default locale stays the host's. Watches
    // the application object once, from load or from the first DBSync when the host created it later.
    void keepWindowLocale();

private:
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QWidget> handleWindow_;
    QObject* windowLocale_ = nullptr;
    QPointer<QCoreApplication> watchedApplication_;
};

} // namespace qalta::module
