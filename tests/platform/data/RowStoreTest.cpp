#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TRowStore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Celula {
    const char* caso;
    std::function<void(TRowStore&)> adiciona;
    QVariant esperado;  // qint64, double, QString, QByteArray or null
};

void ConfereValor(const QVariant& lido, const QVariant& esperado, const char* caso)
{
    SCOPED_TRACE(caso);
    EXPECT_EQ(lido.isValid(), esperado.isValid());
    if (!esperado.isValid())
        return;
    EXPECT_EQ(lido.typeId(), esperado.typeId());
    EXPECT_EQ(lido, esperado);
}

TEST(RowStore, ValuesReadBackAsTheDriverGivesThem)
{
    const QByteArray bytes("\x00\x01\xFF", 3);
    const QString longo = QString(200, u'x') + QStringLiteral("ção");  // its length takes two bytes
    const std::vector<Celula> celulas = {
        {"null", [](TRowStore& s) { s.AddNull(); }, QVariant()},
        {"zero", [](TRowStore& s) { s.AddInteger(0); }, QVariant::fromValue(qint64(0))},
        {"largest 8-bit", [](TRowStore& s) { s.AddInteger(127); }, QVariant::fromValue(qint64(127))},
        {"past 8 bits", [](TRowStore& s) { s.AddInteger(128); }, QVariant::fromValue(qint64(128))},
        {"smallest 8-bit", [](TRowStore& s) { s.AddInteger(-128); }, QVariant::fromValue(qint64(-128))},
        {"below 8 bits", [](TRowStore& s) { s.AddInteger(-129); }, QVariant::fromValue(qint64(-129))},
        {"largest 16-bit", [](TRowStore& s) { s.AddInteger(32767); }, QVariant::fromValue(qint64(32767))},
        {"past 16 bits", [](TRowStore& s) { s.AddInteger(32768); }, QVariant::fromValue(qint64(32768))},
        {"below 16 bits", [](TRowStore& s) { s.AddInteger(-32769); }, QVariant::fromValue(qint64(-32769))},
        {"largest 32-bit", [](TRowStore& s) { s.AddInteger(INT32_MAX); }, QVariant::fromValue(qint64(INT32_MAX))},
        {"past 32 bits", [](TRowStore& s) { s.AddInteger(qint64(INT32_MAX) + 1); }, QVariant::fromValue(qint64(INT32_MAX) + 1)},
        {"smallest 32-bit", [](TRowStore& s) { s.AddInteger(INT32_MIN); }, QVariant::fromValue(qint64(INT32_MIN))},
        {"below 32 bits", [](TRowStore& s) { s.AddInteger(qint64(INT32_MIN) - 1); }, QVariant::fromValue(qint64(INT32_MIN) - 1)},
        {"largest 64-bit", [](TRowStore& s) { s.AddInteger(std::numeric_limits<qint64>::max()); },
         QVariant::fromValue(std::numeric_limits<qint64>::max())},
        {"money", [](TRowStore& s) { s.AddFloat(1234.56); }, QVariant(1234.56)},
        {"negative float", [](TRowStore& s) { s.AddFloat(-0.01); }, QVariant(-0.01)},
        {"empty text", [](TRowStore& s) { s.AddText("", 0); }, QVariant(QString::fromUtf8("", 0))},
        {"accented text", [](TRowStore& s) { s.AddText("Jo\xC3\xA3o", 5); }, QVariant(QStringLiteral("João"))},
        {"date text", [](TRowStore& s) { s.AddText("2026-12-18", 10); }, QVariant(QStringLiteral("2026-12-18"))},
        {"long text", [longo](TRowStore& s) { const QByteArray u = longo.toUtf8(); s.AddText(u.constData(), int(u.size())); },
         QVariant(longo)},
        {"blob", [bytes](TRowStore& s) { s.AddBlob(bytes.constData(), int(bytes.size())); }, QVariant(bytes)},
        {"empty blob", [](TRowStore& s) { s.AddBlob("", 0); }, QVariant(QByteArray(""))},
    };
    // Three rows of the same values, so that the repeated texts are found again, then a row of nulls
    // that the store completes when a row ends early.
    TRowStore store(int(celulas.size()));
    std::vector<const uint8_t*> linhas;
    for (int r = 0; r < 3; ++r) {
        store.BeginRow();
        for (const Celula& c : celulas)
            c.adiciona(store);
        linhas.push_back(store.EndRow());
    }
    store.BeginRow();
    store.AddInteger(7);
    const uint8_t* curta = store.EndRow();

    for (const uint8_t* linha : linhas)
        for (size_t i = 0; i < celulas.size(); ++i) {
            ConfereValor(store.Value(linha, int(i)), celulas[i].esperado, celulas[i].caso);
            EXPECT_EQ(store.IsNull(linha, int(i)), !celulas[i].esperado.isValid()) << celulas[i].caso;
        }
    EXPECT_EQ(store.Value(curta, 0), QVariant::fromValue(qint64(7)));
    for (int i = 1; i < store.Columns(); ++i)
        EXPECT_TRUE(store.IsNull(curta, i)) << celulas[size_t(i)].caso;
}

