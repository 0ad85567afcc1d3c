// The receivables settlement on the demo database: how a line is priced and checked, the work
// table of the connection, the bank movement and the settlement without money movement, and the
// review's removal and cancelling, with the titles' open values read from the database routine.
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "shared/U_KORVU.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"
#include "ConversaoTeste.h"
#include "platform/data/TEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace LiquidacaoReceber;

// Amounts are written as text with a dot before the cents and go straight to Currency, so a case
// such as "100.33" is not first turned into a double by the test.
Currency R(const char* v) { return Currency::Parse(QString::fromLatin1(v)); }

// ---------------------------------------------------------------- line values (pure rules)

struct TCasoLinha {
    const char* nome;
    TTituloPrecificado titulo;
    TParametrosBaixa parametros;
    QDate data;
    // True asks for the line of a whole goods return and also picks the other set of expectations
    // in the loop: net zero, and an account only on the discount that holds an amount.
    bool integral;
    // Expected increase 1, increase 2, discount 1 and discount 2, in that order. They go through R
    // like the inputs, so "0" is compared as a zero Currency.
    const char *a1, *a2, *d1, *d2;
};

// The eight flags are positional, in pairs: fine and interest for increase 1, the same for
// increase 2, then discount until the date and rebate for discount 1, the same for discount 2. So
// (true, false, false, true, ...) sends the fine to increase 1 and the interest to increase 2.
TParametrosBaixa parametros(bool a1Multa, bool a1Mora, bool a2Multa, bool a2Mora, bool d1Ate, bool d1Abat, bool d2Ate, bool d2Abat)
{
    TParametrosBaixa p;
    // The four accounts are filled whatever the flags say. An empty account in a priced line
    // therefore comes from ValoresLinha and not from missing parameters, which is what the
    // whole-return cases check.
    p.contaAcrescimo1 = QStringLiteral("3.1.01.002");
    p.contaAcrescimo2 = QStringLiteral("3.1.01.001");
    p.contaDesconto1 = QStringLiteral("4.1.02.001");
    p.contaDesconto2 = QStringLiteral("4.1.02.002");
    p.acrescimo1Multa = a1Multa;
    p.acrescimo1Mora = a1Mora;
    p.acrescimo2Multa = a2Multa;
    p.acrescimo2Mora = a2Mora;
    p.desconto1DescontoAte = d1Ate;
    p.desconto1Abatimento = d1Abat;
    p.desconto2DescontoAte = d2Ate;
    p.desconto2Abatimento = d2Abat;
    return p;
}

// The open value is given with the rebate already taken off, and the rebate is passed beside it
// for information: 1.000,00 less 20,00 goes in as "980.00" and "20.00". An empty QDate stands for
// a title without a discount date.
TTituloPrecificado titulo(const char* aberto, const char* multa, const char* mora, int dias, const char* pct, const QDate& ate,
                          const char* abatimento)
{
    TTituloPrecificado t;
    t.valorAberto = R(aberto);
    // The updated value is the open value plus the charges: 1.000,00 + 2,00 + 1,50 = 1.003,50. The
    // rebate is not subtracted here, since the open value already leaves it out.
    t.valorAtualizado = R(aberto) + R(multa) + R(mora);
    t.multa = R(multa);
    t.mora = R(mora);
    // Zero days late must switch the charges off by itself: one case passes a fine of 2,00 and
    // interest of 1,50 with 0 days and expects no increase, though each flag for them is set.
    t.diasAtraso = dias;
    t.percentualDescontoAte = R(pct);
    t.dataDesconto = ate;
    t.abatimento = R(abatimento);
    return t;
}

// Serves both as the settlement date and as the discount date, which tests the limit: on the same
// day the 5 % is still granted, and with addDays(1) it is gone.
const QDate kDia(2026, 12, 16);

// Runs each row of the table through ValoresLinha with no database behind it. A row reads as
// title, parameters, settlement date, whole return or not, and the four expected amounts.
TEST(LiquidacaoReceberLinha, ValoresDaLinhaPorParametro)
{
    // The discount is a percentage of the open value, rounded to the cent: 5 % of 980,00 is 49,00;
    // 1,5 % of 100,33 is 1,50495 and stays 1,50; 0,5 % of 1,00 is half a cent and becomes 0,01.
    const TCasoLinha casos[] = {
        {"atrasado: multa no acréscimo 1, juros no acréscimo 2", titulo("1000.00", "2.00", "1.50", 10, "0", {}, "0"),
         parametros(true, false, false, true, false, false, false, false), kDia, false, "2.00", "1.50", "0", "0"},
        {"em dia: nada de multa e juros, quaisquer os parâmetros", titulo("1000.00", "2.00", "1.50", 0, "0", {}, "0"),
         parametros(true, true, true, true, false, false, false, false), kDia, false, "0", "0", "0", "0"},
        {"multa e juros no mesmo acréscimo somam", titulo("1000.00", "2.00", "1.50", 3, "0", {}, "0"),
         parametros(true, true, false, false, false, false, false, false), kDia, false, "3.50", "0", "0", "0"},
        {"desconto de 5% até a data do desconto", titulo("1000.00", "0", "0", 0, "5", kDia, "0"),
         parametros(false, false, false, false, true, false, false, false), kDia, false, "0", "0", "50.00", "0"},
        {"um dia depois da data do desconto, nenhum", titulo("1000.00", "0", "0", 0, "5", kDia, "0"),
         parametros(false, false, false, false, true, false, false, false), kDia.addDays(1), false, "0", "0", "0", "0"},
        {"sem data de desconto, nenhum desconto", titulo("1000.00", "0", "0", 0, "5", {}, "0"),
         parametros(false, false, false, false, true, false, true, false), kDia, false, "0", "0", "0", "0"},
        // The open value already has the rebate off (1.000,00 - 20,00 = 980,00): it does not come
        // off again as a discount, whatever the parameters say.
        {"abatimento já fora do valor aberto: não volta como desconto", titulo("980.00", "0", "0", 0, "5", kDia, "20.00"),
         parametros(false, false, false, false, true, true, false, false), kDia.addDays(1), false, "0", "0", "0", "0"},
        {"3.200,00 com abatimento de 20,00: 3.180,00 na linha", titulo("3180.00", "0", "0", 0, "0", {}, "20.00"),
         parametros(false, false, false, false, false, true, false, true), kDia, false, "0", "0", "0", "0"},
        {"abatimento e desconto até a data: só o desconto", titulo("980.00", "0", "0", 0, "5", kDia, "20.00"),
         parametros(false, false, false, false, true, true, false, false), kDia, false, "0", "0", "49.00", "0"},
        {"desconto arredondado ao centavo", titulo("100.33", "0", "0", 0, "1.5", kDia, "0"),
         parametros(false, false, false, false, false, false, true, false), kDia, false, "0", "0", "0", "1.50"},
        {"meio centavo arredonda para cima", titulo("1.00", "0", "0", 0, "0.5", kDia, "0"),
         parametros(false, false, false, false, true, false, false, false), kDia, false, "0", "0", "0.01", "0"},
        // The goods came back whole: the 1.000,00 still open is the return's rebate, on the
        // discount that takes the rebate (the first when both do), and nothing of fine or interest.
        {"devolução integral: o aberto como abatimento da devolução", titulo("1000.00", "2.00", "1.50", 10, "5", kDia, "20.00"),
         parametros(true, true, true, true, true, true, true, true), kDia, true, "0", "0", "1000.00", "0"},
        {"devolução integral com o abatimento no desconto 2", titulo("1000.00", "2.00", "1.50", 10, "5", kDia, "20.00"),
         parametros(true, true, true, true, true, false, true, true), kDia, true, "0", "0", "0", "1000.00"},
    };
    for (const TCasoLinha& c : casos) {
        // Adds the case's name to the failures reported in this turn of the loop. The EXPECT
        // checks do not stop the test, so the rows after a failing one still run.
        SCOPED_TRACE(c.nome);
        const TLinhaBaixa l = ValoresLinha(c.titulo, c.parametros, c.data, c.integral);
        EXPECT_EQ(l.acrescimo1, R(c.a1));
        EXPECT_EQ(l.acrescimo2, R(c.a2));
        EXPECT_EQ(l.desconto1, R(c.d1));
        EXPECT_EQ(l.desconto2, R(c.d2));
        if (c.integral) {
            EXPECT_EQ(l.bruto, c.titulo.valorAberto);
            // The discount equals the gross, 1.000,00 less 1.000,00, so nothing is received
            // although the title is settled.
            EXPECT_EQ(l.liquido, Currency());
            // Only the discount of the rebate carries its account.
            EXPECT_TRUE(l.contaAcrescimo1.isEmpty() && l.contaAcrescimo2.isEmpty());
            EXPECT_EQ(l.contaDesconto1, l.desconto1.IsZero() ? QString() : QStringLiteral("4.1.02.001"));
            EXPECT_EQ(l.contaDesconto2, l.desconto2.IsZero() ? QString() : QStringLiteral("4.1.02.002"));
        } else {
            // Net as the line dialog would show it: gross plus increases less discounts.
            EXPECT_EQ(l.bruto, c.titulo.valorAberto);
            // For the late title this is 1.000,00 + 2,00 + 1,50 = 1.003,50; for the one with 5 %
            // on 980,00 it is 980,00 - 49,00 = 931,00.
            EXPECT_EQ(l.liquido, l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2);
        }
    }
}

