/*
 * Shows one report page at a time as an image on a label inside a scroll area. The setters change
 * the report, page or zoom, call Render and only then emit their signals, so listeners find the
 * new state already drawn. Pages count from 1, and 0 means there is none. In the two fitting modes
 * Render works out percentage_ itself, so Status gives the zoom really used.
 */
#include "framework/TppViewer.h"

#include "platform/report/TQuickRep.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

namespace {
constexpr double kMmPorPolegada = 25.4;
constexpr double kTelaDpi = 96;
}  // namespace

TppViewer::TppViewer(QWidget* parent) : QScrollArea(parent)
{
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("Pagina"));
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setMargin(DeadSpace);
    setWidget(pageLabel_);
    // The label keeps the size adjustSize gives it, so a page larger than the view scrolls instead
    // of being squeezed.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Window);
}

TppViewer::~TppViewer() = default;

// Prepare runs before PageCount is asked for the first page. A null report or one without pages
// leaves page 0, which Render draws as empty; both signals still go out.
void TppViewer::SetReport(TQuickRep* report)
{
    report_ = report;
    page_ = 0;
    if (report_) {
        report_->Prepare();
        page_ = report_->PageCount() > 0 ? 1 : 0;
    }
    Render();
    emit PageChange();
    emit StatusChange();
}

int TppViewer::PageCount() const { return report_ ? report_->PageCount() : 0; }

void TppViewer::GotoPage(int page)
{
    if (!report_ || PageCount() == 0)
        return;
    // In a report of 5 pages, 9 goes to page 5 and 0 to page 1; landing on the current page
    // neither redraws nor signals.
    const int clamped = qBound(1, page, PageCount());
    if (clamped == page_)
        return;
    page_ = clamped;
    Render();
    emit PageChange();
    emit StatusChange();
}

void TppViewer::SetZoomSetting(TppZoomSetting setting)
{
    setting_ = setting;
    Render();
    emit StatusChange();
}

void TppViewer::SetZoomPercentage(int percentage)
{
    // Leaving the fitting modes makes Render and resizeEvent keep the number given here.
    setting_ = zsPercentage;
    percentage_ = qBound(5, percentage, 800);
    Render();
    emit StatusChange();
}

QString TppViewer::Status() const
{
    if (!report_ || page_ == 0)
        return QStringLiteral("...");
    return QStringLiteral("Página %1 de %2 - Zoom %3%").arg(page_).arg(PageCount()).arg(percentage_);
}

// Negative increments scroll up; the bar itself holds the value within its range.
void TppViewer::ScrollVertical(int increments)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + increments * bar->singleStep());
}

void TppViewer::ScrollHorizontal(int increments)
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + increments * bar->singleStep());
}

void TppViewer::ScrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }

void TppViewer::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

// When the whole page fits, the bar's minimum and maximum are equal, so AtTop and AtBottom are
// both true.
bool TppViewer::AtTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }

bool TppViewer::AtBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

void TppViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Only the fitting modes depend on the window size; a fixed percentage needs no new image.
    if (setting_ != zsPercentage)
        Render();
}

void TppViewer::Render()
{
    pageLabel_->setMargin(DeadSpace);
    if (!report_ || page_ == 0) {
        pageLabel_->clear();
        pageLabel_->adjustSize();
        return;
    }
    // Page sizes are in millimetres: 210 mm gives about 794 pixels at 100%.
    const double widthPx = report_->Page.Width() / kMmPorPolegada * kTelaDpi;
    const double heightPx = report_->Page.Height() / kMmPorPolegada * kTelaDpi;
    // The room with no scroll bar shown, so that a bar that appears does not change the zoom.
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize room = size() - QSize(frame + 2 * DeadSpace, frame + 2 * DeadSpace);
    if (setting_ == zsPageWidth) {
        // The whole width without a horizontal bar: a page taller than the room leaves space
        // for the vertical one.
        percentage_ = qMax(5, int(room.width() * 100 / widthPx));
        // With a page of 210 x 297 mm, a room of 1000 x 700 and a bar of 17, the first try gives
        // 125%. The page is then about 1403 pixels high, so the bar's width is taken off and the
        // zoom becomes 123%.
        if (heightPx * percentage_ / 100 > room.height())
            percentage_ = qMax(5, int((room.width() - bar) * 100 / widthPx));
    }
    else if (setting_ == zsWholePage)
        percentage_ = qMax(5, int(qMin(room.width() / widthPx, room.height() / heightPx) * 100));
    // The zoom is applied as the resolution the page is drawn at, not by stretching an image: 125%
    // asks for 120 dpi.
    const int dpi = qMax(1, int(kTelaDpi * percentage_ / 100));
    // PageImage counts pages from 0, page_ from 1.
    pageLabel_->setPixmap(QPixmap::fromImage(report_->PageImage(page_ - 1, dpi)));
    pageLabel_->adjustSize();
}
