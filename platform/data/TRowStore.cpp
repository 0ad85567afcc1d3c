/*
 * Packs rows of values into byte blocks and reads single cells back out of them. Between BeginRow
 * and EndRow the adders append cells, in column order, to a scratch buffer; EndRow copies them
 * behind a table of offsets into a block and returns the row's address, which the readers take
 * back later. A short text that repeats in a column is held once, and the row carries its index,
 * so a row can be read only through the store that built it. New blocks leave the earlier ones
 * where they are, which keeps row addresses good while the store grows.
 */
#include "platform/data/TRowStore.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// A row: one byte giving the width (2 or 4) of the cells' offsets, where each cell starts (from
// the first cell), then the cells. A cell is its tag and the value's bytes; a text or blob gives
// its length first, in 7-bit groups.
enum Tag : uint8_t { kNull, kInt8, kInt16, kInt32, kInt64, kFloat, kShared8, kShared16, kText, kBlob };

constexpr int kMaiorTextoCompartilhado = 64;  // bytes
// Also keeps every index within the 16 bits of a shared cell and of a hash slot.
constexpr size_t kTextosPorColuna = 1024;
// A column whose texts seldom repeat (names, numbers of documents) stops taking new ones in once it
// holds this many: each costs more held than in its row.
constexpr size_t kTextosAntesDeJulgar = 128;
constexpr size_t kPrimeiroBloco = 4096;
constexpr size_t kMaiorBloco = 256 * 1024;

// Reads a length as Variavel writes it, lowest group first, and returns the address of the first
// byte after it. The bytes AC 02 give 0x2C + (2 << 7) = 300. The loop ends at the first byte with
// its high bit clear.
const uint8_t* Comprimento(const uint8_t* p, size_t& n)
{
    n = 0;
    for (int desloca = 0;; desloca += 7) {
        const uint8_t b = *p++;
        n |= size_t(b & 0x7F) << desloca;
        if (!(b & 0x80))
            return p;
    }
}

}  // namespace

namespace {
std::atomic<uint64_t> lojasCriadas{0};
}  // namespace

TRowStore::TRowStore(int columns)
    : columns_(columns), numero_(++lojasCriadas), primeira_(size_t(columns), -1), inicios_(size_t(columns)), textos_(size_t(columns))
{
}

TRowStore::~TRowStore() = default;

// Only the counters go back to zero: the scratch buffer keeps its size, so later rows seldom have
// to grow it.
void TRowStore::BeginRow()
{
    coluna_ = 0;
    usados_ = 0;
}

// Growing keeps the cells already written but may move them, so an address into the buffer must
// not be held across a call.
void TRowStore::Cresce(size_t bytes) { celulas_.resize(std::max(celulas_.size() * 2, usados_ + bytes + 256)); }

void TRowStore::Variavel(uint8_t tag, const void* data, size_t bytes)
{
    // Ten groups of 7 bits hold any 64-bit length. An empty value still writes one length byte,
    // zero, which the reader needs.
    uint8_t comprimento[10];
    size_t k = 0;
    size_t n = bytes;
    do {
        comprimento[k++] = uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
        n >>= 7;
    } while (n);
    uint8_t* p = Espaco(1 + k + bytes);
    p[0] = tag;
    std::memcpy(p + 1, comprimento, k);
    if (bytes)
        std::memcpy(p + 1 + k, data, bytes);
}

// Takes the narrowest width that holds the number: 100 goes in one byte, 200 in two. Value widens
// them all back to qint64, so the width never shows outside.
void TRowStore::AddInteger(qint64 v)
{
    static_assert(kTagNulo == kNull && kTagReal == kFloat && kTagCompartilhado8 == kShared8 && kTagCompartilhado16 == kShared16,
                  "the tags the header's adders write");
    Valor();
    if (v >= INT8_MIN && v <= INT8_MAX) {
        const int8_t c = int8_t(v);
        Celula(kInt8, &c, sizeof c);
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
        const int16_t c = int16_t(v);
        Celula(kInt16, &c, sizeof c);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        const int32_t c = int32_t(v);
        Celula(kInt32, &c, sizeof c);
    } else {
        Celula(kInt64, &v, sizeof v);
    }
}

void TRowStore::AddBlob(const void* data, int bytes)
{
    Valor();
    Variavel(kBlob, data, size_t(bytes));
}

