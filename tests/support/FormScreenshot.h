#pragma once

#include <QString>
#include <QStringList>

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

// The form's named controls as a table, one line each in the order of its tree: class, name, the
// named control it sits in and what the user reads on it (text, title, items, tabs, tool tip);
// then the order of the Tab key by name: "[ordem]" for the controls outside every page, and
// "[ordem PAGE]" for each page of a page control (Tab skips the hidden pages, so on a page the
// user meets the controls outside the pages and the page's own, each in its order).
QStringList TabelaDeControles(QWidget& form);
// A table as a data file keeps it (lines starting with '#' and blank lines left out).
QStringList LeTabelaDeControles(const QString& caminho);
// Empty when the form's table is the data file's; else the first line that differs, the form's
// table being written into the build folder (testes/NAME) to be compared line by line.
QString ComparaTabelaDeControles(QWidget& form, const QString& arquivo, const QString& nome);
