// The other jobs beside each other, as two clerks at two workstations run them on one database:
// boletos, duplicatas, registrations, the session's parameters; outputs into one folder; options
// that are no whole number; a folder that cannot take the output; a notification that fails;
// a busy or damaged database; files that are no return file. Real korvu-host processes, started
// together or paused at the dangerous moment (KORVU_PAUSA_BOLETO, KORVU_PAUSA_IMPRESSAO,
// KORVU_PAUSA_SESSAO, KORVU_PAUSA_REGISTRO with KORVU_PAUSA_SINAL), and the database and the
// output folder looked at after each. On the run's engine: a copied folder each, or a copy of a
// server database holding the same demo rows.
#include "ProcessosFalhas.h"
#include "support/ServicoRegistroTeste.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"
#include "platform/data/TSqliteEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSinal = QStringLiteral("KORVU_PAUSA_SINAL");

// The texts of the database engine that must never reach a user.
const QStringList& TextosDoMotor()
{
    static const QStringList textos = {QStringLiteral("database is locked"), QStringLiteral("no such table"),
                                       QStringLiteral("no such column"), QStringLiteral("malformed"),
                                       QStringLiteral("readonly database"), QStringLiteral("disk I/O")};
    return textos;
}

QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Linhas(const Saida& s) { return s.texto.split(u'\n', Qt::SkipEmptyParts); }

// Another workstation that holds tables for itself all the while: on SQLite a schema's file for
// writing, on the server the tables, locked in its open transaction.
class OutraEstacao {
public:
    OutraEstacao(const QString& banco, const QString& arquivoSqlite, const QStringList& tabelas)
    {
        if (BancoNoServidor(banco)) {
            servidor_ = AbreBancoFalhas(banco);
            servidor_->Begin();
            for (const QString& t : tabelas)
                servidor_->Execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(t));
        } else {
            sqlite_ = TSqliteEngine::Open(QDir(banco).filePath(arquivoSqlite));
            sqlite_->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        }
    }
    ~OutraEstacao() { Solta(); }
    void Solta()
    {
        if (servidor_) {
            servidor_->Rollback();
            suitedb::Close(servidor_);
            servidor_ = nullptr;
        }
        if (sqlite_) {
            sqlite_->Rollback();
            sqlite_.reset();
        }
    }
    // What a clerk who meets it is told, on the database's engine.
    static QString Aviso(const QString& banco)
    {
        return BancoNoServidor(banco) ? QStringLiteral("Outra estação está gravando os mesmos registros neste momento: nada foi gravado.")
                                      : QStringLiteral("está bloqueado por outro usuário. Tente novamente em alguns instantes.");
    }

private:
    TEngine* servidor_ = nullptr;
    std::unique_ptr<TSqliteEngine> sqlite_;
};

class FalhasSessoes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        modelo_ = new DemoFalhas();
        ASSERT_EQ(modelo_->Erro(), QString());
    }
    static void TearDownTestSuite()
    {
        delete modelo_;
        modelo_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        banco = modelo_->Copia(dir_.filePath(QStringLiteral("banco")), servidor_);
        saida = dir_.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
    }

    QStringList Host(const QStringList& args) const
    {
        return QStringList{QStringLiteral("--db"), banco, QStringLiteral("--saida"), saida} + args;
    }
    QString Valor(const QString& sql) const { return ValorBanco(banco, sql); }
    int Numero(const QString& sql) const { return Valor(sql).toInt(); }
    void Executa(const QString& sql) const { ExecutaBanco(banco, sql); }
    // Every row of a statement, one text (the columns joined by '|', the rows by ' ').
    QString Registros(const QString& sql) const { return LinhasBanco(banco, sql).join(u' '); }
    // Every sequence of the suite with the last value it gave.
    QString Sequencias() const
    {
        return Registros(BancoNoServidor(banco)
                          ? QStringLiteral("SELECT schemaname || '.' || sequencename, last_value FROM pg_sequences"
                                           " WHERE schemaname NOT LIKE 'pg_temp%' AND schemaname <> 'korvu_sessao' ORDER BY 1")
                          : QStringLiteral("SELECT NOME, VALOR FROM KORVU.SEQUENCIA ORDER BY NOME"));
    }
    QString Sinal(const QString& nome) const { return dir_.filePath(nome); }

    // A job paused at a moment: started, waited for at the moment, and left waiting there.
    std::unique_ptr<QProcess> Pausado(const QStringList& args, const char* variavel, const char* momento, const QString& sinal,
                                      QMap<QString, QString> extra = {})
    {
        extra.insert(QLatin1String(variavel), QLatin1String(momento));
        extra.insert(kSinal, sinal);
        auto p = IniciaHost(Host(args), extra);
        EsperaSinal(sinal, *p);
        return p;
    }

    // What every boleto job must leave: the title has one stored boleto, the PDF its run printed,
    // and one e-mail queued.
    void ConfereBoletoDoTitulo(int titulo, const Saida& s) const
    {
        SCOPED_TRACE(titulo);
        EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        ASSERT_FALSE(Linhas(s).isEmpty());
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)),
                  QFileInfo(Linhas(s).last()).fileName());
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO WHERE TABELA = 'KORVU_FIN.TITULO_RECEBER' AND CHAVE = '%1'").arg(titulo)), 1);
    }

    static DemoFalhas* modelo_;
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> servidor_;
    QString banco;
    QString saida;
};

