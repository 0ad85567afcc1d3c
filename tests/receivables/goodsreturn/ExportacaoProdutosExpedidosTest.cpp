// The transfer of shipped boxes between orders, here and with the master database: the order and
// item checks, a move with boxes the destination lacks (the others move, their control records
// and consistency deletions happen, the stayed ones keep theirs), a move back that removes the
// control records, boxes re-attached to a composed item, a box copied from the master database,
// replication mode off after a failed copy with everything rolled back, and a move that leaves
// its writes in the caller's transaction.
#include "platform/data/TDatabase.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/U_ExportacaoProdutosExpedidos.h"
#include "framework/DBGrid.h"
#include "framework/NumEdit.h"
#include "platform/data/TQuery.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Orders of Mercado Boa Vista (customer 9101): 9201 shipped (coxa x3, peito, asa x2), 9202 to
// re-invoice (coxa, peito; no asa), 9203 with a barbecue kit made of coxa, 9204 billed, 9205
// cancelled; in the master database 9401 shipped (one box of coxa).
const char* kFixtureExpedicao = R"SQL(
INSERT INTO KORVU_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9101, 'Mercado Boa Vista Ltda');
INSERT INTO KORVU_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) VALUES (9301, 'Venda com recepção', 1);
INSERT INTO KORVU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES
  (9001, 101, 'COXA DE FRANGO CONGELADA 1KG', NULL), (9002, 102, 'PEITO DE FRANGO CONGELADO', NULL),
  (9003, 103, 'KIT CHURRASCO', NULL), (9004, 104, 'ASA DE FRANGO', NULL);
INSERT INTO KORVU_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO) VALUES (9003, 9001);
INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES
  (9201, 9201, 1, 9101, 'A', 9301), (9202, 9202, 1, 9101, 'A', 9301), (9203, 9203, 1, 9101, 'A', 9301),
  (9204, 9204, 1, 9101, 'F', 9301), (9205, 9205, 1, 9101, 'C', 9301);
INSERT INTO KORVU_VEN.ITEM_PEDIDO (NUMERO_PEDIDO, ITEM, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_EXPEDIDO) VALUES
  (9201, 1, 92011, 9201, 9001, 3), (9201, 2, 92012, 9201, 9002, 1), (9201, 3, 92013, 9201, 9004, 2),
  (9202, 1, 92021, 9202, 9001, 0), (9202, 2, 92022, 9202, 9002, 0),
  (9203, 1, 92031, 9203, 9003, 0);
INSERT INTO KORVU_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO) VALUES
  (1, 92011, 500001, 9001, 10.5, 1, '2026-12-10'), (2, 92011, 500002, 9001, 10.2, 1, '2026-12-10'),
  (3, 92011, 500003, 9001, 10.8, 1, '2026-12-11'), (4, 92012, 500004, 9002, 12.0, 1, '2026-12-11'),
  (5, 92013, 500005, 9004, 8.0, 1, '2026-12-12'), (6, 92013, 500006, 9004, 8.4, 1, '2026-12-12');
UPDATE KORVU.SEQUENCIA SET VALOR = 100 WHERE NOME = 'SQ_ITEM_PEDIDO_LOTE';
INSERT INTO KORVU_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) VALUES
  (1, 9201, 500001), (2, 9201, 500005);
INSERT INTO KORVU_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF) VALUES (1, '1234');
INSERT INTO KORVU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF, ID_ITEM_TABELA_PCP) VALUES (1, 500001, '999', 1), (2, 500004, '4567', NULL);
INSERT INTO main.MASTER_KORVU_FIN_CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9101, 'Mercado Boa Vista Ltda');
INSERT INTO main.MASTER_KORVU_VEN_PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9001, 101, 'COXA DE FRANGO CONGELADA 1KG');
INSERT INTO main.MASTER_KORVU_VEN_PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (9401, 9401, 1, 9101, 'A');
INSERT INTO main.MASTER_KORVU_VEN_ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_EXPEDIDO) VALUES (94011, 9401, 9001, 1);
INSERT INTO main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, ID_LOTE) VALUES
  (7001, 94011, 600001, 9001, 11.1, 1, 77);
)SQL";

