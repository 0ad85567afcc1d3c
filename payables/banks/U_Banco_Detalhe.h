#pragma once

#include "framework/C_DetailGrid2.h"

#include <QVariant>

class QGroupBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TF_Banco;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;
class TQuery;

// The bank record ("Detalhes do Banco"): the list's current bank row, edited in place, with the
// tabs "Pagamento Eletrônico" (payment-file exports, layout, versions, ISPB, first remittance
// number), "Cheque" (the cheque print layout and a preview of a cheque printed with it), "Tipos
// de Códigos de Barra", "Extrato Bancário" and "Produtos Financeiros". The rows of the last
// three hang off the bank: before one is added or changed the bank is saved and put back into
// edit.
class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe(TF_Banco* lista);
    ~TF_Banco_Detalhe() override;

    TF_Banco* Lista;  // the list whose current row this form edits

    // Header
    QWidget* Panel1;
    TDBEdit* DBEdit1;  // CODIGO_BANCO
    TDBEdit* DBEdit2;  // NOME
    TDBEdit* DBEdit3;  // HOME_PAGE
    TDBCheckBox* DBCheckBox1;  // BANCO_CORRESPONDENTE
    QTabWidget* PageControl1;
    QWidget* TabSheet1;       // "Pagamento Eletrônico"
    QWidget* TabSheet2;       // "Cheque"
    QWidget* TabTiposCodBar;  // "Tipos de Códigos de Barra"
    QWidget* TabSheet7;       // "Extrato Bancário"
    QWidget* TabSheet8;       // "Produtos Financeiros"

    // "Pagamento Eletrônico": the two exports are chosen from the module's own.
    TDBComboBox* DBEdit9;   // REMESSA_PAGAMENTO_ELETRONICO
    TDBComboBox* DBEdit10;  // RETORNO_PAGAMENTO_ELETRONICO
    TDBComboBox* cxDBComboBox1;  // LEIAUTE_PAGFOR
    TDBEdit* edtCodigoISPB;
    TDBEdit* DBEditVersaoLayoutArquivoPagFor;
    TDBEdit* Edt_VersaoLayoutLote;
    TDBEdit* DBEditDensidadeGravacaoPagfor;
    TDBEdit* edtNumeroInicialRemessa;

    // "Cheque"
    QGroupBox* GroupBox1;  // drawn like a cheque; its items are buttons
    QPushButton* b_valor;
    QPushButton* b_extenso1;
    QPushButton* b_extenso2;
    QPushButton* b_nominal;
    QPushButton* b_cidade;
    QPushButton* b_ano;
    QPushButton* btVencimento;
    TDBEdit* DBEdit15;  // QUANTIDADE_CHEQUES
    TDBEdit* DBEdit12;  // QUANTIDADE_LINHAS
    TDBEdit* DBEdit13;  // LARGURA
    TDBEdit* DBEdit14;  // DIGITO_IMPRESSORA_CHEQUE
    QToolButton* b_visualiza_cheque;

    // "Tipos de Códigos de Barra"
    TDBGrid* DBGrid1;
    QToolButton* bt_AdicionaTpCodBar;
    QToolButton* bt_ModificaTpCodBar;
    QToolButton* bt_ExcluirTpCodBar;
    QToolButton* b_copiaTpCodBar;
    QMenu* PopupMenu3;
    TQuery* Q_TipoCodBar;

    // "Extrato Bancário"
    TDBGrid* DBGrid3;
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QMenu* PopupMenu4;
    TQuery* Q_HistConcBanco;

    // "Produtos Financeiros"
    TDBGrid* cxGridProdutosFinanceiros;
    QToolButton* SpeedButton2;  // "Adiciona"
    QToolButton* SpeedButton4;  // "Exclui"
    TQuery* Q_ProdutoFinanceiro;

    TF_TipoCodBar* F_TipoCodBar;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario;

    void FormShow() override;
    void DBEdit1Exit();
    void edtCodigoISPBChange();

    // True when an account of the bank has a boleto homologation, or is the correspondent
    // account of one that has.
    bool PossuiHomologacaoBoleto(const QVariant& codigoBanco);
    void HabilitaIdentificacaoBanco(bool habilita);
    // The code of the bank being edited.
    QVariant CodigoBanco() const;
    // Saves the bank when it is being edited or inserted and puts it back into edit, so that
    // rows hanging off it find it stored.
    void GravaBanco();

    // Cheque tab
    void b_valorClick();
    void b_extenso1Click();
    void b_extenso2Click();
    void b_nominalClick();
    void b_cidadeClick();
    void b_anoClick();
    void btVencimentoClick();
    void b_visualiza_chequeClick();

    // Barcode types
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    // True when another type of the bank is its default.
    bool ExisteOutroTipoPadrao(const QVariant& codigoBanco, const QVariant& idTipoCodBar);

    // Statement history rules
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();

    // Financial products
    void SpeedButton2Click();
    void SpeedButton4Click();

private:
    void reabreFilhos();
    template <class TDialogo>
    void abreDialogoCheque();
    QVariant codigoFilhos_;      // the bank code the child lists were opened with
    QVariant codigoNaSaida_;     // the code when its field was last left (or shown)
};
