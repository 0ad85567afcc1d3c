/*
 * Shows a form created by its caller and takes charge of freeing it. A modal form lives until the
 * call ends; a non-modal one without a parent goes into a module-wide list, which
 * LiberaFormulariosNaoModais empties.
 */
#include "framework/ExibirFormularioHost.h"

#include "framework/ShowModal.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>
#include <utility>

namespace {
// Three hours, the tolerance between the two clocks.
constexpr qint64 kToleranciaMs = qint64(0.125 * 24 * 60 * 60 * 1000);

// The non-modal forms the module showed; a closed one is freed and drops out by itself.
QList<QPointer<QDialog>>& naoModais()
{
    static QList<QPointer<QDialog>> formularios;
    return formularios;
}
}  // namespace

void LiberaFormulariosNaoModais()
{
    // The list is emptied before the deletes, so a form's destructor cannot alter the list being
    // walked. Entries already freed are null, and deleting null does nothing.
    const QList<QPointer<QDialog>> formularios = std::exchange(naoModais(), {});
    for (const QPointer<QDialog>& f : formularios)
        delete f.data();
}

void ExibirFormularioHost(QDialog* Form, bool Modal)
{
    if (!Form)
        return;
    const QDateTime servidor = DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!Modal) {
        // A form with a parent is left to that parent and is not listed.
        if (!Form->parent()) {
            Form->setAttribute(Qt::WA_DeleteOnClose);
            naoModais().removeAll(nullptr);
            naoModais().append(Form);
        }
        Form->show();
        return;
    }
    // Frees the form on both ways out, so it must come from new and the caller must not use it
    // afterwards.
    std::unique_ptr<QDialog> owned(Form);
    const qint64 diferenca = local.msecsTo(servidor);  // servidor - local
    // A difference of exactly three hours still passes.
    if (diferenca > kToleranciaMs || diferenca < -kToleranciaMs) {
        MessageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowModal(*Form);
}
