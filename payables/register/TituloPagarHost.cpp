/*
 * Creates the payables list and passes it to ExibirFormularioHost, arming deletion on finish only
 * when it is not modal.
 */
#include "payables/register/TituloPagarHost.h"

#include "framework/ExibirFormularioHost.h"
#include "payables/register/U_Titulo_Pagar.h"

void AbreTituloPagarHost(bool modal)
{
    auto* lista = new TF_Titulo_Pagar;
    if (!modal)
        QObject::connect(lista, &QDialog::finished, lista, &QObject::deleteLater);
    ExibirFormularioHost(lista, modal);
}
