/*
 * Shows one report page at a time in a scroll area. Navigation ends in showPage, which has the
 * document lay out enough pages, clamps the request and then updates canvas, status and listeners
 * in that order. Zoom changes and resizes go through relayout alone, which recomputes the scale
 * and gives it to the canvas. The canvas drops its image on each such call and renders a new one
 * at the next paint, so later repaints only copy pixels.
 */
#include "printing/ReportViewer.h"

#include "framework/Guard.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

namespace qalta::printing {

// Paints the current page, rendered once per page and zoom.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

    // Sizes the canvas for the page but draws nothing yet. A4 at 96 dpi and scale 1 is 794 pixels
    // wide, or 854 with the dead space on both sides.
    void show(ReportDocument* document, int page, double scale) {
        // A page that failed is tried again only when the user moves to another page.
        failed_ = failed_ && document == document_ && page == page_;
        document_ = document;
        page_ = page;
        scale_ = scale;
        image_ = QImage();
        const QSizeF paper = document != nullptr ? document->paperSize() : QSizeF();
        const QSize pagePixels(qRound(paper.width() / 25.4 * dpi()), qRound(paper.height() / 25.4 * dpi()));
        setFixedSize(pagePixels + QSize(2 * ReportViewer::deadSpace, 2 * ReportViewer::deadSpace));
        update();
    }

    // The horizontal resolution serves both directions, so the page keeps its proportions.
    double dpi() const { return logicalDpiX() * scale_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (document_ == nullptr || page_ < 1 || failed_) {
            return;
        }
        if (image_.isNull() && !render()) {
            return;
        }
        QPainter painter(this);
        painter.drawImage(QPoint(ReportViewer::deadSpace, ReportViewer::deadSpace), image_);
    }

private:
    // Drawing a page may lay out the rest of the report (a "page x of y"), where a row can fail. The
    // error goes to the guard once painting is over (a dialog must not open inside a paint event), unless
    // the document had already failed in front of the user; the page stays blank until it is shown
    // again instead of failing on every repaint.
    bool render() {
        // Must be read before renderPage, because a row failing in that call changes the answer.
        const bool alreadyReported = document_->failed();
        try {
            image_ = document_->renderPage(page_ - 1, dpi());
            return true;
        } catch (...) {
            failed_ = true;
            if (alreadyReported) {
                return false;
            }
            // The lambda holds the exception pointer by value, which keeps the error alive after
            // this handler has ended.
            QMetaObject::invokeMethod(
                this, [error = std::current_exception()] { guarded([&] { std::rethrow_exception(error); }); },
                Qt::QueuedConnection);
            return false;
        }
    }

    ReportDocument* document_ = nullptr;
    int page_ = 0;
    double scale_ = 1;
    QImage image_;
    bool failed_ = false;
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this)) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(canvas_);
    // The canvas fixes its own size from paper and zoom; the scroll area must not stretch it.
    setWidgetResizable(false);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setDocument(ReportDocument* document) {
    document_ = document;
    // Page 0 makes the first page of the new document count as a change, so pageChanged is sent
    // even when page 1 was showing before.
    page_ = 0;
    showPage(1);
}

void ReportViewer::firstPage() {
    showPage(1);
}
void ReportViewer::priorPage() {
    showPage(page_ - 1);
}
void ReportViewer::nextPage() {
    showPage(page_ + 1);
}

void ReportViewer::lastPage() {
    if (document_ != nullptr) {
        showPage(document_->pageCount());
    }
}

void ReportViewer::gotoPage(int absolutePage) {
    showPage(absolutePage);
}

void ReportViewer::showPage(int page) {
    if (document_ == nullptr) {
        return;
    }
    // May throw when a row fails; page_ is still untouched then, so the viewer stays on its
    // current page.
    const int available = document_->ensurePages(std::max(1, page));
    // Page 9 of a 3-page report becomes 3, and page 0 becomes 1. Without pages both bounds are 0,
    // and so is the result.
    const int target = std::clamp(page, std::min(1, available), available);
    const bool changed = target != page_;
    page_ = target;
    relayout();
    updateStatus();
    // Sent last, so a listener that asks for absolutePageNo gets the new page.
    if (changed) {
        emit pageChanged();
    }
}

// The total appears only once layout is complete. Asking pageCount for it here would force the
// whole report to be laid out.
void ReportViewer::updateStatus() {
    if (page_ == 0) {
        setStatus(QCoreApplication::translate("ReportViewer", "Relatório sem páginas"));
    } else if (document_->isComplete()) {
        setStatus(QCoreApplication::translate("ReportViewer", "Página %1 de %2")
                      .arg(page_)
                      .arg(document_->completePages()));
    } else {
        setStatus(QCoreApplication::translate("ReportViewer", "Página %1").arg(page_));
    }
}

void ReportViewer::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && document_ != nullptr) {
        updateStatus();
    }
}

double ReportViewer::scale() const {
    if (document_ == nullptr) {
        return 1;
    }
    // Uses the same base resolution as the canvas, so a computed fit matches the size it gives
    // itself.
    const QSizeF paper = document_->paperSize();
    const double dpi = canvas_->logicalDpiX();
    const double widthPx = paper.width() / 25.4 * dpi;
    const double heightPx = paper.height() / 25.4 * dpi;
    const QSize room = viewport()->size() - QSize(2 * deadSpace, 2 * deadSpace);
    // Room for the vertical scroll bar is set aside even when it is hidden, so its appearance does
    // not cover part of the page. The floor of 0.05 keeps the scale positive in a tiny window.
    const double byWidth = std::max(0.05, (room.width() - verticalScrollBar()->sizeHint().width()) / widthPx);
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return byWidth;
    case ZoomSetting::WholePage:
        // The tighter direction wins: for A4 at 96 dpi, a room of 840 by 674 pixels gives 1.06 by
        // width and 0.60 by height, so 0.60.
        return std::max(0.05, std::min(room.width() / widthPx, room.height() / heightPx));
    case ZoomSetting::Percentage:
        break;
    }
    return zoomPercentage_ / 100.0;
}

void ReportViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    relayout();
}

void ReportViewer::setZoomPercentage(int percentage) {
    // At least 1 percent, so that zero or a negative number cannot produce an empty page image.
    zoomPercentage_ = std::max(1, percentage);
    zoomSetting_ = ZoomSetting::Percentage;
    relayout();
}

void ReportViewer::relayout() {
    canvas_->show(document_, page_, scale());
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A fixed percentage does not depend on the window size, so the rendered image is kept.
    if (zoomSetting_ != ZoomSetting::Percentage) {
        relayout();
    }
}

void ReportViewer::setStatus(const QString& text) {
    // Setting the same text again sends no signal.
    if (text != status_) {
        status_ = text;
        emit statusChanged();
    }
}

void ReportViewer::print() {
    if (document_ != nullptr) {
        printHandler()(*document_, this);
    }
}

} // namespace qalta::printing
