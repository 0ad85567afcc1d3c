#pragma once

// The account-credit sheets of the modality form (credit in account, DOC and TED) and the Pag-For's
// cheque and DDA sheets: the payee's bank, agency and account, the clearing chamber, the kind of
// service; the payee bank's name looked up by its code, and the Pag-For and HSBC fields that fill
// their defaults when left.

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

#include <QPointer>

class TFolhasCredito {
public:
    explicit TFolhasCredito(TF_Titulo_Pagar_Detalhe_Modalidade& form);

    // Each tab's account-credit sheet, in the order of the tabs: Bradesco Pag-For, HSBC, Banco do
    // Brasil, Real, Unibanco, Citibank, Itaú, Santander, Bradesco CNAB 240, Sicoob, Sofisa, Banrisul,
    // Safra, Sicredi. The payee's bank (its code, search, name), agency and account with their digits.
    QWidget *TabSheet_cc{}, *TabSheet1{}, *TabCreditoCCBB{}, *TabCreditoCCReal{}, *TabCreditoCCUnb{}, *TabCreditoCCCtb{}, *TabCreditoCCItau{},
        *TabCreditoCCSantander{}, *TabCreditoCCBradesco{}, *TbSCreditoCCSicoob{}, *tabSofisaContaCorrente{}, *tabBanrisulContaCorrente{},
        *tabSafraContaCorrente{}, *TbSCreditoCCSicredi{};
    TDBEdit *DBEdit19{}, *DBEdit6{}, *dbeCodBancoForn{}, *dbeCodBancoFornReal{}, *dbeCodBancoFornUnb{}, *dbeCodBancoFornCtb{}, *dbeCodBancoFornItau{},
        *dbeCodBancoFornSantander{}, *dbeCodBancoFornBradesco{}, *DBEdit156{}, *edtSofisaBancoFornecedor{}, *edtBanrisulBancoFornecedor{},
        *edtSafraBancoFornecedor{}, *Edt_CredioBancoFornecedorSicredi{};
    QToolButton *SpeedButton2{}, *SpeedButton8{}, *psqBancoBB1{}, *psqBancoReal1{}, *psqBancoUnb1{}, *psqBancoCtb1{}, *psqBancoItau1{},
        *psqBancoSantander1{}, *psqBancoBradesco{}, *SpeedButton29{}, *btnSofisaBancoFornecedor{}, *btnBanrisulBancoFornecedor{},
        *btnSafraBancoFornecedor{}, *SpB_CredioBancoFornecedorSicredi{};
    TDBText *DBTextBancoCreditoBrd{}, *DBTextBancoCreditoHSBC{}, *dbtBancoCreditoBB{}, *dbtBancoCreditoReal{}, *dbtBancoCreditoUnb{},
        *dbtBancoCreditoCtb{}, *dbtBancoCreditoItau{}, *dbtBancoCreditoSantander{}, *dbtBancoCreditoBradesco{}, *dbtBancoCreditoSicoob{},
        *dbtBancoCreditoSofisa{}, *dbtBancoCreditoBanrisul{}, *dbtBancoCreditoSafra{}, *dbtBancoCreditoSicredi{};
    TDBEdit *DBEditAgenciaBrd{}, *DBEdit7{}, *dbAgFornBB{}, *dbAgFornReal{}, *dbAgFornUnb{}, *dbAgFornCtb{}, *dbAgFornItau{}, *dbAgFornSantander{},
        *dbAgFornBradesco{}, *dbAgFornSicoob{}, *edtSofisaAgenciaFornecedor{}, *edtBanrisulAgenciaFornecedor{}, *edtSafraAgenciaFornecedor{},
        *dbAgFornSicredi{};
    TDBEdit *DBEditDigitoAgenciaBrd{}, *DBEdit9{}, *dbDigAgFornBB{}, *dbDigAgFornReal{}, *dbDigAgFornUnb{}, *dbDigAgFornCtb{}, *dbDigAgFornItau{},
        *dbDigAgFornSantander{}, *dbDigAgFornBradesco{}, *dbDigAgFornSicoob{}, *edtSofisaDigitoAgenciaFornecedor{},
        *edtBanrisulDigitoAgenciaFornecedor{}, *edtSafraDigitoAgenciaFornecedor{}, *dbDigAgFornSicredi{};
    TDBEdit *DBEditContaBrd{}, *DBEdit8{}, *dbCcFornBB{}, *dbCcFornReal{}, *dbCcFornUnb{}, *dbCcFornCtb{}, *dbCcFornItau{}, *dbCcFornSantander{},
        *dbCcFornBradesco{}, *dbCcFornSicoob{}, *edtSofisaContaCorrenteFornecedor{}, *edtBanrisulContaCorrenteFornecedor{},
        *edtSafraContaCorrenteFornecedor{}, *dbCcFornSicredi{};
    TDBEdit *DBEditDigitoContaBrd{}, *DBEdit10{}, *dbDigCcFornBB{}, *dbDigCcFornReal{}, *dbDigCcFornUnb{}, *dbDigCcFornCtb{}, *dbDigCcFornItau{},
        *dbDigCcFornSantander{}, *dbDigCcFornBradesco{}, *dbDigCcFornSicoob{}, *edtSofisaDigitoContaCorrenteFornecedor{},
        *edtBanrisulDigitoContaCorrenteFornecedor{}, *edtSafraDigitoContaCorrenteFornecedor{}, *dbDigCcFornSicredi{};
    // The labels of the agency and the account that Itaú and Bradesco CNAB 240 name.
    QLabel *lblAgFornItau{}, *lblDigAgFornItau{}, *lblContaFornItau{}, *lblDigContaFornItau{}, *lblAgFornBradesco{}, *lblDigAgFornBradesco{},
        *lblContaFornBradesco{}, *lblDigContaFornBradesco{};

