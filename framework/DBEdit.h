#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>

#include "platform/data/TDataSet.h"

// The data-aware edit: shows a field of its dataset's current row; typing puts the dataset in
// edit state, and the text goes to the field when the edit loses the focus (or UpdateRecord
// runs). OnExit runs after that, as the platform's exit event (a field check may raise there).
// Without the focus it shows the field's display text (an amount with ",0.00" as 1.234,56);
// with the focus the plain value the user edits (1234,56).
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    TDataSet* DataSet() const { return dataSet_; }
    QString DataField() const { return dataField_; }

    std::function<void(QObject* Sender)> OnExit;

    // Hands a typed text over to the field.
    void UpdateRecord();
    // Shows the field's value again (forgets what was typed and not handed over).
    void DataToText();
    bool TextoAlterado() const { return modified_; }
    // The name of the field in messages: its label on the form, else the field's display label.
    QString NomeCampo(const TField& f) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A key typed with the text at its length (the column's): a beep and a hint saying so.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TDataSet> dataSet_;
    QString dataField_;
    bool modified_ = false;
};

// A text the clerk typed, written into a field of its type: amounts and numbers as the clerk
// writes them ("1.000,00"), with no more decimals than the field shows (its display format),
// dates as "dd/mm/aaaa" or "ddmmaaaa"; a text that does not read raises a message with `nome`.
void GravaDigitado(TField& f, const QString& texto, const QString& nome);
// The decimals a display format shows (",0.00": 2).
int CasasDoFormato(const QString& displayFormat);

// Every data-aware edit of a form shows its field again (after an insert or an edit).
void AtualizaControlesDados(QWidget* form);
