// The registers' searches and checks read through their indexes on a database without
// statistics (no ANALYZE ever run), so that they cost the same in a register of any size.
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

QString planoIndices(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = QByteArray("EXPLAIN QUERY PLAN ") + sql;
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    QStringList passos;
    while (sqlite3_step(st) == SQLITE_ROW)
        passos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return passos.join(QStringLiteral("; "));
}

}  // namespace

TEST(IndicesTitulo, BuscasEConferenciasDoRegistroLeemPeloIndice)
{
    TestDatabase db;
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.sqlite_master WHERE name = 'sqlite_stat1'")), QStringLiteral("0"));
    struct Caso {
        const char* busca;
        const char* sql;
        const char* indice;
    };
    const Caso casos[] = {
        {"the receivable instalments' duplicate number",
         "SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = ?1 AND CODIGO_EMPRESA = ?2"
         " AND SEQUENCIAL_ESPECIE_TITULO = ?3 AND DATA_EMISSAO = ?4 AND ((CODIGO_CLIENTE IS NULL AND ?5 IS NULL) OR CODIGO_CLIENTE = ?5)",
         "TITULO_RECEBER_NUMERO"},
        {"the payable instalments' duplicate number",
         "SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = ?1 AND CODIGO_EMPRESA = ?2"
         " AND SEQUENCIAL_ESPECIE_TITULO = ?3 AND CODIGO_FORNECEDOR = ?4",
         "TITULO_PAGAR_NUMERO"},
        {"a receivable by its number", "SELECT * FROM KORVU_FIN.TITULO_RECEBER T WHERE T.NUMERO_TITULO = ?1", "TITULO_RECEBER_NUMERO"},
        {"a payable by its number", "SELECT * FROM KORVU_FIN.TITULO_PAGAR T WHERE T.NUMERO_TITULO = ?1", "TITULO_PAGAR_NUMERO"},
        {"a customer's receivables", "SELECT * FROM KORVU_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = ?1", "TITULO_RECEBER_CLIENTE"},
        {"a supplier's payables", "SELECT * FROM KORVU_FIN.TITULO_PAGAR T WHERE T.CODIGO_FORNECEDOR = ?1", "TITULO_PAGAR_FORNECEDOR"},
        {"a company's payables due in a period",
         "SELECT * FROM KORVU_FIN.TITULO_PAGAR T WHERE T.CODIGO_EMPRESA = ?1 AND T.DATA_VENCIMENTO BETWEEN ?2 AND ?3",
         "TITULO_PAGAR_EMPRESA"},
    };
    for (const Caso& caso : casos) {
        const QString plano = planoIndices(db.Handle(), caso.sql);
        EXPECT_TRUE(plano.contains(QStringLiteral("USING INDEX %1 ").arg(QLatin1String(caso.indice)))) << caso.busca << ": " << plano.toStdString();
        EXPECT_FALSE(plano.contains(QStringLiteral("TEMP B-TREE"))) << caso.busca << ": " << plano.toStdString();
    }
}