DemoFalhas* FalhasSessoes::modelo_ = nullptr;

QStringList Boleto(int titulo) { return {QStringLiteral("boleto"), QStringLiteral("--titulo"), QString::number(titulo)}; }

// ---- key lists ----

// The first job fills its list 10 and waits; the second fills and serves its own meanwhile. On a
// list shared by every process the first would now serve the second's title.
TEST_F(FalhasSessoes, KeyListOfABoletoJobIsNeverAnothersOnTwoAndFourAtOnce)
{
    const QString sinal = Sinal(QStringLiteral("lista"));
    auto primeiro = Pausado(Boleto(2403), "KORVU_PAUSA_BOLETO", "lista", sinal);
    const Saida segundo = ExecutaHost(Host(Boleto(2404)));
    QFile::remove(sinal);
    const Saida a = TerminaHost(*primeiro);
    ConfereBoletoDoTitulo(2403, a);
    ConfereBoletoDoTitulo(2404, segundo);

    std::vector<std::unique_ptr<QProcess>> juntos;
    const QList<int> titulos{2401, 2402, 2405, 2406};
    for (int t : titulos)
        juntos.push_back(IniciaHost(Host(Boleto(t))));
    for (int i = 0; i < titulos.size(); ++i)
        ConfereBoletoDoTitulo(titulos[i], TerminaHost(*juntos[size_t(i)]));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), 6);
}

// Four jobs at once on one account in homologation: each stores the account's key with its
// history row, its boleto and its e-mail; none meets a locked database.
TEST_F(FalhasSessoes, FourBoletoJobsOnOneHomologatedAccountEachQueueTheirEmail)
{
    const QList<int> titulos{2401, 2402, 2405, 2406};
    Executa(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = 2403,"
                           " ID_ESPECIE_COBRANCA = 2403 WHERE SEQUENCIAL_TITULO_RECEBER IN (2401, 2402, 2405, 2406)"));
    ASSERT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 2403"
                                    " AND ID_ESPECIE_COBRANCA = 2403 AND CHAVE_BOLETO IS NULL")), 1);
    std::vector<std::unique_ptr<QProcess>> juntos;
    for (int t : titulos)
        juntos.push_back(IniciaHost(Host(Boleto(t))));
    for (int i = 0; i < titulos.size(); ++i) {
        const Saida s = TerminaHost(*juntos[size_t(i)]);
        for (const QString& texto : TextosDoMotor())
            EXPECT_FALSE(s.texto.contains(texto)) << s.texto.toStdString();
        EXPECT_FALSE(s.texto.contains(QStringLiteral("bloqueado"))) << s.texto.toStdString();
        ConfereBoletoDoTitulo(titulos[i], s);
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO WHERE SEQUENCIAL_CONTA_CORRENTE = 2403"
                                        " AND TIPO = 'B' AND SEQUENCIAL_TITULO_RECEBER = %1").arg(titulos[i])), 1);
    }
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 2403"
                                    " AND ID_ESPECIE_COBRANCA = 2403 AND CHAVE_BOLETO IS NOT NULL AND HOMOLOGADO = '0'")), 1);
}

struct CasoDuplicata {
    const char* nome;
    QStringList primeiro, segundo;   // the two jobs' arguments
    const char* textoPrimeiro;       // what only the first job's output holds
    const char* textoSegundo;
};

class DuplicatasJuntas : public FalhasSessoes, public ::testing::WithParamInterface<CasoDuplicata> {
protected:
    QString TextoDaSaida(const Saida& s) const
    {
        QString t;
        for (const QString& l : Linhas(s))
            if (l.endsWith(QStringLiteral(".pdf")))
                t += TextoPdf(l);
            else if (l.endsWith(QStringLiteral(".prn")))
                t += QString::fromLatin1(LeArquivoFalhas(l));
        return t;
    }
};

