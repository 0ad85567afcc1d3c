// korvu-host on the embedded database and on a PostgreSQL server, on one fixed clock: the demo, the
// session the module reads through DBSync, the listings of payments and receivables, then the jobs
// a clerk runs on them: a payment file sent, the bank's return of it processed, a boleto printed
// and one registered with the (fake) registration service. What each run prints and writes and
// the rows each leaves in every table of the suite must be the same.
#include "support/ProgramaTeste.h"
#include "support/ServicoRegistroTeste.h"
#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Ansi.h"

#include "platform/data/TEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TabelasEsquema.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One moment for both runs: the remittance's clock and the server's.
const QString kAgora = QStringLiteral("2026-12-17T10:30:00");

QString HostProgram() { return QStringLiteral(KORVU_BINARY_DIR "/bin/korvu-host"); }

// The address korvu-host takes for a test database ("host=... dbname=..." as a URL).
QString UrlDe(const QString& conexao)
{
    QMap<QString, QString> p;
    for (const QString& par : conexao.split(u' ', Qt::SkipEmptyParts))
        p.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4").arg(p.value(QStringLiteral("user")), p.value(QStringLiteral("dbname")),
                                                                    p.value(QStringLiteral("host")), p.value(QStringLiteral("port")));
}

// The deployment's cipher key of both runs.
const QString kChaveCifra = QStringLiteral("chave-do-teste-dos-motores");

// What neither engine decides is taken out before the runs are compared: the moment of the wall
// clock a boleto's file is named by and a PDF carries (its creation date, and its identifier made
// from it), and the port the run's registration service listened on.
QByteArray SemRelogio(QByteArray b)
{
    static const QList<std::pair<QRegularExpression, QByteArray>> trocas = {
        {QRegularExpression(QStringLiteral("(Tit[0-9-]+?)[0-9]{14}\\.pdf")), "\\1<momento>.pdf"},
        {QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9]{14}[^)]*\\)")), "/CreationDate (D:<momento>)"},
        {QRegularExpression(QStringLiteral("/ID \\[<[0-9a-fA-F]+> *<[0-9a-fA-F]+>\\]")), "/ID [<id>]"},
        {QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:[0-9]+/")), "https://127.0.0.1:<porta>/"},
    };
    // Latin-1 keeps every byte of a PDF as one character
    QString t = QString::fromLatin1(b);
    for (const auto& [de, para] : trocas)
        t.replace(de, QString::fromLatin1(para));
    return t.toLatin1();
}
QString SemRelogio(const QString& s) { return QString::fromUtf8(SemRelogio(s.toUtf8())); }

// The bank's return of a Bradesco payment file: each line of the remittance answered, the header
// marked as a return of payments (position 68 "2", 106 "1") and each detail given its codes of
// occurrence at 279-288 (BW paid, HF, AG refused), as the bank writes them.
QString RetornoDaRemessa(const QString& remessa, const QString& caminho)
{
    QFile f(remessa);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const auto poe = [](QString& linha, int de, const QString& texto) { linha.replace(de - 1, texto.size(), texto); };
    const QStringList codigos = {QStringLiteral("BW"), QStringLiteral("HF"), QStringLiteral("AG"), QStringLiteral("BW"), QStringLiteral("BW"), QStringLiteral("BW")};
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i == 0) {
            poe(linhas[i], 68, QStringLiteral("2"));
            poe(linhas[i], 106, QStringLiteral("1"));
        } else if (i + 1 < linhas.size()) {
            poe(linhas[i], 279, codigos.value(int(i - 1), QStringLiteral("BW")).leftJustified(10, u' '));
        }
    }
    QFile r(caminho);
    if (!r.open(QIODevice::WriteOnly))
        return QString();
    r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return caminho;
}

struct TRodada {
    QMap<QString, QByteArray> arquivos;       // what the jobs wrote, by name under the run's folder
    QMap<QString, QStringList> linhas;        // each table's rows, as sorted texts
    QStringList saida;                        // what the commands printed
};

