// KORVU_VEN.PKG_TABELA_PRECO: the prices of a product in a price table as the order entry asks
// for them. PPL_TABELA_PRECO is a table function (one row for a product of the table, none for a
// product outside it), written here as an eponymous virtual table whose hidden columns are its
// arguments (SQLite's own); valor_unitario_tabela is the table's list price of the product.
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/sqlite/ValorDoArgumento.h"

#include <QByteArray>
#include <sqlite3.h>

#include <array>

namespace suitedb {

namespace {

// The columns of the function's row, then its twelve arguments in order.
constexpr std::array<const char*, 8> kColunasPreco = {"PRECO_MINIMO",   "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE",
                                                      "PRECO_BASE",     "PRECO_LIBERADO",    "PRECO_PROMOCAO",          "PESO_MINIMO_NEGOCIADO"};
constexpr std::array<const char*, 12> kArgumentosPreco = {"SEQ_TABELA_PRECO", "SEQ_PRODUTO",  "CODIGO_EMPRESA",        "CODIGO_CLIENTE",
                                                          "SEQ_CONDICAO_PAGAMENTO", "DATA", "SEQUENCIAL_LINHA",      "SEQUENCIAL_REGIAO_VENDA",
                                                          "CODIGO_REPRESENTANTE", "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL", "PESO"};
constexpr int kTotalColunasPreco = int(kColunasPreco.size() + kArgumentosPreco.size());

struct TTabelaPrecoVtab {
    sqlite3_vtab base{};
    TEngine* db = nullptr;  // the connection's engine, which the routine queries
};

struct TTabelaPrecoCursor {
    sqlite3_vtab_cursor base{};
    QVariantList linha;  // empty: no row
    bool fim = true;
};

// The row for a product of a table: the table's minimum price, its promotion and released
// prices and negotiated minimum weight; with a base table, the base's number and, when the
// product is in it, the product and its price there.
QVariantList linhaPreco(TEngine* db, const QVariantList& a)
{
    const QVariantList item = QueryRow(db, QStringLiteral("SELECT PRECO_MINIMO, PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO"
                                                          " FROM KORVU_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2"),
                                       {a.value(0), a.value(1)});
    if (item.isEmpty())
        return {};
    const QVariant tabelaBase =
        QueryValue(db, QStringLiteral("SELECT TABELA_PRECO_BASE FROM KORVU_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1"), {a.value(0)});
    QVariant numeroBase, produtoBase, precoBase;
    if (!tabelaBase.isNull() && tabelaBase.toLongLong() != 0) {
        numeroBase = QueryValue(db, QStringLiteral("SELECT NUMERO_TABELA FROM KORVU_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1"), {tabelaBase});
        const QVariantList base = QueryRow(db, QStringLiteral("SELECT SEQUENCIAL_PRODUTO, PRECO FROM KORVU_VEN.ITEM_PRECO"
                                                              " WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2"),
                                           {tabelaBase, a.value(1)});
        if (!base.isEmpty()) {
            produtoBase = base.value(0);
            precoBase = base.value(1);
        }
    }
    return {item.value(0), tabelaBase.isNull() ? QVariant(0) : tabelaBase, produtoBase, numeroBase, precoBase, item.value(1), item.value(2),
            item.value(3)};
}

int conectaPreco(sqlite3* db, void* motor, int, const char* const*, sqlite3_vtab** vtab, char**)
{
    QByteArray ddl = "CREATE TABLE x(";
    for (const char* c : kColunasPreco)
        ddl += QByteArray(c) + ", ";
    for (size_t i = 0; i < kArgumentosPreco.size(); ++i)
        ddl += QByteArray(kArgumentosPreco[i]) + " HIDDEN" + (i + 1 < kArgumentosPreco.size() ? ", " : ")");
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* t = new TTabelaPrecoVtab;
    t->db = static_cast<TEngine*>(motor);
    *vtab = &t->base;
    return SQLITE_OK;
}

int desconectaPreco(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<TTabelaPrecoVtab*>(vtab);
    return SQLITE_OK;
}

// Every argument given (an equality on its hidden column) reaches the filter in argument order.
int melhorIndicePreco(sqlite3_vtab*, sqlite3_index_info* info)
{
    int mascara = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int argumento = c.iColumn - int(kColunasPreco.size());
        if (argumento < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = argumento + 1;
        info->aConstraintUsage[i].omit = 1;
        mascara |= 1 << argumento;
    }
    info->idxNum = mascara;
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    return SQLITE_OK;
}

int abrePreco(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    *cursor = &(new TTabelaPrecoCursor)->base;
    return SQLITE_OK;
}

int fechaPreco(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<TTabelaPrecoCursor*>(cursor);
    return SQLITE_OK;
}

int filtraPreco(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int argc, sqlite3_value** argv)
{
    auto* c = reinterpret_cast<TTabelaPrecoCursor*>(cursor);
    auto* t = reinterpret_cast<TTabelaPrecoVtab*>(cursor->pVtab);
    // The arguments not given are null.
    QVariantList argumentos;
    int proximo = 0;
    for (size_t i = 0; i < kArgumentosPreco.size(); ++i)
        argumentos << ((idxNum & (1 << i)) && proximo < argc ? sqlite::ValorDoArgumento(argv[proximo++]) : QVariant());
    try {
        c->linha = linhaPreco(t->db, argumentos);
    } catch (const Exception& e) {
        sqlite3_free(cursor->pVtab->zErrMsg);
        cursor->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    c->fim = c->linha.isEmpty();
    return SQLITE_OK;
}

int proximoPreco(sqlite3_vtab_cursor* cursor)
{
    reinterpret_cast<TTabelaPrecoCursor*>(cursor)->fim = true;
    return SQLITE_OK;
}

int fimPreco(sqlite3_vtab_cursor* cursor) { return reinterpret_cast<TTabelaPrecoCursor*>(cursor)->fim ? 1 : 0; }

int colunaPreco(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int coluna)
{
    const QVariant v = reinterpret_cast<TTabelaPrecoCursor*>(cursor)->linha.value(coluna);
    if (coluna >= int(kColunasPreco.size()) || v.isNull() || !v.isValid())
        sqlite3_result_null(ctx);
    else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        sqlite3_result_int64(ctx, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_result_double(ctx, v.toDouble());
    else {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    return SQLITE_OK;
}

int idLinhaPreco(sqlite3_vtab_cursor*, sqlite3_int64* rowid)
{
    *rowid = 1;
    return SQLITE_OK;
}

// Eponymous only (no xCreate): the function exists on every connection without a CREATE.
const sqlite3_module& moduloTabelaPreco()
{
    static const sqlite3_module modulo = [] {
        sqlite3_module m{};
        m.xConnect = conectaPreco;
        m.xBestIndex = melhorIndicePreco;
        m.xDisconnect = desconectaPreco;
        m.xOpen = abrePreco;
        m.xClose = fechaPreco;
        m.xFilter = filtraPreco;
        m.xNext = proximoPreco;
        m.xEof = fimPreco;
        m.xColumn = colunaPreco;
        m.xRowid = idLinhaPreco;
        return m;
    }();
    return modulo;
}

// valor_unitario_tabela(tabela, produto, linha, condição, cliente, região): the list price.
QVariant valorUnitarioTabela(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT PRECO FROM KORVU_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2"),
                      {a.value(0), a.value(1)});
}

}  // namespace

void RegisterPkgTabelaPreco(TEngine* db)
{
    const QString nome = QStringLiteral("KORVU_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO");
    const QString nomeSqlite = OracleDialect::SqliteNameFor(nome);
    OracleDialect::RegisterRoutine(nome, nomeSqlite);
    auto* sqlite = dynamic_cast<TSqliteEngine*>(db);
    if (!sqlite || sqlite3_create_module(sqlite->Handle(), nomeSqlite.toUtf8().constData(), &moduloTabelaPreco(), db) != SQLITE_OK)
        throw Exception(QStringLiteral("Não foi possível registrar a rotina %1").arg(nome));
    DefineRoutine(db, QStringLiteral("KORVU_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"), 6, valorUnitarioTabela);
}

}  // namespace suitedb
