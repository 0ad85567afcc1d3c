#pragma once

#include "receivables/goodsreturn/ContextoDevolucao.h"

#include <QString>
#include <QVariant>

#include <memory>

class TQuery;

// A test double of the suite's goods-return screen (TF_DevolucaoMercadoria): the return being
// processed, filled as a clerk would have chosen it, with its returned items in the connection's
// work table KORVU_VEN.TEMP_ITEM_PEDIDO; Contexto() is the return handed to the wizard's forms.
class TTelaDevolucaoTeste {
public:
    struct TItem {
        double produto = 0;
        double quantidade = 0;
        double caixas = 0;
        QString tipoUnidade = QStringLiteral("P");  // 'P' weight, 'U' unit
        double valorUnitario = 0;
        double valorUnitarioTabela = 0;
        QVariant unidadeFaturamento;  // null: no billing unit
        double quantidadeFaturamento = 0;
        double valorUnitarioFaturamento = 0;
    };

    // A return of the given kind (0 "Devolução", 1 "Refaturamento", ...) for the company.
    explicit TTelaDevolucaoTeste(int tipoDevolucao = 1, double codigoEmpresa = 1);
    ~TTelaDevolucaoTeste();

    TDevolucaoProcessada devolucao;
    TContextoDevolucao& Contexto() { return *contexto_; }
    TQuery& Q_WorkItemPedido() { return *itens_; }

    // Lists one more returned item and reopens the list on the first.
    void AdicionaItem(const TItem& item);

private:
    std::unique_ptr<TQuery> itens_;
    std::unique_ptr<TContextoDevolucao> contexto_;
};
