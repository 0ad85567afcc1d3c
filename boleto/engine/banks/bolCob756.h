/*
 * Declares the bank rules for Sicoob boletos, which callers reach through the base class; the
 * weighted digit stays private, behind the override that pads the title's fields for it.
 */
#pragma once

#include "boleto/engine/TBolRegrasBanco.h"

// Sicoob.
class TBolBanco756 : public TBolRegrasBanco {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const override;
    // The texts come back through the references, and each one is overwritten whatever it held
    // before.
    void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
    bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const override;

private:
    // Weights 3, 1, 9, 7 from the left over agency (4), payee code with digit (10) and nosso número (7).
    static QString CalcularDigitoSicoob(QStringView Agencia, QStringView CodigoCedenteComDigito,
                                        QStringView NossoNumero);
};
