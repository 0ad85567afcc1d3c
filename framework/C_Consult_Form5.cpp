/*
 * Adds the search, detail, chart and print buttons in front of the exit button and gives derived
 * forms two shared steps. One makes the focused control give up the focus before a search; the
 * other sorts a grid's query by the clicked title. Only the search button is connected here.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/C_DetailGridComum.h"
#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    QAction* sair = ToolBar1->actions().constLast();
    B_Localiza = CriaBotao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), sair);
    b_detalhe = CriaBotao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Exibir detalhes do item selecionado"), sair);
    b_grafico = CriaBotao(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"), sair);
    b_imprime = CriaBotao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"), sair);
    ToolButton1 = ToolBar1->insertSeparator(sair);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    MostraBotao(b_grafico, false);
    connect(B_Localiza, &QToolButton::clicked, this, Guarded([this] { B_LocalizaClick(); }));
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Focus lying outside this form, or nowhere, is left alone, so a search never disturbs another
    // window's control.
    if (QWidget* focado = QApplication::focusWidget(); focado && isAncestorOf(focado))
        focado->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid* Grid, int Column)
{
    // A null grid, or one whose dataset is not a TQuery, makes the click do nothing, because the
    // sort works by rewriting SQL text.
    if (auto* query = Grid ? qobject_cast<TQuery*>(Grid->DataSet()) : nullptr)
        OrdenaPeloTitulo(*query, Grid->ColumnFieldName(Column));
}
