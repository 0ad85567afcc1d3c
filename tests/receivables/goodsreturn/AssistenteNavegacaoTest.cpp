// The goods-return wizard's navigation: every kind and extent walked as a clerk would press the
// buttons (with each answer: bonus category, the option of page 11, a payable saved or not), the
// single transitions of every page, the pages that no path reaches, and the return code and the
// preset instruction of every kind.
#include "receivables/goodsreturn/AssistenteDevolucaoNavegacao.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace AssistenteDevolucao;

namespace {

// What the user does on the way: presses, and the outcome of a payable step.
enum TPasso { V, A, PagarSalvo, PagarNaoSalvo };

// The wizard's pages as the form keeps them: the page shown and each page's right-hand caption.
struct TSimulador {
    // Tipo, Integral, CategoriaBonificacao and OpcaoPasso11 stay as the constructor set them;
    // Pagina follows each transition and Legenda is refreshed from legendas before every press.
    TSituacao s;
    // Keyed by page, so a page keeps its last caption while another is shown; entering it again
    // overwrites that caption.
    QMap<int, QString> legendas;
    bool concluido = false;
    bool zerouAtivo = false;
    // Set when a press opens the payable step and cleared by passo() with its outcome. While it is
    // set, V and A are invalid steps.
    bool pagarPendente = false;
    TChamadorPagar chamador = TChamadorPagar::Passo0;

    // The simulator starts on the page that Abertura() gives, so s.Pagina and that page's caption
    // are already filled in before the first press.
    TSimulador(int tipo, bool integral, bool bonificacao, int opcao11)
    {
        s.Tipo = tipo;
        s.Integral = integral;
        s.CategoriaBonificacao = bonificacao;
        s.OpcaoPasso11 = opcao11;
        aplica(Abertura(tipo));
    }
    // Ficar matches no branch and leaves everything as it was. The Voltar and Avancar flags of the
    // destination are not kept, so a press here goes through even on a button the transition left
    // disabled; TransicoesComBotoes checks those flags.
    void aplica(const TDestino& d)
    {
        if (d.Acao == TAcao::IrPara) {
            s.Pagina = d.Pagina;
            legendas[d.Pagina] = d.Legenda;
        } else if (d.Acao == TAcao::Concluir) {
            concluido = true;
            zerouAtivo = d.ZeraAssistenteAtivo;
        } else if (d.Acao == TAcao::TituloPagar) {
            pagarPendente = true;
            // The caller is derived from the page shown: page 11 gives Passo11 and any other page
            // gives Passo0. Passo9 therefore never comes from the simulator and is covered in
            // BotoesDepoisDoTituloPagar.
            chamador = s.Pagina == 11 ? TChamadorPagar::Passo11 : TChamadorPagar::Passo0;
        }
    }
    // Takes either a button press or the outcome of a payable step, and each is valid only in its
    // own state. A failed ASSERT returns from this method alone, so the calling test carries on
    // with the state unchanged.
    void passo(TPasso p)
    {
        if (p == PagarSalvo || p == PagarNaoSalvo) {
            ASSERT_TRUE(pagarPendente);
            pagarPendente = false;
            const TBotoesPagar b = DepoisTituloPagar(chamador, p == PagarSalvo);
            // An empty caption means "leave the button as it is". After an unsaved payable on page
            // 11 the forward caption stays, so the next A opens the payable again; after a saved
            // one the caption becomes LegendaConcluir() and the next A finishes.
            if (!b.Legenda.isEmpty())
                legendas[s.Pagina] = b.Legenda;
            return;
        }
        ASSERT_FALSE(pagarPendente);
        // Proximo() decides by the caption as well as the page, as on pages 0 and 11, so the
        // caption must be that of the page now shown; without this copy it would still be the one
        // from the previous press.
        s.Legenda = legendas.value(s.Pagina);
        aplica(Proximo(s, p == V ? TBotao::Voltar : TBotao::Avancar));
    }
};

// One walk: the answers fixed at the start, the steps taken and the page expected after them.
struct TCaminho {
    const char* nome;
    int tipo;
    bool integral;
    bool bonificacao;
    int opcao11;
    QList<TPasso> passos;
    // Shorter than passos when a payable opens, since the A that opens it has no entry and its
    // outcome has one. "refaturamento titulo a pagar salvo" has seven steps and six entries: the
    // fifth A opens the payable and PagarSalvo accounts for the second 11.
    QList<int> paginas;  // page shown after each step (-1: finished)
};

}  // namespace

