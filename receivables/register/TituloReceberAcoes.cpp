/*
 * Turns a title's approval code and the facts gathered about it into colours, captions, refusals
 * and questions, without touching a screen or a database. For approval, EstiloAprovacao says how a
 * code looks and DecideAprovacao which code comes next. For boletos, DecideNovoBoleto and
 * RecusaReimpressao open with the same two tests, charge species and settlement, and the first
 * goes on to the conditions of a new boleto. Both take their texts from the Mensagem functions
 * further down, so the same refusal reads the same in both.
 */
#include "receivables/register/TituloReceberAcoes.h"

namespace TituloReceberAcoes {

TEstiloAprovacao EstiloAprovacao(const QString& situacao)
{
    TEstiloAprovacao e;
    const bool editando = situacao == u"P";
    // The caption splits on P alone: a title in N also shows the return caption, and it is
    // DecideAprovacao that refuses the move.
    e.Legenda = editando ? QStringLiteral("Enviar Aprovação") : QStringLiteral("Retornar Edição");
    e.Dica = editando ? QStringLiteral("Enviar Título para Aprovação") : QStringLiteral("Retornar Enviar Título Edição");
    e.Texto = Qt::white;
    e.RotuloAprovacao = QStringLiteral("Aprovação");
    if (situacao == u"N") {
        e.Fundo = Qt::yellow;
        e.Texto = Qt::black;
    } else if (situacao == u"A") {
        e.Fundo = QColor(0, 158, 15);
    } else if (situacao == u"R") {
        e.Fundo = Qt::red;
        e.RotuloAprovacao = QStringLiteral("Reprovação");
    } else {
        e.Fundo = QColor(43, 120, 228);  // P, and an empty code
    }
    return e;
}

TDecisaoAprovacao DecideAprovacao(const QString& situacao, bool baixado)
{
    TDecisaoAprovacao d;
    // Settlement is tested before the code, so a settled title in N is told it is settled. On
    // either refusal the question and the new code stay empty.
    if (baixado) {
        d.Recusa = QStringLiteral("Operação não permitida! O Título já foi baixado.");
        return d;
    }
    if (situacao == u"N") {
        d.Recusa = QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação"
                                  " para Reabrir e realizar novas alterações!.");
        return d;
    }
    d.Permitido = true;
    // Only P is sent; A, R and an empty code go back to P. For R the result is Enviar false,
    // NovoCodigo "P" and the question "Deseja Retornar para Edição o Título à Receber?"; A makes
    // the same move with a question of its own.
    d.Enviar = situacao == u"P";
    if (situacao == u"A")
        d.Pergunta = QStringLiteral("Título a Receber já Aprovado! Deseja remover a aprovação?");
    else
        d.Pergunta = QStringLiteral("Deseja %1 o Título à Receber?")
                         .arg(d.Enviar ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição"));
    d.NovoCodigo = d.Enviar ? QStringLiteral("N") : QStringLiteral("P");
    d.NovaDescricao = d.Enviar ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente");
    return d;
}

bool MostraAprovacao(int obrigAprovReceberManuais, int manual, int posicaoOrigem)
{
    return obrigAprovReceberManuais == 1 && manual == 1 && posicaoOrigem == 0;
}

TDecisaoNovoBoleto DecideNovoBoleto(const TTituloLote& t)
{
    TDecisaoNovoBoleto d;
    if (t.TipoCobranca != u"CO") {
        d.Inconsistencias << MensagemEspecieNaoCobranca();
        return d;
    }
    if (t.Baixado) {
        d.Inconsistencias << MensagemTituloLiquidado();
        return d;
    }
    // The invoice's refusal does not stop the checks that follow: the title gets every reason.
    bool recusado = false;
    if (!t.RecusaNota.isEmpty()) {
        d.Inconsistencias << t.RecusaNota;
        recusado = true;
    }
    // Settlement history and a changed value refuse this title only (they do not end the batch).
    if (t.PossuiRecebimento) {
        d.Inconsistencias << MensagemPossuiRecebimento();
        return d;
    }
    if (t.ValorModificado) {
        d.Inconsistencias << MensagemValorModificado();
        return d;
    }
    // Tested before homologation, whose message quotes the account number. These two refusals are
    // the ones that touch the homologation error, clearing it here and marking it below; the other
    // exits leave Mantem.
    if (!t.PossuiConta) {
        d.ErroHomologacao = TDecisaoNovoBoleto::Limpa;
        d.Inconsistencias << MensagemSemContaCorrente();
        return d;
    }
    if (!t.Homologado) {
        d.ErroHomologacao = TDecisaoNovoBoleto::Marca;
        d.Inconsistencias << MensagemNaoHomologado(t.NumeroConta, t.EspecieCobranca);
        return d;
    }
    // The invoice's refusal is the one that can still be pending here. A title refused by its
    // invoice and without an account has already left above with two messages; refused by its
    // invoice alone, it arrives here with one message and Gerar false.
    d.Gerar = !recusado;
    return d;
}

QString RecusaReimpressao(const TTituloLote& t)
{
    if (t.TipoCobranca != u"CO")
        return MensagemEspecieNaoCobranca();
    if (t.Baixado)
        return MensagemTituloLiquidado();
    return {};
}

QString PerguntaLote(int marcados)
{
    // 0 and 1 give the singular; 3 gives "Confirma a geração dos boletos dos Títulos
    // selecionados?".
    const QString p = marcados >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("Confirma a geração do") + p + QStringLiteral(" boleto") + p + QStringLiteral(" do") + p + QStringLiteral(" Título") + p
           + QStringLiteral(" selecionado") + p + QStringLiteral("?");
}

QString MensagemEspecieNaoCobranca()
{
    return QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
}

QString MensagemTituloLiquidado() { return QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"); }

QString MensagemPossuiRecebimento()
{
    return QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
}

QString MensagemValorModificado()
{
    return QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou"
                          " Complementar!");
}

QString MensagemSemContaCorrente() { return QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"); }

QString MensagemNaoHomologado(const QString& numeroConta, int especieCobranca)
{
    // The species is padded with zeros to five digits, so 12 shows as 00012; a longer number is
    // not cut.
    return QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") + numeroConta
           + QStringLiteral(" \", espécie de cobrança ") + QStringLiteral("%1").arg(especieCobranca, 5, 10, QChar(u'0'))
           + QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
}

QString MensagemNotaNaoAutorizada(const QString& numeroDocumento, bool naTela)
{
    QString m = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + numeroDocumento + QStringLiteral(" estiver Autorizada!");
    if (naTela)
        m += QStringLiteral(" Por favor, verifique!");
    return m;
}

}  // namespace TituloReceberAcoes
