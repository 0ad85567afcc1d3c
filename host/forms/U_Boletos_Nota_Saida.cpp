/*
 * Builds and opens the query behind the pre-printed boletos, turning the list of title keys into
 * both its filter and its sort order.
 */
#include "host/forms/U_Boletos_Nota_Saida.h"

#include "platform/data/TQuery.h"

std::unique_ptr<TQuery> AbreBoletosNotaSaida(const QList<int>& titulos, double primeiroBoleto, const QString& databaseName)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = databaseName;
    QString ordem;
    QStringList chaves;
    for (int i = 0; i < titulos.size(); ++i) {
        chaves << QString::number(titulos[i]);
        // An IN list has no order of its own, so each key is ranked by its place: titles 902 and
        // 901 give "WHEN 902 THEN 0 WHEN 901 THEN 1", and 902 is printed first.
        ordem += QStringLiteral(" WHEN %1 THEN %2").arg(titulos[i]).arg(i);
    }
    // IN (NULL) matches no row, so an empty list still makes valid SQL and opens an empty dataset;
    // the CASE gets a dummy WHEN below for the same reason.
    if (chaves.isEmpty())
        chaves << QStringLiteral("NULL");
    q->SetSQLText(QStringLiteral(
        "/*PRG #4120*/\n"
        "SELECT :NUMERO_PRIMEIRO_BOLETO NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
        "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, T.MORA, T.MORA_DIARIA,\n"
        "       T.DESCONTO VALOR_DESCONTO, T.DATA_DESCONTO, EC.VALOR_MINIMO_BOLETO, EC.TAXA_ADICIONAL,\n"
        "       EC.OBSERVACAO OBSERVACAO_ESPECIE, E.CNPJ, C.RAZAO_SOCIAL, C.CGC CNPJ_CLIENTE,\n"
        "       C.RAZAO_SOCIAL || ' - ' || C.CGC NOME_CGC_CLIENTE,\n"
        "       NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO, NVL(C.BAIRRO_COBRANCA, C.BAIRRO) BAIRRO,\n"
        "       NVL(C.CEP_COBRANCA, C.CEP) CEP, NVL(C.CIDADE_COBRANCA, C.CIDADE) CIDADE, NVL(C.UF_COBRANCA, C.UF) UF,\n"
        "       C.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE,\n"
        "       C.CODIGO_CLIENTE || '/' || T.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE\n"
        "  FROM KORVU_FIN.TITULO_RECEBER T\n"
        "  JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%1)\n"
        " ORDER BY CASE T.SEQUENCIAL_TITULO_RECEBER%2 END")
                      .arg(chaves.join(u','), ordem.isEmpty() ? QStringLiteral(" WHEN 0 THEN 0") : ordem));
    // The same first number appears on each row; the query does not count upwards.
    q->ParamByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).SetAsFloat(primeiroBoleto);
    q->Open();
    return q;
}
