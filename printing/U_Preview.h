#pragma once

// Preview window: one report page by page, with page navigation, a page field that also steers the
// page view from the keyboard, zoom, printing and a status line. Created by its caller for one report.

#include <QDialog>
#include <memory>

class QKeyEvent;
class QMenu;

namespace Ui {
class TF_Preview;
}

namespace qalta::printing {

class Report;
class ReportDocument;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally, maximised; returns when the window closes. The report stays the caller's.
    void Execute(Report& report);
    // The same without the modal loop (the window is shown and left open).
    void Open(Report& report);

    // The report engine's own preview: zoomed to the whole page. Both kinds save to a file (PDF offered
    // first, named after the report's title and the day).
    void setEngineMode();

    ReportDocument* document() const { return document_.get(); }
    bool executed() const { return Executed; }

    // Handlers.
    void FormShow();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent* event);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void KestroComboBox1Change();
    void B_ImprimeClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void prepare(Report& report);
    void buildPopupMenu();
    void buildSaveButton();
    // The texts the code sets (menu, save button, status line), in the current language.
    void retranslate();

    std::unique_ptr<Ui::TF_Preview> ui;
    std::unique_ptr<ReportDocument> document_;
    QMenu* PopupMenu1 = nullptr;
    bool Executed = false;
    bool engineMode_ = false;
};

} // namespace qalta::printing
