#pragma once

#include "framework/C_DetailGrid5.h"
#include "payables/register/AnexosPagar.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDBEdit;

// The attachment dialog of a payable ("Título Pagar Detalhe Anexos"): one row of the detail
// form's attachment list, its file and its description. The file chosen here is read at once (a
// regular file within ANEXO_TAMANHO_MAXIMO_MB) and written into the row when the row is saved;
// changing only the description keeps the stored file.
class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    TDBEdit* edtArquivo;          // NOME_ARQUIVO, read-only
    QToolButton* B_Anexo;
    QPlainTextEdit* edtDescricao; // DESCRICAO, at most 250 characters
    TOpenDialog OpenDialog1;
    // The file chosen in this showing of the dialog (its path empty: none), written into the row
    // when it is saved and then forgotten.
    TArquivoEscolhido Escolhido;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AnexoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool carregando_ = false;
};
