/*
 * Creates and drops one PostgreSQL database per object and offers a thin libpq connection to query
 * it. The server's address comes from a file in the folder named by the environment, and each
 * database's own address is that text with the database name exchanged. Administrative statements
 * go through short-lived connections to the server's main database. Failures are thrown as
 * std::runtime_error, except in the destructor, which swallows them.
 */
#include "BancoPostgresTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>
#include <libpq-fe.h>

#include <atomic>
#include <vector>
#include <stdexcept>

namespace {

std::string Texto(const QString& s) { return s.toStdString(); }

QString ComBanco(QString conexao, const QString& banco)
{
    // A plain text replacement: "user=korvu dbname=postgres" with korvu_t_7_1 becomes "user=korvu
    // dbname=korvu_t_7_1". A string without "dbname=postgres" comes back unchanged, still pointing
    // where it did.
    conexao.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=") + banco);
    return conexao;
}

}  // namespace

QString BancoPostgresTeste::ConexaoServidor()
{
    const QByteArray estado = qgetenv("KORVU_PG_ESTADO");
    if (estado.isEmpty())
        throw std::runtime_error("KORVU_PG_ESTADO is not set: run this test through ctest (fixture postgresql)");
    QFile arquivo(QString::fromLocal8Bit(estado) + QStringLiteral("/conexao"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("the throw-away PostgreSQL server is not running: " + Texto(arquivo.fileName()));
    return QString::fromUtf8(arquivo.readAll()).trimmed();
}

bool BancoPostgresTeste::PeloPooler() { return qgetenv("KORVU_TESTE_POOLER") == "pgbouncer"; }

// The address for code under test: direct, or through PgBouncer with this object's database name
// put in. Creating and dropping databases uses ConexaoServidor instead.
QString BancoPostgresTeste::ConexaoCliente() const
{
    if (!PeloPooler())
        return conexao_;
    QFile arquivo(QString::fromLocal8Bit(qgetenv("KORVU_PG_ESTADO")) + QStringLiteral("/conexao-pgbouncer"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("the run's PgBouncer is not running: " + Texto(arquivo.fileName()));
    return ComBanco(QString::fromUtf8(arquivo.readAll()).trimmed(), nome_);
}

QString BancoPostgresTeste::ConexaoComo(const QString& login, const QString& grupo) const
{
    // Role names are pasted into the SQL text, where parameters are not possible, so only
    // lower-case letters, digits and underscores pass.
    static const QRegularExpression nomeSimples(QStringLiteral("^[a-z0-9_]+$"));
    if (!nomeSimples.match(login).hasMatch() || !nomeSimples.match(grupo).hasMatch())
        throw std::runtime_error("not a test login's name: " + Texto(login));
    ConexaoPostgresTeste servidor(ConexaoServidor());
    // Two programs of the run may make the same login at once: the second finds it made.
    try {
        servidor.Exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN"
                                     " CREATE ROLE %1 LOGIN; END IF; END $$").arg(login));
    } catch (const std::runtime_error&) {
        // Tells a lost race from a real failure: if the role exists now, another program made it
        // and the work goes on; otherwise the original error is thrown again.
        if (servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)) != u"1")
            throw;
    }
    servidor.Exec(QStringLiteral("GRANT %1 TO %2").arg(grupo, login));
    QString conexao = conexao_;
    // Swaps just the user of this database's direct address, up to the next space; host, port and
    // database stay as they are.
    conexao.replace(QRegularExpression(QStringLiteral("\\buser=\\S+")), QStringLiteral("user=") + login);
    return conexao;
}

BancoPostgresTeste::BancoPostgresTeste(Origem origem)
{
    // Any origin other than Modelo starts from template0, PostgreSQL's pristine template.
    Cria(origem == Origem::Modelo ? QStringLiteral("korvu_modelo") : QStringLiteral("template0"));
}

BancoPostgresTeste::BancoPostgresTeste(const QString& modelo) { Cria(modelo); }

void BancoPostgresTeste::Cria(const QString& modelo)
{
    static const QRegularExpression nomeSimples(QStringLiteral("^[a-z0-9_]+$"));
    // The name is pasted unquoted into CREATE DATABASE, which takes no parameters for it.
    if (!nomeSimples.match(modelo).hasMatch())
        throw std::runtime_error("not a test database's name: " + Texto(modelo));
    static std::atomic<int> contador{0};
    // The process number separates programs running side by side and the counter separates objects
    // within one: the second database of process 4242 is korvu_t_4242_2.
    nome_ = QStringLiteral("korvu_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    ConexaoPostgresTeste servidor(ConexaoServidor());
    // Process numbers are reused, so a database left under this name by an ended program would
    // make the creation fail.
    servidor.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome_));
    servidor.Exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome_, modelo));
    conexao_ = ComBanco(ConexaoServidor(), nome_);
}

