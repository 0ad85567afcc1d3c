#pragma once

#include "framework/C_DetailGrid2.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/ListasModalidade.h"

#include <QDate>
#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupCombo;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TDBValor;
class TDBHora;
struct TCampoLeiauteBoleto;
class TQuery;
class TUpdateSQL;
class TRegistroModalidade;
class TGradeCampoBoleto;
class TLeitorSerial;

// A radio group that stores nothing: the " Tipo Lay-Out " choices of the barcode sheets.
class TGrupoEscolha : public QGroupBox {
    Q_OBJECT
public:
    TGrupoEscolha(const QString& titulo, const QStringList& itens, QWidget* parent = nullptr);
    int ItemIndex() const;  // -1: none
    void SetItemIndex(int indice);
    QString TextoEscolhido() const;
    QList<QRadioButton*> Itens;
signals:
    void Escolhido(int indice);
};

// The controls of the form by the names the system gives them, one list per tab (X(type, name)).
// The form creates every one of them; the later steps of the form (the dispatcher of the forms of
// payment, barcode and PIX entry) reach them by these members.
#define KORVU_MODALIDADE_TOPO(X)                                                                            \
    X(QWidget, Panel1)                 /* top panel: the paying bank */                                     \
    X(TDBEdit, DBEdit2)                /* CODIGO_BANCO_MODALIDADE */                                        \
    X(TDBText, DBText2)                /* BANCO_MODALIDADE */                                               \
    X(QToolButton, SpeedButton6)       /* "Pesquisa Banco" */                                               \
    X(QToolButton, SpeedButton7)       /* "Cadastrar Bancos" */                                             \
    X(QToolButton, B_AtualizaCadForn)  /* "&Atualizar Fornecedor" */                                        \
    X(QToolButton, B_Leitor)           /* "&Leitor" */                                                      \
    X(QTabWidget, PageControl1)

#define KORVU_MODALIDADE_BRADESCO(X)                                                                        \
    X(QWidget, TabBradesco) X(QTabWidget, PageControl2)                                                     \
    X(TDBComboBox, DBComboBox1) X(TDBValor, DBEdit1) X(TDBEdit, DBEdit32)                                   \
    X(QWidget, TabSheet_cc) X(QWidget, TabSheet_doc) X(QWidget, TabSheet_terceiro)                          \
    X(QWidget, TabSheet_ChequeOp) X(QWidget, TabDDA)                                                        \
    X(TDBEdit, DBEdit19) X(QToolButton, SpeedButton2) X(TDBText, DBTextBancoCreditoBrd)                     \
    X(TDBEdit, DBEditAgenciaBrd) X(TDBEdit, DBEditDigitoAgenciaBrd) X(TDBEdit, DBEditContaBrd)             \
    X(TDBEdit, DBEditDigitoContaBrd) X(TDBRadioGroup, DuvuviRadioGroup1)                                    \
    X(QLabel, Label45) X(TDBRadioGroup, DuvuviRadioGroup5) X(QLabel, Label3) X(TDBHora, DuvuviDBDateTimeEdit1) \
    X(TDBEdit, DBEdit26) X(QToolButton, SpeedButton3) X(TDBRadioGroup, DuvuviRadioGroup2)                   \
    X(TDBRadioGroup, DuvuviRadioGroup3) X(TDBRadioGroup, DuvuviRadioGroup4) X(TDBRadioGroup, DuvuviDBRadioGroup1) \
    X(QLabel, Label2) X(TDBHora, DuvuviDBDateTimeEdit4)                                                     \
    X(TDBEdit, edBanco) X(QToolButton, B_Banco_Pagfor) X(QLabel, lbbanco) X(QToolButton, SpeedButton5)      \
    X(TDBEdit, dbtTipoCodBar) X(QToolButton, psqTipoCodBar) X(QLabel, lblTipoCodBar)                        \
    X(TGrupoEscolha, rg_Linha_Barra) X(QLabel, lb_Linha_Barra) X(QLineEdit, ed_Codigo_Barra)                \
    X(QToolButton, SpeedButton1) X(TDBGrid, dbgCampoBoletoBrd) X(TDBEdit, dbeCampoBoletoBrd)                \
    X(TDBEdit, Edit1)                                                                                       \
    X(TDBEdit, DBEdit115) X(QToolButton, SpeedButton4) X(TDBRadioGroup, cxDBRadioGroup10)                   \
    X(TDBRadioGroup, cxDBRadioGroup18) X(QWidget, Panel14) X(TDBEdit, DBEditRastreamentoBrd)

#define KORVU_MODALIDADE_HSBC(X)                                                                            \
    X(QWidget, TabHSBC) X(QTabWidget, PageControl3) X(TDBComboBox, DBComboBox2)                             \
    X(QWidget, TabSheet1) X(QWidget, TabSheet2)                                                             \
    X(TDBEdit, DBEdit4) X(TDBRadioGroup, rgTipoPessoaHSBC) X(TDBEdit, DBEdit5)                              \
    X(TDBValor, DBEdit3) X(TDBRadioGroup, DuvuviDBRadioGroup12) X(TDBRadioGroup, DuvuviDBRadioGroup6)       \
    X(TDBRadioGroup, rgCamaraCompensacaoHSBC)                                                               \
    X(TDBEdit, DBEdit6) X(QToolButton, SpeedButton8) X(TDBText, DBTextBancoCreditoHSBC)                     \
    X(TDBEdit, DBEdit7) X(TDBEdit, DBEdit9) X(TDBEdit, DBEdit8) X(TDBEdit, DBEdit10)                        \
    X(QLabel, Label17) X(TDBEdit, DBEdit11) X(TDBText, DBText4) X(QToolButton, SpeedButton9)                \
    X(TDBEdit, DBEdit13) X(QToolButton, SpeedButton10) X(QLabel, Label21) X(QToolButton, SpeedButton11)     \
    X(TDBEdit, dbtTipoCodBarHSBC) X(QToolButton, psqTipoCodBarHSBC) X(QLabel, lblTipoCodBarHSBC)            \
    X(TGrupoEscolha, rgTipoLayoutHSBC) X(QLabel, Label20) X(QLineEdit, edtCodBarHSBC)                       \
    X(QToolButton, SpeedButton12) X(TDBGrid, dbgCampoBoletoHSBC) X(TDBEdit, dbeCampoBoletoHSBC)

