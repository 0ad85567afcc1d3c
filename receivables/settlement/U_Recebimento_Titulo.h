#pragma once

#include "framework/C_Form.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDBGrid;
class TQuery;
namespace LiquidacaoReceber {
struct TParametrosBaixa;
struct TPeriodoRevisao;
}

// Settlement of receivables: the open titles of a branch priced at the settlement date, a
// settlement type, the chosen titles settled through a bank movement (kind B) or without money
// movement (kinds D, F and N); the second tab reviews the settlements of a period, changes a settled
// title's ledger accounts, removes a title from a bank movement and cancels a settlement or a
// conversion. In return mode (the goods-return wizard) the
// client and the date are fixed and nothing is committed.
class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo() override;

    bool devolucao = false;
    bool devolucao_integral = false;
    QDate v_data_base;
    QString v_tipo_baixa;
    int permite_cancelar = 0;
    // Keys entered one by one (criteria Chave, Número Título, Código Barras); they reach the
    // query through key list 1, never as SQL text.
    QList<qint64> clausula_in_titulo;
    // Titles the opener hands over, listed when the form is shown.
    QList<qint64> titulosIniciais;

    // Header.
    QComboBox* DBLookupComboBox1;  // "Local"
    QComboBox* DBLookupComboBox3;  // "Empresa" (0 every company)
    QDateEdit* DataBase;
    QComboBox* ComboBox1;  // criterion
    QLineEdit* Edit1;      // title key
    QLineEdit* Edit4;      // title or bank number
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    QLineEdit* Edit2;      // client or representative
    QToolButton* b_cliente;
    QLabel* Label2;
    QLabel* Label_Mes;
    QSpinBox* Edit_Mes;
    QToolButton* b_executa;
    QToolButton* b_detalhes;  // the current open title, read-only
    QAction* ExecutaConsulta1;  // F9: the query of the tab shown
    QAction* InsereTitulos1;    // Insert: adds the title typed (criteria Chave, Número Título, Código Barras)
    QTabWidget* PageControl1;
    // "Títulos Pendentes".
    QLineEdit* Edit3;  // settlement type
    QToolButton* b_tipobaixa;
    QLabel* Label4;
    QToolButton* b_baixar;
    TDBGrid* DBGrid3;
    TQuery* Q_Titulo_Aberto;
    TQuery* Q_Local;
    TQuery* Q_Empresa;
    // "Títulos Liquidados".
    QDateEdit* DuvuviDateTimeEdit1;
    QDateEdit* DuvuviDateTimeEdit2;
    QComboBox* DBLookupComboBox2;  // type filter (0 every type)
    QToolButton* SpeedButton1;
    TDBGrid* DBGrid1;
    QLabel* DBText4;  // quantity
    QLabel* DBText3;  // total
    QToolButton* b_cancelar;
    TDBGrid* DBGrid2;
    QToolButton* SpeedButton2;
    TQuery* Q_Baixa;
    TQuery* Q_Recebimento;          // titles of a bank movement
    TQuery* Q_Recebimento_Fatura;   // the title of a settlement without money movement
    TQuery* Q_Recebimento_Conversao;  // the converted titles of a conversion
    TQuery* Q_Recebimento_Titulo_Cheque;  // the titles a pre-dated cheque settled
    QToolButton* B_Imprime;  // the promissory notes of a conversion
    QToolButton* b_modifica;        // the ledger accounts of the current settled title

    void FormShow() override;
    void ComboBox1Change();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void b_executaClick();
    void DataBaseExit();
    bool Edit3Exit(bool doUsuario);
    void b_baixarClick();
    void b_clienteClick();
    void b_tipobaixaClick();
    void b_detalhesClick();
    void ExecutaConsulta1Click();
    void InsereTitulos1Click();
    void PageControl1Change();
    void b_modificaClick();
    void Reativa_Sql();
    void SpeedButton1Click();
    void Q_BaixaAfterScroll();
    void b_cancelarClick();
    void B_ImprimeClick();
    void SpeedButton2Click();

    // The settlement branch: "Local" in normal mode, the current open title's branch in return mode.
    int Filial() const;
    int EmpresaEscolhida() const;
    // Opens the form in normal mode on the given titles (criterion "Chave"), as the receivables
    // list's action does.
    void ListaTitulos(const QList<qint64>& titulos);

private:
    void reativaNaRevisao();
    void abreTitulos(const QString& condicao, const std::function<void(TQuery&)>& binds);
    void adicionaChave(qint64 chave);
    QList<qint64> titulosEscolhidos(bool incluiAtual);
    // The work line of the open title at `linha` of the list (-1: not listed), by the branch's parameters.
    void preparaLinha(qint64 titulo, int tipo, const LiquidacaoReceber::TParametrosBaixa& p, int linha);
    void mostraCriterio();
    void atualizaDetalhes();
    bool eConversao() const;  // the current settled row is a conversion
    void abreDetalhesBaixa();
    void mostraPeriodoRevisao(const LiquidacaoReceber::TPeriodoRevisao& periodo);
};

// Opens the settlement form in normal mode (the module's export korvu_liquidacao_receber and the
// receivables list's action), on the given titles when there are any.
void AbreLiquidacaoReceber(bool modal, const QList<qint64>& titulos = {});
