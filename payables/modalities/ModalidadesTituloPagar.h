#pragma once

// The modality tab of the payable detail ("Modalidade Pagamento"): the query of the title's
// modality rows with the payee-bank fallbacks, their totals and typeable-line blocks, its update
// object, the totals query, and the rows' events: the defaults of a new row and the checks before
// a row is posted. The detail form owns the queries and the tab's controls and hands them to this
// object (payables/register/AbaModalidadePagar.h), which runs the rules on them.

#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/Currency.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QWidget;
class TDataSet;
class TQuery;
class TUpdateSQL;
class TF_Titulo_Pagar_Detalhe_Modalidade;

// The statement of Q_Titulo_Modalidade (parameter SEQUENCIAL_TITULO_PAGAR).
QString SqlTituloModalidade();
// The statement of Q_Total_Modalidade (parameter SEQUENCIAL_TITULO_PAGAR): VALOR_TOTAL,
// VALOR_MODALIDADE_BAIXADA.
QString SqlTotalModalidade();
// The 73 stored columns of a modality row, in the order the insert lists them.
const QStringList& ColunasTituloPagarModalidade();
// Upd_Titulo_Modalidade: insert, update and delete by the old key, of the stored columns only.
void MontaUpdateTituloModalidade(TUpdateSQL& update);
// Q_Titulo_Modalidade's text, cached updates, update object and field kinds (money, dates).
void ConfiguraQTituloModalidade(TQuery& query, TUpdateSQL& update);

// The current row of a dataset as values.
TRegistroModalidade LeRegistroModalidade(const TDataSet& dataSet);

// What the payment file reads of a payable besides its modality row: the title's columns (its
// current row) and its supplier's register.
struct TFontesRemessaTitulo {
    TRegistroModalidade Titulo;
    TRegistroModalidade Fornecedor;
};
TFontesRemessaTitulo FontesRemessaTitulo(const TDataSet& titulo);
// The payment-file export a paying bank's register names (KORVU_FIN.BANCO.REMESSA_PAGAMENTO_ELETRONICO).
QString ExportacaoDoBanco(const QVariant& codigoBanco);

class TModalidadesTituloPagar : public QObject {
    Q_OBJECT
public:
    explicit TModalidadesTituloPagar(QObject* owner = nullptr);

    // Given by the detail form.
    TQuery* Titulo = nullptr;               // the title (the detail's MainTable: the list's row)
    TQuery* Q_Titulo_Modalidade = nullptr;  // cached updates, update object Upd_Titulo_Modalidade
    TQuery* Q_Total_Modalidade = nullptr;
    TQuery* Q_Baixa = nullptr;              // the payment history (parameters sequencial, HOJE)
    std::function<QString()> SqlBaixa;      // its designed text, with the marker line "/*FILTRO*/"
    QWidget* BotaoAdiciona = nullptr;       // "Ad&iciona"
    QAction* MenuAdiciona = nullptr;
    QWidget* edtFavorecido = nullptr;
    QWidget* btnFavorecido = nullptr;
    QLabel* RotuloValorCarteira = nullptr;  // shows VALOR_CARTEIRA
    std::function<void()> CalculaValorLiquido;
    QPointer<TF_Titulo_Pagar_Detalhe_Modalidade> Formulario;

    // Sets the queries' statements and events (the title's save takes the portfolio value).
    void Liga();

    // The title's value today (the server's day), by the payables' one rule of the amount due.
    Currency Calcula_Valor_Atualizado() const;
    Currency Calcula_Baixas_Sem_Modalidade();

    void Q_Titulo_ModalidadeAfterOpen();
    void Q_Titulo_ModalidadeAfterInsert();
    void Q_Titulo_ModalidadeBeforePost();

    // Reads the rows and their totals again.
    void AbreModalidades();

    // The portfolio value the tab worked out, which the title takes with its next save; none when
    // the title is settled or nothing was worked out.
    bool TemValorCarteira() const { return carteira_.Define; }
    Currency ValorCarteira() const { return carteira_.Valor; }

private:
    void ReabreTotal();
    void TituloAntesDeGravar(TDataSet* titulo);
    TValorCarteira carteira_;
    std::function<void(TDataSet*)> antesDeGravarTitulo_;
};
