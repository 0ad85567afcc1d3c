// The return details of a receivable: Bom Preço's order 4201 came back in part (the alcatra with
// a discount of 48,62, re-invoiced), its titles 18230-1 and 18231-1, an instruction sent on the
// first, and the agent's account of the order (a credit of 50,00 and a debit of 20,00). Opened
// from the return order entry's "&Devolução" (the history of the return) and on its own (the
// receivable and the order open read only from it); nothing is written. Pictures in
// screenshots/test_devolucao_pedido/.
#include "framework/C_DetailGrid2.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_AprovacaoTituloPagarDetalhe.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "support/FormScreenshot.h"
#include "support/RetratoBanco.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Rows laid over what the test database already holds: order 4201, its items, client 4201 and
// agent 4201 are referred to here but not inserted. Some rows exist to be left out by a filter:
// instruction 4202 belongs to the second title, and account row 4203 belongs to order 9999. The
// commissions follow from base and rate, 1000.00 at 5 per cent giving 50.00 and 400.00 giving
// 20.00, so change base, rate and value together.
const char* kFixtureDetalhesDevolucao = R"SQL(
INSERT INTO KORVU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, DATA_SAIDA) VALUES
  (4201, 1, 18230, '1', 4201, '2026-12-14'), (4202, 1, 18231, '1', 4201, '2026-12-14');
INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO,
                                      DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE) VALUES
  (4201, 1, 4201, '18230-1', '2026-12-14', '2027-01-11', 486.25, 4201),
  (4202, 1, 4201, '18231-1', '2026-12-14', '2027-01-11', 193.44, 4201);
UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1, CODIGO_EMPENHO = 3101, SEQUENCIAL_ESPECIE_TITULO = 2, CODIGO_INDICE = 1
 WHERE SEQUENCIAL_TITULO_RECEBER IN (4201, 4202);
INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_PEDIDO) VALUES
  (4201, 4201, 4201), (4202, 4202, 4201);
INSERT INTO KORVU_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO, DESCRICAO) VALUES (4201, 'Concessão de abatimento'), (4202, 'Prorrogação');
INSERT INTO KORVU_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, CODIGO_EMPRESA, DATA) VALUES (4201, 77, 1, '2026-12-15');
INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO, DATA, USUARIO_CRIACAO,
                                        COMPLEMENTO, OBSERVACAO, SEQUENCIAL_REMESSA) VALUES
  (4201, 4201, 4201, '2026-12-15 09:30:00', 'MARIA', '48,62', 'Devolução parcial do pedido 4201: alcatra avariada no transporte.', 4201),
  (4202, 4202, 4202, '2026-12-15 10:00:00', 'MARIA', '30 dias', 'Outro título', NULL);
INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (4201, 'Avaria no transporte', 1);
UPDATE KORVU_VEN.ITEM_PEDIDO SET DESCONTO = 48.62, QUANTIDADE_DEVOLVIDA = 1.25, CODIGO_MOTIVO_DEVOLUCAO = 4201, TIPO_DEVOLUCAO = 'R'
 WHERE SEQUENCIAL_ITEM_PEDIDO = 4201;
INSERT INTO KORVU_FIN.ESPECIE_COMISSAO (CODIGO_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES
  (4201, 'Comissão de venda', 'C'), (4202, 'Estorno por devolução', 'D');
INSERT INTO KORVU_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, CODIGO_REPRESENTANTE,
       DATA_CRIACAO, DATA_LIBERACAO, CODIGO_ESPECIE_COMISSAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, TIPO_COMISSAO,
       NUMERO_PEDIDO, USUARIO) VALUES
  (4201, 1, 4201, 4201, '2026-12-14', '2026-12-20', 4201, '18230-1', 1000.00, 5, 50.00, 'C', 4201, 'MARIA'),
  (4202, 1, 4201, 4201, '2026-12-15', NULL, 4202, '18230-1', 400.00, 5, 20.00, 'D', 4201, 'MARIA'),
  (4203, 1, NULL, 4201, '2026-12-15', NULL, 4201, 'outro', 800.00, 5, 40.00, 'C', 9999, 'MARIA');
)SQL";

// The text of every row of a grid column, as the clerk reads it.
QStringList colunaDetalhe(TDBGrid* grade, int coluna)
{
    // Reads the model's display text, so callers compare the formatted form, 48,62 and not 48.62.
    // An empty grid gives an empty list, which fails against a one-element expectation instead of
    // passing unnoticed.
    QStringList r;
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        r << grade->model()->index(l, coluna).data().toString();
    return r;
}

