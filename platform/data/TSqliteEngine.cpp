#include "platform/data/TSqliteEngine.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/ServerClock.h"
#include "platform/data/SqliteDialect.h"
#include "platform/data/TRowStore.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>
#include <utility>
#include <sqlite3.h>

namespace {

std::mutex& registroMutex()
{
    static std::mutex m;
    return m;
}

QHash<sqlite3*, TSqliteEngine*>& registro()
{
    static QHash<sqlite3*, TSqliteEngine*> h;
    return h;
}

// A routine's own query that met the lock comes back as the routine's error, with SQLite's text.
EDatabaseError::TClasse classeDe(int rc, const QString& texto)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return EDatabaseError::TClasse::Bloqueado;
    case SQLITE_CONSTRAINT:
        return EDatabaseError::TClasse::Restricao;
    default:
        break;
    }
    if (texto.contains(QLatin1String("database is locked")))
        return EDatabaseError::TClasse::Bloqueado;
    if (texto.startsWith(QLatin1String("no such ")))
        return EDatabaseError::TClasse::ObjetoAusente;
    return EDatabaseError::TClasse::Outra;
}

[[noreturn]] void falha(sqlite3* db, int rc)
{
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
    throw EDatabaseError(texto, classeDe(rc, texto));
}

QString isoText(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (v.metaType() == QMetaType::fromType<Currency>()) {
        // Money goes in a form the database gives back exactly: a whole amount as an integer, any
        // other as the double that reads back as it (up to 15 significant digits, the precision of
        // the money columns), and a longer one as its decimal text.
        const Currency c = v.value<Currency>();
        if (c.Raw() % Currency::Scale == 0) {
            rc = sqlite3_bind_int64(stmt, index, c.Raw() / Currency::Scale);
        } else if (Currency::FromDouble(c.ToDouble()) == c) {
            rc = sqlite3_bind_double(stmt, index, c.ToDouble());
        } else {
            const QString s = c.ToPlain(4);
            rc = sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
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
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(stmt, index, v.toDate().toString(QStringLiteral("yyyy-MM-dd")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text16(stmt, index, isoText(v.toDateTime()).utf16(), -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString s = v.toString();
            // Oracle keeps no empty text: an empty string is a null.
            rc = s.isEmpty() ? sqlite3_bind_null(stmt, index)
                             : sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Erro ao associar parâmetro %1").arg(index));
}

}  // namespace

// What a statement writes, as SQLite names each table and routine while preparing it.
struct TSqliteEngine::TEscritas {
    bool temp = false;    // a TEMP table of the connection
    bool outras = false;  // any other table or change, or a routine of the suite (it may write)
};

namespace {

// Installed once, when the connection opens: installing an authorizer expires every prepared
// statement of the connection, the kept ones included. It notes only what Prepare asks.
int anotaEscrita(void* dados, int acao, const char*, const char* nome2, const char* banco, const char*)
{
    TSqliteEngine::TEscritas* anotadas = *static_cast<TSqliteEngine::TEscritas**>(dados);
    if (!anotadas)
        return SQLITE_OK;
    auto& e = *anotadas;
    switch (acao) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        (banco && qstricmp(banco, "temp") == 0 ? e.temp : e.outras) = true;
        break;
    case SQLITE_FUNCTION:
        // The suite's routines and sequences are the korvu_ functions; the built-ins write nothing.
        if (!nome2 || qstrnicmp(nome2, "korvu", 5) == 0)
            e.outras = true;
        break;
    default:
        e.outras = true;
    }
    return SQLITE_OK;
}

}  // namespace

// A statement its user is done with goes aside, reset and without its values, and the next
// Prepare of the same text takes it instead of compiling the text again: a settlement reads each
// title's rows by the same few texts a thousand times, and compiling them was a third of its time.
// SQLite compiles a statement put aside again by itself when the schema has changed since. At most
// kGuardadas are kept; past that the idle ones go. A statement the engine outlives is finalized.
struct TSqliteEngine::TGuardadas {
    static constexpr int kGuardadas = 256;
    struct TGuardada {
        sqlite3_stmt* st;
        bool soTabelasProprias;  // what its preparation found it writes (see TEscritas)
    };
    bool aberto = true;
    QHash<QByteArray, std::vector<TGuardada>> porTexto;
    int total = 0;

    std::optional<TGuardada> Toma(const QByteArray& texto)
    {
        const auto it = porTexto.find(texto);
        if (it == porTexto.end() || it->empty())
            return std::nullopt;
        const TGuardada g = it->back();
        it->pop_back();
        --total;
        return g;
    }
    void Guarda(const QByteArray& texto, TGuardada g)
    {
        sqlite3_reset(g.st);
        sqlite3_clear_bindings(g.st);
        if (total >= kGuardadas)
            Esvazia();
        porTexto[texto].push_back(g);
        ++total;
    }
    void Esvazia()
    {
        for (const std::vector<TGuardada>& gs : std::as_const(porTexto))
            for (const TGuardada& g : gs)
                sqlite3_finalize(g.st);
        porTexto.clear();
        total = 0;
    }
};

namespace {

class TSqliteStatement final : public TEngineStatement {
public:
    TSqliteStatement(TSqliteEngine& motor, sqlite3* db, sqlite3_stmt* st, bool soTabelasProprias,
                     std::shared_ptr<TSqliteEngine::TGuardadas> guardadas, QByteArray texto)
        : motor_(motor), db_(db), st_(st), preparos_(sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0)),
          leitura_(sqlite3_stmt_readonly(st) != 0), soTabelasProprias_(soTabelasProprias), guardadas_(std::move(guardadas)),
          texto_(std::move(texto)) {}
    ~TSqliteStatement() override
    {
        if (guardadas_ && guardadas_->aberto)
            guardadas_->Guarda(texto_, {st_, soTabelasProprias_});
        else
            sqlite3_finalize(st_);
    }

    int ParameterCount() const override { return sqlite3_bind_parameter_count(st_); }
    QString ParameterName(int i) const override
    {
        const char* raw = sqlite3_bind_parameter_name(st_, i);
        return raw ? QString::fromUtf8(raw + 1) : QString();
    }
    void Bind(int i, const QVariant& value) override { bindValue(st_, i, value); }
    bool Step() override
    {
        struct TPasso {
            TEngine& motor;
            bool leitura;
            ~TPasso() { motor.StepEnds(leitura); }
        } passo{motor_, leitura_};
        motor_.StepBegins(leitura_);
        // A run begins at a step of a statement not under way: its time is read again.
        if (!sqlite3_stmt_busy(st_))
            hora_.reset();
        const TSqliteEngine::THoraDoPasso hora(motor_, hora_);
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        falha(db_, rc);
    }
    void Reset() override
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    bool Recompiled() override
    {
        const int n = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (n == preparos_)
            return false;
        preparos_ = n;
        return true;
    }
    bool ReadOnly() const override { return sqlite3_stmt_readonly(st_) != 0; }
    bool WritesOnlyOwnTables() const override { return soTabelasProprias_; }
    int ColumnCount() const override { return sqlite3_column_count(st_); }
    QString ColumnName(int i) const override { return QString::fromUtf8(sqlite3_column_name(st_, i)); }
    QByteArray ColumnDeclaredType(int i) const override
    {
        const char* decl = sqlite3_column_decltype(st_, i);
        return decl ? QByteArray(decl) : QByteArray();
    }
    QVariant Value(int i) const override
    {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue(qint64(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, i);
        case SQLITE_TEXT: {
            // The database keeps UTF-8: converted here, not by SQLite into a copy of its own. Its
            // bytes are taken as they are (a blob's call): the text call would end a function's
            // result with a zero, shrinking the result's buffer, which the next row then allocates
            // again.
            const char* texto = static_cast<const char*>(sqlite3_column_blob(st_, i));
            return QString::fromUtf8(texto ? texto : "", sqlite3_column_bytes(st_, i));
        }
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)), sqlite3_column_bytes(st_, i));
        default:
            return QVariant();
        }
    }
    // Each column is taken once as a value and read through it. The row's values are one array,
    // as SQLite keeps a result row: once the first column's value has been seen to start an array
    // whose every column is at its place, the others are reached from it without a call each,
    // which takes and lets go of the connection's lock (over a million cells a payment job). A
    // row at another place (another part of a compound statement) is checked again; any other
    // layout is read column by column.
    void AddRow(TRowStore& store) const override
    {
        const int n = sqlite3_column_count(st_);
        if (n == 0)
            return;
        auto* primeira = reinterpret_cast<char*>(sqlite3_column_value(st_, 0));
        if (n > 1 && primeira != base_ && !porColuna_) {
            const std::ptrdiff_t passo = reinterpret_cast<char*>(sqlite3_column_value(st_, 1)) - primeira;
            for (int i = 2; i < n && !porColuna_; ++i)
                porColuna_ = reinterpret_cast<char*>(sqlite3_column_value(st_, i)) != primeira + i * passo;
            base_ = primeira;
            passo_ = passo;
        }
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = porColuna_ ? sqlite3_column_value(st_, i) : reinterpret_cast<sqlite3_value*>(primeira + i * passo_);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                store.AddNull();
                break;
            case SQLITE_INTEGER:
                store.AddInteger(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                store.AddFloat(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                // The bytes as they are, without a zero added (see Value).
                const char* texto = static_cast<const char*>(sqlite3_value_blob(v));
                store.AddText(texto ? texto : "", sqlite3_value_bytes(v));
                break;
            }
            default:
                store.AddBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
            }
        }
    }

