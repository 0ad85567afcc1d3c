// The six receipt layouts of the receipt form. Layouts B, C, E and F print a declaration receipt
// per row of Q_Recibo (creditor and settlement state), in two copies; D one copy per creditor with
// every payment line; A one receipt per selected title with its value table. The received value
// is read again for each receipt's creditor, and its amount in words is the value printed beside
// it.
#include "payables/register/U_Titulo_Pagar_DataPagamento.h"
#include "shared/Rotinas.h"

#include "platform/data/TQuery.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "shared/U_KORVU.h"

#include <QStringList>

namespace {

// Default quittance text. rodapeRecibo sets it as the caption, and the print events set it again
// on each receipt because the label keeps the text of the receipt printed before.
const QString kQuitacaoTotalRecibo =
    QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");
// Shorter text without the full discharge, used by layout F alone, when BAIXA_LIQUIDADA of the row
// is "0".
const QString kQuitacaoParcialRecibo = QStringLiteral("Por ser verdade, firmo o presente recibo. ");
// Printable width in millimetres: the 210 of A4 less the left and right margins of 10 set in
// CriaLeiautes. The literal positions below count on the same edge, as in the value box at 140
// with width 50, so a new margin means going through them too.
constexpr double kLarguraRecibo = 190;

// Layout A has no value here because it shares none of the declaration blocks; CriaLeiautes builds
// it on its own.
enum TLeiauteRecibo { lrB, lrC, lrD, lrE, lrF };

// Places a control with the defaults the layouts share. The height follows the font size, so size
// 9 gives 4.05 and size 20 gives 9, enough for one line; a caller that wraps text has to set
// WordWrap and a larger Height afterwards.
template <class T>
T* poeRecibo(TQRBand* banda, double left, double top, double width, double size = 9)
{
    T* c = banda->Add<T>();
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = size * 0.45;
    c->Font.Size = size;
    c->WordWrap = false;
    return c;
}

// A fixed caption. It starts with width 0 because AutoSize lets the text set the width.
TQRLabel* rotuloRecibo(TQRBand* banda, double left, double top, const QString& texto, double size = 9, bool negrito = false)
{
    auto* l = poeRecibo<TQRLabel>(banda, left, top, 0, size);
    l->Caption = texto;
    l->AutoSize = true;
    l->Font.Bold = negrito;
    return l;
}

// With fonte left null the field belongs to the row the report itself is printing; the company's
// fields come from another source and have to pass it.
TQRDBText* campoRecibo(TQRBand* banda, double left, double top, double width, const QString& campo, TReportDataSource* fonte = nullptr,
                       double size = 9)
{
    auto* t = poeRecibo<TQRDBText>(banda, left, top, width, size);
    t->DataField = campo;
    t->DataSet = fonte;
    return t;
}

void linhaRecibo(TQRBand* banda, double left, double top, double width)
{
    auto* s = banda->Add<TQRShape>();
    s->Shape = qrsHorLine;
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = 0.4;
}

// A negative value is spelled as zero. The TExtenso object keeps the last value set, so it is set
// and read here in one go and one object can serve the layouts in turn.
QString extensoRecibo(TExtenso& extenso, Currency valor)
{
    extenso.SetValor(valor < Currency() ? Currency() : valor);
    return u'(' + extenso.Texto() + u')';
}

// The labels of one copy that the bands' events fill.
struct TCopiaRecibo {
    // The pointers start null and stay null where a layout has no such control; the print event
    // tests for that before filling the optional memos.
    TQRImage* logo = nullptr;
    TQRLabel* valorRecebido = nullptr;
    TQRLabel* importancia = nullptr;
    TQRLabel* extenso = nullptr;
    TQRLabel* referencia = nullptr;
    // Created in layouts C, D and F; null in B and E.
    TQRMemo* formas = nullptr;
    TQRMemo* observacoes = nullptr;
    // Created together with observacoes, in layout C only. Line n here names the title of line n
    // there, so both lists must keep the same length.
    TQRMemo* titulosObservacao = nullptr;
    TQRLabel* quitacao = nullptr;
};

// The head, the company and the declaration of a copy, from top; returns the height used.
double cabecalhoRecibo(TQRBand* b, double top, TLeiauteRecibo leiaute, TReportDataSource* empresa, TCopiaRecibo& c)
{
    // Only the frame is set here; the picture is loaded when the report starts printing. Stretch
    // with Proportional fits a logo of another shape into 42 by 14 without distorting it.
    c.logo = b->Add<TQRImage>();
    c.logo->Left = 0;
    c.logo->Top = top;
    c.logo->Width = 42;
    c.logo->Height = 14;
    c.logo->Stretch = true;
    c.logo->Proportional = true;
    rotuloRecibo(b, 62, top + 2, QStringLiteral("  Recibo"), 20, true);
    auto* caixa = b->Add<TQRShape>();
    caixa->Left = 140;
    caixa->Top = top;
    caixa->Width = 50;
    caixa->Height = 14;
    rotuloRecibo(b, 142, top + 1, QStringLiteral("Valor Recebido"), 8);
    rotuloRecibo(b, 142, top + 7, QStringLiteral("R$"), 11, true);
    // Left without a caption, like importancia and extenso below: the value depends on the receipt
    // and is written by the band's print event.
    c.valorRecebido = poeRecibo<TQRLabel>(b, 150, top + 7, 38, 11);
    c.valorRecebido->Alignment = taRightJustify;
    c.valorRecebido->Font.Bold = true;

    // From here y is the running position down the band: 14 of logo and value box plus a gap of 3.
    double y = top + 17;
    const bool f = leiaute == lrF;
    rotuloRecibo(b, 0, y, QStringLiteral("Fone/Fax"), 8);
    // The company's phone and CNPJ as people read them on every layout (stored as bare digits).
    campoRecibo(b, 22, y, 60, QStringLiteral("FAX"), empresa, 8)->OnPrint = [](TQRCustomLabel*, QString& v) { v = FormataTelefone(v); };
    y += 4.2;
    rotuloRecibo(b, 0, y, QStringLiteral("Empresa"), 8);
    campoRecibo(b, 22, y, 168, QStringLiteral("RAZAO_SOCIAL"), empresa, 8);
    y += 4.2;
    rotuloRecibo(b, 0, y, f ? QStringLiteral("Endereço") : QStringLiteral("Filial"), 8);
    campoRecibo(b, 22, y, 100, QStringLiteral("FILIAL"), empresa, 8);
    rotuloRecibo(b, 126, y, f ? QStringLiteral("Inscrição Estadual") : QStringLiteral("Inscr. Est."), 8);
    // Both variants end at the right edge: 156 + 34 and 152 + 38 are each 190. Layout F starts
    // further right to make room for its longer label.
    campoRecibo(b, f ? 156 : 152, y, f ? 34 : 38, f ? QStringLiteral("INSCRICAO_ESTADUAL_FORMATADO") : QStringLiteral("INSCRICAO_ESTADUAL"), empresa, 8);
    y += 4.2;
    // Layout F already used the label "Endereço" for FILIAL on the row above, so its CIDADE_UF
    // continues that address without a label of its own.
    if (!f)
        rotuloRecibo(b, 0, y, QStringLiteral("Endereço"), 8);
    campoRecibo(b, 22, y, 100, f ? QStringLiteral("CIDADE_UF") : QStringLiteral("ENDERECO"), empresa, 8);
    rotuloRecibo(b, 126, y, QStringLiteral("CNPJ"), 8);
    campoRecibo(b, f ? 156 : 152, y, f ? 34 : 38, QStringLiteral("CGC_FORMATADO"), empresa, 8);
    y += 5;
    linhaRecibo(b, 0, y, kLarguraRecibo);
    y += 2;

    // The sentence and the company's name in one text, wrapped when the name is long.
    auto* declaracao = campoRecibo(b, 0, y, kLarguraRecibo, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    // The height of 8.5 holds two lines of size 9 (2 x 4.05), and the step of 9 after it keeps the
    // next line clear of a wrapped name.
    declaracao->WordWrap = true;
    declaracao->Height = 8.5;
    // The handler receives the field's text in v and puts the sentence in front of it. It runs at
    // print time, long after this function has returned, so f is captured by value.
    declaracao->OnPrint = [f](TQRCustomLabel*, QString& v) {
        v = (f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
               : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ")) + v;
    };
    y += 9;
    rotuloRecibo(b, 0, y, QStringLiteral("a importância líquida de R$"));
    c.importancia = poeRecibo<TQRLabel>(b, 45, y, 30);
    c.importancia->Font.Bold = true;
    c.extenso = poeRecibo<TQRLabel>(b, 0, y + 5, kLarguraRecibo);
    c.extenso->WordWrap = true;
    c.extenso->Height = 9;
    // The amount in words starts at y + 5 and is 9 high, hence the 14. With top 0 the block takes
    // 59.6, and the caller places the reference block right below it.
    return y + 14 - top;
}

// What the receipt says it refers to, from the payment history on its first row: one settlement
// partial or total, more than one partial or final; without settlements, nothing.
QString referenciaDoHistorico(const TQuery& historico)
{
    // Reads the current row only, so callers must have checked that the history isn't empty and
    // called First().
    const int qtd = historico.FieldByName(QStringLiteral("QTD_BAIXAS")).AsInteger();
    // Partial means that the two dates of the row differ. With equal dates one settlement reads
    // "total" and two or more read "final"; with different dates both cases read "parcial".
    const bool parcial =
        historico.FieldByName(QStringLiteral("DATA_BAIXA")).AsDate() != historico.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
    if (qtd > 1)
        return parcial ? QStringLiteral("referente ao pagamento parcial do(s):") : QStringLiteral("referente ao pagamento final do(s):");
    if (qtd == 1)
        return parcial ? QStringLiteral("referente ao pagamento parcial do(s):") : QStringLiteral("referente ao pagamento total do(s):");
    return QString();
}

// The reference block: the titles, their issue dates and (layout E) their due dates.
double referenciaRecibo(TQRBand* b, double top, TLeiauteRecibo leiaute, TCopiaRecibo& c)
{
    double y = top;
    // The caption set here is only a starting text; the print events replace it, in layouts C and
    // D with the wording taken from the payment history.
    c.referencia = poeRecibo<TQRLabel>(b, 0, y, 120);
    c.referencia->Caption = QStringLiteral("referente ao pagamento do(s):");
    y += 5;
    rotuloRecibo(b, 4, y, QStringLiteral("Título(s):"));
    auto* titulos = campoRecibo(b, 30, y, 160, QStringLiteral("NUMERO_TITULO"));
    titulos->WordWrap = true;
    titulos->Height = 8.5;
    y += 9;
    rotuloRecibo(b, 4, y, leiaute == lrF ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"));
    campoRecibo(b, 34, y, 156, QStringLiteral("EMISSAO"));
    y += 4.5;
    if (leiaute == lrE) {
        rotuloRecibo(b, 4, y, QStringLiteral("Vencimento(s):"));
        campoRecibo(b, 34, y, 156, QStringLiteral("VENCIMENTO"));
        y += 4.5;
    }
    // The block is 19.5 high, or 24 in layout E with its extra line for the due dates. Callers
    // size the band from this result, so a new line must also move y.
    return y + 1 - top;
}

// The quittance, the place and date and the creditor's block with the copy mark.
double rodapeRecibo(TQRBand* b, double top, TLeiauteRecibo leiaute, TReportDataSource* empresa, const QString& via, TCopiaRecibo& c)
{
    double y = top;
    c.quitacao = poeRecibo<TQRLabel>(b, 0, y, kLarguraRecibo);
    c.quitacao->Caption = kQuitacaoTotalRecibo;
    c.quitacao->WordWrap = true;
    c.quitacao->Height = 4.5;
    y += 7;
    // Place and date: the company's city (layout F: city and state), then the date.
    auto* local = campoRecibo(b, 40, y, 80, leiaute == lrF ? QStringLiteral("CIDADE_UF") : QStringLiteral("CIDADE"), empresa);
    // The city is right-aligned to end at 120 and the date starts at 121.5, so the two fields,
    // with the comma added on printing, read as one phrase whatever the length of the city's name.
    local->Alignment = taRightJustify;
    local->OnPrint = [](TQRCustomLabel*, QString& v) { v += u','; };
    campoRecibo(b, 121.5, y, 68.5, QStringLiteral("ATUAL_EMISSAO"));
    y += 10;
    linhaRecibo(b, 60, y, 130);
    rotuloRecibo(b, 112, y + 0.5, QStringLiteral("Assinatura"), 7);
    y += 4;
    rotuloRecibo(b, 0, y, QStringLiteral("Nome"), 8);
    // The creditor's data come from the receipt row, hence the null source, while the place above
    // comes from the company's source.
    campoRecibo(b, 20, y, 130, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), nullptr, 8)->Font.Bold = true;
    rotuloRecibo(b, 170, y, via, 9, true);
    y += 4.2;
    rotuloRecibo(b, 0, y, QStringLiteral("Endereço"), 8);
    campoRecibo(b, 20, y, 130, QStringLiteral("ENDERECO_FORNECEDOR"), nullptr, 8);
    y += 4.2;
    rotuloRecibo(b, 0, y, QStringLiteral("Cidade"), 8);
    campoRecibo(b, 20, y, 80, QStringLiteral("CIDADE_FORNECEDOR"), nullptr, 8);
    rotuloRecibo(b, 104, y, QStringLiteral("CPF/CNPJ:"), 8);
    campoRecibo(b, 122, y, 68, QStringLiteral("CGC"), nullptr, 8);
    // The foot takes 35.4 in total. Layout D ignores this result because its group footer has a
    // fixed height.
    return y + 6 - top;
}

// Loads the company's logo once for each image control, with Tag as the mark that it was done.
// Printing the same report again reuses the picture already held.
void carregaLogoRecibo(TQRImage* imagem)
{
    if (!imagem || imagem->Tag != 0)
        return;
    // Marked before the attempt, so a logo that fails to load is not tried again at the next
    // printing.
    imagem->Tag = 1;
    // An error while fetching the logo must not stop the receipt, so any exception ends here and
    // the image stays blank.
    try {
        imagem->Picture = LogotipoEmpresa();
    } catch (...) {
        imagem->Picture = QImage();  // printed without the logo
    }
}

}  // namespace

// Builds the six reports: B, C, E and F through one shared lambda, D and A by hand. The controls
// are placed once, here; values that vary by receipt are written later by the BeforePrint
// handlers. The fonte... sources must exist before this runs, since their raw pointers are stored
// in the reports and bands.
void TF_Titulo_Pagar_DataPagamento::CriaLeiautes()
{
    const auto novo = [this](const QString& titulo) {
        auto* r = new TQuickRep(this);
        r->ReportTitle = titulo;
        r->Page.PaperSize = QPageSize::A4;
        r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = 10;
        // Without rows the report prints nothing, rather than a receipt with blank names and a
        // zero value.
        r->PrintIfEmpty = false;
        return r;
    };
    const auto valorBR = [](Currency c) { return c.ToBR(2); };

    // Layouts B, C, E and F: two copies of the declaration receipt per row of Q_Recibo.
    const auto declaracao = [&, this](TLeiauteRecibo leiaute, const QString& titulo) {
        TQuickRep* r = novo(titulo);
        r->DataSet = fonteRecibo_.get();
        // The header is only 0.1 high: the group is there for the break between creditors and
        // shows nothing itself.
        TQRGroup* grupo = r->AddGroup(QStringLiteral("CODIGO_FORNECEDOR"), 0.1);
        // In layout F a new creditor starts on a new page, since its payment lines can stretch a
        // receipt to any length; the other layouts flow on.
        grupo->Header->ForceNewPage = leiaute == lrF;
        // Each copy in bands of its own, printed after the row's detail band in order: its head,
        // its payment lines (layout F: as many as there are) and its foot.
        TQRBand* b = r->AddBand(rbDetail, 10, QStringLiteral("ppDetailBand"));
        // Adds a band tied to the detail band. The order of the calls is the order of printing, so
        // the loop below must create head, payment lines and foot of the first copy before those
        // of the second. The height of 10 is provisional and is replaced once the content is
        // placed.
        const auto parte = [r, b](const QString& nome) {
            TQRBand* p = r->AddBand(rbSubDetail, 10, nome);
            p->Master = b;
            return p;
        };
        // Held by shared pointer because the handlers below outlive this function. They share this
        // one list, which the loop fills before a report can print.
        auto copias = std::make_shared<QList<TCopiaRecibo>>();
        for (int i = 0; i < 2; ++i) {
            TCopiaRecibo c;
            // The first copy's head sits in the detail band itself; the second copy needs a band
            // of its own for it.
            TQRBand* topo = i == 0 ? b : parte(QStringLiteral("ppSubReport2"));
            double y = cabecalhoRecibo(topo, 0, leiaute, fonteEmpresa_.get(), c);
            y += referenciaRecibo(topo, y, leiaute, c);
            topo->Height = y;
            if (leiaute == lrC || leiaute == lrF) {
                TQRBand* meio = parte(QStringLiteral("ppFormasPagamento%1").arg(i + 1));
                rotuloRecibo(meio, 0, 0, leiaute == lrF ? QStringLiteral("Através das formas de Pagamento:")
                                                        : QStringLiteral("Através das formas de pagamento:"));
                // Layout C: four payment lines on the left, the observations beside them.
                c.formas = poeRecibo<TQRMemo>(meio, 4, 4.5, leiaute == lrC ? 100 : 186, leiaute == lrC ? 7 : 8);
                c.formas->WordWrap = false;
                // Layout F starts at one line of size 8 (8 x 0.45 = 3.6) and grows with the
                // payments. Layout C is fixed at 13, room for four lines of size 7 (4 x 3.15 =
                // 12.6), which is why its event stops at four.
                c.formas->Height = leiaute == lrF ? 3.6 : 13;
                c.formas->AutoStretch = leiaute == lrF;
                if (leiaute == lrC) {
                    rotuloRecibo(meio, 106, 0, QStringLiteral("Observações:"));
                    c.titulosObservacao = poeRecibo<TQRMemo>(meio, 106, 4.5, 32, 7);
                    c.titulosObservacao->Height = 13;
                    c.observacoes = poeRecibo<TQRMemo>(meio, 138, 4.5, 52, 7);
                    c.observacoes->Height = 13;
                }
                // In layout C this is the memo's top of 4.5 plus its 13 and a margin of 1.
                meio->Height = leiaute == lrF ? 10 : 18.5;
            }
            TQRBand* pe = parte(QStringLiteral("ppRodape%1").arg(i + 1));
            y = 1;
            if (leiaute == lrF) {
                rotuloRecibo(pe, 0, y, QStringLiteral("Observação:"));
                campoRecibo(pe, 22, y, 168, QStringLiteral("OBSERVACAO"), nullptr, 8);
                y += 5;
            }
            y += rodapeRecibo(pe, y, leiaute, fonteEmpresa_.get(), i == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), c);
            // Only the first copy ends with a line, which separates it from the second one below.
            if (i == 0) {
                linhaRecibo(pe, 0, y + 1, kLarguraRecibo);
                y += 4;
            }
            pe->Height = y;
            // Appended last, when the head, middle and foot have set their pointers; the list
            // receives a copy of c, so a pointer set after this would not reach the handlers.
            copias->append(c);
        }
        r->BeforePrint = [copias](TQuickRep*, bool&) {
            for (const TCopiaRecibo& c : *copias)
                carregaLogoRecibo(c.logo);
        };
        // Runs for each row of Q_Recibo before its detail band prints. The bands of both copies
        // follow that band, so filling their labels here is early enough for the whole receipt.
        // What the handler needs is captured by value, as the locals are gone by then.
        b->BeforePrint = [this, leiaute, copias, valorBR](TQRBand*, bool&) {
            Currency recebido;
            QString referencia = QStringLiteral("referente ao pagamento do(s):");
            QStringList formas, observacoes, titulos;
            if (leiaute == lrC) {
                // Reset on each row, so the total is that of one receipt and doesn't build up over
                // the report.
                v_valor_titulo = 0;
                // If the history is empty, layout C prints no reference text and a zero value.
                referencia.clear();
                AbreHistorico();
                if (!Q_HistoricoPagamento->IsEmpty()) {
                    Q_HistoricoPagamento->First();
                    referencia = referenciaDoHistorico(*Q_HistoricoPagamento);
                    // Taken from the first row alone: the loop below collects texts and adds no
                    // amounts.
                    recebido = Q_HistoricoPagamento->FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO")).AsCurrency();
                    v_valor_titulo += recebido.ToDouble();
                    // Key of the title whose observation was listed last. It starts at -1, a value
                    // no title key is expected to have, so the first observation gets its title
                    // number.
                    double anterior = -1;
                    for (; !Q_HistoricoPagamento->Eof(); Q_HistoricoPagamento->Next()) {
                        // The limit applies to the payment lines only; the loop goes on, because
                        // later rows may still bring observations.
                        if (formas.size() < 4)
                            formas << Q_HistoricoPagamento->FieldByName(QStringLiteral("DESCRICAO")).AsString();
                        const QString obs = Q_HistoricoPagamento->FieldByName(QStringLiteral("OBSERVACAO")).AsString().trimmed();
                        // Rows with a blank observation are skipped and leave anterior as it was.
                        if (!obs.isEmpty() && observacoes.size() < 4) {
                            const double titulo = Q_HistoricoPagamento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
                            // The number is printed only when the title changes. Observations of
                            // titles with keys 10, 10 and 12 give the number of 10, an empty line
                            // and the number of 12; the empty line keeps both memos level. Only
                            // neighbours are compared, so a title that returns after another one
                            // is named again.
                            titulos << (titulo != anterior ? Q_HistoricoPagamento->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                                                           : QString());
                            observacoes << obs;
                            anterior = titulo;
                        }
                    }
                }
            } else {
                // The received value of this receipt's creditor.
                AbrePagamento();
                recebido = Q_Pagamento->FieldByName(QStringLiteral("VALOR_PAGO")).AsCurrency();
                if (leiaute == lrF) {
                    // Closed first so that Open runs the query again for this row instead of
                    // keeping the payments of the row before.
                    Q_FormaPagamento->Close();
                    Q_FormaPagamento->Open();
                    for (Q_FormaPagamento->First(); !Q_FormaPagamento->Eof(); Q_FormaPagamento->Next())
                        formas << (Q_FormaPagamento->FieldByName(QStringLiteral("TIPO")).AsString() + u' ' +
                                   Q_FormaPagamento->FieldByName(QStringLiteral("DOCUMENTO")).AsString() + u' ' +
                                   Q_FormaPagamento->FieldByName(QStringLiteral("DATA")).AsString() + QStringLiteral("   ") +
                                   Q_FormaPagamento->FieldByName(QStringLiteral("VALOR")).AsString());
                }
            }
            // Layout F is the only one that looks at whether the settlement is complete; the
            // others get the full quittance here.
            const QString quitacao = leiaute == lrF && Q_Recibo->FieldByName(QStringLiteral("BAIXA_LIQUIDADA")).AsString() == u"0"
                                         ? kQuitacaoParcialRecibo : kQuitacaoTotalRecibo;
            // Worked out once from the same amount as the figures, so that figures and words agree
            // in both copies.
            const QString extenso = extensoRecibo(Extenso1, recebido);
            for (const TCopiaRecibo& c : *copias) {
                c.valorRecebido->Caption = valorBR(recebido);
                c.importancia->Caption = valorBR(recebido);
                c.extenso->Caption = extenso;
                c.referencia->Caption = referencia;
                c.quitacao->Caption = quitacao;
                // Layouts B and E have no such memo.
                if (c.formas)
                    c.formas->Lines = formas;
                // One test covers both memos, as they are created together.
                if (c.observacoes) {
                    c.observacoes->Lines = observacoes;
                    c.titulosObservacao->Lines = titulos;
                }
            }
        };
        return r;
    };
    ppReport1 = declaracao(lrB, QStringLiteral("Recibo"));
    ppReport2 = declaracao(lrC, QStringLiteral("Recibo"));
    ppReport5 = declaracao(lrE, QStringLiteral("Recibo"));
    ppRLayout_F = declaracao(lrF, QStringLiteral("Recibo"));

    // Layout D: one copy per creditor; the head once, a line per receipt row's payments, then
    // the quittance, the place and the creditor.
    {
        TQuickRep* r = ppReport3 = novo(QStringLiteral("Recibo"));
        r->DataSet = fonteRecibo_.get();
        // The header's 80 is provisional and is replaced below; the footer keeps its 52, which
        // holds the 35.4 of the foot placed 2 from the top.
        TQRGroup* grupo = r->AddGroup(QStringLiteral("CODIGO_FORNECEDOR"), 80, 52, QStringLiteral("ppGroupHeaderBand2"));
        auto c = std::make_shared<TCopiaRecibo>();
        double y = cabecalhoRecibo(grupo->Header, 0, lrD, fonteEmpresa_.get(), *c);
        y += referenciaRecibo(grupo->Header, y, lrD, *c);
        rotuloRecibo(grupo->Header, 0, y, QStringLiteral("Através das formas de pagamento:"));
        grupo->Header->Height = y + 5;
        TQRBand* detalhe = r->AddBand(rbDetail, 5, QStringLiteral("ppDetailBand2"));
        c->formas = poeRecibo<TQRMemo>(detalhe, 4, 0.5, 186, 8);
        // Grows with the payments, as layout D lists them without a limit.
        c->formas->AutoStretch = true;
        c->formas->WordWrap = true;
        rodapeRecibo(grupo->Footer, 2, lrD, fonteEmpresa_.get(), QStringLiteral("1ª Via"), *c);
        r->BeforePrint = [c](TQuickRep*, bool&) { carregaLogoRecibo(c->logo); };
        // Runs once per creditor, at the first row of the group. It also fills the quittance,
        // which sits in the footer and prints after the detail lines.
        grupo->Header->BeforePrint = [this, c, valorBR](TQRBand*, bool&) {
            v_valor_titulo = 0;
            QString referencia;
            AbreHistorico();
            Currency recebido;
            if (!Q_HistoricoPagamento->IsEmpty()) {
                Q_HistoricoPagamento->First();
                referencia = referenciaDoHistorico(*Q_HistoricoPagamento);
                recebido = Q_HistoricoPagamento->FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO")).AsCurrency();
                v_valor_titulo += recebido.ToDouble();
            }
            // Written even when there is no history: the text is then empty and clears what the
            // creditor before left in the label.
            c->referencia->Caption = referencia;
            c->valorRecebido->Caption = valorBR(recebido);
            c->importancia->Caption = valorBR(recebido);
            c->extenso->Caption = extensoRecibo(Extenso1, recebido);
            c->quitacao->Caption = kQuitacaoTotalRecibo;
        };
        detalhe->BeforePrint = [this, c](TQRBand*, bool&) {
            // Opened again here because the header did so only for the group's first row, while
            // this band prints for each row of Q_Recibo.
            AbreHistorico();
            QStringList linhas;
            for (Q_HistoricoPagamento->First(); !Q_HistoricoPagamento->Eof(); Q_HistoricoPagamento->Next())
                linhas << Q_HistoricoPagamento->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            c->formas->Lines = linhas;
        };
    }

    // Layout A: one receipt per selected title with its value table.
    {
        TQuickRep* r = ppReport4 = novo(QStringLiteral("Recibo"));
        r->DataSet = fonteLayoutA_.get();
        TQRGroup* grupo = r->AddGroup(QStringLiteral("NUMERO_TITULO"), 0.1, 0, QStringLiteral("ppGroupHeaderBand4"));
        // Groups by the title's key rather than by its printed number, so two titles that both
        // carry number 100 remain two receipts.
        grupo->KeyFunction = [](const TReportDataSource& linha) { return linha.FieldValue(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")); };
        // A fixed height that ends just below the closing line at 131. Two such receipts take 266
        // of the 277 that A4 leaves between the margins.
        TQRBand* b = r->AddBand(rbDetail, 133, QStringLiteral("ppDetailBand4"));
        rotuloRecibo(b, 6, 6, QStringLiteral("R E C I B O"), 16, true);
        linhaRecibo(b, 0, 14, kLarguraRecibo);
        // The captions contain accented letters and are read as UTF-8 below; the field names are
        // plain ASCII, for which Latin-1 is enough.
        const struct { double top; const char* texto; const char* campo; } linhas[] = {
            {18, "VALOR .....................", "VALOR"}, {24, "ACRÉSCIMOS..........", "ACRESCIMOS"},
            {30, "DESCONTOS...........", "DESCONTOS"}, {36, "LÍQUIDO...................", "VALOR_LIQUIDO"}};
        for (const auto& l : linhas) {
            // A fixed-width font gives each dot leader the same pitch as the letters, independent
            // of the report's default font.
            rotuloRecibo(b, 10, l.top, QString::fromUtf8(l.texto), 10)->Font.Name = QStringLiteral("DejaVu Sans Mono");
            rotuloRecibo(b, 74, l.top, QStringLiteral("R$"), 10);
            auto* v = campoRecibo(b, 82, l.top, 30, QString::fromLatin1(l.campo), nullptr, 10);
            v->DisplayFormat = QStringLiteral("#,##0.00");
            v->Alignment = taRightJustify;
        }
        linhaRecibo(b, 0, 43, kLarguraRecibo);
        campoRecibo(b, 6, 47, 184, QStringLiteral("RECEBEMOS_DE"), nullptr, 10)->Font.Bold = true;
        rotuloRecibo(b, 6, 53, QStringLiteral("A Importância de :"), 10);
        // Not bound to a field: the band's event below writes the amount in words into it for each
        // title.
        auto* extenso = poeRecibo<TQRLabel>(b, 42, 53, 148, 10);
        extenso->WordWrap = true;
        extenso->Height = 10;
        rotuloRecibo(b, 6, 65, QStringLiteral("Referente a:"), 10);
        campoRecibo(b, 32, 65, 158, QStringLiteral("NUMERO_TITULO"), nullptr, 10);
        const struct { double left; const char* texto; const char* campo; } banco[] = {
            {6, "BANCO", "CODIGO_BANCO"}, {50, "AGENCIA", "CODIGO_AGENCIA"}, {100, "C/ CORRENTE", "CONTA_CORRENTE_FORNECEDOR"}};
        for (const auto& k : banco) {
            rotuloRecibo(b, k.left, 72, QString::fromLatin1(k.texto), 8, true);
            campoRecibo(b, k.left, 76, 40, QString::fromLatin1(k.campo), nullptr, 9);
        }
        auto* local = campoRecibo(b, 70, 84, 120, QStringLiteral("DATA_VENCIMENTO_DESC"), nullptr, 10);
        local->Alignment = taRightJustify;
        linhaRecibo(b, 80, 100, 110);
        // Here the name and address fields carry no suffix and come from the row of layout A's own
        // source, unlike those in rodapeRecibo.
        campoRecibo(b, 82, 102, 108, QStringLiteral("RAZAO_SOCIAL"), nullptr, 9)->Font.Bold = true;
        campoRecibo(b, 82, 107, 108, QStringLiteral("ENDERECO"), nullptr, 9);
        campoRecibo(b, 82, 112, 70, QStringLiteral("CIDADE"), nullptr, 9);
        campoRecibo(b, 154, 112, 10, QStringLiteral("UF"), nullptr, 9);
        rotuloRecibo(b, 82, 117, QStringLiteral("CNPJ/CPF:"), 9);
        campoRecibo(b, 100, 117, 60, QStringLiteral("CGC"), nullptr, 9);
        rotuloRecibo(b, 82, 122, QStringLiteral("FONE:"), 9);
        campoRecibo(b, 94, 122, 60, QStringLiteral("FONE"), nullptr, 9);
        linhaRecibo(b, 0, 131, kLarguraRecibo);
        // Runs for each title, with Q_Recibo_layoutA on the row being printed. The words spell
        // VALOR, the first line of the table, and the label is captured by pointer because the
        // local variable is gone at print time.
        b->BeforePrint = [this, extenso](TQRBand*, bool&) {
            extenso->Caption = extensoRecibo(Extenso1, Q_Recibo_layoutA->FieldByName(QStringLiteral("VALOR")).AsCurrency());
        };
    }
}
