// The tester script of the return order entry: a re-invoicing order of Bom Preço typed through
// the goods-return screen's double as a clerk would (the blocked customer, the customer of another
// representative and the order of the same day, a category and a price table refused, "Adiciona
// Itens", a price below the table's minimum refused, the zero-priced item's question on closing,
// Grava with the load list), the database checked after each step; an order discarded leaves the
// database as it was; the return's transaction undoes it all. Pictures in
// screenshots/test_devolucao_pedido/.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "support/FormScreenshot.h"
#include "support/RetratoBanco.h"
#include "support/TelaDevolucaoTeste.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QByteArray g_relogioDigitacao;
QDateTime relogioDigitacao() { return QDateTime::fromString(QString::fromLatin1(g_relogioDigitacao), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

void digitaPedido(TDBEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    if (e->hasFocus()) {
        e->clearFocus();
    } else {
        e->UpdateRecord();
        if (e->OnExit)
            e->OnExit(e);
    }
}

struct DevolucaoPedido : ::testing::Test {
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    TF_PesquisaGlobal2 pesquisa;
    TTelaDevolucaoTeste tela{1, 1};

    void SetUp() override
    {
        F_PesquisaGlobal2 = &pesquisa;
        g_relogioDigitacao = "2026-12-16 10:00:00";
        db.Database().SetServerClock(relogioDigitacao);
        // The return of Bom Preço's order 4201: 12,5 kg of alcatra, and 6 boxes of sausage that
        // has no billing unit (it comes in at price 0).
        tela.devolucao.pedido_devolvido = 4201;
        tela.devolucao.id_devolucao_pedido = 4201;
        tela.devolucao.placa_veiculo = QStringLiteral("MKT4B21");
        tela.devolucao.numero_lacre = QStringLiteral("L-004201");
        tela.devolucao.sequencial_transportadora = 4201;
        tela.AdicionaItem({4201, 12.5, 0, QStringLiteral("P"), 38.90, 36.50, QStringLiteral("KG"), 12.5, 38.90});
        tela.AdicionaItem({4202, 31.2, 6, QStringLiteral("U"), 6.20, 5.90, {}, 0, 0});
    }
    void TearDown() override { F_PesquisaGlobal2 = nullptr; }

    int n(const QString& sql) const { return db.Scalar(sql).toInt(); }
    QString ultima() const { return dialogos.Last().Text; }

    // The wizard's way in: the record on the returned order, and a new order typed in the form.
    void abre(const ScopedFormDriver::Step& passos)
    {
        TQuery& q = tela.Contexto().Q_Pedido();
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = tela.devolucao.pedido_devolvido;
        q.Open();
        tela.Contexto().LimpaPedidos();
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_DevolucaoDigitacaoPedido"), passos);
        TF_DevolucaoDigitacaoPedido f(tela.Contexto());
        f.NovoRegistro(&q);
        EXPECT_EQ(driver.Pending(), 0);
    }

    // The header of a good order: Marcos Teixeira, Bom Preço (the order of the day accepted),
    // category Venda normal, table 10 through the section, 28 dias, Boleto bancário.
    void cabecalho(TF_DevolucaoDigitacaoPedido& f)
    {
        digitaPedido(f.DBEdit1, QStringLiteral("4221"));
        dialogos.Answer(mrYes);
        digitaPedido(f.DBEdit4, QStringLiteral("4211"));
        digitaPedido(f.DBEdit9, QStringLiteral("4201"));
        digitaPedido(f.DBEdit3, QStringLiteral("4201"));
        digitaPedido(f.DBEdit6, QStringLiteral("28"));
        digitaPedido(f.DBEdit11, QStringLiteral("4201"));
    }

    // Types a unit price into the grid's "Unitário" cell of the product's row; false when refused.
    static bool precoItem(TF_DevolucaoDigitacaoPedido& f, int produto, const char* valor)
    {
        TDataSet& itens = *f.Q_Item_Pedido;
        EXPECT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto));
        const QModelIndex celula = f.DBGrid1->Model()->index(itens.RecNo() - 1, 5);
        try {
            f.DBGrid1->Model()->setData(celula, QString::fromLatin1(valor));
        } catch (const EAbort&) {
            EXPECT_EQ(itens.State(), dsEdit) << "a refused item keeps the clerk's values in edit";
            itens.Cancel();
            return false;
        }
        return true;
    }
};

