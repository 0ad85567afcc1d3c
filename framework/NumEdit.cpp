#include "framework/NumEdit.h"

#include "framework/RotuloCampo.h"
#include "platform/core/SysUtils.h"
#include "platform/core/ValorDigitado.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QValidator>

namespace {

QString formatOf(int decimals, bool separators)
{
    QString f = separators ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += u'.' + QString(decimals, u'0');
    return f;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The plain edit text: a sign, digits and one decimal separator with at most `decimals` digits.
bool textoSimples(const QString& text, int decimals)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    qsizetype at = -1;
    for (; i < text.size(); ++i) {
        if (text[i] == sep && at < 0)
            at = i;
        else if (!isDigit(text[i]))
            return false;
    }
    return at < 0 || (decimals > 0 && text.size() - at - 1 <= decimals);
}

}  // namespace

// Every change of the text passes here: what the keys let through is already plain; anything
// else (a paste, a drop) is read as an amount and put in plain, or refused whole.
class TNumEditValidator : public QValidator {
public:
    explicit TNumEditValidator(TNumEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override
    {
        if (textoSimples(input, edit_->FDecimals))
            return Acceptable;
        QString editado;
        QString motivo;
        if (edit_->TextoDigitado(input, editado, &motivo)) {
            input = editado;
            pos = int(editado.size());
            return Acceptable;
        }
        edit_->FRecusa = motivo;
        edit_->Refuse();
        QToolTip::showText(edit_->mapToGlobal(edit_->rect().bottomLeft()), motivo, edit_);
        return Invalid;
    }

private:
    TNumEdit* edit_;
};

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    setText(EditText());
    setValidator(new TNumEditValidator(this));
}

bool TNumEdit::TextoDigitado(const QString& texto, QString& editado, QString* motivo) const
{
    const ValorDigitado::Leitura l = ValorDigitado::LeValor(texto, qMin<int>(FDecimals, 4));
    if (!l.Lido) {
        if (motivo)
            *motivo = ValorDigitado::MensagemValor(texto, RotuloCampo(this), l);
        return false;
    }
    editado = l.Valor.ToPlain(qMin<int>(FDecimals, 4));
    editado.replace(u'.', FormatSettings().DecimalSeparator);
    return true;
}

Currency TNumEdit::ValorMoeda() const
{
    const QString t = text();
    if (t.isEmpty() || t == u"-" || t == FormatSettings().DecimalSeparator)
        return Currency();
    const ValorDigitado::Leitura l = ValorDigitado::LeValor(t, 4);
    return l.Lido ? l.Valor : Currency();
}

void TNumEdit::SetValorMoeda(Currency value)
{
    QString t = value.ToPlain(qMin<int>(FDecimals, 4));
    t.replace(u'.', FormatSettings().DecimalSeparator);
    setText(t);
    if (hasFocus())
        selectAll();
    update();
}

TNumEdit::~TNumEdit() = default;

double TNumEdit::ParseValue(const QString& text)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    QString plain = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (isDigit(c))
            plain += c;
        else if (c == sep && !separator) {
            plain += u'.';
            separator = true;
        }
    }
    double v = plain.toDouble();
    if (plain != QStringLiteral("0") && text.startsWith(u'-'))
        v = -v;
    return v;
}

double TNumEdit::Value() const { return ParseValue(text()); }

QString TNumEdit::EditText() const { return FormatFloat(formatOf(FDecimals, false), Value()); }

QString TNumEdit::DisplayText() const { return FormatFloat(formatOf(FDecimals, FShowSeparator), Value()); }

