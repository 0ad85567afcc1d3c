#pragma once

#include <QString>

class QWidget;

// Renders a form (shown or not) to <build>/screenshots/<name>.png, so that a test run leaves
// pictures of the forms it drove, and writes its control tree beside it (<name>.controles.txt,
// see ArvoreControles). Returns the picture's path ("" when it could not be written).
QString SaveScreenshot(QWidget& form, const QString& name);

// The form's controls as a text, one line each, depth first in the order of their children:
// class, object name, what the user reads on it (text, title, tool tip, the tabs of a page
// control, the items of a combo box, the actions with their shortcuts), whether it is hidden,
// disabled or read-only; then the focus chain (the controls that take the focus by Tab, in its
// order, each by its path of names; Tab skips those of a hidden page, so the order the user meets
// on a page is the chain without the other pages' controls). Two pictures of one form compare
// equal when its controls did not move; these lines say what a picture cannot: names, classes
// and the order of the Tab key.
QString ArvoreControles(QWidget& form);
