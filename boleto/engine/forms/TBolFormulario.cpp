#include "boleto/engine/forms/TBolFormulario.h"

#include "boleto/engine/forms/BolLogos.h"
#include "platform/core/Exception.h"
#include "platform/report/QRBarcodes.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace {

// The forms are drawn in Arial; the report fonts carry a face with Arial's metrics.
const QString kFonte = QStringLiteral("Arial");

TQRAlignment Alinhamento(char a)
{
    return a == 'r' ? taRightJustify : (a == 'c' ? taCenter : taLeftJustify);
}

void Caixa(TQRPrintable* c, int x, int y, int largura, int altura)
{
    c->Left = PxToMm(x);
    c->Top = PxToMm(y);
    c->Width = PxToMm(largura);
    c->Height = PxToMm(altura);
}

// Height of a text line of the form's font, mm; measured once per size and weight.
double AlturaLinha(const TQRFont& f)
{
    static QHash<int, double> alturas;
    const int chave = int(f.Size * 10) * 2 + (f.Bold ? 1 : 0);
    auto it = alturas.find(chave);
    if (it == alturas.end())
        it = alturas.insert(chave, ReportFontMetrics(f).lineSpacing() / ReportUnitsPerMm);
    return *it;
}

// Width of a designed caption, mm; the layouts are fixed, so each is measured once.
double LarguraLegenda(const TBolElemento& e, const TQRFont& f)
{
    static QHash<const TBolElemento*, double> larguras;
    auto it = larguras.find(&e);
    if (it == larguras.end())
        it = larguras.insert(&e, ReportFontMetrics(f).horizontalAdvance(QString::fromUtf8(e.Texto)) / ReportUnitsPerMm);
    return *it;
}

// A designed caption prints whole: a box narrower than its text widens on the side away from
// its alignment.
void CaberLegenda(TQRLabel& l, const TBolElemento& e)
{
    const double largura = LarguraLegenda(e, l.Font);
    if (largura <= l.Width)
        return;
    const double falta = largura - l.Width + 0.1;
    if (l.Alignment == taRightJustify)
        l.Left -= falta;
    else if (l.Alignment == taCenter)
        l.Left -= falta / 2;
    l.Width += falta;
}

// A name prints whole on its line: a text wider than its box steps down half a point at a time,
// to the smallest size the forms print; a longer one is cut at the box's edge.
void CaberNaLinha(TQRLabel* l)
{
    if (!l)
        return;
    while (l->Font.Size - 0.5 >= 5
           && ReportTextAdvance(l->Font, l->Caption) / ReportUnitsPerMm > l->Width)
        l->Font.Size -= 0.5;
}

// The payer's lines start clear of their caption: "Pagador" at 6 points reaches the name's
// designed left edge, so the name, the street and the postal-code line move right together.
void AfastarDaLegenda(const TQRLabel* legenda, std::initializer_list<TQRLabel*> linhas)
{
    if (!legenda || linhas.size() == 0 || !*linhas.begin())
        return;
    constexpr double kEspaco = 1.5;  // mm
    const double fim = legenda->Left + ReportFontMetrics(legenda->Font).horizontalAdvance(legenda->Caption) / ReportUnitsPerMm;
    const double desvio = fim + kEspaco - (*linhas.begin())->Left;
    if (desvio <= 0)
        return;
    for (TQRLabel* l : linhas)
        if (l) {
            l->Left += desvio;
            l->Width -= desvio;
        }
}

// The key of a control's name: names are looked up without regard to case, hundreds of times
// per boleto, and they are ASCII words (a name that is not goes through the general lowering).
QString ChaveControle(const QString& nome)
{
    QString chave = nome;
    QChar* c = chave.data();
    for (qsizetype i = 0, n = chave.size(); i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return nome.toLower();
        if (u >= u'A' && u <= u'Z')
            c[i] = QChar(char16_t(u + (u'a' - u'A')));
    }
    return chave;
}

// The texts of a designed element (name, its lookup key, caption or memo lines), made once: the
// layouts are fixed tables and every boleto builds its form from them again.
struct TTextosElemento {
    QString nome;
    QString chave;
    QString texto;
    QStringList linhas;
};

