#pragma once

#include "framework/C_Form.h"
#include "receivables/register/InstrucaoTituloRegras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TDBGrid;
class TF_Instrucao_Titulo_Detalhe;
class TQuery;

// The collecting account chosen for an instruction that changes the charge species.
class TContaCorrente {
public:
    double sequencialContaCorrente = 0;
    QString numeroConta;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Reads the account with its agency and bank; clears everything when it does not exist.
    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// "Instruções": collection instructions (KORVU_FIN.INSTRUCAO_TITULO) given to titles. The user
// picks an instruction (and, for one that changes the charge species, the new species and the
// collecting account), the titles of the list, each title's complement and remark, and
// confirms, which stores them. The goods-return wizard opens it for the open titles of a
// returned order (devolucao): it sets the return's data (Devolucao), the title query's text
// and SEQUENCIAL_PEDIDO, and may disable the search controls and preset the instruction; every
// confirmed instruction is linked to the return.
class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* parent = nullptr);
    ~TF_Instrucao_Titulo() override;

    // Set by the wizard.
    bool devolucao = false;
    InstrucaoTitulo::TDevolucao Devolucao;

    double valor_total = 0;
    TContaCorrente contaCorrenteSelecionada;

    // Instruction and species.
    QLineEdit* Edit_Instrucao;
    QToolButton* b_instrucao;
    QLabel* Lb_Instrucao;
    QLineEdit* Edit_Especie;
    QToolButton* b_especie;
    QLabel* Lb_Especie;
    QWidget* pnlMultaMora;
    QLabel* LbMora;
    QLabel* LbMulta;
    // Collecting account (shown for a species of collection).
    QWidget* pnlContaCorrente;
    QLineEdit* EdtEmpresaLocal;
    QToolButton* b_pesquisaEmpresaLocal;
    QLabel* LbEmpresaLocal;
    QLineEdit* EdtContaCorrente;
    QToolButton* b_pesquisaContaCorrente;
    QLabel* LbContaCorrente;
    QLabel* LbBanco;
    QLabel* LbAgencia;
    // The stand-alone search's controls (the wizard may disable them).
    QComboBox* ComboBox1;   // the field
    QComboBox* ComboBox2;   // the operator
    QLineEdit* Word_Search; // the value
    QToolButton* B_Pesquisa;
    QCheckBox* CheckBox1;
    QComboBox* DBLookupComboBox1;
    QToolButton* b_seleciona;
    // Titles and instructions.
    TQuery* Q_Titulo;
    TDBGrid* DBGrid1;
    QTableWidget* DBGrid2;
    QToolButton* b_adiciona;
    QToolButton* b_remove;
    QToolButton* b_confirmar;
    QLabel* LbTotal;
    QAction* Adiciona1;  // pop-up "&Adiciona", Insert
    QAction* Remove1;    // pop-up "&Remove", Ctrl+Delete
    TQuery* Q_Parametro;
    TQuery* Q_Parametros_Financeiro;
    TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;

    // One row of the instruction list.
    struct TLinhaInstrucao {
        QVariant SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, NUMERO_TITULO_BANCO, DATA_VENCIMENTO;
        double VALOR = 0;
        QString FAVORECIDO;
        QVariant CODIGO_INSTRUCAO_COBRANCA;
        QDate DATA;
        QString COMPLEMENTO, DESCRICAO_INSTRUCAO;
        QVariant ID_ESPECIE_COBRANCA;
        QString OBSERVACAO;
        QVariant SEQUENCIAL_CONTA_CORRENTE;
    };
    QList<TLinhaInstrucao> Q_Instrucao;
    // The title query's text as the form (or the wizard) gave it; the search, the order and the
    // exclusion of confirmed titles are laid over it.
    QString sql_anterior_titulo;
    QString filtro_pesquisar_incluir;
    // The instructions this form stored in this run (the only ones a "No" on closing removes).
    QList<double> InstrucoesGravadas;

    void FormShow() override;
    void b_instrucaoClick();  // also F3 in Edit_Instrucao
    void b_especieClick();    // also F3 in Edit_Especie
    void Edit_InstrucaoExit();
    void Edit_EspecieExit();
    void EdtEmpresaLocalExit();
    void b_pesquisaEmpresaLocalClick();  // also F3 in EdtEmpresaLocal
    // The field, operator and value over the title list (the originating company as well).
    void B_PesquisaClick();
    // A click on a title column orders the list by it.
    void DBGrid1TitleClick(int coluna);
    // The collecting account of the account edit (fromButton: chosen in a search).
    bool ValidaContaCorrente(bool doBotao);
    void b_adicionaClick();
    void b_removeClick();
    void b_selecionaClick();
    void b_confirmarClick();
    // The close check of a return; false keeps the form open.
    bool FormClose();
    void B_SairClick() override;

    // The integral instructions stored on the titles of the returned order, summed.
    double SomaInstrucoesIntegrais() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formataTitulos();
    struct TInstrucao {
        bool existe = false;
        QString descricao, campoModificacao, tipoComplemento;
        bool complemento = false, permitida = false;
    };
    TInstrucao leInstrucao(const QVariant& codigo) const;
    bool instrucaoValida(const TInstrucao& i);
    void atualizaMultaMora();
    void reabreTitulos();
    void atualizaLista();
    void atualizaTotal();
    QList<int> linhasSelecionadas() const;

    QString campoPesquisa_;
    InstrucaoTitulo::TPredicado pesquisa_;
    int tipoPesquisa_ = 0;  // the searched field's type
    QString ordemTitulo_;
    bool excluiConfirmados_ = false;
    QString textoTitulos_;  // the text reabreTitulos gave the query last
};