class MotoresHost : public ::testing::Test {
protected:
    // The jobs on one database, writing under the same folders for both runs, which are emptied first.
    TRodada Roda(const QString& banco, const std::function<QMap<QString, QStringList>()>& leLinhas)
    {
        TRodada r;
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(saida());
        QDir().mkpath(privada());
        ProgramaTeste host;
        host.Programa = HostProgram();
        host.Ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.Ambiente.insert(QStringLiteral("KORVU_AGORA"), kAgora);
        host.Ambiente.insert(QStringLiteral("KORVU_AGORA_SERVIDOR"), kAgora);
        host.Ambiente.insert(QStringLiteral("KORVU_BOLETO_PDF_DIR"), privada());
        host.Ambiente.insert(QStringLiteral("KORVU_CIPHER_KEY"), kChaveCifra);
        host.Ambiente.remove(QStringLiteral("KORVU_DB"));
        host.Pasta = pasta.path();
        host.LimiteMs = 180000;
        auto roda = [&](const QStringList& args) {
            const SaidaPrograma s = host.Roda(QStringList{QStringLiteral("--db"), banco} + args);
            r.saida << QStringLiteral("$ ") + args.join(u' ');
            for (const QString& l : s.linhas)
                r.saida << SemRelogio(l);
            EXPECT_EQ(s.rc, 0) << args.join(u' ').toStdString() << "\n" << s.linhas.join(u'\n').toStdString() << s.erros.toStdString();
            return s;
        };
        roda({QStringLiteral("demo")});
        roda({QStringLiteral("sessao")});
        roda({QStringLiteral("pagamentos")});
        roda({QStringLiteral("titulos")});
        // Payment 1 of the demo sent to the bank (Bradesco), and its return processed.
        const SaidaPrograma remessa = roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"), QStringLiteral("--saida"), saida()});
        const QString retorno = RetornoDaRemessa(remessa.linhas.value(remessa.linhas.size() - 1), pasta.filePath(QStringLiteral("RETORNO1.RET")));
        EXPECT_FALSE(retorno.isEmpty()) << "no payment file to answer";
        roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), retorno, QStringLiteral("--processar")});
        // A boleto of an Itaú receivable, and one registered with the service (a fresh one per run).
        roda({QStringLiteral("boleto"), QStringLiteral("--titulo"), QStringLiteral("2404"), QStringLiteral("--saida"), saida()});
        QTemporaryDir pastaServico;
        ServicoRegistroTeste servico(QStringLiteral(KORVU_PLUGBOLETO_FAKE_FILE), pastaServico.path());
        EXPECT_TRUE(servico.Erro().isEmpty()) << servico.Erro().toStdString();
        const QMap<QString, QString> ambiente = servico.Ambiente();
        for (auto it = ambiente.constBegin(); it != ambiente.constEnd(); ++it)
            host.Ambiente.insert(it.key(), it.value());
        roda({QStringLiteral("registro"), QStringLiteral("--titulo"), QStringLiteral("2408"), QStringLiteral("--saida"), saida()});
        EXPECT_EQ(servico.Inclusoes(), 1);
        for (QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString caminho = it.next();
            QFile f(caminho);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            r.arquivos.insert(SemRelogio(QDir(pasta.path()).relativeFilePath(caminho)), SemRelogio(f.readAll()));
        }
        r.linhas = leLinhas();
        return r;
    }

    QString saida() const { return pasta.filePath(QStringLiteral("saida")); }
    QString privada() const { return pasta.filePath(QStringLiteral("privada")); }

    QTemporaryDir pasta;
    QTemporaryDir bancoSqlite;
};

