#pragma once

class QDialog;

// How a form export shows the form it created.
// modal: the workstation's clock is checked against the database server's first; when they
// differ by more than three hours (0.125 day) either way, the warning "Data/hora do servidor é
// muito diferente do computador local." is shown instead of the form. The form is freed
// afterwards in both cases (a QPointer form variable then holds null).
// Not modal: the form is shown without the check and the call returns at once; the module owns
// it until it is closed (it is freed then) or the library is unloaded (LiberaFormulariosNaoModais).
void ExibirFormularioHost(QDialog* Form, bool Modal);
// Frees the non-modal forms still open: LibExit runs it, so that no window whose code goes with
// the library outlives it.
void LiberaFormulariosNaoModais();
