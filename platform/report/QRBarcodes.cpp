/*
 * Turns digits into bar widths and bytes into QR modules, and renders both as report items or as a
 * picture. The static encoders validate and code the data; Print then scales the result to the
 * element's box, while Imagem draws it in whole pixels. Encode and ImagemModulos each keep their
 * last result per thread, so repeating a code skips the work. Data that cannot be coded throws
 * before any item is added to the output.
 */
#include "platform/report/QRBarcodes.h"

#include "platform/core/Exception.h"

#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

// ---------------------------------------------------------------- TQRBarcode

std::vector<double> TQRBarcode::Interleaved2of5(const QString& digits, double ratio)
{
    // Indexed by digit, n for a narrow element and w for a wide one. Each row has two wide
    // elements out of five, so all digits take the same width.
    static const char* const patterns[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                             "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // Compares with '0' to '9' directly because QChar::isDigit also accepts digits of other
    // scripts, which would index outside the table.
    const bool digitsOnly = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits.isEmpty() || !digitsOnly || digits.size() % 2 != 0)
        throw Exception(QStringLiteral("Código de barras inválido para o padrão 2 de 5 intercalado: \"%1\"").arg(digits));

    std::vector<double> widths = {1, 1, 1, 1};  // start: bar, space, bar, space
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        // The first digit of a pair shapes the bars and the second the spaces between them, which
        // is why the count must be even. At ratio 3, "12" mixes wnnnw with nwnnw into 3 1, 1 3, 1
        // 1, 1 1, 3 3.
        const char* bars = patterns[digits.at(i).unicode() - u'0'];
        const char* spaces = patterns[digits.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            widths.push_back(bars[k] == 'w' ? ratio : 1);
            widths.push_back(spaces[k] == 'w' ? ratio : 1);
        }
    }
    // Start, pairs and stop make an odd count of elements, so the code begins and ends with a bar
    // and the even indexes are the bars. "12" has 17 elements, 27 units wide at ratio 3.
    widths.insert(widths.end(), {ratio, 1, 1});  // stop: wide bar, space, bar
    return widths;
}

QImage TQRBarcode::Imagem(const QString& digits, int narrowPx, int heightPx, int ratio)
{
    const std::vector<double> widths = Interleaved2of5(digits, ratio);
    // The width is summed first so that the image fits the code exactly: "12" at 2 pixels per
    // narrow element is 54 pixels wide.
    int total = 0;
    for (double w : widths)
        total += int(w) * narrowPx;
    QImage image(total, heightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int w = int(widths[i]) * narrowPx;
        if (i % 2 == 0)
            painter.fillRect(x, 0, w, heightPx, Qt::black);
        x += w;
    }
    return image;
}

void TQRBarcode::Print(TQRPrintContext&, TQRBandOutput& output)
{
    const std::vector<double> widths = Interleaved2of5(Text, Ratio);
    double units = 0;
    for (double w : widths)
        units += w;
    // Without a fixed NarrowBar the unit comes from the box: 54 mm over 27 units gives 2 mm. With
    // one, the code runs from Left for as long as it needs, whatever Width says.
    const double narrow = NarrowBar > 0 ? NarrowBar : Width / units;
    double x = Left;
    for (size_t i = 0; i < widths.size(); ++i) {
        const double w = widths[i] * narrow;
        if (i % 2 == 0) {
            TQRRenderItem bar;
            bar.Kind = TQRRenderItem::Fill;
            bar.Box = QRectF(x, Top, w, Height);
            bar.BrushColor = BarColor;
            output.Items.push_back(std::move(bar));
        }
        x += w;
    }
    // The frame follows the element's box, not the extent of the bars.
    PrintFrame(Frame, QRectF(Left, Top, Width, Height), output);
}

// ---------------------------------------------------------------- TQRQrCode

void TQRQrCode::SetText(const QString& text, bool utf8ByteOrderMark)
{
    Data = text.toUtf8();
    // Added after the conversion, so these three bytes go into the code as data ahead of the text.
    if (utf8ByteOrderMark)
        Data.prepend("\xEF\xBB\xBF");
}

