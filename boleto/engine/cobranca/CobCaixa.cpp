/*
 * Writes and reads the collection files of bank 104 in the 240 and 400 position layouts. A
 * remittance takes the payee from the first title for its headers, turns each title into fixed
 * position records and closes with trailers that count them. A return is checked by its header
 * first, then its lines are turned back into titles, and lines that cannot be placed are listed in
 * the collection. Both directions share the constants that place the nosso número. Failures are
 * reported by exception, so the four public functions return true or do not return.
 */
#include "boleto/engine/cobranca/CobCaixa.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobRegistro.h"
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "platform/core/Exception.h"

namespace Cobranca {

namespace {

const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// Digit of agency and account: modulo 11 with weights 2 to 9 over the 17 digits.
QString DigitoAgenciaConta(const TBolContaBancaria& a)
{
    // The widths 5 and 12 are those of the agency and account fields in the 240 headers and in
    // segment P, so the digit is taken over the very text written there. The check digits of the
    // agency and of the account do not enter it.
    return QString::number(Modulo11Digito(Z(a.CodigoAgencia, 5) + Z(a.NumeroConta, 12), 9));
}

// The nosso número as the barcode carries it: 17 digits (modality and 15 digits).
QString NossoNumero17(const TBolTitulo& t) { return Z(t.NossoNumero, 17); }

// Where the files carry the nosso número: its 17 digits, wider than the 11 positions (47-57) of
// segment P and the 10 (63-72) of the CNAB 400 detail that the manual's tables give, which would
// send the bank a number that is not the boleto's. The field ends where the table's ends (the
// CNAB 400 seu número keeps the 18 positions before it), and the returns are read at the same
// positions, so that what a remittance sends is what its return is matched by.
struct TPosicoesCaixa {
    // First and last position, counted from 1 and both included: {41, 57} is 57 - 41 + 1 = 17
    // characters, the width NossoNumero17 pads to. A pair for the nosso número must keep that
    // width.
    int De, Ate;
};
constexpr TPosicoesCaixa kNossoNumero240{41, 57};  // segments P and T
constexpr TPosicoesCaixa kNossoNumero400{56, 72};
constexpr TPosicoesCaixa kSeuNumero400{38, 55};

// The fallback depends on whose document it is: a payer who is neither person nor company goes as
// 9, a payee as 3. Passing the wrong flag changes only that fallback, so the mistake would not
// show with ordinary titles.
QString Inscricao240(TTipoInscricao t, bool sacado)
{
    switch (t) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return sacado ? QStringLiteral("9") : QStringLiteral("3");
    }
}

QString Inscricao400(TTipoInscricao t)
{
    switch (t) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

// Movement code of the 240 layout, repeated in segments P and Q of the title. Waiving interest and
// changing the payer's name or address share code 31. An occurrence outside the list throws
// instead of falling back to a code, as a default here would order something else from the bank.
// These numbers are not those of Comando400: granting an abatement is 04 here and 03 there.
QString Movimento(const TBolTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default:
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    }
}

// The CNAB 400 command of each occurrence, as the return answers it (01 entry confirmed, 02
// written off, 03 and 04 abatement granted and cancelled, 05 due date changed). Another
// occurrence has no command here: writing it as an entry would register a title the company
// meant to write off.
QString Comando400(const TBolTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("03");
    case toRemessaCancelarAbatimento: return QStringLiteral("04");
    case toRemessaAlterarVencimento: return QStringLiteral("05");
    default:
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    }
}

// Fills positions 61-62 of segment P. A value outside the three cases does not stop the
// remittance; it goes out as 52.
QString Emissao(TEmissaoBoleto e)
{
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    default: return QStringLiteral("52");
    }
}

// Two digits for positions 107-108 of segment P. Unlike Movimento, an unlisted type does not throw
// but is sent as 99, so a type added to the enumeration needs its own case here or it will pass
// unnoticed.
QString Especie(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edApoliceSeguro: return QStringLiteral("20");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

// The code is padded to three places before the comparison, since kCodigo is text. It runs on the
// first title before the headers are built and on each title in the loop, so that one file does
// not mix banks.
void ConferirBanco240(const TBolTitulo& t)
{
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kCodigo)
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, kCodigo, kNome));
}

// When informar is false the date is not looked at, even if the title has one. This keeps the date
// in step with the interest or discount code beside it.
QString DataOuZeros(bool informar, const QDate& d) { return informar ? DataDDMMAAAA(d) : Zeros(8); }

