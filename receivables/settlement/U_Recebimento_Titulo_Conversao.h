#pragma once

#include "framework/C_Filter.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QVariant>

class QLabel;
class QToolButton;
class TDBGrid;
class TQuery;
class TUpdateSQL;
class TF_Recebimento_Titulo_Conversao_Detalhe;

// Settles the prepared work lines of one customer (settlement types of kind 'V') by converting
// them into new receivables: "Origem" lists the converted titles, "Destino" the new ones, each
// entered in the detail dialog and proposed with what is still missing. OK checks that the new
// titles add up to the converted titles' gross values and records, in one transaction, the
// conversion, its items and the settlement of the converted titles; Cancel deletes the new titles
// saved meanwhile; "Imprime" previews the promissory note of the current new title. In return
// mode nothing is committed.
class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    bool devolucao = false;
    int filial = 0;
    int tipoBaixa = 0;
    QDate dataBaixa;
    Currency valor_novo_titulo;  // proposed for the next new title
    bool gravado = false;
    qint64 conversao = 0;  // the key OK recorded

    QLabel* lbCliente;
    TDBGrid* DBGrid1;  // origin
    QToolButton* b_exclui_origem;
    QLabel* DBText1;   // origin gross total
    TDBGrid* DBGrid2;  // destination
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QToolButton* B_Imprime;
    QLabel* lbTotalTitulo;
    // The lines' fine and interest and what the conversion does with them at the new titles'
    // total: carried into them, or granted as a discount on the converted titles.
    QLabel* lbEncargos;
    TQuery* Q_Recebimento_Titulo;
    TQuery* Q_Titulo_Destino;
    TUpdateSQL* Upd_Titulo_Destino;
    TF_Recebimento_Titulo_Conversao_Detalhe* F_Detalhe;

    void Prepara(int filialBaixa, int tipo, const QDate& data, bool modoDevolucao);
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_ImprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Cancelar_Operacao();
    Currency Total_Titulo();
    Currency TotalOrigem() const;
    void mostraEncargos(Currency totalNovos);
    QList<qint64> TitulosNovos() const;

private:
    void reabreOrigem();
    void destinoDepoisInserir();
};

// Refuses work lines of several customers ("ATENÇÃO: Os titulos devem ser do mesmo cliente !");
// otherwise opens the conversion dialog over them and shows it modally. True when OK recorded it.
bool LiquidaPorConversao(QWidget* dono, int filial, int tipoBaixa, const QDate& data, bool devolucao);