// AtualizaValor works in both directions and the flag says which side was typed: true derives the
// net from the gross, false derives the gross from the net. Increases and discounts stay as they
// are in both.
TEST(LiquidacaoReceberLinha, BrutoOuLiquidoDigitado)
{
    TLinhaBaixa l;
    l.bruto = R("1000.00");
    l.acrescimo1 = R("20.00");
    l.acrescimo2 = R("5.00");
    l.desconto1 = R("50.00");
    AtualizaValor(l, true);
    // 1.000,00 + 20,00 + 5,00 - 50,00 = 975,00.
    EXPECT_EQ(l.liquido, R("975.00"));
    l.liquido = R("1000.00");
    AtualizaValor(l, false);
    // The same sum turned round: 1.000,00 - 20,00 - 5,00 + 50,00 = 1.025,00. The increases come
    // off the typed net and the discount goes back on.
    EXPECT_EQ(l.bruto, R("1025.00"));
}

// VerificaLinha answers with a message rather than an exception. The row with -10,00 has no
// account either and must get the message about the negative value, so the sign has to be looked
// at before the account is asked for.
TEST(LiquidacaoReceberLinha, ValoresNegativosEContasExigidas)
{
    struct {
        const char* nome;
        const char* a1;
        const char* conta1;
        const char* d2;
        // Account of discount 2. The rows vary increase 1 and discount 2 alone; increase 2 and
        // discount 1 stay at zero without an account, which the accepted rows show to be allowed.
        const char* conta4;
        // Empty text means the line is accepted.
        const char* esperado;
    } casos[] = {
        {"acréscimo de 0,01 sem conta", "0.01", "", "0", "", "Falta Conta Acréscimo 1 !"},
        {"acréscimo com conta", "0.01", "3.1.01.002", "0", "", ""},
        {"acréscimo negativo recusado (não passa como desconto sem conta)", "-10.00", "", "0", "", "Valor negativo não é permitido: Acréscimo 1 -10,00 !"},
        {"desconto 2 sem conta", "0", "", "3.00", "", "Falta Conta Desconto 2 !"},
        {"zero não pede conta", "0", "", "0", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaBaixa l;
        l.bruto = R("100.00");
        l.acrescimo1 = R(c.a1);
        l.contaAcrescimo1 = QString::fromLatin1(c.conta1);
        l.desconto2 = R(c.d2);
        l.contaDesconto2 = QString::fromLatin1(c.conta4);
        // Brings the net into line with the amounts before the check, for example 100,00 + 0,01 =
        // 100,01, so that a refusal comes from the sign or the account and not from a net that
        // does not add up.
        AtualizaValor(l, true);
        EXPECT_EQ(VerificaLinha(l), QString::fromUtf8(c.esperado));
    }
}

// The letter of the settlement type decides where the settlement goes. D, F and N share the
// destination without money movement and are the letters here that settle one title at a time; an
// unknown letter or an empty one gives Invalido and not a default destination.
TEST(LiquidacaoReceberLinha, DestinoPorTipo)
{
    const struct { const char* tipo; TDestinoBaixa destino; bool umTitulo; } casos[] = {
        {"B", TDestinoBaixa::Banco, false},     {"C", TDestinoBaixa::Cheque, false},      {"V", TDestinoBaixa::Conversao, false},
        {"D", TDestinoBaixa::SemMovimento, true}, {"F", TDestinoBaixa::SemMovimento, true}, {"N", TDestinoBaixa::SemMovimento, true},
        {"X", TDestinoBaixa::Invalido, false},  {"", TDestinoBaixa::Invalido, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(DestinoBaixa(QString::fromLatin1(c.tipo)), c.destino);
        EXPECT_EQ(BaixaDeUmTitulo(QString::fromLatin1(c.tipo)), c.umTitulo);
    }
}

// ---------------------------------------------------------------- writes on the demo database

class LiquidacaoReceberBanco : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each has a TestDatabase of its own.
    // The tests rely on this: they expect the demo titles to be open again at their start, 3601
    // with 1.850,00 and 3604 with 3.200,00.
    TestDatabase db;

    // Asks the database routine instead of adding up settlement rows, so a test sees the value the
    // database itself works with. The date passed lies far after the settlement dates used here.
    Currency aberto(int titulo)
    {
        return Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_aberto(%1, '9999-12-31')").arg(titulo)));
    }
    // For counts. toInt gives 0 for text that is not a whole number, so a query that can return an
    // amount such as 3705.55 should be compared as text instead.
    int conta(const QString& sql) { return db.Scalar(sql).toInt(); }

    // A prepared line with the title's open value as gross and net, and the given increase.
    void prepara(int titulo, int tipo, const char* liquido, const char* acrescimo1 = "0", const char* conta1 = "3.1.01.002")
    {
        TLinhaTrabalho l;
        l.titulo = titulo;
        l.tipoBaixa = tipo;
        l.data = QDate(2026, 12, 16);
        // The gross is worked back from the net: prepara(3602, 11, "1855.55", "5.55") gives
        // 1.855,55 - 5,55 = 1.850,00, the open value of the title. That keeps net = gross +
        // increase, which the writers check.
        l.valores.bruto = R(liquido) - R(acrescimo1);
        l.valores.acrescimo1 = R(acrescimo1);
        l.valores.contaAcrescimo1 = QString::fromLatin1(conta1);
        l.valores.liquido = R(liquido);
        // Adds to the work table without emptying it, so several calls build one settlement of
        // several titles. Call LimpaTrabalho between settlements when the earlier lines must not
        // be taken again.
        GravaLinhaTrabalho(l, 1);
    }

    // The heading of the bank movement and nothing more. Its amount and company are not given
    // here; the tests find them in the written row, the amount being the sum of the prepared nets.
    TMovimentoRecebimento movimento()
    {
        TMovimentoRecebimento m;
        m.contaCorrente = 2404;
        m.data = QDate(2026, 12, 16);
        m.historico = 3701;
        m.especie = QStringLiteral("DEP");
        m.documento = QStringLiteral("DIVERSOS");
        return m;
    }

    // Puts three row counts and the received value and date of the titles into one text, to be
    // compared before and after. IFNULL is needed because in SQLite joining a NULL gives NULL,
    // which GROUP_CONCAT skips: an unsettled title would drop out of the text. Cheques and
    // conversions are not counted here; gravadoCheques covers the cheques.
    QString fotografia()
    {
        return db.Scalar(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO) || '/' || (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO)"
            " || '/' || (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA) || '/' ||"
            " (SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || IFNULL(VALOR_RECEBIDO, '') || ':' || IFNULL(DATA_BAIXA, ''))"
            "  FROM KORVU_FIN.TITULO_RECEBER)"));
    }
};