    // What the sheets hold after the account. Bradesco Pag-For: the account and document types, the
    // time of the balance check.
    TDBRadioGroup *DuvuviRadioGroup1{}, *DuvuviRadioGroup5{};
    QLabel *Label45{}, *Label3{};
    TDBHora* DuvuviDBDateTimeEdit1{};
    // HSBC: the account type, the chamber, the kind of service.
    TDBRadioGroup *DuvuviDBRadioGroup6{}, *rgCamaraCompensacaoHSBC{}, *DuvuviDBRadioGroup12{};
    // Banco do Brasil, Real, Unibanco, Itaú, Bradesco CNAB 240: the chamber and the kind of service
    // (Banco do Brasil's in a panel).
    TDBRadioGroup *rgCamaraCompensacaoBB{}, *rgCamaraCompensacaoReal{}, *rgCamaraCompensacaoUnb{};
    TDBRadioGroup *rgTipoServicoBB{}, *rgTipoServicoReal{}, *rgTipoServicoUnb{}, *rgTipoServicoItau{}, *rgTipoServicoBradesco{};
    QWidget* pnlTipoServPagBB{};
    // Citibank: the branch of destination in its panel.
    QWidget* pnlFilialCCCtb{};
    TDBEdit* dbeFilialCitiBank{};
    QToolButton* psqFilialCitiBank{};
    QLabel* lblFilialCitiBank{};
    // Santander: the account type, the chamber, the FGTS and the kind of service, each in a panel.
    QWidget *pnlTipoContaSantander{}, *pnlCamaraCompensacaoSantander{}, *pnlFGTSSantander{}, *pnlTipoServicoSantander{};
    TDBRadioGroup *rgTipoContaSantander{}, *rgCamaraCompensacaoSantander{}, *rgTipoServicoSantander{};
    // Sicoob, Sofisa, Banrisul, Sicredi: the chamber (beside the debit form of Sicoob and Sofisa) and
    // the purposes of the bank's lists. Banrisul's PIX panel follows them.
    TDBRadioGroup *cxDBRadioGroup28{}, *rgpSofisaCamaraCompensacao{}, *rgpBanrisulCamaraCompensacao{}, *RGCompensacaoSicredi{}, *rgIndicativoSicoob{},
        *rgIndicativoSofisa{};
    TDBLookupCombo *lkcFinalidadeDocSicoob{}, *lkcFinalidadeDocSofisa{}, *lkcFinalidadeDocBanrisul{}, *lkcFinalidadeDocSicredi{};
    TDBLookupCombo *lkcCompTipoServicoSicoob{}, *lkcCompTipoServicoSofisa{}, *lkcCompTipoServicoBanrisul{}, *lkcCompTipoServicoSicredi{};
    TDBLookupCombo *lkcFinalidadeTedSicoob{}, *lkcFinalidadeTedSofisa{}, *lkcFinalidadeTedBanrisul{}, *lkcFinalidadeTedSicredi{};
    // Safra: the chamber in its panel, the document type, the occurrence.
    QWidget* pnlSafraCamaraCompensacao{};
    TDBRadioGroup *rgpSafraCamaraCompensacao{}, *rgSafraTipoDocumento{}, *rgSafraCodigoOcorrencia{};

