#pragma once

// The data-aware controls of the modality form besides those of the framework
// (framework/ControlesDados.h): an amount edit that shows 1.234,56, a memo, and a lookup
// list whose items come from a query (key column stored, text column shown).

#include "framework/ControlesDados.h"
#include "framework/MemoLimitado.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTime>

#include <functional>

class QFocusEvent;
class QRadioButton;

// What the controls whose typed text goes to the field when they lose the focus share (an
// amount, a time of day, a memo): a keystroke marks the text typed and puts a browsing row in
// edit; the field shows again while nothing is typed over it; leaving the control hands the text
// to the field (UpdateRecord: a text the control cannot read is refused with a message), then
// OnExit runs.
template <class TControle>
class TCampoDigitado : public TControle, public TLigacaoCampo {
public:
    explicit TCampoDigitado(QWidget* parent) : TControle(parent) {}
    void SetDataSource(TDataSet* dataSet, const QString& dataField)
    {
        Liga(this, dataSet, dataField, [this] {
            if (!alterado_)
                DataToControl();
        });
    }
    virtual void DataToControl() = 0;
    virtual void UpdateRecord() = 0;
    bool TextoAlterado() const { return alterado_; }
    std::function<void(QObject* Sender)> OnExit;

protected:
    void Digitado()
    {
        alterado_ = true;
        TDataSet* d = DataSet();
        if (d && d->Active() && d->State() == dsBrowse)
            GuardedCall([d] { d->Edit(); });
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        TControle::focusOutEvent(event);
        GuardedCall([this] {
            UpdateRecord();
            if (OnExit)
                OnExit(this);
        });
    }
    bool alterado_ = false;
};

// Money: shown with thousands and two decimals, typed with or without them.
class TDBValor : public TCampoDigitado<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBValor(QWidget* parent = nullptr);
    void DataToControl() override;
    void UpdateRecord() override;
};

// A time of day (hours and minutes): shown and typed as 10:30 (or 1030); kept as a time on the
// platform's zero date, as a time column of the suite's database holds it.
class TDBHora : public TCampoDigitado<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBHora(QWidget* parent = nullptr);
    void DataToControl() override;
    void UpdateRecord() override;
};
// "10:30", "1030", "9:05": the time; an empty text: a null time; anything else: invalid.
QTime LeHoraDigitada(const QString& texto, bool& valida);

// A text of several lines (a PIX key, a QR code).
class TDBMemo : public TCampoDigitado<TMemoLimitado> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    void DataToControl() override;
    void UpdateRecord() override;

private:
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
