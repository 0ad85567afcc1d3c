// The server's clock: one per connection, set through the database component, read by every
// place that takes the server's date.
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TField.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QDateTime kRelogio(QDate(2031, 3, 4), QTime(8, 9, 10));

QString consultaRelogio(const QString& sql)
{
    TQuery q;
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->AsString();
}

void executaRelogio(const QString& sql)
{
    TQuery q;
    q.SetSQLText(sql);
    q.ExecSQL();
}

}  // namespace

// Each reader of the server's date, with the clock set once on the component.
TEST(RelogioServidor, CadaLeitorDaDataDoServidorUsaORelogioDaConexao)
{
    TestDatabase db;
    db.Database().SetServerClock([] { return kRelogio; });
    struct Caso {
        const char* leitor;
        std::function<QString()> le;
        QString esperado;
    };
    const Caso casos[] = {
        {"SYSDATE in a statement", [] { return consultaRelogio(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL")); },
         QStringLiteral("04/03/2031 08:09:10")},
        {"the trigger that stamps a new receivable",
         [&] {
             db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
                                    " VALUES (880001, 1, '880001/1', 10)"));
             return db.Scalar(QStringLiteral("SELECT DATA_CRIACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 880001"));
         },
         QStringLiteral("2031-03-04 08:09:10")},
        {"the registration log's routine",
         [&] {
             executaRelogio(QStringLiteral("BEGIN KORVU_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG(880001, '{}', '{}', 'OK', 'registrado'); END;"));
             return db.Scalar(QStringLiteral("SELECT SUBSTR(DATA, 1, 10) FROM KORVU_FIN.HISTORICO_PLUGBOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 880001"));
         },
         QStringLiteral("2031-03-04")},
        {"an index's rate on the server's day",
         [&] {
             db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES"
                                    " (2, '2031-03-03', 5.1111), (2, '2031-03-05', 5.9999)"));
             return consultaRelogio(QStringLiteral("SELECT KORVU_FIN.VALOR_INDICE(2, NULL) FROM DUAL"));
         },
         QStringLiteral("5,1111")},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(caso.le(), caso.esperado) << caso.leitor;
}

// Every component on the handle shares the clock; an empty one goes back to the machine's, and
// a closed connection takes its clock away with it.
TEST(RelogioServidor, CompartilhadoNaConexaoEDesfeitoAoFechar)
{
    const auto perto = [](const QDateTime& t) { return qAbs(t.secsTo(QDateTime::currentDateTime())) <= 5; };
    {
        TestDatabase db;
        TDatabase outro;
        outro.DatabaseName = QStringLiteral("Outro_Base");
        outro.SetHandle(db.Handle());
        db.Database().SetServerClock([] { return kRelogio.addMSecs(700); });
        EXPECT_EQ(outro.ServerNow(), kRelogio);  // whole seconds, as SYSDATE
        db.Database().SetServerClock({});
        EXPECT_TRUE(perto(outro.ServerNow()));
        db.Database().SetServerClock([] { return kRelogio; });
    }
    TestDatabase novo;
    EXPECT_TRUE(perto(novo.Database().ServerNow()));
    TDatabase desconectado;
    EXPECT_THROW(desconectado.ServerNow(), std::exception);
}

// One run of a statement takes one time for all its rows and for the routines they call, also
// from a clock that moves at every read (the machine's does, across a long list); the next run
// reads the clock again. The server's SYSDATE is the server's own and is not asked here.
TEST(RelogioServidor, UmaExecucaoDaInstrucaoVeUmaSoHoraEmTodasAsLinhas)
{
    if (TestDatabase::NoServidor())
        GTEST_SKIP() << "the server's clock is its own (a test's clock is read once, when set)";
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES"
                           " (2, '2031-03-04', 5.1), (2, '2031-03-05', 5.2), (2, '2031-03-06', 5.3)"));
    int leituras = 0;
    db.Database().SetServerClock([&leituras] { return kRelogio.addDays(leituras++); });
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') AGORA, KORVU_FIN.VALOR_INDICE(2, NULL) TAXA, N"
                                "  FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL)"
                                " ORDER BY N"));
    auto linhas = [&q] {
        q.Close();
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("AGORA")).AsString() + u' ' + q.FieldByName(QStringLiteral("TAXA")).AsString();
        return l;
    };
    const QString primeiro = QStringLiteral("04/03/2031 08:09:10 5,1");
    EXPECT_EQ(linhas(), QStringList({primeiro, primeiro, primeiro}));
    const QString segundo = QStringLiteral("05/03/2031 08:09:10 5,2");
    EXPECT_EQ(linhas(), QStringList({segundo, segundo, segundo}));
    // Outside a statement each question reads the clock.
    EXPECT_EQ(db.Database().ServerNow(), kRelogio.addDays(2));
    EXPECT_EQ(db.Database().ServerNow(), kRelogio.addDays(3));
}
