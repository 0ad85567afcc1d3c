#include "platform/core/Exception.h"
#include "platform/data/EscritaNoBanco.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TSqliteEngine.h"
#include "platform/data/TUpdateSQL.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>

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

}  // namespace
