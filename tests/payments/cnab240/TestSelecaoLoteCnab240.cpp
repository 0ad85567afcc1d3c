// A batch's rows taken from the payables read once must be the rows its filter selects in SQL:
// '=' equals text only (a parameter left empty binds a null, which equals nothing), 'is null'
// takes the null purpose only, and a filter of another form is left to the query.
#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"

#include <gtest/gtest.h>

using namespace Cnab240;

namespace {

bool NoLote(const std::optional<TSelecaoLote>& s, const QVariant& modalidade, const QVariant& finalidade)
{
    const std::optional<TChaveLote> linha = ChaveDaLinha(modalidade, finalidade);
    return s->Chave && linha && !(*s->Chave < *linha) && !(*linha < *s->Chave);
}

}  // namespace

TEST(SelecaoLoteCnab240, TheRowsOfABatchAreTheRowsItsFilterSelects)
{
    const QVariant nulo;
    const QVariant m01 = QStringLiteral("01"), m03 = QStringLiteral("03"), f20 = QStringLiteral("20"), vazio = QString(QLatin1String(""));
    struct Caso {
        const char* nome;
        bool modalidadePrimeiro;  // FiltroModalidadeFinalidade, else FiltroFinalidadeModalidade
        TLoteCnab240 lote;
        QVariant modalidade, finalidade;
        bool esperado;
    } casos[] = {
        {"modalidade e finalidade iguais", true, {1, "20", "01"}, m01, f20, true},
        {"outra modalidade", true, {1, "20", "01"}, m03, f20, false},
        {"finalidade nula num lote com finalidade", true, {1, "20", "01"}, m01, nulo, false},
        {"lote sem finalidade pede finalidade nula", true, {1, "", "01"}, m01, nulo, true},
        {"lote sem finalidade não leva a finalidade vazia", true, {1, "", "01"}, m01, vazio, false},
        {"lote sem finalidade não leva finalidade dada", true, {1, "", "01"}, m01, f20, false},
        {"modalidade em número não é igual ao texto", true, {1, "20", "01"}, QVariant(qint64(1)), f20, false},
        {"modalidade nula", true, {1, "20", "01"}, nulo, f20, false},
        {"texto com espaço não é igual", true, {1, "20", "01"}, QStringLiteral("01 "), f20, false},
        {"finalidade e modalidade iguais", false, {1, "20", "01"}, m01, f20, true},
        {"finalidade vazia no lote não leva nada", false, {1, "", "01"}, m01, nulo, false},
        {"finalidade nula fica fora", false, {1, "20", "01"}, m01, nulo, false},
        {"modalidade vazia no lote não leva nada", false, {1, "20", ""}, vazio, f20, false},
    };
    for (const Caso& c : casos) {
        const QStringList filtro = c.modalidadePrimeiro ? FiltroModalidadeFinalidade(c.lote) : FiltroFinalidadeModalidade();
        const std::optional<TSelecaoLote> s = SelecaoDoFiltro(filtro, c.lote);
        ASSERT_TRUE(s.has_value()) << c.nome;
        EXPECT_EQ(NoLote(s, c.modalidade, c.finalidade), c.esperado) << c.nome;
    }
}

TEST(SelecaoLoteCnab240, AFilterOfAnotherFormRunsInTheQuery)
{
    const TLoteCnab240 lote{1, "20", "01"};
    EXPECT_FALSE(SelecaoDoFiltro({QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO")}, lote).has_value());
    EXPECT_FALSE(SelecaoDoFiltro({}, lote).has_value());
}

// A set of modalities holds what a list of the same codes holds, and nothing it would not.
TEST(ModalidadesCnab240, ASetHoldsExactlyTheCodesItWasGiven)
{
    const TModalidades creditos = {QStringLiteral("01"), QStringLiteral("41"), QStringLiteral("99")};
    const TModalidades outros = {QStringLiteral("00"), QStringLiteral("X1"), QStringLiteral("123")};
    const TModalidades todos = creditos | outros;
    const QStringList lista = {"01", "41", "99", "00", "X1", "123"};
    const char* perguntas[] = {"01", "41", "99", "00", "X1", "123", "1", "001", " 01", "01 ", "10", "14", "98", "x1", "12", "", "0", "4"};
    for (const char* p : perguntas) {
        SCOPED_TRACE(p);
        const QString m = QString::fromLatin1(p);
        EXPECT_EQ(todos.contains(m), lista.contains(m));
        EXPECT_EQ(creditos.contains(m), lista.mid(0, 3).contains(m));
        EXPECT_EQ(outros.contains(m), lista.mid(3).contains(m));
    }
}

// Each code is of the family of its list; any other code or text is of a named payee.
TEST(ModalidadesCnab240, EachCodeIsOfItsFamilyAndAnyOtherOfANamedPayee)
{
    using F = TFamiliaModalidade;
    const struct {
        F familia;
        QStringList codigos;
    } familias[] = {
        {F::Credito, {"01", "05", "06"}},
        {F::Ted, {"03", "07", "41", "43", "44"}},
        {F::Pix, {"45", "47"}},
        {F::Boleto, {"30", "31"}},
        {F::Conta, {"11", "13", "19", "28"}},
        {F::Tributo, {"16", "17", "21", "22", "23", "24", "25", "26", "27"}},
        // a tax whose record needs the revenue: refused without it by every writer
        {F::DarfSimples, {"18"}},
    };
    for (int n = 0; n < 100; ++n) {
        const QString m = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(m.toStdString());
        F esperada = F::Ordem;
        for (const auto& f : familias)
            if (f.codigos.contains(m))
                esperada = f.familia;
        EXPECT_EQ(FamiliaModalidadeCnab240(m), esperada);
    }
    for (const char* m : {"", "1", "001", " 01", "01 ", "4X", "x1", "４５"}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(FamiliaModalidadeCnab240(QString::fromUtf8(m)), F::Ordem);
    }
}
