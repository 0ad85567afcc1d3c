/*
 * Turns a title into the texts that a boleto form prints, without touching a page.
 * BolEscolherModelo picks the form, and BolPrepararTextos then builds a TBolTextosBoleto for it.
 * The bank code, the correspondent bank and the form decide nearly every variation. The order of
 * steps matters: the nosso número is validated first, the bank's rules then work over the five
 * basic texts, and the fields that derive from those texts come after. The account check runs on
 * the finished texts, just before the barcode is built. A failed check throws, so the caller gets
 * no partly filled result.
 */
#include "boleto/engine/forms/BolTextosBoleto.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

namespace {

const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");
const QString kDaycoval = QStringLiteral(" / BANCO DAYCOVAL S.A");
const QString kSeisBrancos = QStringLiteral("      ");
// Declared ahead because Instrucoes calls it above its definition.
QString DocumentoPorDigitos(const QString& numero);

// An invalid date gives an empty text, so a date the title lacks leaves its box blank.
QString Data(const QDate& d) { return d.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) : QString(); }
QString Valor(Currency v) { return FormatFloat(QStringLiteral("#,##0.00"), v.ToDouble()); }
QString ValorReais(Currency v) { return FormatFloat(QStringLiteral("R$ #,##0.00"), v.ToDouble()); }
// Zero and negative amounts give an empty text, so their boxes stay blank instead of showing 0.00.
QString ValorPositivo(Currency v) { return v > Currency() ? Valor(v) : QString(); }
QString Maiusculas(const QString& s) { return s.toUpper(); }

