#include "platform/data/TPostgresEngine.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/PostgresDialect.h"
#include "platform/data/TRowStore.h"
#include "platform/data/TrechoSql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

// The type OIDs of pg_type the values are read by.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// What a statement is to the names the engine keeps: a query or a write runs again and is worth
// a name; a statement that changes the schema makes the plans of the kept ones old.
enum class TGenero { Outro, Nomeavel, Esquema };

TGenero generoDaInstrucao(const QByteArray& texto)
{
    const QString t = TrechoSql::SemComentarios(QString::fromUtf8(texto.left(256))).trimmed();
    qsizetype fim = 0;
    while (fim < t.size() && t[fim].isLetter())
        ++fim;
    const QString primeira = t.left(fim).toUpper();
    for (const char* w : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "VALUES"})
        if (primeira == QLatin1String(w))
            return TGenero::Nomeavel;
    for (const char* w : {"CREATE", "ALTER", "DROP", "TRUNCATE", "DO", "COMMENT", "GRANT", "REVOKE", "REINDEX"})
        if (primeira == QLatin1String(w))
            return TGenero::Esquema;
    return TGenero::Outro;
}

// A script (Execute) with a statement that changes the schema anywhere in it.
bool mudaEsquema(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("\\b(CREATE|ALTER|DROP|TRUNCATE|DO)\\b"), QRegularExpression::CaseInsensitiveOption);
    return ddl.match(TrechoSql::SemComentarios(sql)).hasMatch();
}

// Texts made with values would keep growing: past this many, new ones run unnamed.
constexpr size_t kMaximoNomeadas = 2000;

// A cancelled statement (57014: a clerk's or an administrator's cancel, a statement time-out).
bool cancelado(const char* sqlstate) { return sqlstate && QByteArray(sqlstate) == "57014"; }

// The connection is gone (the server shut down or restarted, the network or a pooler dropped it):
// nothing the session had open on it is left there.
bool semConexao(PGconn* conn, const PGresult* res)
{
    if (PQstatus(conn) == CONNECTION_BAD)
        return true;
    const char* sqlstate = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray e(sqlstate ? sqlstate : "");
    return e.startsWith("08") || e == "57P01" || e == "57P02" || e == "57P03";
}

const QString kTextoPerdidaDeNovo = QStringLiteral(
    "A conexão com o banco de dados no servidor foi perdida e, refeita, perdida de novo ao repetir o comando: nada foi"
    " gravado por ele. Tente novamente em alguns instantes.");

// How long a lost connection is made again before the engine gives up: a server's restart.
constexpr int kEsperaReconexaoMs = 30000;

const QString kTextoPerdida = QStringLiteral(
    "A conexão com o banco de dados no servidor foi perdida (o servidor foi reiniciado, ou a rede ou o servidor"
    " de conexões caiu) no meio de uma operação que grava: nada do trabalho em andamento foi gravado. Confira e"
    " faça a operação novamente.");

// Serialization failures, deadlocks and lock time-outs changed nothing the caller keeps: a
// statement outside a transaction runs again, as on a locked SQLite database. A cancelled
// statement is not among them: somebody stopped it on purpose, and running it again would undo
// that silently.
EDatabaseError::TClasse classeDe(const char* sqlstate)
{
    const QByteArray e(sqlstate ? sqlstate : "");
    if (e == "40001" || e == "40P01" || e == "55P03")
        return EDatabaseError::TClasse::Bloqueado;
    if (e.startsWith("23"))
        return EDatabaseError::TClasse::Restricao;
    if (e == "42P01" || e == "42703" || e == "42883" || e == "3F000" || e == "42704")
        return EDatabaseError::TClasse::ObjetoAusente;
    return EDatabaseError::TClasse::Outra;
}

[[noreturn]] void falha(PGconn* conn, PGresult* res)
{
    QString texto;
    EDatabaseError::TClasse classe = EDatabaseError::TClasse::Outra;
    if (res) {
        const char* primario = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        texto = QString::fromUtf8(primario ? primario : PQresultErrorMessage(res));
        const char* sqlstate = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        classe = classeDe(sqlstate);
        if (cancelado(sqlstate))
            texto = QStringLiteral("O comando foi cancelado no servidor do banco de dados (por um usuário, pelo administrador ou"
                                   " pelo tempo limite de comandos) e não foi repetido: nada foi gravado por ele.");
        PQclear(res);
    }
    if (texto.isEmpty())
        texto = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    throw EDatabaseError(texto, classe);
}

// The result of a command, or the failure with the server's text and class.
PGresult* confere(PGconn* conn, PGresult* res)
{
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
        falha(conn, res);
    return res;
}

QString isoText(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A timestamp as SQLite keeps a date: the day alone at midnight.
QString dataIso(const char* texto)
{
    QString t = QString::fromLatin1(texto);
    if (t.size() > 19)
        t.truncate(19);  // fractions of a second
    if (t.endsWith(QLatin1String(" 00:00:00")))
        t.truncate(10);
    return t;
}

bool ehConsulta(const QString& sql)
{
    const QString t = sql.trimmed();
    const QString primeira = t.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0, QString::SectionSkipEmpty).toUpper();
    if (primeira != u"SELECT" && primeira != u"WITH" && primeira != u"VALUES" && primeira != u"SHOW")
        return false;
    const QString up = t.toUpper();
    for (const char* w : {"INSERT ", "UPDATE ", "DELETE ", "NEXTVAL", "FOR UPDATE", "KORVU_NEXTVAL", "SET_CONFIG"})
        if (up.contains(QLatin1String(w)))
            return false;
    return true;
}

