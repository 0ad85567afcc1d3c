// The receipt form: the payment-date prompt and the receipt queries. The layouts are in
// U_Titulo_Pagar_DataPagamento_Leiautes.cpp.
#include "payables/register/U_Titulo_Pagar_DataPagamento.h"

#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// The creditor of a title: its customer when it has one, else its supplier.
const QString kCredorRecibo = QStringLiteral("NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)");
// The selected titles.
const QString kSelecaoRecibo = QStringLiteral("JOIN KORVU.CLAUSULA_IN K ON K.CHAVE = 0 AND K.NUMERO = T.SEQUENCIAL_TITULO_PAGAR");
// A payment of a payable (its own settlement type pays payables).
const QString kTipoPagamentoRecibo = QStringLiteral("TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");
// The day of a payment by a bank movement.
const QString kDiaPagamentoRecibo = QStringLiteral("TRUNC(NVL(P.DATA, M.DATA))");

QString sqlCredorRecibo(const char* coluna, const char* colunaFornecedor = nullptr)
{
    // Without colunaFornecedor the same column name serves both tables.
    return QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.%1 ELSE F.%2 END")
        .arg(QLatin1String(coluna), QLatin1String(colunaFornecedor ? colunaFornecedor : coluna));
}

// Builds the SQL that writes a date out in words, such as 5 de MARÇO de 2024. The month name comes
// from the database session's date language, while DataPorExtensoRecibo uses its own month table.
QString sqlDataExtensoRecibo(const QString& data)
{
    // FM drops the leading zero of the day, and TRIM removes the blanks Oracle pads MONTH with.
    // The expression passed in lands in the text three times, so it has to give the same value on
    // each evaluation.
    return QStringLiteral("TO_CHAR(%1, 'FMDD') || ' de ' || TRIM(TO_CHAR(%1, 'MONTH')) || ' de ' || TO_CHAR(%1, 'YYYY')").arg(data);
}

