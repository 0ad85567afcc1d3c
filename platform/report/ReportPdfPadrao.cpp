#include "platform/report/ReportPdfPadrao.h"

#include "platform/core/Ansi.h"
#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>

#include <zlib.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPtPorMm = 72.0 / 25.4;

bool FaceArial(const QString& name)
{
    // Pages repeat a few font names: the last answer serves the next item.
    thread_local QString ultimo;
    thread_local bool resposta = false;
    if (name == ultimo)
        return resposta;
    const QString n = name.toLower();
    ultimo = name;
    resposta = n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"liberation sans");
    return resposta;
}

// 0 regular, 1 bold, 2 oblique, 3 bold oblique: /F1 ... /F4.
int Face(const TQRFont& f) { return (f.Bold ? 1 : 0) + (f.Italic ? 2 : 0); }

const char* const kFaces[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};

// Numbers as PDF writes them: at most three decimals, no exponent.
void Num(QByteArray& o, double v)
{
    const qint64 m = qRound64(v * 1000);
    char buf[32];
    int n = 0;
    qint64 a = m < 0 ? -m : m;
    const int frac = int(a % 1000);
    a /= 1000;
    char inteiro[20];
    int k = 0;
    do {
        inteiro[k++] = char('0' + a % 10);
        a /= 10;
    } while (a);
    if (m < 0)
        buf[n++] = '-';
    while (k)
        buf[n++] = inteiro[--k];
    if (frac) {
        buf[n++] = '.';
        buf[n++] = char('0' + frac / 100);
        buf[n++] = char('0' + frac / 10 % 10);
        buf[n++] = char('0' + frac % 10);
        while (buf[n - 1] == '0')
            --n;
    }
    buf[n++] = ' ';
    o.append(buf, n);
}

void Cor(QByteArray& o, const QColor& c, const char* op)
{
    if (c == Qt::black) {
        o += op[0] == 'r' ? "0 g\n" : "0 G\n";
        return;
    }
    Num(o, c.redF());
    Num(o, c.greenF());
    Num(o, c.blueF());
    o += op;
    o += '\n';
}

void Texto(QByteArray& o, const QByteArray& bytes)
{
    o += '(';
    for (char ch : bytes) {
        if (ch == '(' || ch == ')' || ch == '\\')
            o += '\\';
        o += ch;
    }
    o += ')';
}

QByteArray Deflate(const QByteArray& in)
{
    uLongf tamanho = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(tamanho), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &tamanho, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(qsizetype(tamanho));
    return out;
}

// Text of the document's information dictionary: UTF-16 with its mark, in hexadecimal.
QByteArray TextoInfo(const QString& s)
{
    QByteArray o = "<FEFF";
    for (QChar c : s)
        o += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    o += '>';
    return o;
}

struct TMetricas {
    double ascent;  // mm
    QFontMetricsF metrics;
};

class TPaginas {
public:
    explicit TPaginas(double alturaPt) : altura_(alturaPt) {}

    double X(double mm) const { return mm * kPtPorMm; }
    double Y(double mm) const { return altura_ - mm * kPtPorMm; }

    // The content stream of a page; false when something on it needs the general writer.
    bool Conteudo(const TQRRenderItems& items, int pagina, int paginas, QByteArray& o, std::vector<QImage>& imagens)
    {
        for (const TQRRenderItem& it : items) {
            const bool recorte = !it.Clip.isEmpty();
            if (recorte) {
                o += "q\n";
                Retangulo(o, it.Clip);
                o += "W n\n";
            }
            switch (it.Kind) {
            case TQRRenderItem::Text:
                if (!EscreverTexto(it, pagina, paginas, o))
                    return false;
                break;
            case TQRRenderItem::Fill:
                if (it.BrushColor.alpha() != 255)
                    return false;
                Cor(o, it.BrushColor, "rg");
                Retangulo(o, it.Box);
                o += "f\n";
                break;
            case TQRRenderItem::Line: {
                if (!Caneta(it, o))
                    return false;
                Num(o, X(it.Segment.x1()));
                Num(o, Y(it.Segment.y1()));
                o += "m ";
                Num(o, X(it.Segment.x2()));
                Num(o, Y(it.Segment.y2()));
                o += "l S\n";
                break;
            }
            case TQRRenderItem::Rect: {
                const bool traco = it.PenWidth > 0 && it.PenStyle != Qt::NoPen;
                const bool fundo = it.BrushColor.isValid();
                if ((fundo && it.BrushColor.alpha() != 255) || (traco && !Caneta(it, o)))
                    return false;
                if (fundo)
                    Cor(o, it.BrushColor, "rg");
                if (traco || fundo) {
                    Retangulo(o, it.Box);
                    o += traco && fundo ? "B\n" : (traco ? "S\n" : "f\n");
                }
                break;
            }
            case TQRRenderItem::Image: {
                if (it.Picture.isNull())
                    break;
                o += "q ";
                Num(o, it.Box.width() * kPtPorMm);
                o += "0 0 ";
                Num(o, it.Box.height() * kPtPorMm);
                Num(o, X(it.Box.left()));
                Num(o, Y(it.Box.bottom()));
                o += "cm /Im" + QByteArray::number(qsizetype(imagens.size()) + 1) + " Do Q\n";
                imagens.push_back(it.Picture);
                break;
            }
            case TQRRenderItem::Ellipse:
                return false;
            }
            if (recorte)
                o += "Q\n";
        }
        return true;
    }

