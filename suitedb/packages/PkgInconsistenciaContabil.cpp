// KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies that the accounting integration
// found in this session. The accounting routines register each one as they find it (kept per
// connection); grava_inconsistencia writes them to KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO, the
// connection's own table, where the module lists them, and zera_inconsistencia forgets them.
#include "suitedb/packages/PkgInconsistenciaContabil.h"

#include "suitedb/packages/Packages.h"

#include <QHash>
#include <QList>

namespace suitedb {

namespace {

QHash<TEngine*, QList<InconsistenciaContabil>>& pendentes()
{
    static QHash<TEngine*, QList<InconsistenciaContabil>> lists;
    return lists;
}

QVariant registra(TEngine* db, const QVariantList& a)
{
    InconsistenciaContabil i;
    i.CodigoEmpresa = a.value(0);
    i.Data = a.value(1);
    i.Chave = a.value(2).toString();
    i.Especie = a.value(3).toString();
    i.Documento = a.value(4).toString();
    i.DescricaoErro = a.value(5).toString();
    RegistraInconsistenciaContabil(db, i);
    return {};
}

QVariant grava(TEngine* db, const QVariantList&)
{
    // Forgotten only once all are written: a failed insert keeps them for the next try.
    const QList<InconsistenciaContabil> rows = pendentes().value(db);
    for (const InconsistenciaContabil& i : rows)
        ExecStatement(db,
                      QStringLiteral("INSERT INTO temp.INCONSISTENCIA_CONTABILIZACAO "
                                     "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {i.CodigoEmpresa, i.Data, i.Chave, i.Especie, i.Documento, i.DescricaoErro});
    pendentes().remove(db);
    return {};
}

QVariant zera(TEngine* db, const QVariantList&)
{
    pendentes().remove(db);
    return {};
}

}  // namespace

void RegistraInconsistenciaContabil(TEngine* db, const InconsistenciaContabil& inconsistencia)
{
    pendentes()[db].append(inconsistencia);
}

int InconsistenciasPendentes(TEngine* db) { return int(pendentes().value(db).size()); }

void RegisterPkgInconsistenciaContabil(TEngine* db)
{
    // A new connection may reuse the address of a closed one: it starts with nothing pending.
    pendentes().remove(db);
    DefineRoutine(db, QStringLiteral("KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"), 6, registra);
    DefineRoutine(db, QStringLiteral("KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, grava);
    DefineRoutine(db, QStringLiteral("KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, zera);
}

}  // namespace suitedb
