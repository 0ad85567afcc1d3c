#include "platform/data/TQuery.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TRowStore.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <optional>
#include <sqlite3.h>

namespace {

// Translations are pure functions of the text: keep the recent ones.
const QList<OracleDialect::Statement>& translated(const QString& text)
{
    static QHash<QString, QList<OracleDialect::Statement>> cache;
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 2000)
        cache.clear();
    return *cache.insert(text, OracleDialect::Translate(text));
}

TFieldType typeFromDecl(const char* decl)
{
    if (!decl)
        return ftUnknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return ftDateTime;
    if (d.contains("INT"))
        return ftInteger;
    if (d.contains("NUM") || d.contains("DEC") || d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") ||
        d.contains("MONEY"))
        return ftFloat;
    if (d.contains("BLOB") || d.contains("RAW"))
        return ftBlob;
    if (d.contains("CLOB") || d == "LONG")
        return ftMemo;
    return ftString;
}

bool looksLikeIsoDate(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    if (s.size() != 10 && s.size() != 19)
        return false;
    static const auto isDigitAt = [](const QString& t, int i) { return t[i] >= u'0' && t[i] <= u'9'; };
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigitAt(s, i))
            return false;
    return s[4] == u'-' && s[7] == u'-' && (s.size() == 10 || s[10] == u' ' || s[10] == u'T');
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

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        // The database keeps UTF-8: converted here, not by SQLite into a copy of its own.
        const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QString::fromUtf8(texto, sqlite3_column_bytes(stmt, i));
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default:
        return QVariant();
    }
}