TEST(RowStore, DistinctTextsAndWideRowsReadBack)
{
    // Texts that never repeat, texts repeated out of order, more repeated texts than a column
    // shares, and a row whose cells pass 64 KB.
    TRowStore store(4);
    std::vector<const uint8_t*> linhas;
    for (int r = 0; r < 3000; ++r) {
        const QByteArray unico = "fornecedor " + QByteArray::number(r);
        const QByteArray repetido = "conta " + QByteArray::number(r % 7);
        store.BeginRow();
        store.AddText(unico.constData(), int(unico.size()));
        store.AddText(repetido.constData(), int(repetido.size()));
        store.AddInteger(r);
        const QByteArray pares = "titulo " + QByteArray::number(r / 2);
        store.AddText(pares.constData(), int(pares.size()));
        linhas.push_back(store.EndRow());
    }
    const QByteArray largo(70000, 'z');
    store.BeginRow();
    store.AddText(largo.constData(), int(largo.size()));
    store.AddText("fim", 3);
    store.AddFloat(0.5);
    const uint8_t* larga = store.EndRow();  // its last column a null

    for (int r = 0; r < 3000; ++r) {
        ASSERT_EQ(store.Value(linhas[size_t(r)], 0).toString(), QStringLiteral("fornecedor %1").arg(r));
        ASSERT_EQ(store.Value(linhas[size_t(r)], 1).toString(), QStringLiteral("conta %1").arg(r % 7));
        ASSERT_EQ(store.Value(linhas[size_t(r)], 2).toLongLong(), r);
        ASSERT_EQ(store.Value(linhas[size_t(r)], 3).toString(), QStringLiteral("titulo %1").arg(r / 2));
    }
    EXPECT_EQ(store.Value(larga, 0).toByteArray().size(), 70000);
    EXPECT_EQ(store.Value(larga, 0).toString(), QString::fromLatin1(largo));
    EXPECT_EQ(store.Value(larga, 1).toString(), QStringLiteral("fim"));
    EXPECT_EQ(store.Value(larga, 2).toDouble(), 0.5);
    EXPECT_TRUE(store.IsNull(larga, 3));
}

// Texts of every length a column shares, each beside texts that differ from it in one byte only
// (at each place, also by the byte's highest bit, read as UTF-8 cannot read it): each row reads back its own, whether the text is
// the one of the row before or one found by its hash, in either of the two columns.
TEST(RowStore, TextsThatDifferInOneByteAreEachRowsOwn)
{
    TRowStore store(2);
    std::vector<std::pair<const uint8_t*, QByteArray>> linhas;
    for (int tamanho = 0; tamanho <= 64; ++tamanho) {
        const QByteArray base(tamanho, 'a');
        std::vector<QByteArray> textos = {base};
        for (int lugar = 0; lugar < tamanho; ++lugar) {
            QByteArray outro = base;
            outro[lugar] = 'b';
            textos.push_back(outro);
            outro[lugar] = char('a' | 0x80);
            textos.push_back(outro);
        }
        // Each after the base (found as the row before's or by its hash), then the base again.
        for (const QByteArray& t : textos)
            for (const QByteArray& u : {t, base, t}) {
                store.BeginRow();
                store.AddText(u.constData(), int(u.size()));
                store.AddText(u.constData(), int(u.size()));
                linhas.emplace_back(store.EndRow(), u);
            }
    }
    for (const auto& [linha, texto] : linhas)
        for (int coluna = 0; coluna < 2; ++coluna) {
            QString lido;
            ASSERT_TRUE(store.Text(linha, coluna, lido));
            ASSERT_EQ(lido, QString::fromUtf8(texto)) << texto.toHex().constData();
        }
}

