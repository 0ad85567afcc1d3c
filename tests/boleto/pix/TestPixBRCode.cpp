// The BR Code built by the PIX client, read back by the tests' own reader.
#include "boleto/engine/pix/PixBRCode.h"
#include "boleto/engine/pix/PixValores.h"
#include "boleto/engine/pix/TPixCDLoc.h"
#include "boleto/engine/pix/TPixCDPSP.h"
#include "boleto/pix/LeitorBRCode.h"

#include <gtest/gtest.h>

namespace {

// Gives the component a complete payee, so that a test fails only for what it varies. The default
// name (30 characters) and city (19) are longer than the fields allow, the CEP has punctuation and
// the UF is in lower case, which makes the setters cut and normalise.
TPixCDLoc& ClienteComRecebedor(TPixCDLoc& c, const QString& nome = QStringLiteral("Padaria São João & Filhos Ltda"),
                               const QString& cidade = QStringLiteral("São José dos Campos"))
{
    c.Recebedor.SetNome(nome);
    c.Recebedor.SetCidade(cidade);
    c.Recebedor.SetCEP(QStringLiteral("12.245-000"));
    c.Recebedor.SetUF(QStringLiteral("sp"));
    return c;
}

}  // namespace

TEST(PixCRC, CheckValueOfTheStandard)
{
    EXPECT_EQ(PixCRC16("123456789"), 0x29B1);
    EXPECT_EQ(Crc16Teste("123456789"), 0x29B1);  // the reader's own CRC agrees with the standard too
    // With no byte to fold in, the CRC register keeps its starting value.
    EXPECT_EQ(PixCRC16(""), 0xFFFF);
}

TEST(PixBRCode, StaticPayloadDecodesWithAccentsFolded)
{
    TPixCDLoc c;
    ClienteComRecebedor(c);
    // This call fills every optional part: amount, description and txid. The 123456 cents must
    // come out as "1234.56", with a point and no thousands separator, and the "º" and "ã" of the
    // description as plain "o" and "a".
    const QString p = c.GerarQRCodeEstatico(QStringLiteral("financeiro@padaria.com.br"), Currency::FromCents(123456),
                                            QStringLiteral("Pedido nº 12 - pão"), QStringLiteral("PED12"));
    const BRCodeLido r = LerBRCode(p);
    ASSERT_TRUE(r.Valido) << r.Erro.toStdString() << " " << p.toStdString();
    // Ordem holds top-level ids only, so this fixes both which objects are written and their
    // sequence. The objects inside 26 and 62 are checked by path below.
    EXPECT_EQ(r.Ordem, QStringList({"00", "26", "52", "53", "54", "58", "59", "60", "61", "62", "63"}));
    EXPECT_EQ(r.Campos["00"], "01");
    EXPECT_FALSE(r.Campos.contains("01"));  // static: no point of initiation "12"
    EXPECT_EQ(r.Campos["26.00"], "br.gov.bcb.pix");
    EXPECT_EQ(r.Campos["26.01"], "financeiro@padaria.com.br");
    EXPECT_EQ(r.Campos["26.02"], "Pedido no 12 - pao");
    EXPECT_EQ(r.Campos["52"], "0000");
    EXPECT_EQ(r.Campos["53"], "986");
    EXPECT_EQ(r.Campos["54"], "1234.56");
    EXPECT_EQ(r.Campos["58"], "BR");
    EXPECT_EQ(r.Campos["59"], "Padaria Sao Joao & Filhos");  // 25 characters, accents folded
    EXPECT_EQ(r.Campos["60"], "Sao Jose dos Ca");            // 15 characters
    EXPECT_EQ(r.Campos["61"], "12245000");
    EXPECT_EQ(r.Campos["62.05"], "PED12");
}