TEST_F(LiquidacaoReceberBanco, TabelaDeTrabalhoEDaConexao)
{
    // The work table has to be in the connection's temporary schema and, by the next check, absent
    // from the database's own. A table in the database file would show one workstation's lines to
    // another.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = 'WORK_RECEBIMENTO'")),
              QStringLiteral("1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'WORK_RECEBIMENTO'")), QStringLiteral("0"));
    prepara(3601, 11, "1850.00");
    // Another workstation on the same database has a work table of its own, empty.
    TEngine* outra = suitedb::Open(db.Folder());
    // Counted while the first connection holds the line of 3601. Zero here and one below show that
    // the two tables are separate and that closing the second connection leaves the first one's
    // line alone.
    EXPECT_EQ(suitedb::QueryValue(outra, QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")).toInt(), 0);
    suitedb::Close(outra);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 1);
    // Emptying it is no data definition: an open transaction stays open.
    db.Database().StartTransaction();
    LimpaTrabalho();
    EXPECT_TRUE(db.Database().InTransaction());
    db.Database().Rollback();
}

TEST_F(LiquidacaoReceberBanco, MovimentoDeDoisTitulos)
{
    EXPECT_EQ(aberto(3601), R("1850.00"));
    prepara(3601, 11, "1850.00");
    prepara(3602, 11, "1855.55", "5.55");
    // With false the writer begins and ends its own transaction, hence the check on the next line
    // that none is left open.
    const qint64 chave = GravaMovimentoRecebimento(movimento(), false);
    EXPECT_FALSE(db.Database().InTransaction());
    // The movement is worth the sum of the nets, 1.850,00 + 1.855,55 = 3.705,55, and takes its
    // company from the titles.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || CODIGO_EMPRESA || '|' || ORIGEM || '|' || DOCUMENTO || '|' || SUBSTR(DATA, 1, 10)"
                                       " FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)),
              QStringLiteral("3705.55|1|R|DIVERSOS|2026-12-16"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)), 2);
    // The increase keeps its account code; the zero amounts none.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(CONTA_ACRESCIMO1, '-') || '|' || IFNULL(CONTA_DESCONTO1, '-') FROM KORVU_FIN.RECEBIMENTO_TITULO"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3602")),
              QStringLiteral("3702|-"));
    EXPECT_EQ(aberto(3601), Currency());
    // The gross settles the title and not the net: 1.855,55 came in, but the 5,55 is an increase
    // on top, so the open value is zero and not -5,55.
    EXPECT_EQ(aberto(3602), Currency());
    // The title's received value, unlike its open value, follows the net and includes the
    // increase.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_RECEBIDO || '|' || DATA_BAIXA || '|' || CODIGO_TIPO_BAIXA FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3602")),
              QStringLiteral("1855.55|2026-12-16|11"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER IN (3601, 3602)")), 0);
    // Both lines stay in the work table after the write and now carry the key of the movement they
    // became.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)), 2);
}

