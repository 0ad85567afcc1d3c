/*
 * Collects the typed digits and slashes in a text of its own, digitado_, instead of letting
 * QDateEdit edit section by section. The first digit saves the date shown in inicio_; each
 * accepted key then redraws a provisional date with signals blocked. conclui ends the typing, on
 * the fourth digit of the year or when another key, a click or the loss of focus comes, and sets
 * the final date with signals on. The parsing functions keep no state, so DataDigitada depends on
 * its arguments alone.
 */
#include "framework/DateEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>

namespace {

// The typed text as day, month and year parts ("25012027" or "25/01/2027" alike).
QStringList partesDigitadas(const QString& texto)
{
    if (texto.contains(u'/'))
        return texto.split(u'/');
    // Always three parts here, the later ones perhaps empty: "2501" gives "25", "01" and "".
    return {texto.left(2), texto.mid(2, 2), texto.mid(4)};
}

// A whole date: its year has its four digits.
bool completa(const QString& texto)
{
    const QStringList p = partesDigitadas(texto);
    return p.size() == 3 && p[2].size() == 4;
}

// Whether one more character keeps the text a date being typed.
bool aceita(const QString& texto, QChar c)
{
    if (completa(texto))
        return false;
    if (c == u'/') {
        // A separator after a part of one or two digits, at most two of them.
        const QStringList p = partesDigitadas(texto);
        // "2/" and "25/1/" pass; "2501/" does not, since four digits without a slash already hold
        // day and month.
        return texto.count(u'/') < 2 && !texto.isEmpty() && !texto.endsWith(u'/') && (texto.contains(u'/') || texto.size() <= 2)
            && p[texto.count(u'/')].size() <= 2;
    }
    if (!texto.contains(u'/'))
        return texto.size() < 8;
    const QStringList p = partesDigitadas(texto);
    // Once slashes are used, a full day or month needs its separator: after "25/01" another digit
    // is refused until "/" comes.
    return p.last().size() < (p.size() == 3 ? 4 : 2);
}

}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

QDate TDateEdit::DataDigitada(const QString& texto, const QDate& base, bool fim)
{
    // Parts not yet whole keep the base's value. From 10/03/2026, "25" gives 25/03/2026, "2501"
    // gives 25/01/2026 and "25012027" gives 25/01/2027.
    const QStringList p = partesDigitadas(texto);
    const bool barras = texto.contains(u'/');
    // A part counts once it is whole: two digits (four for the year), a separator after it, or
    // the clerk gone from the box.
    const auto inteira = [&](int i, int digitos) {
        if (i >= p.size() || p[i].isEmpty())
            return false;
        return p[i].size() == digitos || (barras && i < p.size() - 1) || fim;
    };
    int dia = base.day();
    int mes = base.month();
    int ano = base.year();
    if (inteira(0, 2))
        dia = p[0].toInt();
    if (inteira(1, 2))
        mes = p[1].toInt();
    if (inteira(2, 4)) {
        // With fim, "27" becomes 2027, while a year of one or three digits makes the whole date
        // invalid.
        if (p[2].size() == 4)
            ano = p[2].toInt();
        else if (p[2].size() == 2)
            ano = 2000 + p[2].toInt();
        else
            return {};
    }
    return QDate(ano, mes, dia);
}

void TDateEdit::mostraDigitado()
{
    const QDate d = DataDigitada(digitado_, inicio_, false);
    const QSignalBlocker calado(this);
    // A provisional date that does not exist, such as day 31 over a February date, shows the
    // starting date until more is typed.
    setDate(d.isValid() ? d : inicio_);
}

void TDateEdit::conclui()
{
    if (!digitando_)
        return;
    // Cleared before any setDate, so that a dateChanged handler that moves the focus does not run
    // this a second time.
    digitando_ = false;
    const QDate d = DataDigitada(digitado_, inicio_, true);
    {
        const QSignalBlocker calado(this);
        // The box may already show the final date from mostraDigitado, and setting the same date
        // again sends no signal. Going back to the starting date first makes the setDate below
        // send dateChanged when the date really changed.
        setDate(inicio_);
    }
    if (d.isValid())
        setDate(d);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool comando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!isReadOnly() && !comando && t.size() == 1) {
        QChar c = t[0];
        if (c == u'.' || c == u'-')
            c = u'/';
        if (c.isDigit() || c == u'/') {
            if (!digitando_) {
                // A separator before any digit is swallowed and starts nothing.
                if (c == u'/')
                    return;
                digitando_ = true;
                digitado_.clear();
                inicio_ = date();
            }
            if (aceita(digitado_, c)) {
                digitado_ += c;
                mostraDigitado();
                if (completa(digitado_))
                    conclui();
            }
            // Refused characters are consumed too; otherwise QDateEdit would put them in its own
            // sections.
            event->accept();
            return;
        }
    }
    if (digitando_ && event->key() == Qt::Key_Backspace) {
        digitado_.chop(1);
        if (digitado_.isEmpty()) {
            // Deleting the last character cancels the typing: the starting date returns without a
            // signal.
            digitando_ = false;
            const QSignalBlocker calado(this);
            setDate(inicio_);
        } else {
            mostraDigitado();
        }
        event->accept();
        return;
    }
    // Another key, such as Enter or an arrow, takes the typed date first, so an arrow steps from
    // that date and not from the provisional one.
    conclui();
    QDateEdit::keyPressEvent(event);
}

void TDateEdit::focusInEvent(QFocusEvent* event)
{
    digitando_ = false;
    QDateEdit::focusInEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    conclui();
    QDateEdit::focusOutEvent(event);
}

void TDateEdit::mousePressEvent(QMouseEvent* event)
{
    // Taken before the click is handled, so the step buttons start from the typed date.
    conclui();
    QDateEdit::mousePressEvent(event);
}