namespace {

// A hash of the bytes taken eight at a time, the last word overlapping the one before (the texts
// held are at most 64 bytes); a text shorter than a word by its first and last four bytes or by
// three of its bytes. The length is in the seed.
uint32_t Espalha(const char* p, int n)
{
    // The shift brings the high bits down after the multiplication, because the table picks its
    // slot by the low bits alone.
    const auto mistura = [](uint64_t h, uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    };
    const auto le64 = [](const char* q) {
        uint64_t v;
        std::memcpy(&v, q, 8);
        return v;
    };
    const auto le32 = [](const char* q) {
        uint32_t v;
        std::memcpy(&v, q, 4);
        return uint64_t(v);
    };
    uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(n);
    if (n >= 8) {
        // Stops short of the last word, which the line after the loop takes: 20 bytes are read at
        // 0, 8 and 12, and 8 bytes only once, at 0.
        for (int i = 0; i + 8 < n; i += 8)
            h = mistura(h, le64(p + i));
        h = mistura(h, le64(p + n - 8));
    } else if (n >= 4) {
        h = mistura(h, le32(p) | (le32(p + n - 4) << 32));
    } else if (n > 0) {
        // With one to three bytes these positions cover the whole text, some of them twice.
        h = mistura(h, uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16);
    }
    return uint32_t(h);
}

}  // namespace

// Linear probing from the hash's slot, giving the text's index or -1. The mask needs a table size
// that is a power of two, and the loop ends on a miss only because Indexa always leaves empty
// slots.
int TRowStore::Procura(const TTextos& t, const char* utf8, int bytes, uint32_t hash) const
{
    if (t.tabela.empty())
        return -1;
    const size_t mascara = t.tabela.size() - 1;
    for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
        const int k = int(t.tabela[i]) - 1;
        if (k < 0)
            return -1;
        const TTexto& texto = t.textos[size_t(k)];
        if (texto.hash == hash && texto.tamanho == bytes && Iguais(texto.bytes, utf8, bytes))
            return k;
    }
}

// The text must already stand in textos at this index, and indexes must come in order: a larger
// table is refilled from all those below it.
void TRowStore::Indexa(TTextos& t, int indice)
{
    // At most half full: a miss ends soon.
    if (size_t(indice + 1) * 2 > t.tabela.size()) {
        // The ninth text (index 8) needs 18 slots, so a table of 16 becomes 32. The calls that
        // refill it find room enough and don't grow it again.
        t.tabela.assign(std::max<size_t>(16, t.tabela.size() * 2), 0);
        for (int k = 0; k < indice; ++k)
            Indexa(t, k);
    }
    const size_t mascara = t.tabela.size() - 1;
    size_t i = t.textos[size_t(indice)].hash & mascara;
    while (t.tabela[i])
        i = (i + 1) & mascara;
    // Stored plus one, so that zero can mean an empty slot.
    t.tabela[i] = quint16(indice + 1);
}

void TRowStore::OutroTexto(const char* utf8, int bytes)
{
    Valor();
    // Tested before textos_ is indexed, as a cell past the last column has no entry there.
    if (bytes > kMaiorTextoCompartilhado || coluna_ >= columns_) {
        Variavel(kText, utf8, size_t(bytes));
        return;
    }
    TTextos& t = textos_[size_t(coluna_)];
    const uint32_t hash = Espalha(utf8, bytes);
    int indice = Procura(t, utf8, bytes, hash);
    if (indice >= 0) {
        ++t.achados;
    } else if (t.valores.size() < kTextosPorColuna && (t.valores.size() < kTextosAntesDeJulgar || t.achados >= t.novos)) {
        // From 128 texts held, a new one is taken only while finds are at least as many as texts
        // taken: with 128 taken and 127 found it goes into its row, and one more find opens the
        // column again.
        indice = int(t.valores.size());
        ++t.novos;
        // The store keeps its own copy, so nothing held points into the caller's buffer.
        char* guardado = reinterpret_cast<char*>(Reserva(size_t(bytes)));
        if (bytes)
            std::memcpy(guardado, utf8, size_t(bytes));
        // textos and valores grow together, one index serving both, and Indexa reads the hash from
        // the entry just added.
        t.textos.push_back({guardado, bytes, hash});
        t.valores.emplace_back(QString::fromUtf8(utf8, bytes));
        Indexa(t, indice);
    } else {
        Variavel(kText, utf8, size_t(bytes));
        return;
    }
    const TTexto& achado = t.textos[size_t(indice)];
    t.ultimoBytes = achado.bytes;
    t.ultimoTamanho = achado.tamanho;
    t.ultimo = indice;
    Compartilhada(indice);
}

