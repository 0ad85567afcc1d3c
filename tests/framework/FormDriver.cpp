/*
 * Plays a test's modal forms without a person. The constructor installs Drive as the show-modal
 * handler, Expect queues steps, and Drive takes the queue's head for each form, checks its name
 * and runs its step. The destructor puts the earlier handler back, so drivers can nest.
 */
#include "framework/FormDriver.h"

#include "platform/ui/ScriptedDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

ScopedFormDriver::ScopedFormDriver()
{
    previous_ = SetShowModalHandler([this](QDialog& form) { return Drive(form); });
}

ScopedFormDriver::~ScopedFormDriver() { SetShowModalHandler(previous_); }

ScopedFormDriver& ScopedFormDriver::Expect(const QString& objectName, Step step)
{
    queue_.append({objectName, std::move(step)});
    return *this;
}

int ScopedFormDriver::Drive(QDialog& form)
{
    shown_ << form.objectName();
    if (queue_.isEmpty())
        throw ScriptedDialogError(QStringLiteral("Formulário inesperado: %1").arg(form.objectName()));
    auto [name, step] = queue_.takeFirst();
    if (name != form.objectName())
        throw ScriptedDialogError(QStringLiteral("Esperado o formulário %1, veio %2").arg(name, form.objectName()));
    // Clears what an earlier showing of the same form left, since a step may return form.result().
    form.setResult(0);
    Activate(form);
    const int result = step(form);
    if (form.isVisible())
        form.hide();
    return result;
}

void Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window, 2000);
    QApplication::processEvents();
}
