// The goods-return wizard driven as a clerk drives it over the test double of the goods-return
// screen: the reason refused at 0, the update of the returned order (the return and one item
// update per returned item), a failed update shown with the wizard kept on its page, the short
// path of a bonus return, the kind that cannot leave the reason page, the return code of a weight
// break, and Cancel on each page reached leaving every table as it was; a picture of each page.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "payables/TelaPagarTeste.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/AssistenteDevolucaoNavegacao.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "receivables/goodsreturn/U_DevolucaoMercadoriaAssistente.h"
#include "receivables/register/U_Instrucao_Titulo.h"
#include "receivables/register/U_Instrucao_Titulo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "support/FormScreenshot.h"
#include "support/TelaDevolucaoTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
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

// Every row of every table of the database files, column by column, for "nothing changed".
QString retratoBanco(const TestDatabase& db)
{
    QString r;
    const QStringList bancos = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(name, ' ') FROM pragma_database_list WHERE name <> 'temp'"))
                                   .split(u' ', Qt::SkipEmptyParts);
    for (const QString& b : bancos) {
        const QStringList tabelas =
            db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(name, ' ') FROM \"%1\".sqlite_master WHERE type = 'table'").arg(b))
                .split(u' ', Qt::SkipEmptyParts);
        for (const QString& t : tabelas) {
            const QString colunas = db.Scalar(
                QStringLiteral("SELECT GROUP_CONCAT('QUOTE(\"' || name || '\")', ' || '','' || ') FROM pragma_table_info('%1', '%2')").arg(t, b));
            r += b + u'.' + t + u'=' + db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(x, '|') FROM (SELECT %1 x FROM \"%2\".\"%3\" ORDER BY rowid)")
                                                     .arg(colunas, b, t))
                 + u'\n';
        }
    }
    return r;
}

// The database, the dialogs, the screen's double and the wizard, with the clerk's two commonest
// moves: a reason typed and left, and the update of the returned order confirmed.
struct TAssistenteEmTeste {
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    std::unique_ptr<TTelaDevolucaoTeste> tela;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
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

struct TBaseAssistente : TAssistenteEmTeste {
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

// ----- the returns of Bom Preço's order 4201 of the demo, through the forms the wizard opens

namespace {

QByteArray g_relogioAssistente;
QDateTime relogioAssistente() { return QDateTime::fromString(QString::fromLatin1(g_relogioAssistente), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Order 4201 shipped in three boxes (two of alcatra, one of six sausage boxes) and billed in one
// open title; order 4292 of the same customer and representative with an open title of its own
// (another sale); order 4291 groups 4201 in a distribution invoiced in note 4291, with its title.
// The master database has a shipped order of its own that no local return touches.
const char* kFixtureBomPreco = R"SQL(
INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (1, 'AVARIA NO TRANSPORTE', 1);
INSERT INTO KORVU_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO) VALUES
  (4281, 4201, 742001, 4201, 6.3, 1, '2026-12-14'), (4282, 4201, 742002, 4201, 6.2, 1, '2026-12-14'),
  (4283, 4202, 742003, 4202, 31.2, 6, '2026-12-15');
UPDATE KORVU.SEQUENCIA SET VALOR = 4300 WHERE NOME = 'SQ_ITEM_PEDIDO_LOTE' AND VALOR < 4300;
INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO, DATA_EMISSAO)
  VALUES (4292, 4292, 1, 4201, 4201, 'F', '2026-12-10');
INSERT INTO KORVU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, DATA_SAIDA, VALOR_TOTAL) VALUES
  (4201, 1, 4201, 4201, '2026-12-16', 486.25), (4291, 1, 4291, 4201, '2026-12-16', 1290.00);
INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, VALOR,
                                      DATA_EMISSAO, DATA_VENCIMENTO) VALUES
  (4281, 1, 1, 4201, '4201/1', 486.25, '2026-12-16', '2027-01-13'), (4282, 1, 1, 4201, '4292/1', 310.00, '2026-12-10', '2027-01-07'),
  (4283, 1, 1, 4201, '4291/1', 1290.00, '2026-12-16', '2027-01-13');
INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_PEDIDO) VALUES
  (4281, 4201, 4201), (4282, NULL, 4292), (4283, 4291, 4291);
