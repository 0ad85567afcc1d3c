#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The value routines of a receivable read its row, settlements and rate once for all the calls of
// one row of a statement: each row still gets its own values, and a settlement written between
// two calls of the same row is seen by the second.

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

}  // namespace
