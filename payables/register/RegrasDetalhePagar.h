#pragma once

// The editing rules of the payable detail as one decision: from how the dialog was opened, the
// row's state, origin, approval and marks, the list and the configuration, to the state of every
// control the rules touch. The dialog gathers the inputs, calls RegrasDetalhePagar and applies the
// result; nothing here reads a control, so a showing never depends on what the last one left.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The row's state as the dialog sees it.
enum TEstadoLinhaPagar { elNavegacao, elEdicao, elInsercao };

// The controls the rules decide, by group of the detail.
enum TControlePagar {
    cpEmpresa,            // DBEdit20
    cpEmpresaBotao,       // b_Empresa
    cpLocal,              // DBEdit13
    cpLocalBotao,         // B_Local
    cpEspecie,            // DBEdit15
    cpEspecieBotao,       // B_Especie
    cpNumero,             // DBEdit1
    cpFornecedor,         // DBEdit2
    cpFornecedorBotao,    // b_Fornecedor
    cpContrato,           // DBEdit18
    cpContratoBotao,      // B_Contrato
    cpDocumento,          // dbdtDocumento
    cpDocumentoBotao,     // b_Matricula
    cpEmissao,            // DBDateEdit1
    cpVencimentoOriginal, // DBDateEdit2
    cpVencimento,         // DBDateEdit3
    cpMoeda,              // DBEdit4
    cpMoedaBotao,         // b_indice
    cpValor,              // DBEdit7
    cpMultaPerc,          // dbMultaPerc
    cpMulta,              // DBEdit8
    cpMoraPerc,           // dbMoraPerc
    cpMora,               // DBEdit9
    cpJuros,              // DBEdit12
    cpDescontoDiario,     // DBEdit16
    cpDespesas,           // DBEdit14
    cpTaxaBoleto,         // dbEdtTaxaBoleto
    cpBanco,              // DBEdit10
    cpBancoBotao,         // b_Banco
    cpNumeroBanco,        // DBEdit11
    cpDesconto,           // DuvuviDBCalcEdit4
    cpTipoDesconto,       // DBComboBox1
    cpDataDesconto,       // DBDateEdit4
    cpObservacao,         // edmObservacao
    cpObservacaoPagEletronico,  // edmObservacaoPagEletronico
    cpOrigem,             // RG_Origem as a whole
    cpCustoAdiciona,      // b_adiciona
    cpCustoModifica,      // b_modifica
    cpCustoExclui,        // b_exclui
    cpAdiciona1,          // the cost grid's menu items
    cpModifica1,
    cpExclui1,
    cpOcorrenciaAdiciona, // b_add_ocorrencia
    cpOcorrenciaExclui,   // b_del_ocorrencia
    cpAnexos,             // cxGridAnexos
    cpParcela,            // b_parcela
    cpNovo,               // B_Novo
    cpNovo1,              // the menu item of B_Novo
    cpModalidadeAdiciona, // SpeedButton1
    cpModalidadeModifica, // SpeedButton2
    cpModalidadeExclui,   // SpeedButton3
    cpGrava,              // B_Grava and its menu item
    cpQuantidadeControles
};

// A control's background: as the style draws it, white (editable), the button face or the menu
// colour (locked).
enum TCorControlePagar { ccPadrao, ccBranco, ccFaceBotao, ccMenu };

struct TEstadoControlePagar {
    bool Habilitado = true;
    bool SomenteLeitura = false;
    bool Visivel = true;
    TCorControlePagar Cor = ccPadrao;
    bool operator==(const TEstadoControlePagar&) const = default;
};

