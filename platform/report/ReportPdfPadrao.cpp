/*
 * Builds a whole PDF in memory from laid-out report pages, naming the PDF's standard Helvetica
 * faces instead of embedding fonts. WriteStandardFontPdf first has TPaginas turn each page's items
 * into content operators, which also gathers the faces, pictures and QR codes the pages use. An
 * item that cannot be expressed this way makes the call return false, before any object is
 * written. After that pass TDocumento numbers the objects, appends them and records their byte
 * offsets for the closing cross-reference table. The order matters: the page resources can list
 * the faces in use because all content has been made by then.
 */
#include "platform/report/ReportPdfPadrao.h"

#include "platform/core/Ansi.h"
#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Layout is in millimetres and PDF in points, 72 to the inch of 25.4 mm: 10 mm are 28.346 pt.
constexpr double kPtPorMm = 72.0 / 25.4;

// Tells whether a font name may be shown with Helvetica. It looks for a substring without regard
// to case, with the same three names that choose Liberation Sans in ReportFonts.cpp, so that the
// widths measured there fit the face named here.
bool FaceArial(const QString& name)
{
    // Pages repeat a few font names: the last answer serves the next item.
    thread_local QString ultimo;
    // The starting pair, a null name and false, is already a correct answer: an empty name
    // compares equal to it and contains none of the families.
    thread_local bool resposta = false;
    if (name == ultimo)
        return resposta;
    const QString n = name.toLower();
    ultimo = name;
    resposta = n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"liberation sans");
    return resposta;
}

// The bytes of a content stream: a page is thousands of short pieces and numbers, written in
// place at the end.
class TBytes {
public:
    // Resizes rather than reserves, because Reserva hands out pointers into the vector's elements;
    // the written length n_ stays as it was.
    void reserve(size_t n)
    {
        if (b_.size() < n)
            b_.resize(n);
    }
    // Room for k bytes at the end; Confirma gives the end of what was written there.
    char* Reserva(size_t k)
    {
        // At least doubling keeps the cost of many small appends low. Growth may move the storage,
        // so a pointer from an earlier Reserva must not be used after the next one.
        if (n_ + k > b_.size())
            b_.resize(std::max(2 * b_.size(), n_ + k + 4096));
        return b_.data() + n_;
    }
    // fim must point into the room given by the latest Reserva; the length is worked out from its
    // distance to the start of the buffer.
    void Confirma(const char* fim) { n_ = size_t(fim - b_.data()); }
    void append(const char* s, size_t k)
    {
        // Reserva may move the buffer before the copy is made, so s must not point into this same
        // object.
        std::memcpy(Reserva(k), s, k);
        n_ += k;
    }
    TBytes& operator+=(char c)
    {
        *Reserva(1) = c;
        ++n_;
        return *this;
    }
    TBytes& operator+=(const char* s)
    {
        append(s, std::strlen(s));
        return *this;
    }
    TBytes& operator+=(const QByteArray& s)
    {
        append(s.constData(), size_t(s.size()));
        return *this;
    }
    void Inteiro(qint64 n)
    {
        // 24 bytes hold a sign and the 19 digits a qint64 can have.
        char* p = Reserva(24);
        if (n < 0) {
            *p++ = '-';
            n = -n;
        }
        char buf[20];
        int k = 0;
        quint64 a = quint64(n);
        // The digits come out last first (120 gives 0, 2, 1) and are copied back in reverse. The
        // do loop runs once even for zero, which is thus written as "0".
        do {
            buf[k++] = char('0' + a % 10);
            a /= 10;
        } while (a);
        while (k)
            *p++ = buf[--k];
        Confirma(p);
    }
    const char* data() const { return b_.data(); }
    // The bytes written so far, not the vector's size, which includes spare room at the end.
    size_t size() const { return n_; }

private:
    std::vector<char> b_;
    size_t n_ = 0;
};

// 0 regular, 1 bold, 2 oblique, 3 bold oblique: /F1 ... /F4.
int Face(const TQRFont& f) { return (f.Bold ? 1 : 0) + (f.Italic ? 2 : 0); }