// Shared start of the tests below. Members are built in declaration order, so the database and the
// dialog service exist before the form and outlive it. The fixture rows go in from the constructor
// body, when the form is already built, so anything the form reads from them has to be read later,
// by its handlers.
struct TBaseExpedicao {
    TestDatabase db;
    ScriptedDialogService dialogos;
    // Holds a reference to dialogos, so it must stay declared after it and before the form that
    // shows the dialogs.
    ScopedDialogService escopo{dialogos};
    TF_ExportacaoProdutosExpedidos form;
    TBaseExpedicao() { db.Exec(QString::fromUtf8(kFixtureExpedicao)); }
    // QString::toInt gives 0 for text that is not a whole number, so this suits counts; read
    // weights and joined values with s().
    int n(const QString& sql) const { return db.Scalar(sql).toInt(); }
    QString s(const QString& sql) const { return db.Scalar(sql); }
    // The two orders with every item, as a clerk fills the four fields.
    void pedidos(double origem, double destino)
    {
        // The origin goes in first because the destination check compares against it. Item 0
        // stands for the whole order. SetValue is followed by a direct call of the exit handler,
        // which does the checking and returns false on refusal. An ASSERT that fails here leaves
        // only this helper, not the test that called it, so the later checks still run.
        form.nedtPedOrigem->SetValue(origem);
        ASSERT_TRUE(form.nedtPedOrigemExit());
        form.Edt_ItemOrigem->SetValue(0);
        ASSERT_TRUE(form.Edt_ItemOrigemExit());
        form.nedtPedDestino->SetValue(destino);
        ASSERT_TRUE(form.nedtPedDestinoExit());
        form.Edt_ItemDestino->SetValue(0);
        ASSERT_TRUE(form.Edt_ItemDestinoExit());
    }
    // The texts of the dialogs shown so far, in order, with questions and messages mixed. A
    // transfer click first asks for confirmation, so after one click index 0 is the question and
    // index 1 the outcome. Callers read with value(), which yields an empty string past the end,
    // so a missing dialog fails the comparison instead of crashing.
    QStringList mensagens() const
    {
        QStringList m;
        for (const DialogRecord& r : dialogos.Shown())
            m << r.Text;
        return m;
    }
};

}  // namespace