INSERT INTO KORVU_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (4291, 4291);
INSERT INTO KORVU_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (4291, 4291, 4201);
INSERT INTO main.MASTER_KORVU_VEN_PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (9401, 9401, 1, 4201, 'A');
INSERT INTO main.MASTER_KORVU_VEN_ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_EXPEDIDO) VALUES (94011, 9401, 4201, 1);
INSERT INTO main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, ID_LOTE) VALUES
  (7001, 94011, 600001, 4201, 6.4, 1, 77);
)SQL";

void digitaAssistente(TDBEdit* e, const QString& texto)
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

// Types a unit price into the entry's "Unitário" cell of the product's row; false when refused.
bool precoAssistente(TF_DevolucaoDigitacaoPedido& f, int produto, const char* valor)
{
    TDataSet& itens = *f.Q_Item_Pedido;
    EXPECT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto));
    const QModelIndex celula = f.DBGrid1->Model()->index(itens.RecNo() - 1, 5);
    try {
        f.DBGrid1->Model()->setData(celula, QString::fromLatin1(valor));
    } catch (const EAbort&) {
        itens.Cancel();
        return false;
    }
    return true;
}

struct TBomPreco : TAssistenteEmTeste {
    TF_PesquisaGlobal2 pesquisa;
    QString antes;  // the database before the wizard

