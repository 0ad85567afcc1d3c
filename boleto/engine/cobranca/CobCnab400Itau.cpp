/*
 * Writes and reads 400-character collection files for one bank, given by code and name. Writing
 * gives a header built from the first title, one detail per title and a trailer, numbered without
 * gaps, and throws at a title of another bank or one whose occurrence has no command. Reading
 * checks the header, puts the file's date and number in the component, then turns each type 1 line
 * into a title and lists the others between header and trailer as unread. Outgoing and incoming
 * codes go through separate mappings, since the same number differs by direction.
 */
#include "boleto/engine/cobranca/CobCnab400Itau.h"

#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobRegistro.h"
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "platform/core/Exception.h"

namespace Cobranca {

namespace {

// Whatever is neither a person nor a company goes out as 03. The reader mirrors this: a type other
// than 01 and 02 becomes tiOutro.
QString Inscricao(TTipoInscricao t)
{
    switch (t) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

// The command of the detail; empty when the bank has none for the occurrence.
QString Comando(TTipoOcorrencia o)
{
    // An occurrence without a case gives the empty text that makes GerarRemessaCnab400Itau throw,
    // so a newly supported one needs its case here.
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    default: return QString();
    }
}

// Some kinds share a code, so a kind may not survive the round trip:
// edDuplicataMercantialIndicacao is written as 01, which EspecieLida reads as
// edDuplicataMercantil. A kind with no case goes out as 99.
QString Especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// Compares the two characters as text, so " 1" does not match 01. A code missing from the table,
// 99 included, gives edOutros instead of refusing the line.
TEspecieDocumento EspecieLida(const QString& codigo)
{
    static const struct { const char16_t* codigo; TEspecieDocumento especie; } tabela[] = {
        {u"01", edDuplicataMercantil}, {u"02", edNotaPromissoria}, {u"03", edNotaSeguro},
        {u"04", edMensalidadeEscolar}, {u"05", edRecibo},          {u"06", edContrato},
        {u"07", edCosseguros},         {u"08", edDuplicataServico}, {u"09", edLetraCambio},
        {u"13", edNotaDebito}};
    for (const auto& e : tabela)
        if (codigo == QStringView(e.codigo))
            return e.especie;
    return edOutros;
}

// Return codes are not the commands of Comando: 02 goes out as toRemessaBaixar but comes in as
// toRetornoRegistroConfirmado. An unknown number is no error; the caller also keeps the two
// original characters in OcorrenciaOriginal, so the exact code can still be told.
TTipoOcorrencia OcorrenciaLida(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6:
    case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16:
    case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34:
    case 45: return toRetornoDespesasProtesto;
    case 35:
    case 46: return toRetornoDespesasSustacaoProtesto;
    default: break;
    }
    // The ranges step around codes the switch has already answered: 44 is a tariff debit, while 45
    // and 46 are protest and stay-of-protest costs. Numbers in neither place, such as 31, 47, 49
    // and 50, fall to the last line.
    if ((codigo >= 26 && codigo <= 30) || codigo == 33 || (codigo >= 36 && codigo <= 44) || codigo == 48
        || (codigo >= 51 && codigo <= 56))
        return toRetornoDebitoTarifas;
    return toRetornoOutrasOcorrencias;
}

// One header serves the whole file, so the account and company name of title t stand for all.
// Campo takes first and last position, both included, and the width given to the formatter must
// match: 12 to 26 is 15 characters. Z keeps the last digits, so account 0012345 is written as
// 12345.
QString Header(const TBolCobranca& c, const TBolTitulo& t, const QString& codigo, const QString& nomeBanco)
{
    const TBolContaBancaria& a = t.Cedente.ContaBancaria;
    return TRegistroRemessa(QStringLiteral("header"), 400)
        .Campo(1, 11, QStringLiteral("01REMESSA01"))
        .Campo(12, 26, L(u"COBRANCA", 15))
        .Campo(27, 30, Z(a.CodigoAgencia, 4))
        .Campo(31, 32, QStringLiteral("00"))
        .Campo(33, 37, Z(a.NumeroConta, 5))
        .Campo(38, 38, L(a.DigitoConta, 1))
        .Campo(39, 46, Brancos(8))
        .Campo(47, 76, L(t.Cedente.Nome, 30))
        .Campo(77, 79, Z(codigo, 3))
        .Campo(80, 94, L(nomeBanco, 15))
        .Campo(95, 100, DataDDMMAA(c.DataArquivo.date()))
        .Campo(101, 394, Brancos(294))
        .Campo(395, 400, QStringLiteral("000001"))
        .Texto();
}

// n is the title's index from 0. The header is record 1, so the first detail is n + 2 = 2, both in
// the record's label and in positions 395 to 400.
QString Detalhe(const TBolTitulo& t, int n, const QString& comando)
{
    const TBolContaBancaria& a = t.Cedente.ContaBancaria;
    const TBolPessoa& s = t.Sacado;
    const TBolEndereco& e = s.Endereco;
    // The fields run from 1 to 400 without a gap, so widening one means moving its neighbours.
    // VerificarRemessa reads the amount at 127 to 139 back through LeiauteRemessaCnab400, and both
    // places must agree. An unset discount date goes out as six zeros. The postal code is filled
    // on the right: 12345 becomes 12345000.
    return TRegistroRemessa(QStringLiteral("detalhe %1").arg(n + 2), 400)
        .Campo(1, 1, QStringLiteral("1"))
        .Campo(2, 3, Inscricao(t.Cedente.TipoInscricao))
        .Campo(4, 17, Z(t.Cedente.NumeroCPFCGC, 14))
        .Campo(18, 21, Z(a.CodigoAgencia, 4))
        .Campo(22, 23, QStringLiteral("00"))
        .Campo(24, 28, Z(a.NumeroConta, 5))
        .Campo(29, 29, L(a.DigitoConta, 1))
        .Campo(30, 37, Brancos(8))
        .Campo(38, 62, L(t.SeuNumero, 25))
        .Campo(63, 70, Z(t.NossoNumero, 8))
        .Campo(71, 83, Zeros(13))
        .Campo(84, 86, Z(t.Carteira, 3))
        .Campo(87, 107, Brancos(21))
        .Campo(108, 108, QStringLiteral("I"))
        .Campo(109, 110, comando)
        .Campo(111, 120, L(t.NumeroDocumento, 10))
        .Campo(121, 126, DataDDMMAA(t.DataVencimento))
        .Campo(127, 139, Centavos(t.ValorDocumento, 13), "valor do documento")
        .Campo(140, 142, Z(a.Banco.Codigo(), 3))
        .Campo(143, 147, Zeros(5))
        .Campo(148, 149, Especie(t.EspecieDocumento))
        .Campo(150, 150, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Campo(151, 156, DataDDMMAA(t.DataDocumento))
        .Campo(157, 160, Brancos(4))
        .Campo(161, 173, Centavos(t.ValorMoraJuros, 13))
        .Campo(174, 179, DataDDMMAA(t.DataDesconto))
        .Campo(180, 192, Centavos(t.ValorDesconto, 13))
        .Campo(193, 205, Centavos(t.ValorIOF, 13))
        .Campo(206, 218, Centavos(t.ValorAbatimento, 13))
        .Campo(219, 220, Inscricao(s.TipoInscricao))
        .Campo(221, 234, Z(s.NumeroCPFCGC, 14))
        .Campo(235, 264, L(s.Nome, 30))
        .Campo(265, 274, Brancos(10))
        .Campo(275, 314, L(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40))
        .Campo(315, 326, L(e.Bairro, 12))
        .Campo(327, 334, LZ(e.CEP, 8))
        .Campo(335, 349, L(e.Cidade, 15))
        .Campo(350, 351, R(e.Estado, 2))
        .Campo(352, 394, Brancos(43))
        .Campo(395, 400, Z(QString::number(n + 2), 6))
        .Texto();
}

}  // namespace

// Codigo must come as three digits with leading zeros: each title's bank code is padded by Z
// before the comparison, Codigo is not. The result is true or an exception, after which Remessa
// may hold only part of a file.
bool GerarRemessaCnab400Itau(TBolCobranca& ACobranca, QStringList& Remessa, const QString& Codigo,
                             const QString& NomeBanco)
{
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // Title 0 is used here before its bank is checked; the first turn of the loop checks it.
    Remessa << Header(ACobranca, *ACobranca.Titulos[0], Codigo, NomeBanco);
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TBolTitulo& t = *ACobranca.Titulos[i];
        if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != Codigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(Codigo, NomeBanco));
        const QString comando = Comando(t.TipoOcorrencia);
        if (comando.isEmpty())
            throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        Remessa << Detalhe(t, i, comando);
    }
    // The trailer's number counts header and trailer besides the details: with 3 titles the
    // details are 2 to 4 and the trailer is 3 + 2 = 5.
    Remessa << TRegistroRemessa(QStringLiteral("trailer"), 400)
                   .Campo(1, 1, QStringLiteral("9"))
                   .Campo(2, 394, Brancos(393))
                   .Campo(395, 400, Z(QString::number(ACobranca.Titulos.Count() + 2), 6))
                   .Texto();
    return true;
}

