/*
 * Turns a banded report into pages of items placed in millimetres and draws those pages on any
 * QPainter. The constructor runs the beforePrint hooks, then a Paginator walks the row source
 * once, forward, one step at a time and only as far as the requested page; asking for the page
 * count forces the rest. Text is measured at one fixed resolution, and PagePainter scales the
 * measured glyphs to the device, so image and PDF share the same line breaks. The report and its
 * row source must outlive the document, because both are read while pages are still being laid
 * out.
 */
#include "printing/ReportDocument.h"

#include "printing/OutputError.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

namespace qalta::printing {

namespace {

constexpr double mmPerInch = 25.4;
// Text is measured at this resolution without hinting, so widths scale linearly to every device.
constexpr double referenceDpi = 1200;

QFont makeFont(const FontSpec& spec, double pointSize) {
    QFont font(resolvedFamily(spec.family));
    font.setPointSizeF(pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Hinting would round glyph advances to the pixel grid of one size, and widths would then no
    // longer scale evenly between resolutions.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Covers every member of FontSpec, for example Arial/14b for bold 14 point. A member added to
// FontSpec that affects widths must be added here too, or two different fonts would share one
// cache entry.
QString fontKey(const FontSpec& spec) {
    return spec.family + QLatin1Char('/') + QString::number(spec.points) + (spec.bold ? u"b" : u"") +
           (spec.italic ? u"i" : u"");
}

struct MeasuredLine {
    QList<QGlyphRun> runs; // positions in reference dots, baseline at the line's ascent
    double width = 0;      // mm
};

// Device-independent text measurement in millimetres.
class TextMetrics {
public:
    static double toMm(double dots) { return dots / referenceDpi * mmPerInch; }

    // The one-pixel image is never drawn on; it only carries the resolution that fonts and metrics
    // are measured for. Qt wants dots per metre, so 1200 dpi becomes 1200 / 25.4 * 1000, rounded
    // to 47244.
    TextMetrics() : device_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = qRound(referenceDpi / mmPerInch * 1000);
        device_.setDotsPerMeterX(dotsPerMeter);
        device_.setDotsPerMeterY(dotsPerMeter);
    }

    double lineHeight(const FontSpec& spec) { return toMm(metrics(spec).lineSpacing()); }
    double width(const FontSpec& spec, const QString& text) {
        return toMm(metrics(spec).horizontalAdvance(text));
    }

    // One line as the glyph runs measured here: drawing exactly these runs (scaled to the device) puts
    // every glyph where the wrap and the alignment measured it, on any device.
    MeasuredLine line(const FontSpec& spec, const QString& text) {
        QTextLayout layout(text, font(spec), &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine laid = layout.createLine();
        if (laid.isValid()) {
            laid.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        MeasuredLine out;
        if (laid.isValid()) {
            out.runs = laid.glyphRuns();
            out.width = toMm(laid.horizontalAdvance());
        }
        return out;
    }

    // Greedy word wrap; explicit line breaks and empty lines are kept, over-long words are split.
    QStringList wrap(const FontSpec& spec, const QString& text, double widthMm) {
        QStringList out;
        const QFontMetricsF& fm = metrics(spec);
        // The limit is in reference dots, like the advances it is compared with: a 25.4 mm box
        // allows 1200 dots.
        const double limit = widthMm / mmPerInch * referenceDpi;
        QString normalised = text;
        // The pair is replaced before the lone carriage return, otherwise one Windows line end
        // would count as two breaks and leave an empty line.
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
            wrapParagraph(fm, paragraph, limit, out);
        }
        return out;
    }

private:
    // Returns a reference into a std::map, whose nodes stay in place when other fonts are added,
    // so wrap can hold it for its whole run.
    const QFontMetricsF& metrics(const FontSpec& spec) {
        const QString key = fontKey(spec);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            it = cache_.emplace(key, QFontMetricsF(font(spec), &device_)).first;
        }
        return it->second;
    }

    static QFont font(const FontSpec& spec) { return makeFont(spec, spec.points); }

    static void wrapParagraph(const QFontMetricsF& fm, const QString& paragraph, double limit,
                              QStringList& out) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is taken even when it is too wide; the loop below then
            // splits it. Repeated spaces give empty words, which keep their space inside a line
            // but vanish at its start.
            if (fm.horizontalAdvance(candidate) <= limit || line.isEmpty()) {
                line = candidate;
            } else {
                out << line;
                line = word;
            }
            // Cuts off the longest prefix that fits, but at least one character, so every pass
            // shortens the line and the loop ends even for a very narrow box. With equal-width
            // characters and room for four, a ten-character word becomes pieces of 4, 4 and 2, and
            // the last piece goes on collecting the words that follow.
            while (fm.horizontalAdvance(line) > limit && line.size() > 1) {
                qsizetype fit = line.size() - 1;
                while (fit > 1 && fm.horizontalAdvance(line.left(fit)) > limit) {
                    --fit;
                }
                out << line.left(fit);
                line = line.mid(fit);
            }
        }
        // Also runs for an empty paragraph, which is how blank lines survive and why wrapping an
        // empty text gives one empty line.
        out << line;
    }

