// KORVU_VEN.PKG_DEVOLUCAO_PEDIDO: what recording a goods return asks of the database.
#include "platform/core/Exception.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// INCLUI_DEVOLUCAO(pedido, nota_saida, motivo, pedido_abatimento, tipo) -> the new return's key.
// The order and the reason must exist, the reason be active.
QVariant devolucaoInclui(TEngine* db, const QVariantList& a)
{
    if (QueryValue(db, QStringLiteral("SELECT 1 FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1"), {a.value(0)}).isNull())
        throw Exception(QStringLiteral("ORA-20010: pedido %1 não encontrado").arg(a.value(0).toLongLong()));
    if (QueryValue(db, QStringLiteral("SELECT 1 FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = ?1 AND ATIVO = 1"),
                   {a.value(2)})
            .isNull())
        throw Exception(QStringLiteral("ORA-20011: motivo de devolução %1 inexistente ou inativo").arg(a.value(2).toLongLong()));
    const QVariant id = QueryValue(
        db, QStringLiteral("UPDATE KORVU.SEQUENCIA SET VALOR = VALOR + INCREMENTO WHERE NOME = 'SQ_DEVOLUCAO_PEDIDO' RETURNING VALOR"));
    ExecStatement(db,
                  QStringLiteral("INSERT INTO KORVU_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA,"
                                 " CODIGO_MOTIVO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, TIPO_DEVOLUCAO, DATA_DEVOLUCAO, USUARIO)"
                                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, korvu_sysdate(), ?7)"),
                  {id, a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), Session(db).usuario});
    return id;
}

// ATUALIZA_PEDIDO(devolucao, pedido, motivo, produto, tipo, desconto, quantidade, pedido_abatimento):
// the returned quantity, discount, reason and return type on the order's item of the product.
QVariant devolucaoAtualizaPedido(TEngine* db, const QVariantList& a)
{
    const int n = ExecStatement(db,
                                QStringLiteral("UPDATE KORVU_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = ?1, DESCONTO = ?2,"
                                               " CODIGO_MOTIVO_DEVOLUCAO = ?3, TIPO_DEVOLUCAO = ?4"
                                               " WHERE SEQUENCIAL_PEDIDO = ?5 AND SEQUENCIAL_PRODUTO = ?6"),
                                {a.value(6), a.value(5), a.value(2), a.value(4), a.value(1), a.value(3)});
    if (n == 0)
        throw Exception(QStringLiteral("ORA-20012: o pedido %1 não tem o produto %2").arg(a.value(1).toLongLong()).arg(a.value(3).toLongLong()));
    return {};
}

}  // namespace

void RegisterPkgDevolucaoPedido(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO"), 5, devolucaoInclui);
    DefineRoutine(db, QStringLiteral("KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO"), 8, devolucaoAtualizaPedido);
}

}  // namespace suitedb
