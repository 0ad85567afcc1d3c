// The database routines behind the host's payment query: late days and the Pag-For CPF form.
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QVariant rotina(const QString& chamada, const QVariantList& argumentos)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT ") + chamada + QStringLiteral(" RESULTADO FROM DUAL"));
    for (int i = 0; i < argumentos.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).Value = argumentos[i];
    q.Open();
    return q.FieldByName(QStringLiteral("RESULTADO")).Value();
}

TEST(PagamentoEletronicoRotinasTest, LateDaysCountAWeekendDueDateFromTheMonday)
{
    TestDatabase db(false);
    const struct {
        const char* vencimento;
        const char* pagamento;
        int dias;
    } casos[] = {
        {"2026-12-19", "2026-12-21", 0},  // Saturday, paid Monday
        {"2026-12-20", "2026-12-21", 0},  // Sunday, paid Monday
        {"2026-12-18", "2026-12-21", 3},  // Friday, paid Monday
        {"2026-12-19", "2026-12-22", 3},  // Saturday, paid Tuesday
        {"2026-12-12", "2026-12-21", 9},  // a Saturday of an earlier week
        {"2026-12-23", "2026-12-21", -2}, // paid before the due date
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vencimento);
        EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(:P1, :P2)"),
                         {QString::fromLatin1(c.vencimento), QString::fromLatin1(c.pagamento)}).toInt(),
                  c.dias);
    }
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(:P1, :P2)"), {QVariant(), QStringLiteral("2026-12-21")}).toInt(), 0);
}

TEST(PagamentoEletronicoRotinasTest, CpfInTheFifteenCharacterForm)
{
    TestDatabase db(false);
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QStringLiteral("123.456.789-09")}).toString(),
              QStringLiteral("123456789000009"));
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QStringLiteral("11.222.333/0001-81")}).toString(),
              QStringLiteral("112223330001081"));
    EXPECT_TRUE(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QVariant()}).isNull());
}

}  // namespace
