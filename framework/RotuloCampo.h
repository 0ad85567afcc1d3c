#pragma once

#include <QString>

class QWidget;

// The name the clerk sees for a control: the text of the label that points at it (its buddy),
// without the accelerator "&" and a trailing ":"; else its accessible name. Messages about what
// was typed name the field this way, never by its column.
QString RotuloCampo(const QWidget* campo);