std::vector<bool> TQRQrCode::Encode(const QByteArray& data, TQRCodeLevel level, int& side)
{
    // Indexed by TQRCodeLevel, so the two must keep the same order, from low to high.
    static const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    // A page often repeats one code (a boleto's sheets): the last one is kept.
    thread_local QByteArray lastData;
    thread_local TQRCodeLevel lastLevel = qrlLow;
    thread_local int lastSide = 0;
    thread_local std::vector<bool> lastDark;
    // Empty data is kept out of the cache test because lastData also starts empty; it would match
    // and return a code with no modules.
    if (!data.isEmpty() && data == lastData && level == lastLevel) {
        side = lastSide;
        return lastDark;
    }
    if (data.isEmpty())
        throw Exception(QStringLiteral("Não foi possível gerar o QR Code: não há dados."));
    // Version 0 lets libqrencode pick the smallest symbol that holds the data. The unique_ptr
    // releases the result with QRcode_free on every way out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          levels[level]),
        &QRcode_free);
    // Null is the library's answer when coding fails, for example when the data exceeds the
    // largest symbol at this level.
    if (!code)
        throw Exception(QStringLiteral("Não foi possível gerar o QR Code."));
    side = code->width;
    std::vector<bool> dark(size_t(side) * side);
    // The lowest bit of each byte is the module's colour; the higher bits describe its role in the
    // symbol and are dropped.
    for (int i = 0; i < side * side; ++i)
        dark[i] = code->data[i] & 1;
    // Stored only after success, so a failed call leaves the earlier entry intact.
    lastData = data;
    lastLevel = level;
    lastSide = side;
    lastDark = dark;
    return dark;
}

QImage TQRQrCode::Imagem(const QByteArray& data, int pixelsPerModule, int quietZone, TQRCodeLevel level)
{
    int side = 0;
    const std::vector<bool> dark = Encode(data, level, side);
    // The border counts on both sides: 21 modules with a border of 1 at 4 pixels give 92 pixels.
    const int full = (side + 2 * quietZone) * pixelsPerModule;
    QImage image(full, full, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (dark[size_t(y) * side + x])
                painter.fillRect((x + quietZone) * pixelsPerModule, (y + quietZone) * pixelsPerModule,
                                 pixelsPerModule, pixelsPerModule, Qt::black);
    return image;
}

namespace {

// The modules as a mono picture (1 dark); a page often repeats one code: the last one is kept.
QImage ImagemModulos(const QByteArray& data, TQRCodeLevel level)
{
    thread_local QByteArray lastData;
    thread_local TQRCodeLevel lastLevel = qrlLow;
    thread_local QImage last;
    if (!last.isNull() && data == lastData && level == lastLevel)
        return last;
    int side = 0;
    const std::vector<bool> dark = TQRQrCode::Encode(data, level, side);
    QImage modules(side, side, QImage::Format_Mono);
    modules.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A new QImage holds undefined pixels, and the loop below sets only the dark bits.
    modules.fill(0);
    for (int y = 0; y < side; ++y) {
        uchar* bits = modules.scanLine(y);
        // Format_Mono keeps the leftmost pixel in the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < side; ++x)
            if (dark[size_t(y) * side + x])
                bits[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    lastData = data;
    lastLevel = level;
    last = modules;
    return modules;
}

}  // namespace

void TQRQrCode::Print(TQRPrintContext&, TQRBandOutput& output)
{
    const QRectF box(Left, Top, Width, Height);
    const QImage modules = ImagemModulos(Data, Level);
    const int side = modules.width();
    // The shorter side decides, so the modules stay square: 21 modules with a border of 1 in a 23
    // by 40 mm box are 1 mm each.
    const double square = std::min(Width, Height);
    const double module = square / (side + 2 * QuietZone);
    QPointF origin = box.topLeft();
    if (CenterInBox)
        origin = box.center() - QPointF(square / 2, square / 2);
    // Skips the blank border, so the item's box covers the modules alone and the border is left
    // unpainted.
    origin += QPointF(QuietZone * module, QuietZone * module);
    // One item for the whole code: its rows of runs are drawn from the bits.
    TQRRenderItem item;
    item.Kind = TQRRenderItem::Modules;
    item.Box = QRectF(origin, QSizeF(side * module, side * module));
    item.Picture = modules;
    item.BrushColor = ModuleColor;
    output.Items.push_back(std::move(item));
    PrintFrame(Frame, box, output);
}
