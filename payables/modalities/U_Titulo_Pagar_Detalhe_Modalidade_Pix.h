#pragma once

// The PIX sheets of the modality form (Itaú, Bradesco CNAB 240, Sofisa) and Banrisul's PIX panel on
// its account-credit sheet: the key type, the key, the QR code, the purpose and the account kind;
// the keys as they are typed and left, and Banrisul's PIX by its chamber.

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

class TFolhasPix {
public:
    explicit TFolhasPix(TF_Titulo_Pagar_Detalhe_Modalidade& form);

    // The sheets, one a bank: the sheet, the key type, the key, the QR code, the purpose, the
    // account kind.
    QWidget* tbPIX{};
    TDBRadioGroup *cxTipoChave{}, *cxDBRG_itau_pix{}, *rgTipoContaPixItau{};
    TDBMemo *memoChave{}, *memoQRCode{};
    QWidget* TabPix{};
    TDBRadioGroup *cxDBRG_tipo_chave_pix{}, *cxDBRG_tipo_do_pagamento{}, *rgTipoContaPixBradesco{};
    TDBMemo *DBM_chave_pix{}, *DBM_pix_qrcode{};
    QWidget* tabSofisaPIX{};
    TDBRadioGroup *ckb_Sofisa_tipo_chave_pix{}, *ckb_sofisa_tipo_do_pagamento{}, *rgTipoContaPixSofisa{};
    TDBMemo *edt_Sofisa_chave_pix{}, *edt_sofisa_pix_qrcode{};
    // Banrisul: the panel on the account-credit sheet, its key type, account kind and key.
    QWidget* pnlBanrisulPix{};
    TDBRadioGroup *ckb_Banrisul_tipo_chave_pix{}, *ckb_Banrisul_tipo_conta_pix{};
    TDBEdit* edt_Banrisul_chave_pix{};

    std::vector<TFolhaBanco> Folhas();
    // Banrisul's panel, on the account-credit sheet after its part.
    void MontaPixBanrisul(TGradeModalidade& g);
    // After every sheet is built: the keys' boxes and types, and the chamber groups of the Banrisul
    // and Safra account-credit sheets for Banrisul's PIX.
    void Liga();
    // At every show: the Banrisul key's length by the row's key type.
    void MostraLinha();

    void ckb_Banrisul_tipo_chave_pixClick();
    void rgpBanrisulCamaraCompensacaoClick();
    // The key left: checked by its type, kept in upper case.
    void ChavePixExit(QWidget* caixa);
    // Before a save: the key box the caret is still in is left as the clerk would leave it (its
    // text into the row, then its check), so the save reads the key the box shows.
    void AntesDeGravar();
    // Saving a Banrisul row: its PIX by its chamber, form of payment and key (a refusal aborts).
    void VerificaPixBanrisul();

private:
    struct TNomesPix {
        TNomeControle tipoChave;
        TListaCodigo listaChave;
        TNomeControle chave;
        TNomeControle qrcode;
        TNomeControle finalidade;
        TListaCodigo listaFinalidade;
        TNomeControle tipoConta;
        bool limpaAoTrocar = false;  // Itaú: a new key type empties the key
    };
    void MontaPix(TGradeModalidade& g, const TNomesPix& n);
    // The places of a key: its type and its box.
    struct TChavePix {
        TDBRadioGroup* Tipo;
        QWidget* Chave;
        bool LimpaAoTrocar;
    };
    QList<TChavePix> chaves_;
    TF_Titulo_Pagar_Detalhe_Modalidade& form_;
};