TEST_F(DevolucaoPedido, PedidoDeRefaturamentoDigitadoEGravado)
{
    const TRetratoBanco antes = RetratoBanco(db);
    tela.Contexto().IniciaTransacao();
    abre([&](QDialog& d) {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        const double pedido = tela.Contexto().pedido;
        EXPECT_EQ(pedido, 4301);
        EXPECT_TRUE(f.Panel_EquipeVenda->isVisible());
        EXPECT_FALSE(f.Panel_RegiaoVenda->isVisible());
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabDescontos)));
        SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/01_pedido_novo"));

        digitaPedido(f.DBEdit1, QStringLiteral("4221"));
        EXPECT_EQ(f.Label_Representante->text(), QStringLiteral("Marcos Teixeira"));
        // Serra Azul is blocked by the latest entry of its history.
        digitaPedido(f.DBEdit4, QStringLiteral("4212"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Não é possível realizar esta operação com um Cliente Bloqueado!"));
        EXPECT_TRUE(f.MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).IsNull());
        // Vale Verde is Luiza Prado's customer.
        digitaPedido(f.DBEdit4, QStringLiteral("4213"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Esse Cliente não é desse Representante!"));
        // Bom Preço already has an order today: the clerk goes on.
        dialogos.Answer(mrYes);
        digitaPedido(f.DBEdit4, QStringLiteral("4211"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
        EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger(), 4201);
        EXPECT_EQ(f.Label_Cliente->text(), QString::fromUtf8("Bom Preço"));
        EXPECT_TRUE(f.Panel_Secao->isVisible());
        // Marcos Teixeira grants the promotional discount: the tab shows that field alone.
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabDescontos)));
        EXPECT_FALSE(f.DBEdit_DescontoEspecial->isVisibleTo(f.TabDescontos));
        // The section brings the customer's table.
        digitaPedido(f.DBEdit9, QStringLiteral("4201"));
        EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("NUMERO_TABELA")).AsInteger(), 10);
        // Troca de mercadoria is the customer's category, and the filter asks the representative's.
        digitaPedido(f.DBEdit3, QStringLiteral("4203"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Essa Categoria não pertence a este Cliente ou Representante!"));
        digitaPedido(f.DBEdit3, QStringLiteral("4201"));
        EXPECT_EQ(f.Label_Categoria->text(), QStringLiteral("Venda normal"));
        // Table 20 is Luiza Prado's.
        f.DBEdit5->setEnabled(true);
        digitaPedido(f.DBEdit5, QStringLiteral("20"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Essa Tabela de Preço não pertence a este Representante!"));
        digitaPedido(f.DBEdit5, QStringLiteral("10"));
        EXPECT_EQ(f.Label_TabelaPreco->text(), QStringLiteral("Tabela Sul 2026"));
        digitaPedido(f.DBEdit6, QStringLiteral("28"));
        digitaPedido(f.DBEdit11, QStringLiteral("4201"));
        EXPECT_EQ(f.Label_EspecieCobranca->text(), QString::fromUtf8("Boleto bancário"));
        f.DBEdit_DescontoPromocional->setFocus();
        digitaPedido(f.DBEdit_DescontoPromocional, QStringLiteral("2,5"));
        SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/02_cabecalho"));
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301")), 0) << "nothing written yet";

        // "Adiciona Itens": the order is posted and written, linked to the return, and the
        // returned products become its items (the boxes by their count, the unbilled one at 0).
        dialogos.Answer(mrYes);  // the order of the day, asked again by the post
        f.B_AdicionaItens->click();
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301 AND CODIGO_CLIENTE = 4201"
                                   " AND SEQUENCIAL_TABELA_PRECO = 4201 AND DESCONTO_PROMOCIONAL = 2.5")),
                  1);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 4301"
                                   " AND ID_DEVOLUCAO_PEDIDO = 4201")),
                  1);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || TIPO_UNIDADE_MEDIDA || ':'"
                                           " || VALOR_UNITARIO || ':' || VALOR_UNITARIO_TABELA || ':' || MODO_EMBARQUE || ':' || EXPEDIDO, ' ')"
                                           " FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301")),
                  QStringLiteral("4201:12.5:P:38.9:36.5:B:1 4202:6:U:0:5.9:B:1"));
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_FALSE(f.B_AdicionaItens->isEnabled());
        EXPECT_EQ(f.Label_ValorTotal->text(), QStringLiteral("486,25"));
        SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/03_itens"));

        // A price below the table's minimum is refused with the minimum; one above is written,
        // and the re-invoicing keeps the table price the item came with.
        EXPECT_FALSE(precoItem(f, 4201, "36,49"));
        EXPECT_EQ(ultima(), QString::fromUtf8("Valor unitário não pode ser menor que 36,50 !"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_UNITARIO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301 AND SEQUENCIAL_PRODUTO = 4201")),
                  QStringLiteral("38.9"));
        EXPECT_TRUE(precoItem(f, 4201, "37,00"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_UNITARIO || ':' || VALOR_UNITARIO_MINIMO || ':' || VALOR_UNITARIO_TABELA FROM KORVU_VEN.ITEM_PEDIDO"
                                           " WHERE SEQUENCIAL_PEDIDO = 4301 AND SEQUENCIAL_PRODUTO = 4201")),
                  QStringLiteral("37:36.5:36.5"));
        f.PageControl1->setCurrentWidget(f.TabDescontos);
        SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/04_descontos"));
        f.PageControl1->setCurrentWidget(f.TabProdutos);

        // Grava with the sausage still at 0: the question; No keeps the entry open.
        dialogos.Answer(mrNo);
        f.B_Grava->click();
        EXPECT_EQ(ultima(), QString::fromUtf8("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ROMANEIO")), 0);

        EXPECT_TRUE(precoItem(f, 4202, "6,20"));
        EXPECT_EQ(f.sequencial_linha, 2) << "the sausage's product line goes to the price functions";
        f.Memo1->setPlainText(QStringLiteral("Carregar na doca 2"));
        SaveScreenshot(f, QStringLiteral("test_devolucao_pedido/05_itens_precificados"));
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
        return int(f.result());
    });
    // The order with its items and its load list, inside the return.
    EXPECT_EQ(dialogos.PendingAnswers(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CODIGO_EMPRESA || ':' || SEQUENCIAL_REGIAO_VENDA || ':' || USUARIO_VISTO || ':' || OBSERVACOES || ':'"
                                       " || PLACA_VEICULO || ':' || NUMERO_LACRE || ':' || SEQUENCIAL_TRANSPORTADORA || ':' || LIBERADO || ':'"
                                       " || TRUNC(DATA_SAIDA) FROM KORVU_VEN.ROMANEIO")),
              QStringLiteral("1:4201:KORVU:Carregar na doca 2:MKT4B21:L-004201:4201:1:2026-12-16"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ORDEM_CARREGAMENTO || ':' || (SEQUENCIAL_ROMANEIO = (SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KORVU_VEN.ROMANEIO))"
                                       " FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301")),
              QStringLiteral("0:1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(VALOR_UNITARIO, ' ') FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301")),
              QStringLiteral("37 6.2"));
    EXPECT_EQ(tela.Contexto().Pedidos(), QList<double>{4301});
    // The entry committed nothing: undoing the return leaves the database as it was.
    tela.Contexto().Desfaz();
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
}