    QImage device_;
    std::map<QString, QFontMetricsF> cache_;
};

// Layout and painting use the same instance, so both measure alike and the metrics cache is shared
// across documents.
TextMetrics& textMetrics() {
    static TextMetrics metrics;
    return metrics;
}

struct LaidBand {
    std::vector<PlacedItem> items;
    double height = 0;
};

} // namespace

// A state machine that appends to the document's pages: Start opens the first page or ends at
// once, Rows handles one row per step, End writes the closing bands, and Done does nothing more.
// Working in steps lets a first page be shown without walking all rows. Heights and positions are
// in millimetres.
class ReportDocument::Paginator {
public:
    explicit Paginator(ReportDocument& doc)
        : doc_(doc), report_(doc.report_), source_(doc.report_.source()) {}

    bool done() const { return stage_ == Stage::Done; }
    bool pageOpen() const { return pageOpen_; }

    void step() {
        switch (stage_) {
        case Stage::Start:
            begin();
            break;
        case Stage::Rows:
            processRow();
            // The source advances only after its row is laid out, so during processRow it always
            // stands on the row being printed.
            if (!source_->next()) {
                stage_ = Stage::End;
            }
            break;
        case Stage::End:
            end();
            break;
        case Stage::Done:
            break;
        }
    }

private:
    enum class Stage { Start, Rows, End, Done };

    // Without rows the document has no pages at all, unless printIfEmpty is set; then it gets one
    // set of headers, the summary and the page footer, with no detail band.
    void begin() {
        hasRow_ = source_ != nullptr && source_->first();
        if (hasRow_) {
            startPage();
            stage_ = Stage::Rows;
        } else if (report_.printIfEmpty) {
            startPage();
            stage_ = Stage::End;
        } else {
            stage_ = Stage::Done;
        }
    }

    void end() {
        // Groups are opened only by rows, so an empty report has none to close.
        if (hasRow_) {
            closeGroupsFrom(0);
        }
        place(report_.summary, true);
        finishPage();
        stage_ = Stage::Done;
    }

    // The order matters: footers of ended groups are printed and their sums cleared before the new
    // row is added, so the row counts towards its own group. With groups year and month, a new
    // month returns level 1 and closes and reopens only the month; a new year returns level 0 and
    // closes month, then year, and opens year, then month.
    void processRow() {
        const int changed = firstChangedGroup();
        if (changed >= 0) {
            if (!firstRow_) {
                closeGroupsFrom(changed);
            }
            openGroupsFrom(changed);
        }
        // Cleared only after the group headers, because openGroupsFrom uses it to keep the first
        // row from starting a second page.
        firstRow_ = false;
        if (report_.detail.forceNewPage && bodyPlaced_) {
            breakPage();
        }
        place(report_.detail, true);
        accumulateSums();
    }

