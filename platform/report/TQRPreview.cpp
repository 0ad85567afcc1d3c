/*
 * Shows a prepared report one page at a time in a scroll area, driven by a tool bar and the
 * keyboard. Page changes from buttons, page box and keys go through ShowPage, which clamps the
 * number into page_ and refreshes the status. Zoom choices and size changes go through ApplyZoom,
 * which turns zoomText_ into the factor zoom_. Both hand page and zoom to the page view, which
 * asks the report to paint.
 */
#include "platform/report/TQRPreview.h"

#include "platform/core/Exception.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// 96 / 25.4 is about 3.78 pixels per mm, so a page 210 mm wide takes 794 pixels at zoom 1.
constexpr double kScreenDotsPerMm = 96 / 25.4;
}

class TQRPreview::TPageView : public QWidget {
public:
    TPageView(TQuickRep* report, QWidget* parent) : QWidget(parent), report_(report) {}

    void SetPage(int index, double zoom)
    {
        index_ = index;
        zoom_ = zoom;
        setFixedSize(qRound(report_->Page.Width() * kScreenDotsPerMm * zoom),
                     qRound(report_->Page.Height() * kScreenDotsPerMm * zoom));
        // Another page at the same zoom leaves the size unchanged, and without this call the old
        // page would stay on screen.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // A report without pages still gets index 0; the check leaves a blank white sheet then.
        if (index_ >= 0 && index_ < report_->PageCount())
            report_->PaintPage(painter, index_, kScreenDotsPerMm * zoom_);
    }

private:
    TQuickRep* report_;
    int index_ = 0;
    double zoom_ = 1;
};