// Each kind from the opening to its finish, and the detours a clerk takes.
TEST(AssistenteNavegacao, CaminhosPorTipo)
{
    // Going back does not always retrace the way in: in "abatimento volta do 10 e do 0" page 0 is
    // entered from page 10, yet V leads to page 6, and the next A goes through 10 again.
    const QList<TCaminho> caminhos = {
        {"devolucao parcial", Devolucao, false, false, 0, {A, A, A}, {0, 1, -1}},
        {"devolucao integral", Devolucao, true, false, 0, {A, A, A}, {0, 1, -1}},
        {"devolucao volta do passo 1 ao 0 e ao motivo", Devolucao, false, false, 0, {A, A, V, V, A}, {0, 1, 0, 6, 0}},
        {"refaturamento instrucao", Refaturamento, true, false, 0, {A, A, A, A, A, A}, {0, 4, 8, 11, 1, -1}},
        {"refaturamento parcial instrucao", Refaturamento, false, false, 0, {A, A, A, A, A, A}, {0, 4, 8, 11, 1, -1}},
        {"refaturamento volta do passo 1 ao 11 e ao 8", Refaturamento, true, false, 0, {A, A, A, A, A, V, V, V, V},
         {0, 4, 8, 11, 1, 11, 8, 4, 0}},
        {"refaturamento titulo a pagar salvo", Refaturamento, true, false, 1, {A, A, A, A, A, PagarSalvo, A},
         {0, 4, 8, 11, 11, -1}},
        {"refaturamento titulo a pagar nao salvo, repete", Refaturamento, true, false, 1,
         {A, A, A, A, A, PagarNaoSalvo, A, PagarSalvo, A}, {0, 4, 8, 11, 11, 11, -1}},
        {"instrucoes", Instrucoes, false, false, 0, {A}, {-1}},
        {"instrucoes sem voltar", Instrucoes, true, false, 0, {V, A}, {5, -1}},
        {"bonificacao", Bonificacao, false, false, 0, {A, A, A}, {0, 1, -1}},
        {"retorno bonificacao categoria B", RetornoBonificacao, false, true, 0, {A, A}, {0, -1}},
        {"retorno bonificacao outra categoria", RetornoBonificacao, false, false, 0, {A, A, A, A}, {0, 1, 7, -1}},
        {"retorno bonificacao volta do 7 ao 1", RetornoBonificacao, true, false, 0, {A, A, A, V, A, A},
         {0, 1, 7, 1, 7, -1}},
        {"rejeitada nao sai do motivo", DevolucaoRejeitada, false, false, 0, {A, V, A}, {6, 6, 6}},
        {"classificacao", Classificacao, false, false, 0, {A, A, A}, {0, 9, -1}},
        {"classificacao volta do 9 ao 0", Classificacao, false, false, 0, {A, A, V}, {0, 9, 0}},
        {"titulo a pagar salvo", DevolucaoTituloPagar, false, false, 0, {A, A, PagarSalvo, A}, {0, 0, -1}},
        {"titulo a pagar nao salvo", DevolucaoTituloPagar, false, false, 0, {A, A, PagarNaoSalvo, A, PagarNaoSalvo},
         {0, 0, 0}},
        {"abatimento outra venda", AbatimentoOutraVenda, false, false, 0, {A, A, A, A}, {10, 0, 5, -1}},
        {"abatimento volta do 10 e do 0", AbatimentoOutraVenda, true, false, 0, {A, V, A, A, V, A, A, A, V},
         {10, 6, 10, 0, 6, 10, 0, 5, 0}},
    };
    for (const TCaminho& c : caminhos) {
        SCOPED_TRACE(c.nome);
        TSimulador sim(c.tipo, c.integral, c.bonificacao, c.opcao11);
        // the first press of a row leaves the opening page; kind 2 opens on page 5
        EXPECT_EQ(sim.s.Pagina, c.tipo == Instrucoes ? 5 : 6);
        // Counts separately from i because a step that opens a payable uses up no expected page.
        int esperado = 0;
        for (int i = 0; i < c.passos.size(); ++i) {
            const TPasso p = c.passos[i];
            sim.passo(p);
            if (p == A && sim.pagarPendente)
                continue;  // the payable step runs in place; its outcome is the next entry
            // Guards the index on the next line. Being fatal, it ends the whole test, so the rows
            // after a failing one are not run.
            ASSERT_LT(esperado, c.paginas.size());
            const int pagina = c.paginas[esperado++];
            // Finishing does not change s.Pagina, which still holds the last page, so only the
            // finished flag is checked here.
            if (pagina < 0) {
                EXPECT_TRUE(sim.concluido) << "passo " << i;
            } else {
                EXPECT_FALSE(sim.concluido) << "passo " << i;
                EXPECT_EQ(sim.s.Pagina, pagina) << "passo " << i;
            }
        }
        // Catches a walk that used fewer entries than listed, for instance because a press opened
        // a payable the row did not foresee.
        EXPECT_EQ(esperado, c.paginas.size());
    }
}