// Whole strings are compared, so a code needs its leading zeros: "33" does not match "033".
bool Em(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// The nosso número must be a number other than zero before anything is filled.
void ValidarNossoNumero(const QString& nossoNumero)
{
    // The empty text is caught before the conversion below, which needs some text to read.
    if (nossoNumero.isEmpty())
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
    // A text made of zeros alone is refused too: "00000" is not empty but converts to 0.
    if (StrToFloat(nossoNumero) == 0)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
}

// The lines that the amounts and dates of the title give, when it asks for them.
QStringList LinhasPadrao(const TBolTitulo& t)
{
    QStringList l;
    // Any value other than 1 leaves the list empty, and the boleto then carries no line derived
    // from amounts or dates.
    if (t.GeraObsevacaoPadraoVariaveis != 1)
        return l;
    if (t.DataProtesto.isValid())
        l << QStringLiteral("Protestar em ") + Data(t.DataProtesto);
    // The allowance line always states a limit: without a date of its own it takes the due date.
    // The discount and interest lines below behave differently and drop their date clause when the
    // date is unset.
    if (!t.ValorAbatimento.IsZero())
        l << QStringLiteral("Conceder abatimento de ") + ValorReais(t.ValorAbatimento) + QStringLiteral(" para pagamento até ")
                 + Data(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento);
    if (!t.ValorDesconto.IsZero()) {
        QString s = QStringLiteral("Conceder desconto de ") + ValorReais(t.ValorDesconto);
        if (t.DataDesconto.isValid())
            s += QStringLiteral(" para pagamento até ") + Data(t.DataDesconto);
        l << s;
    }
    // The amount is printed as a value per day of delay, exactly as the title holds it; nothing is
    // calculated here from a rate or from the document's value.
    if (!t.ValorMoraJuros.IsZero()) {
        QString s = QStringLiteral("Cobrar juros de ") + ValorReais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
        if (t.DataMoraJuros.isValid())
            s += QStringLiteral(" para pagamento a partir de ") + Data(t.DataMoraJuros);
        l << s;
    }
    return l;
}

QString EnderecoFiduciario(const TBolTitulo& t)
{
    const TBolEndereco& e = t.Cedente.Endereco;
    return e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade
           + u' ' + e.Estado;
}

QStringList Instrucoes(const TBolTitulo& t, TBolModeloBoleto modelo, const QString& banco, const QString& correspondente)
{
    QStringList l;
    // On the standard form, bank 329 prints the title's own instructions before the derived lines;
    // every other case prints them after. The two tests on this flag are complementary, so the
    // title's instructions enter the list exactly once.
    const bool proprias329 = modelo == mbPadrao && banco == QLatin1String("329");
    if (proprias329)
        l << t.Instrucoes;
    l << LinhasPadrao(t);
    if (!proprias329)
        l << t.Instrucoes;
    // Correspondent 320 adds the payee's identification after all other instructions: the
    // assignment notice, the name with its document, and the address. The unregistered form gets
    // the last two without the notice, and the 021 form gets none of them. These lines count
    // toward the space in the instructions box, where the form refuses a boleto whose lines do not
    // fit.
    if (correspondente == QLatin1String("320") && modelo != mb021) {
        if (modelo != mbSemRegistro)
            l << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t.Cedente.RazaoSocial;
        l << t.Cedente.RazaoSocial + u' ' + DocumentoPorDigitos(t.Cedente.NumeroCPFCGC);
        l << EnderecoFiduciario(t);
    }
    return l;
}

bool SemDigitoSignificativo(const QString& s)
{
    // Only a letter or a digit other than zero counts as content. Empty text, "00" and "000-"
    // therefore all return true, while "0A" and "010" return false.
    for (QChar c : s)
        if (c.isLetterOrNumber() && c != u'0')
            return false;
    return true;
}

// The payee's code at the bank and the carteira are what the bank matches a boleto by: an
// account that lacks one would print "1234-5/000000000-" or carteira "00", so the boleto is
// refused naming the setting to fill in. A Caixa code of seven positions without its digit,
// which would print with a bare hyphen, is refused as any code without its digit.
void ConferirDadosDaConta(const TBolTitulo& t, const TBolTextosBoleto& x)
{
    const TBolCedente& c = t.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // The check works on the text as the bank's rules left it, not on the account's raw fields,
    // because the printed result is what must be complete.
    QString codigo = x.AgenciaCodigoCedente.trimmed();
    // Isolates the payee code from the agency. With a slash, everything after the last one is
    // kept: "1234-5/000123-4" gives "000123-4". Without a slash, a leading agency of four
    // positions is cut off: agency 1234 turns "1234567890" into "567890". The size test keeps a
    // text that is only the agency from being cut to nothing.
    if (const qsizetype barra = codigo.lastIndexOf(u'/'); barra >= 0)
        codigo = codigo.mid(barra + 1);
    else if (const QString agencia = FormatarCampo(a.CodigoAgencia, 4, false, u'0'); codigo.startsWith(agencia) && codigo.size() > agencia.size())
        codigo = codigo.mid(agencia.size());
    QString falta;
    // Looks at the part before the first hyphen, so "000000000-" is judged by its zeros and
    // refused. The account number is blamed only when the payee code has content and the account
    // number has none; otherwise the message asks for the payee code. A code with content that
    // ends in a hyphen lacks its digit, and the branch below picks which of the two digits to
    // name.
    if (SemDigitoSignificativo(codigo.section(u'-', 0, 0)))
        falta = !SemDigitoSignificativo(c.CodigoCedente) && SemDigitoSignificativo(a.NumeroConta)
                    ? QStringLiteral("o número da conta")
                    : QStringLiteral("o código do beneficiário (código cedente)");
    else if (codigo.endsWith(u'-'))
        falta = c.DigitoCodigoCedente.trimmed().isEmpty() || !a.DigitoConta.trimmed().isEmpty()
                    ? QStringLiteral("o dígito do código do beneficiário")
                    : QStringLiteral("o dígito da conta");
    if (!falta.isEmpty())
        throw Exception(QStringLiteral("O boleto do título %1 não foi emitido: a conta de cobrança não tem %2 (o boleto "
                                       "mostraria Agência/Código Beneficiário \"%3\"). Informe-o no cadastro da conta corrente.")
                            .arg(t.NumeroDocumento, falta, x.AgenciaCodigoCedente));
    // The carteira is checked only when the form shows the other-values captions.
    // BolPrepararTextos turns them off in the one case where it leaves CarteiraImpressa empty on
    // purpose, and that boleto must not be refused here.
    if (x.LegendasOutrosValores && SemDigitoSignificativo(x.CarteiraImpressa))
        throw Exception(QStringLiteral("O boleto do título %1 não foi emitido: a conta de cobrança não tem a carteira (o "
                                       "boleto mostraria a carteira \"%2\"). Informe a carteira da espécie de cobrança.")
                            .arg(t.NumeroDocumento, x.CarteiraImpressa));
}

QString DocumentoSacado(const TBolPessoa& p)
{
    // The label and mask follow the registered kind alone, without counting digits. A person of
    // kind tiOutro gets the number as stored, with no label.
    switch (p.TipoInscricao) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + AplicarMascara(kMascaraCPF, p.NumeroCPFCGC);
    case tiPessoaJuridica: return QStringLiteral("CNPJ: ") + AplicarMascara(kMascaraCNPJ, p.NumeroCPFCGC);
    case tiOutro: break;
    }
    return p.NumeroCPFCGC;
}