QString HeaderArquivo240(const TBolCobranca& c, const TBolTitulo& t)
{
    const TBolCedente& p = t.Cedente;
    const TBolContaBancaria& a = p.ContaBancaria;
    // Positions are inclusive and the fields follow one another from 1 to 240 without a gap, so
    // widening one means moving the next. Position 143 holds 1 for a remittance;
    // LerRetornoCaixaCnab240 demands 2 there, which is how it refuses a file this function wrote.
    // The payee's data sits where that reader's novo looks for it.
    return TRegistroRemessa(QStringLiteral("header de arquivo"), 240)
        .Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0000"))
        .Campo(8, 8, QStringLiteral("0"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 18, Inscricao240(p.TipoInscricao, false))
        .Campo(19, 32, Z(p.NumeroCPFCGC, 14))
        .Campo(33, 48, Z(p.CodigoCedente, 16))
        .Campo(49, 52, Brancos(4))
        .Campo(53, 57, Z(a.CodigoAgencia, 5))
        .Campo(58, 58, Z(a.DigitoAgencia, 1))
        .Campo(59, 70, Z(a.NumeroConta, 12))
        .Campo(71, 71, Z(a.DigitoConta, 1))
        .Campo(72, 72, DigitoAgenciaConta(a))
        .Campo(73, 102, L(p.Nome, 30))
        .Campo(103, 132, L(u"CAIXA ECONOMICA FEDERAL", 30))
        .Campo(133, 142, Brancos(10))
        .Campo(143, 143, QStringLiteral("1"))
        .Campo(144, 151, DataDDMMAAAA(c.DataArquivo.date()))
        .Campo(152, 157, HoraHHMMSS(c.DataArquivo))
        .Campo(158, 163, Z(QString::number(c.NumeroArquivo), 6))
        .Campo(164, 166, QStringLiteral("030"))
        .Campo(167, 171, Zeros(5))
        .Campo(172, 191, Brancos(20))
        .Campo(192, 211, c.TipoMovimento == tmRemessaTeste ? L(u"REMESSA-TESTE", 20) : Brancos(20))
        .Campo(212, 240, Brancos(29))
        .Texto();
}

QString HeaderLote240(const TBolCobranca& c, const TBolTitulo& t)
{
    const TBolCedente& p = t.Cedente;
    const TBolContaBancaria& a = p.ContaBancaria;
    // The payee block lies one position further right than in the file header, because the tax
    // number takes 15 places here (19-33) and 14 there (19-32). The file number is 8 wide here and
    // 6 there. The return reader takes its number and date from these same positions, 184-191 and
    // 192-199.
    return TRegistroRemessa(QStringLiteral("header de lote"), 240)
        .Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("R"))
        .Campo(10, 11, QStringLiteral("01"))
        .Campo(12, 13, QStringLiteral("00"))
        .Campo(14, 16, QStringLiteral("020"))
        .Campo(17, 17, Brancos(1))
        .Campo(18, 18, Inscricao240(p.TipoInscricao, false))
        .Campo(19, 33, Z(p.NumeroCPFCGC, 15))
        .Campo(34, 49, Z(p.CodigoCedente, 16))
        .Campo(50, 53, Brancos(4))
        .Campo(54, 58, Z(a.CodigoAgencia, 5))
        .Campo(59, 59, Z(a.DigitoAgencia, 1))
        .Campo(60, 71, Z(a.NumeroConta, 12))
        .Campo(72, 72, Z(a.DigitoConta, 1))
        .Campo(73, 73, DigitoAgenciaConta(a))
        .Campo(74, 103, L(p.Nome, 30))
        .Campo(104, 143, Brancos(40))
        .Campo(144, 183, Brancos(40))
        .Campo(184, 191, Z(QString::number(c.NumeroArquivo), 8))
        .Campo(192, 199, DataDDMMAAAA(c.DataArquivo.date()))
        .Campo(200, 207, Brancos(8))
        .Campo(208, 240, Brancos(33))
        .Texto();
}

