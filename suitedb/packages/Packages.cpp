#include "suitedb/packages/Packages.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "suitedb/packages/PkgInconsistenciaContabil.h"

#include <QStringList>
#include <sqlite3.h>

namespace suitedb {

namespace {

QVariant fromValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QVariant();
    }
}

void setResult(sqlite3_context* ctx, const QVariant& r)
{
    if (!r.isValid() || r.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (r.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_result_int64(ctx, r.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(ctx, r.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = r.toByteArray();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString s = r.toString();
        if (s.isEmpty()) {
            sqlite3_result_null(ctx);
        } else {
            const QByteArray u = s.toUtf8();  // the database's own encoding: no conversion on its side
            sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }
    }
}

void callBody(sqlite3_context* ctx, int argc, sqlite3_value** argv, RoutineBody body)
{
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args << fromValue(argv[i]);
    try {
        setResult(ctx, body(sqlite3_context_db_handle(ctx), args));
    } catch (const Exception& e) {
        const QByteArray msg = e.Message.toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    callBody(ctx, argc, argv, reinterpret_cast<RoutineBody>(sqlite3_user_data(ctx)));
}

struct TRotinaRapida {
    RoutineBody body;
    RoutineFastPath fastPath;
};

void callFast(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* r = static_cast<const TRotinaRapida*>(sqlite3_user_data(ctx));
    if (!r->fastPath(ctx, argc, argv))
        callBody(ctx, argc, argv, r->body);
}

void bindAll(sqlite3* db, sqlite3_stmt* st, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        int rc;
        if (!v.isValid() || v.isNull())
            rc = sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Bool)
            rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            const QString s = v.toString();
            rc = s.isEmpty() ? sqlite3_bind_null(st, i + 1)
                             : sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

// The routine's SQLite name, known to the dialect from now on.
QByteArray NomeRegistrado(const QString& oracleName)
{
    const QString sqlName = OracleDialect::SqliteNameFor(oracleName);
    OracleDialect::RegisterRoutine(oracleName, sqlName);
    return sqlName.toUtf8();
}

[[noreturn]] void FalhaRegistro(const QString& oracleName)
{
    throw Exception(QStringLiteral("Não foi possível registrar a rotina %1").arg(oracleName));
}

}  // namespace

void DefineRoutine(sqlite3* db, const QString& oracleName, int nArgs, RoutineBody body)
{
    if (sqlite3_create_function_v2(db, NomeRegistrado(oracleName).constData(), nArgs, SQLITE_UTF8,
                                   reinterpret_cast<void*>(body), call, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        FalhaRegistro(oracleName);
}

void DefineRoutine(sqlite3* db, const QString& oracleName, int nArgs, RoutineBody body, RoutineFastPath fastPath)
{
    // SQLite frees the pair with the function, also when the registration fails.
    if (sqlite3_create_function_v2(db, NomeRegistrado(oracleName).constData(), nArgs, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   new TRotinaRapida{body, fastPath}, callFast, nullptr, nullptr,
                                   [](void* p) { delete static_cast<TRotinaRapida*>(p); })
        != SQLITE_OK)
        FalhaRegistro(oracleName);
}

QVariant QueryValue(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    Stmt s;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    bindAll(db, s.st, binds);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW)
        return fromValue(sqlite3_column_value(s.st, 0));
    if (rc != SQLITE_DONE)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    return QVariant();
}

QList<QVariantList> QueryRows(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    Stmt s;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    bindAll(db, s.st, binds);
    QList<QVariantList> linhas;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        QVariantList linha;
        for (int i = 0, n = sqlite3_column_count(s.st); i < n; ++i)
            linha << fromValue(sqlite3_column_value(s.st, i));
        linhas << linha;
    }
    if (rc != SQLITE_DONE)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    return linhas;
}

QVariantList QueryRow(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    const QList<QVariantList> linhas = QueryRows(db, sql, binds);
    return linhas.isEmpty() ? QVariantList() : linhas.first();
}

int ExecStatement(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    Stmt s;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    bindAll(db, s.st, binds);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw Exception(QString::fromUtf8(sqlite3_errmsg(db)));
    return sqlite3_changes(db);
}

void InsereLinha(sqlite3* db, const QString& tabela, const LinhaTabela& linha)
{
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto& [coluna, valor] : linha) {
        colunas << coluna;
        valores << valor;
        marcas << QStringLiteral("?%1").arg(valores.size());
    }
    ExecStatement(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')),
                  valores);
}

int UserId(sqlite3* db, const QString& user)
{
    try {
        const QVariant v = QueryValue(db, QStringLiteral("SELECT CODIGO_USUARIO FROM KORVU.USUARIO WHERE UPPER(NOME_USUARIO) = ?"),
                                      {user.toUpper()});
        return v.isNull() ? 0 : v.toInt();
    } catch (const Exception&) {
        return 0;  // a database being created has no users yet
    }
}

void RegisterPackages(sqlite3* db)
{
    RegisterPkgKorvu(db);
    RegisterPkgErro(db);
    RegisterPkgInconsistenciaContabil(db);
    RegisterSequences(db);
    RegisterPkgTituloPagar(db);
    RegisterPkgTituloReceber(db);
    RegisterPkgRemessa(db);
    RegisterPkgPagamentoEletronico(db);
    RegisterFuncoesTituloPago(db);
    RegisterPkgHistoricoPlugBoleto(db);
    RegisterPkgTituloComplementar(db);
    RegisterPkgContaContabil(db);
    RegisterPkgFinanceiro(db);
    RegisterPkgOcorrenciaPagar(db);
    RegisterPkgBaixaReceber(db);
    RegisterPkgExpedicao(db);
    RegisterPkgTabelaPreco(db);
    RegisterFuncoesPedido(db);
    RegisterPkgDevolucaoPedido(db);
}

}  // namespace suitedb
