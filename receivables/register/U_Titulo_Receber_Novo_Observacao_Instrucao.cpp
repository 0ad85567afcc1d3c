/*
 * Shows the OBSERVACAO text of the dataset held in Instrucao. The constructor only builds the
 * window and its memo; the text is read in FormShow, which showEvent runs through GuardedCall.
 * Instrucao therefore has to be assigned before the window is shown, and a later row change
 * appears only at the next show.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "framework/FormLook.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setWindowTitle(QStringLiteral("Observação Instrução"));
    MostraBotao(B_OK, false);
    B_Cancela->setText(QStringLiteral("&Sair"));
    B_Cancela->setToolTip(QStringLiteral("Fechar a janela"));
    auto* layout = new QVBoxLayout(Panel_Client);
    DBMemo1 = new QPlainTextEdit(Panel_Client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    layout->addWidget(DBMemo1);
    resize(520, 300);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::~TF_Titulo_Receber_Novo_Observacao_Instrucao() = default;

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow()
{
    // No dataset, or a closed one, gives an empty memo. A remark is cut to its first 1024
    // characters.
    const QString texto = Instrucao && Instrucao->Active() ? Instrucao->FieldByName(QStringLiteral("OBSERVACAO")).AsString().left(1024) : QString();
    DBMemo1->setPlainText(texto);
    DBMemo1->setVerticalScrollBarPolicy(texto.size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::showEvent(QShowEvent* event)
{
    TFilter::showEvent(event);
    // Spontaneous events come from the window system, as on restoring a minimized window, and do
    // not reload the text.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}
