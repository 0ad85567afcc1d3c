#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The rows of a query as read, held compactly: each row is one run of bytes (where each group of
// eight cells starts, then each cell as a tag and the value's bytes) in chunks the store owns. A
// column's repeated short texts (codes, dates, a supplier's data on each of its payables) are held
// once and the rows point at them. Values are made when read; a row that changes is copied out as
// values by its dataset, so the store itself never changes a row.
class TRowStore {
public:
    explicit TRowStore(int columns);
    ~TRowStore();
    TRowStore(const TRowStore&) = delete;
    TRowStore& operator=(const TRowStore&) = delete;

    int Columns() const { return columns_; }
    static constexpr int kGrupo = 8;  // a row keeps where each group of this many cells starts

    // One row: the columns' values in order, then EndRow, which gives the row kept by the store.
    void BeginRow();
    void AddNull() { *Espaco(1) = kTagNulo; }
    void AddInteger(qint64 v);
    void AddFloat(double v)
    {
        Valor();
        Celula(kTagReal, &v, sizeof v);
    }
    void AddText(const char* utf8, int bytes);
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

private:
    // The texts a column holds once: their bytes and values, found again through a table of
    // their indexes (open addressing on a hash of the bytes).
    struct TTextos {
        std::vector<QByteArray> bytes;
        std::vector<uint32_t> hashes;
        std::vector<QVariant> valores;
        std::vector<quint16> tabela;  // index + 1, 0 for a free slot
        int ultimo = -1;  // the text of the row before, tried first
        int achados = 0;  // texts found held
        int novos = 0;    // texts taken in
    };
    static constexpr uint8_t kTagNulo = 0;
    static constexpr uint8_t kTagReal = 5;

    // Room for the next cell's bytes in the row being added (inline: it runs for every cell read).
    uint8_t* Espaco(size_t bytes)
    {
        if (coluna_ % kGrupo == 0) {
            const size_t grupo = size_t(coluna_) / kGrupo;
            if (grupo >= grupos_.size())  // more cells than columns
                grupos_.resize(grupo + 1);
            grupos_[grupo] = uint32_t(usados_);
        }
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
    void Variavel(uint8_t tag, const void* data, size_t bytes);
    void Compartilhado(const char* utf8, int bytes);
    int Procura(const TTextos& t, const char* utf8, int bytes, uint32_t hash) const;
    void Indexa(TTextos& t, int indice);
    uint8_t* Reserva(size_t bytes);
    const uint8_t* Celula(const uint8_t* row, int column) const;

    int columns_;
    int coluna_ = 0;                  // the column being added
    int linhas_ = 0;                  // rows ended
    std::vector<int> primeira_;       // FirstRowWithValue of each column
    std::vector<uint32_t> grupos_;    // where each group of cells of the row being added starts
    std::vector<uint8_t> celulas_;    // the cells of the row being added: the first usados_ bytes
    size_t usados_ = 0;
    std::vector<TTextos> textos_;
    std::vector<std::unique_ptr<uint8_t[]>> blocos_;
    size_t livre_ = 0;                // bytes left in the last chunk
    uint8_t* proximo_ = nullptr;
};