// First of the two detail records of a title. The index i counts from 0 and each title uses two
// sequence numbers, 2i + 1 here and 2i + 2 in segment Q: the title at index 3 gets 7 and 8. Both
// segments must be written for each title or the sequence will have holes.
QString SegmentoP(const TBolTitulo& t, int i, const QString& movimento)
{
    const TBolContaBancaria& a = t.Cedente.ContaBancaria;
    // Interest counts only when the amount is above zero. Otherwise the code is 4 and the date and
    // amount are zeros, whatever date the title holds.
    const bool juros = t.ValorMoraJuros > Currency();
    // Same rule as for interest, with code 0 when there is no discount.
    const bool desconto = t.ValorDesconto > Currency();
    // Both dates must be valid and the protest strictly after the due date. A protest date equal
    // to the due date counts as none, giving code 3 and 00 days, so Dias is called only with a
    // later date. The day count has two places.
    const bool protesto = t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento;
    // The write-off follows the rule of the protest, but its absence is code 2 with 000, and the
    // day count has three places.
    const bool baixa = t.DataBaixa.isValid() && t.DataVencimento.isValid() && t.DataBaixa > t.DataVencimento;
    // The blanks before the nosso número are worked out from the constant: with De at 41 they
    // cover 38 to 40 and are 41 - 38 = 3 wide, so De can move without leaving a gap. Ate cannot
    // move alone, because the next field starts at a literal 58. The seu número goes out twice,
    // zero filled in 63-73 and as text in 196-220.
    return TRegistroRemessa(QStringLiteral("segmento P do título %1").arg(t.NossoNumero), 240)
        .Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, Z(QString::number(2 * i + 1), 5))
        .Campo(14, 14, QStringLiteral("P"))
        .Campo(15, 15, Brancos(1))
        .Campo(16, 17, movimento)
        .Campo(18, 22, Z(a.CodigoAgencia, 5))
        .Campo(23, 23, Z(a.DigitoAgencia, 1))
        .Campo(24, 35, Z(a.NumeroConta, 12))
        .Campo(36, 36, Z(a.DigitoConta, 1))
        .Campo(37, 37, DigitoAgenciaConta(a))
        .Campo(38, kNossoNumero240.De - 1, Brancos(kNossoNumero240.De - 38))
        .Campo(kNossoNumero240.De, kNossoNumero240.Ate, NossoNumero17(t))
        .Campo(58, 60, QStringLiteral("111"))
        .Campo(61, 62, Emissao(t.EmissaoBoleto))
        .Campo(63, 73, Z(t.SeuNumero, 11))
        .Campo(74, 77, Brancos(4))
        .Campo(78, 85, DataDDMMAAAA(t.DataVencimento))
        .Campo(86, 100, Centavos(t.ValorDocumento, 15), "valor do documento")
        .Campo(101, 105, Zeros(5))
        .Campo(106, 106, Brancos(1))
        .Campo(107, 108, Especie(t.EspecieDocumento))
        .Campo(109, 109, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Campo(110, 117, DataDDMMAAAA(t.DataDocumento))
        .Campo(118, 118, juros ? QStringLiteral("1") : QStringLiteral("4"))
        .Campo(119, 126, DataOuZeros(juros, t.DataMoraJuros))
        .Campo(127, 141, juros ? Centavos(t.ValorMoraJuros, 15) : Zeros(15))
        .Campo(142, 142, desconto ? QStringLiteral("1") : QStringLiteral("0"))
        .Campo(143, 150, DataOuZeros(desconto, t.DataDesconto))
        .Campo(151, 165, desconto ? Centavos(t.ValorDesconto, 15) : Zeros(15))
        .Campo(166, 180, Centavos(t.ValorIOF, 15))
        .Campo(181, 195, Centavos(t.ValorAbatimento, 15))
        .Campo(196, 220, L(t.SeuNumero, 25))
        .Campo(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
        .Campo(222, 223, protesto ? Dias(t.DataVencimento, t.DataProtesto, 2, QStringLiteral("protesto")) : QStringLiteral("00"))
        .Campo(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
        .Campo(225, 227, baixa ? Dias(t.DataVencimento, t.DataBaixa, 3, QStringLiteral("baixa")) : QStringLiteral("000"))
        .Campo(228, 229, QStringLiteral("09"))
        .Campo(230, 239, Brancos(10))
        .Campo(240, 240, Brancos(1))
        .Texto();
}

// Second record of the title, with the payer's data. It takes the same movement as segment P, so
// the pair asks the bank for one thing. Street, number and complement share the single 40 position
// address field, joined by spaces, and the spaces stay even when a part is empty.
QString SegmentoQ(const TBolTitulo& t, int i, const QString& movimento)
{
    const TBolPessoa& s = t.Sacado;
    const TBolEndereco& e = s.Endereco;
    return TRegistroRemessa(QStringLiteral("segmento Q do título %1").arg(t.NossoNumero), 240)
        .Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, Z(QString::number(2 * i + 2), 5))
        .Campo(14, 14, QStringLiteral("Q"))
        .Campo(15, 15, Brancos(1))
        .Campo(16, 17, movimento)
        .Campo(18, 18, Inscricao240(s.TipoInscricao, true))
        .Campo(19, 33, Z(s.NumeroCPFCGC, 15))
        .Campo(34, 73, L(s.Nome, 40))
        .Campo(74, 113, L(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40))
        .Campo(114, 128, L(e.Bairro, 15))
        .Campo(129, 136, LZ(e.CEP, 8))
        .Campo(137, 151, L(e.Cidade, 15))
        .Campo(152, 153, R(e.Estado, 2))
        .Campo(154, 154, QStringLiteral("0"))
        .Campo(155, 169, Zeros(15))
        .Campo(170, 209, Brancos(40))
        .Campo(210, 212, Brancos(3))
        .Campo(213, 232, Brancos(20))
        .Campo(233, 240, Brancos(8))
        .Texto();
}

// Maps the movement code of a returned segment T. These are answers and must not be confused with
// the codes of Movimento: 02 orders a write-off when sent, but confirms a registration when
// received. Codes 6 and 17 both mean paid, 3 and 30 both mean refused. An unknown code becomes
// toRetornoOutrasOcorrencias rather than an exception, so one new code does not stop the reading
// of the file.
TTipoOcorrencia Ocorrencia240(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 17: return toRetornoLiquidado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 30: return toRetornoRegistroRecusado;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The 400 layout has its own numbering, so the two tables cannot be merged: 6 is a payment in
// Ocorrencia240 and a change of data here. Several codes collapse into one occurrence, such as 2,
// 23 and 24 into a write-off; the reader keeps the raw code in MotivoRejeicaoComando, where they
// can still be told apart.
TTipoOcorrencia Ocorrencia400(int codigo)
{
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 23: case 24: return toRetornoBaixado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 30: return toRetornoDadosAlterados;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The caller passes the texts to compare because the layouts differ: one character in 240 (1, 2)
// and two in 400 (01, 02). Anything else is tiOutro, so the 3 and the 9 that Inscricao240 writes
// read back as the same value.
TTipoInscricao InscricaoLida(const QString& t, const QString& fisica, const QString& juridica)
{
    return t == fisica ? tiPessoaFisica : t == juridica ? tiPessoaJuridica : tiOutro;
}

// Does more than look for an empty file: it drops the titles already held, checks the record width
// and sets the layout. The titles go first, so a refused file leaves none from an earlier reading
// behind. Only the first line is measured. With a first line of 400 characters and largura 240,
// the layout becomes laOutro and the exception tells both sizes; an empty file throws before the
// layout is touched.
void VerificarVazio(TBolCobranca& c, const QStringList& r, int largura)
{
    c.Titulos.Clear();
    if (r.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (r.first().size() != largura) {
        c.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes")
                            .arg(largura)
                            .arg(r.first().size()));
    }
    c.LayoutArquivo = largura == 240 ? laCNAB240 : laCNAB400;
}

[[noreturn]] void OutroBanco()
{
    throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));
}

}  // namespace