// A default Currency is zero and stands for "no amount": object 54 is left out instead of being
// written as 0.00, and the payer types the value. The txid object cannot be left out in the same
// way, so it carries the three asterisks.
TEST(PixBRCode, StaticWithoutAmountOrTxidUsesThreeAsterisks)
{
    TPixCDLoc c;
    ClienteComRecebedor(c, QStringLiteral("Açougue Ônix"), QStringLiteral("Brasília"));
    const BRCodeLido r = LerBRCode(c.GerarQRCodeEstatico(QStringLiteral("52998224725"), Currency()));
    ASSERT_TRUE(r.Valido) << r.Erro.toStdString();
    // Absence is tested with contains because reading a missing id from the const map just gives
    // an empty string, which would look the same as an object present with no value.
    EXPECT_FALSE(r.Campos.contains("54"));
    EXPECT_FALSE(r.Campos.contains("26.02"));
    EXPECT_EQ(r.Campos["59"], "Acougue Onix");
    EXPECT_EQ(r.Campos["60"], "Brasilia");
    EXPECT_EQ(r.Campos["62.05"], "***");
}

TEST(PixBRCode, DynamicPayloadCarriesLocationWithoutSchemeAndTxidAsterisks)
{
    TPixCDLoc c;
    ClienteComRecebedor(c, QStringLiteral("Mercearia Irmãos Güntér"));
    // The txid has 32 characters, above the minimum of 26 for a dynamic code, so the call accepts
    // it and the test can show that it still stays out of the payload.
    const QString txid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    const QString p = c.GerarQRCodeDinamico(QStringLiteral("https://pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f"), txid,
                                            Currency::FromCents(1999));
    // A byte order mark is looked for both as the character U+FEFF and as its three UTF-8 bytes.
    // LerBRCode would refuse it too, as a character outside ASCII, but these checks name the
    // cause.
    EXPECT_FALSE(p.startsWith(QChar(0xFEFF)));
    EXPECT_FALSE(p.toUtf8().startsWith("\xEF\xBB\xBF"));
    const BRCodeLido r = LerBRCode(p);
    ASSERT_TRUE(r.Valido) << r.Erro.toStdString();
    // Compared with the static code, the dynamic one gains object 01, whose value "12" marks it,
    // right after 00.
    EXPECT_EQ(r.Ordem, QStringList({"00", "01", "26", "52", "53", "54", "58", "59", "60", "61", "62", "63"}));
    EXPECT_EQ(r.Campos["01"], "12");
    EXPECT_EQ(r.Campos["26.00"], "br.gov.bcb.pix");
    EXPECT_EQ(r.Campos["26.25"], "pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f");
    EXPECT_FALSE(r.Campos.contains("26.01"));
    EXPECT_EQ(r.Campos["54"], "19.99");
    EXPECT_EQ(r.Campos["59"], "Mercearia Irmaos Gunter");
    // A location-based payload never carries the txid: the payer's bank reads it from the location.
    EXPECT_EQ(r.Campos["62.05"], "***");
}

// Drives the builder directly, without TPixCDLoc in between, so the rule is shown to hold in Gerar
// itself and not just in the component that fills the builder. No CEP is set here, and object 61
// is then left out.
TEST(PixBRCode, BuilderNeverWritesATxidIntoALocationPayload)
{
    TPixBRCode br;
    br.Dinamico = true;
    br.Location = QStringLiteral("pix.exemplo.com.br/qr/v2/x");
    br.TxId = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    br.NomeRecebedor = QStringLiteral("Loja");
    br.CidadeRecebedor = QStringLiteral("Natal");
    const BRCodeLido r = LerBRCode(br.Gerar());
    ASSERT_TRUE(r.Valido) << r.Erro.toStdString();
    EXPECT_EQ(r.Campos["62.05"], "***");
    EXPECT_FALSE(r.Campos.contains("61"));
}

