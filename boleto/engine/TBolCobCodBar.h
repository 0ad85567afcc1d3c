#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QStringView>

class QDate;
class QImage;

// One barcode of a boleto: 44 digits. The typeable line and the image are computed on every read.
class TBolCobCodBar {
public:
    TBolCobCodBar() = default;
    explicit TBolCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    // "BBBMC.CCCCD CCCCC.CCCCCD CCCCC.CCCCCD G FFFFVVVVVVVVVV": 54 characters.
    QString LinhaDigitavel() const;
    // The same 47 digits without separators.
    QString LinhaDigitavelNumerica() const;
    // Interleaved 2 of 5 bars, 50 pixels high, 1 pixel narrow and 3 wide.
    QImage Imagem() const;
    // Wide (1) and narrow (0) elements, start and stop included; "Erro" for a non-digit.
    QString Elementos() const;

    // Bank code (3 digits) + "9" + general check digit + due-date factor + value in cents + free
    // field (25 digits). Raises when the date has no factor, the value does not fit ten digits or
    // the free field has not 25 positions.
    static TBolCobCodBar Montar(const QString& Banco, const QDate& Vencimento, Currency Valor,
                                const QString& CampoLivre);
    // The general check digit of a 44-digit barcode (position 5), over the other 43 digits.
    static int DigitoGeral(QStringView codigo44);
    // 44 digits whose general check digit is right.
    static bool CodigoValido(QStringView codigo);
    // The barcode back from a typeable line (separators ignored); raises when it has not
    // 47 digits or a check digit is wrong.
    static TBolCobCodBar DeLinhaDigitavel(QStringView linha);
};
