#pragma once

#include "platform/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

// A named statement parameter. Values travel bound, never spliced into SQL text.
class TParam {
public:
    explicit TParam(QString name) : Name(std::move(name)) {}
    QString Name;
    TParamType ParamType = ptInput;
    QVariant Value;

    bool IsNull() const { return Value.isNull() || !Value.isValid(); }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;

    void SetAsString(const QString& v) { Value = v; }
    void SetAsInteger(qint64 v) { Value = QVariant::fromValue(v); }
    void SetAsFloat(double v) { Value = v; }
    void SetAsCurrency(Currency v) { Value = QVariant::fromValue(v); }  // exact until bound
    void SetAsDate(const QDate& v) { Value = v; }
    void SetAsDateTime(const QDateTime& v) { Value = v; }
    void Clear() { Value = QVariant(); }
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);

    int Count() const { return int(items_.size()); }
    TParam& operator[](int i) { return *items_[i]; }
    const TParam& operator[](int i) const { return *items_[i]; }
    TParam* FindParam(const QString& name) const;          // without regard to case
    TParam& ParamByName(const QString& name) const;        // throws EDatabaseError when absent
    TParam& CreateParam(const QString& name);              // or the existing one
    void Clear() { items_.clear(); }

    // Rebuilds the list from the names in an SQL text, keeping values of names that stay.
    void ParseSQL(const QString& sql);
    // The parameter names of an SQL text in order of first appearance (":=" and "::" are no markers).
    static QStringList NamesInSQL(const QString& sql);

private:
    QList<std::shared_ptr<TParam>> items_;
};
