#pragma once
// The one check of each payment item a return file answers, before its answer goes into the
// review to be applied: that its payment was sent to the bank (and not cancelled), that it is of
// the account the file is the return of, and that no earlier return answered it otherwise. A
// record that fails is still shown in the review, with its reason, and is never applied.

#include <QDate>
#include <QString>
#include <QVariant>

namespace Retorno {

struct TIdentificacaoArquivo;

// What the database holds of the item (or transfer) a record names.
struct TEstadoItem {
    bool Existe = false;
    QVariant SequencialTituloPagar;
    QVariant IdModalidade;
    QVariant IdTransferencia;
    qint64 Pagamento = 0;
    QString SituacaoPagamento;  // of KORVU_FIN.PAGAMENTO_ELETRONICO: 'A' being prepared, 'E' sent
    qint64 Conta = 0;           // the paying account of the payment
    QString NomeConta;
    QString Retorno;            // 'O' answered, 'A' scheduled (a later confirmation answers it)
    QString SituacaoRetorno;    // the answer recorded: PAGO, AGENDADO, REJEITADO
    QDate DataRetorno;
};

// A record's answer, as its review row carries it.
enum class TResposta { Nenhuma, Paga, Agendada, Rejeitada };
TResposta RespostaDaRevisao(const QString& situacao, int agendamento);
TResposta RespostaRegistrada(const QString& situacaoRetorno);
QString NomeResposta(TResposta r);  // "pago", "agendado", "rejeitado", "sem resultado"

// Two answers of one item disagree when one pays or schedules it and the other rejects it; a
// scheduling and a payment are steps of the same answer, and a record without an outcome says
// nothing.
bool RespostasDivergem(TResposta a, TResposta b);

// Whether the item's payment may take a return's answer: the refusal's text, or empty.
QString RecusaDoPagamento(const TEstadoItem& item);

// The check of an item the file answers with `resposta`: its payment, the file's account, and
// the answer an earlier return recorded. The refusal's text, or empty when it may be applied.
QString RecusaDoItem(const TEstadoItem& item, const TIdentificacaoArquivo& arquivo, TResposta resposta);

// The refusal of an item the file answers twice, and differently (at lines `linha` and `outra`).
QString RecusaDuplicado(int linha, TResposta resposta, int outra, TResposta outraResposta);

// Whether an item an earlier return answered is told something new: its answer was recorded and
// this one disagrees with it.
bool RespostaAlteraItem(const TEstadoItem& item, TResposta resposta);

}  // namespace Retorno