const TTextosElemento& TextosElemento(const TBolElemento& e)
{
    thread_local QHash<const TBolElemento*, TTextosElemento> feitos;
    auto it = feitos.find(&e);
    if (it == feitos.end()) {
        TTextosElemento t;
        t.nome = QString::fromLatin1(e.Nome);
        t.chave = ChaveControle(t.nome);
        if (e.Texto) {
            t.texto = QString::fromUtf8(e.Texto);
            t.linhas = t.texto.split(u'\n');
        }
        it = feitos.insert(&e, t);
    }
    return *it;
}

// Memos narrow beside the PIX QR code.
constexpr int kMemoLargo = 502;
constexpr int kMemoEstreito = 368;

// The instructions step down to the size of the payee's address line, the smallest text the
// forms print.
constexpr double kTamanhoMinimoInstrucoes = 5;

// Every instruction line prints: a memo whose wrapped lines overflow its box steps down half a
// point at a time; when they overflow at the smallest size the boleto is refused, naming how
// many lines fit, instead of printing one that silently drops an instruction.
void CaberInstrucoes(TQRMemo& memo, const QString& documento)
{
    const QString texto = memo.Lines.join(u'\n');
    const auto linhasNoQuadro = [&memo] { return int(std::floor((memo.Height + 0.01) / memo.LineHeight())); };
    while (memo.WrapText(texto, memo.Width).size() > linhasNoQuadro()) {
        if (memo.Font.Size - 0.5 >= kTamanhoMinimoInstrucoes) {
            memo.Font.Size -= 0.5;
            continue;
        }
        int cabem = 0;
        for (int ocupadas = 0; cabem < memo.Lines.size(); ++cabem) {
            ocupadas += int(memo.WrapText(memo.Lines.at(cabem), memo.Width).size());
            if (ocupadas > linhasNoQuadro())
                break;
        }
        throw Exception(QStringLiteral("O boleto do título %1 não foi emitido: ele tem %2 linhas de instrução e o quadro de "
                                       "instruções comporta %3. Reduza as instruções do título ou da conta de cobrança.")
                            .arg(documento)
                            .arg(memo.Lines.size())
                            .arg(cabem));
    }
}

}  // namespace

QString BolSufixo(TBolSecao s)
{
    switch (s) {
    case bsEntrega: return QStringLiteral("Entrega");
    case bsRecibo: return QString();
    case bsRegistro: return QStringLiteral("2");
    case bsFicha: return QStringLiteral("3");
    }
    return {};
}

TBolFormulario::TBolFormulario(TBolModeloBoleto Modelo, const std::array<TBolLayoutSecao, BolNumeroSecoes>& Layout)
    : modelo_(Modelo)
{
    Page.PaperSize = QPageSize::A4;
    Page.Orientation = poPortrait;
    Page.TopMargin = 5;
    Page.LeftMargin = 10;
    Page.RightMargin = 10;
    Page.BottomMargin = 0;
    Copies = 1;
    PrintIfEmpty = true;

    static const TQRBandType tipos[BolNumeroSecoes] = {rbTitle, rbSubDetail, rbSubDetail, rbSummary};
    for (int s = 0; s < BolNumeroSecoes; ++s) {
        const TBolLayoutSecao& l = Layout[s];
        bandas_[s] = AddBand(tipos[s], PxToMm(l.Altura), QString::fromLatin1(l.Banda));
        Construir(TBolSecao(s), l);
    }
    QRBandComprovanteEntrega = bandas_[bsEntrega];
    QRSubDetail1 = bandas_[bsRecibo];
    QRFichaRegistro = bandas_[bsRegistro];
    bandDetalhe = bandas_[bsFicha];
    QRSubDetail1->Master = QRBandComprovanteEntrega;
    QRFichaRegistro->Master = QRBandComprovanteEntrega;
    // A new title prints neither optional section.
    QRBandComprovanteEntrega->Enabled = false;
    QRFichaRegistro->Enabled = false;
    bandDetalhe->BeforePrint = [this](TQRBand* b, bool& p) { bandDetalheBeforePrint(b, p); };

    if (Modelo != mbSemRegistro) {
        PreviewSize = QSize(500, 500);
        PreviewZoom = QStringLiteral("Página Inteira");
    }
    // The instructions of the payer's receipt and of the compensation sheet fill their width.
    if (Modelo == mbPadrao || Modelo == mb021)
        for (const char* nome : {"txtInstrucoes", "txtInstrucoes3"})
            if (TQRMemo* m = Memo(QString::fromLatin1(nome)))
                m->Alignment = taJustify;
}

