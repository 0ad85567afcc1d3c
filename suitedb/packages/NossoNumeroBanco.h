#pragma once

// The nosso número a bank assigns its payee's boletos, built from the account's sequence number
// in the bank's own format: the agreement (convênio) before it at Banco do Brasil, the
// registration and issuer digits at Caixa, year and byte of generation at Sicredi, the
// document code with its two digits of a boleto without registration at HSBC, and for every
// other bank the number in the digits its rules read. The same text goes to the printed
// boleto, the barcode, the collection file and the registration service.

#include <QDate>
#include <QString>

namespace suitedb {

struct TDadosNossoNumero {
    int Banco = 0;                 // the bank code of the title (107 and 741 are Bradesco's)
    QString BancoCorrespondente;   // the title's correspondent bank, empty when none
    QString Convenio;              // CODIGO_EMPRESA_BANCO of the account (Banco do Brasil)
    QString Prefixo;               // PREFIXO_BOLETO of the account (Sicredi's byte of generation)
    QString CodigoCedente;         // the payee code (HSBC without registration)
    int CobrancaRegistrada = 1;    // the collection species' (Caixa, HSBC)
    int TipoIdentificador = 4;     // the species' boleto identifier (HSBC without registration)
    QDate Emissao;                 // the title's issue date, else the server's (Sicredi's year)
    QDate Vencimento;              // the title's due date (HSBC without registration, identifier 4)
};

// The digits of the sequence the bank's format has room for (0: no limit of its own).
int LarguraSequenciaNossoNumero(const TDadosNossoNumero& d);

// The nosso número of sequence number `sequencia`. Throws Exception when the account's data do
// not make one (a Banco do Brasil agreement of another length); the caller checks the width.
QString MontaNossoNumero(const TDadosNossoNumero& d, qint64 sequencia);

}  // namespace suitedb
