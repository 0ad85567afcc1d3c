#pragma once

// The data-aware controls of the modality form besides those of the framework
// (framework/ControlesDados.h): an amount edit that shows 1.234,56, a memo, and a lookup
// list whose items come from a query (key column stored, text column shown).

#include "framework/ControlesDados.h"
#include "framework/MemoLimitado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTime>

#include <functional>

class QRadioButton;
class TDataSet;

// Money: shown with thousands and two decimals, typed with or without them; the value goes to
// the field when the edit loses the focus, and OnExit runs after that.
class TDBValor : public QLineEdit, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBValor(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();
    // Hands a typed amount to the field (a text that is no amount is refused with a message).
    void UpdateRecord();
    bool TextoAlterado() const { return alterado_; }
    std::function<void(QObject* Sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool alterado_ = false;
};

// A time of day (hours and minutes): shown and typed as 10:30 (or 1030); kept as a time on the
// platform's zero date, as a time column of the suite's database holds it.
class TDBHora : public QLineEdit, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBHora(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();
    // Hands a typed time to the field (a text that is no time of day is refused with a message).
    void UpdateRecord();
    std::function<void(QObject* Sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool alterado_ = false;
};
// "10:30", "1030", "9:05": the time; an empty text: a null time; anything else: invalid.
QTime LeHoraDigitada(const QString& texto, bool& valida);

// A text of several lines (a PIX key, a QR code); the text goes to the field on leaving it.
class TDBMemo : public TMemoLimitado, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();
    void UpdateRecord();
    std::function<void(QObject* Sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool alterado_ = false;
    bool mostrando_ = false;
};

// The items of a list query (its key column and the column shown), bound to a field of the row:
// choosing an item writes its key; the stored key shows its item (none when it is not listed).
class TDBLookupCombo : public QComboBox, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBLookupCombo(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void SetListSource(TDataSet* lista, const QString& keyField, const QString& listField);
    void DataToControl();
    // The text shown for the chosen item ("" for none).
    QString TextoEscolhido() const { return currentIndex() < 0 ? QString() : currentText(); }
    // After the user chose an item (the key is written already).
    std::function<void(QObject* Sender)> OnChange;

private:
    void Preenche();
    QPointer<TDataSet> lista_;
    QString chave_;
    QString texto_;
};

// The name of the bank whose code the field holds (KORVU_FIN.BANCO), beside a boleto's bank edit:
// it follows the row shown, however the code got into the row (typed, read from a barcode, a
// saved row opened after another); blank for an empty or unknown code.
class TDBNomeBanco : public QLabel, public TLigacaoCampo {
    Q_OBJECT
public:
    explicit TDBNomeBanco(QWidget* parent = nullptr);
    void SetDataSource(TDataSet* dataSet, const QString& dataField);
    void DataToControl();

private:
    QString codigo_;  // the code the name shown belongs to
    bool mostrado_ = false;
};

// Every data-aware control of the form shows its field again.
void AtualizaControlesModalidade(QWidget* form);

// A radio group that stores nothing: the " Tipo Lay-Out " choices of the barcode sheets.
class TGrupoEscolha : public QGroupBox {
    Q_OBJECT
public:
    TGrupoEscolha(const QString& titulo, const QStringList& itens, QWidget* parent = nullptr);
    int ItemIndex() const;  // -1: none
    void SetItemIndex(int indice);
    QString TextoEscolhido() const;
    QList<QRadioButton*> Itens;
signals:
    void Escolhido(int indice);
};