// The tabs of Banco do Brasil, Real, Unibanco, Citibank, Itaú, Santander and Bradesco CNAB 240
// share one shape: the payee panel, the form of payment, the amount, then the sheets.
#define KORVU_MODALIDADE_BRASIL(X)                                                                          \
    X(QWidget, TabBrasil) X(QTabWidget, pgFormaLancBB) X(TDBComboBox, dbFormaLancamento) X(TDBValor, dbeValorBB) \
    X(QWidget, pnlFavorecidoBB) X(TDBEdit, dbeFavorecidoBB) X(QWidget, pnlDadosFavorecidoBB)                \
    X(TDBRadioGroup, rgTipoPessoaBB) X(TDBEdit, dbeCnpjCpfBB)                                               \
    X(QWidget, TabCreditoCCBB) X(QWidget, TabDupBancariaBB) X(QWidget, TabTributoBB)                        \
    X(TDBEdit, dbeCodBancoForn) X(QToolButton, psqBancoBB1) X(TDBText, dbtBancoCreditoBB)                   \
    X(TDBEdit, dbAgFornBB) X(TDBEdit, dbDigAgFornBB) X(TDBEdit, dbCcFornBB) X(TDBEdit, dbDigCcFornBB)       \
    X(TDBRadioGroup, rgCamaraCompensacaoBB) X(QWidget, pnlTipoServPagBB) X(TDBRadioGroup, rgTipoServicoBB)  \
    X(TDBEdit, dbtCodBancoFornBB) X(QToolButton, psqBancoBB) X(QLabel, lblBancoForn) X(QToolButton, cadBancoBB) \
    X(TDBEdit, dbtTipoCodBarBB) X(QToolButton, psqTipoCodBarBB) X(QLabel, lblTipoCodBarBB)                  \
    X(TGrupoEscolha, rgTipoLayoutBB) X(QLabel, lblCodBarBB) X(QLineEdit, edtCodBarBB)                       \
    X(QToolButton, btnApagaCodBarBB) X(TDBGrid, dbgCampoBoletoBB) X(TDBEdit, dbeCampoBoletoBB)              \
    X(TDBRadioGroup, rgTipoServicoDupBB) X(TDBCheckBox, ckPagFGTSBB) X(QWidget, pnlFGTSBB)                  \
    X(TDBRadioGroup, rgTipoContribuinteBB) X(QWidget, pnlDataExercicioBB) X(QLabel, lblExercicioBB)         \
    X(QWidget, pnlParcelaTributoBB) X(QWidget, pnlReceitaTributoBB) X(QWidget, pnlValorOutrasEntidadesBB)   \
    X(QWidget, pnlIeTributoBB) X(QWidget, pnlDividaAtivaTributoBB) X(QWidget, pnlTipoServicoTributoBB)      \
    X(TDBRadioGroup, rgTipoServicoTributoBB)

#define KORVU_MODALIDADE_REAL(X)                                                                            \
    X(QWidget, TabReal) X(QTabWidget, pgFormaLancReal) X(TDBComboBox, dbFormaLancamentoReal) X(TDBValor, dbeValorReal) \
    X(QWidget, pnlFavorecidoReal) X(TDBEdit, dbeFavorecidoReal) X(QWidget, pnlDadosFavorecidoReal)          \
    X(TDBRadioGroup, rgTipoPessoaReal) X(TDBEdit, dbeCnpjCpfReal)                                           \
    X(QWidget, TabCreditoCCReal) X(QWidget, TabDupBancariaReal) X(QWidget, TabTributoReal) X(QWidget, TabIpvaReal) \
    X(TDBEdit, dbeCodBancoFornReal) X(QToolButton, psqBancoReal1) X(TDBText, dbtBancoCreditoReal)           \
    X(TDBEdit, dbAgFornReal) X(TDBEdit, dbDigAgFornReal) X(TDBEdit, dbCcFornReal) X(TDBEdit, dbDigCcFornReal) \
    X(TDBRadioGroup, rgCamaraCompensacaoReal) X(TDBRadioGroup, rgTipoServicoReal)                           \
    X(TDBEdit, dbtCodBancoFornReal) X(QToolButton, psqBancoReal) X(QLabel, lblBancoFornReal) X(QToolButton, cadBancoReal) \
    X(TDBEdit, dbtTipoCodBarReal) X(QToolButton, psqTipoCodBarReal) X(QLabel, lblTipoCodBarReal)            \
    X(TGrupoEscolha, rgTipoLayoutReal) X(QLabel, lblCodBarReal) X(QLineEdit, edtCodBarReal)                 \
    X(QToolButton, SpeedButton16) X(TDBGrid, dbgCampoBoletoReal) X(TDBEdit, dbeCampoBoletoReal)             \
    X(TDBRadioGroup, rgTipoServicoDupReal) X(TDBCheckBox, ckPagFGTSReal) X(QWidget, pnlFGTSReal)            \
    X(TDBRadioGroup, rgTipoContribuinteReal) X(QWidget, pnlDataExercicio) X(QLabel, lblExercicio)           \
    X(QWidget, pnlParcelaTributoReal) X(QWidget, pnlReceitaTributoReal) X(QWidget, pnlValorOutrasEntidadesReal) \
    X(QWidget, pnlIeTributoReal) X(QWidget, pnlDividaAtivaTributoReal) X(QWidget, pnlTipoServicoTributoReal) \
    X(TDBRadioGroup, rgTipoServicoTributoReal) X(QLabel, lblReferenciaTributo) X(TDBEdit, dbeReferenciaTributo) \
    X(TDBRadioGroup, rgTipoContribuinteIpvaReal) X(QWidget, pnlParcelaIpvaReal) X(TDBRadioGroup, rgParcelaIpvaReal)

#define KORVU_MODALIDADE_UNIBANCO(X)                                                                        \
    X(QWidget, TabUnibanco) X(QTabWidget, pgFormaLancUnb) X(TDBComboBox, dbFormaLancamentoUnb) X(TDBValor, dbeValorUnb) \
    X(QWidget, pnlFavorecidoUnb) X(TDBEdit, dbeFavorecidoUnb) X(QWidget, pnlDadosFavorecidoUnb)            \
    X(TDBRadioGroup, rgTipoPessoaUnb) X(TDBEdit, dbeCnpjCpfUnb)                                             \
    X(QWidget, TabCreditoCCUnb) X(QWidget, TabDupBancariaUnb) X(QWidget, TabTributoUnb)                     \
    X(TDBEdit, dbeCodBancoFornUnb) X(QToolButton, psqBancoUnb1) X(TDBText, dbtBancoCreditoUnb)             \
    X(TDBEdit, dbAgFornUnb) X(TDBEdit, dbDigAgFornUnb) X(TDBEdit, dbCcFornUnb) X(TDBEdit, dbDigCcFornUnb)   \
    X(TDBRadioGroup, rgCamaraCompensacaoUnb) X(TDBRadioGroup, rgTipoServicoUnb)                             \
    X(TDBEdit, dbtCodBancoFornUnb) X(QToolButton, psqBancoUnb) X(QLabel, lblBancoFornUnb) X(QToolButton, cadBancoUnb) \
    X(TDBEdit, dbtTipoCodBarUnb) X(QToolButton, psqTipoCodBarUnb) X(QLabel, lblTipoCodBarUnb)               \
    X(TGrupoEscolha, rgTipoLayoutUnb) X(QLabel, lblCodBarUnb) X(QLineEdit, edtCodBarUnb)                    \
    X(QToolButton, SpeedButton18) X(TDBGrid, dbgCampoBoletoUnb) X(TDBEdit, dbeCampoBoletoUnb)               \
    X(TDBRadioGroup, rgTipoContribuinteUnb) X(QWidget, pnlDataExercicioUnb) X(QLabel, lblExercicioUnb)      \
    X(QWidget, pnlParcelaTributoUnb) X(QWidget, pnlReceitaTributoUnb) X(QWidget, pnlValorOutrasEntidadesUnb) \
    X(QWidget, pnlIeTributoUnb) X(QWidget, pnlDividaAtivaTributoUnb) X(QWidget, pnlTipoServicoTributoUnb)   \
    X(TDBRadioGroup, rgTipoServicoTributoUnb) X(QWidget, pnlFGTSUnb) X(QWidget, pnlTipoDocumentoTribUnb)    \
    X(TDBEdit, dbeTipoDocUnb) X(QToolButton, psqTipoDocUnb) X(TDBEdit, dbeCodReceitaUnb) X(QToolButton, psqCodPagGPSUnb) \
    X(QLabel, lblReferenciaTributoUnb) X(TDBEdit, dbeReferenciaTributoUnb)