namespace {
// A single press from a state built by hand, compared with the whole destination, buttons and
// caption included.
struct TTransicao {
    const char* nome;
    TSituacao s;
    TBotao botao;
    TDestino esperado;
};
// Builds an expected page change; the two flags are the back and forward buttons, in that order.
// ZeraAssistenteAtivo keeps its default.
TDestino ir(int pagina, bool voltar, bool avancar, const QString& legenda)
{
    TDestino d;
    d.Acao = TAcao::IrPara;
    d.Pagina = pagina;
    d.Voltar = voltar;
    d.Avancar = avancar;
    d.Legenda = legenda;
    return d;
}
// For results that show no new page: staying, finishing or opening the payable. All other fields
// keep their defaults.
TDestino acao(TAcao a)
{
    TDestino d;
    d.Acao = a;
    return d;
}
// Places the wizard directly on a page, with no walk from the opening. The bonus category and the
// option of page 11 keep their defaults, so rows that need them set the field afterwards.
TSituacao em(int pagina, int tipo, bool integral = false, const QString& legenda = QString())
{
    TSituacao s;
    s.Pagina = pagina;
    s.Tipo = tipo;
    s.Integral = integral;
    s.Legenda = legenda;
    return s;
}
}  // namespace

// The buttons each transition leaves enabled and the captions it sets: a disabled forward or
// finish button is how a page's action is made compulsory.
TEST(AssistenteNavegacao, TransicoesComBotoes)
{
    // Same page and kind as the row "0 -> 1 retorno bonificacao"; the category alone turns the
    // move to page 1 into a finish.
    TSituacao s4b = em(0, RetornoBonificacao);
    s4b.CategoriaBonificacao = true;
    // Differs from the row "11 instrucao -> 1" in the option alone, which opens the payable in
    // place of going to page 1.
    TSituacao s11pagar = em(11, Refaturamento, true, LegendaAvancar());
    s11pagar.OpcaoPasso11 = 1;
    // Finishing from page 11 must also carry ZeraAssistenteAtivo; the other finishing rows expect
    // its default.
    TDestino fim11 = acao(TAcao::Concluir);
    fim11.ZeraAssistenteAtivo = true;
    // The buttons depend on the transition, not just on the target page: page 4 opens with back
    // only when reached from 0, forward only from 8, and both from 2. Rows for pages 2 and 3
    // matter here because the walks never get there.
    const QList<TTransicao> linhas = {
        {"motivo -> 0", em(6, Devolucao), TBotao::Avancar, ir(0, true, false, LegendaAvancar())},
        {"motivo -> 10", em(6, AbatimentoOutraVenda), TBotao::Avancar, ir(10, true, false, LegendaAvancar())},
        {"motivo rejeitada fica", em(6, DevolucaoRejeitada), TBotao::Avancar, acao(TAcao::Ficar)},
        {"0 -> 1 devolucao", em(0, Devolucao), TBotao::Avancar, ir(1, true, false, LegendaConcluir())},
        {"0 -> 4 refaturamento", em(0, Refaturamento), TBotao::Avancar, ir(4, true, false, LegendaAvancar())},
        {"0 -> 9 classificacao", em(0, Classificacao), TBotao::Avancar, ir(9, true, false, LegendaConcluir())},
        {"0 -> 5 outra venda", em(0, AbatimentoOutraVenda), TBotao::Avancar, ir(5, true, false, LegendaConcluir())},
        {"0 -> 1 retorno bonificacao", em(0, RetornoBonificacao), TBotao::Avancar, ir(1, true, false, LegendaAvancar())},
        {"0 conclui retorno bonificacao B", s4b, TBotao::Avancar, acao(TAcao::Concluir)},
        {"0 titulo a pagar", em(0, DevolucaoTituloPagar, false, LegendaAvancar()), TBotao::Avancar,
         acao(TAcao::TituloPagar)},
        {"0 conclui titulo a pagar", em(0, DevolucaoTituloPagar, false, LegendaConcluir()), TBotao::Avancar,
         acao(TAcao::Concluir)},
        {"0 volta ao motivo", em(0, Devolucao), TBotao::Voltar, ir(6, false, true, LegendaAvancarMotivo())},
        {"1 -> 7 sem concluir", em(1, RetornoBonificacao, false, LegendaAvancar()), TBotao::Avancar,
         ir(7, true, false, LegendaConcluir())},
        {"7 volta ao 1", em(7, RetornoBonificacao, false, LegendaConcluir()), TBotao::Voltar,
         ir(1, true, false, LegendaAvancar())},
        {"4 -> 8", em(4, Refaturamento, true), TBotao::Avancar, ir(8, true, true, LegendaAvancar())},
        {"8 volta ao 4", em(8, Refaturamento, true), TBotao::Voltar, ir(4, false, true, LegendaAvancar())},
        {"8 -> 11", em(8, Refaturamento, false), TBotao::Avancar, ir(11, true, true, LegendaAvancar())},
        {"8 -> 1 titulo a pagar", em(8, DevolucaoTituloPagar), TBotao::Avancar, ir(1, true, false, LegendaConcluir())},
        {"8 -> 2 devolucao integral", em(8, Devolucao, true), TBotao::Avancar, ir(2, true, false, LegendaAvancar())},
        {"8 devolucao parcial fica", em(8, Devolucao, false), TBotao::Avancar, acao(TAcao::Ficar)},
        {"11 instrucao -> 1", em(11, Refaturamento, true, LegendaAvancar()), TBotao::Avancar,
         ir(1, true, false, LegendaConcluir())},
        {"11 titulo a pagar", s11pagar, TBotao::Avancar, acao(TAcao::TituloPagar)},
        {"11 conclui e zera ativo", em(11, Refaturamento, true, LegendaConcluir()), TBotao::Avancar, fim11},
        {"2 -> 3", em(2, Devolucao, true), TBotao::Avancar, ir(3, true, false, LegendaConcluir())},
        {"2 volta ao 4 refaturamento", em(2, Refaturamento, true), TBotao::Voltar, ir(4, true, true, LegendaAvancar())},
        {"2 volta ao 0 devolucao", em(2, Devolucao, true), TBotao::Voltar, ir(0, true, false, LegendaAvancar())},
        {"3 conclui", em(3, Devolucao, true, LegendaConcluir()), TBotao::Avancar, acao(TAcao::Concluir)},
        {"5 instrucoes nao volta", em(5, Instrucoes), TBotao::Voltar, acao(TAcao::Ficar)},
        {"5 outra venda volta ao 0", em(5, AbatimentoOutraVenda), TBotao::Voltar, ir(0, true, false, LegendaAvancar())},
        {"9 conclui", em(9, Classificacao, false, LegendaConcluir()), TBotao::Avancar, acao(TAcao::Concluir)},
    };
    for (const TTransicao& t : linhas) {
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(Proximo(t.s, t.botao), t.esperado);
    }
    // This kind skips the motive page and opens on page 5 with the finishing caption, so the loop
    // below leaves it out.
    EXPECT_EQ(Abertura(Instrucoes), ir(5, false, false, LegendaConcluir()));
    for (int tipo = 0; tipo < kTipos; ++tipo) {
        if (tipo != Instrucoes) {
            EXPECT_EQ(Abertura(tipo), ir(6, false, false, LegendaAvancarMotivo())) << tipo;
        }
    }
}