    TBomPreco(int tipo, int extensao, bool agrupado = false)
    {
        F_PesquisaGlobal2 = &pesquisa;
        g_relogioAssistente = "2026-12-16 10:00:00";
        db.Database().SetServerClock(relogioAssistente);
        db.Exec(QString::fromUtf8(kFixtureBomPreco));
        tela = std::make_unique<TTelaDevolucaoTeste>(tipo, 1);
        TDevolucaoProcessada& d = tela->devolucao;
        d.Extensao = extensao;
        d.pedido_devolvido = 4201;
        d.nota_saida_devolvida = 4201;
        d.pedido_agrupado = agrupado ? 1 : 0;
        d.codigo_cliente_devolucao = 4201;
        d.fornecedor_devolucao = 1453;
        d.valor_devolucao = Currency::FromCents(48625);
        d.placa_veiculo = QStringLiteral("MKT4B21");
        d.numero_lacre = QStringLiteral("L-004201");
        d.sequencial_transportadora = 4201;
        d.codigo_instrucao_parcial = 4;
        d.codigo_instrucao_integral = 4;
        d.devolucao_outra_venda_s_envio = 4;
        // 12,5 kg of alcatra at 38,90 come back; the sausage has no billing unit.
        d.TotalGeral = 486.25;
        d.TotalDesconto = 45;
        d.TotalDesconto2 = 40;
        d.TotalValorIcmsSt = 5;
        tela->AdicionaItem({4201, 12.5, 0, QStringLiteral("P"), 38.90, 36.50, QStringLiteral("KG"), 12.5, 38.90});
        tela->AdicionaItem({4202, 31.2, 6, QStringLiteral("U"), 6.20, 5.90, {}, 0, 0});
        antes = retratoBanco(db);
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        assistente->Contexto = &tela->Contexto();
        assistente->resize(640, 340);
        assistente->FormShow();
    }
    ~TBomPreco() { F_PesquisaGlobal2 = nullptr; }
    void foto(const char* nome) { EXPECT_FALSE(SaveScreenshot(a(), QStringLiteral("test_devolucao_assistente/") + QLatin1String(nome)).isEmpty()); }
    // The instruction form of a page: the titles it lists, the instruction it starts with, and
    // (with a complement expected) one instruction added on the first title and confirmed.
    void instrucao(QToolButton* botao, const QString& titulos, const QString& instrucaoInicial, const QString& complemento,
                   const char* nomeFoto = nullptr)
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog& d) {
            auto& f = static_cast<TF_Instrucao_Titulo&>(d);
            QStringList chaves;
            for (f.Q_Titulo->First(); !f.Q_Titulo->Eof(); f.Q_Titulo->Next())
                chaves << f.Q_Titulo->FieldByName(QStringLiteral("Chave")).AsString();
            EXPECT_EQ(chaves.join(u' '), titulos);
            EXPECT_EQ(f.Edit_Instrucao->text(), instrucaoInicial);
            EXPECT_FALSE(f.ComboBox1->isEnabled());
            EXPECT_FALSE(f.B_Pesquisa->isEnabled());
            if (!complemento.isEmpty()) {
                EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("Concessão de abatimento"));
                EXPECT_FALSE(f.b_seleciona->isEnabled());
                f.Q_Titulo->First();
                ScopedFormDriver detalhe;
                detalhe.Expect(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](QDialog& dd) {
                    auto& det = static_cast<TF_Instrucao_Titulo_Detalhe&>(dd);
                    EXPECT_EQ(det.DBEdit_Complemento->text(), complemento);
                    det.B_OK->click();
                    return dd.result();
                });
                f.b_adicionaClick();
                EXPECT_EQ(detalhe.Pending(), 0);
                if (nomeFoto) {
                    f.resize(1000, 600);
                    QApplication::processEvents();
                    EXPECT_FALSE(SaveScreenshot(f, QStringLiteral("test_devolucao_assistente/") + QLatin1String(nomeFoto)).isEmpty());
                }
                f.b_confirmar->click();
                EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação confirmada !"));
            }
            f.B_Sair->click();
            return d.result();
        });
        botao->click();
        EXPECT_EQ(driver.Pending(), 0) << dialogos.Texts().join(u'|').toStdString();
    }
    // Cancel on the page shown, with Yes: the database exactly as before, the returned items off
    // the screen's list.
    void cancela()
    {
        const int pagina = a().PaginaAtual();
        if (pagina != 6)
            dialogos.Answer(mrYes);
        a().Cancelar[pagina]->click();
        EXPECT_FALSE(tela->devolucao.assistente_concluido);
        EXPECT_FALSE(db.Database().InTransaction());
        const QStringList depois = retratoBanco(db).split(u'\n'), eram = antes.split(u'\n');
        EXPECT_EQ(depois.size(), eram.size());
        for (int i = 0; i < qMin(depois.size(), eram.size()); ++i)
            EXPECT_EQ(depois[i], eram[i]);  // one table per line
        EXPECT_EQ(tela->Q_WorkItemPedido().RecordCount(), 0);
    }
};