    // Gives the index of the outermost group whose key differs from the previous row, or -1 when
    // none does or there are no groups. Everything inside that group restarts too, even if its own
    // key stayed the same. A group without an expression has a constant empty key, so by itself it
    // breaks only on the first row.
    int firstChangedGroup() {
        std::vector<QVariant> keys;
        keys.reserve(report_.groups.size());
        for (const Group& g : report_.groups) {
            keys.push_back(g.expression ? g.expression(*source_) : QVariant());
        }
        int changed = -1;
        for (size_t i = 0; i < keys.size(); ++i) {
            // firstRow_ must be tested first, since groupKeys_ is still empty then and cannot be
            // indexed.
            if (firstRow_ || keys[i] != groupKeys_[i]) {
                changed = static_cast<int>(i);
                break;
            }
        }
        groupKeys_ = std::move(keys);
        return changed;
    }

    void closeGroupsFrom(int level) {
        // Innermost first, so that footers close in the reverse order of their headers.
        for (int i = static_cast<int>(report_.groups.size()) - 1; i >= level; --i) {
            const Band& footer = report_.groups[static_cast<size_t>(i)].footer;
            place(footer, true);
            for (const Element& e : footer.elements) {
                // Reset only after the footer is placed, since placing it reads the sums.
                sums_[&e] = 0;
            }
        }
    }

    void openGroupsFrom(int level) {
        for (size_t i = static_cast<size_t>(level); i < report_.groups.size(); ++i) {
            const Group& g = report_.groups[i];
            if (g.newPage && !firstRow_ && bodyPlaced_) {
                breakPage();
            }
            place(g.header, true);
        }
    }

    // Adds the current row to each Sum element in every group footer and in the summary. Outer
    // totals therefore come from the rows themselves, not from inner totals, and the summary,
    // which is never reset, covers the whole report. A value that does not convert to a number
    // counts as 0.
    void accumulateSums() {
        auto add = [this](const Band& band) {
            for (const Element& e : band.elements) {
                if (e.kind == ElementKind::Sum) {
                    sums_[&e] += source_->value(e.field).toDouble();
                }
            }
        };
        for (const Group& g : report_.groups) {
            add(g.footer);
        }
        add(report_.summary);
    }

    void startPage() {
        doc_.pages_.emplace_back();
        pageOpen_ = true;
        y_ = report_.margins.top();
        // The page footer's room is reserved in advance: on a 297 mm page with a 10 mm margin and
        // an 8 mm footer, rows must end at 279 mm.
        bodyBottom_ = doc_.paper_.height() - report_.margins.bottom() - report_.pageFooter.height;
        place(report_.pageHeader, false);
        place(report_.columnHeader, false);
        // Headers do not count as body. If they did, the first band on a page could ask for
        // another break and leave a page with headers alone.
        bodyPlaced_ = false;
    }

    void finishPage() {
        // The footer is pinned to the bottom of the paper, however far down the rows reached.
        y_ = doc_.paper_.height() - report_.margins.bottom() - report_.pageFooter.height;
        place(report_.pageFooter, false);
        pageOpen_ = false;
    }

    void breakPage() {
        finishPage();
        startPage();
    }

    // Puts a band at y_ and moves y_ below it. Bands with body set may break the page first; page
    // headers and footers pass false, which keeps startPage and finishPage from calling breakPage
    // again in a circle.
    void place(const Band& band, bool body) {
        if (!band.present()) {
            return;
        }
        if (body && band.forceNewPage && bodyPlaced_ && band.kind != BandKind::Detail) {
            breakPage();
        }
        LaidBand laid = layout(band);
        // A band taller than the page goes on an empty page and runs over, because breaking again
        // would never make it fit. The small tolerance keeps rounding from pushing out a band that
        // fits exactly. The layout is relative to the band, so it remains usable after the break.
        if (body && bodyPlaced_ && y_ + laid.height > bodyBottom_ + 1e-6) {
            breakPage();
        }
        const QPointF origin(report_.margins.left(), y_);
        // Taken after the possible break, which appends a page and makes that one the target.
        auto& items = doc_.pages_.back().items;
        for (PlacedItem& item : laid.items) {
            item.rect.translate(origin);
            items.push_back(std::move(item));
        }
        y_ += laid.height;
        bodyPlaced_ = bodyPlaced_ || body;
    }

