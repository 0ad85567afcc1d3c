#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TPostgresEngine.h"
#include "platform/data/TQuery.h"

#include <QDateTime>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

// The server engine behind the seam: what the layers above ask of an engine, on a database of the
// run's throw-away server (its template holds the suite's schema).

namespace {

class MotorPostgres : public ::testing::Test {
protected:
    BancoPostgresTeste banco;
    std::unique_ptr<TPostgresEngine> motor = TPostgresEngine::Open(banco.Conexao());
    std::unique_ptr<TPostgresEngine> outro = TPostgresEngine::Open(banco.Conexao());

    void SetUp() override { motor->Execute(QStringLiteral("CREATE TABLE korvu.motor_teste (id bigint PRIMARY KEY, texto varchar(10), valor numeric(12,2), dia timestamp(0), dados bytea)")); }

    QVariant valor(TEngine& m, const QString& sql)
    {
        auto st = m.Prepare(sql);
        return st->Step() ? st->Value(0) : QVariant();
    }
};

// The parameters as the module writes them become the server's $n, outside texts, quoted names,
// comments and casts; a name used twice is one parameter.
TEST_F(MotorPostgres, ParametersOfTheModuleBecomeTheServers)
{
    struct TCaso {
        const char* sql;
        const char* esperado;
        QStringList nomes;
    };
    const TCaso casos[] = {
        {"SELECT :A, :b, :A", "SELECT $1, $2, $1", {QStringLiteral("A"), QStringLiteral("b")}},
        {"SELECT ?1 + ?2", "SELECT $1 + $2", {QStringLiteral("1"), QStringLiteral("2")}},
        {"SELECT ':A', \":B\" FROM t WHERE x = :C", "SELECT ':A', \":B\" FROM t WHERE x = $1", {QStringLiteral("C")}},
        {"SELECT 'it''s :X', :Y", "SELECT 'it''s :X', $1", {QStringLiteral("Y")}},
        {"SELECT x::text -- :A\n, :B /* :C */", "SELECT x::text -- :A\n, $1 /* :C */", {QStringLiteral("B")}},
        {"SELECT :1, :2", "SELECT $1, $2", {QStringLiteral("1"), QStringLiteral("2")}},
        // "?N" keeps its number wherever it first appears: the value bound as 1 goes to ?1.
        {"UPDATE t SET a = ?2, b = ?3 WHERE k = ?1", "UPDATE t SET a = $2, b = $3 WHERE k = $1",
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.sql);
        QStringList nomes;
        EXPECT_EQ(TPostgresEngine::Parametros(QString::fromUtf8(c.sql), &nomes).toStdString(), std::string(c.esperado));
        EXPECT_EQ(nomes, c.nomes);
    }
}

// Values go in and come back as the embedded engine gives them: integers, exact money as its
// decimal text, dates as ISO text (a day alone at midnight), bytes, an empty text as null.
TEST_F(MotorPostgres, ValuesGoInAndComeBackAsTheEmbeddedEngineGivesThem)
{
    auto ins = motor->Prepare(QStringLiteral("INSERT INTO korvu.motor_teste (id, texto, valor, dia, dados) VALUES (:ID, :TEXTO, :VALOR, :DIA, :DADOS)"));
    ASSERT_EQ(ins->ParameterCount(), 5);
    EXPECT_EQ(ins->ParameterName(2), QStringLiteral("TEXTO"));
    ins->Bind(1, qint64(1));
    ins->Bind(2, QStringLiteral("ação"));
    ins->Bind(3, QVariant::fromValue(Currency::FromDouble(1234.56)));
    ins->Bind(4, QDate(2026, 12, 17));
    ins->Bind(5, QByteArray("\x00\x01\xff", 3));
    EXPECT_FALSE(ins->Step());
    EXPECT_EQ(motor->Changes(), 1);
    ins->Reset();
    ins->Bind(1, qint64(2));
    ins->Bind(2, QString(""));
    ins->Bind(3, 0.5);
    ins->Bind(4, QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5)));
    ins->Bind(5, QVariant());
    EXPECT_FALSE(ins->Step());

    auto st = motor->Prepare(QStringLiteral("SELECT id, texto, valor, dia, dados, 7 AS sete, 8 AS \"Valor Líquido\" FROM korvu.motor_teste ORDER BY id"));
    ASSERT_EQ(st->ColumnCount(), 7);
    // Names as the embedded engine gives them: a name the server folded in upper case, a quoted
    // alias as written (the search lists' captions).
    EXPECT_EQ(st->ColumnName(1), QStringLiteral("TEXTO"));
    EXPECT_EQ(st->ColumnName(5), QStringLiteral("SETE"));
    EXPECT_EQ(st->ColumnName(6), QStringLiteral("Valor Líquido"));
    EXPECT_EQ(st->ColumnDeclaredType(3), QByteArray("DATE"));
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->Value(0), QVariant::fromValue(qint64(1)));
    EXPECT_EQ(st->Value(1).toString(), QStringLiteral("ação"));
    EXPECT_DOUBLE_EQ(st->Value(2).toDouble(), 1234.56);
    EXPECT_EQ(st->Value(3).toString(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(st->Value(4).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(st->Value(5), QVariant::fromValue(qint64(7)));
    ASSERT_TRUE(st->Step());
    EXPECT_TRUE(st->Value(1).isNull());
    EXPECT_DOUBLE_EQ(st->Value(2).toDouble(), 0.5);
    EXPECT_EQ(st->Value(3).toString(), QStringLiteral("2026-12-17 10:30:05"));
    EXPECT_TRUE(st->Value(4).isNull());
    EXPECT_FALSE(st->Step());
    EXPECT_TRUE(st->ReadOnly());
    EXPECT_FALSE(ins->ReadOnly());
}

// A failure keeps the server's text and has its class: a duplicate key is a constraint, a missing
// table a missing object, a row another connection holds (lock time-out) a locked database.
TEST_F(MotorPostgres, AFailureHasTheClassOfItsSqlstate)
{
    motor->Execute(QStringLiteral("INSERT INTO korvu.motor_teste (id) VALUES (1)"));
    auto classe = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.Message.isEmpty());
            return e.Classe;
        }
        ADD_FAILURE() << "no failure";
        return EDatabaseError::TClasse::Outra;
    };
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("INSERT INTO korvu.motor_teste (id) VALUES (1)")); }), EDatabaseError::TClasse::Restricao);
    EXPECT_EQ(classe([&] { motor->Prepare(QStringLiteral("SELECT * FROM korvu.nao_existe"))->Step(); }), EDatabaseError::TClasse::ObjetoAusente);
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("SELECT 1/0")); }), EDatabaseError::TClasse::Outra);
    outro->Begin();
    outro->Execute(QStringLiteral("UPDATE korvu.motor_teste SET texto = 'outro' WHERE id = 1"));
    motor->Execute(QStringLiteral("SET lock_timeout = '100ms'"));
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("UPDATE korvu.motor_teste SET texto = 'meu' WHERE id = 1")); }),
              EDatabaseError::TClasse::Bloqueado);
    outro->Rollback();
}

