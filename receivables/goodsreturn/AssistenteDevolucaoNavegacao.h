#pragma once

#include <QString>

// The navigation of the goods-return wizard as a pure function: from the kind of return, its
// extent, the page shown, the caption of its right-hand button and the user's answers to the
// page that follows and the state of its bottom bar. The wizard form applies the result; nothing
// here reads the screen.
namespace AssistenteDevolucao {

// Kinds of return (item index of the goods-return screen's first radio group).
enum TTipo : int {
    Devolucao = 0,
    Refaturamento = 1,
    Instrucoes = 2,
    Bonificacao = 3,
    RetornoBonificacao = 4,
    DevolucaoRejeitada = 5,
    Classificacao = 6,
    DevolucaoTituloPagar = 7,
    AbatimentoOutraVenda = 8,
};
constexpr int kTipos = 9;
constexpr int kPaginas = 12;

// Captions of the right-hand button of the bottom bar.
QString LegendaConcluir();       // "&Concluir"
QString LegendaAvancar();        // "&Avançar >"
QString LegendaAvancarCurta();   // "&Avançar" (the payable step's caption without a payable)
QString LegendaAvancarMotivo();  // "&Avançar>" (the reason page)

// What the wizard knows when a bottom-bar button is pressed.
struct TSituacao {
    int Tipo = Devolucao;
    bool Integral = false;              // extent "Integral" (else "Parcial")
    int Pagina = 6;                     // page shown (0..11)
    QString Legenda;                    // caption of the page's right-hand button
    bool CategoriaBonificacao = false;  // the returned order's category has operation "B"
    int OpcaoPasso11 = 0;               // page 11: 0 "Instrução", 1 "Título a Pagar"
};

enum class TBotao { Voltar, Avancar };  // Avancar: the right-hand button (forward or finish)

enum class TAcao {
    Ficar,        // nothing happens
    IrPara,       // show Pagina with the bottom bar below
    Concluir,     // finish: assistente_concluido true, close (page 11 also clears assistente_ativo)
    TituloPagar,  // run the payable step in place, then apply DepoisTituloPagar
};

struct TDestino {
    TAcao Acao = TAcao::Ficar;
    int Pagina = -1;
    bool Voltar = true;   // back button of Pagina enabled
    bool Avancar = true;  // right-hand button of Pagina enabled
    QString Legenda;      // caption of Pagina's right-hand button
    bool ZeraAssistenteAtivo = false;

    bool operator==(const TDestino&) const = default;
};

// The page the wizard opens at, with its bottom bar.
TDestino Abertura(int tipo);

// The page after a press of a bottom-bar button.
TDestino Proximo(const TSituacao& s, TBotao botao);

// The payable step is run from the forward button of page 0 (kind 7), the "Título Pagar" action
// of page 9 and the forward button of page 11 ("Título a Pagar"); its outcome sets these buttons.
enum class TChamadorPagar { Passo0, Passo9, Passo11 };
struct TBotoesPagar {
    QString Legenda;                // caption of the caller's right-hand button (empty: unchanged)
    bool Avancar = true;            // the caller's right-hand button
    bool Voltar = true;             // the caller's back button
    bool Cancelar = true;           // cancel of page 0 (Passo0, Passo9) or of page 11 (Passo11)
    bool GerarPedido = true;        // B_GerarPedido
    bool operator==(const TBotoesPagar&) const = default;
};
TBotoesPagar DepoisTituloPagar(TChamadorPagar chamador, bool gerouTitulo);

// The return code passed to the database: "Q" with a weight break whatever the kind, else "B" for
// kinds 3 and 4, "R" for kind 1, "O" for kind 8 and "D" for the others.
QString CodigoTipoDevolucao(int tipo, bool quebraPeso);

// The column of KORVU_FIN.PARAMETROS whose instruction the instruction form starts with (empty:
// none) on pages 1, 5 and 9, and on page 2 (the integral return).
QString ColunaInstrucao(int tipo, bool integral, bool quebraPeso);
QString ColunaInstrucaoIntegral(int tipo, bool integral);

// The settlement of page 3 settles the whole title for kinds 0 and 1 with extent "Integral".
bool BaixaIntegral(int tipo, bool integral);

}  // namespace AssistenteDevolucao
