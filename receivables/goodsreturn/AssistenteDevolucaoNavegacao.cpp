/*
 * Holds the page order of a wizard as functions without state. Abertura gives the first page;
 * Proximo takes the current situation and the button pressed and returns either a page with its
 * button states and caption, or an action for the caller. The caller must apply the result and
 * hand page, kind and caption back on the next call, since the caption decides whether forward
 * finishes on pages 0, 1 and 11. The last functions derive codes and column names from the same
 * kinds.
 */
#include "receivables/goodsreturn/AssistenteDevolucaoNavegacao.h"

namespace AssistenteDevolucao {

// Proximo compares the current caption with this text, ampersand included. A caption that differs
// in any character would make page 1 go on to page 7 instead of finishing.
QString LegendaConcluir() { return QStringLiteral("&Concluir"); }
QString LegendaAvancar() { return QStringLiteral("&Avançar >"); }
QString LegendaAvancarCurta() { return QStringLiteral("&Avançar"); }
QString LegendaAvancarMotivo() { return QStringLiteral("&Avançar>"); }

namespace {

// With avancar false the page opens with forward off, as page 0 does after the reason page.
TDestino navIr(int pagina, bool voltar, bool avancar, const QString& legenda)
{
    TDestino d;
    d.Acao = TAcao::IrPara;
    d.Pagina = pagina;
    d.Voltar = voltar;
    d.Avancar = avancar;
    d.Legenda = legenda;
    return d;
}

// Only the action is set; the other fields keep TDestino's defaults and name no target.
TDestino navAcao(TAcao acao)
{
    TDestino d;
    d.Acao = acao;
    return d;
}

// Back from pages 1, 5 and 9 (one shared handler).
TDestino navVoltaInstrucao(int tipo)
{
    // Refaturamento gets to page 1 by way of 0, 4, 8 and 11, so back leads to 11; a kind such as
    // Bonificacao came straight from page 0.
    if (tipo == Refaturamento)
        return navIr(11, true, true, LegendaAvancar());
    if (tipo == Instrucoes || tipo == DevolucaoRejeitada)
        return navAcao(TAcao::Ficar);  // kind 2 opens on page 5 with back disabled
    return navIr(0, true, false, LegendaAvancar());
}

TDestino navPasso1Concluir() { return navIr(1, true, false, LegendaConcluir()); }

}  // namespace

TDestino Abertura(int tipo)
{
    // Instrucoes has this one page: forward finishes there and back stays.
    if (tipo == Instrucoes)
        return navIr(5, false, false, LegendaConcluir());
    return navIr(6, false, false, LegendaAvancarMotivo());
}

TDestino Proximo(const TSituacao& s, TBotao botao)
{
    // Whatever is not Avancar is treated as back.
    const bool avanca = botao == TBotao::Avancar;
    const bool concluir = s.Legenda == LegendaConcluir();
    switch (s.Pagina) {
    case 6:
        if (!avanca)
            return navAcao(TAcao::Ficar);  // the reason page has no back button
        switch (s.Tipo) {
        case Devolucao: case Refaturamento: case Bonificacao: case RetornoBonificacao: case Classificacao:
        case DevolucaoTituloPagar:
            return navIr(0, true, false, LegendaAvancar());
        case AbatimentoOutraVenda:
            return navIr(10, true, false, LegendaAvancar());
        default:
            return navAcao(TAcao::Ficar);  // kind 5 cannot leave the reason page
        }
    case 10:
        return avanca ? navIr(0, true, false, LegendaAvancar()) : navIr(6, false, true, LegendaAvancarMotivo());
    case 0:
        // The reason page reopens with forward on, whereas Abertura starts it with forward off.
        if (!avanca)
            return navIr(6, false, true, LegendaAvancarMotivo());
        switch (s.Tipo) {
        case Devolucao: case Bonificacao: case AbatimentoOutraVenda:
            // AbatimentoOutraVenda thus runs 6, 10, 0, 5, while Devolucao and Bonificacao run 6,
            // 0, 1.
            return navIr(s.Tipo == AbatimentoOutraVenda ? 5 : 1, true, false, LegendaConcluir());
        case Refaturamento:
            return navIr(4, true, false, LegendaAvancar());
        case Classificacao:
            return navIr(9, true, false, LegendaConcluir());
        case RetornoBonificacao:
            // With CategoriaBonificacao the wizard ends on page 0. Otherwise page 1 opens with the
            // forward caption, and that is what sends it on to page 7.
            if (s.CategoriaBonificacao)
                return navAcao(TAcao::Concluir);
            return navIr(1, true, false, LegendaAvancar());
        case DevolucaoTituloPagar:
            // The same button serves twice: the first press asks for TituloPagar, and once
            // DepoisTituloPagar has set the finishing caption, the next press concludes.
            return navAcao(concluir ? TAcao::Concluir : TAcao::TituloPagar);
        default:
            return navAcao(TAcao::Ficar);
        }
    case 1:
        if (!avanca)
            return navVoltaInstrucao(s.Tipo);
        if (concluir)
            return navAcao(TAcao::Concluir);
        return navIr(7, true, false, LegendaConcluir());
    case 5:
    case 9:
        return avanca ? navAcao(TAcao::Concluir) : navVoltaInstrucao(s.Tipo);
    case 4:
        if (avanca)
            return navIr(8, true, true, LegendaAvancar());
        return s.Tipo == Refaturamento ? navIr(0, true, false, LegendaAvancar()) : navAcao(TAcao::Ficar);
    case 8:
        if (!avanca)
            return navIr(4, false, true, LegendaAvancar());
        if (s.Tipo == Refaturamento)
            return navIr(11, true, true, LegendaAvancar());
        if (s.Tipo == DevolucaoTituloPagar)
            return navPasso1Concluir();
        if (s.Tipo == Devolucao && s.Integral)
            return navIr(2, true, false, LegendaAvancar());
        return navAcao(TAcao::Ficar);
    case 11:
        if (!avanca)
            return navIr(8, true, true, LegendaAvancar());
        // The caption is the finishing one here after DepoisTituloPagar reported a title for
        // Passo11. This is the only finish that also sets ZeraAssistenteAtivo.
        if (concluir) {
            TDestino d = navAcao(TAcao::Concluir);
            d.ZeraAssistenteAtivo = true;
            return d;
        }
        // Option 1 goes through TituloPagar first; any other value leads to page 1, which
        // finishes.
        return s.OpcaoPasso11 == 1 ? navAcao(TAcao::TituloPagar) : navPasso1Concluir();
    case 2:
        if (avanca)
            return navIr(3, true, false, LegendaConcluir());
        if (s.Integral && s.Tipo == Refaturamento)
            return navIr(4, true, true, LegendaAvancar());
        if (s.Integral && s.Tipo == Devolucao)
            return navIr(0, true, false, LegendaAvancar());
        return navAcao(TAcao::Ficar);
    case 3:
        return avanca ? navAcao(TAcao::Concluir) : navIr(2, true, true, LegendaAvancar());
    case 7:
        return avanca ? navAcao(TAcao::Concluir) : navIr(1, true, false, LegendaAvancar());
    default:
        return navAcao(TAcao::Ficar);
    }
}

// Once a title exists, going back is switched off, and for Passo0 and Passo9 also Cancelar and
// GerarPedido, leaving the way to the finish. Passo0 with gerouTitulo true gives the finishing
// caption, forward on and those three off; with false they are on again. What a branch does not
// set keeps TBotoesPagar's default.
TBotoesPagar DepoisTituloPagar(TChamadorPagar chamador, bool gerouTitulo)
{
    TBotoesPagar b;
    switch (chamador) {
    case TChamadorPagar::Passo0:
        b.Legenda = gerouTitulo ? LegendaConcluir() : LegendaAvancarCurta();
        b.Avancar = true;
        b.Voltar = b.Cancelar = b.GerarPedido = !gerouTitulo;
        break;
    case TChamadorPagar::Passo9:
        b.Avancar = true;  // finish of page 9
        b.Voltar = b.Cancelar = b.GerarPedido = !gerouTitulo;
        break;
    case TChamadorPagar::Passo11:
        if (gerouTitulo)
            b.Legenda = LegendaConcluir();
        b.Voltar = !gerouTitulo;
        break;
    }
    return b;
}

// quebraPeso outranks the kind: Bonificacao with it gives "Q", not "B". A kind not listed gives
// "D".
QString CodigoTipoDevolucao(int tipo, bool quebraPeso)
{
    if (quebraPeso)
        return QStringLiteral("Q");
    switch (tipo) {
    case Bonificacao: case RetornoBonificacao: return QStringLiteral("B");
    case Refaturamento: return QStringLiteral("R");
    case AbatimentoOutraVenda: return QStringLiteral("O");
    default: return QStringLiteral("D");
    }
}

QString ColunaInstrucao(int tipo, bool integral, bool quebraPeso)
{
    // quebraPeso matters for Devolucao alone; Refaturamento still chooses between the integral and
    // partial columns.
    if (tipo == Classificacao || (tipo == Devolucao && quebraPeso))
        return QStringLiteral("CLASSIFICACAO_SEM_ENVIO");
    switch (tipo) {
    case Devolucao: case Refaturamento:
        return integral ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL") : QStringLiteral("CODIGO_INSTRUCAO_PARCIAL");
    case Bonificacao: case RetornoBonificacao: return QStringLiteral("CODIGO_BONIFICACAO");
    case AbatimentoOutraVenda: return QStringLiteral("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    // Empty means the kind has no column, as with DevolucaoTituloPagar, so test for it before
    // building a query.
    default: return QString();
    }
}

// Takes no quebraPeso: an integral Devolucao gives CODIGO_INSTRUCAO_INTEGRAL here even where
// ColunaInstrucao answers CLASSIFICACAO_SEM_ENVIO.
QString ColunaInstrucaoIntegral(int tipo, bool integral)
{
    if (tipo != Devolucao && tipo != Refaturamento)
        return QString();
    return integral ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL") : QStringLiteral("CODIGO_INSTRUCAO_PARCIAL");
}

// The flag alone is not enough: Bonificacao with integral true is still false. Keep the two kinds
// in step with ColunaInstrucaoIntegral.
bool BaixaIntegral(int tipo, bool integral) { return integral && (tipo == Devolucao || tipo == Refaturamento); }

}  // namespace AssistenteDevolucao