void TNumEdit::SetValue(double value)
{
    setText(FormatFloat(formatOf(FDecimals, false), value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals)
{
    const double v = Value();
    FDecimals = quint8(qBound(0, decimals, 255));
    SetValue(v);
}

void TNumEdit::SetAlignment(Qt::Alignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

bool TNumEdit::OutOfRange() const
{
    if (MaxValue == 0 && MinValue == 0)
        return false;
    const double v = Value();
    return v > MaxValue || v < MinValue;
}

// An empty text counts as all selected: a minus typed into a cleared box starts a negative.
bool TNumEdit::AllSelected() const { return selectedText().size() == text().size(); }

void TNumEdit::Refuse()
{
    QApplication::beep();
    emit KeyRefused();
}

namespace {
// Another window (a message box, a menu, another program) taking the focus, or giving it back.
bool otherWindow(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}
}  // namespace

void TNumEdit::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    FSuspenso = false;  // a window shown again enters its control anew
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Back from another window: the control never left its own, so this is no entry.
    if (FSuspenso && otherWindow(event)) {
        FSuspenso = false;
        QLineEdit::focusInEvent(event);
        return;
    }
    FSuspenso = false;
    FCliqueEntrada = event->reason() == Qt::MouseFocusReason;
    setText(EditText());
    QLineEdit::focusInEvent(event);
    selectAll();
    emit Enter();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window over this one, or this window closing: the control keeps its place in
    // its window, so neither the range check nor the exit runs.
    if (otherWindow(event)) {
        FSuspenso = window()->isVisible();
        return;
    }
    if (OutOfRange()) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            Refuse();
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    update();
    emit Exit();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that brings the focus selects everything; the focus arrives before the press.
    const bool entering = FCliqueEntrada || !hasFocus();
    FCliqueEntrada = false;
    QLineEdit::mousePressEvent(event);
    if (entering)
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const QChar backspace(8);
    QChar k = typed.isEmpty() ? QChar() : typed.at(0);
    if (event->key() == Qt::Key_Backspace)
        k = backspace;
    // Keys that type nothing (arrows, Home, Delete ...) edit as usual.
    if (k.isNull() || (k.unicode() < 32 && k != backspace) || k.unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar sep = FormatSettings().DecimalSeparator;
    // 1. Filter
    if (k == u',' || k == u'.')
        k = sep;
    const bool known = isDigit(k) || k == u'-' || k == sep || k == backspace;
    const bool beforeSign = Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && k != u'-';
    if (!known || beforeSign || (k == sep && FDecimals == 0)) {
        Refuse();
        return;
    }

    // 2. Sign: toggled in front of the digits, wherever the caret is.
    if (k == u'-') {
        if (AllSelected()) {
            insert(QStringLiteral("-"));
            return;
        }
        int pos = cursorPosition();
        const double v = Value();
        if (v > 0) {
            setText(u'-' + text());
            ++pos;
        } else if (v < 0) {
            setText(text().mid(1));
            pos = qMax(0, pos - 1);
        }
        setCursorPosition(pos);
        return;
    }

    // 3. Decimal separator: only one, and at most Decimals digits after it.
    if (k == sep) {
        const qsizetype at = text().indexOf(sep);
        if (at >= 0 && !AllSelected()) {
            setCursorPosition(int(at + 1));
            return;
        }
        if (!AllSelected() && text().size() - cursorPosition() > FDecimals) {
            const int pos = cursorPosition();
            setText(text().left(pos + FDecimals));
            setCursorPosition(pos);
        }
    }

    // 4. Decimal limit: a full decimal part takes no more digits.
    if (k != sep) {
        const qsizetype at = text().indexOf(sep);
        if (at >= 0 && cursorPosition() > at && !hasSelectedText() && text().size() - at - 1 >= FDecimals) {
            if (cursorPosition() < text().size()) {
                if (k != backspace) {
                    // The typed digit takes the place of the last one.
                    const int pos = cursorPosition();
                    setText(text().chopped(1));
                    setCursorPosition(pos);
                }
            } else if (k != backspace) {
                Refuse();
                return;
            }
        }
    }

    // 5. To the edit.
    if (k == backspace)
        QLineEdit::keyPressEvent(event);
    else
        insert(QString(k));
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins m = textMargins();
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, int(FAlignment | Qt::AlignVCenter), DisplayText());
}