    QString textOf(const Element& e) {
        switch (e.kind) {
        case ElementKind::Label:
            return e.text;
        case ElementKind::Field:
            // With no row a field prints blank instead of asking the source for a value.
            return hasRow_ ? source_->displayText(e.field, e.mask) : QString();
        case ElementKind::Expression:
            // Runs whenever there is a source, even one without rows, so an expression in a header
            // or summary must cope with having no current row.
            return e.expression && source_ != nullptr ? e.expression(*source_) : QString();
        case ElementKind::Sum:
            return formatNumber(sums_[&e], e.mask);
        default:
            return {};
        }
    }

    // Lays out one band: wrapped texts that stretch push down the elements below them and grow the band.
    LaidBand layout(const Band& band) {
        TextMetrics& tm = textMetrics();
        LaidBand laid;
        std::vector<PlacedItem> items;
        // Runs parallel to items: index i in both is the same element. Disabled elements enter
        // neither, so they take no room and push nothing.
        std::vector<const Element*> owners;
        for (const Element& e : band.elements) {
            if (!e.enabled) {
                continue;
            }
            PlacedItem item = baseItem(e);
            if (item.type == PlacedItem::Type::Text || item.type == PlacedItem::Type::System) {
                // A page number's text is known only when it is drawn, so layout fixes its line
                // height but no lines.
                item.lineHeight = tm.lineHeight(e.font);
                if (item.type == PlacedItem::Type::Text) {
                    layoutText(tm, e, item);
                }
            }
            items.push_back(std::move(item));
            owners.push_back(&e);
        }
        // Must follow text layout, which gives autoSize elements their real width, and must work
        // on the widths before anything is drawn.
        keepApart(items, owners);
        // Only what would be overlapped moves: a grown text pushes an element below it just clear of its
        // last line; a pushed element takes what it would now overlap along by its own shift, so the
        // rows under it keep their spacing. Two growing texts one above the other add up.
        std::vector<size_t> byTop(items.size());
        // Sorting by design top means everything above an element has its final place before the
        // element is looked at; the stable sort keeps the band's order for equal tops.
        std::iota(byTop.begin(), byTop.end(), size_t{0});
        std::stable_sort(byTop.begin(), byTop.end(), [&owners](size_t a, size_t b) {
            return owners[a]->rect.top() < owners[b]->rect.top();
        });
        std::vector<size_t> placed;
        double designBottom = 0;
        double grownBottom = 0;
        for (const size_t i : byTop) {
            const QRectF& design = owners[i]->rect;
            double shift = 0;
            for (const size_t above : placed) {
                const QRectF& aboveDesign = owners[above]->rect;
                const QRectF& aboveNow = items[above].rect;
                if (aboveDesign.bottom() > design.top() + 1e-6 || aboveNow.bottom() <= design.top() + 1e-6) {
                    continue; // beside it, or still clear of it
                }
                // Example: a text designed at 0 to 4 mm grows to 10. An element at 5 to 9 moves by
                // 10 - 5 = 5 to 10 to 14. One designed at 10 to 14 is clear of the text but not of
                // that element, so it takes the same shift of 5 and lands at 15 to 19.
                const bool grew = aboveNow.height() > aboveDesign.height() + 1e-6;
                shift = std::max(shift, grew ? aboveNow.bottom() - design.top()
                                             : aboveNow.top() - aboveDesign.top());
            }
            items[i].rect.translate(0, shift);
            placed.push_back(i);
            designBottom = std::max(designBottom, design.bottom());
            grownBottom = std::max(grownBottom, items[i].rect.bottom());
        }
        // The band grows by how far its lowest edge moved, not by how much a text grew: a text
        // going from 4 to 10 mm beside a 12 mm box adds nothing.
        const double maxExtra = std::max(0.0, grownBottom - designBottom);
        laid.height = band.height + maxExtra;
        // The fill goes in front of the other items because items are painted in list order, and
        // it uses the grown height so that it also covers wrapped text.
        if (band.background.isValid()) {
            PlacedItem fill;
            fill.type = PlacedItem::Type::Box;
            fill.rect = QRectF(0, 0, report_.printableWidth(), laid.height);
            fill.color = band.background;
            laid.items.push_back(std::move(fill));
        }
        for (PlacedItem& item : items) {
            laid.items.push_back(std::move(item));
        }
        return laid;
    }