// One column of the current result row into the row being added to the store. The column is
// taken once as a value and read through it: each column call takes the connection's lock, and
// the rows are read on the thread that steps the statement.
void addColumn(TRowStore& store, sqlite3_stmt* stmt, int i)
{
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        store.AddInteger(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        store.AddFloat(sqlite3_value_double(v));
        break;
    case SQLITE_TEXT: {
        const char* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
        store.AddText(texto, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB:
        store.AddBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
        break;
    default:
        store.AddNull();
    }
}

// A statement for one run: finalized after it, or, when the query keeps it prepared, reset with
// its parameters cleared, so that it holds no read lock between runs.
struct StatementHandle {
    sqlite3_stmt* stmt = nullptr;
    bool kept = false;
    ~StatementHandle()
    {
        if (!kept) {
            sqlite3_finalize(stmt);
        } else if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

}  // namespace

struct TQuery::TTranslation {
    QList<OracleDialect::Statement> statements;
};

TQuery::TQuery(QObject* owner) : TDataSet(owner) {}

TQuery::~TQuery()
{
    Unprepare();
    if (attached_)
        attached_->DetachDataSet(this);
}

void TQuery::Unprepare()
{
    prepared_ = false;
    translation_.reset();
    for (sqlite3_stmt* st : statements_)
        sqlite3_finalize(st);
    statements_.clear();
    preparedOn_ = nullptr;
}

void TQuery::SetSQL(const QStringList& lines)
{
    Close();
    const bool keep = prepared_;
    Unprepare();
    prepared_ = keep;
    sql_ = lines;
    Params.ParseSQL(SQLText());
}

void TQuery::SetSQLText(const QString& text) { SetSQL(text.split(u'\n')); }

void TQuery::AddSQL(const QString& line)
{
    QStringList lines = sql_;
    lines << line.split(u'\n');
    SetSQL(lines);
}

void TQuery::ClearSQL() { SetSQL(QStringList()); }

TDatabase* TQuery::Database() const
{
    TDatabase* db = TDatabase::FindDatabase(DatabaseName);
    if (!db)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(DatabaseName));
    return db;
}

void TQuery::ExecSQL()
{
    Close();
    Run(false, nullptr, nullptr, nullptr);
}

void TQuery::InternalOpen(std::vector<TColumn>& columns, std::vector<TRow>& rows, std::unique_ptr<TRowStore>& store)
{
    Run(true, &columns, &rows, &store);
}

void TQuery::Run(bool wantRows, std::vector<TColumn>* columns, std::vector<TRow>* rows, std::unique_ptr<TRowStore>* store)
{
    // A prepared query keeps its translation too: its text is not joined and looked up again.
    if (!prepared_ || !translation_) {
        const QString text = SQLText();
        if (text.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1: O texto da consulta está vazio").arg(DisplayName()));
        translation_ = std::make_unique<TTranslation>(TTranslation{translated(text)});
    }
    TDatabase* db = Database();
    if (!db->Connected())
        db->Open();
    if (wantRows && attached_ != db) {
        if (attached_)
            attached_->DetachDataSet(this);
        db->AttachDataSet(this);
        attached_ = db;
    }
    sqlite3* h = db->Handle();
    const QList<OracleDialect::Statement> statements = translation_->statements;
    int lastRowStatement = -1;
    for (int k = 0; k < statements.size(); ++k)
        if (statements[k].returnsRows && statements[k].assignTo.isEmpty())
            lastRowStatement = k;
    if (wantRows && lastRowStatement < 0)
        throw EDatabaseError(QStringLiteral("%1: A instrução não retorna registros").arg(DisplayName()));

    if (prepared_ && (preparedOn_ != h || statements_.size() != size_t(statements.size()))) {
        for (sqlite3_stmt* kept : statements_)
            sqlite3_finalize(kept);
        statements_.assign(size_t(statements.size()), nullptr);
        preparedOn_ = h;
    }

    rowsAffected_ = 0;
    // A COMMIT or ROLLBACK of the text ends what the statements before it wrote, through a guard
    // of the text's own: a transaction, or a savepoint in the caller's, which stays the caller's.
    // One with nothing of the text before it ends the caller's transaction, which a guard refuses.
    std::optional<TTransactionGuard> bloco;
    auto terminaDepois = [&statements](int k) {
        for (int j = k; j < statements.size(); ++j)
            if (statements[j].kind != OracleDialect::Statement::Kind::Sql)
                return true;
        return false;
    };
    for (int k = 0; k < statements.size(); ++k) {
        const OracleDialect::Statement& st = statements[k];
        if (st.kind == OracleDialect::Statement::Kind::Commit) {
            if (bloco) {
                bloco->Commit();
                bloco.reset();
            } else {
                db->Commit();
            }
            continue;
        }
        if (st.kind == OracleDialect::Statement::Kind::Rollback) {
            if (bloco)
                bloco.reset();
            else
                db->Rollback();
            continue;
        }
        if (!bloco && terminaDepois(k + 1))
            bloco.emplace(*db);
        // Outside a transaction, a statement that met another connection's write lock where
        // waiting could deadlock (SQLite then gives up at once) has changed nothing: it runs again
        // for a while, as the busy wait of the connection would have.
        QElapsedTimer espera;
        const bool collect = wantRows && k == lastRowStatement;
        for (;;) {
            try {
                StatementHandle sh;
                if (prepared_)
                    sh.stmt = statements_[size_t(k)];
                if (!sh.stmt) {
                    const QByteArray utf8 = st.sql.toUtf8();
                    if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &sh.stmt, nullptr) != SQLITE_OK)
                        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
                    if (prepared_)
                        statements_[size_t(k)] = sh.stmt;
                }
                sh.kept = prepared_;
                // A transaction waiting for its first write takes the write lock before a
                // statement that writes (a query of rows only reads).
                if (!(st.returnsRows && st.assignTo.isEmpty() && sqlite3_stmt_readonly(sh.stmt)))
                    ComecaTransacaoPendente(*db);
                const int n = sqlite3_bind_parameter_count(sh.stmt);
                for (int i = 1; i <= n; ++i) {
                    const char* raw = sqlite3_bind_parameter_name(sh.stmt, i);
                    if (!raw)
                        throw EDatabaseError(QStringLiteral("%1: parâmetro sem nome na instrução").arg(DisplayName()));
                    const QString name = QString::fromUtf8(raw + 1);
                    const TParam* p = Params.FindParam(name);
                    bindValue(sh.stmt, i, p ? p->Value : QVariant());
                }
                int cols = 0;
                auto takeColumns = [&] {
                    cols = sqlite3_column_count(sh.stmt);
                    if (!collect)
                        return;
                    *store = std::make_unique<TRowStore>(cols);
                    columns->clear();
                    for (int i = 0; i < cols; ++i)
                        columns->push_back({QString::fromUtf8(sqlite3_column_name(sh.stmt, i)),
                                            typeFromDecl(sqlite3_column_decltype(sh.stmt, i))});
                };
                takeColumns();
                // A kept statement is prepared again by its first step when the schema changed
                // since: its columns are then those of the new schema.
                const int prepares = sh.kept ? sqlite3_stmt_status(sh.stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
                bool first = true;
                for (;;) {
                    const int rc = sqlite3_step(sh.stmt);
                    if (first && sh.kept && sqlite3_stmt_status(sh.stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != prepares)
                        takeColumns();
                    if (rc == SQLITE_DONE)
                        break;
                    if (rc != SQLITE_ROW)
                        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
                    if (!st.assignTo.isEmpty()) {
                        if (first)
                            Params.CreateParam(st.assignTo).Value = columnValue(sh.stmt, 0);
                    } else if (collect) {
                        TRowStore& s = **store;
                        s.BeginRow();
                        for (int i = 0; i < cols; ++i)
                            addColumn(s, sh.stmt, i);
                        rows->push_back({s.EndRow(), nullptr});
                    }
                    first = false;
                }
                break;
            } catch (const EDatabaseError& e) {
                if (!e.Message.contains(QLatin1String("database is locked")))
                    throw;
                if (sqlite3_get_autocommit(h) == 0)
                    throw EDatabaseError(MensagemBancoReservado(h, e.Message));
                if (!espera.isValid())
                    espera.start();
                if (espera.elapsed() > 10000)
                    throw EDatabaseError(MensagemBancoReservado(h, e.Message));
                if (collect)
                    rows->clear();
                QThread::msleep(20 + unsigned(espera.elapsed() % 37));
            }
        }
        if (!st.returnsRows)
            rowsAffected_ += sqlite3_changes(h);
    }
    if (wantRows) {
        // Expressions carry no declared type: take it from the values.
        for (size_t i = 0; i < columns->size(); ++i) {
            TColumn& c = (*columns)[i];
            if (c.type != ftUnknown)
                continue;
            c.type = ftString;
            for (const auto& r : *rows) {
                if ((*store)->IsNull(r.packed, int(i)))
                    continue;
                const QVariant v = (*store)->Value(r.packed, int(i));
                if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
                    c.type = ftFloat;
                else if (v.typeId() == QMetaType::QByteArray)
                    c.type = ftBlob;
                else if (looksLikeIsoDate(v))
                    c.type = ftDateTime;
                break;
            }
        }
    }
}

std::unique_ptr<TQuery> TQuery::Consulta(const QString& sql, const TValores& parametros, const QString& database)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = database;
    q->SetSQLText(sql);
    for (const auto& [nome, valor] : parametros)
        if (TParam* p = q->Params.FindParam(nome))
            p->Value = valor;
    return q;
}

std::unique_ptr<TQuery> TQuery::Consulta(const QStringList& linhas, const TValores& parametros, const QString& database)
{
    return Consulta(linhas.join(u'\n'), parametros, database);
}

int TQuery::Executa(const QString& sql, const TValores& parametros, const QString& database)
{
    auto q = Consulta(sql, parametros, database);
    q->ExecSQL();
    return q->RowsAffected();
}

QVariant TQuery::Valor(const QString& sql, const TValores& parametros, const QString& database)
{
    auto q = Consulta(sql, parametros, database);
    q->Open();
    if (q->IsEmpty() || q->FieldCount() == 0)
        return {};
    return q->Fields(0)->Value();
}
