#pragma once

// Print options dialog base: a small fixed dialog with a tool bar (preview, print, leave) above the
// concrete dialog's filter fields.
//
// How to derive a report dialog:
//   1. Design the filter fields as a QWidget form in the dialog's own .ui file.
//   2. In the constructor: setObjectName("F_<Name>"); setupContent(ui); (puts the form into
//      contentArea(), takes its windowTitle as the caption and sizes the dialog).
//   3. Override B_VisualizaClick and/or B_ImprimeClick. The base runs them under a guard against a second
//      click while an action runs; `sender` is the button clicked (compare with B_Visualiza), so one
//      handler can serve both buttons.

#include <QDialog>
#include <memory>

class QMenu;
class QPrinter;
class QToolButton;

namespace Ui {
class TF_Print_Form;
}

namespace qalta::printing {

class TF_Print_Form : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    QWidget* contentArea() const;
    template <class ContentUi> void setupContent(ContentUi& content) {
        content.setupUi(contentArea());
        adoptContent();
    }

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;

    bool botaoClicado() const { return BotaoClicado; }

    // The guarded actions bound to the preview and print buttons.
    void ChamaVisualizaFilho(QObject* sender);
    void ChamaImprimeFilho(QObject* sender);
    void B_SairClick();
    // Shows the system print dialog with page-range selection.
    void B_ConfiguraClick();

protected:
    // The concrete dialog's actions; empty here.
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);

    virtual void FormShow();
    // Runs on every activation of the dialog, in the order of framework/ActivationOrder.h.
    virtual void FormActivate() {}
    // Enter moves to the next control (swallowed); in a data grid it moves the column (not swallowed).
    virtual bool FormKeyPress(QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A change of language translates the tool bar and the menu again; retranslate() then re-applies
    // every text the code sets. A dialog that sets texts of its own overrides it and calls this one last
    // (the caption comes from the content's title).
    void changeEvent(QEvent* event) override;
    virtual void retranslate();

private:
    void adoptContent();
    void runGuarded(QObject* sender, void (TF_Print_Form::*action)(QObject*));
    void buildPopupMenu();
    void watchKeys(QWidget* root);

    std::unique_ptr<Ui::TF_Print_Form> ui;
    std::unique_ptr<QPrinter> printer_;
    bool BotaoClicado = false;
};

} // namespace qalta::printing
