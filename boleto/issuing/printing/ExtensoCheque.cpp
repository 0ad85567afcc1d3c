#include "boleto/issuing/printing/ExtensoCheque.h"

namespace {

// Appends the words from position p (1-based) up to `ultima`; after the first position without
// a word character, the line is filled with "*" up to `ultimaEstrela` and closed with ")".
// Returns whether the line closed; p ends past what was consumed.
bool preencheLinha(QString& texto, const QString& palavras, int& p, int ultima, int ultimaEstrela)
{
    int g = 0;
    bool fechada = false;
    while (p <= ultima && g <= 1) {
        if (p <= palavras.size()) {
            texto += palavras[p - 1];
            g = 0;
            ++p;
        } else if (g == 0) {
            g = 1;
            ++p;
        } else {
            if (p + 1 <= ultimaEstrela) {
                texto += QString(ultimaEstrela - p, u'*');
                p = ultimaEstrela + 1;
            }
            texto += u')';
            fechada = true;
            g = 2;
            ++p;
        }
    }
    return fechada;
}

}  // namespace

LinhasExtensoCheque ExtensoEmDuasLinhas(const QString& palavras, const QString& valor, bool valorPrimeiro)
{
    const int n = int(valor.size());
    const int a = valorPrimeiro ? 52 - n : 55;
    const int b = valorPrimeiro ? 53 - n : 56;
    const int d = valorPrimeiro ? 107 - n : 110;
    const int e = valorPrimeiro ? 110 - n : 110;

    LinhasExtensoCheque r;
    r.Linha1 = valorPrimeiro ? QStringLiteral("(") + valor + QStringLiteral(")(") : QStringLiteral("(");
    int p = 1;
    if (preencheLinha(r.Linha1, palavras, p, a, a)) {
        r.Linha2 = QStringLiteral("(") + (p <= e ? QString(e - p + 1, u'*') : QString()) + u')';
    } else {
        p = b;
        preencheLinha(r.Linha2, palavras, p, 110, d);
    }
    return r;
}
