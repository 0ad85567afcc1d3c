#pragma once

#include "boleto/engine/TBolRegrasBanco.h"

// Caixa Econômica Federal: 17-digit nosso número, payee code of 6 digits plus check digit or 7.
class TBolBanco104 : public TBolRegrasBanco {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const override;
    void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
    bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const override;
};
