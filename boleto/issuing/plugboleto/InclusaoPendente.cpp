/*
 * Keeps the per-title mark that a registration was sent, and asks the user before a marked title
 * is sent again. Setting and clearing share one UPDATE, while the reader returns the mark together
 * with the stored identifier, so a caller can tell a finished registration from an interrupted
 * one. The confirmation writes nothing to the database; it only returns the decision.
 */
#include "boleto/issuing/plugboleto/InclusaoPendente.h"

#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

// `valor` goes into the statement as SQL text because SYSDATE and NULL are expressions that cannot
// be bound as values. It must therefore stay a constant of this file; the title goes in as a
// parameter.
void AtualizaMarca(double titulo, const QString& valor)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET INCLUSAO_PLUGBOLETO = %1"
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER")
                      .arg(valor));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo);
    q->ExecSQL();
}

}  // namespace

TEstadoRegistroTitulo LerEstadoRegistroTitulo(double titulo)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO, INCLUSAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER"
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo);
    q->Open();
    TEstadoRegistroTitulo e;
    // An unknown title gives the same state as one never sent: empty identifier and invalid date.
    if (q->IsEmpty())
        return e;
    e.IdIntegracao = q->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString().trimmed();
    // A null column leaves the date invalid, which means no inclusion is pending.
    if (!q->FieldByName(QStringLiteral("INCLUSAO_PLUGBOLETO")).IsNull())
        e.InclusaoEnviada = q->FieldByName(QStringLiteral("INCLUSAO_PLUGBOLETO")).AsDateTime();
    return e;
}

void MarcarInclusaoEnviada(double titulo) { AtualizaMarca(titulo, QStringLiteral("SYSDATE")); }

void DesmarcarInclusaoEnviada(double titulo) { AtualizaMarca(titulo, QStringLiteral("NULL")); }

bool ConfirmaNovaInclusao(const QString& nossoNumero, double titulo, const QDateTime& enviada, QString* erro)
{
    const QString quando = enviada.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString pergunta =
        QStringLiteral("Atenção! A inclusão do boleto %1 (título %2) foi enviada ao serviço de registro em %3 e a resposta não foi"
                       " gravada (o envio foi interrompido). O serviço pode já ter registrado este boleto: confira no serviço"
                       " antes de enviar de novo.\n\nEnviar a inclusão outra vez?")
            .arg(nossoNumero, QString::number(titulo, 'f', 0), quando);
    // No is the default button, and any result other than mrYes counts as a refusal.
    if (MessageDlg(pergunta, mtConfirmation, mbYesNo, 0, mbNo) == mrYes)
        return true;
    if (erro)
        *erro = QStringLiteral("Boleto %1 não enviado: a inclusão enviada em %2 não teve a resposta gravada. Confira no serviço de"
                               " registro se o boleto já está registrado e confirme o novo envio.")
                    .arg(nossoNumero, quando);
    return false;
}