    // Each element that stands before another ends its gap before the other begins, the other placed
    // first: a chain of them resolves from its right end, whatever the order of the band's elements.
    static void keepApart(std::vector<PlacedItem>& items, const std::vector<const Element*>& owners) {
        // Looks the neighbour up by name among the enabled elements; when it is absent, disabled
        // or the element itself, the element stays where it was designed.
        auto neighbourOf = [&](size_t i) -> std::optional<size_t> {
            if (owners[i]->standsBefore.isEmpty()) {
                return std::nullopt;
            }
            for (size_t j = 0; j < owners.size(); ++j) {
                if (j != i && owners[j]->name == owners[i]->standsBefore) {
                    return j;
                }
            }
            return std::nullopt;
        };
        // A chain is at most as long as the band; a cycle stops there too.
        for (size_t pass = 0; pass < items.size(); ++pass) {
            bool moved = false;
            for (size_t i = 0; i < items.size(); ++i) {
                if (const auto j = neighbourOf(i)) {
                    const double limit = items[*j].rect.left() - owners[i]->gapBefore;
                    // Moves only to the left and keeps the width. If the neighbour begins at 100
                    // with a gap of 2, an element ending at 105 is moved to end at 98, while one
                    // ending at 90 stays.
                    if (items[i].rect.right() > limit + 1e-9) {
                        items[i].rect.moveRight(limit);
                        moved = true;
                    }
                }
            }
            if (!moved) {
                break;
            }
        }
    }

    PlacedItem baseItem(const Element& e) {
        PlacedItem item;
        item.rect = e.rect;
        item.font = e.font;
        item.align = e.align;
        item.color = e.color;
        switch (e.kind) {
        case ElementKind::Line:
            item.type = PlacedItem::Type::Line;
            item.lineStyle = e.lineStyle;
            break;
        case ElementKind::Box:
            item.type = PlacedItem::Type::Box;
            item.color = e.fill;
            break;
        case ElementKind::Image:
            item.type = PlacedItem::Type::Image;
            item.image = e.image;
            item.imageMode = e.imageMode;
            break;
        case ElementKind::SystemValue:
            item.type = PlacedItem::Type::System;
            item.system = e.system;
            item.clip = !e.autoSize;
            // Dates become plain text here from the document's single timestamp, so all pages show
            // the same moment. Page numbers and counts stay System items, because they depend on
            // the page drawn and on the finished total.
            if (e.system == SystemValue::DateTime || e.system == SystemValue::Date) {
                item.type = PlacedItem::Type::Text;
                item.lines << doc_.printedAt_.toString(
                    e.system == SystemValue::Date ? u"dd/MM/yyyy" : u"dd/MM/yyyy HH:mm:ss");
            }
            break;
        default:
            item.type = PlacedItem::Type::Text;
            break;
        }
        return item;
    }