// The re-invoicing of the whole order 4201, page by page, as far as page `ate` (its action done),
// with pictures when asked. Returns the page reached.
int refaturamentoIntegral(TBomPreco& b, int ate, bool fotos)
{
    auto& a = b.a();
    // Page 6: the reason, 0 refused.
    EXPECT_EQ(a.PaginaAtual(), 6);
    b.motivo(0);
    EXPECT_EQ(b.dialogos.Last().Text, QStringLiteral("É necessário informar o motivo da Devolução! "));
    EXPECT_FALSE(a.Avancar[6]->isEnabled());
    b.motivo(1);
    EXPECT_EQ(a.Label16->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    if (fotos)
        b.foto("refaturamento_06_motivo");
    if (ate == 6)
        return 6;

    // Page 0: the update of the returned order, the return and one item update per item.
    a.Avancar[6]->click();
    EXPECT_EQ(a.PaginaAtual(), 0);
    if (fotos)
        b.foto("refaturamento_00_atualiza_pedido");
    b.atualizaPedido();
    EXPECT_EQ(b.dialogos.Last().Text, QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(b.s("SELECT ID_DEVOLUCAO_PEDIDO || ':' || SEQUENCIAL_PEDIDO || ':' || SEQUENCIAL_NOTA_SAIDA || ':' || CODIGO_MOTIVO_DEVOLUCAO || ':'"
                  " || TIPO_DEVOLUCAO || ':' || IFNULL(SEQUENCIAL_PEDIDO_ABATIMENTO, 'nulo') FROM KORVU_VEN.DEVOLUCAO_PEDIDO"),
              QStringLiteral("1:4201:4201:1:R:nulo"));
    EXPECT_EQ(b.tela->devolucao.id_devolucao_pedido, 1);
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE_DEVOLVIDA || ':' || TIPO_DEVOLUCAO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4201 ORDER BY SEQUENCIAL_PRODUTO)"),
              QStringLiteral("4201:12.5:R 4202:31.2:R"));
    EXPECT_FALSE(a.B_GerarPedido->isEnabled());
    if (ate == 0)
        return 0;

    // Page 4: the new order typed in the order entry, a price below the minimum refused.
    a.Avancar[0]->click();
    EXPECT_EQ(a.PaginaAtual(), 4);
    EXPECT_FALSE(a.Avancar[4]->isEnabled());
    if (fotos)
        b.foto("refaturamento_04_gerar_pedido");
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](QDialog& d) {
            auto& f = static_cast<TF_DevolucaoDigitacaoPedido&>(d);
            EXPECT_EQ(b.tela->Contexto().pedido, 4301);
            digitaAssistente(f.DBEdit1, QStringLiteral("4221"));
            b.dialogos.Answer(mrYes);  // Bom Preço has an order today
            digitaAssistente(f.DBEdit4, QStringLiteral("4211"));
            digitaAssistente(f.DBEdit9, QStringLiteral("4201"));
            digitaAssistente(f.DBEdit3, QStringLiteral("4201"));
            digitaAssistente(f.DBEdit6, QStringLiteral("28"));
            digitaAssistente(f.DBEdit11, QStringLiteral("4201"));
            b.dialogos.Answer(mrYes);
            f.B_AdicionaItens->click();
            EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
            EXPECT_FALSE(precoAssistente(f, 4201, "36,49"));
            EXPECT_EQ(b.dialogos.Last().Text, QStringLiteral("Valor unitário não pode ser menor que 36,50 !"));
            EXPECT_TRUE(precoAssistente(f, 4202, "6,20"));
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
            return int(f.result());
        });
        a.b_Pedido->click();
        EXPECT_EQ(driver.Pending(), 0) << b.dialogos.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301 ORDER BY SEQUENCIAL_PRODUTO)"),
              QStringLiteral("4201:12.5:38.9 4202:6:6.2"));
    EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 4301 AND ID_DEVOLUCAO_PEDIDO = 1"),
              QStringLiteral("1"));
    EXPECT_TRUE(a.Avancar[4]->isEnabled());
    EXPECT_FALSE(a.Voltar[4]->isEnabled());
    if (ate == 4)
        return 4;

    // Page 8: every box of 4201 moved to 4301 with ">>", each with its control record.
    a.Avancar[4]->click();
    EXPECT_EQ(a.PaginaAtual(), 8);
    if (fotos)
        b.foto("refaturamento_08_caixas");
    b.dialogos.Clear();
    b.dialogos.Answer(mrYes);
    b.dialogos.Answer(mrYes);  // ">>" asks a second time
    a.SpeedButton22->click();
    EXPECT_EQ(b.dialogos.Texts().value(0),
              QStringLiteral("Deseja exportar todas as caixas do pedido origem (4201) para o pedido destino (4301) gerado?"));
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(l.NUMERO_CAIXA || ':' || i.SEQUENCIAL_PEDIDO, ' ') FROM (SELECT * FROM KORVU_VEN.ITEM_PEDIDO_LOTE"
                  " WHERE NUMERO_CAIXA BETWEEN 742001 AND 742003 ORDER BY NUMERO_CAIXA) l"
                  " JOIN KORVU_VEN.ITEM_PEDIDO i ON i.SEQUENCIAL_ITEM_PEDIDO = l.SEQUENCIAL_ITEM_PEDIDO"),
              QStringLiteral("742001:4301 742002:4301 742003:4301"))
        << b.dialogos.Texts().join(u'|').toStdString();
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO, ' ')"
                  " FROM (SELECT * FROM KORVU_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA)"),
              QStringLiteral("742001:4201>4301 742002:4201>4301 742003:4201>4301"));
    if (ate == 8)
        return 8;

    // Page 11: "Título a Pagar", the payable through the payables detail, and its link.
    a.Avancar[8]->click();
    EXPECT_EQ(a.PaginaAtual(), 11);
    EXPECT_TRUE(a.Voltar[11]->isEnabled());
    EXPECT_TRUE(a.Avancar[11]->isEnabled());
    a.cxRadioGroup1TituloPagar->setChecked(true);
    if (fotos)
        b.foto("refaturamento_11_titulo_pagar");
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            Activate(d);
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString(), QStringLiteral("1453"));
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(48625));
            telapagar::digita(f.DBEdit1, QStringLiteral("DEV 4201"));
            telapagar::sai(f.DBDateEdit2);
            telapagar::digita(f.DBDateEdit2, QDate::currentDate().addDays(15).toString(QStringLiteral("dd/MM/yyyy")));
            telapagar::sai(f.DBDateEdit3);
            b.dialogos.Answer(mrNo);
            f.B_Grava->click();
            return d.result();
        });
        a.Avancar[11]->click();
        EXPECT_EQ(driver.Pending(), 0) << b.dialogos.Texts().join(u'|').toStdString();
    }
    EXPECT_NE(a.gerou_titulo, 0);
    EXPECT_EQ(b.s("SELECT ID_DEVOLUCAO_PEDIDO || ':' || SEQUENCIAL_TITULO_PAGAR FROM KORVU_VEN.DEVOLUCAO_PEDIDO_PAGAR"),
              QStringLiteral("1:%1").arg(a.gerou_titulo, 0, 'f', 0));
    EXPECT_EQ(b.s(QStringLiteral("SELECT NUMERO_TITULO || ':' || VALOR FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                      .arg(a.gerou_titulo, 0, 'f', 0)),
              QStringLiteral("DEV 4201:486.25"));
    EXPECT_EQ(a.Avancar[11]->text(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(a.Voltar[11]->isEnabled());
    if (fotos)
        b.foto("refaturamento_11_concluir");
    return 11;
}

}  // namespace

// Kind 1 "Integral" through every page it reaches, then "Concluir": everything it wrote stays.
TEST(AssistenteDevolucao, RefaturamentoIntegralPorTodasAsPaginas)
{
    TBomPreco b(Refaturamento, 1);
    ASSERT_EQ(refaturamentoIntegral(b, 11, true), 11);
    EXPECT_TRUE(b.db.Database().InTransaction()) << "nothing committed before Concluir";
    b.a().Avancar[11]->click();
    EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
    EXPECT_EQ(b.tela->devolucao.assistente_ativo, 0);
    EXPECT_FALSE(b.db.Database().InTransaction());
    for (const char* sql : {"SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO", "SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301",
                            "SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_PAGAR", "SELECT COUNT(*) = 3 FROM KORVU_VEN.CONTROLE_ETIQUETA"})
        EXPECT_EQ(b.s(QString::fromLatin1(sql)), QStringLiteral("1")) << sql;
}

// Cancel on each page of the re-invoicing, after that page's work: the database exactly as it
// was, table by table.
TEST(AssistenteDevolucao, CancelarEmCadaPaginaDoRefaturamento)
{
    for (int pagina : {6, 0, 4, 8, 11}) {
        SCOPED_TRACE(pagina);
        TBomPreco b(Refaturamento, 1);
        ASSERT_EQ(refaturamentoIntegral(b, pagina, false), pagina);
        b.cancela();
    }
}

// Kind 0 "Parcial": the instruction of page 1 starts with the partial instruction and proposes
// the returned items' total as complement; the instruction is linked to the return. With the
// order grouped in a distribution, the grouping order's invoice and titles are used instead (and
// the complement of a grouped order is the items' discount); that one is cancelled on page 1 and
// its instruction goes with the return.
TEST(AssistenteDevolucao, DevolucaoParcialComInstrucao)
{
    for (bool agrupado : {false, true}) {
        SCOPED_TRACE(agrupado ? "agrupado" : "simples");
        TBomPreco b(Devolucao, 0, agrupado);
        b.motivo(1);
        b.a().Avancar[6]->click();
        b.atualizaPedido();
        EXPECT_EQ(b.s("SELECT TIPO_DEVOLUCAO || ':' || SEQUENCIAL_NOTA_SAIDA FROM KORVU_VEN.DEVOLUCAO_PEDIDO"),
                  agrupado ? QStringLiteral("D:4291") : QStringLiteral("D:4201"));
        b.a().Avancar[0]->click();
        ASSERT_EQ(b.a().PaginaAtual(), 1);
        EXPECT_EQ(b.a().Avancar[1]->text(), QStringLiteral("&Concluir"));
        EXPECT_FALSE(b.a().Avancar[1]->isEnabled());
        if (!agrupado)
            b.foto("parcial_01_instrucao");
        b.instrucao(b.a().B_Instrucao, agrupado ? QStringLiteral("4283") : QStringLiteral("4281"), QStringLiteral("4"),
                    agrupado ? QStringLiteral("45,00") : QStringLiteral("486,25"), agrupado ? nullptr : "parcial_01_form_instrucao");
        EXPECT_EQ(b.s("SELECT GROUP_CONCAT(i.SEQUENCIAL_TITULO_RECEBER || ':' || i.CODIGO_INSTRUCAO || ':' || i.COMPLEMENTO || ':' || l.ID_DEVOLUCAO_PEDIDO)"
                      " FROM KORVU_FIN.INSTRUCAO_TITULO i JOIN KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO l"
                      " ON l.SEQUENCIAL_INSTRUCAO_RECEBER = i.SEQUENCIAL_INSTRUCAO_RECEBER"),
                  agrupado ? QStringLiteral("4283:4:45,00:1") : QStringLiteral("4281:4:486,25:1"));
        EXPECT_TRUE(b.a().Avancar[1]->isEnabled());
        EXPECT_FALSE(b.a().Voltar[1]->isEnabled());
        if (agrupado) {
            b.cancela();  // the instruction and its link go with the return
            continue;
        }
        b.a().Avancar[1]->click();
        EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
        EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO i JOIN KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO l"
                      " ON l.SEQUENCIAL_INSTRUCAO_RECEBER = i.SEQUENCIAL_INSTRUCAO_RECEBER"),
                  QStringLiteral("1"));
    }
}

