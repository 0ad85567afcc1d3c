// The goods-return wizard driven as a clerk drives it over the test double of the goods-return
// screen: the reason refused at 0, the update of the returned order (the return and one item
// update per returned item), a failed update shown with the wizard kept on its page, the short
// path of a bonus return, the kind that cannot leave the reason page, the return code of a weight
// break, and Cancel on each page reached leaving every table as it was; a picture of each page.
#include "framework/NumEdit.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/AssistenteDevolucaoNavegacao.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoMercadoriaAssistente.h"
#include "support/FormScreenshot.h"
#include "support/TelaDevolucaoTeste.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace AssistenteDevolucao;

namespace {

// Mercado Boa Vista (9101) returns part of order 9201 (coxa and peito); 9301 is a bonus category.
const char* kFixtureAssistente = R"SQL(
INSERT INTO KORVU_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9101, 'Mercado Boa Vista Ltda');
INSERT INTO KORVU_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (9301, 'Bonificação', 'B'), (9302, 'Venda', 'V');
INSERT INTO KORVU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9001, 101, 'COXA DE FRANGO CONGELADA 1KG'), (9002, 102, 'PEITO DE FRANGO CONGELADO');
INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES
  (9201, 9201, 1, 9101, 'F', 9302), (9211, 9211, 1, 9101, 'F', 9301);
INSERT INTO KORVU_VEN.ITEM_PEDIDO (NUMERO_PEDIDO, ITEM, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES
  (9201, 1, 92011, 9201, 9001, 20), (9201, 2, 92012, 9201, 9002, 10), (9211, 1, 92111, 9211, 9001, 5);
INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (1, 'AVARIA NO TRANSPORTE', 1), (2, 'ANTIGO', 0);
)SQL";

// Every row of every table of the database files, for "nothing changed".
QString retratoBanco(const TestDatabase& db)
{
    QString r;
    const QStringList bancos = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(name, ' ') FROM pragma_database_list WHERE name <> 'temp'"))
                                   .split(u' ', Qt::SkipEmptyParts);
    for (const QString& b : bancos) {
        const QStringList tabelas =
            db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(name, ' ') FROM \"%1\".sqlite_master WHERE type = 'table'").arg(b))
                .split(u' ', Qt::SkipEmptyParts);
        for (const QString& t : tabelas)
            r += b + u'.' + t + u'=' + db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(x, '|') FROM (SELECT QUOTE(COUNT(*)) || '/' ||"
                                                                  " QUOTE(TOTAL(rowid)) x FROM \"%1\".\"%2\")").arg(b, t))
                 + u'\n';
    }
    return r;
}

struct TBaseAssistente {
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    std::unique_ptr<TTelaDevolucaoTeste> tela;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
    TBaseAssistente(int tipo, int extensao, double pedido)
    {
        db.Exec(QString::fromUtf8(kFixtureAssistente));
        tela = std::make_unique<TTelaDevolucaoTeste>(tipo, 1);
        tela->devolucao.Extensao = extensao;
        tela->devolucao.pedido_devolvido = pedido;
        tela->devolucao.codigo_cliente_devolucao = 9101;
        TTelaDevolucaoTeste::TItem coxa;
        coxa.produto = 9001;
        coxa.quantidade = 4;
        coxa.caixas = 4;
        tela->AdicionaItem(coxa);
        if (pedido == 9201) {
            TTelaDevolucaoTeste::TItem peito = coxa;
            peito.produto = 9002;
            peito.quantidade = 2;
            tela->AdicionaItem(peito);
        }
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        assistente->Contexto = &tela->Contexto();
        assistente->FormShow();
    }
    TF_DevolucaoMercadoriaAssistente& a() { return *assistente; }
    QString s(const QString& sql) const { return db.Scalar(sql); }
    void motivo(double codigo)
    {
        a().CurrencyEdit1->SetValue(codigo);
        a().CurrencyEdit1Exit();
    }
    void atualizaPedido()
    {
        dialogos.Answer(mrYes);
        a().B_GerarPedidoClick();
    }
};

}  // namespace