// Each title adds segments P and Q between two headers and two trailers, so n titles give 2n + 4
// lines. Whatever the list held is discarded at the start. When a title throws, the lines of the
// headers and of earlier titles stay in the list, and the caller must not use them as a file.
bool GerarRemessaCaixaCnab240(TBolCobranca& ACobranca, QStringList& Remessa)
{
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // Safe to index only after the count test above. This title supplies the payee for both
    // headers, so its bank is checked before they are built and not just in the loop.
    const TBolTitulo& primeiro = *ACobranca.Titulos[0];
    ConferirBanco240(primeiro);
    Remessa << HeaderArquivo240(ACobranca, primeiro) << HeaderLote240(ACobranca, primeiro);
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TBolTitulo& t = *ACobranca.Titulos[i];
        ConferirBanco240(t);
        const QString movimento = Movimento(t);
        // Both segments are built before either is appended, so a title that throws in segment Q
        // does not leave its segment P alone in the list.
        const QString p = SegmentoP(t, i, movimento);
        const QString q = SegmentoQ(t, i, movimento);
        Remessa << p << q;
    }
    // The list is measured before this line joins it. At that point it holds the file header,
    // which is outside the batch, and lacks this trailer, which is inside, so the two differences
    // cancel out. With 3 titles the size is 2 + 6 = 8, and the batch has its header, 6 segments
    // and its trailer, also 8. Appending anything else before this line would break the balance.
    Remessa << TRegistroRemessa(QStringLiteral("trailer de lote"), 240)
                   .Campo(1, 3, kCodigo)
                   .Campo(4, 7, QStringLiteral("0001"))
                   .Campo(8, 8, QStringLiteral("5"))
                   .Campo(9, 17, Brancos(9))
                   .Campo(18, 23, Z(QString::number(Remessa.size()), 6))
                   .Campo(24, 29, Zeros(6))
                   .Campo(30, 46, Zeros(17))
                   .Campo(47, 69, Brancos(23))
                   .Campo(70, 75, Zeros(6))
                   .Campo(76, 92, Zeros(17))
                   .Campo(93, 123, Brancos(31))
                   .Campo(124, 240, Brancos(117))
                   .Texto();
    // This total covers the whole file, itself included, hence the added 1. With 3 titles the list
    // holds 9 lines here and the field says 10.
    Remessa << TRegistroRemessa(QStringLiteral("trailer de arquivo"), 240)
                   .Campo(1, 3, kCodigo)
                   .Campo(4, 7, QStringLiteral("9999"))
                   .Campo(8, 8, QStringLiteral("9"))
                   .Campo(9, 17, Brancos(9))
                   .Campo(18, 23, QStringLiteral("000001"))
                   .Campo(24, 29, Z(QString::number(Remessa.size() + 1), 6))
                   .Campo(30, 35, Brancos(6))
                   .Campo(36, 240, Brancos(205))
                   .Texto();
    return true;
}

