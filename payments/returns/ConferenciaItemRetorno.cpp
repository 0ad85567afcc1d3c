/*
 * Judges whether the answer a return file gives for an item may be applied, and words the refusal
 * when it may not. ProcessaRetorno turns each review row into a TResposta, compares it with an
 * earlier record of the same item, drops it if it says nothing new, and only then asks
 * RecusaDoItem. The rules on moves themselves stay in CicloItemPagamento, reached through the
 * operation each answer stands for.
 */
#include "payments/returns/ConferenciaItemRetorno.h"

#include "payments/returns/IdentidadeRetorno.h"
#include "shared/CicloVida.h"

namespace Retorno {

namespace {

using CicloItemPagamento::TEstado;
using CicloItemPagamento::TOperacao;

// An answer without outcome also falls to the payment operation, so callers must deal with Nenhuma
// before they ask.
TOperacao operacao(TResposta r)
{
    switch (r) {
    case TResposta::Agendada:
        return CicloItemPagamento::OperacaoDoRetorno(QStringLiteral("AGENDADO"));
    case TResposta::Rejeitada:
        return CicloItemPagamento::OperacaoDoRetorno(QStringLiteral("REJEITADO"));
    case TResposta::Paga:
    case TResposta::Nenhuma:
        break;
    }
    return CicloItemPagamento::OperacaoDoRetorno(QStringLiteral("PAGO"));
}

// The item's refusal of the move in the words of its life cycle; a transfer (no payable's item)
// named as the transfer it is.
QString recusa(const TEstadoItem& item, const CicloItemPagamento::TItem& i, TOperacao op, const QString& oQueFaria)
{
    const QString motivo = CicloItemPagamento::Motivo(i.Estado(), op);
    // An empty reason means the life cycle allows the move, and the empty text carries that on to
    // the caller.
    if (motivo.isEmpty())
        return QString();
    const QString nome = item.IdTransferencia.isNull() ? i.Nome()
                                                       : QStringLiteral("A transferência %1 do pagamento %2").arg(item.Item).arg(item.Pagamento);
    return CicloVida::TextoRecusa(nome, CicloItemPagamento::TextoEstado(i.Estado()), oQueFaria, motivo);
}

// A scheduled item is not answered for good: a later payment or rejection must still reach the
// review.
bool respondidoDeVez(const CicloItemPagamento::TItem& i) { return i.Estado() == TEstado::Pago || i.Estado() == TEstado::Rejeitado; }

}  // namespace

// Null keys become 0 here, and neither the account nor the transfer's id is carried over, so
// checks on those two must read TEstadoItem itself.
CicloItemPagamento::TItem TEstadoItem::Ciclo() const
{
    CicloItemPagamento::TItem i;
    i.Chave = Item;
    i.Existe = Existe;
    i.Pagamento = Pagamento;
    i.Titulo = SequencialTituloPagar.toLongLong();
    i.Modalidade = IdModalidade.toLongLong();
    i.NumeroTitulo = NumeroTitulo;
    i.SituacaoPagamento = SituacaoPagamento;
    i.Retorno = Retorno;
    i.SituacaoRetorno = SituacaoRetorno;
    return i;
}

// The scheduling flag matters only beside OK: OK with 1 is scheduled, OK with 0 is paid, REJEITADO
// with 1 is still rejected. Any other text, empty included, is no outcome.
TResposta RespostaDaRevisao(const QString& situacao, int agendamento)
{
    const QString s = situacao.trimmed();
    if (s == u"OK")
        return agendamento == 1 ? TResposta::Agendada : TResposta::Paga;
    if (s == u"REJEITADO")
        return TResposta::Rejeitada;
    return TResposta::Nenhuma;
}

QString NomeResposta(TResposta r)
{
    switch (r) {
    case TResposta::Paga:
        return QStringLiteral("pago");
    case TResposta::Agendada:
        return QStringLiteral("agendado");
    case TResposta::Rejeitada:
        return QStringLiteral("rejeitado");
    case TResposta::Nenhuma:
        break;
    }
    return QStringLiteral("sem resultado");
}

bool RespostasDivergem(TResposta a, TResposta b)
{
    if (a == TResposta::Nenhuma || b == TResposta::Nenhuma)
        return false;
    // Only rejection is compared, so scheduled against paid gives false on both sides and no
    // conflict.
    return (a == TResposta::Rejeitada) != (b == TResposta::Rejeitada);
}

bool NadaDeNovo(const TEstadoItem& item, TResposta resposta)
{
    const CicloItemPagamento::TItem i = item.Ciclo();
    if (!respondidoDeVez(i))
        return false;
    // The test for Nenhuma must come first, since operacao would read it as a payment. A paid item
    // now rejected gives false and goes on to be refused with a reason.
    return resposta == TResposta::Nenhuma || CicloItemPagamento::JaRegistrado(i, operacao(resposta));
}

QString RecusaDoItem(const TEstadoItem& item, const TIdentificacaoArquivo& arquivo, TResposta resposta)
{
    // The account is checked before the answer, so a record of another account is refused even
    // when it repeats what is recorded.
    if (!arquivo.Conta(item.Conta))
        return QStringLiteral("O item é do pagamento %1 da conta %2, e o arquivo é o retorno de outra conta (%3): não é aplicado.")
            .arg(item.Pagamento)
            .arg(item.NomeConta.trimmed().isEmpty() ? QString::number(item.Conta) : item.NomeConta.trimmed(), arquivo.Descricao);
    const CicloItemPagamento::TItem i = item.Ciclo();
    const bool transferencia = !item.IdTransferencia.isNull();
    if (resposta != TResposta::Nenhuma) {
        const TOperacao op = operacao(resposta);
        // A repeat leaves here with no refusal, before the life cycle is asked whether the move is
        // allowed.
        if (CicloItemPagamento::JaRegistrado(i, op))
            return QString();
        // The life cycle's item does not know it is a transfer, so a transfer's refusal is worded
        // here, under its own name.
        if (!transferencia)
            return CicloItemPagamento::Recusa(i, op);
        return recusa(item, i, op, CicloItemPagamento::TextoOperacao(op));
    }
    // A record without an outcome asks no move of its own; it is refused only when the item can
    // take none of a return's answers (its payment never sent): the bank cannot speak of it.
    for (const TResposta r : {TResposta::Agendada, TResposta::Paga, TResposta::Rejeitada})
        if (CicloItemPagamento::Motivo(i.Estado(), operacao(r)).isEmpty() || CicloItemPagamento::JaRegistrado(i, operacao(r)))
            return QString();
    // All three moves have been found barred by now, so the payment's reason cannot be empty and a
    // refusal does come out.
    return recusa(item, i, operacao(TResposta::Paga), QStringLiteral("ter resposta do banco"));
}

QString RecusaDuplicado(int linha, TResposta resposta, int outra, TResposta outraResposta)
{
    return QStringLiteral("O arquivo responde a este item mais de uma vez, com resultados diferentes (linha %1: %2; linha %3: %4): "
                          "nenhum é aplicado; confira com o banco.")
        .arg(linha)
        .arg(NomeResposta(resposta))
        .arg(outra)
        .arg(NomeResposta(outraResposta));
}

}  // namespace Retorno
