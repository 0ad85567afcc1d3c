// The rule tables of a payable's dependent rows: who may touch the cost distribution, its totals
// and checks, the minimum term, the invoice's lock, the cost-object field, the exact split; the
// complement of each occurrence type and the refusals of an event and of its delete; the names
// an attachment takes when it is opened and which kinds open without a question.
#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasAnexoPagar.h"
#include "payables/register/RegrasCustoPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"

#include <gtest/gtest.h>

namespace {

// Runs the payables rules as plain functions, with no database and no form: input values go in,
// and a refusal text, an amount, a mode or a style comes out. Nearly all the tests have the same
// shape, a table of named cases, a loop that copies each case into the rule's input record, and a
// comparison with the expected result, where an empty text means that nothing is refused. Amounts
// are written as text and turned into Currency here, so that no expected value passes through a
// binary fraction. The tests share no state and can run in any order; a new case is normally one
// more row in a table.
Currency r(const char* v) { return Currency::Parse(QString::fromLatin1(v)); }

// Two gates are checked. Deleting needs an employee with the delete right. Separately, any of the
// three operations on a title in state "A" or "V" is refused when ALTERAR_DISTRIBUICAO is 0,
// payment approval is in use and the origin is not "P".
TEST(RegrasCustoPagar, PermissaoDaDistribuicaoPorOperacao)
{
    // The verb of the refused operation fills %1, so one text serves adding, changing and
    // deleting.
    const QString semDireito = QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !");
    const QString aprovados = QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    const struct {
        const char* nome;
        TOperacaoDistribuicao operacao;
        bool funcionario;
        // Kept as QVariant because null and 0 differ, and not the same way for both rights: a null
        // delete right refuses the delete, while a null ALTERAR_DISTRIBUICAO lets the change
        // through.
        QVariant excluir;
        QVariant alterar;
        bool aprovacao;
        const char* situacao;
        const char* origem;
        QString esperado;
    } casos[] = {
        // The delete right gates deleting only.
        {"sem direito de excluir adiciona", odAdicionar, true, 0, 1, true, "N", "D", {}},
        {"sem direito de excluir altera", odAlterar, true, 0, 1, true, "N", "D", {}},
        {"sem direito de excluir não exclui", odExcluir, true, 0, 1, true, "N", "D", semDireito.arg(QStringLiteral("excluir"))},
        {"sem funcionário não exclui", odExcluir, false, {}, {}, false, "N", "D", semDireito.arg(QStringLiteral("excluir"))},
        {"direito nulo não exclui", odExcluir, true, {}, 1, false, "N", "D", semDireito.arg(QStringLiteral("excluir"))},
        {"sem funcionário adiciona", odAdicionar, false, {}, {}, true, "A", "D", {}},
        {"com direito exclui", odExcluir, true, 1, 1, true, "N", "D", {}},
        // Approved or visaed titles need ALTERAR_DISTRIBUICAO, but for forecasts.
        {"aprovado sem alterar", odAlterar, true, 1, 0, true, "A", "D", aprovados.arg(QStringLiteral("alterar"))},
        {"vistado sem alterar", odAdicionar, true, 1, 0, true, "V", "M", aprovados.arg(QStringLiteral("adicionar"))},
        {"vistado sem alterar exclui", odExcluir, true, 1, 0, true, "V", "M", aprovados.arg(QStringLiteral("excluir"))},
        {"previsão aprovada", odAlterar, true, 1, 0, true, "A", "P", {}},
        {"aprovado com alterar", odAlterar, true, 1, 1, true, "A", "D", {}},
        {"aprovado, alterar nulo", odAlterar, true, 1, {}, true, "A", "D", {}},
        {"sem aprovação de pagamento", odAlterar, true, 1, 0, false, "A", "D", {}},
        {"pendente", odAlterar, true, 1, 0, true, "N", "D", {}},
        {"rejeitado", odAlterar, true, 1, 0, true, "R", "D", {}},
    };
    // The case "vistado sem alterar exclui" has the delete right and is still refused, with the
    // text of the second gate; this shows that passing the first gate does not skip the second.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaPermissaoDistribuicao e;
        e.Operacao = c.operacao;
        e.TemFuncionario = c.funcionario;
        e.PermiteExcluir = c.excluir;
        e.AlterarDistribuicao = c.alterar;
        e.AprovacaoPagamento = c.aprovacao;
        e.SituacaoAprovacao = QString::fromLatin1(c.situacao);
        e.Origem = QString::fromLatin1(c.origem);
        EXPECT_EQ(RecusaPermissaoDistribuicao(e), c.esperado);
    }
}