    void layoutText(TextMetrics& tm, const Element& e, PlacedItem& item) {
        // Dates already have their line from baseItem, and textOf would return an empty text for
        // them.
        if (e.kind != ElementKind::SystemValue) {
            const QString text = textOf(e);
            item.lines = e.wordWrap ? tm.wrap(e.font, text, e.rect.width()) : QStringList{text};
        }
        item.clip = !e.autoSize;
        if (e.autoSize) {
            double w = 0;
            for (const QString& line : item.lines) {
                w = std::max(w, tm.width(e.font, line));
            }
            // The left edge stays and the right edge moves, whatever the alignment.
            item.rect.setWidth(w);
        }
        const double textHeight = static_cast<double>(item.lines.size()) * item.lineHeight;
        if (!e.wordWrap) {
            return;
        }
        if (e.stretch) {
            item.rect.setHeight(std::max(e.rect.height(), textHeight));
        } else {
            // Only whole lines are kept, and at least one: a 10 mm box with 4 mm lines keeps two,
            // and a 3 mm box still shows one.
            const auto fit =
                std::max<qsizetype>(1, static_cast<qsizetype>((e.rect.height() + 1e-6) / item.lineHeight));
            if (item.lines.size() > fit) {
                item.lines = item.lines.mid(0, fit);
            }
        }
    }

    ReportDocument& doc_;
    Report& report_;
    RowSource* source_;
    Stage stage_ = Stage::Start;
    bool hasRow_ = false;
    bool firstRow_ = true;
    bool pageOpen_ = false;
    // Whether the open page already holds a body band. Automatic breaks require it, which prevents
    // pages without any body content.
    bool bodyPlaced_ = false;
    double y_ = 0;
    double bodyBottom_ = 0;
    std::vector<QVariant> groupKeys_;
    // Running totals keyed by element address, so elements must not be added, removed or moved in
    // the report while pages are being laid out.
    std::unordered_map<const Element*, double> sums_;
};

ReportDocument::ReportDocument(Report& report)
    : report_(report), paper_(report.paperSize()), printedAt_(QDateTime::currentDateTime()) {
    for (auto& hook : report_.beforePrint) {
        if (hook) {
            hook(report_);
        }
    }
    // Read again because a hook may have changed the orientation. The paginator is also created
    // after the hooks, since it copies the source pointer when it is built.
    paper_ = report_.paperSize();
    paginator_ = std::make_unique<Paginator>(*this);
}

// Defined here because destroying the paginator needs its full type, which exists only in this
// source file.
ReportDocument::~ReportDocument() = default;

bool ReportDocument::isComplete() const {
    return paginator_->done();
}

// Leaves out the page still being filled, since later rows may add to it and its footer is
// missing.
int ReportDocument::completePages() const {
    const auto all = static_cast<int>(pages_.size());
    return paginator_->pageOpen() ? all - 1 : all;
}

// May return less than count when the report ends earlier, and more when one step finishes several
// pages.
int ReportDocument::ensurePages(int count) {
    while (!paginator_->done() && completePages() < count) {
        step();
    }
    return completePages();
}

int ReportDocument::pageCount() {
    return ensurePages(std::numeric_limits<int>::max());
}

void ReportDocument::step() {
    // A row that failed half laid out cannot be laid out again: the document keeps its error.
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    try {
        paginator_->step();
    } catch (...) {
        // Kept so that every later step reports the same error. Pages completed before it can
        // still be drawn, because ensurePages takes no step when enough are ready.
        failure_ = std::current_exception();
        throw;
    }
}

// The index starts at 0; one beyond the last page makes at() throw std::out_of_range.
const PlacedPage& ReportDocument::page(int index) {
    ensurePages(index + 1);
    return pages_.at(static_cast<size_t>(index));
}

namespace {

// Draws placed items with two scales: sx_ and sy_ turn millimetres into device dots, fx_ and fy_
// turn reference dots into device dots. At 600 dpi these are about 23.62 and 0.5.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dpiX, double dpiY, std::vector<DrawnText>* drawn)
        : p_(painter), sx_(dpiX / mmPerInch), sy_(dpiY / mmPerInch), fx_(dpiX / referenceDpi),
          fy_(dpiY / referenceDpi), drawn_(drawn) {}

    QRectF px(const QRectF& mm) const {
        return {mm.x() * sx_, mm.y() * sy_, mm.width() * sx_, mm.height() * sy_};
    }

    void box(const PlacedItem& item) { p_.fillRect(px(item.rect), item.color); }

