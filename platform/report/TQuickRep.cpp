/*
 * Lays a report's bands out over the rows of a data source into pages of render items, and paints
 * those pages on an image, a PDF or a printer. TEngine keeps the state of a run: y is the next
 * free position on the last page, and the methods that place body bands and headers render a band,
 * emit its items there and move y down. Prepare drives the engine; the outputs call it when no
 * layout is ready, then read the pages. Adding or removing a band drops the ready state.
 */
#include "platform/report/TQuickRep.h"

#include "platform/core/Exception.h"
#include "platform/report/ReportPdfPadrao.h"
#include "platform/report/TQRPreview.h"
#include "platform/report/TReportDataSource.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// Slack in millimetres, so that rounding in a sum of band heights does not push a band that just
// fits to the next page.
constexpr double kEps = 1e-6;

TQuickRep::THandler& PreviewHandler()
{
    static TQuickRep::THandler handler;
    return handler;
}

TQuickRep::THandler& PrintHandler()
{
    static TQuickRep::THandler handler;
    return handler;
}
}  // namespace

// ---------------------------------------------------------------- TQRPage

QPageSize TQRPage::PageSize() const
{
    // ExactMatch keeps Qt from turning a custom sheet into a standard size that is merely close.
    if (PaperSize == QPageSize::Custom)
        return QPageSize(QSizeF(PaperWidth, PaperHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(PaperSize);
}

// The page as the PDF writer and the printer lay it out, so the bands are placed on the sheet that
// is printed (a custom sheet wider than tall stays so in portrait).
double TQRPage::Width() const
{
    return QPageLayout(PageSize(), Orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF())
        .fullRect(QPageLayout::Millimeter)
        .width();
}

double TQRPage::Height() const
{
    return QPageLayout(PageSize(), Orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF())
        .fullRect(QPageLayout::Millimeter)
        .height();
}

// ---------------------------------------------------------------- engine

struct TQuickRep::TEngine {
    explicit TEngine(TQuickRep& r) : report(r) {}

    TQuickRep& report;
    std::vector<TQRRenderItems> pages;
    bool prepared = false;
    bool preparing = false;
    QDateTime timestamp;

    // While preparing
    double y = 0;
    // False while the page holds only headers. PlaceFlow breaks the page for lack of room only
    // when this is true, so an indivisible band too tall for a fresh page does not ask for fresh
    // pages for ever.
    bool pageHasBody = false;
    // True while the title prints: StartPage then leaves out the column headers, which Run places
    // below the title.
    bool titlePending = false;
    int recordNumber = 0;
    const QVariantMap* closedRow = nullptr;

    std::vector<TQRBand*> BandsOf(TQRBandType type) const
    {
        std::vector<TQRBand*> out;
        for (const auto& b : report.bands_)
            if (b->BandType == type)
                out.push_back(b.get());
        return out;
    }

    double FooterReserve() const
    {
        double h = 0;
        for (TQRBand* b : BandsOf(rbPageFooter))
            if (b->Enabled)
                h += b->Height;
        return h;
    }

    // The footer space is held on every page, also on a last page that prints no footer. An A4
    // portrait sheet with a 10 mm margin and a 15 mm footer ends its body at 297 - 10 - 15 = 272.
    double BodyBottom() const { return report.Page.Height() - report.Page.BottomMargin - FooterReserve(); }

    // Gives nothing for a disabled band, which runs no events, or for one that BeforePrint
    // cancels, which gets AfterPrint with false. For a rendered band the caller owes AfterPrint
    // with true, once its items are on the page.
    std::optional<TQRBandOutput> Render(TQRBand* band, const TReportDataSource* source)
    {
        if (!band->Enabled)
            return std::nullopt;
        bool print = true;
        if (band->BeforePrint)
            band->BeforePrint(band, print);
        if (!print) {
            if (band->AfterPrint)
                band->AfterPrint(band, false);
            return std::nullopt;
        }
        TQRPrintContext context;
        context.Report = &report;
        context.BandSource = source;
        context.MainSource = report.DataSet;
        context.ClosedRow = closedRow;
        return band->Render(context);
    }

    // The band's items move onto the page: a page of a boleto holds hundreds of them, each with
    // its texts, font and picture, and a copy of each cost more than laying the band out.
    void Emit(TQRBandOutput&& out, double top)
    {
        TQRRenderItems& page = pages.back();
        // Grows at least twofold, since an exact reserve for each band could move the whole page's
        // items every time: with 90 items, room for 100 and 20 to come, it reserves 200.
        if (page.capacity() - page.size() < out.Items.size())
            page.reserve(std::max(page.size() + out.Items.size(), 2 * page.capacity()));
        for (TQRRenderItem& item : out.Items) {
            item.Translate(report.Page.LeftMargin, top);
            page.push_back(std::move(item));
        }
        out.Items.clear();
    }

    // Page header and column header: at the current position, no page check.
    void PlaceFixed(TQRBand* band)
    {
        auto out = Render(band, report.DataSet);
        if (!out)
            return;
        const double height = out->Height;
        Emit(std::move(*out), y);
        y += height;
        if (band->AfterPrint)
            band->AfterPrint(band, true);
    }

    void StartPage()
    {
        // Pages of one report hold about as many items as the one before.
        const size_t previous = pages.empty() ? 0 : pages.back().size();
        // Added before the headers are placed, since Emit writes to the last page and PageNumber
        // counts the pages.
        pages.emplace_back();
        pages.back().reserve(previous);
        y = report.Page.TopMargin;
        pageHasBody = false;
        if (pages.size() > 1 || report.Options.FirstPageHeader)
            for (TQRBand* b : BandsOf(rbPageHeader))
                PlaceFixed(b);
        if (!titlePending)
            for (TQRBand* b : BandsOf(rbColumnHeader))
                PlaceFixed(b);
    }

    void EndPage(bool last)
    {
        if (last && !report.Options.LastPageFooter)
            return;
        // Footers stack downwards from the end of the body, in steps of the same Height that
        // FooterReserve adds up. A cancelled one leaves its place to the next.
        double top = BodyBottom();
        for (TQRBand* b : BandsOf(rbPageFooter)) {
            auto out = Render(b, report.DataSet);
            if (!out)
                continue;
            Emit(std::move(*out), top);
            top += b->Height;
            if (b->AfterPrint)
                b->AfterPrint(b, true);
        }
    }

    void NewPage()
    {
        EndPage(false);
        StartPage();
    }

    // A band of the page's body: goes on the current page when it fits, else whole on a new one;
    // only a band taller than a page is cut, between lines of its growing texts.
    void PlaceFlow(TQRBand* band, const TReportDataSource* source)
    {
        // Rendered once, before any page break, so BeforePrint runs once even for a band that is
        // cut, and may still see the number of the page before the one the band lands on.
        auto rendered = Render(band, source);
        if (rendered) {
            TQRBandOutput out = std::move(*rendered);
            if (band->ForceNewPage && pageHasBody)
                NewPage();
            for (;;) {
                const double avail = BodyBottom() - y;
                if (out.Height <= avail + kEps) {
                    Mark(band);
                    const double height = out.Height;
                    Emit(std::move(out), y);
                    y += height;
                    pageHasBody = true;
                    break;
                }
                if (pageHasBody) {
                    // A row that wraps is read whole: it moves to the next page.
                    NewPage();
                    continue;
                }
                // Takes the lowest break that still fits: with breaks at 40, 80 and 120 and 100 mm
                // left, cut is 80, and the rest goes round the loop again on the next page. A cut
                // of 0 means that no break fits.
                double cut = 0;
                for (double b : out.Breaks)
                    if (b <= avail + kEps && b > cut)
                        cut = b;
                if (cut > kEps) {
                    Mark(band);
                    Split(out, cut);
                    NewPage();
                    continue;
                }
                if (!pageHasBody) {
                    // Taller than a page and not divisible: printed as far as the page goes.
                    Mark(band);
                    const double height = out.Height;
                    Emit(std::move(out), y);
                    y += height;
                    pageHasBody = true;
                    break;
                }
                NewPage();
            }
            if (band->AfterPrint)
                band->AfterPrint(band, true);
        }
        // Runs also for a band that was disabled or cancelled, so its sub-details can print
        // without it.
        PlaceSubDetails(band);
    }

    // Records where a band starts printing (its first part, when it is cut).
    void Mark(TQRBand* band)
    {
        if (band->PrintedPage >= 0)
            return;
        // The page is a 0-based index. PlaceFlow calls this before y moves on, so y is still the
        // band's top.
        band->PrintedPage = int(pages.size()) - 1;
        band->PrintedTop = y;
    }

    // Emits the part of out above cut on this page and keeps the rest in out.
    void Split(TQRBandOutput& out, double cut)
    {
        TQRBandOutput first;
        first.Height = cut;
        first.Items.reserve(out.Items.size());
        TQRBandOutput rest;
        rest.Height = out.Height - cut;
        rest.Items.reserve(out.Items.size());
        // Ends at cut and reaches far beyond the band on the other sides, so that only the lower
        // edge cuts. It is in band coordinates, like the items; Emit moves both.
        const QRectF keep(-10000, -10000, 20000, 10000 + cut);
        for (TQRRenderItem& item : out.Items) {
            const double top = item.Kind == TQRRenderItem::Line
                ? std::min(item.Segment.y1(), item.Segment.y2()) : item.Box.top();
            const double bottom = item.Kind == TQRRenderItem::Line
                ? std::max(item.Segment.y1(), item.Segment.y2()) : item.Box.bottom();
            // Items that start at or below the cut move up by it: with a cut of 80, a text at 85
            // lands at 5 in the rest. One that straddles the cut stays in first alone, clipped
            // there.
            if (top >= cut - kEps) {
                item.Translate(0, -cut);
                rest.Items.push_back(std::move(item));
            } else {
                if (bottom > cut + kEps)
                    item.Clip = item.Clip.isEmpty() ? keep : item.Clip.intersected(keep);
                first.Items.push_back(std::move(item));
            }
        }
        for (double b : out.Breaks)
            if (b > cut + kEps)
                rest.Breaks.push_back(b - cut);
        Emit(std::move(first), y);
        y += cut;
        pageHasBody = true;
        out = std::move(rest);
    }

    void PlaceSubDetails(TQRBand* master)
    {
        // A null master picks the bands without one. PlaceFlow calls back here for each sub-detail
        // it places, so they can nest.
        for (TQRBand* sub : BandsOf(rbSubDetail)) {
            if (sub->Master != master)
                continue;
            // Walking the report's own rows here would restart the report's loop.
            if (!sub->DataSet || sub->DataSet == report.DataSet) {
                PlaceFlow(sub, report.DataSet);
                continue;
            }
            for (sub->DataSet->First(); !sub->DataSet->Eof(); sub->DataSet->Next())
                PlaceFlow(sub, sub->DataSet);
        }
    }

    void PlaceDetails()
    {
        ++recordNumber;
        for (TQRBand* b : BandsOf(rbDetail))
            PlaceFlow(b, report.DataSet);
        PlaceSubDetails(nullptr);
    }

    void PlaceGroupFooters(size_t from, const QVariantMap& lastRow)
    {
        // When a group closes, the data source already stands on the next row or past the last, so
        // the footers get a copy of the closed row. Headers and footers of pages broken meanwhile
        // are rendered with it too.
        closedRow = lastRow.isEmpty() ? nullptr : &lastRow;
        // Inner groups close before outer ones: with 3 groups and from 1, footers 2 and 1 print
        // and group 0 stays open.
        for (size_t i = report.groups_.size(); i-- > from;)
            if (TQRBand* footer = report.groups_[i]->Footer)
                PlaceFlow(footer, report.DataSet);
        closedRow = nullptr;
    }

    void Run()
    {
        pages.clear();
        recordNumber = 0;
        // Mark records a place only while this is negative, so without the reset the places of the
        // run before would stay.
        for (const auto& b : report.bands_)
            b->PrintedPage = -1;
        closedRow = nullptr;
        timestamp = report.PrintDateTime.isValid() ? report.PrintDateTime : QDateTime::currentDateTime();

        bool print = true;
        if (report.BeforePrint)
            report.BeforePrint(&report, print);
        if (!print)
            return;
        TReportDataSource* data = report.DataSet;
        if (data) {
            data->First();
            // Leaves no pages at all, yet Prepare still counts the report as prepared.
            if (data->Eof() && !report.PrintIfEmpty)
                return;
        }

        titlePending = true;
        StartPage();
        for (TQRBand* b : BandsOf(rbTitle))
            PlaceFlow(b, data);
        titlePending = false;
        for (TQRBand* b : BandsOf(rbColumnHeader))
            PlaceFixed(b);

        const auto& groups = report.groups_;
        if (!data) {
            PlaceDetails();
        } else {
            std::vector<QVariant> keys(groups.size());
            QVariantMap lastRow;
            bool first = true;
            while (!data->Eof()) {
                // Finds the outermost group whose key changed; it and the groups inside it close
                // and open again, even if an inner key is equal. With groups by state and city, a
                // new city gives 1 and a new state 0. The keys after it are stored all the same,
                // for comparison with the next row.
                size_t changed = groups.size();
                for (size_t i = 0; i < groups.size(); ++i) {
                    const QVariant key = groups[i]->Key(*data);
                    if (changed == groups.size() && (first || key != keys[i]))
                        changed = i;
                    keys[i] = key;
                }
                if (!first && changed < groups.size())
                    PlaceGroupFooters(changed, lastRow);
                for (size_t i = changed; i < groups.size(); ++i)
                    if (groups[i]->Header)
                        PlaceFlow(groups[i]->Header, data);
                PlaceDetails();
                lastRow.clear();
                // Copied before Next, which leaves the row that the group footers still need.
                for (const QString& name : data->FieldNames())
                    lastRow.insert(name, data->FieldValue(name));
                first = false;
                data->Next();
            }
            // No change of key closes the last groups, so they close here, unless there was no
            // row.
            if (!first)
                PlaceGroupFooters(0, lastRow);
        }
        for (TQRBand* b : BandsOf(rbSummary))
            PlaceFlow(b, data);
        EndPage(true);
    }
};

// ---------------------------------------------------------------- TQuickRep

TQuickRep::TQuickRep(QObject* parent) : QObject(parent), engine_(std::make_unique<TEngine>(*this)) {}

TQuickRep::~TQuickRep() = default;

TQRBand* TQuickRep::AddBand(TQRBandType type, double height, const QString& name)
{
    // The vector holds pointers, so the returned band keeps its address as more are added, until
    // RemoveBand or the end of the report.
    bands_.push_back(std::make_unique<TQRBand>(this, type, height));
    bands_.back()->Name = name;
    engine_->prepared = false;
    return bands_.back().get();
}

// Groups nest in the order they are added, the first outermost. Without a footer height the footer
// band exists but is disabled.
TQRGroup* TQuickRep::AddGroup(const QString& expression, double headerHeight, double footerHeight,
                              const QString& name)
{
    auto group = std::make_unique<TQRGroup>();
    group->Name = name;
    group->Expression = expression;
    group->Header = AddBand(rbGroupHeader, headerHeight, name);
    group->Footer = AddBand(rbGroupFooter, footerHeight);
    group->Footer->Enabled = footerHeight > 0;
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

void TQuickRep::RemoveBand(TQRBand* band)
{
    // References go before the band is freed. A group that loses its bands still takes part in the
    // key comparison, and sub-details left without a master print after the detail bands.
    for (auto& g : groups_) {
        if (g->Header == band) g->Header = nullptr;
        if (g->Footer == band) g->Footer = nullptr;
    }
    for (auto& b : bands_)
        if (b->Master == band)
            b->Master = nullptr;
    std::erase_if(bands_, [band](const std::unique_ptr<TQRBand>& b) { return b.get() == band; });
    engine_->prepared = false;
}

TQRBand* TQuickRep::FindBand(TQRBandType type) const
{
    for (const auto& b : bands_)
        if (b->BandType == type)
            return b.get();
    return nullptr;
}

void TQuickRep::Prepare()
{
    // An event handler that calls Prepare during the layout returns here, or it would restart the
    // run under way.
    if (engine_->preparing)
        return;
    engine_->preparing = true;
    try {
        engine_->Run();
    } catch (...) {
        engine_->preparing = false;
        engine_->prepared = false;
        // Half-laid pages are dropped, so the next output after a failure lays the report out
        // again.
        engine_->pages.clear();
        throw;
    }
    engine_->preparing = false;
    engine_->prepared = true;
    if (AfterPrint)
        AfterPrint(this);
}

bool TQuickRep::Prepared() const { return engine_->prepared; }
int TQuickRep::PageCount() const { return int(engine_->pages.size()); }

const TQRRenderItems& TQuickRep::PageItems(int index) const
{
    if (index < 0 || index >= PageCount())
        throw Exception(QStringLiteral("Página %1 não existe no relatório.").arg(index + 1));
    return engine_->pages[size_t(index)];
}

int TQuickRep::PageNumber() const { return int(engine_->pages.size()); }
int TQuickRep::RecordNumber() const { return engine_->recordNumber; }

QDateTime TQuickRep::PrintTimestamp() const
{
    return engine_->timestamp.isValid() ? engine_->timestamp : QDateTime::currentDateTime();
}

void TQuickRep::PaintPage(QPainter& painter, int index, double dotsPerMm)
{
    if (!Prepared())
        Prepare();
    PaintReportItems(painter, PageItems(index), dotsPerMm, index + 1, PageCount());
}

QImage TQuickRep::PageImage(int index, int dotsPerInch)
{
    if (!Prepared())
        Prepare();
    // At 150 dpi this is about 5.9055 dots per millimetre, so an A4 portrait page becomes 1240 x
    // 1754 pixels.
    const double dpm = dotsPerInch / 25.4;
    QImage image(qRound(Page.Width() * dpm), qRound(Page.Height() * dpm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpm * 1000));
    image.setDotsPerMeterY(qRound(dpm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, index, dpm);
    return image;
}

void TQuickRep::ExportToPng(const QString& fileName, int index, int dotsPerInch)
{
    const QImage image = PageImage(index, dotsPerInch);
    // QSaveFile replaces fileName only on commit, so a failed save leaves an earlier file as it
    // was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
}

void TQuickRep::ExportToPdf(const QString& fileName)
{
    LoadReportFonts();
    if (!Prepared())
        Prepare();
    if (PageCount() == 0)
        throw Exception(QStringLiteral("O relatório não tem páginas para gravar em \"%1\".").arg(fileName));

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    // An exception from here skips commit, so an earlier file of that name stays.
    WritePdf(file, fileName);
    if (!file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
}

QByteArray TQuickRep::PdfBytes()
{
    LoadReportFonts();
    if (!Prepared())
        Prepare();
    if (PageCount() == 0)
        throw Exception(QStringLiteral("O relatório \"%1\" não tem páginas para gravar.").arg(ReportTitle));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WritePdf(buffer, ReportTitle);
    return bytes;
}

void TQuickRep::WritePdf(QIODevice& device, const QString& name)
{
    const QString fileName = name;
    // Pages in Arial need no embedded font: the PDF's standard faces draw them.
    QByteArray standard;
    // This builds the document in memory and does not get the device, so when it returns false
    // nothing has been written and the Qt writer below can start from the first byte.
    if (WriteStandardFontPdf(standard, PageCount(), [this](int i) -> const TQRRenderItems& { return PageItems(i); },
                             QSizeF(Page.Width(), Page.Height()), ReportTitle)) {
        if (device.write(standard) != standard.size())
            throw Exception(QStringLiteral("Não foi possível gravar o PDF \"%1\": %2").arg(fileName, device.errorString()));
        return;
    }
    {
        QPdfWriter writer(&device);
        constexpr int dpi = 1200;
        writer.setResolution(dpi);
        writer.setTitle(ReportTitle);
        writer.setCreator(QStringLiteral("Korvu"));
        // Margins are 0 because the items' positions already include the page's own.
        writer.setPageLayout(QPageLayout(Page.PageSize(),
                                         Page.Orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Exception(QStringLiteral("Não foi possível gerar o PDF \"%1\".").arg(fileName));
        for (int i = 0; i < PageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            PaintPage(painter, i, dpi / 25.4);
        }
        painter.end();
    }
}

void TQuickRep::Print(QPrinter& printer)
{
    LoadReportFonts();
    if (!Prepared())
        Prepare();
    if (PageCount() == 0)
        return;
    // Puts the painter's origin at the sheet's corner, where the items' coordinates start, and not
    // at the printable area's.
    printer.setFullPage(true);
    printer.setDocName(ReportTitle);
    printer.setPageLayout(QPageLayout(Page.PageSize(),
                                      Page.Orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    int from = 0;
    int to = PageCount() - 1;
    // The printer counts pages from 1, and 0 means no limit was set. In a report of 5 pages, a
    // range of 4 to 9 gives from 3 and to 4, so the last two pages print.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage() - 1, 0, to);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : to, from, to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível imprimir o relatório \"%1\".").arg(ReportTitle));
    const double dpm = printer.resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        PaintPage(painter, i, dpm);
    }
    painter.end();
}

TQuickRep::THandler TQuickRep::SetPreviewHandler(THandler handler)
{
    return std::exchange(PreviewHandler(), std::move(handler));
}

TQuickRep::THandler TQuickRep::SetPrintHandler(THandler handler)
{
    return std::exchange(PrintHandler(), std::move(handler));
}

void TQuickRep::Print()
{
    // The handler comes before Prepare and the check for pages, so it is called even for a report
    // that has none.
    if (PrintHandler()) {
        PrintHandler()(*this, nullptr);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, Copies));
    Print(printer);
}

void TQuickRep::Preview(QWidget* parent)
{
    // As in Print, the handler gets the report as it stands, perhaps not yet laid out.
    if (PreviewHandler()) {
        PreviewHandler()(*this, parent);
        return;
    }
    if (!Prepared())
        Prepare();
    if (PageCount() == 0)
        return;  // nothing to show, as nothing is printed
    TQRPreview preview(this, parent);
    if (PreviewSize.isValid())
        preview.resize(PreviewSize);
    if (!PreviewZoom.isEmpty())
        preview.SetZoomText(PreviewZoom);
    preview.exec();
}
