#include "framework/ExibirFormularioHost.h"

#include "framework/ShowModal.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QDateTime>
#include <QDialog>

#include <memory>

namespace {
// Three hours, the tolerance between the two clocks.
constexpr qint64 kToleranciaMs = qint64(0.125 * 24 * 60 * 60 * 1000);
}  // namespace

void ExibirFormularioHost(QDialog* Form, bool Modal)
{
    if (!Form)
        return;
    const QDateTime servidor = DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!Modal) {
        Form->show();
        return;
    }
    std::unique_ptr<QDialog> owned(Form);
    const qint64 diferenca = local.msecsTo(servidor);  // servidor - local
    if (diferenca > kToleranciaMs || diferenca < -kToleranciaMs) {
        MessageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowModal(*Form);
}
