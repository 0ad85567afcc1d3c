/*
 * Decides whether a receivable or payable title may be deleted, and removes the rows that go with
 * it. The refusal gathers its reasons in one list, first the settlement date on the title's own
 * row, then a count in the tables of its register; an empty list becomes an empty text. The delete
 * of dependents repeats none of these checks and opens no transaction, so a caller asks for the
 * refusal first and goes on when it is empty.
 */
#include "shared/ExclusaoTitulo.h"

#include "platform/data/TQuery.h"

#include <QDate>
#include <QStringList>
#include <iterator>

namespace {

// The texts are UTF-8 and complete "tem 1 ..." or "tem 2 ...". A table listed here must carry the
// title's key under the same column name as the title's table, because the count filters on it.
struct TPrendeTitulo {
    const char* tabela;
    const char* singular;
    const char* plural;
};

const TPrendeTitulo kPrendeReceber[] = {
    {"KORVU_FIN.RECEBIMENTO_TITULO", "recebimento em conta corrente", "recebimentos em conta corrente"},
    {"KORVU_FIN.RECEBIMENTO_FATURA", "baixa sem movimento bancário", "baixas sem movimento bancário"},
    {"KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE", "cheque recebido", "cheques recebidos"},
};
const TPrendeTitulo kPrendePagar[] = {
    {"KORVU_FIN.PAGAMENTO_TITULO", "pagamento", "pagamentos"},
    {"KORVU_FIN.PAGAMENTO_FATURA", "pagamento sem movimento bancário", "pagamentos sem movimento bancário"},
};

}  // namespace

QString RecusaExclusaoTitulo(TRegistroTitulo registro, const QVariant& chave)
{
    const bool receber = registro == TRegistroTitulo::Receber;
    const QString tabela = receber ? QStringLiteral("KORVU_FIN.TITULO_RECEBER") : QStringLiteral("KORVU_FIN.TITULO_PAGAR");
    const QString coluna = receber ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER") : QStringLiteral("SEQUENCIAL_TITULO_PAGAR");
    QStringList motivos;
    {
        auto q = TQuery::Consulta(QStringLiteral("SELECT DATA_BAIXA FROM %1 WHERE %2 = :CHAVE").arg(tabela, coluna), {{QStringLiteral("CHAVE"), chave}});
        q->Open();
        // A key without a row gives an invalid date and therefore no reason.
        const QDate baixa = q->IsEmpty() ? QDate() : q->FieldByName(QStringLiteral("DATA_BAIXA")).AsDate();
        if (baixa.isValid())
            motivos << (receber ? QStringLiteral("está liquidado desde %1") : QStringLiteral("está pago desde %1"))
                           .arg(baixa.toString(QStringLiteral("dd/MM/yyyy")));
    }
    const auto conta = [&](const TPrendeTitulo* inicio, const TPrendeTitulo* fim) {
        for (const TPrendeTitulo* p = inicio; p != fim; ++p) {
            const qint64 n = TQuery::Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CHAVE").arg(QLatin1String(p->tabela), coluna),
                                           {{QStringLiteral("CHAVE"), chave}})
                                 .toLongLong();
            if (n > 0)
                motivos << QStringLiteral("tem %1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? p->singular : p->plural));
        }
    };
    if (receber)
        conta(std::begin(kPrendeReceber), std::end(kPrendeReceber));
    else
        conta(std::begin(kPrendePagar), std::end(kPrendePagar));
    if (motivos.isEmpty())
        return {};
    // Two reasons read, for example, "tem 1 pagamento e tem 2 pagamentos sem movimento bancário".
    return QStringLiteral("Operação não permitida! O título não pode ser excluído: %1.").arg(motivos.join(QStringLiteral(" e ")));
}

void ExcluiDependentesTitulo(TRegistroTitulo registro, const QVariant& chave)
{
    if (registro != TRegistroTitulo::Pagar)
        return;
    for (const char* tabela : {"KORVU_FIN.TITULO_PAGAR_MODALIDADE", "KORVU_FIN.CUSTO_TITULO_PAGAR"})
        TQuery::Executa(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE").arg(QLatin1String(tabela)), {{QStringLiteral("CHAVE"), chave}});
}
