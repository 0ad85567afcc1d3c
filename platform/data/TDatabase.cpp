/*
 * Keeps the process-wide lists of database components and drivers, opens or adopts engine
 * connections, and nests transactions on them. Whether a handle was opened here or adopted is
 * remembered, and only an opened one is closed. Guards are counted by handle, not by component, so
 * components sharing a connection see the same nesting: a guard outside a transaction begins one,
 * a guard inside takes a numbered savepoint. Work on the connection goes through conectado, which
 * first starts a transaction still waiting for its first write.
 */
#include "platform/data/TDatabase.h"

#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TEngine.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"

#include <QHash>

namespace {

QList<TDatabase*>& databases()
{
    // Built at the first call, so a component or driver registered during another source file's
    // static initialisation finds it ready.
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
QHash<const TEngine*, int>& guardas()
{
    static QHash<const TEngine*, int> map;
    return map;
}

void recusaComGuarda(const TDatabase& db, const char* acao)
{
    if (db.OpenGuards() > 0 || TransacaoNaPrimeiraGravacaoAberta(db))
        throw EDatabaseError(QStringLiteral("A transação em andamento foi aberta por outra rotina: só ela pode %1.").arg(QLatin1String(acao)));
}

// The level alone makes the name, so a guard takes, rolls back and releases the same savepoint:
// level 2 is korvu_guarda_2.
QString pontoSalvamento(int nivel) { return QStringLiteral("korvu_guarda_%1").arg(nivel); }

}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner) { databases().append(this); }

TDatabase::~TDatabase()
{
    // Off the list first, so FindDatabase can't return a component being destroyed; the pending
    // transaction ends while the handle still exists.
    databases().removeAll(this);
    EncerraTransacaoPendente(*this);
    if (ownsHandle_ && handle_) {
        // The driver is looked up again by its current name, so DriverName must not change while
        // an own connection is open.
        const auto it = drivers().constFind(DriverName.toUpper());
        if (it != drivers().constEnd() && it->close)
            it->close(handle_);
        else
            delete handle_;
    }
}

TDatabase* TDatabase::FindDatabase(const QString& name)
{
    // Of components sharing a name, the one created first is found.
    for (TDatabase* db : databases())
        if (db->DatabaseName.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void TDatabase::RegisterDriver(const QString& driverName, TDriverOpen open, TDriverClose close)
{
    // Registering a name again replaces its driver.
    drivers().insert(driverName.toUpper(), Driver{std::move(open), std::move(close)});
}

QString TDatabase::ParamValue(const QString& name) const
{
    for (const QString& line : Params) {
        // Splits at the first '=' and trims only the name: "HOST = a=b" gives " a=b" for HOST. The
        // first matching line wins, and a missing name reads the same as an empty value.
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
            // Without this the handle would stay set, and a later Open would return at once
            // without running AfterConnect.
            Close();
            throw;
        }
    }
}

void TDatabase::Close()
{
    // Datasets close while the handle they read from still exists.
    CloseDataSets();
    if (!handle_)
        return;
    if (ownsHandle_) {
        const auto it = drivers().constFind(DriverName.toUpper());
        if (it != drivers().constEnd() && it->close)
            it->close(handle_);
        else
            delete handle_;
    }
    handle_ = nullptr;
    ownsHandle_ = false;
}

void TDatabase::SetServerClock(std::function<QDateTime()> clock)
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(DatabaseName));
    handle_->SetClock(std::move(clock));
}

QDateTime TDatabase::ServerNow() const
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(DatabaseName));
    return handle_->Now();
}

void TDatabase::SetHandle(TEngine* handle)
{
    // Comes first because handing back the component's own handle would otherwise close it and
    // then store the dead pointer.
    if (handle_ == handle)
        return;
    if (ownsHandle_)
        Close();
    handle_ = handle;
    ownsHandle_ = false;
}

namespace {

TEngine& conectado(TDatabase& db)
{
    if (!db.Handle())
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não conectado").arg(db.DatabaseName));
    // A savepoint (or any direct statement) inside a transaction waiting for its first write
    // belongs to it: the write lock is taken first.
    ComecaTransacaoPendente(db);
    return *db.Handle();
}

}  // namespace

