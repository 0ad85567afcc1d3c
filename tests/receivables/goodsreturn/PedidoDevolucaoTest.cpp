// The return order record on the demo database: the defaults of a new order, the checks of a
// post (one row per rule), the order's sequence name and the discarding of a new order.
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/Q_Pedido.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Text of the server time the demo database reports. It lives outside the fixture because the
// clock is handed over as a plain function, which can carry no state of its own.
QByteArray g_relogioPedido;
// Parses the text on each call, so a new value in g_relogioPedido takes effect without registering
// the clock again. The text must match the pattern exactly, or Qt returns an invalid date.
QDateTime relogioPedido() { return QDateTime::fromString(QString::fromLatin1(g_relogioPedido), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The demo database with the server's clock on 16/12/2026, the day of Bom Preço's order.
struct TBase {
    // The members depend on their order: escopo holds a reference to dialogos, so dialogos is
    // built before it and destroyed after it.
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    TBase()
    {
        // Set before the clock is registered, so that relogioPedido never has an empty text to
        // parse.
        g_relogioPedido = "2026-12-16 10:00:00";
        db.Database().SetServerClock(relogioPedido);
    }
    // Runs a query that yields a single number. The callers pass COUNT(*) statements, which return
    // one row even when nothing matches.
    int n(const QString& sql) const { return db.Scalar(sql).toInt(); }
};

// A new order as the return order entry starts it, filled with terms that every check accepts:
// Bom Preço (customer 4201) of Marcos Teixeira (representative 4201).
struct TPedidoNovo {
    // The query receives no database here, so a TBase has to exist before a TPedidoNovo is built.
    // The tests keep that order, which also destroys the order before its database.
    TQuery Q_Pedido;
    TUpdateSQL UPD_Pedido;
    // The key NovoPedido took from the order sequence, kept to compare with the stored rows.
    double chave = 0;
    TPedidoNovo()
    {
        // Prepara comes first: a query just constructed has no SEQUENCIAL_PEDIDO parameter to
        // fill.
        Pedido::Prepara(Q_Pedido, UPD_Pedido);
        // -1 matches no order, so the query opens only for its fields and the row that Append adds
        // is the one being worked on.
        Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = -1;
        Q_Pedido.Open();
        Q_Pedido.Append();
        // Needs the row already in insertion, since it writes the defaults into its fields. The 1
        // is the company, which also decides which sequence name SequenciaPedido reads.
        chave = Pedido::NovoPedido(Q_Pedido, 1);
        // The price table and the payment condition are given by the numbers a user knows, 10 and
        // 28. Their keys, SEQUENCIAL_TABELA_PRECO and SEQUENCIAL_CONDICAO_PAGAMENTO, are not set
        // here, yet both must be 4201 by the time the order is stored.
        for (const auto& [campo, valor] : QList<QPair<const char*, QVariant>>{{"CODIGO_CLIENTE", 4201},
                                                                             {"CODIGO_REPRESENTANTE", 4201},
                                                                             {"SEQUENCIAL_CATEGORIA_PEDIDO", 4201},
                                                                             {"NUMERO_TABELA", 10},
                                                                             {"CODIGO_CONDICAO_PAGAMENTO", 28},
                                                                             {"ID_ESPECIE_COBRANCA", 4201}})
            define(campo, valor);
    }
    // Writes straight to the field, with no form in between, so a row of the check table can put
    // in a value that VerificaPedido must refuse.
    void define(const char* campo, const QVariant& valor) { Q_Pedido.FieldByName(QString::fromLatin1(campo)).SetValue(valor); }
    QVariant valor(const char* campo) { return Q_Pedido.FieldByName(QString::fromLatin1(campo)).Value(); }
};

TEST(PedidoDevolucao, UmPedidoNovoRecebeOsPadroesEAOcorrencia)
{
    // The database must come before the order, whose constructor already takes a number from the
    // sequence and writes the occurrence.
    TBase b;
    TPedidoNovo p;
    EXPECT_EQ(p.chave, 4301);  // the demo's sequence stands at 4300
    EXPECT_EQ(p.valor("SEQUENCIAL_PEDIDO").toInt(), 4301);
    // The order number repeats the key, as text and without a prefix.
    EXPECT_EQ(p.valor("NUMERO_PEDIDO").toString(), QStringLiteral("4301"));
    EXPECT_EQ(p.valor("CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(p.valor("USUARIO_DIGITACAO").toString(), QStringLiteral("KORVU"));
    EXPECT_EQ(p.valor("MERCADO").toString(), QStringLiteral("I"));
    EXPECT_EQ(p.valor("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(p.Q_Pedido.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), relogioPedido().date());  // the server's day, not the workstation's
    EXPECT_EQ(p.Q_Pedido.FieldByName(QStringLiteral("DATA_CHEGADA")).AsDate(), relogioPedido().date());  // the server's day, not the workstation's
    EXPECT_EQ(p.valor("ORDEM_CARREGAMENTO").toInt(), 0);
    // The occurrence row is written at once, before the order itself.
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301"
                                 " AND CODIGO_EMPRESA = 1 AND USUARIO_ULT_ALT_PEDIDO = 'KORVU' AND STATUS_PEDIDO = 0"
                                 " AND STATUS_FATURAMENTO = 0 AND DATA_PEDIDO LIKE '2026-12-16%'")),
              1);
    // The order is still only a row in insertion in Q_Pedido. It reaches the table after Post and
    // ApplyUpdates, as GravaEDescarta does.
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301")), 0);
}

TEST(PedidoDevolucao, SemControleDeNumeracaoNaoHaOcorrencia)
{
    TBase b;
    // Turned off before the order is built, because the constructor of TPedidoNovo calls
    // NovoPedido, which is where the occurrence would be written.
    b.db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CONTROLA_NUMERACAO_PEDIDO = 0"));
    TPedidoNovo p;
    // Counts the whole table, without a filter by order, so it also relies on the demo database
    // starting with no occurrence.
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.OCORRENCIA_PEDIDO")), 0);
}

// The order's sequence: the company's own name, the default one, and a name that would change the
// statement refused before it reaches SQL.
TEST(PedidoDevolucao, NomeDaSequenciaDePedidos)
{
    TBase b;
    // A second sequence at 7000, far from the default's 4300, so that the key drawn at the end
    // shows which of the two was used: 7001 or 4301.
    b.db.Exec(QStringLiteral("INSERT INTO KORVU.SEQUENCIA (NOME, VALOR) VALUES ('SQ_PEDIDO_FILIAL', 7000)"));
    // NULL and a name of blanks both fall back to the default. A configured name comes back as it
    // was written, while a name with a semicolon, a parenthesis or a comment mark is refused.
    struct {
        const char* valor;  // nullptr: NULL
        const char* esperado;  // nullptr: refused
    } casos[] = {
        {nullptr, "Korvu_Ven.SQ_Pedido"},
        {"  ", "Korvu_Ven.SQ_Pedido"},
        {"KORVU_VEN.SQ_PEDIDO_FILIAL", "KORVU_VEN.SQ_PEDIDO_FILIAL"},
        {"SQ_PEDIDO.NEXTVAL FROM DUAL; DELETE FROM KORVU_VEN.PEDIDO --", nullptr},
        {"SQ_PEDIDO) --", nullptr},
    };
    for (const auto& c : casos) {
        // The trace needs a real text, and the first row's value is a null pointer.
        SCOPED_TRACE(c.valor ? c.valor : "NULL");
        // The value is pasted between quotes, so a new row must not contain a single quote. NULL
        // goes in without quotes, otherwise it would be stored as a four-letter word.
        b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET SQ_PEDIDO = %1 WHERE CODIGO_EMPRESA = 1")
                      .arg(c.valor ? QStringLiteral("'") + QString::fromUtf8(c.valor) + QStringLiteral("'") : QStringLiteral("NULL")));
        if (c.esperado) {
            EXPECT_EQ(Pedido::SequenciaPedido(1), QString::fromUtf8(c.esperado));
        } else {
            // A refusal must arrive as an Exception. If the call returns, ADD_FAILURE marks the
            // row and the loop goes on to the next one.
            try {
                Pedido::SequenciaPedido(1);
                ADD_FAILURE() << "aceitou";
            } catch (const Exception& e) {
                // Only a fragment of the message is compared, enough to tell this refusal from a
                // database error raised by the altered statement.
                EXPECT_TRUE(e.Message.contains(QStringLiteral("não é um nome válido"))) << e.Message.toStdString();
            }
        }
    }
    // The loop leaves the last refused name in the parameter, so a valid one must be put back
    // before TPedidoNovo asks for its key.
    b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET SQ_PEDIDO = 'KORVU_VEN.SQ_PEDIDO_FILIAL' WHERE CODIGO_EMPRESA = 1"));
    TPedidoNovo p;
    // First value after 7000: NovoPedido draws from the configured sequence and not just reports
    // its name.
    EXPECT_EQ(p.chave, 7001);
}

// The checks of a post, one row per rule: what the row changes of the accepted order, the entry
// form's state, the answer to the duplicate question, and the message (empty: accepted).
struct TCasoVerificacao {
    const char* nome;
    // Runs after the order is created, so it may change the database, the order or both.
    // VerificaPedido must therefore read the parameters when it checks, not when the order starts.
    std::function<void(TBase&, TPedidoNovo&)> prepara;
    Pedido::TEstadoDigitacao estado;
    // Only customer 4201 has an order on the clock's day, so the rows that switch to customer 4202
    // or 4203 carry 0 here.
    int resposta;  // 0: no question expected
    // Empty does not mean accepted when the answer is mrNo: that row is refused by the user's own
    // answer, with no message to compare.
    const char* mensagem;
};

// The entry state with its default values, for the rows where neither the team nor the region
// filter takes part.
const Pedido::TEstadoDigitacao kSemFiltro{};
// Builds a state with the given filter: "E" checks the user's sales teams, "R" the agent's region.
// With visualizar at 1 the region check lets through a user without that region; with 0 it
// refuses.
Pedido::TEstadoDigitacao filtro(const char* f, int visualizar = 1)
{
    Pedido::TEstadoDigitacao e;
    e.FiltroDigitacao = QString::fromLatin1(f);
    e.VisualizarPedidos = visualizar;
    return e;
}

// For rows that check the accepted order as it stands.
void nada(TBase&, TPedidoNovo&) {}

TEST(PedidoDevolucao, VerificacoesAntesDeGravar)
{
    // The rows also fix the order of the checks. Their answer must have been used up even when a
    // later rule refuses, so for customer 4201 the question of the repeated date comes before the
    // checks of region, team, category, table, condition, kind of payment and section.
    const std::vector<TCasoVerificacao> casos = {
        {"aceito depois de confirmar a data repetida", nada, kSemFiltro, mrYes, ""},
        {"data repetida recusada", nada, kSemFiltro, mrNo, ""},
        {"cliente bloqueado pela última entrada", [](TBase&, TPedidoNovo& p) { p.define("CODIGO_CLIENTE", 4202); }, kSemFiltro, 0,
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"cliente liberado pela última entrada",
         [](TBase& b, TPedidoNovo& p) {
             // The most recent entry decides: this one of type D releases customer 4202, whom the
             // row above finds blocked.
             b.db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES (4202, '2026-12-10', 'D')"));
             p.define("CODIGO_CLIENTE", 4202);
         },
         kSemFiltro, 0, ""},
        {"cliente de outro representante", [](TBase&, TPedidoNovo& p) { p.define("CODIGO_CLIENTE", 4203); }, kSemFiltro, 0,
         "Esse Cliente não é desse Representante!"},
        {"cliente sem região",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 4201")); },
         kSemFiltro, mrYes,
         " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma região \n"
         " na tela de seleção de pedidos."},
        {"equipe do usuário única, tomada sem ser informada", nada, filtro("E"), mrYes, ""},
        {"equipe informada que não é do usuário", [](TBase&, TPedidoNovo& p) { p.define("CODIGO_EQUIPE_VENDA", 2); }, filtro("E"), mrYes,
         "O usuário \"KORVU\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a equipe de venda não existe.\n\n"
         "Informe uma Equipe de Venda válida!"},
        {"usuário em duas equipes, sem equipe informada",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.EQUIPE_VENDA_USUARIO VALUES (4202, 'KORVU')")); },
         filtro("E"), mrYes,
         "O usuário \"KORVU\" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."},
        {"usuário em duas equipes, com a equipe informada",
         [](TBase& b, TPedidoNovo& p) {
             // Puts the user in a second team. Key 4202 is the team with code 2, the same code
             // that is refused above while the user belongs to one team only.
             b.db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.EQUIPE_VENDA_USUARIO VALUES (4202, 'KORVU')"));
             // With two teams the check cannot choose by itself, so the code has to be given. With
             // one team it is taken without being asked for.
             p.define("CODIGO_EQUIPE_VENDA", 2);
         },
         filtro("E"), mrYes, ""},
        {"usuário sem equipe",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("DELETE FROM KORVU_VEN.EQUIPE_VENDA_USUARIO")); }, filtro("E"), mrYes,
         "O usuário \"KORVU\" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."},
        {"usuário parecido não é o usuário",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.EQUIPE_VENDA_USUARIO SET USERNAME = 'KORVU%'")); },
         filtro("E"), mrYes,
         "O usuário \"KORVU\" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."},
        {"categoria só do cliente, filtro do representante", [](TBase&, TPedidoNovo& p) { p.define("SEQUENCIAL_CATEGORIA_PEDIDO", 4203); },
         kSemFiltro, mrYes, "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"categoria só do cliente, filtro do cliente",
         [](TBase& b, TPedidoNovo& p) {
             // Value 1 checks the category against the customer instead of the representative.
             // Category 4203, refused in the row before, is now accepted, and 4201 is refused in
             // the row after.
             b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
             p.define("SEQUENCIAL_CATEGORIA_PEDIDO", 4203);
         },
         kSemFiltro, mrYes, ""},
        {"categoria só do representante, filtro do cliente",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1")); },
         kSemFiltro, mrYes, "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"categoria só do cliente, filtro 2",
         [](TBase& b, TPedidoNovo& p) {
             // Value 2 accepts a category of either the customer or the representative, so the
             // customer's 4203 passes.
             b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2 WHERE CODIGO_EMPRESA = 1"));
             p.define("SEQUENCIAL_CATEGORIA_PEDIDO", 4203);
         },
         kSemFiltro, mrYes, ""},
        {"categoria só do representante, filtro 3",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3 WHERE CODIGO_EMPRESA = 1")); },
         kSemFiltro, mrYes, ""},
        {"categoria de outra empresa, filtro 2",
         [](TBase& b, TPedidoNovo& p) {
             // The wider filter still respects the company: category 4202 is of another one and is
             // refused even with value 2.
             b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2 WHERE CODIGO_EMPRESA = 1"));
             p.define("SEQUENCIAL_CATEGORIA_PEDIDO", 4202);
         },
         kSemFiltro, mrYes, "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"tabela de outro representante", [](TBase&, TPedidoNovo& p) { p.define("NUMERO_TABELA", 20); }, kSemFiltro, mrYes,
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"tabela de outro representante, botão da tabela desabilitado",
         [](TBase&, TPedidoNovo& p) { p.define("NUMERO_TABELA", 20); },
         [] {
             // The lambda is called on the spot, because the row needs a finished state that
             // differs from the default in a single field.
             Pedido::TEstadoDigitacao e;
             // With the table's button disabled, table 20 of another representative is accepted,
             // though it is refused in the row above. Its key must still be looked up.
             e.TabelaPrecoHabilitada = false;
             return e;
         }(),
         mrYes, ""},
        {"tabela descentralizada de outra empresa",
         [](TBase& b, TPedidoNovo&) {
             // Both changes belong together: the parameter makes the table's company count, and
             // the second statement moves table 4201, the order's number 10, to company 2 while
             // the order stays in company 1.
             b.db.Exec(QStringLiteral("UPDATE KORVU_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 1;"
                                      "UPDATE KORVU_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TABELA_PRECO = 4201"));
         },
         kSemFiltro, mrYes, "Essa Tabela de Preço não pertence a este Representante!"},
        {"condição não autorizada para a situação do cliente", [](TBase&, TPedidoNovo& p) { p.define("CODIGO_CONDICAO_PAGAMENTO", 90); },
         kSemFiltro, mrYes, "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"espécie de outro representante", [](TBase&, TPedidoNovo& p) { p.define("ID_ESPECIE_COBRANCA", 4202); }, kSemFiltro, mrYes,
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"espécie fora das do cliente",
         nada,
         [] {
             // The order keeps kind 4201, which passes the representative's check in the other
             // rows. Only this flag adds the check against the customer's own kinds.
             Pedido::TEstadoDigitacao e;
             e.EspeciePagamentoCliente = true;
             return e;
         }(),
         mrYes, "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"agente da região do usuário", nada, filtro("R", 0), mrYes, ""},
        {"agente de região que não é do usuário",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.REGIAO_USUARIO")); }, filtro("R", 0), mrYes,
         "Este não é um agente válido! "},
        {"agente de região que não é do usuário, usuário que vê todos",
         [](TBase& b, TPedidoNovo&) { b.db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.REGIAO_USUARIO")); }, filtro("R", 1), mrYes, ""},
        {"seção de outro cliente", [](TBase&, TPedidoNovo& p) { p.define("ID_SECAO_COMERCIAL", 4202); }, kSemFiltro, mrYes,
         "Seção inválida para o cliente informado !"},
        {"seção do cliente", [](TBase&, TPedidoNovo& p) { p.define("ID_SECAO_COMERCIAL", 4201); }, kSemFiltro, mrYes, ""},
    };
    for (const TCasoVerificacao& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database and a new order for each row, so no row has to undo its changes and the
        // order's key is 4301 every time.
        TBase b;
        TPedidoNovo p;
        c.prepara(b, p);
        // The answer has to be queued before VerificaPedido runs, since the question is asked
        // inside it.
        if (c.resposta)
            b.dialogos.Answer(c.resposta);
        // A row is accepted only with no message and an answer other than mrNo. The first row
        // (empty, mrYes) gives true, the second (empty, mrNo) gives false.
        const bool esperaAceite = !*c.mensagem && c.resposta != mrNo;
        bool aceito = true;
        // A refusal comes as EAbort, after its message was shown. Another kind of exception is not
        // caught and fails the test.
        try {
            Pedido::VerificaPedido(p.Q_Pedido, c.estado);
        } catch (const EAbort&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, esperaAceite);
        // An answer left in the queue means the check stopped before reaching the question.
        EXPECT_EQ(b.dialogos.PendingAnswers(), 0) << "a pergunta da data repetida não foi feita";
        if (*c.mensagem) {
            // The last dialog is compared, because in most refused rows the question came first
            // and the message after it.
            EXPECT_EQ(b.dialogos.Last().Text, QString::fromUtf8(c.mensagem));
        }
        // A refused post leaves the row in insertion with the user's values.
        EXPECT_EQ(p.Q_Pedido.State(), dsInsert);
        if (aceito) {
            // An accepted check leaves exactly one row with the order's key under CHAVE 0 in this
            // temporary table.
            EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM temp.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = %1").arg(p.chave)), 1);
            // The key must follow the number in the order, so the row that ends with table 20
            // expects that table's key and not 4201.
            EXPECT_EQ(p.valor("SEQUENCIAL_TABELA_PRECO").toString(),
                      b.db.Scalar(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVU_VEN.TABELA_PRECO WHERE NUMERO_TABELA = %1")
                                      .arg(p.valor("NUMERO_TABELA").toInt())));
            // TPedidoNovo does not set the region. Both customers accepted in the table, 4201 and
            // 4202, lead to region 4201.
            EXPECT_EQ(p.valor("SEQUENCIAL_REGIAO_VENDA").toInt(), 4201);
            EXPECT_EQ(p.valor("FORMA_PEDIDO").toString(), QStringLiteral("N"));
        }
    }
}

TEST(PedidoDevolucao, GravaEDescarta)
{
    TBase b;
    // Keeps the list of keys rather than a count, so that losing one order while leaving another
    // behind would also show.
    const QString antes = b.db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM KORVU_VEN.PEDIDO"));
    TPedidoNovo p;
    p.define("ID_SECAO_COMERCIAL", 4201);
    // Bom Preço already has an order on this day, so the check asks before it accepts.
    b.dialogos.Answer(mrYes);
    // Runs before Post, while the row can still receive the keys and values that the check fills
    // in.
    Pedido::VerificaPedido(p.Q_Pedido, kSemFiltro);
    p.Q_Pedido.Post();
    // Post only closes the edit of the row; ApplyUpdates sends it to the database, where the next
    // query looks for it.
    p.Q_Pedido.ApplyUpdates();
    // Besides the terms given, the stored row must carry values this test never set, such as
    // PEDIDO_CLIENTE = 'S/N' and DESCONTO_ESPECIAL = 0.
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4301 AND NUMERO_PEDIDO = 4301"
                                 " AND CODIGO_CLIENTE = 4201 AND CODIGO_REPRESENTANTE = 4201 AND SEQUENCIAL_TABELA_PRECO = 4201"
                                 " AND SEQUENCIAL_CONDICAO_PAGAMENTO = 4201 AND ID_SECAO_COMERCIAL = 4201 AND PEDIDO_CLIENTE = 'S/N'"
                                 " AND DESCONTO_ESPECIAL = 0 AND SITUACAO = 'A' AND MERCADO = 'I' AND USUARIO_DIGITACAO = 'KORVU'")),
              1);
    // The record reads it back with its terms' names.
    TQuery leitura;
    TUpdateSQL upd;
    // A second query prepared in the same way, so the values come from the database and not from
    // the row still held by p.
    Pedido::Prepara(leitura, upd);
    leitura.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = 4301;
    leitura.Open();
    // Stops the test here when the order is not found, since the lines below read fields of its
    // row.
    ASSERT_EQ(leitura.RecordCount(), 1);
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).AsString(), QStringLiteral("Mercado Bom Preço Ltda"));
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO")).AsString(), QStringLiteral("Tabela Sul 2026"));
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")).AsString(), QStringLiteral("28 dias"));
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("PEDIDO_MINIMO")).AsFloat(), 500.0);

    // Discarded, the order leaves nothing behind: neither its row nor its occurrence.
    Pedido::DescartaPedido(4301);
    // The order was already stored when it was discarded, so the list must be back to what it was
    // before, with the other orders untouched.
    EXPECT_EQ(b.db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM KORVU_VEN.PEDIDO")), antes);
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.OCORRENCIA_PEDIDO")), 0);
}

}  // namespace
