/*
 * Ties form controls to dataset fields and manages the hints and search key of controls on a form.
 * SetDataSource goes through Liga, which remembers dataset and field and has DataToControl run on
 * the dataset's signals; a change by the user goes the other way, through Grava into the field.
 * Showing a value must not write it back, so the controls listen to signals sent only for user
 * actions, or, in the spin edit, hold a flag meanwhile. The hint functions meet in dica, which
 * keeps a control's own hint in a property while a reason replaces it.
 */
#include "framework/ControlesDados.h"

#include "framework/DBEdit.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

// The field is looked up at each call and not kept, so a reopened dataset leaves no stale pointer.
// dataSet_ is a QPointer and turns null when the dataset is destroyed.
TField* TLigacaoCampo::Campo() const
{
    return dataSet_ && dataSet_->Active() ? dataSet_->FindField(dataField_) : nullptr;
}

void TLigacaoCampo::Grava(const QVariant& valor)
{
    if (!dataSet_ || !dataSet_->Active())
        return;
    // Edit is called only from browse state; when an edit or insert is already under way, the
    // value joins it.
    if (dataSet_->State() == dsBrowse)
        dataSet_->Edit();
    dataSet_->FieldByName(dataField_).SetValue(valor);
}

void TLigacaoCampo::Liga(QObject* controle, TDataSet* dataSet, const QString& dataField, const std::function<void()>& mostra)
{
    // Must run before dataSet_ is replaced, or the old dataset would go on refreshing this
    // control. It also prevents double connections when the same dataset is set again.
    if (dataSet_)
        QObject::disconnect(dataSet_, nullptr, controle, nullptr);
    dataSet_ = dataSet;
    dataField_ = dataField;
    if (dataSet_) {
        QObject::connect(dataSet_, &TDataSet::DataChanged, controle, mostra);
        QObject::connect(dataSet_, &TDataSet::CurrentChanged, controle, mostra);
    }
    // Shows the field at once; with a null dataset this blanks the control.
    mostra();
}

// --- Check box ---

TDBCheckBox::TDBCheckBox(const QString& texto, QWidget* parent) : QCheckBox(texto, parent)
{
    // clicked is not sent by setChecked, so DataToControl does not write the field back.
    connect(this, &QCheckBox::clicked, this, Guarded([this](bool marcado) { Grava(marcado ? ValueChecked : ValueUnchecked); }));
}

void TDBCheckBox::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBCheckBox::DataToControl()
{
    const TField* f = Campo();
    // Only a text equal to ValueChecked ticks the box. Set ValueChecked before SetDataSource,
    // since changing it later does not refresh the control.
    setChecked(f && f->AsString() == ValueChecked);
}

// --- Combo box ---

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // activated is sent for the user's choice only, not for setCurrentIndex. What is stored is the
    // item's data, not its text.
    connect(this, &QComboBox::activated, this, Guarded([this](int i) { Grava(itemData(i)); }));
}

void TDBComboBox::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBComboBox::AdicionaItem(const QString& texto, const QVariant& valor)
{
    addItem(texto, valor);
    // The new item may be the one the field already holds, and Qt may select the first item added
    // to an empty list by itself; showing the field again settles both.
    DataToControl();
}

void TDBComboBox::DataToControl()
{
    const TField* f = Campo();
    const QString valor = f ? f->AsString() : QString();
    // With items storing 1 and 2 and a field holding 7, the index stays -1 and "7" appears as the
    // placeholder. If two items store the same value, the last one is selected.
    int encontrado = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == valor)
            encontrado = i;
    setPlaceholderText(encontrado < 0 ? valor : QString());
    setCurrentIndex(encontrado);
}

// --- Spin edit ---

TDBSpinEdit::TDBSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(-99999, 99999);
    // Qt shows this text at the minimum, and an empty string would switch the feature off, hence
    // the space. It reserves -99999 for "no value", so the lowest number a user can enter is
    // -99998.
    setSpecialValueText(QStringLiteral(" "));
    setAlignment(Qt::AlignRight);
    // valueChanged is also sent when code calls setValue, so mostrando_ must be up while
    // DataToControl runs, or merely moving to another row would put the dataset in edit state.
    connect(this, &QSpinBox::valueChanged, this, Guarded([this](int v) {
                if (!mostrando_)
                    Grava(v == minimum() ? QVariant() : QVariant::fromValue(qint64(v)));
            }));
}

void TDBSpinEdit::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBSpinEdit::DataToControl()
{
    const TField* f = Campo();
    mostrando_ = true;
    setValue(!f || f->IsNull() ? minimum() : f->AsInteger());
    mostrando_ = false;
}

