/*
 * Adds a tool bar separator and Enter handling to the form, and sets the provider flags that
 * decide which fields an update writes and which ones find the row.
 */
#include "framework/C_Global_Form7.h"

#include "platform/data/TDataSet.h"

#include <QAction>
#include <QToolBar>

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : TF_Global_Form5(parent)
{
    Template_Separator1 = ToolBar1->addSeparator();
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

TCF_Global_Form7::~TCF_Global_Form7() = default;

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGrid); }

void TCF_Global_Form7::SetFlagField(TDataSet* DataSet, const QStringList& Field, int Flags)
{
    for (const QString& name : Field) {
        TField& f = DataSet->FieldByName(name);
        f.ProviderFlags = Flags;
        f.Required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet* DataSet, const QStringList& Keys)
{
    // Walks the dataset's fields, not Keys, so a key name the dataset lacks is passed over
    // silently, unlike in SetFlagField.
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        if (Keys.contains(f->FieldName, Qt::CaseSensitive))
            f->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else
            f->ProviderFlags &= ~pfInWhere;
    }
}
