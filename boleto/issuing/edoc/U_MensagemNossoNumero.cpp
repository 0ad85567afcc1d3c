/*
 * Watches how close an account's boleto numbering is to the end of its nosso-número range and
 * warns the user. VerificarFaixaNossoNumero reads the last number and the limit in one query,
 * words the warning and hands it to MostrarMensagemNossoNumero, which picks between the modal
 * window and a plain dialog. The texts travel with carriage returns as line breaks, and the window
 * turns them into line feeds. The result tells the caller only whether the range is used up; an
 * early warning leaves it false.
 */
#include "boleto/issuing/edoc/U_MensagemNossoNumero.h"

#include "framework/ShowModal.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    setWindowTitle(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    resize(520, 300);
    B_Sair->setText(QStringLiteral("&Ok"));

    auto* layout = new QVBoxLayout(Panel_Client);
    lblMensagem = new QLabel(Panel_Client);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    lblMensagem->setFont(negrito);
    lblMensagem->setStyleSheet(QStringLiteral("color: red;"));
    // The stretch of 1 gives the message the spare height, so the note added below keeps to its
    // own size at the bottom.
    layout->addWidget(lblMensagem, 1);

    Label1 = new QLabel(Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize a faixa de "
                                   "nosso número com o banco, desmarque a opção \"Exibir aviso de término da faixa\" no "
                                   "cadastro da conta corrente."));
    layout->addWidget(Label1);
}

TF_MensagemNossoNumero::~TF_MensagemNossoNumero() = default;

// Compares with QVariant's own equality. Both results are evaluated before the call, so neither
// argument may depend on the comparison having succeeded.
QVariant DecodeVariant(const QVariant& valor, const QVariant& comparado, const QVariant& igual, const QVariant& diferente)
{
    return valor == comparado ? igual : diferente;
}

void MostrarMensagemNossoNumero(const QString& texto, const QVariant& seqNumeroConta)
{
    // Without a modal window the text goes to the dialog with its carriage returns unchanged.
    if (!ShowModalAvailable()) {
        MessageDlg(texto, mtWarning, TMsgDlgButtons(mbOK));
        return;
    }
    TF_MensagemNossoNumero form;
    // The message's lines are parted by carriage returns.
    form.lblMensagem->setText(QString(texto).replace(QChar(13), QChar(10)));
    form.SeqNumeroConta = seqNumeroConta;
    ShowModal(form);
}

bool VerificarFaixaNossoNumero(double codigoBanco, double seqNumeroConta)
{
    bool acabou = false;
    // An exception derived from std::exception ends the check with acabou as it stands: false if
    // the query failed, but still true if only the window failed, because acabou is set before the
    // window is shown.
    try {
        TQuery q;
        // TIPO_NUMERACAO_BOLETO decides whose counter counts: "B", also taken for null, reads the
        // bank's NUMERO_BOLETO, anything else the account's. The limit comes from the account in
        // both cases.
        q.SetSQLText(QStringLiteral(
            "/*PRG# 4405*/ SELECT NVL(B.TIPO_NUMERACAO_BOLETO, 'B') AS TIPO_NUMERACAO_BOLETO,"
            " CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN NVL(B.NUMERO_BOLETO, 0) ELSE NVL(CC.NUMERO_BOLETO, 0) END AS NUMERO_BOLETO,"
            " B.NOME AS NOME_BANCO, CC.NUMERO_CONTA || '-' || NVL(CC.DIGITO_CONTA, '') || '(' || NVL(CC.NOME, '') || ')' AS NOME_CONTA,"
            " CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, NVL(CC.FLAG_MENSAGEM, 0) AS FLAG_MENSAGEM, NVL(CC.QUANTIDADE_RESTA_MSG, 0) AS QUANTIDADE_RESTA_MSG"
            " FROM KORVU_FIN.BANCO B JOIN KORVU_FIN.AGENCIA A ON A.CODIGO_BANCO = B.CODIGO_BANCO"
            " JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA"
            " WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA"));
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(codigoBanco);
        q.ParamByName(QStringLiteral("SEQ_NUMERO_CONTA")).SetAsFloat(seqNumeroConta);
        q.Open();
        // An account that is not found, or that has no upper limit, has no range to check.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).IsNull())
            return false;
        const qint64 ultimo = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).AsLargeInt();
        const qint64 fim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).AsLargeInt();
        const qint64 proximo = ultimo + 1;
        const bool porBanco = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).AsString() == u"B";
        const QString conta = q.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
        const QString cr(QChar(13));
        // Reads the bank's name from the open row, so it may be called only while q stands on it.
        // "Atual" shows the next number to issue, not the last one issued.
        const auto mensagem = [&](const QString& primeira) {
            return primeira + cr + QStringLiteral("Nosso-Número: ") + cr + QStringLiteral(" Atual  -> ") + QString::number(proximo) + cr +
                   QStringLiteral(" Limite -> ") + QString::number(fim) + cr + cr + QStringLiteral("Entre em contato com o Banco ") +
                   q.FieldByName(QStringLiteral("NOME_BANCO")).AsString() + QStringLiteral(", para obter uma nova faixa.");
        };
        // With a limit of 1000 and a last number of 999, the next is 1000: the user is warned, but
        // acabou stays false because that number still fits. With a last number of 1000 the next
        // is 1001 and acabou becomes true. This branch does not look at FLAG_MENSAGEM.
        if (fim <= proximo) {
            acabou = fim < proximo;
            MostrarMensagemNossoNumero(mensagem(QStringLiteral("A faixa de nosso-número ") +
                                                (porBanco ? QStringLiteral("acabou!") : QStringLiteral("da conta corrente ") + conta + QStringLiteral(" acabou!"))),
                                       seqNumeroConta);
        } else if (fim <= ultimo + q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).AsLargeInt() &&
                   q.FieldByName(QStringLiteral("FLAG_MENSAGEM")).AsInteger() == 1) {
            // The early warning needs FLAG_MENSAGEM = 1. With a limit of 1000 and
            // QUANTIDADE_RESTA_MSG of 50, it starts at a last number of 950 (950 + 50 reaches
            // 1000) and not yet at 949.
            MostrarMensagemNossoNumero(mensagem(QStringLiteral("A faixa de nosso-número atual ") +
                                                (porBanco ? QStringLiteral("está acabando!!")
                                                          : QStringLiteral("da conta corrente ") + conta + QStringLiteral(" está acabando!!"))),
                                       seqNumeroConta);
        }
    } catch (const std::exception&) {
    }
    return acabou;
}
