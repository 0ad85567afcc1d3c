/*
 * Creates a form's query with its database and SQL set, still unopened.
 */
#include "host/forms/ConsultaForm.h"

#include "platform/data/TQuery.h"

TQuery* NovaConsultaForm(QObject* owner, const QString& databaseName, const QString& sql)
{
    auto* q = new TQuery(owner);
    q->DatabaseName = databaseName;
    q->SetSQLText(sql);
    return q;
}