// Transactions, savepoints and the rows a statement changed.
TEST_F(MotorPostgres, TransactionsAndSavepoints)
{
    EXPECT_FALSE(motor->InTransaction());
    motor->Begin();
    EXPECT_TRUE(motor->InTransaction());
    motor->Execute(QStringLiteral("INSERT INTO korvu.motor_teste (id) VALUES (1), (2)"));
    EXPECT_EQ(motor->Changes(), 2);
    motor->Savepoint(QStringLiteral("p1"));
    motor->Execute(QStringLiteral("INSERT INTO korvu.motor_teste (id) VALUES (3)"));
    motor->RollbackToSavepoint(QStringLiteral("p1"));
    motor->ReleaseSavepoint(QStringLiteral("p1"));
    EXPECT_EQ(valor(*outro, QStringLiteral("SELECT COUNT(*) FROM korvu.motor_teste")).toInt(), 0);
    motor->Commit();
    EXPECT_FALSE(motor->InTransaction());
    EXPECT_EQ(valor(*outro, QStringLiteral("SELECT COUNT(*) FROM korvu.motor_teste")).toInt(), 2);
}

// A lock per key is the server's advisory lock: another connection does not get it until it goes;
// other keys and other sets are free.
TEST_F(MotorPostgres, ALockPerKeyIsHeldAcrossConnections)
{
    auto trava = motor->TryLock(QStringLiteral("registro-boleto"), 2408, QString());
    ASSERT_TRUE(trava);
    EXPECT_FALSE(outro->TryLock(QStringLiteral("registro-boleto"), 2408, QString()));
    EXPECT_TRUE(outro->TryLock(QStringLiteral("registro-boleto"), 2409, QString()));
    EXPECT_TRUE(outro->TryLock(QStringLiteral("remessa"), 2408, QString()));
    EXPECT_EQ(motor->Folder(), QString());
    trava.reset();
    EXPECT_TRUE(outro->TryLock(QStringLiteral("registro-boleto"), 2408, QString()));
}

