#include "payments/remittance/LinhaRemessa.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QDateTime>

qint64 TLinhaRemessa::Inteiro(const char* coluna) const
{
    bool ok = false;
    const qint64 n = Aparado(coluna).toLongLong(&ok);
    return ok ? n : 0;
}

// The fields found by column name in one dataset, kept as its child: it lives as long as the
// dataset. The column names are the callers' literals, looked up by address. A field is taken
// from the place and the name it had when found, so a dataset that rebuilds its fields on
// reopening is searched again rather than read at a stale field.
class TCamposLinha : public QObject {
public:
    explicit TCamposLinha(TDataSet& dataSet) : QObject(&dataSet) {}

    static TCamposLinha& De(TDataSet& dataSet)
    {
        for (QObject* filho : dataSet.children())
            if (auto* campos = dynamic_cast<TCamposLinha*>(filho))
                return *campos;
        return *new TCamposLinha(dataSet);
    }

    TField& Campo(TDataSet& dataSet, const char* coluna)
    {
        const auto it = campos_.constFind(coluna);
        if (it != campos_.constEnd() && it->Indice < dataSet.FieldCount()) {
            TField* f = dataSet.Fields(it->Indice);
            if (f->FieldName == it->Nome)
                return *f;
        }
        TField& f = dataSet.FieldByName(QString::fromLatin1(coluna));
        campos_.insert(coluna, {f.Index(), f.FieldName});
        return f;
    }

private:
    struct TCampo {
        int Indice;
        QString Nome;
    };
    QHash<const char*, TCampo> campos_;
};

TField& TLinhaDataSet::Campo(const char* coluna) const
{
    if (!campos_)
        campos_ = &TCamposLinha::De(dataSet_);
    return campos_->Campo(dataSet_, coluna);
}

QString TLinhaDataSet::Texto(const char* coluna) const { return Campo(coluna).AsString(); }
Currency TLinhaDataSet::Valor(const char* coluna) const { return Campo(coluna).AsCurrency(); }
bool TLinhaDataSet::Nulo(const char* coluna) const { return Campo(coluna).IsNull(); }

QDate TLinhaDataSet::Data(const char* coluna) const
{
    const TField& f = Campo(coluna);
    if (f.IsNull())
        return QDate();
    return f.AsDateTime().date();
}

TLinhaValores::TLinhaValores(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    for (const auto& [coluna, valor] : valores)
        Define(coluna, valor);
}

TLinhaValores& TLinhaValores::Define(const QString& coluna, const QVariant& valor)
{
    valores_.insert(coluna.toUpper(), valor);
    return *this;
}

QVariant TLinhaValores::Busca(const char* coluna) const { return valores_.value(QString::fromLatin1(coluna).toUpper()); }

QString TLinhaValores::Texto(const char* coluna) const
{
    const QVariant v = Busca(coluna);
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().ToPlain();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

Currency TLinhaValores::Valor(const char* coluna) const
{
    const QVariant v = Busca(coluna);
    if (v.isNull() || !v.isValid())
        return Currency();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    if (v.metaType() == QMetaType::fromType<QString>())
        return Currency::Parse(v.toString());
    if (v.metaType() == QMetaType::fromType<int>() || v.metaType() == QMetaType::fromType<qlonglong>())
        return Currency::FromRaw(v.toLongLong() * Currency::Scale);
    return Currency::FromDouble(v.toDouble());
}

QDate TLinhaValores::Data(const char* coluna) const
{
    const QVariant v = Busca(coluna);
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool TLinhaValores::Nulo(const char* coluna) const
{
    const QVariant v = Busca(coluna);
    return v.isNull() || !v.isValid() || (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty());
}
