/*
 * Runs each event delivery through GuardedCall; when an exception is absorbed there, handled is
 * still false and is returned.
 */
#include "platform/ui/GuardedApplication.h"

#include "platform/ui/ExceptionGuard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    GuardedCall([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
