#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The decisions behind the boleto and approval actions of a receivable, as pure functions of
// what the forms read: the approval state machine with its controls, and what the list's boleto
// batch does with each marked title. The forms apply the results.
namespace TituloReceberAcoes {

// --- approval of a manual title (SITUACAO_APROVACAO) ---

// How the approval controls show a code.
struct TEstiloAprovacao {
    QString Legenda;  // caption of B_EnviarAprovacao
    QString Dica;     // its hint
    QColor Fundo;     // background of the state's text
    QColor Texto;
    QString RotuloAprovacao;  // "Aprovação", or "Reprovação" for R
};
TEstiloAprovacao EstiloAprovacao(const QString& situacao);

// What the approval button does with a title: refused (with its message), or asked and then
// moved to the new code. The module moves P to N (send) and N's decisions A and R (and an
// empty code) back to P; the decision itself is taken elsewhere, so nothing here writes A or R,
// and a title in N or settled never moves. The code is the one stored now (the button's caption
// may be stale after a failure), so the move always follows the stored state.
struct TDecisaoAprovacao {
    bool Permitido = false;
    QString Recusa;     // the refusal shown when not permitted
    QString Pergunta;   // the confirmation asked when permitted
    QString NovoCodigo;
    QString NovaDescricao;  // the record's text of the new code
    bool Enviar = false;    // the report of the title is stored with it
};
TDecisaoAprovacao DecideAprovacao(const QString& situacao, bool baixado);

// The approval controls are shown only for a manual "Diversos" title of a company that requires
// approval of manual receivables.
bool MostraAprovacao(int obrigAprovReceberManuais, int manual, int posicaoOrigem);

// --- the list's boleto batch ---

// What the batch knows of a marked title.
struct TTituloLote {
    QString TipoCobranca;          // TIPO of its charge species
    bool Baixado = false;          // DATA_BAIXA filled
    QString RecusaNota;            // the invoice check's refusal (empty: the invoice passes)
    bool PossuiRecebimento = false;  // settlement history
    bool ValorModificado = false;    // an instruction changed its value after a boleto
    bool PossuiConta = false;        // SEQUENCIAL_CONTA_CORRENTE above 0
    bool Homologado = false;         // the account and species are homologated
    QString NumeroConta;             // of the title's own account, for the message
    int EspecieCobranca = 0;
};

// Of a title without boleto (new boletos): every refusal is an inconsistency of the title and the
// batch goes on with the next one; the boleto is produced only when nothing refused it.
struct TDecisaoNovoBoleto {
    QStringList Inconsistencias;
    bool Gerar = false;
    enum THomologacao { Mantem, Limpa, Marca } ErroHomologacao = Mantem;
};
TDecisaoNovoBoleto DecideNovoBoleto(const TTituloLote& t);

// Of a title with boletos (printed or previewed again): refused when its species is not of
// collection or the title is settled.
QString RecusaReimpressao(const TTituloLote& t);

// "Confirma a geração do boleto do Título selecionado?" and its plural.
QString PerguntaLote(int marcados);

// The messages.
QString MensagemEspecieNaoCobranca();
QString MensagemTituloLiquidado();
QString MensagemPossuiRecebimento();
QString MensagemValorModificado();
QString MensagemSemContaCorrente();
QString MensagemNaoHomologado(const QString& numeroConta, int especieCobranca);
// The invoice check's refusal: short in the batch, with "Por favor, verifique!" on screen.
QString MensagemNotaNaoAutorizada(const QString& numeroDocumento, bool naTela);

}  // namespace TituloReceberAcoes
