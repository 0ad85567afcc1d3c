#pragma once

#include <QString>
#include <QVariant>

class TEngine;

namespace suitedb {

// One inconsistency found by the accounting integration.
struct InconsistenciaContabil {
    QVariant CodigoEmpresa;
    QVariant Data;  // ISO date text or QDate
    QString Chave;
    QString Especie;
    QString Documento;
    QString DescricaoErro;
};

// Registers an inconsistency of this connection's session (the accounting routines call it,
// or the SQL routine KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(empresa,
// data, chave, especie, documento, descricao)); grava_inconsistencia writes them out.
void RegistraInconsistenciaContabil(TEngine* db, const InconsistenciaContabil& inconsistencia);
int InconsistenciasPendentes(TEngine* db);

void RegisterPkgInconsistenciaContabil(TEngine* db);

}  // namespace suitedb