// Every kind, extent and answer explored from the opening: the pages each kind reaches, and the
// pages no path reaches (the integral instruction and the settlement of pages 2 and 3).
TEST(AssistenteNavegacao, PaginasAlcancadas)
{
    // A kind without an entry would compare against an empty set and fail, as its opening page is
    // always reached.
    const QMap<int, QSet<int>> esperadas = {
        {Devolucao, {6, 0, 1}},
        {Refaturamento, {6, 0, 4, 8, 11, 1}},
        {Instrucoes, {5}},
        {Bonificacao, {6, 0, 1}},
        {RetornoBonificacao, {6, 0, 1, 7}},
        {DevolucaoRejeitada, {6}},
        {Classificacao, {6, 0, 9}},
        {DevolucaoTituloPagar, {6, 0}},
        {AbatimentoOutraVenda, {6, 10, 0, 5}},
    };
    QSet<int> todas;
    for (int tipo = 0; tipo < kTipos; ++tipo) {
        QSet<int> alcancadas;
        bool concluiu = false;
        // Eight combinations of answers per kind. The pages reached and the finished flag are
        // gathered over all of them.
        for (bool integral : {false, true})
            for (bool bonificacao : {false, true})
                for (int opcao : {0, 1}) {
                    // a state: page and the captions that matter (pages 0, 1 and 11)
                    using TEstado = std::tuple<int, QString, QString, QString>;
                    // Kept per combination because the answers are not part of the key. Shared
                    // between combinations, it would stop the later ones at the opening page.
                    std::set<TEstado> vistos;
                    QList<TSimulador> fila{TSimulador(tipo, integral, bonificacao, opcao)};
                    while (!fila.isEmpty()) {
                        TSimulador sim = fila.takeFirst();
                        // The captions are needed to tell apart visits to one page. For
                        // DevolucaoTituloPagar, page 0 before and after a saved payable differs
                        // only in its caption; with the page alone as key the second state would
                        // be dropped and the finish never found.
                        const TEstado chave{sim.s.Pagina, sim.legendas.value(0), sim.legendas.value(1),
                                            sim.legendas.value(11)};
                        // A state already seen is not expanded again, which ends loops such as 0
                        // to 6 and back to 0.
                        if (!vistos.insert(chave).second)
                            continue;
                        alcancadas.insert(sim.s.Pagina);
                        // Each press works on its own copy, so both start from the same state.
                        // Disabled buttons are pressed too, so the search covers at least what a
                        // clerk could do.
                        for (TPasso p : {V, A}) {
                            TSimulador prox = sim;
                            prox.passo(p);
                            if (prox.concluido) {
                                concluiu = true;
                                continue;
                            }
                            if (prox.pagarPendente) {
                                // A state with an open payable is never queued, since passo()
                                // rejects V and A there; both outcomes are applied at once and
                                // queued instead.
                                for (TPasso r : {PagarSalvo, PagarNaoSalvo}) {
                                    TSimulador depois = prox;
                                    depois.passo(r);
                                    fila << depois;
                                }
                            } else {
                                fila << prox;
                            }
                        }
                    }
                }
        SCOPED_TRACE(tipo);
        EXPECT_EQ(alcancadas, esperadas.value(tipo));
        // The rejected return stays on page 6 whatever is pressed, so it is the one kind that must
        // never finish.
        EXPECT_EQ(concluiu, tipo != DevolucaoRejeitada);
        todas += alcancadas;
    }
    EXPECT_FALSE(todas.contains(2));
    EXPECT_FALSE(todas.contains(3));
    // With 2 and 3 ruled out above, this count requires every other page to be reached by at least
    // one kind: 0, 1 and 4 to 11, ten pages.
    EXPECT_EQ(todas.size(), kPaginas - 2);
}

