// The registers' searches and checks read through their indexes on a database without
// statistics (no ANALYZE ever run), so that they cost the same in a register of any size.
#include "support/TestDatabase.h"
#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"

#include <QStringList>
#include <gtest/gtest.h>


namespace {

QString planoIndices(TEngine* db, const char* sql)
{
    QStringList passos;
    try {
        const auto st = db->Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql));
        while (st->Step())
            passos << st->Value(3).toString();
    } catch (const Exception& e) {
        return e.Message;
    }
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
        // What the payables list and its routines read of each title.
        {"a payable's payments", "SELECT * FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = ?1",
         "PAGAMENTO_TITULO_TITULO"},
        {"a payable's reversals", "SELECT * FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_PAGAR = ?1",
         "ESTORNO_PAGAMENTO_TITULO_TIT"},
        {"a payable's modalities", "SELECT * FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = ?1",
         "TITULO_PAGAR_MODALIDADE_TITULO"},
        {"a payable's exchange contracts", "SELECT COUNT(*) FROM KORVU_FIN.CONTRATO_CAMBIO C WHERE C.SEQUENCIAL_TITULO_PAGAR = ?1",
         "CONTRATO_CAMBIO_TITULO"},
        {"a payable in payments without return",
         "SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_TITULO_PAGAR = ?1 AND I.RETORNO IS NULL",
         "ITEM_PAGAMENTO_ELETRONICO_TIT"},
        {"the invoice due dates a payable pays", "SELECT * FROM KORVU_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = ?1",
         "VENCIMENTOS_NOTA_TITULO"},
        {"an incoming invoice's export invoices", "SELECT * FROM KORVU_MAT.NOTA_ENTRADA_INVOICE N WHERE N.SEQUENCIAL_NOTA_ENTRADA = ?1",
         "NOTA_ENTRADA_INVOICE_NOTA"},
        // What the receivables list reads of an outgoing invoice's return.
        {"an outgoing invoice's returns", "SELECT * FROM KORVU_MAT.NOTA_DEVOLUCAO D WHERE D.SEQUENCIAL_NOTA_SAIDA = ?1",
         "NOTA_DEVOLUCAO_NOTA_SAIDA"},
        {"a return's entry invoices", "SELECT * FROM KORVU_MAT.ENTRADA_NOTA_DEVOLUCAO E WHERE E.ID_NOTA_DEVOLUCAO = ?1",
         "ENTRADA_NOTA_DEVOLUCAO_DEV"},
    };
    for (const Caso& caso : casos) {
        const QString plano = planoIndices(db.Handle(), caso.sql);
        EXPECT_TRUE(plano.contains(QStringLiteral("INDEX %1 ").arg(QLatin1String(caso.indice)))) << caso.busca << ": " << plano.toStdString();
        EXPECT_FALSE(plano.contains(QStringLiteral("TEMP B-TREE"))) << caso.busca << ": " << plano.toStdString();
    }
}
