#pragma once

#include <exception>
#include <functional>
#include <utility>

// No exception may cross the Qt event loop: handler bodies run through GuardedCall, which
// lets EAbort pass silently and hands every other failure to the installed handler (the
// module installs its error form there).
using ExceptionHandler = std::function<void(const std::exception&)>;

// An empty handler restores the default one.
void SetExceptionHandler(ExceptionHandler handler);

// Shows the message through the dialog service, caption "Erro", error icon, OK.
void DefaultExceptionHandler(const std::exception& e);

// Hands e to the installed handler. When the handler itself fails, the original failure is
// shown by the default handler instead, so the user still learns what went wrong.
void HandleException(const std::exception& e);

// Runs body: EAbort is swallowed, Exception and std::exception go to HandleException, anything
// else is reported as an unknown failure. ScriptedDialogError (a test's fault) is rethrown.
void GuardedCall(const std::function<void()>& body);

// Wraps a callable for connect(): Guarded([this] { B_PrintClick(); }).
template <class F>
auto Guarded(F f)
{
    // SFINAE-friendly, so that connect() can drop signal arguments the callable does not take.
    return [f = std::move(f)](auto&&... args)
               -> decltype(std::declval<const F&>()(std::forward<decltype(args)>(args)...), void()) {
        GuardedCall([&] { f(std::forward<decltype(args)>(args)...); });
    };
}
