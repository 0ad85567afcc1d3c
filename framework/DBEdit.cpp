#include "framework/DBEdit.h"

#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"

#include <QFocusEvent>

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!dataSet_ || !dataSet_->Active())
            return;
        modified_ = true;
        if (dataSet_->State() == dsBrowse)
            GuardedCall([this] { dataSet_->Edit(); });
    });
}

void TDBEdit::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    dataField_ = dataField;
    if (dataSet_) {
        connect(dataSet_, &TDataSet::DataChanged, this, [this] { if (!modified_) DataToText(); });
        connect(dataSet_, &TDataSet::CurrentChanged, this, [this] { DataToText(); });
    }
    DataToText();
}

void TDBEdit::DataToText()
{
    modified_ = false;
    const TField* f = dataSet_ && dataSet_->Active() ? dataSet_->FindField(dataField_) : nullptr;
    if (!f)
        setText(QString());
    else
        setText(hasFocus() ? f->AsString() : f->DisplayText());
}

void TDBEdit::UpdateRecord()
{
    if (!modified_ || !dataSet_ || !dataSet_->Active())
        return;
    if (dataSet_->State() == dsBrowse)
        dataSet_->Edit();
    TField& f = dataSet_->FieldByName(dataField_);
    if (text().isEmpty())
        f.Clear();
    else
        f.SetAsString(text());
    modified_ = false;
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!modified_)
        DataToText();
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    GuardedCall([this] {
        UpdateRecord();
        if (OnExit)
            OnExit(this);
    });
    // Text the field refused to take stays as typed, for the user to mend; anything else shows
    // the field's value again (an exit handler may have changed it).
    if (!modified_)
        DataToText();
}

void AtualizaControlesDados(QWidget* form)
{
    for (TDBEdit* edit : form->findChildren<TDBEdit*>())
        edit->DataToText();
}
