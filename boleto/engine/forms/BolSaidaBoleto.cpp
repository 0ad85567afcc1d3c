// Output of a title: the form its bank chooses, filled, then previewed, printed, written as PDF
// or drawn as a picture.

#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "boleto/engine/forms/TBoleto.h"
#include "boleto/engine/forms/TBoleto021.h"
#include "boleto/engine/forms/TBoleto104.h"
#include "boleto/engine/forms/TBoletoSemRegistro.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Page pictures at a resolution at which the barcode's narrow bars (0.27 mm) keep two dots or
// more, so that the picture's barcode still reads.
constexpr int kDpiImagem = 200;
constexpr double kEscala = kDpiImagem / 96.0;  // picture dots per design pixel

}  // namespace

void TBolTitulo::PrepararBoleto(TBoleto& Form) { Form.Preencher(BolPrepararTextos(*this, mbPadrao, BolHoje())); }

void TBolTitulo::PrepararBoletoSemRegistro(TBoletoSemRegistro& Form)
{
    Form.Preencher(BolPrepararTextos(*this, mbSemRegistro, BolHoje()));
}

void TBolTitulo::PrepararBoleto021(TBoleto021& Form) { Form.Preencher(BolPrepararTextos(*this, mb021, BolHoje())); }

void TBolTitulo::PrepararBoleto104(TBoleto104& Form) { Form.Preencher(BolPrepararTextos(*this, mb104, BolHoje())); }

std::unique_ptr<TBolFormulario> TBolTitulo::CriarBoletoPreenchido()
{
    switch (BolEscolherModelo(*this)) {
    case mbSemRegistro: {
        auto f = std::make_unique<TBoletoSemRegistro>();
        PrepararBoletoSemRegistro(*f);
        return f;
    }
    case mb104: {
        auto f = std::make_unique<TBoleto104>();
        PrepararBoleto104(*f);
        return f;
    }
    case mb021: {
        auto f = std::make_unique<TBoleto021>();
        PrepararBoleto021(*f);
        return f;
    }
    case mbPadrao: break;
    }
    auto f = std::make_unique<TBoleto>();
    PrepararBoleto(*f);
    return f;
}

void TBolTitulo::Visualizar() { CriarBoletoPreenchido()->Preview(); }

void TBolTitulo::Imprimir() { CriarBoletoPreenchido()->Print(); }

QString TBolTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    Q_UNUSED(OrigemGeracao);
    const QString pasta = BolPastaPDF();
    const QString caminho = QDir(pasta).filePath(BolNomeArquivoPDF(NossoNumero, NumeroDocumento, QDateTime::currentDateTime()));
    if (QFileInfo(caminho).absolutePath() != pasta)
        throw Exception(QStringLiteral("O nome do arquivo do boleto sai da pasta dos boletos: \"%1\".").arg(caminho));
    std::unique_ptr<TBolFormulario> form = CriarBoletoPreenchido();
    MensagemInstrucao = form->Instrucoes();
    GravaArquivoPrivado(caminho, form->PdfBytes());
    if (Operacao.startsWith(u'I'))
        form->Print();
    else if (Operacao.startsWith(u'V'))
        form->Preview();
    return caminho;
}

// The pictures are drawn from the standard form whatever the bank, as the printed pages of banks
// 104 and 021 and of unregistered HSBC come from their own forms.
std::unique_ptr<TBoleto> TBolTitulo::CriarBoletoPadraoPreenchido()
{
    auto f = std::make_unique<TBoleto>();
    PrepararBoleto(*f);
    return f;
}

QImage TBolTitulo::ImagemBoleto()
{
    std::unique_ptr<TBoleto> form = CriarBoletoPadraoPreenchido();
    return form->PageImage(0, kDpiImagem).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TBolTitulo::ImagemFichaCompensacao()
{
    std::unique_ptr<TBoleto> form = CriarBoletoPadraoPreenchido();
    form->Prepare();
    TQRBand* ficha = form->bandDetalhe;
    const QImage pagina = form->PageImage(std::max(0, ficha->PrintedPage), kDpiImagem);
    // The sheet where it printed, not a fixed rectangle from y 720: that rectangle meets the
    // sheet only on a page that prints the registration sheet and no delivery receipt (at 96
    // dpi the sheet starts at 386 on the default page and at 573 with the delivery receipt).
    // The width is the fixed rectangle's, from x 35 to 762.
    const int topo = qRound(MmToPx(ficha->PrintedTop) * kEscala);
    const int altura = qMin(qRound(MmToPx(ficha->Height) * kEscala), pagina.height() - topo);
    const QRect origem(qRound(35 * kEscala), topo, qRound(727 * kEscala), altura);
    QImage recorte(pagina.width(), altura, QImage::Format_RGB32);
    recorte.fill(Qt::white);
    QPainter p(&recorte);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, recorte.width(), recorte.height()), pagina, origem);
    p.end();
    return recorte.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
