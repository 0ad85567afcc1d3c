// The database routines as SQL functions of an SQLite connection.
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/sqlite/ValorDoArgumento.h"

#include <sqlite3.h>

#include <cstring>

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

// A fast path's last arguments (nulls and texts of at most kTexto bytes) and its result. A
// routine with a fast path gives the same result for the same arguments (it is registered as
// deterministic), and the payables query calls one two or three times a row with the same ones
// (DIAS_ATRASO for the days and for the interest, CPF_PAGFOR for the supplier and the payee).
struct TUltimaChamada {
    static constexpr int kTexto = 64;
    bool valida = false;
    int argc = 0;
    TArgumentoRapido::TTipo tipos[kMaxArgumentosRapidos];
    int tamanhos[kMaxArgumentosRapidos];
    char textos[kMaxArgumentosRapidos][kTexto];
    TResultadoRapido resultado;

    bool Igual(const TArgumentoRapido* args, int n) const
    {
        if (!valida || n != argc)
            return false;
        for (int i = 0; i < n; ++i) {
            if (args[i].Tipo != tipos[i])
                return false;
            if (tipos[i] == TArgumentoRapido::TTipo::Texto
                && (int(args[i].Texto.size()) != tamanhos[i] || std::memcmp(args[i].Texto.data(), textos[i], args[i].Texto.size()) != 0))
                return false;
        }
        return true;
    }
    void Guarda(const TArgumentoRapido* args, int n, const TResultadoRapido& r)
    {
        valida = false;
        for (int i = 0; i < n; ++i) {
            if (args[i].Tipo == TArgumentoRapido::TTipo::Outro || args[i].Texto.size() > size_t(kTexto))
                return;
            tipos[i] = args[i].Tipo;
            tamanhos[i] = int(args[i].Texto.size());
            if (tamanhos[i])
                std::memcpy(textos[i], args[i].Texto.data(), args[i].Texto.size());
        }
        argc = n;
        resultado = r;
        valida = true;
    }
};

// What a registration carries: the body, its fast path, and the connection's engine, which the
// body queries; the fast path's last call (SQLite calls a connection's functions one at a time).
struct TRotina {
    RoutineBody body;
    RoutineFastPath fastPath;
    TEngine* motor;
    TUltimaChamada ultima;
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
    auto& r = *static_cast<TRotina*>(sqlite3_user_data(ctx));
    if (argc <= kMaxArgumentosRapidos) {
        TArgumentoRapido args[kMaxArgumentosRapidos];
        for (int i = 0; i < argc; ++i)
            args[i] = argumento(argv[i]);
        TResultadoRapido calculado;
        const TResultadoRapido* feito = nullptr;
        if (r.ultima.Igual(args, argc)) {
            feito = &r.ultima.resultado;
        } else if (r.fastPath(args, argc, calculado)) {
            r.ultima.Guarda(args, argc, calculado);
            feito = &calculado;
        }
        if (feito) {
            const TResultadoRapido& resultado = *feito;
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
    if (sqlite3_create_function_v2(sqlite->Handle(), NomeRegistrado(oracleName).constData(), nArgs, flags, new TRotina{body, fastPath, db, {}},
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