    void line(const PlacedItem& item) {
        const double widthMm = item.lineStyle == LineStyle::Thick ? 0.53 : 0.26;
        QPen pen(item.color.isValid() ? item.color : QColor(Qt::black), widthMm * sy_);
        pen.setStyle(item.lineStyle == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        // A flat cap ends the line exactly at its coordinates instead of running half a pen width
        // past them.
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        const QRectF r = px(item.rect);
        p_.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    }

    void image(const PlacedItem& item) {
        if (item.image.isNull()) {
            return;
        }
        const QRectF target = px(item.rect);
        if (item.imageMode == ImageMode::Stretch) {
            p_.drawImage(target, item.image);
            return;
        }
        // Converts dots per metre to dpi, with 96 assumed for an image that carries no resolution.
        // A 192 pixel wide image at 96 dpi is then drawn 50.8 mm wide, centred, and cut where it
        // exceeds its box.
        const double imageDpiX = item.image.dotsPerMeterX() > 0 ? item.image.dotsPerMeterX() * 0.0254 : 96.0;
        const double imageDpiY = item.image.dotsPerMeterY() > 0 ? item.image.dotsPerMeterY() * 0.0254 : 96.0;
        QSizeF natural(item.image.width() / imageDpiX * mmPerInch * sx_,
                       item.image.height() / imageDpiY * mmPerInch * sy_);
        QRectF placed(QPointF(), natural);
        placed.moveCenter(target.center());
        p_.save();
        p_.setClipRect(target);
        p_.drawImage(placed, item.image);
        p_.restore();
    }

    // Each line is drawn as the glyph runs measured at the reference resolution, scaled to the device:
    // the device's own (hinted, rounded) advances never decide where a glyph goes.
    void text(const PlacedItem& item, const QStringList& lines) {
        p_.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
        const QRectF r = px(item.rect);
        const double lineHeight = item.lineHeight * sy_;
        // The clip is at least as tall as the lines, so a 4 mm line in a 3 mm box is cut at the
        // sides but not at the bottom.
        const QRectF clip(r.left(), r.top(), r.width(), std::max(r.height(), lineHeight * lines.size()));
        if (item.clip) {
            p_.save();
            p_.setClipRect(clip);
        }
        double top = r.top();
        for (const QString& line : lines) {
            const MeasuredLine measured = textMetrics().line(item.font, line);
            const double width = measured.width * sx_;
            const QPointF origin(lineLeft(item.align, r, width), top);
            for (const QGlyphRun& run : measured.runs) {
                p_.drawGlyphRun(origin, onDevice(run));
            }
            if (drawn_ != nullptr) {
                // Recorded in device coordinates; an empty clip rectangle means that the text was
                // not clipped.
                drawn_->push_back(
                    {line, item.clip ? clip : QRectF(), QRectF(origin, QSizeF(width, lineHeight))});
            }
            top += lineHeight;
        }
        if (item.clip) {
            p_.restore();
        }
    }

private:
    static double lineLeft(Align align, const QRectF& r, double width) {
        switch (align) {
        case Align::Right:
            // A text wider than its box sticks out on the left here, so clipping removes its
            // beginning rather than its end.
            return r.right() - width;
        case Align::Center:
            return r.center().x() - width / 2;
        case Align::Left:
            break;
        }
        return r.left();
    }

    QGlyphRun onDevice(const QGlyphRun& measured) {
        QGlyphRun run = measured;
        QList<QPointF> positions = measured.positions();
        for (QPointF& at : positions) {
            at = QPointF(at.x() * fx_, at.y() * fy_);
        }
        run.setPositions(positions);
        run.setRawFont(deviceFont(measured.rawFont()));
        return run;
    }

    // The measured font at the device's size, made once per font and page.
    QRawFont deviceFont(const QRawFont& measured) {
        const QString key = measured.familyName() + QLatin1Char('/') + measured.styleName() +
                            QLatin1Char('/') + QString::number(measured.pixelSize());
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QRawFont font = measured;
            // An 8 point font measures about 133.3 pixels at 1200 dpi and becomes 66.7 at 600 dpi,
            // matching the scaled glyph positions.
            font.setPixelSize(measured.pixelSize() * fy_);
            it = fonts_.insert(key, font);
        }
        return *it;
    }

