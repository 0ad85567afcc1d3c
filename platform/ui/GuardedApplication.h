#pragma once

#include <QApplication>

// The application object of programs that show the module's forms: an exception that an event
// handler lets out is stopped here, before it can cross the event loop, and goes through
// GuardedCall (EAbort silent, anything else to the installed exception handler).
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
