#include "platform/data/TRowStore.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// A row: one byte giving the width of its offsets (2 or 4), the offsets of its cells (one more than
// the columns, from the first cell), then the cells. An empty cell is a null; any other starts with
// its tag.
enum Tag : uint8_t { kInt32 = 1, kInt64, kFloat, kText, kShared, kBlob };

constexpr int kMaiorTextoCompartilhado = 64;  // bytes
constexpr size_t kTextosPorColuna = 1024;
constexpr size_t kPrimeiroBloco = 4096;
constexpr size_t kMaiorBloco = 256 * 1024;

size_t Offset(const uint8_t* row, int i)
{
    if (row[0] == 2) {
        uint16_t v;
        std::memcpy(&v, row + 1 + 2 * i, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, row + 1 + 4 * i, 4);
    return v;
}

}  // namespace

TRowStore::TRowStore(int columns) : columns_(columns), textos_(size_t(columns))
{
    inicios_.reserve(size_t(columns) + 1);
}

TRowStore::~TRowStore() = default;

void TRowStore::BeginRow()
{
    coluna_ = 0;
    inicios_.clear();
    celulas_.clear();
}

void TRowStore::Celula(uint8_t tag, const void* data, size_t bytes)
{
    inicios_.push_back(uint32_t(celulas_.size()));
    celulas_.push_back(tag);
    const auto* p = static_cast<const uint8_t*>(data);
    celulas_.insert(celulas_.end(), p, p + bytes);
    ++coluna_;
}

void TRowStore::AddNull()
{
    inicios_.push_back(uint32_t(celulas_.size()));
    ++coluna_;
}

void TRowStore::AddInteger(qint64 v)
{
    if (v >= INT32_MIN && v <= INT32_MAX) {
        const int32_t curto = int32_t(v);
        Celula(kInt32, &curto, sizeof curto);
    } else {
        Celula(kInt64, &v, sizeof v);
    }
}

void TRowStore::AddFloat(double v) { Celula(kFloat, &v, sizeof v); }

void TRowStore::AddBlob(const void* data, int bytes) { Celula(kBlob, data, size_t(bytes)); }

void TRowStore::AddText(const char* utf8, int bytes)
{
    if (bytes <= kMaiorTextoCompartilhado)
        Compartilhado(utf8, bytes);
    else
        Celula(kText, utf8, size_t(bytes));
}

void TRowStore::Compartilhado(const char* utf8, int bytes)
{
    TTextos& t = textos_[size_t(coluna_)];
    int indice = -1;
    if (t.ultimo >= 0 && t.bytes[size_t(t.ultimo)].size() == bytes
        && std::memcmp(t.bytes[size_t(t.ultimo)].constData(), utf8, size_t(bytes)) == 0) {
        indice = t.ultimo;
    } else {
        const auto achado = t.indice.constFind(QByteArray::fromRawData(utf8, bytes));
        if (achado != t.indice.constEnd()) {
            indice = *achado;
        } else if (t.valores.size() < kTextosPorColuna) {
            indice = int(t.valores.size());
            const QByteArray copia(utf8, bytes);
            t.bytes.push_back(copia);
            t.valores.emplace_back(QString::fromUtf8(utf8, bytes));
            t.indice.insert(copia, quint16(indice));
        }
    }
    if (indice < 0) {
        Celula(kText, utf8, size_t(bytes));
        return;
    }
    t.ultimo = indice;
    const quint16 i16 = quint16(indice);
    Celula(kShared, &i16, sizeof i16);
}

uint8_t* TRowStore::Reserva(size_t bytes)
{
    if (bytes > livre_) {
        // Chunks grow from small (most queries read a few rows) to a size that wastes little.
        const size_t tamanho = std::max(bytes, std::min(kMaiorBloco, kPrimeiroBloco << std::min<size_t>(blocos_.size(), 6)));
        blocos_.push_back(std::make_unique<uint8_t[]>(tamanho));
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
    while (coluna_ < columns_)
        AddNull();
    inicios_.push_back(uint32_t(celulas_.size()));
    const size_t largura = celulas_.size() <= 0xFFFF ? 2 : 4;
    const size_t cabecalho = 1 + largura * inicios_.size();
    uint8_t* row = Reserva(cabecalho + celulas_.size());
    row[0] = uint8_t(largura);
    for (size_t i = 0; i < inicios_.size(); ++i) {
        if (largura == 2) {
            const uint16_t v = uint16_t(inicios_[i]);
            std::memcpy(row + 1 + 2 * i, &v, 2);
        } else {
            std::memcpy(row + 1 + 4 * i, &inicios_[i], 4);
        }
    }
    if (!celulas_.empty())
        std::memcpy(row + cabecalho, celulas_.data(), celulas_.size());
    return row;
}

bool TRowStore::IsNull(const uint8_t* row, int column) const
{
    return Offset(row, column) == Offset(row, column + 1);
}

QVariant TRowStore::Value(const uint8_t* row, int column) const
{
    const size_t inicio = Offset(row, column);
    const size_t fim = Offset(row, column + 1);
    if (inicio == fim)
        return QVariant();
    const uint8_t* c = row + 1 + size_t(row[0]) * size_t(columns_ + 1) + inicio;
    const size_t n = fim - inicio - 1;
    const char* dados = reinterpret_cast<const char*>(c + 1);
    switch (c[0]) {
    case kInt32: {
        int32_t v;
        std::memcpy(&v, dados, sizeof v);
        return QVariant::fromValue(qint64(v));
    }
    case kInt64: {
        qint64 v;
        std::memcpy(&v, dados, sizeof v);
        return QVariant::fromValue(v);
    }
    case kFloat: {
        double v;
        std::memcpy(&v, dados, sizeof v);
        return v;
    }
    case kText:
        return QString::fromUtf8(dados, qsizetype(n));
    case kShared: {
        quint16 i;
        std::memcpy(&i, dados, sizeof i);
        return textos_[size_t(column)].valores[i];
    }
    case kBlob:
        return QByteArray(dados, qsizetype(n));
    default:
        return QVariant();
    }
}