// Indexed by the value of Face, so the order here must follow its numbering.
const char* const kFaces[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};

// Numbers as PDF writes them: at most three decimals, no exponent.
void Num(TBytes& o, double v)
{
    // Works in whole thousandths: 12.3456 becomes 12346 and is written "12.346 ", and 0.5 becomes
    // 500 and "0.5 ". A tiny negative such as -0.0004 rounds to 0 and gets no minus sign.
    const qint64 m = qRound64(v * 1000);
    char* p = o.Reserva(32);
    quint64 a = quint64(m < 0 ? -m : m);
    const int frac = int(a % 1000);
    a /= 1000;
    if (m < 0)
        *p++ = '-';
    char inteiro[20];
    int k = 0;
    do {
        inteiro[k++] = char('0' + a % 10);
        a /= 10;
    } while (a);
    while (k)
        *p++ = inteiro[--k];
    if (frac) {
        *p++ = '.';
        *p++ = char('0' + frac / 100);
        *p++ = char('0' + frac / 10 % 10);
        *p++ = char('0' + frac % 10);
        // Stops before the point at the latest, since frac is not zero and so one of its three
        // digits is not '0'.
        while (p[-1] == '0')
            --p;
    }
    *p++ = ' ';
    o.Confirma(p);
}

// op is "rg" for the fill colour or "RG" for the stroke; its first letter picks the matching grey
// operator for black, which needs one number instead of three. Num leaves a blank after each
// number, so the operator can follow directly.
void Cor(TBytes& o, const QColor& c, const char* op)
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

// Writes a PDF literal string. Parentheses and backslashes delimit or escape in it, so each gets a
// backslash: a(b) is written as (a\(b\)).
void Texto(TBytes& o, const QByteArray& bytes)
{
    o += '(';
    for (char ch : bytes) {
        if (ch == '(' || ch == ')' || ch == '\\')
            o += '\\';
        o += ch;
    }
    o += ')';
}

// One compressor per thread, reset for each stream: making one allocates and clears a few hundred
// kilobytes, more than compressing a page's content costs. The bytes are compress2's.
QByteArray Deflate(const char* dados, size_t tamanhoDados)
{
    struct TCompressor {
        z_stream z{};
        bool pronto = false;
        TCompressor() { pronto = deflateInit(&z, Z_BEST_SPEED) == Z_OK; }
        ~TCompressor()
        {
            // deflateEnd may only release a stream whose initialisation succeeded.
            if (pronto)
                deflateEnd(&z);
        }
    };
    thread_local TCompressor c;
    // A compressor that could not be made or reset gives an empty array, which a successful run
    // never does, as even empty input yields a zlib header.
    if (!c.pronto || deflateReset(&c.z) != Z_OK)
        return {};
    // deflateBound is the worst case for this input, so a single deflate call with Z_FINISH can
    // complete the stream without a loop that enlarges the output.
    QByteArray out(qsizetype(deflateBound(&c.z, uLong(tamanhoDados))), Qt::Uninitialized);
    // zlib may declare next_in without const, but deflate only reads from it.
    c.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados));
    c.z.avail_in = uInt(tamanhoDados);
    c.z.next_out = reinterpret_cast<Bytef*>(out.data());
    c.z.avail_out = uInt(out.size());
    if (deflate(&c.z, Z_FINISH) != Z_STREAM_END)
        return {};
    // deflateReset put total_out back to zero, so it counts this stream alone.
    out.resize(qsizetype(c.z.total_out));
    return out;
}

QByteArray Deflate(const QByteArray& in) { return Deflate(in.constData(), size_t(in.size())); }