TEST_F(LiquidacaoReceberBanco, RecusasNadaEscrevem)
{
    // Taken once before the loop. Since no case may write anything, the same text serves for all
    // of them.
    const QString antes = fotografia();
    struct {
        const char* nome;
        // Bears the same name as the fixture's method. Inside the lambdas that capture this,
        // prepara(...) is the method.
        std::function<void()> prepara;
        const char* mensagem;
    } casos[] = {
        {"sem linhas", [] {}, "Nenhum título a liquidar !"},
        {"títulos de duas empresas", [this] { prepara(3601, 11, "1850.00"); prepara(3611, 11, "890.00"); },
         "Um movimento bancário é de uma só empresa; os títulos selecionados são de mais de uma (empresa 1: 36010/1; empresa 4: 36110)."
         " Liquide os títulos de cada empresa em separado."},
        {"desconto negativo", [this] {
             TLinhaTrabalho l;
             l.titulo = 3601;
             l.tipoBaixa = 11;
             l.data = QDate(2026, 12, 16);
             l.valores.bruto = R("1850.00");
             l.valores.desconto1 = R("-10.00");
             // 1.850,00 - (-10,00) = 1.860,00: the line adds up, so the negative sign is the one
             // thing left to refuse. With a net of 1.850,00 two rules would be broken and the case
             // would not show which one answered.
             l.valores.liquido = R("1860.00");
             GravaLinhaTrabalho(l, 1);
         },
         "Título 36010/1: Valor negativo não é permitido: Desconto 1 -10,00 !"},
        // What the write checks against the title and the register, whoever prepared the line.
        {"bruto acima do aberto", [this] { prepara(3601, 11, "1900.00"); },
         "O título 36010/1 tem 1.850,00 em aberto, menos que o bruto de 1.900,00 desta liquidação (outro usuário já o liquidou):"
         " nada foi gravado. Prepare a linha do título de novo."},
        {"líquido que não segue dos valores", [this] {
             TLinhaTrabalho l;
             l.titulo = 3601;
             l.tipoBaixa = 11;
             l.data = QDate(2026, 12, 16);
             l.valores.bruto = R("1850.00");
             // No discount explains the missing 50,00, so the line must be refused with the net it
             // should have had, 1.850,00.
             l.valores.liquido = R("1800.00");
             GravaLinhaTrabalho(l, 1);
         },
         "Título 36010/1: o líquido 1.800,00 não confere com o bruto mais os acréscimos menos os descontos (1.850,00)."
         " Abra a linha e confira os valores."},
        {"data vazia dos campos de data (1899)", [this] {
             TLinhaTrabalho l;
             l.titulo = 3601;
             l.tipoBaixa = 11;
             l.data = QDate(1899, 12, 30);
             l.valores.bruto = l.valores.liquido = R("1850.00");
             GravaLinhaTrabalho(l, 1);
         },
         "Título 36010/1: a data da liquidação (30/12/1899) deve estar entre 01/01/1900 e 31/12/2099. Corrija a data."},
        {"tipo de baixa que não existe", [this] { prepara(3601, 99, "1850.00"); },
         "Título 36010/1: o tipo de baixa 99 não existe. Escolha um tipo de baixa cadastrado."},
        {"movimento sem valor", [this] { prepara(3601, 11, "0"); },
         "O movimento bancário ficaria sem valor (a soma dos líquidos é zero): nada foi gravado. Confira os valores das linhas."},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The refused lines of the case before are still in the work table and would join this
        // one. The first case also needs it empty to get the message about having no titles.
        LimpaTrabalho();
        c.prepara();
        try {
            GravaMovimentoRecebimento(movimento(), false);
            // Reached when the write did not throw. Without it an accepted line would pass
            // unnoticed, because the comparison of the message stands in the catch.
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(fotografia(), antes);
        // The refusal must also end the transaction the writer began; one left open would swallow
        // the writes of the next case.
        EXPECT_FALSE(db.Database().InTransaction());
    }
}

// A line of nothing (gross and net zero) is refused by every writer inside its transaction,
// naming the title and what it still owes, with nothing written: the bank movement, the
// pre-dated cheques, the conversion, the settlements without money movement (cash, payroll,
// cancellation) and the goods return's. The goods came back whole: the open value is the
// return's rebate (gross 3.200,00, discount 3.200,00, net 0), which settles the title. A title
// that owes nothing takes a zero line.
TEST_F(LiquidacaoReceberBanco, LinhaDeValorZeroRecusadaPorTodosOsEscritores)
{
    // Builds the expected message from the title's printed number and its open value. The number
    // is not the key: 3602 is 36010/2 and 3604 is 36030/1.
    const auto zero = [](const char* numero, const char* aberto) {
        return QStringLiteral("Título %1: uma liquidação de valor zero não liquida o título, que tem %2 em aberto: nada foi gravado."
                              " Informe o valor recebido ou retire o título da liquidação.")
            .arg(QString::fromLatin1(numero), QString::fromLatin1(aberto));
    };
    // Gives the conversion a title to convert into. Company, customer and kind are copied from
    // 3601, so the new title belongs to the same customer as the converted ones, and its number is
    // its key as text.
    const auto novoTitulo = [this](int chave, const char* valor) {
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                               " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
                               " SELECT %1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, '%1', %2, '2026-12-16', '2027-01-15',"
                               " SEQUENCIAL_ESPECIE_TITULO, 'D' FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601")
                    .arg(chave)
                    .arg(QLatin1String(valor)));
    };
    struct {
        const char* nome;
        std::function<void()> grava;
        QString mensagem;
    } casos[] = {
        {"B: movimento bancário com uma linha zero", [&] {
             prepara(3601, 11, "1850.00");
             // The zero line needs a paid one beside it. Alone it would make the whole movement
             // worth zero, and that is refused earlier with a message of its own, as
             // RecusasNadaEscrevem shows.
             prepara(3602, 11, "0");
             GravaMovimentoRecebimento(movimento(), false);
         }, zero("36010/2", "1.850,00")},
        {"C: cheques pré-datados", [&] {
             prepara(3601, 13, "1850.00");
             prepara(3602, 13, "0");
             // The cheque is worth 1.850,00, the same as the sum of the two prepared nets, so the
             // zero line is what remains to be refused.
             db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_CHEQUE,"
                                    " CODIGO_BANCO, NUMERO_CONTA, VALOR, DATA, VENCIMENTO, CODIGO_CLIENTE, CODIGO_TIPO_BAIXA)"
                                    " VALUES (3695, 1, 1, '000195', 341, '10203', 1850, '2026-12-16', '2027-01-16', 3601, 13)"));
             LiquidacaoCheque::GravaLiquidacaoCheques({3695}, false);
         }, zero("36010/2", "1.850,00")},
        {"D: à vista", [&] { prepara(3604, 12, "0"); GravaRecebimentoFatura(3604, false); }, zero("36030/1", "3.200,00")},
        {"F: desconto em folha", [&] { prepara(3604, 15, "0"); GravaRecebimentoFatura(3604, false); }, zero("36030/1", "3.200,00")},
        {"N: cancelamento", [&] { prepara(3604, 19, "0"); GravaRecebimentoFatura(3604, false); }, zero("36030/1", "3.200,00")},
        {"V: conversão", [&] {
             prepara(3601, 14, "1850.00");
             prepara(3602, 14, "0");
             novoTitulo(3696, "1850.00");
             LiquidacaoCheque::GravaConversao({3696}, false);
         }, zero("36010/2", "1.850,00")},
        {"devolução de mercadorias", [&] {
             // Plays the part of the goods return: with true, GravaRecebimentoFatura works inside
             // the transaction it finds. The refusal then leaves that transaction to the caller,
             // and the loop below rolls it back.
             db.Database().StartTransaction();
             prepara(3604, 12, "0");
             GravaRecebimentoFatura(3604, true);
         }, zero("36030/1", "3.200,00")},
        {"negativo em qualquer escritor", [&] {
             TLinhaTrabalho l;
             l.titulo = 3604;
             l.tipoBaixa = 12;
             l.data = QDate(2026, 12, 16);
             l.valores.bruto = R("3200.00");
             l.valores.acrescimo2 = R("-5.00");
             l.valores.liquido = R("3195.00");
             GravaLinhaTrabalho(l, 1);
             // Calls the check of the prepared lines directly, in a transaction of the test,
             // without going through a writer. The values add up, 3.200,00 - 5,00 = 3.195,00, so
             // the sign is what is refused.
             TTransactionGuard t(db.Database());
             ConfereLinhasPreparadas(3604);
         }, QStringLiteral("Título 36030/1: Valor negativo não é permitido: Acréscimo 2 -5,00 !")},
    };
    // Can be taken after the table is filled, because the lambdas in it run no earlier than
    // c.grava() in the loop.
    const QString antes = fotografia();
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaTrabalho();
        try {
            c.grava();
            ADD_FAILURE() << "gravado";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.mensagem);
        }
        if (db.Database().InTransaction())
            db.Database().Rollback();
        // The new title and the cheque were inserted by the test itself, outside the refused
        // write, so they outlive the refusal. They must go before the comparison, as fotografia
        // lists every title. For the cases that inserted neither, the deletes match nothing.
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3696;"
                               "DELETE FROM KORVU_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 3695"));
        EXPECT_EQ(fotografia(), antes);
    }

    // The whole return: the line the settlement form prepares for it settles the title.
    LimpaTrabalho();
    TTituloPrecificado t;
    // Fine, interest and days late are left unset: for a whole return ValoresLinha does not use
    // them, and the open value alone becomes the discount.
    t.valorAberto = t.valorAtualizado = R("3200.00");
    TParametrosBaixa p;
    // Stops the test if the company's parameters are missing. They decide which discount takes the
    // rebate and which account it carries, so the rest would fail for a misleading reason.
    ASSERT_TRUE(LeParametrosBaixa(1, p));
    TLinhaTrabalho integral;
    integral.titulo = 3604;
    integral.tipoBaixa = 12;
    integral.data = QDate(2026, 12, 16);
    integral.valores = ValoresLinha(t, p, integral.data, true);
    GravaLinhaTrabalho(integral, 1);
    db.Database().StartTransaction();
    GravaRecebimentoFatura(3604, true);
    // In return mode the writer leaves the transaction open for its caller, so the test has to
    // commit it.
    db.Database().Commit();
    // The two discounts are added together because the company's parameters choose which one holds
    // the 3.200,00; the result is the same for either.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_BRUTO || '|' || (DESCONTO1 + DESCONTO2) || '|' || VALOR_LIQUIDO FROM KORVU_FIN.RECEBIMENTO_FATURA"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3200|3200|0"));
    EXPECT_EQ(aberto(3604), Currency());

    // A title the rebate covers whole owes nothing: its zero line is written.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ABATIMENTO = 1850 WHERE SEQUENCIAL_TITULO_RECEBER = 3601"));
    LimpaTrabalho();
    prepara(3601, 12, "0");
    // A key above zero is the sign that a row was written. The same zero line is refused for 3604,
    // which still owes 3.200,00.
    EXPECT_GT(GravaRecebimentoFatura(3601, false), 0);
}

