// Payment-file jobs as a faulty machine and a hostile user meet them: real korvu-host processes
// on one database, started together, killed at chosen moments, writing to a full disk or over
// a planted link, and opening a damaged or newer database. Each case looks at the output folder
// and the database afterwards. On the run's engine: a copied folder each, or a copy of a server
// database holding the same demo rows.
//
// Moments to kill at: a job run with KORVU_PAUSA_REMESSA=<moment> creates the file named by
// KORVU_PAUSA_SINAL there and waits until it is removed; the test waits for that file and sends
// SIGKILL, or removes it to let the job go on.
#include "ProcessosFalhas.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TSqliteEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Payment -> "SITUACAO|NOME_ARQUIVO" as the database holds it now (an interrupted transaction
// is rolled back on opening, as the next job would see it).
QMap<int, QString> pagamentos(const QString& banco)
{
    QMap<int, QString> m;
    for (const QString& linha : LinhasBanco(banco, QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO, SITUACAO, NOME_ARQUIVO"
                                                                  "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO")))
        m.insert(linha.section(u'|', 0, 0).toInt(), linha.section(u'|', 1));
    return m;
}

int contador(const QString& banco, int pagamento)
{
    return ValorBanco(banco, QStringLiteral(
        "SELECT COALESCE(SEQUENCIAL_PAGA_ELETRONICO, 0) FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
        "  JOIN KORVU_FIN.PAGAMENTO_ELETRONICO E ON E.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE E.SEQUENCIAL_PAGAMENTO = %1").arg(pagamento)).toInt();
}

// The rule after any job: every file under a bank name is registered on exactly one payment,
// every payment registered has its file, and nothing half-done stays (no hidden file).
QStringList quebrasDaRegra(const QString& banco, const QString& saida, const QString& extensao = QStringLiteral(".REM"))
{
    QStringList quebras;
    const QMap<int, QString> estado = pagamentos(banco);
    QMap<QString, int> registrados;
    for (auto i = estado.cbegin(); i != estado.cend(); ++i) {
        if (!i.value().startsWith(QStringLiteral("E|")))
            continue;
        const QString nome = i.value().mid(2) + extensao;
        if (registrados.contains(nome))
            quebras << QStringLiteral("%1 registrado nos pagamentos %2 e %3").arg(nome).arg(registrados[nome]).arg(i.key());
        registrados.insert(nome, i.key());
        if (!QFileInfo(QDir(saida).filePath(nome)).isFile())
            quebras << QStringLiteral("pagamento %1 registrado sem o arquivo %2").arg(i.key()).arg(nome);
    }
    for (const QString& nome : ConteudoPasta(saida).keys()) {
        if (nome.startsWith(u'.'))
            quebras << QStringLiteral("ficou o arquivo oculto %1").arg(nome);
        else if (nome.endsWith(extensao) && !registrados.contains(nome))
            quebras << QStringLiteral("arquivo %1 sem registro").arg(nome);
    }
    return quebras;
}

class FalhasRemessa : public ::testing::Test {
protected:
    // One demo database for the whole program, and each demo payment's file as a job run alone
    // on it writes it.
    static void SetUpTestSuite()
    {
        modelo_ = new DemoFalhas();
        ASSERT_EQ(modelo_->Erro(), QString());
        sozinho_ = new QMap<int, QByteArray>();
        for (int pagamento : kPagamentos) {
            QTemporaryDir dir;
            std::unique_ptr<BancoPostgresTeste> servidor;
            const QString banco = modelo_->Copia(dir.filePath(QStringLiteral("banco")), servidor);
            const QString saida = dir.filePath(QStringLiteral("saida"));
            QDir().mkpath(saida);
            const Saida r = ExecutaHost({QStringLiteral("--db"), banco, QStringLiteral("--saida"), saida,
                                     QStringLiteral("remessa"), QStringLiteral("--pagamento"), QString::number(pagamento)});
            ASSERT_EQ(r.codigo, 0) << pagamento << r.texto.toStdString();
            const QMap<QString, QByteArray> arquivos = ConteudoPasta(saida);
            ASSERT_EQ(arquivos.size(), 1) << pagamento;
            sozinho_->insert(pagamento, arquivos.first());
        }
    }
    static void TearDownTestSuite()
    {
        delete sozinho_;
        sozinho_ = nullptr;
        delete modelo_;
        modelo_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        saida = dir_.filePath(QStringLiteral("saida"));
        NovoBanco();
        QDir().mkpath(saida);
    }
    // A fresh copy of the demo for the case.
    void NovoBanco() { banco = modelo_->Copia(dir_.filePath(QStringLiteral("banco")), servidor_); }

