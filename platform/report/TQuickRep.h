#pragma once

#include "platform/report/TQRBand.h"
#include "platform/report/TQRRenderItem.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPageSize>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;
class QWidget;
class TReportDataSource;

enum TPrinterOrientation { poPortrait, poLandscape };

// Paper and margins, in millimetres.
struct TQRPage {
    QPageSize::PageSizeId PaperSize = QPageSize::A4;
    double PaperWidth = 0;   // with QPageSize::Custom: the sheet in portrait, mm
    double PaperHeight = 0;
    TPrinterOrientation Orientation = poPortrait;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;

    QPageSize PageSize() const;
    double Width() const;   // as printed (orientation applied)
    double Height() const;
    double PrintableWidth() const { return Width() - LeftMargin - RightMargin; }
    double PrintableHeight() const { return Height() - TopMargin - BottomMargin; }
};

struct TQROptions {
    bool FirstPageHeader = true;  // page header also on the first page
    bool LastPageFooter = true;   // page footer also on the last page
};

// A band report: bands of controls laid out over the rows of a data source into pages,
// then shown in a preview, printed, or written as PDF or PNG.
//
//   TQuickRep report;
//   report.DataSet = &rows;
//   auto* detail = report.AddBand(rbDetail, 5);
//   auto* name = detail->Add<TQRDBText>("QRDBText1");
//   name->DataField = "NOME"; name->Width = 80;
//   report.ExportToPdf("/tmp/lista.pdf");
class TQuickRep : public QObject {
public:
    explicit TQuickRep(QObject* parent = nullptr);
    ~TQuickRep() override;

    QString ReportTitle;  // print job, preview window, qrsReportTitle
    TQRPage Page;
    TQROptions Options;
    TReportDataSource* DataSet = nullptr;  // not owned; none: the detail bands print once
    bool PrintIfEmpty = true;              // a data source without rows still gives a page
    int Copies = 1;
    QDateTime PrintDateTime;               // date of issue; invalid: the time of Prepare
    QSize PreviewSize;                     // of the preview window; invalid: the window's own
    QString PreviewZoom;                   // one of TQRPreview::ZoomTexts(); empty: the first

    // Before anything is laid out; clearing PrintReport gives a report without pages.
    std::function<void(TQuickRep* Sender, bool& PrintReport)> BeforePrint;
    std::function<void(TQuickRep* Sender)> AfterPrint;

    TQRBand* AddBand(TQRBandType type, double height, const QString& name = {});
    TQRGroup* AddGroup(const QString& expression, double headerHeight, double footerHeight = 0,
                       const QString& name = {});
    void RemoveBand(TQRBand* band);
    const std::vector<std::unique_ptr<TQRBand>>& Bands() const { return bands_; }
    TQRBand* FindBand(TQRBandType type) const;  // the first of its type

    // Lays out every page; runs the events. The outputs prepare when not prepared yet; after
    // changing controls or rows, call Prepare again. A report without pages prints nothing,
    // shows no preview, and refuses to write a PDF (Exception).
    void Prepare();
    bool Prepared() const;
    int PageCount() const;
    const TQRRenderItems& PageItems(int index) const;
    int PageNumber() const;    // while preparing: the page being filled
    int RecordNumber() const;  // while preparing: the rows printed so far
    QDateTime PrintTimestamp() const;

    // Output. Pages are 0-based.
    void PaintPage(QPainter& painter, int index, double dotsPerMm);
    QImage PageImage(int index, int dotsPerInch = 150);
    void ExportToPng(const QString& fileName, int index, int dotsPerInch = 150);
    void ExportToPdf(const QString& fileName);  // vector text; throws Exception on failure
    QByteArray PdfBytes();                      // the same document, in memory
    void Print(QPrinter& printer);              // the printer's page range is honoured
    void Print();                               // the default printer (or the print handler)
    void Preview(QWidget* parent = nullptr);    // modal preview window (or the preview handler)

    // How Preview and Print() reach the user: the preview window and the default printer,
    // unless a handler is installed (tests and headless runs: record, or write a PDF).
    // Each setter returns the handler it replaces; an empty one restores the default.
    using THandler = std::function<void(TQuickRep& report, QWidget* parent)>;
    static THandler SetPreviewHandler(THandler handler);
    static THandler SetPrintHandler(THandler handler);

private:
    void WritePdf(QIODevice& device, const QString& name);
    struct TEngine;
    std::vector<std::unique_ptr<TQRBand>> bands_;
    std::vector<std::unique_ptr<TQRGroup>> groups_;
    std::unique_ptr<TEngine> engine_;
};