// Converting 36030/1 (3.200,00 due 30/11/2026) on 16/12/2026, 16 days late: the fine 2 % of
// 3.200,00 = 64,00 and the interest 0,0333 % a day for 16 days, 3.200,00 x 0,0333 x 16 / 100 =
// 17,0496 = 17,05; 81,05 of charges, 3.281,05 owed. New titles of 3.200,00 convert the gross:
// the charges are booked as increases and granted back as discount 1 (net 3.200,00); new titles
// of 3.281,05 carry them (net 3.281,05); any other total is refused.
TEST_F(LiquidacaoReceberBanco, ConversaoDeTituloAtrasadoGuardaOsEncargos)
{
    const QString dia = QStringLiteral("2026-12-16");
    // Calls one of the database's title routines for 3604 on the day of the conversion; the
    // argument is the end of the routine's name.
    const auto rotina = [&](const char* nome) {
        return Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_%1(3604, '%2')").arg(QLatin1String(nome), dia)));
    };
    // The figures below are built on these two charges, so the test stops here if the routine
    // gives others.
    ASSERT_EQ(rotina("valor_multa"), R("64.00"));
    ASSERT_EQ(rotina("valor_mora"), R("17.05"));
    TTituloPrecificado t;
    t.valorAberto = rotina("valor_aberto");
    t.multa = rotina("valor_multa");
    t.mora = rotina("valor_mora");
    t.valorAtualizado = rotina("valor_atualizado");
    // Has to be above zero and to agree with the date given to the routines: with 0 days
    // ValoresLinha would leave the charges out and there would be nothing to grant or to carry.
    t.diasAtraso = 16;
    TParametrosBaixa p;
    ASSERT_TRUE(LeParametrosBaixa(1, p));
    // Empties the work table and prices 3604 again from the same t. That stays right for the
    // second conversion because the first is cancelled before it, which brings the open value back
    // to 3.200,00.
    const auto prepara3604 = [&] {
        LimpaTrabalho();
        TLinhaTrabalho l;
        l.titulo = 3604;
        l.tipoBaixa = 14;
        l.data = QDate(2026, 12, 16);
        l.valores = ValoresLinha(t, p, l.data, false);
        GravaLinhaTrabalho(l, 1);
    };
    // Uses the keys 3697 and 3698 on each call, so the earlier pair must be gone first. After the
    // refusal the test deletes it; after the first conversion CancelaConversao takes it away.
    const auto novos = [this](const char* a, const char* b) {
        for (const auto& [chave, valor] : {std::pair{3697, a}, std::pair{3698, b}})
            db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                                   " CODIGO_CLIENTE, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
                                   " SELECT %1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, '%1', %2, '2026-12-16', '2027-01-15',"
                                   " SEQUENCIAL_ESPECIE_TITULO, 'D' FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")
                        .arg(chave)
                        .arg(QLatin1String(valor)));
    };
    // Reads the settlement row of 3604 as gross, increase 1, increase 2, discount 1, net and the
    // discount's account. The query expects one row, which holds because the first conversion is
    // cancelled before the second is written.
    const auto linha = [this] {
        return db.Scalar(QStringLiteral(
            "SELECT VALOR_BRUTO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2 || '|' || DESCONTO1 || '|' || VALOR_LIQUIDO || '|'"
            " || IFNULL(CONTA_DESCONTO1, '-') FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604"));
    };

    prepara3604();
    EXPECT_EQ(LiquidacaoCheque::TotalEncargosTrabalho(), R("81.05"));
    // 3.250,00 lies between the two accepted totals, the gross of 3.200,00 and the updated
    // 3.281,05, and belongs to neither.
    EXPECT_EQ(LiquidacaoCheque::EncargosConversao(R("3250.00")), LiquidacaoCheque::TEncargosConversao::Diferente);
    novos("1625.00", "1625.00");
    EXPECT_THROW(LiquidacaoCheque::GravaConversao({3697, 3698}, false), Exception);
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (3697, 3698)"));

    // Converted at the gross: the charges granted as a discount to account 4.1.02.001 (3703).
    novos("1600.00", "1600.00");
    const qint64 conversao = LiquidacaoCheque::GravaConversao({3697, 3698}, false);
    // 3.200,00 + 64,00 + 17,05 - 81,05 = 3.200,00: fine and interest remain visible as increases
    // while the customer is charged the gross.
    EXPECT_EQ(linha(), QStringLiteral("3200|64|17.05|81.05|3200|3703"));
    EXPECT_EQ(aberto(3604), Currency());
    CancelaConversao(conversao, false);
    EXPECT_EQ(aberto(3604), R("3200.00"));

    // Carried: the new titles sum 3.281,05.
    prepara3604();
    // 3.281,05 cannot be halved to the cent, so the titles differ by one: 1.640,53 + 1.640,52 =
    // 3.281,05.
    novos("1640.53", "1640.52");
    EXPECT_EQ(LiquidacaoCheque::EncargosConversao(R("3281.05")), LiquidacaoCheque::TEncargosConversao::Convertidos);
    LiquidacaoCheque::GravaConversao({3697, 3698}, false);
    // Nothing is granted this time, so discount 1 is zero and has no account, and the net is
    // 3.200,00 + 64,00 + 17,05 = 3.281,05.
    EXPECT_EQ(linha(), QStringLiteral("3200|64|17.05|0|3281.05|-"));
    EXPECT_EQ(aberto(3604), Currency());
}

