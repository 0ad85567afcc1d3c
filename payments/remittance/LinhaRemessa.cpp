#include "payments/remittance/LinhaRemessa.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/data/TRowStore.h"

#include <QDateTime>
#include <QPointer>

#include <atomic>
#include <cmath>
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

// Where a column's field was found; its name held, so that the same name's text is not freed
// and its address given to another. A column of whole numbers keeps the text of the last one
// read: its numbers repeat from row to row (banks, codes) and each text would be made anew. The
// text last read is kept with its row (the store's number and the row's address: a stored row
// never changes), for the writers and checks read a column several times a row.
struct TLugarColuna {
    int Indice = 0;
    TField* Campo = nullptr;
    QString Nome;
    bool ComInteiro = false;
    qint64 Inteiro = 0;
    QString TextoDoInteiro;
    uint64_t LojaDoTexto = 0;
    const uint8_t* LinhaDoTexto = nullptr;
    QString Texto;
};

// The fields found by column name in one dataset, kept as its child: it lives as long as the
// dataset. The column names are mostly the callers' literals, looked up by address in a small
// open table; a column named once (TColunaLinha) is found by its number. A field is taken from the place it had when found only while the field there is the
// same one with the same name, so a dataset that rebuilds its fields on reopening is searched
// again rather than read at a stale field.
class TCamposLinha : public QObject {
public:
    explicit TCamposLinha(TDataSet& dataSet) : QObject(&dataSet), tabela_(64) {}

