// The database routines as SQL functions of an SQLite connection.
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/sqlite/ValorDoArgumento.h"

#include <sqlite3.h>

namespace suitedb {

namespace {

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

// What a registration carries: the body, its fast path, and the connection's engine, which the
// body queries.
struct TRotina {
    RoutineBody body;
    RoutineFastPath fastPath;
    TEngine* motor;
};

void callBody(sqlite3_context* ctx, int argc, sqlite3_value** argv, const TRotina& r)
{
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args << sqlite::ValorDoArgumento(argv[i]);
    try {
        setResult(ctx, r.body(r.motor, args));
    } catch (const Exception& e) {
        const QByteArray msg = e.Message.toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    callBody(ctx, argc, argv, *static_cast<const TRotina*>(sqlite3_user_data(ctx)));
}

// The bytes of a text (sqlite3_value_blob: no copy to end them with a zero).
TArgumentoRapido argumento(sqlite3_value* v)
{
    TArgumentoRapido a;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        a.Tipo = TArgumentoRapido::TTipo::Nulo;
        break;
    case SQLITE_TEXT: {
        a.Tipo = TArgumentoRapido::TTipo::Texto;
        const char* p = static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        a.Texto = p ? std::string_view(p, size_t(n)) : std::string_view();
        break;
    }
    default:
        break;
    }
    return a;
}

void callFast(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto& r = *static_cast<const TRotina*>(sqlite3_user_data(ctx));
    if (argc <= kMaxArgumentosRapidos) {
        TArgumentoRapido args[kMaxArgumentosRapidos];
        for (int i = 0; i < argc; ++i)
            args[i] = argumento(argv[i]);
        TResultadoRapido resultado;
        if (r.fastPath(args, argc, resultado)) {
            switch (resultado.Tipo) {
            case TResultadoRapido::TTipo::Nulo:
                sqlite3_result_null(ctx);
                break;
            case TResultadoRapido::TTipo::Inteiro:
                sqlite3_result_int64(ctx, resultado.Inteiro);
                break;
            case TResultadoRapido::TTipo::Texto:
                if (resultado.Tamanho <= 0)
                    sqlite3_result_null(ctx);
                else
                    sqlite3_result_text(ctx, resultado.Texto, resultado.Tamanho, SQLITE_TRANSIENT);
                break;
            }
            return;
        }
    }
    callBody(ctx, argc, argv, r);
}

// The routine's SQLite name, known to the dialect from now on.
QByteArray NomeRegistrado(const QString& oracleName)
{
    const QString sqlName = OracleDialect::SqliteNameFor(oracleName);
    OracleDialect::RegisterRoutine(oracleName, sqlName);
    return sqlName.toUtf8();
}

void registra(TEngine* db, const QString& oracleName, int nArgs, RoutineBody body, RoutineFastPath fastPath)
{
    auto* sqlite = dynamic_cast<TSqliteEngine*>(db);
    if (!sqlite)
        throw Exception(QStringLiteral("A rotina %1 só se registra numa conexão SQLite").arg(oracleName));
    // SQLite frees the registration with the function, also when the registration fails.
    const int flags = SQLITE_UTF8 | (fastPath ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(sqlite->Handle(), NomeRegistrado(oracleName).constData(), nArgs, flags, new TRotina{body, fastPath, db},
                                   fastPath ? callFast : call, nullptr, nullptr, [](void* p) { delete static_cast<TRotina*>(p); })
        != SQLITE_OK)
        throw Exception(QStringLiteral("Não foi possível registrar a rotina %1").arg(oracleName));
}

}  // namespace

void DefineRoutine(TEngine* db, const QString& oracleName, int nArgs, RoutineBody body) { registra(db, oracleName, nArgs, body, nullptr); }

void DefineRoutine(TEngine* db, const QString& oracleName, int nArgs, RoutineBody body, RoutineFastPath fastPath)
{
    registra(db, oracleName, nArgs, body, fastPath);
}

}  // namespace suitedb

namespace suitedb::sqlite {

QVariant ValorDoArgumento(sqlite3_value* v)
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

}  // namespace suitedb::sqlite
