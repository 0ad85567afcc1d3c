#include "suitedb/TemporaryTables.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

const QList<TTabelaTemporaria>& TabelasTemporarias()
{
    static const QList<TTabelaTemporaria> tabelas = {
        // Key lists that a screen hands to a query (list number CHAVE, one row per key).
        {"KORVU", "CLAUSULA_IN", "CHAVE INTEGER NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR(4000)", "CHAVE"},
        // Connection parameters the host leaves for the module before DBSync.
        {"KORVU", "KORVU_SESSION", "NAME VARCHAR(100), C_VALUE VARCHAR(4000), N_VALUE NUMBER", nullptr},
        // The returned items of a goods return, as the goods-return screen lists them.
        {"KORVU_VEN", "TEMP_ITEM_PEDIDO",
         "SEQUENCIAL_TEMP_ITEM_PEDIDO INTEGER PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER NOT NULL, QUANTIDADE NUMBER(15,3), QUANTIDADE_CAIXAS NUMBER, DESCONTO NUMBER(15,2),"
         " TIPO_UNIDADE_MEDIDA VARCHAR(1), VALOR_UNITARIO NUMBER(15,4), VALOR_UNITARIO_TABELA NUMBER(15,4),"
         " UNIDADE_MEDIDA_FATURAMENTO VARCHAR(6), QUANTIDADE_FATURAMENTO NUMBER(15,3), VALOR_UNITARIO_FATURAMENTO NUMBER(15,4)",
         "SEQUENCIAL_PRODUTO"},
        // The accounting inconsistencies a session's accounting step found, listed and cleared by
        // that session alone (another clerk's listing or reset never reaches them).
        {"KORVU_FIS", "INCONSISTENCIA_CONTABILIZACAO",
         "CODIGO_EMPRESA INTEGER, DATA DATE, CHAVE VARCHAR(100), ESPECIE VARCHAR(60), DOCUMENTO VARCHAR(60), DESCRICAO_ERRO VARCHAR(4000)",
         nullptr},
        // The settlement lines a receivables settlement prepares, named without a schema.
        {"", "WORK_RECEBIMENTO",
         "SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER, SEQUENCIAL_CHEQUE_PRE NUMBER, SEQUENCIAL_TITULO_RECEBER NUMBER,"
         " CONTA_ACRESCIMO1 NUMBER, CODIGO_TIPO_BAIXA NUMBER(3), VALOR_BRUTO NUMBER(12,2), VALOR_LIQUIDO NUMBER(12,2),"
         " ACRESCIMO1 NUMBER(8,2), ACRESCIMO2 NUMBER(8,2), DESCONTO1 NUMBER(8,2), DESCONTO2 NUMBER(8,2), DATA DATE,"
         " CONTA_ACRESCIMO2 NUMBER, CONTA_DESCONTO1 NUMBER, CONTA_DESCONTO2 NUMBER, OBSERVACAO VARCHAR2(512)",
         "SEQUENCIAL_TITULO_RECEBER"},
        // The cheques a cheque printing form lists, each form's rows under its number.
        {"", "WORK_CHEQUE",
         "FORMULARIO INTEGER NOT NULL, DOCUMENTO VARCHAR2(10) NOT NULL, NOMINAL VARCHAR2(40), VALOR NUMBER(12,2) NOT NULL,"
         " IMPRIME NUMBER(1), RECIBO NUMBER(1), SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER NOT NULL,"
         " SEQUENCIAL_CONTA_CORRENTE NUMBER NOT NULL, DATA DATE",
         "FORMULARIO, DOCUMENTO"},
    };
    return tabelas;
}

void CreateTemporaryTables(TEngine* db)
{
    for (const TTabelaTemporaria& t : TabelasTemporarias()) {
        const QString tabela = QString::fromLatin1(t.tabela);
        if (*t.schema)
            OracleDialect::RegisterTemporaryTable(QString::fromLatin1(t.schema) + u'.' + tabela);
        QString colunas = QString::fromLatin1(t.colunas);
        // A key list keeps the order its keys went in by a position column of its own, as on the
        // server (ORDEM), never by the engine's row id.
        if (tabela == u"CLAUSULA_IN")
            colunas += QStringLiteral(", ORDEM INTEGER PRIMARY KEY");
        QString sql = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2);").arg(tabela, colunas);
        if (t.indice)
            sql += QStringLiteral("CREATE INDEX IF NOT EXISTS temp.%1_%2 ON %1 (%3);")
                       .arg(tabela, QString::fromLatin1(t.indice).replace(u',', u'_').remove(u' '), QString::fromLatin1(t.indice));
        ExecScript(db, sql);
    }
}

QVariantList ChavesClausulaIn(TEngine* db, int chave, const QString& coluna)
{
    if (coluna != u"NUMERO" && coluna != u"DATA" && coluna != u"CARACTER")
        throw Exception(QStringLiteral("Coluna inválida da lista de chaves: %1").arg(coluna));
    QVariantList chaves;
    for (const QVariantList& linha : QueryRows(db, QStringLiteral("SELECT %1 FROM CLAUSULA_IN WHERE CHAVE = ?1 ORDER BY ORDEM").arg(coluna), {chave}))
        chaves << linha.value(0);
    return chaves;
}

}  // namespace suitedb
