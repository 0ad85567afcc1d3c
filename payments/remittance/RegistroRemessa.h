#pragma once
// One fixed-width record of a bank file (240, 400, 500, 320, 600, 100 positions...), assembled
// field by field at its positions. A field that does not start where the previous one ended,
// or whose text does not fill its positions exactly, stops the writing with a message naming
// the record and the positions, so a file never carries a shifted or over-long line.
#include "payments/remittance/CampoRemessa.h"

#include <QString>

// What a record is called in its messages. The words of a detail record carry its numbers; they
// are put together only when a message needs them, not for every record written.
class TDescricaoRegistro {
public:
    TDescricaoRegistro(QString texto) : modelo_(std::move(texto)) {}  // NOLINT: a plain text converts
    // The model's %1 is texto; %2 and %3 are the numbers (as many as the model has).
    TDescricaoRegistro(QString modelo, QString texto) : modelo_(std::move(modelo)), texto_(std::move(texto)), argumentos_(1) {}
    TDescricaoRegistro(QString modelo, QString texto, qint64 a, qint64 b)
        : modelo_(std::move(modelo)), texto_(std::move(texto)), a_(a), b_(b), argumentos_(3) {}
    QString Texto() const;

private:
    QString modelo_;
    QString texto_;
    qint64 a_ = 0;
    qint64 b_ = 0;
    int argumentos_ = 0;
};

class TRegistroRemessa {
public:
    TRegistroRemessa(TDescricaoRegistro descricao, int largura);
    // Appends the text of positions de..ate (1-based, inclusive).
    TRegistroRemessa& Campo(int de, int ate, const QString& texto, const char* nome = nullptr)
    {
        return Campo(de, ate, QStringView(texto), nome);
    }
    TRegistroRemessa& Campo(int de, int ate, QStringView texto, const char* nome = nullptr);
    // The same, at a field of a layout table.
    TRegistroRemessa& Campo(const TCampoArquivo& campo, const QString& texto, const char* nome = nullptr)
    {
        return Campo(campo.Posicao, campo.Ate(), texto, nome);
    }
    // The fills of Remessa written straight at positions de..ate, the field's width being theirs:
    // the same record and the same refusals as Campo(de, ate, Fill(..., width)), without making
    // the field's text first.
    TRegistroRemessa& Brancos(int de, int ate, const char* nome = nullptr);
    TRegistroRemessa& Zeros(int de, int ate, const char* nome = nullptr);
    TRegistroRemessa& Z(int de, int ate, const QString& texto, const char* nome = nullptr) { return Z(de, ate, QStringView(texto), nome); }
    TRegistroRemessa& Z(int de, int ate, QStringView texto, const char* nome = nullptr);
    // Z of the text's digits 0-9 alone (Z(de, ate, Remessa::Digitos(texto))), without making them a text.
    TRegistroRemessa& ZDigitos(int de, int ate, const QString& texto, const char* nome = nullptr);
    TRegistroRemessa& B(int de, int ate, const QString& texto, const char* nome = nullptr);
    TRegistroRemessa& Nome(int de, int ate, const QString& texto, const char* nome = nullptr);
    TRegistroRemessa& Centavos(int de, int ate, const Currency& valor, const char* nome = nullptr);
    TRegistroRemessa& Centavos(const TCampoArquivo& campo, const Currency& valor, const char* nome = nullptr)
    {
        return Centavos(campo.Posicao, campo.Ate(), valor, nome);
    }
    TRegistroRemessa& Contador(int de, int ate, qint64 numero, const char* nome = nullptr);
    TRegistroRemessa& Data(int de, int ate, const QDate& data, const char* nome = nullptr);  // DDMMYYYY
    TRegistroRemessa& Data(const TCampoArquivo& campo, const QDate& data, const char* nome = nullptr)
    {
        return Data(campo.Posicao, campo.Ate(), data, nome);
    }
    int Posicao() const { return escritos_ + 1; }
    int Largura() const { return largura_; }
    QString Descricao() const { return descricao_.Texto(); }
    // The complete record; throws when it does not have the record's width.
    QString Texto() const;

private:
    // Checks that positions de..ate come next and fit in the record; where they are written.
    // Inline: every field passes here; the refusal is built apart.
    char16_t* Lugar(int de, int ate)
    {
        if (Posicao() != de || ate > largura_) [[unlikely]]
            ForaDoLugar(de, ate);
        return reinterpret_cast<char16_t*>(texto_.data()) + escritos_;
    }
    [[noreturn, gnu::cold, gnu::noinline]] void ForaDoLugar(int de, int ate) const;
    [[noreturn, gnu::cold, gnu::noinline]] void TamanhoErrado(int de, int ate, QStringView texto, const char* nome) const;
    TRegistroRemessa& Preenche(int de, int ate, char16_t c, const char* nome);

    TDescricaoRegistro descricao_;
    int largura_;
    QString texto_;     // the record's width, written from the start
    int escritos_ = 0;  // positions written
};
