/*
 * Reads amounts and dates as a person types them and refuses what could be read in more than one
 * way. LeValor and LeData do not throw over bad text: they return a Leitura that holds either the
 * value or the reason for the refusal. MensagemValor and MensagemData turn such a refusal into a
 * message naming the field and showing the expected form. Valor and Data join the two steps,
 * throwing that message as an Exception, for callers that need a value or nothing.
 */
#include "platform/core/ValorDigitado.h"

#include "platform/core/Exception.h"

#include <QStringList>

#include <algorithm>

namespace ValorDigitado {

namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (!digito(c))
            return false;
    return true;
}

// Keeps the field's decimals with the reason, since the message builds its example from them;
// dates leave the default, which their message does not use.
Leitura recusa(const QString& motivo, int casas = 2)
{
    Leitura l;
    l.Motivo = motivo;
    l.Casas = casas;
    return l;
}

// Reasons are worded as predicates, because the messages place them straight after the quoted
// text.
const QString naoNumero = QStringLiteral("não é um número");
const QString ambiguo = QStringLiteral("pode ser lido de mais de um jeito");

// Groups of the thousands mark: the first of one to three digits (not a lone leading zero),
// every other of exactly three.
bool gruposValidos(const QString& parteInteira, QChar marca)
{
    const QStringList grupos = parteInteira.split(marca);
    // No mark at all is valid, so ungrouped numbers pass.
    if (grupos.size() < 2)
        return true;
    if (grupos[0].isEmpty() || grupos[0].size() > 3 || grupos[0].startsWith(u'0'))
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3)
            return false;
    return true;
}

// casas indexes the table and must be 0 to 4; 2 gives "1.234,56".
QString exemplo(int casas)
{
    static const char* decimais[] = {"", ",5", ",56", ",567", ",5678"};
    return QStringLiteral("1.234") + QLatin1String(decimais[casas]);
}

QString nomeDoCampo(const QString& campo)
{
    QString c = campo.trimmed();
    // Screen captions can serve as names: "&Valor:" becomes "Valor".
    c.remove(u'&');
    while (c.endsWith(u':'))
        c.chop(1);
    return c.trimmed();
}

}  // namespace

// Works by elimination: strip the sign and symbol, decide which mark separates the decimals, check
// and remove the grouping, then build the raw integer digit by digit. No double is involved, so
// the result is exactly what was typed.
Leitura LeValor(const QString& texto, int casas)
{
    // Currency holds four decimals, and the example table ends there too.
    casas = std::clamp(casas, 0, 4);
    QString s = texto.trimmed();
    if (s.isEmpty()) {
        Leitura l;
        l.Vazio = true;
        l.Motivo = QStringLiteral("está em branco");
        l.Casas = casas;
        return l;
    }
    // A sign and the currency symbol in front, in either order, spaces between them.
    bool negativo = false;
    // Each is taken once, so "-R$ 5" and "R$ -5" both give -5, while the second sign of "--5"
    // stays in the text and is refused below.
    bool sinal = false;
    bool simbolo = false;
    for (;;) {
        if (!sinal && (s.startsWith(u'-') || s.startsWith(u'+'))) {
            negativo = s.startsWith(u'-');
            sinal = true;
            s = s.mid(1).trimmed();
        } else if (!simbolo && s.startsWith(QStringLiteral("R$"), Qt::CaseInsensitive)) {
            simbolo = true;
            s = s.mid(2).trimmed();
        } else {
            break;
        }
    }
    if (s.isEmpty())
        return recusa(naoNumero, casas);
    for (QChar c : s)
        if (!digito(c) && c != u'.' && c != u',')
            return recusa(naoNumero, casas);

    const qsizetype virgulas = s.count(u',');
    const qsizetype pontos = s.count(u'.');
    QChar decimal;  // null: a whole number
    if (virgulas > 0 && pontos > 0) {
        // Both marks: the last one separates the decimals, once, and the other only groups before it.
        decimal = s.lastIndexOf(u',') > s.lastIndexOf(u'.') ? u',' : u'.';
        // "1.234,56" has one comma, after the point, and passes; "1.234,5,6" repeats its decimal
        // mark and is refused.
        if (s.count(decimal) != 1)
            return recusa(ambiguo, casas);
    } else if (virgulas > 0) {
        // "1,234,567" could be foreign grouping, so it is not guessed at.
        if (virgulas > 1)
            return recusa(ambiguo, casas);
        decimal = u',';
    } else if (pontos > 0) {
        // Points alone group thousands ("1.850" is one thousand eight hundred and fifty); a point
        // that groups nothing ("1.5", "48.50") would be a decimal point the clerk's way does not use.
        if (!gruposValidos(s, u'.'))
            return recusa(ambiguo, casas);
    }
    QString inteira = s;
    QString fracao;
    if (!decimal.isNull()) {
        const qsizetype at = s.indexOf(decimal);
        inteira = s.left(at);
        fracao = s.mid(at + 1);
    }
    // The mark that is not the decimal one groups; with no decimal mark that is the point.
    const QChar grupo = decimal == u'.' ? u',' : u'.';
    if (inteira.contains(grupo)) {
        // "12.34,5" stops here, since its second group has two digits.
        if (!gruposValidos(inteira, grupo))
            return recusa(ambiguo, casas);
        inteira.remove(grupo);
    }
    // One side may be empty: ",5" is 0.5 and "5," is 5, but a lone "," has no digits.
    if (!soDigitos(inteira) || !soDigitos(fracao) || (inteira.isEmpty() && fracao.isEmpty()))
        return recusa(naoNumero, casas);
    // Decimals beyond the field's are taken only when they are zeros: nothing is rounded away.
    for (qsizetype i = casas; i < fracao.size(); ++i)
        if (fracao[i] != u'0')
            return recusa(casas == 0 ? QStringLiteral("não pode ter casas decimais")
                                     : QStringLiteral("tem mais de %1 casas decimais").arg(casas), casas);
    fracao = fracao.left(casas);
    // Leading zeros go first, so that they do not count towards the length limit.
    while (inteira.size() > 1 && inteira.startsWith(u'0'))
        inteira.remove(0, 1);
    // Fourteen digits times the scale of 10000 stay below 10^18, which fits in 64 bits.
    if (inteira.size() > 14)
        return recusa(QStringLiteral("é grande demais"), casas);
    int64_t raw = 0;
    for (QChar c : inteira)
        raw = raw * 10 + (c.unicode() - u'0');
    raw *= Currency::Scale;
    // For "1850,56" the whole part gives 18500000; the 5 then adds 5000 and the 6 adds 600, making
    // 18505600.
    int64_t escala = Currency::Scale;
    for (QChar c : fracao) {
        escala /= 10;
        raw += (c.unicode() - u'0') * escala;
    }
    Leitura l;
    l.Lido = true;
    l.Casas = casas;
    l.Valor = Currency::FromRaw(negativo ? -raw : raw);
    return l;
}

