#pragma once

#include "framework/C_DetailGrid7.h"

class TcxGridDBTableView;
class TQuery;

// The reasons why no boleto of a title was produced: the title's rows of
// KORVU_FIN.TITULO_RECEB_INCONSISTENCIA, read when shown for the current row of the list's
// record (Titulos).
class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    TQuery* Q_Inconsistencias;
    TcxGridDBTableView* cxGridInconsistencias;
    TQuery* Titulos = nullptr;  // the list's record, whose current row is the title

    void FormShow() override;
};