// Every table the schema files create, as each engine names it.
struct TTabelaComparada {
    QString Sqlite;
    QString Postgres;
};
QList<TTabelaComparada> TabelasComparadas()
{
    QList<TTabelaComparada> out;
    QStringList arquivos = suitedb::Schemas();
    arquivos << suitedb::SchemasNoArquivoPrincipal() << QStringLiteral("MASTER");
    for (const QString& a : arquivos) {
        QFile f(QStringLiteral(KORVU_SOURCE_DIR "/suitedb/schema/%1.sql").arg(a));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
        for (const suitedb::TTabelaEsquema& t : suitedb::TabelasDoArquivo(QString::fromUtf8(f.readAll())))
            // The schema's version and the sequences are each engine's own (a native sequence on the server).
            if (t.Tabela != u"SCHEMA_VERSION" && !(t.Schema == u"KORVU" && t.Tabela == u"SEQUENCIA"))
                out << TTabelaComparada{t.Schema + u'.' + t.Tabela, suitedb::postgresql::TabelaPostgres(t.Schema, t.Tabela)};
    }
    return out;
}

// A value as both engines mean it: numbers by their value, dates without a midnight time, bytes in hex.
QString TextoValor(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<nulo>");
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QStringLiteral("x'") + QString::fromLatin1(SemRelogio(v.toByteArray()).toHex()) + u'\'';
    default:
        break;
    }
    QString t = SemRelogio(v.toString());
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (numero.match(t).hasMatch() && !(t.size() > 1 && t.startsWith(u'0') && !t.startsWith(QLatin1String("0."))))
        return QString::number(t.toDouble(), 'g', 15);
    if (t.endsWith(QLatin1String(" 00:00:00")) && t.size() == 19)
        t.chop(9);
    return t;
}

// A boleto's homologation key is enciphered from a random first byte, which neither engine
// decides: it is compared by its text. Each byte after the first is the key's next character
// XOR the byte, less the byte before it, modulo 255 (0 meaning 255).
QString Decifrada(const QVariant& v)
{
    const QString hexa = v.toString();
    QString texto;
    int anterior = hexa.left(2).toInt(nullptr, 16);
    for (qsizetype i = 2, p = 0; i + 1 < hexa.size(); i += 2, p = (p + 1) % kChaveCifra.size()) {
        const int byte = hexa.mid(i, 2).toInt(nullptr, 16);
        int codigo = (((byte ^ kChaveCifra.at(p).unicode()) - anterior) % 255 + 255) % 255;
        texto += QChar(char16_t(codigo == 0 ? 255 : codigo));
        anterior = byte;
    }
    return QStringLiteral("<cifrada> ") + texto;
}

QMap<QString, QStringList> LinhasDe(TEngine* motor, bool servidor)
{
    QMap<QString, QStringList> out;
    for (const TTabelaComparada& t : TabelasComparadas()) {
        auto st = motor->Prepare(QStringLiteral("SELECT * FROM ") + (servidor ? t.Postgres : t.Sqlite));
        QStringList linhas;
        while (st->Step()) {
            QStringList colunas;
            for (int i = 0; i < st->ColumnCount(); ++i)
                colunas << st->ColumnName(i).toUpper() + u'='
                               + (st->ColumnName(i).toUpper() == u"CHAVE_BOLETO" && !st->Value(i).isNull() ? Decifrada(st->Value(i))
                                                                                                          : TextoValor(st->Value(i)));
            colunas.sort();
            linhas << colunas.join(QStringLiteral(" | "));
        }
        linhas.sort();
        out.insert(t.Sqlite, linhas);
    }
    return out;
}

