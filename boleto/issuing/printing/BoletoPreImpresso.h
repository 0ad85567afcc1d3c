#pragma once

// The common run of the boletos printed on a bank's pre-printed continuous form: one boleto per
// page, the running boleto number from the first row's NUMERO_PRIMEIRO_BOLETO, and the titles
// numbered and marked printed ('I') once the printer has taken the job.

#include <QString>
#include <functional>

class TDataSet;
class TRDprint;

struct LeiauteBoletoPreImpresso {
    // Printer set-up before Abrir (nothing for a form that keeps the host's set-up).
    std::function<void(TRDprint&)> Configura;
    // The variable fields of the current row; numero is the running boleto number.
    std::function<void(TRDprint&, const TDataSet&, double numero)> Imprime;
};

void ImprimeBoletosPreImpressos(TDataSet& titulos, TRDprint& impressora, const LeiauteBoletoPreImpresso& leiaute);

// Value texts of the forms.
QString TextoNumero(double valor);        // "1.234,56"
QString TextoMoeda(double valor);         // "R$ 1.234,56"
QString TextoNumeroBoleto(double numero); // "12.345"
// A CPF or CNPJ by its digits: "529.982.247-25", "11.222.333/0001-81"; any other text as it is.
QString TextoDocumento(const QString& numero);

// The invoice note of a title ("Nota Fiscal: 123/124"), when the configuration names a cooperative;
// empty otherwise.
QString NotaFiscalBoleto(const TDataSet& titulos);
// Prints the note on two lines at column 1: characters 1-55 and the 111 from the 56th.
void ImprimeNotaFiscalBoleto(TRDprint& rd, int linha, const QString& nota);
