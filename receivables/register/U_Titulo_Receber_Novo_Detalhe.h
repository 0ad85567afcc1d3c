#pragma once

#include "framework/C_DetailGrid2.h"
#include "receivables/register/TituloReceberDetalheRegras.h"

#include <QList>
#include <functional>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;
class TAbaDocumentoReceber;
class TAbaInstrucoesReceber;
class TAbasBoletoReceber;
class TAbasHistoricoReceber;
class TAbasNotasReceber;
class TAcoesTituloReceber;
class TF_Acompanhamento_Titulo_Receber;
class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TQuery;
class TUpdateSQL;

// The receivable detail form ("Detalhes do Título a Receber"): it edits the receivables list's
// current row in place (its MainTable is the list's Q_Titulo_Receber) and saves it through the
// record-detail protocol, so that the list's save rules check and complete the row. The header
// and the "Documento" tab edit the title's columns with their searches (F3) and exit rules; the
// other tabs show what hangs on the title (instructions, boletos, bordero, settlements,
// conversions, observations, comments). Showing a title changes nothing: only what the user
// types puts the row in edit.
class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // The list whose row the form edits (its owner).
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    TF_Titulo_Receber_Novo* Lista;

    // Toolbar
    QToolButton* b_parcela;           // "G&erar Parcelas"
    QToolButton* B_EnviarAprovacao;   // "Enviar Aprovação"

    // Header (Panel2)
    QWidget* Panel2;
    QLabel* DBText1;                  // CHAVE
    TDBEdit* DBEdit11;                // CODIGO_EMPRESA_LOCAL
    QToolButton* b_Local;
    QLabel* DBText11;                 // RAZAO_SOCIAL_EMPRESA_ORIGEM
    TDBEdit* DBEdit30;                // CODIGO_EMPRESA
    QToolButton* b_empresa;
    QLabel* DBText30;                 // RAZAO_SOCIAL_EMPRESA
    TDBEdit* DBEdit12;                // CODIGO_ESPECIE
    QToolButton* B_Especie;
    QLabel* DBText12;                 // DESCRICAO_ESPECIE_TITULO
    TDBEdit* DBEdit1;                 // NUMERO_TITULO
    TDBEdit* DBEdit2;                 // CODIGO_CLIENTE
    QToolButton* b_cliente;
    QLabel* DBText2;                  // RAZAO_SOCIAL_CLIENTE
    QLabel* Label32;                  // the customer's CNPJ or CPF
    QLabel* lblDocumentoCliente;      // its caption: "CNPJ", "CPF" or "CNPJ/CPF" by the document
    TDBEdit* edtCedente;              // CODIGO_CEDENTE
    QToolButton* btnCedente;
    QLabel* DBTextCedente;            // RAZAO_SOCIAL_CEDENTE
    TDBEdit* DBEdit14;                // CODIGO_CLIENTE_EMITENTE
    QToolButton* b_emitente;
    QLabel* DBText14;                 // EMITENTE
    TDBEdit* DBEdit16;                // CODIGO_REPRESENTANTE
    QToolButton* b_representante;
    QLabel* DBText16;                 // RAZAO_SOCIAL_REPRESENTANTE
    QGroupBox* DuvuviDBRadioGroup1;   // "Origem" (ORIGEM)
    QList<QRadioButton*> Origens;     // by position
    QGroupBox* cxRadioGroup1;         // "Usuários"
    QLabel* DBTextUsuarioCriacao;
    QLabel* DBTextDataCriacao;
    QLabel* DBTextUsuarioAprova;
    QLabel* DBTextDataAprova;
    QWidget* pnlSituacaoAprovacao;
    QLabel* DBTextSituacaoAprovacao;  // DESCRICAO_SITUACAO_APROVACAO
    QLabel* Label26;                  // "Documento Origem"
    QLabel* DBText26;                 // the related document's number
    QLabel* lbMulta;                  // "Multa (%)" or "Multa (valor)"
    QLabel* lbMoraDiaria;             // "Mora Diária (%)" or "Mora Diária (valor)"

    // "Documento" (TabSheet1)
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QLabel* Label4;                   // "Empenho" or "Conta Contábil"
    TDBEdit* DBEdit3;                 // CODIGO_EMPENHO
    QToolButton* b_empenho;
    QLabel* DBText3;                  // DESCRICAO_EMPENHO
    QLabel* LabelObjetoCusto;
    TDBEdit* DBEdit15;                // CODIGO_OBJETO_CUSTO
    QToolButton* b_objeto_custo;
    QLabel* DBText15;                 // DESCRICAO_OBJETO_CUSTO
    TDBEdit* DBEdit8;                 // ID_ESPECIE_COBRANCA
    QToolButton* b_Especie_Cobranca;
    QLabel* DBText8;                  // DESCRICAO_ESPECIE_COBRANCA
    TDBEdit* DBEdit27;                // CODIGO_BANCO
    QToolButton* b_banco;
    QLabel* DBText28;                 // NOME_BANCO
    QLabel* lbContaCorrente;
    TDBEdit* DBEdit17;                // NUMERO_CONTA
    QToolButton* b_conta_corrente;
    QLabel* DBText27;                 // NOME_CONTA_CORRENTE
    TDBEdit* DBEdit13;                // CODIGO_INDICE
    QToolButton* b_indice;
    QLabel* DBText13;                 // DESCRICAO_INDICE
    QWidget* pnCotacaoDia;
    QLabel* DBTextCotacaoDia;         // COTACAO_DIA
    QLabel* DBTextMoeda1;             // CIFRA_MOEDA_NACIONAL beside the value
    QLabel* DBTextMoeda2;
    QLabel* Label5;                   // "Emissão" or "Movimento"
    TDBEdit* DuvuviDBDateTimeEdit1;   // DATA_EMISSAO
    TDBEdit* DuvuviDBDateTimeEdit2;   // DATA_VENCIMENTO_ORIGINAL
    TDBEdit* DuvuviDBDateTimeEdit3;   // DATA_VENCIMENTO
    TDBEdit* DBEdit4;                 // VALOR
    TDBEdit* DBEdit5;                 // MULTA
    TDBEdit* DBEdit6;                 // MORA_DIARIA
    TDBEdit* DBEdit7;                 // DESCONTO
    TDBEdit* DBDateEdit4;             // DATA_DESCONTO
    TDBEdit* DBEdit9;                 // DESPESAS
    TDBEdit* DBEdit10;                // NUMERO_TITULO_BANCO (always disabled)
    TDBEdit* DBEdit24;                // NOSSO_NUMERO_BCOCORRESPONDENTE (read-only)
    TDBEdit* DBEdit21;                // NOTA_SAIDA
    TDBEdit* DBEdit22;                // ESPECIE_NOTA
    TDBEdit* DBEdit23;                // SERIE_NOTA
    QPlainTextEdit* DBMemo1;          // OBSERVACAO (1024 characters)
    QWidget* Panel8;                  // correspondent bank and account
    QLabel* DBTextBancoCorrespondente;
    QLabel* DBTextContaCorrespondente;
    QWidget* pnNotaEntrada;           // the return invoice
    QLabel* DBTextNotaEntrada;

    // The other tabs (their classes fill them).
    QWidget* TabSheet5;     // "Instruções"
    QWidget* TabBoleto;     // "Boleto"
    QWidget* TabSheet4;     // "Negociação"
    QWidget* TabSheet2;     // "Histórico Recebimento"
    QWidget* TabConversao;  // "Conversão"
    QWidget* TabSerasa;     // "Serasa/PEFIN"
    QWidget* TabSheet7;     // "Lucros e Perdas"
    QWidget* TabSheet3;     // "Observações"
    QWidget* TabSheet6;     // "Comentários"
    QWidget* TabSheet8;     // "Comissão"
    QWidget* TabSheet9;     // "Hist. Cancelamento Baixa"

    // Queries of the form.
    TQuery* Q_Parametros;
    TQuery* Q_Parametro;
    TQuery* Q_ParametrosVenda;
    TQuery* Q_Documento;
    TQuery* Q_ContaContabil;

    // Child forms.
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;
    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
    QPointer<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;
    // The boleto, Serasa and approval actions (their unit binds the buttons).
    TAcoesTituloReceber* Acoes = nullptr;

    // Form state (the list's save rules read plano_contas_unificado, old_banco and old_conta).
    bool PesquisarConta = false;
    double OldCodBanco = 0, NewCodBanco = 0;
    double old_banco = 0, old_conta = 0;
    double new_banco = 0, new_conta = 0;
    double mora = 0, multa = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;
    // True while the goods-return wizard drives the form: it commits nothing.
    bool titulo_devolucao = false;
    // The profile the last show applied.
    TituloReceberDetalhe::TPerfil Perfil = TituloReceberDetalhe::pfBloqueado;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(bool& CanClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

    // Field handlers.
    void DBEdit11Exit();   // originating company
    void DBEdit30Exit();   // company
    void DBEdit12Exit();   // species
    void DBEdit2Exit();    // customer
    void edtCedenteExit(); // assignor
    void DBEdit14Exit();   // issuer
    void DBEdit16Exit();   // agent
    void DuvuviDBRadioGroup1Change();
    void AplicaRegraDataDesconto();

    // The instruction-driven locks ("T" discount, "L" originating company).
    bool PossuiInstrucao(const QString& letra);
    void AplicaTravasInstrucao(const QString& letra);
    // The profile of the show (a decision table of TituloReceberDetalhe).
    void AplicaPerfil(TituloReceberDetalhe::TPerfil perfil);
    void AplicaClausulaEspecieCobranca();
    // Every data control disabled: the list only consults collection data.
    void ModoConsulta();

    // The list row read again from the database, marked as stored, without writing the title.
    void AtualizaTituloReceber();


    // The label texts of the row's descriptive columns, again.
    void AtualizaRotulos();

    // "Instruções"
    TDBGrid* DBGrid2;
    QToolButton* b_add_instrucao;     // "Adiciona"
    QToolButton* b_mod_Instrucao;     // "Modifica"
    QToolButton* b_del_instrucao;     // "Exclui"
    QMenu* PopupMenuInstrucao;
    QAction* Adiciona2;               // Insert
    QAction* Exclui2;                 // Ctrl+Delete
    TQuery* Q_Instrucao;
    TUpdateSQL* Upd_Instrucao;
    // "Boleto"
    TDBGrid* grdBoleto;
    TQuery* qryTituloReceberBoleto;
    QToolButton* btnVisualizaBoleto;
    QToolButton* btnEnvia;
    QToolButton* btnNovoBoleto;
    QToolButton* btnSubstituirBoleto;
    QToolButton* btnComplementar;
    // "Negociação"
    TQuery* Q_Bordero;
    QWidget* PanelBordero;
    QLabel* DBTextBordero;
    QRadioButton* rbBanco;
    QRadioButton* rbFactoring;
    QList<QLabel*> ValoresBordero;    // one per shown column, named "DBText" + the column
    QCheckBox* DBCheckBoxRetornado;   // "Título retornado para a Carteira de Cobrança"
    // "Histórico Recebimento"
    TDBGrid* DBGrid1;
    TQuery* Q_Baixa;
    TQuery* Q_ConfigKorvu;
    TQuery* Q_Resumo;
    QWidget* Panel4;
    QGroupBox* pMoedaNacional;
    QGroupBox* pCotacao;
    QGroupBox* pMoedaEstrangeira;
    QLabel* lbMoedaNacional;
    QLabel* lbMoedaEstrangeira;
    QLabel* LbNacional;
    QLabel* LbEstrangeira1;
    QLabel* LbEstrangeira2;
    QLabel* DBTextOriginal;           // VALOR_CONVERTIDO
    QLabel* DBTextEmAberto;           // VALOR_ABERTO
    QLabel* DBTextAtualizado;         // VALOR_ATUALIZADO
    QLabel* DBTextLiquidadoN;         // VALOR_LIQUIDO_N
    QLabel* DBTextLiquidadoE1;        // VALOR_LIQUIDO_E1
    QLabel* DBTextLiquidadoE2;        // VALOR_LIQUIDO_E2
    // What the receipts add up to (ResumoRecebimentoReceber): Original = Liquidado − Acréscimos +
    // Descontos/Abatimentos + Em Aberto (+ the exchange variation of a title in another currency).
    QLabel* LbAcrescimos;
    QLabel* DBTextAcrescimos;
    QLabel* LbDescontos;
    QLabel* DBTextDescontos;
    QLabel* LbVariacao;
    QLabel* DBTextVariacao;
    QLabel* DBTextCotacaoHoje;        // COTACAO_HOJE
    QLabel* DBTextValorCambio;        // VALOR_CAMBIO
    QLabel* DBTextTotalConvertido;    // VALOR_TOTAL_CONVERTIDO
    QLabel* DBTextAtualizadoDolar;    // VALOR_ATUALIZADO_DOLAR
    QLabel* DBTextLiquidoDolar;       // VALOR_LIQUIDO_DOLAR
    QLabel* DBTextAbertoDolar;        // VALOR_ABERTO_DOLAR
    // "Conversão"
    TDBGrid* grdOrigem;
    TDBGrid* grdDestino;
    TQuery* Q_Conversao;
    TQuery* Q_Origem;
    TQuery* Q_Destino;
    // "Serasa/PEFIN"
    TDBGrid* grdOrigemSerasa;
    TDBGrid* grdBoletoSerasa;
    TQuery* Q_OrigemSerasa;
    TQuery* Q_BoletoSerasa;
    QToolButton* btnVisualizaBoletoSerasa;
    // "Lucros e Perdas"
    TDBEdit* DBEditDataLucroPerda;    // DATA_LUCRO_PERDA
    TDBEdit* DBLookupComboBox3;       // CODIGO_INDICE_LUCRO_PERDA
    TDBEdit* DBEditValorLucroPerda;   // VALOR_LUCRO_PERDA
    // "Observações"
    TDBGrid* DBGrid3;
    QToolButton* b_add_pagar;         // "Adiciona"
    QToolButton* b_modifica_pagar;    // "Modifica"
    QToolButton* b_exclui_pagar;      // "Exclui"
    TQuery* Q_Observacao;
    TUpdateSQL* Upd_Observacao;
    // "Comentários"
    TDBGrid* DBGrid4;
    QToolButton* b_add_adiciona;      // "Adiciona"
    QToolButton* b_Mod_Comentario;    // "Modifica"
    QToolButton* b_Del_comentario;    // "Exclui"
    TQuery* Q_Comentario;
    TUpdateSQL* Upd_Comentario;
    TQuery* QParametroVenda;
    // "Comissão"
    TDBGrid* Grd_Comissao;
    TQuery* Q_Comissao;
    TQuery* Q_Comissao_Transferida;
    QWidget* Pnl_ComissaoConversao;
    QLabel* Lbl_TituloConversao;
    // "Hist. Cancelamento Baixa"
    TDBGrid* Grd_HistCancelamentoBaixa;
    TQuery* Q_HistCancelamentoBaixa;

    // The tabs, each building its controls into the members above and running their handlers
    // ("Documento" holds the account checks the list's save rules call).
    TAbaDocumentoReceber* Documento;
    TAbaInstrucoesReceber* Instrucoes;       // "Instruções"
    TAbasBoletoReceber* Boletos;             // "Boleto", "Serasa/PEFIN"
    TAbasHistoricoReceber* Historicos;       // "Negociação", "Histórico Recebimento", "Conversão",
                                             // "Lucros e Perdas", "Comissão", "Hist. Cancelamento Baixa"
    TAbasNotasReceber* Notas;                // "Observações", "Comentários"
    // The queries of the tabs opened again for the title shown, and the change of tab.
    void AbreAbas();
    void PageControl1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tabs use the form's editing helpers.
    friend class TAbaDocumentoReceber;
    friend class TAbaInstrucoesReceber;
    friend class TAbasBoletoReceber;
    friend class TAbasHistoricoReceber;
    friend class TAbasNotasReceber;
    bool editando() const;
    void edita();
    // The customer's document beside its caption ("CPF" over a person's, "CNPJ" over a company's).
    void mostraDocumentoCliente(const QString& documento);
    void defineCampo(const char* campo, const QVariant& valor);
    void travaEdit(QWidget* edit, bool editavel);
    void pesquisa(QToolButton* botao, TDBEdit* edit, const QString& sql, const std::function<void()>& saida);
    // The edit's exit runs the handler, then the labels' refresh.
    void ligaSaida(TDBEdit* edit, std::function<void()> saida);
    // The button (and F3 on the edit) searches the column; a chosen row runs the exit handler.
    void ligaBusca(QToolButton* botao, TDBEdit* edit, const QString& sql, std::function<void()> saida);
    void ligaCampos();
    void CriaAbas();
    void leOrigem();
    void gravaOrigem(int posicao);
    int posicaoOrigem() const;
    QString origem() const;
    bool carregando_ = false;
    bool utilizaAcademico_ = false;
    QButtonGroup* grupoOrigem_ = nullptr;
};

// The refresh of the list row after a child form committed (installed as the instruction
// form's OnCommit; its argument is ignored).
void AtualizarRegistroTituloReceber(bool);

// The detail form the list created (null once it is freed).
extern QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;