// The exception's message has one line per problem, and the whole list is compared, so a missing,
// extra or reordered line fails the case. Problems are gathered instead of stopping at the first:
// an empty key with no name yields three lines.
TEST(PixBRCode, RefusedInputsSayWhy)
{
    // The cases sit on the edges of the rules: a static txid of 26 characters is one over its
    // limit of 25, and a dynamic one of 25 is one under its minimum of 26. The key "12345678900"
    // has the length of a CPF but wrong check digits.
    struct Caso { const char* nome; std::function<void(TPixCDLoc&)> gerar; QStringList linhas; };
    const QList<Caso> casos = {
        {"estatico sem chave nem nome", [](TPixCDLoc& c) { c.Recebedor.SetCidade("Recife"); c.GerarQRCodeEstatico(QString(), Currency()); },
         {"Nome do Recebedor não informado", "Chave Pix não informada", "Chave Pix inválida"}},
        {"estatico chave invalida", [](TPixCDLoc& c) { ClienteComRecebedor(c); c.GerarQRCodeEstatico("12345678900", Currency()); },
         {"Chave Pix inválida"}},
        {"txid estatico longo", [](TPixCDLoc& c) { ClienteComRecebedor(c); c.GerarQRCodeEstatico("52998224725", Currency(), {}, QString(26, 'A')); },
         {"Chave TxId excede 25 Caracteres"}},
        {"txid estatico com hifen", [](TPixCDLoc& c) { ClienteComRecebedor(c); c.GerarQRCodeEstatico("52998224725", Currency(), {}, "AB-12"); },
         {"Caracteres inválidos no TxId"}},
        {"dinamico sem url nem cidade", [](TPixCDLoc& c) { c.Recebedor.SetNome("Loja"); c.GerarQRCodeDinamico(QString()); },
         {"Cidade do Recebedor não informada", "Campo obrigatório, não informado: URL"}},
        {"txid dinamico curto", [](TPixCDLoc& c) { ClienteComRecebedor(c); c.GerarQRCodeDinamico("pix.exemplo/x", QString(25, 'A')); },
         {"Chave TxId inferior a 26 Caracteres"}},
        {"sem PSP", [](TPixCDLoc& c) { ClienteComRecebedor(c); c.GerarQRCodeEstatico(Currency::FromCents(100)); },
         {"Componente PSP não atribuido"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new component for each case, since a payee left by an earlier one would hide the "não
        // informado" lines expected here.
        TPixCDLoc c;
        try {
            caso.gerar(c);
            // Reached only when gerar returns normally. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "nenhuma exceção";
        } catch (const EPixException& e) {
            EXPECT_EQ(e.Message.split(u'\n'), caso.linhas);
        }
    }
}

// Each type is paired with a near miss that must give tchNenhuma: a CPF and a CNPJ with the last
// check digit one higher or lower, a mobile number one digit short, an address without a domain.
// The wrong random key keeps the length of 36 but lacks a hyphen, so counting characters is not
// enough.
TEST(PixBRCode, KeyTypes)
{
    const QList<QPair<QString, TPIXTipoChave>> casos = {
        {"52998224725", tchCPF},        {"52998224724", tchNenhuma},
        {"11222333000181", tchCNPJ},    {"11222333000182", tchNenhuma},
        {"+5511987654321", tchCelular}, {"+551198765432", tchNenhuma},
        {"financeiro@empresa.com.br", tchEmail}, {"financeiro@", tchNenhuma},
        {"123e4567-e12b-12d1-a456-426655440000", tchAleatoria}, {"123e4567e12b-12d1-a456-4266554400000", tchNenhuma},
        {"", tchNenhuma},
    };
    for (const auto& [chave, tipo] : casos)
        EXPECT_EQ(PixDetectarTipoChave(chave), tipo) << chave.toStdString();

    TPixCDPSP psp;
    // The blanks around the key are removed before its type is worked out; left in, the 14 digits
    // would not be recognised as a CNPJ.
    psp.SetChavePIX(QStringLiteral(" 11222333000181 "));
    EXPECT_EQ(psp.ChavePIX(), "11222333000181");
    EXPECT_EQ(psp.TipoChave(), tchCNPJ);
    try {
        // A key of no known type is refused by the setter itself, so the mistake shows up here and
        // not later, when a code is generated.
        psp.SetChavePIX(QStringLiteral("abc"));
        ADD_FAILURE();
    } catch (const EPixException& e) {
        EXPECT_EQ(e.Message, "Chave Inválida: abc");
    }
}

TEST(PixRecebedor, SettersCutFoldAndCheck)
{
    TPixRecebedor r;
    // Blanks are trimmed before the cut to 25 characters; in the other order the two leading ones
    // would use up room. "Distribuidora Nandu " takes 20, which leaves five for "Comer".
    r.SetNome(QStringLiteral("  Distribuidora Ñandú Comércio de Alimentos  "));
    EXPECT_EQ(r.Nome(), "Distribuidora Nandu Comer");
    // The city is cut at 15 characters, and the "d" is the fifteenth, so the apostrophe falls
    // outside.
    r.SetCidade(QStringLiteral("Santa Bárbara d'Oeste"));
    EXPECT_EQ(r.Cidade(), "Santa Barbara d");
    r.SetCEP(QStringLiteral("13.450-000"));
    EXPECT_EQ(r.CEP(), "13450000");
    r.SetUF(QStringLiteral(" rj "));
    EXPECT_EQ(r.UF(), "RJ");
    // Two letters are not enough: the UF has to be an existing state.
    EXPECT_THROW(r.SetUF(QStringLiteral("XX")), EPixException);
    EXPECT_THROW(r.SetCodCategoriaComerciante(99), EPixException);
    // Zero is accepted although it lies outside 0100-9999; 99 and 10000 are the nearest values on
    // either side of that range.
    r.SetCodCategoriaComerciante(0);
    r.SetCodCategoriaComerciante(5411);
    EXPECT_EQ(r.CodCategoriaComerciante(), 5411);
    try {
        r.SetCodCategoriaComerciante(10000);
    } catch (const EPixException& e) {
        EXPECT_EQ(e.Message, "MCC fora da Faixa, 0100-9999");
    }
}

TEST(PixQueryParams, EncodesAndDecodes)
{
    TQueryParams q;
    EXPECT_EQ(q.AsURL(), "");
    // The item with nothing before the "=" is left out of the URL. In the value, the space becomes
    // %20 and the "&" becomes %26, since a bare "&" would start another parameter; "ã" is written
    // as its two UTF-8 bytes.
    q << "status_code=422" << "=sem nome" << "nome=João & Maria";
    EXPECT_EQ(q.AsURL(), "status_code=422&nome=Jo%C3%A3o%20%26%20Maria");
    // The way back drops the outer blanks and the leading "?", splits at "&" and then decodes each
    // item, so the stored list holds plain text.
    q.SetAsURL(QStringLiteral(" ?a=1&b=x%20y "));
    EXPECT_EQ(q, QStringList({"a=1", "b=x y"}));
}

TEST(PixTxId, NewTxidIs32UpperHex)
{
    // Two ids are drawn in a row because a txid names a single charge and must not repeat. The 32
    // characters also satisfy the minimum of 26 that dynamic codes ask for.
    const QString a = PixNovoTxId(), b = PixNovoTxId();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

// The module's BR Code reader (the one the payment files read a QR code through) takes back what
// the builder wrote, static and dynamic.
TEST(PixLeitorBRCode, ReadsBackWhatTheBuilderWrites)
{
    TPixCDLoc c;
    ClienteComRecebedor(c);
    // The same lido serves both readings on purpose: the key of the static code must be gone after
    // the dynamic one is read, which shows that PixLerBRCode clears what an earlier call left.
    TPixBRCodeLido lido;
    QString erro;
    const QString estatico = c.GerarQRCodeEstatico(QStringLiteral("financeiro@padaria.com.br"), Currency::FromCents(123456),
                                                   QStringLiteral("Pedido 12"), QStringLiteral("PED12"));
    ASSERT_TRUE(PixLerBRCode(estatico, lido, erro)) << erro.toStdString();
    EXPECT_EQ(lido.ChavePix, "financeiro@padaria.com.br");
    EXPECT_EQ(lido.Location, QString());
    EXPECT_FALSE(lido.Dinamico());
    EXPECT_EQ(lido.TxId, "PED12");
    EXPECT_EQ(lido.Valor, Currency::FromCents(123456));
    // Compared with what the tests' own reader finds in the same text, so two separate readers
    // have to agree on the cut and folded name.
    EXPECT_EQ(lido.NomeRecebedor, LerBRCode(estatico).Campos["59"]);

    const QString dinamico = c.GerarQRCodeDinamico(QStringLiteral("https://pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f"),
                                                   QString(), Currency::FromCents(1999));
    ASSERT_TRUE(PixLerBRCode(dinamico, lido, erro)) << erro.toStdString();
    EXPECT_EQ(lido.ChavePix, QString());
    EXPECT_EQ(lido.Location, "pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f");
    EXPECT_TRUE(lido.Dinamico());
    // The asterisks are handed back as they stand, not turned into an empty txid.
    EXPECT_EQ(lido.TxId, "***");
    EXPECT_EQ(lido.Valor, Currency::FromCents(1999));
}

// The static example of the Banco Central's manual of the BR Code, as published (CRC 1D3D).
TEST(PixLeitorBRCode, ReadsTheManualsPublishedExample)
{
    // Object 26 declares 58 characters: 18 for the "0014br.gov.bcb.pix" object and 40 for the key
    // object, whose value has 36.
    const QString exemplo = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                                           "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    TPixBRCodeLido lido;
    QString erro;
    ASSERT_TRUE(PixLerBRCode(exemplo, lido, erro)) << erro.toStdString();
    EXPECT_EQ(lido.ChavePix, "123e4567-e12b-12d1-a456-426655440000");
    EXPECT_EQ(lido.TxId, "***");
    EXPECT_EQ(lido.NomeRecebedor, "Fulano de Tal");
    EXPECT_EQ(lido.CidadeRecebedor, "BRASILIA");
    // A code without object 54 is valid and reads as a zero amount.
    EXPECT_TRUE(lido.Valor.IsZero());
    EXPECT_EQ(Crc16Teste(exemplo.left(exemplo.size() - 4).toLatin1()), 0x1D3D);  // the tests' own CRC agrees
    // The CRC's hexadecimal digits are read in either case.
    EXPECT_TRUE(PixLerBRCode(exemplo.left(exemplo.size() - 4) + QStringLiteral("1d3D"), lido, erro)) << erro.toStdString();
}

TEST(PixLeitorBRCode, RefusesWhatIsNoBRCodeSayingWhy)
{
    const QString exemplo = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                                           "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    // A payload with a body of its own, closed with a right CRC.
    auto fecha = [](const QString& corpo) {
        // The id and length of the CRC object are part of what the CRC covers, so "6304" is
        // appended before the calculation. With the CRC right, a refusal can come only from the
        // body under test.
        const QString p = corpo + QStringLiteral("6304");
        return p + QStringLiteral("%1").arg(Crc16Teste(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
    };
    struct Caso {
        const char* nome;
        // Most payloads are the valid example with one thing spoilt. Its first six characters are
        // the format indicator and its last eight the CRC object, hence mid(6) and left(size - 8).
        // Cut at 30, object 26 still declares 58 characters from position 10 and only 20 are left.
        QString payload;
        // A fragment of the expected reason, not the full message. The CRC cases quote the digits
        // as they were received, lower case included, beside the calculated ones.
        const char* motivo;
    } casos[] = {
        {"CRC errado", exemplo.left(exemplo.size() - 1) + u'E', "o CRC 1D3E não confere (o calculado é 1D3D)"},
        {"CRC errado em minúsculas", exemplo.left(exemplo.size() - 4) + QStringLiteral("1d3e"), "o CRC 1d3e não confere (o calculado é 1D3D)"},
        {"CRC que não é hexadecimal", exemplo.left(exemplo.size() - 4) + QStringLiteral("1D3G"), "o CRC 1D3G não confere (o calculado é 1D3D)"},
        {"um caractere a menos na chave", QString(exemplo).remove(60, 1), ""},
        {"cortado a 30 posições", exemplo.left(30), "passa do fim"},
        {"vazio", QString(), "está vazio"},
        // An accent is text like any other; one put in after the CRC was made changes the UTF-8
        // bytes the CRC is over.
        {"acento depois do CRC", QString(exemplo).replace(u'u', QChar(0xFA)), "o CRC 1D3D não confere"},
        {"quebra de linha no nome", QString(exemplo).replace(QStringLiteral("Fulano de Tal"), QStringLiteral("Fulano\nde Tal")),
         "tem caracteres de controle"},
        {"sem indicador de formato", exemplo.mid(6), "não começa pelo indicador de formato 01"},
        {"sem CRC", exemplo.left(exemplo.size() - 8), "não termina pelo CRC"},
        {"sem conta PIX", fecha(QStringLiteral("000201520400005303986" "5802BR5903Ana6006Recife62070503***")),
         "não traz os dados de conta PIX"},
        {"conta PIX sem chave", fecha(QStringLiteral("000201" "26180014br.gov.bcb.pix" "5204000053039865802BR5903Ana6006Recife62070503***")),
         "a chave PIX ou a URL"},
        {"sem txid", fecha(QStringLiteral("000201" "26330014br.gov.bcb.pix0111529982247255204000053039865802BR5903Ana6006Recife")),
         "não traz o identificador da transação"},
        {"valor que não é valor", fecha(QStringLiteral("000201" "26330014br.gov.bcb.pix011152998224725520400005303986"
                                                       "54041,005802BR5903Ana6006Recife62070503***")),
         "não é um valor em reais"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPixBRCodeLido lido;
        QString erro;
        EXPECT_FALSE(PixLerBRCode(c.payload, lido, erro));
        // The opening words are common to all refusals; the reason for the case follows them.
        EXPECT_TRUE(erro.startsWith(QStringLiteral("O QR Code PIX não é um BR Code válido: "))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
}

namespace {

// A data object: id, length (of the value's characters, or of its UTF-8 bytes), value.
QString objetoEmv(const char* id, const QString& valor, bool tamanhoEmBytes = false)
{
    // "São Paulo" has 9 characters and 10 UTF-8 bytes, so the object starts with "6009" or "6010"
    // depending on the flag. The length is padded to two digits, which limits a value to 99.
    const qsizetype n = tamanhoEmBytes ? valor.toUtf8().size() : valor.size();
    return QString::fromLatin1(id) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + valor;
}

// A static code of a payee named with accents, closed with the CRC-16/CCITT-FALSE of its UTF-8
// bytes (or of its Latin-1 bytes, as a writer that did not encode it would).
QString codigoAcentuado(bool tamanhoEmBytes, bool crcEmLatin1 = false)
{
    // Nested objects are built from the inside out, so that the outer length counts the inner
    // headers: 18 for the first object and 18 for the phone key give "2636".
    const QString corpo = QStringLiteral("000201")
                        + objetoEmv("26", objetoEmv("00", QStringLiteral("br.gov.bcb.pix")) + objetoEmv("01", QStringLiteral("+5511987654321")))
                        + QStringLiteral("52040000" "5303986") + objetoEmv("54", QStringLiteral("150.00")) + QStringLiteral("5802BR")
                        + objetoEmv("59", QStringLiteral("José Ferreirão Padaria"), tamanhoEmBytes)
                        + objetoEmv("60", QStringLiteral("São Paulo"), tamanhoEmBytes)
                        + objetoEmv("62", objetoEmv("05", QStringLiteral("PEDIDO42"))) + QStringLiteral("6304");
    // The two encodings differ only at the accents: "é" is one byte (E9) in Latin-1 and two (C3
    // A9) in UTF-8. That is enough to change the CRC while the visible text stays the same.
    const QByteArray bytes = crcEmLatin1 ? corpo.toLatin1() : corpo.toUtf8();
    return corpo + QStringLiteral("%1").arg(Crc16Teste(bytes), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// A code is UTF-8 text: a payee "José" of "São Paulo" is read, whether its writer counted the
// accented objects' lengths in characters (as the standard does) or in bytes.
TEST(PixLeitorBRCode, ReadsAnAccentedPayeeWithTheCrcOverItsUtf8)
{
    for (const bool bytes : {false, true}) {
        // LerBRCode cannot serve as a cross-check here, because it refuses anything outside ASCII;
        // the expected fields are therefore written out.
        SCOPED_TRACE(bytes ? "tamanhos em bytes" : "tamanhos em caracteres");
        const QString codigo = codigoAcentuado(bytes);
        TPixBRCodeLido lido;
        QString erro;
        ASSERT_TRUE(PixLerBRCode(codigo, lido, erro)) << erro.toStdString();
        EXPECT_EQ(lido.NomeRecebedor, QStringLiteral("José Ferreirão Padaria"));
        EXPECT_EQ(lido.CidadeRecebedor, QStringLiteral("São Paulo"));
        EXPECT_EQ(lido.ChavePix, QStringLiteral("+5511987654321"));
        EXPECT_EQ(lido.TxId, QStringLiteral("PEDIDO42"));
        EXPECT_EQ(lido.Valor, Currency::FromCents(15000));
        EXPECT_FALSE(lido.Dinamico());
    }
    // The lengths in characters and in bytes differ: the two codes are not the same text.
    EXPECT_NE(codigoAcentuado(false), codigoAcentuado(true));
    // A CRC over the Latin-1 bytes is not the code's.
    TPixBRCodeLido lido;
    QString erro;
    // Lengths are counted in characters, as in the first code accepted above, so the CRC is the
    // only thing left to refuse.
    EXPECT_FALSE(PixLerBRCode(codigoAcentuado(false, true), lido, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não confere"))) << erro.toStdString();
}

TEST(PixLeitorBRCode, ReadsAnAmountOnlyAsReaisWithPointAndUpToTwoDecimals)
{
    // The fixed part ends in the id "54"; length and value follow, so "12.5" becomes "540412.5".
    // The CRC is made afterwards and is right for each value, which leaves the amount as the only
    // reason to refuse.
    auto fecha = [](const QString& valor) {
        const QString corpo = QStringLiteral("000201" "26330014br.gov.bcb.pix01115299822472552040000530398654")
                            + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor
                            + QStringLiteral("5802BR5903Ana6006Recife62070503***6304");
        return corpo + QStringLiteral("%1").arg(Crc16Teste(corpo.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
    };
    // Ten digits before the point are accepted and eleven are not, even without decimals. A point
    // needs digits on both sides, one decimal counts as tens of cents ("12.5" is 1250), and a
    // comma or a sign is refused.
    struct Caso {
        const char* valor;
        bool lido;
        // Looked at only when lido is true. It needs 64 bits: 1234567890.99 is 123456789099 cents.
        qint64 centavos;
    } casos[] = {
        {"1", true, 100},           {"12.5", true, 1250},      {"0.01", true, 1},
        {"1234567890.99", true, 123456789099},                 {"12345678901", false, 0},
        {".50", false, 0},          {"12.", false, 0},         {"12.345", false, 0},
        {"1,00", false, 0},         {"1.0a", false, 0},        {"+1", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        TPixBRCodeLido lido;
        QString erro;
        EXPECT_EQ(PixLerBRCode(fecha(QString::fromLatin1(c.valor)), lido, erro), c.lido) << erro.toStdString();
        if (c.lido)
            EXPECT_EQ(lido.Valor, Currency::FromCents(c.centavos));
        else
            EXPECT_TRUE(erro.contains(QStringLiteral("não é um valor em reais"))) << erro.toStdString();
    }
}