    QStringList remessa(int pagamento) const
    {
        return {QStringLiteral("--db"), banco, QStringLiteral("--saida"), saida, QStringLiteral("remessa"), QStringLiteral("--pagamento"),
                QString::number(pagamento)};
    }

    // The jobs started together; their outputs.
    QList<Saida> juntos(const QList<int>& lista) const
    {
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int pagamento : lista)
            processos.push_back(IniciaHost(remessa(pagamento)));
        QList<Saida> saidas;
        for (auto& p : processos)
            saidas << TerminaHost(*p);
        return saidas;
    }

    // Every registered payment's file holds the bytes of the same job run alone.
    void confereArquivosRegistrados()
    {
        const QMap<int, QString> estado = pagamentos(banco);
        for (auto i = estado.cbegin(); i != estado.cend(); ++i) {
            if (!i.value().startsWith(QStringLiteral("E|")) || !sozinho_->contains(i.key()))
                continue;
            EXPECT_EQ(LeArquivoFalhas(QDir(saida).filePath(i.value().mid(2) + QStringLiteral(".REM"))), sozinho_->value(i.key()))
                << "pagamento " << i.key();
        }
    }

    static constexpr int kPagamentos[] = {1, 2, 203, 241, 242, 243};
    static DemoFalhas* modelo_;
    static QMap<int, QByteArray>* sozinho_;
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> servidor_;
    QString banco;
    QString saida;
};

DemoFalhas* FalhasRemessa::modelo_ = nullptr;
QMap<int, QByteArray>* FalhasRemessa::sozinho_ = nullptr;

// ---- jobs at once ----

TEST_F(FalhasRemessa, JobsStartedTogetherEachTakeTheirOwnNameAndCounter)
{
    for (const QList<int>& lista : {QList<int>{1, 2}, QList<int>{1, 2, 203, 241, 242, 243}}) {
        SCOPED_TRACE(lista.size());
        QDir(saida).removeRecursively();
        QDir().mkpath(saida);
        NovoBanco();

        const QList<Saida> saidas = juntos(lista);
        for (const Saida& s : saidas)
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        EXPECT_EQ(quebrasDaRegra(banco, saida), QStringList());
        const QMap<int, QString> estado = pagamentos(banco);
        QSet<QString> nomes;
        for (int pagamento : lista) {
            EXPECT_TRUE(estado[pagamento].startsWith(QStringLiteral("E|PG1512"))) << pagamento;
            nomes.insert(estado[pagamento]);
            EXPECT_EQ(contador(banco, pagamento), 1) << pagamento;
        }
        EXPECT_EQ(nomes.size(), lista.size());
        EXPECT_EQ(ConteudoPasta(saida).size(), lista.size());
        confereArquivosRegistrados();
    }
}