// Retorno must be the whole file, header first and trailer last. Titles are emptied here, but
// RegistrosNaoLidos is only added to, so the caller clears it. An unreadable field throws midway
// and leaves the titles read so far; TBolCobranca::LerRetorno discards them.
bool LerRetornoCnab400Itau(TBolCobranca& ACobranca, const QStringList& Retorno, const QString& Codigo,
                           const QString& NomeBanco)
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const TCobLinha header(Retorno.first(), 1);
    if (header.Campo(1, 19) != u"02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (header.Campo(77, 79) != Codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo, NomeBanco));

    const QString cedente = header.Aparado(47, 76);
    // A header date of zeros or blanks leaves DataArquivo invalid, and a blank file number is
    // stored as 0.
    ACobranca.DataArquivo = QDateTime(header.DataDDMMAA(95, 100), QTime(0, 0));
    ACobranca.NumeroArquivo = header.InteiroOuZero(109, 113);

    // Skips the header at index 0 and stops before the last line, the trailer: of 5 lines, indexes
    // 1 to 3 are read. The line number passed on is i + 1, so messages count from 1.
    for (int i = 1; i + 1 < Retorno.size(); ++i) {
        const TCobLinha d(Retorno[i], i + 1);
        if (d.Campo(1, 1) != u"1") {
            // It may be a title's detail that cannot be told as such: listed, not dropped unseen.
            ACobranca.RegistrosNaoLidos << RegistroNaoLido(i + 1, QStringLiteral("registro do tipo \"%1\" desconhecido").arg(d.Campo(1, 1)), Retorno[i]);
            continue;
        }
        TBolTitulo t;
        t.Cedente.Nome = cedente;
        t.Cedente.ContaBancaria.Banco.SetCodigo(Codigo);
        const QString tipo = d.Campo(2, 3);
        t.Cedente.TipoInscricao = tipo == u"01" ? tiPessoaFisica : tipo == u"02" ? tiPessoaJuridica : tiOutro;
        t.Cedente.NumeroCPFCGC = d.Campo(4, 17);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Campo(18, 21);
        t.Cedente.ContaBancaria.NumeroConta = d.Campo(24, 28);
        // The account number and its digit fill the assignor's code and digit as well, from the
        // same positions.
        t.Cedente.CodigoCedente = d.Campo(24, 28);
        t.Cedente.ContaBancaria.DigitoConta = d.Campo(29, 29);
        t.Cedente.DigitoCodigoCedente = d.Campo(29, 29);
        t.SeuNumero = d.Campo(38, 62);
        t.NossoNumero = d.Campo(63, 70);
        // Return positions are not those of Detalhe: this field is at 83 to 85 here but at 84 to
        // 86 in the remittance.
        t.Carteira = d.Campo(83, 85);
        t.TipoOcorrencia = OcorrenciaLida(d.Inteiro(109, 110));
        t.OcorrenciaOriginal = d.Campo(109, 110);
        t.ValorDocumento = d.Valor(153, 165);
        t.EspecieDocumento = EspecieLida(d.Campo(174, 175));
        t.ValorDespesaCobranca = d.Valor(176, 188);
        t.ValorIOF = d.Valor(215, 227);
        t.ValorAbatimento = d.Valor(228, 240);
        t.ValorDesconto = d.Valor(241, 253);
        t.ValorMoraJuros = d.Valor(267, 279);
        // This amount alone may be blank and then counts as 0. The others go through Valor, which
        // throws when the field cannot be read and so ends the whole reading.
        t.ValorOutrosCreditos = d.ValorOuZero(280, 292);
        t.DataCredito = d.DataDDMMAA(296, 301);
        // Only the payer's name is taken from the line, so the registration type is set to
        // tiOutro.
        t.Sacado.TipoInscricao = tiOutro;
        t.Sacado.Nome = d.Campo(325, 354);
        ACobranca.Titulos.Add(t);
    }
    return true;
}

}  // namespace Cobranca
