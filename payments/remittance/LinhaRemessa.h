#pragma once
// One row of the payment's queries as the records of a payment file read it: columns by name.
// Null reads as "" / 0 / an invalid date, as the dataset fields do.
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

class TCamposLinha;
class TDataSet;
class TField;

class TLinhaRemessa {
public:
    virtual ~TLinhaRemessa() = default;
    virtual QString Texto(const char* coluna) const = 0;
    virtual Currency Valor(const char* coluna) const = 0;
    virtual QDate Data(const char* coluna) const = 0;
    virtual bool Nulo(const char* coluna) const = 0;
    QString Aparado(const char* coluna) const { return Texto(coluna).trimmed(); }
    // A whole number held as text or number; 0 when empty or not a number.
    qint64 Inteiro(const char* coluna) const;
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
    // The field of the column (throws naming it when the dataset has none).
    TField& Campo(const char* coluna) const;

private:
    TDataSet& dataSet_;
    mutable TCamposLinha* campos_ = nullptr;
};

// A row held as values (tests, demo checks): a missing column is null.
class TLinhaValores : public TLinhaRemessa {
public:
    TLinhaValores() = default;
    TLinhaValores(std::initializer_list<std::pair<QString, QVariant>> valores);
    TLinhaValores& Define(const QString& coluna, const QVariant& valor);
    QString Texto(const char* coluna) const override;
    Currency Valor(const char* coluna) const override;
    QDate Data(const char* coluna) const override;
    bool Nulo(const char* coluna) const override;

private:
    QVariant Busca(const char* coluna) const;
    QHash<QString, QVariant> valores_;
};