    std::array<bool, 4> Usadas{};

private:
    void Retangulo(QByteArray& o, const QRectF& r) const
    {
        Num(o, X(r.left()));
        Num(o, Y(r.bottom()));
        Num(o, r.width() * kPtPorMm);
        Num(o, r.height() * kPtPorMm);
        o += "re ";
    }

    bool Caneta(const TQRRenderItem& it, QByteArray& o) const
    {
        if (it.PenColor.alpha() != 255)
            return false;
        const double w = std::max(0.05, it.PenWidth) * kPtPorMm;
        Cor(o, it.PenColor, "RG");
        Num(o, w);
        o += "w 0 J ";
        switch (it.PenStyle) {
        case Qt::SolidLine: o += "[] 0 d\n"; break;
        case Qt::DotLine:
            o += '[';
            Num(o, w);
            Num(o, 2 * w);
            o += "] 0 d\n";
            break;
        case Qt::DashLine:
            o += '[';
            Num(o, 4 * w);
            Num(o, 2 * w);
            o += "] 0 d\n";
            break;
        default: return false;
        }
        return true;
    }

    const TMetricas& Metricas(const TQRFont& f)
    {
        const quint64 chave = (quint64(qRound64(f.Size * 100)) << 2) | quint64(Face(f));
        auto it = metricas_.find(chave);
        if (it == metricas_.end()) {
            const QFontMetricsF m(ReportQFont(f));
            it = metricas_.insert(chave, TMetricas{m.ascent() / ReportUnitsPerMm, m});
        }
        return *it;
    }

    bool EscreverTexto(const TQRRenderItem& it, int pagina, int paginas, QByteArray& o)
    {
        if (!FaceArial(it.Font.Name) || it.Font.Underline || it.Font.Color.alpha() != 255)
            return false;
        const QString texto = it.Variable == TQRRenderItem::NoVariable
                                  ? it.Value
                                  : it.Value + ReportVariableText(it.Variable, pagina, paginas);
        if (texto.isEmpty())
            return true;
        for (QChar c : texto)
            if (!IsWindows1252(c) || c.unicode() < 0x20)
                return false;
        const TMetricas& m = Metricas(it.Font);
        double x = it.Box.left();
        if (it.Flags & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double largura = m.metrics.horizontalAdvance(texto) / ReportUnitsPerMm;
            x = (it.Flags & Qt::AlignRight) ? it.Box.right() - largura : it.Box.left() + (it.Box.width() - largura) / 2;
        }
        const int face = Face(it.Font);
        Usadas[face] = true;
        Cor(o, it.Font.Color, "rg");
        o += "BT /F" + QByteArray::number(face + 1) + ' ';
        Num(o, it.Font.Size);
        o += "Tf ";
        Num(o, X(x));
        Num(o, Y(it.Box.top() + m.ascent));
        o += "Td ";
        Texto(o, ToWindows1252(texto));
        o += " Tj ET\n";
        return true;
    }

    double altura_;
    QHash<quint64, TMetricas> metricas_;
};

class TDocumento {
public:
    int Novo()
    {
        offsets_.push_back(0);
        return int(offsets_.size());
    }
    void Objeto(int n, const QByteArray& corpo)
    {
        offsets_[n - 1] = out.size();
        out += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
    }
    void Stream(int n, const QByteArray& dicionario, const QByteArray& dados)
    {
        offsets_[n - 1] = out.size();
        out += QByteArray::number(n) + " 0 obj\n<<" + dicionario + " /Length " + QByteArray::number(dados.size())
               + ">>\nstream\n" + dados + "\nendstream\nendobj\n";
    }
    void Fechar(int raiz, int info)
    {
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(qsizetype(offsets_.size()) + 1) + "\n0000000000 65535 f \n";
        for (qsizetype off : offsets_)
            out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size()) + 1) + " /Root "
               + QByteArray::number(raiz) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n"
               + QByteArray::number(xref) + "\n%%EOF\n";
    }
    QByteArray out;

