/*
 * Builds the queries of the duplicata-printing form and keeps the chosen shipment in one of them.
 * The constructor creates the query objects, points them all at one database and fills in most of
 * their SQL; both duplicata selects share one text and differ only in the condition. The shipment
 * is held as the single row of Q_Romaneio, which is open from construction on.
 */
#include "host/forms/U_Impressao_Duplicata.h"

#include "platform/data/TQuery.h"

namespace {

// The invoices' duplicatas: one row per title of an invoice; the module adds the invoice filter.
QString selectDuplicatas(const QString& condicao)
{
    // The text ends at WHERE, so condicao must be a complete, non-empty expression. The inner
    // joins drop titles without an invoice link or a client.
    return QStringLiteral(
               "/*PRG #4120*/\n"
               "SELECT nf.nota_saida, t.valor, t.numero_titulo, t.data_emissao, t.data_vencimento,\n"
               "       c.razao_social, c.endereco || ' ' || NVL(c.numero, '') endereco, c.cidade descricao, c.uf, c.cep,\n"
               "       c.cgc, c.inscricao_estadual, t.sequencial_titulo_receber\n"
               "  FROM KORVU_MAT.NOTA_SAIDA nf\n"
               "  JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
               "  JOIN KORVU_FIN.TITULO_RECEBER t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
               "  JOIN KORVU_FIN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente\n"
               " WHERE ")
        + condicao;
}

}  // namespace

TF_Impressao_Duplicata::TF_Impressao_Duplicata(QWidget* parent, const QString& databaseName)
    : QDialog(parent)
{
    Q_Duplicata = new TQuery(this);
    Q_Romaneio = new TQuery(this);
    Q_QuantidadeRomaneio = new TQuery(this);
    Q_DuplicataAlternativa = new TQuery(this);
    Q_Observacao = new TQuery(this);
    setWindowTitle(QStringLiteral("Impressão de Duplicatas"));
    for (TQuery* q : {Q_Duplicata, Q_Romaneio, Q_QuantidadeRomaneio, Q_DuplicataAlternativa, Q_Observacao})
        q->DatabaseName = databaseName;
    // Kept as text only: Q_Duplicata gets no SQL in this constructor.
    SQLDuplicata = selectDuplicatas(QStringLiteral("t.situacao_duplicata IN ('G', 'I')"));
    Q_DuplicataAlternativa->SetSQLText(selectDuplicatas(QStringLiteral("nf.sequencial_romaneio IS NOT NULL")));
    Q_QuantidadeRomaneio->SetSQLText(QStringLiteral(
        "/*PRG #4120*/ SELECT COUNT(*) QUANTIDADE FROM KORVU_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    SelecionaRomaneio(0);
}

TF_Impressao_Duplicata::~TF_Impressao_Duplicata() = default;

void TF_Impressao_Duplicata::SelecionaRomaneio(int sequencialRomaneio)
{
    Q_Romaneio->Close();
    // The number goes into the text itself, so there is no parameter to bind: 15 gives "SELECT 15
    // SEQUENCIAL_ROMANEIO FROM KORVU.DUAL".
    Q_Romaneio->SetSQLText(QStringLiteral("/*PRG #4120*/ SELECT %1 SEQUENCIAL_ROMANEIO FROM KORVU.DUAL").arg(sequencialRomaneio));
    Q_Romaneio->Open();
}
