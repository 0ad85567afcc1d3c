#pragma once

#include <QString>

class QObject;
class TQuery;

// A query of a host form on the host's database component of that name, owned by the form.
TQuery* NovaConsultaForm(QObject* owner, const QString& databaseName, const QString& sql);
