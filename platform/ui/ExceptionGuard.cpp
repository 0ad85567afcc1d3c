/*
 * Turns an exception that leaves a callback into a single shown error. GuardedCall sorts what was
 * thrown, HandleException passes it to the handler kept in installed(), and showDefault is the
 * fallback, which only logs when even the default box fails. ScriptedDialogError is rethrown at
 * each of these levels, so it reaches the test.
 */
#include "platform/ui/ExceptionGuard.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"

#include <QString>
#include <QtDebug>

namespace {

// A function-local static is built on first use, so a handler may be set even from another
// static's initialiser.
ExceptionHandler& installed()
{
    static ExceptionHandler handler;
    return handler;
}

QString messageOf(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message;
    return QString::fromUtf8(e.what());
}

void showDefault(const std::exception& e)
{
    // ScriptedDialogError derives from std::logic_error, so its clause must stand before
    // std::exception, or it would end up in the log.
    try {
        DefaultExceptionHandler(e);
    } catch (const ScriptedDialogError&) {
        throw;
    } catch (const std::exception& inner) {
        qCritical().noquote() << "Falha ao mostrar o erro:" << messageOf(e) << "-" << messageOf(inner);
    } catch (...) {
        qCritical().noquote() << "Falha ao mostrar o erro:" << messageOf(e);
    }
}

}  // namespace

void SetExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }

void DefaultExceptionHandler(const std::exception& e)
{
    MessageBox(messageOf(e), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
}

void HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    const ExceptionHandler handler = installed();  // a copy: the handler may replace itself
    if (!handler) {
        showDefault(e);
        return;
    }
    try {
        handler(e);
    } catch (const ScriptedDialogError&) {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& inner) {
        qWarning().noquote() << "O tratamento do erro falhou:" << messageOf(inner);
        showDefault(e);
    } catch (...) {
        qWarning().noquote() << "O tratamento do erro falhou";
        showDefault(e);
    }
}

void GuardedCall(const std::function<void()>& body)
{
    try {
        body();
    } catch (const EAbort&) {
    } catch (const ScriptedDialogError&) {
        throw;
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        // There is no std::exception to pass on here, so one is made for the handler's parameter.
        HandleException(Exception(QStringLiteral("Erro desconhecido")));
    }
}
