/*
 * Builds a window filled by one read-only text box, which starts empty; the code that opens the
 * form supplies the text through the public mObservacao member.
 */
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    mObservacao = new QPlainTextEdit(Panel_Client);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    auto* l = new QVBoxLayout(Panel_Client);
    l->addWidget(mObservacao);
    resize(520, 300);
}

TF_Titulo_Pagar_Ocorrencia::~TF_Titulo_Pagar_Ocorrencia() = default;
