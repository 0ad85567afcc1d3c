#pragma once

// The tax sheets of the modality form (taxes without barcode, IPVA, the Unibanco GPS) and the INSS
// payment code of the HSBC credit sheet: the contributor, the tax's reference, period and amounts,
// and the INSS payment codes looked up by their code.

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

class TFolhasTributo {
public:
    explicit TFolhasTributo(TF_Titulo_Pagar_Detalhe_Modalidade& form);

    // The tax sheets, in the order of the tabs: Banco do Brasil, Real, Unibanco, Itaú, Santander,
    // Bradesco CNAB 240. The sheet, the contributor type, the period's panel and label, the panels of
    // the fields a form of payment shows or hides, the kind of service in its panel.
    QWidget *TabTributoBB{}, *TabTributoReal{}, *TabTributoUnb{}, *TabTributoItau{}, *TabTributoSantander{}, *TabTributoBradesco{};
    TDBRadioGroup *rgTipoContribuinteBB{}, *rgTipoContribuinteReal{}, *rgTipoContribuinteUnb{}, *rgTipoContribuinteItau{},
        *rgTipoContribuinteSantander{}, *rgTipoContribuinteBradesco{};
    QWidget *pnlDataExercicioBB{}, *pnlDataExercicio{}, *pnlDataExercicioUnb{}, *pnlDataExercicioItau{}, *pnlDataExercicioSantander{},
        *pnlDataExercicioBradesco{};
    QLabel *lblExercicioBB{}, *lblExercicio{}, *lblExercicioUnb{}, *lblExercicioItau{}, *lblExercicioSantander{}, *lblExercicioBradesco{};
    QWidget *pnlParcelaTributoBB{}, *pnlParcelaTributoReal{}, *pnlParcelaTributoUnb{}, *pnlParcelaTributoItau{}, *pnlParcelaTributoSantander{},
        *pnlParcelaTributoBradesco{};
    QWidget *pnlReceitaTributoBB{}, *pnlReceitaTributoReal{}, *pnlReceitaTributoUnb{}, *pnlReceitaTributoItau{}, *pnlReceitaTributoSantander{},
        *pnlReceitaTributoBradesco{};
    QWidget *pnlValorOutrasEntidadesBB{}, *pnlValorOutrasEntidadesReal{}, *pnlValorOutrasEntidadesUnb{}, *pnlValorOutrasEntidadesItau{},
        *pnlValorOutrasEntidadesSantander{}, *pnlValorOutrasEntidadesBradesco{};
    QWidget *pnlIeTributoBB{}, *pnlIeTributoReal{}, *pnlIeTributoUnb{}, *pnlIeTributoItau{}, *pnlIeTributoSantander{}, *pnlIeTributoBradesco{};
    QWidget *pnlDividaAtivaTributoBB{}, *pnlDividaAtivaTributoReal{}, *pnlDividaAtivaTributoUnb{}, *pnlDividaAtivaTributoItau{},
        *pnlDividaAtivaTributoSantander{}, *pnlDividaAtivaTributoBradesco{};
    QWidget *pnlTipoServicoTributoBB{}, *pnlTipoServicoTributoReal{}, *pnlTipoServicoTributoUnb{}, *pnlTipoServicoTributoItau{},
        *pnlTipoServicoTributoSantander{}, *pnlTipoServicoTributoBradesco{};
    TDBRadioGroup *rgTipoServicoTributoBB{}, *rgTipoServicoTributoReal{}, *rgTipoServicoTributoUnb{}, *rgTipoServicoTributoItau{},
        *rgTipoServicoTributoSantander{}, *rgTipoServicoTributoBradesco{};
    // The FGTS panels of Banco do Brasil, Real and Unibanco; the reference of Real, Unibanco and
    // Santander; the fees, the INSS payment code and the reference's panel of Itaú and Bradesco CNAB 240.
    QWidget *pnlFGTSBB{}, *pnlFGTSReal{}, *pnlFGTSUnb{};
    QLabel *lblReferenciaTributo{}, *lblReferenciaTributoUnb{}, *lblReferenciaTributoSantander{};
    TDBEdit *dbeReferenciaTributo{}, *dbeReferenciaTributoUnb{}, *dbeReferenciaTributoSantander{};
    QWidget *pnlHonorarioItau{}, *pnlHonorarioBradesco{}, *pnlCodigoPagamento{}, *pnlCodigoPagamentoBradesco{}, *pnlNumReferenciaItau{},
        *pnlNumReferenciaBradesco{};
    TDBEdit *dbtCodigoPagamentoItau{}, *dbtCodigoPagamentoBradesco{};
    QToolButton *psqCodigoPagamentoItau{}, *psqCodigoPagamentoBradesco{};
    TDBText *dbtDescricaoPagamentoItau{}, *dbtDescricaoPagamentoBradesco{};
    // Unibanco's GPS: the identifier kind in its panel and the payment code, from a fixed list.
    QWidget* pnlTipoDocumentoTribUnb{};
    TDBEdit *dbeTipoDocUnb{}, *dbeCodReceitaUnb{};
    QToolButton *psqTipoDocUnb{}, *psqCodPagGPSUnb{};

