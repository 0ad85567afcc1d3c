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

}  // namespace