TEST(ExportacaoProdutosExpedidos, PedidosEItensRecusados)
{
    // One refused entry: origem picks the field under test, pedido is what is typed there, and
    // origemAntes is an origin accepted beforehand, with 0 for none.
    struct TLinha {
        const char* nome;
        bool origem;
        double pedido;
        double origemAntes;
        const char* mensagem;
    };
    // The last row shows that two empty fields count as equal orders: 0 against 0 gives the
    // message about equal orders, not the one about a missing order. The two fields also word
    // their refusal differently, so the texts cannot be shared between origin and destination.
    const QList<TLinha> linhas = {
        {"origem inexistente", true, 9999, 0, "Pedido Inexistente ou já Faturado!"},
        {"origem faturada", true, 9204, 0, "Pedido Inexistente ou já Faturado!"},
        {"destino cancelado", false, 9205, 9201, "Pedido Inexistente, Cancelado ou já Faturado!"},
        {"destino faturado", false, 9204, 9201, "Pedido Inexistente, Cancelado ou já Faturado!"},
        {"destino igual a origem", false, 9201, 9201, "Pedido de Origem e Destino iguais, verifique!"},
        {"ambos vazios", false, 0, 0, "Pedido de Origem e Destino iguais, verifique!"},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.nome);
        // A new database and form for each row, so the message list starts empty and the
        // comparison below proves that exactly one dialog appeared.
        TBaseExpedicao b;
        b.form.nedtPedOrigem->SetValue(l.origemAntes);
        // A preset origin has to pass its own check first; otherwise a refusal could come from the
        // origin and not from the destination being tested.
        if (l.origemAntes != 0) {
            ASSERT_TRUE(b.form.nedtPedOrigemExit());
        }
        (l.origem ? b.form.nedtPedOrigem : b.form.nedtPedDestino)->SetValue(l.pedido);
        EXPECT_FALSE(l.origem ? b.form.nedtPedOrigemExit() : b.form.nedtPedDestinoExit());
        EXPECT_EQ(b.mensagens(), QStringList{QString::fromUtf8(l.mensagem)});
    }
    TBaseExpedicao b;
    // Order 9401 exists only in the master tables of the fixture, so accepting it shows that the
    // lookup goes on to the master database, and the customer name is filled for it too.
    b.form.nedtPedOrigem->SetValue(9401);
    ASSERT_TRUE(b.form.nedtPedOrigemExit());
    EXPECT_EQ(b.form.link_PedidoOrigem, QStringLiteral("REMOTO"));
    EXPECT_EQ(b.form.lblClienteOrigem->text(), QStringLiteral("Mercado Boa Vista Ltda"));
    // Typing a local order over a remote one must switch the link back. If REMOTO were kept, the
    // following steps would look for order 9201 on the wrong side.
    b.form.nedtPedOrigem->SetValue(9201);
    ASSERT_TRUE(b.form.nedtPedOrigemExit());
    EXPECT_EQ(b.form.link_PedidoOrigem, QStringLiteral("LOCAL"));
    // The item field takes a product code, not the item's sequence number: 101 finds item 92011 in
    // a later test, while 555 matches no product. Finding this refusal at index 0 also shows that
    // the accepted orders above raised no dialog.
    b.form.Edt_ItemOrigem->SetValue(555);
    EXPECT_FALSE(b.form.Edt_ItemOrigemExit());
    EXPECT_EQ(b.mensagens().value(0), QStringLiteral("Item Pedido inexistente!"));
    // the kit order is composite: all its items at once are refused
    b.form.nedtPedOrigem->SetValue(9203);
    ASSERT_TRUE(b.form.nedtPedOrigemExit());
    // The flag is set after the order was accepted, so the refusal depends on the item check
    // reading it at that moment. Without the flag the kit would not block a transfer of the whole
    // order.
    b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 9003"));
    b.form.Edt_ItemOrigem->SetValue(0);
    EXPECT_FALSE(b.form.Edt_ItemOrigemExit());
    EXPECT_EQ(b.mensagens().value(1), QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
}