void TDatabase::ExecDirect(const QString& sql) { conectado(*this).Execute(sql); }

void TDatabase::LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys)
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("%1: registros travados fora de uma transação").arg(table));
    ComecaTransacaoPendente(*this);
    try {
        conectado(*this).LockRows(table, keyColumn, keys);
    } catch (const EDatabaseError& e) {
        // Only a refusal for a held lock is reworded; the class is kept so callers can still tell
        // it apart.
        if (e.Classe != EDatabaseError::TClasse::Bloqueado)
            throw;
        throw EDatabaseError(MensagemBancoReservado(handle_, e.Message, e.Classe), e.Classe);
    }
}

void TDatabase::StartTransaction()
{
    Open();
    // A transaction still waiting for its first write counts as active here too.
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Já existe uma transação ativa"));
    try {
        conectado(*this).Begin();
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(MensagemBancoReservado(handle_, e.Message, e.Classe), e.Classe);
    }
}

void TDatabase::Commit()
{
    recusaComGuarda(*this, "confirmá-la");
    // Without a transaction this does nothing rather than throw.
    if (InTransaction())
        conectado(*this).Commit();
}

void TDatabase::Rollback()
{
    recusaComGuarda(*this, "desfazê-la");
    if (InTransaction())
        conectado(*this).Rollback();
}

int TDatabase::OpenGuards() const { return handle_ ? guardas().value(handle_) : 0; }

bool TDatabase::InTransaction() const { return TransacaoPendente(*this) || (handle_ && handle_->InTransaction()); }

void TDatabase::CloseDataSets()
{
    // Walks a copy, because a dataset may detach itself from the list while closing.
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
        // The level equals the guard count once this one is open. Inside another guard's
        // transaction the count is 1, so this is level 2; inside a plain StartTransaction it is 0,
        // so level 1.
        nivel_ = guardas().value(handle_) + 1;
        conectado(db_).Savepoint(pontoSalvamento(nivel_));
    } else {
        // Guards are counted but their transaction is gone; a new one begun here would pass for
        // the outer guard's.
        if (guardas().value(handle_) > 0)
            throw EDatabaseError(QStringLiteral("A transação de uma rotina em andamento terminou antes dela."));
        db_.StartTransaction();
    }
    // Counted last: if the constructor throws, the destructor doesn't run and nothing would lower
    // the count.
    ++guardas()[handle_];
}

TTransactionGuard::~TTransactionGuard()
{
    if (done_)
        return;
    // Lowered on the handle remembered at opening, even if the component has since changed
    // connection.
    if (--guardas()[handle_] <= 0)
        guardas().remove(handle_);
    if (db_.Handle() != handle_)
        return;  // the connection went: nothing of ours is left on it
    // An exception leaving a destructor would end the program, so a failed rollback stays here.
    try {
        if (nivel_ == 0) {
            if (db_.InTransaction())
                conectado(db_).Rollback();
        } else if (db_.InTransaction()) {
            // Rolling back to a savepoint leaves it defined, so it is released afterwards.
            conectado(db_).RollbackToSavepoint(pontoSalvamento(nivel_));
            conectado(db_).ReleaseSavepoint(pontoSalvamento(nivel_));
        }
    } catch (...) {
    }
}

void TTransactionGuard::Commit()
{
    if (done_)
        return;
    // Only the innermost guard may commit. With levels 0 and 2 open the count is 2: the outer
    // expects 1 and throws, the inner expects 2 and goes on.
    if (guardas().value(handle_) != (nivel_ == 0 ? 1 : nivel_))
        throw EDatabaseError(QStringLiteral("Uma transação aberta dentro desta ainda não terminou."));
    if (db_.Handle() != handle_)
        throw EDatabaseError(QStringLiteral("A conexão da transação foi fechada antes de confirmá-la."));
    if (!db_.InTransaction())
        throw EDatabaseError(QStringLiteral("A transação terminou antes de ser confirmada."));
    if (nivel_ == 0)
        conectado(db_).Commit();
    else
        conectado(db_).ReleaseSavepoint(pontoSalvamento(nivel_));
    // Set only after the engine succeeded; if it throws, the destructor still rolls back and
    // lowers the count.
    done_ = true;
    if (--guardas()[handle_] <= 0)
        guardas().remove(handle_);
}
