#pragma once

// Base windows of the module: TF_Global_Form (tool bar strip only) <- TF_Single_Form (close button, Esc,
// Enter navigation). Each comes in two families, 1 and 5, which differ in the strip's and the close
// button's look and in what Enter leaves alone; TF_Single_Form5 is the single form of family 5, and
// TF_Consult_Form5 (consultation buttons, CliqueTitulo) derives from it.
// Every base is a QDialog, so a window can be shown modally (exec(): closing ends the loop with
// Rejected) or modeless (show(): closing hides it).
//
// How to derive a window:
//   1. Design the window's own content as a QWidget form in its .ui file (its size is the client area
//      below the 37-pixel tool bar strip; its windowTitle becomes the caption).
//   2. In the constructor, after the base: setObjectName("F_<Name>"); setupContent(ui);
//      setupContent puts the content into contentArea() and sizes and titles the window.
//   3. Tool bar buttons: design them in the content .ui inside a QWidget with a horizontal layout (or
//      create them) and hand that widget to addToolBarWidget(); it lands after the inherited buttons.
//   4. Connect signals with qalta::connectGuarded; override FormShow/FormKeyPress (call the base first)
//      rather than the Qt events, which already run the handlers through the guard.
//   5. Grids: promote QTableView to qalta::framework::DBGrid or CxGrid (framework/Grids.h) so that the
//      Enter conventions know them.
//   6. Texts set in code: QCoreApplication::translate("<class name without namespace>", "..."), the
//      context uic gives the window's form (tr() would look them up under the namespaced name, which
//      lupdate does not see). A change of language: override changeEvent, call the base first, then
//      ui.retranslateUi(contentArea()) and set again the texts the code sets.

#include <QDialog>
#include <functional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QKeyEvent;

namespace qalta::framework {

class FormBase : public QDialog {
    Q_OBJECT
public:
    // The area below the tool bar strip that holds the window's own content.
    QWidget* contentArea() const { return Panel_Content; }
    // Appends a widget (a button, a divider or a group of them) to the tool bar after the buttons
    // already there.
    void addToolBarWidget(QWidget* widget);

    // Puts a content form (a uic Ui class designed on a QWidget) into contentArea(), takes its
    // windowTitle as the caption and sizes the window to the content plus the strip.
    template <class Ui> void setupContent(Ui& ui) {
        ui.setupUi(Panel_Content);
        adoptContent();
    }

    // Closes the window (a modal one ends its loop with Rejected; a modeless one is hidden).
    void B_SairClick();

    // Strip components, from the layout.
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    explicit FormBase(QWidget* parent);
    ~FormBase() override;

    // Takes the strip from the layout that setupUi just built; called by the direct bases.
    void attachStrip();
    void setFixedBorder(bool fixed) { fixedBorder_ = fixed; }
    // Re-applies texts that a base sets (its tool bar buttons, menus) when the language changes; runs in
    // the order added, so a derived base's texts come after those of the base below it.
    void addRetranslation(std::function<void()> retranslate);
    // A change of language re-applies the bases' texts; windows override it to re-translate their own
    // (call the base first, then ui->retranslateUi and the texts set in code).
    void changeEvent(QEvent* event) override;

    // Handlers of the shared events. Overrides call the base first, then do their own work.
    virtual void FormCreate();
    virtual void FormShow() {}
    // Runs on every activation of the window, in the order of framework/ActivationOrder.h.
    virtual void FormActivate() {}
    virtual void FormDestroy() {}

    // Key preview: the window sees every key press before the focused control does, through
    // FormKeyPress, which returns true to swallow the key.
    void setKeyPreview(bool enabled);
    virtual bool FormKeyPress(QKeyEvent* event);

    enum class Family { One, Five };
    // Enter navigation: Enter moves the focus to the next control and is swallowed; in a DBGrid it moves
    // the grid's column instead and the grid still gets the key. Family 5 leaves Enter to memos and to
    // the CxGrid. Other keys are left alone. Returns whether the key was swallowed.
    bool navigateOnEnter(QKeyEvent* event, Family family);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter never presses a default button here and Esc does nothing unless a base gives it a meaning.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void adoptContent();
    void centreOnScreen();

    QWidget* Panel_Content = nullptr;
    QHBoxLayout* toolBarLayout_ = nullptr;
    std::vector<std::function<void()>> retranslations_;
    int toolBarInsertAt_ = 0;
    bool fixedBorder_ = true;
    bool keyPreview_ = false;
    bool centred_ = false;
};

} // namespace qalta::framework
