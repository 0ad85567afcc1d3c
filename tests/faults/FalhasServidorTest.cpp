// The shared server as a finance team meets it: the server restarted under a running job, and the
// clients reaching it through a pooler in transaction mode.
//
// A restart ends every session on the server. A job caught inside its registration (a
// transaction) is told in Portuguese that nothing of its work was saved, and nothing of it stays:
// no registration, no counter moved, no file under the bank's name. A job caught between two
// statements goes on, on a connection made again. These cases run only against a server of their
// own (test_faults_reinicio, KORVU_TESTE_REINICIAVEL), which they restart.
#include "ProcessosFalhas.h"
#include "platform/data/TEngine.h"
#include "platform/data/TPostgresEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool servidorReiniciavel() { return qEnvironmentVariableIsSet("KORVU_TESTE_REINICIAVEL"); }

// Restarts the throw-away server of KORVU_PG_ESTADO and waits until it answers again.
QString reiniciaServidor()
{
    QProcess p;
    p.start(QStringLiteral(KORVU_SOURCE_DIR "/tests/support/postgresql/servidor-teste"),
            {QStringLiteral("reiniciar"), qEnvironmentVariable("KORVU_PG_ESTADO")});
    if (!p.waitForFinished(120000))
        return QStringLiteral("o servidor não reiniciou em dois minutos");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

// Payment 1 as the database holds it: "SITUACAO|NOME_ARQUIVO|counter of its account".
QString pagamentoUm(const QString& banco)
{
    const QStringList linhas = LinhasBanco(banco, QStringLiteral(
        "SELECT E.SITUACAO, E.NOME_ARQUIVO, COALESCE(P.SEQUENCIAL_PAGA_ELETRONICO, 0)"
        "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO E"
        "  LEFT JOIN KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_CONTA_CORRENTE = E.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE E.SEQUENCIAL_PAGAMENTO = 1"));
    return linhas.value(0);
}

class ReinicioServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!servidorReiniciavel())
            return;
        modelo_ = new DemoFalhas();
    }
    static void TearDownTestSuite()
    {
        delete modelo_;
        modelo_ = nullptr;
    }

    void SetUp() override
    {
        if (!servidorReiniciavel())
            GTEST_SKIP() << "restarts its server: runs as test_faults_reinicio, on a server of its own";
        ASSERT_EQ(modelo_->Erro(), QString());
        ASSERT_TRUE(dir_.isValid());
        banco = modelo_->Copia(dir_.filePath(QStringLiteral("banco")), servidor_);
        saida = dir_.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
    }

    QStringList remessa() const
    {
        return {QStringLiteral("--db"), banco, QStringLiteral("--saida"), saida, QStringLiteral("remessa"), QStringLiteral("--pagamento"),
                QStringLiteral("1")};
    }

    // The job started, paused at a moment, the server restarted under it, and the job let go on.
    Saida reiniciadoEm(const char* momento)
    {
        const QString sinal = dir_.filePath(QStringLiteral("sinal"));
        auto p = IniciaHost(remessa(), {{QStringLiteral("KORVU_PAUSA_REMESSA"), QLatin1String(momento)},
                                        {QStringLiteral("KORVU_PAUSA_SINAL"), sinal}});
        EsperaSinal(sinal, *p);
        const QString erro = reiniciaServidor();
        EXPECT_EQ(erro, QString());
        QFile::remove(sinal);
        return TerminaHost(*p);
    }

    static DemoFalhas* modelo_;
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> servidor_;
    QString banco;
    QString saida;
};

DemoFalhas* ReinicioServidor::modelo_ = nullptr;

TEST_F(ReinicioServidor, InsideTheRegistrationNothingIsSavedAndTheClerkIsToldSo)
{
    const QString antes = pagamentoUm(banco);
    ASSERT_TRUE(antes.startsWith(QStringLiteral("A||"))) << antes.toStdString();

    const Saida r = reiniciadoEm("registrando");
    EXPECT_NE(r.codigo, 0) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("A conexão com o banco de dados no servidor foi perdida"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("nada do trabalho em andamento foi gravado"))) << r.texto.toStdString();
    // none of the server's or libpq's own English
    EXPECT_FALSE(r.texto.contains(QStringLiteral("terminating connection"))) << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("server closed"))) << r.texto.toStdString();

    // Nothing half-written: the payment, its counter and the output folder as before the job.
    EXPECT_EQ(pagamentoUm(banco), antes);
    const QMap<QString, QByteArray> pasta = ConteudoPasta(saida);
    EXPECT_FALSE(pasta.contains(QStringLiteral("PG151200.REM"))) << pasta.keys().join(u' ').toStdString();
    for (const QString& nome : pasta.keys())
        EXPECT_FALSE(nome.startsWith(u'.')) << "ficou o arquivo oculto " << nome.toStdString();

    // Sent again with the server back, it goes through as any other.
    const Saida denovo = ExecutaHost(remessa());
    EXPECT_EQ(denovo.codigo, 0) << denovo.texto.toStdString();
    EXPECT_EQ(pagamentoUm(banco), QStringLiteral("E|PG151200|1"));
    EXPECT_TRUE(QFile::exists(QDir(saida).filePath(QStringLiteral("PG151200.REM"))));
}

TEST_F(ReinicioServidor, BetweenStatementsTheJobGoesOnOnANewConnection)
{
    const Saida r = reiniciadoEm("validado");
    EXPECT_EQ(r.codigo, 0) << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("perdida"))) << r.texto.toStdString();
    EXPECT_EQ(pagamentoUm(banco), QStringLiteral("E|PG151200|1"));
    const QMap<QString, QByteArray> pasta = ConteudoPasta(saida);
    EXPECT_EQ(pasta.keys(), QStringList{QStringLiteral("PG151200.REM")});
}

// Through the run's pooler in transaction mode the engine knows it is behind one (and so keeps
// nothing on its connection between transactions: a statement run again stays unnamed there, and
// is prepared by name only on a connection of its own).
TEST(PoolerTransacao, TheEngineKnowsWhetherItIsBehindAPooler)
{
    if (!TestDatabase::NoServidor())
        GTEST_SKIP() << "a server's case";
    BancoPostgresTeste banco;
    TEngine* m = suitedb::postgresql::AbreServidor(banco.ConexaoCliente());
    auto* servidor = dynamic_cast<TPostgresEngine*>(m);
    ASSERT_NE(servidor, nullptr);
    EXPECT_EQ(servidor->BehindPooler(), BancoPostgresTeste::PeloPooler());
    for (int i = 1; i <= 4; ++i) {
        const bool emTransacao = i % 2 == 0;
        if (emTransacao)
            m->Begin();
        auto st = m->Prepare(QStringLiteral("SELECT :N * 2"));
        st->Bind(1, i);
        ASSERT_TRUE(st->Step());
        EXPECT_EQ(st->Value(0).toLongLong(), 2 * i);
        if (emTransacao)
            m->Commit();
    }
    EXPECT_EQ(servidor->NamedStatements(), BancoPostgresTeste::PeloPooler() ? 0 : 1);
    suitedb::Close(m);
}

}  // namespace
