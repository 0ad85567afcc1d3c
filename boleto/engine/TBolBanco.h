#pragma once

#include <QString>

// The bank of an account, known by its three-digit code.
class TBolBanco {
public:
    TBolBanco() = default;
    TBolBanco(const TBolBanco&) = delete;
    TBolBanco& operator=(const TBolBanco&) = delete;

    void Assign(const TBolBanco& Source) { SetCodigo(Source.Codigo()); }

    const QString& Codigo() const { return Codigo_; }
    // Zero-filled to three characters (the last three kept); "000" clears the code.
    void SetCodigo(const QString& Value);
    // Check digit of the code (modulo 11, weights up to 9); empty without a code.
    QString Digito() const;
    // The bank's name from its rule class; raises when the engine has none.
    QString Nome() const;

private:
    QString Codigo_;
};