#define KORVU_MODALIDADE_CITIBANK(X)                                                                        \
    X(QWidget, TabCitibank) X(QTabWidget, pgFormaLancCtb) X(TDBComboBox, dbFormaLancamentoCtb) X(TDBValor, dbeValorCtb) \
    X(QWidget, pnlFavorecidoCtb) X(TDBEdit, dbeFavorecidoCtb) X(QWidget, pnlDadosFavorecidoCtb)            \
    X(TDBRadioGroup, rgTipoPessoaCtb) X(TDBEdit, dbeCnpjCpfCtb)                                             \
    X(QWidget, TabCreditoCCCtb) X(QWidget, TabDupBancariaCtb)                                               \
    X(TDBEdit, dbeCodBancoFornCtb) X(QToolButton, psqBancoCtb1) X(TDBText, dbtBancoCreditoCtb)             \
    X(TDBEdit, dbAgFornCtb) X(TDBEdit, dbDigAgFornCtb) X(TDBEdit, dbCcFornCtb) X(TDBEdit, dbDigCcFornCtb)   \
    X(QWidget, pnlFilialCCCtb) X(TDBEdit, dbeFilialCitiBank) X(QToolButton, psqFilialCitiBank) X(QLabel, lblFilialCitiBank) \
    X(TDBEdit, dbtCodBancoFornCtb) X(QToolButton, psqBancoCtb) X(QLabel, lblBancoFornCtb) X(QToolButton, cadBancoCtb) \
    X(TDBEdit, dbtTipoCodBarCtb) X(QToolButton, psqTipoCodBarCtb) X(QLabel, lblTipoCodBarCtb)               \
    X(TGrupoEscolha, rgTipoLayoutCtb) X(QLabel, lblCodBarCtb) X(QLineEdit, edtCodBarCtb)                    \
    X(QToolButton, SpeedButton20) X(TDBGrid, dbgCampoBoletoCtb) X(TDBEdit, dbeCampoBoletouCtb)

#define KORVU_MODALIDADE_ITAU(X)                                                                            \
    X(QWidget, TabItau) X(QTabWidget, pgFormaLancItau) X(TDBComboBox, dbFormaLancamentoItau) X(TDBValor, dbeValorItau) \
    X(QWidget, pnlFavorecidoItau) X(TDBEdit, dbeFavorecidoItau) X(QWidget, pnlDadosFavorecidoItau)         \
    X(TDBRadioGroup, rgTipoPessoaItau) X(TDBEdit, dbeCnpjCpfItau)                                           \
    X(QWidget, TabCreditoCCItau) X(QWidget, TabDupBancariaItau) X(QWidget, TabTributoItau)                  \
    X(QWidget, TabIpvaItau) X(QWidget, tbPIX)                                                               \
    X(TDBEdit, dbeCodBancoFornItau) X(QToolButton, psqBancoItau1) X(TDBText, dbtBancoCreditoItau)          \
    X(QLabel, lblAgFornItau) X(TDBEdit, dbAgFornItau) X(QLabel, lblDigAgFornItau) X(TDBEdit, dbDigAgFornItau) \
    X(QLabel, lblContaFornItau) X(TDBEdit, dbCcFornItau) X(QLabel, lblDigContaFornItau) X(TDBEdit, dbDigCcFornItau) \
    X(TDBRadioGroup, rgTipoServicoItau)                                                                     \
    X(TDBEdit, dbtCodBancoFornItau) X(QToolButton, psqBancoItau) X(QLabel, lblBancoFornItau) X(QToolButton, cadBancoItau) \
    X(TDBEdit, dbtTipoCodBarItau) X(QToolButton, psqTipoCodBarItau) X(QLabel, lblTipoCodBarItau)            \
    X(TGrupoEscolha, rgTipoLayoutItau) X(QLabel, lblCodBarItau) X(QLineEdit, edtCodBarItau)                 \
    X(QToolButton, SpeedButton22) X(TDBGrid, dbgCampoBoletoItau) X(TDBEdit, dbeCampoBoletoItau)             \
    X(TDBRadioGroup, rgTipoServicoDupItau) X(QWidget, pnlPagadorItau)                                       \
    X(TDBEdit, dbeRazaoSocialPagadorItau) X(TDBRadioGroup, rgTipoPessoaPagadorItau) X(TDBEdit, dbeCnpjCpfPagadorItau) \
    X(TDBEdit, dbeRazaoSocialSacadorItau) X(TDBRadioGroup, rgTipoPessoaSacadorItau) X(TDBEdit, dbeCnpjCpfSacadorItau) \
    X(TDBRadioGroup, rgTipoContribuinteItau) X(QWidget, pnlDataExercicioItau) X(QLabel, lblExercicioItau)   \
    X(QWidget, pnlParcelaTributoItau) X(QWidget, pnlReceitaTributoItau) X(QWidget, pnlValorOutrasEntidadesItau) \
    X(QWidget, pnlIeTributoItau) X(QWidget, pnlDividaAtivaTributoItau) X(QWidget, pnlHonorarioItau)         \
    X(QWidget, pnlCodigoPagamento) X(TDBEdit, dbtCodigoPagamentoItau) X(QToolButton, psqCodigoPagamentoItau) \
    X(TDBText, dbtDescricaoPagamentoItau) X(QWidget, pnlTipoServicoTributoItau) X(TDBRadioGroup, rgTipoServicoTributoItau) \
    X(QWidget, pnlNumReferenciaItau)                                                                        \
    X(TDBRadioGroup, rgTipoContribuinteIpvaItau) X(TDBRadioGroup, rgParcelaIpvaItau)                        \
    X(TDBRadioGroup, cxTipoChave) X(TDBMemo, memoChave) X(TDBMemo, memoQRCode) X(TDBRadioGroup, cxDBRG_itau_pix) \
    X(TDBRadioGroup, rgTipoContaPixItau)

