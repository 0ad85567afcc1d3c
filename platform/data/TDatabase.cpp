#include "platform/data/TDatabase.h"

#include "platform/core/Exception.h"
#include "platform/data/ServerClock.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"

#include <QHash>
#include <sqlite3.h>

namespace {

QList<TDatabase*>& databases()
{
    static QList<TDatabase*> list;
    return list;
}

struct Driver {
    TDatabase::TDriverOpen open;
    TDatabase::TDriverClose close;
};

QHash<QString, Driver>& drivers()
{
    static QHash<QString, Driver> map;
    return map;
}

// Open guards per connection: several components may adopt one handle (the host's connection).
QHash<const sqlite3*, int>& guardas()
{
    static QHash<const sqlite3*, int> map;
    return map;
}

void recusaComGuarda(const TDatabase& db, const char* acao)
{
    if (db.OpenGuards() > 0 || TransacaoNaPrimeiraGravacaoAberta(db))
        throw EDatabaseError(QStringLiteral("A transação em andamento foi aberta por outra rotina: só ela pode %1.").arg(QLatin1String(acao)));
}

QByteArray pontoSalvamento(const char* verbo, int nivel)
{
    return QByteArray(verbo) + " korvu_guarda_" + QByteArray::number(nivel);
}

}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner) { databases().append(this); }

TDatabase::~TDatabase()
{
    databases().removeAll(this);
    EncerraTransacaoPendente(*this);
    if (ownsHandle_ && handle_) {
        const auto it = drivers().constFind(DriverName.toUpper());
        if (it != drivers().constEnd() && it->close)
            it->close(handle_);
        else
            sqlite3_close(handle_);
    }
}

TDatabase* TDatabase::FindDatabase(const QString& name)
{
    for (TDatabase* db : databases())
        if (db->DatabaseName.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void TDatabase::RegisterDriver(const QString& driverName, TDriverOpen open, TDriverClose close)
{
    drivers().insert(driverName.toUpper(), Driver{std::move(open), std::move(close)});
}

QString TDatabase::ParamValue(const QString& name) const
{
    for (const QString& line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void TDatabase::Open()
{
    if (handle_)
        return;
    const auto it = drivers().constFind(DriverName.toUpper());
    if (it == drivers().constEnd())
        throw EDatabaseError(QStringLiteral("Driver '%1' não disponível para o banco de dados '%2'").arg(DriverName, DatabaseName));
    handle_ = it->open(Params);
    ownsHandle_ = true;
    if (AfterConnect) {
        try {
            AfterConnect(this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    if (!handle_)
        return;
    if (ownsHandle_) {
        const auto it = drivers().constFind(DriverName.toUpper());
        if (it != drivers().constEnd() && it->close)
            it->close(handle_);
        else
            sqlite3_close(handle_);
    }
    handle_ = nullptr;
    ownsHandle_ = false;
}

void TDatabase::SetServerClock(std::function<QDateTime()> clock)
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(DatabaseName));
    ServerClock::Set(handle_, std::move(clock));
}

QDateTime TDatabase::ServerNow() const
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(DatabaseName));
    return ServerClock::Now(handle_);
}

void TDatabase::SetHandle(sqlite3* handle)
{
    if (handle_ == handle)
        return;
    if (ownsHandle_)
        Close();
    handle_ = handle;
    ownsHandle_ = false;
}

void TDatabase::ExecDirect(const char* sql)
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(DatabaseName));
    // A savepoint (or any direct statement) inside a transaction waiting for its first write
    // belongs to it: the write lock is taken first.
    ComecaTransacaoPendente(*this);
    char* err = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(handle_));
        sqlite3_free(err);
        throw EDatabaseError(msg);
    }
}

void TDatabase::StartTransaction()
{
    Open();
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Já existe uma transação ativa"));
    // The write lock is taken at the start, where the connection's busy wait applies: a
    // transaction that read first and wrote later could meet another workstation's writing
    // transaction in a deadlock, which SQLite answers with an immediate "database is locked".
    try {
        ExecDirect("BEGIN IMMEDIATE");
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(MensagemBancoReservado(handle_, e.Message));
    }
}

void TDatabase::Commit()
{
    recusaComGuarda(*this, "confirmá-la");
    if (InTransaction())
        ExecDirect("COMMIT");
}

void TDatabase::Rollback()
{
    recusaComGuarda(*this, "desfazê-la");
    if (InTransaction())
        ExecDirect("ROLLBACK");
}

int TDatabase::OpenGuards() const { return handle_ ? guardas().value(handle_) : 0; }

bool TDatabase::InTransaction() const { return TransacaoPendente(*this) || (handle_ && sqlite3_get_autocommit(handle_) == 0); }

void TDatabase::CloseDataSets()
{
    const QList<TDataSet*> copy = datasets_;
    for (TDataSet* ds : copy)
        ds->Close();
}

void TDatabase::AttachDataSet(TDataSet* ds)
{
    if (!datasets_.contains(ds))
        datasets_.append(ds);
}

void TDatabase::DetachDataSet(TDataSet* ds) { datasets_.removeAll(ds); }

TTransactionGuard::TTransactionGuard(TDatabase& db) : db_(db)
{
    db_.Open();
    handle_ = db_.Handle();
    if (db_.InTransaction()) {
        nivel_ = guardas().value(handle_) + 1;
        db_.ExecDirect(pontoSalvamento("SAVEPOINT", nivel_).constData());
    } else {
        if (guardas().value(handle_) > 0)
            throw EDatabaseError(QStringLiteral("A transação de uma rotina em andamento terminou antes dela."));
        db_.StartTransaction();
    }
    ++guardas()[handle_];
}

TTransactionGuard::~TTransactionGuard()
{
    if (done_)
        return;
    if (--guardas()[handle_] <= 0)
        guardas().remove(handle_);
    if (db_.Handle() != handle_)
        return;  // the connection went: nothing of ours is left on it
    try {
        if (nivel_ == 0) {
            if (db_.InTransaction())
                db_.ExecDirect("ROLLBACK");
        } else if (db_.InTransaction()) {
            db_.ExecDirect(pontoSalvamento("ROLLBACK TO", nivel_).constData());
            db_.ExecDirect(pontoSalvamento("RELEASE", nivel_).constData());
        }
    } catch (...) {
    }
}

void TTransactionGuard::Commit()
{
    if (done_)
        return;
    if (guardas().value(handle_) != (nivel_ == 0 ? 1 : nivel_))
        throw EDatabaseError(QStringLiteral("Uma transação aberta dentro desta ainda não terminou."));
    if (db_.Handle() != handle_)
        throw EDatabaseError(QStringLiteral("A conexão da transação foi fechada antes de confirmá-la."));
    if (!db_.InTransaction())
        throw EDatabaseError(QStringLiteral("A transação terminou antes de ser confirmada."));
    if (nivel_ == 0)
        db_.ExecDirect("COMMIT");
    else
        db_.ExecDirect(pontoSalvamento("RELEASE", nivel_).constData());
    done_ = true;
    if (--guardas()[handle_] <= 0)
        guardas().remove(handle_);
}
