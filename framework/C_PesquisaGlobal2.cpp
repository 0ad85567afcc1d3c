/*
 * Wires a search dialog onto TPesquisaColunas: it supplies the operator list and the initial
 * focus, and Open hands the whole run to the base's Executa. The button is the one the base built,
 * so B_Pesquisa and B_Busca are the same object.
 */
#include "framework/C_PesquisaGlobal2.h"

#include <QLineEdit>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TPesquisaColunas(parent, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = B_Busca;
}

QStringList TF_PesquisaGlobal2::Operadores() const
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::FocoInicial(pgStyle Style)
{
    // With another style the focus stays wherever the base left it.
    if (Style == pgWordSearch)
        Word_Search->setFocus();
}
