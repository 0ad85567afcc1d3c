#pragma once

#include <QScrollArea>

class QLabel;
class TQuickRep;

enum TppZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

// The preview's page viewer: one page of a band report at a time, zoomed, with the scroll
// steps the preview's keys use.
class TppViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit TppViewer(QWidget* parent = nullptr);
    ~TppViewer() override;

    int DeadSpace = 30;  // pixels around the page

    void SetReport(TQuickRep* report);  // prepares it and shows its first page
    TQuickRep* Report() const { return report_; }

    int AbsolutePageNo() const { return page_; }  // 1-based; 0 without a report
    int PageCount() const;
    void GotoPage(int page);  // clamped to the report's pages
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    TppZoomSetting ZoomSetting() const { return setting_; }
    void SetZoomSetting(TppZoomSetting setting);
    int ZoomPercentage() const { return percentage_; }  // the zoom in effect
    void SetZoomPercentage(int percentage);

    QString Status() const;

    // Scrolling by increments of the scroll bars.
    void ScrollVertical(int increments);
    void ScrollHorizontal(int increments);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;

signals:
    void PageChange();
    void StatusChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render();

    TQuickRep* report_ = nullptr;
    QLabel* pageLabel_;
    int page_ = 0;
    TppZoomSetting setting_ = zsPageWidth;
    int percentage_ = 100;
};