struct TEntradaRegrasDetalhePagar {
    TEstadoLinhaPagar Estado = elNavegacao;
    QString Origem;              // ORIGEM of the row (the list's current row)
    QString SituacaoAprovacao;   // 'N', 'V', 'A', 'R'
    bool TemDataIntegracao = false;     // DATA_INTEGRACAO set
    bool TemRecnoDataflex = false;      // NUMERO_RECNO_DATAFLEX not 0
    bool TemTributacaoEntrada = false;  // SEQUENCIAL_TRIBUTACAO_ENTRADA set
    int ContratosCambio = 0;            // CONTRATO_CAMBIO of the row
    bool AtivaOuDesativa = true;        // the opener's choice: editing
    bool AlteraDistribuicao = false;    // the dialog's altera_distribuicao before the show
    std::optional<int> AlterarDistribuicaoFuncionario;  // ALTERAR_DISTRIBUICAO of the user's employee row
    bool UtilizaDevolucao = false;      // the list serves the goods-return wizard
    int AlteraTituloPagar = 0;          // ALTERA_TITULO_PAGAR of the list's parameter query (0: empty)
    bool ListaVisivel = false;          // the payables list is on screen
    bool TemBaixas = false;             // the payment history has rows
    // The local of collection of an incoming invoice's title is given by the user's parameter row.
    bool LocalCobrancaParametrizado = false;
    bool TemConversaoDestino = false;   // the conversion of the title has destination titles
    bool TemTitulosAdiantamento = false;
    bool HabilitaDataEmissao = false;   // the list's habilitarDataEmissao
    // Exchange closing: the title's currency and the configuration's national one (none: no row).
    QString CodigoIndice;
    std::optional<QString> MoedaNacional;
    // METODO_C: the stored title (none: not stored yet).
    bool GravadoTemRecnoDataflex = false;
    int DiasAteVencimentoOriginal = 0;  // from the server's day to the row's original due date
    QString SituacaoGravada;
    // Configuration.
    bool AprovacaoPagamento = false;    // "APROVACAO_PAGAMENTO" = 1
    bool ReplicacaoDados = false;       // "utiliza_replicacao_dados" = 1
    bool MetodoC = false;               // "CALCULO_FATURAMENTO" = "METODO_C"
    bool PlanoContasUnificado = false;  // "plano_contas_unificado" = 1
    bool UtilizaAcademico = false;      // "utiliza_academico" = 1
};

// The instalment button's hints: offered, an advance, a title carrying its invoice's taxes.
inline const QString kDicaParcelaPagar =
    QStringLiteral("Divide o valor do título em parcelas (um título em edição é gravado antes)");
inline const QString kDicaParcelaAdiantamento = QStringLiteral("Um adiantamento não é dividido em parcelas");
inline const QString kDicaParcelaTributos =
    QStringLiteral("Este título leva os tributos da nota de entrada: ele não é dividido em parcelas");

struct TEstadoControlesDetalhePagar {
    std::array<TEstadoControlePagar, cpQuantidadeControles> Controles{};
    QHash<QString, bool> Origens;       // an origin item by its code: enabled
    bool OrigemTravada = false;         // the origin group takes no click (read-only)
    bool AlteraDistribuicao = false;    // the dialog's altera_distribuicao after the show
    bool TravaPaineis = false;          // the header and the tabs locked whole (rule 17)
    bool HabilitaOcorrencias = false;   // the occurrence tab given back after that lock
    bool AbaNotaEntradaVisivel = false; // TabSheet6 and Label32
    bool ContratoVisivel = false;       // Label40, DBEdit18, B_Contrato
    bool DocumentoVisivel = false;      // lblDocumento, dbdtDocumento, b_Matricula
    bool AbaConversaoVisivel = false;
    bool AbaAdiantamentoVisivel = false;
    bool TabelaRateioVisivel = false;   // Panel12 of the cost tab
    QString TituloColunaEmpenho;        // third column of the cost grid
    bool FechamentoCambioVisivel = false;
    bool AtalhoNovo = true;             // Novo1 keeps its shortcut
    bool FocaNumero = false;            // the number edit takes the focus (goods return)
    TControlePagar PrimeiroCampo = cpEspecie;  // FirstTabField: origin, local, company or species
    // The instalment button's hint: what it does, or why it is grey.
    QString DicaParcela = kDicaParcelaPagar;

    TEstadoControlePagar& operator[](TControlePagar c) { return Controles[size_t(c)]; }
    const TEstadoControlePagar& operator[](TControlePagar c) const { return Controles[size_t(c)]; }
};

// Every rule of the show in its order (a later rule overrides an earlier one for the controls it
// touches), from a fixed start: every control enabled, writable, visible, in its own colour.
TEstadoControlesDetalhePagar RegrasDetalhePagar(const TEntradaRegrasDetalhePagar& entrada);

// The origin codes of the group, by the configuration (the caption order).
QStringList CodigosOrigemPagar(bool utilizaAcademico);

// The controls that hold text (edits, memos, the combo): locked by the read-only flag; the others
// by the enabled state.
bool ControleDeTextoPagar(TControlePagar c);