// A partial return of 250,00 on title 4201/1 (486,25) that received 300,00 in cash before: it
// still owes 486,25 - 300,00 = 186,25. The rebate form shows that beside the rebate and proposes
// 186,25; typed 250,00 it refuses, saying the 63,75 beyond is the customer's credit; the stored
// rebate is 186,25.
TEST(AssistenteDevolucao, AbatimentoDaDevolucaoParcialNaoPassaDoQueOTituloDeve)
{
    TBomPreco b(Devolucao, 0);
    b.db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
                             " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA)"
                             " VALUES (4281, 4281, 12, 300.00, 300.00, 0, 0, 0, 0, '2026-12-15')"));
    b.tela->devolucao.TotalGeral = 250;
    b.motivo(1);
    b.a().Avancar[6]->click();
    b.atualizaPedido();
    b.a().Avancar[0]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 1);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog& d) {
        auto& f = static_cast<TF_Instrucao_Titulo&>(d);
        f.Q_Titulo->First();
        ScopedFormDriver detalhe;
        detalhe.Expect(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](QDialog& dd) {
            auto& det = static_cast<TF_Instrucao_Titulo_Detalhe&>(dd);
            EXPECT_EQ(det.DBEdit_Complemento->text(), QStringLiteral("186,25"));
            EXPECT_TRUE(det.lbAberto->isVisibleTo(&det));
            EXPECT_EQ(det.lbAberto->text(), QStringLiteral("Em aberto no título 4201/1: 186,25"));
            EXPECT_FALSE(SaveScreenshot(det, QStringLiteral("test_devolucao_assistente/parcial_abatimento_limite")).isEmpty());
            det.DBEdit_Complemento->setText(QStringLiteral("250,00"));
            det.B_OK->click();
            EXPECT_EQ(b.dialogos.Last().Text,
                      QStringLiteral("O abatimento de 250,00 passa do que o título 4201/1 ainda deve (186,25): informe no máximo 186,25."
                                     " O restante (63,75) é crédito do cliente, a lançar no título a pagar da devolução."));
            EXPECT_TRUE(det.isVisible());
            det.DBEdit_Complemento->setText(QStringLiteral("186,25"));
            det.B_OK->click();
            return dd.result();
        });
        f.b_adicionaClick();
        EXPECT_EQ(detalhe.Pending(), 0);
        f.b_confirmar->click();
        f.B_Sair->click();
        return d.result();
    });
    b.a().B_Instrucao->click();
    EXPECT_EQ(driver.Pending(), 0) << b.dialogos.Texts().join(u'|').toStdString();
    EXPECT_EQ(b.s("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || COMPLEMENTO) FROM KORVU_FIN.INSTRUCAO_TITULO"),
              QStringLiteral("4281:186,25"));
}