// One detail line per title between a header and a trailer, so n titles give n + 2 lines. The
// first title supplies the agency, account, name and bank code of the header. The bank is verified
// inside the loop, first title included, after the header is already in the list; an exception
// therefore leaves a partial list behind.
bool GerarRemessaCaixaCnab400(TBolCobranca& ACobranca, QStringList& Remessa)
{
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    const TBolTitulo& primeiro = *ACobranca.Titulos[0];
    const TBolContaBancaria& a0 = primeiro.Cedente.ContaBancaria;
    Remessa << TRegistroRemessa(QStringLiteral("header"), 400)
                   .Campo(1, 11, QStringLiteral("01REMESSA01"))
                   .Campo(12, 26, L(u"COBRANCA", 15))
                   .Campo(27, 30, Z(a0.CodigoAgencia, 4))
                   .Campo(31, 41, Z(a0.NumeroConta, 11))
                   .Campo(42, 42, L(a0.DigitoConta, 1))
                   .Campo(43, 46, Brancos(4))
                   .Campo(47, 76, L(primeiro.Cedente.Nome, 30))
                   .Campo(77, 79, Z(a0.Banco.Codigo(), 3))
                   .Campo(80, 94, L(u"C ECON FEDERAL", 15))
                   .Campo(95, 100, DataDDMMAA(ACobranca.DataArquivo.date()))
                   .Campo(101, 389, Brancos(289))
                   .Campo(390, 394, Z(QString::number(ACobranca.NumeroArquivo), 5))
                   .Campo(395, 400, QStringLiteral("000001"))
                   .Texto();
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TBolTitulo& t = *ACobranca.Titulos[i];
        const TBolContaBancaria& a = t.Cedente.ContaBancaria;
        if (Z(a.Banco.Codigo(), 3) != kCodigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(kCodigo, kNome));
        // Found before the record is started, so an occurrence without a command throws while
        // nothing of this title is in the list.
        const QString comando = Comando400(t);
        const TBolPessoa& s = t.Sacado;
        const TBolEndereco& e = s.Endereco;
        // The constants place the seu número in 38-55 and the nosso número in 56-72, one right
        // after the other, and the digit follows at the literal 73. The seu número appears again
        // in 111-120 with only 10 places, so the wider field is the one the return is read from.
        // The sequence is i + 2 because the header took 1.
        Remessa << TRegistroRemessa(QStringLiteral("detalhe do título %1").arg(t.NossoNumero), 400)
                       .Campo(1, 1, QStringLiteral("1"))
                       .Campo(2, 3, Inscricao400(t.Cedente.TipoInscricao))
                       .Campo(4, 17, Z(t.Cedente.NumeroCPFCGC, 14))
                       .Campo(18, 21, Z(a.CodigoAgencia, 4))
                       .Campo(22, 32, Z(a.NumeroConta, 11))
                       .Campo(33, 33, L(a.DigitoConta, 1))
                       .Campo(34, 35, Brancos(2))
                       .Campo(36, 37, QStringLiteral("00"))
                       .Campo(kSeuNumero400.De, kSeuNumero400.Ate, L(t.SeuNumero, kSeuNumero400.Ate - kSeuNumero400.De + 1))
                       .Campo(kNossoNumero400.De, kNossoNumero400.Ate, NossoNumero17(t))
                       .Campo(73, 73, Z(t.DigitoNossoNumero(), 1))
                       .Campo(74, 76, Brancos(3))
                       .Campo(77, 106, L(t.Instrucoes.join(QStringLiteral("\r\n")), 30))
                       .Campo(107, 108, Z(t.Carteira, 2))
                       .Campo(109, 110, comando)
                       .Campo(111, 120, L(t.SeuNumero, 10))
                       .Campo(121, 126, DataDDMMAA(t.DataVencimento))
                       .Campo(127, 139, Centavos(t.ValorDocumento, 13), "valor do documento")
                       .Campo(140, 142, Z(a.Banco.Codigo(), 3))
                       .Campo(143, 147, Zeros(5))
                       .Campo(148, 149, QStringLiteral("09"))
                       .Campo(150, 150, QStringLiteral("N"))
                       .Campo(151, 156, DataDDMMAA(t.DataDocumento))
                       .Campo(157, 160, Brancos(4))
                       .Campo(161, 173, Zeros(13))
                       .Campo(174, 179, Zeros(6))
                       .Campo(180, 192, Zeros(13))
                       .Campo(193, 205, Zeros(13))
                       .Campo(206, 218, Zeros(13))
                       .Campo(219, 220, Inscricao400(s.TipoInscricao))
                       .Campo(221, 234, Z(s.NumeroCPFCGC, 14))
                       .Campo(235, 274, L(s.Nome, 40))
                       .Campo(275, 314, L(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40))
                       .Campo(315, 326, L(e.Bairro, 12))
                       .Campo(327, 334, LZ(e.CEP, 8))
                       .Campo(335, 349, L(e.Cidade, 15))
                       .Campo(350, 351, R(e.Estado, 2))
                       .Campo(352, 357, Zeros(6))
                       .Campo(358, 367, Zeros(10))
                       .Campo(368, 389, Brancos(22))
                       .Campo(390, 391, QStringLiteral("00"))
                       .Campo(392, 393, QStringLiteral("00"))
                       .Campo(394, 394, QStringLiteral("1"))
                       .Campo(395, 400, Z(QString::number(i + 2), 6))
                       .Texto();
    }
    Remessa << TRegistroRemessa(QStringLiteral("trailer"), 400)
                   .Campo(1, 1, QStringLiteral("9"))
                   .Campo(2, 394, Brancos(393))
                   .Campo(395, 400, Z(QString::number(ACobranca.Titulos.Count() + 2), 6))
                   .Texto();
    return true;
}

