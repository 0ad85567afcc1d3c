#pragma once

#include "boleto/engine/TBolRegrasBanco.h"

#include <QDate>

// HSBC, registered and unregistered (CNR) collection.
class TBolBanco399 : public TBolRegrasBanco {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const override;
    void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
    bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const override;

public:
    // Day of the year followed by the last digit of the year (the form HSBC's unregistered
    // collection uses for the due date), as a number: 2025-03-10 (day 69) gives 695.
    static int DataJuliano(const QDate& Data);
};