// The server's clock is set through the engine (the session's setting), and the sequences are the server's.
TEST_F(MotorPostgres, TheClockAndTheSequencesAreTheServers)
{
    const QDateTime fixo(QDate(2026, 3, 5), QTime(9, 15, 0));
    motor->SetClock([fixo] { return fixo; });
    EXPECT_EQ(motor->Now(), fixo);
    EXPECT_EQ(valor(*motor, QStringLiteral("SELECT ora.korvu_sysdate()")).toString(), QStringLiteral("2026-03-05 09:15:00"));
    EXPECT_NE(outro->Now(), fixo);
    motor->SetClock({});
    EXPECT_LE(qAbs(motor->Now().secsTo(QDateTime::currentDateTime())), 5);

    motor->Execute(QStringLiteral("CREATE SEQUENCE korvu.sq_motor_teste START 41"));
    EXPECT_EQ(motor->NextValue(QStringLiteral("SQ_MOTOR_TESTE")), 41);
    EXPECT_EQ(outro->NextValue(QStringLiteral("KORVU_FIN.SQ_MOTOR_TESTE")), 42);
}

// The database component, its queries and its transaction guard on the server engine.
TEST_F(MotorPostgres, TheDatabaseComponentAndItsQueriesRunOnTheServer)
{
    TDatabase db;
    db.DatabaseName = QStringLiteral("Motor_Postgres");
    db.SetHandle(motor.get());
    {
        TTransactionGuard guarda(db);
        EXPECT_EQ(TQuery::Executa(QStringLiteral("INSERT INTO korvu.motor_teste (id, texto) VALUES (:ID, :TEXTO)"),
                                  {{QStringLiteral("ID"), 5}, {QStringLiteral("TEXTO"), QStringLiteral("cinco")}}, db.DatabaseName),
                  1);
        {
            TTransactionGuard dentro(db);
            TQuery::Executa(QStringLiteral("INSERT INTO korvu.motor_teste (id) VALUES (6)"), {}, db.DatabaseName);
        }  // its savepoint rolled back
        guarda.Commit();
    }
    auto q = TQuery::Consulta(QStringLiteral("SELECT id, texto FROM korvu.motor_teste ORDER BY id"), {}, db.DatabaseName);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), 5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("cinco"));
    q->Close();
    db.Close();
}

// A value goes with its type, so that the server reads it where the text gives no column to take
// the type from: an integer compared with a number, tested for null, passed to NVL; a text and a
// null take the type of what they meet, as Oracle converts a text. Each value as Oracle gives it.
TEST_F(MotorPostgres, AParameterGoesWithTheTypeOfItsValue)
{
    TDatabase db;
    db.DatabaseName = QStringLiteral("Motor_Postgres_Tipos");
    db.SetHandle(motor.get());
    TQuery::Executa(QStringLiteral("INSERT INTO korvu.motor_teste (id, texto, dia) VALUES (5, '12', TO_DATE('2026-12-17', 'YYYY-MM-DD'))"), {},
                    db.DatabaseName);
    struct TCaso {
        const char* nome;
        const char* sql;
        QVariant valor;
        QString esperado;
    };
    const QVariant nulo;
    const TCaso casos[] = {
        {"integer against a number", "SELECT CASE WHEN :X = 1 THEN 'um' ELSE 'outro' END FROM KORVU.DUAL", qint64(1), QStringLiteral("um")},
        {"integer through NVL", "SELECT NVL(:X, 0) + 1 FROM KORVU.DUAL", qint64(4), QStringLiteral("5")},
        {"null through NVL", "SELECT NVL(:X, 0) + 1 FROM KORVU.DUAL", nulo, QStringLiteral("1")},
        {"null tested, then compared", "SELECT CASE WHEN (:X IS NULL OR 2 <= :X) THEN 'S' ELSE 'N' END FROM KORVU.DUAL", nulo, QStringLiteral("S")},
        {"integer tested, then compared", "SELECT CASE WHEN (:X IS NULL OR 2 <= :X) THEN 'S' ELSE 'N' END FROM KORVU.DUAL", qint64(1), QStringLiteral("N")},
        {"text tested for null", "SELECT CASE WHEN :X IS NOT NULL THEN 'S' ELSE 'N' END FROM KORVU.DUAL", QStringLiteral("a"), QStringLiteral("S")},
        {"empty text is a null", "SELECT CASE WHEN :X IS NULL THEN 'S' ELSE 'N' END FROM KORVU.DUAL", QString(""), QStringLiteral("S")},
        {"amount in arithmetic", "SELECT CASE WHEN :X * 2 = 20.5 THEN 'S' ELSE 'N' END FROM KORVU.DUAL", QVariant::fromValue(Currency::FromDouble(10.25)),
         QStringLiteral("S")},
        {"date through TO_CHAR", "SELECT TO_CHAR(:X, 'DD/MM/YYYY') FROM KORVU.DUAL", QDate(2026, 12, 17), QStringLiteral("17/12/2026")},
        {"text against a text column", "SELECT COUNT(*) FROM korvu.motor_teste WHERE texto = :X", QStringLiteral("12"), QStringLiteral("1")},
        {"text against an integer column", "SELECT COUNT(*) FROM korvu.motor_teste WHERE id = :X", QStringLiteral("5"), QStringLiteral("1")},
        {"text against a date column", "SELECT COUNT(*) FROM korvu.motor_teste WHERE dia = :X", QStringLiteral("2026-12-17"), QStringLiteral("1")},
        // An integer against a text column is compared as texts on the module's connections alone
        // (their search path): test_suitedb_postgresql, OperadoresTextoInteiro.
        {"integer against an integer column", "SELECT COUNT(*) FROM korvu.motor_teste WHERE id = :X OR id = :X + 1", qint64(4), QStringLiteral("1")},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            auto q = TQuery::Consulta(QString::fromUtf8(c.sql), {{QStringLiteral("X"), c.valor}}, db.DatabaseName);
            q->Open();
            ASSERT_FALSE(q->Eof());
            EXPECT_EQ(q->Fields(0)->AsString(), c.esperado);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message.toStdString();
        }
    }
    db.Close();
}

