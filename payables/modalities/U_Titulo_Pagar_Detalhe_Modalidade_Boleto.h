#pragma once

// The boleto and bill sheets of the modality form: the settlement of titles in collection (the
// boleto's bank and barcode type, the scanned barcode or typeable line, its fields in a grid) and
// the bills and taxes with barcode (the collection barcode and its four blocks). The rules live in
// CodigoBarrasBoleto and CodBarFEBRABAN; this family applies them to its controls and the row.

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

#include <QDate>
#include <QHash>
#include <QPointer>

#include <optional>

struct TCampoLeiauteBoleto;

class TFolhasBoleto {
public:
    explicit TFolhasBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& form);

    // Each tab's boleto sheet, in the order of the tabs: Bradesco Pag-For, HSBC, Banco do Brasil, Real,
    // Unibanco, Citibank, Itaú, Santander, Bradesco CNAB 240, Sicoob, Sofisa, Banrisul, Safra, Sicredi.
    QWidget *TabSheet_terceiro{}, *TabSheet2{}, *TabDupBancariaBB{}, *TabDupBancariaReal{}, *TabDupBancariaUnb{}, *TabDupBancariaCtb{},
        *TabDupBancariaItau{}, *TabDupBancariaSantander{}, *TabDupBancariaBradesco{}, *TbSDupBancariaSicoob{}, *tabSofisaTT{}, *tabBanrisulTT{},
        *tabSafraTitulo{}, *TbSDupBancariaSicredi{};
    // The boleto's bank: its code, search, name and the bank register's button.
    TDBEdit *edBanco{}, *DBEdit13{}, *dbtCodBancoFornBB{}, *dbtCodBancoFornReal{}, *dbtCodBancoFornUnb{}, *dbtCodBancoFornCtb{},
        *dbtCodBancoFornItau{}, *dbtCodBancoFornSantander{}, *dbtCodBancoFornBradesco{}, *DBEdtCodBancoFornSicoob{}, *edtSofisaBancoFornecedorTT{},
        *edtBanrisulBancoFornecedorTT{}, *edtSafraBancoFornecedorTT{}, *DBEdt_CodBancoFornSicredi{};
    QToolButton *B_Banco_Pagfor{}, *SpeedButton10{}, *psqBancoBB{}, *psqBancoReal{}, *psqBancoUnb{}, *psqBancoCtb{}, *psqBancoItau{},
        *psqBancoSantander{}, *psqBancoBradesco1{}, *SpBBancoFornSicoob{}, *btnSofisaBancoTT{}, *btnBanrisulBancoTT{}, *btnSafraBancoTT{},
        *SpB_BancoFornSicredi{};
    QLabel *lbbanco{}, *Label21{}, *lblBancoForn{}, *lblBancoFornReal{}, *lblBancoFornUnb{}, *lblBancoFornCtb{}, *lblBancoFornItau{},
        *lblBancoFornSantander{}, *lblBancoFornBradesco{}, *LblBancoFornSicoob{}, *LblBancoFornSofisa{}, *LblBancoFornBanrisul{},
        *LblBancoFornSafra{}, *LblBancoFornSicredi{};
    QToolButton *SpeedButton5{}, *SpeedButton11{}, *cadBancoBB{}, *cadBancoReal{}, *cadBancoUnb{}, *cadBancoCtb{}, *cadBancoItau{},
        *cadBancoSantander{}, *cadBancoBradesco{}, *SpeedButton31{}, *SpeedButton36{}, *SpeedButton35{}, *btnCadastraBancoSafra{}, *SpeedButton37{};
    // The barcode type: its code, search and description.
    TDBEdit *dbtTipoCodBar{}, *dbtTipoCodBarHSBC{}, *dbtTipoCodBarBB{}, *dbtTipoCodBarReal{}, *dbtTipoCodBarUnb{}, *dbtTipoCodBarCtb{},
        *dbtTipoCodBarItau{}, *dbtTipoCodBarSantander{}, *dbtTipoCodBarBradesco{}, *DBEdTipoCodBarSicoob{}, *edtSofisaTipoCodBarraTT{},
        *edtBanrisulTipoCodBarraTT{}, *edtSafraTipoCodBarraTT{}, *DBEd_TipoCodBarSicredi{};
    QToolButton *psqTipoCodBar{}, *psqTipoCodBarHSBC{}, *psqTipoCodBarBB{}, *psqTipoCodBarReal{}, *psqTipoCodBarUnb{}, *psqTipoCodBarCtb{},
        *psqTipoCodBarItau{}, *psqTipoCodBarSantander{}, *psqTipoCodBarbradesco{}, *SpBTipoCodigoBarraSicoob{}, *btnSofisaTipoCodigoBarra{},
        *btnBanrisulTipoCodigoBarra{}, *btnSafraTipoCodigoBarra{}, *SpB_TipoCodigoBarraSicredi{};
    QLabel *lblTipoCodBar{}, *lblTipoCodBarHSBC{}, *lblTipoCodBarBB{}, *lblTipoCodBarReal{}, *lblTipoCodBarUnb{}, *lblTipoCodBarCtb{},
        *lblTipoCodBarItau{}, *lblTipoCodBarSantander{}, *lblTipoCodBarBradesco{}, *LblTipoCodigoBarraSicoob{}, *LblTipoCodigoBarraSofisa{},
        *LblTipoCodigoBarraBanrisul{}, *LblTipoCodigoBarraSafra{}, *LblTipoCodigoBarraSicredi{};
    // The layout choice, the entry box's label, the entry box and its clear button.
    TGrupoEscolha *rg_Linha_Barra{}, *rgTipoLayoutHSBC{}, *rgTipoLayoutBB{}, *rgTipoLayoutReal{}, *rgTipoLayoutUnb{}, *rgTipoLayoutCtb{},
        *rgTipoLayoutItau{}, *rgTipoLayoutSantander{}, *rgTipoLayoutBradesco{}, *RdGTipoLayoutSicoob{}, *rgpSofisaTipoLayout{},
        *rgpBanrisulTipoLayout{}, *rgpSafraTipoLayout{}, *RdGTipoLayoutSicredi{};
    QLabel *lb_Linha_Barra{}, *Label20{}, *lblCodBarBB{}, *lblCodBarReal{}, *lblCodBarUnb{}, *lblCodBarCtb{}, *lblCodBarItau{}, *lblCodBarSantander{},
        *lblCodBarBradesco{}, *Label296{}, *lblSofisaCodBarras{}, *lblBanrisulCodBarras{}, *lblSafraCodBarras{}, *Lbl_CodigoBarraSicredi{};
    QLineEdit *ed_Codigo_Barra{}, *edtCodBarHSBC{}, *edtCodBarBB{}, *edtCodBarReal{}, *edtCodBarUnb{}, *edtCodBarCtb{}, *edtCodBarItau{},
        *edtCodBarSantander{}, *edtCodBarBradesco{}, *EdtCodBarraSicoob{}, *edtSofisaCodBarraTT{}, *edtBanrisulCodBarraTT{}, *edtSafraCodBarraTT{},
        *Edt_CodBarraSicredi{};
    QToolButton *SpeedButton1{}, *SpeedButton12{}, *btnApagaCodBarBB{}, *SpeedButton16{}, *SpeedButton18{}, *SpeedButton20{}, *SpeedButton22{},
        *SpeedButton23{}, *SpeedButton26{}, *SpBCodigoBarraSicoob{}, *btnSofisaCodBarraLimpa{}, *btnBanrisulCodBarraLimpa{}, *btnSafraCodBarraLimpa{},
        *SpB_CodigoBarraSicredi{};
    // The field grid and the edit of its current line's value.
    TDBGrid *dbgCampoBoletoBrd{}, *dbgCampoBoletoHSBC{}, *dbgCampoBoletoBB{}, *dbgCampoBoletoReal{}, *dbgCampoBoletoUnb{}, *dbgCampoBoletoCtb{},
        *dbgCampoBoletoItau{}, *dbgCampoBoletoSantander{}, *dbgCampoBoletoBradesco{}, *dbgCampoBoletoSicoob{}, *dbgCampoBoletoSofisa{},
        *dbgCampoBoletoBanrisul{}, *dbgCampoBoletoSafra{}, *dbgCampoBoletoSicredi{};
    TDBEdit *dbeCampoBoletoBrd{}, *dbeCampoBoletoHSBC{}, *dbeCampoBoletoBB{}, *dbeCampoBoletoReal{}, *dbeCampoBoletoUnb{}, *dbeCampoBoletouCtb{},
        *dbeCampoBoletoItau{}, *dbeCampoBoletoSantander{}, *DBEdit157{}, *DBEdit184{}, *edtSofisaCampoCodBarraTT{}, *edtBanrisulCampoCodBarraTT{},
        *edtSafraCampoCodBarraTT{}, *DBEdit210{};

    // What some sheets hold after the boleto: the kind of service (and the FGTS box) of Banco do
    // Brasil, Real, Itaú, Santander and Bradesco CNAB 240; Itaú's payer and drawer; the purpose of the
    // lists of Sicoob, Sofisa, Banrisul and Sicredi; Safra's document type and occurrence.
    TDBRadioGroup *rgTipoServicoDupBB{}, *rgTipoServicoDupReal{}, *rgTipoServicoDupItau{}, *rgTipoServicoDupSantander{}, *rgTipoServicoDupBradesco{};
    TDBCheckBox *ckPagFGTSBB{}, *ckPagFGTSReal{};
    QWidget* pnlPagadorItau{};
    TDBEdit *dbeRazaoSocialPagadorItau{}, *dbeCnpjCpfPagadorItau{}, *dbeRazaoSocialSacadorItau{}, *dbeCnpjCpfSacadorItau{};
    TDBRadioGroup *rgTipoPessoaPagadorItau{}, *rgTipoPessoaSacadorItau{};
    TDBLookupCombo *lkcFinalidadeDocDupSicoob{}, *lkcFinalidadeDocDupSofisa{}, *lkcFinalidadeDocDupBanrisul{}, *lkcFinalidadeDocDupSicredi{};
    TDBRadioGroup *rgSafraTipoDocumentoTT{}, *rgSafraCodigoOcorrenciaTT{};

    // The bills and taxes with barcode, in the order of the tabs: Santander, Bradesco CNAB 240, Sicoob,
    // Sofisa, Banrisul, Sicredi. The layout choice, the barcode, its four blocks, the due and payment
    // dates, the amount; the FGTS box of the last four.
    QWidget *TabContasTributosComCodigoBarrasSantander{}, *TabContasTributosComCodigoBarras{}, *TbSContasTributosComCodigoBarrasSicoob{},
        *tabSofisaContasTributosComCodigoBarras{}, *tabBanrisulContasTributosComCodigoBarras{}, *TbSContasTributosComCodigoBarrasSicredi{};
    TGrupoEscolha *rgTipoLayoutSantanderCtaTriComCodigoBarra{}, *rgTipoLayoutBradescoCtaTriComCodigoBarra{}, *RdGTipoLayoutTributosSicoob{},
        *RdGTipoLayoutTributosSofisa{}, *RdGTipoLayoutTributosBanrisul{}, *RdGTipoLayoutTributosSicredi{};
    TDBEdit *edtCodBarraSantanderCtaTriComCodigoBarra{}, *edtCodBarraBradescoCtaTriComCodigoBarra{}, *EdtCodBarraSicoobCtaTriComCodigoBarra{},
        *EdtCodBarraSofisaCtaTriComCodigoBarra{}, *EdtCodBarraBanrisulCtaTriComCodigoBarra{}, *EdtCodBarraSicrediCtaTriComCodigoBarra{};
    TDBEdit *edtLinDig1SantanderCtaTriComCodigoBarra{}, *edtLinDig2SantanderCtaTriComCodigoBarra{}, *edtLinDig3SantanderCtaTriComCodigoBarra{},
        *edtLinDig4SantanderCtaTriComCodigoBarra{}, *edtLinDig1BradescoCtaTriComCodigoBarra{}, *edtLinDig2BradescoCtaTriComCodigoBarra{},
        *edtLinDig3BradescoCtaTriComCodigoBarra{}, *edtLinDig4BradescoCtaTriComCodigoBarra{}, *EdtLinDig1SicoobCtaTriComCodigoBarra{},
        *EdtLinDig2SicoobCtaTriComCodigoBarra{}, *EdtLinDig3SicoobCtaTriComCodigoBarra{}, *EdtLinDig4SicoobCtaTriComCodigoBarra{},
        *EdtLinDig1SofisaCtaTriComCodigoBarra{}, *EdtLinDig2SofisaCtaTriComCodigoBarra{}, *EdtLinDig3SofisaCtaTriComCodigoBarra{},
        *EdtLinDig4SofisaCtaTriComCodigoBarra{}, *EdtLinDig1BanrisulCtaTriComCodigoBarra{}, *edtLinDig2BanrisulCtaTriComCodigoBarra{},
        *edtLinDig3BanrisulCtaTriComCodigoBarra{}, *edtLinDig4BanrisulCtaTriComCodigoBarra{}, *EdtLinDig1SicrediCtaTriComCodigoBarra{},
        *EdtLinDig2SicrediCtaTriComCodigoBarra{}, *EdtLinDig3SicrediCtaTriComCodigoBarra{}, *EdtLinDig4SicrediCtaTriComCodigoBarra{};
    TDBEdit *edtDataVencimentoSantanderCtaTriComCodigoBarra{}, *edtDataVencimentoCtaTriComCodigoBarra{},
        *EdtDataVencimentoSicoobCtaTriComCodigoBarra{}, *EdtDataVencimentoSofisaCtaTriComCodigoBarra{},
        *edtDataVencimentoBanrisulCtaTriComCodigoBarra{}, *EdtDataVencimentoSicrediCtaTriComCodigoBarra{};
    TDBEdit *edtDataPagamentoSantanderCtaTriComCodigoBarra{}, *edtDataPagamentoCtaTriComCodigoBarra{}, *EdtDataPagamentoSicoobCtaTriComCodigoBarra{},
        *cxDBDateEdit2{}, *edtDatapagamentoBanrisulCtaTriComCodigoBarra{}, *EdtDataPagamentoSicrediCtaTriComCodigoBarra{};
    TDBValor *edtValorSantanderCtaTriComCodigoBarra{}, *edtValorCtaTriComCodigoBarra{}, *edtValorSicoobCtaTriComCodigoBarra{},
        *edtValorSofisaCtaTriComCodigoBarra{}, *edtValorBanrisulCtaTriComCodigoBarra{}, *edtValorSicrediCtaTriComCodigoBarra{};
    TDBCheckBox *CkBPgtoFGTSSicoob{}, *cxDBCheckBox1{}, *cxDBCheckBox2{}, *CkBPgtoFGTSSicredi{};

    // The sheets; the tabs' table puts each on its bank's tab by its name.
    std::vector<TFolhaBanco> Folhas();
    // After every sheet is built: the boleto banks' and barcode types' exits and searches, the
    // entry boxes, the layout choices, the grid, the bills' boxes and their clear buttons, the FGTS
    // boxes, the purposes of the lists.
    void Liga();
    // At every show: the free entry boxes empty, every layout choice on "Código de Barra".
    void LimpaEntradas();
    // At the end of every show: a cut of an earlier show does not carry over; the bills' boxes
    // as a barcode is typed into them.
    void MostraLinha();

    // How a boleto sheet treats its bank and barcode type: the Pag-For's and HSBC's (a name not found
    // is passed over, F3 always searches), those of the tabs with a fixed list (F3 while the edit is
    // enabled; Bradesco CNAB 240 says a bank not found), those of the banks whose lists come from the
    // views (a failing name is said, leaving the entry box asks for the bank first; Sicredi's F3 and
    // its type without a default).
    enum class TJeitoBoleto { Antigo, Seletor, SeletorAvisa, Lista, Sicredi };
    // A boleto sheet: its tab, its bank (code, search, name), its barcode type (code, search,
    // description), the layout choice, the entry box and its clear button.
    struct TFolhaBoleto {
        TAbaModalidade Aba;
        TJeitoBoleto Jeito;
        TDBEdit* Banco = nullptr;
        QToolButton* Busca = nullptr;
        QLabel* NomeBanco = nullptr;
        TDBEdit* TipoCodBar = nullptr;
        QToolButton* BuscaTipo = nullptr;
        QLabel* DescricaoTipo = nullptr;
        TGrupoEscolha* Leiaute = nullptr;
        QLineEdit* Entrada = nullptr;
        QToolButton* Limpa = nullptr;
        // What a boleto alone uses (its bank, barcode type, layout choice, field grid and the
        // grid line's value), with their labels: hidden while the row pays a bill by its code.
        QList<QWidget*> SoBoleto = {};
        bool IgnoraFalhaNome() const { return Jeito == TJeitoBoleto::Antigo || F3SeHabilitado(); }
        bool AvisaBancoInexistente() const { return Jeito == TJeitoBoleto::SeletorAvisa; }
        bool F3SeHabilitado() const { return Jeito == TJeitoBoleto::Seletor || AvisaBancoInexistente(); }
        bool Sicredi() const { return Jeito == TJeitoBoleto::Sicredi; }
        bool ExigeBanco() const { return Jeito == TJeitoBoleto::Lista || Sicredi(); }
    };
    // The boleto sheet's bank left: its name, then its default barcode type (or the row's).
    void BancoTituloExit(const TFolhaBoleto& folha);
    void TipoCodBarExit(const TFolhaBoleto& folha);
    // The bank's default barcode type (CODIGO_BARRA_PADRAO = 1); 0 when it has none.
    double TipoCodBarPadrao(double codigoBanco);

    // The barcode-field grid: rebuilt for the row's barcode type; its lines into the row (every
    // line, or the current one).
    void MontaGridCampoBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    // The entry box's code cut into the row by the barcode type's layout.
    void SetarCodBarraBoleto();
    void AlternaLayoutContasTributos(const QString& modo);

    // The sheets a code goes to (the serial reader's too), in the order of the paying banks' codes:
    // the boleto sheets' entry boxes, the bills sheets' barcode with its blocks, due date, amount and
    // layout choice.
    struct TFolhaContas {
        qint64 Banco;
        TDBEdit* Codigo;
        QList<TDBEdit*> Blocos;
        TDBEdit* Vencimento;
        TDBValor* Valor;
        TGrupoEscolha* Leiaute;
        bool FocoNoInicio;  // Banrisul, Sofisa: a failing block sends the focus back to the start
    };
    // The boleto sheet of a tab (none: the tab has none).
    std::optional<TFolhaBoleto> FolhaDaAba(TAbaModalidade aba) const;
    QList<TFolhaBoleto> FolhasEntradaBoleto() const;
    std::optional<TFolhaBoleto> FolhaEntradaBoleto() const;
    QList<TFolhaContas> FolhasContas() const;
    std::optional<TFolhaContas> FolhaContas() const;
    void EntradaBoletoExit(QLineEdit* entrada);
    // Whether the sheet's entry box takes a bill's code for the row's form of payment; the code
    // (its 44-digit barcode or 48-digit line) checked by the bill rules and put into the row.
    bool ContaNaEntrada(const TFolhaBoleto& folha) const;
    void EntradaContaExit(const TFolhaBoleto& folha);
    // The boleto-only parts of each title sheet shown or hidden for the row's form of payment.
    void MostraPartesBoleto();
    // The sheet's caption: a bill's while the row pays a bill by its code, the boleto's otherwise.
    void LegendaDaFolha(const TFolhaBoleto& folha, bool conta);
    void CodBarContasExit();