private:
    TSqliteEngine& motor_;
    sqlite3* db_;
    sqlite3_stmt* st_;
    int preparos_;
    bool leitura_;
    bool soTabelasProprias_;
    std::optional<QDateTime> hora_;  // the clock's time of the run under way, once asked
    // Where the row's values start and how far apart they are, as AddRow found them last.
    mutable char* base_ = nullptr;
    mutable std::ptrdiff_t passo_ = 0;
    mutable bool porColuna_ = false;
    std::shared_ptr<TSqliteEngine::TGuardadas> guardadas_;
    QByteArray texto_;  // the text it was prepared from
};

}  // namespace

TSqliteEngine::TSqliteEngine(sqlite3* handle) : db_(handle), guardadas_(std::make_shared<TGuardadas>())
{
    sqlite3_set_authorizer(db_, anotaEscrita, &escritas_);
    std::lock_guard<std::mutex> lock(registroMutex());
    registro().insert(db_, this);
}

TSqliteEngine::~TSqliteEngine()
{
    ForgetKept();
    guardadas_->Esvazia();
    guardadas_->aberto = false;
    {
        std::lock_guard<std::mutex> lock(registroMutex());
        registro().remove(db_);
    }
    sqlite3_close_v2(db_);
}

std::unique_ptr<TSqliteEngine> TSqliteEngine::Open(const QString& file)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // A connection is used only on the thread that opened it: without the connection's lock each
    // column read costs a fraction (the payment files read over a million of them).
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sem memória");
        sqlite3_close(db);
        throw EDatabaseError(msg, classeDe(rc, msg));
    }
    sqlite3_busy_timeout(db, 5000);
    auto motor = std::make_unique<TSqliteEngine>(db);
    OracleDialect::RegisterFunctions(db);
    return motor;
}

