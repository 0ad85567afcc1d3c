#pragma once

#include <QString>

class QWidget;

// Renders a form (shown or not) to <build>/screenshots/<name>.png, so that a test run leaves
// pictures of the forms it drove. Returns the file's path ("" when it could not be written).
QString SaveScreenshot(QWidget& form, const QString& name);