TEST_F(FalhasRemessa, SamePaymentStartedTwiceAtOnceIsSentOnce)
{
    // The first job stops with its file checked, about to register; the second has read the
    // payment as not sent yet and stops before taking the lock. Then both go on.
    const QString sinalPrimeiro = dir_.filePath(QStringLiteral("primeiro"));
    const QString sinalSegundo = dir_.filePath(QStringLiteral("segundo"));
    auto primeiro = IniciaHost(remessa(1), {{QStringLiteral("KORVU_PAUSA_REMESSA"), QStringLiteral("conferido")},
                                        {QStringLiteral("KORVU_PAUSA_SINAL"), sinalPrimeiro}});
    EsperaSinal(sinalPrimeiro, *primeiro);
    auto segundo = IniciaHost(remessa(1), {{QStringLiteral("KORVU_PAUSA_REMESSA"), QStringLiteral("validado")},
                                       {QStringLiteral("KORVU_PAUSA_SINAL"), sinalSegundo}});
    EsperaSinal(sinalSegundo, *segundo);
    QFile::remove(sinalSegundo);  // waits for the lock the first holds
    QFile::remove(sinalPrimeiro);
    const Saida a = TerminaHost(*primeiro);
    const Saida b = TerminaHost(*segundo);

    EXPECT_EQ(a.codigo, 0) << a.texto.toStdString();
    EXPECT_EQ(b.codigo, 1);
    EXPECT_TRUE(b.texto.contains(QStringLiteral("[Erro] O pagamento 1 foi enviado por outro processo enquanto este envio era"
                                                " preparado (arquivo PG151200). Nada foi gravado")))
        << b.texto.toStdString();
    EXPECT_EQ(ConteudoPasta(saida).keys(), QStringList{QStringLiteral("PG151200.REM")});
    EXPECT_EQ(pagamentos(banco)[1], QStringLiteral("E|PG151200"));
    EXPECT_EQ(contador(banco, 1), 1);
    EXPECT_EQ(quebrasDaRegra(banco, saida), QStringList());
    confereArquivosRegistrados();
}

// A job's inconsistencies are its own: a clean payment started beside a payment with problems is
// sent, and the report of the other shows only its rows.
TEST_F(FalhasRemessa, InconsistenciesOfOneJobNeverStopAnother)
{
    const QList<Saida> saidas = juntos({3, 1, 3, 2});
    EXPECT_NE(saidas[0].codigo, 0);
    EXPECT_EQ(saidas[1].codigo, 0) << saidas[1].texto.toStdString();
    EXPECT_NE(saidas[2].codigo, 0);
    EXPECT_EQ(saidas[3].codigo, 0) << saidas[3].texto.toStdString();
    const QMap<int, QString> estado = pagamentos(banco);
    EXPECT_EQ(estado[3], QStringLiteral("A|"));
    EXPECT_TRUE(estado[1].startsWith(QStringLiteral("E|")));
    EXPECT_TRUE(estado[2].startsWith(QStringLiteral("E|")));
    // Both jobs of payment 3 logged the same problems under their own session.
    EXPECT_EQ(ValorBanco(banco, QStringLiteral("SELECT COUNT(DISTINCT SESSAO) FROM KORVU_FIN.LOG_REMESSA_PAGFOR")).toInt(), 2);
    EXPECT_EQ(ValorBanco(banco, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LOG_REMESSA_PAGFOR"
                                               " WHERE SEQUENCIAL_PAGAMENTO IS NULL OR SEQUENCIAL_PAGAMENTO <> 3")).toInt(), 0);
    QStringList pdfs;
    for (const QString& nome : ConteudoPasta(saida).keys())
        if (nome.endsWith(QStringLiteral(".pdf")))
            pdfs << nome;
    EXPECT_EQ(pdfs.size(), 2);  // one report per job, none written over the other
}

// ---- jobs killed ----

struct CasoMorte {
    const char* momento;
    bool registrado;  // what the rule leaves of the killed job once the next job reconciled
    const char* aviso;  // what the next job says of it ("" when nothing is left to do)
};

class MorteRemessa : public FalhasRemessa, public ::testing::WithParamInterface<CasoMorte> {};

