#pragma once

#include "boleto/engine/BolTipos.h"
#include "boleto/engine/TBolTituloList.h"

#include <QDate>
#include <QObject>
#include <QString>

// The collection component: carries titles to and from collection files.
class TBolCobranca : public QObject {
    Q_OBJECT
public:
    explicit TBolCobranca(QObject* AOwner = nullptr) : QObject(AOwner) {}

    QString NomeArquivo;
    qint32 NumeroArquivo = 0;
    QDate DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TBolTituloList Titulos;
};