TBolFormulario::~TBolFormulario() = default;

void TBolFormulario::Construir(TBolSecao s, const TBolLayoutSecao& layout)
{
    TQRBand* band = bandas_[s];
    controles_.reserve(controles_.size() + qsizetype(layout.Elementos.size()));
    for (const TBolElemento& e : layout.Elementos) {
        const TTextosElemento& textos = TextosElemento(e);
        const QString& nome = textos.nome;
        TQRPrintable* c = nullptr;
        switch (e.Tipo) {
        case 'M':
        case 'L': {
            TQRCustomLabel* l;
            if (e.Tipo == 'M') {
                auto* m = band->Add<TQRMemo>(nome);
                if (e.Texto)
                    m->Lines = textos.linhas;
                l = m;
            } else {
                auto* r = band->Add<TQRLabel>(nome);
                if (e.Texto)
                    r->Caption = textos.texto;
                l = r;
            }
            l->Font.Name = kFonte;
            l->Font.Size = e.Fonte;
            l->Font.Bold = e.Negrito;
            l->Alignment = Alinhamento(e.Alinhamento);
            l->Transparent = true;
            // A box of one line shows its text on that line, cut at the box's edge, rather than
            // only the words of a first wrapped line.
            l->WordWrap = e.Tipo == 'M' || PxToMm(e.Altura) >= 2 * AlturaLinha(l->Font);
            c = l;
            break;
        }
        case 'G': {
            auto* img = band->Add<TQRImage>(nome);
            img->Stretch = true;
            c = img;
            break;
        }
        case 'Q': {
            auto* q = band->Add<TQRQrCode>(nome);
            q->Enabled = false;
            q->QuietZone = 1;
            c = q;
            break;
        }
        case 'B':
            c = band->Add<TQRBarcode>(nome);
            break;
        default:
            continue;
        }
        Caixa(c, e.X, e.Y, e.Largura, e.Altura);
        // FEBRABAN's barcode: 103 x 13 mm with whole modules. A narrow element of 0,254 mm (1/100
        // inch, 3 dots at 300 dpi) and wide ones of three give the 405 modules 102,87 mm; stretched
        // to the form's box it printed 109,8 x 12 mm with bars between whole dots.
        if (auto* barras = dynamic_cast<TQRBarcode*>(c)) {
            barras->NarrowBar = kModuloCodigoBarrasMm;
            barras->Ratio = 3;
            barras->Height = kAlturaCodigoBarrasMm;
        }
        if (auto* r = dynamic_cast<TQRLabel*>(c); r && e.Texto && !r->WordWrap)
            CaberLegenda(*r, e);
        // The bank code with its digit stands between two bars, as every boleto's header has it.
        if (auto* r = dynamic_cast<TQRLabel*>(c); r && nome.startsWith(QLatin1String("txtCodigoBanco"), Qt::CaseInsensitive))
            r->Frame.DrawLeft = r->Frame.DrawRight = true;
        // Each section fills its own controls by name: a name used twice would leave one copy empty.
        const QString& chave = textos.chave;
        if (controles_.contains(chave))
            throw Exception(QStringLiteral("O formulário do boleto tem dois controles chamados \"%1\".").arg(nome));
        controles_.insert(chave, c);
    }
    // The grid lies over the texts, so that no box hides a rule.
    for (const TBolRegua& r : layout.Reguas) {
        auto* linha = band->Add<TQRShape>();
        linha->Shape = r.Vertical ? qrsVertLine : qrsHorLine;
        linha->Pen.Style = r.Pontilhada ? Qt::DotLine : Qt::SolidLine;
        linha->Pen.Width = PxToMm(1);
        if (r.Vertical)
            Caixa(linha, r.X, r.Y, 1, r.Comprimento);
        else
            Caixa(linha, r.X, r.Y, r.Comprimento, 1);
    }
}

