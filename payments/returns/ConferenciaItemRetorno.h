#pragma once
// The one check of each payment item a return file answers, before its answer goes into the
// review to be applied: that it is of the account the file is the return of, and that the item
// may take the answer, which its life cycle (shared/CicloItemPagamento) decides: a payment never
// sent has no answer from the bank, and an answer an earlier return recorded is not changed by
// another. A record that fails is still shown in the review, with its reason, and is never applied.

#include "shared/CicloItemPagamento.h"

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
    qint64 Item = 0;            // SEQUENCIAL_ITEM_PAGAMENTO, or the transfer's ID_ITEM_PAGAMENTO_TRANSF
    qint64 Pagamento = 0;
    QString SituacaoPagamento;  // of KORVU_FIN.PAGAMENTO_ELETRONICO: 'A' being prepared, 'E' sent
    qint64 Conta = 0;           // the paying account of the payment
    QString NomeConta;
    QString Retorno;            // 'O' answered, 'A' scheduled (a later confirmation answers it)
    QString SituacaoRetorno;    // the answer recorded: PAGO, AGENDADO, REJEITADO
    QString NumeroTitulo;       // of the item's payable, to name it

    // The item as its life cycle reads it.
    CicloItemPagamento::TItem Ciclo() const;
};

// A record's answer, as its review row carries it.
enum class TResposta { Nenhuma, Paga, Agendada, Rejeitada };
TResposta RespostaDaRevisao(const QString& situacao, int agendamento);
QString NomeResposta(TResposta r);  // "pago", "agendado", "rejeitado", "sem resultado"

// Two answers of one item disagree when one pays or schedules it and the other rejects it; a
// scheduling and a payment are steps of the same answer, and a record without an outcome says
// nothing.
bool RespostasDivergem(TResposta a, TResposta b);

// Whether the record tells nothing new of an item a return answered for good (paid or rejected):
// it repeats that answer, or carries none. Such a record is left out of the review.
bool NadaDeNovo(const TEstadoItem& item, TResposta resposta);

// The check of an item the file answers with `resposta`: the file's account, then the item's
// life cycle. The refusal's text, or empty when it may be applied (or repeats what is recorded,
// which processing counts as already registered). A record without an outcome is refused only
// when the item can take no answer at all (its payment never sent).
QString RecusaDoItem(const TEstadoItem& item, const TIdentificacaoArquivo& arquivo, TResposta resposta);

// The refusal of an item the file answers twice, and differently (at lines `linha` and `outra`).
QString RecusaDuplicado(int linha, TResposta resposta, int outra, TResposta outraResposta);

}  // namespace Retorno