TEST_P(DuplicatasJuntas, EachJobPrintsItsOwnKeys)
{
    const CasoDuplicata& c = GetParam();
    const QString sinal = Sinal(QStringLiteral("lista"));
    auto primeiro = Pausado(c.primeiro, "KORVU_PAUSA_IMPRESSAO", "lista", sinal);
    const Saida b = ExecutaHost(Host(c.segundo));
    QFile::remove(sinal);
    const Saida a = TerminaHost(*primeiro);
    ASSERT_EQ(a.codigo, 0) << a.texto.toStdString();
    ASSERT_EQ(b.codigo, 0) << b.texto.toStdString();
    const QString ta = TextoDaSaida(a), tb = TextoDaSaida(b);
    EXPECT_TRUE(ta.contains(QLatin1String(c.textoPrimeiro))) << ta.toStdString();
    EXPECT_FALSE(ta.contains(QLatin1String(c.textoSegundo)));
    EXPECT_TRUE(tb.contains(QLatin1String(c.textoSegundo))) << tb.toStdString();
    EXPECT_FALSE(tb.contains(QLatin1String(c.textoPrimeiro)));
}

INSTANTIATE_TEST_SUITE_P(
    Sessoes, DuplicatasJuntas,
    ::testing::Values(CasoDuplicata{"Dorvelina",
                                    {"duplicatas", "--formulario", "dorvelina", "--titulos", "901"},
                                    {"duplicatas", "--formulario", "dorvelina", "--titulos", "903"},
                                    "15230/1", "15231/1"},
                      CasoDuplicata{"Mulvarenta",
                                    {"duplicatas", "--formulario", "mulvarenta", "--notas", "902"},
                                    {"duplicatas", "--formulario", "mulvarenta", "--notas", "903"},
                                    "015231", "015232"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- session parameters ----

struct Sessao {
    int idioma, empresa;
};

void ConfereSessao(const Sessao& s, const Saida& r)
{
    SCOPED_TRACE(QStringLiteral("idioma %1, empresa %2").arg(s.idioma).arg(s.empresa).toStdString());
    EXPECT_EQ(r.codigo, 0) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("  LANGUAGE=%1\n").arg(s.idioma))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("  DEFAULT COMPANY=%1\n").arg(s.empresa))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Parâmetros lidos pelo módulo (4):"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Idioma ativo: %1 ").arg(s.idioma))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Linhas *BDE* restantes na tabela de sessão: 0"))) << r.texto.toStdString();
}

QStringList ComandoSessao(const QString& banco, const Sessao& s)
{
    return {QStringLiteral("--db"), banco, QStringLiteral("--idioma"), QString::number(s.idioma), QStringLiteral("--empresa"),
            QString::number(s.empresa), QStringLiteral("sessao")};
}

// The first host leaves its parameters and waits before DBSync; three others leave, read and
// delete theirs meanwhile. Then six at once.
TEST_F(FalhasSessoes, SessionParametersOfJobsAtOnceAreEachJobsOwn)
{
    const QString sinal = Sinal(QStringLiteral("sessao"));
    const Sessao primeiro{2, 3};
    auto p = IniciaHost(ComandoSessao(banco, primeiro), {{QStringLiteral("KORVU_PAUSA_SESSAO"), QStringLiteral("gravado")}, {kSinal, sinal}});
    EsperaSinal(sinal, *p);
    for (const Sessao& s : {Sessao{3, 4}, Sessao{1, 5}, Sessao{2, 6}})
        ConfereSessao(s, ExecutaHost(ComandoSessao(banco, s)));
    QFile::remove(sinal);
    ConfereSessao(primeiro, TerminaHost(*p));

    const QList<Sessao> seis{{1, 1}, {2, 2}, {3, 3}, {1, 4}, {2, 5}, {3, 6}};
    std::vector<std::unique_ptr<QProcess>> juntos;
    for (const Sessao& s : seis)
        juntos.push_back(IniciaHost(ComandoSessao(banco, s)));
    for (int i = 0; i < seis.size(); ++i)
        ConfereSessao(seis[i], TerminaHost(*juntos[size_t(i)]));
}

// ---- registration of one title at a time ----

// The fake registration service as a program, behind a throw-away authority (tests/support).
class ServicoRegistro : public ServicoRegistroTeste {
public:
    explicit ServicoRegistro(const QString& pasta) : ServicoRegistroTeste(QStringLiteral(KORVU_PLUGBOLETO_FAKE_FILE), pasta) {}
};

