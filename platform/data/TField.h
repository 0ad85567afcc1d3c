#pragma once

#include "platform/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataSet;

enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftCurrency, ftDate, ftDateTime, ftMemo, ftBlob };
enum TFieldKind { fkData, fkCalculated, fkLookup };
enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };

// A column of a dataset, read and written through the dataset's current row.
// A null value reads as 0 from the numeric getters and as "" from AsString.
class TField {
public:
    TField(TDataSet* dataset, QString name, TFieldType type, int index);

    QString FieldName;
    TFieldType DataType;
    TFieldKind FieldKind = fkData;
    int ProviderFlags = pfInUpdate | pfInWhere;
    QString DisplayLabel;
    QString DisplayFormat;  // FormatFloat / FormatDateTime format for display texts
    int DisplayWidth = 0;
    bool Visible = true;
    bool Required = false;
    bool ReadOnly = false;
    bool Defined = false;  // declared by DefineField: its column must be in every result
    // Money in the currency of its row: the field holding the row's currency symbol, the national
    // currency's symbol, and whether the amount is converted into the national currency
    // (MoneySymbol, FormatMoney).
    QString SymbolField;
    QString NationalSymbol;
    bool InNationalCurrency = false;

    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataset_; }

    QVariant Value() const;     // the database value: qint64, double, QString, QByteArray, QDate(Time) or null
    QVariant OldValue() const;  // the value before the edit (the value as read)
    bool IsNull() const;

    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    QString DisplayText() const;
    // Whether the field shows money in its row's currency, and the text of an amount of it in a
    // row whose symbol field holds symbol.
    bool ShowsSymbol() const;
    QString MoneyText(const QVariant& value, const QVariant& symbol) const;

    void SetValue(const QVariant& v);  // the dataset must be in edit or insert state (calculated fields: any state)
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v) { SetValue(QVariant::fromValue(v)); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsCurrency(Currency v);
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    void SetAsDate(const QDate& v) { SetValue(v); }
    void Clear() { SetValue(QVariant()); }

    bool Modified = false;  // set when the value was written since the last post

    // Conversions shared with parameters.
    static QString VariantToString(const QVariant& v, TFieldType hint);
    static QDateTime VariantToDateTime(const QVariant& v);
    static double VariantToDouble(const QVariant& v);
    // Money kept as money, a text read as an amount ("1.234,56"), any other value as its number.
    static Currency VariantToCurrency(const QVariant& v);

private:
    friend class TDataSet;
    TDataSet* dataset_;
    int index_;
};
