#pragma once
// Reading a bank's return file: fixed-width records, one per line (CR LF or LF), Windows-1252
// bytes, positions 1-based as the banks' manuals number them. A field that runs past the end
// of a short line is cut there, and one that lies wholly beyond it is empty; nothing here
// fails on a line's contents.

#include "payments/remittance/CampoRemessa.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <vector>

namespace Retorno {

// A return layout's field by its first and last positions, as the banks' tables give them.
constexpr TCampoArquivo Pos(int de, int ate) { return TCampoArquivo::Posicoes(de, ate); }

// One record of the file with its line number (1-based).
class TRegistroRetorno {
public:
    TRegistroRetorno(QString texto, int linha) : texto_(std::move(texto)), linha_(linha) {}
    // A field of the layout's table; what lies beyond the line's end is missing.
    QString Campo(const TCampoArquivo& campo) const { return campo.Definido() ? campo.Em(texto_) : QString(); }
    QString Aparado(const TCampoArquivo& campo) const { return Campo(campo).trimmed(); }
    // Positions de..ate, inclusive, as the banks' tables number them.
    QString Campo(int de, int ate) const { return Campo(TCampoArquivo::Posicoes(de, ate)); }
    QString Aparado(int de, int ate) const { return Campo(de, ate).trimmed(); }
    // One position ("" beyond the end).
    QString Posicao(int p) const { return Campo(p, p); }
    // Whether the line reaches the end of the field (a line cut short leaves it incomplete).
    bool Completo(const TCampoArquivo& campo) const { return campo.Definido() && texto_.size() >= campo.Ate(); }
    const QString& Texto() const { return texto_; }
    int Linha() const { return linha_; }

private:
    QString texto_;
    int linha_;
};

// The whole file in memory, read once. Every return reader reads through here, so what a file
// must be to be read at all is said once: a regular file of a sound size (LeArquivoRegular),
// text without control characters. Blank lines at its end, and the end-of-file mark (Ctrl+Z)
// some systems write, are no records and are left out.
class TArquivoRetorno {
public:
    // Throws Exception with the reason (the file system's, or what the file is) when the file
    // cannot be read as a return file.
    static TArquivoRetorno Le(const QString& caminho);
    // From the file's bytes (tests, benchmarks); throws Exception on a control character.
    static TArquivoRetorno DeBytes(const QByteArray& conteudo);

    int QuantidadeLinhas() const { return int(linhas_.size()); }
    const TRegistroRetorno& Registro(int indice) const { return linhas_[size_t(indice)]; }

private:
    std::vector<TRegistroRetorno> linhas_;
};

// How a two-digit year becomes a year.
enum class TRegraAno {
    Janela50,   // within the hundred years that begin 50 years before the current year
    Seculo21,   // 20YY
    Corte69,    // 19YY above 69, 20YY otherwise
};
int AnoCompleto(int doisDigitos, TRegraAno regra, int anoAtual);

// Dates of the files, from a field's trimmed text; an invalid date (zeros, blanks, letters, a day
// that does not exist) is null.
QDate DataDDMMAAAA(const QString& texto);
QDate DataAAAAMMDD(const QString& texto);
QDate DataDDMMAA(QStringView texto, TRegraAno regra, int anoAtual);
QDate DataAAMMDD(QStringView texto, TRegraAno regra, int anoAtual);

}  // namespace Retorno
