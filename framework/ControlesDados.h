#pragma once

// Data-aware controls besides the edit (framework/DBEdit.h): a check box, a combo box of fixed
// items, a spin edit, a radio group and a label, each showing a field of its dataset's current
// row and, when the user changes it, putting the dataset in edit state and writing the field.
// They show their field again when the dataset's rows change or it moves; a value a handler
// writes by code shows after AtualizaControles.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSpinBox>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QRadioButton;
class TDataSet;
class TField;

// What the controls share: the dataset, the field, the refresh on the dataset's signals.
class TLigacaoCampo {
public:
    TDataSet* DataSet() const { return dataSet_; }
    QString DataField() const { return dataField_; }
    // The field of the current row; null when the dataset is closed or has no such field.
    TField* Campo() const;
    // Puts the dataset in edit state (a new row when it is empty) and writes the field.
    void Grava(const QVariant& valor);

protected:
    void Liga(QObject* controle, TDataSet* dataSet, const QString& dataField, const std::function<void()>& mostra);

private:
    QPointer<TDataSet> dataSet_;
    QString dataField_;
};

class TDBCheckBox : public QCheckBox, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& texto, QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
};

// A non-editable list of items, each with the value stored for it. A stored value that is not
// among the items shows as the placeholder text, so that it is seen and never lost unasked.
class TDBComboBox : public QComboBox, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void AdicionaItem(const QString& texto, const QVariant& valor);
    void DataToControl();
};

// A whole number; an empty field shows blank (the lowest value), and blanking it empties the
// field. The value goes to the field as it is typed.
class TDBSpinEdit : public QSpinBox, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBSpinEdit(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();

private:
    bool mostrando_ = false;
};

// Radio buttons in a group box, one per stored value.
class TDBRadioGroup : public QGroupBox, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBRadioGroup(const QString& titulo, QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    QRadioButton* AdicionaItem(const QString& texto, const QVariant& valor);
    void DataToControl();
    int ItemIndex() const;  // -1: none

private:
    QList<QPair<QRadioButton*, QVariant>> itens_;
};

// A read-only text of a field (its display text).
class TDBText : public QLabel, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();
};

// A control the user's rights lock says so in its hint: with a reason, every locked edit, memo
// and button under `raiz` (read-only or disabled) shows it; without one, they get back the hint
// they had.
void DicaDeDireito(QWidget* raiz, const QString& motivo);
// One control: enabled as the right allows, the reason as its hint while it is not.
void HabilitaPorDireito(QWidget* controle, bool permitido, const QString& motivo);
// One control's hint alone: the reason while the right is missing, its own hint otherwise.
void DicaPorDireito(QWidget* controle, bool semDireito, const QString& motivo);

// F3 in the field runs its search button (when the button is enabled).
void LigaPesquisaF3(QWidget* campo, QAbstractButton* botao);

// Every data-aware control of a form shows its field again (edits included).
void AtualizaControles(QWidget* form);