TEST_F(MotoresHost, ODemoDeixaAsMesmasLinhasNosDoisMotores)
{
    const QString pastaSqlite = bancoSqlite.filePath(QStringLiteral("db"));
    const TRodada sqlite = Roda(pastaSqlite, [&] {
        TEngine* m = suitedb::Open(pastaSqlite);
        auto linhas = LinhasDe(m, false);
        suitedb::Close(m);
        return linhas;
    });
    BancoPostgresTeste banco;
    const QString url = UrlDe(banco.Conexao());
    const TRodada servidor = Roda(url, [&] {
        TEngine* m = suitedb::postgresql::AbreServidor(banco.Conexao());
        auto linhas = LinhasDe(m, true);
        suitedb::Close(m);
        return linhas;
    });

    // Each run as text beside the test's build, for a look at what differs.
    const QString relato = QStringLiteral(KORVU_BINARY_DIR "/motores");
    QDir(relato).removeRecursively();
    QDir().mkpath(relato);
    for (const auto& [nome, r] : {std::pair{QStringLiteral("sqlite"), &sqlite}, std::pair{QStringLiteral("postgresql"), &servidor}}) {
        QFile f(relato + u'/' + nome + QStringLiteral(".txt"));
        if (!f.open(QIODevice::WriteOnly))
            continue;
        QStringList texto = r->saida;
        for (auto it = r->arquivos.constBegin(); it != r->arquivos.constEnd(); ++it) {
            texto << QStringLiteral("arquivo %1 %2").arg(it.key()).arg(it.value().size());
            const QString copia = relato + u'/' + nome + u'/' + it.key();
            QDir().mkpath(QFileInfo(copia).absolutePath());
            QFile c(copia);
            if (c.open(QIODevice::WriteOnly))
                c.write(it.value());
        }
        for (auto it = r->linhas.constBegin(); it != r->linhas.constEnd(); ++it)
            for (const QString& l : it.value())
                texto << it.key() + QStringLiteral(": ") + l;
        f.write(texto.join(u'\n').toUtf8());
    }

    EXPECT_EQ(servidor.saida.join(u'\n').replace(url, QStringLiteral("BANCO")).toStdString(),
              sqlite.saida.join(u'\n').replace(pastaSqlite, QStringLiteral("BANCO")).toStdString());
    EXPECT_EQ(servidor.arquivos.keys(), sqlite.arquivos.keys());
    for (auto it = sqlite.arquivos.constBegin(); it != sqlite.arquivos.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().isEmpty());
        EXPECT_TRUE(servidor.arquivos.value(it.key()) == it.value()) << "the file differs between the engines";
    }
    int linhasComparadas = 0;
    for (auto it = sqlite.linhas.constBegin(); it != sqlite.linhas.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QStringList outro = servidor.linhas.value(it.key());
        QStringList soSqlite, soServidor;
        std::set_difference(it.value().begin(), it.value().end(), outro.begin(), outro.end(), std::back_inserter(soSqlite));
        std::set_difference(outro.begin(), outro.end(), it.value().begin(), it.value().end(), std::back_inserter(soServidor));
        // Rows that differ, paired in their sorted order, shown by the columns that differ.
        QStringList diferencas;
        for (qsizetype i = 0; i < std::max(soSqlite.size(), soServidor.size()) && diferencas.size() < 12; ++i) {
            const QStringList a = soSqlite.value(i).split(QStringLiteral(" | ")), b = soServidor.value(i).split(QStringLiteral(" | "));
            QStringList d;
            for (qsizetype c = 0; c < std::max(a.size(), b.size()); ++c)
                if (a.value(c) != b.value(c))
                    d << QStringLiteral("%1 / %2").arg(a.value(c).left(80), b.value(c).left(80));
            diferencas << d.join(QStringLiteral("; "));
        }
        EXPECT_TRUE(soSqlite.isEmpty() && soServidor.isEmpty()) << soSqlite.size() << " rows only on SQLite, " << soServidor.size()
                                                                << " only on the server (SQLite / server):\n  "
                                                                << diferencas.join(QStringLiteral("\n  ")).toStdString();
        linhasComparadas += int(it.value().size());
    }
    // The demo left its rows: payments with their items, receivables.
    EXPECT_GT(linhasComparadas, 0);
    for (const char* tabela : {"KORVU_FIN.PAGAMENTO_ELETRONICO", "KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO", "KORVU_FIN.TITULO_RECEBER"})
        EXPECT_FALSE(sqlite.linhas.value(QLatin1String(tabela)).isEmpty()) << tabela;
}

}  // namespace