QString BancoPostgresTeste::Url(const QString& conexao)
{
    // "host=/tmp/x port=5432 user=korvu dbname=d" -> "postgresql://korvu@/d?host=/tmp/x&port=5432"
    QString usuario, banco;
    QStringList resto;
    for (const QString& par : conexao.split(u' ', Qt::SkipEmptyParts)) {
        // Cuts at the first equals sign, so a value may contain others. Values are copied as they
        // are, without percent-encoding.
        const QString chave = par.section(u'=', 0, 0), valor = par.section(u'=', 1);
        if (chave == u"user")
            usuario = valor;
        else if (chave == u"dbname")
            banco = valor;
        else
            resto << chave + u'=' + valor;
    }
    return QStringLiteral("postgresql://%1@/%2?%3").arg(usuario, banco, resto.join(u'&'));
}

BancoPostgresTeste::~BancoPostgresTeste()
{
    try {
        ConexaoPostgresTeste servidor(ConexaoServidor());
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        servidor.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    } catch (...) {
        // the server is removed with its folder at the end of the run
    }
}

ConexaoPostgresTeste::ConexaoPostgresTeste(const QString& conexao)
{
    // PQconnectdb returns an object even when connecting fails, and it must still be released. The
    // destructor does not run after a throw here, so PQfinish is called first, once the message
    // has been copied.
    conn_ = PQconnectdb(Texto(conexao).c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string erro = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("PostgreSQL connection failed: " + erro);
    }
}

ConexaoPostgresTeste::~ConexaoPostgresTeste()
{
    if (conn_)
        PQfinish(conn_);
}

void ConexaoPostgresTeste::Exec(const QString& sql)
{
    PGresult* r = PQexec(conn_, Texto(sql).c_str());
    const ExecStatusType s = PQresultStatus(r);
    // Copied before PQclear, which frees the text it points to. The same order is kept in the
    // other methods.
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(Texto(sql) + ": " + erro);
}

void ConexaoPostgresTeste::AbreSessao(const QString& id)
{
    // The last argument, false, makes the setting last for the session instead of the transaction,
    // so it is still there when abre() runs in the next statement.
    Consulta(QStringLiteral("SELECT set_config('korvu.sessao', $1, false)"), {id});
    Exec(QStringLiteral("SELECT korvu_sessao.abre()"));
}

QString ConexaoPostgresTeste::Valor(const QString& sql)
{
    PGresult* r = PQexec(conn_, Texto(sql).c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(Texto(sql) + ": " + erro);
    }
    // Stays a null string when there is no row or the value is null, while an empty text gives an
    // empty, non-null one.
    QString valor;
    if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return valor;
}

// Runs one statement with $1, $2 and so on taken from the list in order, and returns the rows as
// texts with their type numbers. A statement that yields no rows gives an empty list.
QList<QList<ValorPostgres>> ConexaoPostgresTeste::Consulta(const QString& sql, const QVariantList& parametros)
{
    // Owns the parameter texts while valores merely points into them, so it has to live until
    // PQexecParams returns.
    std::vector<QByteArray> textos;
    std::vector<const char*> valores;
    std::vector<unsigned> tipos;
    textos.reserve(parametros.size());
    for (const QVariant& p : parametros) {
        unsigned tipo = 25;  // text
        QByteArray texto;
        switch (p.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            tipo = 20;
            texto = QByteArray::number(p.toLongLong());
            break;
        case QMetaType::Double:
            tipo = 1700;
            // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is sent as 0.3.
            texto = QByteArray::number(p.toDouble(), 'g', 15);
            break;
        case QMetaType::QDate:
            tipo = 1114;
            texto = p.toDate().toString(Qt::ISODate).toUtf8();
            break;
        case QMetaType::QDateTime:
            tipo = 1114;
            texto = p.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            break;
        default:
            texto = p.toString().toUtf8();
        }
        // Type 0 leaves the server to infer a null's type from the statement, so it fits a column
        // of another type.
        if (p.isNull())
            tipo = 0;
        textos.push_back(texto);
        // libpq takes a null pointer as SQL NULL; an empty text has a valid pointer and stays an
        // empty string.
        valores.push_back(p.isNull() ? nullptr : textos.back().constData());
        tipos.push_back(tipo);
    }
    PGresult* r = PQexecParams(conn_, Texto(sql).c_str(), int(valores.size()), tipos.data(), valores.data(), nullptr, nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        // Prefers the server's bare message, without severity or position; the full text is used
        // when that field is absent, as when the connection was lost.
        const std::string erro = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                                                                : PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(erro);
    }
    QList<QList<ValorPostgres>> linhas;
    for (int i = 0; i < PQntuples(r); ++i) {
        QList<ValorPostgres> linha;
        for (int j = 0; j < PQnfields(r); ++j) {
            ValorPostgres v;
            // Kept apart from the text, because PQgetvalue returns an empty string for a null as
            // well.
            v.Nulo = PQgetisnull(r, i, j);
            v.Texto = v.Nulo ? QString() : QString::fromUtf8(PQgetvalue(r, i, j));
            v.Tipo = PQftype(r, j);
            linha << v;
        }
        linhas << linha;
    }
    PQclear(r);
    return linhas;
}