TQRPrintable* TBolFormulario::Controle(const QString& Nome) const { return controles_.value(ChaveControle(Nome)); }

TQRLabel* TBolFormulario::Rotulo(const QString& Nome) const { return dynamic_cast<TQRLabel*>(Controle(Nome)); }

TQRMemo* TBolFormulario::Memo(const QString& Nome) const { return dynamic_cast<TQRMemo*>(Controle(Nome)); }

QString TBolFormulario::Texto(const QString& Nome) const
{
    TQRPrintable* c = Controle(Nome);
    if (auto* l = dynamic_cast<TQRLabel*>(c))
        return l->Caption;
    if (auto* m = dynamic_cast<TQRMemo*>(c))
        return m->Lines.join(u'\n');
    return {};
}

void TBolFormulario::Definir(const QString& nome, const QString& texto)
{
    if (TQRLabel* l = Rotulo(nome))
        l->Caption = texto;
}

void TBolFormulario::Mover(const QString& nome, int x, int y)
{
    if (TQRPrintable* c = Controle(nome)) {
        if (x >= 0)
            c->Left = PxToMm(x);
        c->Top = PxToMm(y);
    }
}

bool TBolFormulario::PosicaoLogo(const QString&, TBolSecao, TBolLogoPosicao&) const { return false; }

void TBolFormulario::Cabecalho(TBolSecao s, const TBolCabecalho& c)
{
    const QString sf = BolSufixo(s);
    TQRBand* band = bandas_[s];
    TQRLabel* nome = Rotulo(QStringLiteral("txtNomeBanco") + sf);
    if (nome) {
        nome->Caption = c.NomeBanco;
        nome->Font.Size = c.TamanhoNome;
        if (c.TopoNome >= 0)
            nome->Top = PxToMm(c.TopoNome);
    }

    // The logo: the standard form places the bank's own, the others carry theirs.
    TQRImage* logo = nullptr;
    QRect caixaLogo;
    if (!c.Logo.isEmpty()) {
        TBolLogoPosicao p{};
        if (PosicaoLogo(c.Logo, s, p)) {
            logo = band->Add<TQRImage>(QStringLiteral("imgLogo") + sf);
            Caixa(logo, p.X, p.Y, p.Largura, p.Altura);
            logo->Stretch = p.Modo == 's';
            caixaLogo = QRect(p.X, p.Y, p.Largura, p.Altura);
        } else {
            for (TQRPrintable* ctl : controles_)
                if (ctl->Parent() == band && ctl->Name.startsWith(QLatin1String("imgNomeBanco"), Qt::CaseInsensitive))
                    logo = dynamic_cast<TQRImage*>(ctl);
            if (logo)
                caixaLogo = QRect(MmToPx(logo->Left) + 0.5, MmToPx(logo->Top) + 0.5, MmToPx(logo->Width) + 0.5,
                                  MmToPx(logo->Height) + 0.5);
        }
    }
    const QImage figura = c.Logo.isEmpty() ? QImage() : BolLogoBanco(c.Logo);
    if (logo) {
        logo->Picture = figura;
        logo->Enabled = !figura.isNull();
        if (c.LogoNaFrente)
            band->BringToFront(logo);
        else
            band->SendToBack(logo);
    }
    if (!c.Logo.isEmpty() && figura.isNull() && !c.NomeSemLogo.isEmpty()) {
        // No logo file: the bank's name in bold stands in the logo's place.
        if (!nome && !caixaLogo.isNull()) {
            nome = band->Add<TQRLabel>(QStringLiteral("txtNomeBanco") + sf);
            Caixa(nome, caixaLogo.x(), caixaLogo.y(), caixaLogo.width(), caixaLogo.height());
            nome->Font.Name = kFonte;
            nome->Font.Size = 10;
            nome->Alignment = taCenter;
            controles_.insert(ChaveControle(nome->Name), nome);
        }
        if (nome) {
            nome->Caption = c.NomeSemLogo;
            nome->Font.Bold = true;
        }
    } else if (nome && c.NomeNaFrente && logo && logo->Enabled) {
        // The name covers the logo where the two meet.
        nome->Transparent = false;
        band->BringToFront(nome);
    }

    if (TQRLabel* codigo = Rotulo(QStringLiteral("txtCodigoBanco") + sf)) {
        codigo->Caption = c.CodigoBanco;
        band->BringToFront(codigo);  // its bars over a logo that reaches them
    }
    // A caption the form designs keeps its text.
    if (TQRLabel* legenda = Rotulo(QStringLiteral("lblLocalPagamento") + sf); legenda && legenda->Caption.isEmpty())
        legenda->Caption = c.LegendaLocal;
    if (TQRLabel* local = Rotulo(QStringLiteral("txtLocalPagamento") + sf)) {
        local->Caption = c.TextoLocal;
        local->Font.Size = c.TamanhoLocal;
    }
}

