// PIX keys by their type, as the PIX directory takes them: keys built here from the published
// rules (the CPF's and CNPJ's check digits worked out below, +55 telephones with their area code,
// e-mails, UUIDs), ten well-formed and seventeen that a bank refuses.
#include "shared/ChavePix.h"

#include <gtest/gtest.h>

namespace {

// The CPF's two check digits (weights 10..2 and 11..2, remainder times 10 modulo 11, 10 giving 0).
QString ComDigitosCpf(const QString& nove)
{
    // Works for nine digits only, as the loop bounds are fixed. For 529982247 the first sum is
    // 295, and 2950 modulo 11 gives 2; the second is 347, and 3470 modulo 11 gives 5, hence
    // 52998224725.
    QString r = nove;
    // n is the number of digits already there: the second pass also weighs the check digit the
    // first one appended.
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += r[i].digitValue() * (n + 1 - i);
        r += QString::number(soma * 10 % 11 % 10);
    }
    return r;
}

// The CNPJ's two check digits (weights 5..2 then 9..2, and 6..2 then 9..2; a remainder below 2 gives 0).
QString ComDigitosCnpj(const QString& doze)
{
    // For 112223330001 the first sum is 102, remainder 3, digit 8. The second is 120, remainder
    // 10, digit 1. The result is 11222333000181.
    QString r = doze;
    // The second list has one weight more, for the check digit just appended. The length of each
    // list sets how many digits are read, so the order of the two matters.
    for (const QList<int>& pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
        int soma = 0;
        for (int i = 0; i < pesos.size(); ++i)
            soma += r[i].digitValue() * pesos[i];
        const int resto = soma % 11;
        r += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return r;
}

// An e-mail of n characters: a name of n - 19 letters at "fornecedora.com.br".
QString EmailDe(int n) { return QString(n - 19, u'a') + QStringLiteral("@fornecedora.com.br"); }

// One key with the name its trace shows and the type code passed along with it. Both tables of
// keys use it.
struct TChave {
    const char* nome;
    const char* tipo;
    QString chave;
};

TEST(ChavePix, WellFormedKeysOfEveryTypeAreTaken)
{
    // Checks the helper against a known number before keys are built with it, and stops the test
    // if it is wrong, since the cases below would then prove nothing.
    ASSERT_EQ(ComDigitosCpf(QStringLiteral("529982247")), QStringLiteral("52998224725"));  // the Receita's worked example
    // The e-mail of 77 characters is the longest taken; the refused keys include one of 78.
    // Upper-case hexadecimal digits are taken in a UUID.
    const TChave chaves[] = {
        {"celular", "01", QStringLiteral("+5511987654321")},
        {"fixo de 8 dígitos", "01", QStringLiteral("+554133224455")},
        {"celular do DDD 99", "01", QStringLiteral("+5599912345678")},
        {"e-mail", "02", QStringLiteral("financeiro@fornecedora.com.br")},
        {"e-mail com + e subdomínio", "02", QStringLiteral("Ana.Souza+pix@mail.cabral.ind.br")},
        {"e-mail de 77 caracteres", "02", EmailDe(77)},
        {"CPF", "03", ComDigitosCpf(QStringLiteral("123456789"))},
        {"CNPJ", "03", ComDigitosCnpj(QStringLiteral("112223330001"))},
        {"aleatória", "04", QStringLiteral("123e4567-e89b-42d3-a456-426614174000")},
        {"aleatória em maiúsculas", "04", QStringLiteral("7D9F0B7E-3C1A-4E8B-9F10-2A6C5E4D8B31")},
    };
    for (const TChave& c : chaves) {
        SCOPED_TRACE(c.nome);
        // An empty string means the key has no fault. Both functions must agree on that.
        EXPECT_EQ(FalhaChavePix(QLatin1String(c.tipo), c.chave), QString()) << c.chave.toStdString();
        EXPECT_EQ(VerificaChavePix(QLatin1String(c.tipo), c.chave), QString());
    }
}

TEST(ChavePix, MalformedKeysAreRefusedWithTheirTypesMessage)
{
    const QString telefone = QStringLiteral("Tipo Chave Telefone precisa ser +55, o DDD e o número de 8 ou 9 dígitos (como +5511987654321)!");
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto");
    const QString digito = QStringLiteral("Tipo Chave CPF/CNPJ com dígito verificador incorreto!");
    const QString aleatoria = QStringLiteral("Tipo Chave Aleatória precisa ser um UUID: 32 dígitos hexadecimais em grupos de 8, 4, 4, 4 e 12"
                                             " separados por hífen (como 123e4567-e89b-42d3-a456-426614174000)!");
    const QString cpf = ComDigitosCpf(QStringLiteral("123456789"));
    const QString cnpj = ComDigitosCnpj(QStringLiteral("112223330001"));
    // Raises the last digit by one, with 9 turning into 0, so the result differs from the right
    // digit whatever that is. The CPF 12345678909 becomes 12345678900.
    const auto outroUltimo = [](const QString& t) { return t.left(t.size() - 1) + QString::number((t.back().digitValue() + 1) % 10); };
    // The repeated-digit CPF needs a rule of its own: for 11111111111 the sums are 54 and 65, both
    // check digits come out as 1, and the arithmetic alone would take it. It is refused with the
    // same message as a wrong digit. In "+55987654321", reading 98 as the area code leaves only
    // seven digits.
    const struct {
        TChave chave;
        QString mensagem;
    } casos[] = {
        {{"telefone sem +55", "01", QStringLiteral("11987654321")}, telefone},
        {{"telefone sem DDD", "01", QStringLiteral("+55987654321")}, telefone},
        {{"DDD com zero", "01", QStringLiteral("+5501987654321")}, telefone},
        {{"nove dígitos sem o 9", "01", QStringLiteral("+5511887654321")}, telefone},
        {{"número de 7 dígitos", "01", QStringLiteral("+55119876543")}, telefone},
        {{"telefone de outro país", "01", QStringLiteral("+14155550123")}, telefone},
        {{"telefone formatado", "01", QStringLiteral("+55 11 98765-4321")}, telefone},
        {{"e-mail com espaço", "02", QStringLiteral("ana souza@cabral.com.br")}, email},
        {{"e-mail sem domínio", "02", QStringLiteral("ana@cabral")}, email},
        {{"e-mail com duas arrobas", "02", QStringLiteral("ana@@cabral.com.br")}, email},
        {{"e-mail de 78 caracteres", "02", EmailDe(78)}, email},
        {{"e-mail começando por ponto", "02", QStringLiteral(".ana@cabral.com.br")}, email},
        {{"CPF com dígito errado", "03", outroUltimo(cpf)}, digito},
        {{"CNPJ com dígito errado", "03", outroUltimo(cnpj)}, digito},
        {{"CPF de dígitos repetidos", "03", QStringLiteral("11111111111")}, digito},
        {{"aleatória sem hífens", "04", QStringLiteral("7d9f0b7e3c1a4e8b9f102a6c5e4d8b31")}, aleatoria},
        {{"aleatória com letra não hexadecimal", "04", QStringLiteral("7d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8bzz")}, aleatoria},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave.nome);
        EXPECT_EQ(FalhaChavePix(QLatin1String(c.chave.tipo), c.chave.chave), c.mensagem) << c.chave.chave.toStdString();
        // VerificaChavePix gives the same message with a fixed closing line added, which a taken
        // key does not get.
        EXPECT_EQ(VerificaChavePix(QLatin1String(c.chave.tipo), c.chave.chave), c.mensagem + QStringLiteral("\r\nFavor verificar."));
    }
}

TEST(ChavePix, NoKeyAndBankDataHaveNothingToCheck)
{
    // A key of blanks alone counts as no key, so it passes under each type, the empty type
    // included.
    for (const char* tipo : {"01", "02", "03", "04", "05", ""}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(FalhaChavePix(QLatin1String(tipo), QStringLiteral("   ")), QString());
    }
    // Type 05 holds bank data as free text, so no key format is applied to it.
    EXPECT_EQ(FalhaChavePix(QStringLiteral("05"), QStringLiteral("ag 0451 cc 3182")), QString());
    // The key is checked as it stands without its surrounding blanks.
    EXPECT_EQ(FalhaChavePix(QStringLiteral("01"), QStringLiteral(" +5511987654321 ")), QString());
}

}  // namespace
