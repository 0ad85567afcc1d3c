// What the transfer of shipped boxes asks of the database, here and in the master database
// reached through the link MASTER: KORVU_VEN.PKG_ITEM_PEDIDO_LOTE (an item's shipped quantities
// from its boxes; a box's reception consistency), KORVU.PKG_RPL (the replication mode of the
// session) and KORVU_MAT.COMPOSICAO_VIRTUAL (a material listed by its parts).
#include "platform/core/Exception.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// The tables of one side: the local schemas or the master database's copies in the main file.
QString expedicaoTabela(bool master, const char* schema, const char* tabela)
{
    return master ? QStringLiteral("main.MASTER_%1_%2").arg(QLatin1String(schema), QLatin1String(tabela))
                  : QStringLiteral("%1.%2").arg(QLatin1String(schema), QLatin1String(tabela));
}

// ATUALIZA_ITEM_PEDIDO(sequencial_item_pedido): the item's shipped quantity and weight are the
// sums over its boxes; its quantity to invoice follows the shipped quantity.
template <bool Master>
QVariant expedicaoAtualizaItem(TEngine* db, const QVariantList& a)
{
    const QString lote = expedicaoTabela(Master, "KORVU_VEN", "ITEM_PEDIDO_LOTE");
    ExecStatement(db,
                  QStringLiteral("UPDATE %1 SET"
                                 " QUANTIDADE_EXPEDIDO = (SELECT IFNULL(SUM(QUANTIDADE), 0) FROM %2 L WHERE L.SEQUENCIAL_ITEM_PEDIDO = ?1),"
                                 " QUANTIDADE_PESO = (SELECT IFNULL(SUM(PESO), 0) FROM %2 L WHERE L.SEQUENCIAL_ITEM_PEDIDO = ?1),"
                                 " QUANTIDADE_FATURAR = (SELECT IFNULL(SUM(QUANTIDADE), 0) FROM %2 L WHERE L.SEQUENCIAL_ITEM_PEDIDO = ?1)"
                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = ?1")
                      .arg(expedicaoTabela(Master, "KORVU_VEN", "ITEM_PEDIDO"), lote),
                  {a.value(0)});
    return {};
}

// ATUALIZA_CONSIST_ITEM_RECEPCAO(id_item_pedido_lote): the box must exist on this side; the
// consistency rows of its reception are kept by the reception itself.
template <bool Master>
QVariant expedicaoAtualizaConsistencia(TEngine* db, const QVariantList& a)
{
    const QVariant existe = QueryValue(
        db, QStringLiteral("SELECT 1 FROM %1 WHERE ID_ITEM_PEDIDO_LOTE = ?1").arg(expedicaoTabela(Master, "KORVU_VEN", "ITEM_PEDIDO_LOTE")),
        {a.value(0)});
    if (existe.isNull())
        throw Exception(QStringLiteral("ORA-20001: caixa %1 não encontrada").arg(a.value(0).toLongLong()));
    return {};
}

template <bool Master>
QVariant expedicaoLigaReplicacao(TEngine* db, const QVariantList&)
{
    (Master ? Session(db).replicacaoMaster : Session(db).replicacao) = true;
    return {};
}
template <bool Master>
QVariant expedicaoDesligaReplicacao(TEngine* db, const QVariantList&)
{
    (Master ? Session(db).replicacaoMaster : Session(db).replicacao) = false;
    return {};
}
template <bool Master>
QVariant expedicaoEmReplicacao(TEngine* db, const QVariantList&)
{
    return (Master ? Session(db).replicacaoMaster : Session(db).replicacao) ? 1 : 0;
}

// COMPOSICAO_VIRTUAL(codigo_material): 1 when the material is a virtual composition.
template <bool Master>
QVariant expedicaoComposicaoVirtual(TEngine* db, const QVariantList& a)
{
    const QVariant v = QueryValue(
        db, QStringLiteral("SELECT COMPOSICAO_VIRTUAL FROM %1 WHERE CODIGO_MATERIAL = ?1").arg(expedicaoTabela(Master, "KORVU_MAT", "MATERIAL")),
        {a.value(0)});
    return v.toInt() == 1 ? 1 : 0;
}

template <bool Master>
void expedicaoRegistra(TEngine* db)
{
    const QString p = Master ? QStringLiteral("MASTER_") : QString();
    DefineRoutine(db, p + QStringLiteral("KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO"), 1, expedicaoAtualizaItem<Master>);
    DefineRoutine(db, p + QStringLiteral("KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO"), 1,
                  expedicaoAtualizaConsistencia<Master>);
    DefineRoutine(db, p + QStringLiteral("KORVU.PKG_RPL.ENABLE_REPLICATION_MODE"), 0, expedicaoLigaReplicacao<Master>);
    DefineRoutine(db, p + QStringLiteral("KORVU.PKG_RPL.DISABLE_REPLICATION_MODE"), 0, expedicaoDesligaReplicacao<Master>);
    DefineRoutine(db, p + QStringLiteral("KORVU.PKG_RPL.IS_REPLICATION_MODE"), 0, expedicaoEmReplicacao<Master>);
    DefineRoutine(db, p + QStringLiteral("KORVU_MAT.COMPOSICAO_VIRTUAL"), 1, expedicaoComposicaoVirtual<Master>);
}

}  // namespace

void RegisterPkgExpedicao(TEngine* db)
{
    expedicaoRegistra<false>(db);
    expedicaoRegistra<true>(db);
}

}  // namespace suitedb
