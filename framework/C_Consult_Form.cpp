#include "framework/C_Consult_Form.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

TF_Consult_Form::TF_Consult_Form(QWidget* parent) : TF_Single_Form(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // In front of the exit button, which stays the last one.
    QAction* sair = ToolBar1->actions().constLast();
    b_grafico = CriaBotao(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibe gráfico"), sair);
    b_imprime = CriaBotao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime os dados"), sair);
    b_detalhe = CriaBotao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Exibe detalhes"), sair);
    b_legenda = CriaBotao(ToolBar1, QStringLiteral("b_legenda"), QStringLiteral("&Legenda"), QString(), sair);
    ToolButton1 = ToolBar1->insertSeparator(sair);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    MostraBotao(b_grafico, false);
    MostraBotao(b_legenda, false);
}
