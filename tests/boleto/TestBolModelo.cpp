/*
 * Pins down how the boleto model holds its data: how a bank code is normalised and leads to a
 * check digit and a name, what a new title and a new collection start with, and who owns what
 * after copying. Preencher gives a title recognisable values, which the Assign test and the list
 * test then look for in the copy. The distinction to keep in mind is that Assign transfers the
 * business data but leaves certain fields of the target alone, while TBolTituloList stores either
 * its own copy or an object handed over to it.
 */
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/TBolTituloList.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(BolModelo, CodigoDoBancoNormalizado)
{
    struct Caso { const char* entrada; const char* guardado; };
    // Short codes are zero-filled to three characters and long ones keep the last three, so 12345
    // becomes 345. A code of zeros is stored as empty, which makes "0", "000" and "" the same
    // state. Letters are upper-cased, not refused.
    const Caso casos[] = {
        {"1", "001"}, {"000", ""}, {"0", ""}, {"", ""}, {"12345", "345"}, {"abc", "ABC"}, {" 341 ", "341"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        TBolBanco b;
        b.SetCodigo(QString::fromLatin1(c.entrada));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(c.guardado));
    }
}

TEST(BolModelo, DigitoDoBanco)
{
    struct Caso { const char* codigo; const char* digito; };
    // Modulo 11 with weights 2, 3, 4 from the right. For 341 that is 1x2 + 4x3 + 3x4 = 26,
    // remainder 4, digit 11 - 4 = 7. For 104 the sum 12 leaves 1, and the resulting 10 is written
    // as 0. An empty code has no digit.
    const Caso casos[] = {{"341", "7"}, {"237", "2"}, {"001", "9"}, {"104", "0"}, {"", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TBolBanco b;
        b.SetCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(b.Digito(), QString::fromLatin1(c.digito));
    }
}

TEST(BolModelo, NomeDoBancoPelaClasse)
{
    TBolBanco b;
    b.SetCodigo(QStringLiteral("104"));
    EXPECT_EQ(b.Nome(), QStringLiteral("Caixa Econ. Federal"));
    b.SetCodigo(QStringLiteral("999"));
    try {
        (void)b.Nome();
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O banco 999 não está disponível"));
    }
}

TEST(BolModelo, TituloNovo)
{
    TBolTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    // The numeric values are fixed as well as the names: inserting or reordering an enumerator
    // would shift those after it and fail here.
    EXPECT_EQ(int(toRemessaRegistrar), 0);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(edRecibo), 27);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_EQ(t.TipoImpressaoBoleto, 0);
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_TRUE(t.ValorDocumento.IsZero());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    EXPECT_TRUE(t.QRCodePix.QrCode.isEmpty());
    EXPECT_TRUE(t.QRCodePix.Location.isEmpty());
    EXPECT_EQ(t.EmissaoQrCode.Gerar, 0);
    TBolCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Where Assign must leave a field alone, the value here differs from the default, such as
// TipoImpressaoBoleto 1 against 0. Otherwise a wrongly copied field would look the same as one
// left alone.
void Preencher(TBolTitulo& t)
{
    t.OcorrenciaOriginal = QStringLiteral("06");
    t.TipoOcorrencia = toRetornoLiquidado;
    t.NossoNumero = QStringLiteral("123");
    t.Carteira = QStringLiteral("RG");
    t.ValorDocumento = Currency::FromCents(12345);
    t.ValorIOF = Currency::FromCents(7);
    t.DataVencimento = QDate(2025, 3, 10);
    t.DataBaixa = QDate(2025, 4, 1);
    t.Instrucoes = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    t.Parcela = QStringLiteral("2");
    t.CobrancaRegistrada = 0;
    t.Cedente.Nome = QStringLiteral("Cedente");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.Cedente7posicoes = true;
    t.Cedente.IdentificacaoEmpresa = QStringLiteral("ID");
    t.Cedente.CodigoEmpresaBanco = QStringLiteral("EMP");
    t.Cedente.Endereco.Cidade = QStringLiteral("Vitória");
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    t.Sacado.Nome = QStringLiteral("Sacado");
    t.SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678901");
    t.DataJuliana = QStringLiteral("0695");
    t.TipoImpressaoBoleto = 1;
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = QStringLiteral("pix");
}

TEST(BolModelo, AssignCopiaDadosEGuardaOsProprios)
{
    TBolTitulo origem;
    Preencher(origem);
    origem.setObjectName(QStringLiteral("origem"));
    TBolTitulo copia;
    copia.setObjectName(QStringLiteral("copia"));
    // The target gets values of its own before the call, so the checks can tell "kept" from
    // "copied" and from "cleared".
    copia.DataJuliana = QStringLiteral("1111");
    copia.ChaveASBACE = QStringLiteral("chave");
    copia.Cedente.IdentificacaoEmpresa = QStringLiteral("minha");
    copia.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
    copia.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 0;
    copia.Assign(origem);

    EXPECT_EQ(copia.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(copia.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(copia.NossoNumero, QStringLiteral("123"));
    EXPECT_EQ(copia.ValorDocumento, Currency::FromCents(12345));
    EXPECT_EQ(copia.ValorIOF, Currency::FromCents(7));
    EXPECT_EQ(copia.DataBaixa, QDate(2025, 4, 1));
    EXPECT_EQ(copia.Parcela, QStringLiteral("2"));
    EXPECT_EQ(copia.CobrancaRegistrada, 0);
    EXPECT_EQ(copia.Cedente.CodigoCedente, QStringLiteral("123456"));
    EXPECT_TRUE(copia.Cedente.Cedente7posicoes);
    EXPECT_EQ(copia.Cedente.Endereco.Cidade, QStringLiteral("Vitória"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(copia.Sacado.Nome, QStringLiteral("Sacado"));
    EXPECT_EQ(copia.SacadoAvalista.NumeroCPFCGC, QStringLiteral("12345678901"));
    // What the copy keeps of its own.
    EXPECT_EQ(copia.objectName(), QStringLiteral("copia"));
    EXPECT_EQ(copia.DataJuliana, QStringLiteral("1111"));
    EXPECT_EQ(copia.ChaveASBACE, QStringLiteral("chave"));
    // Neither side's value came from a preset here: the copy still has its default 0 although the
    // source holds 1. The same goes for the QR code fields and CodigoEmpresaBanco.
    EXPECT_EQ(copia.TipoImpressaoBoleto, 0);
    EXPECT_EQ(copia.EmissaoQrCode.Gerar, 0);
    EXPECT_TRUE(copia.QRCodePix.QrCode.isEmpty());
    EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, QStringLiteral("minha"));
    EXPECT_TRUE(copia.Cedente.CodigoEmpresaBanco.isEmpty());
    EXPECT_EQ(copia.Cedente.ContaBancaria.BancoCorrespondente, QStringLiteral("320"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.NossoNumeroRegraPadrao, 0);

    // Changing an element and growing the source afterwards shows that the two instruction lists
    // are independent.
    origem.Instrucoes[0] = QStringLiteral("mudou");
    origem.Instrucoes.append(QStringLiteral("nova"));
    EXPECT_EQ(copia.Instrucoes, (QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
}

TEST(BolModelo, ListaGuardaCopiasEPossuiOsItens)
{
    TBolTituloList lista;
    int indice = -1;
    {
        // The caller's title dies at the end of this block, while the list's item must live on.
        // That is why its data is read only after the closing brace.
        auto meu = std::make_unique<TBolTitulo>();
        Preencher(*meu);
        indice = lista.Add(*meu);
        EXPECT_EQ(lista.Remove(meu.get()), -1);  // the list holds a copy, not the caller's title
    }
    EXPECT_EQ(indice, 0);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.GetItem(0)->NossoNumero, QStringLiteral("123"));

    auto proprio = std::make_unique<TBolTitulo>();
    TBolTitulo* p = proprio.get();
    // Insert takes the object itself, unlike Add, so the raw pointer stays valid for lookups. The
    // earlier copy moves from index 0 to 1.
    lista.Insert(0, std::move(proprio));
    EXPECT_EQ(lista.IndexOf(p), 0);
    // The flag asks for the exact class, and the last argument is the index where the search
    // starts. A start equal to Count finds nothing. QObject matches only with the flag off,
    // because the items are of a derived class.
    EXPECT_EQ(lista.FindInstanceOf(&TBolTitulo::staticMetaObject, true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(&TBolTitulo::staticMetaObject, false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf(&TBolTitulo::staticMetaObject, true, lista.Count()), -1);
    EXPECT_EQ(lista.FindInstanceOf(&QObject::staticMetaObject, true, 0), -1);
    EXPECT_EQ(lista.FindInstanceOf(&QObject::staticMetaObject, false, 0), 0);

    // Replaces the copy at index 1 with a blank title, leaving the count at two.
    lista.SetItem(1, std::make_unique<TBolTitulo>());
    EXPECT_TRUE(lista.GetItem(1)->NossoNumero.isEmpty());
    // Remove returns the index the item had. The pointer p is not used again from here on.
    EXPECT_EQ(lista.Remove(p), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_THROW(lista.GetItem(5), Exception);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

}  // namespace
