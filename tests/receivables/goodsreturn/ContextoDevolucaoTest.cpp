// The goods-return context: one transaction for the whole return, which the forms' own writes
// join without committing; the orders and titles of the return, each once; the screen's double.
#include "framework/C_DetailGridComum.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/Q_Pedido.h"
#include "support/TelaDevolucaoTeste.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const QString kPedidos = QStringLiteral("SELECT COUNT(*) || '/' || IFNULL(MAX(SEQUENCIAL_PEDIDO), 0) FROM KORVU_VEN.PEDIDO");

// A new order of Bom Preço (customer 4201) of Marcos Teixeira (representative 4201), accepted by
// every check, saved as a form saves: post and apply in a transaction of the form's own.
void gravaPedidoNovo(TContextoDevolucao& contexto, ScriptedDialogService& dialogos)
{
    TQuery& q = contexto.Q_Pedido();
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = -1;
    q.Open();
    q.Append();  // the record gives the new order its defaults and key
    for (const auto& [campo, valor] : QList<QPair<const char*, QVariant>>{{"CODIGO_CLIENTE", 4201},
                                                                         {"CODIGO_REPRESENTANTE", 4201},
                                                                         {"SEQUENCIAL_CATEGORIA_PEDIDO", 4201},
                                                                         {"NUMERO_TABELA", 10},
                                                                         {"CODIGO_CONDICAO_PAGAMENTO", 28},
                                                                         {"ID_ESPECIE_COBRANCA", 4201}})
        q.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
    Pedido::TEstadoDigitacao estado;
    estado.Contexto = &contexto;
    dialogos.Answer(mrYes);  // another order of the customer today
    Pedido::VerificaPedido(q, estado);
    GravaRegistroCache(q, {}, [] {});
}

TEST(ContextoDevolucao, DesfazerDeixaOBancoComoEstava)
{
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    const QString antes = db.Scalar(kPedidos);
    {
        TTelaDevolucaoTeste tela;
        TContextoDevolucao& contexto = tela.Contexto();
        contexto.IniciaTransacao();
        gravaPedidoNovo(contexto, dialogos);
        // Inside the return the order is there, and the form committed nothing.
        EXPECT_NE(db.Scalar(kPedidos), antes);
        EXPECT_TRUE(contexto.TransacaoAtiva());
        EXPECT_EQ(contexto.Pedidos(), QList<double>{contexto.pedido});
        contexto.Desfaz();
        EXPECT_EQ(db.Scalar(kPedidos), antes);
    }
    {
        // A context destroyed without Conclui undoes the return as well.
        TTelaDevolucaoTeste tela;
        tela.Contexto().IniciaTransacao();
        gravaPedidoNovo(tela.Contexto(), dialogos);
    }
    EXPECT_EQ(db.Scalar(kPedidos), antes);
}

TEST(ContextoDevolucao, ConcluirGravaAsEscritasDosFormularios)
{
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    double pedido = 0;
    {
        TTelaDevolucaoTeste tela;
        tela.Contexto().IniciaTransacao();
        gravaPedidoNovo(tela.Contexto(), dialogos);
        pedido = tela.Contexto().pedido;
        tela.Contexto().Conclui();
        EXPECT_FALSE(tela.Contexto().TransacaoAtiva());
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)),
              QStringLiteral("1"));
    // Without a context of a return the form's save is its own transaction: it commits.
    TContextoDevolucao avulso;
    EXPECT_FALSE(avulso.TemTela());
    gravaPedidoNovo(avulso, dialogos);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(avulso.pedido)),
              QStringLiteral("1"));
}

