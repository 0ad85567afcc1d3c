/*
 * Edits one return reason on the dataset held in MainTable, which is the register's own list
 * query. The description is bound to its field, while the sector list and the three check boxes
 * are copied by hand: mostraValores fills them from the record and their signal handlers write
 * each user change back. The flag mostrando_ separates the two directions, so filling the controls
 * does not edit the record. FormShow loads the sectors before filling the controls, and an
 * accepted close reloads the register's list.
 */
#include "receivables/goodsreturn/U_MotivoDevolucaoDetalhe.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/goodsreturn/U_MotivoDevolucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* registro) : TF_DetailGrid2(registro), registro_(registro)
{
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setWindowTitle(QStringLiteral("Motivo Devolução Detalhe"));
    // Takes the register's object name instead of this dialog's own.
    NomeDireitos = QStringLiteral("F_MotivoDevolucao");
    auto* form = new QFormLayout(Panel_Client);
    DBEdit1 = new TDBEdit(Panel_Client);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMinimumWidth(380);
    DBEdit1->setMaxLength(100);
    auto* rotulo = new QLabel(QStringLiteral("&Descrição:"), Panel_Client);
    rotulo->setBuddy(DBEdit1);
    form->addRow(rotulo, DBEdit1);
    DBLookupComboBox1 = new QComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    form->addRow(QStringLiteral("Setor:"), DBLookupComboBox1);
    // Builds a check box in the field column; the empty label keeps it aligned with the inputs
    // above.
    auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, Panel_Client);
        c->setObjectName(QString::fromLatin1(nome));
        form->addRow(QString(), c);
        return c;
    };
    DBCheckBox1 = caixa("DBCheckBox1", QStringLiteral("Quebra de Peso"));
    DBCheckBox2 = caixa("DBCheckBox2", QStringLiteral("Confirmar Motivo na Recepção Física"));
    DBCheckBox3 = caixa("DBCheckBox3", QStringLiteral("Ativo"));
    Q_Setor = new TQuery(this);
    Q_Setor->setObjectName(QStringLiteral("Q_Setor"));
    Q_Setor->SetSQLText(QStringLiteral("SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM KORVU_VEN.setor_ocorrencia_devolucao ORDER BY descricao"));
    FirstTabField = DBEdit1;
    ligaCaixa(DBCheckBox1, "QUEBRA_PESO");
    ligaCaixa(DBCheckBox2, "CONFIRMAR_MOTIVO");
    ligaCaixa(DBCheckBox3, "ATIVO");
    // The activated signal comes only from a choice by the user, not from rebuilding the list.
    connect(DBLookupComboBox1, &QComboBox::activated, this, Guarded([this](int) {
        if (mostrando_ || !MainTable)
            return;
        // A record at rest must enter edit mode before a field is set; one already being inserted
        // or edited keeps its state.
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        // The blank first entry has no data, so choosing it clears the sector to null.
        const QVariant id = DBLookupComboBox1->currentData();
        MainTable->FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO")).SetValue(id.isValid() ? id : QVariant());
    }));
    resize(560, 260);
}

// Writes a check box to its field as 1 or 0. The toggled signal also fires when code calls
// setChecked, so without the mostrando_ test merely showing a record would put it into edit mode.
void TF_MotivoDevolucaoDetalhe::ligaCaixa(QCheckBox* caixa, const char* campo)
{
    const QString nome = QString::fromLatin1(campo);
    connect(caixa, &QCheckBox::toggled, this, Guarded([this, nome](bool marcado) {
        if (mostrando_ || !MainTable)
            return;
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(nome).SetValue(marcado ? 1 : 0);
    }));
}

void TF_MotivoDevolucaoDetalhe::mostraValores()
{
    mostrando_ = true;
    DBEdit1->SetDataSource(MainTable, QStringLiteral("DESCRICAO"));
    DBCheckBox1->setChecked(MainTable->FieldByName(QStringLiteral("QUEBRA_PESO")).AsInteger() != 0);
    DBCheckBox2->setChecked(MainTable->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).AsInteger() != 0);
    DBCheckBox3->setChecked(MainTable->FieldByName(QStringLiteral("ATIVO")).AsInteger() != 0);
    DBLookupComboBox1->clear();
    // Entry 0 is blank and stands for no sector; the loaded sectors start at index 1.
    DBLookupComboBox1->addItem(QString(), QVariant());
    for (Q_Setor->First(); !Q_Setor->Eof(); Q_Setor->Next())
        DBLookupComboBox1->addItem(Q_Setor->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                   Q_Setor->FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO")).Value());
    // A null sector selects the blank entry, and so does an id not found in the list, where
    // findData returns -1. With sectors 4 and 7 loaded in that order, id 7 selects index 2. Only
    // the display changes here; the field keeps its value.
    const QVariant setor = MainTable->FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO")).Value();
    const int i = setor.isNull() ? 0 : DBLookupComboBox1->findData(setor.toLongLong());
    DBLookupComboBox1->setCurrentIndex(i < 0 ? 0 : i);
    mostrando_ = false;
}

void TF_MotivoDevolucaoDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    Q_Setor->Close();
    Q_Setor->Open();
    if (!MainTable)
        return;
    mostraValores();
    // A weight-loss reason stays one; a new reason may become one.
    const bool novo = MainTable->State() == dsInsert;
    // Decided once, when the dialog is shown: a saved 1 locks the box, a saved 0 leaves it open,
    // and ticking it afterwards does not lock it until the next showing.
    DBCheckBox1->setEnabled(novo || MainTable->FieldByName(QStringLiteral("QUEBRA_PESO")).AsInteger() != 1);
}

// The base form decides first. If it refuses the close, the sectors stay open and the list is not
// reloaded, so the edit can go on.
void TF_MotivoDevolucaoDetalhe::FormClose(bool& CanClose)
{
    TF_DetailGrid2::FormClose(CanClose);
    if (!CanClose)
        return;
    Q_Setor->Close();
    // Applies the filter again, so a reason just made inactive drops out of the active list.
    registro_->Reabre();
    if (registro_->isVisible())
        registro_->DBGrid1->setFocus();
}