// The short paths: kind 2 opens on page 5 and finishes after the instruction form (no reason,
// no update); kind 8 chooses the other sale on page 10 and gives its titles the instruction.
TEST(AssistenteDevolucao, CaminhosCurtosInstrucoesEAbatimentoOutraVenda)
{
    {
        TBomPreco b(Instrucoes, 0);
        ASSERT_EQ(b.a().PaginaAtual(), 5);
        EXPECT_FALSE(b.a().Voltar[5]->isEnabled());
        EXPECT_FALSE(b.a().Avancar[5]->isEnabled());
        b.instrucao(b.a().SpeedButton4, QStringLiteral("4281"), QString(), QString());
        ASSERT_TRUE(b.a().Avancar[5]->isEnabled());
        b.a().Avancar[5]->click();
        EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
        EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("0"));
    }
    TBomPreco b(AbatimentoOutraVenda, 0);
    b.motivo(1);
    b.a().Avancar[6]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 10);
    EXPECT_FALSE(b.a().Avancar[10]->isEnabled());
    // Order 4201's own client and representative, but 4202 does not exist: refused silently.
    b.a().CurrencyEdit2->SetValue(4202);
    EXPECT_FALSE(b.a().CurrencyEdit2Exit());
    EXPECT_FALSE(b.a().Avancar[10]->isEnabled());
    b.a().CurrencyEdit2->SetValue(4292);
    EXPECT_TRUE(b.a().CurrencyEdit2Exit());
    b.foto("outra_venda_10_pedido");
    b.a().Avancar[10]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 0);
    b.atualizaPedido();
    EXPECT_EQ(b.s("SELECT TIPO_DEVOLUCAO || ':' || SEQUENCIAL_PEDIDO_ABATIMENTO FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("O:4292"));
    b.a().Avancar[0]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 5);
    b.instrucao(b.a().SpeedButton4, QStringLiteral("4282"), QStringLiteral("4"), QString());
    b.a().Avancar[5]->click();
    EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
}

