#include "platform/data/TPostgresEngine.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TRowStore.h"

#include <QRegularExpression>
#include <QStringList>

#include <libpq-fe.h>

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

// A cancelled statement (57014: a clerk's or an administrator's cancel, a statement time-out).
bool cancelado(const char* sqlstate) { return sqlstate && QByteArray(sqlstate) == "57014"; }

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
        PGresult* res = PQexecParams(motor_->Handle(), texto_.constData(), int(usos), tipos.data(), valores.data(), tamanhos.data(),
                                     binarios.data(), 0);
        res_ = confere(motor_->Handle(), res);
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

class TTravaAviso final : public TEngineLock {
public:
    TTravaAviso(TPostgresEngine* motor, QByteArray conjunto, qint64 chave) : motor_(motor), conjunto_(std::move(conjunto)), chave_(chave) {}
    ~TTravaAviso() override
    {
        const QByteArray chave = QByteArray::number(chave_);
        const char* valores[] = {conjunto_.constData(), chave.constData()};
        PQclear(PQexecParams(motor_->Handle(), "SELECT pg_advisory_unlock(hashtext($1), $2::int)", 2, nullptr, valores, nullptr, nullptr, 0));
    }

private:
    TPostgresEngine* motor_;
    QByteArray conjunto_;
    qint64 chave_;
};

}  // namespace

std::unique_ptr<TPostgresEngine> TPostgresEngine::Open(const QString& conexao)
{
    PGconn* conn = PQconnectdb(conexao.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString texto = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw EDatabaseError(texto);
    }
    std::unique_ptr<TPostgresEngine> motor(new TPostgresEngine(conn));
    // Dates and texts as the module reads them; the server's notices stay on the server.
    motor->Execute(QStringLiteral("SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; SET client_min_messages = warning"));
    return motor;
}

TPostgresEngine::~TPostgresEngine()
{
    ForgetKept();
    PQfinish(conn_);
}

void TPostgresEngine::Registra(qint64 alteradas)
{
    alteradas_ = alteradas;
    totalAlteradas_ += alteradas;
}

QString TPostgresEngine::Parametros(const QString& sql, QStringList* nomes, QList<int>* ocorrencias)
{
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    auto ident = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {  // a literal or a quoted name, doubled quotes inside
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype j = sql.indexOf(u'\n', i);
            const qsizetype fim = j < 0 ? n : j;
            out += sql.mid(i, fim - i);
            i = fim;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype fim = j < 0 ? n : j + 2;
            out += sql.mid(i, fim - i);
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
    PGresult* res = confere(conn_, PQexec(conn_, sql.toUtf8().constData()));
    const char* n = PQcmdTuples(res);
    if (n && *n)
        Registra(QByteArray(n).toLongLong());
    PQclear(res);
}

bool TPostgresEngine::InTransaction() const
{
    const PGTransactionStatusType st = PQtransactionStatus(conn_);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void TPostgresEngine::Begin() { Execute(QStringLiteral("BEGIN")); }
void TPostgresEngine::Commit() { Execute(QStringLiteral("COMMIT")); }
void TPostgresEngine::Rollback() { Execute(QStringLiteral("ROLLBACK")); }
void TPostgresEngine::Savepoint(const QString& name) { Execute(QStringLiteral("SAVEPOINT ") + name); }
void TPostgresEngine::ReleaseSavepoint(const QString& name) { Execute(QStringLiteral("RELEASE SAVEPOINT ") + name); }
void TPostgresEngine::RollbackToSavepoint(const QString& name) { Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name); }

std::unique_ptr<TEngineLock> TPostgresEngine::TryLock(const QString& conjunto, qint64 chave, const QString&)
{
    const QByteArray nome = conjunto.toUtf8();
    const QByteArray k = QByteArray::number(chave);
    const char* valores[] = {nome.constData(), k.constData()};
    PGresult* res = confere(conn_, PQexecParams(conn_, "SELECT pg_try_advisory_lock(hashtext($1), $2::int)", 2, nullptr, valores, nullptr, nullptr, 0));
    const bool obtida = PQntuples(res) == 1 && *PQgetvalue(res, 0, 0) == 't';
    PQclear(res);
    if (!obtida)
        return nullptr;
    return std::make_unique<TTravaAviso>(this, nome, chave);
}

qint64 TPostgresEngine::NextValue(const QString& sequence)
{
    auto st = Prepare(QStringLiteral("SELECT ora.korvu_nextval(?1)"));
    st->Bind(1, sequence);
    if (!st->Step())
        throw EDatabaseError(QStringLiteral("A sequência %1 não deu valor").arg(sequence));
    return st->Value(0).toLongLong();
}

void TPostgresEngine::SetClock(std::function<QDateTime()> clock)
{
    if (!clock) {
        Execute(QStringLiteral("SELECT set_config('korvu.relogio', '', false)"));
        return;
    }
    auto st = Prepare(QStringLiteral("SELECT set_config('korvu.relogio', ?1, false)"));
    st->Bind(1, isoText(clock()));
    st->Step();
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
