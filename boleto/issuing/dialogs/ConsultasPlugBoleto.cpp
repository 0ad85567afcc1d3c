/*
 * Builds the SQL behind registering a boleto and asking for its PDF, and hands each query back
 * with its parameters still to be bound by the caller. The registration query wraps the boleto
 * selection it is given, so that amounts and payer data come from the same rules as the printed
 * boleto, and joins what only registration needs. All three rely on Oracle functions such as NVL.
 */
#include "boleto/issuing/dialogs/ConsultasPlugBoleto.h"

#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

namespace {

}  // namespace

// The inner join on PARAMETROS_COBRANCA with type 'P' makes an unregistrable title return no row,
// while carteira, bank and approval are left joins whose absence only gives nulls. The
// correspondent account, when the title has one, replaces the default account in both account
// joins. The bank code is padded to three digits: 1 becomes '0001', cut from position 2 to '001';
// 341 becomes '000341', cut from position 4 to '341'. The fine code is 0 without a fine, 2 when
// the configuration says METODO_A and 1 otherwise, also when nothing is configured.
std::unique_ptr<TQuery> NovaConsultaParametrosPlugBoleto(const QString& selecaoBoleto)
{
    // The registration columns over the title's row of the boleto selection (the same columns
    // and rules the engine's boleto is filled from).
    auto q = TQuery::Consulta(
        QStringLiteral(
            "/*PRG# 9070*/ SELECT L.SEQUENCIAL_TITULO_RECEBER, L.DATA_EMISSAO, L.NUMERO_TITULO_BANCO, L.DESCONTO, L.DATA_DESCONTO,"
            " TR.ID_INTEGRACAO_PLUGBOLETO, L.NUMERO_TITULO, L.DATA_VENCIMENTO, L.VALOR, L.NOME_CLIENTE, L.CNPJ_CLIENTE,"
            " L.ENDERECO, L.BAIRRO, L.CEP, L.CIDADE, L.UF, 'Brasil' AS SacadoEnderecoPais,"
            // The payer's fields are the payer's: its financial e-mail (not the company's), no
            // complement (the customer register keeps none; the assignor's CEP and city were sent).
            " CAST(NULL AS VARCHAR(60)) AS COMPLEMENTO_SACADO,"
            " (SELECT M.EMAIL FROM KORVU_VEN.ENTIDADE_EMAIL M WHERE M.ID_ENTIDADE_EMAIL = (SELECT MIN(M2.ID_ENTIDADE_EMAIL)"
            "   FROM KORVU_VEN.ENTIDADE_EMAIL M2 WHERE M2.ID_ENTIDADE = L.ID_ENTIDADE AND M2.TIPO_MAIL = 'FI')) AS EMAIL_SACADO,"
            " L.CNPJ,"
            " SUBSTR('000' || L.CODIGO_BANCO, LENGTH('000' || L.CODIGO_BANCO) - 2, 3) AS CODIGO_BANCO,"
            " L.LOCAL_PAGAMENTO, L.ACEITE_COBRANCA, L.SEQ_CONTA_CORRENTE_DEFAULT, L.CONTA_CORRENTE_DEFAULT,"
            " L.DIGITO_CONTA_CORRENTE_DEFAULT, NVL(CCB.TIPO_IMPRESSAO_PLUGBOLETO, 0) AS TIPO_IMPRESSAO_PLUGBOLETO,"
            " L.ID_ESPECIE_COBRANCA, E.ID_CONVENIO_PLUGBOLETO, L.MULTA, CA.CODIGO_PROTESTO, L.DIAS_PROTESTO, L.DESCONTO_ABATIMENTO, L.VALOR_MULTA,"
            " 'true' AS hibrido, HB.HOMOLOGADO AS conta_homologada,"
            " PC.CERTIFICADO_BOLETO_VENCIMENTO AS certificado_boleto_vencimento,"
            " PC.CERTIFICADO_BOLETO_DIAS_AVISO AS certificado_boleto_dias_aviso,"
            " CASE WHEN CA.ESPECIE_BOLETO = 'DM' THEN '01' ELSE '99' END AS TituloDocEspecie,"
            " CASE WHEN NVL(L.MULTA, 0) = 0 THEN 0"
            "      WHEN NVL((SELECT MAX(CALCULO_MULTA) FROM KORVU.CONFIG_KORVU), ' ') <> 'METODO_A' THEN 1 ELSE 2 END AS TituloCodigoMulta,"
            " CASE WHEN NVL(L.MULTA, 0) = 0 THEN NULL ELSE TR.DATA_VENCIMENTO END AS TituloDataMulta"
            " FROM (%1) L"
            " JOIN KORVU_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = L.SEQUENCIAL_TITULO_RECEBER"
            " JOIN KORVU_FIN.PARAMETROS_COBRANCA PC ON PC.SEQUENCIAL_CONTA = NVL(TR.SEQ_CONTA_CORRESPONDENTE, L.SEQ_CONTA_CORRENTE_DEFAULT)"
            "  AND PC.ID_ESPECIE_COBRANCA = L.ID_ESPECIE_COBRANCA AND PC.TIPO_COBRANCA_CONTA = 'P'"
            " JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = L.ID_ESPECIE_COBRANCA"
            " LEFT JOIN KORVU_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA"
            " LEFT JOIN KORVU_FIN.BANCO BB ON BB.CODIGO_BANCO = L.CODIGO_BANCO"
            " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CCB ON CCB.SEQUENCIAL_CONTA_CORRENTE = BB.SEQUENCIAL_CONTA_CORRENTE"
            " LEFT JOIN KORVU_FIN.HOMOLOGACAO_BOLETO HB ON HB.ID_ESPECIE_COBRANCA = L.ID_ESPECIE_COBRANCA"
            "  AND HB.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, L.SEQ_CONTA_CORRENTE_DEFAULT)"
            " WHERE L.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER")
            .arg(AlternaBlocoSQL(selecaoBoleto, {QStringLiteral("CRITERIO-00")}, true)));
    // Expressions carry no column type: the dates are declared so that they go out as dates.
    for (const char* data : {"DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_DESCONTO", "TituloDataMulta", "certificado_boleto_vencimento"})
        q->DefineField(QLatin1String(data), ftDate);
    // The selection's own parameters remain inside the wrapped text, so the caller binds them
    // along with :TITULO_RECEBER before opening.
    return q;
}

