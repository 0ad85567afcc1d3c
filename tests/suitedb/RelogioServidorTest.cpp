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
