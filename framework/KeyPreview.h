#pragma once

#include <QObject>

#include <functional>

class QWidget;

// What Enter leaves alone on a base form, beyond moving focus on (see EnterAsNextControl).
enum TEnterVariant {
    evNone,          // Enter always moves focus on and is consumed
    evGrid,          // a classic grid moves its selected column and still sees the key
    evGridMemo,      // as evGrid; a memo keeps Enter (a line break)
    evGridMemoSite,  // as evGridMemo; the inner site of a newer grid keeps Enter too
};

// Form-level key preview: every character key meant for a control of the form first reaches
// OnKeyPress(form, key); clearing key (QChar()) consumes it.
class TKeyPreview : public QObject {
public:
    using TKeyPress = std::function<void(QObject* Sender, QChar& Key)>;
    TKeyPreview(QWidget* form, TKeyPress onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    TKeyPress onKeyPress_;
};

// Enter-as-next-control on the form's focused control; Key becomes null when consumed.
void EnterAsNextControl(QWidget* form, QChar& Key, TEnterVariant variant);
// Focus to the next control of the form in tab order (forward, wrapping).
void SelectNextControl(QWidget* form);