TEST_F(DevolucaoPedido, PedidoAbandonadoNaoDeixaNada)
{
    const TRetratoBanco antes = RetratoBanco(db);
    // Without items: the order, its link and its occurrence go (and never the returned order the
    // record falls back on once the new row is cancelled). The new order untouched, leaving asks
    // nothing.
    abre([&](QDialog& d) {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        const qsizetype mostrados = dialogos.Shown().size();
        f.B_Sair->click();
        EXPECT_EQ(dialogos.Shown().size(), mostrados);
        EXPECT_FALSE(f.isVisible());
        return int(f.result());
    });
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
    // With items priced 0: Yes to the question deletes the order with its items.
    abre([&](QDialog& d) {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        cabecalho(f);
        dialogos.Answer(mrYes);
        f.B_AdicionaItens->click();
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(tela.Contexto().pedido)), 2);
        dialogos.Answer(mrYes);
        f.B_Sair->click();
        EXPECT_EQ(ultima(), QString::fromUtf8("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"));
        EXPECT_FALSE(f.isVisible());
        return int(f.result());
    });
    EXPECT_EQ(dialogos.PendingAnswers(), 0);
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
}

TEST_F(DevolucaoPedido, LimiteDeItensAoAdicionar)
{
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET LIMITE_ITENS_PEDIDO = 1"));
    abre([&](QDialog& d) {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        cabecalho(f);
        dialogos.Answer(mrYes);
        f.B_AdicionaItens->click();
        EXPECT_EQ(ultima(), QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(tela.Contexto().pedido)), 0);
        EXPECT_TRUE(f.B_AdicionaItens->isEnabled());
        // One returned item fits.
        tela.devolucao.RemoveItem();
        f.B_AdicionaItens->click();
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(tela.Contexto().pedido)), 1);
        f.B_Sair->click();
        return int(f.result());
    });
}

}  // namespace