// A statement cancelled on the server (by a clerk or an administrator from another connection, or
// by the statement time-out an administrator set) is not a locked database: the query fails at
// once, in Portuguese, and never runs again. The sequence its statement draws from counts its
// runs (nextval is not undone with the statement).
TEST_F(MotorPostgres, ACancelledStatementIsToldAndNeverRunAgain)
{
    struct TCaso {
        const char* nome;
        std::function<void(const QString& conexao)> cancela;  // runs beside the statement
    };
    const TCaso casos[] = {
        {"pelo tempo limite", [](const QString&) {}},
        {"por outra conexao",
         [](const QString& conexao) {
             ConexaoPostgresTeste admin(conexao);
             for (int i = 0; i < 1500; ++i) {
                 // the statement's backend found first (OFFSET 0 keeps it apart), then cancelled
                 if (admin.Valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                                                " AND pid <> pg_backend_pid() AND state = 'active' AND query LIKE '%pg_sleep(20)%'"
                                                " AND query NOT LIKE '%pg_stat_activity%' OFFSET 0) s WHERE pg_cancel_backend(s.pid)")) == u"1")
                     return;
                 QThread::msleep(20);
             }
         }},
    };
    TDatabase db;
    db.DatabaseName = QStringLiteral("Motor_Cancelado");
    db.SetHandle(motor.get());
    motor->Execute(QStringLiteral("CREATE SEQUENCE korvu.sq_cancelado"));
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool porTempo = QByteArray(c.nome) == "pelo tempo limite";
        motor->Execute(porTempo ? QStringLiteral("SET statement_timeout = '200ms'") : QStringLiteral("SET statement_timeout = 0"));
        const QString antes = valor(*outro, QStringLiteral("SELECT nextval('korvu.sq_cancelado')")).toString();
        std::thread ao_lado(c.cancela, banco.Conexao());
        QString mensagem;
        EDatabaseError::TClasse classe = EDatabaseError::TClasse::Outra;
        try {
            auto q = TQuery::Consulta(QStringLiteral("SELECT nextval('korvu.sq_cancelado') AS N, pg_sleep(20) AS P"), {}, db.DatabaseName);
            q->Open();
            ADD_FAILURE() << "the statement was not cancelled";
        } catch (const EDatabaseError& e) {
            mensagem = e.Message;
            classe = e.Classe;
        }
        ao_lado.join();
        EXPECT_NE(classe, EDatabaseError::TClasse::Bloqueado);
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O comando foi cancelado no servidor do banco de dados"))) << mensagem.toStdString();
        EXPECT_FALSE(mensagem.contains(QStringLiteral("canceling statement"))) << mensagem.toStdString();
        // run once: the one value it drew after the one drawn before it
        EXPECT_EQ(valor(*outro, QStringLiteral("SELECT nextval('korvu.sq_cancelado')")).toLongLong(), antes.toLongLong() + 2);
    }
    motor->Execute(QStringLiteral("SET statement_timeout = 0"));
    db.Close();
}