// Rows read by a query are held packed until they change: editing, cancelling, posting and deleting
// them and the grid's row access see the values as read.
TEST(RowStore, QueryRowsChangeAsBefore)
{
    TestDatabase db(false);
    db.Exec(QStringLiteral(
        "CREATE TABLE KORVU_FIN.T_LINHA (CHAVE INTEGER PRIMARY KEY, NOME VARCHAR(80), VALOR NUMBER(15,2));"
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1500)"
        " INSERT INTO KORVU_FIN.T_LINHA SELECT I, 'Nome ' || I, I * 1.25 FROM N;"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT CHAVE, NOME, VALOR FROM KORVU_FIN.T_LINHA ORDER BY CHAVE"));
    q.UpdateTableName = QStringLiteral("KORVU_FIN.T_LINHA");
    q.Open();
    q.FieldByName(QStringLiteral("CHAVE")).ProviderFlags |= pfInKey;
    EXPECT_EQ(q.RecordCount(), 1500);
    EXPECT_EQ(q.RowValue(1399, q.FieldByName(QStringLiteral("NOME")).Index()).toString(), QStringLiteral("Nome 1400"));

    ASSERT_TRUE(q.Locate(QStringLiteral("NOME"), QStringLiteral("Nome 1200")));
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Mudado"));
    q.Cancel();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Nome 1200"));

    q.Edit();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(9000);  // the row is found by its key as read
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Mudado"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE")).OldValue().toLongLong(), 1200);
    q.Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NOME || ':' || VALOR FROM KORVU_FIN.T_LINHA WHERE CHAVE = 9000")),
              QStringLiteral("Mudado:1500"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_LINHA WHERE CHAVE = 1200")), QStringLiteral("0"));

    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency().ToCents(), 150125);
    EXPECT_FALSE(q.FieldByName(QStringLiteral("VALOR")).IsNull());
    q.Delete();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_LINHA WHERE CHAVE = 1201")), QStringLiteral("0"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE")).AsInteger(), 1202);
    EXPECT_EQ(q.RecordCount(), 1499);
}

// The first row with a value of each column, as the store saw the rows end: what a query takes an
// expression's type from.
TEST(RowStore, FirstRowWithAValueOfEachColumn)
{
    TRowStore store(4);
    const std::vector<std::vector<std::function<void(TRowStore&)>>> linhas = {
        {[](TRowStore& s) { s.AddNull(); }, [](TRowStore& s) { s.AddInteger(1); }, [](TRowStore& s) { s.AddNull(); },
         [](TRowStore& s) { s.AddNull(); }},
        {[](TRowStore& s) { s.AddNull(); }, [](TRowStore& s) { s.AddNull(); }, [](TRowStore& s) { s.AddNull(); },
         [](TRowStore& s) { s.AddNull(); }},
        {[](TRowStore& s) { s.AddText("x", 1); }, [](TRowStore& s) { s.AddFloat(2.5); }, [](TRowStore& s) { s.AddNull(); },
         [](TRowStore& s) { s.AddNull(); }},
        {[](TRowStore& s) { s.AddNull(); }, [](TRowStore& s) { s.AddNull(); }, [](TRowStore& s) { s.AddNull(); },
         [](TRowStore& s) { s.AddBlob("\x01", 1); }},
    };
    for (const auto& linha : linhas) {
        store.BeginRow();
        for (const auto& celula : linha)
            celula(store);
        store.EndRow();
    }
    const int esperadas[] = {2, 0, -1, 3};
    EXPECT_EQ(store.Rows(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(store.FirstRowWithValue(c), esperadas[c]) << "column " << c;
}

// An expression without a declared type takes it from its first value, however many rows before
// it are null.
TEST(RowStore, AnExpressionTakesItsTypeFromItsFirstValue)
{
    TestDatabase db(false);
    db.Exec(QStringLiteral(
        "CREATE TABLE KORVU_FIN.T_TIPO (CHAVE INTEGER PRIMARY KEY);"
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300)"
        " INSERT INTO KORVU_FIN.T_TIPO SELECT I FROM N;"));
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "SELECT CASE WHEN CHAVE = 250 THEN 1.5 END NUMERO, CASE WHEN CHAVE > 200 THEN '2026-12-18' END DATA,"
        " CASE WHEN CHAVE = 300 THEN 'texto' END TEXTO, CASE WHEN CHAVE < 0 THEN 1 END NENHUM"
        " FROM KORVU_FIN.T_TIPO ORDER BY CHAVE"));
    q.Open();
    const struct {
        const char* campo;
        TFieldType tipo;
    } casos[] = {{"NUMERO", ftFloat}, {"DATA", ftDateTime}, {"TEXTO", ftString}, {"NENHUM", ftString}};
    for (const auto& c : casos)
        EXPECT_EQ(q.FieldByName(QLatin1String(c.campo)).DataType, c.tipo) << c.campo;
}

// A store's number is its own: a store made where another was freed has another.
TEST(RowStore, EachStoreHasANumberOfItsOwn)
{
    std::vector<uint64_t> numeros;
    for (int i = 0; i < 4; ++i) {
        auto loja = std::make_unique<TRowStore>(2);
        numeros.push_back(loja->Numero());
    }
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(std::unique(numeros.begin(), numeros.end()), numeros.end());
}

}  // namespace
