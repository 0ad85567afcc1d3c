#pragma once

#include "boleto/engine/TBolRegrasBanco.h"

// Banestes: two-digit nosso número check digit and the ASBACE key.
class TBolBanco021 : public TBolRegrasBanco {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const override;
    void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
    bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const override;

private:
    // The two digits that close the ASBACE key (positions 24-25 of the free field).
    static QString DuploDigitoAsbace(QStringView Chave);
};
