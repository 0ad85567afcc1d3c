#pragma once

#include "boleto/engine/forms/BolTextosBoleto.h"
#include "platform/report/TQuickRep.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <span>

class TQRBarcode;
class TQRLabel;
class TQRMemo;
class TQRQrCode;

// The printed barcode (FEBRABAN): a narrow module of 1/100 inch, wide elements of three, 13 mm high.
inline constexpr double kModuloCodigoBarrasMm = 0.254;
inline constexpr double kAlturaCodigoBarrasMm = 13.0;

// One designed element of a boleto section, in pixels of a 96-dpi page relative to its band.
// Kinds: 'L' label, 'M' memo, 'G' bank logo, 'Q' QR code, 'B' barcode.
struct TBolElemento {
    const char* Nome;
    char Tipo;
    int X, Y, Largura, Altura;
    int Fonte;  // points
    bool Negrito;
    char Alinhamento;   // 'l', 'r', 'c'
    const char* Texto;  // designed text (UTF-8); nullptr: filled from the title
};

// A one-pixel rule of a section's grid; a dotted one is a cut line.
struct TBolRegua {
    int X, Y, Comprimento;
    bool Vertical;
    bool Pontilhada;
};

struct TBolLayoutSecao {
    const char* Banda;
    int Altura;  // pixels
    std::span<const TBolElemento> Elementos;
    std::span<const TBolRegua> Reguas;
};

// One table from runs of tables, in order: a form takes the runs it shares with the others and
// adds its own between them.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> BolJuntar(const std::array<T, N>&... Partes)
{
    std::array<T, (N + ...)> tabela{};
    auto destino = tabela.begin();
    ((destino = std::copy(Partes.begin(), Partes.end(), destino)), ...);
    return tabela;
}

// A bank logo of the standard form: where it stands in one section, and how it fills its box.
struct TBolLogoPosicao {
    int X, Y, Largura, Altura;
    char Modo;  // 's' stretched, 'n' natural size, 'a' the picture's own size
};

// Base of the four boleto forms: an A4 band report of four sections built from its layout
// tables. Filling (BolPrepararTextos) computes the texts; Preencher only places them.
// The sections never split: one that does not fit the rest of the page starts a new page, so
// with every section on, the compensation sheet prints whole at the top of a second page.
class TBolFormulario : public TQuickRep {
public:
    TBolFormulario(TBolModeloBoleto Modelo, const std::array<TBolLayoutSecao, BolNumeroSecoes>& Layout);
    ~TBolFormulario() override;

    TBolModeloBoleto Modelo() const { return modelo_; }
    TQRBand* Secao(TBolSecao s) const { return bandas_[s]; }
    TQRBand* QRBandComprovanteEntrega = nullptr;
    TQRBand* QRSubDetail1 = nullptr;
    TQRBand* QRFichaRegistro = nullptr;
    TQRBand* bandDetalhe = nullptr;

    // The control of that name in any section (names do not repeat across sections).
    TQRPrintable* Controle(const QString& Nome) const;
    TQRLabel* Rotulo(const QString& Nome) const;
    TQRMemo* Memo(const QString& Nome) const;
    // The printed text of a label or memo; empty for a control the form lacks.
    QString Texto(const QString& Nome) const;

    // Places the computed texts; enables the optional sections.
    void Preencher(const TBolTextosBoleto& Textos);
    // The instruction lines of the payer's receipt, as printed.
    QStringList Instrucoes() const;
    const QString& CodigoBarras() const { return codigoBarras_; }

    // Draws the barcode of the filled title on the compensation sheet before it prints.
    void bandDetalheBeforePrint(TQRBand* Sender, bool& PrintBand);

protected:
    // The standard form puts each bank's logo at its own place; the bank-own forms have theirs
    // in their tables.
    virtual bool PosicaoLogo(const QString& Banco, TBolSecao Secao, TBolLogoPosicao& Posicao) const;

private:
    void Construir(TBolSecao s, const TBolLayoutSecao& layout);
    void Cabecalho(TBolSecao s, const TBolCabecalho& c);
    void Definir(const QString& nome, const QString& texto);
    void Mover(const QString& nome, int x, int y);

    TBolModeloBoleto modelo_;
    std::array<TQRBand*, BolNumeroSecoes> bandas_{};
    QHash<QString, TQRPrintable*> controles_;
    QString codigoBarras_;
};

// Suffix of a section's element names: "Entrega", "", "2", "3".
QString BolSufixo(TBolSecao s);