#define KORVU_MODALIDADE_SANTANDER(X)                                                                       \
    X(QWidget, TabSantander) X(QTabWidget, pgFormaLancSantander) X(TDBComboBox, dbFormaLancamentoSantander) \
    X(TDBValor, dbeValorSantander) X(QWidget, pnlObservacao) X(QPlainTextEdit, edtObservacaoPagforSantander) \
    X(QWidget, pnlFavorecidoSantander) X(TDBEdit, dbeFavorecidoSantander) X(QWidget, pnlDadosFavorecidoSantander) \
    X(TDBRadioGroup, rgTipoPessoaSantander) X(TDBEdit, dbeCnpjCpfSantander)                                 \
    X(QWidget, TabCreditoCCSantander) X(QWidget, TabDupBancariaSantander) X(QWidget, TabTributoSantander)   \
    X(QWidget, TabIpvaSantander) X(QWidget, TabContasTributosComCodigoBarrasSantander)                      \
    X(TDBEdit, dbeCodBancoFornSantander) X(QToolButton, psqBancoSantander1) X(TDBText, dbtBancoCreditoSantander) \
    X(TDBEdit, dbAgFornSantander) X(TDBEdit, dbDigAgFornSantander) X(TDBEdit, dbCcFornSantander) X(TDBEdit, dbDigCcFornSantander) \
    X(QWidget, pnlTipoContaSantander) X(TDBRadioGroup, rgTipoContaSantander)                                \
    X(QWidget, pnlCamaraCompensacaoSantander) X(TDBRadioGroup, rgCamaraCompensacaoSantander)                \
    X(QWidget, pnlTipoServicoSantander) X(TDBRadioGroup, rgTipoServicoSantander) X(QWidget, pnlFGTSSantander) \
    X(TDBEdit, dbtCodBancoFornSantander) X(QToolButton, psqBancoSantander) X(QLabel, lblBancoFornSantander)  \
    X(QToolButton, cadBancoSantander)                                                                       \
    X(TDBEdit, dbtTipoCodBarSantander) X(QToolButton, psqTipoCodBarSantander) X(QLabel, lblTipoCodBarSantander) \
    X(TGrupoEscolha, rgTipoLayoutSantander) X(QLabel, lblCodBarSantander) X(QLineEdit, edtCodBarSantander)  \
    X(QToolButton, SpeedButton23) X(TDBGrid, dbgCampoBoletoSantander) X(TDBEdit, dbeCampoBoletoSantander)   \
    X(TDBRadioGroup, rgTipoServicoDupSantander)                                                             \
    X(TDBRadioGroup, rgTipoContribuinteSantander) X(QWidget, pnlDataExercicioSantander) X(QLabel, lblExercicioSantander) \
    X(QWidget, pnlParcelaTributoSantander) X(QWidget, pnlReceitaTributoSantander) X(QWidget, pnlValorOutrasEntidadesSantander) \
    X(QWidget, pnlIeTributoSantander) X(QWidget, pnlDividaAtivaTributoSantander) X(QWidget, pnlTipoServicoTributoSantander) \
    X(TDBRadioGroup, rgTipoServicoTributoSantander) X(QLabel, lblReferenciaTributoSantander)               \
    X(TDBEdit, dbeReferenciaTributoSantander) X(TDBRadioGroup, rgTipoContribuinteIpvaSantander)             \
    X(TGrupoEscolha, rgTipoLayoutSantanderCtaTriComCodigoBarra) X(TDBEdit, edtCodBarraSantanderCtaTriComCodigoBarra) \
    X(TDBEdit, edtLinDig1SantanderCtaTriComCodigoBarra) X(TDBEdit, edtLinDig2SantanderCtaTriComCodigoBarra) \
    X(TDBEdit, edtLinDig3SantanderCtaTriComCodigoBarra) X(TDBEdit, edtLinDig4SantanderCtaTriComCodigoBarra) \
    X(TDBEdit, edtDataVencimentoSantanderCtaTriComCodigoBarra) X(TDBEdit, edtDataPagamentoSantanderCtaTriComCodigoBarra) \
    X(TDBValor, edtValorSantanderCtaTriComCodigoBarra)

#define KORVU_MODALIDADE_BRADESCO240(X)                                                                     \
    X(QWidget, TabBradescoCNAB240) X(QTabWidget, pgFormaLancBradesco) X(TDBComboBox, DBCBFormaLancamentoBradesco) \
    X(TDBValor, dbeValorBradesco)                                                                           \
    X(QWidget, pnlFavorecidoBradesco) X(TDBEdit, dbeFavorecidoBradesco) X(QWidget, pnlDadosFavorecidoBradesco) \
    X(TDBRadioGroup, rgTipoPessoaBradesco) X(TDBEdit, dbeCnpjCpfBradesco)                                   \
    X(QWidget, TabCreditoCCBradesco) X(QWidget, TabDupBancariaBradesco) X(QWidget, TabTributoBradesco)      \
    X(QWidget, TabIpvaBradeco) X(QWidget, TabContasTributosComCodigoBarras) X(QWidget, TabPix)              \
    X(TDBEdit, dbeCodBancoFornBradesco) X(QToolButton, psqBancoBradesco) X(TDBText, dbtBancoCreditoBradesco) \
    X(QLabel, lblAgFornBradesco) X(TDBEdit, dbAgFornBradesco) X(QLabel, lblDigAgFornBradesco) X(TDBEdit, dbDigAgFornBradesco) \
    X(QLabel, lblContaFornBradesco) X(TDBEdit, dbCcFornBradesco) X(QLabel, lblDigContaFornBradesco) X(TDBEdit, dbDigCcFornBradesco) \
    X(TDBRadioGroup, rgTipoServicoBradesco)                                                                 \
    X(TDBEdit, dbtCodBancoFornBradesco) X(QToolButton, psqBancoBradesco1) X(QLabel, lblBancoFornBradesco)   \
    X(QToolButton, cadBancoBradesco)                                                                        \
    X(TDBEdit, dbtTipoCodBarBradesco) X(QToolButton, psqTipoCodBarbradesco) X(QLabel, lblTipoCodBarBradesco) \
    X(TGrupoEscolha, rgTipoLayoutBradesco) X(QLabel, lblCodBarBradesco) X(QLineEdit, edtCodBarBradesco)     \
    X(QToolButton, SpeedButton26) X(TDBGrid, dbgCampoBoletoBradesco) X(TDBEdit, DBEdit157)                  \
    X(TDBRadioGroup, rgTipoServicoDupBradesco)                                                              \
    X(TDBRadioGroup, rgTipoContribuinteBradesco) X(QWidget, pnlDataExercicioBradesco) X(QLabel, lblExercicioBradesco) \
    X(QWidget, pnlParcelaTributoBradesco) X(QWidget, pnlReceitaTributoBradesco) X(QWidget, pnlValorOutrasEntidadesBradesco) \
    X(QWidget, pnlIeTributoBradesco) X(QWidget, pnlDividaAtivaTributoBradesco) X(QWidget, pnlHonorarioBradesco) \
    X(QWidget, pnlCodigoPagamentoBradesco) X(TDBEdit, dbtCodigoPagamentoBradesco) X(QToolButton, psqCodigoPagamentoBradesco) \
    X(TDBText, dbtDescricaoPagamentoBradesco) X(QWidget, pnlTipoServicoTributoBradesco)                     \
    X(TDBRadioGroup, rgTipoServicoTributoBradesco) X(QWidget, pnlNumReferenciaBradesco)                     \
    X(TDBRadioGroup, rgTipoContribuinteIpvaBradesco) X(TDBRadioGroup, rgParcelaIpvaBradesco)                \
    X(TGrupoEscolha, rgTipoLayoutBradescoCtaTriComCodigoBarra) X(TDBEdit, edtCodBarraBradescoCtaTriComCodigoBarra) \
    X(TDBEdit, edtLinDig1BradescoCtaTriComCodigoBarra) X(TDBEdit, edtLinDig2BradescoCtaTriComCodigoBarra)   \
    X(TDBEdit, edtLinDig3BradescoCtaTriComCodigoBarra) X(TDBEdit, edtLinDig4BradescoCtaTriComCodigoBarra)   \
    X(TDBEdit, edtDataVencimentoCtaTriComCodigoBarra) X(TDBEdit, edtDataPagamentoCtaTriComCodigoBarra)      \
    X(TDBValor, edtValorCtaTriComCodigoBarra)                                                               \
    X(TDBRadioGroup, cxDBRG_tipo_chave_pix) X(TDBMemo, DBM_chave_pix) X(TDBMemo, DBM_pix_qrcode)            \
    X(TDBRadioGroup, cxDBRG_tipo_do_pagamento) X(TDBRadioGroup, rgTipoContaPixBradesco)

