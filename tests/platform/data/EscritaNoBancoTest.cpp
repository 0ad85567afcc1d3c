#include "platform/core/Exception.h"
#include "platform/data/EscritaNoBanco.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TSqliteEngine.h"
#include "platform/data/TUpdateSQL.h"
#include "suitedb/TemporaryTables.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

// Every writer of the data layer waits for another workstation's write lock the same way: it
// takes the files' locks in their one order, so that while it waits for KORVU it holds nothing of
// KORVU_FIN that a transaction (which takes KORVU first) would wait for in turn. Before, an INSERT
// into KORVU_FIN whose key came from a KORVU sequence held KORVU_FIN while waiting for KORVU, and
// two boleto jobs at once waited for each other until one failed with "database is locked".

namespace {

const char* kHistorico = "INSERT INTO KORVU_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, TIPO, USUARIO)"
                         " VALUES (KORVU_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, 'B', '%1')";

struct Escritor {
    const char* nome;
    std::function<void(TDatabase&)> grava;
    const char* confere;  // counts what the writer left: 1 when it wrote
};

void Executa(const QString& sql)
{
    auto q = TQuery::Consulta(sql);
    q->ExecSQL();
}

const std::vector<Escritor>& Escritores()
{
    static const std::vector<Escritor> e = {
        {"InsertWithASequenceKey", [](TDatabase&) { Executa(QString::fromLatin1(kHistorico).arg(QStringLiteral("ANA"))); },
         "SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO WHERE USUARIO = 'ANA'"},
        {"AnonymousBlock",
         [](TDatabase&) { Executa(QStringLiteral("BEGIN ") + QString::fromLatin1(kHistorico).arg(QStringLiteral("BIA")) + QStringLiteral("; END;")); },
         "SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO WHERE USUARIO = 'BIA'"},
        {"SequenceValueRead",
         [](TDatabase&) {
             auto q = TQuery::Consulta(QStringLiteral("SELECT KORVU_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL AS V FROM DUAL"));
             q->Open();
             EXPECT_EQ(q->FieldByName(QStringLiteral("V")).AsInteger(), 1);
         },
         "SELECT COUNT(*) FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_HISTORICO_HOMOLOGACAO' AND VALOR = 1"},
        {"AssignmentOfASequenceValue",
         [](TDatabase&) {
             auto q = TQuery::Consulta(QStringLiteral("BEGIN :V := KORVU_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL; END;"));
             q->ExecSQL();
             EXPECT_EQ(q->ParamByName(QStringLiteral("V")).Value.toInt(), 1);
         },
         "SELECT COUNT(*) FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_HISTORICO_HOMOLOGACAO' AND VALOR = 1"},
        {"TransactionGuard",
         [](TDatabase& db) {
             TTransactionGuard t(db);
             Executa(QString::fromLatin1(kHistorico).arg(QStringLiteral("CAIO")));
             Executa(QStringLiteral("UPDATE KORVU_FIN.HISTORICO_HOMOLOGACAO SET TIPO = 'C' WHERE USUARIO = 'CAIO'"));
             t.Commit();
         },
         "SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO WHERE USUARIO = 'CAIO' AND TIPO = 'C'"},
        {"CachedUpdatesApplied",
         [](TDatabase&) {
             TUpdateSQL upd;
             upd.InsertSQL << QStringLiteral("INSERT INTO KORVU_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, TIPO, USUARIO)"
                                             " VALUES (KORVU_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :TIPO, :USUARIO)");
             TQuery q;
             q.SetSQLText(QStringLiteral("SELECT ID_HISTORICO_HOMOLOGACAO, TIPO, USUARIO FROM KORVU_FIN.HISTORICO_HOMOLOGACAO"));
             q.CachedUpdates = true;
             q.UpdateObject = &upd;
             q.Open();
             q.Append();
             q.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("B"));
             q.FieldByName(QStringLiteral("USUARIO")).SetAsString(QStringLiteral("DIVA"));
             q.Post();
             q.ApplyUpdates();
             q.CommitUpdates();
         },
         "SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO WHERE USUARIO = 'DIVA'"},
    };
    return e;
}