// The main receipt query works in two levels: the inner SELECT gives one row per selected title,
// and the outer one groups them by company, creditor and settled state. A creditor with both
// settled and open titles in a company therefore gets two rows, told apart by BAIXA_LIQUIDADA. The
// :data and :lista_valor_liquidado parameters are bound by Q_ReciboBeforeOpen.
QString sqlRecibo()
{
    // The raw document number is returned as CNPJ and also goes, formatted, into CGC. Person type
    // 'J' selects the CNPJ format, and another or a null type the CPF one.
    const QString cgc = sqlCredorRecibo("CGC");
    const QString tipo = sqlCredorRecibo("TIPO_PESSOA");
    QStringList s;
    // VALOR_TOTAL sums the titles of the row's own group, while VALOR_TITULO sums the creditor's
    // selected titles in the company whether settled or not. With 100 settled and 50 open under a
    // layout that ignores the day, the two rows show totals of 100 and 50 and both show 150 as
    // VALOR_TITULO. Bank data is left null for a customer, since it comes from the supplier.
    // Layouts C and D keep just the titles paid on :data, so a null date returns no row for them;
    // other layouts skip that test.
    s << QStringLiteral("/*PRG #4043*/ SELECT %1 ATUAL_EMISSAO,").arg(sqlDataExtensoRecibo(QStringLiteral("NVL(:data, TRUNC(SYSDATE))")))
      << QStringLiteral("       R.CODIGO_EMPRESA, SUM(R.VALOR_LIQUIDO) VALOR_LIQUIDO, R.TIPO_PESSOA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR,")
      << QStringLiteral("       R.ENDERECO_FORNECEDOR, R.UF, R.CIDADE_FORNECEDOR, R.CNPJ, R.FONE, R.CODIGO_BANCO, R.CODIGO_AGENCIA,")
      << QStringLiteral("       R.CONTA_CORRENTE_FORNECEDOR, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.CGC,")
      << QStringLiteral("       SUM(R.ACRESCIMOS) ACRESCIMOS, SUM(R.DESCONTOS) DESCONTOS,")
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(R.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,")
      << QStringLiteral("       TRIM(KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(R.CODIGO_FORNECEDOR, :data)) EMISSAO,")
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(R.CODIGO_FORNECEDOR, :data) VENCIMENTO,")
      << QStringLiteral("       TRIM(KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(R.CODIGO_FORNECEDOR, :data)) OBSERVACAO,")
      << QStringLiteral("       SUM(R.VALOR) VALOR_TOTAL,")
      << QStringLiteral("       (SELECT SUM(T.VALOR) FROM KORVU_FIN.TITULO_PAGAR T %1").arg(kSelecaoRecibo)
      << QStringLiteral("         WHERE %1 = R.CODIGO_FORNECEDOR AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA) VALOR_TITULO,").arg(kCredorRecibo)
      << QStringLiteral("       R.BAIXA_LIQUIDADA, 0 SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("  FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.VALOR,")
      << QStringLiteral("               KORVU_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,")
      << QStringLiteral("               %1 TIPO_PESSOA, %2 CODIGO_FORNECEDOR, %3 RAZAO_SOCIAL_FORNECEDOR,")
             .arg(tipo, kCredorRecibo, sqlCredorRecibo("RAZAO_SOCIAL"))
      << QStringLiteral("               %1 || ' ' || %2 ENDERECO_FORNECEDOR, %3 UF, %4 CIDADE_FORNECEDOR, %5 CNPJ, F.FONE FONE,")
             .arg(sqlCredorRecibo("ENDERECO"), sqlCredorRecibo("NUMERO"), sqlCredorRecibo("UF"), sqlCredorRecibo("CIDADE"), cgc)
      << QStringLiteral("               CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,")
      << QStringLiteral("               CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,")
      << QStringLiteral("               CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END"
                        " CONTA_CORRENTE_FORNECEDOR,")
      << QStringLiteral("               EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.CIDADE CIDADE_EMPRESA,")
      << QStringLiteral("               CASE WHEN %1 = 'J' THEN KORVU.FORMATA_CNPJ(%2) ELSE KORVU.FORMATA_CPF(%2) END CGC,").arg(tipo, cgc)
      << QStringLiteral("               KORVU_FIN.PKG_TITULO_PAGAR.ACRESCIMOS_RECIBO(T.SEQUENCIAL_TITULO_PAGAR) ACRESCIMOS,")
      << QStringLiteral("               KORVU_FIN.PKG_TITULO_PAGAR.DESCONTOS_RECIBO(T.SEQUENCIAL_TITULO_PAGAR) DESCONTOS,")
      << QStringLiteral("               CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA")
      << QStringLiteral("          FROM KORVU_FIN.TITULO_PAGAR T %1").arg(kSelecaoRecibo)
      << QStringLiteral("          JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
      << QStringLiteral("          LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
      << QStringLiteral("          LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE")
      << QStringLiteral("          LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1")
      << QStringLiteral("         WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS EP)")
      << QStringLiteral("           AND NVL(:lista_valor_liquidado, 'N') = 'N'")
      << QStringLiteral("           AND (NVL(CFG.IMPRIME_RECIBO_PAGAR, 'LAYOUT_A') NOT IN ('LAYOUT_C', 'LAYOUT_D')")
      << QStringLiteral("                OR EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P")
      << QStringLiteral("                             LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO")
      << QStringLiteral("                            WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND %1 = :data))").arg(kDiaPagamentoRecibo)
      << QStringLiteral("       ) R")
      << QStringLiteral(" GROUP BY R.CODIGO_EMPRESA, R.TIPO_PESSOA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR, R.ENDERECO_FORNECEDOR, R.UF,")
      << QStringLiteral("          R.CIDADE_FORNECEDOR, R.CNPJ, R.FONE, R.CODIGO_BANCO, R.CODIGO_AGENCIA, R.CONTA_CORRENTE_FORNECEDOR,")
      << QStringLiteral("          R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.CGC, R.BAIXA_LIQUIDADA")
      << QStringLiteral(" ORDER BY R.CODIGO_FORNECEDOR, R.BAIXA_LIQUIDADA");
    return s.join(u'\n');
}

// What was paid on the creditor's selected titles: their payments by a bank movement and on an
// invoice, the reversals through the reversed and the generated movement, and the value-changing
// occurrences.
QString sqlPagamentoRecibo()
{
    // The tail shared by the branches of the union, where %1 stands for the alias of the table
    // holding the payment. It already ends in the WHERE clause, so a branch has to place its own
    // joins before it and can add nothing after it but further conditions.
    const QString titulos = QStringLiteral("JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR ")
                            + kSelecaoRecibo + QStringLiteral(" WHERE ") + kCredorRecibo + QStringLiteral(" = :codigo_fornecedor");
    QStringList s;
    // UNION ALL matters here: two payments of 100 on the same title must add up to 200, and a
    // plain UNION would merge them into one row. Amounts are added with the sign they are stored
    // with. The outer SUM has no GROUP BY, so one row comes back even when nothing matches, and
    // NVL turns its null into 0. No day is tested, so payments of other dates count too.
    s << QStringLiteral("/*PRG #4043*/ SELECT NVL(SUM(V.VALOR), 0) VALOR_PAGO FROM (")
      << QStringLiteral("  SELECT P.VALOR_LIQUIDO VALOR FROM KORVU_FIN.PAGAMENTO_TITULO P ") + titulos.arg(QStringLiteral("P"))
      << QStringLiteral("  UNION ALL SELECT F.VALOR_LIQUIDO FROM KORVU_FIN.PAGAMENTO_FATURA F ") + titulos.arg(QStringLiteral("F"))
      << QStringLiteral("  UNION ALL SELECT X.VALOR_LIQUIDO FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X")
      << QStringLiteral("    JOIN KORVU_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO"
                        " AND E.ID_MOVIMENTO_ESTORNADO = X.SEQUENCIAL_MOVIMENTO_BANCARIO ") + titulos.arg(QStringLiteral("X"))
      << QStringLiteral("  UNION ALL SELECT X.VALOR_LIQUIDO FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X")
      << QStringLiteral("    JOIN KORVU_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO"
                        " AND E.ID_MOVIMENTO_GERADO = X.SEQUENCIAL_MOVIMENTO_BANCARIO ") + titulos.arg(QStringLiteral("X"))
      << QStringLiteral("  UNION ALL SELECT TO_NUMBER(H.COMPLEMENTO) FROM KORVU_FIN.HISTORICO_OCORRENCIA H")
      << QStringLiteral("    JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR AND O.COMPLEMENTO = 1")
      << QStringLiteral("     AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' ") + titulos.arg(QStringLiteral("H"))
      << QStringLiteral(") V WHERE NVL(:lista_valor_liquidado, 'N') = 'N'");
    return s.join(u'\n');
}

// The creditor's payments dated on the day, by a bank movement or on an invoice.
QString sqlHistoricoRecibo()
{
    // How many qualifying payments a title has on the day (a title paid more than once on it
    // shows each payment's value).
    const QString noDia = QStringLiteral(
        "((SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO P2"
        "   LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M2 ON M2.SEQUENCIAL_MOVIMENTO_BANCARIO = P2.SEQUENCIAL_MOVIMENTO_BANCARIO"
        "   JOIN KORVU_FIN.TIPO_BAIXA B2 ON B2.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA AND B2.PAGAR = 1 AND B2.TIPO IN ('B', 'C', 'D')"
        "  WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(NVL(P2.DATA, M2.DATA)) = :Data)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_FATURA F2"
        "   JOIN KORVU_FIN.TIPO_BAIXA B3 ON B3.CODIGO_TIPO_BAIXA = F2.CODIGO_TIPO_BAIXA AND B3.PAGAR = 1 AND B3.TIPO IN ('B', 'C', 'D')"
        "  WHERE F2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(F2.DATA) = :Data))");
    // How many qualifying payments the title has in all.
    const QString total = QStringLiteral(
        "((SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO P3"
        "   JOIN KORVU_FIN.TIPO_BAIXA B4 ON B4.CODIGO_TIPO_BAIXA = P3.CODIGO_TIPO_BAIXA AND B4.PAGAR = 1 AND B4.TIPO IN ('B', 'C', 'D')"
        "  WHERE P3.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_FATURA F3"
        "   JOIN KORVU_FIN.TIPO_BAIXA B5 ON B5.CODIGO_TIPO_BAIXA = F3.CODIGO_TIPO_BAIXA AND B5.PAGAR = 1 AND B5.TIPO IN ('B', 'C', 'D')"
        "  WHERE F3.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))");
    // The value text added to a payment's description: %1 is the currency symbol and %2 the
    // amount. With Brazilian separators 1234.5 becomes 1.234,50 and 0.5 becomes 0,50. The mask
    // holds eight digits before the decimals; a larger amount prints as # signs.
    const QString valor = QStringLiteral("' no valor de ' || %1 || TO_CHAR(%2, 'FM99G999G990D00')");
    QStringList s;
    // H holds one row per payment of the day, and its two branches must keep the same column order
    // because the names come from the first. A bank payment shows its value just when the title
    // has more than one payment that day: 100 and 50 on the same day are both spelled out, a lone
    // 150 is not. An invoice payment shows it in any case. QTD_BAIXAS counts payments of all days,
    // so it can exceed the day's count. TOTAL_VALOR_LIQUIDO is the sum of H repeated on each row,
    // here 150, and must not be summed again.
    s << QStringLiteral("/*PRG #4044*/ WITH H AS (")
      << QStringLiteral("  SELECT %1 DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, P.OBSERVACAO, P.VALOR_LIQUIDO,")
             .arg(kDiaPagamentoRecibo)
      << QStringLiteral("         %1 QTD_BAIXAS,").arg(total)
      << QStringLiteral("         TB.DESCRICAO || CASE WHEN TB.CODIGO_TIPO_BAIXA = 29 THEN '' ELSE ' Nº ' || M.DOCUMENTO END")
      << QStringLiteral("         || ' do Banco ' || CO.CODIGO_BANCO || ' - ' || B.NOME")
      << QStringLiteral("         || CASE WHEN %1 > 1 THEN %2 ELSE '' END DESCRICAO").arg(noDia, valor.arg(QStringLiteral("I.CIFRA"), QStringLiteral("P.VALOR_LIQUIDO")))
      << QStringLiteral("    FROM KORVU_FIN.PAGAMENTO_TITULO P")
      << QStringLiteral("    JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR %1").arg(kSelecaoRecibo)
      << QStringLiteral("    JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CO.CODIGO_BANCO")
      << QStringLiteral("    LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.MOEDA_PAGAMENTO, CFG.MOEDA_NACIONAL)")
      << QStringLiteral("   WHERE %1 AND %2 = :CODIGO_FORNECEDOR AND %3 = :Data").arg(kTipoPagamentoRecibo, kCredorRecibo, kDiaPagamentoRecibo)
      << QStringLiteral("  UNION ALL")
      << QStringLiteral("  SELECT TRUNC(FA.DATA), T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, FA.OBSERVACAO, FA.VALOR_LIQUIDO, %1,")
             .arg(total)
      << QStringLiteral("         TB.DESCRICAO || ' Nº ' || T.NUMERO_TITULO || ' do Banco  - ' || %1")
             .arg(valor.arg(QStringLiteral("CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN IT.CIFRA ELSE IN2.CIFRA END"),
                            QStringLiteral("FA.VALOR_LIQUIDO")))
      << QStringLiteral("    FROM KORVU_FIN.PAGAMENTO_FATURA FA")
      << QStringLiteral("    JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = FA.SEQUENCIAL_TITULO_PAGAR %1").arg(kSelecaoRecibo)
      << QStringLiteral("    JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = FA.CODIGO_TIPO_BAIXA")
      << QStringLiteral("    LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.INDICE IT ON IT.CODIGO_INDICE = T.CODIGO_INDICE")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.INDICE IN2 ON IN2.CODIGO_INDICE = CFG.MOEDA_NACIONAL")
      << QStringLiteral("   WHERE %1 AND %2 = :CODIGO_FORNECEDOR AND TRUNC(FA.DATA) = :Data)").arg(kTipoPagamentoRecibo, kCredorRecibo)
      << QStringLiteral("SELECT H.DATA_PAGAMENTO, H.DATA_BAIXA, (SELECT SUM(H2.VALOR_LIQUIDO) FROM H H2) TOTAL_VALOR_LIQUIDO, H.QTD_BAIXAS,")
      << QStringLiteral("       H.DESCRICAO, H.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || H.NUMERO_TITULO || ': ' NUMERO_TITULO, H.OBSERVACAO")
      << QStringLiteral("  FROM H ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.DATA_PAGAMENTO");
    return s.join(u'\n');
}

// The forms of payment of the creditor's selected titles, as four display texts, by date.
QString sqlFormaPagamentoRecibo()
{
    // Unlike the tail in sqlPagamentoRecibo, this one stops before WHERE, because the branches
    // still join movement, type or occurrence tables after it. The creditor condition is therefore
    // kept apart and closes each branch.
    const QString titulos = QStringLiteral("JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR ") + kSelecaoRecibo;
    const QString credor = kCredorRecibo + QStringLiteral(" = :codigo_fornecedor");
    QStringList s;
    // The outer SELECT turns the columns into labelled texts; RPAD fills the type to 30 characters
    // and the document to 35, and cuts longer ones, so the columns line up. The final ORDER BY
    // names V.DATA, the real date, and not the output text DATA: sorted as text, 'Data:
    // 02/02/2024' would come before 'Data: 10/01/2024'. Occurrences have no document, so '(OCOR.)'
    // fills that column.
    s << QStringLiteral("/*PRG #4043*/ SELECT 'Tipo: ' || RPAD(V.TIPO, 30) TIPO, 'Documento: ' || RPAD(V.DOCUMENTO, 35) DOCUMENTO,")
      << QStringLiteral("       'Data: ' || TO_CHAR(V.DATA, 'DD/MM/YYYY') DATA, 'Valor : ' || TO_CHAR(V.VALOR, 'FM99G999G990D00') VALOR FROM (")
      << QStringLiteral("  SELECT TB.DESCRICAO TIPO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO, %1 DATA, P.VALOR_LIQUIDO VALOR")
             .arg(kDiaPagamentoRecibo)
      << QStringLiteral("    FROM KORVU_FIN.PAGAMENTO_TITULO P ") + titulos.arg(QStringLiteral("P"))
      << QStringLiteral("    LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA WHERE ") + credor
      << QStringLiteral("  UNION ALL SELECT TB.DESCRICAO, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, TRUNC(FA.DATA), FA.VALOR_LIQUIDO")
      << QStringLiteral("    FROM KORVU_FIN.PAGAMENTO_FATURA FA ") + titulos.arg(QStringLiteral("FA"))
      << QStringLiteral("    LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = FA.CODIGO_TIPO_BAIXA WHERE ") + credor
      << QStringLiteral("  UNION ALL SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO, TRUNC(M.DATA), X.VALOR_LIQUIDO")
      << QStringLiteral("    FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X ") + titulos.arg(QStringLiteral("X"))
      << QStringLiteral("    JOIN KORVU_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO")
      << QStringLiteral("    JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA WHERE ") + credor
      << QStringLiteral("  UNION ALL SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO, TRUNC(EP.DATA), X.VALOR_LIQUIDO")
      << QStringLiteral("    FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X ") + titulos.arg(QStringLiteral("X"))
      << QStringLiteral("    JOIN KORVU_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO")
      << QStringLiteral("    LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA WHERE ") + credor
      << QStringLiteral("  UNION ALL SELECT O.DESCRICAO, '(OCOR.)', TRUNC(H.DATA), TO_NUMBER(H.COMPLEMENTO)")
      << QStringLiteral("    FROM KORVU_FIN.HISTORICO_OCORRENCIA H ") + titulos.arg(QStringLiteral("H"))
      << QStringLiteral("    JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR AND O.COMPLEMENTO = 1")
      << QStringLiteral("     AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' WHERE ") + credor
      << QStringLiteral(") V WHERE NVL(:lista_valor_liquidado, 'N') = 'N' ORDER BY V.DATA");
    return s.join(u'\n');
}

// One receipt per selected title, with the value table of layout A.
QString sqlReciboLayoutA()
{
    const QString cgc = sqlCredorRecibo("CGC");
    // Lateness runs up to the settlement day, or up to today for a title still open, so the
    // receipt of an open title changes from one day to the next.
    const QString dia = QStringLiteral("NVL(TRUNC(T.DATA_BAIXA), TRUNC(SYSDATE))");
    // Days late, counted from the original due date and not from DATA_VENCIMENTO, which the query
    // returns as well. An original due date of the 10th settled on the 15th gives 5; settled on or
    // before the 10th it gives 0, and so does a missing due date, since the comparison is then not
    // true.
    const QString atraso = QStringLiteral("CASE WHEN %1 > T.DATA_VENCIMENTO_ORIGINAL THEN %1 - T.DATA_VENCIMENTO_ORIGINAL ELSE 0 END").arg(dia);
    QStringList s;
    // With 5 days late and a daily charge of 2.00, MORA_DIARIA comes out as 10.00; it is the
    // accrued amount and not the daily rate. MULTA is 0 unless the title is late. DESCONTO takes
    // ABATIMENTO off the discount total because that has a column of its own: a total of 30 with
    // 10 of ABATIMENTO gives 20, while DESCONTOS still returns 30. The statement has no
    // parameters, so the selection in CLAUSULA_IN alone decides which titles come, within the
    // permitted companies.
    s << QStringLiteral("/*PRG #4043*/ SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.NUMERO_TITULO,")
      << QStringLiteral("       %1 * NVL(T.MORA_DIARIA, 0) MORA_DIARIA, T.VALOR_JUROS,").arg(atraso)
      << QStringLiteral("       CASE WHEN %1 > 0 THEN NVL(T.MULTA, 0) ELSE 0 END MULTA,").arg(atraso)
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.DESCONTOS_RECIBO(T.SEQUENCIAL_TITULO_PAGAR) - NVL(T.ABATIMENTO, 0) DESCONTO,")
      << QStringLiteral("       T.ABATIMENTO, T.DESCONTO_DIARIO, %1 DIAS, T.DATA_VENCIMENTO,").arg(atraso)
      << QStringLiteral("       KORVU_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,")
      << QStringLiteral("       %1 RAZAO_SOCIAL, %2 || ' ' || %3 ENDERECO, %4 UF, %5 CIDADE, %6 CNPJ, F.FONE FONE,")
             .arg(sqlCredorRecibo("RAZAO_SOCIAL"), sqlCredorRecibo("ENDERECO"), sqlCredorRecibo("NUMERO"), sqlCredorRecibo("UF"),
                  sqlCredorRecibo("CIDADE"), cgc)
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END"
                        " CONTA_CORRENTE_FORNECEDOR,")
      << QStringLiteral("       CASE WHEN %1 = 'J' THEN KORVU.FORMATA_CNPJ(%2) ELSE KORVU.FORMATA_CPF(%2) END CGC,")
             .arg(sqlCredorRecibo("TIPO_PESSOA"), cgc)
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.ACRESCIMOS_RECIBO(T.SEQUENCIAL_TITULO_PAGAR) ACRESCIMOS,")
      << QStringLiteral("       KORVU_FIN.PKG_TITULO_PAGAR.DESCONTOS_RECIBO(T.SEQUENCIAL_TITULO_PAGAR) DESCONTOS,")
      << QStringLiteral("       UPPER(EMP.CIDADE) || ', ' || %1 DATA_VENCIMENTO_DESC,").arg(sqlDataExtensoRecibo(QStringLiteral("T.DATA_VENCIMENTO")))
      << QStringLiteral("       'Recebemos de ' || UPPER(EMP.RAZAO_SOCIAL) RECEBEMOS_DE")
      << QStringLiteral("  FROM KORVU_FIN.V_TITULO_PAGAR T %1").arg(kSelecaoRecibo)
      << QStringLiteral("  JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
      << QStringLiteral("  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
      << QStringLiteral("  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE")
      << QStringLiteral(" WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS EP)")
      << QStringLiteral(" ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR");
    return s.join(u'\n');
}

// Builds the query for the paying company's data, by company code. The flag adds the formatted
// state registration; Q_Empresa_Report is built with it and Q_Firma without.
QString sqlEmpresaRecibo(bool formatada)
{
    QStringList s;
    // Several aliases differ from what they carry: FILIAL is the street and number, ENDERECO is
    // the city and postcode, and FAX is the telephone. A layout that reads ENDERECO will not get
    // the street.
    s << QStringLiteral("/*PRG #4043*/ SELECT RAZAO_SOCIAL, UF, ENDERECO || ' ' || NUMERO FILIAL, CIDADE || '-' || CEP ENDERECO, CIDADE,")
      << QStringLiteral("       CIDADE || ' - ' || UF CIDADE_UF, TELEFONE FAX, CNPJ CGC, INSCRICAO_ESTADUAL");
    // Every layout prints the CNPJ formatted; the state registration formatted on F's.
    s << QStringLiteral("     , CASE WHEN NVL(TIPO_PESSOA, 'J') = 'J' THEN KORVU.FORMATA_CNPJ(CNPJ) ELSE KORVU.FORMATA_CPF(CNPJ) END CGC_FORMATADO");
    // The optional column brings its own leading comma, so the column list is complete with or
    // without it and FROM can follow in both cases.
    if (formatada)
        s << QStringLiteral("     , KORVU.FORMATA_RG_INSCRICAO(INSCRICAO_ESTADUAL, NVL(TIPO_PESSOA, 'J'), UF) INSCRICAO_ESTADUAL_FORMATADO");
    s << QStringLiteral("  FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    return s.join(u'\n');
}

// Creates a query under the given owner with its name and text set, but does not open it.
// Parameter values are bound later, just before an opening, because they depend on the typed date
// and on the current receipt.
TQuery* consultaRecibo(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetSQLText(sql);
    return q;
}

}  // namespace

// Writes a date out in words for the receipts: 5 March 2024 gives "5 de MARÇO de 2024", with no
// leading zero on the day.
QString DataPorExtensoRecibo(const QDate& data)
{
    // The order is the calendar order, since the month number less one is the index.
    static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO",
                                        "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // An invalid QDate reports month 0, which would index position -1; the clamp makes that
    // January, so the call returns "0 de JANEIRO de 0" and reads nothing outside the table.
    // fromUtf8 is needed for the Ç of MARÇO.
    return QString::number(data.day()) + QStringLiteral(" de ") + QString::fromUtf8(meses[std::clamp(data.month(), 1, 12) - 1]) +
           QStringLiteral(" de ") + QString::number(data.year());
}

// Builds the date prompt, then the queries, their field types, the data sources over them and last
// the report layouts. The sources take the query pointers, so the queries have to be created
// first.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent) : TFilter(parent), Extenso1(TExtenso::Reais())
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setWindowTitle(QStringLiteral("Informe a data"));
    data_pagamento = new QLineEdit(Panel_Client);
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    // The mask keeps the slashes in place and the text() of an untouched field is "//", not an
    // empty string. Test for a missing date through DataPagamento, not through isEmpty().
    data_pagamento->setInputMask(QStringLiteral("99/99/9999;_"));
    data_pagamento->setMaximumWidth(110);
    auto* form = new QFormLayout(Panel_Client);
    form->addRow(QStringLiteral("Data Pagamento"), data_pagamento);
    resize(320, 130);

    // 'N' lets Q_Recibo, Q_Pagamento and Q_FormaPagamento return data. With another non-null value
    // the first and last come back empty and Q_Pagamento returns 0.
    v_lista_valor_liquidado = QStringLiteral("N");
    Q_Empresa_Report = consultaRecibo(this, "Q_Empresa_Report", sqlEmpresaRecibo(true));
    Q_Firma = consultaRecibo(this, "Q_Firma", sqlEmpresaRecibo(false));
    Q_Recibo = consultaRecibo(this, "Q_Recibo", sqlRecibo());
    // The parameters are bound by the event, so whoever opens Q_Recibo gets the date typed at that
    // moment. Q_Pagamento and Q_HistoricoPagamento have no such event here and are opened through
    // AbrePagamento and AbreHistorico.
    Q_Recibo->BeforeOpen = [this](TDataSet*) { Q_ReciboBeforeOpen(); };
    Q_Pagamento = consultaRecibo(this, "Q_Pagamento", sqlPagamentoRecibo());
    Q_HistoricoPagamento = consultaRecibo(this, "Q_HistoricoPagamento", sqlHistoricoRecibo());
    Q_FormaPagamento = consultaRecibo(this, "Q_FormaPagamento", sqlFormaPagamentoRecibo());
    // This event reads the creditor from the current row of Q_Recibo, so Q_Recibo must be open and
    // on the right receipt first.
    Q_FormaPagamento->BeforeOpen = [this](TDataSet*) { Q_FormaPagamentoBeforeOpen(); };
    Q_Recibo_layoutA = consultaRecibo(this, "Q_Recibo_layoutA", sqlReciboLayoutA());
    // These names are column aliases of sqlRecibo; an alias renamed there has to be renamed here
    // as well. The same holds for the lists below and their own queries.
    for (const char* c : {"VALOR_LIQUIDO", "VALOR_TOTAL", "VALOR_TITULO", "ACRESCIMOS", "DESCONTOS"})
        Q_Recibo->DefineField(QString::fromLatin1(c), ftCurrency);
    for (const char* c : {"VALOR", "MORA_DIARIA", "VALOR_JUROS", "MULTA", "DESCONTO", "ABATIMENTO", "DESCONTO_DIARIO", "VALOR_LIQUIDO",
                          "ACRESCIMOS", "DESCONTOS"})
        Q_Recibo_layoutA->DefineField(QString::fromLatin1(c), ftCurrency);
    Q_HistoricoPagamento->DefineField(QStringLiteral("TOTAL_VALOR_LIQUIDO"), ftCurrency);
    Q_Pagamento->DefineField(QStringLiteral("VALOR_PAGO"), ftCurrency);
    Q_HistoricoPagamento->DefineField(QStringLiteral("DATA_PAGAMENTO"), ftDate);
    Q_HistoricoPagamento->DefineField(QStringLiteral("DATA_BAIXA"), ftDate);
    Q_Recibo_layoutA->DefineField(QStringLiteral("DATA_VENCIMENTO"), ftDate);

    // The sources belong to this class's members, which C++ destroys before the base class part
    // that owns the queries, so a source does not outlive the query it points to.
    fonteRecibo_ = std::make_unique<TDataSetSource>(Q_Recibo);
    fonteLayoutA_ = std::make_unique<TDataSetSource>(Q_Recibo_layoutA);
    fonteHistorico_ = std::make_unique<TDataSetSource>(Q_HistoricoPagamento);
    fonteForma_ = std::make_unique<TDataSetSource>(Q_FormaPagamento);
    fonteEmpresa_ = std::make_unique<TDataSetSource>(Q_Empresa_Report);
    fonteFirma_ = std::make_unique<TDataSetSource>(Q_Firma);
    // Comes last, when the queries, field types and sources it can draw on are in place.
    CriaLeiautes();
}

// Defined here, where TDataSetSource is a complete type, because unique_ptr needs that to delete
// the sources.
TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

// Parses the prompt afresh on each call. An empty, partly filled or impossible date such as
// 31/02/2024 gives an invalid QDate, which callers have to test for.
QDate TF_Titulo_Pagar_DataPagamento::DataPagamento() const
{
    return QDate::fromString(data_pagamento->text(), QStringLiteral("dd/MM/yyyy"));
}

// Accepts the prompt just when the text is a real date; how far it lies from today is not checked
// here but in Q_ReciboBeforeOpen.
void TF_Titulo_Pagar_DataPagamento::B_OKClick()
{
    if (!DataPagamento().isValid()) {
        MessageDlg(QStringLiteral("Informe uma data válida !"), mtError, mbOK);
        data_pagamento->setFocus();
        // Abort leaves by an exception, so the base class's OK handling below is not reached and
        // the focus stays on the date.
        Abort();
    }
    TFilter::B_OKClick();
}

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen()
{
    // A date far outside any payment (before 1970, or more than ten years ahead) counts as none.
    const QDate d = DataPagamento();
    // Both limits are included: 01/01/1970 is accepted and 31/12/1969 is not. A slip such as
    // 10/03/0204 is a valid QDate, so it passes B_OKClick and is caught here.
    const bool valida = d.isValid() && d >= QDate(1970, 1, 1) && d <= QDate::currentDate().addDays(3650);
    // An empty QVariant binds null. The query then prints today's date through NVL, and for
    // layouts C and D it finds no title.
    Q_Recibo->ParamByName(QStringLiteral("data")).Value = valida ? QVariant(d) : QVariant();
    Q_Recibo->ParamByName(QStringLiteral("lista_valor_liquidado")).SetAsString(v_lista_valor_liquidado);
}

// Runs at each opening of Q_FormaPagamento and ties it to the creditor of the current Q_Recibo
// row. After Q_Recibo moves, the query must be closed and opened again to follow it.
void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen()
{
    Q_FormaPagamento->ParamByName(QStringLiteral("codigo_fornecedor")).Value = Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    Q_FormaPagamento->ParamByName(QStringLiteral("lista_valor_liquidado")).SetAsString(v_lista_valor_liquidado);
}

// Loads the amount paid for the creditor of the current Q_Recibo row. It has to be called again
// whenever that row changes, because nothing here links the two queries.
void TF_Titulo_Pagar_DataPagamento::AbrePagamento()
{
    // Closing first makes Open run the statement again with the new creditor instead of keeping
    // the previous one's result.
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName(QStringLiteral("codigo_fornecedor")).Value = Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    Q_Pagamento->ParamByName(QStringLiteral("lista_valor_liquidado")).SetAsString(v_lista_valor_liquidado);
    Q_Pagamento->Open();
}

// Loads the day's payments for the creditor of the current Q_Recibo row, with the same need to be
// repeated when the row changes.
void TF_Titulo_Pagar_DataPagamento::AbreHistorico()
{
    Q_HistoricoPagamento->Close();
    // The date is bound as typed, without the range limits Q_ReciboBeforeOpen applies.
    Q_HistoricoPagamento->ParamByName(QStringLiteral("Data")).Value = DataPagamento();
    Q_HistoricoPagamento->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).Value = Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    Q_HistoricoPagamento->Open();
}

// Tells whether a layout lists just the titles paid on the chosen day. sqlRecibo names the same
// two layouts in its own condition, so a layout added here has to be added there too.
bool TF_Titulo_Pagar_DataPagamento::LeiautePorData(const QString& leiaute)
{
    return leiaute == u"LAYOUT_C" || leiaute == u"LAYOUT_D";
}

// Picks the report for a layout code. The numbers in the report names do not follow the letters: B
// is 1, C is 2, D is 3 and E is 5. The comparison is exact, so case and blanks count.
TQuickRep* TF_Titulo_Pagar_DataPagamento::Relatorio(const QString& leiaute) const
{
    if (leiaute == u"LAYOUT_B")
        return ppReport1;
    if (leiaute == u"LAYOUT_F")
        return ppRLayout_F;
    if (leiaute == u"LAYOUT_E")
        return ppReport5;
    if (leiaute == u"LAYOUT_C")
        return ppReport2;
    if (leiaute == u"LAYOUT_D")
        return ppReport3;
    // LAYOUT_A ends up here, as does an empty or unknown code. That agrees with sqlRecibo, which
    // reads a missing setting as LAYOUT_A.
    return ppReport4;
}