// Text of the document's information dictionary: UTF-16 with its mark, in hexadecimal.
QByteArray TextoInfo(const QString& s)
{
    // Each UTF-16 unit becomes four hexadecimal digits, padded on the left: "Aç" gives
    // <FEFF004100E7>. A character outside the basic plane is two units in the QString and is
    // written as its surrogate pair.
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

// Translates items to content operators. One object has to serve all pages of a document: Usadas
// and Formas build up from page to page, and the indices returned in formas point into Formas. The
// record of the colour and pen in force lasts for one page.
class TPaginas {
public:
    explicit TPaginas(double alturaPt) : altura_(alturaPt) {}

    double X(double mm) const { return mm * kPtPorMm; }
    // Layout measures down from the top edge and PDF up from the bottom one. On a page 842 pt
    // high, 10 mm from the top is 842 - 28.346 = 813.654.
    double Y(double mm) const { return altura_ - mm * kPtPorMm; }

    // The content stream of a page; false when something on it needs the general writer. A colour
    // or pen already in force is not set again (a QR code is hundreds of black rectangles).
    bool Conteudo(const TQRRenderItems& items, int pagina, int paginas, TBytes& o, std::vector<QImage>& imagens,
                  std::vector<int>& formas)
    {
        // A PDF page starts with a default graphics state, whatever the page before it set.
        // Keeping the old record would leave out colours that this page needs.
        estado_ = TEstado();
        for (const TQRRenderItem& it : items) {
            // A text that lies inside its box needs no clip (most of a form's texts).
            const bool recorte = !it.Clip.isEmpty() && !(it.Kind == TQRRenderItem::Text && TextoDentro(it, pagina, paginas));
            // Q brings back the graphics state saved by q, so the record of it must go back as
            // well. Without this, a red fill set inside the clip would be taken as still in force
            // after it, and the next red item would be drawn in the earlier colour.
            const TEstado fora = estado_;
            if (recorte) {
                o += "q\n";
                Retangulo(o, it.Clip);
                // W makes the rectangle the clip and n ends the path without painting it.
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
                Fundo(o, it.BrushColor);
                Retangulo(o, it.Box);
                o += "f\n";
                break;
            case TQRRenderItem::Line: {
                // The pen comes before the path: PDF allows no colour or line-width operators
                // between the start of a path and the operator that paints it.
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
                // Caneta both tests the pen and writes it, and is called just when there is an
                // outline. A translucent fill is refused before that.
                if ((fundo && it.BrushColor.alpha() != 255) || (traco && !Caneta(it, o)))
                    return false;
                if (fundo)
                    Fundo(o, it.BrushColor);
                // With neither outline nor fill nothing is written, since a path must be followed
                // by a painting operator.
                if (traco || fundo) {
                    Retangulo(o, it.Box);
                    o += traco && fundo ? "B\n" : (traco ? "S\n" : "f\n");
                }
                break;
            }
            case TQRRenderItem::Image: {
                // A null picture takes no number, so the /Im names stay in step with the imagens
                // list.
                if (it.Picture.isNull())
                    break;
                o += "q ";
                // An image fills a square of side 1, which cm scales to the box and moves to its
                // lower left corner. The q and Q around it keep the scaling from reaching later
                // items; no colour is set between them, so estado_ still holds.
                Num(o, it.Box.width() * kPtPorMm);
                o += "0 0 ";
                Num(o, it.Box.height() * kPtPorMm);
                Num(o, X(it.Box.left()));
                Num(o, Y(it.Box.bottom()));
                o += "cm /Im";
                // Numbered from 1 within the page, in the order of imagens; WriteStandardFontPdf
                // gives the resources the same names from the same list.
                o.Inteiro(qsizetype(imagens.size()) + 1);
                o += " Do Q\n";
                imagens.push_back(it.Picture);
                break;
            }
            case TQRRenderItem::Modules: {
                // The code's modules as a one-bit stencil painted in the fill colour, made once per
                // code (a boleto prints its code on two sheets): a bit a module, no gaps between
                // rows, and a few hundred bytes where a rectangle per run of modules took kilobytes.
                if (it.BrushColor.alpha() != 255 || it.Picture.width() == 0)
                    return false;
                const int forma = Forma(it.Picture);
                // A code shown twice on a page is listed once, as its name may stand only once in
                // the page's resources.
                if (std::find(formas.begin(), formas.end(), forma) == formas.end())
                    formas.push_back(forma);
                // The side of one module in points, taken from the box's width: 25 modules in 25
                // mm give 2.835 pt each. The height follows from the number of rows, so modules
                // stay square and hang from the box's top even when the box has other proportions.
                const double lado = it.Box.width() / it.Picture.width() * kPtPorMm;
                // Set before the q below, so that the colour outlives the Q and estado_ stays
                // true.
                Fundo(o, it.BrushColor);
                o += "q ";
                Num(o, lado * it.Picture.width());
                o += "0 0 ";
                Num(o, lado * it.Picture.height());
                Num(o, X(it.Box.left()));
                Num(o, Y(it.Box.top()) - lado * it.Picture.height());
                o += "cm /Qr";
                o.Inteiro(forma + 1);
                o += " Do Q\n";
                break;
            }
            case TQRRenderItem::Ellipse:
                // There is no operator sequence for ellipses here, so one of them makes the whole
                // document be refused.
                return false;
            }
            if (recorte) {
                o += "Q\n";
                estado_ = fora;
            }
        }
        return true;
    }

    // Indexed by Face and set when a text is written; it decides which font objects the document
    // gets.
    std::array<bool, 4> Usadas{};

    // The QR codes of the document: their modules and the stencil's rows (a bit a module, dark 1,
    // each row whole bytes).
    struct TForma {
        QImage modulos;
        QByteArray bits;
    };
    // An entry's position plus one is its /Qr number, so entries are not removed or reordered.
    std::vector<TForma> Formas;

private:
    void Retangulo(TBytes& o, const QRectF& r) const
    {
        // The re operator takes the lower left corner and the size, hence the box's bottom for Y.
        // This adds the path alone; the caller writes the painting or clipping operator.
        Num(o, X(r.left()));
        Num(o, Y(r.bottom()));
        Num(o, r.width() * kPtPorMm);
        Num(o, r.height() * kPtPorMm);
        o += "re ";
    }

    int Forma(const QImage& modulos)
    {
        // The cache key quickly recognises copies that share their data; comparing pixels then
        // finds equal codes that were built separately.
        for (size_t k = 0; k < Formas.size(); ++k)
            if (Formas[k].modulos.cacheKey() == modulos.cacheKey() || Formas[k].modulos == modulos)
                return int(k);
        TForma f;
        f.modulos = modulos;
        const QImage mono = modulos.format() == QImage::Format_Mono ? modulos : modulos.convertToFormat(QImage::Format_Mono);
        // PDF rows end on a whole byte, while QImage pads its lines to four. For 33 modules this
        // copies 5 bytes of each 8-byte line; copying the padding would shift the rows that
        // follow.
        const qsizetype linha = (mono.width() + 7) / 8;
        f.bits.reserve(linha * mono.height());
        for (int y = 0; y < mono.height(); ++y)
            f.bits.append(reinterpret_cast<const char*>(mono.constScanLine(y)), linha);
        Formas.push_back(std::move(f));
        return int(Formas.size()) - 1;
    }

    void Fundo(TBytes& o, const QColor& c)
    {
        // The separate flag tells "nothing set yet" from a recorded colour, so the first fill on a
        // page is written even when it is black.
        if (estado_.fundoDefinido && estado_.fundo == c.rgba())
            return;
        Cor(o, c, "rg");
        estado_.fundoDefinido = true;
        estado_.fundo = c.rgba();
    }

    bool Caneta(const TQRRenderItem& it, TBytes& o)
    {
        if (it.PenColor.alpha() != 255)
            return false;
        // Lines thinner than 0.05 mm are drawn at that width (0.142 pt), including those of width
        // zero.
        const double w = std::max(0.05, it.PenWidth) * kPtPorMm;
        // Solid, dotted and dashed are the styles with a pattern below. Others are refused here,
        // before the record changes or anything is written.
        if (it.PenStyle != Qt::SolidLine && it.PenStyle != Qt::DotLine && it.PenStyle != Qt::DashLine)
            return false;
        if (estado_.canetaDefinida && estado_.traco == it.PenColor.rgba() && estado_.largura == w && estado_.estilo == it.PenStyle)
            return true;
        estado_.canetaDefinida = true;
        estado_.traco = it.PenColor.rgba();
        estado_.largura = w;
        estado_.estilo = it.PenStyle;
        Cor(o, it.PenColor, "RG");
        Num(o, w);
        // Butt caps end a dash exactly at its length; other caps would lengthen the dashes and eat
        // into the gaps.
        o += "w 0 J ";
        switch (it.PenStyle) {
        case Qt::SolidLine: o += "[] 0 d\n"; break;
        case Qt::DotLine:
            o += '[';
            // Lengths scale with the pen: at a width of 0.5 pt a dot is 0.5 on and 1 off, and a
            // dash 2 on and 1 off.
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
        // The size in hundredths of a point, with the face in the two low bits: 10 pt bold is 1000
        // * 4 + 1 = 4001. The family is not part of the key; EscreverTexto gets here after
        // FaceArial has accepted the name.
        const quint64 chave = (quint64(qRound64(f.Size * 100)) << 2) | quint64(Face(f));
        auto it = metricas_.find(chave);
        if (it == metricas_.end()) {
            const QFontMetricsF& m = ReportFontMetrics(f);
            it = metricas_.insert(chave, TMetricas{m.ascent() / ReportUnitsPerMm, m});
        }
        // The reference points into the hash and may be invalid after a later insertion, so it is
        // for immediate use.
        return *it;
    }

    static QString TextoDoItem(const TQRRenderItem& it, int pagina, int paginas)
    {
        // A variable such as the page number is settled here, for the page being written, and
        // follows the fixed text. Measuring and writing both use this function, so they agree on
        // the string.
        return it.Variable == TQRRenderItem::NoVariable ? it.Value : it.Value + ReportVariableText(it.Variable, pagina, paginas);
    }

    // Where the text starts, mm, as its alignment in its box puts it.
    static double InicioTexto(const TQRRenderItem& it, double largura)
    {
        // A text wider than its box runs out on the left when right-aligned and on both sides when
        // centred. In a box from 10 mm with a width of 50, a centred text of 20 mm starts at 10 +
        // 15 = 25.
        if (it.Flags & Qt::AlignRight)
            return it.Box.right() - largura;
        if (it.Flags & Qt::AlignHCenter)
            return it.Box.left() + (it.Box.width() - largura) / 2;
        return it.Box.left();
    }

    // The width (mm) of a text as the page shows it: a Tj of a standard face places its glyphs by
    // their widths alone, without kerning, which is where a right-aligned or centred text starts
    // from; no shaping per text.
    static double Largura(const TQRFont& f, const QString& texto) { return ReportTextAdvanceUnkerned(f, texto) / ReportUnitsPerMm; }

    // The text's line, from its start to its advance, lies within the clip.
    static bool TextoDentro(const TQRRenderItem& it, int pagina, int paginas)
    {
        // Slack in millimetres for rounding: a right-aligned text that ends exactly on the clip's
        // edge should not count as outside because of the last bits of a sum.
        constexpr double kFolga = 1e-6;
        const QString texto = TextoDoItem(it, pagina, paginas);
        const double largura = Largura(it.Font, texto);
        const double x = InicioTexto(it, largura);
        return x >= it.Clip.left() - kFolga && x + largura <= it.Clip.right() + kFolga && it.Box.top() >= it.Clip.top() - kFolga
               && it.Box.bottom() <= it.Clip.bottom() + kFolga;
    }

    bool EscreverTexto(const TQRRenderItem& it, int pagina, int paginas, TBytes& o)
    {
        // Helvetica stands in for Arial-like names alone, and neither underlining nor transparency
        // is written here. These tests and the character test below come before any output for the
        // item.
        if (!FaceArial(it.Font.Name) || it.Font.Underline || it.Font.Color.alpha() != 255)
            return false;
        const QString texto = TextoDoItem(it, pagina, paginas);
        // Nothing to show, so the face is not marked as used either.
        if (texto.isEmpty())
            return true;
        for (QChar c : texto)
            if (!IsWindows1252(c) || c.unicode() < 0x20)
                return false;
        const TMetricas& m = Metricas(it.Font);
        // The width matters for right-aligned and centred texts alone, so left-aligned ones skip
        // the measuring.
        const double x = it.Flags & (Qt::AlignRight | Qt::AlignHCenter)
                             ? InicioTexto(it, Largura(it.Font, texto))
                             : it.Box.left();
        const int face = Face(it.Font);
        Usadas[face] = true;
        // Glyphs are painted with the fill colour, so text shares its record with filled boxes.
        Fundo(o, it.Font.Color);
        o += "BT /F";
        o.Inteiro(face + 1);
        o += ' ';
        Num(o, it.Font.Size);
        o += "Tf ";
        Num(o, X(x));
        // Td places the baseline, which lies one ascent below the box's top. With a top of 20 mm
        // and an ascent of 3.2 mm on a page of 842 pt, it is at 842 - 65.764 = 776.236.
        Num(o, Y(it.Box.top() + m.ascent));
        o += "Td ";
        Texto(o, ToWindows1252(texto));
        o += " Tj ET\n";
        return true;
    }

    // What the page's graphics state holds (set by the content so far), outside or inside a clip.
    struct TEstado {
        bool fundoDefinido = false;
        QRgb fundo = 0;
        bool canetaDefinida = false;
        QRgb traco = 0;
        double largura = 0;
        Qt::PenStyle estilo = Qt::NoPen;
    };

    double altura_;
    QHash<quint64, TMetricas> metricas_;
    TEstado estado_;
};

// Collects the file's objects. Novo hands out a number before the object exists, so objects can
// refer to ones written later. Each number needs its Objeto or Stream call before Fechar, which
// turns the recorded offsets into the cross-reference table.
class TDocumento {
public:
    int Novo()
    {
        offsets_.push_back(0);
        return int(offsets_.size());
    }
    void Objeto(int n, const QByteArray& corpo)
    {
        // Object numbers start at 1 and the vector at 0. The offset is taken before anything is
        // appended, so it points at the object's own number.
        offsets_[n - 1] = out.size();
        out += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
    }
    void Stream(int n, const QByteArray& dicionario, const QByteArray& dados)
    {
        offsets_[n - 1] = out.size();
        // /Length counts the data alone, without the line break before endstream.
        out += QByteArray::number(n) + " 0 obj\n<<" + dicionario + " /Length " + QByteArray::number(dados.size())
               + ">>\nstream\n" + dados + "\nendstream\nendobj\n";
    }
    void Fechar(int raiz, int info)
    {
        // Must come last. Offsets count from the start of out, so the header has to be in it
        // before the first object and nothing may be put in front later.
        const qsizetype xref = out.size();
        // Entry 0 heads the list of free objects, so the count is one more than the objects made.
        // Entries have a fixed 20 bytes, which is why offsets are padded to ten digits and a blank
        // stands before the line break.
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

// pageSize is in millimetres and holds for all pages. pageItems is called once per page with an
// index from 0, while the texts count pages from 1. On a false return out keeps its former
// contents, so the caller can still use another writer.
bool WriteStandardFontPdf(QByteArray& out, int pageCount, const std::function<const TQRRenderItems&(int)>& pageItems,
                          QSizeF pageSize, const QString& title)
{
    // Whole points, as the general writer gives A4 (595 x 842).
    const double larguraPt = std::round(pageSize.width() * kPtPorMm);
    // The rounded height also serves as the origin for Y, so the layout's top edge falls exactly
    // on the page box's: 297 mm are 841.89 pt, taken as 842.
    const double alturaPt = std::round(pageSize.height() * kPtPorMm);
    TPaginas paginas(alturaPt);
    std::vector<TBytes> conteudos(static_cast<size_t>(pageCount));
    std::vector<std::vector<QImage>> imagens(static_cast<size_t>(pageCount));
    std::vector<std::vector<int>> formas(static_cast<size_t>(pageCount));
    for (int i = 0; i < pageCount; ++i) {
        conteudos[size_t(i)].reserve(32768);
        // The items are needed just during this call; what must last is copied into the page's
        // lists.
        if (!paginas.Conteudo(pageItems(i), i + 1, pageCount, conteudos[size_t(i)], imagens[size_t(i)], formas[size_t(i)]))
            return false;
    }
    // The object number of each code, 0 until its stream has been written.
    std::vector<int> objetosFormas(paginas.Formas.size(), 0);

    TDocumento d;
    d.out.reserve(16384);
    // The second line is a comment of bytes above 127, the usual sign to other programs that the
    // file is binary.
    d.out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const int catalogo = d.Novo();
    const int arvore = d.Novo();
    const int info = d.Novo();
    // 0 marks a face that no text uses, since real object numbers start at 1.
    std::array<int, 4> fontes{};
    QByteArray recursosFontes = "/Font <<";
    for (int f = 0; f < 4; ++f)
        if (paginas.Usadas[size_t(f)]) {
            // The numbers are reserved now for the pages to refer to; the font objects themselves
            // are written after the pages.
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
        for (int k : formas[size_t(i)]) {
            int& objeto = objetosFormas[size_t(k)];
            // The first page that shows a code writes its stream and later pages just refer to it,
            // so a code on two sheets is stored once.
            if (!objeto) {
                objeto = d.Novo();
                const auto& f = paginas.Formas[size_t(k)];
                // In a stencil mask the default is to paint the 0 bits; /Decode [1 0] turns this
                // round, so the dark modules, stored as 1, take the fill colour. The rows go in
                // uncompressed, hence no /Filter.
                d.Stream(objeto,
                         " /Type /XObject /Subtype /Image /ImageMask true /Width " + QByteArray::number(f.modulos.width())
                             + " /Height " + QByteArray::number(f.modulos.height()) + " /BitsPerComponent 1 /Decode [1 0]",
                         f.bits);
            }
            xobjetos += " /Qr" + QByteArray::number(k + 1) + ' ' + Referencia(objeto);
        }
        std::vector<int> nums;
        for (size_t k = 0; k < imagens[size_t(i)].size(); ++k) {
            nums.push_back(d.Novo());
            xobjetos += " /Im" + QByteArray::number(qsizetype(k) + 1) + ' ' + Referencia(nums.back());
        }
        filhos += Referencia(pagina) + ' ';
        d.Objeto(pagina, "<< /Type /Page /Parent " + Referencia(arvore) + " /MediaBox " + caixa + " /Resources << "
                             + recursosFontes + (xobjetos.isEmpty() ? QByteArray() : " /XObject <<" + xobjetos + " >>")
                             + " >> /Contents " + Referencia(conteudo) + " >>");
        const QByteArray comprimido = Deflate(conteudos[size_t(i)].data(), conteudos[size_t(i)].size());
        d.Stream(conteudo, " /Filter /FlateDecode", comprimido);
        for (size_t k = 0; k < nums.size(); ++k) {
            // Three bytes per pixel, as /DeviceRGB with 8 bits expects. The lines are copied one
            // by one because QImage pads them to four bytes: a width of 5 uses 15 bytes of 16.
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
    // The page tree waits until here because its list of children is complete only after the loop
    // over the pages.
    d.Objeto(arvore, "<< /Type /Pages /Kids [" + filhos.trimmed() + "] /Count " + QByteArray::number(pageCount) + " >>");
    d.Objeto(catalogo, "<< /Type /Catalog /Pages " + Referencia(arvore) + " >>");
    d.Objeto(info, "<< /Title " + TextoInfo(title) + " /Creator (Korvu) /Producer (Korvu) >>");
    d.Fechar(catalogo, info);
    out = std::move(d.out);
    return true;
}
