#pragma once

#include "framework/C_DetailGrid2.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TQuery;

// The record dialog of one payable ("Título Pagar Detalhe"): it edits the payables list's current
// row in place (its MainTable is the list's query) and saves it through the record-detail
// protocol; the row's defaults, checks and delete rules are the list's query events. This form
// holds the header (company, local of collection, species, number, supplier, origin) and the
// "Documento" tab (dates, currency, value, charges, discount, bank, observation) with the exit
// rules the list and the tester rely on: the number's normalisation, the supplier's state, the
// species granted to the user, the charges worked out from their rates.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Set by the opener: true = the title may be edited, false = shown for viewing.
    bool AtivaOuDesativa = true;
    QToolButton* b_parcela;

    // Header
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
    QGroupBox* RG_Origem;
    QList<QRadioButton*> Origens;  // in the order of OrigensTituloPagar()

    // "Documento"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    TDBEdit* DBDateEdit1;  // DATA_EMISSAO
    TDBEdit* DBDateEdit2;  // DATA_VENCIMENTO_ORIGINAL
    TDBEdit* DBDateEdit3;  // DATA_VENCIMENTO
    TDBEdit* DBEdit4;      // CODIGO_INDICE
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
    TDBEdit* DBEdit10;     // CODIGO_BANCO
    QLabel* DBText6;       // NOME_BANCO
    TDBEdit* DBEdit11;     // NUMERO_TITULO_BANCO
    QLabel* DBText7;       // VALOR_ATUALIZADO
    QPlainTextEdit* edmObservacao;  // OBSERVACAO
    QLabel* lblOrdemVenda;

    TQuery* Q_Custo_Titulo_Pagar;  // the title's cost rows
    TQuery* Q_Total;               // the supplier advance balance (parameter Chave)

    // Binds the controls to the list's query.
    void Liga(TQuery* titulo);
    void FormShow() override;
    void B_GravaClick() override;

    // Exit rules of the header and of the "Documento" tab.
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit15Exit();
    void DBEdit20Exit();
    void dbMultaPercExit();
    void dbMoraPercExit();

    // Origin choices: "Conversão" only for a title of that origin (whose group is then locked),
    // "Folha Pagamento" and "Adiantamento" never by hand.
    void AjustaOrigens(const QString& origem);
    // After a post: the issue date of a title typed by hand cannot be changed again.
    void TravaDataEmissao();
    // The company of a title kept in step with other databases cannot be changed.
    void TravaEmpresa();
    // The cost allocation of an incoming invoice's title: built with the cost tab.
    void GeraCustoTituloPagar();
    void desabilita_origem_avulso();
    // The labels of the row's descriptive columns, again.
    void AtualizaRotulos();

private:
    void LeOrigem();
    void GravaOrigem(const QString& codigo);
    bool carregando_ = false;
};

// The origin codes and captions of a payable, in the order of the record dialog's choices.
struct TOrigemTituloPagar {
    QString Codigo;
    QString Legenda;
};
QList<TOrigemTituloPagar> OrigensTituloPagar(bool utilizaAcademico);