// The five tabs whose forms of payment are the rows of the per-bank view.
#define KORVU_MODALIDADE_SICOOB(X)                                                                          \
    X(QWidget, TbSSicoob) X(QTabWidget, PgCSicoob) X(TDBLookupCombo, DBLkC_ModalidadeSicoob) X(TDBValor, dbeValorSicoob) \
    X(QWidget, PnlFavorecidoSicoob) X(TDBEdit, dbeFavorecidoSicoob) X(QWidget, PnlFavorecidoCPF_CNPJSicoob) \
    X(TDBRadioGroup, rgTipoPessoaSicoob) X(TDBEdit, dbeCnpjCpfSicoob)                                       \
    X(QWidget, TbSCreditoCCSicoob) X(QWidget, TbSDupBancariaSicoob) X(QWidget, TbSTributoSicoob)            \
    X(QWidget, TbSContasTributosComCodigoBarrasSicoob)                                                      \
    X(TDBEdit, DBEdit156) X(QToolButton, SpeedButton29) X(TDBText, dbtBancoCreditoSicoob)                   \
    X(TDBEdit, dbAgFornSicoob) X(TDBEdit, dbDigAgFornSicoob) X(TDBEdit, dbCcFornSicoob) X(TDBEdit, dbDigCcFornSicoob) \
    X(TDBRadioGroup, cxDBRadioGroup28) X(TDBRadioGroup, rgIndicativoSicoob) X(TDBLookupCombo, lkcFinalidadeDocSicoob) \
    X(TDBLookupCombo, lkcCompTipoServicoSicoob) X(TDBLookupCombo, lkcFinalidadeTedSicoob)                  \
    X(TDBEdit, DBEdtCodBancoFornSicoob) X(QToolButton, SpBBancoFornSicoob) X(QLabel, LblBancoFornSicoob)     \
    X(QToolButton, SpeedButton31)                                                                           \
    X(TDBEdit, DBEdTipoCodBarSicoob) X(QToolButton, SpBTipoCodigoBarraSicoob) X(QLabel, LblTipoCodigoBarraSicoob) \
    X(TGrupoEscolha, RdGTipoLayoutSicoob) X(QLabel, Label296) X(QLineEdit, EdtCodBarraSicoob)               \
    X(QToolButton, SpBCodigoBarraSicoob) X(TDBGrid, dbgCampoBoletoSicoob) X(TDBEdit, DBEdit184)             \
    X(TDBLookupCombo, lkcFinalidadeDocDupSicoob)                                                            \
    X(TDBRadioGroup, rgTipoContribuinteSicoob) X(TDBEdit, Edt_CodigoPagamentoSicoob) X(QToolButton, SpBCodigoPagamentoSicoob) \
    X(TDBText, dbtDescricaoPagamentoSicoob) X(QLabel, LblExercicioSicoob) X(TDBEdit, DBEditExercicioSicoob) \
    X(TDBLookupCombo, lkcFinalidadeDocTributoSicoob)                                                        \
    X(TGrupoEscolha, RdGTipoLayoutTributosSicoob) X(TDBEdit, EdtCodBarraSicoobCtaTriComCodigoBarra)         \
    X(TDBEdit, EdtLinDig1SicoobCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig2SicoobCtaTriComCodigoBarra)       \
    X(TDBEdit, EdtLinDig3SicoobCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig4SicoobCtaTriComCodigoBarra)       \
    X(TDBEdit, EdtDataVencimentoSicoobCtaTriComCodigoBarra) X(TDBEdit, EdtDataPagamentoSicoobCtaTriComCodigoBarra) \
    X(TDBValor, edtValorSicoobCtaTriComCodigoBarra) X(TDBCheckBox, CkBPgtoFGTSSicoob)

#define KORVU_MODALIDADE_SOFISA(X)                                                                          \
    X(QWidget, tabSofisa) X(QTabWidget, pgcSofisaTipoDocumentos) X(TDBLookupCombo, cmbSofisaModalidade) X(TDBValor, dbeValorSofisa) \
    X(QWidget, pnlSofisaFavorecido) X(TDBEdit, edtSofisaFavorecido) X(TDBRadioGroup, rgTipoPessoaSofisa) X(TDBEdit, dbeCnpjCpfSofisa) \
    X(QWidget, tabSofisaContaCorrente) X(QWidget, tabSofisaTT) X(QWidget, tabSofisaTributo)                 \
    X(QWidget, tabSofisaContasTributosComCodigoBarras) X(QWidget, tabSofisaPIX)                            \
    X(TDBEdit, edtSofisaBancoFornecedor) X(QToolButton, btnSofisaBancoFornecedor) X(TDBText, dbtBancoCreditoSofisa) \
    X(TDBEdit, edtSofisaAgenciaFornecedor) X(TDBEdit, edtSofisaDigitoAgenciaFornecedor)                     \
    X(TDBEdit, edtSofisaContaCorrenteFornecedor) X(TDBEdit, edtSofisaDigitoContaCorrenteFornecedor)         \
    X(TDBRadioGroup, rgpSofisaCamaraCompensacao) X(TDBRadioGroup, rgIndicativoSofisa) X(TDBLookupCombo, lkcFinalidadeDocSofisa) \
    X(TDBLookupCombo, lkcCompTipoServicoSofisa) X(TDBLookupCombo, lkcFinalidadeTedSofisa)                  \
    X(TDBEdit, edtSofisaBancoFornecedorTT) X(QToolButton, btnSofisaBancoTT) X(QLabel, LblBancoFornSofisa)    \
    X(QToolButton, SpeedButton36)                                                                           \
    X(TDBEdit, edtSofisaTipoCodBarraTT) X(QToolButton, btnSofisaTipoCodigoBarra) X(QLabel, LblTipoCodigoBarraSofisa) \
    X(TGrupoEscolha, rgpSofisaTipoLayout) X(QLabel, lblSofisaCodBarras) X(QLineEdit, edtSofisaCodBarraTT)   \
    X(QToolButton, btnSofisaCodBarraLimpa) X(TDBGrid, dbgCampoBoletoSofisa) X(TDBEdit, edtSofisaCampoCodBarraTT) \
    X(TDBLookupCombo, lkcFinalidadeDocDupSofisa)                                                            \
    X(TDBRadioGroup, rgTipoContribuinteSofisa) X(QLabel, lblSofisaTributoCodPagamento) X(TDBEdit, edtSofisaTributoCodPagamento) \
    X(QToolButton, btnSofisaTributoCodPagamento) X(TDBText, ettSofisaTributoCodPagamento)                  \
    X(QLabel, lblSofisaTributoNumeroReferencia) X(TDBEdit, edtSofisaTributoNumeroReferencia)               \
    X(QLabel, LblExercicioSofisa) X(TDBEdit, edtExercicioSofisa) X(TDBLookupCombo, lkcFinalidadeDocTributoSofisa) \
    X(TGrupoEscolha, RdGTipoLayoutTributosSofisa) X(TDBEdit, EdtCodBarraSofisaCtaTriComCodigoBarra)         \
    X(TDBEdit, EdtLinDig1SofisaCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig2SofisaCtaTriComCodigoBarra)       \
    X(TDBEdit, EdtLinDig3SofisaCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig4SofisaCtaTriComCodigoBarra)       \
    X(TDBEdit, EdtDataVencimentoSofisaCtaTriComCodigoBarra) X(TDBEdit, cxDBDateEdit2) \
    X(TDBValor, edtValorSofisaCtaTriComCodigoBarra) X(TDBCheckBox, cxDBCheckBox1)                           \
    X(TDBRadioGroup, ckb_Sofisa_tipo_chave_pix) X(TDBMemo, edt_Sofisa_chave_pix) X(TDBMemo, edt_sofisa_pix_qrcode) \
    X(TDBRadioGroup, ckb_sofisa_tipo_do_pagamento) X(TDBRadioGroup, rgTipoContaPixSofisa)

