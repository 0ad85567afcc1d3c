/*
 * Moves text between a line edit and one field of a dataset's current row. DataToText pulls the
 * field's value in and UpdateRecord pushes the typed text out through GravaDigitado, which
 * converts it by field type. The flag modified_ settles which side wins: typing sets it, and while
 * it stands a DataChanged or a focus change leaves the text alone. Losing the focus writes the
 * text, runs OnExit and then shows the field again.
 */
#include "framework/DBEdit.h"

#include "framework/RotuloCampo.h"
#include "platform/core/ValorDigitado.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited comes from the user's editing, not from setText, so DataToText can fill the edit
    // without marking it as typed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!dataSet_ || !dataSet_->Active())
            return;
        // Set before Edit(), so that a DataChanged sent meanwhile finds the flag and does not
        // overwrite the typed character.
        modified_ = true;
        if (dataSet_->State() == dsBrowse)
            GuardedCall([this] { dataSet_->Edit(); });
    });
}

void TDBEdit::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    // Without this the old dataset would go on refreshing the edit, and binding the same dataset
    // twice would double the connections.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    dataField_ = dataField;
    if (dataSet_) {
        connect(dataSet_, &TDataSet::DataChanged, this, [this] { if (!modified_) DataToText(); });
        // Unlike DataChanged, a move to another row drops text not yet handed over: it belonged to
        // the row left behind.
        connect(dataSet_, &TDataSet::CurrentChanged, this, [this] { DataToText(); });
    }
    DataToText();
}

void TDBEdit::DataToText()
{
    modified_ = false;
    const TField* f = dataSet_ && dataSet_->Active() ? dataSet_->FindField(dataField_) : nullptr;
    // The widget's property "textoSemValor": a stored text meaning "none" where the column keeps
    // no null (the suite's "."); the edit shows it empty and keeps it until something is typed.
    const QVariant semValor = property("textoSemValor");
    if (!f || (semValor.isValid() && !f->IsNull() && f->AsString() == semValor.toString()))
        setText(QString());
    else if (hasFocus())
        setText(f->AsString());
    else if (f->ShowsSymbol())
        setText(f->MoneyText(f->Value(), QVariant()));  // a typed amount, in the currency its form names beside it
    else
        setText(f->DisplayText());
}

void TDBEdit::UpdateRecord()
{
    // Nothing typed means nothing written, so a second call in a row does not touch the field.
    if (!modified_ || !dataSet_ || !dataSet_->Active())
        return;
    if (dataSet_->State() == dsBrowse)
        dataSet_->Edit();
    TField& f = dataSet_->FieldByName(dataField_);
    // Blanks count as a value in a text field: two spaces are stored there, but clear a number or
    // a date.
    const bool texto = f.DataType == ftString || f.DataType == ftMemo || f.DataType == ftUnknown;
    if (texto ? text().isEmpty() : text().trimmed().isEmpty())
        f.Clear();
    else
        GravaDigitado(f, text(), NomeCampo(f));
    // Reached only when the write did not raise. After a refused text the flag stays set, which is
    // how focusOutEvent knows to keep it on screen.
    modified_ = false;
}

QString TDBEdit::NomeCampo(const TField& f) const
{
    const QString rotulo = RotuloCampo(this);
    return rotulo.isEmpty() ? f.DisplayLabel : rotulo;
}

int CasasDoFormato(const QString& displayFormat)
{
    // ",0.00" keeps two decimals, "0.####" four; the first section when there are several.
    const QString primeira = displayFormat.section(u';', 0, 0);
    const qsizetype ponto = primeira.indexOf(u'.');
    // Without a decimal point, "0" or "#,##" gives 0 decimals, while an empty format, which has no
    // digit places, gives 4.
    if (ponto < 0)
        return primeira.contains(u'0') || primeira.contains(u'#') ? 0 : 4;
    int casas = 0;
    // Counting stops at the first other character: "0.00%" gives 2, and "0.000000" counts 6, which
    // the cap below brings to 4.
    for (qsizetype i = ponto + 1; i < primeira.size() && (primeira[i] == u'0' || primeira[i] == u'#'); ++i)
        ++casas;
    return std::min(casas, 4);
}

void GravaDigitado(TField& f, const QString& texto, const QString& nome)
{
    switch (f.DataType) {
    case ftInteger:
        // Raw() counts in units of 1/Scale, so the division brings it back to whole units for the
        // integer field.
        f.SetAsInteger(ValorDigitado::Valor(texto, nome, 0).Raw() / Currency::Scale);
        break;
    case ftFloat:
    case ftCurrency:
        f.SetAsCurrency(ValorDigitado::Valor(texto, nome, f.DisplayFormat.isEmpty() ? 4 : CasasDoFormato(f.DisplayFormat)));
        break;
    case ftDate:
        f.SetAsDate(ValorDigitado::Data(texto, nome));
        break;
    case ftDateTime:
        // "25/01/2027 14:30" goes to the field whole; "25/01/2027" alone is read as a date and
        // stored with midnight.
        if (texto.trimmed().contains(u' '))
            f.SetAsString(texto.trimmed());  // a date with its time
        else
            f.SetAsDateTime(QDateTime(ValorDigitado::Data(texto, nome), QTime(0, 0)));
        break;
    default:
        f.SetAsString(texto);
    }
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool escreve = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // 32767 is QLineEdit's default length and means no limit was set. With a selection the key
    // replaces text instead of adding to it, so it passes.
    if (escreve && !isReadOnly() && maxLength() < 32767 && text().size() >= maxLength() && !hasSelectedText()) {
        const QString nome = RotuloCampo(this);
        const QString campo = nome.isEmpty() ? QStringLiteral("Este campo") : QStringLiteral("O campo \"%1\"").arg(nome);
        QApplication::beep();
        QToolTip::showText(mapToGlobal(rect().bottomLeft()), QStringLiteral("%1 aceita até %2 caracteres.").arg(campo).arg(maxLength()), this);
        return;
    }
    QLineEdit::keyPressEvent(event);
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
    // If UpdateRecord raises, OnExit is skipped, so the handler does not run over a value that was
    // not stored.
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
    // Typed text not yet handed over is dropped here, as DataToText does not check modified_; run
    // UpdateRecord first where it must be kept.
    for (TDBEdit* edit : form->findChildren<TDBEdit*>())
        edit->DataToText();
}
