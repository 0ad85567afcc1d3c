#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The value routines of a receivable read its row, settlements and rate once for all the calls of
// one row of a statement, those of a payable its row and payments up to the day: each row still
// gets its own values, and a settlement or payment written between two calls of the same row is
// seen by the second.

namespace {

QString rotina(const char* nome) { return OracleDialect::SqliteNameFor(QLatin1String(nome)); }

// A settlement of `valor` on 05/03/2024 for title `seq`, written by a statement of its own.
QVariant recebe(TEngine* db, const QVariantList& a)
{
    suitedb::ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                                              " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, DATA)"
                                              " VALUES (?3, ?1, 1, ?2, '2024-03-05')"),
                           {a.value(0), a.value(1), a.value(2)});
    return 0;
}

class LeituraRotinas : public ::testing::Test {
protected:
    TestDatabase banco{false};

    void SetUp() override
    {
        banco.Database().SetServerClock([] { return QDateTime(QDate(2024, 3, 10), QTime(10, 0)); });
        // Three titles in reais due after the day asked about (no fine, no interest): 1 with a
        // settlement of 400, 2 with none, 3 with a settlement of 250 and a cancellation of 50.
        banco.Exec(QStringLiteral(
            "INSERT INTO KORVU.CONFIG_KORVU (MOEDA_NACIONAL) VALUES (1);"
            "INSERT INTO KORVU_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Banco', 'B'), (2, 'Cancelamento', 'N');"
            "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO, VALOR)"
            " VALUES (1, 1, '101', '2024-04-30', 1000), (2, 1, '102', '2024-04-30', 640.5), (3, 1, '103', '2024-04-30', 300);"
            "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
            " VALOR_BRUTO, DATA) VALUES (1, 1, 1, 400, '2024-03-04'), (2, 3, 1, 250, '2024-03-04');"
            "INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
            " VALOR_BRUTO, DATA) VALUES (1, 3, 2, 50, '2024-03-06');"));
    }
};

TEST_F(LeituraRotinas, EachRowOfAStatementGetsItsOwnValues)
{
    const QString sql = QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, %1(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10'),"
                                       " %2(T.SEQUENCIAL_TITULO_RECEBER), %3(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10', NULL),"
                                       " %4(T.SEQUENCIAL_TITULO_RECEBER)"
                                       " FROM KORVU_FIN.TITULO_RECEBER T ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
                            .arg(rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"),
                                 rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO"),
                                 rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO"));
    // {title, open, updated (nothing late: the open value), settled, cancelled}, worked out from
    // the rows above.
    const QList<QList<double>> esperado = {{1, 600, 600, 400, 0}, {2, 640.5, 640.5, 0, 0}, {3, 0, 0, 250, 50}};
    const QList<QVariantList> linhas = suitedb::QueryRows(banco.Handle(), sql);
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < esperado[i].size(); ++c)
            EXPECT_DOUBLE_EQ(linhas[i].value(c).toDouble(), esperado[i][c]) << "title " << esperado[i][0] << ", column " << c;
}

// A routine's earlier read is never taken for the second call of the row once something wrote.
TEST_F(LeituraRotinas, ASettlementWrittenWithinTheRowIsSeenByTheNextCall)
{
    suitedb::DefineRoutine(banco.Handle(), QStringLiteral("TESTE.RECEBE"), 3, recebe);
    const QString aberto = rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO");
    const QString liquidado = rotina("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO");
    const QVariantList r = suitedb::QueryRow(
        banco.Handle(), QStringLiteral("SELECT %1(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10'), %2(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10', NULL),"
                                       " %3(T.SEQUENCIAL_TITULO_RECEBER, 140.5, 9), %1(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10'),"
                                       " %2(T.SEQUENCIAL_TITULO_RECEBER, '2024-03-10', NULL)"
                                       " FROM KORVU_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = 2")
                            .arg(aberto, liquidado, rotina("TESTE.RECEBE")));
    ASSERT_EQ(r.size(), 5);
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 640.5);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 500);    // 640,50 less the 140,50 just received
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 140.5);
    // And the next statement reads afresh too.
    EXPECT_DOUBLE_EQ(suitedb::QueryValue(banco.Handle(), QStringLiteral("SELECT %1(2, '2024-03-10')").arg(aberto)).toDouble(), 500);
}