#define KORVU_MODALIDADE_BANRISUL(X)                                                                        \
    X(QWidget, tabBanrisul) X(QTabWidget, pgcBanrisulTipoDocumentos) X(TDBLookupCombo, cmbBanrisulModalidade) \
    X(TDBValor, dbeValorBanrisul)                                                                           \
    X(QWidget, PnlBanrisulFavorecido) X(TDBEdit, edtBanrisulFavorecido) X(TDBRadioGroup, rgTipoPessoaBanrisul) \
    X(TDBEdit, dbeCnpjCpfBanrisul)                                                                          \
    X(QWidget, tabBanrisulContaCorrente) X(QWidget, tabBanrisulTT) X(QWidget, tabBanrisulTributo)           \
    X(QWidget, tabBanrisulContasTributosComCodigoBarras)                                                    \
    X(TDBEdit, edtBanrisulBancoFornecedor) X(QToolButton, btnBanrisulBancoFornecedor) X(TDBText, dbtBancoCreditoBanrisul) \
    X(TDBEdit, edtBanrisulAgenciaFornecedor) X(TDBEdit, edtBanrisulDigitoAgenciaFornecedor)                 \
    X(TDBEdit, edtBanrisulContaCorrenteFornecedor) X(TDBEdit, edtBanrisulDigitoContaCorrenteFornecedor)     \
    X(TDBRadioGroup, rgpBanrisulCamaraCompensacao) X(TDBLookupCombo, lkcFinalidadeDocBanrisul)             \
    X(TDBLookupCombo, lkcCompTipoServicoBanrisul) X(TDBLookupCombo, lkcFinalidadeTedBanrisul)              \
    X(QWidget, pnlBanrisulPix) X(TDBRadioGroup, ckb_Banrisul_tipo_chave_pix) X(TDBRadioGroup, ckb_Banrisul_tipo_conta_pix) \
    X(TDBEdit, edt_Banrisul_chave_pix)                                                                      \
    X(TDBEdit, edtBanrisulBancoFornecedorTT) X(QToolButton, btnBanrisulBancoTT) X(QLabel, LblBancoFornBanrisul) \
    X(QToolButton, SpeedButton35)                                                                           \
    X(TDBEdit, edtBanrisulTipoCodBarraTT) X(QToolButton, btnBanrisulTipoCodigoBarra) X(QLabel, LblTipoCodigoBarraBanrisul) \
    X(TGrupoEscolha, rgpBanrisulTipoLayout) X(QLabel, lblBanrisulCodBarras) X(QLineEdit, edtBanrisulCodBarraTT) \
    X(QToolButton, btnBanrisulCodBarraLimpa) X(TDBGrid, dbgCampoBoletoBanrisul) X(TDBEdit, edtBanrisulCampoCodBarraTT) \
    X(TDBLookupCombo, lkcFinalidadeDocDupBanrisul)                                                          \
    X(TDBRadioGroup, rgTipoContribuinteBanrisul) X(QLabel, lblBanrisulTributoCodPagamento) X(TDBEdit, edtBanrisulTributoCodPagamento) \
    X(QToolButton, btnBanrisulTributoCodPagamento) X(TDBText, ettBanrisulTributoCodPagamento)              \
    X(QLabel, lblBanrisulTributoNumeroReferencia) X(TDBEdit, edtBanrisulTributoNumeroReferencia)           \
    X(QLabel, LblExercicioBanrisul) X(TDBEdit, edtExercicioBanrisul) X(TDBLookupCombo, lkcFinalidadeDocTributoBanrisul) \
    X(TGrupoEscolha, RdGTipoLayoutTributosBanrisul) X(TDBEdit, EdtCodBarraBanrisulCtaTriComCodigoBarra)     \
    X(TDBEdit, EdtLinDig1BanrisulCtaTriComCodigoBarra) X(TDBEdit, edtLinDig2BanrisulCtaTriComCodigoBarra)   \
    X(TDBEdit, edtLinDig3BanrisulCtaTriComCodigoBarra) X(TDBEdit, edtLinDig4BanrisulCtaTriComCodigoBarra)   \
    X(TDBEdit, edtDataVencimentoBanrisulCtaTriComCodigoBarra) X(TDBEdit, edtDatapagamentoBanrisulCtaTriComCodigoBarra) \
    X(TDBValor, edtValorBanrisulCtaTriComCodigoBarra) X(TDBCheckBox, cxDBCheckBox2)

#define KORVU_MODALIDADE_SAFRA(X)                                                                           \
    X(QWidget, tabSafra) X(QTabWidget, pgcSafraTipoDocumentos) X(TDBLookupCombo, cmbSafraModalidade) X(TDBValor, dbeValorSafra) \
    X(QWidget, PnlSafraFavorecido) X(TDBEdit, edtSafraFavorecido) X(TDBRadioGroup, rgTipoPessoaSafra) X(TDBEdit, dbeCnpjCpfSafra) \
    X(QWidget, tabSafraContaCorrente) X(QWidget, tabSafraTitulo)                                            \
    X(TDBEdit, edtSafraBancoFornecedor) X(QToolButton, btnSafraBancoFornecedor) X(TDBText, dbtBancoCreditoSafra) \
    X(TDBEdit, edtSafraAgenciaFornecedor) X(TDBEdit, edtSafraDigitoAgenciaFornecedor)                       \
    X(TDBEdit, edtSafraContaCorrenteFornecedor) X(TDBEdit, edtSafraDigitoContaCorrenteFornecedor)           \
    X(QWidget, pnlSafraCamaraCompensacao) X(TDBRadioGroup, rgpSafraCamaraCompensacao)                       \
    X(TDBRadioGroup, rgSafraTipoDocumento) X(TDBRadioGroup, rgSafraCodigoOcorrencia)                        \
    X(TDBEdit, edtSafraBancoFornecedorTT) X(QToolButton, btnSafraBancoTT) X(QLabel, LblBancoFornSafra)      \
    X(QToolButton, btnCadastraBancoSafra)                                                                   \
    X(TDBEdit, edtSafraTipoCodBarraTT) X(QToolButton, btnSafraTipoCodigoBarra) X(QLabel, LblTipoCodigoBarraSafra) \
    X(TGrupoEscolha, rgpSafraTipoLayout) X(QLabel, lblSafraCodBarras) X(QLineEdit, edtSafraCodBarraTT)      \
    X(QToolButton, btnSafraCodBarraLimpa) X(TDBGrid, dbgCampoBoletoSafra) X(TDBEdit, edtSafraCampoCodBarraTT) \
    X(TDBRadioGroup, rgSafraTipoDocumentoTT) X(TDBRadioGroup, rgSafraCodigoOcorrenciaTT)

