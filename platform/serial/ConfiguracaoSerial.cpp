/*
 * Turns a workstation's stored reader values into port settings, and settings back into the names
 * shown to the user. Numeric columns go through two helpers that accept numbers or text and reject
 * what they cannot read in full. AplicaParametrosLeitor works on its own copy of the settings in
 * force and overwrites a field only when the stored value is recognised, so each field is decided
 * separately.
 */
#include "platform/serial/ConfiguracaoSerial.h"

#include <cmath>

namespace {

// A stored number, given as a number or as a text ("1,5" as the workstation's locale may write it).
bool numeroSerial(const QVariant& v, double& valor)
{
    if (v.isNull() || !v.isValid())
        return false;
    bool ok = false;
    // Only the comma is changed, so "1,5" reads as 1.5 while "1.234,5" becomes "1.234.5" and is
    // refused. An empty text fails the conversion too.
    valor = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // The conversion accepts "inf" and "nan" as text; they are refused here.
    return ok && std::isfinite(valor);
}

bool inteiroSerial(const QVariant& v, int& valor)
{
    double d = 0;
    // Text such as "9600,0" passes as 9600 and 1.5 is refused. The 1e9 limit keeps the cast to int
    // in range.
    if (!numeroSerial(v, d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return false;
    valor = static_cast<int>(d);
    return true;
}

}  // namespace

TConfiguracaoSerial AplicaParametrosLeitor(TConfiguracaoSerial c, const TParametrosLeitor& p)
{
    const QString porta = p.porta_leitor.toString().trimmed();
    if (!porta.isEmpty())
        c.Porta = porta;

    int n = 0;
    if (inteiroSerial(p.bits_segundos_leitor, n))
        for (int taxa : {2400, 4800, 9600, 14400, 19200, 38400})
            if (n == taxa)
                c.BitsSegundo = taxa;
    // The QSerialPort::DataBits enumerators have the bit count as their value, so a checked 5 to 8
    // can be cast directly.
    if (inteiroSerial(p.bits_dados_leitor, n) && n >= 5 && n <= 8)
        c.BitsDados = static_cast<QSerialPort::DataBits>(n);

    double parada = 0;
    if (numeroSerial(p.Bits_Parada_leitor, parada)) {
        // 1, 1.5 and 2 are exact in binary, so comparing doubles with == is reliable here.
        if (parada == 1)
            c.BitsParada = QSerialPort::OneStop;
        else if (parada == 1.5)
            c.BitsParada = QSerialPort::OneAndHalfStop;
        else if (parada == 2)
            c.BitsParada = QSerialPort::TwoStop;
    }

    // The comparison respects case and accents: "par" or "Impar" leaves the parity as it was.
    const QString paridade = p.Paridade_leitor.toString().trimmed();
    if (paridade == u"Nenhum")
        c.Paridade = QSerialPort::NoParity;
    else if (paridade == u"Par")
        c.Paridade = QSerialPort::EvenParity;
    else if (paridade == u"Ímpar")
        c.Paridade = QSerialPort::OddParity;
    else if (paridade == u"Marca")
        c.Paridade = QSerialPort::MarkParity;
    else if (paridade == u"Espaço")
        c.Paridade = QSerialPort::SpaceParity;

    const QString fluxo = p.Controle_Fluxo_leitor.toString().trimmed();
    if (fluxo == u"Nenhum")
        c.ControleFluxo = QSerialPort::NoFlowControl;
    else if (fluxo == u"Hardware")
        c.ControleFluxo = QSerialPort::HardwareControl;
    else if (fluxo == u"Software")
        c.ControleFluxo = QSerialPort::SoftwareControl;
    return c;
}

QString NomeParidade(QSerialPort::Parity p)
{
    // The same words AplicaParametrosLeitor recognises; change them in both places, or a stored
    // name stops being read back.
    switch (p) {
    case QSerialPort::EvenParity: return QStringLiteral("Par");
    case QSerialPort::OddParity: return QStringLiteral("Ímpar");
    case QSerialPort::MarkParity: return QStringLiteral("Marca");
    case QSerialPort::SpaceParity: return QStringLiteral("Espaço");
    default: return QStringLiteral("Nenhum");
    }
}

QString NomeControleFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl: return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl: return QStringLiteral("Software");
    default: return QStringLiteral("Nenhum");
    }
}

QString NomeBitsParada(QSerialPort::StopBits s)
{
    switch (s) {
    // Written with a dot whatever the locale; numeroSerial reads both forms.
    case QSerialPort::OneAndHalfStop: return QStringLiteral("1.5");
    case QSerialPort::TwoStop: return QStringLiteral("2");
    default: return QStringLiteral("1");
    }
}