// A payment of `valor` (gross and net) on 05/03/2024 for payable `seq`, written by a statement of its own.
QVariant paga(TEngine* db, const QVariantList& a)
{
    suitedb::ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR,"
                                              " VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (?3, ?1, ?2, ?2, '2024-03-05')"),
                           {a.value(0), a.value(1), a.value(2)});
    return 0;
}

class LeituraRotinasPagar : public ::testing::Test {
protected:
    TestDatabase banco{false};

    void SetUp() override
    {
        banco.Database().SetServerClock([] { return QDateTime(QDate(2024, 3, 10), QTime(10, 0)); });
        // 1: 1.000,00 due 30/04, a bank payment of 400,00 gross (380,00 net) on 04/03; 2: 640,50 due
        // 30/04, nothing paid; 3: 300,00 due 30/04, an advance's compensation of 50,00 without a day
        // and an invoice settlement of 100,00 on 12/03, after the day asked about; 4: 500,00 due
        // 01/03 with a fine of 20,00 and 1,00 a day.
        banco.Exec(QStringLiteral(
            "INSERT INTO KORVU.CONFIG_KORVU (MOEDA_NACIONAL) VALUES (1);"
            "INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL,"
            " DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA) VALUES (1, 1, '201', '2024-04-30', '2024-04-30', 1000, NULL, NULL),"
            " (2, 1, '202', '2024-04-30', '2024-04-30', 640.5, NULL, NULL), (3, 1, '203', '2024-04-30', '2024-04-30', 300, NULL, NULL),"
            " (4, 1, '204', '2024-03-01', '2024-03-01', 500, 20, 1);"
            "INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR,"
            " VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 1, 1, 400, 380, '2024-03-04');"
            "INSERT INTO KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (1, 3, 9, 50);"
            "INSERT INTO KORVU_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO,"
            " DATA) VALUES (1, 3, 100, 100, '2024-03-12');"));
    }
};

TEST_F(LeituraRotinasPagar, EachRowOfAStatementGetsItsOwnValues)
{
    const QString sql = QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, %1(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10'),"
                                       " %2(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10'), %3(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10', NULL),"
                                       " %4(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10'), %3(T.SEQUENCIAL_TITULO_PAGAR, NULL, NULL)"
                                       " FROM KORVU_FIN.TITULO_PAGAR T ORDER BY T.SEQUENCIAL_TITULO_PAGAR")
                            .arg(rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO"), rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO"),
                                 rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO"), rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_PAGO"));
    // {title, open, due on 10/03, settled, paid net, settled on any day}, worked out from the rows
    // above: 4 is 9 days late on 10/03, 500,00 + 20,00 + 9 x 1,00.
    const QList<QList<double>> esperado = {
        {1, 600, 600, 400, 380, 400}, {2, 640.5, 640.5, 0, 0, 0}, {3, 250, 250, 50, 50, 150}, {4, 500, 529, 0, 0, 0}};
    const QList<QVariantList> linhas = suitedb::QueryRows(banco.Handle(), sql);
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < esperado[i].size(); ++c)
            EXPECT_DOUBLE_EQ(linhas[i].value(c).toDouble(), esperado[i][c]) << "title " << esperado[i][0] << ", column " << c;
}

TEST_F(LeituraRotinasPagar, APaymentWrittenWithinTheRowIsSeenByTheNextCall)
{
    suitedb::DefineRoutine(banco.Handle(), QStringLiteral("TESTE.PAGA"), 3, paga);
    const QString aberto = rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO");
    const QString liquidado = rotina("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO");
    const QVariantList r = suitedb::QueryRow(
        banco.Handle(), QStringLiteral("SELECT %1(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10'), %2(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10', NULL),"
                                       " %3(T.SEQUENCIAL_TITULO_PAGAR, 140.5, 9), %1(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10'),"
                                       " %2(T.SEQUENCIAL_TITULO_PAGAR, '2024-03-10', NULL)"
                                       " FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = 2")
                            .arg(aberto, liquidado, rotina("TESTE.PAGA")));
    ASSERT_EQ(r.size(), 5);
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 640.5);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 500);    // 640,50 less the 140,50 just paid
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 140.5);
    EXPECT_DOUBLE_EQ(suitedb::QueryValue(banco.Handle(), QStringLiteral("SELECT %1(2, '2024-03-10')").arg(aberto)).toDouble(), 500);
}

}  // namespace
