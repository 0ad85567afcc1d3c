/*
 * Builds the whole payment-history report in the constructor, with title, column header, detail
 * and summary bands. Title and summary texts are read once, from the rows the datasets stand on at
 * that moment, so the datasets must be open and placed before the report is created. The history
 * columns are set up by field name instead, with historico_ as the report's data source. At the
 * end the legends decide which liquidated lines of the summary stay and where the lines below them
 * go.
 */
#include "payables/register/RelatorioHistoricoPagamento.h"

#include "payables/register/ColunaRelatorioPagar.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

namespace {

// A null, closed or empty dataset and an unknown field name all give an empty text, so the label
// prints blank instead of raising an error.
QString textoCampoHistorico(TDataSet* d, const char* campo)
{
    if (!d || !d->Active() || d->IsEmpty())
        return QString();
    const TField* f = d->FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

// Same tolerance as textoCampoHistorico, but the fallback is a zero amount with two decimals, so
// an amount line is not left blank.
QString valorCampoHistorico(TDataSet* d, const char* campo)
{
    if (!d || !d->Active() || d->IsEmpty())
        return Currency().ToBR(2);
    const TField* f = d->FindField(QString::fromLatin1(campo));
    return (f ? f->AsCurrency() : Currency()).ToBR(2);
}

}  // namespace

TRelatorioHistoricoPagamento::TRelatorioHistoricoPagamento(TDataSet& titulo, TDataSet& historico, TDataSet* resumo, const TLegendas& legendas)
    : historico_(&historico)
{
    ReportTitle = QStringLiteral("Histórico Pagamento");
    Page.RightMargin = Page.BottomMargin = 6.35;
    QRShape1->Width = QRShape2->Width = Page.PrintableWidth();
    DataSet = &historico_;
    QRLabel1->Caption = QStringLiteral("Histórico Pagamento");
    QRLabel4->Caption = QStringLiteral("Korvu - Financeiro");

    // The title.
    TQRBand* cabecalho = AddBand(rbTitle, 22, QStringLiteral("ppTitleBand1"));
    // x and y place the caption; its value starts 22 to the right. valor picks amount formatting.
    const struct { const char* rotulo; const char* campo; double x; double y; bool valor; } linhas[] = {
        {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 1, false}, {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 0, 6, false},
        {"Vencimento:", "DATA_VENCIMENTO", 0, 11, false},  {"N° Título:", "NUMERO_TITULO", 60, 11, false},
        {"Valor:", "VALOR", 120, 11, true}};
    for (const auto& l : linhas) {
        auto* r = cabecalho->Add<TQRLabel>();
        r->Caption = QString::fromUtf8(l.rotulo);
        r->Left = l.x;
        r->Top = l.y;
        r->AutoSize = true;
        r->Font.Size = 8;
        r->Font.Bold = true;
        auto* v = cabecalho->Add<TQRLabel>(QStringLiteral("pp") + QString::fromLatin1(l.campo));
        v->Caption = l.valor ? valorCampoHistorico(&titulo, l.campo) : textoCampoHistorico(&titulo, l.campo);
        v->Left = l.x + 22;
        v->Top = l.y;
        // The two company names have their lines to themselves and get 160. The values at y 11 get
        // 38: Vencimento's starts at 22 and ends at 60, exactly where the next caption begins.
        v->Width = l.x == 0 && l.y < 10 ? 160 : 38;
        v->Font.Size = 8;
        v->WordWrap = false;
    }

    // The columns.
    const struct { const char* titulo; const char* campo; double largura; bool valor; } colunas[] = {
        {"Conc.", "CONCILIADO", 9, false},    {"Data", "DATA", 16, false},         {"Tipo", "CODIGO_TIPO_BAIXA", 9, false},
        {"Moeda", "CIFRA", 10, false},        {"Bruto", "VALOR_BRUTO", 17, true},  {"Acréscimos", "ACRESCIMOS", 19, true},
        {"Descontos", "DESCONTOS", 18, true}, {"Líquido", "VALOR_LIQUIDO", 17, true}, {"Banco", "CODIGO_BANCO", 10, false},
        {"Agência", "CODIGO_AGENCIA", 12, false}, {"Conta", "NUMERO_CONTA", 14, false}, {"Documento", "DOCUMENTO", 20, false},
        {"Usuário", "USUARIO", 18, false}};
    TQRBand* titulos = AddBand(rbColumnHeader, 5, QStringLiteral("ppHeaderBand1"));
    titulos->Frame.DrawBottom = true;
    TQRBand* detalhe = AddBand(rbDetail, 4.2, QStringLiteral("ppDetailBand1"));
    double x = 0;
    // x runs up to 189, the sum of the widths; widening a column pushes all those after it to the
    // right.
    for (const auto& c : colunas) {
        // The column is drawn narrower than its slot to leave a gap: an amount of 17 takes 14.5, a
        // text of 10 takes 9.2.
        ColunaRelatorioPagar(titulos, detalhe, x, c.largura - (c.valor ? 2.5 : 0.8), c.titulo, c.campo,
                             c.valor ? QStringLiteral("#,0.00;-#,0.00") : QString());
        x += c.largura;
    }

    // The summary: five lines at their places; a liquidated line the tab hides goes, and the
    // lines under it move up.
    TQRBand* sumario = AddBand(rbSummary, 32, QStringLiteral("ppSummaryBand1"));
    sumario->Frame.DrawTop = true;
    // Hands both labels back through r and v, so that lines which may be hidden or moved can be
    // kept in members.
    const auto linha = [sumario](const QString& rotulo, const QString& valor, double top, TQRLabel*& r, TQRLabel*& v) {
        r = sumario->Add<TQRLabel>();
        r->Caption = rotulo;
        r->Left = 130;
        r->Top = top;
        r->Width = 25;
        r->Font.Size = 8;
        r->Font.Bold = true;
        r->WordWrap = false;
        v = sumario->Add<TQRLabel>();
        v->Caption = valor;
        v->Left = 156;
        v->Top = top;
        v->Width = 30;
        v->Font.Size = 8;
        v->Alignment = taRightJustify;
        v->WordWrap = false;
    };
    // Throwaway targets for the first two lines, which stay where they are put.
    TQRLabel* r = nullptr;
    TQRLabel* v = nullptr;
    linha(QStringLiteral("Original"), valorCampoHistorico(&titulo, "VALOR"), 9.26, r, v);
    linha(QStringLiteral("Atualizado"), valorCampoHistorico(&titulo, "VALOR_LIQUIDO"), 13.49, r, v);
    // resumo may be null or closed; both liquidated lines then show zero.
    linha(QStringLiteral("Liquidado"), valorCampoHistorico(resumo, "VALOR_LIQUIDADO_N"), 17.73, LbNacional, LbNacionalValor);
    linha(QStringLiteral("Liquidado"), valorCampoHistorico(resumo, "VALOR_LIQUIDADO1_E"), 21.96, LbEstrangeira, LbEstrangeiraValor);
    linha(QStringLiteral("Em Aberto"), valorCampoHistorico(&historico, "VALOR_ABERTO"), 26.19, LbAberto, LbAbertoValor);
    // Tested first, so if both currencies are flagged hidden the national line still stays. With
    // both visible neither branch runs, and the captions in legendas are not used.
    if (!legendas.EstrangeiraVisivel) {
        LbEstrangeira->Enabled = LbEstrangeiraValor->Enabled = false;
        LbAberto->Top = LbAbertoValor->Top = 21.96;
        if (!legendas.Nacional.isEmpty())
            LbNacional->Caption = legendas.Nacional;
    } else if (!legendas.NacionalVisivel) {
        // The foreign line takes the national one's place at 17.73, and the open value the foreign
        // one's at 21.96.
        LbNacional->Enabled = LbNacionalValor->Enabled = false;
        LbEstrangeira->Top = LbEstrangeiraValor->Top = 17.73;
        LbAberto->Top = LbAbertoValor->Top = 21.96;
        if (!legendas.Estrangeira.isEmpty())
            LbEstrangeira->Caption = legendas.Estrangeira;
    }
}