// Needs the file header, the batch header and two trailers around the segments. All header checks
// come before the collection's date and number are set, so a file refused by them leaves those two
// as they were, although the titles are already cleared by VerificarVazio.
bool LerRetornoCaixaCnab240(TBolCobranca& ACobranca, const QStringList& Retorno)
{
    VerificarVazio(ACobranca, Retorno, 240);
    const TCobLinha h(Retorno[0], 1);
    if (h.Campo(143, 143) != u"2")
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (h.Campo(1, 3) != kCodigo)
        OutroBanco();
    if (h.Campo(8, 8) != u"0")
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com "
                                       "layout CNAB240"));
    // Must come before the second line is taken below, which would otherwise be read past the end
    // of the list.
    if (Retorno.size() < 2)
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const TCobLinha lote(Retorno[1], 2);
    // A remittance written here has R01 in these positions, a return has T01: the letter tells the
    // direction and 01 the service.
    if (lote.Campo(9, 11) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));

    const QString tipo = h.Campo(18, 18);
    const TTipoInscricao inscricao = InscricaoLida(tipo, QStringLiteral("1"), QStringLiteral("2"));
    // Date and number come from the batch header, not from the file header checked above. The file
    // gives no time that is used here, so it is set to midnight.
    ACobranca.DataArquivo = QDateTime(lote.DataDDMMAAAA(192, 199), QTime(0, 0));
    ACobranca.NumeroArquivo = lote.InteiroOuZero(184, 191);

    // Starts a title with the payee from the file header, since segments T and U are not read for
    // it. The lambda holds h and inscricao by reference and so can be used only inside this
    // function. Each call gives a fresh title, and nothing passes from one to the next.
    auto novo = [&]() {
        auto t = std::make_unique<TBolTitulo>();
        t->Cedente.TipoInscricao = inscricao;
        t->Cedente.NumeroCPFCGC = h.Campo(19, 32);
        t->Cedente.CodigoCedente = h.Campo(33, 48);
        t->Cedente.ContaBancaria.CodigoAgencia = h.Campo(53, 57);
        t->Cedente.ContaBancaria.DigitoAgencia = h.Campo(58, 58);
        t->Cedente.ContaBancaria.NumeroConta = h.Campo(59, 70);
        t->Cedente.ContaBancaria.DigitoConta = h.Campo(71, 71);
        t->Cedente.Nome = h.Aparado(73, 102);
        t->Cedente.ContaBancaria.Banco.SetCodigo(h.Campo(1, 3));
        return t;
    };

    int i = 2;
    // The two headers are skipped by starting at 2 and the last two lines are taken as the
    // trailers without being examined. With 6 lines only indexes 2 and 3 are read. With 2 or 3
    // lines the loop does not run and the result is true with no titles.
    const int fim = int(Retorno.size()) - 2;
    while (i < fim) {
        const TCobLinha T(Retorno[i], i + 1);
        if (T.Campo(8, 8) != u"3" || T.Campo(14, 14) != u"T") {
            // A further batch's header or trailer and the optional segment Y hold no title; any
            // other record is listed, since it may be a title's T that cannot be told as such.
            const QString tipo = T.Campo(8, 8);
            const QString segmento = T.Campo(14, 14);
            if (tipo == u"3" && segmento == u"U")
                ACobranca.RegistrosNaoLidos << RegistroNaoLido(i + 1, QStringLiteral("segmento U sem o segmento T do título"), Retorno[i]);
            else if (tipo == u"3" && segmento != u"Y")
                ACobranca.RegistrosNaoLidos << RegistroNaoLido(i + 1, QStringLiteral("segmento \"%1\" desconhecido").arg(segmento), Retorno[i]);
            else if (tipo != u"1" && tipo != u"3" && tipo != u"5")
                ACobranca.RegistrosNaoLidos << RegistroNaoLido(i + 1, QStringLiteral("registro do tipo \"%1\" desconhecido").arg(tipo), Retorno[i]);
            // Moves by one line only, so that a segment T right after a stray record is still
            // found.
            ++i;
            continue;
        }
        auto t = novo();
        t->TipoOcorrencia = Ocorrencia240(T.Inteiro(16, 17));
        // Same positions segment P writes, so the text can be compared with the 17 digits that
        // were sent.
        t->NossoNumero = T.Campo(kNossoNumero240.De, kNossoNumero240.Ate);
        t->SeuNumero = T.Campo(59, 69);
        t->DataVencimento = T.DataDDMMAAAA(74, 81);
        t->ValorDocumento = T.Valor(82, 96);
        t->Sacado.TipoInscricao = InscricaoLida(T.Campo(133, 133), QStringLiteral("1"), QStringLiteral("2"));
        t->Sacado.NumeroCPFCGC = T.Campo(134, 148);
        t->Sacado.Nome = T.Aparado(149, 188);
        t->ValorDespesaCobranca = T.Valor(199, 213);
        t->MotivoRejeicaoComando = T.Campo(214, 223);
        ++i;
        // Segment U is optional and belongs to the T just before it. The bound is tested first, so
        // a trailer is not taken for a segment. The offsets of mid count from 0, hence 7 and 13
        // for positions 8 and 14. When the next line is not a U, the amounts and the credit date
        // keep the values of a new title and the line is left for the next pass.
        if (i < fim && Retorno[i].mid(7, 1) == u"3" && Retorno[i].mid(13, 1) == u"U") {
            const TCobLinha U(Retorno[i], i + 1);
            t->ValorMoraJuros = U.Valor(18, 32);
            t->ValorDesconto = U.Valor(33, 47);
            t->ValorAbatimento = U.Valor(48, 62);
            t->ValorIOF = U.Valor(63, 77);
            t->ValorOutrasDespesas = U.ValorOuZero(108, 122);
            t->ValorOutrosCreditos = U.ValorOuZero(123, 137);
            t->DataCredito = U.DataDDMMAAAA(146, 153);
            // Steps over the U just used; without this it would come back at the top of the loop
            // and be listed as a U without its T.
            ++i;
        }
        ACobranca.Titulos.Add(*t);
    }
    return true;
}

