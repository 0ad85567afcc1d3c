/*
 * Computes the check digits of a bank branch and account by the rule of each supported bank, and
 * compares them with the digits on record. DigitosContaBanco reduces the texts to digits, checks
 * their lengths and picks the rule; an empty result field means that no verdict is possible.
 * DivergenciaDigitosConta turns a mismatch into a message, and the SQL routine throws that
 * message. A bank without a rule, or a number too long for its rule, therefore passes unchecked.
 */
#include "suitedb/packages/DigitosConta.h"

#include "platform/core/Exception.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// Expects '0' to '9'; other characters would give a meaningless value, which is why the callers
// filter their input through SoNumero first.
int Algarismo(QChar c) { return c.unicode() - u'0'; }

// Modulo 11 from the right with weights 2 up to `pesoMaximo`, then 2 again: the remainder.
int RestoModulo11(const QString& digitos, int pesoMaximo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += Algarismo(digitos.at(i)) * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma % 11;
}

QString DigitoBancoDoBrasil(const QString& digitos)
{
    const int r = RestoModulo11(digitos, 9);
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one character, so they become
    // "0" and "X".
    return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("X") : QString::number(11 - r);
}

QString DigitoBradesco(const QString& digitos, int pesoMaximo)
{
    const int r = RestoModulo11(digitos, pesoMaximo);
    return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("P") : QString::number(11 - r);
}

QString DigitoItau(const QString& digitos)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = Algarismo(digitos.at(i)) * peso;
        // A two-digit product counts as the sum of its digits, so 9*2 = 18 adds 9. For branch 1234
        // and account 56789 the total is 43, which gives 10 - 3 = 7.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer % 10 turns the 10 of an exact multiple into 0.
    return QString::number((10 - soma % 10) % 10);
}

QString DigitoSantander(const QString& agencia, const QString& conta)
{
    static const int pesos[14] = {9, 7, 3, 1, 0, 0, 9, 7, 1, 3, 1, 9, 7, 3};
    // Weights go by position, so the text must be exactly 14 long. rightJustified pads but does
    // not cut, hence the caller's limits of 4 and 8 digits. The "00" falls on the two zero
    // weights.
    const QString d = agencia.rightJustified(4, u'0') + QStringLiteral("00") + conta.rightJustified(8, u'0');
    int soma = 0;
    for (int i = 0; i < 14; ++i)
        soma += Algarismo(d.at(i)) * pesos[i] % 10;
    return QString::number((10 - soma % 10) % 10);
}

QString DigitoCaixa(const QString& agencia, const QString& conta)
{
    static const int pesos[15] = {8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QString d = agencia.rightJustified(4, u'0') + conta.rightJustified(11, u'0');
    int soma = 0;
    for (int i = 0; i < 15; ++i)
        soma += Algarismo(d.at(i)) * pesos[i];
    // Multiplying by 10 gives the same as 11 minus the remainder: a sum of 30 gives 300 % 11 = 3.
    // A result of 10 becomes 0.
    const int digito = soma * 10 % 11;
    return QString::number(digito == 10 ? 0 : digito);
}

}  // namespace

TDigitosConta DigitosContaBanco(int banco, const QString& agenciaTexto, const QString& contaTexto)
{
    const QString agencia = SoNumero(agenciaTexto);
    const QString conta = SoNumero(contaTexto);
    TDigitosConta r;
    // Both fields stay empty here, which the comparison takes as nothing to check.
    if (agencia.isEmpty() || conta.isEmpty() || agencia.size() > 4)
        return r;
    switch (banco) {
    case 1:
        if (conta.size() <= 8) {
            r.Agencia = DigitoBancoDoBrasil(agencia.rightJustified(4, u'0'));
            r.Conta = DigitoBancoDoBrasil(conta.rightJustified(8, u'0'));
        }
        break;
    case 33:
        if (conta.size() <= 8)
            r.Conta = DigitoSantander(agencia, conta);
        break;
    case 104:
        if (conta.size() <= 11)
            r.Conta = DigitoCaixa(agencia, conta);
        break;
    case 237:
        if (conta.size() <= 7) {
            // With a top weight of 5 the four branch digits use weights 2 to 5 without wrapping;
            // the seven account digits reach 7 and the leftmost starts again at 2.
            r.Agencia = DigitoBradesco(agencia.rightJustified(4, u'0'), 5);
            r.Conta = DigitoBradesco(conta.rightJustified(7, u'0'), 7);
            r.ContaAceitaZeroNoLugarDeP = true;
        }
        break;
    case 341:
        // One digit covers branch and account together, so a wrong branch number also shows up as
        // a wrong account digit.
        if (conta.size() <= 5)
            r.Conta = DigitoItau(agencia.rightJustified(4, u'0') + conta.rightJustified(5, u'0'));
        break;
    default:
        break;
    }
    return r;
}