    static TCamposLinha& De(TDataSet& dataSet)
    {
        // A reader is made for every row of a check: the last dataset's fields are found again
        // without a search of its children (held weakly: they go with their dataset).
        thread_local const TDataSet* ultimoDataSet = nullptr;
        thread_local QPointer<TCamposLinha> ultimos;
        if (ultimoDataSet == &dataSet && ultimos && ultimos->parent() == &dataSet)
            return *ultimos;
        TCamposLinha* achados = nullptr;
        for (QObject* filho : dataSet.children())
            if (auto* campos = dynamic_cast<TCamposLinha*>(filho)) {
                achados = campos;
                break;
            }
        if (!achados)
            achados = new TCamposLinha(dataSet);
        ultimoDataSet = &dataSet;
        ultimos = achados;
        return *achados;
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

    // The place of a column by its number, where it was found before; null when the column was
    // not found yet or the dataset rebuilt its fields since.
    TLugarColuna* Achado(const TDataSet& dataSet, const TColunaLinha& coluna)
    {
        const size_t n = size_t(coluna.Numero());
        if (n >= porNumero_.size())
            return nullptr;
        TLugarColuna& l = porNumero_[n];
        if (l.Campo && l.Indice < dataSet.FieldCount() && dataSet.Fields(l.Indice) == l.Campo
            && l.Campo->FieldName.constData() == l.Nome.constData())
            return &l;
        return nullptr;
    }

    // The first reading of a column, or a reading after the dataset rebuilt its fields.
    TLugarColuna& Procura(TDataSet& dataSet, const TColunaLinha& coluna)
    {
        const size_t n = size_t(coluna.Numero());
        if (n >= porNumero_.size())
            porNumero_.resize(n + 1);
        TField& f = dataSet.FieldByName(QString::fromLatin1(coluna.Nome()));
        TLugarColuna& l = porNumero_[n];
        l = TLugarColuna();
        l.Indice = f.Index();
        l.Campo = &f;
        l.Nome = f.FieldName;
        return l;
    }

private:
    std::vector<TLugarColuna> porNumero_;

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

// A column's first reading by this reader, or its first reading since the fields changed.
[[gnu::noinline]] TLugarColuna& TLinhaDataSet::Procura(const TColunaLinha& coluna) const
{
    if (!campos_)
        campos_ = &TCamposLinha::De(dataSet_);
    if (TLugarColuna* l = campos_->Achado(dataSet_, coluna))
        return *l;
    return campos_->Procura(dataSet_, coluna);
}

// Inline: every cell a writer reads comes through here.
inline TLugarColuna& TLinhaDataSet::Lugar(const TColunaLinha& coluna) const
{
    if (campos_)
        if (TLugarColuna* l = campos_->Achado(dataSet_, coluna))
            return *l;
    return Procura(coluna);
}

TField& TLinhaDataSet::Campo(const TColunaLinha& coluna) const { return *Lugar(coluna).Campo; }

QString TLinhaDataSet::Texto(const char* coluna) const { return Campo(coluna).AsString(); }
Currency TLinhaDataSet::Valor(const char* coluna) const { return Campo(coluna).AsCurrency(); }
bool TLinhaDataSet::Nulo(const char* coluna) const { return Campo(coluna).IsNull(); }

namespace {

// QString::number of a whole number, its digits written from the right in one buffer.
QString textoDoInteiro(qint64 n)
{
    char16_t texto[20];
    int i = 20;
    quint64 u = n < 0 ? 0 - quint64(n) : quint64(n);
    do {
        texto[--i] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0)
        texto[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(texto + i), 20 - i);
}

// A cell that is no text as read: what TField::AsString gives of it. A whole number's text is
// kept with the column for the next row's.
[[gnu::noinline]] QString textoDaCelula(const TRowStore* store, const uint8_t* linha, TLugarColuna& l)
{
    if (linha && store->IsNull(linha, l.Indice))
        return QString();  // what AsString gives of a null, without a variant
    const QVariant v = linha ? store->Value(linha, l.Indice) : l.Campo->DataSet()->CurrentValue(l.Indice);
    if (v.typeId() != QMetaType::LongLong)
        return TField::VariantToString(v, l.Campo->DataType);
    const qint64 n = *static_cast<const qint64*>(v.constData());
    if (!l.ComInteiro || l.Inteiro != n) {
        l.TextoDoInteiro = textoDoInteiro(n);
        l.Inteiro = n;
        l.ComInteiro = true;
    }
    return l.TextoDoInteiro;
}

}  // namespace

// What TField::AsString gives, read from the dataset's row without its detours.
QString TLinhaDataSet::Texto(const TColunaLinha& coluna) const
{
    TLugarColuna& l = Lugar(coluna);
    if (l.Campo->DataType == ftDate || l.Campo->DataType == ftDateTime)
        return l.Campo->AsString();
    const TRowStore* store = nullptr;
    const uint8_t* linha = dataSet_.CurrentPackedRow(store);
    if (linha && l.Indice >= store->Columns())
        linha = nullptr;
    if (!linha) {
        QString texto;
        if (dataSet_.CurrentText(l.Indice, texto))
            return texto;
        return textoDaCelula(store, linha, l);
    }
    if (l.LinhaDoTexto == linha && l.LojaDoTexto == store->Numero())
        return l.Texto;
    if (!store->Text(linha, l.Indice, l.Texto))
        l.Texto = textoDaCelula(store, linha, l);
    l.LinhaDoTexto = linha;
    l.LojaDoTexto = store->Numero();
    return l.Texto;
}

Currency TLinhaDataSet::Valor(const TColunaLinha& coluna) const
{
    const TLugarColuna& l = Lugar(coluna);
    const TRowStore* store = nullptr;
    const uint8_t* linha = dataSet_.CurrentPackedRow(store);
    double numero = 0;
    if (linha && l.Indice < store->Columns() && store->Number(linha, l.Indice, numero))
        return Currency::FromDouble(numero);
    return l.Campo->AsCurrency();
}

qint64 TLinhaDataSet::InteiroDoCampo(const TColunaLinha& coluna) const
{
    const TLugarColuna& l = Lugar(coluna);
    const TRowStore* store = nullptr;
    const uint8_t* linha = dataSet_.CurrentPackedRow(store);
    double numero = 0;
    // Below 2^53 a whole number is its double exactly; a fraction is rounded as the field rounds it.
    if (linha && l.Indice < store->Columns() && store->Number(linha, l.Indice, numero) && std::fabs(numero) < 9007199254740992.0)
        return std::llround(numero);
    return l.Campo->AsLargeInt();
}

bool TLinhaDataSet::Nulo(const TColunaLinha& coluna) const
{
    const TLugarColuna& l = Lugar(coluna);
    const TRowStore* store = nullptr;
    const uint8_t* linha = dataSet_.CurrentPackedRow(store);
    if (linha && l.Indice < store->Columns())
        return store->IsNull(linha, l.Indice);
    return l.Campo->IsNull();
}

namespace {

QDate dataDoCampo(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().date(); }

int digitosDaData(QStringView s, int de, int n)
{
    int v = 0;
    for (int i = de; i < de + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// A date as the database keeps it, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (or with 'T'), read by
// its digits; false for any other text, which the field reads its own way.
bool dataIso(QStringView s, QDate& d)
{
    if ((s.size() != 10 && s.size() != 19) || s[4] != u'-' || s[7] != u'-')
        return false;
    const int ano = digitosDaData(s, 0, 4), mes = digitosDaData(s, 5, 2), dia = digitosDaData(s, 8, 2);
    if (ano < 0 || mes < 0 || dia < 0 || !QDate::isValid(ano, mes, dia))
        return false;
    if (s.size() == 19) {
        if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':')
            return false;
        const int h = digitosDaData(s, 11, 2), mi = digitosDaData(s, 14, 2), se = digitosDaData(s, 17, 2);
        if (h < 0 || mi < 0 || se < 0 || !QTime::isValid(h, mi, se))
            return false;
    }
    d = QDate(ano, mes, dia);
    return true;
}

}  // namespace

QDate TLinhaDataSet::Data(const char* coluna) const { return dataDoCampo(Campo(coluna)); }

QDate TLinhaDataSet::Data(const TColunaLinha& coluna) const
{
    const TLugarColuna& l = Lugar(coluna);
    const TRowStore* store = nullptr;
    const uint8_t* linha = dataSet_.CurrentPackedRow(store);
    QString texto;
    QDate d;
    if (linha && l.Indice < store->Columns() && store->Text(linha, l.Indice, texto) && dataIso(texto, d))
        return d;
    return dataDoCampo(*l.Campo);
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
