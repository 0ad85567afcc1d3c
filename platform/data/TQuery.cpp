#include "platform/data/TQuery.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/EscritaNoBanco.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TRowStore.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <map>
#include <optional>

namespace {

// Translations are pure functions of the text and the engine's dialect: keep the recent ones of
// each (one cache for the connections of every thread).
QList<OracleDialect::Statement> translated(const QString& text, const OracleDialect::TSqlDialect& dialeto)
{
    static QMutex guarda;
    static std::map<const OracleDialect::TSqlDialect*, QHash<QString, QList<OracleDialect::Statement>>> cache;  // one per engine
    {
        QMutexLocker trava(&guarda);
        const QHash<QString, QList<OracleDialect::Statement>>& doMotor = cache[&dialeto];
        auto it = doMotor.constFind(text);
        if (it != doMotor.constEnd())
            return *it;
    }
    QList<OracleDialect::Statement> traducao = OracleDialect::Translate(text, dialeto);
    QMutexLocker trava(&guarda);
    QHash<QString, QList<OracleDialect::Statement>>& doMotor = cache[&dialeto];
    if (doMotor.size() > 2000)
        doMotor.clear();
    doMotor.insert(text, traducao);
    return traducao;
}

TFieldType typeFromDecl(const QByteArray& decl)
{
    if (decl.isNull())
        return ftUnknown;
    const QByteArray d = decl.toUpper();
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

// A statement for one run: dropped after it, or, when the query keeps it prepared, reset with
// its parameters cleared, so that it holds no read lock between runs.
struct StatementHandle {
    TEngineStatement* stmt = nullptr;
    std::unique_ptr<TEngineStatement> own;
    ~StatementHandle()
    {
        if (!own && stmt)
            stmt->Reset();
    }
};

}  // namespace

struct TQuery::TTranslation {
    QList<OracleDialect::Statement> statements;
    const OracleDialect::TSqlDialect* dialeto;
    // The columns of the kept statement whose rows are read, as it gave them last.
    std::vector<TDataSet::TColumn> keptColumns;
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
    if ((!prepared_ || !translation_) && SQLText().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: O texto da consulta está vazio").arg(DisplayName()));
    TDatabase* db = Database();
    if (!db->Connected())
        db->Open();
    // The text is written for the engine of the database; a prepared query keeps its translation
    // too: its text is not joined and looked up again.
    const OracleDialect::TSqlDialect& dialeto = db->Handle()->Dialect();
    if (!prepared_ || !translation_ || translation_->dialeto != &dialeto) {
        const QString text = SQLText();
        if (text.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1: O texto da consulta está vazio").arg(DisplayName()));
        translation_ = std::make_unique<TTranslation>(TTranslation{translated(text, dialeto), &dialeto, {}});
    }
    if (wantRows && attached_ != db) {
        if (attached_)
            attached_->DetachDataSet(this);
        db->AttachDataSet(this);
        attached_ = db;
    }
    TEngine* h = db->Handle();
    const QList<OracleDialect::Statement> statements = translation_->statements;
    int lastRowStatement = -1;
    for (int k = 0; k < statements.size(); ++k)
        if (statements[k].returnsRows && statements[k].assignTo.isEmpty())
            lastRowStatement = k;
    if (wantRows && lastRowStatement < 0)
        throw EDatabaseError(QStringLiteral("%1: A instrução não retorna registros").arg(DisplayName()));

    if (prepared_ && (preparedOn_ != h || statements_.size() != size_t(statements.size()))) {
        statements_.clear();
        translation_->keptColumns.clear();
        statements_.resize(size_t(statements.size()));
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
                // Declared first, so that the statement is reset before the guard ends.
                std::optional<TTransactionGuard> propria;
                StatementHandle sh;
                if (prepared_)
                    sh.stmt = statements_[size_t(k)].get();
                if (!sh.stmt) {
                    std::unique_ptr<TEngineStatement> novo = h->Prepare(st.sql);
                    sh.stmt = novo.get();
                    if (prepared_)
                        statements_[size_t(k)] = std::move(novo);
                    else
                        sh.own = std::move(novo);
                }
                TEngineStatement& est = *sh.stmt;
                // A transaction waiting for its first write takes the write lock before a
                // statement that writes (a query of rows only reads).
                const bool soLe = InstrucaoSoLe(st, est.ReadOnly());
                if (!soLe)
                    ComecaTransacaoPendente(*db);
                // A write outside a transaction takes the lock as a transaction does (EscritaNoBanco.h).
                if (!soLe && !db->InTransaction() && GravacaoEmTransacaoPropria(*h, est))
                    propria.emplace(*db);
                const int n = est.ParameterCount();
                for (int i = 1; i <= n; ++i) {
                    const QString name = est.ParameterName(i);
                    if (name.isEmpty())
                        throw EDatabaseError(QStringLiteral("%1: parâmetro sem nome na instrução").arg(DisplayName()));
                    // The statement's parameters mostly stand in the order of the list (both
                    // in the order of first appearance): the one in its place is taken without
                    // a search of the list (a set read binds hundreds).
                    const TParam* p = i <= Params.Count() && Params[i - 1].Name.compare(name, Qt::CaseInsensitive) == 0
                                          ? &Params[i - 1]
                                          : Params.FindParam(name);
                    est.Bind(i, p ? p->Value : QVariant());
                }
                int cols = 0;
                // A kept statement's columns are read from it once: a query opened again and
                // again (a lookup per record) takes their names and types from the last run.
                auto takeColumns = [&](bool again) {
                    cols = est.ColumnCount();
                    if (!collect)
                        return;
                    *store = std::make_unique<TRowStore>(cols);
                    std::vector<TColumn>& kept = translation_->keptColumns;
                    if (!again && !sh.own && !kept.empty() && int(kept.size()) == cols) {
                        *columns = kept;
                        return;
                    }
                    columns->clear();
                    for (int i = 0; i < cols; ++i)
                        columns->push_back({est.ColumnName(i), typeFromDecl(est.ColumnDeclaredType(i))});
                    if (!sh.own)
                        kept = *columns;
                };
                takeColumns(false);
                // A statement compiled before (a kept one, or one the engine put aside and gave
                // again) is prepared again by its first step when the schema changed since: its
                // columns are then those of the new schema.
                est.Recompiled();
                bool first = true;
                for (;;) {
                    const bool row = est.Step();
                    if (first && est.Recompiled())
                        takeColumns(true);
                    if (!row)
                        break;
                    if (!st.assignTo.isEmpty()) {
                        if (first)
                            Params.CreateParam(st.assignTo).Value = est.Value(0);
                    } else if (collect) {
                        TRowStore& s = **store;
                        s.BeginRow();
                        est.AddRow(s);
                        rows->push_back({s.EndRow(), nullptr});
                    }
                    first = false;
                }
                if (propria)
                    propria->Commit();
                break;
            } catch (const EDatabaseError& e) {
                if (e.Classe != EDatabaseError::TClasse::Bloqueado)
                    throw;
                if (h->InTransaction())
                    throw EDatabaseError(MensagemBancoReservado(h, e.Message), e.Classe);
                if (!espera.isValid())
                    espera.start();
                if (espera.elapsed() > 10000)
                    throw EDatabaseError(MensagemBancoReservado(h, e.Message), e.Classe);
                if (collect)
                    rows->clear();
                QThread::msleep(20 + unsigned(espera.elapsed() % 37));
            }
        }
        if (!st.returnsRows)
            rowsAffected_ += int(h->Changes());
    }
    if (wantRows) {
        // Expressions carry no declared type: take it from the first value, which the store
        // knows without looking at every row.
        for (size_t i = 0; i < columns->size(); ++i) {
            TColumn& c = (*columns)[i];
            if (c.type != ftUnknown)
                continue;
            c.type = ftString;
            const int primeira = *store && int(i) < (*store)->Columns() ? (*store)->FirstRowWithValue(int(i)) : -1;
            if (primeira < 0 || size_t(primeira) >= rows->size())
                continue;
            const QVariant v = (*store)->Value((*rows)[size_t(primeira)].packed, int(i));
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
                c.type = ftFloat;
            else if (v.typeId() == QMetaType::QByteArray)
                c.type = ftBlob;
            else if (looksLikeIsoDate(v))
                c.type = ftDateTime;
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