class TPostgresStatement final : public TEngineStatement {
public:
    TPostgresStatement(TPostgresEngine* motor, const QString& sql) : motor_(motor)
    {
        texto_ = TPostgresEngine::Parametros(sql, &nomes_, &ocorrencias_).toUtf8();
        valores_.resize(size_t(nomes_.size()));
        nulos_.assign(size_t(nomes_.size()), true);
        binarios_.assign(size_t(nomes_.size()), 0);
        tipos_.assign(size_t(nomes_.size()), 0);
        somenteLeitura_ = ehConsulta(sql);
    }
    ~TPostgresStatement() override { PQclear(res_); }

    int ParameterCount() const override { return int(nomes_.size()); }
    QString ParameterName(int i) const override { return nomes_.value(i - 1); }
    void Bind(int i, const QVariant& v) override
    {
        if (i < 1 || i > int(nomes_.size()))
            throw EDatabaseError(QStringLiteral("Erro ao associar parâmetro %1").arg(i));
        const size_t k = size_t(i - 1);
        binarios_[k] = 0;
        nulos_[k] = false;
        // Each value goes with its type (an integer as int8, an amount as numeric, a date as a
        // timestamp, bytes as bytea), so that `:X = 1`, `NVL(:X, 0)` and the Oracle built-ins
        // take the overload the value calls for wherever it stands. A text and a null go untyped
        // and take the type of what they meet, as Oracle converts a text; where they meet
        // nothing (`:X IS NULL`) the text of the statement casts them.
        tipos_[k] = 0;
        if (!v.isValid() || v.isNull()) {
            nulos_[k] = true;
        } else if (v.metaType() == QMetaType::fromType<Currency>()) {
            valores_[k] = v.value<Currency>().ToPlain(4).toUtf8();
            tipos_[k] = kNumeric;
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::UChar:
                valores_[k] = QByteArray::number(v.toLongLong());
                tipos_[k] = kInt8;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                valores_[k] = QByteArray::number(v.toDouble(), 'g', 17);
                tipos_[k] = kNumeric;
                break;
            case QMetaType::QDate:
                valores_[k] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                tipos_[k] = kTimestamp;
                break;
            case QMetaType::QDateTime:
                valores_[k] = isoText(v.toDateTime()).toUtf8();
                tipos_[k] = kTimestamp;
                break;
            case QMetaType::QByteArray:
                valores_[k] = v.toByteArray();
                binarios_[k] = 1;
                tipos_[k] = kBytea;
                break;
            default: {
                const QString s = v.toString();
                // Oracle keeps no empty text: an empty string is a null.
                if (s.isEmpty())
                    nulos_[k] = true;
                else
                    valores_[k] = s.toUtf8();
            }
            }
        }
    }
    bool Step() override
    {
        executa();
        if (linha_ + 1 >= PQntuples(res_))
            return false;
        ++linha_;
        return true;
    }
    void Reset() override
    {
        PQclear(res_);
        res_ = nullptr;
        linha_ = -1;
        nulos_.assign(nulos_.size(), true);
    }
    bool Recompiled() override { return false; }
    bool ReadOnly() const override { return somenteLeitura_; }
    int ColumnCount() const override
    {
        const_cast<TPostgresStatement*>(this)->executa();
        return PQnfields(res_);
    }
    // As the embedded engine names it: a quoted alias as written ("Favorecido", the search lists'
    // captions), a name the server folded to lower case in upper case, as Oracle keeps it.
    QString ColumnName(int i) const override
    {
        const QString nome = QString::fromUtf8(PQfname(res_, i));
        return nome == nome.toLower() ? nome.toUpper() : nome;
    }
    QByteArray ColumnDeclaredType(int i) const override
    {
        switch (PQftype(res_, i)) {
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return QByteArrayLiteral("DATE");
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
        case kNumeric:
        case kFloat4:
        case kFloat8:
            return QByteArrayLiteral("NUMBER");
        case kBytea:
            return QByteArrayLiteral("BLOB");
        default:
            return QByteArrayLiteral("VARCHAR2");
        }
    }
    QVariant Value(int i) const override
    {
        if (PQgetisnull(res_, linha_, i))
            return QVariant();
        const char* v = PQgetvalue(res_, linha_, i);
        switch (PQftype(res_, i)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return QVariant::fromValue(qint64(QByteArray(v).toLongLong()));
        case kBool:
            return QVariant::fromValue(qint64(*v == 't' ? 1 : 0));
        case kFloat4:
        case kFloat8:
            return QByteArray(v).toDouble();
        case kNumeric: {
            // A whole number as an integer, as SQLite gives it; any other as its double.
            const QByteArray t(v);
            bool inteiro = false;
            const qint64 n = t.contains('.') ? 0 : t.toLongLong(&inteiro);
            if (inteiro)
                return QVariant::fromValue(n);
            return t.toDouble();
        }
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return dataIso(v);
        case kBytea: {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
            const QByteArray r(reinterpret_cast<const char*>(b), qsizetype(n));
            PQfreemem(b);
            return r;
        }
        default:
            return QString::fromUtf8(v, PQgetlength(res_, linha_, i));
        }
    }
    void AddRow(TRowStore& store) const override
    {
        for (int i = 0; i < ColumnCount(); ++i)
            AddValue(store, i);
    }