// --- Radio group ---

TDBRadioGroup::TDBRadioGroup(const QString& titulo, QWidget* parent) : QGroupBox(titulo, parent)
{
    // A layout created with the group box as parent installs itself there; AdicionaItem relies on
    // layout() returning it.
    new QVBoxLayout(this);
}

void TDBRadioGroup::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

QRadioButton* TDBRadioGroup::AdicionaItem(const QString& texto, const QVariant& valor)
{
    auto* b = new QRadioButton(texto, this);
    layout()->addWidget(b);
    itens_.append({b, valor});
    connect(b, &QRadioButton::clicked, this, Guarded([this, valor] { Grava(valor); }));
    // Checks the new button if the field already holds its value.
    DataToControl();
    return b;
}

void TDBRadioGroup::DataToControl()
{
    const TField* f = Campo();
    const QString valor = f && !f->IsNull() ? f->AsString() : QString();
    for (const auto& [b, v] : itens_) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the change; otherwise a null field could not clear the group.
        b->setAutoExclusive(false);
        b->setChecked(!valor.isEmpty() && v.toString() == valor);
        b->setAutoExclusive(true);
    }
}

// Reads the buttons, not the field; the index follows the order of the AdicionaItem calls.
int TDBRadioGroup::ItemIndex() const
{
    for (int i = 0; i < itens_.size(); ++i)
        if (itens_[i].first->isChecked())
            return i;
    return -1;
}

// --- Label ---

TDBText::TDBText(QWidget* parent) : QLabel(parent) {}

void TDBText::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBText::DataToControl()
{
    const TField* f = Campo();
    setText(f ? f->DisplayText() : QString());
}

namespace controles_dados {

class TPesquisaF3 : public QObject {
public:
    // Being a child of the field, the filter is deleted with it. The button may go earlier, which
    // is why botao_ is a QPointer.
    TPesquisaF3(QWidget* campo, QAbstractButton* botao) : QObject(campo), botao_(botao) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F3)
            return false;
        if (botao_ && botao_->isEnabled())
            botao_->click();
        // F3 is consumed even when the button is disabled or gone, so it goes no further.
        return true;
    }

private:
    QPointer<QAbstractButton> botao_;
};

}  // namespace controles_dados

namespace {

// This property exists only while a reason stands in for the control's own hint.
const char* const kDicaOriginal = "dicaAntesDoDireito";

void dica(QWidget* w, bool travado, const QString& motivo)
{
    const QVariant original = w->property(kDicaOriginal);
    if (travado && !motivo.isEmpty()) {
        // Only the first lock saves the hint. With hint "Gravar" and reasons A and then B, the
        // property keeps "Gravar", and unlocking restores it. An empty hint is saved as well,
        // since a variant holding an empty string is valid.
        if (!original.isValid())
            w->setProperty(kDicaOriginal, w->toolTip());
        w->setToolTip(motivo);
    } else if (original.isValid()) {
        w->setToolTip(original.toString());
        // Setting an invalid variant removes the property, so the next lock saves the hint afresh.
        w->setProperty(kDicaOriginal, QVariant());
    }
}

// isEnabled is also false when a parent is disabled. Read-only counts for edits and memos; buttons
// and combo boxes are locked only by being disabled.
bool travado(const QWidget* w)
{
    if (!w->isEnabled())
        return true;
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->isReadOnly();
    return false;
}

}  // namespace

// Judges the state at the moment of the call, so run it after the rights have been applied. It
// covers all levels below raiz but not raiz itself.
void DicaDeDireito(QWidget* raiz, const QString& motivo)
{
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QComboBox*>(w))
            dica(w, travado(w), motivo);
    }
}

void DicaPorDireito(QWidget* controle, bool semDireito, const QString& motivo) { dica(controle, semDireito, motivo); }

void HabilitaPorDireito(QWidget* controle, bool permitido, const QString& motivo)
{
    controle->setEnabled(permitido);
    dica(controle, !permitido, motivo);
}

// The field owns the new object. If called twice for one field, the later button answers, because
// Qt runs the last installed filter first and that one consumes the key.
void LigaPesquisaF3(QWidget* campo, QAbstractButton* botao) { new controles_dados::TPesquisaF3(campo, botao); }

// TLigacaoCampo is not a QObject and cannot be searched for, so each control type has its own
// loop; a new type needs one here too.
void AtualizaControles(QWidget* form)
{
    AtualizaControlesDados(form);
    for (auto* c : form->findChildren<TDBCheckBox*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBComboBox*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBSpinEdit*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBRadioGroup*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBText*>())
        c->DataToControl();
}
