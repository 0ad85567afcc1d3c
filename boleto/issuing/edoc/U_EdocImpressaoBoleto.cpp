/*
 * Selects open receivables with one large query and, title by title, decides whether to serve the
 * stored boleto or make a new one, stores the PDF, queues its e-mail and at the end prints the
 * collected list. GerarBoleto drives the run; the per-title methods read the current row of
 * Q_Impressao_Boleto_Laser and members that IniciarTituloDaLinha sets, so the cursor must not move
 * while a title is in progress. The caller fills key list 9 or 10 beforehand. A title that fails a
 * generation check is noted in MotivosNaoGerados and skipped, while Recusa ends the whole run.
 */
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"

#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "boleto/issuing/edoc/U_MensagemNossoNumero.h"
#include "boleto/issuing/edoc/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"
#include "framework/ShowModal.h"
#include "platform/com/CobreBemX.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"
#include "suitedb/packages/DigitosConta.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

namespace {

// The title's account: its own when it has one, else the bank's default account.
QString conta(const QString& coluna)
{
    // The choice depends on whether the title has an account, not on whether the column has a
    // value. A title with its own account whose column is null yields null and does not fall back
    // to the bank's default account.
    return QStringLiteral("CASE WHEN T.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL THEN CT.%1 ELSE CC.%1 END").arg(coluna);
}
// The correspondent account's value when the title has one, else the title's account's.
QString correspondente(const QString& coluna)
{
    // The same rule one level up: once a correspondent account is set, its null columns stay null.
    // A column that needs a fallback has to be wrapped in NVL by the caller, as
    // SACADOR_AVALISTA_CNPJ is below.
    return QStringLiteral("CASE WHEN T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.%1 ELSE %2 END").arg(coluna, conta(coluna));
}

// The number printed as the document, chosen by the bank's setting: 'P' takes the order number,
// 'N' the invoice number, and anything else the title number. With 'N' and invoice 1234 the result
// is '1234'; a title linked to no invoice falls back to its own number. TO_CHAR is needed because
// the CASE branches must share a type with NUMERO_TITULO.
QString numeroDocumento()
{
    return QStringLiteral("CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN NVL(TO_CHAR(PD.NUMERO_PEDIDO), T.NUMERO_TITULO)"
                          " WHEN 'N' THEN NVL(TO_CHAR(NS.NOTA_SAIDA), T.NUMERO_TITULO) ELSE T.NUMERO_TITULO END");
}

// The selection of the run: every boleto value of the titles (key list 10) or of the invoices'
// titles (key list 9), open titles only.
QString sqlSelecao()
{
    QStringList c;
    // Appends one column with its alias. The aliases are the contract of this query: the outer
    // SELECT and the FieldByName calls of the form use them, so renaming one breaks its readers at
    // run time, not at compile time.
    const auto col = [&c](const QString& expr, const char* nome) { c << expr + QStringLiteral(" AS ") + QLatin1String(nome); };
    for (const char* t : {"SEQUENCIAL_TITULO_RECEBER", "DATA_EMISSAO", "NUMERO_TITULO_BANCO", "DESCONTO", "DATA_DESCONTO", "MORA_DIARIA",
                          "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "SUPPLIER_CODIGO_AUTORIZACAO", "CODIGO_CLIENTE",
                          "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA"})
        col(QStringLiteral("T.") + QLatin1String(t), t);
    col(QStringLiteral("T.CODIGO_EMPRESA_LOCAL"), "EMPRESA_LOCAL");
    // NUMERO_TITULO in the result is the document number as well, so it may hold an order or
    // invoice number. To identify the title, use SEQUENCIAL_TITULO_RECEBER.
    col(numeroDocumento(), "NUMERO_TITULO");
    col(numeroDocumento(), "NUMERO_DOCUMENTO");
    // Option 2 prints the base date as the due date, which matches the amount brought up to that
    // same date in VALOR. For the other options the charge species decides between the original
    // and the current due date.
    col(QStringLiteral("CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL"
                       " ELSE T.DATA_VENCIMENTO END"), "DATA_VENCIMENTO");
    // Option 0 is the face value, 1 the open value and 2 the updated value; any other option gives
    // 0 through the NVL. For the open value, a title in index 1 or without an index is computed at
    // the current date, and one in another index at the base date.
    col(QStringLiteral("NVL(CASE :OPCAO_VALOR WHEN 0 THEN T.VALOR"
                       " WHEN 1 THEN KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER,"
                       "   CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END)"
                       " WHEN 2 THEN KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END, 0)"), "VALOR");
    col(QStringLiteral("REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '')"), "CNPJ_CLIENTE");
    const QString cobranca = QStringLiteral("TRIM(NVL(C.ENDERECO_COBRANCA, '')) <> ''");
    col(QStringLiteral("CASE WHEN %1 THEN C.ENDERECO_COBRANCA || ' ' || NVL(C.NUMERO_COBRANCA, '') ELSE NVL(C.ENDERECO, '') || ' ' || NVL(C.NUMERO, '') END").arg(cobranca), "ENDERECO");
    col(QStringLiteral("CASE WHEN %1 THEN C.BAIRRO_COBRANCA ELSE C.BAIRRO END").arg(cobranca), "BAIRRO");
    col(QStringLiteral("KORVU.SO_NUMERO(CASE WHEN %1 THEN C.CEP_COBRANCA ELSE C.CEP END)").arg(cobranca), "CEP");
    col(QStringLiteral("CASE WHEN %1 THEN C.UF_COBRANCA ELSE C.UF END").arg(cobranca), "UF");
    col(QStringLiteral("CASE WHEN %1 THEN C.CIDADE_COBRANCA ELSE C.CIDADE END").arg(cobranca), "CIDADE");
    col(QStringLiteral("C.TIPO_PESSOA"), "TIPO_INSCRICAO");
    col(QStringLiteral("C.RAZAO_SOCIAL"), "NOME_CLIENTE");
    col(QStringLiteral("C.ID_ENTIDADE"), "ID_ENTIDADE");
    col(QStringLiteral("C.CODIGO_CLIENTE || '/' || NVL(TO_CHAR(T.CODIGO_REPRESENTANTE), '')"), "CODIGO_CLIENTE_REPRESENTANTE");
    col(QStringLiteral("EMP.CNPJ"), "CNPJ");
    col(QStringLiteral("EMP.RAZAO_SOCIAL"), "NOME_EMPRESA");
    col(QStringLiteral("EMP.EMAIL"), "EMAIL_FINANCEIRO");
    col(QStringLiteral("NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0)"), "NAO_EMITE_BOLETO_FATURAMENTO");
    col(QStringLiteral("B.CODIGO_BANCO"), "CODIGO_BANCO");
    col(QStringLiteral("B.NUMERO_DOCUMENTO_BOLETO"), "NUMERO_DOCUMENTO_BOLETO");
    col(QStringLiteral("E.IMPRESSAO_VENCIMENTO_FAT"), "IMPRESSAO_VENCIMENTO_FAT");
    col(QStringLiteral("E.VALOR_MINIMO_BOLETO"), "VALOR_MINIMO_BOLETO");
    col(QStringLiteral("E.TAXA_ADICIONAL"), "TAXA_ADICIONAL");
    col(QStringLiteral("CASE WHEN T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BC.LOCAL_PAGAMENTO ELSE B.LOCAL_PAGAMENTO END"), "LOCAL_PAGAMENTO");
    col(QStringLiteral("E.CODIGO_CARTEIRA"), "CARTEIRA");
    col(QStringLiteral("CA.CARTEIRA_IMPRESSAO"), "CARTEIRA_IMPRESSAO");
    col(QStringLiteral("CA.ESPECIE_BOLETO"), "ESPECIE_BOLETO");
    col(QStringLiteral("NVL(CA.TIPO_COBRANCA, 0)"), "TIPO_COBRANCA_CARTEIRA");
    col(conta(QStringLiteral("NOME")), "NOME_CEDENTE");
    for (const char* a : {"IMPRIME_ENDERECO_CEDENTE", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
                          "ACEITE_COBRANCA", "CODIGO_EMPRESA_BANCO", "IDENTIFICACAO_EMPRESA_COBRANCA", "NOME_BENEFICIARIO",
                          "DOCUMENTO_BENEFICIARIO",  // the other beneficiary's CPF or CNPJ: a payer's bank needs it printed
                          "LINHA_DIGITAVEL_RECIB_PAGADOR", "NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO",
                          "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM", "UTILIZA_COBREBEMX"})
        col(conta(QLatin1String(a)), a);
    col(conta(QStringLiteral("ID_TIPO_CONTA")), "TIPO_CONTA");
    // Null when the title has no account and its bank has no default one. Despite the alias, this
    // is the title's own account whenever it has one.
    col(conta(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")), "SEQ_CONTA_CORRENTE_DEFAULT");
    col(conta(QStringLiteral("NUMERO_CONTA")), "CONTA_CORRENTE_DEFAULT");
    col(conta(QStringLiteral("DIGITO_CONTA")), "DIGITO_CONTA_CORRENTE_DEFAULT");
    col(QStringLiteral("NVL(%1, '000')").arg(conta(QStringLiteral("CIP"))), "CIP");
    // Three sources in order: the account's own address when its flag is 1, then the address of
    // the company that owns the title's account, then the address of the title's company. EMP_CT
    // is joined through the title's own account, so a title that relies on the bank's default
    // account never reaches the second case.
    col(QStringLiteral("CASE WHEN %1 = 1 THEN NVL(%2, '') || ',' || NVL(%3, '') || ' - ' || NVL(%4, '') || ' - ' || NVL(%5, '') || ' - '"
                       " || NVL(%6, '') || ' - CEP: ' || NVL(%7, '')"
                       " WHEN EMP_CT.ENDERECO IS NOT NULL THEN EMP_CT.ENDERECO || ', ' || NVL(EMP_CT.NUMERO, '') || ' ' || NVL(EMP_CT.BAIRRO, '')"
                       " ELSE NVL(EMP.ENDERECO, '') || ', ' || NVL(EMP.NUMERO, '') || ' ' || NVL(EMP.BAIRRO, '') END")
            .arg(conta(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")), conta(QStringLiteral("ENDERECO")), conta(QStringLiteral("NUMERO")),
                 conta(QStringLiteral("BAIRRO")), conta(QStringLiteral("CIDADE")), conta(QStringLiteral("UF")), conta(QStringLiteral("CEP"))),
        "ENDERECO_CEDENTE");
    col(QStringLiteral("CASE WHEN EMP_CT.CEP IS NOT NULL THEN EMP_CT.CEP || ' ' || NVL(EMP_CT.CIDADE, '') || ' - ' || NVL(EMP_CT.UF, '')"
                       " ELSE NVL(EMP.CEP, '') || ' ' || NVL(EMP.CIDADE, '') || ' - ' || NVL(EMP.UF, '') END"), "COMPLEMENTO_CEDENTE");
    col(correspondente(QStringLiteral("IMPRIME_SACADOR_AVALISTA")), "IMPRIME_SACADOR_AVALISTA");
    col(correspondente(QStringLiteral("SACADOR_AVALISTA")), "SACADOR_AVALISTA");
    col(QStringLiteral("NVL(%1, EMP.CNPJ)").arg(correspondente(QStringLiteral("SACADOR_AVALISTA_CNPJ"))), "SACADOR_AVALISTA_CNPJ");
    // The beneficiary code comes from the bank when the numbering type is 'B' or null, otherwise
    // from the account. The digit in the next column follows the same condition; the two must
    // change together, or a code would be paired with another record's digit.
    col(QStringLiteral("CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.CODIGO_EMPRESA_BANCO ELSE %1 END").arg(conta(QStringLiteral("CODIGO_CEDENTE"))), "CODIGO_CEDENTE");
    col(QStringLiteral("CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.DIGITO_EMPRESA_BANCO ELSE %1 END").arg(conta(QStringLiteral("DIGITO_CEDENTE"))), "DIGITO_CEDENTE");
    col(QStringLiteral("E.MULTA"), "MULTA");
    col(QStringLiteral("NS.NOTA_SAIDA"), "NOTA_SAIDA");
    col(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"), "SEQUENCIAL_NOTA_SAIDA");
    // Amount of the title's abatement instructions the bank takes ("S" subtracts).
    col(QStringLiteral("NVL((SELECT SUM(CASE WHEN IC.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END"
                       "   * CAST(REPLACE(NVL(NULLIF(KORVU.RETIRA_ESPACOS(IT.COMPLEMENTO), ''), '0'), ',', '.') AS REAL))"
                       "  FROM KORVU_FIN.INSTRUCAO_TITULO IT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                       "  WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.CAMPO_MODIFICACAO = 'A'"
                       "    AND IC.TIPO_COMPLEMENTO = 'N' AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.INSTRUCAO_BANCO IB"
                       "    WHERE IB.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO AND IB.CODIGO_BANCO = T.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)), 0)"),
        "DESCONTO_ABATIMENTO");
    col(QStringLiteral("NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4)"), "TIPO_IDENTIFICADOR_BOLETO");
    col(QStringLiteral("NVL(E.COBRANCA_REGISTRADA, 1)"), "COBRANCA_REGISTRADA");
    col(QStringLiteral("T.ID_ESPECIE_COBRANCA"), "ID_ESPECIE_COBRANCA");
    // The fixed text for bank 756 is why the other branch goes through TO_CHAR: both branches must
    // be character values.
    col(QStringLiteral("CASE WHEN T.CODIGO_BANCO = 756 THEN '001' ELSE TO_CHAR(KORVU_FIN.PARCELA(T.SEQUENCIAL_TITULO_RECEBER)) END"), "PARCELA");
    // Computed on the face value whatever OPCAO_VALOR is, because T here is the title table:
    // 1000.00 with a fine of 2 gives 20.00. VALOR_DESCONTO in the outer SELECT differs, as it
    // works on the VALOR column chosen by the option.
    col(QStringLiteral("ROUND(T.VALOR * NVL(E.MULTA, 0) / 100, 2)"), "VALOR_MULTA");
    col(QStringLiteral("CASE WHEN T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.BOLETO_RESPONSABILIDADE ELSE NVL(%1, 'B') END")
            .arg(conta(QStringLiteral("BOLETO_RESPONSABILIDADE"))), "BOLETO_RESPONSABILIDADE");
    col(QStringLiteral("CA.DIAS_PROTESTO"), "DIAS_PROTESTO");
    // The plain CT columns are null for a title without an account of its own. The two _DAYCOVAL
    // beneficiary columns fall back to the default account value by value, unlike conta(), so a
    // null in the title's account is filled in there.
    col(QStringLiteral("CT.CODIGO_CONVENIO_PAGAMENTO"), "CODIGO_CONVENIO_PAGAMENTO");
    col(QStringLiteral("CT.CIDADE"), "CIDADE_CEDENTE");
    col(QStringLiteral("CT.CEP"), "CEP_CEDENTE");
    col(QStringLiteral("CT.UF"), "UF_CEDENTE");
    col(QStringLiteral("CT.CODIGO_OPERACAO"), "OPERACAO_DAYCOVAL");
    col(QStringLiteral("NVL(CT.CODIGO_CEDENTE, CC.CODIGO_CEDENTE)"), "CODIGO_CEDENTE_DAYCOVAL");
    col(QStringLiteral("NVL(CT.DIGITO_CEDENTE, CC.DIGITO_CEDENTE)"), "DIGITO_CEDENTE_DAYCOVAL");
    col(QStringLiteral("E.PERCENTUAL_MORA_DIARIA"), "PERCENTUAL_MORA_DIARIA");
    col(QStringLiteral("NVL(T.SITUACAO_APROVACAO, 'A')"), "SITUACAO_APROVACAO");
    for (const char* q : {"QR_CODE_ID_TX", "QR_CODE_ID_LOCATION", "QR_CODE_LOCATION"})
        col(QStringLiteral("NVL(T.%1, '')").arg(QLatin1String(q)), q);

    // The inner query is wrapped so that the outer SELECT can calculate with its aliases; outside
    // the parentheses T means the wrapped result, inside it means the title table. The invoice and
    // order subqueries are grouped by title with MIN, which keeps one row per title: a title
    // linked to two invoices would otherwise be processed twice. The inner joins drop titles whose
    // charge species is not of type 'CO'. The CRITERIO blocks are SQL comments until GerarBoleto
    // switches one on.
    return QStringLiteral(
               "/*PRG# 9070*/ SELECT T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) AS VALOR_DESCONTO,"
               " KORVU_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, NVL(T.CODIGO_CEDENTE, '') || NVL(T.DIGITO_CEDENTE, '')) AS CODIGO_CEDENTE_FORMATADO"
               " FROM (SELECT %1"
               " FROM KORVU_FIN.TITULO_RECEBER T"
               " JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
               " JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
               " JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
               " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
               " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
               " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
               " LEFT JOIN KORVU_FIS.EMPRESA EMP_CT ON EMP_CT.CODIGO_EMPRESA = CT.CODIGO_EMPRESA"
               " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
               " LEFT JOIN KORVU_FIN.BANCO BC ON BC.CODIGO_BANCO = CTC.CODIGO_BANCO"
               " LEFT JOIN KORVU_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA"
               " LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MIN(N.NOTA_SAIDA) AS NOTA_SAIDA, MIN(N.SEQUENCIAL_NOTA_SAIDA) AS SEQUENCIAL_NOTA_SAIDA"
               "   FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN KORVU_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
               "   WHERE 1 = 1 /*CRITERIO-01(R) AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 9) CRITERIO-01(R)*/"
               "   GROUP BY R.SEQUENCIAL_TITULO_RECEBER) NS ON NS.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               " LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MIN(R.NUMERO_PEDIDO) AS NUMERO_PEDIDO FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
               "   WHERE R.NUMERO_PEDIDO IS NOT NULL GROUP BY R.SEQUENCIAL_TITULO_RECEBER) PD ON PD.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               " WHERE T.DATA_BAIXA IS NULL"
               " /*CRITERIO-00(R) AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 10) CRITERIO-00(R)*/"
               " /*CRITERIO-01(R) AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 9) CRITERIO-01(R)*/"
               ") T")
        .arg(c.join(QStringLiteral(", ")));
}

}  // namespace

// Decides what happens to one title from plain values, with no database access. Listing and
// printing are settled first, then whether to resend the stored boleto or generate. Example: no
// regeneration, Operacao "N", a stored boleto and EnviaApenasSeNaoExistir other than 1 give
// Listar, ReenviarGravado and print on, with Gerar false.
TDecisaoTitulo DecidirTitulo(const TCondicaoTitulo& c)
{
    TDecisaoTitulo d;
    // Invoicing with sending on, for a species that issues no boleto at invoicing: the title is
    // neither listed nor e-mailed. Impressao keeps its default here, so the title leaves the run's
    // print decision as it was. Gerar is still worked out below.
    if (c.Origem == u"A" && c.Enviar && c.NaoEmiteFaturamento) {
        d.Listar = false;
        d.EnviarEmail = false;
    } else {
        d.EnviarEmail = c.Enviar;
        // In this mode a title that already has a boleto is not listed and switches printing off.
        if (c.EnviaApenasSeNaoExistir == 1) {
            d.Listar = !c.ExisteBoleto;
            d.Impressao = c.ExisteBoleto ? TAcaoImpressao::Desliga : TAcaoImpressao::Liga;
        } else {
            d.Listar = true;
            d.Impressao = TAcaoImpressao::Liga;
        }
    }
    // A title with a supplier authorisation code is never regenerated on request; it falls under
    // the ordinary rule and is generated only when nothing is stored yet.
    const bool regerar = c.Regerar && !c.CodigoFornecedor;
    d.ReenviarGravado = !regerar && c.Operacao == u"N" && c.ExisteBoleto;
    // Regeneration wins over SomenteGerado. Without it, a title is generated only if it has no
    // boleto and the caller did not ask for existing ones alone.
    d.Gerar = regerar || (!c.ExisteBoleto && !c.SomenteGerado);
    if (!d.Gerar && c.SomenteGerado && !c.ExisteBoleto)
        d.Listar = false;
    return d;
}

// Makes a name usable for a PDF file: leading dots go, so the result is not a hidden file on
// Unix-like systems, and the extension is added when missing in any letter case. If nothing is
// left after the dots, adding the extension gives ".pdf", which becomes "boleto.pdf". So a cleaned
// "..a" ends as "a.pdf" and a cleaned "..." as "boleto.pdf".
QString NomeArquivoPdfSeguro(const QString& nome)
{
    QString r = NomeArquivoSeguro(nome);
    while (r.startsWith(u'.'))
        r.remove(0, 1);
    if (!r.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        r += QStringLiteral(".pdf");
    if (r == QStringLiteral(".pdf"))
        r = QStringLiteral("boleto.pdf");
    return r;
}

// Prepares the queries without opening them; their parameters are bound later, per run or per
// title. FormCreate has to come last because it takes a copy of the selection's SQL text and so
// needs that query to exist.
TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    Q_Impressao_Boleto_Laser = TQuery::Consulta(sqlSelecao());
    Q_Parametros = TQuery::Consulta(QStringLiteral("/*PRG# 9070*/ SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO"
                                           " FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametrosFinanceiro = TQuery::Consulta(QStringLiteral("/*PRG# 9070*/ SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX"
                                                     " FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // With billing method 'METODO_E', companies 1 and 2 are printed with the data of companies 3
    // and 4 (1 + 2 and 2 + 2). Any other company or method uses its own record.
    Q_DadosCedente = TQuery::Consulta(QStringLiteral(
        "/*PRG# 9070*/ SELECT E.RAZAO_SOCIAL AS CEDENTE, E.CNPJ AS CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF"
        " FROM KORVU_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = CASE WHEN NVL((SELECT MAX(CALCULO_FATURAMENTO) FROM KORVU.CONFIG_KORVU), ' ') = 'METODO_E'"
        "   AND :EMPRESA IN (1, 2) THEN :EMPRESA + 2 ELSE :EMPRESA END"));
    // The account's remark replaces the bank's only when the account says so, and the variables
    // flag counts only in that case. The LEFT JOIN keeps the bank's row when no account matches.
    Q_Observacao_Banco = TQuery::Consulta(QStringLiteral(
        "SELECT CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END AS OBSERVACAO_BOLETO,"
        " CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END AS GERAR_OBS_PADRAO_VARIAVEIS"
        " FROM KORVU_FIN.BANCO B LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"
        " WHERE B.CODIGO_BANCO = :BANCO"));
    // Brings the title's account and the correspondent account into a single row. Each half of the
    // UNION leaves the other half's columns null, and MAX ignores nulls, so the values merge. An
    // aggregate without GROUP BY returns one row even when neither account exists, so readers meet
    // null fields and not an empty result. The agency code and digit stored on the account take
    // precedence over those of the agency record.
    Q_AgenciaBoleto = TQuery::Consulta(QStringLiteral(
        "/*PRG# 9070*/ SELECT MAX(CODIGO_AGENCIA_DEFAULT) AS CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) AS DIGITO_AGENCIA_DEFAULT,"
        " MAX(NUMERO_CONTA_DEFAULT) AS NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) AS DIGITO_CONTA_DEFAULT, MAX(PREFIXO_DEFAULT) AS PREFIXO_BOLETO,"
        " MAX(CODIGO_AGENCIA_CORRESPONDENTE) AS CODIGO_AGENCIA_CORRESPONDENTE, MAX(DIGITO_AGENCIA_CORRESPONDENTE) AS DIGITO_AGENCIA_CORRESPONDENTE,"
        " MAX(NUMERO_CONTA_CORRESPONDENTE) AS NUMERO_CONTA_CORRESPONDENTE, MAX(DIGITO_CONTA_CORRESPONDENTE) AS DIGITO_CONTA_CORRENTE_CORRESP,"
        " MAX(DIGITO_CONTA_CORRESPONDENTE) AS DIGITO_CONTA_CORRESPONDENTE, MAX(POSTO_AGENCIA) AS POSTO_AGENCIA FROM ("
        " SELECT NVL(CC.CODIGO_AGENCIA, A.CODIGO_AGENCIA) AS CODIGO_AGENCIA_DEFAULT, NVL(CC.DIGITO_AGENCIA, A.DIGITO_AGENCIA) AS DIGITO_AGENCIA_DEFAULT,"
        "  CC.NUMERO_CONTA AS NUMERO_CONTA_DEFAULT, CC.DIGITO_CONTA AS DIGITO_CONTA_DEFAULT, CC.PREFIXO_BOLETO AS PREFIXO_DEFAULT,"
        "  NULL AS CODIGO_AGENCIA_CORRESPONDENTE, NULL AS DIGITO_AGENCIA_CORRESPONDENTE, NULL AS NUMERO_CONTA_CORRESPONDENTE,"
        "  NULL AS DIGITO_CONTA_CORRESPONDENTE, A.POSTO_AGENCIA"
        "  FROM KORVU_FIN.CONTA_CORRENTE CC LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        "  WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"
        " UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, NVL(CC.CODIGO_AGENCIA, A.CODIGO_AGENCIA), NVL(CC.DIGITO_AGENCIA, A.DIGITO_AGENCIA),"
        "  CC.NUMERO_CONTA, CC.DIGITO_CONTA, A.POSTO_AGENCIA"
        "  FROM KORVU_FIN.CONTA_CORRENTE CC LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        "  WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE) X"));
    // PIX and print settings are kept per company, account and charge species, so a title with a
    // different combination needs the query reopened.
    Q_ParametrosCobranca = TQuery::Consulta(QStringLiteral(
        "/*PRG# 9070*/ SELECT QR_CODE_GERAR, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, QR_CODE_CAMINHO_CERTIFICADO, QR_CODE_CAMINHO_ARQ_KEY,"
        " QR_CODE_CHAVE_PIX, IMPRIME_BOLETO FROM KORVU_FIN.PARAMETROS_COBRANCA"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_CONTA = :SEQUENCIAL_CONTA AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"));
    // The inner join on ENVIAR_EMAIL_BOLETO = 1 makes this query empty for a company that does not
    // e-mail its boletos. The text and the notification process are left joins: a company without
    // them still gives a row, with those columns null.
    qryDadosEmail = TQuery::Consulta(QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, AT.ID_PROCESSO_NOTIFICACAO,"
        " C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC AS CLIENTE_CNPJ, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO,"
        " E.CNPJ AS EMPRESA_CNPJ, E.RAZAO_SOCIAL AS EMPRESA_RAZAO_SOCIAL, E.ENDERECO AS EMPRESA_ENDERECO, E.CEP AS EMPRESA_CEP,"
        " E.UF AS EMPRESA_UF, E.CIDADE AS EMPRESA_CIDADE,"
        " (SELECT MIN(N.NOTA_SAIDA) FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN KORVU_MAT.NOTA_SAIDA N"
        "   ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) AS NOTA_SAIDA"
        " FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1"
        " JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " LEFT JOIN KORVU.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO"
        " LEFT JOIN KORVU.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    // Returns one row per finance address ('FI') of the entity, oldest key first. An entity with
    // no such address gives no row.
    qryEntidade = TQuery::Consulta(QStringLiteral(
        "SELECT E.ID_ENTIDADE AS codigo_entidade, E.NOME AS nome, M.TIPO_MAIL AS tipo_mail, M.EMAIL AS email"
        " FROM KORVU_VEN.ENTIDADE E JOIN KORVU_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE"
        " WHERE E.ID_ENTIDADE = :id_entidade AND M.TIPO_MAIL = 'FI' ORDER BY M.ID_ENTIDADE_EMAIL"));
    // What the spooler or the opener answered reaches the clerk: a boleto never printed is not
    // reported as printed.
    AbrirArquivo = [](const QString& caminho, bool imprimir) {
        QString motivo;
        if (imprimir ? ImprimeArquivo(caminho, &motivo) : AbreArquivo(caminho, &motivo))
            return true;
        MessageDlg(motivo, mtError, mbOK);
        return false;
    };
    B_ImpressaoLaser = new QToolButton(Panel_Client);
    B_ImpressaoLaser->setObjectName(QStringLiteral("B_ImpressaoLaser"));
    B_ImpressaoLaser->setText(QStringLiteral("&Impressão"));
    B_ImpressaoLaser->setVisible(false);
    connect(B_ImpressaoLaser, &QToolButton::clicked, this, Guarded([this] { B_ImpressaoLaserClick(); }));
    // Runs after the queries are built, since it reads the text of the first one.
    FormCreate();
}

// Defined here, where TQuery and TBolTitulo are complete types; a unique_ptr cannot delete a type
// that is only declared.
TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

// Sets the defaults that a caller may change between construction and GerarBoleto, as the host
// does with Imprimir. ID_SERASA_PEFIN_ITEM at 0 means that boletos are stored against the title;
// any other value redirects GravarBoletoGerado to that item.
void TF_eDocImpressaoBoleto::FormCreate()
{
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    // The untouched text, with its criterion blocks still commented out. GerarBoleto restores it
    // on each run, because it switches blocks and appends an ORDER BY to the query.
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQLText();
    auto q = TQuery::Consulta(QStringLiteral("/*PRG# 9070*/ SELECT CALCULO_FATURAMENTO FROM KORVU.CONFIG_KORVU"));
    q->Open();
    Metodo_Faturamento = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CALCULO_FATURAMENTO")).AsString();
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = LeConfiguracao(QStringLiteral("calculo_multa")).toString();
}

// Ends the run with a message. In batch mode the text travels in the exception to the caller;
// otherwise the user sees it in a dialog and the run is aborted. Callers have no return after it,
// so both paths must leave by an exception.
void TF_eDocImpressaoBoleto::Recusa(const QString& mensagem)
{
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Exception(mensagem);
    MessageDlg(mensagem, mtError, TMsgDlgButtons(mbOK));
    Abort();
}

// Replaces the engine title for each title that is generated, so references to the old bolBoleto
// or its parts become invalid. Anything set on the title before this call is lost, which is why
// IniciarTituloDaLinha sets TipoImpressaoBoleto afterwards.
void TF_eDocImpressaoBoleto::NovoBolBoleto()
{
    // Nothing of the previous receivable may reach this one's boleto: a new engine title with
    // the form's defaults.
    bolBoleto = std::make_unique<TBolTitulo>(this);
    bolBoleto->TipoOcorrencia = toRemessaRegistrar;
    bolBoleto->LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    bolBoleto->AceiteDocumento = adNao;
    bolBoleto->ImprimeComprovanteEntrega = aNao;
    bolBoleto->ImprimeFichaRegistro = tNao;
    bolBoleto->EspecieDocumento = edRecibo;
    bolBoleto->EmissaoBoleto = ebClienteEmite;
    bolBoleto->TipoIdentificadorBoleto = 4;
    bolBoleto->CobrancaRegistrada = 1;
    bolBoleto->GeraObsevacaoPadraoVariaveis = 0;
    bolBoleto->Cedente.TipoInscricao = tiPessoaFisica;
    bolBoleto->Sacado.TipoInscricao = tiPessoaFisica;
    bolBoleto->SacadoAvalista.TipoInscricao = tiPessoaFisica;
}

// Lets the database package assign the number and then reads it back from the title, since the
// procedure call itself returns nothing. It needs the cursor on the title's row. A failure is
// rethrown with the title's key, so a batch message tells which title it was.
QString TF_eDocImpressaoBoleto::GerarNossoNumero()
{
    const double seq = Q_Impressao_Boleto_Laser->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    try {
        // A transaction the caller opened stays the caller's to commit.
        TTransactionGuard transacao(*Q_Impressao_Boleto_Laser->Database());
        auto q = TQuery::Consulta(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); END;"));
        q->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(seq);
        q->ExecSQL();
        transacao.Commit();
    } catch (const Exception& e) {
        // Format 'f' with 0 decimals keeps the key readable: the default would turn 12345678 into
        // 1.23457e+07.
        throw Exception(QStringLiteral("Não foi possível gerar o nosso número do título %1: %2").arg(QString::number(seq, 'f', 0), e.Message));
    }
    return BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                      QStringLiteral("sequencial_titulo_receber"), QString(), seq)
        .toString();
}

// Returns the reason why the digits of the row's account do not fit its bank, or an empty text
// when there is none or the account is not found. It checks the title's or default account, not
// the correspondent one, and GerarBoleto calls it before a nosso número is requested.
QString TF_eDocImpressaoBoleto::DivergenciaDigitosDaConta()
{
    auto c = TQuery::Consulta(QStringLiteral("SELECT C.CODIGO_BANCO, B.NOME, C.CODIGO_AGENCIA, C.DIGITO_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA"
                                             " FROM KORVU_FIN.CONTA_CORRENTE C LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
                                             " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    c->ParamByName(QStringLiteral("CONTA")).Value = Q_Impressao_Boleto_Laser->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value();
    c->Open();
    if (c->IsEmpty())
        return {};
    const auto t = [&c](const char* nome) { return c->FieldByName(QLatin1String(nome)).AsString(); };
    return suitedb::DivergenciaDigitosConta(c->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(), t("NOME"), t("CODIGO_AGENCIA"),
                                            t("DIGITO_AGENCIA"), t("NUMERO_CONTA"), t("DIGITO_CONTA"));
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double seq)
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT 1 FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO"));
    q->ParamByName(QStringLiteral("SEQ_BOLETO")).SetAsFloat(seq);
    q->Open();
    return !q->IsEmpty();
}

// Checks the row under the cursor, which is the first one because GerarBoleto calls this straight
// after Open. The emptiness test must stay first, as the later ones read fields. There is no
// return between the checks because Recusa does not come back.
void TF_eDocImpressaoBoleto::ConferirPrimeiraLinha(bool conferirBancoEConta)
{
    TQuery& q = *Q_Impressao_Boleto_Laser;
    if (q.IsEmpty())
        Recusa(QStringLiteral("Não há boletos a serem impressos!"));
    if (!conferirBancoEConta)
        return;
    if (q.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull())
        Recusa(QStringLiteral("O título referente a nota ") + q.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString() +
               QStringLiteral(" não esta relacionado a nenhum banco!"));
    if (q.FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).IsNull())
        Recusa(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
}

// Opened once per run, before the loop, from the first row. The parameters go by CODIGO_EMPRESA,
// but the beneficiary's data go by EMPRESA_LOCAL. Each query is closed before its parameter
// changes so that Open fetches the new company's row.
void TF_eDocImpressaoBoleto::AbrirParametrosEmpresa()
{
    TQuery& q = *Q_Impressao_Boleto_Laser;
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    Q_ParametrosFinanceiro->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).Value = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA")).Value = q.FieldByName(QStringLiteral("EMPRESA_LOCAL")).Value();
    Q_DadosCedente->Open();
}

// Sets the per-title state for the current row; PreencherBoleto runs after it. The order counts:
// the nosso número is assigned first, then the bank and account that govern its range are chosen,
// the charge parameters are opened for that account, the range is checked, and a fresh engine
// title is made last to receive the settings.
void TF_eDocImpressaoBoleto::IniciarTituloDaLinha()
{
    TQuery& q = *Q_Impressao_Boleto_Laser;
    Seq_Titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    Codigo_Banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    Banco_Correspondente = q.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value();
    conta_correspondente = q.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value();
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value = q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value = conta_correspondente;
    Q_AgenciaBoleto->Open();

    NumeroBoletoTitulo = GerarNossoNumero();

    const bool temCorrespondente = !Banco_Correspondente.isNull() && !Banco_Correspondente.toString().isEmpty();
    // The correspondent bank governs the number when there is one. Its account is used only if it
    // is also filled in: with correspondent 237 and account 55 the pair is 237 and 55, but with no
    // correspondent account it is 237 and the title's own or default account.
    banco_NN = temCorrespondente ? Banco_Correspondente.toDouble() : Codigo_Banco;
    sequencial_conta = temCorrespondente && !conta_correspondente.isNull() ? conta_correspondente.toDouble()
                                                                         : q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsFloat();
    // Must follow the choice of sequencial_conta, which it uses as a key.
    AbrirParametrosCobranca();
    VerificarFaixaNossoNumero(banco_NN, sequencial_conta);

    NovoBolBoleto();
    // No parameter row for this company, account and species means print type 0.
    bolBoleto->TipoImpressaoBoleto = Q_ParametrosCobranca->IsEmpty() ? 0 : Q_ParametrosCobranca->FieldByName(QStringLiteral("IMPRIME_BOLETO")).AsInteger();
    // The COM component takes Caixa's nosso número without its first character.
    if (q.FieldByName(QStringLiteral("UTILIZA_COBREBEMX")).AsInteger() == 1 && int(Codigo_Banco) == 104)
        NumeroBoletoTitulo.remove(0, 1);
}

// Reads sequencial_conta, so that member has to be set for the current title first. The result may
// be empty, and readers have to allow for that.
void TF_eDocImpressaoBoleto::AbrirParametrosCobranca()
{
    TQuery& r = *Q_Impressao_Boleto_Laser;
    Q_ParametrosCobranca->Close();
    Q_ParametrosCobranca->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = r.FieldByName(QStringLiteral("EMPRESA_LOCAL")).Value();
    Q_ParametrosCobranca->ParamByName(QStringLiteral("SEQUENCIAL_CONTA")).SetAsFloat(sequencial_conta);
    Q_ParametrosCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value = r.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    Q_ParametrosCobranca->Open();
}

// Processes the selected titles one after another. The result is false as soon as one title fails,
// yet the run goes on, so some boletos may be stored even then: BoletosGravados lists them and
// MotivosNaoGerados gives the reasons recorded. Titles are handled independently, apart from the
// print decision, which is carried across the loop. An exception ends the run, while titles
// completed before it have already gone through GravarBoletoGerado.
bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                                         const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel,
                                         bool SomenteGerado)
{
    bool result = true;
    QStringList Boletos;
    QStringList mensagens;
    // A title can switch this on or off, so the last one that does so decides.
    bool imprimirNoFim = false;
    BoletosGravados.clear();
    MotivosNaoGerados.clear();
    const auto semEmail = [this](double titulo) {
        MotivosNaoGerados << QStringLiteral("Título %1: o boleto foi gravado, mas o e-mail dele não foi colocado na fila. Confira o e-mail"
                                            " financeiro do cliente e o remetente dos parâmetros de notificação e envie o boleto de novo.")
                                 .arg(titulo, 0, 'f', 0);
    };
    ArquivoMesclado.clear();

    TQuery& q = *Q_Impressao_Boleto_Laser;
    q.Close();
    // Starts again from the saved text; otherwise a second run on the same form would append a
    // second ORDER BY.
    q.SetSQLText(sql_boleto_laser);
    VDivergenciaHomologacao = false;
    AlternaBlocoSQL(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    // Origin "A" selects by the invoices in key list 9, any other origin by the title keys in list
    // 10. With both blocks off, the query would return every open title of a collection species.
    // The leading space of the ORDER BY separates it from the alias that ends the text.
    if (Origem == u"A") {
        AlternaBlocoSQL(q, {QStringLiteral("CRITERIO-01")}, true);
        q.AddSQL(QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber "));
    } else {
        AlternaBlocoSQL(q, {QStringLiteral("CRITERIO-00")}, true);
        q.AddSQL(QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    }
    q.ParamByName(QStringLiteral("DATA_BASE")).Value = DataBase;
    q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(OpcaoValor);
    q.Open();

    // A first title with a supplier authorisation code skips the bank and account checks.
    ConferirPrimeiraLinha(q.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty());
    // The merge is qpdf, linked into the platform: there is no library to register.
    AbrirParametrosEmpresa();

    for (q.First(); !q.Eof(); q.Next()) {
        // One title that is not approved stops the whole run, not just itself. A null status
        // counts as approved, through the NVL in the selection. Runs for the typeable line alone
        // are exempt.
        if (q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() != u"A" && !SomenteLinhaDigitavel)
            Recusa(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"));
        const double seq = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();

        TCondicaoTitulo c;
        c.Origem = Origem;
        c.Operacao = Operacao;
        c.Regerar = regerar;
        c.Enviar = Enviar;
        c.SomenteGerado = SomenteGerado;
        // Asked before anything is generated for this title, so it reflects boletos of earlier
        // runs.
        c.ExisteBoleto = ExisteBoletoGerado(seq);
        c.CodigoFornecedor = !q.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty();
        c.NaoEmiteFaturamento = q.FieldByName(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")).AsInteger() == 1;
        c.EnviaApenasSeNaoExistir = FEnviaBoletoApenasSeNaoExistir;
        const TDecisaoTitulo d = DecidirTitulo(c);
        bool listar = d.Listar;
        if (d.Impressao == TAcaoImpressao::Liga)
            imprimirNoFim = true;
        else if (d.Impressao == TAcaoImpressao::Desliga)
            imprimirNoFim = false;

        // These values are handed to the homologation check further down; left over from the
        // previous title, they would be compared against the wrong account.
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();

        QString caminho;
        bool gerar = d.Gerar;
        // Without an effective regeneration the stored file is fetched, even if it is then not
        // listed. The condition is the negation of the regerar rule in DecidirTitulo, and the two
        // have to stay in step.
        if (!(c.Regerar && !c.CodigoFornecedor)) {
            caminho = carregarBoleto(seq);
            // A resend whose e-mail fails also switches printing off. ReenviarGravado implies a
            // stored boleto, so such a title was not due for generation anyway.
            if (d.ReenviarGravado && !GerarNotificacaoEnvioBoleto(seq, d.EnviarEmail)) {
                imprimirNoFim = false;
                result = false;
                gerar = false;
            }
            if (c.ExisteBoleto && caminho.isEmpty())
                result = false;  // a stored boleto that cannot be read back is not served
        }

        if (gerar) {
            caminho.clear();
            // An account whose digits disagree with its bank's rule would print a payee the
            // bank cannot find: the title gets no boleto and no nosso número, and says why.
            if (const QString digitos = DivergenciaDigitosDaConta(); !digitos.isEmpty()) {
                result = false;
                MotivosNaoGerados << QStringLiteral("Título %1: boleto não gerado: %2").arg(seq, 0, 'f', 0).arg(digitos);
                // Skips the rest of the loop body, so the title reaches neither BoletosGravados
                // nor the print list; q.Next() still runs. The other refusals below leave the same
                // way.
                continue;
            }
            IniciarTituloDaLinha();
            // The component path ends here for the title: no PDF is stored and nothing is added to
            // BoletosGravados. An abort is passed on and ends the run, while another Exception
            // costs only this title.
            if (q.FieldByName(QStringLiteral("UTILIZA_COBREBEMX")).AsInteger() == 1) {
                // Through the account's boleto component; the run goes on with the next title, and
                // a title the component could not print is reported, never passed over in silence.
                try {
                    ImprimirBoletoCobreBemX(OpcaoValor);
                } catch (const EAbort&) {
                    throw;
                } catch (const Exception& e) {
                    result = false;
                    MotivosNaoGerados << QStringLiteral("Título %1: o boleto não foi impresso pelo componente de boletos da conta: %2")
                                             .arg(seq, 0, 'f', 0)
                                             .arg(e.Message);
                }
                continue;
            }

            // Needs the state from IniciarTituloDaLinha. The returned value holds the typeable
            // line, the payment place and the instruction lines, which are stored next to the PDF
            // later on.
            const TSaidaMapeamento saida = PreencherBoleto(OpcaoValor);

            // Homologation: the settings of the account and species must be the approved ones.
            TEntradaHomologacao h;
            // The check borrows the live query, so it sees the current row.
            h.Boleto = &q;
            h.ParametrosFinanceiro = Q_ParametrosFinanceiro.get();
            h.ParametrosReceber = Q_Parametros.get();
            h.DadosAgencia = V_DadosAgenciaBoleto;
            h.PostoAgencia = V_PostoAgencia;
            h.Observacao = V_ObservacaoBoleto;
            h.Lote = ImpressaoBoletoPelaTelaTituloReceber;
            VerificarContaEmHomologacao(h);
            // A batch records the reason and goes on with the next title. Outside a batch the user
            // gets the message and, where a window can be shown, the list of differences, and the
            // run is then aborted.
            if (ExisteDivergenciaHomologacao()) {
                VDivergenciaHomologacao = true;
                result = false;
                // Without a window the run names the title and what changed, as the preview would.
                MotivosNaoGerados << QStringLiteral("Título %1: boleto não gerado: chave inválida, a parametrização homologada da conta foi "
                                                    "alterada (%2).")
                                         .arg(seq, 0, 'f', 0)
                                         .arg(TextosDivergenciaHomologacao().join(QStringLiteral("; ")));
                // In a batch the receivables list previews the divergences once, after the batch.
                if (!ImpressaoBoletoPelaTelaTituloReceber) {
                    MessageDlg(QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"),
                               mtError, TMsgDlgButtons(mbOK));
                    // What changed, for the user to see; a run without a screen has the message alone.
                    if (ShowModalAvailable()) {
                        TF_Rel_DivergenciaHomologacao divergencias(this);
                        divergencias.Pr_ImprimeDivergenciaHomologacao();
                    }
                    Abort();
                }
                continue;
            }

            // Comes after the homologation check, so no PIX charge is requested for a title that
            // is going to be refused.
            PreencherPix();
            if (bolBoleto->EmissaoQrCode.Gerar == 1) {
                const TQrCodePIX& pix = bolBoleto->GerarLocationPix();
                // Both the code and the location id are required, because a boleto with only one
                // of them could not be stored as a complete PIX. The bank's own error text is
                // preferred for the reason, with a general one when it is blank.
                if (pix.QrCode.trimmed().isEmpty() || pix.idLocation.trimmed().isEmpty()) {
                    result = false;  // no PDF for this title: the run is not a full success
                    MotivosNaoGerados << QStringLiteral("Título %1: boleto não gerado porque o PIX não foi emitido: %2")
                                             .arg(seq, 0, 'f', 0)
                                             .arg(pix.Erro.trimmed().isEmpty()
                                                      ? QStringLiteral("o banco %1 não devolveu a localização do PIX (só o Itaú, 341, "
                                                                       "tem interface PIX configurada).").arg(int(Codigo_Banco))
                                                      : pix.Erro.trimmed());
                    continue;
                }
            }
            // An optional hook, called when the title is filled and its PIX issued but before the
            // PDF exists, so changes made in it appear in the document.
            if (AoPreencherBoleto)
                AoPreencherBoleto(*bolBoleto);

            try {
                // The order is PDF, store, record the path, then e-mail. A path enters
                // BoletosGravados only once it is stored, and a failed e-mail does not undo the
                // stored boleto. Without PIX, empty texts are stored in the PIX columns.
                caminho = bolBoleto->GerarPDF(QStringLiteral("X"), Origem, mensagens);
                const bool pix = bolBoleto->EmissaoQrCode.Gerar == 1;
                GravarBoletoGerado(caminho, Origem, pix ? bolBoleto->EmissaoQrCode.ChavePIX : QString(),
                                   pix ? bolBoleto->QRCodePix.IdTX : QString(), pix ? bolBoleto->QRCodePix.Location : QString(),
                                   pix ? bolBoleto->QRCodePix.idLocation : QString(), pix ? bolBoleto->QRCodePix.QrCode : QString(),
                                   mensagens, saida, Justificativa, q.FieldByName(QStringLiteral("VALOR")).Value(), seq);
                BoletosGravados << caminho;
                // A boleto stored without its e-mail is no full success: the caller says which.
                if (Origem != u"A") {
                    // For other origins the e-mail is given the path just generated; for origin
                    // "A" it goes by the title key, and a failure there also cancels the printing
                    // at the end.
                    if (!GerarNotificacaoEnvioBoleto(seq, caminho, d.EnviarEmail)) {
                        semEmail(seq);
                        result = false;
                    }
                } else if (!GerarNotificacaoEnvioBoleto(seq, d.EnviarEmail)) {
                    semEmail(seq);
                    imprimirNoFim = false;
                    result = false;
                }
            } catch (...) {
                result = false;
                throw;
            }
        }
        if (!gerar && SomenteGerado && !c.ExisteBoleto)
            listar = false;
        // This list is for printing and may include stored boletos that were only fetched again,
        // whereas BoletosGravados holds those made in this run.
        if (listar)
            Boletos << caminho;
    }

    if (imprimirNoFim)
        result = ImprimeBoletosGerados(Boletos) && result;
    return result;
}

// Stores the finished PDF either on a PEFIN item or as a new boleto of the title. The file is read
// and checked before the transaction opens, so an unreadable or empty PDF leaves the database
// untouched.
void TF_eDocImpressaoBoleto::GravarBoletoGerado(const QString& caminho, const QString& Origem, const QString& chavePix, const QString& idTx,
                                                const QString& location, const QString& idLocation, const QString& copiaCola,
                                                const QStringList& mensagens, const TSaidaMapeamento& saida,
                                                const QString& Justificativa, const QVariant& valor, double seq)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o PDF do boleto \"%1\": %2").arg(caminho, f.errorString()));
    const QByteArray pdf = f.readAll();
    if (pdf.isEmpty())
        throw Exception(QStringLiteral("O PDF do boleto \"%1\" está vazio.").arg(caminho));
    const QString nome = QFileInfo(caminho).fileName();
    const QStringList& l = saida.LinhasInstrucao;

    TDatabase& db = *Q_Impressao_Boleto_Laser->Database();
    TTransactionGuard guarda(db);
    // With a PEFIN item set, the boleto belongs to that item alone: its row is updated, and
    // neither the title nor its boleto table is written.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        auto u = TQuery::Consulta(QStringLiteral(
            "UPDATE KORVU_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO, NOME_ARQUIVO = :NOME, LINHA_DIGITAVEL = :LINHA,"
            " LINHA_INSTRUCAO_1 = :L1, LINHA_INSTRUCAO_2 = :L2, LINHA_INSTRUCAO_3 = :L3, LINHA_INSTRUCAO_4 = :L4, LINHA_INSTRUCAO_5 = :L5,"
            " LINHA_INSTRUCAO_6 = :L6, LINHA_INSTRUCAO_7 = :L7, LINHA_INSTRUCAO_8 = :L8, LOCAL_PAGAMENTO = :LOCAL"
            " WHERE ID_SERASA_PEFIN_ITEM = :ID"));
        u->ParamByName(QStringLiteral("BOLETO")).Value = pdf;
        u->ParamByName(QStringLiteral("NOME")).SetAsString(nome);
        u->ParamByName(QStringLiteral("LINHA")).SetAsString(saida.LinhaDigitavel);
        // value(i) gives an empty text past the end of the list, so three instruction lines fill
        // L1 to L3 and blank L4 to L8. Lines after the eighth are not stored.
        for (int i = 0; i < 8; ++i)
            u->ParamByName(QStringLiteral("L%1").arg(i + 1)).SetAsString(l.value(i));
        u->ParamByName(QStringLiteral("LOCAL")).SetAsString(saida.LocalPagamento);
        u->ParamByName(QStringLiteral("ID")).SetAsFloat(ID_SERASA_PEFIN_ITEM);
        u->ExecSQL();
        // An UPDATE that matches no row is not an error to the database, so the count is checked;
        // throwing before Commit keeps the loss from passing as success.
        if (u->RowsAffected() != 1)
            throw Exception(QStringLiteral("O item PEFIN %1 não existe: o boleto não foi gravado.").arg(QString::number(ID_SERASA_PEFIN_ITEM, 'f', 0)));
        guarda.Commit();
        return;
    }
    // Each generation adds a row with a new key and leaves earlier boletos of the title in place,
    // so a regenerated title has several.
    auto ins = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,"
        " USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4,"
        " LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA, QR_CODE_COPIA_COLA,"
        " QR_CODE_ID_LOCATION, QR_CODE_LOCATION, QR_CODE_ID_TX, QR_CODE_CHAVE_PIX)"
        " VALUES (KORVU_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQ, :NOME, :BOLETO, USER, SYSDATE, :ORIGEM, :VALOR, :L1, :L2, :L3, :L4, :L5, :L6,"
        " :L7, :L8, :MENSAGEM, :JUSTIFICATIVA, :COPIA_COLA, :ID_LOCATION, :LOCATION, :ID_TX, :CHAVE_PIX)"));
    ins->ParamByName(QStringLiteral("SEQ")).SetAsFloat(seq);
    ins->ParamByName(QStringLiteral("NOME")).SetAsString(nome);
    ins->ParamByName(QStringLiteral("BOLETO")).Value = pdf;
    ins->ParamByName(QStringLiteral("ORIGEM")).SetAsString(Origem);
    // Passed as the raw field value, so it is the amount picked by OpcaoValor for this run, not
    // necessarily the face value.
    ins->ParamByName(QStringLiteral("VALOR")).Value = valor;
    for (int i = 0; i < 8; ++i)
        ins->ParamByName(QStringLiteral("L%1").arg(i + 1)).SetAsString(l.value(i));
    ins->ParamByName(QStringLiteral("MENSAGEM")).SetAsString(mensagens.join(QStringLiteral("\r\n")));
    ins->ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(Justificativa);
    ins->ParamByName(QStringLiteral("COPIA_COLA")).SetAsString(copiaCola);
    ins->ParamByName(QStringLiteral("ID_LOCATION")).SetAsString(idLocation);
    ins->ParamByName(QStringLiteral("LOCATION")).SetAsString(location);
    ins->ParamByName(QStringLiteral("ID_TX")).SetAsString(idTx);
    ins->ParamByName(QStringLiteral("CHAVE_PIX")).SetAsString(chavePix);
    ins->ExecSQL();
    // The title carries the data of its latest boleto. The PIX columns are written even when
    // empty, so a title regenerated without PIX does not keep the QR code of its previous boleto.
    auto upd = TQuery::Consulta(QStringLiteral(
        "UPDATE KORVU_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA, QR_CODE_COPIA_COLA = :COPIA_COLA,"
        " QR_CODE_ID_LOCATION = :ID_LOCATION, QR_CODE_LOCATION = :LOCATION, QR_CODE_ID_TX = :ID_TX, QR_CODE_CHAVE_PIX = :CHAVE_PIX"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ"));
    upd->ParamByName(QStringLiteral("LINHA")).SetAsString(saida.LinhaDigitavel);
    upd->ParamByName(QStringLiteral("COPIA_COLA")).SetAsString(copiaCola);
    upd->ParamByName(QStringLiteral("ID_LOCATION")).SetAsString(idLocation);
    upd->ParamByName(QStringLiteral("LOCATION")).SetAsString(location);
    upd->ParamByName(QStringLiteral("ID_TX")).SetAsString(idTx);
    upd->ParamByName(QStringLiteral("CHAVE_PIX")).SetAsString(chavePix);
    upd->ParamByName(QStringLiteral("SEQ")).SetAsFloat(seq);
    upd->ExecSQL();
    // One commit covers the insert and the update, so the title's typeable line and PIX data
    // cannot get out of step with the newest stored PDF.
    guarda.Commit();
}