// Kind 4 whose order is not of a bonus category: the rebate instruction, then the receivable
// step, which opens the receivable detail of a new title in return mode.
TEST(AssistenteDevolucao, RetornoDeBonificacaoSemCategoriaLancaTituloAReceber)
{
    TBomPreco b(RetornoBonificacao, 0);
    b.motivo(1);
    b.a().Avancar[6]->click();
    b.atualizaPedido();
    b.a().Avancar[0]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 1);
    EXPECT_EQ(b.a().Avancar[1]->text(), QStringLiteral("&Avançar >"));
    b.instrucao(b.a().B_Instrucao, QStringLiteral("4281"), QString(), QString());
    b.a().Avancar[1]->click();
    ASSERT_EQ(b.a().PaginaAtual(), 7);
    EXPECT_FALSE(b.a().Avancar[7]->isEnabled());
    b.foto("bonificacao_07_titulo_receber");
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& d) {
            auto& f = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
            EXPECT_TRUE(f.titulo_devolucao);
            EXPECT_EQ(f.MainTable->State(), dsInsert);
            f.B_Sair->click();
            return d.result();
        });
        b.a().SpeedButton20->click();
        EXPECT_EQ(driver.Pending(), 0) << b.dialogos.Texts().join(u'|').toStdString();
    }
    EXPECT_TRUE(b.a().titulo_devolucao);
    ASSERT_TRUE(b.a().Avancar[7]->isEnabled());
    b.a().Avancar[7]->click();
    EXPECT_TRUE(b.tela->devolucao.assistente_concluido);
}