#define KORVU_MODALIDADE_SICREDI(X)                                                                         \
    X(QWidget, TabSicredi) X(QTabWidget, PgCSicredi) X(TDBLookupCombo, LkCSicrediModalidade) X(TDBValor, dbeValorSicredi) \
    X(QWidget, PnlFavorecidoSicredi) X(TDBEdit, EdtSicrediFavorecido) X(QWidget, Pnl_FavorecidoCPF_CNPJSicredi) \
    X(TDBRadioGroup, rgTipoPessoaSicredi) X(TDBEdit, dbeCnpjCpfSicredi)                                     \
    X(QWidget, TbSCreditoCCSicredi) X(QWidget, TbSDupBancariaSicredi) X(QWidget, TbSTributoSicredi)         \
    X(QWidget, TbSContasTributosComCodigoBarrasSicredi)                                                     \
    X(TDBEdit, Edt_CredioBancoFornecedorSicredi) X(QToolButton, SpB_CredioBancoFornecedorSicredi)          \
    X(TDBText, dbtBancoCreditoSicredi) X(TDBEdit, dbAgFornSicredi) X(TDBEdit, dbDigAgFornSicredi)           \
    X(TDBEdit, dbCcFornSicredi) X(TDBEdit, dbDigCcFornSicredi) X(TDBRadioGroup, RGCompensacaoSicredi)       \
    X(TDBLookupCombo, lkcFinalidadeDocSicredi) X(TDBLookupCombo, lkcCompTipoServicoSicredi)                \
    X(TDBLookupCombo, lkcFinalidadeTedSicredi)                                                              \
    X(TDBEdit, DBEdt_CodBancoFornSicredi) X(QToolButton, SpB_BancoFornSicredi) X(QLabel, LblBancoFornSicredi) \
    X(QToolButton, SpeedButton37)                                                                           \
    X(TDBEdit, DBEd_TipoCodBarSicredi) X(QToolButton, SpB_TipoCodigoBarraSicredi) X(QLabel, LblTipoCodigoBarraSicredi) \
    X(TGrupoEscolha, RdGTipoLayoutSicredi) X(QLabel, Lbl_CodigoBarraSicredi) X(QLineEdit, Edt_CodBarraSicredi) \
    X(QToolButton, SpB_CodigoBarraSicredi) X(TDBGrid, dbgCampoBoletoSicredi) X(TDBEdit, DBEdit210)          \
    X(TDBLookupCombo, lkcFinalidadeDocDupSicredi)                                                           \
    X(TDBRadioGroup, rgTipoContribuinteSicredi) X(QLabel, LblSicrediTributoCodPagamento)                    \
    X(TDBEdit, EdtSicrediTributoCodPagamento) X(QToolButton, SpbSicrediTributoCodPagamento)                \
    X(TDBText, TxtSicrediTributoCodPagamento) X(QLabel, LblSicrediTributoNumeroReferencia)                 \
    X(TDBEdit, EdtSicrediTributoNumeroReferencia) X(QLabel, LblExercicioSicredi) X(TDBEdit, EdtExercicioSicredi) \
    X(TDBLookupCombo, lkcFinalidadeDocTributoSicredi)                                                       \
    X(TGrupoEscolha, RdGTipoLayoutTributosSicredi) X(TDBEdit, EdtCodBarraSicrediCtaTriComCodigoBarra)       \
    X(TDBEdit, EdtLinDig1SicrediCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig2SicrediCtaTriComCodigoBarra)     \
    X(TDBEdit, EdtLinDig3SicrediCtaTriComCodigoBarra) X(TDBEdit, EdtLinDig4SicrediCtaTriComCodigoBarra)     \
    X(TDBEdit, EdtDataVencimentoSicrediCtaTriComCodigoBarra) X(TDBEdit, EdtDataPagamentoSicrediCtaTriComCodigoBarra) \
    X(TDBValor, edtValorSicrediCtaTriComCodigoBarra) X(TDBCheckBox, CkBPgtoFGTSSicredi)

#define KORVU_MODALIDADE_CONTROLES(X)                                                                       \
    KORVU_MODALIDADE_TOPO(X) KORVU_MODALIDADE_BRADESCO(X) KORVU_MODALIDADE_HSBC(X) KORVU_MODALIDADE_BRASIL(X) \
    KORVU_MODALIDADE_REAL(X) KORVU_MODALIDADE_UNIBANCO(X) KORVU_MODALIDADE_CITIBANK(X) KORVU_MODALIDADE_ITAU(X) \
    KORVU_MODALIDADE_SANTANDER(X) KORVU_MODALIDADE_BRADESCO240(X) KORVU_MODALIDADE_SICOOB(X)                 \
    KORVU_MODALIDADE_SOFISA(X) KORVU_MODALIDADE_BANRISUL(X) KORVU_MODALIDADE_SAFRA(X) KORVU_MODALIDADE_SICREDI(X)

#include <QHash>

class QPlainTextEdit;
struct TPassoTela;
struct TEntradaModalidade;

// The payment-modality form of a payable ("Modalidade de Pagamento"): one row of the payable
// detail form's modality query, edited in place through the record-detail protocol. The paying
// bank chooses one of the fourteen bank tabs; each tab holds its sheets (account credit, boleto
// settlement, taxes, IPVA, bills and taxes with barcode, PIX, DDA, cheque). Its lookups (payee
// bank, boleto bank, INSS codes, GPS codes, Citibank branches) write into the row; the checks of
// the row before it is posted belong to the detail form's query. Showing a row writes nothing
// into it; the fields a PIX row does not carry are emptied when it is saved.
class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

#define KORVU_MODALIDADE_MEMBRO(Tipo, nome) Tipo* nome = nullptr;
    KORVU_MODALIDADE_CONTROLES(KORVU_MODALIDADE_MEMBRO)
#undef KORVU_MODALIDADE_MEMBRO

    // The row: the detail form's cached-update modality query and its data source.
    TQuery* DS_Titulo_Modalidade = nullptr;
    // The payables list's current title (the supplier, the payee, OBSERVACAO_PAGFOR); set by the
    // detail form.
    TQuery* Q_TituloPagar = nullptr;
    // Whether the payables list runs inside the goods-return wizard (its utiliza_devolucao).
    std::function<bool()> UtilizaDevolucao = [] { return false; };

    TGradeCampoBoleto* Q_Grid;  // the barcode-field grid in memory (DESCRICAO_CAMPO, VALOR_CAMPO, NOME_CAMPO)
    TQuery* Q_ParametroPerifericos;
    TQuery* Q_EmpresaLocal;
    TQuery* Q_ModalidadePagFor;
    TQuery* Q_FinalidadeDocPagto;
    TQuery* Q_CompTipoServicoPagto;
    TQuery* Q_FinalidadeTedPagto;

    QString leiaute_pagfor;   // LEIAUTE_PAGFOR of the paying bank ("CNAB 240": Bradesco in CNAB 240)
    double NovoCodBanco = 0;  // the boleto bank whose default barcode type was looked up last

    // Binds every control to the row's query (the detail form's Q_Titulo_Modalidade).
    void Liga(TQuery* modalidades, TQuery* tituloPagar);

    void FormShow() override;
    void Grava() override;
    void B_GravaClick() override;

    // The tab of the paying bank (and its lists), then the forms-of-payment dispatcher.
    void MostraTabBanco();
    void AbreListasBanco();
    void MostraFormaLancamento();
    void PageControl1Change();
    // The handlers the dispatcher's decision calls by name (MontaGridCampoBoleto, the payee-bank
    // exits, ...); a name with no handler is skipped.
    QHash<QString, std::function<void(const QString&)>> ChamadasDecisao;
    // The row's form of payment not offered by the bank's fixed list: said once (1), or 0.
    int ConfereFormaListada();
    // The Bradesco Pag-For and HSBC sheets of the row's form of payment (they show their sheets
    // themselves, without the dispatcher).
    void MostraFolhasPagforHsbc();
    // The field handlers of the Bradesco Pag-For DOC/TED and DDA sheets and the HSBC credit sheet.
    void DuvuviRadioGroup2Click();
    void DuvuviRadioGroup2Exit();
    void DuvuviRadioGroup3Exit();
    void DuvuviDBDateTimeEdit4Exit();
    void DBEdit115Exit();
    void cxDBRadioGroup10Exit();
    void FinalidadeHsbcExit();  // DBEdit5Exit and DuvuviDBRadioGroup6Exit
    // The Banco do Brasil form of payment (the tab's list) into the row.
    void DefineModalidadeBrasil();
    void dbFormaLancamentoChange();
    // The fixed form-of-payment lists of the other tabs: the chosen entry's code into the row.
    void FormaLancamentoChange(TAbaModalidade aba);
    // The lookup-list tabs: the chosen entry's text into DESCRICAO_MODALIDADE.
    void ModalidadeListaChange(TDBLookupCombo* lista);
    void rgpBanrisulCamaraCompensacaoClick();
    void DBEdit2Exit();
    void SpeedButton6Click();
    void SpeedButton5Click();  // the bank register ("Cadastrar Bancos")
    void cadBancoClick();

    // The barcode-field grid into the row: every line, or the current one.
    void SetaValorCampoBoleto(bool todosCampos);
    void Q_GridBeforeInsert();
    // Rebuilds the barcode-field grid for the row's barcode type (the barcode entry's steps).
    void MontaGridCampoBoleto();
    // The bank's default barcode type (CODIGO_BARRA_PADRAO = 1); 0 when it has none.
    double TipoCodBarPadrao(double codigoBanco);

    // Barcode and typeable-line entry, bills and taxes with barcode, PIX keys and the supplier
    // update (U_Titulo_Pagar_Detalhe_Modalidade_CodBarras.cpp).
    void SetarCodBarraBoleto();
    void AlternaLayoutContasTributos(const QString& modo);
    void B_AtualizaCadFornClick();
    void ckb_Banrisul_tipo_chave_pixClick();
    // The serial barcode reader: opened at every show with the workstation's settings.
    TLeitorSerial* ComPortLeitor = nullptr;
    void AbreLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_LeitorClick();

    // The tab shown for a paying bank and layout (none: no tab).
    QWidget* AbaDoBancoModalidade() const;
    QWidget* Aba(TAbaModalidade aba) const;
    // The payee-bank searches of the account-credit sheets and the fields that identify the
    // payee: read-only when the title has a registered payee.
    void TravaFavorecido(bool travar);
    // The payee edits the last TravaFavorecido locked, given back at the next show before the
    // form of payment locks its own (an HSBC salary cheque keeps the account locked).
    QList<QPointer<TDBEdit>> travadosFavorecido_;

