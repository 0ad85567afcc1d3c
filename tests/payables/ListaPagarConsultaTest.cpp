// The payables list's statement reads each routine's value once per title. Its rows are compared
// with those of the statement it replaced (which called the routines again for every use of a
// value, kept here as it was) on a register of thousands of varied payables made from the
// demo's: the same columns in the same order, the same values and the same order, for each
// status, company, user, search and sort the list offers.
#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "support/RegistroGrande.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Builds the former statement from text fragments, so a fragment used in several columns puts its
// routine call into each of them. Every optional condition stands between a pair of CRITERIO
// markers, and the text cannot be run usefully until abreConsultaPagar has had the criteria
// applied: with all of them left in, criterion A (DATA_BAIXA null) and criterion D (DATA_BAIXA
// after 1500) would exclude each other and no row would come back.
QString SqlTituloPagarAnterior()
{
    // The rate of the title's currency today, and whether the currency is foreign.
    const QString taxa = QStringLiteral("NVL(KORVU_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 0)");
    // Without a configuration row, or with MOEDA_NACIONAL null, the NVL falls back to the title's
    // own index and the test is false, so the title counts as national. With MOEDA_NACIONAL 1, a
    // title of index 2 is foreign; with it null, 2 <> 2 is false.
    const QString estrangeira = QStringLiteral("T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, T.CODIGO_INDICE)");
    // The amount is asked for in the title's own index, so it can be subtracted from T.VALOR
    // before any conversion. For a foreign title with VALOR 1000, 400 settled and a rate of 5,
    // VALOR_ATUALIZADO_DOLAR is 600 and VALOR_ATUALIZADO is ROUND(600 * 5, 2) = 3000.
    const QString liquidado = QStringLiteral("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE)");
    // Feeds the column VALOR_LIQUIDO as well as VALOR_ATUALIZADO of national titles.
    // VALOR_ATUALIZADO_DOLAR divides it by the day's rate for those titles, and the branch for a
    // rate of 0 gives NULL first, because the rate fragment turns a missing rate into 0.
    const QString atualizado = QStringLiteral("KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");
    // A rate fixed in the exchange contract wins over the day's rate, but just for titles of
    // ORIGEM 'T'. CC comes from a left join, so a title without a contract has a null VALOR_CAMBIO
    // and takes the day's rate. With a contract at 5.10 and 5.40 today, a foreign title of 100
    // shows VALOR_TITULO 510.00.
    const QString taxaContrato = QStringLiteral("CASE WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN CC.VALOR_CAMBIO ELSE %1 END").arg(taxa);
    // A template filled later with two column names, the first for the client table and the second
    // for the supplier table. The names can differ: CODIGO_CLIENTE_FORNECEDOR takes CODIGO_CLIENTE
    // from one and CODIGO_FORNECEDOR from the other. A title with a client code shows the client's
    // data even if it also has a supplier.
    const QString credor = QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.%1 ELSE F.%2 END");
    // A null DATA_BAIXA makes the comparison unknown, so unsettled titles fail it, as do dates up
    // to 01/01/1500. Criteria F and G join it with OR to the due date test, which lets settled
    // titles through whatever their due date.
    const QString baixado = QStringLiteral("T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");
    // Each piece has its own arg() call before it enters the list, so the place markers are
    // numbered afresh in each piece: %1 may be the currency test in one column and the updated
    // value in the next. The plain '%' in the TIPO_DESCONTO column is in a piece without arg() and
    // stays as written.
    QStringList s;
    // The joins must not multiply titles. AP, MD and PG are grouped by title and FE picks one
    // supplier with MIN, while CFG is joined on 1 = 1 and so relies on the configuration table
    // having at most one row. Where a title has several payments, the distinct count decides the
    // text: banks 1 and 237 give 'DIVERSOS', two payments from 237 give '237'. The parameters are
    // also returned as columns, so they are needed even when no condition uses them.
    s << QStringLiteral("/*PRG #4043*/ SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_OBJETO_CUSTO, T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR,")
      << QStringLiteral("       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO, T.MULTA, T.MORA_DIARIA,")
      << QStringLiteral("       T.DESCONTO, T.DATA_DESCONTO, T.DATA_BAIXA, T.VALOR_PAGO, T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.JUSTIFICATIVA,")
      << QStringLiteral("       T.USUARIO_BAIXA, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO,")
      << QStringLiteral("       T.CODIGO_TIPO_BAIXA, T.NUMERO_RECNO_DATAFLEX, T.CODIGO_USUARIO, T.CODIGO_BANCO, T.DESCONTO_DIARIO,")
      << QStringLiteral("       T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA, T.FINALIDADE_CHEQUE, T.OBSERVACAO, T.FINALIDADE_TITULO,")
      << QStringLiteral("       T.CODIGO_REPRESENTANTE, T.CODIGO_CLIENTE, T.PEDIDO_CHEQUE, T.CODIGO_BANCO_FORNECEDOR, T.CODIGO_AGENCIA_FORNECEDOR,")
      << QStringLiteral("       T.DIGITO_AGENCIA_FORNECEDOR, T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.NOSSO_NUMERO,")
      << QStringLiteral("       T.ANO_NOSSO_NUMERO, T.STATUS_PAGFOR, T.DATA_BAIXA_PAGFOR, T.CARTEIRA, T.VALOR_DOCUMENTO, T.FATOR_VENCIMENTO,")
      << QStringLiteral("       T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE, T.FINALIDADE_DOC, T.DIGITO_CODIGO_BARRA, T.TIPO_DOCUMENTO,")
      << QStringLiteral("       T.USUARIO_APROVACAO_PAGTO, T.DATA_APROVACAO_PAGTO, T.INSTRUCAO, T.ID_CONTRATO, T.VALOR_JUROS,")
      << QStringLiteral("       T.SITUACAO_APROVACAO, T.DOCUMENTO, T.USUARIO_CRIACAO, T.CODIGO_EMPRESA_LOCAL, T.TIPO_CONTA,")
      << QStringLiteral("       T.USUARIO_REDIRECIONAMENTO, T.DATA_INTEGRACAO, T.DATA_ENVIO, T.DATA_CRIACAO, T.RAZAO_SOCIAL_FAVORECIDO,")
      << QStringLiteral("       T.TIPO_PESSOA_FAVORECIDO, T.CNPJ_CPF_FAVORECIDO, T.VALOR_CARTEIRA, T.EXCLUIR_FLUXO_CAIXA, T.DATA_REDIRECIONAMENTO,")
      << QStringLiteral("       T.TAXA_BOLETO, T.TIPO_DESCONTO, T.DATA_FECHAMENTO_CAMBIO, T.VALOR_FECHAMENTO_CAMBIO, T.COMPRA_GADO_APROVADA,")
      << QStringLiteral("       T.ID_INTEGRACAO_CONTABIL, T.ID_BOLETIM_OCORRENCIA_DEV, T.ID_BOLETIM_OCORRENCIA_GNRE,")
      << QStringLiteral("       T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_FAVORECIDO, T.ID_CTE_VIAGEM, T.TITULO_ICMS_FRETE,")
      << QStringLiteral("       T.ID_ADIANTAMENTO_FORNECEDOR, T.PAGAMENTO_ANTECIPADO_LIBERADO, T.SEQUENCIAL_ROMANEIO, T.OBSERVACAO_PAGFOR,")
      << QStringLiteral("       T.ID_CONTA_CORRENTE_ENTIDADE, T.ID_CONTRATO_CAMBIO, T.ID_ORDEM_VENDA,")
      << QStringLiteral("       CASE WHEN %1 THEN ROUND(T.VALOR * %2, 2) ELSE T.VALOR END VALOR_TITULO,").arg(estrangeira, taxaContrato)
      << QStringLiteral("       E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO, F.RAZAO_SOCIAL FAVORECIDO,")
      << QStringLiteral("       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,")
      << QStringLiteral("       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D000') COTACAO_DIA,").arg(taxa)
      << QStringLiteral("       %1 VALOR_LIQUIDO,").arg(atualizado)
      << QStringLiteral("       CASE WHEN %1 THEN ROUND((T.VALOR - %2) * %3, 2) ELSE %4 END VALOR_ATUALIZADO,").arg(estrangeira, liquidado, taxa, atualizado)
      << QStringLiteral("       CASE WHEN %1 THEN INN.CIFRA ELSE I.CIFRA END CIFRA_ATUALIZADO,").arg(estrangeira)
      << QStringLiteral("       CASE WHEN %1 THEN T.VALOR - %2 WHEN %3 = 0 THEN NULL ELSE ROUND(%4 / %3, 2) END VALOR_ATUALIZADO_DOLAR,")
             .arg(estrangeira, liquidado, taxa, atualizado)
      << QStringLiteral("       %1 VALOR_LIQUIDO_DOLAR,").arg(liquidado)
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,")
      << QStringLiteral("       %1 CGC_FORNECEDOR,").arg(credor.arg(QStringLiteral("CGC"), QStringLiteral("CGC")))
      << QStringLiteral("       %1 RAZAO_SOCIAL_FORNECEDOR,").arg(credor.arg(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZAO_SOCIAL")))
      << QStringLiteral("       %1 TIPO_PESSOA_FORNECEDOR,").arg(credor.arg(QStringLiteral("TIPO_PESSOA"), QStringLiteral("TIPO_PESSOA")))
      << QStringLiteral("       %1 CODIGO_CLIENTE_FORNECEDOR,").arg(credor.arg(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_FORNECEDOR")))
      << QStringLiteral("       (SELECT A.USUARIO FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("           AND A.TIPO = 'V' AND A.DATA = AP.DATA_VISTO AND ROWNUM = 1) USUARIO_VISTO,")
      << QStringLiteral("       TO_CHAR(AP.DATA_VISTO, 'DD/MM/YYYY HH24:MI:SS') DATA_VISTO,")
      << QStringLiteral("       (SELECT A.USUARIO FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("           AND A.TIPO = 'A' AND A.DATA = AP.DATA_APROVACAO AND ROWNUM = 1) USUARIO_APROVACAO,")
      << QStringLiteral("       TO_CHAR(AP.DATA_APROVACAO, 'DD/MM/YYYY HH24:MI:SS') DATA_APROVACAO,")
      << QStringLiteral("       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA DIGITO_AGENCIA_F,")
      << QStringLiteral("       F.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,")
      << QStringLiteral("       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR, FV.RAZAO_SOCIAL RAZAO_FAVORECIDO,")
      << QStringLiteral("       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL, B.NOME NOME_BANCO,")
      << QStringLiteral("       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,")
      << QStringLiteral("       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO IT")
      << QStringLiteral("            WHERE IT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IT.RETORNO IS NULL) THEN 1 ELSE 0 END RETORNO,")
      << QStringLiteral("       NVL(AP.QTDE_APROVACAO, 0) EXISTE_APROVACAO, NVL(AP.QTDE_VISTO, 0) EXISTE_VISTO,")
      << QStringLiteral("       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,")
      << QStringLiteral("       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,")
      << QStringLiteral("       CASE WHEN MD.QTDE > 1 THEN 'DIVERSAS' ELSE MD.DESCRICAO END DESCRICAO_MODALIDADE_PAGAMENTO,")
      << QStringLiteral("       CASE WHEN PG.QTDE_BANCO > 1 THEN 'DIVERSOS' ELSE TO_CHAR(PG.BANCO) END CODIGO_BANCO_PAGAMENTO,")
      << QStringLiteral("       CASE WHEN PG.QTDE_AGENCIA > 1 THEN 'DIVERSAS' ELSE PG.AGENCIA END CODIGO_AGENCIA_PAGAMENTO,")
      << QStringLiteral("       CASE WHEN PG.QTDE_CONTA > 1 THEN 'DIVERSAS' ELSE PG.CONTA END NUMERO_CONTA_PAGAMENTO,")
      << QStringLiteral("       CASE WHEN PG.QTDE_DOCUMENTO > 1 THEN 'DIVERSOS' ELSE PG.DOCUMENTO END DOCUMENTO_PAGAMENTO,")
      << QStringLiteral("       (SELECT COUNT(*) FROM KORVU_FIN.CONTRATO_CAMBIO CT WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO,")
      << QStringLiteral("       %1 VALOR_CAMBIO, %2 COTACAO_HOJE, T.VALOR VALOR_TOTAL,").arg(taxaContrato, taxa)
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O') NUMERO_ORDEM_VENDA,")
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'F') NUMERO_REFERENCIA_FRIGORIFICO,")
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'C') NUMERO_REFERENCIA_CLIENTE,")
      << QStringLiteral("       FE.CGC CGC_FAVORECIDO,")
      << QStringLiteral("       NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO) || '-' || BCE.NOME BANCO_FAV,")
      << QStringLiteral("       NVL(CCE.AGENCIA, FE.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, FE.DIGITO_AGENCIA) CODIGO_AGENCIA_FAV,")
      << QStringLiteral("       NVL(CCE.CONTA, FE.CONTA_CORRENTE_FORNECEDOR) || '-' || NVL(CCE.DIGITO_CONTA, FE.DIGITO_CONTA_CORRENTE) CONTA_CORRENTE_FAV,")
      << QStringLiteral("       NVL(CCE.TIPO_PESSOA_FAVORECIDO, FE.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.CONTA, FE.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.DIGITO_CONTA, FE.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.AGENCIA, FE.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.DIGITO_AGENCIA, FE.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,")
      << QStringLiteral("       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE P_HOJE, :USUARIO USUARIO,")
      << QStringLiteral("       :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE,")
      << QStringLiteral("       :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA,")
      << QStringLiteral("       :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA, :VALOR P_VALOR,")
      << QStringLiteral("       :RETORNO_PAGFOR P_RETORNO_PAGFOR, :CODIGO_FORNECEDOR P_CODIGO_FORNECEDOR, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,")
      << QStringLiteral("       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO, :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE")
      << QStringLiteral("  FROM KORVU_FIN.TITULO_PAGAR T")
      << QStringLiteral("  JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE")
      << QStringLiteral("  JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
      << QStringLiteral("  JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
      << QStringLiteral("  JOIN KORVU_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA)")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO")
      << QStringLiteral("  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
      << QStringLiteral("  LEFT JOIN KORVU_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.CONTRATO_CAMBIO CC ON CC.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE")
      << QStringLiteral("  LEFT JOIN KORVU_MAT.FORNECEDOR FE ON FE.CODIGO_FORNECEDOR = (SELECT MIN(X.CODIGO_FORNECEDOR) FROM KORVU_MAT.FORNECEDOR X")
      << QStringLiteral("                                                        WHERE X.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO)")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.BANCO BCE ON BCE.CODIGO_BANCO = NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO)")
      << QStringLiteral("  LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.INDICE INN ON INN.CODIGO_INDICE = CFG.MOEDA_NACIONAL")
      << QStringLiteral("  LEFT JOIN (SELECT A.SEQUENCIAL_TITULO_PAGAR, SUM(CASE WHEN A.TIPO = 'A' THEN 1 ELSE 0 END) QTDE_APROVACAO,")
      << QStringLiteral("                    SUM(CASE WHEN A.TIPO = 'V' THEN 1 ELSE 0 END) QTDE_VISTO,")
      << QStringLiteral("                    MAX(CASE WHEN A.TIPO = 'A' THEN A.DATA END) DATA_APROVACAO, MAX(CASE WHEN A.TIPO = 'V' THEN A.DATA END) DATA_VISTO")
      << QStringLiteral("               FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A GROUP BY A.SEQUENCIAL_TITULO_PAGAR) AP")
      << QStringLiteral("         ON AP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("  LEFT JOIN (SELECT M.SEQUENCIAL_TITULO_PAGAR, COUNT(DISTINCT M.DESCRICAO_MODALIDADE) QTDE, MAX(M.DESCRICAO_MODALIDADE) DESCRICAO")
      << QStringLiteral("               FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M GROUP BY M.SEQUENCIAL_TITULO_PAGAR) MD")
      << QStringLiteral("         ON MD.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("  LEFT JOIN (SELECT P.SEQUENCIAL_TITULO_PAGAR, COUNT(DISTINCT CO.CODIGO_BANCO) QTDE_BANCO, MAX(CO.CODIGO_BANCO) BANCO,")
      << QStringLiteral("                    COUNT(DISTINCT NVL(AG.CODIGO_AGENCIA, CO.CODIGO_AGENCIA)) QTDE_AGENCIA, MAX(NVL(AG.CODIGO_AGENCIA, CO.CODIGO_AGENCIA)) AGENCIA,")
      << QStringLiteral("                    COUNT(DISTINCT CO.NUMERO_CONTA) QTDE_CONTA, MAX(CO.NUMERO_CONTA) CONTA,")
      << QStringLiteral("                    COUNT(DISTINCT MB.SEQUENCIAL_MOVIMENTO_BANCARIO) QTDE_DOCUMENTO,")
      << QStringLiteral("                    MAX('(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO) DOCUMENTO")
      << QStringLiteral("               FROM KORVU_FIN.PAGAMENTO_TITULO P")
      << QStringLiteral("               JOIN KORVU_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO")
      << QStringLiteral("               JOIN KORVU_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE")
      << QStringLiteral("               LEFT JOIN KORVU_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CO.SEQUENCIAL_AGENCIA")
      << QStringLiteral("              GROUP BY P.SEQUENCIAL_TITULO_PAGAR) PG")
      << QStringLiteral("         ON PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral(" WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS EP)")
      << QStringLiteral("   AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) IN (SELECT EP2.CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS EP2)")
      << QStringLiteral("   /*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/")
      << QStringLiteral("   /*CRITERIO-B(I)*/ AND T.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/")
      << QStringLiteral("   /*CRITERIO-C(I)*/ AND T.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/")
      << QStringLiteral("   /*CRITERIO-D(I)*/ AND %1 /*CRITERIO-D(F)*/").arg(baixado)
      << QStringLiteral("   /*CRITERIO-F(I)*/ AND (T.DATA_VENCIMENTO >= :HOJE OR %1) /*CRITERIO-F(F)*/").arg(baixado)
      << QStringLiteral("   /*CRITERIO-G(I)*/ AND (T.DATA_VENCIMENTO < :HOJE OR %1) /*CRITERIO-G(F)*/").arg(baixado)
      << QStringLiteral("   /*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/")
      << QStringLiteral("   /*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/")
      << QStringLiteral("   /*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM KORVU_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.ID_ESPECIE_TITULO ="
                        " T.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = UPPER(:USUARIO)) /*CRITERIO-U2(F)*/")
      << QStringLiteral("   /*CRITERIO-R(I)*/ AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO IR WHERE"
                        " IR.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IR.RETORNO IS NULL) /*CRITERIO-R(F)*/")
      << QStringLiteral("   /*CRITERIO-00(I)*/ AND T.NUMERO_TITULO = :NUMERO_TITULO /*CRITERIO-00(F)*/")
      << QStringLiteral("   /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*CRITERIO-01(F)*/")
      << QStringLiteral("   /*CRITERIO-02(I)*/ AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE /*CRITERIO-02(F)*/")
      << QStringLiteral("   /*CRITERIO-03(I)*/ AND T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/")
      << QStringLiteral("   /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/")
      << QStringLiteral("   /*CRITERIO-05(I)*/ AND F.NOME_FANTASIA = :NOME_FANTASIA /*CRITERIO-05(F)*/")
      << QStringLiteral("   /*CRITERIO-06(I)*/ AND TRUNC(T.DATA_EMISSAO) = :DATA_EMISSAO /*CRITERIO-06(F)*/")
      << QStringLiteral("   /*CRITERIO-07(I)*/ AND TRUNC(T.DATA_VENCIMENTO) = :DATA_VENCIMENTO /*CRITERIO-07(F)*/")
      << QStringLiteral("   /*CRITERIO-08(I)*/ AND TRUNC(T.DATA_BAIXA) = :DATA_BAIXA /*CRITERIO-08(F)*/")
      << QStringLiteral("   /*CRITERIO-09(I)*/ AND T.VALOR = :VALOR /*CRITERIO-09(F)*/")
      << QStringLiteral("   /*CRITERIO-10(I)*/ AND T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR /*CRITERIO-10(F)*/")
      << QStringLiteral("   /*CRITERIO-11(I)*/ AND KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O')"
                        " = :NUMERO_ORDEM_VENDA /*CRITERIO-11(F)*/")
      << QStringLiteral("   /*CRITERIO-12(I)*/ AND KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'F')"
                        " = :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-12(F)*/")
      << QStringLiteral("   /*CRITERIO-13(I)*/ AND KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'C')"
                        " = :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-13(F)*/")
      << QStringLiteral("/* Clausula ORDER BY */")
      << QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
    // The line breaks keep neighbouring pieces apart, since many end without a space. The ORDER BY
    // marker near the end is where abreConsultaPagar cuts the text to put in another order. The
    // default order ends with the title's key, so titles due on the same day still come in one
    // fixed sequence.
    return s.join(u'\n');
}

// A fixed clock, so the result does not depend on the day the test runs. Its date is the same one
// abreConsultaPagar binds to :HOJE; change both together, or the server's date and the statement's
// date will disagree about what is overdue.
QDateTime relogioConsultaPagar() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

// Holds the whole result of one statement as plain values, so that two results can be compared
// after their queries are gone.
struct TLinhasConsultaPagar {
    // Field names in the order of the select list; the position is what ties a name to its values
    // in linhas.
    QStringList colunas;
    // One list per row, in the order the rows were fetched, so linhas[r][i] is the value of
    // colunas[i] in row r.
    QList<QVariantList> linhas;
};

// Runs one statement text with one set of criteria and reads it to the end. Old and new text go
// through the same steps, so a difference in the results comes from the statements themselves. The
// order is SQL without the words ORDER BY and is pasted in as it stands; an empty one keeps the
// statement's own. When an order is given the text must hold the ORDER BY marker, because indexOf
// would otherwise return -1, left(-1) would keep the full text and a second ORDER BY would follow
// the first.
TLinhasConsultaPagar abreConsultaPagar(const QString& desenho, const TEntradaCriteriosPagar& entrada, const QString& ordem)
{
    // The same criteria object supplies both the conditions put into the text and the search
    // parameter bound further down, so name and value match the condition that was chosen.
    const TCriteriosPagar c = CriteriosTituloPagar(entrada);
    QString texto = AplicaCriteriosPagar(desenho, c);
    // Drops everything from the marker on, including the default order, then writes the marker
    // again followed by the new order. Names in double quotes, such as "VALOR_ATUALIZADO", refer
    // to result columns, which allows sorting by a computed value.
    if (!ordem.isEmpty())
        texto = texto.left(texto.indexOf(QStringLiteral("/* Clausula ORDER BY */"))) + QStringLiteral("/* Clausula ORDER BY */\nORDER BY ") + ordem;
    TQuery q;
    // The text goes in before the parameters are set, since the names looked up below are those
    // written in it.
    q.SetSQLText(texto);
    // A date without a time: a title due on the 16th still meets DATA_VENCIMENTO >= :HOJE. With
    // the clock's 10:00 included it would already count as overdue.
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(QDate(2026, 12, 16));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(QStringLiteral("FINANCEIRO"));
    // Bound in each run, because the select list returns :EMPRESA as P_EMPRESA even when criterion
    // E is not in use.
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(entrada.Empresa);
    // Fills the column P_CHAVE. None of the cases searches by the title's key, so the zero does
    // not filter anything out.
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
    // Without a search there is no parameter name to look up. The search value is bound after the
    // fixed ones, so it would replace one of them if the names were the same.
    if (!c.ParametroBusca.isEmpty())
        q.ParamByName(c.ParametroBusca).Value = c.ValorBusca;
    // Parameters that got no value above, such as :ABERTO and :VENCIDO, are left alone in both
    // runs, so the columns that return them are compared on equal terms.
    q.Open();
    TLinhasConsultaPagar r;
    // Names are read from the open query rather than from a row, so they are there even when the
    // result is empty.
    for (int i = 0; i < q.FieldCount(); ++i)
        r.colunas << q.Fields(i)->FieldName;
    for (q.First(); !q.Eof(); q.Next()) {
        // A new list for each row; a null value still takes its place in it, otherwise the later
        // values would slip to the wrong column.
        QVariantList v;
        for (int i = 0; i < q.FieldCount(); ++i)
            v << q.Fields(i)->Value();
        r.linhas << v;
    }
    return r;
}

// The flags are "S" or "N" in the order open, settled, overdue, which is not the order of
// P_ABERTO, P_VENCIDO and P_LIQUIDADO in the select list. Since all three are plain text, swapping
// two compiles without complaint: ("S", "N", "S") asks for open and overdue titles, ("S", "S",
// "N") for open and settled ones.
TEntradaCriteriosPagar situacaoConsulta(const char* aberto, const char* liquidado, const char* vencido)
{
    // Fields not set here keep the defaults of the type; the helpers in the test start from this
    // result and change the ones they need.
    TEntradaCriteriosPagar e;
    e.Aberto = QString::fromLatin1(aberto);
    e.Liquidado = QString::fromLatin1(liquidado);
    e.Vencido = QString::fromLatin1(vencido);
    return e;
}

}  // namespace

// Prepares one register, checks that it is varied enough, then runs the old and the new statement
// for each case and compares them cell by cell, by position. Both read the same unchanged data, so
// the order of the two runs does not matter.
TEST(ListaPagarConsulta, AsMesmasLinhasQueAConsultaAnteriorNumRegistroVariado)
{
    TestDatabase db;
    // Set before the register is filled and before any query, so that whatever asks for the
    // server's time gets the fixed day.
    db.Database().SetServerClock(relogioConsultaPagar);
    RegistroGrande::Pagar(db.Handle(), 2500);
    // Stops the test if the register is too small, as two statements agreeing on a handful of
    // titles would prove little.
    ASSERT_GE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR")).toInt(), 2500);
    // Each condition guards some part of the statement from being compared on empty data: payments
    // feed the bank, branch and account columns, modalities and approvals feed their grouped
    // joins, and titles of index 2 add a second currency. The comparison itself is selected, and a
    // true one comes back as 1. The condition is printed on failure to show which data is lacking.
    for (const char* condicao : {"(SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO) > 100",
                                 "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE CODIGO_INDICE = 2) > 100",
                                 "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE) > 100",
                                 "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO) > 100",
                                 "(SELECT COUNT(*) FROM KORVU_MAT.VENCIMENTOS_NOTA) > 20"})
        ASSERT_EQ(db.Scalar(QStringLiteral("SELECT %1").arg(QLatin1String(condicao))), QStringLiteral("1")) << condicao;

    // One comparison to make: the criteria and the order given to both statements.
    struct TCasoConsultaPagar {
        // Shown with any failure through SCOPED_TRACE, so it should tell the cases apart.
        const char* nome;
        TEntradaCriteriosPagar entrada;
        // Empty to keep the ORDER BY of the statement; otherwise the list of sort terms, which
        // should end in a unique column.
        QString ordem;
    };
    // Starts from all three statuses, so the search alone narrows the list. The texts are read as
    // UTF-8, which lets a case search for accented words.
    auto buscaConsulta = [](int campo, const char* operador, const char* texto) {
        TEntradaCriteriosPagar e = situacaoConsulta("S", "S", "S");
        e.Caixa = cbIdentico;
        // The numbers used in the cases match the CRITERIO markers: 4 is RAZAO_SOCIAL, 9 is VALOR
        // and 11 is the sales order text.
        e.CampoBusca = campo;
        e.Operador = QString::fromUtf8(operador);
        // Always given as text, even for a number such as "1000"; the value to bind is taken from
        // ValorBusca of the criteria.
        e.TextoBusca = QString::fromUtf8(texto);
        return e;
    };
    // Combines a company with the open, not overdue status, so the company condition is tested
    // together with a date condition.
    auto empresaConsulta = [] {
        TEntradaCriteriosPagar e = situacaoConsulta("S", "N", "N");
        e.Empresa = 1;
        return e;
    };
    // The user is not given here: abreConsultaPagar binds FINANCEIRO for each case, so the
    // register must hold more than three titles that this user may see.
    auto propriosConsulta = [] {
        TEntradaCriteriosPagar e = situacaoConsulta("S", "S", "S");
        e.SomenteProprios = true;
        return e;
    };
    // The two cases with their own order sort by computed columns, where many titles can have
    // equal or null values. They end with the title's key because the two statements could
    // otherwise return tied rows in different sequences and fail although the values agree.
    const TCasoConsultaPagar casos[] = {
        {"abertos a vencer (a lista ao abrir)", situacaoConsulta("S", "N", "N"), {}},
        {"todos", situacaoConsulta("S", "S", "S"), {}},
        {"liquidados", situacaoConsulta("N", "S", "N"), {}},
        {"vencidos", situacaoConsulta("S", "N", "S"), {}},
        {"da empresa", empresaConsulta(), {}},
        {"os do usuário", propriosConsulta(), {}},
        {"favorecido contendo", buscaConsulta(4, "Contendo", "Ltda"), {}},
        {"valor acima de", buscaConsulta(9, ">", "1000"), {}},
        {"ordem de venda", buscaConsulta(11, "Contendo", "7"), {}},
        {"ordenada pelo atualizado", situacaoConsulta("S", "S", "S"), QStringLiteral("\"VALOR_ATUALIZADO\" DESC, T.SEQUENCIAL_TITULO_PAGAR")},
        {"ordenada pela cotação", situacaoConsulta("S", "N", "S"), QStringLiteral("\"VALOR_ATUALIZADO_DOLAR\", \"VALOR_TITULO\" DESC, T.SEQUENCIAL_TITULO_PAGAR")},
    };
    // An ASSERT that fails in here leaves the whole test, so later cases are not run; differing
    // values are reported without stopping and the next case follows.
    for (const TCasoConsultaPagar& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TLinhasConsultaPagar antes = abreConsultaPagar(SqlTituloPagarAnterior(), caso.entrada, caso.ordem);
        const TLinhasConsultaPagar agora = abreConsultaPagar(SqlTituloPagar(), caso.entrada, caso.ordem);
        // Checked before the values, because the loops below use one column index for both
        // results.
        ASSERT_EQ(agora.colunas, antes.colunas);
        // At least four rows are required: two empty results would be equal and the case would
        // pass without comparing anything.
        ASSERT_GT(antes.linhas.size(), 3);
        // The loops run over the old rows and use the same index on the new ones, so a shorter new
        // result would be read past its end.
        ASSERT_EQ(agora.linhas.size(), antes.linhas.size());
        int diferentes = 0;
        for (int r = 0; r < antes.linhas.size(); ++r)
            for (int i = 0; i < antes.colunas.size(); ++i) {
                const QVariant& a = antes.linhas[r][i];
                const QVariant& b = agora.linhas[r][i];
                // Nullness and type are checked besides the value, since QVariant can find values
                // of different types equal: an integer 5 and a real 5.0 compare as equal but are
                // still counted here as a difference. Two nulls of the same type are a match.
                if (a.isNull() == b.isNull() && a.typeId() == b.typeId() && a == b)
                    continue;
                // The counter goes up for each difference but just the first ten are printed. With
                // 25 differing cells the log shows ten of them and the check below reports 25.
                if (++diferentes <= 10)
                    ADD_FAILURE() << "linha " << r << ", " << antes.colunas[i].toStdString() << ": antes " << a.toString().toStdString()
                                  << ", agora " << b.toString().toStdString();
            }
        // Gives the full count for the case, including the differences that were not printed.
        EXPECT_EQ(diferentes, 0);
    }
}