// Pages 2 and 3 are never reached by the navigation; their buttons still open their forms as a
// return would: the integral instruction, and the settlement fixed on the return's customer.
TEST(AssistenteDevolucao, InstrucaoIntegralEBaixaDosTitulos)
{
    TBomPreco b(Devolucao, 1);
    b.a().Notebook1->setCurrentIndex(2);
    b.dialogos.Answer(mrYes);  // closing without instructions against the return's total
    b.instrucao(b.a().SpeedButton6, QStringLiteral("4281"), QStringLiteral("4"), QString());
    EXPECT_EQ(b.dialogos.Last().Text,
              QStringLiteral("Valor da Instrução (R$ 0,00) não confere com o Valor Total da Devolução (R$ 45,00). Deseja Continuar!"));
    EXPECT_FALSE(b.a().Voltar[2]->isEnabled());
    EXPECT_TRUE(b.a().Avancar[2]->isEnabled());
    b.a().Notebook1->setCurrentIndex(3);
    // The settlement's date is the server's, whatever the workstation's clock says.
    g_relogioAssistente = "2026-12-18 09:00:00";
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo"), [&](QDialog& d) {
        auto& f = static_cast<TF_Recebimento_Titulo&>(d);
        EXPECT_EQ(f.DataBase->date(), QDate(2026, 12, 18));
        EXPECT_TRUE(f.devolucao_integral);
        EXPECT_EQ(f.Edit2->text(), QStringLiteral("4201"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Mercado Bom Preço Ltda"));
        EXPECT_FALSE(f.Edit2->isEnabled());
        EXPECT_FALSE(f.DataBase->isEnabled());
        // Every criterion is the return's: nothing to execute.
        EXPECT_FALSE(f.b_executa->isEnabled());
        EXPECT_FALSE(SaveScreenshot(f, QStringLiteral("test_devolucao_assistente/baixa_devolucao")).isEmpty());
        QStringList chaves;
        for (f.Q_Titulo_Aberto->First(); !f.Q_Titulo_Aberto->Eof(); f.Q_Titulo_Aberto->Next())
            chaves << f.Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
        EXPECT_TRUE(chaves.contains(QStringLiteral("4281"))) << chaves.join(u' ').toStdString();
        f.B_Sair->click();
        return d.result();
    });
    b.a().B_BaixaTitulo->click();
    EXPECT_EQ(driver.Pending(), 0) << b.dialogos.Texts().join(u'|').toStdString();
    EXPECT_FALSE(b.a().Voltar[3]->isEnabled());
    EXPECT_TRUE(b.a().Avancar[3]->isEnabled());
}
