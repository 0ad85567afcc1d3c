#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class TBolTitulo;

// The four boleto forms. The title's bank and its registration flag choose one.
enum TBolModeloBoleto { mbPadrao, mbSemRegistro, mb021, mb104 };

// Sections of a boleto page, top to bottom.
enum TBolSecao { bsEntrega, bsRecibo, bsRegistro, bsFicha };
inline constexpr int BolNumeroSecoes = 4;

// TBoletoSemRegistro for bank 399 without registration, TBoleto104 for 104, TBoleto021 for 021,
// TBoleto for every other title.
TBolModeloBoleto BolEscolherModelo(const TBolTitulo& Titulo);

// Header of one section: the bank's name or logo, its code and the payment-place box.
struct TBolCabecalho {
    QString NomeBanco;          // text of the bank-name label
    double TamanhoNome = 10;    // points
    int TopoNome = -1;          // pixels; -1 keeps the designed top
    bool NomeNaFrente = false;  // the label lies over the logo
    QString Logo;               // bank code whose logo shows; empty: none
    bool LogoNaFrente = false;
    QString NomeSemLogo;        // shown in bold in the logo's place when the logo file is missing
    QString CodigoBanco;        // "237-2"
    QString LegendaLocal;       // caption of the payment-place box
    QString TextoLocal;
    double TamanhoLocal = 8;
};

// Everything a boleto form prints that is computed from the title. Built without any page, so
// that the rules are tested as data; the forms only place these texts.
struct TBolTextosBoleto {
    TBolModeloBoleto Modelo = mbPadrao;
    QString TituloRelatorio;
    bool ComprovanteEntrega = false;  // the delivery receipt prints
    bool FichaRegistro = false;       // the registration sheet prints

    // The five texts the bank's rules may rewrite, and the account's CIP.
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
    QString UsoBanco;
    QString CIP;

    QStringList Instrucoes;
    std::array<TBolCabecalho, BolNumeroSecoes> Cabecalho;
    std::array<QString, BolNumeroSecoes> NomeCedente;
    // Payee address line of each section; empty: the name sits under its caption.
    std::array<QString, BolNumeroSecoes> EnderecoCedente;
    std::array<QString, BolNumeroSecoes> LegendaInstrucoes;
    std::array<QString, BolNumeroSecoes> DataProcessamento;
    std::array<QString, BolNumeroSecoes> EspecieMoeda;
    std::array<QString, BolNumeroSecoes> EspecieImpressa;  // species box of the sheets
    std::array<QString, BolNumeroSecoes> Aceite;

    QString DataVencimento;
    QString DataDocumento;
    QString NumeroDocumento;
    QString Parcela;
    QString ValorDocumento;
    QString CarteiraImpressa;
    QString ValorDescontoAbatimento;  // empty unless above zero
    QString ValorCobrado;
    QString ValorOutrosCreditos;
    bool LegendasOutrosValores = true;  // "(-) Outras Deduções" and "(+) Outros Acréscimos"

    QString CedenteLinha1;  // the payee's address lines of the unregistered form, as stored
    QString CedenteLinha2;
    QString SacadoNome;
    QString SacadoDocumento;
    QString SacadoRua;
    QString SacadoCEP;
    QString CodigoBaixa;
    bool Avalista = false;  // false: the guarantor caption and texts are emptied
    QString AvalistaNome;
    QString AvalistaDocumento;

    bool LinhaDigitavelRecibo = false;  // the payer's receipt shows the typeable line
    QString LinhaDigitavel;
    QString CodigoBarras;  // the 44 digits
    QString ChaveASBACE;   // "CHAVE ASBACE: ..." (bank 021)

    bool QRCode = false;
    QString QRTexto;  // the PIX payload, as the title carries it
};

// Computes the texts of the chosen form for the title, with Hoje as the processing date.
// Raises the engine's messages: an empty or zero nosso número, a bank without rules, a barcode
// that cannot be built. Only bank 021 changes the title (its ASBACE key).
TBolTextosBoleto BolPrepararTextos(TBolTitulo& Titulo, TBolModeloBoleto Modelo, const QDate& Hoje);
