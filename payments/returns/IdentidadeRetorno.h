#pragma once
// What a return file says of itself before any of its records is read: that it is a return of
// its layout (not the remittance that was sent to the bank), and whose it is (the company's CNPJ,
// its code at the bank, the agency, the account and the agreement, where the layout carries
// them), against the accounts the database holds at the bank. Every reader runs this one check,
// with its layout's description; a file it refuses changes nothing and shows nothing.

#include "payments/remittance/CampoRemessa.h"

#include <QList>
#include <QString>

namespace Retorno {

class TArquivoRetorno;

// An account of the bank as the database holds it (KORVU_FIN.CONTA_CORRENTE).
struct TContaRetorno {
    qint64 Sequencial = 0;
    QString Nome;         // the account's name
    QString NomeEmpresa;  // the company's
    QString Cnpj;
    QString Agencia;
    QString DigitoAgencia;
    QString Conta;
    QString DigitoConta;
    QString Identificacao;  // the company's code at the bank
    QString Convenio;       // the payment agreement
};

// A field that names the company (its CNPJ, its code at the bank) or its account.
struct TCampoIdentidade {
    const char* Nome;      // as the messages name it: "CNPJ", "agência", "conta", "convênio"
    bool Empresa;          // names the company; else the account
    TCampoArquivo Campo;
    // What the account gives for it; empty: the account has none, and the field is not compared.
    QString (*Esperado)(const TContaRetorno&);
    // Whether the file's text is the account's, where more than one form of it is written; null:
    // the same as Esperado's (its digits as the same number, or the same text).
    bool (*Confere)(const QString& doArquivo, const TContaRetorno&) = nullptr;
};

struct TIdentidadeLeiaute {
    QString Nome;           // the layout, in the messages ("CNAB 240", "Pag-For 500")
    TCampoArquivo Tipo;     // of the first record: remittance or return
    QString Remessa;        // what a remittance holds there
    QString Retorno;        // what a return holds there; empty: anything but the remittance's mark
    int TamanhoRemessa = 0; // the remittance's records, when not of the return's length (Unibanco: 320)
    // Where the fields of the company are read: the first record, or the first of a type
    // (TipoIdentificacao at CampoTipoIdentificacao) when the layout carries them in its details.
    TCampoArquivo CampoTipoIdentificacao;
    QString TipoIdentificacao;
    QList<TCampoIdentidade> Campos;
};

// The accounts of the bank that a file is the return of.
struct TIdentificacaoArquivo {
    QList<TContaRetorno> Contas;
    QString Descricao;  // the company and account as the file names them ("CNPJ ..., agência ..., conta ...")
    bool Conta(qint64 sequencial) const;
};

// Refuses a file that is not a return of the layout, saying what it is (a remittance). A file
// without records, or whose first record is of another length than the layout's (`tamanho`) and
// its remittance's, passes: the frame's check says what is wrong with it.
void ConfereTipoArquivo(const TArquivoRetorno& arquivo, const TIdentidadeLeiaute& identidade, int tamanho);

// The accounts of the bank (three digits, in the messages) whose company and account are those
// the file names; throws Exception naming both when none is: another company's return, or
// another account's. A layout that names neither gives every account of the bank.
TIdentificacaoArquivo IdentificaArquivo(const TArquivoRetorno& arquivo, const TIdentidadeLeiaute& identidade, const QString& banco,
                                        const QList<TContaRetorno>& contas);

// The accounts the database holds at the bank that pay electronically (payment parameters or a
// payment of their own), as the identification reads them; an account without a CNPJ of its own
// has its company's.
QList<TContaRetorno> ContasDoBanco(int banco);

// The layouts' descriptions. CNAB 240: 143 "1" a remittance, "2" a return; the company's CNPJ at
// 19-32, its agency at 53-57 and account at 59-70, and the agreement where the bank's writer
// puts one (`convenio`, its field and what the account gives; none for Itaú and Banco Real).
TIdentidadeLeiaute IdentidadeCnab240(const QList<TCampoIdentidade>& convenio = {});
TIdentidadeLeiaute IdentidadePagfor();
TIdentidadeLeiaute IdentidadeSafra();
TIdentidadeLeiaute IdentidadeUnibanco();
// The agreements of the CNAB 240 writers at 33-52: the whole code (Bradesco); the whole code or
// its first nine digits, as the generic writer and Banco do Brasil's write it (one reader serves
// both); Santander's bank, agency and company code; HSBC's company code at 33-38; and HSBC's
// account at 59-70, which takes all but the last of the account's check characters.
TCampoIdentidade ConvenioPagamento();
TCampoIdentidade ConvenioCnab240();
TCampoIdentidade ConvenioSantander();
TCampoIdentidade IdentificacaoHsbc();
TIdentidadeLeiaute IdentidadeHsbc();

}  // namespace Retorno
