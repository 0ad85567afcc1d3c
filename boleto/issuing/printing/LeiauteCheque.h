#pragma once

// A bank's cheque layout as the cheque printing reads it from the bank row (KORVU_FIN.BANCO),
// and the front of one cheque printed with it. The cheque form prints its cheques through these;
// the bank register previews a cheque through the same two, on the row being edited.

#include <QDate>
#include <QString>

class TDataSet;
class TExtenso;
class TRDprint;

struct LeiauteCheque {
    int linhas = 0, largura = 0, cheques = 1;  // a page: linhas lines, largura x cheques columns
    bool oitavos = false;                      // the printer's eighth-of-an-inch line spacing
    int linhaValor = 0, colunaValor = 0, linhaExtenso1 = 0, colunaExtenso1 = 0, linhaExtenso2 = 0, colunaExtenso2 = 0;
    int linhaNominal = 0, colunaNominal = 0, linhaData = 0, colunaData = 0, linhaAno = 0, colunaAno = 0;
};

// The layout of the bank row that is current in banco (any dataset with the bank row's columns).
// A layout without lines or width is refused, naming the bank.
LeiauteCheque LeiauteChequeDaLinha(const TDataSet& banco, int codigoBanco);
// The stored layout of a bank; a bank that does not exist is refused.
LeiauteCheque LeiauteChequeDoBanco(int codigoBanco);

// The printer's page for the layout: its lines, its columns (every cheque across the sheet) and
// the line spacing.
void ConfiguraPaginaCheque(TRDprint& impressora, const LeiauteCheque& leiaute);

struct FrenteCheque {
    double Valor = 0;
    QString Nominal;
    QDate Data;
    QString Cidade;
    bool ValorAntesDoExtenso = false;  // the company's choice: the amount leads the words
};

// Prints the front of a cheque in place `posicao` across the sheet (0, 1, ...): the amount in
// figures in parentheses, the two lines of the amount in words filled out with "*", the payee,
// the city with the day and the month, and the year with four digits, each at its line and at
// its column plus the cheque's width times the place.
void ImprimeFrenteCheque(TRDprint& impressora, const LeiauteCheque& leiaute, int posicao, const FrenteCheque& cheque,
                         TExtenso& extenso);
