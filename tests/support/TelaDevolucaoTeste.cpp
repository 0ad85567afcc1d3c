/*
 * Plays the part of the return screen for code that needs a TContextoDevolucao. The constructor
 * empties the work table, opens a query over it and plugs that query and a removal callback into
 * the public return record, from which the context is then built. Adding or removing an item
 * writes to the table with a separate query and reopens the list, so the list reflects the rows.
 */
#include "support/TelaDevolucaoTeste.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

TTelaDevolucaoTeste::TTelaDevolucaoTeste(int tipoDevolucao, double codigoEmpresa) : itens_(std::make_unique<TQuery>())
{
    devolucao.TipoDevolucao = tipoDevolucao;
    devolucao.CodigoEmpresa = codigoEmpresa;
    TQuery limpa;
    limpa.SetSQLText(QStringLiteral("DELETE FROM KORVU_VEN.TEMP_ITEM_PEDIDO"));
    limpa.ExecSQL();
    itens_->SetSQLText(QStringLiteral("SELECT * FROM KORVU_VEN.TEMP_ITEM_PEDIDO ORDER BY SEQUENCIAL_TEMP_ITEM_PEDIDO"));
    itens_->Open();
    devolucao.Q_WorkItemPedido = itens_.get();
    // Removes the row the list stands on, by its key, and does nothing on an empty list. It
    // captures this, so it must not be called after the object is gone.
    devolucao.RemoveItem = [this] {
        if (itens_->IsEmpty())
            return;
        TQuery remove;
        remove.SetSQLText(QStringLiteral("DELETE FROM KORVU_VEN.TEMP_ITEM_PEDIDO WHERE SEQUENCIAL_TEMP_ITEM_PEDIDO = :CHAVE"));
        remove.ParamByName(QStringLiteral("CHAVE")).Value = itens_->FieldByName(QStringLiteral("SEQUENCIAL_TEMP_ITEM_PEDIDO")).Value();
        remove.ExecSQL();
        itens_->Close();
        itens_->Open();
    };
    // Built last, once the record has its query and its callback. Being declared after itens_, it
    // is also destroyed before it.
    contexto_ = std::make_unique<TContextoDevolucao>(devolucao);
}

// Defined here because the header only declares TQuery, and unique_ptr needs the complete type to
// delete it.
TTelaDevolucaoTeste::~TTelaDevolucaoTeste() = default;

void TTelaDevolucaoTeste::AdicionaItem(const TItem& item)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "INSERT INTO KORVU_VEN.TEMP_ITEM_PEDIDO (SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_CAIXAS, DESCONTO, TIPO_UNIDADE_MEDIDA,"
        " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO)"
        " VALUES (:PRODUTO, :QUANTIDADE, :CAIXAS, 0, :TIPO, :VALOR, :TABELA, :UNIDADE, :QTD_FAT, :VALOR_FAT)"));
    q.ParamByName(QStringLiteral("PRODUTO")).Value = item.produto;
    q.ParamByName(QStringLiteral("QUANTIDADE")).Value = item.quantidade;
    q.ParamByName(QStringLiteral("CAIXAS")).Value = item.caixas;
    q.ParamByName(QStringLiteral("TIPO")).Value = item.tipoUnidade;
    q.ParamByName(QStringLiteral("VALOR")).Value = item.valorUnitario;
    q.ParamByName(QStringLiteral("TABELA")).Value = item.valorUnitarioTabela;
    q.ParamByName(QStringLiteral("UNIDADE")).Value = item.unidadeFaturamento;
    q.ParamByName(QStringLiteral("QTD_FAT")).Value = item.quantidadeFaturamento;
    q.ParamByName(QStringLiteral("VALOR_FAT")).Value = item.valorUnitarioFaturamento;
    q.ExecSQL();
    // An open list would not show the inserted row, so it is run again, ordered by the key.
    itens_->Close();
    itens_->Open();
}
