/*
 * Prepares the SQL behind one bank payment file and holds the queries a file writer reads. The
 * constructor of TEnvioPagamentoBanco builds five closed queries: the payment, its paying account,
 * the rows of the file, the day's next file number and the batches. AbrePagamento then picks a
 * payment: it opens the payment first, takes the account from it to open the parameters, and
 * leaves the other three closed. TSenhaPagamentoBanco keeps the CNPJ and CPF checkers, a file
 * dialog and the running totals of a file, and a free function empties the remittance log.
 */
#include "payments/remittance/EnvioPagamentoBanco.h"

#include "payments/remittance/ColunasArquivoPagamento.h"
#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QStringList>

namespace {

// Puts the statement together from the column table's select lists and the joins their aliases
// need. The payee bank BF joins on the same expression that gives CODIGO_BANCO_FORNECEDOR, so the
// bank's name and ISPB belong to the code the row shows; that expression reads M, T and F, so the
// BF join has to stay last.
QString sqlArquivo()
{
    // UNION ALL pairs columns by position and takes their names from the first part. Both lists
    // come from the same table in the same order, so a column added there reaches both parts; one
    // added by hand here has to go into both.
    const QStringList payable = ColunasSqlPagaveis();
    const QStringList transferencia = ColunasSqlTransferencias();
    // The payment's count and total come from a one-row aggregate over the same items, made once,
    // not from a window over the wide rows (which would hold and copy every row once more).
    const QStringList payables{
        QStringLiteral("                  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"),
        QStringLiteral("                  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("                  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.BANCO BF ON BF.CODIGO_BANCO = ") + ExpressaoSqlPagavel(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))};
    // Kept apart from the joins because CROSS JOIN S goes between them and the WHERE in the main
    // query, while the total uses the same condition without S.
    const QString payablesWhere = QStringLiteral("                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO");
    // PO is there only to lead from the transfer to the paying account CO, whose bank chooses the
    // date format of DATA_VENCIMENTO. A transfer needs its destination account to appear at all,
    // but the company and the bank of that account may be missing, which leaves their columns
    // null.
    const QStringList transferencias{
        QStringLiteral("                  FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"),
        QStringLiteral("                  JOIN KORVU_FIN.PAGAMENTO_ELETRONICO PO ON PO.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO"),
        QStringLiteral("                  JOIN KORVU_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = PO.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("                  JOIN KORVU_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_CORRENTE_DESTINO"),
        QStringLiteral("                  LEFT JOIN KORVU_FIS.EMPRESA ED ON ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.BANCO BD ON BD.CODIGO_BANCO = CD.CODIGO_BANCO")};
    const QString transferenciasWhere = QStringLiteral("                 WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO");
    // Starts with the comma because it is appended to the last column of each list. It goes on
    // both parts, so they keep the same number of columns.
    const QString totais = QStringLiteral(",\n       S.QTD_PAGAMENTOS, S.VALOR_TOTAL");
    // S is an aggregate without GROUP BY, so it has exactly one row and the cross join repeats no
    // item.
    const QString comTotais = QStringLiteral("                 CROSS JOIN S");
    // Each part in item order (the index on the payment gives the payables in that order, so
    // nothing is sorted); the payables come first, then the transfers.
    QStringList sql;
    // S sums the same VALOR_BRUTO expression the rows show. Two payables of 100.00 and 50.00 and a
    // transfer of 30.00 put QTD_PAGAMENTOS 3 and VALOR_TOTAL 180.00 on each of the three rows.
    // mid(0, 3) keeps the item, title and modality joins, enough while VALOR_BRUTO reads only M
    // and T; a supplier source in that chain would need the F join here too. Each ordered part
    // sits inside its own SELECT *, since an ORDER BY cannot stand directly before a UNION ALL.
    sql << QStringLiteral("/*PRG #7326*/")
        << QStringLiteral("WITH S AS (SELECT COUNT(*) QTD_PAGAMENTOS, SUM(W.VALOR_BRUTO) VALOR_TOTAL")
        << QStringLiteral("             FROM (SELECT %1 VALOR_BRUTO").arg(ExpressaoSqlPagavel(QStringLiteral("VALOR_BRUTO")))
        // The supplier and its bank join on their keys: they add no row and no value to the total.
        << payables.mid(0, 3) << payablesWhere
        << QStringLiteral("                   UNION ALL")
        << QStringLiteral("                   SELECT X.VALOR")
        << transferencias << transferenciasWhere
        << QStringLiteral("                  ) W)")
        << QStringLiteral("SELECT V.*")
        << QStringLiteral("  FROM (SELECT * FROM (SELECT")
        << payable.join(QStringLiteral(",\n")) + totais
        << payables << comTotais << payablesWhere
        << QStringLiteral("                 ORDER BY I.SEQUENCIAL_ITEM_PAGAMENTO)")
        << QStringLiteral("        UNION ALL")
        << QStringLiteral("        SELECT * FROM (SELECT")
        << transferencia.join(QStringLiteral(",\n")) + totais
        << transferencias << comTotais << transferenciasWhere
        << QStringLiteral("                 ORDER BY X.SEQUENCIAL_ITEM_PAGAMENTO)) V");
    return sql.join(u'\n');
}

// The account and its bank are inner joins, so a payment lacking either gives no row and
// AbrePagamento reports it as not found; a missing company only leaves its name null. The modality
// row's payment type wins over the title's in the PIX test, as in the file's rows.
const char* const kSqlPagamento =
    "/*PRG #7326*/\n"
    "SELECT P.SEQUENCIAL_PAGAMENTO, P.DATA_PAGAMENTO, TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO,\n"
    "       P.NUMERO_PAGAMENTO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, P.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_BANCO,\n"
    "       B.LEIAUTE_PAGFOR, TRIM(B.REMESSA_PAGAMENTO_ELETRONICO) REMESSA_PAGAMENTO_ELETRONICO, P.SITUACAO,\n"
    "       P.NOME_ARQUIVO, P.DESCRICAO,\n"
    // 1 when a payable of the payment is paid by PIX: the search stops at the first.
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO IP\n"
    "          JOIN KORVU_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = IP.SEQUENCIAL_TITULO_PAGAR\n"
    "          LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE MP ON MP.ID_TITULO_PAGAR_MODALIDADE = IP.ID_TITULO_PAGAR_MODALIDADE\n"
    "         WHERE IP.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO\n"
    "           AND NVL(MP.MODALIDADE_PAGAMENTO, TP.MODALIDADE_PAGAMENTO) IN ('45', '47')) THEN 1 ELSE 0 END REMESSA_PIX\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO P\n"
    "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
    "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "  LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO";

// With the hyphen removed, a CEP of 12345-678 splits into 12345 and 678. For the HSBC columns, a
// check digit longer than one character gives all but its last character to the account number:
// account 12345 with digit 67 becomes 123456 and 7. TIPO_INSCRICAO_EMPRESA is '02' for a number of
// 14 digits and '01' for anything else, a null one included. The account needs a row in
// PARAMETRO_PAGAMENTO_ELETRONICO, or the result is empty.
const char* const kSqlParametro =
    "/*PRG #7326*/\n"
    "SELECT B.NOME BANCO,\n"
    "       SUBSTR(REPLACE(E.CEP, '-', ''), 1, 5) CEP, SUBSTR(REPLACE(E.CEP, '-', ''), 6, 4) COMPLEMENTO_CEP,\n"
    "       E.CIDADE, E.UF, E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       C.CNPJ CNPJ_EMPRESA, DECODE(LENGTH(KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS(C.CNPJ)), 14, '02', '01') TIPO_INSCRICAO_EMPRESA,\n"
    "       C.CODIGO_AGENCIA, C.DIGITO_AGENCIA, C.CODIGO_BANCO, C.NUMERO_CONTA, C.DIGITO_CONTA,\n"
    "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1 THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)\n"
    "            ELSE C.NUMERO_CONTA END NUMERO_CONTA_HSBC,\n"
    "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1 THEN SUBSTR(C.DIGITO_CONTA, LENGTH(C.DIGITO_CONTA), 1)\n"
    "            ELSE C.DIGITO_CONTA END DIGITO_CONTA_HSBC,\n"
    "       C.CODIGO_CONVENIO_PAGAMENTO, C.IDENTIFICACAO_EMPRESA, C.CONTA_COMPLEMENTAR,\n"
    "       SUBSTR(TO_CHAR(C.CODIGO_BANCO), 1, 3) || SUBSTR(C.CODIGO_AGENCIA, 1, 5) || LPAD(C.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,\n"
    "       B.DENSIDADE_GRAVACAO_PAGFOR, B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.VERSAO_LEIAUTE_LOTE_PAGFOR,\n"
    "       NVL(:DIRETORIO_REMESSA, PG.DIRETORIO_ARQUIVO_REMESSA) DIRETORIO_ARQUIVO_REMESSA,\n"
    "       PG.DIRETORIO_ARQUIVO_RETORNO, PG.NUMERO_PAGAMENTO, PG.SEQUENCIAL_PAGA_ELETRONICO\n"
    "  FROM KORVU_FIN.CONTA_CORRENTE C\n"
    "  JOIN KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PG ON PG.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "  LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE";

// One more than the greatest two-digit ending of the day's file names; 0 for the first.
const char* const kSqlRemessa =
    "/*PRG #7326*/\n"
    "SELECT NVL(MAX(TO_NUMBER(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2))) + 1, 0) REMESSA\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO\n"
    " WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:data)\n"
    "   AND LENGTH(NOME_ARQUIVO) >= 2\n"
    "   AND TRANSLATE(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2), '0123456789', '..........') = '..'";

// One row per service type and modality of the payment (the UNION takes out the repeated pairs;
// the payables' pairs are taken out first, so that TO_CHAR runs once a pair, not once a payable).
const char* const kSqlLote =
    "/*PRG #7863*/\n"
    "SELECT L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,\n"
    "       ROW_NUMBER() OVER (ORDER BY L.MODALIDADE_PAGAMENTO, L.FINALIDADE_DOC) NUMERO_LOTE,\n"
    "       COUNT(*) OVER () QTDE_LOTES\n"
    "  FROM (SELECT TO_CHAR(D.FINALIDADE_DOC) FINALIDADE_DOC, D.MODALIDADE_PAGAMENTO\n"
    "          FROM (SELECT DISTINCT NVL(M.FINALIDADE_DOC, T.FINALIDADE_DOC) FINALIDADE_DOC,\n"
    "                       NVL(M.MODALIDADE_PAGAMENTO, T.MODALIDADE_PAGAMENTO) MODALIDADE_PAGAMENTO\n"
    "                  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "                  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
    "                  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) D\n"
    "        UNION\n"
    "        SELECT TO_CHAR(X.FINALIDADE_DOC), X.MODALIDADE_PAGAMENTO\n"
    "          FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
    "         WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) L";

// Gives a query with its database and text set but not opened; the caller owns it.
std::unique_ptr<TQuery> consulta(const QString& databaseName, const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = databaseName;
    q->SetSQLText(sql);
    return q;
}

}  // namespace

TEnvioPagamentoBanco::TEnvioPagamentoBanco(const QString& databaseName)
    : pagamento_(consulta(databaseName, QString::fromUtf8(kSqlPagamento))),
      parametro_(consulta(databaseName, QString::fromUtf8(kSqlParametro))),
      arquivo_(consulta(databaseName, sqlArquivo())),
      remessa_(consulta(databaseName, QString::fromUtf8(kSqlRemessa))),
      lote_(consulta(databaseName, QString::fromUtf8(kSqlLote)))
{
    // The Q_ pointers only borrow the queries: the unique_ptr members own them, so nobody may
    // delete through these or keep them longer than this object.
    Q_Pagamento = pagamento_.get();
    Q_Parametro = parametro_.get();
    Q_Arquivo = arquivo_.get();
    Q_Remessa = remessa_.get();
    Q_Lote = lote_.get();
    // The base text is kept so that AbrePagamento can put it back, whatever was set on Q_Arquivo
    // in between.
    SQLArquivo = Q_Arquivo->SQLText();
}

// Defined here, where the query type is complete, as a unique_ptr needs to destroy what it holds.
TEnvioPagamentoBanco::~TEnvioPagamentoBanco() = default;

// May be called again for another payment: each query is closed before its parameters or text
// change. Only Q_Pagamento and Q_Parametro are open on return.
void TEnvioPagamentoBanco::AbrePagamento(int sequencialPagamento, const QString& diretorioRemessa)
{
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(sequencialPagamento);
    Q_Pagamento->Open();
    // Thrown before the other queries are touched, so they keep the state they had before the
    // call.
    if (Q_Pagamento->IsEmpty())
        throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado!").arg(sequencialPagamento));

    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetAsInteger(Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger());
    // A directory given here takes the place of the one in the account's parameters; the query's
    // NVL falls back to the latter when this is null.
    Q_Parametro->ParamByName(QStringLiteral("DIRETORIO_REMESSA")).SetAsString(diretorioRemessa);
    Q_Parametro->Open();

    Q_Arquivo->Close();
    // Restores the base text but binds nothing. Whoever opens Q_Arquivo sets SEQUENCIAL_PAGAMENTO
    // and also DATA_PAGAMENTO, the latter as YYYY-MM-DD text, the mask the column expressions read
    // it with.
    Q_Arquivo->SetSQLText(SQLArquivo);
    // Bound, not opened: the CNAB 240 writers open it when they write the batches (the others never
    // read it), and opening it here read every payable of the payment once more.
    Q_Lote->Close();
    Q_Lote->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(sequencialPagamento);
    // Closed without binding: its date parameter is left to whoever asks for the next file number,
    // and a number read for an earlier payment does not linger.
    Q_Remessa->Close();
}

QString TEnvioPagamentoBanco::ExtensaoArquivo() const
{
    // Active is tested first, so no field is read from a closed query; with no payment open the
    // answer is .REM, as for each bank but 33.
    return Q_Pagamento->Active() && Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger() == 33
               ? QStringLiteral(".TXT")
               : QStringLiteral(".REM");
}

// The dialog and both checkers are owned here, and CheckCGC1 and CheckCPF1 only point at them.
// DefaultExt is fixed at REM and does not follow ExtensaoArquivo, which answers .TXT for bank 33.
TSenhaPagamentoBanco::TSenhaPagamentoBanco()
    : OpenDialog1(std::make_unique<TOpenDialog>()), cgc_(std::make_unique<TCheckCGC>()), cpf_(std::make_unique<TCheckCPF>())
{
    CheckCGC1 = cgc_.get();
    CheckCPF1 = cpf_.get();
    OpenDialog1->DefaultExt = QStringLiteral("REM");
    OpenDialog1->Filter = QStringLiteral("Arquivos de remessa (*.REM)|*.REM|Todos os arquivos (*.*)|*.*");
}

TSenhaPagamentoBanco::~TSenhaPagamentoBanco() = default;

// Resets the batch count together with the file's totals, so it suits the start of a file, not the
// change from one batch to the next.
void TSenhaPagamentoBanco::ZeraContadores()
{
    ValorTotalGerado = Currency();
    ValorTotalPagamento = Currency();
    QuantidadeRegistrosLote = 0;
    QuantidadeRegistrosArquivo = 0;
}

// The DELETE has no condition: it takes out the log rows of every payment, not just those of the
// one being sent. It runs on a query of its own, so no TEnvioPagamentoBanco is needed.
void LimpaLogRemessa(const QString& databaseName)
{
    TQuery q;
    q.DatabaseName = databaseName;
    q.SetSQLText(QStringLiteral("/*PRG #7326*/ DELETE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"));
    q.ExecSQL();
}