// From the title's value and its rows come the distributed sum, what is left, the amount proposed
// for a new row and the warning about a shortfall. For 1.000,00 with 400, 350 and 260 the sum is
// 1.010,00 and the rest -10,00.
TEST(RegrasCustoPagar, TotaisProposicaoEAvisoDeFalta)
{
    const struct {
        const char* nome;
        const char* valor;
        QList<Currency> linhas;
        const char* distribuido;
        const char* aDistribuir;
        const char* proposto;
        QString aviso;
    } casos[] = {
        {"sem linhas", "1000.00", {}, "0", "1000.00", "1000.00",
         QStringLiteral("Atenção! Faltam 1.000,00 a serem distribuídos na apuração dos custos!!!")},
        {"uma linha", "1000.00", {r("400.00")}, "400.00", "600.00", "600.00",
         QStringLiteral("Atenção! Faltam 600,00 a serem distribuídos na apuração dos custos!!!")},
        {"completa", "1000.00", {r("400.00"), r("350.00"), r("250.00")}, "1000.00", "0", "0", {}},
        {"excedida", "1000.00", {r("400.00"), r("350.00"), r("260.00")}, "1010.00", "-10.00", "-10.00", {}},
        {"um centavo", "0.03", {r("0.01"), r("0.01")}, "0.02", "0.01", "0.01",
         QStringLiteral("Atenção! Faltam 0,01 a serem distribuídos na apuração dos custos!!!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The sum must be exact to the cent, as the last case shows: 0,03 less two rows of 0,01
        // leaves 0,01 and still raises the warning.
        const TTotaisCusto t = TotaisCusto(r(c.valor), c.linhas);
        EXPECT_EQ(t.TemLinhas, !c.linhas.isEmpty());
        EXPECT_EQ(t.Distribuido, r(c.distribuido));
        EXPECT_EQ(t.ADistribuir, r(c.aDistribuir));
        // The proposal is whatever is left, so it is the whole value when there are no rows and
        // goes negative, -10,00, when too much was distributed.
        EXPECT_EQ(ValorNovaLinhaCusto(t, r(c.valor)), r(c.proposto));
        // Only a positive rest is announced. A complete and an exceeded distribution both give an
        // empty text here; the excess has its own refusal, RecusaExcessoRateio.
        EXPECT_EQ(AvisoFaltaDistribuir(t, r(c.valor)), c.aviso);
    }
}

// Covers two checks: RecusaRateio wants the total equal to the title's value, and
// RecusaExcessoRateio refuses only a total above it.
TEST(RegrasCustoPagar, RateioConfereComoCurrency)
{
    // %1 is the distributed total and %2 the title's value, each written with thousands points and
    // two decimals.
    const QString difere = QStringLiteral("O total do rateio custo ( %1 ) não confere com o \nvalor do título ( %2 ) !");
    const struct {
        const char* nome;
        // The comparison is made only when the check is active, the distribution is mandatory and
        // the title has a value. Each of the three cases with an expected empty text and a total
        // of 10,00 turns off just one of these.
        bool ativa;
        bool obrigatoria;
        const char* valor;
        const char* total;
        QString esperado;
    } casos[] = {
        {"confere", true, true, "1000.00", "1000.00", {}},
        {"um centavo a menos", true, true, "1000.00", "999.99", difere.arg(QStringLiteral("999,99"), QStringLiteral("1.000,00"))},
        {"a mais", true, true, "1000.00", "1010.00", difere.arg(QStringLiteral("1.010,00"), QStringLiteral("1.000,00"))},
        {"sem linhas", true, true, "1234567.89", "0", difere.arg(QStringLiteral("0,00"), QStringLiteral("1.234.567,89"))},
        {"espécie sem obrigação", true, false, "1000.00", "10.00", {}},
        {"só visualizando", false, true, "1000.00", "10.00", {}},
        {"título sem valor", true, true, "0", "10.00", {}},
        // Money is kept to the cent: what lies below it does not count.
        {"diferença abaixo do centavo", true, true, "1000.00", "1000.004", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The total 1000.004 becomes 1.000,00 when it is parsed, so it equals the value before the
        // rule ever sees it, whereas 999,99 is a full cent away and is refused.
        EXPECT_EQ(RecusaRateio(c.ativa, c.obrigatoria, r(c.valor), r(c.total)), c.esperado);
    }
    // An equal or smaller total passes here, since a distribution still being typed in is allowed
    // to be short. One cent too much is enough to refuse it.
    EXPECT_EQ(RecusaExcessoRateio(r("1000.00"), r("1000.00")), QString());
    EXPECT_EQ(RecusaExcessoRateio(r("1000.00"), r("999.00")), QString());
    EXPECT_EQ(RecusaExcessoRateio(r("1000.00"), r("1010.00")),
              QStringLiteral("O total do rateio custo ( 1.010,00 ) ultrapassa o \nvalor do título ( 1.000,00 ) !"));
    EXPECT_EQ(RecusaExcessoRateio(r("1000.00"), r("1000.01")),
              QStringLiteral("O total do rateio custo ( 1.000,01 ) ultrapassa o \nvalor do título ( 1.000,00 ) !"));
}

// The required term comes from the commitment when that has one, and otherwise from the company's
// parameters.
TEST(RegrasCustoPagar, PrazoMinimoDoVencimento)
{
    const QDate emissao(2026, 3, 2);
    const struct {
        const char* nome;
        bool parametros;
        int minimoEmpresa;
        int dias;
        bool liquidado;
        // -1 stands for no minimum from the commitment. 0 is a real minimum and beats the
        // company's 5, so three days are then enough.
        int minimoEmpenho;
        int exigido;
        bool abaixo;
    } casos[] = {
        {"3 dias com mínimo de 5", true, 5, 3, false, -1, 5, true},
        {"5 dias com mínimo de 5", true, 5, 5, false, -1, 5, false},
        {"empenho com 0 vence a empresa", true, 5, 3, false, 0, 0, false},
        {"empenho com 10 vence a empresa", true, 5, 7, false, 10, 10, true},
        {"liquidado", true, 5, 3, true, -1, 0, false},
        {"liquidado, empenho ainda vale", true, 5, 3, true, 4, 4, true},
        // Without the company's parameters the days count as 0 as well.
        {"sem parâmetros, empenho de 10", false, 0, 30, false, 10, 10, true},
        {"sem parâmetros", false, 0, 30, false, -1, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TPrazoMinimoCusto p;
        p.TemParametros = c.parametros;
        p.DiasMinimoEmpresa = c.minimoEmpresa;
        p.Emissao = emissao;
        // The due date is built from the issue date plus the case's days, so the term measured by
        // the rule is exactly that number.
        p.Vencimento = emissao.addDays(c.dias);
        p.Liquidado = c.liquidado;
        p.DiasMinimoEmpenho = c.minimoEmpenho;
        // Being settled drops the company's minimum to 0 but not the commitment's: with 4
        // required, 3 days are still too short.
        EXPECT_EQ(PrazoMinimoExigido(p), c.exigido);
        // The comparison is strict, so 5 days meet a minimum of 5. Without the company's
        // parameters the term itself counts as 0, and a due date 30 days away still falls below a
        // commitment's 10.
        EXPECT_EQ(PrazoAbaixoDoMinimo(p), c.abaixo);
    }
    EXPECT_EQ(MensagemPrazoMinimo(5), QStringLiteral("O prazo de vencimento deve ser maior que 5 dias!"));
}

// Two rules share the cut-off date: whether the invoice locks the distribution, judged by the
// invoice's entry date, and whether it generates the rows, judged by the title's issue date.
TEST(RegrasCustoPagar, NotaDeEntradaTravaEGeraADistribuicao)
{
    // The day itself is inside: an entry on 10/01 locks, one on 09/01 does not.
    const QDate corte(2026, 1, 10);
    const struct {
        const char* nome;
        bool nota;
        const char* origemTitulo;
        const char* origemNota;
        QDate entrada;
        QDate sistema;
        bool travado;
    } casos[] = {
        {"nota depois do corte", true, "M", "M", QDate(2026, 2, 1), corte, true},
        {"nota no dia do corte", true, "M", "M", corte, corte, true},
        {"nota antes do corte", true, "M", "M", QDate(2026, 1, 9), corte, false},
        {"sem corte", true, "M", "M", QDate(2026, 2, 1), QDate(), false},
        {"nota sem entrada", true, "M", "M", QDate(), corte, false},
        {"título de contrato", true, "T", "M", QDate(2026, 2, 1), corte, false},
        {"nota de outra origem", true, "M", "D", QDate(2026, 2, 1), corte, false},
        {"sem nota", false, "M", "M", QDate(2026, 2, 1), corte, false},
    };
    // The lock needs everything at once: an invoice, origin "M" on both the title and the invoice,
    // a cut-off and an entry date not before it. Each unlocked case fails exactly one of these,
    // and a missing date counts as not locked.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNotaCustoPagar n;
        n.TemNota = c.nota;
        n.OrigemTitulo = QString::fromLatin1(c.origemTitulo);
        n.OrigemNota = QString::fromLatin1(c.origemNota);
        n.DataEntradaNota = c.entrada;
        n.DataSistemaCustoNE = c.sistema;
        EXPECT_EQ(CustoTravadoPelaNota(n), c.travado);
    }
    const struct {
        const char* nome;
        bool nota;
        bool linhas;
        bool alterado;
        QDate emissao;
        bool gera;
    } geracao[] = {
        {"sem linhas", true, false, false, QDate(2026, 2, 1), true},
        {"com linhas e valor igual", true, true, false, QDate(2026, 2, 1), false},
        {"com linhas e valor alterado", true, true, true, QDate(2026, 2, 1), true},
        {"emitido antes do corte", true, false, false, QDate(2026, 1, 9), false},
        {"sem nota", false, false, true, QDate(2026, 2, 1), false},
    };
    // Rows are generated when there are none yet or when the value changed. With rows and an
    // unchanged value they are left alone, so that a distribution already there is not replaced
    // for nothing.
    for (const auto& g : geracao) {
        SCOPED_TRACE(g.nome);
        TGeraCustoNota e;
        e.TemNota = g.nota;
        e.TemLinhas = g.linhas;
        e.ValorAlterado = g.alterado;
        e.Emissao = g.emissao;
        // The cut-off is the same for all these cases; only the issue date moves around it.
        e.DataSistemaCustoNE = corte;
        EXPECT_EQ(GeraCustoDaNota(e), g.gera);
    }
}

// A first argument of 0 means no cost object, whatever the second says. With 1, a second argument
// of exactly 1 fixes the object and any other number, 0 included, leaves the field free.
TEST(RegrasCustoPagar, ObjetoDeCustoPelaConta)
{
    EXPECT_EQ(ModoObjetoCusto(1, 1), moFixo);
    EXPECT_EQ(ModoObjetoCusto(1, 3), moLivre);
    EXPECT_EQ(ModoObjetoCusto(1, 0), moLivre);
    EXPECT_EQ(ModoObjetoCusto(0, 1), moSemObjeto);
    EXPECT_EQ(ModoObjetoCusto(0, 0), moSemObjeto);  // also an account that was not found
}

// Each part but the last is its share rounded to the cent, and the last takes what remains, so the
// parts always add up when the weights do not sum to zero. For sevenths of 10,00 each share rounds
// to 1,43; six of them make 8,58 and the last gets 1,42, less than the others.
TEST(RegrasCustoPagar, RateioExatoComORestoNaUltima)
{
    const struct {
        const char* nome;
        const char* total;
        QList<Currency> pesos;
        QList<Currency> partes;
    } casos[] = {
        {"40/35/25 de 1.000,00", "1000.00", {r("40"), r("35"), r("25")}, {r("400.00"), r("350.00"), r("250.00")}},
        {"terços de 100,00", "100.00", {r("1"), r("1"), r("1")}, {r("33.33"), r("33.33"), r("33.34")}},
        {"terços de 0,01", "0.01", {r("1"), r("1"), r("1")}, {r("0"), r("0"), r("0.01")}},
        {"pelos valores de uma nota", "500.00", {r("1200.00"), r("300.00")}, {r("400.00"), r("100.00")}},
        {"sete partes de 10,00", "10.00", {r("1"), r("1"), r("1"), r("1"), r("1"), r("1"), r("1")},
         {r("1.43"), r("1.43"), r("1.43"), r("1.43"), r("1.43"), r("1.43"), r("1.42")}},
        {"pesos nulos", "10.00", {r("0"), r("0")}, {r("0"), r("0")}},
        {"sem pesos", "10.00", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The weights need not add up to 100: with 1.200,00 and 300,00 as weights, 500,00 splits
        // into 500 x 1200 / 1500 = 400,00 and 100,00. Weights that are all zero give zero parts
        // instead of a division by zero, and no weights give an empty list.
        const QList<Currency> partes = RateiaValor(r(c.total), c.pesos);
        EXPECT_EQ(partes, c.partes);
        // With zero weights the parts sum to 0,00 and not to the total, so that case is kept out
        // of the sum check. The size is tested before constLast, which must not be called on an
        // empty list.
        if (!c.pesos.isEmpty() && c.partes.size() && !c.partes.constLast().IsZero()) {
            Currency soma;
            for (Currency p : partes)
                soma += p;
            EXPECT_EQ(soma, r(c.total));
        }
    }
}

// Works out how the complement field looks and what it is filled with when a type is chosen. Both
// the kind of complement and the field the type modifies count, which is why the table crosses
// them.
TEST(RegrasOcorrenciaPagar, ComplementoPorTipo)
{
    const struct {
        const char* nome;
        bool existe;
        int complemento;
        const char* tipo;
        const char* campo;
        // False only for a type that does not exist, in which case the remaining results are just
        // the defaults.
        bool altera;
        bool habilitado;
        TCorComplemento cor;
        // Data and Preenche exclude each other in these cases: a date is left for the clerk to
        // enter, while a filled text comes from the title or is the ".". The free text has neither
        // and starts empty.
        bool data;
        bool preenche;
        const char* texto;
    } casos[] = {
        {"data", true, 1, "D", "G", true, true, coJanela, true, false, ""},
        {"texto do número", true, 1, "C", "U", true, true, coJanela, false, true, "NF 12001/1"},
        {"texto do número do banco", true, 1, "C", "R", true, true, coJanela, false, true, "23791.0001"},
        {"texto geral", true, 1, "C", "G", true, false, coFaceBotao, false, true, "."},
        {"texto livre", true, 1, "C", "", true, true, coJanela, false, false, ""},
        {"nada a digitar", true, 1, "V", "G", true, false, coFaceBotao, false, true, "."},
        {"sem complemento", true, 0, "C", "U", true, false, coMenu, false, true, "."},
        {"tipo inexistente", false, 1, "D", "U", false, false, coJanela, false, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // "U" fills in the title's number and "R" the bank's number, both still open to change.
        // "G" with a text complement, or a type without a complement, stores "." in a disabled
        // field.
        TTipoOcorrenciaPagar t;
        t.Existe = c.existe;
        t.Complemento = c.complemento;
        t.TipoComplemento = QString::fromLatin1(c.tipo);
        t.CampoModificacao = QString::fromLatin1(c.campo);
        const TComplementoOcorrencia r = ComplementoOcorrencia(t, QStringLiteral("NF 12001/1"), QStringLiteral("23791.0001"));
        EXPECT_EQ(r.Altera, c.altera);
        EXPECT_EQ(r.Habilitado, c.habilitado);
        EXPECT_EQ(r.Cor, c.cor);
        EXPECT_EQ(r.Data, c.data);
        EXPECT_EQ(r.Preenche, c.preenche);
        EXPECT_EQ(r.Texto, QString::fromLatin1(c.texto));
    }
}

// The occurrence list shows a complement as the clerk reads it.
TEST(RegrasOcorrenciaPagar, ComplementoComoAListaMostra)
{
    // Dates are shown only if they exist: "04022027" gets its slashes, but "31022027" comes back
    // as stored. Types "N" and "V" are read with a point as the decimal mark and shown as money,
    // so "1250.5" becomes "1.250,50"; a text such as "1.234,56", which is not in that form, stays
    // as it is. Type "C" is not reformatted, even when it looks like a number.
    const struct {
        const char* complemento;
        const char* tipo;
        const char* mostrado;
    } casos[] = {{"04022027", "D", "04/02/2027"}, {"04/02/2027", "D", "04/02/2027"}, {"31022027", "D", "31022027"},
                 {"50.00", "N", "50,00"},       {"1250.5", "N", "1.250,50"},     {"-3.25", "V", "-3,25"},
                 {"12345", "N", "12.345,00"},   {"50.00", "C", "50.00"},         {"NF 12001/2", "C", "NF 12001/2"},
                 {"1.234,56", "N", "1.234,56"},   {"", "N", ""},
                 // The "." the occurrence stores when it has no complement is nothing to read.
                 {".", "V", ""}, {".", "C", ""}, {".", "", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(ComplementoMostrado(QString::fromUtf8(c.complemento), QString::fromLatin1(c.tipo)), QString::fromUtf8(c.mostrado))
            << c.complemento << " " << c.tipo;
}

// A new event can be refused for four reasons: an unknown type, no permission, no complement, or a
// complement that is not a date where the type wants one.
TEST(RegrasOcorrenciaPagar, RecusasDeUmNovoEvento)
{
    TTipoOcorrenciaPagar data;
    data.Existe = true;
    data.Complemento = 1;
    data.TipoComplemento = QStringLiteral("D");
    data.Descricao = QStringLiteral("PRORROGAÇÃO DE VENCIMENTO");
    // Copied from the date type, so it also exists and requires a complement; only the kind of
    // complement differs.
    TTipoOcorrenciaPagar texto = data;
    texto.TipoComplemento = QStringLiteral("C");
    const struct {
        const char* nome;
        TTipoOcorrenciaPagar tipo;
        bool permitida;
        const char* complemento;
        TRecusaOcorrencia recusa;
    } casos[] = {
        {"data válida", data, true, "25122026", roNenhuma},
        {"data com barras", data, true, "25/12/2026", roNenhuma},
        {"data impossível", data, true, "31022026", roData},
        {"data incompleta", data, true, "2512", roData},
        {"sem complemento", texto, true, "", roComplemento},
        {"complemento em branco", texto, true, "   ", roComplemento},
        {"sem permissão", texto, false, "x", roPermissao},
        {"tipo inexistente", TTipoOcorrenciaPagar{}, true, "x", roTipoInexistente},
        {"texto", texto, true, "NF 1", roNenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNovaOcorrencia e;
        e.Tipo = c.tipo;
        e.Permitida = c.permitida;
        e.Usuario = QStringLiteral("KORVU");
        // A complement of blanks counts as missing. For a date type slashes are optional, since
        // "25122026" and "25/12/2026" pass alike, but "2512" and 31 February are refused as dates.
        e.Complemento = QString::fromLatin1(c.complemento);
        EXPECT_EQ(RecusaNovaOcorrencia(e), c.recusa);
    }
    // This record is only for the texts: the permission message takes the user and the type's
    // description from it, while the one for a missing complement is fixed.
    TNovaOcorrencia e;
    e.Tipo = data;
    e.Usuario = QStringLiteral("KORVU");
    EXPECT_EQ(MensagemRecusaOcorrencia(roPermissao, e),
              QStringLiteral("Operação não permitida! Usuário: \"KORVU\", não tem permissão na oocorrencia a pagar: "
                             "\"PRORROGAÇÃO DE VENCIMENTO\".  Por favor, verifique!"));
    EXPECT_EQ(MensagemRecusaOcorrencia(roComplemento, e), QStringLiteral("Por Favor informe o Complemento!"));
    // The slashes are removed first, which leaves the eight digits, day, month and year, that
    // DataComplemento turns into a date.
    EXPECT_EQ(DigitosDataComplemento(QStringLiteral("25/12/2026")), QStringLiteral("25122026"));
    EXPECT_EQ(DataComplemento(QStringLiteral("25122026")), QDate(2026, 12, 25));
}

// A delete is judged at two moments, on the click and again just before the row goes, and each has
// its own function. A case expects at most one of them to refuse, so both are checked each time to
// show that the other stays silent.
TEST(RegrasOcorrenciaPagar, RecusasDaExclusao)
{
    // The two creation times feed the order rule: nova is also given to every case as the latest
    // event that updates the title.
    const QDateTime antiga(QDate(2026, 3, 1), QTime(10, 0));
    const QDateTime nova(QDate(2026, 3, 2), QTime(9, 30));
    const QString ordem = QStringLiteral(
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de acordo com "
        "a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
    const struct {
        const char* nome;
        bool funcionario;
        QVariant permite;
        bool permissaoTipo;
        // Null and 0 both mean that the event does not belong to a logistics event. With 77 the
        // delete is refused and the number appears in the text.
        QVariant logistica;
        QVariant nota;
        const char* origem;
        const char* observacao;
        bool atualiza;
        QDateTime criacao;
        QString recusaClique;
        QString recusaAntes;
    } casos[] = {
        {"permitida", true, 1, true, {}, {}, "", "", false, antiga, {}, {}},
        {"sem funcionário", false, {}, true, {}, {}, "", "", false, antiga,
         QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), {}},
        {"sem direito", true, 0, true, {}, {}, "", "", false, antiga, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"),
         {}},
        {"tipo não permitido", true, 1, false, {}, {}, "", "", false, antiga,
         QStringLiteral("Operação não permitida! Usuário: \"KORVU\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"), {}},
        {"da logística", true, 1, true, 77, {}, "", "", false, antiga,
         QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por favor, efetue a exclusão pela "
                        "tela de Ocorrência de Logística."),
         {}},
        {"logística 0", true, 1, true, 0, {}, "", "", false, antiga, {}, {}},
        {"regra de dia fixo", true, 1, true, {}, 5010, "A", "(CVF) vencimento no dia 10", false, antiga, {},
         QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor "
                        "verifique.")},
        {"dia fixo de outra origem", true, 1, true, {}, 5010, "M", "(CVF) vencimento no dia 10", false, antiga, {}, {}},
        {"atualiza, a mais antiga", true, 1, true, {}, {}, "", "", true, antiga, {}, ordem},
        {"atualiza, a mais nova", true, 1, true, {}, {}, "", "", true, nova, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TExclusaoOcorrencia e;
        e.TemFuncionario = c.funcionario;
        e.PermiteExcluirOcorrencia = c.permite;
        e.PermissaoTipo = c.permissaoTipo;
        e.Usuario = QStringLiteral("KORVU");
        e.IdOcorrenciaLogistica = c.logistica;
        e.SequencialNotaEntrada = c.nota;
        e.Origem = QString::fromLatin1(c.origem);
        // The fixed-day refusal is tied to the origin as well as to the observation: the same
        // "(CVF)" text on the same invoice refuses the delete with origin "A" and allows it with
        // origin "M".
        e.Observacao = QString::fromLatin1(c.observacao);
        e.AtualizaTitulo = c.atualiza;
        e.DataCriacao = c.criacao;
        // Only an event that updates the title has to be the latest one. The older one, of 01/03,
        // is refused when AtualizaTitulo is set because one of 02/03 must be undone before it;
        // without that flag the same date passes.
        e.UltimaDataCriacaoAtualiza = nova;
        EXPECT_EQ(RecusaExclusaoOcorrencia(e).Mensagem, c.recusaClique);
        EXPECT_EQ(RecusaAntesExcluirOcorrencia(e).Mensagem, c.recusaAntes);
    }
}

// The stored name becomes a plain file name. Separators, spaces, line breaks and inner dots turn
// into underscores, case and accents are kept, and only a last dot followed by a usable extension
// survives: in "planilha.x/y" the part after the dot holds a slash, so that dot is replaced too.
TEST(RegrasAnexoPagar, NomeNaPastaPrivada)
{
    // An extension written twice is reduced to one, so "a.pdf.pdf" gives "a.pdf". When nothing is
    // left before the extension, or the name is empty, "anexo" takes its place, so a file name
    // always results.
    const struct {
        const char* armazenado;
        const char* gravado;
    } casos[] = {
        {"nota fiscal.rev.pdf", "nota_fiscal_rev.pdf"},
        {"a.pdf.pdf", "a.pdf"},
        {"../../x.sh", "______x.sh"},
        {"/etc/passwd", "_etc_passwd"},
        {"..", "__"},
        {"C:\\Users\\ana\\recibo.PNG", "C__Users_ana_recibo.PNG"},
        {"contrato|final?.docx", "contrato_final_.docx"},
        {"sem extensão", "sem_extensão"},
        {".pdf", "anexo.pdf"},
        {"", "anexo"},
        {"planilha.x/y", "planilha_x_y"},
        {"linha\nnova.txt", "linha_nova.txt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.armazenado);
        const QString nome = NomeArquivoAnexo(QString::fromUtf8(c.armazenado));
        EXPECT_EQ(nome, QString::fromUtf8(c.gravado));
        // Checked on every result apart from the exact name, because a slash or ".." could lead
        // the file out of the folder it is meant for. A new case has to keep to this as well.
        EXPECT_FALSE(nome.contains(u'/'));
        EXPECT_FALSE(nome.contains(QStringLiteral("..")));
    }
}

// The last extension alone decides, in upper or lower case.
TEST(RegrasAnexoPagar, SoDocumentosAbremSemPergunta)
{
    for (const char* n : {"a.pdf", "A.PDF", "foto.png", "foto.jpg", "x.txt", "nfe.xml", "p.xlsx", "c.docx", "t.odt", "l.csv"})
        EXPECT_TRUE(AnexoDocumento(QString::fromLatin1(n))) << n;
    // "a.pdf.exe" and "foto.jpeg.sh" are judged by what follows the last dot, and "pdf" has no dot
    // and therefore no extension. "macro.xlsm" is refused although "p.xlsx" is accepted, so the
    // match is on the whole extension and not on its beginning.
    for (const char* n : {"x.sh", "a.pdf.exe", "atalho.desktop", "macro.xlsm", "script.py", "semextensao", "foto.jpeg.sh", "pdf"})
        EXPECT_FALSE(AnexoDocumento(QString::fromLatin1(n))) << n;
}

}  // namespace

// The history's rows: reversals red, the rest black; the conversion's rows of the title itself
// navy and bold; a selected cell of the focused grid white and regular in both.
TEST(HistoricoPagar, CoresDasLinhas)
{
    // The first argument marks the special row, a reversal or the title itself, and the second the
    // selected cell. Selection wins over both: the red of a reversal and the navy bold of the
    // title itself give way to white and regular, as dark text would be hard to read on a
    // highlight. The styles are computed while the table is built, so the loop only compares.
    const struct {
        const char* nome;
        TEstiloLinhaPagar estilo;
        TEstiloLinhaPagar esperado;
    } casos[] = {
        {"liquidação", EstiloHistoricoPagar(false, false), {QColor(Qt::black), false}},
        {"estorno", EstiloHistoricoPagar(true, false), {QColor(Qt::red), false}},
        {"estorno selecionado", EstiloHistoricoPagar(true, true), {QColor(Qt::white), false}},
        {"o próprio título", EstiloConversaoPagar(true, false), {QColor(0, 0, 128), true}},
        {"outro título", EstiloConversaoPagar(false, false), {QColor(Qt::black), false}},
        {"o próprio título selecionado", EstiloConversaoPagar(true, true), {QColor(Qt::white), false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.estilo.Cor, c.esperado.Cor);
        EXPECT_EQ(c.estilo.Negrito, c.esperado.Negrito);
    }
}