// Selecting two subqueries from DUAL gives one row even when neither account nor bank has a text;
// the column is then null. An account that uses its own observation but left it empty also falls
// back to the bank's.
std::unique_ptr<TQuery> NovaConsultaObsBanco()
{
    return TQuery::Consulta(QStringLiteral(
        "SELECT NVL((SELECT CC.OBSERVACAO_BOLETO FROM KORVU_FIN.CONTA_CORRENTE CC WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"
        " AND CC.UTILIZA_OBSERVACAO_BOLETO = 1), (SELECT B.OBSERVACAO_BOLETO FROM KORVU_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO))"
        " AS OBSERVACAO_BOLETO FROM DUAL"));
}

// The left joins keep the title's row when account, company or approval is missing, so those
// columns can be null. The CNPJ follows the collecting account, the correspondent one first, and
// may differ from that of the title's company. The approval must match both the account and the
// species.
std::unique_ptr<TQuery> NovaConsultaSolicitaPlugBoleto()
{
    return TQuery::Consulta(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, EMP.CNPJ AS CNPJ, HB.HOMOLOGADO AS conta_homologada"
        " FROM KORVU_FIN.TITULO_RECEBER T"
        " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)"
        " LEFT JOIN KORVU_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = CT.CODIGO_EMPRESA"
        " LEFT JOIN KORVU_FIN.HOMOLOGACAO_BOLETO HB ON HB.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        "  AND HB.SEQUENCIAL_CONTA_CORRENTE = CT.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"));
}

// Names both causes together, because an empty result does not tell which of them applied.
QString MensagemTituloSemRegistro()
{
    return QStringLiteral("Atenção! O título não pode ser registrado: ele está baixado ou a conta de cobrança e a espécie"
                          " de cobrança não têm parâmetros de cobrança registrada.");
}