bool LerRetornoCaixaCnab400(TBolCobranca& ACobranca, const QStringList& Retorno)
{
    VerificarVazio(ACobranca, Retorno, 400);
    const TCobLinha h(Retorno[0], 1);
    // One comparison of 19 characters covers the return mark, its name and the service. A
    // remittance starts with 01REMESSA01 and is refused here.
    if (h.Campo(1, 19) != u"02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    if (h.Campo(77, 79) != kCodigo)
        OutroBanco();
    // The detail lines are not read for the payee's name, so the header's is kept and given to
    // each title.
    const QString cedente = h.Aparado(47, 76);
    ACobranca.DataArquivo = QDateTime(h.DataDDMMAA(95, 100), QTime(0, 0));
    ACobranca.NumeroArquivo = h.InteiroOuZero(390, 394);

    // Leaves out the header and the last line, which is taken as the trailer without being
    // examined. With 5 lines, indexes 1 to 3 are read; with only a header the loop does not run.
    for (int i = 1; i + 1 < Retorno.size(); ++i) {
        const TCobLinha d(Retorno[i], i + 1);
        if (d.Campo(1, 1) != u"1") {
            // The record is listed and the reading goes on, so one odd line does not lose the
            // titles after it. The number given is i + 1, counted from 1 as in the file.
            ACobranca.RegistrosNaoLidos << RegistroNaoLido(i + 1, QStringLiteral("registro do tipo \"%1\" desconhecido").arg(d.Campo(1, 1)), Retorno[i]);
            continue;
        }
        // Declared inside the loop so that each detail starts from a new title and keeps nothing
        // of the one before.
        TBolTitulo t;
        t.Cedente.Nome = cedente;
        t.Cedente.ContaBancaria.Banco.SetCodigo(h.Campo(77, 79));
        t.Cedente.TipoInscricao = InscricaoLida(d.Campo(2, 3), QStringLiteral("01"), QStringLiteral("02"));
        t.Cedente.NumeroCPFCGC = d.Campo(4, 17);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Campo(18, 21);
        t.Cedente.ContaBancaria.NumeroConta = d.Campo(22, 32);
        t.Cedente.ContaBancaria.DigitoConta = d.Campo(33, 33);
        // Read through the constants the remittance writes with, so both numbers come back from
        // where they were sent. Moving them in one function only would stop returns from matching
        // their titles.
        t.SeuNumero = d.Campo(kSeuNumero400.De, kSeuNumero400.Ate);
        t.NossoNumero = d.Campo(kNossoNumero400.De, kNossoNumero400.Ate);
        // Three positions are read, so a code such as 002 reaches Ocorrencia400 as 2. The same
        // text is stored unconverted as the reason, which keeps the original code of occurrences
        // that share a result.
        t.TipoOcorrencia = Ocorrencia400(d.Inteiro(80, 82));
        t.MotivoRejeicaoComando = d.Campo(80, 82);
        t.Carteira = d.Campo(107, 108);
        t.ValorDocumento = d.Valor(153, 165);
        t.ValorDespesaCobranca = d.Valor(176, 188);
        t.ValorIOF = d.Valor(215, 227);
        t.ValorAbatimento = d.Valor(228, 240);
        t.ValorDesconto = d.Valor(241, 253);
        t.ValorMoraJuros = d.Valor(267, 279);
        t.ValorOutrosCreditos = d.ValorOuZero(280, 292);
        t.DataCredito = d.DataDDMMAA(294, 299);
        t.Sacado.Nome = d.Campo(325, 354);
        ACobranca.Titulos.Add(t);
    }
    return true;
}

}  // namespace Cobranca