private:
    void AddValue(TRowStore& store, int i) const
    {
        const QVariant v = Value(i);
        switch (v.typeId()) {
        case QMetaType::LongLong:
            store.AddInteger(v.toLongLong());
            break;
        case QMetaType::Double:
            store.AddFloat(v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            store.AddBlob(b.constData(), int(b.size()));
            break;
        }
        case QMetaType::QString: {
            const QByteArray u = v.toString().toUtf8();
            store.AddText(u.constData(), int(u.size()));
            break;
        }
        default:
            store.AddNull();
        }
    }

private:
    void executa()
    {
        if (res_)
            return;
        // one value for each use of a parameter
        const size_t usos = size_t(ocorrencias_.size());
        std::vector<const char*> valores(usos);
        std::vector<int> tamanhos(usos), binarios(usos);
        std::vector<Oid> tipos(usos);
        for (size_t o = 0; o < usos; ++o) {
            const size_t k = size_t(ocorrencias_[qsizetype(o)]);
            valores[o] = nulos_[k] ? nullptr : valores_[k].constData();
            tamanhos[o] = int(valores_[k].size());
            binarios[o] = binarios_[k];
            tipos[o] = nulos_[k] ? 0 : tipos_[k];
        }
        res_ = motor_->Run(texto_, int(usos), tipos.data(), valores.data(), tamanhos.data(), binarios.data());
        linha_ = -1;
        const char* n = PQcmdTuples(res_);
        if (n && *n)
            motor_->Registra(QByteArray(n).toLongLong());
    }

    TPostgresEngine* motor_;
    QByteArray texto_;
    QStringList nomes_;
    std::vector<QByteArray> valores_;
    std::vector<bool> nulos_;
    std::vector<int> binarios_;
    std::vector<Oid> tipos_;  // 0: the server deduces it
    QList<int> ocorrencias_;  // the parameter (index into nomes_) of each $n of the text
    bool somenteLeitura_ = false;
    PGresult* res_ = nullptr;
    int linha_ = -1;
};

}  // namespace

// The connection the locks of a job are taken, renewed and let go on: apart from the session's, so
// that a lock is held as soon as it is taken and let go whatever the session's transaction does
// (a rollback of the job's transaction takes back neither). Shared by the engine's locks and their
// renewals, one at a time.
class TConexaoTravas {
public:
    explicit TConexaoTravas(QString conexao) : conexao_(std::move(conexao)) {}
    ~TConexaoTravas()
    {
        if (conn_)
            PQfinish(conn_);
    }

    // Runs a statement of korvu_sessao's lock functions; a lost connection is made once again.
    PGresult* Executa(const char* sql, const QList<QByteArray>& parametros)
    {
        std::lock_guard<std::mutex> trava(mutex_);
        std::vector<const char*> valores;
        for (const QByteArray& p : parametros)
            valores.push_back(p.isNull() ? nullptr : p.constData());
        for (int tentativa = 0;; ++tentativa) {
            if (!conn_ || PQstatus(conn_) == CONNECTION_BAD)
                conecta(conn_ != nullptr);
            PGresult* res = PQexecParams(conn_, sql, int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0);
            if (tentativa == 0 && semConexao(conn_, res)) {
                PQclear(res);
                continue;
            }
            return confere(conn_, res);
        }
    }

private:
    // A connection again; after a lost one, tried for as long as a server takes to restart.
    void conecta(bool depoisDePerdida)
    {
        QElapsedTimer espera;
        espera.start();
        for (;;) {
            if (conn_)
                PQfinish(conn_);
            conn_ = PQconnectdb(conexao_.toUtf8().constData());
            if (PQstatus(conn_) == CONNECTION_OK) {
                PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
                return;
            }
            if (!depoisDePerdida || espera.elapsed() >= kEsperaReconexaoMs) {
                const QString texto = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
                PQfinish(conn_);
                conn_ = nullptr;
                throw EDatabaseError(texto);
            }
            QThread::msleep(250);
        }
    }

    QString conexao_;
    std::mutex mutex_;
    PGconn* conn_ = nullptr;
};

namespace {

// The identity of this process across the machines of a database: the machine's boot (its id
// changes with every boot), the process id and its start time (a reused id starts at another).
struct TProcesso {
    QByteArray maquina;
    qint64 pid = 0;
    QByteArray inicio;
};

QByteArray inicioDoProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    // the fields after the command's name, which ends at the last ')'; the start time is field 22
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 19 ? campos[19] : QByteArray();
}

