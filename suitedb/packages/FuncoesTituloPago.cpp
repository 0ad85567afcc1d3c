// KORVU_FIN.DESCRICAO_TITULO and KORVU_FIN.F_TITULOS_PAGOS_CHEQUE
#include "suitedb/packages/Packages.h"

#include <QStringList>
#include <sqlite3.h>

namespace suitedb {

namespace {

// The creditor of a payable: its favoured party, else its supplier, else its customer.
QVariant descricaoTitulo(sqlite3* db, const QVariantList& a)
{
    return QueryValue(db,
        QStringLiteral("SELECT COALESCE(NULLIF(TRIM(T.RAZAO_SOCIAL_FAVORECIDO), ''), F.RAZAO_SOCIAL, C.RAZAO_SOCIAL)"
                       "  FROM KORVU_FIN.TITULO_PAGAR T"
                       "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                       "  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1"),
        {a.value(0)});
}

// The titles a bank movement pays, as "species number" joined by ", ".
QVariant titulosPagosCheque(sqlite3* db, const QVariantList& a)
{
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT COALESCE(E.CODIGO_ESPECIE, ''), COALESCE(T.NUMERO_TITULO, '')"
        "  FROM KORVU_FIN.PAGAMENTO_TITULO P"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = ?1 ORDER BY P.SEQUENCIAL_PAGAMENTO_TITULO";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return QVariant();
    }
    sqlite3_bind_int64(st, 1, a.value(0).toLongLong());
    QStringList titulos;
    while (sqlite3_step(st) == SQLITE_ROW)
        titulos << (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).trimmed() + u' '
                    + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).trimmed());
    sqlite3_finalize(st);
    return titulos.join(QStringLiteral(", "));
}

}  // namespace

void RegisterFuncoesTituloPago(sqlite3* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.DESCRICAO_TITULO"), 1, descricaoTitulo);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.F_TITULOS_PAGOS_CHEQUE"), 1, titulosPagosCheque);
}

}  // namespace suitedb
