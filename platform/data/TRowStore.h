#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The rows of a query as read, held compactly: each row is one run of bytes (where each cell
// starts, then each cell as a tag and the value's bytes) in chunks the store owns. A column's
// repeated short texts (codes, dates, a supplier's data on each of its payables) are held once and
// the rows point at them. Values are made when read; a row that changes is copied out as values by
// its dataset, so the store itself never changes a row.
class TRowStore {
public:
    explicit TRowStore(int columns);
    ~TRowStore();
    TRowStore(const TRowStore&) = delete;
    TRowStore& operator=(const TRowStore&) = delete;

    int Columns() const { return columns_; }
    // A number of this store's own, never given to another in the process: a reader that keeps
    // what it read of a row knows the row by it and the row's address, which a later store may
    // take again.
    uint64_t Numero() const { return numero_; }

    // One row: the columns' values in order, then EndRow, which gives the row kept by the store.
    // Cells past the store's columns are not kept.
    void BeginRow();
    void AddNull() { *Espaco(1) = kTagNulo; }
    void AddInteger(qint64 v);
    void AddFloat(double v)
    {
        Valor();
        Celula(kTagReal, &v, sizeof v);
    }
    // Inline, the text of the row before in the same column (a code, a date, a supplier's data on
    // its payables one after another) is found without a hash.
    void AddText(const char* utf8, int bytes)
    {
        if (coluna_ < columns_) {
            TTextos& t = textos_[size_t(coluna_)];
            if (bytes == t.ultimoTamanho && Iguais(t.ultimoBytes, utf8, bytes)) {
                ++t.achados;
                Compartilhada(t.ultimo);
                return;
            }
        }
        OutroTexto(utf8, bytes);
    }
    void AddBlob(const void* data, int bytes);
    const uint8_t* EndRow();
    int Rows() const { return linhas_; }
    // The first row (in the order they were ended) whose cell in the column is not null; -1 when
    // every row's is. A query takes an expression's type from it without looking at every row.
    int FirstRowWithValue(int column) const { return primeira_[size_t(column)]; }

    // The value of a column as the driver gives it: qint64, double, QString, QByteArray or null.
    QVariant Value(const uint8_t* row, int column) const;
    bool IsNull(const uint8_t* row, int column) const;
    // The text of a text cell, without making a variant; false for any other cell.
    bool Text(const uint8_t* row, int column, QString& text) const;
    // The number of an integer or float cell as a double; false for any other cell.
    bool Number(const uint8_t* row, int column, double& number) const;

    // The same n bytes (short texts: compared in place, eight, four or one at a time, the last
    // word overlapping the one before rather than byte by byte).
    static bool Iguais(const char* a, const char* b, int n)
    {
        if (n >= 8) {
            for (int i = 0; i + 8 < n; i += 8)
                if (Le<uint64_t>(a + i) != Le<uint64_t>(b + i))
                    return false;
            return Le<uint64_t>(a + n - 8) == Le<uint64_t>(b + n - 8);
        }
        if (n >= 4)
            return Le<uint32_t>(a) == Le<uint32_t>(b) && Le<uint32_t>(a + n - 4) == Le<uint32_t>(b + n - 4);
        return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
    }
    // A value of the row's bytes at p, wherever it stands (the bytes are the machine's order).
    template <typename T>
    static T Le(const void* p)
    {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

private:
    // A text a column holds once: its bytes (in the store's chunks) and their hash.
    struct TTexto {
        const char* bytes;
        int tamanho;
        uint32_t hash;
    };
    // The texts a column holds once, with their values, found again through a table of their
    // indexes (open addressing on the hash).
    struct TTextos {
        std::vector<TTexto> textos;
        std::vector<QVariant> valores;
        std::vector<quint16> tabela;  // index + 1, 0 for a free slot
        const char* ultimoBytes = nullptr;  // the text of the row before, tried first
        int ultimoTamanho = -1;
        int ultimo = -1;
        int achados = 0;  // texts found held
        int novos = 0;    // texts taken in
    };
    static constexpr uint8_t kTagNulo = 0;
    static constexpr uint8_t kTagReal = 5;
    static constexpr uint8_t kTagCompartilhado8 = 6;
    static constexpr uint8_t kTagCompartilhado16 = 7;

    // Room for the next cell's bytes in the row being added (inline: it runs for every cell read).
    uint8_t* Espaco(size_t bytes)
    {
        if (coluna_ < columns_)
            inicios_[size_t(coluna_)] = uint32_t(usados_);
        ++coluna_;
        if (usados_ + bytes > celulas_.size())
            Cresce(bytes);
        uint8_t* p = celulas_.data() + usados_;
        usados_ += bytes;
        return p;
    }
    // The cell about to be added has a value.
    void Valor()
    {
        if (coluna_ < columns_ && primeira_[size_t(coluna_)] < 0)
            primeira_[size_t(coluna_)] = linhas_;
    }
    void Cresce(size_t bytes);
    void Celula(uint8_t tag, const void* data, size_t bytes)
    {
        uint8_t* p = Espaco(1 + bytes);
        p[0] = tag;
        if (bytes)
            std::memcpy(p + 1, data, bytes);
    }
    // A cell of the column's held text of that index (the column has a value).
    void Compartilhada(int indice)
    {
        if (primeira_[size_t(coluna_)] < 0)
            primeira_[size_t(coluna_)] = linhas_;
        if (indice <= 0xFF) {
            uint8_t* p = Espaco(2);
            p[0] = kTagCompartilhado8;
            p[1] = uint8_t(indice);
        } else {
            uint8_t* p = Espaco(3);
            p[0] = kTagCompartilhado16;
            const quint16 i16 = quint16(indice);
            std::memcpy(p + 1, &i16, 2);
        }
    }
    void OutroTexto(const char* utf8, int bytes);
    void Variavel(uint8_t tag, const void* data, size_t bytes);
    int Procura(const TTextos& t, const char* utf8, int bytes, uint32_t hash) const;
    void Indexa(TTextos& t, int indice);
    uint8_t* Reserva(size_t bytes);
    const uint8_t* Celula(const uint8_t* row, int column) const
    {
        const uint32_t inicio = row[0] == 2 ? uint32_t(Le<uint16_t>(row + 1 + 2 * size_t(column))) : Le<uint32_t>(row + 1 + 4 * size_t(column));
        return row + 1 + size_t(row[0]) * size_t(columns_) + inicio;
    }

    int columns_;
    uint64_t numero_;
    int coluna_ = 0;                  // the column being added
    int linhas_ = 0;                  // rows ended
    std::vector<int> primeira_;       // FirstRowWithValue of each column
    std::vector<uint32_t> inicios_;   // where each cell of the row being added starts
    std::vector<uint8_t> celulas_;    // the cells of the row being added: the first usados_ bytes
    size_t usados_ = 0;
    std::vector<TTextos> textos_;
    std::vector<std::unique_ptr<uint8_t[]>> blocos_;
    size_t livre_ = 0;                // bytes left in the last chunk
    uint8_t* proximo_ = nullptr;
};
