#pragma once

#include "framework/C_DetailGrid2.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/ListasModalidade.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBLookupCombo;
class TDBText;
class TQuery;
class TRegistroModalidade;
class TGradeCampoBoleto;
class TLeitorSerial;
struct TPassoTela;
struct TEntradaModalidade;
class TAbasBanco;
class TFolhasCredito;
class TFolhasBoleto;
class TFolhasTributo;
class TFolhasPix;

// The payment-modality form of a payable ("Modalidade de Pagamento"): one row of the payable
// detail form's modality query, edited in place through the record-detail protocol. The paying
// bank chooses one of the fourteen bank tabs; each tab holds its sheets (account credit, boleto
// settlement, taxes, IPVA, bills and taxes with barcode, PIX, DDA, cheque). Its lookups (payee
// bank, boleto bank, INSS codes, GPS codes, Citibank branches) write into the row; the checks of
// the row before it is posted belong to the detail form's query. Showing a row writes nothing
// into it; the fields a PIX row does not carry are emptied when it is saved.
//
// The form keeps the paying bank, the page control of the tabs, the dispatcher of the forms of
// payment, the serial barcode reader and the supplier update; the tabs and their sheets belong to
// its families, each with the system's names of its controls: the tabs' heads (Abas), the account
// credit, DOC and TED sheets (Credito), the boleto and bill sheets (Boleto), the tax sheets
// (Tributo) and the PIX sheets (Pix).
class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;
    void FormShow() override;
    void Grava() override;
    void B_GravaClick() override;

    // The top panel: the paying bank (CODIGO_BANCO_MODALIDADE, its search, BANCO_MODALIDADE, the
    // bank register); the toolbar's supplier update and reader buttons; the page control of the tabs.
    QWidget* Panel1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBText* DBText2 = nullptr;
    QToolButton* SpeedButton6 = nullptr;  // "Pesquisa Banco"
    QToolButton* SpeedButton7 = nullptr;  // "Cadastrar Bancos"
    QToolButton* B_AtualizaCadForn = nullptr;
    QToolButton* B_Leitor = nullptr;
    QTabWidget* PageControl1 = nullptr;

    // The families of the tabs and sheets; they live as long as the form.
    TAbasBanco* Abas = nullptr;
    TFolhasCredito* Credito = nullptr;
    TFolhasBoleto* Boleto = nullptr;
    TFolhasTributo* Tributo = nullptr;
    TFolhasPix* Pix = nullptr;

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

    // The tab of the paying bank (and its lists), then the forms-of-payment dispatcher.
    void MostraTabBanco();
    void AbreListasBanco();
    void MostraFormaLancamento();
    // The paying bank's selector offers only what its payment file sends: no form of payment
    // that its writer would refuse as a DOC for this row.
    void OfereceFormasEnviadas();
    void PageControl1Change();
    // The handlers the dispatcher's decision calls by name (MontaGridCampoBoleto, the payee-bank
    // exits, ...); a name with no handler is skipped.
    QHash<QString, std::function<void(const QString&)>> ChamadasDecisao;
    // The row's form of payment not offered by the bank's fixed list: said once (1), or 0.
    int ConfereFormaListada();
    // The Bradesco Pag-For and HSBC sheets of the row's form of payment (they show their sheets
    // themselves, without the dispatcher).
    void MostraFolhasPagforHsbc();
    // The Banco do Brasil form of payment (the tab's list) into the row.
    void DefineModalidadeBrasil();
    void dbFormaLancamentoChange();
    // The fixed form-of-payment lists of the other tabs: the chosen entry's code into the row.
    void FormaLancamentoChange(TAbaModalidade aba);
    // The lookup-list tabs: the chosen entry's text into DESCRICAO_MODALIDADE.
    void ModalidadeListaChange(TDBLookupCombo* lista);
    void DBEdit2Exit();
    void SpeedButton6Click();
    // The bank register ("Cadastrar Bancos").
    void AbreCadastroBanco();

    // The barcode-field grid into the row: every line, or the current one.
    void SetaValorCampoBoleto(bool todosCampos);
    // Rebuilds the barcode-field grid for the row's barcode type (the barcode entry's steps).
    void MontaGridCampoBoleto();
    // The bank's default barcode type (CODIGO_BARRA_PADRAO = 1); 0 when it has none.
    double TipoCodBarPadrao(double codigoBanco);
    void SetarCodBarraBoleto();
    void AlternaLayoutContasTributos(const QString& modo);
    void ckb_Banrisul_tipo_chave_pixClick();
    // The payee-bank searches of the account-credit sheets and the fields that identify the
    // payee: read-only when the title has a registered payee.
    void TravaFavorecido(bool travar);

    void B_AtualizaCadFornClick();
    // The serial barcode reader: opened at every show with the workstation's settings.
    TLeitorSerial* ComPortLeitor = nullptr;
    void AbreLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_LeitorClick();

    // The tab shown for a paying bank and layout (none: no tab).
    QWidget* AbaDoBancoModalidade() const;
    QWidget* Aba(TAbaModalidade aba) const;

private:
    friend class TAbasBanco;
    friend class TFolhasCredito;
    friend class TFolhasBoleto;
    friend class TFolhasTributo;
    friend class TFolhasPix;

    void MontaTopo();

    // The applier of the dispatcher's decision: every property a decision set goes back to its
    // design value before the next decision is applied.
    void LigaFormasLancamento();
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

    // The supplier's bank for the row: this row's as stored, else the supplier's, else its
    // entity's first active account (null: none of them).
    QVariant BancoFornecedorDaLinha();

    // The search of the families: the global search's statement, the column it returns and the
    // row's field it fills, by words or not, as text or as a code, with the boleto's bank bound or
    // not; the focus first into the control the search belongs to (when it can take it), then what
    // follows the choice.
    struct TPesquisaCampo {
        QString Sql;
        int Coluna;
        QString Campo;
        bool PorPalavra = true;
        bool Texto = false;
        std::optional<QVariant> Banco = {};
        bool Atualiza = true;  // the controls read the row again after the choice
    };
    void PesquisaCampo(QWidget* foco, const TPesquisaCampo& pesquisa, const std::function<void()>& depois = {});
    void PesquisaBanco(TDBEdit* edit, const std::function<void()>& saida);
    void PesquisaCodigoInss(TDBEdit* edit, const std::function<void()>& saida);
    void PesquisaTipoCodBar(TDBEdit* edit, const std::function<void()>& saida);

    // The row's field, written only when the value differs (so that showing writes nothing).
    void DefineCampo(const QString& campo, const QVariant& valor);
    QVariant ValorCampo(const QString& campo) const;
    bool Editando() const;
    bool Inserindo() const;
    // The fields a rule changed, written into the row in order.
    void GravaAlteracoes(const TRegistroModalidade& registro);
    TRegistroModalidade LeRegistro() const;

    void LigaLeitorCodBar();
    void MostraEntradaCodBarras();  // at the end of every show
    void GravaFornecedorPendente();
    void AvisaFornecedorAtualizado();
    std::optional<TAtualizacaoFornecedor> fornecedorPendente_;
    bool fornecedorGravado_ = false;

    QString SQL_Boleto;
    QString V_ModalidadePagamento;
    int bancoAnterior_ = 0;
};