const TProcesso& esteProcesso()
{
    static const TProcesso p = [] {
        TProcesso r;
        QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (boot.open(QIODevice::ReadOnly))
            r.maquina = boot.readAll().trimmed();
        if (r.maquina.isEmpty())
            r.maquina = QSysInfo::machineUniqueId();
        r.pid = qint64(::getpid());
        r.inicio = inicioDoProcesso(r.pid);
        return r;
    }();
    return p;
}

// A holder that no longer runs: a process of this machine's boot whose id is gone or now belongs
// to a process begun at another moment. A holder of another machine is never taken for gone: its
// lease ends it.
bool donoAusente(const QByteArray& dono)
{
    const QList<QByteArray> partes = dono.split('/');
    if (partes.size() < 3 || partes[0] != esteProcesso().maquina)
        return false;
    bool ok = false;
    const qint64 pid = partes[1].toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    const QByteArray inicio = inicioDoProcesso(pid);
    return inicio.isEmpty() || inicio != partes[2];
}

// A lock of a job, held as a row of korvu_sessao.trava with its owner and a lease that a thread of
// its own renews while the lock lives; a process killed while holding it stops renewing, and its
// lock is free when the lease ends, or at once for a process of the same machine.
constexpr int kLeaseSegundos = 60;
constexpr int kRenovaSegundos = 15;

class TTravaLinha final : public TEngineLock {
public:
    TTravaLinha(std::shared_ptr<TConexaoTravas> conexao, QByteArray conjunto, qint64 chave, QByteArray dono)
        : conexao_(std::move(conexao)), conjunto_(std::move(conjunto)), chave_(QByteArray::number(chave)), dono_(std::move(dono))
    {
        renovacao_ = std::thread([this] { renova(); });
    }
    ~TTravaLinha() override
    {
        {
            std::lock_guard<std::mutex> l(mutex_);
            fim_ = true;
        }
        sinal_.notify_all();
        renovacao_.join();
        try {
            PQclear(conexao_->Executa("SELECT korvu_sessao.libera($1, $2::bigint, $3)", {conjunto_, chave_, dono_}));
        } catch (const Exception&) {
            // The server is out of reach: the lease lets the lock go.
        }
    }

private:
    void renova()
    {
        std::unique_lock<std::mutex> l(mutex_);
        while (!sinal_.wait_for(l, std::chrono::seconds(kRenovaSegundos), [this] { return fim_; })) {
            l.unlock();
            try {
                PQclear(conexao_->Executa("SELECT korvu_sessao.renova($1, $2::bigint, $3, $4::int)",
                                          {conjunto_, chave_, dono_, QByteArray::number(kLeaseSegundos)}));
            } catch (const Exception&) {
                // Tried again at the next turn; the lease is four turns long.
            }
            l.lock();
        }
    }

    std::shared_ptr<TConexaoTravas> conexao_;
    QByteArray conjunto_, chave_, dono_;
    std::mutex mutex_;
    std::condition_variable sinal_;
    bool fim_ = false;
    std::thread renovacao_;
};

}  // namespace

