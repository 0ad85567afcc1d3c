#pragma once

#include "framework/C_DetailGrid2.h"

#include <QList>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;
class TDataSet;
class TF_DetailGrid5;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar;
class TAbaDistribuicaoPagar;
class TAbaDocumentoPagar;
class TAbaFavorecidoPagar;
class TAbaHistoricoPagamento;
class TAbaModalidadePagar;
class TAbasDependentesPagar;
class TAbasHistoricoPagar;
class TQuery;
struct TAnexoAberto;
struct TEntradaRegrasDetalhePagar;
struct TEstadoControlesDetalhePagar;

// The record dialog of one payable ("Título Pagar Detalhe"): it edits the payables list's current
// row in place (its MainTable is the list's query Q_TituloPagar) and saves it through the
// record-detail protocol; the row's defaults, checks and delete rules are the list's query
// events. The dialog is the frame of the whole payable: the header with the title's identity,
// the page control with the "Documento" tab and twelve further tabs, and the child forms that
// edit the title's dependent rows.
//
// The dialog declares every component with its name (other units reach them: the list, the
// modality form, the goods-return wizard); the header, the origin, the record protocol, the
// editing rules and the installments are its own. Each tab (or family of tabs) is a class of its
// own, owned by the dialog, that builds its controls and queries into these members and runs
// their handlers:
// - "Documento" (TabSheet1): TAbaDocumentoPagar;
// - "Distribuição Financeira" (TabSheet2): TAbaDistribuicaoPagar;
// - "Favorecido" (tbFavorecido): TAbaFavorecidoPagar;
// - "Modalidade Pagamento" (TabSheet4): TAbaModalidadePagar (the rows' query events and the
//   modality form F_Titulo_Pagar_Detalhe_Modalidade come with payables/modalities);
// - "Histórico Pagamento" (TabSheet3): TAbaHistoricoPagamento;
// - "Ocorrências" (TabSheet5), "Anexos" (tabAnexos): TAbasDependentesPagar;
// - the other history tabs (TabSheet6, TabSheet7, tbs_Conversao, tabTitulosAdiantamento,
//   tbHistoricoCancelamentoBaixa, tbsHistoricoAprovacao): TAbasHistoricoPagar.
// Each tab query is opened by FormShow for the title (a query whose text is still empty is left
// closed); the cost, occurrence and attachment dialogs are the child forms below.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // --- State ---
    // Set by the opener: true = the title may be edited, false = shown for viewing.
    bool AtivaOuDesativa = true;
    QString sql_baixa;             // the designed text of Q_Baixa, taken at every show
    int oldOrigem = -1;            // item index of the origin group when it took the focus
    int gerou_parcela = 0;         // 1 after the installment button generated installments
    bool altera_distribuicao = false;  // may change the cost rows of an approved or visaed title
    int plano_contas_unificado = 0;

    // --- Tool bar (after the base's B_Novo, B_Grava, B_Sair) ---
    QAction* ToolButton1;  // the divider
    QToolButton* b_parcela;  // "G&erar Parcelas"

    // --- Header ---
    QWidget* Panel1;
    QLabel* DBText1;   // SEQUENCIAL_TITULO_PAGAR
    TDBEdit* DBEdit13; // CODIGO_EMPRESA_LOCAL
    QToolButton* B_Local;
    QLabel* DBText16;  // RAZAO_SOCIAL_LOCAL
    TDBEdit* DBEdit20; // CODIGO_EMPRESA
    QToolButton* b_Empresa;
    QLabel* DBText2;   // RAZAO_SOCIAL_EMPRESA
    TDBEdit* DBEdit15; // CODIGO_ESPECIE
    QToolButton* B_Especie;
    QLabel* DBText3;   // DESCRICAO_ESPECIE_TITULO
    TDBEdit* DBEdit1;  // NUMERO_TITULO
    TDBEdit* DBEdit2;  // CODIGO_FORNECEDOR
    QToolButton* b_Fornecedor;
    QLabel* DBText4;   // RAZAO_SOCIAL_FORNECEDOR
    QLabel* DBText25;  // CGC_FORNECEDOR
    QLabel* lblDocumentoFornecedor;  // its caption: "CNPJ", "CPF" or "CNPJ/CPF" by the document
    QLabel* Label40;   // "Contrato"
    TDBEdit* DBEdit18; // ID_CONTRATO
    QToolButton* B_Contrato;
    QLabel* lblDocumento;     // "Documento"
    TDBEdit* dbdtDocumento;   // DOCUMENTO (the enrolment of a school title)
    QToolButton* b_Matricula;
    QGroupBox* RG_Origem;     // "Origem", bound to ORIGEM
    QList<QRadioButton*> Origens;  // the items, in the order of OrigensTituloPagar()
    QLabel* Label32;          // the incoming-invoice mark, shown with TabSheet6
    QLabel* Label46;          // "Cotação Dia"
    QLabel* DBText32;         // COTACAO_DIA

    // --- PageControl1 and its thirteen tabs ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1;               // "Documento"
    QWidget* TabSheet2;               // "Distribuição Financeira"
    QWidget* tbFavorecido;            // "Favorecido"
    QWidget* TabSheet4;               // "Modalidade Pagamento"
    QWidget* TabSheet3;               // "Histórico Pagamento"
    QWidget* TabSheet5;               // "Ocorrências"
    QWidget* tabAnexos;               // "Anexos"
    QWidget* TabSheet6;               // "Nota Entrada" / "Compensação"
    QWidget* TabSheet7;               // "Histórico Cancelamento PagFor"
    QWidget* tbs_Conversao;           // "Conversão"
    QWidget* tabTitulosAdiantamento;  // "Títulos de Adiantamento"
    QWidget* tbHistoricoCancelamentoBaixa;  // "Hist. Cancelamento Baixa"
    QWidget* tbsHistoricoAprovacao;   // "Histórico Aprovação"

    // "Documento"
    QLabel* Label6;        // "Emissão" ("Movimento" under METODO_C)
    TDBEdit* DBDateEdit1;  // DATA_EMISSAO
    TDBEdit* DBDateEdit2;  // DATA_VENCIMENTO_ORIGINAL
    TDBEdit* DBDateEdit3;  // DATA_VENCIMENTO
    TDBEdit* DBEdit4;      // CODIGO_INDICE
    QToolButton* b_indice;
    QLabel* DBText5;       // DESCRICAO_INDICE
    TDBEdit* DBEdit7;      // VALOR
    TDBEdit* dbMultaPerc;  // JUROS_MULTA
    TDBEdit* DBEdit8;      // MULTA
    TDBEdit* dbMoraPerc;   // JUROS_MORA
    TDBEdit* DBEdit9;      // MORA_DIARIA
    TDBEdit* DBEdit12;     // VALOR_JUROS
    TDBEdit* dbEdtTaxaBoleto;    // TAXA_BOLETO
    TDBEdit* DuvuviDBCalcEdit4;  // DESCONTO
    QComboBox* DBComboBox1;      // DESC_TIPO_DESCONTO ("%" or "$")
    TDBEdit* DBDateEdit4;  // DATA_DESCONTO
    TDBEdit* DBEdit16;     // DESCONTO_DIARIO
    TDBEdit* DBEdit14;     // DESPESAS
    QLabel* DBText7;       // VALOR_ATUALIZADO
    QLabel* lbCifraValor;       // the title's currency symbol, beside the value
    QLabel* DBText26;      // ABATIMENTO
    QLabel* Label45;       // "Cotação Dia"
    QLabel* DBText28;      // COTACAO_DIA
    QFrame* pnlFechamentoCambio;  // "Fechamento Câmbio"
    TDBEdit* cxDBDateEdit1;       // DATA_FECHAMENTO_CAMBIO
    TDBEdit* DBEdit3;             // VALOR_FECHAMENTO_CAMBIO
    TDBEdit* DBEdit10;     // CODIGO_BANCO ("Banco Portador")
    QToolButton* b_Banco;
    QLabel* DBText6;       // NOME_BANCO
    TDBEdit* DBEdit11;     // NUMERO_TITULO_BANCO
    QLabel* DBText8;       // USUARIO_CRIACAO
    QTabWidget* PageControl2;              // the observations
    QPlainTextEdit* edmObservacao;         // OBSERVACAO
    QPlainTextEdit* edmObservacaoPagEletronico;  // OBSERVACAO_PAGFOR
    QFrame* pnlOrdemVenda;                 // "Ordem de Venda"
    QLineEdit* edtOrdemExp;                // ID_ORDEM_VENDA
    QToolButton* btnOrdemVenda;
    QLabel* lblOrdemVenda;

    // "Distribuição Financeira" (the cost rows: the cost allocation)
    TDBGrid* DBGrid2;
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QLabel* DBText10;      // "Valor Título"
    QLabel* DBText11;      // "Distribuído"
    QLabel* DBText12;      // "A Distribuir"
    QFrame* Panel12;       // the rate table
    QLineEdit* Edit2;      // "Tabela"
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QLabel* Label44;

    // "Favorecido"
    TDBEdit* edtFavorecido;   // CODIGO_FAVORECIDO
    QToolButton* btnFavorecido;
    QLabel* DBText19;         // RAZAO_FAVORECIDO
    QLabel* lblCNPJ;          // "CNPJ" or "CPF"
    QLineEdit* edtCgcFavorecido;  // CGC_FAVORECIDO, masked by the person's kind
    QLabel* DBText20;         // BANCO_FAV
    QLabel* DBText21;         // CODIGO_AGENCIA_FAV
    QLabel* DBText22;         // CONTA_CORRENTE_FAV

    // "Modalidade Pagamento"
    QLabel* DBText17;         // VALOR_CARTEIRA ("Valor Carteira")
    QToolButton* SpeedButton1;  // "Ad&iciona"
    QToolButton* SpeedButton2;  // "&Modifica"
    QToolButton* SpeedButton3;  // "Excl&ui"
    TDBGrid* DBGrid3;
    QMenu* PopupMenu3;
    QAction* MenuItem1;       // Insert
    QAction* MenuItem2;       // Enter
    QAction* MenuItem3;       // Ctrl+Delete

    // "Histórico Pagamento"
    TDBGrid* DBGrid1;
    QToolButton* b_imprimir;
    QFrame* pLegenda;
    QFrame* pMoedaNacional;
    QLabel* lbMoedaNacional;  // "Moeda Nacional"
    QFrame* pCotacao;
    QFrame* pMoedaEstrangeira;
    QLabel* lbMoedaEstrangeira;
    QLabel* LbNacional;       // "Liquidado"
    QLabel* LbEstrangeira1;   // "Liquidado"
    QLabel* LbEstrangeira2;   // "Liquidado"
    QLabel* DBText27;
    QLabel* DBText41;
    QLabel* DBText15;
    QLabel* DBText43;

    // "Ocorrências", "Anexos"
    TDBGrid* DBGrid4;
    QToolButton* b_add_ocorrencia;
    QToolButton* b_del_ocorrencia;
    TDBGrid* cxGridAnexos;
    QToolButton* b_add_anexo;   // "&Adiciona"
    QToolButton* b_mod_anexo;   // "&Modifica"
    QToolButton* b_del_anexo;   // "E&xclui   "
    QToolButton* b_abre_anexo;  // opens the selected file, as a click on its name does
    QLabel* lbLiquidadoNacional;  // VALOR_LIQUIDADO_N of Q_Resumo, beside LbNacional
    QLabel* lbValorAberto;        // under the history: its VALOR_ABERTO, or the title's updated value

    // "Nota Entrada" / "Compensação"
    QFrame* p_Total;
    QGroupBox* gbNotaEntrada;
    TDBGrid* DBGrid5;
    QToolButton* SpeedButton6;  // "&Vencimentos"
    QAction* Vencimentos1;      // the invoice list's menu item "&Vencimentos"
    QToolButton* btnAnexosNota; // " &Anexos": the files of the selected invoice and its titles
    QLabel* lbValorAdiantamento;  // the advance balance Q_Total: "Valor Título"
    QLabel* lbCompensado;
    QLabel* lbRessarcido;
    QLabel* lbSaldo;
    QGroupBox* gbTipoBaixa;
    TDBGrid* DBGrid6;

    // The other history tabs
    TDBGrid* DBGrid7;   // cancelled electronic payments
    TDBGrid* DBGrid8;   // conversion: origin titles
    TDBGrid* DBGrid9;   // conversion: destination titles
    TDBGrid* DBGrid10;  // advances used
    TDBGrid* DBGrid11;  // cancelled settlements
    TDBGrid* DBGrid12;  // approval history

    // --- The tabs, each its own class (created by the constructor, in the page control's order) ---
    TAbaDocumentoPagar* Documento;
    TAbaDistribuicaoPagar* Distribuicao;
    TAbaFavorecidoPagar* Favorecido;
    TAbaModalidadePagar* Modalidade;
    TAbaHistoricoPagamento* HistoricoPagamento;
    TAbasDependentesPagar* Dependentes;
    TAbasHistoricoPagar* Historicos;

    // --- The tab queries, opened for the title at every show ---
    TQuery* Q_Baixa;                 // payment history (parameters sequencial, HOJE; "/*FILTRO*/")
    TQuery* Q_ConfigKorvu;           // the currency symbols of the legends
    TQuery* Q_Resumo;                // liquidated totals per currency
    TQuery* Q_Cotacao;               // the rate the value fields use
    TQuery* Q_Custo_Titulo_Pagar;    // the title's cost rows
    TQuery* Q_Total_Custo;
    TQuery* Q_Titulo_Modalidade;     // the modality rows (cached updates)
    TQuery* Q_Total_Modalidade;
    TQuery* Q_HistoricoOcorrencia;
    TQuery* Q_TituloPagarAnexos;
    TQuery* Q_HistoricoCancelamentoPagFor;
    TQuery* Q_Parametros;            // QTDE_APROVACAO_FINANCEIRA of the title's company
    TQuery* Q_HistoricoAprovacao;
    TQuery* Q_NotaEntrada;           // the title's incoming invoices
    TQuery* Q_TipoBaixa;             // settlements paid with this advance
    TQuery* Q_HistoricoCancelamento; // cancelled settlements
    TQuery* Q_ConversaoOrigem;
    TQuery* Q_ConversaoDestino;
    TQuery* Q_Conversao;             // the conversions of which the title is a destination
    TQuery* Q_TitulosAdiantamento;   // advances used to pay the title
    TQuery* Q_Total;                 // the supplier advance balance (parameter Chave)
    TQuery* Q_ValorAtualizado;       // the stored title's value today
    TQuery* Q_Aux;                   // the configuration's document mask by kind of person

    // --- The record protocol (Parts of the frame) ---
    // Binds the controls to the list's query.
    void Liga(TQuery* titulo);
    void FormShow() override;
    void FormClose(bool& CanClose) override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    // The base's save, after the minimum term of the due date.
    void Grava() override;
    void PageControl1Change();

    // Goods-return mode: post, apply and clear the query's cache and put it back into edit,
    // without a transaction of its own (it joins the one of the goods-return wizard).
    void Gravar(TQuery* query);
    // Saves the open title before a child row is added: Gravar in goods-return mode, else Grava;
    // then the title is put back into edit.
    void Grava_Titulo_Aberto();
    bool ModoDevolucao() const;

    // --- The editing rules ---
    // The opener's choice between editing and viewing (rule 3), with the other rules of the show.
    void AtivaDesativaControle();
    void AjustaDataEmissao();
    // Every header and document control enabled again (the close reset).
    void RestauraControles();
    // The inputs of the rules as the row, the list and the configuration stand now.
    TEntradaRegrasDetalhePagar EstadoControles();

    // --- Header fields and lookups ---
    void b_EmpresaClick();
    void DBEdit20Exit();
    void B_LocalClick();
    void DBEdit13Exit();
    void B_EspecieClick();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void b_FornecedorClick();
    void DBEdit2Exit();
    void B_ContratoClick();
    void DBEdit18Exit();
    void b_MatriculaClick();
    // Refuses (error "Empresa não permitida!") a company the user may not use.
    void VerificaEmpresaPermitida(double empresa, QWidget* campo);
    void EmpresaDigitada(TDBEdit* edit, const char* codigo, const char* razaoSocial);
    // The default and the lock of the local of collection of an incoming invoice's title.
    void SugereLocalCobranca();

    // --- Origin ---
    void RG_OrigemClick(int indice);
    void RG_OrigemChange();
    void RG_OrigemEnter();
    void RG_OrigemExit();
    void habilita_origem_previsao();
    void desabilita_origem_avulso();
    // The code of the origin item at an index ("" outside the group), and the index of a code.
    QString CodigoOrigem(int indice) const;
    int IndiceOrigem(const QString& codigo) const;
    QRadioButton* BotaoOrigem(const QString& codigo) const;
    int ItemOrigem() const;  // the checked item (-1: none)
    // Origin choices after a post or an edit of the list's row (the list calls it).
    void AjustaOrigens(const QString& origem);

    // --- Installments ---
    void b_parcelaClick();

    // After a post: the issue date of a title typed by hand cannot be changed again.
    void TravaDataEmissao();
    // The company of a title kept in step with other databases cannot be changed.
    void TravaEmpresa();
    // The labels of the row's descriptive columns, again.
    void AtualizaRotulos();

    // The payables list that owns the dialog (null when the dialog stands alone).
    TF_Titulo_Pagar* Lista() const;