// Checks the buttons for each caller and outcome directly, without going through a page.
TEST(AssistenteNavegacao, BotoesDepoisDoTituloPagar)
{
    struct TLinha {
        TChamadorPagar chamador;
        bool gerou;
        TBotoesPagar esperado;
    };
    // An unsaved payable gives the same four flags for every caller; a saved one differs for
    // Passo11, which keeps the last two set. An empty caption tells the caller to keep the current
    // one.
    const QList<TLinha> linhas = {
        {TChamadorPagar::Passo0, true, {LegendaConcluir(), true, false, false, false}},
        {TChamadorPagar::Passo0, false, {LegendaAvancarCurta(), true, true, true, true}},
        {TChamadorPagar::Passo9, true, {QString(), true, false, false, false}},
        {TChamadorPagar::Passo9, false, {QString(), true, true, true, true}},
        {TChamadorPagar::Passo11, true, {LegendaConcluir(), true, false, true, true}},
        {TChamadorPagar::Passo11, false, {QString(), true, true, true, true}},
    };
    for (const TLinha& l : linhas)
        EXPECT_EQ(DepoisTituloPagar(l.chamador, l.gerou), l.esperado) << int(l.chamador) << l.gerou;
}

TEST(AssistenteNavegacao, CodigoEInstrucaoPorTipo)
{
    struct TLinha {
        int tipo;
        // parcial and integral are expected without a weight break, quebra with one. The passo2
        // pair comes from ColunaInstrucaoIntegral(), a separate function with its own results.
        QString codigo, codigoQuebra, parcial, integral, quebra, passo2Parcial, passo2Integral;
        bool baixaIntegral;
    };
    // N is a null string and stands for no preset instruction. QString compares null and empty as
    // equal, so either passes.
    const QString P = QStringLiteral("CODIGO_INSTRUCAO_PARCIAL"), I = QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL"),
                  C = QStringLiteral("CLASSIFICACAO_SEM_ENVIO"), B = QStringLiteral("CODIGO_BONIFICACAO"),
                  O = QStringLiteral("DEVOLUCAO_OUTRA_VENDA_S_ENVIO"), N;
    // A weight break turns the code into Q for every kind, but the instruction varies: Devolucao
    // changes from P to C, while Refaturamento stays at P. Only these two kinds have passo2
    // columns and an integral write-off.
    const QList<TLinha> linhas = {
        {Devolucao, "D", "Q", P, I, C, P, I, true},
        {Refaturamento, "R", "Q", P, I, P, P, I, true},
        {Instrucoes, "D", "Q", N, N, N, N, N, false},
        {Bonificacao, "B", "Q", B, B, B, N, N, false},
        {RetornoBonificacao, "B", "Q", B, B, B, N, N, false},
        {DevolucaoRejeitada, "D", "Q", N, N, N, N, N, false},
        {Classificacao, "D", "Q", C, C, C, N, N, false},
        {DevolucaoTituloPagar, "D", "Q", N, N, N, N, N, false},
        {AbatimentoOutraVenda, "O", "Q", O, O, O, N, N, false},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.tipo);
        EXPECT_EQ(CodigoTipoDevolucao(l.tipo, false), l.codigo);
        EXPECT_EQ(CodigoTipoDevolucao(l.tipo, true), l.codigoQuebra);
        EXPECT_EQ(ColunaInstrucao(l.tipo, false, false), l.parcial);
        EXPECT_EQ(ColunaInstrucao(l.tipo, true, false), l.integral);
        EXPECT_EQ(ColunaInstrucao(l.tipo, false, true), l.quebra);  // weight break, extent "Parcial"
        EXPECT_EQ(ColunaInstrucaoIntegral(l.tipo, false), l.passo2Parcial);
        EXPECT_EQ(ColunaInstrucaoIntegral(l.tipo, true), l.passo2Integral);
        // A partial return must give false for every kind, so the table holds just the integral
        // result.
        EXPECT_FALSE(BaixaIntegral(l.tipo, false));
        EXPECT_EQ(BaixaIntegral(l.tipo, true), l.baixaIntegral);
    }
}