QString DivergenciaDigitosConta(int banco, const QString& nomeBanco, const QString& agencia, const QString& digitoAgencia,
                                const QString& conta, const QString& digitoConta)
{
    const TDigitosConta certo = DigitosContaBanco(banco, agencia, conta);
    const QString banco3 = QString::number(banco).rightJustified(3, u'0');
    // Case and outer spaces are ignored, so "x" matches "X". With zeroPorP, a recorded "0" also
    // passes where the rule gives "P", but a recorded "P" does not pass for "0".
    const auto igual = [](const QString& esperado, const QString& gravado, bool zeroPorP) {
        const QString g = gravado.trimmed().toUpper();
        return g == esperado || (zeroPorP && esperado == u"P" && g == u"0");
    };
    // A blank branch digit is accepted. The branch is tested first, so when both digits are wrong
    // only this message is returned.
    if (!certo.Agencia.isEmpty() && !digitoAgencia.trimmed().isEmpty() && !igual(certo.Agencia, digitoAgencia, true))
        return QStringLiteral("O dígito %1 da agência %2 não confere com a regra do banco %3 (%4): o dígito dessa agência é %5. "
                              "Corrija a agência no cadastro da conta corrente.")
            .arg(digitoAgencia.trimmed(), agencia.trimmed(), banco3, nomeBanco, certo.Agencia);
    // Unlike the branch digit, a blank account digit is refused whenever the rule yields one.
    if (!certo.Conta.isEmpty() && !igual(certo.Conta, digitoConta, certo.ContaAceitaZeroNoLugarDeP))
        return QStringLiteral("O dígito \"%1\" da conta %2 da agência %3 não confere com a regra do banco %4 (%5): o dígito dessa "
                              "conta é %6. Corrija a conta no cadastro da conta corrente.")
            .arg(digitoConta.trimmed(), conta.trimmed(), agencia.trimmed(), banco3, nomeBanco, certo.Conta);
    return {};
}

namespace {

// KORVU_FIN.VERIFICA_DIGITOS_CONTA(banco, agência, dígito da agência, conta, dígito da conta):
// refuses, with the bank's name, the digits its rule does not give; 0 when they agree.
QVariant verificaDigitosConta(TEngine* db, const QVariantList& args)
{
    // Null arguments become empty texts, so a null branch or account ends in no check rather than
    // a refusal.
    const auto texto = [&args](int i) { return args.value(i).isNull() ? QString() : args.value(i).toString(); };
    if (args.value(0).isNull())
        return 0;
    const int banco = args.value(0).toInt();
    const QString nome = QueryValue(db, QStringLiteral("SELECT NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = ?1"), {banco}).toString();
    const QString recusa = DivergenciaDigitosConta(banco, nome, texto(1), texto(2), texto(3), texto(4));
    if (!recusa.isEmpty())
        throw Exception(recusa);
    return 0;
}

}  // namespace

void RegisterDigitosConta(TEngine* db)
{
    // The 5 must match the argument positions 0 to 4 that verificaDigitosConta reads.
    DefineRoutine(db, QStringLiteral("KORVU_FIN.VERIFICA_DIGITOS_CONTA"), 5, verificaDigitosConta);
}

}  // namespace suitedb