void PrintTo(const Escritor& e, std::ostream* os) { *os << e.nome; }

class EscritaNoBanco : public ::testing::TestWithParam<Escritor> {};

// Another workstation holds KORVU's write lock; meanwhile a third tries KORVU_FIN's without
// waiting, then the first lets go. The writer waited, wrote, and held nothing of KORVU_FIN.
TEST_P(EscritaNoBanco, AWriterWaitingForTheLockHoldsNoLaterFile)
{
    if (TestDatabase::NoServidor())
        GTEST_SKIP() << "the server locks rows, not files";
    TestDatabase banco{false};
    const QString pasta = banco.Folder();
    std::promise<void> travado;
    int sonda = -1;
    std::thread outraEstacao([&] {
        auto korvu = TSqliteEngine::Open(QDir(pasta).filePath(QStringLiteral("KORVU.db")));
        korvu->Begin();
        korvu->Execute(QStringLiteral("UPDATE SEQUENCIA SET VALOR = VALOR WHERE NOME = 'SQ_HISTORICO_HOMOLOGACAO'"));
        travado.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        auto fin = TSqliteEngine::Open(QDir(pasta).filePath(QStringLiteral("KORVU_FIN.db")));
        fin->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        try {
            fin->Begin();
            fin->Rollback();
            sonda = 0;
        } catch (const EDatabaseError&) {
            sonda = 1;
        }
        korvu->Rollback();
    });
    travado.get_future().wait();
    QString erro;
    try {
        GetParam().grava(banco.Database());
    } catch (const Exception& e) {
        erro = e.Message;
    }
    outraEstacao.join();
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(sonda, 0) << "the writer held KORVU_FIN while it waited for KORVU";
    EXPECT_EQ(banco.Scalar(QString::fromLatin1(GetParam().confere)), QStringLiteral("1"));
    EXPECT_FALSE(banco.Database().InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Escritores, EscritaNoBanco, ::testing::ValuesIn(Escritores()),
                         [](const auto& info) { return std::string(info.param.nome); });

// The rule itself: what only reads, and what writes although the engine calls it a read.
TEST(InstrucaoSoLe, ReadsAndWrites)
{
    using S = OracleDialect::Statement;
    struct Caso {
        const char* nome;
        S instrucao;
        bool motorDizQueSoLe;
        bool soLe;
    };
    const Caso casos[] = {
        {"plain select", S{S::Kind::Sql, QStringLiteral("SELECT 1 FROM KORVU.DUAL"), {}, true}, true, true},
        {"select drawing a sequence value", S{S::Kind::Sql, QStringLiteral("SELECT korvu_nextval('SQ_X') FROM KORVU.DUAL"), {}, true}, true, false},
        {"assignment", S{S::Kind::Sql, QStringLiteral("SELECT 1"), QStringLiteral("V"), true}, true, false},
        {"dml", S{S::Kind::Sql, QStringLiteral("UPDATE T SET A = 1"), {}, false}, false, false},
        {"call", S{S::Kind::Sql, QStringLiteral("SELECT korvu_pkg_x_y(1)"), {}, false}, true, false},
        {"select the engine says writes", S{S::Kind::Sql, QStringLiteral("WITH X AS (SELECT 1) SELECT * FROM X"), {}, true}, false, false},
        {"currval reads", S{S::Kind::Sql, QStringLiteral("SELECT korvu_currval('SQ_X') FROM KORVU.DUAL"), {}, true}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(InstrucaoSoLe(c.instrucao, c.motorDizQueSoLe), c.soLe);
    }
}

// The connection's own work tables (TEMP tables: key lists, session rows) are no other
// connection's: a write to them alone takes no transaction of its own, which would take every
// file's write lock and wait for the other workstations' writers. Anything else it writes, or a
// routine of the suite it calls (which may write), gives it its transaction again.
TEST(GravacaoEmTransacaoPropria, OnlyAWriteOfTheConnectionsOwnTablesTakesNoLock)
{
    QTemporaryDir pasta;
    auto motor = TSqliteEngine::Open(QDir(pasta.path()).filePath(QStringLiteral("SUITE.db")));
    motor->Execute(QStringLiteral("CREATE TABLE U (A TEXT); CREATE TEMP TABLE T (A TEXT); CREATE TEMP TABLE T2 (A TEXT);"
                                  " CREATE TEMP TRIGGER T2_U AFTER INSERT ON T2 BEGIN INSERT INTO U VALUES (NEW.A); END;"));
    sqlite3_create_function(motor->Handle(), "korvu_rotina", 0, SQLITE_UTF8, nullptr,
                            [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }, nullptr, nullptr);
    struct Caso {
        const char* sql;
        bool transacaoPropria;
    };
    const Caso casos[] = {
        {"INSERT INTO temp.T (A) VALUES ('1')", false},
        {"DELETE FROM temp.T WHERE A LIKE '1%'", false},
        {"UPDATE temp.T SET A = upper(A) WHERE A = lower(A)", false},
        {"INSERT INTO temp.T (A) SELECT A FROM main.U", false},
        {"INSERT INTO main.U (A) VALUES ('1')", true},
        {"UPDATE main.U SET A = (SELECT A FROM temp.T)", true},
        {"INSERT INTO temp.T (A) VALUES (korvu_rotina())", true},
        {"INSERT INTO temp.T2 (A) VALUES ('1')", true},  // its trigger writes U
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const auto instrucao = motor->Prepare(QString::fromLatin1(c.sql));
        EXPECT_EQ(GravacaoEmTransacaoPropria(*motor, *instrucao), c.transacaoPropria);
    }
}

// A boleto job fills its key list, and a host leaves its session rows, while another
// workstation's transaction holds the write lock of every schema's file: they are written at once,
// not after the other's commit (or refused as locked when it lasts).
TEST(GravacaoEmTransacaoPropria, KeyListAndSessionRowsAreWrittenWhileAnotherWorkstationWrites)
{
    if (TestDatabase::NoServidor())
        GTEST_SKIP() << "the server locks rows, not files";
    TestDatabase banco{false};
    suitedb::CreateTemporaryTables(banco.Handle());
    std::vector<std::unique_ptr<TSqliteEngine>> outraEstacao;
    for (const char* arquivo : {"KORVU.db", "KORVU_FIN.db"}) {
        outraEstacao.push_back(TSqliteEngine::Open(QDir(banco.Folder()).filePath(QLatin1String(arquivo))));
        outraEstacao.back()->Begin();
    }
    outraEstacao[0]->Execute(QStringLiteral("UPDATE SEQUENCIA SET VALOR = VALOR"));
    outraEstacao[1]->Execute(QStringLiteral("DELETE FROM HISTORICO_HOMOLOGACAO"));
    QString erro;
    try {
        Executa(QStringLiteral("DELETE KORVU.CLAUSULA_IN WHERE CHAVE = 10"));
        Executa(QStringLiteral("INSERT INTO KORVU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 2401)"));
        Executa(QStringLiteral("INSERT INTO KORVU.KORVU_SESSION (NAME, C_VALUE) VALUES ('*BDE*LANGUAGE', '1')"));
        Executa(QStringLiteral("DELETE FROM KORVU.KORVU_SESSION WHERE NAME LIKE '*BDE*%'"));
    } catch (const Exception& e) {
        erro = e.Message;
    }
    for (auto& e : outraEstacao)
        e->Rollback();
    EXPECT_EQ(erro, QString());
    auto lista = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) AS N FROM KORVU.CLAUSULA_IN WHERE CHAVE = 10 AND NUMERO = 2401"));
    lista->Open();
    EXPECT_EQ(lista->FieldByName(QStringLiteral("N")).AsInteger(), 1);
    EXPECT_FALSE(banco.Database().InTransaction());
}

}  // namespace
