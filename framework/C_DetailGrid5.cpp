/*
 * Configures the shared detail base for generation 5 and exposes its translator and separators
 * under the names derived forms use. It also sorts a grid's query on a title click.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/DBGrid.h"

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : TDetailGridBase(parent, QStringLiteral("F_DetailGrid5"),
                      {QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
                       QStringLiteral("Fechar a janela")})
{
    siLang_F_DetailGrid5 = siLang_;
    // The base creates both separators only when its Geracao5 argument is true, as here.
    Template_Separator1 = separador1_;
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator2 = separador2_;
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::CliqueTitulo(TDBGrid* Grid, int Column)
{
    auto* query = Grid ? qobject_cast<TQuery*>(Grid->DataSet()) : nullptr;
    if (!query)
        return;
    OrdenaPeloTitulo(*query, Grid->ColumnFieldName(Column));
}
