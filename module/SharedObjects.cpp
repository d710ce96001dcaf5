#include "module/SharedObjects.h"

#include "module/DataModule_Library.h"
#include "module/Module.h"
#include "purchasing/Solicitacao_Compra_Direta.h"

namespace qalta::module {

void createSharedObjects(ModuleApplication& owner) {
    setDataModule_Library(new TDataModule_Library(&owner));
}

void releaseSharedObjects() {
    TDataModule_Library* dataModule = DataModule_Library();
    setDataModule_Library(nullptr);
    delete dataModule;
}

void releaseRemainingSharedObjects() {}

void installErrorDialog() {}

QWidget* createConsole() { return new purchasing::TF_Solicitacao_Compra_Direta; }

void showConsoleModal(QWidget* console) { static_cast<QDialog*>(console)->exec(); }

void showConsoleModeless(QWidget* console) { console->show(); }

} // namespace qalta::module