TEST_P(MorteRemessa, RuleHoldsAndTheNextJobReconciles)
{
    const CasoMorte c = GetParam();
    const QString sinal = dir_.filePath(QStringLiteral("sinal"));
    auto p = IniciaHost(remessa(1), {{QStringLiteral("KORVU_PAUSA_REMESSA"), QLatin1String(c.momento)},
                                 {QStringLiteral("KORVU_PAUSA_SINAL"), sinal}});
    EsperaSinal(sinal, *p);
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);

    // Right after the kill: never a bank-named file without its registration.
    const QMap<int, QString> estado = pagamentos(banco);
    const bool registrado = estado[1] == QStringLiteral("E|PG151200");
    EXPECT_EQ(registrado, c.registrado) << estado[1].toStdString();
    if (!registrado) {
        EXPECT_FALSE(QFile::exists(QDir(saida).filePath(QStringLiteral("PG151200.REM"))));
        EXPECT_EQ(contador(banco, 1), 0);
    }

    // The next job on the folder finishes or removes what was left, says so, and is sent itself.
    const Saida proximo = ExecutaHost(remessa(2));
    EXPECT_EQ(proximo.codigo, 0) << proximo.texto.toStdString();
    if (*c.aviso)
        EXPECT_TRUE(proximo.texto.contains(QString::fromUtf8(c.aviso))) << proximo.texto.toStdString();
    else
        EXPECT_FALSE(proximo.texto.contains(QStringLiteral("interrompido"))) << proximo.texto.toStdString();
    EXPECT_EQ(quebrasDaRegra(banco, saida), QStringList());
    EXPECT_EQ(pagamentos(banco)[1], c.registrado ? QStringLiteral("E|PG151200") : QStringLiteral("A|"));
    confereArquivosRegistrados();

    // The killed payment sent again afterwards goes through as any other.
    if (!c.registrado) {
        const Saida denovo = ExecutaHost(remessa(1));
        EXPECT_EQ(denovo.codigo, 0) << denovo.texto.toStdString();
        EXPECT_EQ(quebrasDaRegra(banco, saida), QStringList());
        confereArquivosRegistrados();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Remessa, MorteRemessa,
    ::testing::Values(
        CasoMorte{"gravado", false, "Um envio interrompido do pagamento 1 deixou o arquivo"},
        CasoMorte{"conferido", false, "Um envio interrompido do pagamento 1 deixou o arquivo"},
        CasoMorte{"registrando", false, "Um envio interrompido do pagamento 1 deixou o arquivo"},
        CasoMorte{"registrado", true, "Um envio interrompido do pagamento 1 já estava registrado: o arquivo"},
        CasoMorte{"nomeado", true, ""}),
    [](const auto& info) { return std::string(info.param.momento); });

// ---- the output folder ----

TEST_F(FalhasRemessa, PlantedLinkIsNeverFollowed)
{
    const QString alvo = dir_.filePath(QStringLiteral("alheio.txt"));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados de outra pessoa\n");
    f.close();
    const QString ausente = dir_.filePath(QStringLiteral("nao-existe.txt"));
    // The bank name and the hidden name of the job, each a link.
    ASSERT_TRUE(QFile::link(alvo, QDir(saida).filePath(QStringLiteral("PG151200.REM"))));
    ASSERT_TRUE(QFile::link(ausente, QDir(saida).filePath(QStringLiteral(".PG151201.REM.pagamento-1.tmp"))));

    const Saida r = ExecutaHost(remessa(1));
    // The link takes the name as a file does: the existing-file rule asks for another, and the
    // headless run answers no file.
    EXPECT_TRUE(r.texto.contains(QStringLiteral("O arquivo ") + QDir(saida).filePath(QStringLiteral("PG151200.REM"))
                                 + QStringLiteral(" já existe no diretório!")))
        << r.texto.toStdString();
    EXPECT_NE(r.codigo, 0);
    EXPECT_EQ(LeArquivoFalhas(alvo), QByteArray("dados de outra pessoa\n"));
    EXPECT_FALSE(QFile::exists(ausente));
    EXPECT_EQ(pagamentos(banco)[1], QStringLiteral("A|"));
    EXPECT_EQ(contador(banco, 1), 0);
    // The stray hidden link was removed as a leftover; the planted bank-name link stays as it was.
    EXPECT_EQ(ConteudoPasta(saida).keys(), QStringList{QStringLiteral("PG151200.REM")});
    EXPECT_TRUE(QFileInfo(QDir(saida).filePath(QStringLiteral("PG151200.REM"))).isSymLink());
}

