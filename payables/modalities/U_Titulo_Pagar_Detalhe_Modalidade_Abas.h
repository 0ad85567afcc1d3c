#pragma once

// The bank tabs of the modality form: each tab's head (the payee, the form of payment and the
// amount above the page control of its sheets) and the order of its sheets, which the families of
// the form build; the payee's name and the forms of payment of the heads, handed to the form.

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

#include <QPlainTextEdit>

#include <array>

class TAbasBanco {
public:
    explicit TAbasBanco(TF_Titulo_Pagar_Detalhe_Modalidade& form);

    // The bank tabs, in page order: Bradesco Pag-For, HSBC, Banco do Brasil, Real, Unibanco,
    // Citibank, Itaú, Santander, Bradesco CNAB 240, Sicoob, Sofisa, Banrisul, Safra, Sicredi. Each
    // tab's page control of its sheets.
    QWidget *TabBradesco{}, *TabHSBC{}, *TabBrasil{}, *TabReal{}, *TabUnibanco{}, *TabCitibank{}, *TabItau{}, *TabSantander{}, *TabBradescoCNAB240{},
        *TbSSicoob{}, *tabSofisa{}, *tabBanrisul{}, *tabSafra{}, *TabSicredi{};
    QTabWidget *PageControl2{}, *PageControl3{}, *pgFormaLancBB{}, *pgFormaLancReal{}, *pgFormaLancUnb{}, *pgFormaLancCtb{}, *pgFormaLancItau{},
        *pgFormaLancSantander{}, *pgFormaLancBradesco{}, *PgCSicoob{}, *pgcSofisaTipoDocumentos{}, *pgcBanrisulTipoDocumentos{},
        *pgcSafraTipoDocumentos{}, *PgCSicredi{};
    // The form of payment: the fixed lists of the first nine tabs, the lists of the last five from
    // the bank's view; the amount.
    TDBComboBox *DBComboBox1{}, *DBComboBox2{}, *dbFormaLancamento{}, *dbFormaLancamentoReal{}, *dbFormaLancamentoUnb{}, *dbFormaLancamentoCtb{},
        *dbFormaLancamentoItau{}, *dbFormaLancamentoSantander{}, *DBCBFormaLancamentoBradesco{};
    TDBLookupCombo *DBLkC_ModalidadeSicoob{}, *cmbSofisaModalidade{}, *cmbBanrisulModalidade{}, *cmbSafraModalidade{}, *LkCSicrediModalidade{};
    TDBValor *DBEdit1{}, *DBEdit3{}, *dbeValorBB{}, *dbeValorReal{}, *dbeValorUnb{}, *dbeValorCtb{}, *dbeValorItau{}, *dbeValorSantander{},
        *dbeValorBradesco{}, *dbeValorSicoob{}, *dbeValorSofisa{}, *dbeValorBanrisul{}, *dbeValorSafra{}, *dbeValorSicredi{};
    // The payee: its panel (none on the first two tabs), name, person type and CNPJ/CPF, these two in
    // a panel of their own on the tabs with a fixed list and on Sicoob's and Sicredi's.
    QWidget *pnlFavorecidoBB{}, *pnlFavorecidoReal{}, *pnlFavorecidoUnb{}, *pnlFavorecidoCtb{}, *pnlFavorecidoItau{}, *pnlFavorecidoSantander{},
        *pnlFavorecidoBradesco{}, *PnlFavorecidoSicoob{}, *pnlSofisaFavorecido{}, *PnlBanrisulFavorecido{}, *PnlSafraFavorecido{},
        *PnlFavorecidoSicredi{};
    TDBEdit *DBEdit32{}, *DBEdit4{}, *dbeFavorecidoBB{}, *dbeFavorecidoReal{}, *dbeFavorecidoUnb{}, *dbeFavorecidoCtb{}, *dbeFavorecidoItau{},
        *dbeFavorecidoSantander{}, *dbeFavorecidoBradesco{}, *dbeFavorecidoSicoob{}, *edtSofisaFavorecido{}, *edtBanrisulFavorecido{},
        *edtSafraFavorecido{}, *EdtSicrediFavorecido{};
    QWidget *pnlDadosFavorecidoBB{}, *pnlDadosFavorecidoReal{}, *pnlDadosFavorecidoUnb{}, *pnlDadosFavorecidoCtb{}, *pnlDadosFavorecidoItau{},
        *pnlDadosFavorecidoSantander{}, *pnlDadosFavorecidoBradesco{}, *PnlFavorecidoCPF_CNPJSicoob{}, *Pnl_FavorecidoCPF_CNPJSicredi{};
    TDBRadioGroup *rgTipoPessoaBradescoPagfor{}, *rgTipoPessoaHSBC{}, *rgTipoPessoaBB{}, *rgTipoPessoaReal{}, *rgTipoPessoaUnb{}, *rgTipoPessoaCtb{},
        *rgTipoPessoaItau{}, *rgTipoPessoaSantander{}, *rgTipoPessoaBradesco{}, *rgTipoPessoaSicoob{}, *rgTipoPessoaSofisa{}, *rgTipoPessoaBanrisul{},
        *rgTipoPessoaSafra{}, *rgTipoPessoaSicredi{};
    TDBEdit *DBEditCnpjCpfBrd{}, *DBEdit5{}, *dbeCnpjCpfBB{}, *dbeCnpjCpfReal{}, *dbeCnpjCpfUnb{}, *dbeCnpjCpfCtb{}, *dbeCnpjCpfItau{},
        *dbeCnpjCpfSantander{}, *dbeCnpjCpfBradesco{}, *dbeCnpjCpfSicoob{}, *dbeCnpjCpfSofisa{}, *dbeCnpjCpfBanrisul{}, *dbeCnpjCpfSafra{},
        *dbeCnpjCpfSicredi{};
    // Santander: the title's remark for the electronic payment, above the sheets.
    QWidget* pnlObservacao{};
    QPlainTextEdit* edtObservacaoPagforSantander{};

    // The fourteen tabs on the form's page control, each head then its sheets, from the sheets
    // the families describe.
    void Monta(QTabWidget* PageControl1, const std::vector<TFolhaBanco>& folhas);
    // After every sheet is built: the selectors and lists of the forms of payment, the payee's name.
    void Liga();
    QWidget* Aba(TAbaModalidade aba) const;
    // The fixed list of a tab's forms of payment (none: the tab lists them from the bank's view).
    TDBComboBox* Seletor(TAbaModalidade aba) const;
    // The payee's name left: the person type follows the payee's document.
    void FavorecidoExit();

private:
    void MontaObservacaoSantander(QTabWidget* paginas);
    std::array<QWidget*, QuantidadeAbasModalidade> abas_{};
    std::array<TDBComboBox*, QuantidadeAbasModalidade> seletores_{};
    TF_Titulo_Pagar_Detalhe_Modalidade& form_;
};
