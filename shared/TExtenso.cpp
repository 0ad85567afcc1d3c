/*
 * Spells amounts in Portuguese from the inside out: grupo words one group of up to three digits,
 * Inteiro splits a number into such groups and links them, and Texto joins the words of the whole
 * part and of the cents to their currency names. Inteiro needs no object, so a plain number can be
 * worded without setting a value. The word tables are read by index, so their order and their
 * empty leading entries must stay.
 */
#include "shared/TExtenso.h"

#include "platform/core/Exception.h"

#include <QStringList>

namespace {

const char* const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                "dezoito", "dezenove"};
const char* const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const centenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString grupo(int n)
{
    // Exactly 100 is "cem"; the table's "cento" serves 101 to 199.
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(centenas[n / 100]);
    const int resto = n % 100;
    // Below 20 each number has a word of its own; from 20 up tens and units are looked up apart,
    // so 121 gives "cento e vinte e um".
    if (resto >= 20) {
        partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(unidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

bool ehBlank(const QString& s) { return s.trimmed().isEmpty(); }

// Joins with one blank, or with none when a side is empty, so a missing currency name leaves no
// trailing space.
QString junta(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u' ' + b;
}

}  // namespace

TExtenso::TExtenso(QString moedaSingular, QString moedaPlural, QString centavoSingular, QString centavoPlural)
    : MoedaSingular(std::move(moedaSingular)),
      MoedaPlural(std::move(moedaPlural)),
      CentavoSingular(std::move(centavoSingular)),
      CentavoPlural(std::move(centavoPlural))
{
}

TExtenso TExtenso::Reais() { return TExtenso(); }

// One blank for each name is enough, as Texto looks at the names trimmed.
TExtenso TExtenso::Numeros() { return TExtenso(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")); }

QString TExtenso::Inteiro(qint64 numero)
{
    // The upper limit keeps the highest group at 999 or less, the most that grupo can word.
    if (numero < 0 || numero > 999999999999LL)
        throw Exception(QStringLiteral("O número %1 está fora da faixa que pode ser escrita por extenso.").arg(numero));
    if (numero == 0)
        return QStringLiteral("zero");
    struct Escala { qint64 valor; const char* singular; const char* plural; };
    static const Escala escalas[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000, "milhão", "milhões"}, {1000, "mil", "mil"}, {1, "", ""}};
    // The groups that are not zero, from the highest.
    QStringList textos;
    QList<int> valores;
    qint64 resto = numero;
    for (const Escala& e : escalas) {
        const int g = int(resto / e.valor);
        resto %= e.valor;
        // A zero group is not spoken: 1000005 has only the groups 1 and 5 and becomes "um milhão e
        // cinco".
        if (g == 0)
            continue;
        QString t;
        if (e.valor == 1000 && g == 1)
            t = QStringLiteral("mil");  // "mil", never "um mil"
        else if (e.valor == 1)
            t = grupo(g);
        else
            t = grupo(g) + u' ' + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        textos << t;
        valores << g;
    }
    // "e" before the last group when it is below a hundred or a round hundred
    // ("mil e cem", "mil e cinco", "mil duzentos e trinta").
    QString resultado = textos.first();
    for (int i = 1; i < textos.size(); ++i) {
        const bool ultimo = i == textos.size() - 1;
        const int g = valores[i];
        const bool comE = ultimo && (g < 100 || g % 100 == 0);
        resultado += (comE ? QStringLiteral(" e ") : QStringLiteral(" ")) + textos[i];
    }
    return resultado;
}

QString TExtenso::Texto() const
{
    if (valor_ < Currency())
        throw Exception(QStringLiteral("Um valor negativo não pode ser escrito por extenso."));
    // Whole cents are split by integer arithmetic: 1234,05 is 123405 cents, which gives 1234 and
    // 5.
    const qint64 centavosTotal = valor_.ToCents();
    const qint64 inteiro = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    // Plain numbers need all four names blank; with only some of them blank, the others are still
    // written.
    const bool numeros = ehBlank(MoedaSingular) && ehBlank(MoedaPlural) && ehBlank(CentavoSingular) && ehBlank(CentavoPlural);

    QString parteInteira;
    // A zero amount still gets words, "zero reais", while 0,05 is just "cinco centavos".
    if (inteiro > 0 || centavos == 0) {
        parteInteira = Inteiro(inteiro);
        if (!numeros) {
            // "um milhão de reais", "dois milhões de reais": a whole million takes "de".
            const bool milhaoRedondo = inteiro >= 1000000 && inteiro % 1000000 == 0;
            const QString moeda = (inteiro == 1 ? MoedaSingular : MoedaPlural).trimmed();
            if (!moeda.isEmpty())
                parteInteira = junta(parteInteira, milhaoRedondo ? QStringLiteral("de ") + moeda : moeda);
        }
    }
    QString parteCentavos;
    if (centavos > 0) {
        parteCentavos = Inteiro(centavos);
        if (!numeros)
            parteCentavos = junta(parteCentavos, (centavos == 1 ? CentavoSingular : CentavoPlural).trimmed());
    }
    if (parteInteira.isEmpty())
        return parteCentavos;
    if (parteCentavos.isEmpty())
        return parteInteira;
    // With blank names 12,50 reads "doze e cinquenta".
    return parteInteira + QStringLiteral(" e ") + parteCentavos;
}