private:
    struct TLigacao;
    void MontaTopo();
    // The fourteen bank tabs, from one description per bank (the table of the tabs).
    void MontaAbasBancos();
    void AchaControles();

    // The applier of the dispatcher's decision: every property a decision set goes back to its
    // design value before the next decision is applied.
    void LigaFormasLancamento();
    void LigaFolhasPagforHsbc();
    TEntradaModalidade EntradaDecisao();
    QWidget* ControleDecisao(const QString& nome);
    QVariant PropriedadeDecisao(const TPassoTela& passo);
    void AplicaPassoTela(const TPassoTela& passo, bool registraDesenho = true);
    void RestauraDesenho();
    QHash<QString, QWidget*> controlesDecisao_;
    QHash<QString, QVariant> desenho_;  // "name|property|item": the design value
    bool aplicandoDecisao_ = false;
    bool mostrandoLinha_ = false;  // FormShow: the decision's writes wait for a change by the clerk
    QString modalidadeMostrada_;  // the code the last dispatcher run showed

    // The lookups (exit handling of the coded edits, searches, F3).
    enum class TVarianteBancoCredito { DefineOuLimpa, Brasil, Avisa, Recusa, SoNome };
    void BancoCreditoExit(TDBEdit* edit, TVarianteBancoCredito variante);
    // The supplier's bank for the row: this row's as stored, else the supplier's, else its
    // entity's first active account (null: none of them).
    QVariant BancoFornecedorDaLinha();
    struct TFolhaBoleto {
        TDBEdit* Banco;
        QLabel* NomeBanco;
        TDBEdit* TipoCodBar;
        QLabel* DescricaoTipo;
        bool IgnoraFalhaNome;
        bool AvisaBancoInexistente;
        bool Sicredi;
    };
    void BancoTituloExit(const TFolhaBoleto& folha);
    void TipoCodBarExit(TDBEdit* tipo, QLabel* descricao, TDBEdit* banco, bool sicredi);
    void CodigoPagamentoInssExit(bool reportaFalha);
    void FilialCitiBankExit();
    void PesquisaBanco(TDBEdit* edit, const std::function<void()>& saida);
    void PesquisaCodigoInss(TDBEdit* edit, const std::function<void()>& saida);
    void PesquisaTipoCodBar(TDBEdit* edit, const std::function<void()>& saida);
    void PesquisaLista(TDBEdit* edit, const QString& sql, int coluna, const QString& campo);
    void AbreCadastroBanco();

    // The row's field, written only when the value differs (so that showing writes nothing).
    void DefineCampo(const QString& campo, const QVariant& valor);
    QVariant ValorCampo(const QString& campo) const;
    bool Editando() const;
    bool Inserindo() const;
    // The fields a rule changed, written into the row in order.
    void GravaAlteracoes(const TRegistroModalidade& registro);
    TRegistroModalidade LeRegistro() const;

    // The barcode sheets (U_Titulo_Pagar_Detalhe_Modalidade_CodBarras.cpp).
    struct TFolhaEntradaBoleto {
        TAbaModalidade Aba;
        QLineEdit* Entrada;
        TGrupoEscolha* Leiaute;
        TDBEdit* Banco;
        QToolButton* Limpa;
        bool ExigeBanco;
    };
    struct TFolhaContas {
        qint64 Banco;
        TDBEdit* Codigo;
        QList<TDBEdit*> Blocos;
        TDBEdit* Vencimento;
        TDBValor* Valor;
        TGrupoEscolha* Leiaute;
        bool FocoNoInicio;  // Banrisul, Sofisa: a failing block sends the focus back to the start
    };
    void LigaCodBarras();
    void LigaLeitorCodBar();
    void MostraEntradaCodBarras();  // at the end of every show
    QList<TFolhaEntradaBoleto> FolhasEntradaBoleto() const;
    std::optional<TFolhaEntradaBoleto> FolhaEntradaBoleto() const;
    QList<TFolhaContas> FolhasContas() const;
    std::optional<TFolhaContas> FolhaContas() const;
    QDate DataEmissaoTitulo() const;
    bool VerificaEntradaBoletoFolha(const TFolhaEntradaBoleto& folha, bool desfaz);
    void EntradaBoletoEnter(QLineEdit* entrada);
    void EntradaBoletoExit(QLineEdit* entrada);
    void GuardaCodigoBarraBoleto(const TFolhaEntradaBoleto& folha);
    // A whole code typed or scanned: the layout choice and the boleto's bank follow the code.
    void AjustaEntradaBoleto(const TFolhaEntradaBoleto& folha);
    // The layout the row's text is cut by for the chosen kind; nullopt: none (no type, no bank).
    std::optional<QList<TCampoLeiauteBoleto>> LeiauteBoletoDaLinha(int tipo) const;
    void CodBarContasExit();
    void BlocoContasExit(TDBEdit* bloco);
    void ChavePixExit(QWidget* caixa);
    void FavorecidoExit();
    void GravaFornecedorPendente();
    void AvisaFornecedorAtualizado();
    QHash<QString, QVariant> corteDesfeito_;  // what the last cut replaced, until its text is accepted
    QPointer<QLineEdit> corteEntrada_;
    QString corteTexto_;
    std::optional<TAtualizacaoFornecedor> fornecedorPendente_;
    bool fornecedorGravado_ = false;

    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;
    QString V_ModalidadePagamento;
    QList<TLigacao*> ligacoes_;
    int bancoAnterior_ = 0;
};