// ApplyZoom and eventFilter compare named entries by their exact text, so a changed text must
// change there too.
QStringList TQRPreview::ZoomTexts()
{
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

TQRPreview::TQRPreview(TQuickRep* report, QWidget* parent) : QDialog(parent), report_(report)
{
    // Must come before the controls are built: the page box takes its range from the page count
    // here, once.
    if (!report_->Prepared())
        report_->Prepare();
    setWindowTitle(report_->ReportTitle.isEmpty() ? QStringLiteral("Visualização") : report_->ReportTitle);
    resize(900, 700);

    auto button = [this](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    B_Imprime = button(QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_SalvarPDF = button(QStringLiteral("Salvar &PDF"), QStringLiteral("Salvar o relatório em PDF"));
    B_Primeira = button(QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = button(QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = button(QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = button(QStringLiteral(">|"), QStringLiteral("Última página"));
    B_Sair = button(QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    E_Pagina = new QSpinBox(this);
    E_Pagina->setToolTip(QStringLiteral("Ir para a página ..."));
    E_Pagina->setAlignment(Qt::AlignCenter);
    E_Pagina->setRange(1, std::max(1, PageCount()));
    // The new value is reported only when editing ends, so typing 12 does not show page 1 on the
    // way.
    E_Pagina->setKeyboardTracking(false);
    E_Pagina->installEventFilter(this);

    C_Zoom = new QComboBox(this);
    C_Zoom->setToolTip(QStringLiteral("Zoom"));
    C_Zoom->addItems(ZoomTexts());

    L_Status = new QLabel(this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(B_Imprime);
    tools->addWidget(B_SalvarPDF);
    tools->addSpacing(12);
    tools->addWidget(B_Primeira);
    tools->addWidget(B_Anterior);
    tools->addWidget(new QLabel(QStringLiteral("Paginação"), this));
    tools->addWidget(E_Pagina);
    tools->addWidget(B_Proxima);
    tools->addWidget(B_Ultima);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    tools->addWidget(C_Zoom);
    tools->addStretch();
    tools->addWidget(L_Status);
    tools->addWidget(B_Sair);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new TPageView(report_, scroll_);
    scroll_->setWidget(view_);
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);

    connect(B_Imprime, &QToolButton::clicked, this, [this] { PrintReport(); });
    connect(B_SalvarPDF, &QToolButton::clicked, this, [this] { SavePdf(); });
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Primeira, &QToolButton::clicked, this, [this] { ShowPage(1); });
    connect(B_Anterior, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(B_Proxima, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(B_Ultima, &QToolButton::clicked, this, [this] { ShowPage(PageCount()); });
    connect(E_Pagina, &QSpinBox::valueChanged, this, [this](int v) { ShowPage(v); });
    connect(C_Zoom, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        SetZoomText(t);
        // Gives the focus back to the page box, so the paging keys turn pages instead of changing
        // the zoom entry.
        E_Pagina->setFocus();
    });

    // Called directly because the list already stands on this entry and sends no signal; view_
    // must exist by now.
    SetZoomText(ZoomTexts().first());
    ShowPage(1);
}

TQRPreview::~TQRPreview() = default;

int TQRPreview::PageCount() const { return report_->PageCount(); }

void TQRPreview::ShowPage(int page)
{
    // std::clamp needs its upper bound not below the lower one, hence at least 1 even for an empty
    // report. Of 5 pages, 0 gives 1 and 9 gives 5.
    page_ = std::clamp(page, 1, std::max(1, PageCount()));
    if (E_Pagina->value() != page_) {
        // Without the blocker, setValue would emit valueChanged and call ShowPage again from
        // inside itself.
        const QSignalBlocker block(E_Pagina);
        E_Pagina->setValue(page_);
    }
    view_->SetPage(page_ - 1, zoom_);
    UpdateStatus();
}

void TQRPreview::SetZoomText(const QString& text)
{
    // Kept apart from the list: a text the list lacks, such as 33%, still sets the zoom to 0.33.
    zoomText_ = text;
    if (C_Zoom->currentText() != text) {
        const QSignalBlocker block(C_Zoom);
        C_Zoom->setCurrentText(text);
    }
    ApplyZoom();
}

void TQRPreview::ApplyZoom()
{
    const QSizeF page(report_->Page.Width() * kScreenDotsPerMm, report_->Page.Height() * kScreenDotsPerMm);
    // The room of the page area with no scroll bar shown: the fitting zooms are worked out from
    // it, so a bar that appears or goes does not change the answer.
    const int frame = 2 * scroll_->frameWidth();
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const QSize area = scroll_->size() - QSize(frame + 8, frame + 8);
    // With 880 by 600 pixels of room and a page of 794 by 1123, the first factor is 1.11. The page
    // would then be 1245 high, so a 16-pixel bar comes off the width and the factor becomes 1.09.
    if (zoomText_ == QStringLiteral("Largura da Página")) {
        // The whole width, and no horizontal bar: when the page is taller than the area, the
        // vertical bar takes its own width off.
        zoom_ = area.width() / page.width();
        if (page.height() * zoom_ > area.height())
            zoom_ = (area.width() - bar) / page.width();
    } else if (zoomText_ == QStringLiteral("Página Inteira")) {
        zoom_ = std::min(area.width() / page.width(), area.height() / page.height());
    } else if (zoomText_ == QStringLiteral("Tamanho Normal")) {
        zoom_ = 1;
    } else {
        QString t = zoomText_;
        t.remove(u'%');
        bool ok = false;
        const double percent = t.toDouble(&ok);
        // "75%" gives 0.75; a text that is no number, zero or a negative one falls back to real
        // size.
        zoom_ = ok && percent > 0 ? percent / 100 : 1;
    }
    // A very small window can make the room zero or negative; the floor keeps the page size
    // positive.
    zoom_ = std::max(0.05, zoom_);
    view_->SetPage(page_ - 1, zoom_);
}

void TQRPreview::UpdateStatus()
{
    L_Status->setText(QStringLiteral("Página %1 de %2").arg(page_).arg(PageCount()));
    B_Primeira->setEnabled(page_ > 1);
    B_Anterior->setEnabled(page_ > 1);
    B_Proxima->setEnabled(page_ < PageCount());
    B_Ultima->setEnabled(page_ < PageCount());
}

void TQRPreview::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->ReportTitle);
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    report_->Print(printer);
}

// A given name skips the dialog and with it the overwrite question. Cancelling the dialog writes
// nothing.
void TQRPreview::SavePdf(const QString& fileName)
{
    QString name = fileName;
    if (name.isEmpty()) {
        TSaveDialog dialog;
        dialog.Title = QStringLiteral("Salvar PDF");
        dialog.FileName = (report_->ReportTitle.isEmpty() ? QStringLiteral("Relatorio") : report_->ReportTitle)
            + QStringLiteral(".pdf");
        dialog.Filter = QStringLiteral("PDF|*.pdf");
        dialog.DefaultExt = QStringLiteral("pdf");
        dialog.Options = ofOverwritePrompt;
        if (!dialog.Execute())
            return;
        name = dialog.FileName;
    }
    report_->ExportToPdf(name);
}

// Scrolls within the page first and turns it only when the bar is already at its end. It returns
// true even when there is no further page, so the key goes no further.
bool TQRPreview::PageKey(QKeyEvent* event)
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (bar->value() > bar->minimum()) {
            // setValue keeps to the bar's range, so a last partial step stops at the edge and the
            // next press turns the page.
            bar->setValue(bar->value() - 10 * bar->singleStep());
        } else if (page_ > 1) {
            ShowPage(page_ - 1);
            bar->setValue(bar->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 10 * bar->singleStep());
        } else if (page_ < PageCount()) {
            ShowPage(page_ + 1);
            bar->setValue(bar->minimum());
        }
        return true;
    case Qt::Key_Home:
        if (ctrl)
            ShowPage(1);
        else
            bar->setValue(bar->minimum());
        return true;
    case Qt::Key_End:
        if (ctrl)
            ShowPage(PageCount());
        else
            bar->setValue(bar->maximum());
        return true;
    default:
        return false;
    }
}

// Returning true keeps the key from the spin box, which would step its number. ApplyZoom measures
// the scroll area, not its viewport, so a viewport resized by a bar gets the same zoom again and
// the two do not chase each other.
bool TQRPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The page box passes the paging keys on instead of moving its cursor.
    if (watched == E_Pagina && event->type() == QEvent::KeyPress && PageKey(static_cast<QKeyEvent*>(event)))
        return true;
    // The zooms that fit the page follow the page area's size, known only after the layout.
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize
        && (zoomText_ == QStringLiteral("Página Inteira") || zoomText_ == QStringLiteral("Largura da Página")))
        ApplyZoom();
    return QDialog::eventFilter(watched, event);
}

// Gets the keys the focused child did not take; the base class handles others, such as Escape.
void TQRPreview::keyPressEvent(QKeyEvent* event)
{
    if (PageKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void TQRPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyZoom();
}

void TQRPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The page area has its size only once the window is laid out.
    if (layout())
        layout()->activate();
    ApplyZoom();
}
