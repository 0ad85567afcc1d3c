#pragma once
// What a bank rejects in any payment file, checked on a row of the payables query before the
// file is written. A writer says to which family each of its modalities belongs; the family
// says what the bank needs of the row: every row an amount above zero and, when it carries one,
// a barcode or typeable line whose check digits hold; a row paid to a named payee (credit,
// TED, PIX, payment order, boleto) the payee's name and a CNPJ (14 digits) or CPF (11 digits);
// a credit or TED the payee's bank, agency and account; a PIX a key well formed for its type; a
// boleto kept in parts the general check
// digit of the barcode the parts make; a DARF Simples the gross revenue its percentage is worked
// out of; a DOC nothing more: no bank takes one since the clearing ended it in 2024. Each message
// is one inconsistency of the row's payable.
#include <QString>
#include <QStringList>

class TLinhaRemessa;

enum class TFamiliaModalidade {
    Credito,  // credit to a current or savings account
    Ted,      // TED to an account
    Doc,      // DOC: ended in 2024, refused for every bank (MensagemDoc)
    Pix,      // PIX by key or by QR code
    Ordem,    // cheque, payment order, OCT: a named payee without an account
    Boleto,   // boleto of the bank itself or of another bank
    Conta,    // bill or tax paid by its barcode
    Tributo,  // tax without barcode (DARF, GPS, GARE, IPVA, FGTS...)
    DarfSimples,  // the tax without barcode paid as a share of the accumulated gross revenue
};

// The payable as an inconsistency names it: its number, else the payment item's.
QString TituloInconsistencia(const TLinhaRemessa& linha);

// True for the families paid to a payee the bank identifies by name and CNPJ/CPF.
bool PagaFavorecido(TFamiliaModalidade familia);
// True for the families credited to the payee's bank account.
bool PagaEmConta(TFamiliaModalidade familia);

struct TOpcoesInconsistencias {
    // The writer pays a favoured party named on the item (else always the supplier).
    bool UsaFavorecido = true;
    // The writer rebuilds the barcode of a boleto without document value (its check digit its
    // own): the parts of such a boleto are not checked.
    bool RefazCodigoBarrasSemValor = false;
    // The boleto's record carries the beneficiary's CNPJ/CPF; else a boleto needs only the name
    // (the barcode names the beneficiary) and its number is not looked at.
    bool BoletoComInscricao = true;
};

// Who the bank pays: the favoured party named on the item, else the supplier (never one's name
// with the other's number).
struct TFavorecidoRemessa {
    QString Nome;
    QString TipoPessoa;  // "F" natural person
    QString Documento;   // CNPJ/CPF as typed
    bool Favorecido = false;
};
TFavorecidoRemessa FavorecidoRemessa(const TLinhaRemessa& linha, bool usaFavorecido = true);

// Every check of what a bank rejects on a row of the family.
QStringList InconsistenciasDoBanco(const TLinhaRemessa& linha, TFamiliaModalidade familia,
                                   const TOpcoesInconsistencias& opcoes = {});

// A DARF Simples without an accumulated gross revenue above zero: its record carries the tax as
// a percentage of the revenue, which cannot be worked out (sent as 0 % it is a wrong return).
QString MensagemDarfSimplesSemReceita(const TLinhaRemessa& linha);

// A row the writer would send as a DOC. It is refused, never sent as a TED: a TED carries a
// purpose code of its own, and the clerk chooses it (or PIX) on the payable's modality.
QString MensagemDoc(const TLinhaRemessa& linha);

// A payable paid to a named payee is sent for what it owes on the payment date: its modality
// row's value (VALOR_BRUTO) against the amount due by the payables routine, the title's other rows
// on their way to the bank aside (VALOR_DEVIDO). A row typed before the due date and paid late (or
// paid before a discount's end, or after a part was paid) names both amounts, so that the clerk
// updates the row; empty when they agree, for a transfer and for a row without the amount due.
QString ConfereValorDevido(const TLinhaRemessa& linha);

// The pieces of the check above.
// Every row: the amount, and a barcode or typeable line typed on the item.
QStringList InconsistenciasComuns(const TLinhaRemessa& linha);
// A row paid to a named payee: the payee's name, and its CNPJ (14 digits) or CPF (11 digits)
// whatever the configuration says of check digits; a favoured party named without inscription
// is refused, never paid with the supplier's number.
QStringList InconsistenciasFavorecido(const TLinhaRemessa& linha, const TOpcoesInconsistencias& opcoes = {});
// A credit or TED: the payee's bank, agency and account, none of them empty or zeros.
QString ConfereContaFavorecido(const TLinhaRemessa& linha);
// A PIX: the key (CHAVE_PIX) a key of its type (TIPO_CHAVE) by the one check of PIX keys
// (shared/ChavePix.h); empty when it is, or when the row carries none. The shared check asks it
// of a PIX by key; a PIX by QR code pays the code's key.
QString ConfereChavePix(const TLinhaRemessa& linha);

// A boleto's barcode as the modality form stores it in parts (bank, currency 9, check digit,
// due-date factor, document value, free field) against its general check digit; empty when it
// holds or when a part is missing (missing parts have messages of their own), else the message.
QString ConfereCodigoBarrasDasPartes(const TLinhaRemessa& linha);
// A barcode or typeable line typed whole: reduced to its digits and checked by the one rule of
// codes typed (ConfereCodigoBarrasDigitado of shared/Rotinas.h, which the modality form's entry
// asks too): a boleto's (47-digit line: the three field digits and the general digit at position
// 33) or a bill's or tax's (first digit 8, 48-digit line); empty when it holds.
QString ConfereCodigoBarras(const TLinhaRemessa& linha, const QString& codigo);
QString ConfereLinhaDigitavel(const TLinhaRemessa& linha, const QString& linhaDigitavel);