// On a connection of its own (no pooler between), a statement run a second time with the same
// parameter types is prepared by name on the server and runs by its name after; one run once is
// not. The names go with the connection (a new one after the server ended the session) and after a
// change of the schema, also one made by another session under a plan kept here.
TEST_F(MotorPostgres, AStatementRunAgainIsPreparedByNameOnAConnectionOfItsOwn)
{
    ASSERT_FALSE(motor->BehindPooler());
    // each asking a text of its own, run once: never itself among the names
    int perguntas = 0;
    auto nomeadasNoServidor = [this, &perguntas] {
        return valor(*motor, QStringLiteral("SELECT COUNT(*) /* %1 */ FROM pg_prepared_statements WHERE name LIKE 'korvu!_%' ESCAPE '!'")
                                 .arg(++perguntas))
            .toInt();
    };
    auto insere = [this](qint64 id, const QString& texto) {
        auto st = motor->Prepare(QStringLiteral("INSERT INTO korvu.motor_teste (id, texto) VALUES (:ID, :TEXTO)"));
        st->Bind(1, id);
        st->Bind(2, texto);
        st->Step();
    };
    auto texto = [this](qint64 id) {
        auto st = motor->Prepare(QStringLiteral("/*PRG #1*/ SELECT * FROM korvu.motor_teste WHERE id = :ID"));
        st->Bind(1, id);
        return st->Step() ? st->Value(1).toString() + u'/' + QString::number(st->ColumnCount()) : QString();
    };
    EXPECT_EQ(nomeadasNoServidor(), 0);
    insere(1, QStringLiteral("um"));
    EXPECT_EQ(motor->NamedStatements(), 0);
    motor->Begin();
    insere(2, QStringLiteral("dois"));  // the second run, in a transaction: prepared there
    motor->Commit();
    insere(3, QStringLiteral("tres"));  // outside one: by its name
    EXPECT_EQ(motor->NamedStatements(), 1);
    EXPECT_EQ(texto(1), QStringLiteral("um/5"));
    EXPECT_EQ(texto(2), QStringLiteral("dois/5"));
    EXPECT_EQ(texto(3), QStringLiteral("tres/5"));
    EXPECT_EQ(texto(4), QString());
    EXPECT_EQ(motor->NamedStatements(), 2);
    EXPECT_EQ(nomeadasNoServidor(), 2);
    EXPECT_EQ(valor(*outro, QStringLiteral("SELECT string_agg(texto, ',' ORDER BY id) FROM korvu.motor_teste")).toString(),
              QStringLiteral("um,dois,tres"));

    // a change of the schema here: the kept names are forgotten, the statement reads the new column
    motor->Execute(QStringLiteral("ALTER TABLE korvu.motor_teste ADD COLUMN extra bigint"));
    EXPECT_EQ(motor->NamedStatements(), 0);
    EXPECT_EQ(texto(1), QStringLiteral("um/6"));
    EXPECT_EQ(texto(2), QStringLiteral("dois/6"));
    EXPECT_EQ(motor->NamedStatements(), 1);
    // ... and by another session, under the plan kept here: the statement runs again, unnamed
    outro->Execute(QStringLiteral("ALTER TABLE korvu.motor_teste ADD COLUMN outra bigint"));
    EXPECT_EQ(texto(3), QStringLiteral("tres/7"));
    EXPECT_EQ(texto(1), QStringLiteral("um/7"));
    EXPECT_EQ(texto(2), QStringLiteral("dois/7"));

    // the server ends the session: a new connection, whose names are made again
    const qint64 pid = valor(*motor, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    valor(*outro, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    for (int i = 0; i < 50 && valor(*outro, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() > 0; ++i)
        QThread::msleep(100);
    EXPECT_EQ(texto(3), QStringLiteral("tres/7"));
    EXPECT_NE(valor(*motor, QStringLiteral("SELECT pg_backend_pid()")).toLongLong(), pid);
    EXPECT_EQ(motor->NamedStatements(), 0);
    EXPECT_EQ(texto(1), QStringLiteral("um/7"));
    EXPECT_EQ(motor->NamedStatements(), 1);
    EXPECT_EQ(nomeadasNoServidor(), 1);
}

}  // namespace