TPostgresEngine::TPostgresEngine(pg_conn* conn, QString conexao)
    : conn_(conn), conexao_(std::move(conexao)), sessao_(QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1())
{
    // The server's notices (and its last word when it ends the session) never reach the clerk's
    // screen in its own language: what matters comes back as the statement's error.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

std::unique_ptr<TPostgresEngine> TPostgresEngine::Open(const QString& conexao)
{
    // Texts go as UTF-8 from the first message on: a pooler keeps the client's encoding for it.
    const QByteArray dsn = conexao.toUtf8();
    const char* chaves[] = {"dbname", "client_encoding", nullptr};
    const char* valores[] = {dsn.constData(), "UTF8", nullptr};
    PGconn* conn = PQconnectdbParams(chaves, valores, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString texto = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw EDatabaseError(texto);
    }
    std::unique_ptr<TPostgresEngine> motor(new TPostgresEngine(conn, conexao));
    motor->detectaPooler();
    return motor;
}

void TPostgresEngine::detectaPooler()
{
    PGresult* res = PQexec(conn_, "SELECT pg_backend_pid()");
    if (PQresultStatus(res) != PGRES_TUPLES_OK)
        falha(conn_, res);
    pooler_ = QByteArray(PQgetvalue(res, 0, 0)).toLongLong() != qint64(PQbackendPID(conn_));
    PQclear(res);
}

TPostgresEngine::~TPostgresEngine()
{
    ForgetKept();
    // Never a new connection here: the server sweeps a session that did not end its rows.
    if (!encerramento_.isEmpty() && !perdida_ && PQstatus(conn_) == CONNECTION_OK) {
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
        const QByteArray texto = prologoTexto() + ";\n" + encerramento_.toUtf8();
        PQclear(PQexec(conn_, texto.constData()));
    }
    travas_.reset();
    PQfinish(conn_);
}

void TPostgresEngine::SetTransactionSetting(const QString& nome, const QString& valor)
{
    const QByteArray n = nome.toUtf8();
    for (qsizetype i = 0; i < ajustes_.size(); ++i)
        if (ajustes_[i].first == n) {
            ajustes_.removeAt(i);
            break;
        }
    if (!valor.isEmpty())
        ajustes_.append({n, valor.toUtf8()});
}

QList<QPair<QByteArray, QByteArray>> TPostgresEngine::ajustesDaTransacao() const
{
    // Dates and texts as the module reads them; the server's notices stay on the server.
    QList<QPair<QByteArray, QByteArray>> todos = {{QByteArrayLiteral("korvu.sessao"), sessao_},
                                                  {QByteArrayLiteral("DateStyle"), QByteArrayLiteral("ISO, YMD")},
                                                  {QByteArrayLiteral("client_min_messages"), QByteArrayLiteral("warning")}};
    return todos + ajustes_;
}

QByteArray TPostgresEngine::prologoTexto() const
{
    QByteArrayList partes;
    for (const auto& [nome, valor] : ajustesDaTransacao()) {
        char* n = PQescapeLiteral(conn_, nome.constData(), size_t(nome.size()));
        char* v = PQescapeLiteral(conn_, valor.constData(), size_t(valor.size()));
        partes << QByteArray("set_config(") + (n ? n : "''") + ", " + (v ? v : "''") + ", true)";
        PQfreemem(n);
        PQfreemem(v);
    }
    return "SELECT " + partes.join(", ");
}

void TPostgresEngine::Registra(qint64 alteradas)
{
    alteradas_ = alteradas;
    totalAlteradas_ += alteradas;
}

[[noreturn]] void TPostgresEngine::recusaTransacaoPerdida() const { throw EDatabaseError(kTextoPerdida); }

void TPostgresEngine::reconecta()
{
    ForgetKept();
    // a new connection has none of the old one's names
    esqueceNomeadas();
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        PQreset(conn_);
        if (PQstatus(conn_) == CONNECTION_OK) {
            detectaPooler();
            return;
        }
        if (espera.elapsed() >= kEsperaReconexaoMs)
            throw EDatabaseError(QStringLiteral("A conexão com o banco de dados no servidor foi perdida e não pôde ser refeita em %1"
                                                " segundos: %2. Nada foi gravado pelo comando que a encontrou; tente novamente quando o"
                                                " servidor voltar.")
                                     .arg(kEsperaReconexaoMs / 1000)
                                     .arg(QString::fromUtf8(PQerrorMessage(conn_)).trimmed()));
        QThread::msleep(250);
    }
}

bool TPostgresEngine::encerradaPeloServidor()
{
    // What waits on the socket is read (the server's last word, then its end of the connection),
    // without waiting for more.
    for (int i = 0; i < 8 && PQstatus(conn_) == CONNECTION_OK; ++i) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !PQconsumeInput(conn_))
            break;
    }
    return PQstatus(conn_) == CONNECTION_BAD;
}

void TPostgresEngine::conexaoPerdida(bool emTransacao)
{
    if (emTransacao) {
        perdida_ = true;
        recusaTransacaoPerdida();
    }
    reconecta();
}

PGresult* TPostgresEngine::Run(const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores, const int* tamanhos,
                               const int* binarios)
{
    bool semNome = false;
    for (int vez = 0;; ++vez) {
        if (perdida_)
            recusaTransacaoPerdida();
        const bool emTransacao = InTransaction();
        TNomeada* nome = semNome ? nullptr : nomeada(texto, n, tipos);
        PGresult* res = !emTransacao ? comAjustes(texto, n, tipos, valores, tamanhos, binarios, nome)
                        : nome       ? porNome(*nome, texto, n, tipos, valores, tamanhos, binarios)
                                     : PQexecParams(conn_, texto.constData(), n, tipos, valores, tamanhos, binarios, 0);
        if (nome && PQresultStatus(res) == PGRES_FATAL_ERROR) {
            // A plan the server refuses (a table changed under it by another session) or a name it
            // lost: prepared again under a new name the next time. Outside a transaction the
            // statement did nothing and runs again at once, unnamed.
            nome->nome.clear();
            nome->preparada = false;
            const char* estado = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            const QByteArray e(estado ? estado : "");
            if (!emTransacao && (e == "0A000" || e == "26000") && !semNome) {
                PQclear(res);
                semNome = true;
                --vez;
                continue;
            }
        }
        if (!semConexao(conn_, res))
            return confere(conn_, res);
        PQclear(res);
        if (vez > 0)
            throw EDatabaseError(kTextoPerdidaDeNovo);
        // Outside a transaction the statement changed nothing that stays: it runs again on a new
        // connection. Inside one, the server took back the whole transaction.
        conexaoPerdida(emTransacao);
    }
}

