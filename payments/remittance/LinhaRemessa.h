#pragma once
// One row of the payment's queries as the records of a payment file read it: columns by name.
// Null reads as "" / 0 / an invalid date, as the dataset fields do.
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstddef>

class TCamposLinha;
struct TLugarColuna;
class TDataSet;
class TField;

// A column the writers read on every row, named by a literal with the suffix _col
// ("MODALIDADE_PAGAMENTO"_col): each name is one object of the process with a number of its own,
// by which a dataset's row finds the column's field again without comparing names.
class TColunaLinha {
public:
    explicit TColunaLinha(const char* nome);
    TColunaLinha(const TColunaLinha&) = delete;
    TColunaLinha& operator=(const TColunaLinha&) = delete;
    const char* Nome() const { return nome_; }
    int Numero() const { return numero_; }

private:
    const char* nome_;
    int numero_;
};

namespace Remessa {
template <std::size_t N>
struct TLiteralColuna {
    char Texto[N];
    constexpr TLiteralColuna(const char (&texto)[N])  // NOLINT: a literal converts
    {
        for (std::size_t i = 0; i < N; ++i)
            Texto[i] = texto[i];
    }
};
}  // namespace Remessa

template <Remessa::TLiteralColuna N>
const TColunaLinha& operator""_col()
{
    static const TColunaLinha coluna(N.Texto);
    return coluna;
}

class TLinhaRemessa {
public:
    virtual ~TLinhaRemessa() = default;
    virtual QString Texto(const char* coluna) const = 0;
    virtual Currency Valor(const char* coluna) const = 0;
    virtual QDate Data(const char* coluna) const = 0;
    virtual bool Nulo(const char* coluna) const = 0;
    // The same by a column named once; by its name unless the row knows better.
    virtual QString Texto(const TColunaLinha& coluna) const { return Texto(coluna.Nome()); }
    virtual Currency Valor(const TColunaLinha& coluna) const { return Valor(coluna.Nome()); }
    virtual QDate Data(const TColunaLinha& coluna) const { return Data(coluna.Nome()); }
    virtual bool Nulo(const TColunaLinha& coluna) const { return Nulo(coluna.Nome()); }
    QString Aparado(const char* coluna) const { return Aparar(Texto(coluna)); }
    QString Aparado(const TColunaLinha& coluna) const { return Aparar(Texto(coluna)); }
    // QString::trimmed, told at once when the text starts and ends with a printable ASCII
    // character (codes, numbers: most of what is read), which no trimming changes.
    static QString Aparar(QString texto)
    {
        const auto firme = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
        if (texto.isEmpty() || (firme(texto.at(0)) && firme(texto.at(texto.size() - 1))))
            return texto;
        return std::move(texto).trimmed();
    }
    // A whole number held as text or number; 0 when empty or not a number.
    qint64 Inteiro(const char* coluna) const;
    qint64 Inteiro(const TColunaLinha& coluna) const;
};

// The current row of an open dataset. A column's field is found by name once per dataset and
// kept with the dataset (every reader of the same dataset shares it), so the rows of a long
// query are read without a search per field, row or reader.
class TLinhaDataSet : public TLinhaRemessa {
public:
    explicit TLinhaDataSet(TDataSet& dataSet) : dataSet_(dataSet) {}
    QString Texto(const char* coluna) const override;
    Currency Valor(const char* coluna) const override;
    QDate Data(const char* coluna) const override;
    bool Nulo(const char* coluna) const override;
    QString Texto(const TColunaLinha& coluna) const override;
    Currency Valor(const TColunaLinha& coluna) const override;
    QDate Data(const TColunaLinha& coluna) const override;
    bool Nulo(const TColunaLinha& coluna) const override;
    // The field of the column (throws naming it when the dataset has none).
    TField& Campo(const char* coluna) const;
    TField& Campo(const TColunaLinha& coluna) const;
    // What the column's field gives as AsLargeInt, read from the row as read.
    qint64 InteiroDoCampo(const TColunaLinha& coluna) const;

private:
    TLugarColuna& Lugar(const TColunaLinha& coluna) const;
    TLugarColuna& Procura(const TColunaLinha& coluna) const;
    TDataSet& dataSet_;
    mutable TCamposLinha* campos_ = nullptr;
};

// A row held as values (tests, demo checks): a missing column is null.
class TLinhaValores : public TLinhaRemessa {
public:
    TLinhaValores() = default;
    TLinhaValores(std::initializer_list<std::pair<QString, QVariant>> valores);
    TLinhaValores& Define(const QString& coluna, const QVariant& valor);
    using TLinhaRemessa::Texto;
    using TLinhaRemessa::Valor;
    using TLinhaRemessa::Data;
    using TLinhaRemessa::Nulo;
    QString Texto(const char* coluna) const override;
    Currency Valor(const char* coluna) const override;
    QDate Data(const char* coluna) const override;
    bool Nulo(const char* coluna) const override;

private:
    QVariant Busca(const char* coluna) const;
    QHash<QString, QVariant> valores_;
};