namespace {

TEST_F(DevolucaoPedido, ComposicaoETeclasDaUnidade)
{
    // The kit comes back: its components replace it.
    tela.devolucao.RemoveItem();
    tela.devolucao.RemoveItem();
    tela.AdicionaItem({4203, 2, 0, QStringLiteral("P"), 45.00, 40.00, QStringLiteral("KG"), 2, 45.00});
    abre([&](QDialog& d) -> int {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        cabecalho(f);
        dialogos.Answer(mrYes);
        f.B_AdicionaItens->click();
        const double pedido = tela.Contexto().pedido;
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 1);
        f.B_Composicao->click();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO || ':' || TIPO_UNIDADE_MEDIDA"
                                           " || ':' || MODO_EMBARQUE, ' ') FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                                .arg(pedido)),
                  QStringLiteral("4201:0:0:P:B 4204:0:0:P:B"));
        // A product without components stays.
        f.B_Composicao->click();
        EXPECT_EQ(ultima(), QString::fromUtf8("Este produto não possui composição!"));
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        // A priced item changes its unit by the keys of the "Und" column.
        EXPECT_TRUE(precoItem(f, 4201, "37,00"));
        f.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 4201);
        f.DBGrid1->setFocus();
        f.DBGrid1->SetSelectedIndex(4);
        QTest::keyClick(f.DBGrid1, Qt::Key_U);
        const QString unidade = QStringLiteral("SELECT TIPO_UNIDADE_MEDIDA FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_PRODUTO = 4201")
                                    .arg(pedido);
        EXPECT_EQ(db.Scalar(unidade), QStringLiteral("U"));
        f.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 4201);
        f.DBGrid1->SetSelectedIndex(4);
        QTest::keyClick(f.DBGrid1, Qt::Key_K);
        EXPECT_EQ(db.Scalar(unidade), QStringLiteral("P"));
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString(), QStringLiteral("KG"));
        dialogos.Answer(mrYes);  // the picanha is still at 0
        f.B_Sair->click();
        return int(f.result());
    });
    EXPECT_EQ(dialogos.PendingAnswers(), 0);
}

}  // namespace

namespace {

// The user's rights on orders are read for the database user by equality: an employee named with
// a LIKE pattern that the user matches lends the user nothing.
TEST_F(DevolucaoPedido, PermissaoDoUsuarioPorIgualdade)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS)"
                           " VALUES (4201, 'Padrão', 'KORV%', 1), (4202, 'Padrão', 'K_RVU', 1)"));
    const auto visualiza = [&] {
        int v = -1;
        abre([&](QDialog& d) -> int {
            auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
            v = f.VisualizarPedidos();
            dialogos.Answer(mrNo);
            f.B_Sair->click();
            return int(f.result());
        });
        return v;
    };
    EXPECT_EQ(visualiza(), 0);
    db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1 WHERE USERNAME = 'KORVU'"));
    EXPECT_EQ(visualiza(), 1);
}

}  // namespace