// A child form inside the return commits nothing: its attempt to commit the wizard's transaction
// is refused, and the COMMIT of a block it runs ends only the block's own writes.
TEST(ContextoDevolucao, FormularioNaoConfirmaATransacaoDoAssistente)
{
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    const QString antes = db.Scalar(kPedidos);
    TTelaDevolucaoTeste tela;
    TContextoDevolucao& contexto = tela.Contexto();
    contexto.IniciaTransacao();
    gravaPedidoNovo(contexto, dialogos);
    TDatabase& banco = *contexto.Q_Pedido().Database();
    EXPECT_THROW(banco.Commit(), EDatabaseError);
    EXPECT_THROW(banco.Rollback(), EDatabaseError);
    TQuery bloco;
    bloco.SetSQLText(QStringLiteral("BEGIN UPDATE KORVU_VEN.PEDIDO SET COMISSAO = 7 WHERE SEQUENCIAL_PEDIDO = :P; COMMIT; END;"));
    bloco.ParamByName(QStringLiteral("P")).SetAsFloat(contexto.pedido);
    bloco.ExecSQL();
    EXPECT_TRUE(contexto.TransacaoAtiva());
    EXPECT_TRUE(banco.InTransaction());
    contexto.Desfaz();
    EXPECT_FALSE(banco.InTransaction());
    EXPECT_EQ(db.Scalar(kPedidos), antes);
}

// A form's save refused inside the return takes back that save's writes only: the return's
// earlier writes and its transaction stay, and the form's row is back in edit with what was typed.
TEST(ContextoDevolucao, GravacaoRecusadaDesfazSoAsSuasEscritas)
{
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    const QString antes = db.Scalar(kPedidos);
    TTelaDevolucaoTeste tela;
    TContextoDevolucao& contexto = tela.Contexto();
    contexto.IniciaTransacao();
    gravaPedidoNovo(contexto, dialogos);
    const QString comPedido = db.Scalar(kPedidos);
    const QString observacao = QStringLiteral("SELECT IFNULL(OBSERVACAO, '-') FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(contexto.pedido);
    TQuery& q = contexto.Q_Pedido();
    q.Edit();
    q.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("entregar pela manhã"));
    bool voltouAEditar = false;
    EXPECT_THROW(GravaRegistroCache(
                     q, [](bool) { throw Exception(QStringLiteral("recusado depois de aplicar")); },
                     [&] {
                         q.Edit();
                         voltouAEditar = true;
                     }),
                 Exception);
    EXPECT_TRUE(voltouAEditar);
    EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QStringLiteral("entregar pela manhã"));
    EXPECT_EQ(db.Scalar(observacao), QStringLiteral("-"));
    EXPECT_EQ(db.Scalar(kPedidos), comPedido);
    EXPECT_TRUE(contexto.TransacaoAtiva());
    EXPECT_TRUE(q.Database()->InTransaction());
    q.Cancel();
    contexto.Desfaz();
    EXPECT_EQ(db.Scalar(kPedidos), antes);
}

TEST(ContextoDevolucao, PedidosETitulosUmaVezCada)
{
    TestDatabase db;
    TContextoDevolucao contexto;
    for (double p : {4301.0, 4302.0, 4301.0, 0.0})
        contexto.RegistraPedido(p);
    EXPECT_EQ(contexto.Pedidos(), (QList<double>{4301, 4302}));
    for (double t : {7.0, 7.0, 9.0})
        contexto.RegistraTitulo(t);
    EXPECT_EQ(contexto.Titulos(), (QList<double>{7, 9}));
    contexto.LimpaPedidos();
    EXPECT_TRUE(contexto.Pedidos().isEmpty());
    // The posts of one order register it once, and key list 0 stays untouched with a context.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.CLAUSULA_IN")), QStringLiteral("0"));
}

TEST(ContextoDevolucao, TelaDeTesteListaERemoveItens)
{
    TestDatabase db;
    TTelaDevolucaoTeste tela(1, 1);
    EXPECT_TRUE(tela.devolucao.Refaturamento());
    tela.AdicionaItem({4201, 12.5, 0, QStringLiteral("P"), 21.9, 21.9, QStringLiteral("KG"), 12.5, 21.9});
    tela.AdicionaItem({4202, 30, 3, QStringLiteral("U"), 4.5, 4.5, {}, 0, 0});
    TDataSet& itens = *tela.Contexto().Devolucao().Q_WorkItemPedido;
    EXPECT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger(), 4201);
    tela.devolucao.RemoveItem();
    EXPECT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger(), 4202);
    EXPECT_TRUE(itens.FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO")).IsNull());
    // A second screen starts with an empty list.
    TTelaDevolucaoTeste outra;
    EXPECT_EQ(outra.Q_WorkItemPedido().RecordCount(), 0);
}

}  // namespace
