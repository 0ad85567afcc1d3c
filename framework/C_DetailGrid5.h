#pragma once

#include "framework/C_DetailGridBase.h"
#include "framework/C_Global_Form5.h"

class TDBGrid;

// Record-detail base of generation 5: a modal form over one row of the caller's cached-update
// query, opened by NovoRegistro, AlteraRegistro, ConsultaRegistro or ExcluiRegistro. The
// user's rights are read from the database at each opening; without the update right the form
// opens read-only. Saving applies the cached update inside the form's own transaction.
class TF_DetailGrid5 : public TDetailGridBase<TF_Global_Form5, true> {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    TsiLang* siLang_F_DetailGrid5;
    QAction* Template_Separator1;
    QAction* Template_Separator2;

    // Title click of a classic grid over a query: sorts by that column, ascending.
    void CliqueTitulo(TDBGrid* Grid, int Column);
};