protected:
    // The origin group's enter and exit, over its items.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The "Documento" tab reads whether a show is under way.
    friend class TAbaDocumentoPagar;
    void CriaCabecalho();
    void LigaEventos();
    void CriaFormulariosFilhos();
    void LiberaFormulariosFilhos();
    void AbreConsultasAbas();
    void AlargaParaAsAbas();
    void AplicaEstadoControles(const TEstadoControlesDetalhePagar& estado);
    void LeOrigem();
    void GravaOrigem(const QString& codigo);
    bool VerificaPrazoMinimo();
    // The user's local of collection written into the row; false when he has none.
    bool PreencheLocalCobranca();
    // Inside the save's transaction: the incoming invoices the user chose to unlink.
    void AplicaDesvinculoNotas();
    bool carregando_ = false;
    bool entrouOrigem_ = false;
    bool desvinculaNotas_ = false;
};

// The child forms of the payable detail, created when the detail is created and freed when it is
// destroyed (FormCreate / FormDestroy), in this order; the owner in brackets. A unit that brings
// one of these forms creates it in TF_Titulo_Pagar_Detalhe::CriaFormulariosFilhos.
extern QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Custo;        // "Distribuição Financeira" (application)
extern QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Modalidade;   // "Modalidade de Pagamento" (this dialog)
extern QPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;  // "Gerar Parcelas Contas Pagar" (application)
extern QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Ocorrencia;   // "Detalhes Ocorrências" (application)
extern QPointer<TF_DetailGrid5> F_Titulo_Pagar_Detalhe_Anexos;       // "Título Pagar Detalhe Anexos" (application)

// The origin codes and captions of a payable, in the order of the record dialog's choices.
struct TOrigemTituloPagar {
    QString Codigo;
    QString Legenda;
};
QList<TOrigemTituloPagar> OrigensTituloPagar(bool utilizaAcademico);

// A copy of the text with each of blank, '"', '%', '*', ',', '.', '/', ':', '<', '>', '?', '\' and
// '|' replaced by '_' (the temporary file name of an attachment).
QString LimpaNomeArquivo(const QString& texto);