// Member order matters: the dialog service is declared before the scope that refers to it, so it
// is built first and destroyed last. Each test gets its own database, and the fixture rows are
// loaded afresh in SetUp.
struct DetalhesDevolucao : ::testing::Test {
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    TF_PesquisaGlobal2 pesquisa;
    void SetUp() override
    {
        // The global points at a member of this fixture, so it is valid only until TearDown.
        F_PesquisaGlobal2 = &pesquisa;
        // The SQL holds accented text such as "Concessão de abatimento", which the grid checks
        // compare character by character, so it has to be decoded as UTF-8.
        db.Exec(QString::fromUtf8(kFixtureDetalhesDevolucao));
    }
    // Runs before the members are destroyed, so the global never points at a dead search form.
    void TearDown() override { F_PesquisaGlobal2 = nullptr; }
};

// In the history of a return the entry's order gives the items and the agent's account; the
// receivable is the return's.
TEST_F(DetalhesDevolucao, HistoricoAbertoPelaDigitacaoDoPedido)
{
    // Taken after SetUp, so the fixture's own inserts and updates belong to the baseline and only
    // what the forms write would show up as a difference.
    const TRetratoBanco antes = RetratoBanco(db);
    TContextoDevolucao contexto;
    // Selects the first of the order's two titles; the title number and the instructions expected
    // below depend on it.
    contexto.titulo_receber = 4201;
    TQuery& pedido = contexto.Q_Pedido();
    pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = 4201;
    pedido.Open();
    ScopedFormDriver driver;
    // The expectation is registered before AlteraRegistro is called, because the form is driven by
    // this handler while it is open.
    driver.Expect(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](QDialog& d) -> int {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        EXPECT_TRUE(f.b_devolucao->isVisible());
        // A second driver for the dialog opened from inside the first one; it must be set up
        // before the click on b_devolucao below.
        ScopedFormDriver detalhes;
        detalhes.Expect(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](QDialog& dd) -> int {
            auto& a = static_cast<TF_AprovacaoTituloPagarDetalhe&>(dd);
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Detalhes da Devolução"));
            EXPECT_EQ(a.DBEdit_Pedido->text(), QStringLiteral("4201"));
            // The invoices are those of the whole order, both linked to 4201 in the relationship
            // table and written as number/series, while the title below is only the one chosen in
            // the context.
            EXPECT_EQ(a.DBEdit_NotaFiscal->text(), QStringLiteral("18230/1, 18231/1"));
            EXPECT_EQ(a.DBEdit_Titulo->text(), QStringLiteral("18230-1"));
            EXPECT_EQ(a.DBEdit_Agente->text(), QStringLiteral("00004201 - Marcos Teixeira Representações Comerciais Ltda"));
            EXPECT_EQ(a.PageControl1->currentWidget(), a.TabInstrucoes);
            EXPECT_FALSE(a.b_pedido->isEnabled()) << "the order is the one open in the entry";
            // The title's own instruction, sent in remittance 77.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Instrucao, 0), QStringList{QStringLiteral("15/12/2026 09:30")});
            // A single element also proves the filter by title: "Prorrogação", recorded on title
            // 4202, would appear as a second row.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Instrucao, 2), QStringList{QStringLiteral("Concessão de abatimento")});
            EXPECT_EQ(a.Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).AsInteger(), 77);
            SaveScreenshot(a, QStringLiteral("test_devolucao_pedido/06_detalhes_instrucoes"));
            // Only the discounted item, with its reason, its return type and the commission taken back.
            a.PageControl1->setCurrentWidget(a.TabItensDevolvidos);
            // The order has two items, but only item 4201 was given a discount and a returned
            // quantity by the fixture.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 0), QStringList{QStringLiteral("Alcatra bovina resfriada")});
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 1), QStringList{QStringLiteral("1,25")});
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 2), QStringList{QStringLiteral("48,62")});
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 3), QStringList{QStringLiteral("Avaria no transporte")});
            // Matches the debit in the agent's account, 400.00 at 5 per cent, and not the credit
            // of 50,00.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 4), QStringList{QStringLiteral("20,00")});
            // The item stores the code R; the grid shows its description.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_Comissao, 5), QStringList{QStringLiteral("Refaturamento")});
            EXPECT_EQ(a.Label_TotalDesconto->text(), QStringLiteral("48,62"));
            SaveScreenshot(a, QStringLiteral("test_devolucao_pedido/07_detalhes_itens"));
            // The credit and the debit of this order, never another order's row.
            a.PageControl1->setCurrentWidget(a.TabContaCorrente);
            // Checks the row order as well as the filter: the credit comes first, and row 4203 of
            // order 9999 would add a third entry.
            EXPECT_EQ(colunaDetalhe(a.DBGrid_ContaCorrente, 0), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
            EXPECT_EQ(colunaDetalhe(a.DBGrid_ContaCorrente, 5), (QStringList{QStringLiteral("50,00"), QStringLiteral("20,00")}));
            // Only the credit's base counts here; adding the debit's 400.00 would give 1.400,00.
            EXPECT_EQ(a.Label_TotalValorBase->text(), QStringLiteral("1.000,00"));
            // Credits and debits are totalled apart, so the labels read 50,00 and 20,00 and not a
            // net 30,00.
            EXPECT_EQ(a.Label_TotalComissao->text(), QStringLiteral("50,00"));
            EXPECT_EQ(a.Label_TotalExtorno->text(), QStringLiteral("20,00"));
            SaveScreenshot(a, QStringLiteral("test_devolucao_pedido/08_detalhes_conta_corrente"));
            // Ctrl+P does nothing.
            a.Pedido1->trigger();
            a.B_Sair->click();
            return int(a.result());
        });
        f.b_devolucao->click();
        // Zero pending means the details dialog really opened; without this check, a button that
        // did nothing would skip every expectation in the inner handler.
        EXPECT_EQ(detalhes.Pending(), 0);
        f.B_Sair->click();
        return int(f.result());
    });
    TF_DevolucaoDigitacaoPedido f(contexto);
    // Set before AlteraRegistro opens the form, so that it comes up as the history of a return.
    f.Historico_Pedido = true;
    f.AlteraRegistro(&pedido);
    EXPECT_EQ(driver.Pending(), 0);
    // No message was raised on the way, not even by the order action triggered while its button
    // was disabled.
    EXPECT_EQ(dialogos.Shown().size(), 0u);
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
}