// A small file system of its own for the output folder; unmounted at the end.
class DiscoPequeno {
public:
    explicit DiscoPequeno(const QString& pasta) : pasta_(pasta)
    {
        if (::geteuid() != 0)
            return;
        montado_ = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                             QStringLiteral("size=64k"), QStringLiteral("tmpfs"), pasta}) == 0;
    }
    ~DiscoPequeno()
    {
        if (montado_)
            QProcess::execute(QStringLiteral("umount"), {pasta_});
    }
    bool Montado() const { return montado_; }
    // Fills it to the last byte.
    void Enche()
    {
        QFile f(QDir(pasta_).filePath(QStringLiteral("ENCHIMENTO")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bloco(4096, 'x');
        while (f.write(bloco) == bloco.size() && f.flush()) {
        }
        f.close();
    }

private:
    QString pasta_;
    bool montado_ = false;
};

TEST_F(FalhasRemessa, FullDiskIsTheJobsErrorAndLeavesNothing)
{
    DiscoPequeno disco(saida);
    if (!disco.Montado())
        GTEST_SKIP() << "esta máquina não permite montar um sistema de arquivos pequeno (é preciso ser root)";
    disco.Enche();
    const QMap<QString, QByteArray> antes = ConteudoPasta(saida);

    const Saida r = ExecutaHost(remessa(1));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Erro] Erro ao gravar o arquivo ") + QDir(saida).filePath(QStringLiteral("PG151200.REM"))
                                 + QStringLiteral(": disco cheio.")))
        << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("Tamanho inválido")));
    EXPECT_EQ(ConteudoPasta(saida), antes);
    EXPECT_EQ(pagamentos(banco)[1], QStringLiteral("A|"));
    EXPECT_EQ(contador(banco, 1), 0);

    // A report that cannot be saved is said so, with its path.
    const Saida relatorio = ExecutaHost(remessa(3));
    EXPECT_NE(relatorio.codigo, 0);
    EXPECT_TRUE(relatorio.texto.contains(QStringLiteral("O relatório de inconsistências não pôde ser mostrado nem gravado")))
        << relatorio.texto.toStdString();
    EXPECT_TRUE(relatorio.texto.contains(saida + u'/')) << relatorio.texto.toStdString();
    EXPECT_EQ(ConteudoPasta(saida), antes);
}

// ---- the database ----

struct CasoBanco {
    const char* nome;
    std::function<void(const QString& banco)> estraga;
    const char* mensagem;
};

class BancoRuim : public FalhasRemessa, public ::testing::WithParamInterface<CasoBanco> {};

TEST_P(BancoRuim, RefusedInPortugueseAndLeftAsItWas)
{
    GetParam().estraga(banco);
    const QMap<QString, QByteArray> antes = ConteudoPasta(banco);
    const Saida r = ExecutaHost(remessa(1));
    EXPECT_EQ(r.codigo, 1);
    // %1 stands for the version this program knows.
    const QString mensagem = QString::fromUtf8(GetParam().mensagem).replace(QStringLiteral("%1"), QString::number(suitedb::SchemaVersion));
    EXPECT_TRUE(r.texto.contains(mensagem)) << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("file is not a database"))) << r.texto.toStdString();
    EXPECT_EQ(ConteudoPasta(banco), antes);
    EXPECT_TRUE(ConteudoPasta(saida).isEmpty());
}

void gravaLixo(const QString& arquivo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, '\x5a'));
}

INSTANTIATE_TEST_SUITE_P(
    Remessa, BancoRuim,
    ::testing::Values(
        CasoBanco{"CorruptSchemaFile", [](const QString& b) { gravaLixo(QDir(b).filePath(QStringLiteral("KORVU_FIN.db"))); },
                  "O arquivo do banco de dados não é um banco de dados válido: está corrompido ou foi trocado por outro arquivo."},
        CasoBanco{"CorruptMainFile", [](const QString& b) { gravaLixo(QDir(b).filePath(QStringLiteral("SUITE.db"))); },
                  "O arquivo do banco de dados não é um banco de dados válido"},
        CasoBanco{"NewerSchema",
                  [](const QString& b) {
                      ASSERT_NO_THROW(TSqliteEngine::Open(QDir(b).filePath(QStringLiteral("SUITE.db")))
                                          ->Execute(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSAO = 999")));
                  },
                  "é da versão 999 do esquema, mais nova que a versão %1 que este programa conhece"},
        CasoBanco{"MissingSchemaFile", [](const QString& b) { ASSERT_TRUE(QFile::remove(QDir(b).filePath(QStringLiteral("KORVU_FIN.db")))); },
                  "está incompleto: falta(m) KORVU_FIN.db. Nada foi criado no lugar"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