// A number of 11 digits as a CPF, of 14 as a CNPJ, each with its mask and label; any other text
// as it stands.
QString DocumentoPorDigitos(const QString& numero)
{
    // Only digits are counted, so "529.982.247-25" and "52998224725" both give 11 and are treated
    // as a CPF.
    const auto digitos = std::count_if(numero.cbegin(), numero.cend(), [](QChar c) { return c.isDigit(); });
    if (digitos == 11)
        return QStringLiteral("CPF: ") + MascaraDocumento(numero);
    if (digitos == 14)
        return QStringLiteral("CNPJ: ") + MascaraDocumento(numero);
    return numero;
}

// A guarantor's document as what it is: a CPF as a CPF, a CNPJ as a CNPJ, by its 11 or 14
// digits (the guarantor's kind is often left unset), else by its kind; the CNPJ mask on a CPF
// printed "CNPJ:   . 52.998/2247-25".
QString DocumentoAvalista(const TBolPessoa& p)
{
    const QString documento = DocumentoPorDigitos(p.NumeroCPFCGC);
    // A changed text means that the digit count settled the matter, since a recognised document
    // always gains a label. An unchanged text had neither 11 nor 14 digits, and only then does the
    // registered kind decide.
    return documento != p.NumeroCPFCGC ? documento : DocumentoSacado(p);
}

// The bank header of the standard form for one section.
TBolCabecalho CabecalhoPadrao(const TBolTitulo& t, TBolSecao secao, const QString& banco, const QString& correspondente,
                              const QString& nomeBanco, const QString& digito)
{
    TBolCabecalho c;
    // Starting point for a bank that matches no branch below: its name as text at the default 10
    // points, with no logo.
    c.NomeBanco = nomeBanco;
    c.NomeSemLogo = nomeBanco;
    // These two banks show name and logo together, with the name label lying over the logo.
    if (Em(banco, {"399", "356"})) {
        c.Logo = banco;
        c.NomeNaFrente = true;
    } else if (Em(banco, {"748", "341", "653", "033", "246", "756", "707", "224", "212", "643", "329", "604", "457",
                          "094", "274", "133", "336", "208", "637"})) {
        // On the delivery receipt, banks 707 and 224 have no logo. Both name fields end up empty
        // there as well, so that header identifies the bank by its code alone.
        const bool semImagem = secao == bsEntrega && Em(banco, {"707", "224"});
        if (!semImagem) {
            c.Logo = banco;
            c.LogoNaFrente = true;
        } else {
            c.NomeSemLogo.clear();
        }
        // The logo stands for the name, so the label is emptied. NomeSemLogo still holds the name,
        // and the form prints it in bold if the logo file cannot be loaded.
        c.NomeBanco.clear();
    } else if (banco == QLatin1String("594")) {
        c.NomeBanco = QStringLiteral("ASA");
        c.NomeSemLogo = c.NomeBanco;
        c.TamanhoNome = 19;
        c.NomeNaFrente = true;
        // Indexed by TBolSecao, so the values must keep that enum's order: the label's top is 5
        // pixels on the delivery receipt, 4 on the payer's receipt, 1 on the registration sheet
        // and 5 on the compensation sheet.
        static const int topos[BolNumeroSecoes] = {5, 4, 1, 5};
        c.TopoNome = topos[secao];
    } else if (banco == QLatin1String("004")) {
        c.TamanhoNome = 8;
    }

    // Fixed codes come first, and the rest join the bank code and its digit: "001" with digit "9"
    // gives "001-9". Bank 237 has a fixed code only with correspondent 229 or 707; with any other
    // it falls through to the general rule.
    if (banco == QLatin1String("237") && correspondente == QLatin1String("229"))
        c.CodigoBanco = QStringLiteral("237-2");
    else if (banco == QLatin1String("094"))
        c.CodigoBanco = QStringLiteral("094-9");  // its modulo-11 digit, the same on every sheet
    else if (banco == QLatin1String("748"))
        c.CodigoBanco = QStringLiteral("748-X");
    else if (banco == QLatin1String("237") && correspondente == QLatin1String("707"))
        c.CodigoBanco = QStringLiteral("237-4");
    else if (banco == QLatin1String("329"))
        c.CodigoBanco = QStringLiteral("329-8");
    else if (banco == QLatin1String("208"))
        c.CodigoBanco = QStringLiteral("208-1");
    else
        c.CodigoBanco = banco + u'-' + digito;

    // The caption is chosen apart from the logo and code above. Bank 237 gets the short caption
    // only with correspondent 229 or 707, and otherwise takes the general one that names the bank.
    if (banco == QLatin1String("341"))
        c.LegendaLocal = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    else if (banco == QLatin1String("399"))
        c.LegendaLocal = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    else if (banco == QLatin1String("409"))
        c.LegendaLocal = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    else if (Em(banco, {"001", "329"}) || (banco == QLatin1String("237") && Em(correspondente, {"229", "707"})))
        c.LegendaLocal = QStringLiteral("Local de Pagamento");
    else  // a bank shown by its logo empties its name label; the caption still names it, not "Agência )"
        c.LegendaLocal = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
                         + (c.NomeBanco.isEmpty() ? nomeBanco : c.NomeBanco) + u')';

    // Bank 409 prints the payment place in the case it was stored; the other banks print it in
    // capitals.
    c.TextoLocal = banco == QLatin1String("409") ? t.LocalPagamento : Maiusculas(t.LocalPagamento);
    c.TamanhoLocal = (banco == QLatin1String("001") || (secao == bsEntrega && banco == QLatin1String("637"))) ? 7 : 8;
    return c;
}

