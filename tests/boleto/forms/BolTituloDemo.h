#pragma once

// Demo titles a user could have typed, one per boleto form, and the readers of the written page
// (poppler for the text, zbar for the barcode and the QR code).

#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/TBolTitulo.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace BolDemo {

// CRC-16/CCITT-FALSE of a BR Code, as its field 63 carries it (four hexadecimal digits).
QString CrcPix(const QByteArray& payload);
// A PIX "copia e cola" text of a charge with due date, its CRC right.
QString TextoPix();

// Payee Distribuidora Korvu (CNPJ 11.222.333/0001-81), payer João (CPF 529.982.247-25), due
// 2026-12-30, 1.234,56 with a discount of 10,00 and two instruction lines of its own.
void PreencherComum(TBolTitulo& t);
// Bradesco 237, registered, with a PIX QR code.
std::unique_ptr<TBolTitulo> Titulo237();
// HSBC 399 without registration.
std::unique_ptr<TBolTitulo> Titulo399SemRegistro();
// Banestes 021.
std::unique_ptr<TBolTitulo> Titulo021();
// Caixa 104.
std::unique_ptr<TBolTitulo> Titulo104();

// The engine's clock at 2026-12-16 for as long as it lives.
class Hoje {
public:
    Hoje() { BolDefinirRelogio([] { return QDate(2026, 12, 16); }); }
    ~Hoje() { BolDefinirRelogio({}); }
};

// A fresh folder for the test's PDFs, named by BOLETO_PDF_DIR while it lives.
class PastaPdf {
public:
    PastaPdf();
    ~PastaPdf();
    QString Caminho() const { return caminho_; }

private:
    QString caminho_;
};

// The symbols zbar reads on a page of the PDF rasterised at 300 dpi, as "TYPE:data" lines
// ("I2/5:...", "QR-Code:...").
QStringList LerSimbolos(const QString& pdf, int pagina = 1);
// Text of the PDF (pdftotext -layout), every page or one.
QString TextoPdf(const QString& pdf, int pagina = 0);
int PaginasPdf(const QString& pdf);
// Keeps a picture of the page for review under the build tree and returns its path.
QString GuardarImagem(const QString& pdf, const QString& nome, int pagina = 1);

}  // namespace BolDemo
