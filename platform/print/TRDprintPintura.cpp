/*
 * Draws recorded jobs character by character on a device whose page is cut to the job's grid. The
 * PDF and printer back-ends share one path: each opens its device, prepara sets the form's size
 * without margins, and DesenhaTrabalhoRDprint draws the pages through DesenhaPaginaRDprint. The
 * size must be set before the painter begins, because that is when the first page starts.
 */
#include "platform/print/TRDprintPintura.h"

#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

namespace {

// Size of the form in inches: the grid of the job plus nothing (continuous forms have no margin).
QSizeF tamanhoPolegadas(const TRDprintTrabalho& t)
{
    // 80 columns at 10 per inch and 66 lines at 6 per inch make a form of 8 by 11 inches.
    const double largura = double(t.Colunas) / CaracteresPorPolegada(t.Fonte);
    const double altura = double(t.Linhas) / LinhasPorPolegada(t.LPP);
    // The floor of one inch keeps the page size valid for a job with no columns or lines.
    return {std::max(largura, 1.0), std::max(altura, 1.0)};
}

void prepara(const TRDprintTrabalho& t, QPagedPaintDevice& dispositivo)
{
    const QSizeF pol = tamanhoPolegadas(t);
    dispositivo.setPageSize(QPageSize(QSizeF(pol.width() * 25.4, pol.height() * 25.4), QPageSize::Millimeter,
                                      QStringLiteral("Formulario continuo"), QPageSize::ExactMatch));
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void DesenhaPaginaRDprint(const TRDprintTrabalho& trabalho, int pagina, QPainter& p, double dpi, double dpiY)
{
    if (pagina < 0 || pagina >= trabalho.Paginas.size())
        return;
    const double alturaLinha = dpiY / LinhasPorPolegada(trabalho.LPP);
    const double larguraColuna = dpi / CaracteresPorPolegada(trabalho.Fonte);
    for (const TRDprintTexto& t : trabalho.Paginas[pagina].Textos) {
        // The start column is measured in the default pitch, but the characters advance in the
        // text's own: at 720 dpi and S10cpp a column is 72 dots, while a comp20 text steps 36.
        const double passo = dpi / CaracteresPorPolegada(trabalho.Fonte, t.Estilos);
        QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fonte.setStyleHint(QFont::Monospace);
        // The glyph height follows the narrower of the cell's height and width.
        fonte.setPixelSize(std::max(1, int(std::min(alturaLinha * 0.8, passo * 1.6))));
        fonte.setBold(t.Estilos & negrito);
        fonte.setItalic(t.Estilos & italico);
        fonte.setUnderline(t.Estilos & sublinhado);
        p.setFont(fonte);
        const double base = t.Linha * alturaLinha - alturaLinha * 0.25;
        double x = (t.Coluna - 1) * larguraColuna;
        // Placing each character separately keeps the columns aligned even when the font's own
        // advance differs from passo.
        for (const QChar c : t.Texto) {
            p.drawText(QPointF(x, base), QString(c));
            x += passo;
        }
    }
}

void DesenhaTrabalhoRDprint(const TRDprintTrabalho& trabalho, QPagedPaintDevice& dispositivo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        throw Exception(QStringLiteral("Não foi possível iniciar o desenho da impressão matricial."));
    // The painter starts on a page that already exists, so newPage is called only between pages.
    for (int i = 0; i < trabalho.Paginas.size(); ++i) {
        if (i > 0)
            dispositivo.newPage();
        DesenhaPaginaRDprint(trabalho, i, p, dispositivo.logicalDpiX(), dispositivo.logicalDpiY());
    }
    p.end();
}

TRDprintPdf::TRDprintPdf(QString arquivo) : Arquivo(std::move(arquivo)) {}

bool TRDprintPdf::Setup(TRDprint&) { return true; }

void TRDprintPdf::Envia(const TRDprintTrabalho& trabalho)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier PDF untouched.
    QSaveFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(Arquivo, arquivo.errorString()));
    {
        // The inner block destroys the writer before commit, so the PDF is complete when the file
        // is put in place.
        QPdfWriter pdf(&arquivo);
        // Set before drawing, because the cell sizes are computed from the device's resolution.
        pdf.setResolution(720);
        pdf.setTitle(QFileInfo(Arquivo).completeBaseName());
        prepara(trabalho, pdf);
        DesenhaTrabalhoRDprint(trabalho, pdf);
    }
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(Arquivo, arquivo.errorString()));
    ++Trabalhos;
}

TRDprintImpressora::TRDprintImpressora(QString nomeImpressora) : NomeImpressora(std::move(nomeImpressora)) {}

bool TRDprintImpressora::Setup(TRDprint&)
{
    // A modal dialog on these platforms could not be answered and would block the caller;
    // NomeImpressora stays as it was.
    if (QGuiApplication::platformName() == u"offscreen" || QGuiApplication::platformName() == u"minimal")
        return true;
    QPrinter printer;
    if (!NomeImpressora.isEmpty())
        printer.setPrinterName(NomeImpressora);
    QPrintDialog dialogo(&printer);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Envia builds its own QPrinter, so the name is how the user's choice reaches it.
    NomeImpressora = printer.printerName();
    return true;
}

void TRDprintImpressora::Envia(const TRDprintTrabalho& trabalho)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!NomeImpressora.isEmpty())
        printer.setPrinterName(NomeImpressora);
    if (!printer.isValid())
        throw Exception(QStringLiteral("A impressora \"%1\" não está disponível.").arg(NomeImpressora));
    prepara(trabalho, printer);
    DesenhaTrabalhoRDprint(trabalho, printer);
    // Checked after the drawing has ended, when the printer's state reflects the whole job.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw Exception(QStringLiteral("A impressora \"%1\" recusou a impressão.").arg(printer.printerName()));
}
