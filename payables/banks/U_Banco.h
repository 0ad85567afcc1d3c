#pragma once

#include "framework/C_EntryGrid2.h"

#include <QPointer>

class TDBGrid;
class TF_Banco_Detalhe;
class TQuery;
class TUpdateSQL;

// The bank list ("Banco"): every bank of KORVU_FIN.BANCO by code, with new, change and delete
// through the bank record form. The list's query is the bank row every tab of the record form
// and its dialogs edit; its update object writes the row back by the old code.
class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* parent = nullptr);
    ~TF_Banco() override;

    TDBGrid* DBGrid1;
    TQuery* Q_Banco;
    TUpdateSQL* UpdateSQL1;
    TF_Banco_Detalhe* F_Banco_Detalhe;  // the record form, owned by the list

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
};

// The bank list while it is open (one at a time); null otherwise.
extern QPointer<TF_Banco> F_Banco;

// Opens the bank register modally over parent and frees it when it closes: what every caller
// does (the host's menu, the payment-modality form's "Cadastrar Bancos"). A list already open is
// brought to the front instead.
void AbreCadastroBancos(QWidget* parent = nullptr);