TEST_F(LiquidacaoReceberBanco, ModoDevolucaoNaoConfirma)
{
    const QString antes = fotografia();
    db.Database().StartTransaction();
    prepara(3601, 11, "1850.00");
    // True makes the writer join the transaction opened above and leave it open. The second writer
    // below runs in the same one, so a single rollback undoes both.
    GravaMovimentoRecebimento(movimento(), true);
    prepara(3604, 12, "3200.00");
    GravaRecebimentoFatura(3604, true);
    EXPECT_TRUE(db.Database().InTransaction());
    // Read on the connection that holds the transaction, which sees its own uncommitted rows.
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(aberto(3604), Currency());
    db.Database().Rollback();  // the goods return gives up
    EXPECT_EQ(fotografia(), antes);
}

// A return-mode settlement with no goods return's transaction open (the form opened on its own)
// writes in a transaction of its own and ends it: nothing is left open for nobody to end.
TEST_F(LiquidacaoReceberBanco, ModoDevolucaoSemTransacaoAbertaConfirmaAsSuas)
{
    // The precondition of the whole test: with a transaction already open, the writers would leave
    // it for the caller instead of ending one of their own.
    ASSERT_FALSE(db.Database().InTransaction());
    prepara(3601, 11, "1850.00");
    GravaMovimentoRecebimento(movimento(), true);
    EXPECT_FALSE(db.Database().InTransaction());
    // The line of 3601 is still in the work table at this point; GravaRecebimentoFatura is told
    // which title to settle.
    prepara(3604, 12, "3200.00");
    GravaRecebimentoFatura(3604, true);
    EXPECT_FALSE(db.Database().InTransaction());
    // Committed: another connection on the same database sees both titles settled.
    TEngine* outra = suitedb::Open(db.Folder());
    EXPECT_EQ(suitedb::QueryValue(outra, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3601"))
                  .toInt(),
              1);
    EXPECT_EQ(suitedb::QueryValue(outra, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604"))
                  .toInt(),
              1);
    suitedb::Close(outra);
}

TEST_F(LiquidacaoReceberBanco, LiquidacaoSemMovimento)
{
    // Counted beforehand because the demo database may hold movements already; what matters is
    // that the number does not change.
    const int movimentos = conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO"));
    prepara(3604, 12, "3200.00");
    const qint64 chave = GravaRecebimentoFatura(3604, false);
    EXPECT_GT(chave, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")), 1);
    EXPECT_EQ(aberto(3604), Currency());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO")), movimentos);
    CancelaRecebimentoFatura(chave, false);
    EXPECT_EQ(aberto(3604), R("3200.00"));
    // After the cancel the settlement date is NULL again, but the received value is 0 and not
    // NULL. IFNULL gives the date a mark, as one NULL would turn the whole joined text into NULL.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(DATA_BAIXA, '-') || '|' || VALOR_RECEBIDO FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("-|0"));
}

// A movement of three titles worth 100,00, 50,00 and 25,00 (parts of the titles' values); the
// 50,00 title had 30,00 received in cash before.
TEST_F(LiquidacaoReceberBanco, RemoverTituloDoMovimento)
{
    prepara(3604, 12, "30.00");
    GravaRecebimentoFatura(3604, false);
    // Without this the cash line of 30,00 for the same title would still be there when the
    // movement's own line of 50,00 is prepared.
    LimpaTrabalho();
    prepara(3601, 11, "100.00");
    prepara(3604, 11, "50.00");
    prepara(3606, 11, "25.00");
    const qint64 chave = GravaMovimentoRecebimento(movimento(), false);
    // 3.200,00 - 30,00 in cash - 50,00 in the movement = 3.120,00.
    EXPECT_EQ(aberto(3604), R("3120.00"));
    const QString valor = QStringLiteral("SELECT VALOR FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave);
    EXPECT_EQ(db.Scalar(valor), QStringLiteral("175"));

    RemoveTituloMovimento(chave, 3604, false);
    // 175,00 - 50,00: the movement is kept and made smaller while it still has titles.
    EXPECT_EQ(db.Scalar(valor), QStringLiteral("125"));
    // Only this movement's 50,00 leaves the title: the cash settlement stays.
    EXPECT_EQ(aberto(3604), R("3170.00"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_RECEBIDO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("30"));

    RemoveTituloMovimento(chave, 3601, false);
    RemoveTituloMovimento(chave, 3606, false);
    // The movement goes together with its last title, so no movement of zero is left behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)), 0);
    EXPECT_EQ(aberto(3601), R("1850.00"));
}

TEST_F(LiquidacaoReceberBanco, CancelarMovimento)
{
    prepara(3601, 11, "1850.00");
    prepara(3602, 11, "1850.00");
    const qint64 chave = GravaMovimentoRecebimento(movimento(), false);
    CancelaMovimento(chave, false);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(chave)), 0);
    EXPECT_EQ(aberto(3601), R("1850.00"));
    // The titles are back in the view of open titles, where a settled pair gives 0 in
    // MovimentoDeDoisTitulos.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER IN (3601, 3602)")), 2);
}

// Every cancelling writer checks the right itself, whoever calls it.
TEST_F(LiquidacaoReceberBanco, CancelarExigeODireito)
{
    prepara(3601, 11, "1850.00");
    const qint64 chave = GravaMovimentoRecebimento(movimento(), false);
    LimpaTrabalho();
    prepara(3604, 12, "3200.00");
    const qint64 fatura = GravaRecebimentoFatura(3604, false);
    EXPECT_TRUE(PermiteCancelar());
    // Changes the user of this session after both settlements are booked, so that the rows to
    // cancel exist and the missing right is what stops the calls below.
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    EXPECT_FALSE(PermiteCancelar());
    const QString antes = fotografia();
    // The first three calls use keys that were really booked and would succeed with the right. The
    // last two use a key of 1, and must still fail with the message about the right and not with
    // one about a missing row.
    const std::function<void()> acoes[] = {[&] { RemoveTituloMovimento(chave, 3601, false); }, [&] { CancelaMovimento(chave, false); },
                                           [&] { CancelaRecebimentoFatura(fatura, false); },
                                           // the right is asked before the conversion or cheque is looked for
                                           [&] { CancelaConversao(1, false); }, [&] { CancelaCheque(1, false); }};
    for (const auto& acao : acoes) {
        try {
            acao();
            ADD_FAILURE() << "aceito sem o direito";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Usuário sem permissão para cancelar liquidações !"));
        }
    }
    EXPECT_EQ(fotografia(), antes);
    // A user without an employee row has no right either.
    suitedb::Session(db.Handle()).usuario = QStringLiteral("VISITANTE");
    EXPECT_FALSE(PermiteCancelar());
}

TEST_F(LiquidacaoReceberBanco, EspecieProibidaNomeiaOsTitulos)
{
    // Payroll deduction (15) is forbidden for the Itaú collection (species 2404): 36010/1.
    PreencheClausulaIn(1, {3601, 3604});
    try {
        VerificaEspeciesProibidas(15);
        ADD_FAILURE() << "aceito";
    } catch (const Exception& e) {
        // Both 3601 and 3604 were put in the list, but the message names the one whose kind
        // forbids the type.
        EXPECT_EQ(e.Message, QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): 36010/1!"));
    }
    EXPECT_NO_THROW(VerificaEspeciesProibidas(11));
    // Fills the list with the same first argument and replaces what was there: if 3601 were still
    // in it, the next check would throw.
    PreencheClausulaIn(1, {3604});
    EXPECT_NO_THROW(VerificaEspeciesProibidas(15));
}

TEST_F(LiquidacaoReceberBanco, ParametrosEContasDaFilial)
{
    TParametrosBaixa p;
    ASSERT_TRUE(LeParametrosBaixa(4, p));
    EXPECT_EQ(p.contaAcrescimo1, QStringLiteral("3.1.01.002"));
    // For this branch the fine goes to increase 1, the interest to increase 2, the discount until
    // the date to discount 1 and the rebate to discount 2. The next line checks that the crossed
    // flags are off, so two swapped columns would be noticed.
    EXPECT_TRUE(p.acrescimo1Multa && p.acrescimo2Mora && p.desconto1DescontoAte && p.desconto2Abatimento);
    EXPECT_FALSE(p.acrescimo1Mora || p.acrescimo2Multa || p.desconto1Abatimento || p.desconto2DescontoAte);
    // A branch without parameters is reported by the return value, not by an exception, so callers
    // have to test it.
    EXPECT_FALSE(LeParametrosBaixa(99, p));
    // The branch 4 posts to company 1's accounts; company 5 has none of them.
    EXPECT_EQ(CodigoConta(QStringLiteral("3.1.01.002"), 4).toInt(), 3702);
    EXPECT_EQ(CodigoConta(QStringLiteral("3.1.01.002"), 1).toInt(), 3702);
    EXPECT_TRUE(CodigoConta(QStringLiteral("3.1.01.002"), 5).isNull());
    EXPECT_TRUE(CodigoConta(QStringLiteral("0"), 1).isNull());
    EXPECT_EQ(DescricaoConta(QStringLiteral("4.1.02.001"), 4), QStringLiteral("Descontos concedidos"));
}

}  // namespace

namespace {

// A discount or increase booked to a number the branch's chart does not hold is refused with one
// message by both writers of a line's accounts: the line dialog (the work table) and the later
// change of a booked settlement. Nothing is written by either.
TEST_F(LiquidacaoReceberBanco, ContaForaDoPlanoRecusadaPelasDuasGravacoes)
{
    prepara(3604, 12, "3210.00", "10.00");
    // Booked first, so that the second writer has a settlement row whose account it can try to
    // change.
    const qint64 fatura = GravaRecebimentoFatura(3604, false);
    LimpaTrabalho();
    prepara(3601, 11, "1850.00");
    const QString recusa = QStringLiteral("Conta contábil inexistente nesta empresa: 9.9.99.999 !");
    struct Linha {
        const char* nome;
        std::function<void()> grava;
        // Reads back the row that grava aims at, net and account together, so each writer is
        // checked at the place it would have changed.
        std::function<QString()> leitura;
    };
    const Linha linhas[] = {
        {"linha da liquidação",
         [] {
             TLinhaTrabalho l;
             l.titulo = 3601;
             l.tipoBaixa = 11;
             l.data = QDate(2026, 12, 16);
             l.valores.bruto = R("1850.00");
             l.valores.desconto1 = R("50.00");
             l.valores.contaDesconto1 = QStringLiteral("9.9.99.999");
             l.valores.liquido = R("1800.00");
             // Changes the line of 3601 that prepara put in the work table before. The values add
             // up, 1.850,00 - 50,00 = 1.800,00, so the unknown account is what must be refused.
             AtualizaLinhaTrabalho(l, 1);
         },
         [this] {
             return db.Scalar(QStringLiteral("SELECT VALOR_LIQUIDO || '|' || IFNULL(CONTA_DESCONTO1, '-') FROM WORK_RECEBIMENTO"
                                             " WHERE SEQUENCIAL_TITULO_RECEBER = 3601"));
         }},
        {"alteração de contas da liquidação gravada",
         [fatura] {
             TLinhaTrabalhoLida lida;
             // Inside a lambda a failed ASSERT leaves the lambda and not the test; the loop then
             // also reports that the account was accepted.
             ASSERT_TRUE(LeLiquidacaoGravada({TOrigemLiquidacao::Fatura, fatura, 3604}, lida));
             TLinhaBaixa contas = lida.linha.valores;
             contas.contaAcrescimo1 = QStringLiteral("9.9.99.999");
             AlteraContasLiquidacao({TOrigemLiquidacao::Fatura, fatura, 3604}, contas, 1, false);
         },
         [this, fatura] {
             return db.Scalar(QStringLiteral("SELECT VALOR_LIQUIDO || '|' || IFNULL(CONTA_ACRESCIMO1, '-') FROM KORVU_FIN.RECEBIMENTO_FATURA"
                                             " WHERE SEQUENCIAL_RECEBIMENTO_FATURA = %1").arg(fatura));
         }},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        const QString antes = l.leitura();
        try {
            l.grava();
            ADD_FAILURE() << "conta fora do plano aceita";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, recusa);
        }
        EXPECT_EQ(l.leitura(), antes);
    }
    TLinhaBaixa conhecida;
    conhecida.desconto1 = R("50.00");
    conhecida.contaDesconto1 = QStringLiteral("4.1.02.001");
    // The opposite case: an account the chart holds gives an empty text, so the refusals above are
    // not simply the answer to any account.
    EXPECT_EQ(VerificaContasLinha(conhecida, 1), QString());
}

// The accounts of a booked settlement change only where the branch permits it, for a row without
// money movement and for a bank movement's row alike; the values stay as booked.
TEST_F(LiquidacaoReceberBanco, AlterarContasSoComODireitoDaConta)
{
    prepara(3604, 12, "3210.00", "10.00");
    const qint64 fatura = GravaRecebimentoFatura(3604, false);
    LimpaTrabalho();
    prepara(3601, 11, "1860.00", "10.00");
    const qint64 mov = GravaMovimentoRecebimento(movimento(), false);
    // Table and key column are where each origin keeps its row. For the bank movement the key is
    // the movement's and can cover several titles, which is why the query below also asks for the
    // title.
    const struct { const char* nome; TLiquidacaoGravada g; const char* tabela; const char* chave; } casos[] = {
        {"sem movimento", {TOrigemLiquidacao::Fatura, fatura, 3604}, "RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA"},
        {"movimento bancário", {TOrigemLiquidacao::Movimento, mov, 3601}, "RECEBIMENTO_TITULO", "SEQUENCIAL_MOVIMENTO_BANCARIO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString leitura = QStringLiteral("SELECT IFNULL(CONTA_ACRESCIMO1, '-') || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1"
                                               " FROM KORVU_FIN.%1 WHERE %2 = %3 AND SEQUENCIAL_TITULO_RECEBER = %4")
                                    .arg(QLatin1String(c.tabela), QLatin1String(c.chave))
                                    .arg(c.g.chave)
                                    .arg(c.g.titulo);
        TLinhaTrabalhoLida lida;
        ASSERT_TRUE(LeLiquidacaoGravada(c.g, lida));
        EXPECT_EQ(lida.linha.valores.contaAcrescimo1, QStringLiteral("3.1.01.002"));
        TLinhaBaixa contas = lida.linha.valores;
        contas.contaAcrescimo1 = QStringLiteral("3.1.01.001");
        contas.acrescimo1 = R("99.00");  // amounts from the dialog are not taken
        // Takes the branch's permission for the account of increase 1 away. It is put back further
        // down, so the same change is first refused and then accepted with nothing else different.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_CONTA = 0 WHERE CODIGO_EMPRESA = 1"));
        try {
            AlteraContasLiquidacao(c.g, contas, 1, false);
            ADD_FAILURE() << "account changed without the right";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Alteração da conta de Acréscimo 1 não permitida nesta empresa !"));
        }
        EXPECT_EQ(db.Scalar(leitura), c.g.origem == TOrigemLiquidacao::Fatura ? QStringLiteral("3702|3210|10") : QStringLiteral("3702|1860|10"));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_CONTA = 1 WHERE CODIGO_EMPRESA = 1"));
        AlteraContasLiquidacao(c.g, contas, 1, false);
        // The account went from 3702 to 3701, while net and increase are as booked: the increase
        // is still 10 and not the 99,00 put into the line above.
        EXPECT_EQ(db.Scalar(leitura), c.g.origem == TOrigemLiquidacao::Fatura ? QStringLiteral("3701|3210|10") : QStringLiteral("3701|1860|10"));
    }
    // Return mode: the change waits in the goods return's transaction.
    db.Database().StartTransaction();
    TLinhaTrabalhoLida lida;
    ASSERT_TRUE(LeLiquidacaoGravada(casos[0].g, lida));
    // Back to the first account, which differs from the 3701 now stored. If the rollback did not
    // undo the change, the last check would find 3702.
    lida.linha.valores.contaAcrescimo1 = QStringLiteral("3.1.01.002");
    AlteraContasLiquidacao(casos[0].g, lida.linha.valores, 1, true);
    EXPECT_TRUE(db.Database().InTransaction());
    db.Database().Rollback();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = %1")
                            .arg(fatura)),
              QStringLiteral("3701"));
}

}  // namespace