    // The IPVA sheets: Real (its installment in a panel), Itaú, Santander, Bradesco CNAB 240.
    QWidget *TabIpvaReal{}, *TabIpvaItau{}, *TabIpvaSantander{}, *TabIpvaBradeco{};
    TDBRadioGroup *rgTipoContribuinteIpvaReal{}, *rgTipoContribuinteIpvaItau{}, *rgTipoContribuinteIpvaSantander{}, *rgTipoContribuinteIpvaBradesco{};
    QWidget* pnlParcelaIpvaReal{};
    TDBRadioGroup *rgParcelaIpvaReal{}, *rgParcelaIpvaItau{}, *rgParcelaIpvaBradesco{};

    // The tax sheets of the banks whose lists come from the views: Sicoob, Sofisa, Banrisul, Sicredi.
    // The INSS payment code (its label, code, search, description), the reference, the period, the
    // purpose from the bank's list.
    QWidget *TbSTributoSicoob{}, *tabSofisaTributo{}, *tabBanrisulTributo{}, *TbSTributoSicredi{};
    TDBRadioGroup *rgTipoContribuinteSicoob{}, *rgTipoContribuinteSofisa{}, *rgTipoContribuinteBanrisul{}, *rgTipoContribuinteSicredi{};
    QLabel *lblSofisaTributoCodPagamento{}, *lblBanrisulTributoCodPagamento{}, *LblSicrediTributoCodPagamento{};
    TDBEdit *Edt_CodigoPagamentoSicoob{}, *edtSofisaTributoCodPagamento{}, *edtBanrisulTributoCodPagamento{}, *EdtSicrediTributoCodPagamento{};
    QToolButton *SpBCodigoPagamentoSicoob{}, *btnSofisaTributoCodPagamento{}, *btnBanrisulTributoCodPagamento{}, *SpbSicrediTributoCodPagamento{};
    TDBText *dbtDescricaoPagamentoSicoob{}, *ettSofisaTributoCodPagamento{}, *ettBanrisulTributoCodPagamento{}, *TxtSicrediTributoCodPagamento{};
    QLabel *lblSofisaTributoNumeroReferencia{}, *lblBanrisulTributoNumeroReferencia{}, *LblSicrediTributoNumeroReferencia{};
    TDBEdit *edtSofisaTributoNumeroReferencia{}, *edtBanrisulTributoNumeroReferencia{}, *EdtSicrediTributoNumeroReferencia{};
    QLabel *LblExercicioSicoob{}, *LblExercicioSofisa{}, *LblExercicioBanrisul{}, *LblExercicioSicredi{};
    TDBEdit *DBEditExercicioSicoob{}, *edtExercicioSofisa{}, *edtExercicioBanrisul{}, *EdtExercicioSicredi{};
    TDBLookupCombo *lkcFinalidadeDocTributoSicoob{}, *lkcFinalidadeDocTributoSofisa{}, *lkcFinalidadeDocTributoBanrisul{},
        *lkcFinalidadeDocTributoSicredi{};
    // The DARF Simples's accumulated gross revenue (shown for code 18).
    QWidget *pnlReceitaTributoSicoob{}, *pnlReceitaTributoSofisa{}, *pnlReceitaTributoBanrisul{}, *pnlReceitaTributoSicredi{};

    // HSBC: the INSS payment code on the account-credit sheet.
    QLabel* Label17{};
    TDBEdit* DBEdit11{};
    QToolButton* SpeedButton9{};
    TDBText* DBText4{};

    // The sheets; the tabs' table puts each on its bank's tab by its name.
    std::vector<TFolhaBanco> Folhas();
    // The HSBC credit sheet's INSS payment code, after its groups.
    void MontaInssHsbc(TGradeModalidade& g);
    // After every sheet is built: the INSS codes' exits and searches, the GPS lists, the purposes.
    void Liga();

    // The INSS payment code left: its description into the row (a code not found is said); a
    // failing lookup is said only on the Sicredi sheet.
    void CodigoPagamentoInssExit(bool reportaFalha);
    // SQL_TipoDocUnb: the GPS identifier kinds and payment codes.
    QString SQL_TipoDocUnb;

private:
    void MontaGpsUnibanco(TGradeModalidade& g);
    TF_Titulo_Pagar_Detalhe_Modalidade& form_;
};
