#pragma once

#include "framework/ShowModal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QDialog;
class QWidget;

// Drives the modal forms of a test in order, as the scripted dialog service answers message
// boxes: each ShowModal shows the form (active, offscreen), runs the next step on it and
// returns the step's result. A form nobody expected fails the test (ScriptedDialogError).
class ScopedFormDriver {
public:
    using Step = std::function<int(QDialog& form)>;
    ScopedFormDriver();
    ~ScopedFormDriver();
    ScopedFormDriver(const ScopedFormDriver&) = delete;
    ScopedFormDriver& operator=(const ScopedFormDriver&) = delete;

    // The next modal form must have this object name.
    ScopedFormDriver& Expect(const QString& objectName, Step step);
    const QStringList& Shown() const { return shown_; }
    int Pending() const { return int(queue_.size()); }

private:
    int Drive(QDialog& form);
    QList<std::pair<QString, Step>> queue_;
    QStringList shown_;
    TShowModalHandler previous_;
};

// Shows a window and waits until it is active, so that focus and key events behave as on screen.
void Activate(QWidget& window);