namespace {

// Every search of the header lists what the order's terms allow, its values bound.
TEST_F(DevolucaoPedido, PesquisasDoCabecalho)
{
    abre([&](QDialog& d) -> int {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        cabecalho(f);
        const struct {
            const char* nome;
            QToolButton* botao;
            const char* linhas;  // the first column of every row listed
        } casos[] = {
            {"agentes das equipes do usuário", f.b_representante, "4221"},
            {"equipes do usuário", f.b_EquipeVenda, "1"},
            {"regiões do usuário", f.SpeedButton2, "4201"},
            {"seções do cliente", f.b_secao, "Varejo"},
            {"categorias do agente permitidas na empresa", f.B_Categoria, "4201"},
            {"tabelas do agente", f.B_TabelaPreco, "Tabela Sul 2026"},
            {"condições da situação do cliente", f.B_CondicaoPagamento, "28 dias|À vista"},
            {"espécies do agente", f.B_EspeciePagamento, "Boleto bancário"},
            // Last: leaving the customer's field asks about the order of the day again.
            {"clientes do agente", f.b_Cliente, "4211 4212"},
        };
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            QStringList linhas;
            ScopedFormDriver pesquisaDriver;
            pesquisaDriver.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog&) {
                for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                    linhas << pesquisa.Query->Fields(0)->AsString();
                return int(mrCancel);
            });
            caso.botao->click();
            EXPECT_EQ(pesquisaDriver.Pending(), 0);
            const QString esperado = QString::fromUtf8(caso.linhas);
            EXPECT_EQ(linhas.join(esperado.contains(u'|') ? u'|' : u' '), esperado);
        }
        dialogos.Answer(mrYes);
        f.b_Cliente->setFocus();
        f.DBEdit4->clearFocus();
        EXPECT_EQ(ultima(), QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
        dialogos.Answer(mrNo);
        f.B_Sair->click();
        return int(f.result());
    });
    EXPECT_EQ(dialogos.PendingAnswers(), 0);
}

}  // namespace

namespace {

// An existing order shown without a return (the read-only view) is never discarded on closing,
// even without items.
// The customer's credit counts, besides the open receivables, the pre-dated cheques not yet due
// (300,00; the one due 01/12 has cleared, the one given back is not his debt) in the debit, and
// his other pending orders (10 kg at 20,00 and the order of the day) in the balance; the invoiced
// one not.
TEST_F(DevolucaoPedido, PedidoExistenteMostradoNaoEDescartado)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
                           " DATA_EMISSAO, SITUACAO) VALUES (4250, 4250, 1, 4201, 4201, '2026-12-10', 'A'),"
                           " (4251, 4251, 1, 4201, 4201, '2026-12-11', 'A'), (4252, 4252, 1, 4201, 4201, '2026-12-01', 'F');"
                           "INSERT INTO KORVU_VEN.ITEM_PEDIDO (NUMERO_PEDIDO, ITEM, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                           " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (4251, 1, 42511, 4251, 4201, 10, 20, 'P'),"
                           " (4252, 1, 42521, 4252, 4201, 5, 20, 'P');"
                           "INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_CHEQUE, CODIGO_BANCO,"
                           " VALOR, VENCIMENTO, DATA_DEVOLUCAO) VALUES (4291, 1, 4201, '000401', 237, 300, '2027-01-10', NULL),"
                           " (4292, 1, 4201, '000402', 237, 500, '2026-12-01', NULL), (4293, 1, 4201, '000403', 237, 700, '2027-02-01', '2026-12-12')"));
    const Currency receber = Currency::Parse(db.Scalar(QStringLiteral(
        "SELECT PRINTF('%.2f', NVL(SUM(korvu_fin_pkg_titulo_receber_valor_aberto(SEQUENCIAL_TITULO_RECEBER, '2026-12-16')), 0))"
        " FROM KORVU_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 4201 AND DATA_BAIXA IS NULL")));
    const Currency limite = Currency::Parse(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f', NVL(LIMITE_CREDITO, 0)) FROM KORVU_FIN.CLIENTE"
                                                                     " WHERE CODIGO_CLIENTE = 4201")));
    const Currency debito = receber + Currency::Parse(QStringLiteral("300.00"));
    // Pending besides the new 4251: the demo's order of the day 4201, at its items' value.
    const Currency pendentes = Currency::Parse(QStringLiteral("200.00")) + Currency::Parse(db.Scalar(QStringLiteral(
        "SELECT PRINTF('%.2f', SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN P.PESO_BRUTO ELSE 1 END, 2)))"
        " FROM KORVU_VEN.ITEM_PEDIDO I JOIN KORVU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = 4201")));
    const TRetratoBanco antes = RetratoBanco(db);
    TContextoDevolucao avulso;
    TQuery& q = avulso.Q_Pedido();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = 4250;
    q.Open();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](QDialog& d) -> int {
        auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 0);
        EXPECT_EQ(f.Label_Debito->text(), debito.ToBR(2));
        EXPECT_EQ(f.PedidosPendentes, pendentes);
        EXPECT_EQ(f.Label_Saldo->text(), (limite - debito - pendentes).ToBR(2));
        f.B_Sair->click();
        return int(f.result());
    });
    TF_DevolucaoDigitacaoPedido f(avulso);
    f.AlteraRegistro(&q);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
}

}  // namespace
