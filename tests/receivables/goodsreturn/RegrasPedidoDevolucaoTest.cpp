// The rules of the return order entry: the price check of an item (one row per branch, with the
// rounding of halves to even), the item limit, the item total, closing, and the header's state.
#include "receivables/goodsreturn/RegrasPedidoDevolucao.h"

#include <gtest/gtest.h>

namespace {

using namespace RegrasPedidoDevolucao;

// Builds the amount from text with a decimal point. A binary floating-point number cannot hold
// 2.665 exactly, and the cases of half a cent depend on it.
Currency c(const char* texto) { return Currency::Parse(QString::fromLatin1(texto)); }

TEST(RegrasPedidoDevolucao, ArredondaMetadesParaOPar)
{
    // At exactly half a cent the even digit wins: 2.665 stays at 2.66 because 6 is even, and 2.675
    // goes up to 2.68 because 7 is odd. Just past the half, 2.6651 goes up as usual. Negative
    // values mirror the positive ones.
    const struct {
        const char* valor;
        const char* esperado;
    } casos[] = {{"2.665", "2.66"}, {"2.675", "2.68"}, {"2.6651", "2.67"}, {"2.6649", "2.66"},
                 {"10.005", "10.00"}, {"10.015", "10.02"}, {"-2.665", "-2.66"}, {"-2.675", "-2.68"}, {"0", "0"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_EQ(ArredondaPreco(c(caso.valor)), c(caso.esperado));
    }
}

TEST(RegrasPedidoDevolucao, VerificaPreco)
{
    // A table without a base: the minimum price alone decides.
    TPrecoTabela semBase;
    semBase.PrecoMinimo = c("19.90");
    semBase.PesoMinimoNegociado = 12;
    // A table with a base. Its minimum of 16.00 lies below the unit prices tried, so the refusals
    // in these rows come from the base price of 20.00 or from what replaces it.
    TPrecoTabela base;
    base.PrecoMinimo = c("16.00");
    base.TabelaPrecoBase = 4290;
    base.ProdutoNaTabelaBase = true;
    base.NumeroTabelaBase = QStringLiteral("90");
    base.PrecoBase = c("20.00");
    // Takes the table by value, so each row changes its own copy and the two models stay as they
    // are.
    const auto com = [](TPrecoTabela t, const std::function<void(TPrecoTabela&)>& muda) {
        muda(t);
        return t;
    };
    // With a base, a unit price at or above the base price passes. Below it, the released price is
    // the limit if there is one, otherwise the promotional price, otherwise the base price. At
    // 18.00 against a base of 20.00, a promotion of 17.00 or 18.00 accepts and one of 19.00
    // refuses, but a released price of 17.00 accepts even with that promotion of 19.00.
    const struct {
        const char* nome;
        TPrecoTabela tabela;
        const char* unitario;
        const char* mensagem;  // "" accepted
    } casos[] = {
        {"igual ao mínimo", semBase, "19.90", ""},
        {"abaixo do mínimo", semBase, "19.89", "Valor unitário não pode ser menor que 19,90 !"},
        {"acima do mínimo", semBase, "25.00", ""},
        // 2,665 rounds to 2,66 with halves to even (half away from zero would make it 2,67 and refuse).
        {"mínimo com meio centavo para baixo", com(semBase, [](TPrecoTabela& t) { t.PrecoMinimo = c("2.665"); }), "2.66", ""},
        {"mínimo com meio centavo para cima", com(semBase, [](TPrecoTabela& t) { t.PrecoMinimo = c("2.675"); }), "2.67",
         "Valor unitário não pode ser menor que 2,68 !"},
        {"unitário com meio centavo", com(semBase, [](TPrecoTabela& t) { t.PrecoMinimo = c("2.66"); }), "2.665", ""},
        {"produto fora da tabela base", com(base, [](TPrecoTabela& t) { t.ProdutoNaTabelaBase = false; }), "25.00",
         "O Produto 000421 não está informado na Tabela Base 90 .Verifique!"},
        {"base abaixo do unitário", base, "20.00", ""},
        {"base acima, sem liberado nem promoção", base, "18.00", "Valor unitário não pode ser menor que 20,00 !"},
        {"base acima, promoção abaixo do unitário", com(base, [](TPrecoTabela& t) { t.PrecoPromocao = c("17.00"); }), "18.00", ""},
        {"base acima, promoção igual ao unitário", com(base, [](TPrecoTabela& t) { t.PrecoPromocao = c("18.00"); }), "18.00", ""},
        {"base acima, promoção acima do unitário", com(base, [](TPrecoTabela& t) { t.PrecoPromocao = c("19.00"); }), "18.00",
         "Valor unitário não pode ser menor que 19,00 !"},
        {"base acima, liberado acima do unitário", com(base, [](TPrecoTabela& t) { t.PrecoLiberado = c("18.50"); }), "18.00",
         "Valor unitário não pode ser menor que 18,50 !"},
        {"base acima, liberado abaixo do unitário, promoção ignorada",
         com(base, [](TPrecoTabela& t) { t.PrecoLiberado = c("17.00"); t.PrecoPromocao = c("19.00"); }), "18.00", ""},
        // With a base table the minimum price does not refuse.
        {"base, mínimo acima do unitário", com(base, [](TPrecoTabela& t) { t.PrecoMinimo = c("30.00"); }), "21.00", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The product code is text and keeps its leading zeros, as the message about the base
        // table shows it.
        const TResultadoPreco r = VerificaPreco(caso.tabela, c(caso.unitario), QStringLiteral("000421"));
        EXPECT_EQ(r.Aceito, !*caso.mensagem);
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(caso.mensagem));
        if (r.Aceito) {
            // Both values come from the table's own minimum, even with a base: base row 20.00
            // returns 16.00. They are also not rounded, so a minimum of 2.665 comes back as 2.665
            // although the comparison used 2.66.
            EXPECT_EQ(r.ValorUnitarioTabela, caso.tabela.PrecoMinimo);
            EXPECT_EQ(r.ValorUnitarioMinimo, caso.tabela.PrecoMinimo);
            EXPECT_EQ(r.PesoMinimoNegociado, caso.tabela.PesoMinimoNegociado);
        }
    }
}

TEST(RegrasPedidoDevolucao, LimiteTotalEFechamento)
{
    // The limit itself is still allowed: 5 items against 5 pass, 6 exceed.
    EXPECT_FALSE(ExcedeLimiteItens(5, 5));
    EXPECT_TRUE(ExcedeLimiteItens(6, 5));
    EXPECT_FALSE(ExcedeLimiteItens(300, 0));  // no limit configured
    EXPECT_FALSE(ExcedeLimiteItens(300, -1));

    // With "P" the second number takes no part: 12.5 x 21.90 = 273.75.
    EXPECT_EQ(ValorTotalItem(12.5, 10, c("21.90"), QStringLiteral("P")), c("273.75"));
    // With "U" it multiplies as well: 3 x 10 x 4.50 = 135.00.
    EXPECT_EQ(ValorTotalItem(3, 10, c("4.50"), QStringLiteral("U")), c("135.00"));
    // The total is rounded to cents: 3 x 1.005 = 3.015, which becomes 3.02 because the 1 before
    // the half is odd.
    EXPECT_EQ(ValorTotalItem(3, 0.333, c("1.005"), QStringLiteral("P")), c("3.02"));

    // The first number counts the items, the second those that are zeroed. No items at all leads
    // to deletion, and a single zeroed item among three is enough for the question.
    EXPECT_EQ(Fechamento(0, 0), TFechamento::ExcluiSemItens);
    EXPECT_EQ(Fechamento(2, 2), TFechamento::PerguntaZerados);
    EXPECT_EQ(Fechamento(3, 1), TFechamento::PerguntaZerados);
    EXPECT_EQ(Fechamento(3, 0), TFechamento::Mantem);
}

TEST(RegrasPedidoDevolucao, EstadoDosCampos)
{
    // Starts from a new order filtered by team and lets the row change only what it is about.
    const auto entrada = [](const std::function<void(TEntradaEstado&)>& muda) {
        TEntradaEstado e;
        e.Inserindo = true;
        e.FiltroDigitacao = QStringLiteral("E");
        muda(e);
        return e;
    };
    // The condition locks on a change unless the user may view orders. The discounts tab opens
    // with any one discount in effect, and the special discount needs both its value and the
    // customer's permission.
    const struct {
        const char* nome;
        TEntradaEstado e;
        const char* esperado;  // team, region, table, condition, agent, tab, promotional, financial, special
    } casos[] = {
        {"novo por equipe", entrada([](TEntradaEstado&) {}), "1 0 1 1 1 0 0 0 0"},
        {"por região", entrada([](TEntradaEstado& e) { e.FiltroDigitacao = QStringLiteral("R"); }), "0 1 1 1 1 0 0 0 0"},
        {"tabela do cliente", entrada([](TEntradaEstado& e) { e.TabelaDoCliente = true; }), "1 0 0 1 1 0 0 0 0"},
        {"alteração sem ver pedidos", entrada([](TEntradaEstado& e) { e.Inserindo = false; }), "1 0 1 0 1 0 0 0 0"},
        {"alteração vendo pedidos", entrada([](TEntradaEstado& e) { e.Inserindo = false; e.VisualizarPedidos = 1; }),
         "1 0 1 1 1 0 0 0 0"},
        {"representante vendedor", entrada([](TEntradaEstado& e) { e.RepresentanteDigitando = true; e.TipoRepresentante = QStringLiteral("V"); }),
         "1 0 1 1 0 0 0 0 0"},
        {"representante gerente", entrada([](TEntradaEstado& e) { e.RepresentanteDigitando = true; e.TipoRepresentante = QStringLiteral("G"); }),
         "1 0 1 1 1 0 0 0 0"},
        {"representante supervisor", entrada([](TEntradaEstado& e) { e.RepresentanteDigitando = true; e.TipoRepresentante = QStringLiteral("S"); }),
         "1 0 1 1 1 0 0 0 0"},
        {"representante por região", entrada([](TEntradaEstado& e) {
             // The same type V that locks the agent under the team filter leaves it editable under
             // the region filter.
             e.FiltroDigitacao = QStringLiteral("R");
             e.RepresentanteDigitando = true;
             e.TipoRepresentante = QStringLiteral("V");
         }),
         "0 1 1 1 1 0 0 0 0"},
        {"desconto promocional", entrada([](TEntradaEstado& e) { e.DescontoPromocional = 1; }), "1 0 1 1 1 1 1 0 0"},
        {"desconto concedido", entrada([](TEntradaEstado& e) { e.DescontoConcedido = 1; }), "1 0 1 1 1 1 0 1 0"},
        {"especial sem o cliente permitir", entrada([](TEntradaEstado& e) { e.DescontoEspecial = 1; }), "1 0 1 1 1 0 0 0 0"},
        {"especial com o cliente permitindo", entrada([](TEntradaEstado& e) { e.DescontoEspecial = 1; e.PermiteDescontoEspecial = 1; }),
         "1 0 1 1 1 1 0 0 1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TEstadoCampos r = EstadoCampos(caso.e);
        QStringList obtido;
        // This order must match the one listed beside esperado, since the flags are compared by
        // position.
        for (bool b : {r.PainelEquipe, r.PainelRegiao, r.TabelaPrecoEditavel, r.CondicaoEditavel, r.RepresentanteEditavel,
                       r.AbaDescontos, r.DescontoPromocional, r.DescontoFinanceiro, r.DescontoEspecial})
            obtido << (b ? QStringLiteral("1") : QStringLiteral("0"));
        // Comparing one joined text shows all nine flags in a failure, not just the first that
        // differs.
        EXPECT_EQ(obtido.join(u' '), QString::fromLatin1(caso.esperado));
    }
}

}  // namespace