namespace {

// Cancelling a conversion takes back the new titles it created and opens the converted title
// again; while a new title has something settled, it is refused and nothing changes.
TEST_F(LiquidacaoReceberBanco, CancelarConversaoRetiraOsTitulosGerados)
{
    conversao_teste::converte3604(db);
    EXPECT_EQ(aberto(3604), Currency());
    // One of the new titles already received 100,00 in cash.
    TLinhaTrabalho l;
    l.titulo = 3691;
    l.tipoBaixa = 12;
    l.data = QDate(2026, 12, 16);
    l.valores.bruto = l.valores.liquido = R("100.00");
    LimpaTrabalho();
    GravaLinhaTrabalho(l, 1);
    const qint64 pago = GravaRecebimentoFatura(3691, false);
    // Taken after the 100,00 was received, so the refused cancel must leave both the conversion
    // and that receipt in place.
    const QString antes = fotografia();
    try {
        CancelaConversao(3690, false);
        ADD_FAILURE() << "cancelled with a settled new title";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Operação não permitida! O título 3691 já tem liquidação e não pode sair com o cancelamento"
                                            " da conversão que o criou: o que já foi recebido dele ficaria sem título. Nada foi gravado."));
    }
    EXPECT_EQ(fotografia(), antes);
    // Undoes the receipt that stood in the way. The same call that was refused above must now go
    // through.
    CancelaRecebimentoFatura(pago, false);
    CancelaConversao(3690, false);
    // The cancel has to clear four places: the generated titles, the conversion's items, the
    // conversion and the settlement row of the converted title. These checks take them one by one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (3690, 3691)")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = 3690")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = 3690")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")), 0);
    EXPECT_EQ(aberto(3604), R("3200.00"));
    // Without the right, refused before anything is read.
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    EXPECT_THROW(CancelaConversao(3690, false), Exception);
}

}  // namespace