TEST(ExportacaoProdutosExpedidos, TodasAsCaixasComProdutoQueODestinoNaoTem)
{
    TBaseExpedicao b;
    b.pedidos(9201, 9202);
    // Three boxes of coxa, one of peito and two of asa.
    ASSERT_EQ(b.form.Q_Origem->RecordCount(), 6);
    // The product text starts with a space and pads the code to eight digits, so 101 becomes
    // 00000101.
    EXPECT_EQ(b.form.Q_Origem->FieldByName(QStringLiteral("PRODUTO")).AsString(), QStringLiteral(" 00000101 - COXA DE FRANGO CONGELADA 1KG"));
    // The first row is box 500001. Its entry lot has '999' of its own but also points to a table
    // item with '1234', and the table item's value wins.
    EXPECT_EQ(b.form.Q_Origem->FieldByName(QStringLiteral("CODIGO_SIF")).AsString(), QStringLiteral("1234"));
    // The buttons follow the contents of the grids: order 9202 has no boxes yet, so there is
    // nothing to send back.
    EXPECT_TRUE(b.form.btnOrigemDestinoTodos->isEnabled());
    EXPECT_FALSE(b.form.btnDestinoOrigemTodos->isEnabled());
    b.dialogos.Answer(IDYES);
    // A product missing from the destination does not stop the run. Each box is matched by
    // product, the ones without a match stay where they are, and the user is told afterwards.
    b.form.btnOrigemDestinoTodosClick();
    // coxa and peito moved, the two boxes of asa stayed and are listed once
    EXPECT_EQ(b.mensagens().value(1), QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser"
                                                     " transferidos.\n00000104 - ASA DE FRANGO"));
    // Coxa goes from item 92011 to 92021 and peito from 92012 to 92022, while the boxes of asa
    // remain on 92013. The subselect is sorted so that GROUP_CONCAT joins the rows in a fixed
    // order.
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(NUMERO_CAIXA || ':' || SEQUENCIAL_ITEM_PEDIDO, ' ') FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO_LOTE ORDER BY 1)"),
              QStringLiteral("500001:92021 500002:92021 500003:92021 500004:92022 500005:92013 500006:92013"));
    // control records for the four that moved, though two could not be placed
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA)"),
              QStringLiteral("500001:9201>9202 500002:9201>9202 500003:9201>9202 500004:9201>9202"));
    EXPECT_EQ(b.s("SELECT USUARIO_TRANSFERENCIA FROM KORVU_VEN.CONTROLE_ETIQUETA LIMIT 1"), QStringLiteral("KORVU"));
    // the consistency row of the box that moved is gone; the one of the box that stayed is kept
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(NUMERO_CAIXA) FROM KORVU_VEN.CONSISTENCIA_ITEM_RECEPCAO"), QStringLiteral("500005"));
    // both orders' items recounted from their boxes; the receiving ones marked shipped
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(SEQUENCIAL_ITEM_PEDIDO || ':' || QUANTIDADE_EXPEDIDO || ':' || EXPEDIDO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (9201, 9202) ORDER BY 1)"),
              QStringLiteral("92011:0:0 92012:0:0 92013:2:0 92021:3:1 92022:1:1"));
    // Both grids are read again after the move: the six boxes are now split into two and four.
    EXPECT_EQ(b.form.Q_Origem->RecordCount(), 2);
    EXPECT_EQ(b.form.Q_Destino->RecordCount(), 4);
    SaveScreenshot(b.form, QStringLiteral("test_devolucao_expedicao/transferidas"));

    // back with "<<": the boxes return and their control records go
    b.dialogos.Answer(IDYES);
    // The way back asks for confirmation again, hence the second queued answer.
    b.form.btnDestinoOrigemTodosClick();
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (92011, 92012)"), 4);
    // Returning a box cancels its earlier record. It does not add an opposite one from 9202 to
    // 9201, which would leave rows here.
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.CONTROLE_ETIQUETA"), 0);
    EXPECT_EQ(b.form.Q_Destino->RecordCount(), 0);
}