Leitura LeData(const QString& texto)
{
    const QString s = texto.trimmed();
    if (s.isEmpty()) {
        Leitura l;
        l.Vazio = true;
        l.Motivo = QStringLiteral("está em branco");
        return l;
    }
    QString dia, mes, ano;
    if (s.contains(u'/')) {
        const QStringList partes = s.split(u'/');
        if (partes.size() != 3)
            return recusa(QStringLiteral("não é uma data"));
        dia = partes[0].trimmed();
        mes = partes[1].trimmed();
        ano = partes[2].trimmed();
        if (dia.isEmpty() || dia.size() > 2 || mes.isEmpty() || mes.size() > 2 || (ano.size() != 2 && ano.size() != 4))
            return recusa(QStringLiteral("não é uma data"));
    } else if (soDigitos(s) && (s.size() == 8 || s.size() == 6)) {
        // Digits without slashes are day, month, year by position: "05032024" and "050324" are
        // both 5 March 2024.
        dia = s.left(2);
        mes = s.mid(2, 2);
        ano = s.mid(4);
    } else {
        return recusa(QStringLiteral("não é uma data"));
    }
    // The slashed form has only had its lengths checked so far, so "1a/02/2024" is caught here.
    if (!soDigitos(dia) || !soDigitos(mes) || !soDigitos(ano))
        return recusa(QStringLiteral("não é uma data"));
    int a = ano.toInt();
    if (ano.size() == 2)
        a += a < 50 ? 2000 : 1900;  // as the module's other date readers
    // Dates such as 31/02 have the right shape but are invalid to QDate.
    const QDate d(a, mes.toInt(), dia.toInt());
    if (!d.isValid())
        return recusa(QStringLiteral("não existe no calendário"));
    if (a < 1900 || a > 2199)
        return recusa(QStringLiteral("tem um ano fora do calendário de trabalho"));
    Leitura l;
    l.Lido = true;
    l.Data = d;
    return l;
}

QString MensagemValor(const QString& texto, const QString& campo, const Leitura& leitura)
{
    const QString nome = nomeDoCampo(campo);
    const QString onde = nome.isEmpty() ? QStringLiteral("Valor inválido") : QStringLiteral("Valor inválido em \"%1\"").arg(nome);
    const QString oQue = leitura.Vazio ? QStringLiteral("o valor %1").arg(leitura.Motivo)
                                       : QStringLiteral("\"%1\" %2").arg(texto.trimmed(), leitura.Motivo);
    return QStringLiteral("%1: %2.\nDigite o valor como %3 (ponto nos milhares%4).")
        .arg(onde, oQue, exemplo(std::clamp(leitura.Casas, 0, 4)),
             leitura.Casas > 0 ? QStringLiteral(", vírgula antes dos decimais") : QString());
}

QString MensagemData(const QString& texto, const QString& campo, const Leitura& leitura)
{
    const QString nome = nomeDoCampo(campo);
    const QString onde = nome.isEmpty() ? QStringLiteral("Data inválida") : QStringLiteral("Data inválida em \"%1\"").arg(nome);
    const QString oQue = leitura.Vazio ? QStringLiteral("a data %1").arg(leitura.Motivo)
                                       : QStringLiteral("\"%1\" %2").arg(texto.trimmed(), leitura.Motivo);
    return QStringLiteral("%1: %2.\nDigite a data como dd/mm/aaaa.").arg(onde, oQue);
}

Currency Valor(const QString& texto, const QString& campo, int casas)
{
    const Leitura l = LeValor(texto, casas);
    // Blank text is refused as well, so a caller with an optional field has to use LeValor and
    // look at Vazio.
    if (!l.Lido)
        throw Exception(MensagemValor(texto, campo, l));
    return l.Valor;
}

QDate Data(const QString& texto, const QString& campo)
{
    const Leitura l = LeData(texto);
    if (!l.Lido)
        throw Exception(MensagemData(texto, campo, l));
    return l.Data;
}

}  // namespace ValorDigitado
