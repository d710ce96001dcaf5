#pragma once

// The report viewer: one page of a ReportDocument at a time inside a scroll box, drawn on demand at the
// chosen zoom. Later pages are laid out only when navigation reaches them.

#include <QScrollArea>

namespace qalta::printing {

class ReportDocument;
class PageCanvas;

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The document is not owned and must outlive its use here.
    void setDocument(ReportDocument* document);
    ReportDocument* document() const { return document_; }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int absolutePage);
    int absolutePageNo() const { return page_; } // 1-based; 0 with no pages

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);
    // Screen scale of the page actually in use (1.0 = 100 %).
    double scale() const;

    QString status() const { return status_; }
    // Print dialog (page range allowed), then the chosen pages to the printer.
    void print();

    static constexpr int deadSpace = 30;

signals:
    void pageChanged();
    void statusChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPage(int page);
    void relayout();
    void setStatus(const QString& text);
    // "Página x de y" for the page shown, in the current language.
    void updateStatus();

    ReportDocument* document_ = nullptr;
    PageCanvas* canvas_;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
};

} // namespace qalta::printing
