/*
 * Builds the dialogs and data module shared across the module, and tears them down in two stages.
 * createSharedObjects has to run first: it fills the entries of framework::sharedDialogs(), and
 * installErrorDialog copies its F_Erro entry from there. releaseSharedObjects then empties all but
 * one of those entries, and releaseRemainingSharedObjects empties the last. The console functions
 * at the end keep no state here.
 */
#include "module/SharedObjects.h"

#include "core/DataModule_Library.h"
#include "framework/Erro.h"
#include "framework/Guard.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal5Report.h"
#include "framework/Shared.h"
#include "module/ModuleApplication.h"
#include "printing/PrintHandler.h"
#include "printing/ProcessarContabilizacaoInconsistenciaReport.h"
#include "printing/ReportOutput.h"
#include "purchasing/Solicitacao_Compra_Direta.h"

namespace qalta::module {

namespace {
// Empties the entry before the object goes, so that nobody reaches a dialog being destroyed.
template <class T> void release(QPointer<T>& entry) {
    // The pointer is copied out before clear() forgets it. A null entry deletes nothing, so
    // releasing the same entry twice is harmless.
    T* object = entry.data();
    entry.clear();
    delete object;
}

// The dialog is built without a parent, so own() is what ties its lifetime to the owner.
template <class T> T* created(ModuleApplication& owner, const char* name) {
    auto* dialog = new T;
    dialog->setObjectName(QString::fromLatin1(name));
    owner.own(dialog);
    return dialog;
}

// A workstation without printers (or a batch run) sets QALTA_PDF_DIR: "print" then files each report there
// as "<title> <date>.pdf" instead of opening the print dialog.
void installPdfFolderPrinting() {
    const QString folder = qEnvironmentVariable("QALTA_PDF_DIR");
    if (folder.isEmpty()) {
        return;
    }
    // The folder is captured by value because the handler is kept after this function has
    // returned.
    printing::setPrintHandler([folder](printing::ReportDocument& document, QWidget*) {
        printing::writePdfInto(document, folder);
        return true;
    });
}

} // namespace

void createSharedObjects(ModuleApplication& owner) {
    auto& shared = framework::sharedDialogs();
    shared.F_PesquisaGlobal = created<framework::TF_PesquisaGlobal>(owner, "F_PesquisaGlobal");
    shared.F_PesquisaGlobal2 = created<framework::TF_PesquisaGlobal2>(owner, "F_PesquisaGlobal2");
    shared.F_PesquisaGlobal5 = created<framework::TF_PesquisaGlobal5>(owner, "F_PesquisaGlobal5");
    shared.F_PesquisaGlobal5Report =
        created<framework::TF_PesquisaGlobal5Report>(owner, "F_PesquisaGlobal5Report");
    shared.F_Erro = created<framework::TF_Erro>(owner, "F_Erro");
    printing::installInconsistenciaPrinting(); // the list's "&Imprime"
    installPdfFolderPrinting();
    // The owner is the parent, yet releaseSharedObjects may still delete the data module earlier:
    // a QObject leaves its parent's child list when destroyed, so it is not deleted twice.
    setDataModule_Library(new TDataModule_Library(&owner));
}

void releaseSharedObjects() {
    auto& shared = framework::sharedDialogs();
    release(shared.F_PesquisaGlobal);
    release(shared.F_PesquisaGlobal2);
    release(shared.F_PesquisaGlobal5);
    // The handler is removed while its dialog still exists. On a repeated call the entry is null
    // and the handler is left alone.
    if (!shared.F_Erro.isNull())
        setUnhandledErrorHandler({});
    release(shared.F_Erro);
    TDataModule_Library* dataModule = DataModule_Library();
    // The global pointer is reset before the delete, so code running during the destruction cannot
    // fetch the dying data module.
    setDataModule_Library(nullptr);
    delete dataModule;
}

void releaseRemainingSharedObjects() {
    release(framework::sharedDialogs().F_PesquisaGlobal5Report);
}

void installErrorDialog() {
    // The handler holds its own QPointer, which turns null when the dialog is destroyed, not when
    // the shared entry is cleared.
    QPointer<framework::TF_Erro> dialog = framework::sharedDialogs().F_Erro;
    setUnhandledErrorHandler([dialog](const std::exception& error) {
        if (dialog)
            dialog->Translate(error);
    });
}

QWidget* createConsole(const Configuracao& configuracao) {
    return new purchasing::TF_Solicitacao_Compra_Direta(configuracao);
}

void showConsoleModal(QWidget* console) {
    // The cast is not checked at run time, so the console passed in must be a QDialog. exec()
    // returns only once it is closed.
    static_cast<QDialog*>(console)->exec();
}

void showConsoleModeless(QWidget* console) {
    console->show();
}

} // namespace qalta::module
