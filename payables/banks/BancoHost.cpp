#include "payables/banks/BancoHost.h"

#include "framework/ExibirFormularioHost.h"
#include "payables/banks/U_Banco.h"

void AbreBancoHost(bool modal)
{
    // One bank list at a time: the one open comes to the front.
    if (F_Banco) {
        F_Banco->raise();
        F_Banco->activateWindow();
        return;
    }
    auto* lista = new TF_Banco;
    if (!modal)
        QObject::connect(lista, &QDialog::finished, lista, &QObject::deleteLater);
    ExibirFormularioHost(lista, modal);
}
