// korvu-host's payment commands, run as a program on a fresh demo database.
#include "support/ProgramaTeste.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Resultado = SaidaPrograma;

// Runs the korvu-host executable with payment commands and judges it by exit code, printed lines
// and files left on disk. Each test gets its own temporary directory, which holds the database
// under db and, where a test creates it, the output under saida. Runs within one test share that
// database, so a later listing shows what an earlier command changed. Two tests also open the
// database directly between runs to prepare data, and close it before the program starts again.
class HostRemessaTest : public ::testing::Test {
protected:
    // Puts --db with this test's directory ahead of the arguments, so callers pass only the
    // command and its options.
    Resultado Roda(const QStringList& argumentos)
    {
        return ProgramaTeste{QStringLiteral(KORVU_HOST_FILE), {}}.Roda(QStringList{QStringLiteral("--db"), pasta.filePath(QStringLiteral("db"))}
                                                                + argumentos);
    }
    // Only builds the path; a test that writes there has to create the directory first.
    QString Saida() const { return pasta.filePath(QStringLiteral("saida")); }

    QTemporaryDir pasta;
};

TEST_F(HostRemessaTest, ListsThePaymentsTabSeparated)
{
    const Resultado r = Roda({QStringLiteral("pagamentos")});
    EXPECT_EQ(r.rc, 0);
    ASSERT_GE(r.linhas.size(), 3);
    EXPECT_EQ(r.linhas[0], QStringLiteral("1\t237\tCNAB 500\t18/12/2026\tA\tFornecedores dezembro - Bradesco Pag-For"));
    EXPECT_EQ(r.linhas[2], QStringLiteral("3\t237\tCNAB 500\t21/12/2026\tA\tCom inconsistências (demonstração do relatório)"));
}

TEST_F(HostRemessaTest, TabsAndLineBreaksOfADescriptionAreShownEscaped)
{
    // The database has to be filled before the test opens it to edit payment 1.
    ASSERT_EQ(Roda({QStringLiteral("demo")}).rc, 0);
    TEngine* db = suitedb::Open(pasta.filePath(QStringLiteral("db")));
    // The stored text is a, tab, b, CR, LF, 2, backslash, x. Printed raw, the tab would look like
    // a column separator and the line break would split the row in two. The backslash must come
    // out doubled, or a typed one could not be told from an escape.
    suitedb::ExecScript(db, QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET DESCRICAO = 'a' || char(9) || 'b' || char(13, 10)"
                                           " || '2\\x' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    suitedb::Close(db);
    const Resultado r = Roda({QStringLiteral("pagamentos")});
    EXPECT_EQ(r.rc, 0);
    ASSERT_GE(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas[0], QStringLiteral("1\t237\tCNAB 500\t18/12/2026\tA\ta\\tb\\r\\n2\\\\x"));
}

TEST_F(HostRemessaTest, WritesTheFileAndPrintsItsPathLast)
{
    ASSERT_TRUE(QDir().mkpath(Saida()));
    const Resultado r = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"),
                              QStringLiteral("--saida"), Saida()});
    EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    ASSERT_FALSE(r.linhas.isEmpty());
    // The path is taken from the last line, so the program must print nothing after it.
    const QString caminho = r.linhas.last();
    EXPECT_TRUE(caminho.startsWith(Saida() + QStringLiteral("/PG"))) << caminho.toStdString();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("00.REM")));
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("[Informação] Arquivo ") + caminho + QStringLiteral(" gerado !")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Eight records of 500 characters, each with CR LF: 8 x 502 = 4016 bytes.
    EXPECT_EQ(f.size(), 8 * 502);

    const Resultado lista = Roda({QStringLiteral("pagamentos")});
    // The status column was A in the untouched demo data and is E once the file is written.
    // value(0) yields an empty string for an empty listing, so the check fails instead of reading
    // out of range.
    EXPECT_TRUE(lista.linhas.value(0).contains(QStringLiteral("\tE\t")));
}

TEST_F(HostRemessaTest, SafraAndUnibancoDemoPaymentsWriteFromAFreshDatabase)
{
    ASSERT_TRUE(QDir().mkpath(Saida()));
    struct Caso {
        const char* pagamento;
        qint64 tamanho;  // lines x (record + CR LF)
    };
    // Both payments go into the same directory and database. The sizes imply records of 400
    // characters for 401 and 320 for 402, that is 3216 and 3542 bytes.
    for (const Caso& c : {Caso{"401", 8 * 402}, Caso{"402", 11 * 322}}) {
        const Resultado r = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QString::fromLatin1(c.pagamento),
                                  QStringLiteral("--saida"), Saida()});
        EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
        ASSERT_FALSE(r.linhas.isEmpty());
        EXPECT_EQ(QFileInfo(r.linhas.last()).size(), c.tamanho) << c.pagamento;
    }
    const Resultado lista = Roda({QStringLiteral("pagamentos")});
    for (const QString& linha : lista.linhas) {
        // The tab belongs to the prefix, so a longer number that begins with 401 or 402 does not
        // match.
        if (linha.startsWith(QStringLiteral("401\t")) || linha.startsWith(QStringLiteral("402\t"))) {
            EXPECT_TRUE(linha.contains(QStringLiteral("\tE\t"))) << linha.toStdString();
        }
    }
}

TEST_F(HostRemessaTest, ProblemPaymentGivesTheReportAndFails)
{
    ASSERT_TRUE(QDir().mkpath(Saida()));
    const Resultado r = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("3"),
                              QStringLiteral("--saida"), Saida()});
    EXPECT_NE(r.rc, 0);
    EXPECT_TRUE(r.linhas.contains(
        QStringLiteral("[Korvu] Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado")))
        << r.linhas.join(u'\n').toStdString();
    // A refused payment must leave no remittance file, yet still leave the PDF report of its
    // inconsistencies.
    EXPECT_TRUE(QDir(Saida()).entryList({QStringLiteral("*.REM")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QDir(Saida()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(HostRemessaTest, RefusesUnknownPaymentsAndRoutinesOutsideThePaymentFamily)
{
    Resultado r = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("99")});
    EXPECT_NE(r.rc, 0);
    // With no output the index is -1, for which value() returns an empty string, so the comparison
    // fails cleanly.
    EXPECT_EQ(r.linhas.value(r.linhas.size() - 1), QStringLiteral("[Erro] Pagamento eletrônico 99 não encontrado!"));

    // The bank row names the routine; only payment-file exports are called by that name.
    TEngine* db = suitedb::Open(pasta.filePath(QStringLiteral("db")));
    // Payment 1 belongs to bank 237, so changing this row changes the routine its remittance would
    // call. The row must already exist, which is why the edit follows a first run on the same
    // directory.
    suitedb::ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'LibExit' WHERE CODIGO_BANCO = 237"));
    suitedb::Close(db);
    // The output directory given is the temporary one, which exists, so a missing directory cannot
    // be what makes this run fail.
    r = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"), QStringLiteral("--saida"), pasta.path()});
    EXPECT_NE(r.rc, 0);
    EXPECT_EQ(r.linhas.value(r.linhas.size() - 1),
              QStringLiteral("[Erro] A rotina de remessa \"LibExit\" cadastrada no banco não é uma rotina de pagamento eletrônico!"));
}

}  // namespace
