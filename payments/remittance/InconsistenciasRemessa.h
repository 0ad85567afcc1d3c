#pragma once
// What a bank would reject in any payment file, checked on a row of the payables query before
// the file is written: an amount of zero, a payee without name or with a CNPJ/CPF of the wrong
// length, a favoured party without inscription, a barcode or typeable line whose check digits
// fail. Each message is one inconsistency of the row's payable.
#include <QString>
#include <QStringList>

class TLinhaRemessa;

struct TOpcoesInconsistencias {
    // The writer pays a favoured party named on the item (else always the supplier).
    bool UsaFavorecido = true;
};

// Every row of every writer: the amount, and a barcode or typeable line typed on the item.
QStringList InconsistenciasComuns(const TLinhaRemessa& linha);
// A row paid to a payee the bank identifies by name and inscription (credits, transfers, PIX,
// boletos): the payee's name, and its CNPJ (14 digits) or CPF (11 digits) whatever the
// configuration says of check digits; a favoured party named without inscription is refused,
// never paid with the supplier's number.
QStringList InconsistenciasFavorecido(const TLinhaRemessa& linha, const TOpcoesInconsistencias& opcoes = {});

// A boleto's barcode as the modality form stores it in parts (bank, currency 9, check digit,
// due-date factor, document value, free field) against its general check digit; empty when it
// holds, else the inconsistency message.
QString ConfereCodigoBarrasDasPartes(const TLinhaRemessa& linha);
// A barcode or typeable line typed whole: reduced to its digits, a boleto (47-digit line) or a
// bill or tax (first digit 8, 48-digit line) by its check digits; empty when it holds.
QString ConfereCodigoBarras(const TLinhaRemessa& linha, const QString& codigo);
QString ConfereLinhaDigitavel(const TLinhaRemessa& linha, const QString& linhaDigitavel);