namespace {

// A settlement by cheques: its accounts change as the other settlement rows' do, and cancelling
// one of its cheques undoes the whole settlement (the titles were paid by its cheques together):
// the database is as before it, the title open again.
TEST_F(LiquidacaoReceberBanco, CancelarChequeDesfazALiquidacao)
{
    const QString antes = conversao_teste::gravadoCheques(db);
    const qint64 linha = conversao_teste::chequesDe3601(db);
    EXPECT_EQ(aberto(3601), Currency());
    // Shows that the text does react to a settlement; otherwise finding it equal to the first one
    // after the cancel would prove nothing.
    EXPECT_NE(conversao_teste::gravadoCheques(db), antes);
    const TLiquidacaoGravada g{TOrigemLiquidacao::Cheque, linha, 3601};
    TLinhaTrabalhoLida lida;
    ASSERT_TRUE(LeLiquidacaoGravada(g, lida));
    EXPECT_EQ(lida.linha.valores.contaAcrescimo1, QStringLiteral("3.1.01.002"));
    EXPECT_EQ(lida.linha.valores.liquido, R("1860.00"));
    lida.linha.valores.contaAcrescimo1 = QStringLiteral("3.1.01.001");
    lida.linha.valores.liquido = R("1.00");  // the booked values stay whatever the dialog holds
    AlteraContasLiquidacao(g, lida.linha.valores, 1, false);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"
                                       " WHERE ID_RECEBIMENTO_TITULO_CHEQUE = %1").arg(linha)),
              QStringLiteral("3701|1860"));

    // Cancels the cheque of 860,00, yet the title must owe the full 1.850,00 again and the other
    // cheque of 1.000,00 must be gone too, which the comparison with the first text shows.
    CancelaCheque(3691, false);
    EXPECT_EQ(conversao_teste::gravadoCheques(db), antes);
    EXPECT_EQ(aberto(3601), R("1850.00"));
    EXPECT_FALSE(db.Database().InTransaction());
    // A cheque that is gone is refused by name, with nothing written.
    try {
        CancelaCheque(3691, false);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Cheque pré-datado inexistente: 3691 !"));
    }
    EXPECT_EQ(conversao_teste::gravadoCheques(db), antes);
}

// In return mode the cancel stays in the goods return's open transaction: its rollback brings the
// settlement back.
TEST_F(LiquidacaoReceberBanco, CancelarChequeNoModoDevolucaoFicaNaTransacao)
{
    conversao_teste::chequesDe3601(db);
    // Here the text describes the settled state, not the one before it, because it is the
    // settlement that the rollback has to bring back.
    const QString liquidado = conversao_teste::gravadoCheques(db);
    db.Database().StartTransaction();
    // Takes the other cheque of the pair than the test above; the title is again open with the
    // whole 1.850,00, so it does not matter which of the two is cancelled.
    CancelaCheque(3690, true);
    EXPECT_TRUE(db.Database().InTransaction());
    EXPECT_EQ(aberto(3601), R("1850.00"));
    db.Database().Rollback();
    EXPECT_EQ(conversao_teste::gravadoCheques(db), liquidado);
}

}  // namespace