TEST(ExportacaoProdutosExpedidos, SelecionadasParaItemComposto)
{
    TBaseExpedicao b;
    b.form.nedtPedOrigem->SetValue(9201);
    ASSERT_TRUE(b.form.nedtPedOrigemExit());
    b.form.Edt_ItemOrigem->SetValue(101);
    ASSERT_TRUE(b.form.Edt_ItemOrigemExit());
    // Product code 101 was typed, and the form resolved it to the sequence of that item inside
    // order 9201.
    EXPECT_EQ(b.form.nSeqItemPedidoOrigem, 92011);
    b.form.nedtPedDestino->SetValue(9203);
    ASSERT_TRUE(b.form.nedtPedDestinoExit());
    // an origin item with all destination items: refused until an item is chosen
    b.form.Edt_ItemDestino->SetValue(0);
    // Leaving the destination at 0 is accepted here, because the mismatch with a single origin
    // item is only refused at the click.
    ASSERT_TRUE(b.form.Edt_ItemDestinoExit());
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoClick();
    EXPECT_EQ(b.mensagens().value(1), QStringLiteral("Selecione o item de destino!"));
    // Product 103 is the kit, and the fixture's COMPOSICAO row makes coxa its component. That is
    // what lets boxes of product 9001 go to an item whose own product is 9003.
    b.form.Edt_ItemDestino->SetValue(103);
    ASSERT_TRUE(b.form.Edt_ItemDestinoExit());
    EXPECT_EQ(b.form.lblItemDestino->text(), QStringLiteral("KIT CHURRASCO"));
    ASSERT_EQ(b.form.Q_Origem->RecordCount(), 3);
    auto* sel = b.form.DBGridOrigem->selectionModel();
    sel->clearSelection();  // the current row shows as selected; here none is
    b.dialogos.Answer(IDYES);
    // This button moves only the selected rows, unlike the one for the whole grid, so an empty
    // selection is refused. Its message is at index 3 because each of the two clicks so far gave a
    // question and a refusal.
    b.form.btnOrigemDestinoClick();
    EXPECT_EQ(b.mensagens().value(3),
              QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    // Select adds to what is already selected and Rows widens it to the full line, so the three
    // rows end up selected together, as with CTRL held down.
    for (int r = 0; r < 3; ++r)
        sel->select(b.form.DBGridOrigem->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoClick();
    // The boxes now hang on the kit's item 92031, although their product is still coxa.
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 92031"), 3);
    EXPECT_EQ(b.s("SELECT EXPEDIDO || ':' || QUANTIDADE_EXPEDIDO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92031"),
              QStringLiteral("1:3"));
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_DESTINO = 9203"), 3);
}

TEST(ExportacaoProdutosExpedidos, CaixaDoMasterParaPedidoLocal)
{
    TBaseExpedicao b;
    // The origin is in the master database and the destination is local, so the box cannot simply
    // be pointed at another item. It has to be inserted on one side and deleted on the other.
    b.pedidos(9401, 9202);
    ASSERT_EQ(b.form.Q_Origem->RecordCount(), 1);
    EXPECT_EQ(b.form.Q_Origem->FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("REMOTO"));
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoTodosClick();
    // The box leaves the master database, so it is never counted in both places.
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE"), 0);
    // The copy takes a new id from the local sequence, which the fixture set to 100, so it is 101
    // and not the master's 7001. The lot 77 and the weight 11.1 come over unchanged, and the box
    // lands on the coxa item of 9202.
    EXPECT_EQ(b.s("SELECT ID_ITEM_PEDIDO_LOTE || ':' || SEQUENCIAL_ITEM_PEDIDO || ':' || ID_LOTE || ':' || PESO || ':' || LIBERADO || ':'"
                  " || USUARIO_CRIACAO FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 600001"),
              QStringLiteral("101:92021:77:11.1:1:KORVU"));
    EXPECT_EQ(b.s("SELECT QUANTIDADE_EXPEDIDO || ':' || EXPEDIDO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92021"),
              QStringLiteral("1:1"));
}

TEST(ExportacaoProdutosExpedidos, FalhaNaCopiaDesfazTudoEDesligaReplicacao)
{
    TBaseExpedicao b;
    // The trigger fires on inserts only, so it hits the copy from the master database and not a
    // move between local orders, which updates the row. RAISE(ABORT) undoes just the failing
    // statement and leaves the transaction open, so the rest has to be rolled back by the form.
    b.db.Exec(QStringLiteral("CREATE TRIGGER KORVU_VEN.RECUSA_CAIXA BEFORE INSERT ON ITEM_PEDIDO_LOTE"
                             " BEGIN SELECT RAISE(ABORT, 'caixa bloqueada na expedição'); END;"));
    b.pedidos(9401, 9202);
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoTodosClick();
    // The database's own text must reach the user after the confirmation; contains() allows for
    // words added around it.
    EXPECT_TRUE(b.mensagens().value(1).contains(QStringLiteral("caixa bloqueada na expedição"))) << b.mensagens().join(u'|').toStdString();
    // The box is still in the master database and has no local copy or control record, so neither
    // side kept half of the transfer.
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE"), 1);
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 600001"), 0);
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.CONTROLE_ETIQUETA"), 0);
    // A transaction left open here would take in whatever the form writes next.
    EXPECT_FALSE(b.db.Database().InTransaction());
    // replication mode is off on both sides after the failure
    auto q = std::make_unique<TQuery>();
    // The two databases each hold their own replication flag, so both are asked. Checking one
    // would miss a failure path that resets only that side.
    q->SetSQLText(QStringLiteral("SELECT KORVU.PKG_RPL.IS_REPLICATION_MODE LOCAL_, KORVU.PKG_RPL.IS_REPLICATION_MODE@MASTER MASTER_ FROM DUAL"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("LOCAL_")).AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("MASTER_")).AsInteger(), 0);
}

TEST(ExportacaoProdutosExpedidos, DentroDaTransacaoDoChamadorNadaEConfirmado)
{
    TBaseExpedicao b;
    // The caller opens the transaction and sets this flag, and the form must then neither commit
    // nor roll back, because its writes have to stand or fall with the caller's.
    b.form.executandoDevolucao = true;
    b.db.Database().StartTransaction();
    b.pedidos(9201, 9202);
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoTodosClick();
    EXPECT_TRUE(b.db.Database().InTransaction());
    // The moved boxes are visible inside the open transaction, so the work was done and merely
    // awaits the caller's decision.
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 92021"), 3);
    // in return mode the returned order's items keep their counts
    EXPECT_EQ(b.s("SELECT QUANTIDADE_EXPEDIDO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92011"), QStringLiteral("3"));
    // The rollback is the real proof: had the form committed, the boxes would still be on item
    // 92021 afterwards.
    b.db.Database().Rollback();
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 92011"), 3);
    EXPECT_EQ(b.n("SELECT COUNT(*) FROM KORVU_VEN.CONTROLE_ETIQUETA"), 0);
}

TEST(ExportacaoProdutosExpedidos, VoltaCancelaATransferenciaMaisRecente)
{
    TBaseExpedicao b;
    // box 500004 went 9201 -> 9202 and then 9202 -> 9203; moving it back from 9203 to 9202
    // cancels the latest transfer, not the first
    b.db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.ITEM_PEDIDO (NUMERO_PEDIDO, ITEM, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                             " VALUES (9203, 2, 92032, 9203, 9002);"
                             "UPDATE KORVU_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 92032 WHERE NUMERO_CAIXA = 500004;"
                             "INSERT INTO KORVU_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,"
                             " SEQUENCIAL_PEDIDO_DESTINO) VALUES (1, 500004, 9201, 9202), (2, 500004, 9202, 9203);"));
    // The helper fills in both orders with item 0, then both sides are narrowed to product 102,
    // which is item 92032 in the origin and 92022 in the destination.
    b.pedidos(9203, 9202);
    b.form.Edt_ItemOrigem->SetValue(102);
    ASSERT_TRUE(b.form.Edt_ItemOrigemExit());
    b.form.Edt_ItemDestino->SetValue(102);
    ASSERT_TRUE(b.form.Edt_ItemDestinoExit());
    b.dialogos.Answer(IDYES);
    b.form.btnOrigemDestinoTodosClick();
    // Record 2 says 9202 to 9203, the exact reverse of this move, so it is the one cancelled.
    // Record 1 still tells how the box came from 9201 to 9202, and no new record is added.
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(ID_CONTROLE_ETIQUETA) FROM KORVU_VEN.CONTROLE_ETIQUETA"), QStringLiteral("1"));
    EXPECT_EQ(b.s("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVU_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 500004"), QStringLiteral("92022"));
}
