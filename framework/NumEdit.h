#pragma once

#include "platform/core/Currency.h"

#include <QLineEdit>

#include <functional>

// Single-line edit for decimal numbers, in the module's format settings (decimal ',' and
// thousands '.') whatever the machine's locale. While focused it shows the plain number with
// Decimals decimals and lets only a number be typed; without the focus it paints the number
// with thousands separators (ShowSeparator). With a range (MinValue or MaxValue not 0) a value
// outside it keeps the focus when the user leaves (OnOutOfRange, or a beep). A pasted text is
// read as the clerk writes amounts ("1.000,00", "R$ -1.500,00"); one that cannot be read
// exactly with Decimals decimals ("10,999" in cents, "abc") is refused with a beep and a hint:
// the value held is always the value shown.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    double Value() const;
    void SetValue(double value);
    // The value as money, exactly as shown (no double on the way).
    Currency ValorMoeda() const;
    void SetValorMoeda(Currency value);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int decimals);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);
    double MaxValue = 0;
    double MinValue = 0;
    std::function<void(TNumEdit* Sender)> OnOutOfRange;

    // Why the last pasted text was refused (shown as the hint), empty before any refusal.
    QString Recusa() const { return FRecusa; }

    // The text painted while the control has no focus.
    QString DisplayText() const;
    // The value in fixed notation with Decimals decimals, as edited.
    QString EditText() const;
    // Parses a text as the control does: its digits and its first decimal separator.
    static double ParseValue(const QString& text);
    // A text put in by the clerk (typed or pasted) as the control's edit text ("1.000,00" ->
    // "1000,00"); false when it cannot be read exactly, with the reason in `motivo`.
    bool TextoDigitado(const QString& texto, QString& editado, QString* motivo = nullptr) const;

signals:
    void Enter();  // the control got the focus
    void Exit();   // the control let the focus go (not when the range check kept it)
    void KeyRefused();  // a key or a pasted text was refused (with a beep)

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TNumEditValidator;
    bool OutOfRange() const;
    bool AllSelected() const;
    void Refuse();

    Qt::Alignment FAlignment = Qt::AlignRight;
    quint8 FDecimals = 2;
    bool FShowSeparator = true;
    bool FSuspenso = false;  // the focus went to another window and comes back here
    bool FCliqueEntrada = false;  // the focus came with a click, whose press is still to come
    QString FRecusa;
};
