/*
 * Declares one bank's set of rules, to be called through TBolRegrasBanco. The class has no fields
 * of its own and its methods are const, so results come from the arguments.
 */
#pragma once

#include "boleto/engine/TBolRegrasBanco.h"

// Banco Indusval - Voiter.
class TBolBanco653 : public TBolRegrasBanco {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const override;
    // The title is read-only; results come back through the five string references.
    void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
    bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const override;
};
