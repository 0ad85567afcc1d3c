/*
 * Fills a TBolCobranca with fixed data for tests of bank files: header values, one assignor and
 * two titles, the first to be registered and the second to be written off. PreencherItau and
 * PreencherCaixa each build one TBolTitulo, add it, change it and add it again, so a field not
 * reassigned in between carries over to the second title. Neither empties the list first, so a
 * second call on the same object appends two more titles. File date and number are constants,
 * which keeps output built from them repeatable.
 */
#include "CobTeste.h"

namespace CobTeste {

namespace {

// Sets a payer's identity and address in one call. The nine texts share one type, so swapped
// arguments still compile: numero is the CPF or CNPJ, num the house number. The texts are read as
// UTF-8 because they contain accents. Each field is overwritten, so an empty argument also clears
// what the previous payer left.
void Sacado(TBolPessoa& s, TTipoInscricao tipo, const char* numero, const char* nome, const char* rua,
            const char* num, const char* complemento, const char* bairro, const char* cep, const char* cidade,
            const char* uf)
{
    s.TipoInscricao = tipo;
    s.NumeroCPFCGC = QString::fromUtf8(numero);
    s.Nome = QString::fromUtf8(nome);
    s.Endereco.Rua = QString::fromUtf8(rua);
    s.Endereco.Numero = QString::fromUtf8(num);
    s.Endereco.Complemento = QString::fromUtf8(complemento);
    s.Endereco.Bairro = QString::fromUtf8(bairro);
    s.Endereco.CEP = QString::fromUtf8(cep);
    s.Endereco.Cidade = QString::fromUtf8(cidade);
    s.Endereco.Estado = QString::fromUtf8(uf);
}

}  // namespace

// The bank code is a parameter, so the same data can serve more than one bank. LayoutArquivo is
// not touched, so the object keeps the one it already has.
void PreencherItau(TBolCobranca& c, const char* banco)
{
    c.DataArquivo = QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30));
    c.NumeroArquivo = 42;
    TBolTitulo t;
    t.Cedente.Nome = QStringLiteral("ACME Comércio Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("3");

    t.TipoOcorrencia = toRemessaRegistrar;
    t.SeuNumero = QStringLiteral("NF 1001/1");
    t.NossoNumero = QStringLiteral("123");
    t.Carteira = QStringLiteral("109");
    t.NumeroDocumento = QStringLiteral("1001");
    t.DataVencimento = QDate(2025, 4, 10);
    // Amounts are given in cents: 1.234,56 here, with 0,50 of interest and a discount of 10,00
    // that ends five days before the due date.
    t.ValorDocumento = Currency::FromCents(123456);
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.DataDocumento = QDate(2025, 3, 10);
    t.ValorMoraJuros = Currency::FromCents(50);
    t.ValorDesconto = Currency::FromCents(1000);
    t.DataDesconto = QDate(2025, 4, 5);
    Sacado(t.Sacado, tiPessoaFisica, "12345678909", "José da Silva", "Rua das Flores", "100", "Ap 12", "Centro",
           "01310100", "São Paulo", "SP");
    c.Titulos.Add(t);

    // Reusing t is possible because the list holds its own copy. Carteira and the assignor data
    // stay as set above.
    t.TipoOcorrencia = toRemessaBaixar;
    t.SeuNumero = QStringLiteral("NF 1002/1");
    t.NossoNumero = QStringLiteral("124");
    t.NumeroDocumento = QStringLiteral("1002");
    // The null dates and zero amounts must be assigned explicitly, or the first title's due date,
    // interest and discount would come along. They also cover writing a title with those fields
    // blank.
    t.DataVencimento = QDate();
    t.ValorDocumento = Currency::FromCents(50000);
    t.EspecieDocumento = edDuplicataServico;
    t.AceiteDocumento = adSim;
    t.DataDocumento = QDate(2025, 3, 11);
    t.ValorMoraJuros = Currency();
    t.ValorDesconto = Currency();
    t.DataDesconto = QDate();
    // A company this time, with no complement and a CEP of only five digits.
    Sacado(t.Sacado, tiPessoaJuridica, "11444777000161", "Padaria Bom Pão Ltda", "Av. Brasil", "2000", "",
           "Jardim América", "20040", "Rio de Janeiro", "RJ");
    c.Titulos.Add(t);
}

// The caller chooses the layout, so the same two titles can be written in different file formats.
void PreencherCaixa(TBolCobranca& c, TLayoutArquivo layout)
{
    c.LayoutArquivo = layout;
    c.DataArquivo = QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30));
    c.NumeroArquivo = 77;
    TBolTitulo t;
    t.Cedente.Nome = QStringLiteral("Padaria Bom Pão Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("11444777000161");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("987654");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");

    t.TipoOcorrencia = toRemessaRegistrar;
    // Seventeen digits, the first two equal to Carteira 14.
    t.NossoNumero = QStringLiteral("14000000000000123");
    t.SeuNumero = QStringLiteral("DUP0001");
    t.Carteira = QStringLiteral("14");
    t.EmissaoBoleto = ebClienteEmite;
    t.DataVencimento = QDate(2025, 4, 10);
    t.ValorDocumento = Currency::FromCents(123456);
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.DataDocumento = QDate(2025, 3, 10);
    t.ValorMoraJuros = Currency::FromCents(50);
    t.ValorDesconto = Currency::FromCents(1000);
    t.DataDesconto = QDate(2025, 4, 5);
    // Protest falls ten days after the due date and write-off thirty days after it.
    t.DataProtesto = QDate(2025, 4, 20);
    t.DataBaixa = QDate(2025, 5, 10);
    t.Instrucoes = {QStringLiteral("Juros de 1% ao dia"), QStringLiteral("Multa 2%")};
    Sacado(t.Sacado, tiPessoaFisica, "12345678909", "José da Silva", "Rua das Flores", "100", "Ap 12", "Centro",
           "01310100", "São Paulo", "SP");
    c.Titulos.Add(t);

    t.TipoOcorrencia = toRemessaBaixar;
    // Starts with 24 while Carteira is still 14, since only the number is replaced.
    t.NossoNumero = QStringLiteral("24000000000000456");
    t.SeuNumero = QStringLiteral("DUP0002");
    t.EmissaoBoleto = ebBancoReemite;
    t.DataVencimento = QDate(2025, 4, 20);
    t.ValorDocumento = Currency::FromCents(50000);
    t.EspecieDocumento = edWarrant;
    t.AceiteDocumento = adSim;
    t.DataDocumento = QDate();
    t.ValorMoraJuros = Currency();
    t.ValorDesconto = Currency();
    t.DataDesconto = QDate();
    // Set only on this title, so the pair covers both a rebate and none.
    t.ValorAbatimento = Currency::FromCents(2500);
    t.DataProtesto = QDate();
    t.DataBaixa = QDate();
    // Without this the two instruction lines of the first title would be repeated here.
    t.Instrucoes.clear();
    // The payer has neither CPF nor CNPJ, which pairs the type tiOutro with an empty number.
    Sacado(t.Sacado, tiOutro, "", "Associação Amigos", "Rua Um", "1", "", "Vila Nova", "70000123", "Brasília", "DF");
    c.Titulos.Add(t);
}

}  // namespace CobTeste
