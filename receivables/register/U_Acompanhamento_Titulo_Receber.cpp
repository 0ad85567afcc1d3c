/*
 * Edits one follow-up of a title, its comment and an optional next date, by carrying values by
 * hand between plain widgets and the row in MainTable. FormShow fills the widgets from the row,
 * the change handlers write back while the row is being edited or inserted, and Grava writes both
 * fields once more before the base form saves. The check box decides whether the date exists:
 * unchecked means a null date in the row.
 */
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"

#include "framework/DateEdit.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Each write to the row is guarded by this; a missing query counts as not in edit.
bool emEdicao(const TQuery* q) { return q && (q->State() == dsEdit || q->State() == dsInsert); }

}  // namespace

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setWindowTitle(QStringLiteral("Acompanhamento de Cobrança"));
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(new QLabel(QStringLiteral("Comentários"), Panel_Client));
    cxDBRichEdit1 = new QTextEdit(Panel_Client);
    cxDBRichEdit1->setObjectName(QStringLiteral("cxDBRichEdit1"));
    // Kept as its text: the follow-up list shows comments in a grid.
    cxDBRichEdit1->setAcceptRichText(false);
    layout->addWidget(cxDBRichEdit1, 1);
    auto* data = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Próximo Acompanhamento em"), Panel_Client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cxDBDateEdit1 = new TDateEdit(Panel_Client);
    cxDBDateEdit1->setObjectName(QStringLiteral("cxDBDateEdit1"));
    cxDBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDBDateEdit1->setCalendarPopup(true);
    data->addWidget(CheckBox1);
    data->addWidget(cxDBDateEdit1);
    data->addStretch();
    layout->addLayout(data);
    FirstTabField = cxDBRichEdit1;

    connect(CheckBox1, &QCheckBox::clicked, this, Guarded([this] { CheckBox1Click(); }));
    // Writes only when the text really differs, so an unchanged comment does not touch the field.
    connect(cxDBRichEdit1, &QTextEdit::textChanged, this, [this] {
        if (emEdicao(MainTable) && MainTable->FieldByName(QStringLiteral("comentario")).AsString() != cxDBRichEdit1->toPlainText())
            MainTable->FieldByName(QStringLiteral("comentario")).SetAsString(cxDBRichEdit1->toPlainText());
    });
    // With the box unchecked the date shown is only a proposal and must not reach the row.
    connect(cxDBDateEdit1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (emEdicao(MainTable) && CheckBox1->isChecked())
            MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).SetAsDate(d);
    });
    resize(560, 360);
}

TF_Acompanhamento_Titulo_Receber::~TF_Acompanhamento_Titulo_Receber() = default;

// Paints the disabled date in the button colour, so it visibly reads as switched off.
void TF_Acompanhamento_Titulo_Receber::mostraData(bool habilitada)
{
    cxDBDateEdit1->setEnabled(habilitada);
    QPalette p = cxDBDateEdit1->palette();
    p.setColor(QPalette::Base, habilitada ? QColor(Qt::white) : p.color(QPalette::Button));
    cxDBDateEdit1->setPalette(p);
}

void TF_Acompanhamento_Titulo_Receber::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!MainTable)
        return;
    {
        // Filling these widgets would fire their change handlers and write into the row just read.
        // The check box needs no blocker: its handler hangs on clicked, which setChecked does not
        // emit.
        const QSignalBlocker b1(cxDBRichEdit1);
        const QSignalBlocker b2(cxDBDateEdit1);
        cxDBRichEdit1->setPlainText(MainTable->FieldByName(QStringLiteral("comentario")).AsString());
        const TField& data = MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"));
        CheckBox1->setChecked(!data.IsNull());
        // A row without a date proposes the server's current day; it is stored only if the box
        // gets checked.
        cxDBDateEdit1->setDate(data.IsNull() ? DataServidor().date() : data.AsDate());
    }
    mostraData(CheckBox1->isChecked());
}

// Checking the box stores the date already shown, since no dateChanged follows; unchecking sets
// the field to null.
void TF_Acompanhamento_Titulo_Receber::CheckBox1Click()
{
    mostraData(CheckBox1->isChecked());
    if (!emEdicao(MainTable))
        return;
    TField& data = MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"));
    if (CheckBox1->isChecked())
        data.SetAsDate(cxDBDateEdit1->date());
    else
        data.Clear();
}

void TF_Acompanhamento_Titulo_Receber::Grava()
{
    // Brings the row in line with the widgets whatever the handlers wrote before; it must come
    // before the base call, which saves.
    if (emEdicao(MainTable)) {
        MainTable->FieldByName(QStringLiteral("comentario")).SetAsString(cxDBRichEdit1->toPlainText());
        TField& data = MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"));
        if (CheckBox1->isChecked())
            data.SetAsDate(cxDBDateEdit1->date());
        else
            data.Clear();
    }
    TF_DetailGrid5::Grava();
}
