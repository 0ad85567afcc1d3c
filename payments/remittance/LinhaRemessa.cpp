#include "payments/remittance/LinhaRemessa.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QDateTime>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

std::atomic<int> colunasNomeadas{0};

qint64 inteiroDoTexto(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

TColunaLinha::TColunaLinha(const char* nome) : nome_(nome), numero_(colunasNomeadas++) {}

qint64 TLinhaRemessa::Inteiro(const char* coluna) const { return inteiroDoTexto(Texto(coluna)); }
qint64 TLinhaRemessa::Inteiro(const TColunaLinha& coluna) const { return inteiroDoTexto(Texto(coluna)); }

// The fields found by column name in one dataset, kept as its child: it lives as long as the
// dataset. The column names are mostly the callers' literals, looked up by address in a small
// open table. A field is taken from the place it had when found only while the field there is the
// same one with the same name, so a dataset that rebuilds its fields on reopening is searched
// again rather than read at a stale field.
class TCamposLinha : public QObject {
public:
    explicit TCamposLinha(TDataSet& dataSet) : QObject(&dataSet), tabela_(64) {}

    static TCamposLinha& De(TDataSet& dataSet)
    {
        for (QObject* filho : dataSet.children())
            if (auto* campos = dynamic_cast<TCamposLinha*>(filho))
                return *campos;
        return *new TCamposLinha(dataSet);
    }

    TField& Campo(TDataSet& dataSet, const char* coluna)
    {
        TEntrada& e = Entrada(coluna);
        // The text is compared too: a name that is not a literal may come at an address reused.
        if (e.Coluna == coluna && e.Indice < dataSet.FieldCount() && std::strcmp(e.Texto.constData(), coluna) == 0) {
            TField* f = dataSet.Fields(e.Indice);
            if (f == e.Campo && f->FieldName.constData() == e.Nome.constData())
                return *f;
        }
        TField& f = dataSet.FieldByName(QString::fromLatin1(coluna));
        if (e.Coluna != coluna) {
            e.Coluna = coluna;
            ++ocupadas_;
        }
        e.Texto = QByteArray(coluna);
        e.Indice = f.Index();
        e.Campo = &f;
        e.Nome = f.FieldName;
        if (ocupadas_ * 2 > tabela_.size())
            Cresce();
        return f;
    }

    // The same by a column's number, kept in the place of that number.
    TField& Campo(TDataSet& dataSet, const TColunaLinha& coluna)
    {
        const size_t n = size_t(coluna.Numero());
        if (n < porNumero_.size()) {
            const TLugar& l = porNumero_[n];
            if (l.Campo && l.Indice < dataSet.FieldCount()) {
                TField* f = dataSet.Fields(l.Indice);
                if (f == l.Campo && f->FieldName.constData() == l.Nome.constData())
                    return *f;
            }
        } else {
            porNumero_.resize(n + 1);
        }
        TField& f = dataSet.FieldByName(QString::fromLatin1(coluna.Nome()));
        porNumero_[n] = {f.Index(), &f, f.FieldName};
        return f;
    }

private:
    // Where a column's field was found; its name held, so that the same name's text is not freed
    // and its address given to another.
    struct TLugar {
        int Indice = 0;
        TField* Campo = nullptr;
        QString Nome;
    };
    std::vector<TLugar> porNumero_;

    struct TEntrada {
        const char* Coluna = nullptr;
        QByteArray Texto;  // the column's name as it was when found
        int Indice = 0;
        TField* Campo = nullptr;
        QString Nome;
    };

    // The entry of the column, or the free one where it would go.
    TEntrada& Entrada(const char* coluna)
    {
        const size_t mascara = tabela_.size() - 1;
        size_t i = (reinterpret_cast<quintptr>(coluna) >> 3) * 0x9E3779B97F4A7C15ULL >> 40 & mascara;
        while (tabela_[i].Coluna && tabela_[i].Coluna != coluna)
            i = (i + 1) & mascara;
        return tabela_[i];
    }

    void Cresce()
    {
        std::vector<TEntrada> antiga(tabela_.size() * 2);
        antiga.swap(tabela_);
        for (TEntrada& e : antiga)
            if (e.Coluna)
                Entrada(e.Coluna) = std::move(e);
    }

    std::vector<TEntrada> tabela_;  // a power of two, at most half full
    size_t ocupadas_ = 0;
};

TField& TLinhaDataSet::Campo(const char* coluna) const
{
    if (!campos_)
        campos_ = &TCamposLinha::De(dataSet_);
    return campos_->Campo(dataSet_, coluna);
}

TField& TLinhaDataSet::Campo(const TColunaLinha& coluna) const
{
    if (!campos_)
        campos_ = &TCamposLinha::De(dataSet_);
    return campos_->Campo(dataSet_, coluna);
}

QString TLinhaDataSet::Texto(const char* coluna) const { return Campo(coluna).AsString(); }
Currency TLinhaDataSet::Valor(const char* coluna) const { return Campo(coluna).AsCurrency(); }
bool TLinhaDataSet::Nulo(const char* coluna) const { return Campo(coluna).IsNull(); }

QString TLinhaDataSet::Texto(const TColunaLinha& coluna) const { return Campo(coluna).AsString(); }
Currency TLinhaDataSet::Valor(const TColunaLinha& coluna) const { return Campo(coluna).AsCurrency(); }
bool TLinhaDataSet::Nulo(const TColunaLinha& coluna) const { return Campo(coluna).IsNull(); }

namespace {

QDate dataDoCampo(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().date(); }

}  // namespace

QDate TLinhaDataSet::Data(const char* coluna) const { return dataDoCampo(Campo(coluna)); }
QDate TLinhaDataSet::Data(const TColunaLinha& coluna) const { return dataDoCampo(Campo(coluna)); }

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