// Kind 4 (return of a bonus) of an order of a bonus category: reason, update, finish from page 0.
TEST(AssistenteDevolucao, RetornoDeBonificacaoConcluiNoPasso0)
{
    TBaseAssistente b(RetornoBonificacao, 0, 9211);
    EXPECT_EQ(b.a().PaginaAtual(), 6);
    EXPECT_FALSE(b.a().Avancar[6]->isEnabled());
    EXPECT_TRUE(b.tela->Contexto().TransacaoAtiva());
    EXPECT_EQ(b.tela->devolucao.assistente_ativo, 1);
    b.motivo(0);
    EXPECT_EQ(b.dialogos.Shown().value(0).Text, QStringLiteral("É necessário informar o motivo da Devolução! "));
    EXPECT_FALSE(b.a().Avancar[6]->isEnabled());
    b.motivo(1);
    EXPECT_EQ(b.a().Label16->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    b.a().Avancar[6]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 0);
    EXPECT_FALSE(b.a().Avancar[0]->isEnabled());  // the update first
    b.atualizaPedido();
    EXPECT_EQ(b.a().tipo_devolucao, QStringLiteral("B"));
    EXPECT_EQ(b.tela->devolucao.id_devolucao_pedido, 1);
    EXPECT_EQ(b.s("SELECT SEQUENCIAL_PEDIDO || ':' || CODIGO_MOTIVO_DEVOLUCAO || ':' || TIPO_DEVOLUCAO || ':' || IFNULL(SEQUENCIAL_PEDIDO_ABATIMENTO, 'nulo')"
                  " FROM KORVU_VEN.DEVOLUCAO_PEDIDO"),
              QStringLiteral("9211:1:B:nulo"));
    EXPECT_EQ(b.s("SELECT QUANTIDADE_DEVOLVIDA || ':' || TIPO_DEVOLUCAO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92111"),
              QStringLiteral("4:B"));
    EXPECT_FALSE(b.a().B_GerarPedido->isEnabled());
    EXPECT_FALSE(b.a().Voltar[0]->isEnabled());
    ASSERT_TRUE(b.a().Avancar[0]->isEnabled());
    // nothing is committed before "Concluir"
    EXPECT_TRUE(b.db.Database().InTransaction());
    b.a().Avancar[0]->click();
    EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
    EXPECT_FALSE(b.db.Database().InTransaction());
    EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("1"));
}

// The update of a refaturamento with both returned items, and a failed update (an inactive
// reason) shown and undone, with the wizard kept on page 0 and the update offered again.
TEST(AssistenteDevolucao, AtualizacaoDoPedidoEFalhaMostrada)
{
    TBaseAssistente b(Refaturamento, 1, 9201);
    b.motivo(2);
    b.a().Avancar[6]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 0);
    b.dialogos.Clear();
    b.atualizaPedido();
    ASSERT_EQ(b.dialogos.Shown().size(), 2);
    EXPECT_EQ(b.dialogos.Shown()[1].Type, mtError);
    EXPECT_TRUE(b.dialogos.Shown()[1].Text.contains(QStringLiteral("motivo de devolução 2 inexistente ou inativo")));
    EXPECT_EQ(b.a().PaginaAtual(), 0);
    EXPECT_FALSE(b.a().Avancar[0]->isEnabled());
    EXPECT_TRUE(b.a().Voltar[0]->isEnabled());
    EXPECT_TRUE(b.a().B_GerarPedido->isEnabled());
    EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("0"));

    b.a().Voltar[0]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 6);
    b.motivo(1);
    b.a().Avancar[6]->click();
    b.atualizaPedido();
    EXPECT_EQ(b.a().tipo_devolucao, QStringLiteral("R"));
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(SEQUENCIAL_ITEM_PEDIDO || ':' || QUANTIDADE_DEVOLVIDA || ':' || CODIGO_MOTIVO_DEVOLUCAO || ':' || TIPO_DEVOLUCAO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9201 ORDER BY 1)"),
              QStringLiteral("92011:4:1:R 92012:2:1:R"));
    b.a().Avancar[0]->click();
    EXPECT_EQ(b.a().PaginaAtual(), 4);
    EXPECT_FALSE(b.a().Avancar[4]->isEnabled());  // the new order first
}

