/*
 * Moves values between the fields of the modality row and the widgets that show them. For an
 * amount, a time or a memo, a keystroke marks the text as typed, and UpdateRecord reads it, writes
 * it to the field and clears the mark; the amount and the time then show the field again, so the
 * clerk sees the value in its standard form. A lookup list writes its key as soon as an item is
 * chosen, and the bank name only reads. AtualizaControlesModalidade shows the fields again across
 * a whole form, and TGrupoEscolha holds a choice that no field stores.
 */
#include "payables/modalities/ControlesModalidade.h"

#include "framework/RotuloCampo.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/core/ValorDigitado.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QRadioButton>

// --- Amount ---

TDBValor::TDBValor(QWidget* parent) : TCampoDigitado(parent)
{
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textEdited, this, [this] { Digitado(); });
}

void TDBValor::DataToControl()
{
    alterado_ = false;
    const TField* f = Campo();
    setText(!f || f->IsNull() ? QString() : f->AsCurrency().ToBR(2));
}

void TDBValor::UpdateRecord()
{
    if (!alterado_ || !Campo())
        return;
    const QString texto = text().trimmed();
    if (texto.isEmpty()) {
        Grava(QVariant());
    } else {
        // The control's caption goes along with the text, and the amount is read with 2 decimals.
        // If the reading throws, alterado_ stays true and the text stays in the box, so leaving it
        // again repeats the check.
        Grava(ValorDigitado::Valor(texto, RotuloCampo(this), 2).ToDouble());
    }
    alterado_ = false;
    DataToControl();
}

// --- Time of day ---

QTime LeHoraDigitada(const QString& texto, bool& valida)
{
    const QString t = texto.trimmed();
    // Digits alone are cut from the right: "930" gives 9 and 30, "1030" gives 10 and 30. "12" has
    // no minutes and "9:5" has one minute digit, so both are refused, as is "24:00", which QTime
    // does not accept. Empty text is valid and yields a null time.
    valida = true;
    if (t.isEmpty() || t == u":")
        return {};
    QString h = t, m;
    if (const qsizetype dois = t.indexOf(u':'); dois >= 0) {
        h = t.left(dois).trimmed();
        m = t.mid(dois + 1).trimmed();
    } else if (t.size() == 3 || t.size() == 4) {
        h = t.left(t.size() - 2);
        m = t.right(2);
    }
    bool okH = false, okM = false;
    const int hora = h.toInt(&okH), minuto = m.toInt(&okM);
    const QTime r(hora, minuto);
    if (!okH || !okM || h.size() > 2 || m.size() != 2 || !r.isValid()) {
        valida = false;
        return {};
    }
    return r;
}

TDBHora::TDBHora(QWidget* parent) : TCampoDigitado(parent)
{
    setPlaceholderText(QStringLiteral("hh:mm"));
    setMaxLength(5);
    connect(this, &QLineEdit::textEdited, this, [this] { Digitado(); });
}

void TDBHora::DataToControl()
{
    alterado_ = false;
    const TField* f = Campo();
    setText(!f || f->IsNull() ? QString() : f->AsDateTime().time().toString(QStringLiteral("HH:mm")));
}

void TDBHora::UpdateRecord()
{
    if (!alterado_ || !Campo())
        return;
    bool valida = false;
    const QTime hora = LeHoraDigitada(text(), valida);
    if (!valida)
        throw Exception(QStringLiteral("\"%1\" não é um horário: digite hora e minutos, por exemplo 10:30.").arg(text().trimmed()));
    // The time column keeps the platform's zero date (30/12/1899) with the time.
    Grava(hora.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), hora)) : QVariant());
    alterado_ = false;
    DataToControl();
}

// --- Memo ---

TDBMemo::TDBMemo(QWidget* parent) : TCampoDigitado(parent)
{
    setTabChangesFocus(true);
    // setPlainText emits textChanged just as typing does; without mostrando_, showing a row would
    // count as a keystroke and put the row in edit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!mostrando_)
            Digitado();
    });
}

void TDBMemo::DataToControl()
{
    alterado_ = false;
    const TField* f = Campo();
    const QString texto = f ? f->AsString() : QString();
    // Setting the same text again would reset the cursor and the undo history.
    if (texto == toPlainText())
        return;
    mostrando_ = true;
    setPlainText(texto);
    mostrando_ = false;
}

void TDBMemo::UpdateRecord()
{
    if (!alterado_ || !Campo())
        return;
    Grava(toPlainText());
    alterado_ = false;
}

