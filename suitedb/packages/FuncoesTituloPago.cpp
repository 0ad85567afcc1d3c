// KORVU_FIN.DESCRICAO_TITULO and KORVU_FIN.F_TITULOS_PAGOS_CHEQUE
#include "suitedb/packages/Packages.h"

#include "platform/core/Exception.h"

#include <QStringList>

namespace suitedb {

namespace {

// The creditor of a payable: its favoured party, else its supplier, else its customer.
QVariant descricaoTitulo(TEngine* db, const QVariantList& a)
{
    // NULLIF over TRIM turns a favoured name of only spaces into null, so COALESCE moves on to the
    // supplier. The left joins keep the title's row when it has no supplier or no customer, and an
    // unknown title gives a null value.
    return QueryValue(db,
        QStringLiteral("SELECT COALESCE(NULLIF(TRIM(T.RAZAO_SOCIAL_FAVORECIDO), ''), F.RAZAO_SOCIAL, C.RAZAO_SOCIAL)"
                       "  FROM KORVU_FIN.TITULO_PAGAR T"
                       "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                       "  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1"),
        {a.value(0)});
}

// The titles a bank movement pays, as "species number" joined by ", ".
QVariant titulosPagosCheque(TEngine* db, const QVariantList& a)
{
    // The left join keeps a title without a species in the list, and ordering by the payment's key
    // makes the text come out the same on each call.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(E.CODIGO_ESPECIE, ''), COALESCE(T.NUMERO_TITULO, '')"
        "  FROM KORVU_FIN.PAGAMENTO_TITULO P"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = ?1 ORDER BY P.SEQUENCIAL_PAGAMENTO_TITULO");
    QList<QVariantList> linhas;
    try {
        // toLongLong turns a null argument into 0, so the query then looks for movement 0.
        linhas = QueryRows(db, sql, {a.value(0).toLongLong()});
    } catch (const Exception&) {
        // QueryRows rethrows engine errors as Exception, so a failed read gives null here instead
        // of failing the calling statement; a movement without payments gives an empty text.
        return QVariant();
    }
    QStringList titulos;
    for (const QVariantList& l : linhas)
        titulos << (l.value(0).toString().trimmed() + u' ' + l.value(1).toString().trimmed());
    return titulos.join(QStringLiteral(", "));
}

}  // namespace

void RegisterFuncoesTituloPago(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.DESCRICAO_TITULO"), 1, descricaoTitulo);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.F_TITULOS_PAGOS_CHEQUE"), 1, titulosPagosCheque);
}

}  // namespace suitedb