// The header of the bank-own forms: the logo (or the name in bold without a logo file) and the code.
TBolCabecalho CabecalhoProprio(const TBolTitulo& t, TBolSecao secao, TBolModeloBoleto modelo, const QString& banco,
                               const QString& nomeBanco, const QString& digito)
{
    TBolCabecalho c;
    // The logo is requested on every section of these forms, so NomeSemLogo must be set too: it is
    // what prints if the logo file is missing.
    c.Logo = banco;
    c.NomeSemLogo = nomeBanco;
    c.CodigoBanco = banco + u'-' + digito;
    c.TextoLocal = Maiusculas(t.LocalPagamento);
    c.TamanhoLocal = secao == bsEntrega ? 7 : 8;
    if (modelo == mbSemRegistro) {
        c.NomeBanco = nomeBanco;  // the logo lies over it
        c.LogoNaFrente = true;
        c.LegendaLocal = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    } else {
        c.LogoNaFrente = true;
        c.LegendaLocal = QStringLiteral("Local de Pagamento");
    }
    return c;
}

}  // namespace

TBolModeloBoleto BolEscolherModelo(const TBolTitulo& Titulo)
{
    const QString& banco = Titulo.Cedente.ContaBancaria.Banco.Codigo();
    // Both conditions are needed: a registered title of bank 399 goes on to the standard form,
    // where BolPrepararTextos has further rules for that bank.
    if (banco == QLatin1String("399") && Titulo.CobrancaRegistrada == 0)
        return mbSemRegistro;
    if (banco == QLatin1String("104"))
        return mb104;
    if (banco == QLatin1String("021"))
        return mb021;
    return mbPadrao;
}

