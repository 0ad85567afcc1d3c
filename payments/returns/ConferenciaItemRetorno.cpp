#include "payments/returns/ConferenciaItemRetorno.h"

#include "payments/returns/IdentidadeRetorno.h"

namespace Retorno {

TResposta RespostaDaRevisao(const QString& situacao, int agendamento)
{
    const QString s = situacao.trimmed();
    if (s == u"OK")
        return agendamento == 1 ? TResposta::Agendada : TResposta::Paga;
    if (s == u"REJEITADO")
        return TResposta::Rejeitada;
    return TResposta::Nenhuma;
}

TResposta RespostaRegistrada(const QString& situacaoRetorno)
{
    const QString s = situacaoRetorno.trimmed();
    if (s == u"PAGO")
        return TResposta::Paga;
    if (s == u"AGENDADO")
        return TResposta::Agendada;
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
    return (a == TResposta::Rejeitada) != (b == TResposta::Rejeitada);
}

// The states of a payment come from its row; a payment is answered by the bank once its file was
// sent ('E'), and only then.
QString RecusaDoPagamento(const TEstadoItem& item)
{
    const QString s = item.SituacaoPagamento.trimmed();
    if (s == u"E")
        return QString();
    if (s == u"A" || s.isEmpty())
        return QStringLiteral("O pagamento %1 ainda não foi enviado ao banco (situação \"%2\"): o banco não pode ter respondido a este "
                              "item. Nada é aplicado.")
            .arg(item.Pagamento)
            .arg(s.isEmpty() ? QStringLiteral(" ") : s);
    return QStringLiteral("O pagamento %1 não está enviado ao banco (situação \"%2\"): nada é aplicado.").arg(item.Pagamento).arg(s);
}

bool RespostaAlteraItem(const TEstadoItem& item, TResposta resposta)
{
    return item.Retorno.trimmed() == u"O" && RespostasDivergem(RespostaRegistrada(item.SituacaoRetorno), resposta);
}

QString RecusaDoItem(const TEstadoItem& item, const TIdentificacaoArquivo& arquivo, TResposta resposta)
{
    if (!arquivo.Conta(item.Conta))
        return QStringLiteral("O item é do pagamento %1 da conta %2, e o arquivo é o retorno de outra conta (%3): não é aplicado.")
            .arg(item.Pagamento)
            .arg(item.NomeConta.trimmed().isEmpty() ? QString::number(item.Conta) : item.NomeConta.trimmed(), arquivo.Descricao);
    const QString pagamento = RecusaDoPagamento(item);
    if (!pagamento.isEmpty())
        return pagamento;
    if (RespostaAlteraItem(item, resposta))
        return QStringLiteral("Já registrado como %1%2 por um retorno anterior, e este arquivo o dá como %3: a resposta de um item "
                              "não é trocada por outro retorno; confira com o banco.")
            .arg(NomeResposta(RespostaRegistrada(item.SituacaoRetorno)),
                 item.DataRetorno.isValid() ? QStringLiteral(" em %1").arg(item.DataRetorno.toString(QStringLiteral("dd/MM/yyyy")))
                                            : QString(),
                 NomeResposta(resposta));
    return QString();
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