// A weight break gives "Q" whatever the kind; kind 5 cannot leave the reason page.
TEST(AssistenteDevolucao, QuebraDePesoERejeitada)
{
    {
        TBaseAssistente b(Devolucao, 0, 9201);
        b.tela->devolucao.QuebraPeso = true;
        b.motivo(1);
        b.a().Avancar[6]->click();
        b.atualizaPedido();
        EXPECT_EQ(b.a().tipo_devolucao, QStringLiteral("Q"));
        EXPECT_EQ(b.s("SELECT TIPO_DEVOLUCAO FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("Q"));
        b.a().Avancar[0]->click();
        EXPECT_EQ(b.a().PaginaAtual(), 1);
        EXPECT_EQ(b.a().Avancar[1]->text(), QStringLiteral("&Concluir"));
        EXPECT_FALSE(b.a().Avancar[1]->isEnabled());
    }
    TBaseAssistente b(DevolucaoRejeitada, 0, 9201);
    b.motivo(1);
    b.a().Avancar[6]->click();
    EXPECT_EQ(b.a().PaginaAtual(), 6);
    EXPECT_FALSE(b.tela->devolucao.assistente_concluido);
}

// Cancel on each page a refaturamento reaches before its new order, and on page 0 after the
// update: every table as it was, the returned items taken off the screen's list.
TEST(AssistenteDevolucao, CancelarDesfazTudo)
{
    struct TLinha {
        const char* nome;
        int pagina;  // where Cancel is pressed
        bool atualiza;
    };
    for (const TLinha& l : QList<TLinha>{{"no motivo", 6, false}, {"no passo 0", 0, false}, {"depois da atualização", 0, true}}) {
        SCOPED_TRACE(l.nome);
        TestDatabase* base = nullptr;
        TBaseAssistente b(Refaturamento, 1, 9201);
        base = &b.db;
        b.tela->Contexto().Desfaz();  // the picture of the database before the wizard's transaction
        const QString antes = retratoBanco(*base);
        b.a().FormShow();
        b.motivo(1);
        if (l.pagina == 0)
            b.a().Avancar[6]->click();
        if (l.atualiza) {
            b.atualizaPedido();
            ASSERT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("1"));
        }
        ASSERT_EQ(b.a().PaginaAtual(), l.pagina);
        if (l.pagina != 6)
            b.dialogos.Answer(mrYes);
        b.a().Cancelar[l.pagina]->click();
        EXPECT_FALSE(b.tela->devolucao.assistente_concluido);
        EXPECT_FALSE(b.db.Database().InTransaction());
        EXPECT_EQ(retratoBanco(*base), antes);
        EXPECT_EQ(b.tela->Q_WorkItemPedido().RecordCount(), 0);
    }
}

// A picture of each of the twelve pages.
TEST(AssistenteDevolucao, Paginas)
{
    TBaseAssistente b(Refaturamento, 1, 9201);
    b.motivo(1);
    b.a().resize(640, 340);
    for (int i = 0; i < kPaginas; ++i) {
        b.a().Notebook1->setCurrentIndex(i);
        EXPECT_FALSE(SaveScreenshot(b.a(), QStringLiteral("test_devolucao_assistente/pagina%1").arg(i, 2, 10, QLatin1Char('0'))).isEmpty());
    }
}
