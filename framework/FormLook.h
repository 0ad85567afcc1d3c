#pragma once

#include <QString>

class QAction;
class QObject;
class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The common look of the base forms: a white tool panel at the top (a 5-pixel strip, the tool
// bar, a bevel line), flat buttons with bold navy captions, and a client area under it.
struct TToolPanel {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* Panel_Client = nullptr;  // where a derived form lays out its controls
};

// Lays the panel and the client area out on the form. glyphAbove: generations 5 and 7.
TToolPanel CriaPainelFerramentas(QWidget* form, bool glyphAbove);

// A flat tool-bar button with the given object name, caption and hint.
// before: the button goes in front of that tool-bar entry (none: at the end).
QToolButton* CriaBotao(QToolBar* toolBar, const QString& name, const QString& caption, const QString& hint = {},
                       QAction* before = nullptr);

inline const QString kTituloPadrao = QStringLiteral("<Inserir um Título>");

// The desktop every screen must fit (a title bar's room taken off its height).
inline constexpr int kLarguraTela = 1280;
inline constexpr int kAlturaTela = 800 - 40;
// A form whose controls need more than that desktop (or the screen it is on, if smaller) gets
// its client area in a scroll area, once, and a size that fits: nothing is cut off, the clerk
// scrolls to it.
void CabeNaTela(QWidget* form, QWidget* panelClient);

// Shows or hides a tool-bar button (a tool bar's widgets are shown through their actions).
void MostraBotao(QToolButton* button, bool visible);

// Called by a base form's destructor, after the derived form's own has run and before the
// dialog hides and destroys its children: the child that loses the focus then must not run an
// exit handler (an editingFinished slot, a data-aware edit's OnExit) of a form that is gone.
void DesligaSaidasDosFilhos(QObject* form);