// --- Lookup list ---

TDBLookupCombo::TDBLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(8);
    // activated comes from a user's choice, not from setCurrentIndex, so showing a row writes
    // nothing back.
    connect(this, &QComboBox::activated, this, Guarded([this](int i) {
                Grava(itemData(i));
                if (OnChange)
                    OnChange(this);
            }));
}

void TDBLookupCombo::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBLookupCombo::SetListSource(TDataSet* lista, const QString& keyField, const QString& listField)
{
    if (lista_)
        disconnect(lista_, nullptr, this, nullptr);
    lista_ = lista;
    chave_ = keyField;
    texto_ = listField;
    if (lista_)
        connect(lista_, &TDataSet::DataChanged, this, [this] { Preenche(); });
    Preenche();
}

// Rebuilds the items from the open list, with keys held as text to match the search in
// DataToControl. clear() drops the selection, so the field is shown again at the end; a closed
// list or a missing column leaves no items.
void TDBLookupCombo::Preenche()
{
    const QSignalBlocker bloqueio(this);
    clear();
    if (lista_ && lista_->Active()) {
        const TField* k = lista_->FindField(chave_);
        const TField* t = lista_->FindField(texto_);
        if (k && t)
            for (int i = 0; i < lista_->RecordCount(); ++i)
                addItem(lista_->RowValue(i, t->Index()).toString(), lista_->RowValue(i, k->Index()).toString());
    }
    DataToControl();
}

void TDBLookupCombo::DataToControl()
{
    const TField* f = Campo();
    const QString valor = f && !f->IsNull() ? f->AsString() : QString();
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(valor.isEmpty() ? -1 : findData(valor));
}

// --- Bank name ---

TDBNomeBanco::TDBNomeBanco(QWidget* parent) : QLabel(parent) {}

void TDBNomeBanco::SetDataSource(TDataSet* dataSet, const QString& dataField)
{
    mostrado_ = false;
    Liga(this, dataSet, dataField, [this] { DataToControl(); });
}

void TDBNomeBanco::DataToControl()
{
    const TField* f = Campo();
    const QString codigo = f && !f->IsNull() ? f->AsString().trimmed() : QString();
    // One lookup per code shown, not one per change of the row.
    if (mostrado_ && codigo == codigo_)
        return;
    // Noted before the lookup, so a code whose lookup throws is not looked up again at each change
    // of the row.
    codigo_ = codigo;
    mostrado_ = true;
    QString nome;
    if (!codigo.isEmpty()) {
        try {
            nome = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), f->Value())
                       .toString();
        } catch (const Exception&) {
            // The name is only shown.
        }
    }
    setText(nome);
}

// These direct calls skip the alterado_ test made by the bound callback, so text typed but not yet
// handed to the field is replaced by the field's value.
void AtualizaControlesModalidade(QWidget* form)
{
    AtualizaControles(form);
    for (auto* c : form->findChildren<TDBValor*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBHora*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBMemo*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBLookupCombo*>())
        c->DataToControl();
    for (auto* c : form->findChildren<TDBNomeBanco*>())
        c->DataToControl();
}

// --- TGrupoEscolha -----------------------------------------------------------------------------------------

TGrupoEscolha::TGrupoEscolha(const QString& titulo, const QStringList& itens, QWidget* parent) : QGroupBox(titulo, parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(0);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        v->addWidget(b);
        Itens << b;
        // clicked follows a user's click and not setChecked, so SetItemIndex changes the choice
        // without emitting Escolhido.
        connect(b, &QRadioButton::clicked, this, [this, i] { emit Escolhido(i); });
    }
    SetItemIndex(0);
}

int TGrupoEscolha::ItemIndex() const
{
    for (int i = 0; i < Itens.size(); ++i)
        if (Itens[i]->isChecked())
            return i;
    return -1;
}

void TGrupoEscolha::SetItemIndex(int indice)
{
    for (int i = 0; i < Itens.size(); ++i) {
        // Qt will not uncheck the chosen button of an exclusive group, so exclusivity is lifted
        // while the states are set. An index outside the list, such as -1, leaves none chosen.
        Itens[i]->setAutoExclusive(false);
        Itens[i]->setChecked(i == indice);
        Itens[i]->setAutoExclusive(true);
    }
}

QString TGrupoEscolha::TextoEscolhido() const
{
    const int i = ItemIndex();
    return i < 0 ? QString() : Itens[i]->text();
}