TSqliteEngine* TSqliteEngine::Of(sqlite3* handle)
{
    std::lock_guard<std::mutex> lock(registroMutex());
    return registro().value(handle);
}

std::unique_ptr<TEngineStatement> TSqliteEngine::Prepare(const QString& sql)
{
    QByteArray utf8 = sql.toUtf8();
    if (const auto guardada = guardadas_->Toma(utf8))
        return std::make_unique<TSqliteStatement>(*this, db_, guardada->st, guardada->soTabelasProprias, guardadas_, std::move(utf8));
    sqlite3_stmt* st = nullptr;
    TEscritas escritas;
    TEscritas* const antes = escritas_;
    escritas_ = &escritas;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, nullptr);
    escritas_ = antes;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        falha(db_, rc);
    }
    if (!st)  // only a comment or blanks
        throw EDatabaseError(QStringLiteral("O texto da instrução está vazio"));
    return std::make_unique<TSqliteStatement>(*this, db_, st, escritas.temp && !escritas.outras, guardadas_, std::move(utf8));
}

void TSqliteEngine::Execute(const QString& sql)
{
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    std::optional<QDateTime> horaDoTexto;
    const THoraDoPasso hora(*this, horaDoTexto);
    // A text run here may write, end a transaction or roll one back.
    StepBegins(false);
    const int rc = sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &err);
    StepEnds(false);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db_));
        sqlite3_free(err);
        throw EDatabaseError(msg, classeDe(rc, msg));
    }
}

void TSqliteEngine::SetProgressHandler(int steps, int (*handler)(void*)) { sqlite3_progress_handler(db_, steps, handler, nullptr); }

qint64 TSqliteEngine::Changes() const { return sqlite3_changes64(db_); }