void TBolFormulario::Preencher(const TBolTextosBoleto& x)
{
    ReportTitle = x.TituloRelatorio;
    QRBandComprovanteEntrega->Enabled = x.ComprovanteEntrega;
    QRFichaRegistro->Enabled = x.FichaRegistro;
    codigoBarras_ = x.CodigoBarras;

    for (int i = 0; i < BolNumeroSecoes; ++i) {
        const TBolSecao s = TBolSecao(i);
        if ((s == bsEntrega && !x.ComprovanteEntrega) || (s == bsRegistro && !x.FichaRegistro))
            continue;  // left as designed
        const QString sf = BolSufixo(s);
        auto n = [&sf](const char* base) { return QLatin1String(base) + sf; };
        Cabecalho(s, x.Cabecalho[i]);
        Definir(n("txtNomeCedente"), x.NomeCedente[i]);
        CaberNaLinha(Rotulo(n("txtNomeCedente")));
        Definir(n("txtAgenciaCodigoCedente"), x.AgenciaCodigoCedente);
        Definir(n("txtNossoNumero"), x.NossoNumero);
        Definir(n("txtDataVencimento"), x.DataVencimento);
        Definir(n("txtNumeroDocumento"), x.NumeroDocumento);
        Definir(n("txtEspecieMoeda"), x.EspecieMoeda[i]);
        Definir(n("txtValorDocumento"), x.ValorDocumento);
        Definir(n("txtDataProcessamento"), x.DataProcessamento[i]);
        Definir(n("txtSacadoNome"), x.SacadoNome);
        CaberNaLinha(Rotulo(n("txtSacadoNome")));
        if (s == bsEntrega)
            continue;

        // Payee address: beside the name under its caption, or the name alone under the caption.
        static const int nomeTopo[2][BolNumeroSecoes] = {{0, 61, 59, 63}, {0, 71, 68, 72}};
        static const int legendaTopo[2][BolNumeroSecoes] = {{0, 63, 61, 65}, {0, 61, 59, 61}};
        if (TQRLabel* endereco = Rotulo(n("txtEnderecoCedente"))) {
            const bool com = !x.EnderecoCedente[i].isEmpty();
            endereco->Caption = x.EnderecoCedente[i];
            endereco->Enabled = com;
            Mover(n("txtNomeCedente"), com ? 48 : 8, nomeTopo[com ? 0 : 1][i]);
            Mover(n("lblNomeCedente"), -1, legendaTopo[com ? 0 : 1][i]);
        }
        Definir(n("lblInstrucoes"), x.LegendaInstrucoes[i]);
        Definir(n("txtDataDocumento"), x.DataDocumento);
        Definir(n("txtCIP"), x.CIP);
        Definir(n("txtEspecieDocumento"), x.EspecieImpressa[i]);
        Definir(n("txtAceite"), x.Aceite[i]);
        Definir(n("txtUsoBanco"), x.UsoBanco);
        Definir(n("txtQuantidadeMoeda"), QString());
        Definir(n("txtValorMoeda"), QString());
        Definir(n("txtCarteira"), x.CarteiraImpressa);
        Definir(n("txtValorDescontoAbatimento"), x.ValorDescontoAbatimento);
        Definir(n("txtValorCobrado"), x.ValorCobrado);
        Definir(n("txtValorMoraMultaB"), x.ValorOutrosCreditos);
        Definir(n("txtValorDescontoAbatimentoB"), QString());
        Definir(n("txtValorMoraMulta"), QString());
        if (!x.LegendasOutrosValores) {
            Definir(n("lblOutrasDeducoes"), QString());
            Definir(n("lblOutrosAcrescimos"), QString());
        }
        Definir(n("txtParcela"), x.Parcela);
        Definir(n("txtCedenteRuaNumeroComplementoBairro"), x.CedenteLinha1);
        Definir(n("txtCedenteCEPEstado"), x.CedenteLinha2);
        Definir(n("txtSacadoCPFCGC"), x.SacadoDocumento);
        Definir(n("txtSacadoRuaNumeroComplemento"), x.SacadoRua);
        Definir(n("txtSacadoCEPBairroCidadeEstado"), x.SacadoCEP);
        AfastarDaLegenda(Rotulo(n("lblSacado")), {Rotulo(n("txtSacadoNome")), Rotulo(n("txtSacadoRuaNumeroComplemento")),
                                                  Rotulo(n("txtSacadoCEPBairroCidadeEstado"))});
        CaberNaLinha(Rotulo(n("txtSacadoNome")));
        Definir(n("txtCodigoBaixa"), x.CodigoBaixa);
        Definir(QStringLiteral("txtChaveASBACE") + (s == bsRecibo ? QStringLiteral("1") : sf), x.ChaveASBACE);
        if (s != bsRegistro) {
            if (!x.Avalista)
                Definir(n("lblSacadoAvalista"), QString());
            Definir(n("txtSacadoAvalistaNome"), x.AvalistaNome);
            Definir(n("txtSacadoAvalistaCPFCGC"), x.AvalistaDocumento);
        }
        if (TQRMemo* memo = Memo(n("txtInstrucoes"))) {
            memo->Lines = x.Instrucoes;
            if (auto* qr = dynamic_cast<TQRQrCode*>(Controle(n("ImgQRCode")))) {
                qr->Enabled = x.QRCode;
                if (x.QRCode)
                    qr->SetText(x.QRTexto, false);  // the payload's own bytes, no byte-order mark
                memo->Width = PxToMm(x.QRCode ? kMemoEstreito : kMemoLargo);
                memo->Font.Size = x.QRCode ? 6 : 7;
            }
            CaberInstrucoes(*memo, x.NumeroDocumento);
        }
        if (s == bsRecibo) {
            if (TQRLabel* linha = Rotulo(QStringLiteral("txtLinhaDigitavel"))) {
                linha->Caption = x.LinhaDigitavelRecibo ? x.LinhaDigitavel : QString();
                linha->Enabled = x.LinhaDigitavelRecibo;
                if (TQRLabel* l = Rotulo(QStringLiteral("lblReciboSacado")))
                    l->Enabled = !x.LinhaDigitavelRecibo;
                if (TQRLabel* l = Rotulo(QStringLiteral("lblReciboPagador"))) {
                    l->Caption = x.LinhaDigitavelRecibo ? QStringLiteral("Recibo Pagador") : QString();
                    l->Enabled = x.LinhaDigitavelRecibo;
                }
            }
            Definir(QStringLiteral("txtLinhaDigitavel4"), x.LinhaDigitavel);
        }
        if (s == bsFicha) {
            Definir(QStringLiteral("txtLinhaDigitavel3"), x.LinhaDigitavel);
            if (auto* barras = dynamic_cast<TQRBarcode*>(Controle(QStringLiteral("imgCodigoBarras3"))))
                barras->Text = x.CodigoBarras;
        }
    }
}

QStringList TBolFormulario::Instrucoes() const
{
    const TQRMemo* m = Memo(QStringLiteral("txtInstrucoes"));
    return m ? m->Lines : QStringList();
}

void TBolFormulario::bandDetalheBeforePrint(TQRBand*, bool&)
{
    if (auto* barras = dynamic_cast<TQRBarcode*>(Controle(QStringLiteral("imgCodigoBarras3"))))
        barras->Text = codigoBarras_;
}
