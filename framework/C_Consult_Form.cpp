/*
 * Builds the tool bar that consult forms start from, together with a print dialog and the button
 * texts in three languages. All the work happens in the constructor: buttons are created, the
 * optional ones are hidden, then the texts are registered. No click is connected here, so a
 * derived form must wire the buttons it uses.
 */
#include "framework/C_Consult_Form.h"

#include "platform/i18n/TsiLang.h"

#include <QAction>
#include <QPrintDialog>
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
    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // Hidden only after creation, so the button already has its place on the bar if a derived form
    // shows it.
    MostraBotao(b_grafico, false);
    MostraBotao(b_legenda, false);

    // Each list runs Portuguese, Spanish, English. The keys repeat the object names given above,
    // so a renamed button needs its key changed as well.
    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_Consult_Form"));
    siLang->AddCaption(QStringLiteral("b_grafico"), {QStringLiteral("&Gráfico"), QStringLiteral("&Gráfico"), QStringLiteral("&Chart")});
    siLang->AddHint(QStringLiteral("b_grafico"),
                    {QStringLiteral("Exibe gráfico"), QStringLiteral("Muestra el gráfico"), QStringLiteral("Shows the chart")});
    siLang->AddCaption(QStringLiteral("b_imprime"), {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    siLang->AddHint(QStringLiteral("b_imprime"),
                    {QStringLiteral("Imprime os dados"), QStringLiteral("Imprime los datos"), QStringLiteral("Prints the data")});
    siLang->AddCaption(QStringLiteral("b_detalhe"), {QStringLiteral("&Detalhes"), QStringLiteral("&Detalles"), QStringLiteral("&Details")});
    siLang->AddHint(QStringLiteral("b_detalhe"),
                    {QStringLiteral("Exibe detalhes"), QStringLiteral("Muestra los detalles"), QStringLiteral("Shows the details")});
    siLang->AddCaption(QStringLiteral("b_legenda"), {QStringLiteral("&Legenda"), QStringLiteral("&Leyenda"), QStringLiteral("&Legend")});
}
