#pragma once

// Barcodes drawn as vector bars and modules: interleaved 2 of 5 (boleto barcode) and QR codes.

#include "platform/report/TQRPrintable.h"

#include <QByteArray>
#include <QImage>

#include <vector>

// Interleaved 2 of 5 over an even count of digits.
class TQRBarcode : public TQRPrintable {
public:
    QString Text;            // digits only, even count
    double Ratio = 3;        // wide element / narrow element
    double NarrowBar = 0;    // mm; 0: the bars fill the element's width
    QColor BarColor = Qt::black;

    void Print(TQRPrintContext& context, TQRBandOutput& output) override;

    // Widths of the elements in narrow units, bar first, bars and spaces alternating,
    // start and stop patterns included. Throws Exception for a text that cannot be coded.
    static std::vector<double> Interleaved2of5(const QString& digits, double ratio = 3);
    // The barcode as a picture, narrowPx pixels for a narrow element.
    static QImage Imagem(const QString& digits, int narrowPx, int heightPx, int ratio = 3);
};

enum TQRCodeLevel { qrlLow, qrlMedium, qrlQuartile, qrlHigh };

// QR code of bytes (byte mode), drawn as a square at the top left of the element's box.
class TQRQrCode : public TQRPrintable {
public:
    QByteArray Data;
    TQRCodeLevel Level = qrlMedium;
    int QuietZone = 1;  // modules of blank border
    QColor ModuleColor = Qt::black;
    bool CenterInBox = false;

    void SetText(const QString& text, bool utf8ByteOrderMark = false);
    void Print(TQRPrintContext& context, TQRBandOutput& output) override;

    // Dark modules, row by row (side x side). Throws Exception when the data cannot be coded.
    static std::vector<bool> Encode(const QByteArray& data, TQRCodeLevel level, int& side);
    static QImage Imagem(const QByteArray& data, int pixelsPerModule = 1, int quietZone = 1,
                         TQRCodeLevel level = qrlMedium);
};