class RegistroUmPorVez : public FalhasSessoes {
protected:
    void SetUp() override
    {
        FalhasSessoes::SetUp();
        servico_ = std::make_unique<ServicoRegistro>(dir_.filePath(QString()));
        if (!servico_->Erro().isEmpty())
            GTEST_SKIP() << servico_->Erro().toStdString();
    }
    QStringList Registro(const QStringList& antes = {}) const
    {
        return antes + Host({QStringLiteral("registro"), QStringLiteral("--titulo"), QStringLiteral("2408")});
    }
    QString Id() const { return Valor(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2408")); }
    QString Marca() const { return Valor(QStringLiteral("SELECT INCLUSAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2408")); }
    std::unique_ptr<ServicoRegistro> servico_;
};

// The first run holds the title, its state read (not registered); the second starts meanwhile,
// waits for the title, and finds it registered. Then four at once.
TEST_F(RegistroUmPorVez, TwoAndFourRunsOfOneTitleIncludeItOnce)
{
    const QString sinal = Sinal(QStringLiteral("travado"));
    QMap<QString, QString> env = servico_->Ambiente();
    env.insert(QStringLiteral("KORVU_PAUSA_REGISTRO"), QStringLiteral("travado"));
    env.insert(kSinal, sinal);
    auto primeiro = IniciaHost(Registro(), env);
    EsperaSinal(sinal, *primeiro);
    auto segundo = IniciaHost(Registro(), servico_->Ambiente());
    QThread::msleep(1500);  // the second is waiting for the title by now
    EXPECT_EQ(segundo->state(), QProcess::Running);
    QFile::remove(sinal);
    const Saida a = TerminaHost(*primeiro);
    const Saida b = TerminaHost(*segundo);
    EXPECT_EQ(a.codigo, 0) << a.texto.toStdString();
    EXPECT_EQ(b.codigo, 0) << b.texto.toStdString();
    EXPECT_EQ(servico_->Inclusoes(), 1);
    EXPECT_TRUE(Id().startsWith(QStringLiteral("pb-"))) << Id().toStdString();
    EXPECT_TRUE(Marca().isEmpty());
    // Both runs ended with the one identifier, the second without sending the inclusion.
    EXPECT_TRUE(a.texto.contains(QStringLiteral("Identificador do boleto no serviço: ") + Id())) << a.texto.toStdString();
    EXPECT_TRUE(b.texto.contains(QStringLiteral("Identificador do boleto no serviço: ") + Id())) << b.texto.toStdString();
    // One boleto, one stored PDF: the second run, and a third after it, asked the PDF again and
    // kept the title's one row (two runs stored two rows for one boleto).
    const QString linhasBoleto = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2408");
    EXPECT_EQ(Valor(linhasBoleto), QStringLiteral("1"));
    const Saida c = ExecutaHost(Registro(), servico_->Ambiente());
    EXPECT_EQ(c.codigo, 0) << c.texto.toStdString();
    EXPECT_EQ(servico_->Inclusoes(), 1);
    EXPECT_EQ(Valor(linhasBoleto), QStringLiteral("1"));

    // Not registered again: four runs at once.
    Executa(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 2408"));
    std::vector<std::unique_ptr<QProcess>> juntos;
    for (int i = 0; i < 4; ++i)
        juntos.push_back(IniciaHost(Registro(), servico_->Ambiente()));
    for (auto& p : juntos) {
        const Saida s = TerminaHost(*p);
        EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    }
    EXPECT_EQ(servico_->Inclusoes(), 2);
    EXPECT_FALSE(Id().isEmpty());
    // The service gave the boleto its identifier again (its nosso número's): still one row.
    EXPECT_EQ(Valor(linhasBoleto), QStringLiteral("1"));
}

// Two runs storing the title's PDF at once. Both hold on with the PDF in hand (the second found
// the first's identifier); the first goes on, looks for the row of its boleto (none yet) and holds
// on before writing it; the second sets out to store its PDF meanwhile: it waits for the first to
// finish, and then takes the place of the first's row.
TEST_F(RegistroUmPorVez, TwoRunsStoringThePdfAtOnceKeepOneRow)
{
    const QStringList registro{QStringLiteral("registro"), QStringLiteral("--titulo"), QStringLiteral("2408")};
    const QString primeiroSinal = Sinal(QStringLiteral("primeiro")), segundoSinal = Sinal(QStringLiteral("segundo"));
    auto primeiro = Pausado(registro, "KORVU_PAUSA_REGISTRO", "pdf,gravando", primeiroSinal, servico_->Ambiente());
    auto segundo = Pausado(registro, "KORVU_PAUSA_REGISTRO", "pdf", segundoSinal, servico_->Ambiente());
    QFile::remove(primeiroSinal);
    EsperaSinal(primeiroSinal, *primeiro);  // at "gravando"
    const QString linhasBoleto = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2408");
    QFile::remove(segundoSinal);
    QThread::msleep(1500);  // long enough for the second to store its row, were it let
    EXPECT_EQ(segundo->state(), QProcess::Running);
    EXPECT_EQ(Valor(linhasBoleto), QStringLiteral("0"));
    QFile::remove(primeiroSinal);
    const Saida a = TerminaHost(*primeiro);
    const Saida b = TerminaHost(*segundo);
    EXPECT_EQ(a.codigo, 0) << a.texto.toStdString();
    EXPECT_EQ(b.codigo, 0) << b.texto.toStdString();
    EXPECT_EQ(servico_->Inclusoes(), 1);
    EXPECT_EQ(Valor(linhasBoleto), QStringLiteral("1"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2408"))
                    .endsWith(QStringLiteral("_") + Id() + QStringLiteral(".pdf")));
}

// Killed after the service answered the inclusion, before the identifier was stored: the next
// run does not send it again unasked; confirmed (--yes), it does.
TEST_F(RegistroUmPorVez, RunKilledAfterTheInclusionIsNotIncludedAgainUnasked)
{
    const QString sinal = Sinal(QStringLiteral("incluido"));
    QMap<QString, QString> env = servico_->Ambiente();
    env.insert(QStringLiteral("KORVU_PAUSA_REGISTRO"), QStringLiteral("incluido"));
    env.insert(kSinal, sinal);
    auto p = IniciaHost(Registro(), env);
    EsperaSinal(sinal, *p);
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);
    EXPECT_EQ(servico_->Inclusoes(), 1);
    EXPECT_TRUE(Id().isEmpty());
    EXPECT_FALSE(Marca().isEmpty());

    const Saida recusado = ExecutaHost(Registro(), servico_->Ambiente());
    EXPECT_EQ(recusado.codigo, 1) << recusado.texto.toStdString();
    EXPECT_TRUE(recusado.texto.contains(QStringLiteral("não teve a resposta gravada. Confira no serviço de registro")))
        << recusado.texto.toStdString();
    EXPECT_EQ(servico_->Inclusoes(), 1);
    EXPECT_TRUE(Id().isEmpty());
    EXPECT_FALSE(Marca().isEmpty());

    const Saida confirmado = ExecutaHost(Registro({QStringLiteral("--yes")}), servico_->Ambiente());
    EXPECT_EQ(confirmado.codigo, 0) << confirmado.texto.toStdString();
    EXPECT_EQ(servico_->Inclusoes(), 2);
    EXPECT_TRUE(Id().startsWith(QStringLiteral("pb-"))) << Id().toStdString();
    EXPECT_TRUE(Marca().isEmpty());
}

// ---- outputs into one folder ----

struct CasoSaida {
    const char* nome;
    QStringList primeiro, segundo;  // two jobs started together into one output folder
    const char* extensao;           // of the files they leave
};

class SaidasJuntas : public FalhasSessoes, public ::testing::WithParamInterface<CasoSaida> {};

// Two jobs at once, then the first again: three files, none written over another.
TEST_P(SaidasJuntas, EveryRunKeepsItsOwnFile)
{
    const CasoSaida& c = GetParam();
    auto a = IniciaHost(Host(c.primeiro));
    auto b = IniciaHost(Host(c.segundo));
    const Saida sa = TerminaHost(*a), sb = TerminaHost(*b);
    ASSERT_EQ(sa.codigo, 0) << sa.texto.toStdString();
    ASSERT_EQ(sb.codigo, 0) << sb.texto.toStdString();
    QMap<QString, QByteArray> antes;
    const QMap<QString, QByteArray> juntos = ConteudoPasta(saida);
    for (auto i = juntos.cbegin(); i != juntos.cend(); ++i)
        if (i.key().endsWith(QLatin1String(c.extensao)))
            antes.insert(i.key(), i.value());
    EXPECT_EQ(antes.size(), 2);
    for (const QByteArray& bytes : antes)
        EXPECT_FALSE(bytes.isEmpty());
    const Saida de_novo = ExecutaHost(Host(c.primeiro));
    ASSERT_EQ(de_novo.codigo, 0) << de_novo.texto.toStdString();
    const QMap<QString, QByteArray> depois = ConteudoPasta(saida);
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        EXPECT_EQ(depois.value(i.key()), i.value()) << i.key().toStdString();
    int arquivos = 0;
    for (const QString& n : depois.keys())
        arquivos += n.endsWith(QLatin1String(c.extensao)) ? 1 : 0;
    EXPECT_EQ(arquivos, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Sessoes, SaidasJuntas,
    ::testing::Values(
        CasoSaida{"BoletosPreImpressos", {"boletos", "--formulario", "quenadi", "--titulos", "901"},
                  {"boletos", "--formulario", "quenadi", "--titulos", "902"}, ".pdf"},
        CasoSaida{"DuplicatasMulvarenta", {"duplicatas", "--formulario", "mulvarenta", "--notas", "902"},
                  {"duplicatas", "--formulario", "mulvarenta", "--notas", "903"}, ".prn"},
        CasoSaida{"RelatorioCobranca", {"cobranca", "--retorno", KORVU_COBRANCA_RETORNO},
                  {"cobranca", "--retorno", KORVU_COBRANCA_RETORNO}, ".pdf"},
        CasoSaida{"CopiaDoBoleto", {"boleto", "--titulo", "2401"}, {"boleto", "--titulo", "2401"}, ".pdf"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The pages a run wrote are in its own PDF: each of two runs at once holds its titles' pages.
TEST_F(FalhasSessoes, PagesOfTwoRunsAtOnceStayInTheirPdfs)
{
    auto a = IniciaHost(Host({"boletos", "--formulario", "banco_do_brasil", "--titulos", "901,902", "--primeiro", "2001"}));
    auto b = IniciaHost(Host({"boletos", "--formulario", "banco_do_brasil", "--titulos", "903", "--primeiro", "3001"}));
    const Saida sa = TerminaHost(*a), sb = TerminaHost(*b);
    ASSERT_EQ(sa.codigo, 0) << sa.texto.toStdString();
    ASSERT_EQ(sb.codigo, 0) << sb.texto.toStdString();
    const QString ta = TextoPdf(Linhas(sa).last()), tb = TextoPdf(Linhas(sb).last());
    EXPECT_TRUE(ta.contains(QStringLiteral("2.001")) && ta.contains(QStringLiteral("2.002"))) << ta.toStdString();
    EXPECT_FALSE(ta.contains(QStringLiteral("3.001")));
    EXPECT_TRUE(tb.contains(QStringLiteral("3.001"))) << tb.toStdString();
    EXPECT_EQ(Registros(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || NUMERO_TITULO_BANCO || SITUACAO"
                                    " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (901, 902, 903)"
                                    " ORDER BY SEQUENCIAL_TITULO_RECEBER")),
              QStringLiteral("901:2001I 902:2002I 903:3001I"));
}

// ---- options and preconditions: refused before anything is stored ----

struct CasoRecusa {
    const char* nome;
    std::function<QStringList(const QString& dir)> argumentos;  // the run (the global options included)
    int codigo;
    const char* mensagem;
};

class RecusaAntes : public FalhasSessoes, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaAntes, NothingIsStoredNorWritten)
{
    const CasoRecusa& c = GetParam();
    QFile arquivo(dir_.filePath(QStringLiteral("um-arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString titulos = QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, SITUACAO, SITUACAO_DUPLICATA,"
                                           " ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER");
    const QString antes = Registros(titulos);
    ASSERT_FALSE(antes.isEmpty());
    const QString sequencias = Sequencias();
    const Saida r = ExecutaHost(QStringList{QStringLiteral("--db"), banco} + c.argumentos(dir_.path()));
    EXPECT_EQ(r.codigo, c.codigo) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QString::fromUtf8(c.mensagem))) << r.texto.toStdString();
    EXPECT_EQ(Registros(titulos), antes);
    EXPECT_EQ(Sequencias(), sequencias);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), 0);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO")), 0);
    EXPECT_TRUE(ConteudoPasta(saida).isEmpty());
}

QStringList ComSaida(const QString& pasta, const QStringList& comando)
{
    return QStringList{QStringLiteral("--saida"), pasta} + comando;
}

QStringList Primeiro(const QString& dir, const char* valor)
{
    return ComSaida(dir + QStringLiteral("/saida"),
                    {QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("quenadi"), QStringLiteral("--titulos"),
                     QStringLiteral("901"), QStringLiteral("--primeiro"), QLatin1String(valor)});
}

INSTANTIATE_TEST_SUITE_P(
    Sessoes, RecusaAntes,
    ::testing::Values(
        CasoRecusa{"PrimeiroEnorme", [](const QString& d) { return Primeiro(d, "1e308"); }, 2, "Valor inválido para a opção --primeiro: \"1e308\""},
        CasoRecusa{"PrimeiroNegativo", [](const QString& d) { return Primeiro(d, "-5"); }, 2, "Valor inválido para a opção --primeiro: \"-5\""},
        CasoRecusa{"PrimeiroInfinito", [](const QString& d) { return Primeiro(d, "inf"); }, 2, "Valor inválido para a opção --primeiro: \"inf\""},
        CasoRecusa{"PrimeiroNaN", [](const QString& d) { return Primeiro(d, "nan"); }, 2, "Valor inválido para a opção --primeiro: \"nan\""},
        CasoRecusa{"PrimeiroFracionario", [](const QString& d) { return Primeiro(d, "1.5"); }, 2, "Valor inválido para a opção --primeiro: \"1.5\""},
        CasoRecusa{"PrimeiroAcimaDoInteiro", [](const QString& d) { return Primeiro(d, "4294967296"); }, 2,
                   "Valor inválido para a opção --primeiro: \"4294967296\""},
        CasoRecusa{"BoletoSaidaEUmArquivo",
                   [](const QString& d) { return QStringList{"boleto", "--titulo", "2401", "--saida", d + "/um-arquivo"}; }, 1,
                   "não é uma pasta (um arquivo está no lugar dela). Nada foi gravado"},
        CasoRecusa{"BoletoSaidaDentroDeUmArquivo",
                   [](const QString& d) { return QStringList{"boleto", "--titulo", "2401", "--saida", d + "/um-arquivo/boletos"}; }, 1,
                   "é um arquivo, não uma pasta. Nada foi gravado"},
        CasoRecusa{"RegistroSaidaEUmArquivo",
                   [](const QString& d) { return QStringList{"registro", "--titulo", "2408", "--saida", d + "/um-arquivo"}; }, 1,
                   "não é uma pasta (um arquivo está no lugar dela). Nada foi gravado"},
        CasoRecusa{"BoletosSaidaEUmArquivo",
                   [](const QString& d) {
                       return ComSaida(d + "/um-arquivo", {"boletos", "--formulario", "quenadi", "--titulos", "901"});
                   },
                   1, "não é uma pasta (um arquivo está no lugar dela). Nada foi gravado"},
        CasoRecusa{"DuplicatasSaidaEUmArquivo",
                   [](const QString& d) {
                       return ComSaida(d + "/um-arquivo", {"duplicatas", "--formulario", "dorvelina", "--titulos", "901"});
                   },
                   1, "não é uma pasta (um arquivo está no lugar dela). Nada foi gravado"},
        CasoRecusa{"RemessaSaidaDentroDeUmArquivo",
                   [](const QString& d) { return ComSaida(d + "/um-arquivo/remessas", {"remessa", "--pagamento", "1"}); }, 1,
                   "é um arquivo, não uma pasta. Nada foi gravado"},
        CasoRecusa{"CobrancaSaidaEUmArquivo",
                   [](const QString& d) { return ComSaida(d + "/um-arquivo", {"cobranca", "--retorno", d + "/um-arquivo"}); }, 1,
                   "não é uma pasta (um arquivo está no lugar dela). Nada foi gravado"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- causes kept ----

// A boleto whose e-mail cannot be queued (the customer has no financial address) is stored, and
// the run says so and fails, instead of ending well with no e-mail.
TEST_F(FalhasSessoes, BoletoWhoseEmailIsNotQueuedFailsTheRun)
{
    Executa(QStringLiteral("DELETE FROM KORVU_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FI'"));
    const Saida r = ExecutaHost(Host(Boleto(2401)));
    EXPECT_EQ(r.codigo, 1) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("[Erro] Título 2401: o boleto foi gravado, mas o e-mail dele não foi colocado na fila.")))
        << r.texto.toStdString();
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2401")), 1);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO")), 0);
}

// The database's errors reach the user in Portuguese, with what to do, from every command.
struct CasoErroBanco {
    const char* nome;
    QStringList comando;
    const char* tabela;  // the table the damaged database lacks
};

class ErrosDoBanco : public FalhasSessoes, public ::testing::WithParamInterface<CasoErroBanco> {
protected:
    void ConferePortugues(const Saida& r, const QString& esperado) const
    {
        EXPECT_NE(r.codigo, 0) << r.texto.toStdString();
        EXPECT_TRUE(r.texto.contains(QStringLiteral("[Erro] "))) << r.texto.toStdString();
        EXPECT_TRUE(r.texto.contains(esperado, Qt::CaseInsensitive)) << r.texto.toStdString();
        for (const QString& t : TextosDoMotor())
            EXPECT_FALSE(r.texto.contains(t, Qt::CaseInsensitive)) << t.toStdString() << ": " << r.texto.toStdString();
    }
};

TEST_P(ErrosDoBanco, SaidInPortuguese)
{
    const CasoErroBanco& c = GetParam();
    QStringList comando = c.comando;
    QFile retorno(dir_.filePath(QStringLiteral("RETORNO.RET")));
    ASSERT_TRUE(retorno.open(QIODevice::WriteOnly));
    retorno.close();
    comando.replaceInStrings(QStringLiteral("%RETORNO%"), retorno.fileName());
    {
        SCOPED_TRACE("bloqueado");
        // Another workstation holds the financial schema (on the server: the command's table) all the while.
        std::unique_ptr<OutraEstacao> outro;
        ASSERT_NO_THROW(outro = std::make_unique<OutraEstacao>(banco, QStringLiteral("KORVU_FIN.db"), QStringList{QLatin1String(c.tabela)}));
        const Saida r = ExecutaHost(Host(comando));
        outro->Solta();
        ConferePortugues(r, OutraEstacao::Aviso(banco));
    }
    {
        SCOPED_TRACE("sem tabela");
        Executa(BancoNoServidor(banco) ? QStringLiteral("DROP TABLE %1 CASCADE").arg(QLatin1String(c.tabela))
                                       : QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE %1").arg(QLatin1String(c.tabela)));
        ConferePortugues(ExecutaHost(Host(comando)),
                         QStringLiteral("A tabela ou visão %1 não existe no banco de dados!").arg(QLatin1String(c.tabela)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessoes, ErrosDoBanco,
    ::testing::Values(CasoErroBanco{"Boleto", {"boleto", "--titulo", "2401"}, "KORVU_FIN.TITULO_RECEBER_BOLETO"},
                      CasoErroBanco{"Boletos", {"boletos", "--formulario", "quenadi", "--titulos", "901"}, "KORVU_FIN.TITULO_RECEBER"},
                      CasoErroBanco{"Duplicatas", {"duplicatas", "--formulario", "dorvelina", "--titulos", "901"}, "KORVU_FIN.TITULO_RECEBER"},
                      CasoErroBanco{"Registro", {"registro", "--titulo", "2408"}, "KORVU_FIN.TITULO_RECEBER"},
                      CasoErroBanco{"Retorno", {"retorno", "--banco", "237", "--arquivo", "%RETORNO%"}, "KORVU_FIN.BANCO"},
                      CasoErroBanco{"Titulos", {"titulos"}, "KORVU_FIN.CLIENTE"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The database turns busy in the middle of a boleto run: the run fails with the cause, in
// Portuguese (never "does not exist"), and leaves no boleto behind.
TEST_F(FalhasSessoes, DatabaseBusyInTheMiddleOfARunKeepsTheCause)
{
    const QString sinal = Sinal(QStringLiteral("lista"));
    auto p = Pausado(Boleto(2401), "KORVU_PAUSA_BOLETO", "lista", sinal);
    // the suite's own schema (on the server: the tables the run writes from here on)
    std::unique_ptr<OutraEstacao> outro;
    ASSERT_NO_THROW(outro = std::make_unique<OutraEstacao>(
                        banco, QStringLiteral("KORVU.db"),
                        QStringList{QStringLiteral("KORVU_FIN.TITULO_RECEBER_BOLETO"), QStringLiteral("KORVU.NOTIFICACAO")}));
    QFile::remove(sinal);
    const Saida r = TerminaHost(*p);
    outro.reset();
    EXPECT_EQ(r.codigo, 1) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(BancoNoServidor(banco) ? QStringLiteral("Outra estação está gravando os mesmos registros")
                                                        : QStringLiteral("bloqueado por outro usuário")))
        << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("não existe"))) << r.texto.toStdString();
    for (const QString& t : TextosDoMotor())
        EXPECT_FALSE(r.texto.contains(t, Qt::CaseInsensitive)) << r.texto.toStdString();
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), 0);
}

// ---- readers of return and collection files ----

struct CasoArquivo {
    const char* nome;
    std::function<QString(const QString& dir)> prepara;  // the file given to the reader
    const char* mensagem;
};

struct CasoLeitor {
    const char* nome;
    std::function<QStringList(const QString& arquivo)> comando;
    const char* descricao;  // how its messages name the file
};

const QList<CasoLeitor>& Leitores()
{
    static const QList<CasoLeitor> leitores = {
        {"RetornoPagamento", [](const QString& a) { return QStringList{"retorno", "--banco", "237", "--arquivo", a}; }, "O arquivo de retorno "},
        {"RetornoCobranca", [](const QString& a) { return QStringList{"cobranca", "--retorno", a}; }, "O arquivo de retorno de cobrança "},
    };
    return leitores;
}

const QList<CasoArquivo>& ArquivosQueNaoSaoRetorno()
{
    static const QList<CasoArquivo> arquivos = {
        {"DevZero", [](const QString&) { return QStringLiteral("/dev/zero"); }, "não pode ser lido: é um dispositivo, não um arquivo."},
        {"Pasta", [](const QString& d) { QDir().mkpath(d + "/pasta.ret"); return d + "/pasta.ret"; },
         "não pode ser lido: é uma pasta, não um arquivo."},
        {"Pipe", [](const QString& d) { ::mkfifo(QFile::encodeName(d + "/pipe.ret").constData(), 0600); return d + "/pipe.ret"; },
         "não pode ser lido: é um pipe, não um arquivo."},
        {"AcimaDoLimite",
         [](const QString& d) {
             QFile f(d + "/grande.ret");
             if (f.open(QIODevice::WriteOnly))
                 f.resize(3 * 1024 * 1024 + 1);
             return f.fileName();
         },
         "tem 3,0 MB, mais que os 2,0 MB que um arquivo desse tipo pode ter"},
    };
    return arquivos;
}

// Every reader refuses each file that is no return file, at once, reading nothing of it.
TEST_F(FalhasSessoes, ReadersRefuseWhatIsNoReturnFile)
{
    for (const CasoLeitor& leitor : Leitores()) {
        for (const CasoArquivo& a : ArquivosQueNaoSaoRetorno()) {
            SCOPED_TRACE(std::string(leitor.nome) + " " + a.nome);
            const QString arquivo = a.prepara(dir_.path());
            QElapsedTimer t;
            t.start();
            const Saida r = ExecutaHost(Host(leitor.comando(arquivo)), {{QStringLiteral("KORVU_RETORNO_TAMANHO_MAXIMO_MB"), QStringLiteral("2")}});
            EXPECT_LT(t.elapsed(), 60000);
            EXPECT_EQ(r.codigo, 1) << r.texto.toStdString();
            EXPECT_TRUE(r.texto.contains(QStringLiteral("[Erro] ") + QString::fromUtf8(leitor.descricao) + arquivo + u' '
                                         + QString::fromUtf8(a.mensagem)))
                << r.texto.toStdString();
            EXPECT_TRUE(ConteudoPasta(saida).isEmpty());
        }
    }
}

}  // namespace
