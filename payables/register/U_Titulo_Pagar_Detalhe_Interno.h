#pragma once

// What the payable detail and the classes of its tabs share: the small builders of their
// controls, the search and exit of a field, and the statements more than one of them reads.

#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasDetalhePagar.h"
#include "platform/data/TQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QObject;
class QToolButton;
class QWidget;
class TDBEdit;
class TDBGrid;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TUpdateSQL;

TDBEdit* editDetPagar(QWidget* pai, const char* nome, int largura);
QToolButton* buscaDetPagar(QWidget* pai, const char* nome);
QToolButton* botaoDetPagar(QWidget* pai, const char* nome, const QString& legenda);
QLabel* textoDetPagar(QWidget* pai, const char* nome, int largura);
QLabel* rotuloDetPagar(QWidget* pai, const QString& texto, QWidget* campo, const char* nome);
// A panel shown or hidden as one, with the row its controls stand in (no margins).
QHBoxLayout* painelDetPagar(QWidget* pai, QFrame*& painel, const char* nome);
// A code typed in a panel that is no field of the row.
QLineEdit* codigoLivreDetPagar(QWidget* pai, const char* nome, int largura);
// Controls side by side, the last taking the room left (into `linha`, else into a new row).
QHBoxLayout* linhaDetPagar(std::initializer_list<QWidget*> controles, QHBoxLayout* linha = nullptr);
// Controls side by side from the left, the room left after them.
QHBoxLayout* linhaEsquerdaDetPagar(std::initializer_list<QWidget*> controles);
TDBGrid* gradeDetPagar(QWidget* pai, const char* nome, TQuery* consulta, const QStringList& colunas);
TQuery* consultaDetPagar(QObject* dono, const char* nome, const QString& sql);
// The row is in edit or insert state.
bool editandoDetPagar(const TQuery* q);
// Gives the focus back to a field once the focus change under way is over.
void voltaFocoDetPagar(QWidget* campo);
void fundoDetPagar(QWidget* w, TCorControlePagar cor);
// A new tab page at the end of the page control.
QWidget* abaDetPagar(QTabWidget* paginas, QWidget*& aba, const char* nome, const QString& legenda);
// A tab's query opened again with these parameters (those it has); one whose text is still
// empty stays closed.
void abreConsultaDetPagar(TQuery* q, const QList<QPair<QString, QVariant>>& parametros);
// A search dialog's choice written into the row (put into edit for it).
void gravaCampoDetPagar(TQuery* t, const char* campo, const QVariant& valor);
// The shared search dialog on the statement (by the words typed when porPalavra): the code it
// returns (the second column) is written into the row's field and shown by the edit, which took
// the focus first; then the edit's exit runs.
void pesquisaGlobalDetPagar(TDBEdit* edit, TQuery* t, const char* campo, bool porPalavra, const QString& sql, const std::function<void()>& saida);
// The same with the search over the statement's columns (F_PesquisaGlobal5, by words): `coluna`
// is the column returned, `campoInicial` and `operador` the search's first column and operator;
// parameters of the statement are set on the dialog before; with no `saida` nothing runs after.
void pesquisaColunasDetPagar(TDBEdit* edit, TQuery* t, const char* campo, const QString& sql, int coluna, int campoInicial, int operador,
                             const std::function<void()>& saida = {});
// F3 in a field runs its search (only while the button is enabled, when asked).
void ligaF3DetPagar(QLineEdit* campo, QToolButton* botao, bool soHabilitado);
// A field's exit runs its handler, then the detail's labels show the row again.
void ligaSaidaDetPagar(TF_Titulo_Pagar_Detalhe& detalhe, TDBEdit* edit, const std::function<void()>& saida);
// A search button runs its search (F3 in its field too), then the labels show the row again.
void ligaBuscaDetPagar(TF_Titulo_Pagar_Detalhe& detalhe, QObject* contexto, QToolButton* botao, QLineEdit* campo, bool soHabilitado,
                       const std::function<void()>& clique);

// The designed text of the payment history Q_Baixa (parameters sequencial and HOJE; the bank
// payments' part holds the marker line "/*FILTRO*/").
QString SqlBaixaPagar();
// The advance balance Q_Total (parameter Chave): the advance's value, what compensated and what
// reimbursed it, and the balance; no row for a title that is no advance.
QString SqlTotalAdiantamentoPagar();
// How many payment transactions of the title (parameter CHAVE) compensated receivables of its
// supplier as a customer, in the title's currency.
QString SqlTitulosCompensadosPagar();
// The title's incoming invoices Q_NotaEntrada (parameter SEQUENCIAL_TITULO_PAGAR).
QString SqlNotaEntradaPagar();
// The liquidated totals Q_Resumo (parameters sequencial, moeda_internacional1 and 2).
QString SqlResumoPagar();
// The currencies other than the national one of the title's bank payments, in the order of their
// bank movements (one entry per payment, so both may be the same).
QStringList MoedasPagamentoEstrangeiras(const QVariant& chave);
// The user's local of collection for a company (KORVU_FIN.PARAMETRO_LOCAL_COBRANCA): the local's
// code, null when the user has none.
QVariant LocalCobrancaPagar(const QVariant& empresa, QString* razaoSocial = nullptr);

// A list as wide as what it shows, after each opening (after what already ran then).
void ajustaAoAbrirDetPagar(TQuery* q, TDBGrid* grade, int largura);
// A dependent list read again for the title.
void reabreDependentePagar(TQuery* q, const QString& parametro, const QVariant& chave);
// A dependent list the title saves with it: its statement, its update object (named, built by
// `monta`), its changes held until the title's save.
void dependenteGravadoDetPagar(TQuery* q, const QString& sql, const char* nomeUpdate, void (*monta)(TUpdateSQL&));
// A dependent row changed in its dialog: in goods-return mode the row is put into edit and the
// dialog shown (the wizard applies it), else the dialog changes it; then the title is in edit.
template <class TDialogo>
void alteraDependenteDetPagar(TDialogo* dialogo, TQuery* linhas, TQuery* titulo, bool devolucao)
{
    if (devolucao) {
        linhas->Edit();
        dialogo->MainTable = linhas;
        dialogo->ShowModalForm();
    } else {
        dialogo->AlteraRegistro(linhas);
    }
    if (!editandoDetPagar(titulo))
        titulo->Edit();
}
// The child dialogs of the detail, as their classes.
TF_Titulo_Pagar_Detalhe_Custo* dialogoCustoPagar();
TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogoOcorrenciaPagar();
TF_Titulo_Pagar_Detalhe_Anexos* dialogoAnexosPagar();

// Draws a grid's rows by a rule of the row (the row's index in the grid's dataset) and of the
// cell being selected in the focused grid.
class TEstiloGradePagar : public QStyledItemDelegate {
public:
    using TRegra = std::function<TEstiloLinhaPagar(int linha, bool selecionadaComFoco)>;
    TEstiloGradePagar(TDBGrid* grade, TRegra regra);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    TDBGrid* grade_;
    TRegra regra_;
};
