#pragma once

#include "framework/C_Filter.h"
#include "shared/TExtenso.h"

#include <QDate>
#include <QString>

#include <memory>

class QLineEdit;
class TQuery;
class TQuickRep;
class TDataSetSource;

// The payment receipts of the payables list ("Informe a data"): the payment-date prompt of the
// layouts that print by payment date, the receipt queries over the titles selected in the list
// (key list 0 of KORVU.CLAUSULA_IN) and the six receipt layouts, chosen by IMPRIME_RECIBO_PAGAR
// of KORVU.CONFIG_KORVU. The list creates one and keeps it while it lives.
class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    QLineEdit* data_pagamento;  // "Data Pagamento", dd/mm/yyyy

    // "N": every payment of the selected titles (nothing in the module sets another value).
    QString v_lista_valor_liquidado;
    double v_valor_titulo = 0;  // running total of layouts C and D
    TExtenso Extenso1;

    TQuery* Q_Empresa_Report;
    TQuery* Q_Firma;
    TQuery* Q_Recibo;
    TQuery* Q_Pagamento;
    TQuery* Q_HistoricoPagamento;
    TQuery* Q_FormaPagamento;
    TQuery* Q_Recibo_layoutA;

    // The layouts: B ppReport1, C ppReport2, D ppReport3, A ppReport4, E ppReport5, F ppRLayout_F.
    TQuickRep* ppReport1;
    TQuickRep* ppReport2;
    TQuickRep* ppReport3;
    TQuickRep* ppReport4;
    TQuickRep* ppReport5;
    TQuickRep* ppRLayout_F;

    void B_OKClick() override;
    // The typed payment date (invalid when empty or not a date).
    QDate DataPagamento() const;

    void Q_ReciboBeforeOpen();
    void Q_FormaPagamentoBeforeOpen();
    // Opens Q_Pagamento for the current creditor of Q_Recibo.
    void AbrePagamento();
    void AbreHistorico();

    // The report of a layout value ("LAYOUT_B" ...; any other: layout A).
    TQuickRep* Relatorio(const QString& leiaute) const;
    // Whether a layout prints by payment date (asks for it).
    static bool LeiautePorData(const QString& leiaute);

private:
    void CriaLeiautes();
    std::unique_ptr<TDataSetSource> fonteRecibo_;
    std::unique_ptr<TDataSetSource> fonteLayoutA_;
    std::unique_ptr<TDataSetSource> fonteHistorico_;
    std::unique_ptr<TDataSetSource> fonteForma_;
    std::unique_ptr<TDataSetSource> fonteEmpresa_;
    std::unique_ptr<TDataSetSource> fonteFirma_;
};

// "16 de DEZEMBRO de 2026".
QString DataPorExtensoRecibo(const QDate& data);
