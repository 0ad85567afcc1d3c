/*
 * Lets a form see key presses before the focused control does, and makes Enter move to the next
 * control. The event filter turns the key into a character and passes it to the form's handler by
 * reference; a handler that sets it to null swallows the key. EnterAsNextControl works with this
 * convention: it clears the key when it moves the focus and leaves it when the control should have
 * it.
 */
#include "framework/KeyPreview.h"

#include "framework/DBGrid.h"
#include "framework/TcxGridSite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

constexpr char16_t kEnter = 13;

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool canTakeFocus(const QWidget* w, const QWidget* form)
{
    // isVisibleTo also holds before the form is shown. A control with a focus proxy is skipped
    // because the proxy would get the focus in its place.
    return w->window() == form && w != form && w->isEnabled() && w->isVisibleTo(form)
        && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

}  // namespace

TKeyPreview::TKeyPreview(QWidget* form, TKeyPress onKeyPress)
    : QObject(form), form_(form), onKeyPress_(std::move(onKeyPress))
{
    // Installed on the application, so events of other windows arrive too and the filter must sort
    // them out.
    qApp->installEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != form_)
        return false;
    // Only the first receiver: a key that a control ignores travels up to its parents.
    QWidget* focused = form_->focusWidget();
    if (focused ? widget != focused : widget != form_)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QChar key;
    // Return and the keypad's Enter both reach the handler as character 13.
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = QChar(kEnter);
    else if (!keyEvent->text().isEmpty())
        key = keyEvent->text().at(0);
    else
        return false;
    onKeyPress_(form_, key);
    return key.isNull();
}

void EnterAsNextControl(QWidget* form, QChar& Key, TEnterVariant variant)
{
    if (Key != QChar(kEnter))
        return;
    QWidget* active = form->focusWidget();
    if (variant != evNone && active) {
        if (auto* grid = qobject_cast<TDBGrid*>(active)) {
            const QAbstractItemModel* model = grid->model();
            if (model && model->columnCount() > 0 && grid->currentIndex().isValid()) {
                // Enter walks the columns and wraps within the row: with three columns, 0, 1, 2,
                // then 0 again.
                const int next = grid->SelectedIndex() + 1;
                grid->SetSelectedIndex(next < model->columnCount() ? next : 0);
            }
            return;  // the grid sees the key too
        }
        // The variants are compared by order, so each later one keeps the exceptions of those
        // before it; reordering the enum would change which controls keep Enter.
        if (variant >= evGridMemo && isMemo(active))
            return;
        if (variant >= evGridMemoSite && qobject_cast<TcxGridSite*>(active))
            return;
    }
    Key = QChar();
    SelectNextControl(form);
}

void SelectNextControl(QWidget* form)
{
    QWidget* start = form->focusWidget() ? form->focusWidget() : form;
    // Stops after one full round of the focus chain; when no control qualifies, the focus stays
    // where it is.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (canTakeFocus(w, form)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
