#pragma once

#include "framework/U_Relatorio_Default.h"

#include <QFont>
#include <QString>
#include <memory>
#include <utility>

class TDataSetSource;
class TQuery;

// The promissory notes ("NOTA PROMISSÓRIA") of the receivables in key list 0 of KORVU.CLAUSULA_IN,
// one per title on a 210.1 × 137.6 mm sheet: the due date in figures and in words, the number,
// the amount in figures and in words, the payee with its CNPJ and place of payment, the issuer
// (the customer) with CPF/CNPJ, identity document and address, the place and date of issue, and
// the titles the note settles (those converted into it). The caller fills the key list, calls
// Abre and previews, prints or writes the report.
class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
public:
    explicit TF_RRelatorioNotaPromissoria(QObject* owner = nullptr);
    ~TF_RRelatorioNotaPromissoria() override;

    TQuery* Q_Relatorio;
    TQuery* Q_Titulos;
    TQRBand* DetailBand1;
    TQRLabel* Linha1ExtensoData;
    TQRLabel* Linha2ExtensoData;
    TQRLabel* Linha1ValorExtenso;
    TQRLabel* Linha2ValorExtenso;
    TQRLabel* QRLabelReferente;

    // Closes and opens Q_Relatorio over key list 0.
    void Abre();
    void DetailBand1BeforePrint(bool& imprime);

private:
    std::unique_ptr<TDataSetSource> fonte_;
    std::unique_ptr<TDataSetSource> fonteTitulos_;
};

// Breaks a text into two lines of the font and widths (mm), as a word-wrapping box would, and
// fills each line with " *" to its end; text beyond the second line is dropped.
std::pair<QString, QString> DuasLinhasComAsteriscos(const QString& texto, const TQRFont& fonte, double largura1Mm, double largura2Mm);

// The due date in words: "quinze dia(s) do mês de Março do ano de dois mil e vinte e cinco".
QString DataPorExtensoNota(int dia, const QString& mes, int ano);