// A statement outside a transaction, in a transaction of its own that begins with the session's
// settings: both sent at once (a pipeline, the statements up to its sync one implicit transaction).
TPostgresEngine::TNomeada* TPostgresEngine::nomeada(const QByteArray& texto, int n, const unsigned* tipos)
{
    if (pooler_)
        return nullptr;
    std::string chave(texto.constData(), size_t(texto.size()));
    if (n > 0)
        chave.append(reinterpret_cast<const char*>(tipos), sizeof(unsigned) * size_t(n));
    auto it = nomeadas_.find(chave);
    if (it == nomeadas_.end()) {
        const TGenero genero = generoDaInstrucao(texto);
        if (genero == TGenero::Esquema)
            esqueceNomeadas();
        if (genero != TGenero::Nomeavel || nomeadas_.size() >= kMaximoNomeadas)
            return nullptr;
        it = nomeadas_.emplace(std::move(chave), TNomeada{}).first;
    }
    TNomeada& m = it->second;
    // a text run once (most made with values) is never prepared
    if (++m.usos < 2)
        return nullptr;
    if (m.nome.isEmpty())
        m.nome = "korvu_" + QByteArray::number(++ultimaNomeada_);
    return &m;
}

void TPostgresEngine::esqueceNomeadas()
{
    // The server lets go of a connection's names with the connection; a name left by a forgotten
    // entry is never used again (the numbers only grow).
    nomeadas_.clear();
}

int TPostgresEngine::NamedStatements() const
{
    int n = 0;
    for (const auto& [chave, m] : nomeadas_)
        n += m.preparada ? 1 : 0;
    return n;
}

PGresult* TPostgresEngine::porNome(TNomeada& m, const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores,
                                   const int* tamanhos, const int* binarios)
{
    if (!m.preparada) {
        PGresult* p = PQprepare(conn_, m.nome.constData(), texto.constData(), n, tipos);
        if (PQresultStatus(p) != PGRES_COMMAND_OK)
            return p;  // the statement's own error, as its unnamed run would give it
        PQclear(p);
        m.preparada = true;
    }
    return PQexecPrepared(conn_, m.nome.constData(), n, valores, tamanhos, binarios, 0);
}

PGresult* TPostgresEngine::comAjustes(const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores,
                                      const int* tamanhos, const int* binarios, TNomeada* nomeada)
{
    const QList<QPair<QByteArray, QByteArray>> ajustes = ajustesDaTransacao();
    QByteArray prologo = "SELECT ";
    std::vector<const char*> parametros;
    for (qsizetype i = 0; i < ajustes.size(); ++i) {
        prologo += (i ? ", " : "") + QByteArray("set_config($") + QByteArray::number(2 * i + 1) + ", $" + QByteArray::number(2 * i + 2)
                   + ", true)";
        parametros.push_back(ajustes[i].first.constData());
        parametros.push_back(ajustes[i].second.constData());
    }
    if (!PQenterPipelineMode(conn_))
        return PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
    // By its name, the preparation in the same implicit transaction, after the settings (the search
    // path names what the statement reads).
    const bool preparar = nomeada && !nomeada->preparada;
    const bool enviado =
        PQsendQueryParams(conn_, prologo.constData(), int(parametros.size()), nullptr, parametros.data(), nullptr, nullptr, 0)
        && (!preparar || PQsendPrepare(conn_, nomeada->nome.constData(), texto.constData(), n, tipos))
        && (nomeada ? PQsendQueryPrepared(conn_, nomeada->nome.constData(), n, valores, tamanhos, binarios, 0)
                    : PQsendQueryParams(conn_, texto.constData(), n, tipos, valores, tamanhos, binarios, 0))
        && PQpipelineSync(conn_);
    // The results of one statement, up to the null that ends them; the first kept.
    auto resultado = [this]() -> PGresult* {
        PGresult* primeiro = PQgetResult(conn_);
        if (!primeiro || PQresultStatus(primeiro) == PGRES_PIPELINE_SYNC)
            return primeiro;
        for (PGresult* r = PQgetResult(conn_); r; r = PQgetResult(conn_))
            PQclear(r);
        return primeiro;
    };
    PGresult* doPrologo = nullptr;
    PGresult* daPreparacao = nullptr;
    PGresult* daInstrucao = nullptr;
    if (enviado) {
        doPrologo = resultado();
        if (preparar)
            daPreparacao = resultado();
        daInstrucao = resultado();
        if (PGresult* sincronia = PQgetResult(conn_))
            PQclear(sincronia);
    }
    PQexitPipelineMode(conn_);
    if (!enviado || !doPrologo || PQresultStatus(doPrologo) != PGRES_TUPLES_OK) {
        PQclear(daPreparacao);
        PQclear(daInstrucao);
        return doPrologo ? doPrologo : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
    }
    PQclear(doPrologo);
    if (preparar) {
        if (!daPreparacao || PQresultStatus(daPreparacao) != PGRES_COMMAND_OK) {
            // the statement's own error (the run after it was not made)
            PQclear(daInstrucao);
            return daPreparacao ? daPreparacao : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
        }
        PQclear(daPreparacao);
        nomeada->preparada = true;
    }
    return daInstrucao ? daInstrucao : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
}

