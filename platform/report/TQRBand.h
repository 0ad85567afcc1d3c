#pragma once

#include "platform/report/TQRPrintable.h"

#include <functional>
#include <memory>
#include <vector>

class TQuickRep;
class TReportDataSource;

enum TQRBandType {
    rbTitle,         // once, at the start, after the first page header
    rbPageHeader,    // at the top of each page
    rbColumnHeader,  // under the page header (and the title) on each page
    rbDetail,        // once per row
    rbGroupHeader,   // when a group starts (TQRGroup)
    rbGroupFooter,   // when a group ends
    rbSubDetail,     // after its Master band (or after each row's details), once per row of its DataSet or once
    rbSummary,       // once, at the end
    rbPageFooter,    // at the bottom of each page
};

class TQRBand {
public:
    TQRBand(TQuickRep* report, TQRBandType type, double height);
    ~TQRBand();
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;

    QString Name;
    TQRBandType BandType;
    double Height;  // mm; grows when a control stretches
    bool Enabled = true;
    bool ForceNewPage = false;  // start on a new page (when the page already has content)
    TQRFrame Frame;

    // Sub-detail bands: the band after which they print (none: after each row's detail
    // bands) and their own rows (none: print once).
    TQRBand* Master = nullptr;
    TReportDataSource* DataSet = nullptr;

    // Runs before each print of the band; may change controls, or clear PrintBand to skip it.
    std::function<void(TQRBand* Sender, bool& PrintBand)> BeforePrint;
    // Where the last Prepare put the band: 0-based page (-1: not printed) and top, mm.
    int PrintedPage = -1;
    double PrintedTop = 0;
    std::function<void(TQRBand* Sender, bool BandPrinted)> AfterPrint;

    template <class T>
    T* Add(const QString& name = {})
    {
        auto control = std::make_unique<T>();
        T* raw = control.get();
        raw->Name = name;
        Adopt(std::move(control));
        return raw;
    }
    void Remove(TQRPrintable* control);  // frees it
    // Controls are drawn in their order: the last one lies in front.
    void BringToFront(TQRPrintable* control);
    void SendToBack(TQRPrintable* control);
    const std::vector<std::unique_ptr<TQRPrintable>>& Controls() const { return controls_; }
    TQRPrintable* FindControl(const QString& name) const;

    TQuickRep* Report() const { return report_; }
    double Width() const;  // the page's printable width, mm
    // Right edge of the rightmost enabled control, 0 when there is none.
    double RightmostControl() const;

    // Lays the band out for one print.
    TQRBandOutput Render(TQRPrintContext& context);

private:
    void Adopt(std::unique_ptr<TQRPrintable> control);

    TQuickRep* report_;
    std::vector<std::unique_ptr<TQRPrintable>> controls_;
    size_t lastItemCount_ = 0;  // items of the last print: the next one's storage
};

// A group of rows with the same key: its header prints when the key changes, its footer
// when the group ends.
class TQRGroup {
public:
    QString Name;
    QString Expression;  // the field whose value is the key
    std::function<QVariant(const TReportDataSource& row)> KeyFunction;  // used instead when set
    TQRBand* Header = nullptr;
    TQRBand* Footer = nullptr;

    QVariant Key(const TReportDataSource& row) const;
};