    // Bradesco Pag-For's other sheets. DOC and TED: the bank, the holder, the account type, the
    // purposes, the time of the balance check.
    QWidget* TabSheet_doc{};
    TDBEdit* DBEdit26{};
    QToolButton* SpeedButton3{};
    TDBRadioGroup *DuvuviRadioGroup2{}, *DuvuviDBRadioGroup1{}, *DuvuviRadioGroup3{}, *DuvuviRadioGroup4{};
    QLabel* Label2{};
    TDBHora* DuvuviDBDateTimeEdit4{};
    // The cheque's instruction; the tracking of titles (DDA): the bank, the tracking code, the account
    // and document types, the panel of another bank's boleto.
    QWidget *TabSheet_ChequeOp{}, *TabDDA{}, *Panel14{};
    TDBEdit *Edit1{}, *DBEdit115{}, *DBEditRastreamentoBrd{};
    QToolButton* SpeedButton4{};
    TDBRadioGroup *cxDBRadioGroup10{}, *cxDBRadioGroup18{};

    // The sheets; the tabs' table puts each on its bank's tab by its name.
    std::vector<TFolhaBanco> Folhas();
    // After every sheet is built: the payee banks' exits and searches, the Citibank branch, the
    // Pag-For and HSBC fields, the purposes of the lists.
    void Liga();

    // The payee bank's code left: its name into BANCO_CREDITO, as each sheet does it.
    enum class TVariante { DefineOuLimpa, Brasil, Avisa, Recusa, SoNome };
    void BancoCreditoExit(TDBEdit* edit, TVariante variante);
    void FilialCitiBankExit();
    // SQL_FilialCitiBank: the Citibank branches.
    QString SQL_FilialCitiBank;

    // The field handlers of the Bradesco Pag-For DOC/TED and DDA sheets and the HSBC credit sheet.
    void DuvuviRadioGroup2Click();
    void DuvuviRadioGroup2Exit();
    void DuvuviRadioGroup3Exit();
    void DuvuviDBDateTimeEdit4Exit();
    void DBEdit115Exit();
    void cxDBRadioGroup10Exit();
    void FinalidadeHsbcExit();  // DBEdit5Exit and DuvuviDBRadioGroup6Exit

    // The payee-bank searches of the account-credit sheets and the fields that identify the
    // payee: read-only when the title has a registered payee.
    void TravaFavorecido(bool travar);
    // The payee edits the last TravaFavorecido locked, given back at the next show before the
    // form of payment locks its own (an HSBC salary cheque keeps the account locked).
    void DestravaFavorecido();

private:
    void MontaCreditoPagfor(TGradeModalidade& g);
    void MontaDocPagfor(TGradeModalidade& g);
    void MontaDdaPagfor(TGradeModalidade& g);
    void MontaFilialCitibank(TGradeModalidade& g);
    void MontaContaSantander(TGradeModalidade& g);
    QList<QPointer<TDBEdit>> travadosFavorecido_;
    TF_Titulo_Pagar_Detalhe_Modalidade& form_;
};