    QPainter& p_;
    double sx_;
    double sy_;
    double fx_;
    double fy_;
    std::vector<DrawnText>* drawn_;
    QHash<QString, QRawFont> fonts_;
};

// Both page-count kinds finish the layout of the whole document on first use, which may append
// pages or throw. Dates never arrive here, as layout has already turned them into text.
QString systemText(SystemValue value, int pageNumber, ReportDocument& doc) {
    switch (value) {
    case SystemValue::PageNumber:
        return QString::number(pageNumber);
    case SystemValue::PageCount:
        return QString::number(doc.pageCount());
    case SystemValue::PageOfCount:
        return QCoreApplication::translate("ReportDocument", "Página %1 de %2")
            .arg(pageNumber)
            .arg(doc.pageCount());
    default:
        return {};
    }
}

} // namespace

void ReportDocument::drawPage(QPainter& painter, int index, double dpiX, double dpiY,
                              std::vector<DrawnText>* drawn) {
    ensurePages(index + 1);
    PagePainter out(painter, dpiX, dpiY, drawn);
    painter.save();
    // Restored also when a page-count value fails to lay out the rest of the report.
    const std::unique_ptr<QPainter, void (*)(QPainter*)> saved(&painter, [](QPainter* p) { p->restore(); });
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Items are read by index: a page-count value may lay out further pages and grow pages_.
    const size_t count = pages_.at(static_cast<size_t>(index)).items.size();
    for (size_t i = 0; i < count; ++i) {
        const PlacedItem& item = pages_[static_cast<size_t>(index)].items[i];
        switch (item.type) {
        case PlacedItem::Type::Box:
            out.box(item);
            break;
        case PlacedItem::Type::Line:
            out.line(item);
            break;
        case PlacedItem::Type::Image:
            out.image(item);
            break;
        case PlacedItem::Type::Text:
            out.text(item, item.lines);
            break;
        case PlacedItem::Type::System: {
            const QString text = systemText(item.system, index + 1, *this);
            // Fetched again by index because systemText may have grown pages_ and left the item
            // reference dangling.
            out.text(pages_[static_cast<size_t>(index)].items[i], {text});
            break;
        }
        }
    }
}

QImage ReportDocument::renderPage(int index, double dpi, std::vector<DrawnText>* drawn) {
    // A4 upright at 96 dpi gives 794 by 1123 pixels.
    const QSize size(qRound(paper_.width() / mmPerInch * dpi), qRound(paper_.height() / mmPerInch * dpi));
    QImage img(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / mmPerInch * 1000);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined contents, and the pages themselves paint no paper background.
    img.fill(Qt::white);
    QPainter painter(&img);
    drawPage(painter, index, dpi, dpi, drawn);
    return img;
}

int writePdf(ReportDocument& document, const QString& path) {
    // Laying out every page first means that a failing row source throws before any output is
    // started, and an empty report returns 0 without writing.
    const int pages = document.pageCount();
    if (pages == 0) {
        return 0;
    }
    QPdfWriter writer(path);
    constexpr int resolution = 600;
    writer.setResolution(resolution);
    writer.setTitle(document.report().documentName);
    writer.setCreator(QStringLiteral("QALTA - Sistemas Corporativos"));
    // The margins are zero because item positions already include the report's own; a writer
    // margin would shift everything a second time.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.report().orientation,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw OutputError(fileRefusal(path));
    }
    for (int i = 0; i < pages; ++i) {
        // The writer starts with its first page open, so a new one is requested only from the
        // second page on.
        if (i > 0 && !writer.newPage()) {
            painter.end();
            throw OutputError(fileRefusal(path));
        }
        document.drawPage(painter, i, resolution, resolution);
    }
    if (!painter.end()) {
        throw OutputError(fileRefusal(path));
    }
    return pages;
}

} // namespace qalta::printing