// Hands out bytes one after another with no alignment, so numbers in a row are copied in and out,
// not read in place. What is left of a block too small for the request stays unused.
uint8_t* TRowStore::Reserva(size_t bytes)
{
    if (bytes > livre_) {
        // Chunks grow from small (most queries read a few rows) to a size that wastes little.
        const size_t tamanho = std::max(bytes, std::min(kMaiorBloco, kPrimeiroBloco << std::min<size_t>(blocos_.size(), 6)));
        // Sizes run 4096, 8192 and so on up to 256 KB from the seventh block; a larger request
        // gets a block of exactly its size.
        blocos_.push_back(std::make_unique_for_overwrite<uint8_t[]>(tamanho));  // written before read
        proximo_ = blocos_.back().get();
        livre_ = tamanho;
    }
    uint8_t* p = proximo_;
    proximo_ += bytes;
    livre_ -= bytes;
    return p;
}

const uint8_t* TRowStore::EndRow()
{
    // Columns the caller didn't fill become null, so every column has an offset to read.
    while (coluna_ < columns_)
        AddNull();
    ++linhas_;
    // No cell starts beyond usados_, so up to 65535 bytes of cells every offset fits in two bytes.
    // Three columns then take a header of 1 + 2 * 3 = 7 bytes.
    const size_t largura = usados_ <= 0xFFFF ? 2 : 4;
    const size_t cabecalho = 1 + largura * size_t(columns_);
    uint8_t* row = Reserva(cabecalho + usados_);
    row[0] = uint8_t(largura);
    if (largura == 2) {
        for (size_t i = 0; i < size_t(columns_); ++i) {
            const uint16_t v = uint16_t(inicios_[i]);
            std::memcpy(row + 1 + 2 * i, &v, 2);
        }
    } else if (columns_) {
        std::memcpy(row + 1, inicios_.data(), 4 * size_t(columns_));
    }
    if (usados_)
        std::memcpy(row + cabecalho, celulas_.data(), usados_);
    return row;
}

bool TRowStore::IsNull(const uint8_t* row, int column) const { return *Celula(row, column) == kNull; }

// False for null, numbers and blobs, leaving the caller's text as it was.
bool TRowStore::Text(const uint8_t* row, int column, QString& text) const
{
    const uint8_t* c = Celula(row, column);
    switch (c[0]) {
    case kShared8:
    case kShared16: {
        const QVariant& v = textos_[size_t(column)].valores[c[0] == kShared8 ? c[1] : Le<quint16>(c + 1)];
        // Each shared value was made from a QString, so the cast holds and the text is taken
        // without a conversion.
        text = *static_cast<const QString*>(v.constData());
        return true;
    }
    case kText: {
        size_t n;
        const uint8_t* dados = Comprimento(c + 1, n);
        text = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(n));
        return true;
    }
    default:
        return false;
    }
}

// Only numeric cells answer: a text of digits gives false. Integers beyond 2^53 may be rounded in
// the double.
bool TRowStore::Number(const uint8_t* row, int column, double& number) const
{
    const uint8_t* c = Celula(row, column);
    switch (c[0]) {
    case kInt8: number = double(Le<int8_t>(c + 1)); return true;
    case kInt16: number = double(Le<int16_t>(c + 1)); return true;
    case kInt32: number = double(Le<int32_t>(c + 1)); return true;
    case kInt64: number = double(Le<qint64>(c + 1)); return true;
    case kFloat: number = Le<double>(c + 1); return true;
    default: return false;
    }
}

// Integers come out as qint64 and reals as double, the types TQuery::Run tests when a column has
// no declared type. Null gives an invalid QVariant.
QVariant TRowStore::Value(const uint8_t* row, int column) const
{
    const uint8_t* c = Celula(row, column);
    switch (c[0]) {
    case kInt8:
        return QVariant::fromValue(qint64(Le<int8_t>(c + 1)));
    case kInt16:
        return QVariant::fromValue(qint64(Le<int16_t>(c + 1)));
    case kInt32:
        return QVariant::fromValue(qint64(Le<int32_t>(c + 1)));
    case kInt64:
        return QVariant::fromValue(Le<qint64>(c + 1));
    case kFloat:
        return Le<double>(c + 1);
    case kShared8:
        return textos_[size_t(column)].valores[c[1]];
    case kShared16:
        return textos_[size_t(column)].valores[Le<quint16>(c + 1)];
    case kText: {
        size_t n;
        const uint8_t* dados = Comprimento(c + 1, n);
        return QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(n));
    }
    case kBlob: {
        size_t n;
        const uint8_t* dados = Comprimento(c + 1, n);
        return QByteArray(reinterpret_cast<const char*>(dados), qsizetype(n));
    }
    default:
        return QVariant();
    }
}
