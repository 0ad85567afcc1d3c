#pragma once

#include "platform/core/Exception.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class TBolCobranca;
class TBolCedente;
class TBolTitulo;

// Raised by an operation a bank's rule class does not offer; the dispatch turns it into the
// engine's message for the caller.
class EBolOperacaoIndisponivel : public Exception {
public:
    EBolOperacaoIndisponivel() : Exception(QStringLiteral("Operação não disponível para o banco")) {}
};

// The rules of one bank (class TBolBanco + three-digit code). Rule classes keep no state: every
// answer comes from the arguments, so one shared instance per bank serves every call.
// A bank overrides the operations it offers; the others raise EBolOperacaoIndisponivel.
class TBolRegrasBanco {
public:
    virtual ~TBolRegrasBanco() = default;

    virtual QString GetNomeBanco() const;
    virtual QString CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const;
    // The barcode's free field, 25 characters.
    virtual QString GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const;
    // The texts of five boxes of the printed boleto; a text the bank does not set keeps its value.
    virtual void FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                QString& ANossoNumero, QString& ACarteira,
                                QString& AEspecieDocumento, QString& AUsoBanco) const;
    // True when the bank wrote the remittance lines.
    virtual bool GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const;
    // True when the bank read the return file.
    virtual bool LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const;

protected:
    // X[n]: zero-filled on the left to n characters, the last n kept.
    static QString Zeros(QStringView X, int n);
    // X[n, blank]: blank-filled on the left.
    static QString Brancos(QStringView X, int n);
    // X[n, left]: the first n characters, blank-filled on the right.
    static QString Esquerda(QStringView X, int n);
    // X[n, left, zero]: the first n characters, zero-filled on the right.
    static QString EsquerdaZeros(QStringView X, int n);
    // Width of the payee code in printed texts: 7, or its length when longer.
    static int LarguraCedente(const TBolCedente& Cedente);
    // Last two digits of the current year (from the engine's clock).
    static QString AnoAtual2();
    // UsoBanco[7] when UsoBanco holds more than blanks; otherwise AUsoBanco keeps its value.
    static void UsoBanco7SeInformado(const QString& UsoBanco, QString& AUsoBanco);

    // The collection-file refusals of banks without collection files.
    [[noreturn]] static void RemessaIndisponivel(const QString& Codigo, const QString& Nome);
    [[noreturn]] static void RetornoIndisponivel(const QString& Codigo, const QString& Nome);
    // The return refusal of the banks whose message speaks of a remittance file.
    [[noreturn]] static void RetornoIndisponivelTextoRemessa(const QString& Codigo, const QString& Nome);
};
