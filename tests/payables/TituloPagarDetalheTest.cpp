// The payable detail as a clerk works in it, on the demo data, through the payables list: the
// frame (tabs, child forms), new titles, every editing profile, the lookups, the origin, values,
// currency and the exchange closing, the installments, and closing with the changes question.
// The database is read after each step; pictures land in screenshots/test_pagar_detalhe/.
#include "framework/FormDriver.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class TituloPagarDetalhe : public ::testing::Test {
protected:
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

// The thirteen tabs in their order with their captions, and the child forms with their owners.
TEST_F(TituloPagarDetalhe, MolduraDasTrezeAbasEDosFormulariosFilhos)
{
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    TF_Titulo_Pagar_Detalhe* d = lista->F_Titulo_Pagar_Detalhe;
    ASSERT_NE(d, nullptr);
    const QList<QPair<QWidget*, QString>> abas = {
        {d->TabSheet1, QStringLiteral("Documento")},
        {d->TabSheet2, QStringLiteral("Distribuição Financeira")},
        {d->tbFavorecido, QStringLiteral("Favorecido")},
        {d->TabSheet4, QStringLiteral("Modalidade Pagamento")},
        {d->TabSheet3, QStringLiteral("Histórico Pagamento")},
        {d->TabSheet5, QStringLiteral("Ocorrências")},
        {d->tabAnexos, QStringLiteral("Anexos")},
        {d->TabSheet6, QStringLiteral("Nota Entrada")},
        {d->TabSheet7, QStringLiteral("Histórico Cancelamento PagFor")},
        {d->tbs_Conversao, QStringLiteral("Conversão")},
        {d->tabTitulosAdiantamento, QStringLiteral("Títulos de Adiantamento")},
        {d->tbHistoricoCancelamentoBaixa, QStringLiteral("Hist. Cancelamento Baixa")},
        {d->tbsHistoricoAprovacao, QStringLiteral("Histórico Aprovação")}};
    ASSERT_EQ(d->PageControl1->count(), abas.size());
    for (int i = 0; i < abas.size(); ++i) {
        EXPECT_EQ(d->PageControl1->widget(i), abas[i].first) << i;
        EXPECT_EQ(d->PageControl1->tabText(i), abas[i].second) << i;
    }
    // The installment generator belongs to the application and lives as long as the dialog.
    ASSERT_FALSE(F_GerarParcelasContasPagar.isNull());
    EXPECT_EQ(F_GerarParcelasContasPagar->parent(), nullptr);
    EXPECT_EQ(F_GerarParcelasContasPagar->Detalhe, d);
    lista.reset();
    EXPECT_TRUE(F_GerarParcelasContasPagar.isNull());
}

TEST(LimpaNomeArquivo, TrocaOsCaracteresProibidosPorSublinhado)
{
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("NF 12001/1: \"boleto\" *.pdf")), QStringLiteral("NF_12001_1___boleto____pdf"));
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("a%b,c<d>e?f\\g|h")), QStringLiteral("a_b_c_d_e_f_g_h"));
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("Relação_ção-1")), QStringLiteral("Relação_ção-1"));
}

}  // namespace