qint64 TSqliteEngine::TotalChanges() const { return sqlite3_total_changes64(db_); }

bool TSqliteEngine::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// The write lock is taken at the start, where the connection's busy wait applies: a transaction
// that read first and wrote later could meet another workstation's writing transaction in a
// deadlock, which SQLite answers with an immediate "database is locked".
void TSqliteEngine::Begin() { Execute(QStringLiteral("BEGIN IMMEDIATE")); }
void TSqliteEngine::Commit() { Execute(QStringLiteral("COMMIT")); }
void TSqliteEngine::Rollback() { Execute(QStringLiteral("ROLLBACK")); }
void TSqliteEngine::Savepoint(const QString& name) { Execute(QStringLiteral("SAVEPOINT ") + name); }
void TSqliteEngine::ReleaseSavepoint(const QString& name) { Execute(QStringLiteral("RELEASE ") + name); }
void TSqliteEngine::RollbackToSavepoint(const QString& name) { Execute(QStringLiteral("ROLLBACK TO ") + name); }

QString TSqliteEngine::Folder() const
{
    const char* arquivo = sqlite3_db_filename(db_, "main");
    if (!arquivo || !*arquivo)
        return QString();
    return QFileInfo(QFile::decodeName(arquivo)).absolutePath();
}

std::unique_ptr<TEngineLock> TSqliteEngine::TryLock(const QString& conjunto, qint64 chave, const QString& pastaReserva)
{
    QString pasta = Folder();
    if (pasta.isEmpty())
        pasta = pastaReserva;
    return TravaEmArquivo(pasta, conjunto, chave);
}

const OracleDialect::TSqlDialect& TSqliteEngine::Dialect() const { return OracleDialect::SqliteDialect(); }

void TSqliteEngine::AdvanceSequence(const QString& sequence, qint64 minimum)
{
    // the schema's routine over its table of sequences (suitedb/packages/Sequences.cpp)
    auto st = Prepare(QStringLiteral("SELECT korvu_avanca_sequencia(?1, ?2)"));
    st->Bind(1, sequence);
    st->Bind(2, minimum);
    st->Step();
}

QString TSqliteEngine::LockedMessage(const QString& textoDoMotor, EDatabaseError::TClasse, const QString& quemReserva) const
{
    if (!textoDoMotor.contains(QLatin1String("database is locked")) || quemReserva.isEmpty())
        return textoDoMotor;
    return QStringLiteral("%1 em andamento em outra estação está gravando no banco de dados e o reserva até ser concluída."
                          " Nada foi gravado: tente novamente quando ela terminar.")
        .arg(quemReserva);
}

qint64 TSqliteEngine::NextValue(const QString& sequence)
{
    auto st = Prepare(QStringLiteral("SELECT korvu_nextval(?1)"));
    st->Bind(1, sequence);
    if (!st->Step())
        throw EDatabaseError(QStringLiteral("A sequência %1 não deu valor").arg(sequence));
    return st->Value(0).toLongLong();
}

// A transaction here begins by taking the database's write lock (Begin), which holds every row:
// there is nothing more to take, only the transaction to ask for.
void TSqliteEngine::LockRows(const QString& table, const QString&, const QList<qint64>&)
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("%1: registros travados fora de uma transação").arg(table));
}

void TSqliteEngine::SetClock(std::function<QDateTime()> clock) { ServerClock::Set(db_, std::move(clock)); }

QDateTime TSqliteEngine::Now() const
{
    if (!horaDoPasso_)
        return ServerClock::Now(db_);
    // The machine's clock costs a read of the time zone every time: once for the run.
    if (!*horaDoPasso_)
        *horaDoPasso_ = ServerClock::Now(db_);
    return **horaDoPasso_;
}

TSqliteEngine::THoraDoPasso::THoraDoPasso(const TSqliteEngine& m, std::optional<QDateTime>& hora)
    : motor(m), externo(m.horaDoPasso_ == nullptr)
{
    if (externo)
        motor.horaDoPasso_ = &hora;
}

TSqliteEngine::THoraDoPasso::~THoraDoPasso()
{
    if (externo)
        motor.horaDoPasso_ = nullptr;
}

int TSqliteEngine::ReadRaw(const QByteArray& sql, qint64& bytes)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    int linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            sqlite3_column_text(st, i);
            bytes += sqlite3_column_bytes(st, i);
        }
    }
    sqlite3_finalize(st);
    return linhas;
}
