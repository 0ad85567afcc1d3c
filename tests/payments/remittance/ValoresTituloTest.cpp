// The one additions/deductions rule of the payment files: the daily discount on both sides of
// the due date, with and without a rebate, in each way the banks add the deductions up.
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"

#include <gtest/gtest.h>

namespace {

const QDate kPagamento(2026, 12, 18);
const QDate kVencimento(2026, 12, 18);  // the payment goes on the original due date

// A payable of 500.00 with a daily discount of 5.00 until its due date.
TLinhaValores titulo(const char* abatimento)
{
    return TLinhaValores{{"TIPO", "D"},
                         {"MODALIDADE_PAGAMENTO", "01"},
                         {"VALOR_BRUTO", "500.00"},
                         {"VALOR_DOCUMENTO", "500.00"},
                         {"ABATIMENTO", abatimento},
                         {"DESCONTO_DIARIO", "5.00"},
                         {"DATA_VENCIMENTO_ORIGINAL", kVencimento}};
}

Currency C(const char* valor) { return Currency::Parse(QString::fromLatin1(valor)); }

TEST(ValoresTitulo, DailyDiscountOnlyUntilTheDueDate)
{
    TRegraValoresTitulo porAtraso;  // the rebate with one discount (Pag-For, Safra, Unibanco, Itaú, HSBC, Real, Santander)
    TRegraValoresTitulo somadas;    // every deduction added (Bradesco CNAB 240, Banco do Brasil, the generic layout)
    somadas.Acrescimos = TRegraValoresTitulo::TAcrescimos::Somados;
    somadas.Deducoes = TRegraValoresTitulo::TDeducoes::Somadas;
    struct Caso {
        const char* nome;
        const TRegraValoresTitulo* regra;
        const char* abatimento;
        QDate hoje;
        Currency deducoes;
    } casos[] = {
        // Two days before the due date: 2 x 5.00, beside the rebate or alone.
        {"sem abatimento, antes do vencimento", &porAtraso, "0", QDate(2026, 12, 16), C("5.00") * 2},
        {"com abatimento, antes do vencimento", &porAtraso, "10.00", QDate(2026, 12, 16), C("10.00") + C("5.00") * 2},
        {"somadas, antes do vencimento", &somadas, "10.00", QDate(2026, 12, 16), C("10.00") + C("5.00") * 2},
        // On the due date no day is left.
        {"sem abatimento, no vencimento", &porAtraso, "0", kVencimento, Currency()},
        {"com abatimento, no vencimento", &porAtraso, "10.00", kVencimento, C("10.00")},
        // A day after it: no daily discount, never a negative one (which took 5.00 off the rebate
        // and sent -5.00 without it).
        {"sem abatimento, depois do vencimento", &porAtraso, "0", QDate(2026, 12, 19), Currency()},
        {"com abatimento, depois do vencimento", &porAtraso, "10.00", QDate(2026, 12, 19), C("10.00")},
        {"somadas, depois do vencimento", &somadas, "10.00", QDate(2026, 12, 19), C("10.00")},
        {"somadas sem abatimento, depois do vencimento", &somadas, "0", QDate(2026, 12, 23), Currency()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TValoresTitulo v = CalculaValoresTitulo(titulo(c.abatimento), kPagamento, c.hoje, *c.regra);
        EXPECT_EQ(v.Deducoes, c.deducoes);
        EXPECT_EQ(v.Acrescimos, Currency());
    }
}

TEST(ValoresTitulo, NoDailyDiscountForAPaymentAfterTheDueDate)
{
    // Paid after the original due date: the daily discount is not looked at, whatever today is.
    const QDate depois(2026, 12, 21);
    for (const QDate hoje : {QDate(2026, 12, 16), QDate(2026, 12, 20)})
        EXPECT_EQ(CalculaValoresTitulo(titulo("0"), depois, hoje, TRegraValoresTitulo()).Deducoes, Currency());
}

// The record's amounts against the title's, worked out by hand. The document value is the row's
// part of the title (VALOR_NOMINAL_TITULO) or the boleto's barcode value (VALOR_DOCUMENTO), the
// payment value the amount due (VALOR_BRUTO), and what the record adds or deducts their
// difference; the bank's own split stands when it gives the same difference.
TEST(ValoresTitulo, AmountsAddUpToTheDocumentValue)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* modalidade;
        const char* nominal;    // VALOR_NOMINAL_TITULO; nullptr: the row has none
        const char* barras;     // VALOR_DOCUMENTO
        const char* bruto;      // VALOR_BRUTO
        const char* acrescimos;  // the bank's own reckoning
        const char* deducoes;
        const char* esperadoAcrescimos;
        const char* esperadoDeducoes;
    } casos[] = {
        // Pag-For, 10 days late: 1.000,00 + the 20,00 fine + 10 x 0,33 = 1.023,30 due; the row
        // updated to it: document 1.000,00, 23,30 added, as the bank's rule reckons it.
        {"atrasado, valor atualizado", "D", "01", "1000.00", "0", "1023.30", "23.30", "0", "23.30", "0"},
        // A row sent for the title's value while the rule reckons 23,30 of charges: no
        // back-calculated document of 976,70; nothing added or deducted.
        {"regra e valor discordam", "D", "01", "1000.00", "0", "1000.00", "23.30", "0", "0", "0"},
        // Itaú segment J: a boleto of 560,00 by its barcode, paid 560,00, the rule reckoning 0,19
        // of charges: the nominal is the barcode's 560,00 (not 559,81), nothing added.
        {"boleto pelo código de barras", "D", "31", "560.00", "560.00", "560.00", "0.19", "0", "0", "0"},
        // The same boleto paid 560,19: 0,19 added to the barcode's value.
        {"boleto com juros", "D", "31", "560.00", "560.00", "560.19", "0.19", "0", "0.19", "0"},
        // 389,90 with a 9,90 rebate, 380,00 due: the rule's deduction of 9,90 stands.
        {"abatimento", "D", "30", "389.90", "0", "380.00", "0", "9.90", "0", "9.90"},
        // 200,00 paid 180,00 (a 20,00 discount the rule did not take): 20,00 deducted.
        {"desconto pela diferença", "D", "01", "200.00", "0", "180.00", "0", "0", "0", "20.00"},
        // A transfer, a boleto without value and a row without the title's value keep the rule.
        {"transferência", "T", "01", "700.00", "0", "700.00", "5.00", "0", "5.00", "0"},
        {"boleto sem valor", "D", "31", "389.90", "0", "380.00", "0", "0", "0", "0"},
        {"sem o valor do título", "D", "01", nullptr, "0", "1000.00", "23.30", "0", "23.30", "0"},
    };
    TRegraValoresTitulo regra;
    regra.BoletoSemValorSemAjustes = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValores l{{"TIPO", c.tipo}, {"MODALIDADE_PAGAMENTO", c.modalidade}, {"VALOR_DOCUMENTO", c.barras}, {"VALOR_BRUTO", c.bruto}};
        if (c.nominal)
            l.Define(QStringLiteral("VALOR_NOMINAL_TITULO"), QString::fromLatin1(c.nominal));
        TValoresTitulo v;
        v.Acrescimos = C(c.acrescimos);
        v.Deducoes = C(c.deducoes);
        const TValoresTitulo r = AjustaAoDocumento(v, l, regra);
        EXPECT_EQ(r.Acrescimos, C(c.esperadoAcrescimos));
        EXPECT_EQ(r.Deducoes, C(c.esperadoDeducoes));
    }
}

}  // namespace