// On its own the dialog follows the receivable: its order and its instructions. The order opens
// read only in the entry and the receivable in the receivables forms; nothing is written.
TEST_F(DetalhesDevolucao, ForaDoHistoricoMostraPedidoETituloSemAlterar)
{
    const TRetratoBanco antes = RetratoBanco(db);
    TF_AprovacaoTituloPagarDetalhe a;
    // The second title this time, set before the dialog is shown, so the instruction filtered out
    // in the other test is the one expected here.
    a.sequencial_titulo_receber = 4202;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](QDialog&) -> int {
        EXPECT_EQ(a.DBEdit_Titulo->text(), QStringLiteral("18231-1"));
        // Nobody supplies the order: it is reached from title 4202 through its relationship row,
        // which names order 4201.
        EXPECT_EQ(a.DBEdit_Pedido->text(), QStringLiteral("4201"));
        EXPECT_EQ(colunaDetalhe(a.DBGrid_Instrucao, 2), QStringList{QStringLiteral("Prorrogação")});
        // Both titles belong to the same order, so the returned item is the same single one.
        EXPECT_EQ(a.DBGrid_Comissao->model()->rowCount(), 1);
        EXPECT_TRUE(a.b_pedido->isEnabled());

        ScopedFormDriver pedido;
        pedido.Expect(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](QDialog& d) -> int {
            auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
            EXPECT_EQ(f.DBText_NumeroPedido->text(), QStringLiteral("4201"));
            // The entry lists the whole order, both items, unlike the details grid with its one
            // returned item.
            EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
            for (TDBEdit* e : {f.DBEdit4, f.DBEdit1, f.DBEdit3, f.DBEdit5, f.DBEdit6, f.DBEdit11})
                EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            for (QToolButton* b : {f.B_AdicionaItens, f.B_Composicao, f.SpeedButton4, f.B_TabelaPreco, f.B_CondicaoPagamento, f.b_Cliente,
                                   f.B_Novo, f.B_Grava})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_TRUE(f.B_Sair->isEnabled());
            // The menu actions are checked apart from the buttons, since disabling a button does
            // not by itself disable a separate action and its shortcut.
            EXPECT_FALSE(f.Novo1->isEnabled());
            EXPECT_FALSE(f.Grava1->isEnabled());
            SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/09_pedido_somente_leitura"));
            f.B_Sair->click();
            return int(f.result());
        });
        a.b_pedido->click();
        EXPECT_EQ(pedido.Pending(), 0);

        ScopedFormDriver titulo;
        // The cast goes to the base form because only its members are used here, which keeps the
        // test independent of the concrete form's header.
        titulo.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& d) -> int {
            auto& t = static_cast<TF_DetailGrid2&>(d);
            // The key shows that the receivable opened is the one on display, not the order's
            // other title.
            EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 4202);
            // Here the write actions are hidden, whereas the order entry keeps its own and
            // disables them.
            EXPECT_FALSE(t.Grava1->isVisible());
            EXPECT_FALSE(t.Novo1->isVisible());
            EXPECT_TRUE(t.B_Sair->isEnabled());
            t.B_Sair->click();
            return int(t.result());
        });
        a.TituloReceber1->trigger();  // Ctrl+T, as "&Título Receber"
        EXPECT_EQ(titulo.Pending(), 0);
        a.B_Sair->click();
        return int(a.result());
    });
    a.ShowModalForm();
    EXPECT_EQ(driver.Pending(), 0);
    // Compared after the details, the order and the receivable have all been opened and closed, so
    // a write by any of the three would appear.
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
}

}  // namespace