private:
    std::vector<qsizetype> offsets_;
};

QByteArray Referencia(int n) { return QByteArray::number(n) + " 0 R"; }

}  // namespace

bool WriteStandardFontPdf(QByteArray& out, int pageCount, const std::function<const TQRRenderItems&(int)>& pageItems,
                          QSizeF pageSize, const QString& title)
{
    // Whole points, as the general writer gives A4 (595 x 842).
    const double larguraPt = std::round(pageSize.width() * kPtPorMm);
    const double alturaPt = std::round(pageSize.height() * kPtPorMm);
    TPaginas paginas(alturaPt);
    std::vector<QByteArray> conteudos(static_cast<size_t>(pageCount));
    std::vector<std::vector<QImage>> imagens(static_cast<size_t>(pageCount));
    for (int i = 0; i < pageCount; ++i) {
        conteudos[size_t(i)].reserve(32768);
        if (!paginas.Conteudo(pageItems(i), i + 1, pageCount, conteudos[size_t(i)], imagens[size_t(i)]))
            return false;
    }

    TDocumento d;
    d.out.reserve(16384);
    d.out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const int catalogo = d.Novo();
    const int arvore = d.Novo();
    const int info = d.Novo();
    std::array<int, 4> fontes{};
    QByteArray recursosFontes = "/Font <<";
    for (int f = 0; f < 4; ++f)
        if (paginas.Usadas[size_t(f)]) {
            fontes[size_t(f)] = d.Novo();
            recursosFontes += " /F" + QByteArray::number(f + 1) + ' ' + Referencia(fontes[size_t(f)]);
        }
    recursosFontes += " >>";
    QByteArray filhos;
    const QByteArray caixa = "[0 0 " + QByteArray::number(qRound(larguraPt)) + ' ' + QByteArray::number(qRound(alturaPt)) + ']';
    for (int i = 0; i < pageCount; ++i) {
        const int pagina = d.Novo();
        const int conteudo = d.Novo();
        QByteArray xobjetos;
        std::vector<int> nums;
        for (size_t k = 0; k < imagens[size_t(i)].size(); ++k) {
            nums.push_back(d.Novo());
            xobjetos += " /Im" + QByteArray::number(qsizetype(k) + 1) + ' ' + Referencia(nums.back());
        }
        filhos += Referencia(pagina) + ' ';
        d.Objeto(pagina, "<< /Type /Page /Parent " + Referencia(arvore) + " /MediaBox " + caixa + " /Resources << "
                             + recursosFontes + (xobjetos.isEmpty() ? QByteArray() : " /XObject <<" + xobjetos + " >>")
                             + " >> /Contents " + Referencia(conteudo) + " >>");
        const QByteArray comprimido = Deflate(conteudos[size_t(i)]);
        d.Stream(conteudo, " /Filter /FlateDecode", comprimido);
        for (size_t k = 0; k < nums.size(); ++k) {
            const QImage rgb = imagens[size_t(i)][k].convertToFormat(QImage::Format_RGB888);
            QByteArray bruto;
            bruto.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
            for (int y = 0; y < rgb.height(); ++y)
                bruto.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
            d.Stream(nums[k],
                     " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height "
                         + QByteArray::number(rgb.height())
                         + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true /Filter /FlateDecode",
                     Deflate(bruto));
        }
    }
    for (int f = 0; f < 4; ++f)
        if (fontes[size_t(f)])
            d.Objeto(fontes[size_t(f)], QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFaces[f]
                                            + " /Encoding /WinAnsiEncoding >>");
    d.Objeto(arvore, "<< /Type /Pages /Kids [" + filhos.trimmed() + "] /Count " + QByteArray::number(pageCount) + " >>");
    d.Objeto(catalogo, "<< /Type /Catalog /Pages " + Referencia(arvore) + " >>");
    d.Objeto(info, "<< /Title " + TextoInfo(title) + " /Creator (Korvu) /Producer (Korvu) >>");
    d.Fechar(catalogo, info);
    out = std::move(d.out);
    return true;
}
