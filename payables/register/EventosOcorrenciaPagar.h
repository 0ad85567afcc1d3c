#pragma once

// The events of a payable (KORVU_FIN.HISTORICO_OCORRENCIA) as the occurrence list of the payable
// detail keeps them: the list's statement and update object, the defaults of a new event, the
// checks before an event is posted and before it is deleted, and what is read of an event's
// type.

#include "payables/register/RegrasOcorrenciaPagar.h"

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class TDataSet;
class TQuery;
class TUpdateSQL;

// The designed statement of Q_HistoricoOcorrencia (parameter sequencial_titulo_pagar).
QString SqlHistoricoOcorrencia();
void MontaUpdateHistoricoOcorrencia(TUpdateSQL& update);

// The occurrence type (null id or unknown: Existe false), with the session user's permission.
struct TTipoOcorrenciaLido {
    TTipoOcorrenciaPagar Tipo;
    bool Permitida = false;
    bool AtualizaTitulo = false;
};
TTipoOcorrenciaLido LeTipoOcorrencia(const QVariant& idOcorrencia);

struct TContextoOcorrenciaPagar {
    // The title's key, for a new event.
    std::function<QVariant()> ChaveTitulo;
    // The field the refusals give the focus back to (the dialog's type edit).
    std::function<QWidget*()> CampoTipo;
};
void LigaEventosOcorrencia(TQuery& historico, const TContextoOcorrenciaPagar& contexto);

void NovaOcorrencia(TDataSet& historico, const QVariant& chaveTitulo);
void VerificaOcorrencia(TDataSet& historico, QWidget* campoTipo);
void VerificaExclusaoOcorrencia(TDataSet& historico);
// The latest DATA_CRIACAO among the title's stored events whose type updates the title.
QDateTime UltimaOcorrenciaAtualizaTitulo(const QVariant& chaveTitulo);
