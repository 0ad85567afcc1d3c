#pragma once

#include "framework/C_DetailGridBase.h"
#include "framework/C_Global_Form.h"

// Record-detail base of generation 2: as TF_DetailGrid5 (C_DetailGrid5.h), with the older
// protocol: Grava itself hands the focused edit's text over, closing asks without handing it over
// first, consulting enables saving and inserting again afterwards, and Enter in the newer grid's
// site moves on.
class TF_DetailGrid2 : public TDetailGridBase<TF_Global_Form, false> {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
    ~TF_DetailGrid2() override;

    TsiLang* siLang_F_DetailGrid2;
};