TBolTextosBoleto BolPrepararTextos(TBolTitulo& t, TBolModeloBoleto modelo, const QDate& hoje)
{
    const TBolContaBancaria& conta = t.Cedente.ContaBancaria;
    // Bank comparisons from here on use this three-position code, which the header helpers also
    // receive as the logo key and as the start of the printed bank code.
    const QString banco = FormatarCampo(conta.Banco.Codigo(), 3, false, u'0');
    const QString& correspondente = conta.BancoCorrespondente;
    const bool padrao = modelo == mbPadrao;
    const bool semRegistro = modelo == mbSemRegistro;

    TBolTextosBoleto x;
    x.Modelo = modelo;

    // The five texts, then the bank's rules over them.
    x.AgenciaCodigoCedente = (semRegistro || (padrao && banco == QLatin1String("399")))
                                 ? t.Cedente.CodigoCedente
                                 : conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    // Must stay ahead of the formatting below, so that an empty or zero number stops the work
    // before a check digit or a bank rule is applied to it.
    ValidarNossoNumero(t.NossoNumero);
    // The digit is joined only when the account asks for it, and never on the unregistered form:
    // number 123 with digit 4 gives "123-4".
    x.NossoNumero = (!semRegistro && conta.ImprimirDigitoBoleto == 1) ? t.NossoNumero + u'-' + t.DigitoNossoNumero()
                                                                       : t.NossoNumero;
    x.Carteira = t.Carteira;
    x.CIP = conta.CIP;
    // From here on, code must read the five texts from x and not from the title, because the
    // bank's rules may have rewritten them.
    BolFormatarBoleto(t, x.AgenciaCodigoCedente, x.NossoNumero, x.Carteira, x.EspecieDocumento, x.UsoBanco);

    x.Instrucoes = Instrucoes(t, modelo, banco, correspondente);

    const QString nomeBanco = conta.Banco.Nome();
    const QString digito = conta.Banco.Digito();
    x.TituloRelatorio = semRegistro ? QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + nomeBanco
                                          + QStringLiteral(" - Sacado: ") + t.Sacado.Nome
                                    : QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + nomeBanco
                                          + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;
    // These flags switch the optional sections on. The loop below fills all four sections
    // regardless, and the form skips the ones that are off.
    x.ComprovanteEntrega = t.ImprimeComprovanteEntrega == aSim;
    x.FichaRegistro = t.ImprimeFichaRegistro == tSim;

    const QString hojeTexto = Data(hoje);
    const QString nome = Maiusculas(t.Cedente.Nome);
    const bool daycoval = correspondente == QLatin1String("707");
    const QString moeda = (banco == QLatin1String("399")) ? QStringLiteral("REAL") : QStringLiteral("R$");
    const bool responsavelAvalista = conta.BoletoResponsabilidade == QLatin1String("S");

    // The index is both the TBolSecao value and the position in every per-section array, so the
    // enum's order and BolNumeroSecoes must change together.
    for (int s = 0; s < BolNumeroSecoes; ++s) {
        const TBolSecao secao = TBolSecao(s);
        // True for the three sheets and false for the delivery receipt, which has no payee address
        // line.
        const bool folha = secao != bsEntrega;
        x.Cabecalho[s] = padrao ? CabecalhoPadrao(t, secao, banco, correspondente, nomeBanco, digito)
                                : CabecalhoProprio(t, secao, modelo, banco, nomeBanco, digito);

        // Payee name of the section, with its CPF or CNPJ formatted beside it on every section:
        // the payer must see whom he pays (the form's design showed it on few of them).
        QString n = nome;
        if (!t.Cedente.NumeroCPFCGC.isEmpty())
            n += kSeisBrancos + DocumentoPorDigitos(t.Cedente.NumeroCPFCGC);
        // With correspondent 707 the suffix follows the payee's name on every section, except on
        // the 021 form, where only the registration sheet carries it.
        if (daycoval && (modelo != mb021 || secao == bsRegistro))
            n += kDaycoval;
        x.NomeCedente[s] = n;

        // The payee address prints on the sheets (on the 021 form not on the compensation sheet).
        if (folha && !semRegistro && !(modelo == mb021 && secao == bsFicha))
            x.EnderecoCedente[s] = t.Cedente.EnderecoCedente;

        if (modelo == mb104)
            x.LegendaInstrucoes[s] = responsavelAvalista
                                         ? (secao == bsRegistro
                                                ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                                         : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        else
            x.LegendaInstrucoes[s] = responsavelAvalista
                                         ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                                         : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");

        // The unregistered form shows the processing date on the delivery receipt only; its sheets
        // leave the box blank.
        x.DataProcessamento[s] = (semRegistro && folha) ? QString() : hojeTexto;
        x.EspecieMoeda[s] = semRegistro ? QStringLiteral("REAL") : moeda;
        if (semRegistro)
            x.EspecieImpressa[s].clear();
        else if (padrao && banco == QLatin1String("399"))
            x.EspecieImpressa[s] = QStringLiteral("PD");
        else
            x.EspecieImpressa[s] = x.EspecieDocumento;
        // Anything other than adSim prints "N", so an unset acceptance counts as not accepted. The
        // unregistered form leaves the box empty.
        x.Aceite[s] = semRegistro ? QString() : (t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
    }

    x.DataVencimento = Data(t.DataVencimento);
    x.DataDocumento = Data(t.DataDocumento);
    x.NumeroDocumento = t.NumeroDocumento;
    x.Parcela = t.Parcela;
    x.ValorDocumento = Valor(t.ValorDocumento);

    // An unregistered title of bank 341 leaves the carteira and the three amounts empty and hides
    // the captions of the other values. The same flag tells ConferirDadosDaConta to accept the
    // empty carteira.
    if (padrao && banco == QLatin1String("341") && t.CobrancaRegistrada == 0) {
        x.LegendasOutrosValores = false;
    } else {
        // Only the printed text becomes "RCR"; x.Carteira keeps "101". The comparison uses the
        // carteira after the bank's rules.
        x.CarteiraImpressa = (padrao && banco == QLatin1String("033") && x.Carteira == QLatin1String("101"))
                                 ? QStringLiteral("RCR")
                                 : x.Carteira;
        x.ValorDescontoAbatimento = ValorPositivo(t.DescontoAbatimento);
        x.ValorCobrado = ValorPositivo(t.ValorCobrado);
        x.ValorOutrosCreditos = ValorPositivo(t.ValorOutrosCreditos);
    }

    // Only the unregistered form receives these two lines; on the others they stay empty.
    if (semRegistro) {
        x.CedenteLinha1 = t.Cedente.Endereco.Rua;
        x.CedenteLinha2 = t.Cedente.Endereco.Complemento;
    }
    const TBolEndereco& e = t.Sacado.Endereco;
    x.SacadoNome = Maiusculas(t.Sacado.Nome);
    x.SacadoDocumento = DocumentoSacado(t.Sacado);
    // Street "Rua A", number "10" and complement "Sala 2" print as "RUA A, 10   SALA 2". The
    // separators are fixed, so an empty part still leaves its comma or spaces.
    x.SacadoRua = Maiusculas(e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento);
    x.SacadoCEP = Maiusculas(AplicarMascara(kMascaraCEP, e.CEP) + QStringLiteral("    ") + e.Bairro + QStringLiteral("    ")
                             + e.Cidade + QStringLiteral("    ") + e.Estado);

    // Must follow the bank's rules and the assignment of CarteiraImpressa, because it judges both
    // as they will print.
    ConferirDadosDaConta(t, x);

    // The second condition covers a caller that asks for the standard form directly;
    // BolEscolherModelo sends an unregistered title of bank 399 to its own form. Everywhere else
    // the box repeats the nosso número as the rules left it.
    if (semRegistro || (padrao && banco == QLatin1String("399") && t.CobrancaRegistrada == 0))
        x.CodigoBaixa.clear();
    else
        x.CodigoBaixa = x.NossoNumero;

    // The name alone decides whether there is a guarantor: a document stored without a name does
    // not print.
    x.Avalista = !t.SacadoAvalista.Nome.isEmpty();
    if (x.Avalista) {
        x.AvalistaNome = Maiusculas(t.SacadoAvalista.Nome);
        x.AvalistaDocumento = DocumentoAvalista(t.SacadoAvalista);
    }

    // Form 104 always shows the typeable line on the payer's receipt and the unregistered form
    // never does. The other two follow the payee's setting, which is compared as the text "1".
    x.LinhaDigitavelRecibo = modelo == mb104 || (!semRegistro && t.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1"));
    // The bars and the typeable line come from the same object, so the two always describe the
    // same barcode.
    const TBolCobCodBar codigo = t.CodigoBarra();
    x.CodigoBarras = codigo.Codigo;
    x.LinhaDigitavel = codigo.LinhaDigitavel();
    // Read after the calls on the title above, because the key is the part of the title that
    // preparing a 021 boleto may change.
    if (modelo == mb021)
        x.ChaveASBACE = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE;

    // All three conditions are needed: the standard form, generation switched on and a payload
    // that is not empty. The flag also makes the form narrow the instructions box and start it at
    // 6 points instead of 7, so fewer instructions may fit.
    x.QRCode = padrao && t.EmissaoQrCode.Gerar == 1 && !t.QRCodePix.QrCode.isEmpty();
    if (x.QRCode)
        x.QRTexto = t.QRCodePix.QrCode;
    return x;
}
