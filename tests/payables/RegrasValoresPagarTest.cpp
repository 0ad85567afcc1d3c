// The values of a payable and the installment rules as tables: the charges that exclude one
// another, the amount due today, the values by currency, the discount's limit date, the cents
// rounding, the legends; the shares of the value and of the cost rows, the due dates, the numbers.
#include "payables/register/RegrasParcelasPagar.h"
#include "shared/RegrasValoresPagar.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Amounts are written as text with a decimal point, so rates such as 0.033 and halves such as
// 1.015 reach Currency without passing through a double.
Currency reais(const char* texto) { return Currency::Parse(QString::fromLatin1(texto)); }

// A text that does not fit the format gives a null date, not an error. A typing slip in a table
// would therefore test the case of an empty date.
QDate dia(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

// The function receives the charges and the field the user has just left, and that field wins over
// the ones it excludes. Discount and daily discount filled together show it: leaving the first
// clears the second, and leaving the second clears the first along with its date.
TEST(RegrasValoresPagar, EncargosEDescontosQueSeExcluem)
{
    TEncargosPagar base;
    base.Valor = reais("1000.00");
    const struct {
        const char* nome;
        TCampoEncargoPagar saiu;
        std::function<void(TEncargosPagar&)> antes;
        // Describes only the changes made on top of the state that "antes" has set up. A null
        // function means that the charges must come back untouched.
        std::function<void(TEncargosPagar&)> esperado;
    } casos[] = {
        {"multa de 2 % sobre 1.000,00", ecMultaPercentual, [](TEncargosPagar& e) { e.JurosMulta = reais("2"); },
         [](TEncargosPagar& e) { e.Multa = reais("20.00"); }},
        {"percentual zero deixa a multa digitada", ecMultaPercentual, [](TEncargosPagar& e) { e.Multa = reais("15.00"); }, nullptr},
        {"mora de 0,033 % dá 0,33 ao dia e apaga os juros", ecMoraPercentual,
         [](TEncargosPagar& e) {
             e.JurosMora = reais("0.033");
             e.ValorJuros = reais("12.00");
         },
         [](TEncargosPagar& e) {
             // 0,033 % of 1.000,00 is 0,33 for each day. A daily charge and a fixed interest
             // amount exclude one another, so the 12,00 typed before is cleared.
             e.MoraDiaria = reais("0.33");
             e.ValorJuros = Currency();
         }},
        {"juros depois da mora apagam a mora e o seu percentual", ecValorJuros,
         [](TEncargosPagar& e) {
             e.JurosMora = reais("0.033");
             e.MoraDiaria = reais("0.33");
             e.ValorJuros = reais("12.00");
         },
         [](TEncargosPagar& e) {
             // The percentage has to go along with the daily amount, or leaving the percentage
             // field again would bring the daily charge back.
             e.MoraDiaria = Currency();
             e.JurosMora = Currency();
         }},
        {"desconto apaga o desconto diário", ecDesconto,
         [](TEncargosPagar& e) {
             e.Desconto = reais("10.00");
             e.DescontoDiario = reais("1.00");
         },
         [](TEncargosPagar& e) { e.DescontoDiario = Currency(); }},
        {"desconto zero apaga a data limite", ecDesconto, [](TEncargosPagar& e) { e.DataDesconto = dia("10/05/2026"); },
         [](TEncargosPagar& e) { e.DataDesconto = QDate(); }},
        {"desconto diário depois do desconto apaga o desconto e a data", ecDescontoDiario,
         [](TEncargosPagar& e) {
             e.Desconto = reais("10.00");
             e.DataDesconto = dia("10/05/2026");
             e.DescontoDiario = reais("1.00");
         },
         [](TEncargosPagar& e) {
             e.Desconto = Currency();
             e.DataDesconto = QDate();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEncargosPagar e = base;
        c.antes(e);
        // The expectation starts as a copy of the input, so the whole struct is compared and any
        // field that the row does not mention must remain unchanged.
        TEncargosPagar esperado = e;
        if (c.esperado)
            c.esperado(esperado);
        EXPECT_EQ(EncargosTituloPagar(e, c.saiu), esperado);
    }
}

// Late charges are the fine once plus the daily charge for each day: 1000,00 + 20,00 + 3 × 0,33 =
// 1020,99. A title due on a weekend may be paid on Monday without charges, but on Tuesday the days
// count from the original Saturday, which makes three, not one.
TEST(RegrasValoresPagar, ValorAtualizadoNoDia)
{
    const QDate segunda = dia("04/05/2026");  // a Monday
    // The weekend rows make sense only if this day is a Monday, so the test stops here if the date
    // is ever changed to another weekday.
    ASSERT_EQ(segunda.dayOfWeek(), Qt::Monday);
    TTituloValorAtualizadoPagar t;
    t.Valor = reais("1000.00");
    t.Multa = reais("20.00");
    t.MoraDiaria = reais("0.33");
    const struct {
        const char* nome;
        QDate vencimento;
        QDate hoje;
        const char* esperado;
    } casos[] = {
        {"a vencer", dia("10/05/2026"), segunda, "1000.00"},
        {"vence hoje", segunda, segunda, "1000.00"},
        {"vencido há 3 dias: multa e 3 dias de mora", dia("01/05/2026"), segunda, "1020.99"},
        {"sábado visto na segunda: sem encargos", dia("02/05/2026"), segunda, "1000.00"},
        {"domingo visto na segunda: sem encargos", dia("03/05/2026"), segunda, "1000.00"},
        {"sábado visto na terça: 3 dias", dia("02/05/2026"), dia("05/05/2026"), "1020.99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.VencimentoOriginal = c.vencimento;
        EXPECT_EQ(ValorAtualizadoPagar(t, c.hoje), reais(c.esperado));
    }
    // Discounts, the abatement and the boleto fee.
    TTituloValorAtualizadoPagar d;
    d.Valor = reais("1000.00");
    d.VencimentoOriginal = dia("14/05/2026");
    d.DataDesconto = dia("10/05/2026");
    // A rate and not an amount, because DescontoPercentual is set: 5 % of 1.000,00 takes off
    // 50,00. It applies because the day tested comes before the limit date.
    d.Desconto = reais("5");
    d.DescontoPercentual = true;
    d.DescontoDiario = reais("1.00");
    d.TaxaBoleto = reais("2.50");
    EXPECT_EQ(ValorAtualizadoPagar(d, segunda), reais("942.50"));  // 1000 - 50 - 10 days × 1 + 2,50
    d.Abatimento = reais("100.00");
    // 1000 - 100 - 50 + 2,50. The abatement drops the daily discount of 10,00, and the percentage
    // is still taken on the full 1.000,00, not on the remaining 900,00.
    EXPECT_EQ(ValorAtualizadoPagar(d, segunda), reais("852.50"));  // one discount only with an abatement
    d.Liquidado = true;
    // A settled title owes nothing, even with all the amounts above still filled in.
    EXPECT_EQ(ValorAtualizadoPagar(d, segunda), Currency());
}

// The detail shows what the database routine will compute: one formula, the same figure from
// both on one title (payable 5006 of the demo), on Monday 04/05/2026, worked out by hand.
TEST(RegrasValoresPagar, DetalheERotinaDaoOMesmoValorDevido)
{
    TestDatabase db;
    const QDate segunda = dia("04/05/2026");
    struct Linha {
        const char* nome;
        const char* valor;
        const char* vencimento;  // original and current due date; nullptr: empty
        const char* multa;
        const char* mora;
        const char* desconto;
        const char* tipo;        // 'P' or 'V'
        const char* esperado;
    };
    const Linha linhas[] = {
        // An empty due date is never late: no fine, no 46.000 days of daily charge.
        {"sem vencimento", "1000.00", nullptr, "20.00", "0.33", "0", "V", "1000.00"},
        {"vencido há 3 dias", "1000.00", "2026-05-01", "20.00", "0.33", "0", "V", "1020.99"},
        // 2,5 % of 333,33 = 8,33325: 8,33 off once, 325,00 due.
        {"desconto de 2,5 % sobre 333,33", "333.33", "2026-05-14", "0", "0", "2.5", "P", "325.00"},
        // 1,5 % of 100,33 = 1,50495: 1,50 off, 98,83 due.
        {"desconto de 1,5 % sobre 100,33", "100.33", "2026-05-14", "0", "0", "1.5", "P", "98.83"},
        {"desconto de 7,77 em valor", "100.33", "2026-05-14", "0", "0", "7.77", "V", "92.56"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        // The quotes are part of the replacement, so a missing date reaches the statement as a
        // bare NULL and not as a quoted text.
        const QString vencimento = l.vencimento ? QStringLiteral("'%1'").arg(QLatin1String(l.vencimento)) : QStringLiteral("NULL");
        // Every row rewrites the same title, so the columns a row does not use are reset as well;
        // otherwise a charge could carry over from an earlier row or from the demo data. The due
        // date fills both the original and the current column.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET VALOR = %1, DATA_VENCIMENTO_ORIGINAL = %2, DATA_VENCIMENTO = %2, MULTA = %3,"
                               " MORA_DIARIA = %4, VALOR_JUROS = 0, DESCONTO = %5, TIPO_DESCONTO = '%6', DATA_DESCONTO = '2026-05-10',"
                               " DESCONTO_DIARIO = 0, ABATIMENTO = 0, TAXA_BOLETO = 0, DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 5006")
                    .arg(QLatin1String(l.valor), vencimento, QLatin1String(l.multa), QLatin1String(l.mora), QLatin1String(l.desconto),
                         QLatin1String(l.tipo)));
        const QString rotina = db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_pagar_valor_atualizado(5006, '2026-05-04')"));
        EXPECT_EQ(Currency::Parse(rotina), reais(l.esperado)) << rotina.toStdString();
        // Built from the same row as the UPDATE. The daily discount, the abatement, the boleto fee
        // and the settlement are left at their defaults, to match the columns reset above; a
        // charge added to the statement has to be added here too, or the two sides would compare
        // different titles.
        TTituloValorAtualizadoPagar t;
        t.Valor = reais(l.valor);
        t.VencimentoOriginal = l.vencimento ? QDate::fromString(QLatin1String(l.vencimento), Qt::ISODate) : QDate();
        t.Multa = reais(l.multa);
        t.MoraDiaria = reais(l.mora);
        t.Desconto = reais(l.desconto);
        t.DescontoPercentual = QLatin1String(l.tipo) == u"P";
        // Must stay equal to the DATA_DESCONTO written by the UPDATE, since both sides decide by
        // this date whether the discount still applies.
        t.DataDesconto = dia("10/05/2026");
        EXPECT_EQ(ValorAtualizadoPagar(t, segunda), reais(l.esperado));
    }
}

TEST(RegrasValoresPagar, ValoresPelaMoedaDataLimiteECentavos)
{
    // For currency 1 the title and total values are the same.
    const TValoresMoedaPagar real = ValoresMoedaPagar(reais("100"), 1, 1.0);
    EXPECT_EQ(real.ValorTitulo, reais("100"));
    EXPECT_EQ(real.ValorTotal, reais("100"));
    // For currency 2 at a rate of 5.2 the total and open values stay at 100, in the title's
    // currency, while the title and updated values are converted: 100 × 5.2 = 520.
    const TValoresMoedaPagar dolar = ValoresMoedaPagar(reais("100"), 2, 5.2);
    EXPECT_EQ(dolar.ValorTotal, reais("100"));
    EXPECT_EQ(dolar.ValorTitulo, reais("520"));
    EXPECT_EQ(dolar.ValorAtualizado, reais("520"));
    EXPECT_EQ(dolar.ValorAberto, reais("100"));

    // The due date comes first and the discount's limit second. No limit is never too late, a
    // limit on the due date itself is accepted, and a limit without any due date counts as after
    // it.
    EXPECT_FALSE(DescontoDepoisDoVencimento(dia("10/05/2026"), QDate()));
    EXPECT_TRUE(DescontoDepoisDoVencimento(QDate(), dia("10/05/2026")));
    EXPECT_TRUE(DescontoDepoisDoVencimento(dia("09/05/2026"), dia("10/05/2026")));
    EXPECT_FALSE(DescontoDepoisDoVencimento(dia("10/05/2026"), dia("10/05/2026")));

    // An exact half goes to the even cent: 0,125 goes down to 0,12 and 0,375 up to 0,38. Anything
    // past the half, such as 2,346, rounds to the nearest cent.
    EXPECT_EQ(ArredondaCentavos(reais("0.125")), reais("0.12"));
    EXPECT_EQ(ArredondaCentavos(reais("0.375")), reais("0.38"));
    EXPECT_EQ(ArredondaCentavos(reais("2.346")), reais("2.35"));
    // In decimal: the double nearest 1,015 lies below the half and rounded to 1,01.
    EXPECT_EQ(ArredondaCentavos(reais("1.015")), reais("1.02"));
    // Negative amounts mirror the positive ones, so the half does not drift to one side with the
    // sign.
    EXPECT_EQ(ArredondaCentavos(reais("-0.125")), reais("-0.12"));
}

TEST(RegrasValoresPagar, LegendasDasMoedas)
{
    TLegendasMoedaPagar e;
    e.CifraNacional = QStringLiteral("R$");
    e.CifraTitulo = QStringLiteral("US$");
    TLegendasPagar l = LegendasMoedaPagar(e);
    EXPECT_EQ(l.MoedaNacional, QStringLiteral("Moeda Nacional (R$) "));
    // The title's own currency sign is not enough to show the first foreign caption; it appears
    // once CifraEstrangeira1 is filled.
    EXPECT_FALSE(l.Estrangeira1Visivel);
    e.CifraEstrangeira1 = QStringLiteral("US$");
    l = LegendasMoedaPagar(e);
    EXPECT_TRUE(l.Estrangeira1Visivel);
    EXPECT_EQ(l.Estrangeira1, QStringLiteral("Liquidado (US$) "));
    // The second foreign caption stays hidden until its own sign arrives; below, the euro sign in
    // CifraInternacional2 brings it up.
    EXPECT_FALSE(l.Estrangeira2Visivel);
    e.CifraInternacional1 = QStringLiteral("US$");
    e.CifraInternacional2 = QStringLiteral("€");
    l = LegendasMoedaPagar(e);
    EXPECT_EQ(l.MoedaEstrangeira, QStringLiteral("US$ (US$) "));
    EXPECT_EQ(l.Estrangeira2, QStringLiteral("Liquidado (€) "));
    EXPECT_TRUE(l.Estrangeira2Visivel);
    // The captions come from the designed ones: a second showing does not grow them.
    EXPECT_EQ(LegendasMoedaPagar(e).Estrangeira1, l.Estrangeira1);
}

// Each share is cut down to whole cents and the last takes what is left. For 0,05 in three the
// share is 0,0166, so 0,01 twice and then 0,03; rounding up to 0,02 would leave only 0,01 for the
// last. No installments or a negative total give an empty list.
TEST(RegrasParcelasPagar, PartesSomamOValorComORestoNaUltima)
{
    const struct {
        const char* total;
        int n;
        QList<const char*> partes;
    } casos[] = {
        {"1000.00", 3, {"333.33", "333.33", "333.34"}},
        {"100.00", 2, {"50.00", "50.00"}},
        {"0.05", 3, {"0.01", "0.01", "0.03"}},
        {"145.90", 1, {"145.90"}},
        {"1000.00", 0, {}},
        {"-10.00", 2, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(c.total)).arg(c.n).toStdString());
        QList<Currency> esperadas;
        for (const char* p : c.partes)
            esperadas << reais(p);
        const QList<Currency> partes = PartesValorPagar(reais(c.total), c.n);
        EXPECT_EQ(partes, esperadas);
        if (!partes.isEmpty()) {
            Currency soma;
            for (Currency p : partes)
                soma += p;
            EXPECT_EQ(soma, reais(c.total));
        }
    }
}

// The occurrences a split records so that each instalment's occurrences sum to its share of the
// abatement: 50,00 in three (16,66, 16,66, 16,68) on a title whose occurrences sum 50,00 gives
// the title 16,66 - 50,00 = -33,34; a title without an abatement occurrence records nothing;
// copies of the whole value (a part of an invoice) each carry the whole 50,00.
TEST(RegrasParcelasPagar, OcorrenciasDoAbatimentoDasParcelas)
{
    const struct {
        const char* nome;
        bool temOcorrencia;
        const char* soma;
        // The first entry belongs to the title itself and is its share less what its occurrences
        // already sum, as in 25,00 - 50,00 = -25,00. The others are the new installments, each
        // with its full share. A zero is kept in the list, so the positions still match the
        // installments.
        QList<const char*> partes, esperadas;
    } casos[] = {
        {"repartido em três", true, "50.00", {"16.66", "16.66", "16.68"}, {"-33.34", "16.66", "16.68"}},
        {"sem ocorrência de abatimento", false, "0", {"16.66", "16.66", "16.68"}, {}},
        {"cópias do valor", true, "50.00", {"50.00", "50.00"}, {"0", "50.00"}},
        {"ocorrências de 30,00 e 20,00 em duas", true, "50.00", {"25.00", "25.00"}, {"-25.00", "25.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<Currency> partes, esperadas;
        for (const char* p : c.partes)
            partes << reais(p);
        for (const char* e : c.esperadas)
            esperadas << reais(e);
        EXPECT_EQ(OcorrenciasAbatimentoParcelas(c.temOcorrencia, reais(c.soma), partes), esperadas);
    }
}

// A title that covers part of an incoming invoice: each installment the title's value, the last
// what the invoice still lacks (the invoice's total less its titles, this one included).
TEST(RegrasParcelasPagar, TituloDeParteDaNotaCompletaANota)
{
    // The title is the first installment and the others divide what the invoice lacks. With 150,00
    // lacking and three installments, the second takes 100,00 and the last 50,00. With four, the
    // last would be 150 - 200 = -50, so the list comes back empty, as it does when exactly nothing
    // is left. When the invoice lacks nothing, the title's own value is split instead.
    const struct {
        const char* nome;
        const char* valor;
        int n;
        const char* resto;
        QList<const char*> valores;
    } casos[] = {
        {"100,00 de uma nota de 250,00 em três", "100.00", 3, "150.00", {"100.00", "100.00", "50.00"}},
        {"100,00 de uma nota de 250,00 em duas", "100.00", 2, "150.00", {"100.00", "150.00"}},
        {"a última maior que o título", "100.00", 3, "900.00", {"100.00", "100.00", "800.00"}},
        {"parcelas que passam da nota", "100.00", 4, "150.00", {}},
        {"exatamente a nota: nada para a última", "100.00", 3, "100.00", {}},
        {"nota coberta: o valor repartido", "1000.00", 3, "0", {"333.33", "333.33", "333.34"}},
        {"títulos acima da nota: o valor repartido", "100.00", 2, "-20.00", {"50.00", "50.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<Currency> esperados;
        Currency soma;
        for (const char* v : c.valores) {
            esperados << reais(v);
            soma += reais(v);
        }
        EXPECT_EQ(ValoresParcelasPagar(reais(c.valor), c.n, reais(c.resto)), esperados);
        // The installments and the title fill the invoice exactly.
        if (!esperados.isEmpty() && reais(c.resto) > Currency()) {
            // In the first row 100 + 100 + 50 equals 150 + 100. When the invoice lacks nothing the
            // parts add up to the title's value alone, so those rows are left out of this check.
            EXPECT_EQ(soma, reais(c.resto) + reais(c.valor));
        }
    }
}

// Each row takes its proportion of the share and the last takes the remainder: 600 of 1000 on
// 333,33 is 199,998, so 200,00, which leaves 133,33. Rows that are all zero offer no proportion to
// follow, and the last one then receives the whole amount.
TEST(RegrasParcelasPagar, CustosDeCadaParcelaSomamASuaParte)
{
    const QList<Currency> custos = {reais("600.00"), reais("400.00")};
    EXPECT_EQ(PartesCustoPagar(custos, reais("333.33")), (QList<Currency>{reais("200.00"), reais("133.33")}));
    EXPECT_EQ(PartesCustoPagar(custos, reais("333.34")), (QList<Currency>{reais("200.00"), reais("133.34")}));
    EXPECT_TRUE(PartesCustoPagar({}, reais("100")).isEmpty());
    EXPECT_EQ(PartesCustoPagar({Currency(), Currency()}, reais("10")), (QList<Currency>{Currency(), reais("10")}));
}

// Across the installments each cost row keeps its whole amount, and each installment's rows add
// up to its share: cutting every installment's rows alone would lose cents of a row.
TEST(RegrasParcelasPagar, CadaCustoSeRepartePorInteiroEntreAsParcelas)
{
    const struct {
        const char* nome;
        QList<const char*> custos;
        int n;
        QList<QList<const char*>> esperado;  // [installment][row]
    } casos[] = {
        {"600 e 400 em três", {"600.00", "400.00"}, 3,
         {{"200.00", "133.33"}, {"200.00", "133.33"}, {"200.00", "133.34"}}},
        {"um terço de 100 em três custos iguais", {"33.33", "33.33", "33.34"}, 2,
         {{"16.67", "16.67", "16.66"}, {"16.66", "16.66", "16.68"}}},
        {"centavos", {"0.01", "0.01"}, 2, {{"0.01", "0.00"}, {"0.00", "0.01"}}},
        {"sem custos", {}, 2, {{}, {}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<Currency> custos;
        Currency total;
        for (const char* v : c.custos) {
            custos << reais(v);
            total += reais(v);
        }
        // The targets are cut from the sum of the cost rows themselves. Only because both totals
        // agree can the figures add up exactly in both directions, by installment and by cost row.
        const QList<Currency> alvos = PartesValorPagar(total, c.n);
        const QList<QList<Currency>> rateio = RateioCustosParcelasPagar(custos, alvos);
        // Stops the test on a wrong count, since the loop below uses the same index for the
        // result, the expected rows and the targets.
        ASSERT_EQ(rateio.size(), c.esperado.size());
        QList<Currency> porCusto(custos.size());
        for (int k = 0; k < rateio.size(); ++k) {
            QList<Currency> esperadas;
            for (const char* v : c.esperado[k])
                esperadas << reais(v);
            EXPECT_EQ(rateio[k], esperadas) << k;
            Currency soma;
            for (int j = 0; j < rateio[k].size(); ++j) {
                soma += rateio[k][j];
                porCusto[j] += rateio[k][j];
            }
            if (!custos.isEmpty()) {
                EXPECT_EQ(soma, alvos[k]) << k;
            }
        }
        // Summed across the installments, each row must give back its original amount: for the
        // 400,00 row, 133,33 + 133,33 + 133,34.
        EXPECT_EQ(porCusto, custos);
    }
}

// Each date is worked out from the start, not from the previous installment. Day 31 becomes
// 29/02/2024 in February but returns to 31/03 in March, which would be lost by stepping on from
// the shortened date. The projection adds 30, 60 and 90 days, and the fixed date repeats itself.
TEST(RegrasParcelasPagar, VencimentosPelasTresRegras)
{
    const struct {
        const char* nome;
        TRegraVencimentoPagar regra;
        const char* inicio;
        int intervalo;
        int diaFixo;
        QList<const char*> vencimentos;  // installments 1, 2, 3 after the title
    } casos[] = {
        {"projeção de 30 dias", rvProjecaoDias, "10/01/2024", 30, 0, {"09/02/2024", "10/03/2024", "09/04/2024"}},
        {"dia fixo 10", rvDiaFixo, "25/01/2024", 0, 10, {"10/02/2024", "10/03/2024", "10/04/2024"}},
        {"dia fixo 31 nos meses curtos", rvDiaFixo, "31/01/2024", 0, 31, {"29/02/2024", "31/03/2024", "30/04/2024"}},
        {"data fixa", rvDataFixa, "15/03/2024", 0, 0, {"15/03/2024", "15/03/2024", "15/03/2024"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (int i = 0; i < c.vencimentos.size(); ++i)
            EXPECT_EQ(VencimentoParcelaPagar(c.regra, dia(c.inicio), i + 1, c.intervalo, c.diaFixo), dia(c.vencimentos[i])) << i + 1;
    }
}

// A numeric suffix goes on from its value and keeps a "/3" after it. A title without a suffix
// counts as the first, so its installments start at 2; a letter suffix is replaced and the count
// starts at 1. After a lone slash, as in "NF100/1", the new numbers use a hyphen.
TEST(RegrasParcelasPagar, NumerosDasParcelasNuncaNegativos)
{
    const struct {
        const char* numero;
        QList<const char*> parcelas;
    } casos[] = {
        {"NF100-1", {"NF100-2", "NF100-3"}},
        {"NF100-1/3", {"NF100-2/3", "NF100-3/3"}},
        {"NF100/1", {"NF100-2", "NF100-3"}},
        {"NF100-A", {"NF100-1", "NF100-2"}},
        {"12345", {"12345-2", "12345-3"}},
        {"AB.12", {"AB.12-2", "AB.12-3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const TNumeroTituloPagar n = SeparaNumeroTituloPagar(QString::fromLatin1(c.numero));
        // The starting number is found once from the title's own number, and the loop then counts
        // up from it: for "NF100-1" it is 2, giving "NF100-2" and "NF100-3".
        const int k = PrimeiraParcelaPagar(n);
        for (int i = 0; i < c.parcelas.size(); ++i) {
            const QString numero = NumeroParcelaPagar(n, k + i);
            EXPECT_EQ(numero, QString::fromLatin1(c.parcelas[i]));
            EXPECT_FALSE(numero.startsWith(u'-'));
        }
    }
}

}  // namespace