private:
    void MontaTerceiroPagfor(TGradeModalidade& g);
    void MontaPagadorItau(TGradeModalidade& g);
    QDate DataEmissaoTitulo() const;
    bool VerificaEntradaBoletoFolha(const TFolhaBoleto& folha, bool desfaz);
    void EntradaBoletoEnter(QLineEdit* entrada);
    // The boleto sheet whose entry box this is, its layout and bank set by the code typed; none
    // when the box is another sheet's or takes a bill's code (then taken here as a bill's).
    std::optional<TFolhaBoleto> EntradaDeBoleto(QLineEdit* entrada);
    void GuardaCodigoBarraBoleto(const TFolhaBoleto& folha);
    // A whole code typed or scanned: the layout choice and the boleto's bank follow the code.
    void AjustaEntradaBoleto(const TFolhaBoleto& folha);
    // The layout the row's text is cut by for the chosen kind; nullopt: none (no type, no bank).
    std::optional<QList<TCampoLeiauteBoleto>> LeiauteBoletoDaLinha(int tipo) const;
    void BlocoContasExit(TDBEdit* bloco);
    QList<TFolhaBoleto> boletos_;  // in the order they were built
    QList<TFolhaContas> contas_;
    QHash<QString, QVariant> corteDesfeito_;  // what the last cut replaced, until its text is accepted
    QPointer<QLineEdit> corteEntrada_;
    QString corteTexto_;
    // The bill of a reference value (identifier 7 or 9) last told to the clerk on the bills sheet.
    QString referenciaDita_;
    TF_Titulo_Pagar_Detalhe_Modalidade& form_;
};