QString TPostgresEngine::Parametros(const QString& sql, QStringList* nomes, QList<int>* ocorrencias)
{
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    auto ident = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (const qsizetype fim = TrechoSql::Fim(sql, i); fim > i) {  // a literal, a quoted name or a comment, as written
            out += QStringView(sql).mid(i, fim - i);
            i = fim;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {  // a cast
            out += QLatin1String("::");
            i += 2;
        } else if ((c == u':' || c == u'?') && i + 1 < n && ident(sql[i + 1]) && !(i > 0 && ident(sql[i - 1]) && c == u':')) {
            qsizetype j = i + 1;
            while (j < n && ident(sql[j]))
                ++j;
            const QString nome = sql.mid(i + 1, j - i - 1);
            qsizetype k = -1;
            bool numerado = false;
            const int numero = c == u'?' ? nome.toInt(&numerado) : 0;
            if (numerado && numero > 0) {
                // "?N" is parameter N wherever it first appears, as the embedded engine numbers it.
                while (nomes->size() < numero)
                    nomes->append(QString::number(nomes->size() + 1));
                k = numero - 1;
            }
            for (qsizetype m = 0; k < 0 && m < nomes->size(); ++m)
                if (nomes->at(m).compare(nome, Qt::CaseInsensitive) == 0)
                    k = m;
            if (k < 0) {
                nomes->append(nome);
                k = nomes->size() - 1;
            }
            if (ocorrencias) {
                ocorrencias->append(int(k));
                out += u'$' + QString::number(ocorrencias->size());
                // A use that is only tested for null gives the server no type to deduce: an
                // untyped text or null is taken as text there.
                static const QRegularExpression testeNulo(QStringLiteral("\\s+IS\\s+(NOT\\s+)?NULL\\b"),
                                                          QRegularExpression::CaseInsensitiveOption);
                if (testeNulo.match(sql, j, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption).hasMatch())
                    out += QLatin1String("::text");
            } else {
                out += u'$' + QString::number(k + 1);
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::unique_ptr<TEngineStatement> TPostgresEngine::Prepare(const QString& sql)
{
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("O texto da instrução está vazio"));
    return std::make_unique<TPostgresStatement>(this, sql);
}

void TPostgresEngine::Execute(const QString& sql)
{
    for (int vez = 0;; ++vez) {
        if (perdida_)
            recusaTransacaoPerdida();
        const bool emTransacao = InTransaction();
        // Outside a transaction the text is one (a text of several statements is one transaction
        // of its own), and it begins with the session's settings.
        const QByteArray texto = emTransacao ? sql.toUtf8() : prologoTexto() + ";\n" + sql.toUtf8();
        if (!nomeadas_.empty() && mudaEsquema(sql))
            esqueceNomeadas();
        PGresult* res = PQexec(conn_, texto.constData());
        if (semConexao(conn_, res)) {
            PQclear(res);
            if (vez > 0)
                throw EDatabaseError(kTextoPerdidaDeNovo);
            conexaoPerdida(emTransacao);
            continue;
        }
        confere(conn_, res);
        const char* n = PQcmdTuples(res);
        if (n && *n)
            Registra(QByteArray(n).toLongLong());
        PQclear(res);
        return;
    }
}

bool TPostgresEngine::InTransaction() const
{
    if (transacao_)
        return true;
    const PGTransactionStatusType st = PQtransactionStatus(conn_);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void TPostgresEngine::Begin()
{
    if (perdida_)
        recusaTransacaoPerdida();
    // The transaction's settings with its BEGIN, in one message.
    for (int vez = 0;; ++vez) {
        const QByteArray texto = "BEGIN;\n" + prologoTexto();
        PGresult* res = PQexec(conn_, texto.constData());
        if (semConexao(conn_, res) && vez == 0) {
            PQclear(res);
            reconecta();
            continue;
        }
        confere(conn_, res);
        PQclear(res);
        transacao_ = true;
        return;
    }
}

void TPostgresEngine::Commit()
{
    if (perdida_)
        recusaTransacaoPerdida();
    // A server that ended the session while the transaction waited (a restart) has said so on the
    // socket already: the transaction is gone for certain, before any COMMIT is sent.
    if (encerradaPeloServidor()) {
        perdida_ = true;
        recusaTransacaoPerdida();
    }
    PGresult* res = PQexec(conn_, "COMMIT");
    if (semConexao(conn_, res)) {
        PQclear(res);
        // The server may have confirmed it just before the connection went.
        perdida_ = true;
        throw EDatabaseError(QStringLiteral(
            "A conexão com o banco de dados no servidor foi perdida enquanto a gravação era confirmada: não é possível saber se ela"
            " foi gravada. Confira os registros da operação antes de fazê-la novamente."));
    }
    confere(conn_, res);
    PQclear(res);
    transacao_ = false;
}

void TPostgresEngine::Rollback()
{
    if (perdida_ || PQstatus(conn_) == CONNECTION_BAD) {
        // The server took the transaction back when the connection went: the next one has a
        // connection again, or tries to make one.
        transacao_ = false;
        perdida_ = false;
        try {
            reconecta();
        } catch (const EDatabaseError&) {
        }
        return;
    }
    PGresult* res = PQexec(conn_, "ROLLBACK");
    transacao_ = false;
    if (semConexao(conn_, res)) {
        PQclear(res);
        try {
            reconecta();
        } catch (const EDatabaseError&) {
        }
        return;
    }
    confere(conn_, res);
    PQclear(res);
}

void TPostgresEngine::Savepoint(const QString& name) { Execute(QStringLiteral("SAVEPOINT ") + name); }
void TPostgresEngine::ReleaseSavepoint(const QString& name) { Execute(QStringLiteral("RELEASE SAVEPOINT ") + name); }
void TPostgresEngine::RollbackToSavepoint(const QString& name) { Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name); }

std::unique_ptr<TEngineLock> TPostgresEngine::TryLock(const QString& conjunto, qint64 chave, const QString&)
{
    if (!travas_)
        travas_ = std::make_shared<TConexaoTravas>(conexao_);
    static std::atomic<quint64> numero{0};
    const TProcesso& p = esteProcesso();
    const QByteArray dono = p.maquina + '/' + QByteArray::number(p.pid) + '/' + p.inicio + '/' + sessao_ + '/' + QByteArray::number(++numero);
    const QByteArray nome = conjunto.toUtf8();
    const QByteArray descricao = (QSysInfo::machineHostName() + QStringLiteral(", processo %1").arg(p.pid)).toUtf8();
    QByteArray ausente;  // a holder found gone, whose lock is taken over
    for (int vez = 0; vez < 2; ++vez) {
        PGresult* res = travas_->Executa(
            "SELECT obtida, dono FROM korvu_sessao.reserva($1, $2::bigint, $3, $4, $5::bigint, $6, $7::int, $8)",
            {nome, QByteArray::number(chave), dono, p.maquina, QByteArray::number(p.pid), descricao, QByteArray::number(kLeaseSegundos),
             ausente.isEmpty() ? QByteArray() : ausente});
        const bool obtida = PQntuples(res) == 1 && *PQgetvalue(res, 0, 0) == 't';
        const QByteArray atual = PQntuples(res) == 1 ? QByteArray(PQgetvalue(res, 0, 1)) : QByteArray();
        PQclear(res);
        if (obtida)
            return std::make_unique<TTravaLinha>(travas_, nome, chave, dono);
        if (atual.isEmpty() || !donoAusente(atual))
            return nullptr;
        ausente = atual;
    }
    return nullptr;
}

const OracleDialect::TSqlDialect& TPostgresEngine::Dialect() const { return OracleDialect::PostgresDialect(); }

void TPostgresEngine::AdvanceSequence(const QString& sequence, qint64 minimum)
{
    // the server's native sequence, moved by the schema's routine (suitedb/postgresql/sql/ora.sql)
    auto st = Prepare(QStringLiteral("SELECT ora.korvu_avanca_sequencia(?1, ?2)"));
    st->Bind(1, sequence);
    st->Bind(2, minimum);
    st->Step();
}

QString TPostgresEngine::LockedMessage(const QString& textoDoMotor, EDatabaseError::TClasse classe, const QString&) const
{
    // A statement that met another's lock (a deadlock, a lock time-out, a serialization failure)
    // has undone the whole transaction.
    if (classe != EDatabaseError::TClasse::Bloqueado)
        return textoDoMotor;
    return QStringLiteral("Outra estação está gravando os mesmos registros neste momento: nada foi gravado."
                          " Tente novamente em alguns instantes.");
}

qint64 TPostgresEngine::NextValue(const QString& sequence)
{
    auto st = Prepare(QStringLiteral("SELECT ora.korvu_nextval(?1)"));
    st->Bind(1, sequence);
    if (!st->Step())
        throw EDatabaseError(QStringLiteral("A sequência %1 não deu valor").arg(sequence));
    return st->Value(0).toLongLong();
}

void TPostgresEngine::LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    if (!nome.match(table).hasMatch() || !nome.match(keyColumn).hasMatch() || keyColumn.contains(u'.'))
        throw EDatabaseError(QStringLiteral("Nome de tabela ou coluna inválido para travar registros: %1.%2").arg(table, keyColumn));
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("%1: registros travados fora de uma transação").arg(table));
    if (keys.isEmpty())
        return;
    QStringList lista;
    for (const qint64 k : keys)
        lista << QString::number(k);
    // The rows are locked as the sort gives them: in the keys' order.
    auto st = Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ANY(?1::bigint[]) ORDER BY %2 FOR UPDATE").arg(table, keyColumn));
    st->Bind(1, QStringLiteral("{") + lista.join(u',') + u'}');
    while (st->Step()) {
    }
}

void TPostgresEngine::SetClock(std::function<QDateTime()> clock)
{
    // A transaction setting (korvu.relogio), which ora.korvu_sysdate() reads: the clock's time
    // when it is set (the server cannot call back; tests set fixed clocks).
    SetTransactionSetting(QStringLiteral("korvu.relogio"), clock ? isoText(clock()) : QString());
}

QDateTime TPostgresEngine::Now() const
{
    auto st = const_cast<TPostgresEngine*>(this)->Prepare(QStringLiteral("SELECT ora.korvu_sysdate()"));
    if (!st->Step())
        return QDateTime::currentDateTime();
    const QString t = st->Value(0).toString();
    const QDateTime d = QDateTime::fromString(t.size() == 10 ? t + QStringLiteral(" 00:00:00") : t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d.isValid() ? d : QDateTime::currentDateTime();
}
