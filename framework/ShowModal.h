#pragma once

#include <functional>

class QDialog;

// Every modal form of the module is shown through ShowModal, so that tests and headless runs
// can drive a form instead of waiting in its event loop (as the dialog service does for
// message boxes). The result is the form's modal result (mrOk, mrCancel ...).
using TShowModalHandler = std::function<int(QDialog& form)>;

// Without a screen (the offscreen or minimal platform of headless runs) and without a handler a
// modal form could never be closed: ShowModal raises Exception instead of waiting.
int ShowModal(QDialog& form);

// A handler is installed, or there is a screen to show the form on.
bool ShowModalAvailable();

// Returns the handler it replaces; an empty one restores QDialog::exec.
TShowModalHandler SetShowModalHandler(TShowModalHandler handler);
