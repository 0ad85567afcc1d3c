#pragma once

#include "framework/C_Global_Form5.h"
#include "framework/KeyPreview.h"

#include <QStringList>

class QAction;
class TDataSet;

// Root base of generation 7: the tool panel with a separator at the left of the tool bar,
// Enter-as-next-control, and the provider-flag helpers of key fields.
class TCF_Global_Form7 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    ~TCF_Global_Form7() override;

    QAction* Template_Separator1;

    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    // Each named field gets exactly these provider flags (pfInUpdate, pfInWhere, pfInKey,
    // pfHidden) and stops being required. A name the dataset lacks raises at that name; the
    // fields before it keep their new flags.
    static void SetFlagField(TDataSet* DataSet, const QStringList& Field, int Flags);
    // The named fields (exact case) become the key {pfInUpdate, pfInWhere, pfInKey}; every other
    // field leaves the where clause. Updates then find a row by its key fields alone.
    static void SetFlagKey(TDataSet* DataSet, const QStringList& Keys);
};
