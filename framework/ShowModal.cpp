/*
 * Sends a modal form to the installed handler or else to QDialog::exec, and throws when there is
 * neither a handler nor a screen. All three functions share the one handler slot in installed().
 */
#include "framework/ShowModal.h"

#include "platform/core/Exception.h"

#include <QDialog>
#include <QGuiApplication>

namespace {
TShowModalHandler& installed()
{
    static TShowModalHandler handler;
    return handler;
}
}  // namespace

int ShowModal(QDialog& form)
{
    const TShowModalHandler handler = installed();  // a copy: the handler may replace itself
    if (handler)
        return handler(form);
    if (!ShowModalAvailable())
        throw Exception(QStringLiteral("O formulário \"%1\" precisa de uma tela para ser exibido.").arg(form.windowTitle()));
    return form.exec();
}

bool ShowModalAvailable()
{
    if (installed())
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

TShowModalHandler SetShowModalHandler(TShowModalHandler handler)
{
    // A moved-from std::function has no specified content, so the slot must be assigned again
    // right after.
    TShowModalHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}
