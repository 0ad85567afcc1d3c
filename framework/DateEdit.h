#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

// A date box ("dd/mm/aaaa") that takes a date the way a clerk types it: the digits of a whole
// date, with or without slashes ("25012027", "25/01/2027", "2/1/2027"), wherever the caret
// stands and whatever is selected. The first digit starts a new date; day, month and year show
// as they are completed; the date is taken when its year has four digits, or when the clerk
// leaves the box (Tab, Enter, a click elsewhere: a two-digit year is 20yy). A typed date that
// is not a date leaves the box as it was. Arrows, the wheel and the calendar work as ever.
//
// `dateChanged` is sent once per date taken, never for the partial dates shown while typing:
// what follows a date (prices, a list) can follow the signal.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // True while a date is being typed (between its first digit and the date taken).
    bool Digitando() const { return digitando_; }
    // The date a typed text gives from `base` (the date shown when typing started): the day, month
    // and year it completes; `fim` true when the clerk left the box (a short year counts).
    // Invalid when the text names no date.
    static QDate DataDigitada(const QString& texto, const QDate& base, bool fim);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void mostraDigitado();
    void conclui();
    bool digitando_ = false;
    QString digitado_;
    QDate inicio_;
};
