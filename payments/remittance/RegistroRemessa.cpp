/*
 * Assembles one record in a buffer allocated at full width: each writer gets its place from Lugar,
 * fills it, then advances escritos_. That count gives both the next position and the proof of
 * completeness, so fields must be written left to right, and a refused one leaves it unchanged.
 * The typed writers fill the buffer directly in the ordinary case and hand the rest to Campo as
 * text built by the Remessa functions. Texto releases the record once the count equals the width.
 */
#include "payments/remittance/RegistroRemessa.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <iterator>

QString TDescricaoRegistro::Texto() const
{
    switch (argumentos_) {
    case 1: return modelo_.arg(texto_);
    case 3: return modelo_.arg(texto_).arg(a_).arg(b_);
    // Without arguments the text never goes through arg, so a "%1" inside it stays as it is.
    default: return modelo_;
    }
}

// The buffer starts uninitialized, so every position counted in escritos_ must really have been
// written. A negative width allocates nothing.
TRegistroRemessa::TRegistroRemessa(TDescricaoRegistro descricao, int largura)
    : descricao_(std::move(descricao)), largura_(largura), texto_(qMax(largura, 0), Qt::Uninitialized)
{
}

void TRegistroRemessa::ForaDoLugar(int de, int ate) const
{
    // The start is tested first: with 3 positions written, a field at 5 is reported as starting at
    // 4, even if it also passes the end.
    if (Posicao() != de)
        throw Exception(QStringLiteral("Leiaute do %1: o campo das posições %2 a %3 começaria na posição %4.")
                            .arg(descricao_.Texto()).arg(de).arg(ate).arg(Posicao()));
    throw Exception(QStringLiteral("Leiaute do %1: o campo das posições %2 a %3 passa do fim do registro de %4 posições.")
                        .arg(descricao_.Texto()).arg(de).arg(ate).arg(largura_));
}

void TRegistroRemessa::TamanhoErrado(int de, int ate, QStringView texto, const char* nome) const
{
    const QString campo = nome ? QStringLiteral(" (%1)").arg(QString::fromUtf8(nome)) : QString();
    // The refused text is the last argument, so a "%" sequence in it is not replaced by a later
    // one.
    throw Exception(QStringLiteral("O %1 não pode ser gravado: o campo das posições %2 a %3%4 tem %5 posições "
                                   "e recebeu %6 caracteres (\"%7\").")
                        .arg(descricao_.Texto()).arg(de).arg(ate).arg(campo).arg(ate - de + 1).arg(texto.size()).arg(texto));
}

TRegistroRemessa& TRegistroRemessa::Campo(int de, int ate, QStringView texto, const char* nome)
{
    // The place is checked before the length, so a field both misplaced and of the wrong size is
    // reported as misplaced.
    char16_t* lugar = Lugar(de, ate);
    const int largura = ate - de + 1;
    if (texto.size() != largura)
        TamanhoErrado(de, ate, texto, nome);
    std::copy_n(texto.utf16(), largura, lugar);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Preenche(int de, int ate, char16_t c, const char* nome)
{
    const int largura = ate - de + 1;
    // An empty range such as 5 to 4 writes nothing when 5 comes next; a more reversed one is
    // refused by Campo for its size.
    if (largura <= 0)
        return Campo(de, ate, QString(), nome);
    std::fill_n(Lugar(de, ate), largura, c);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Brancos(int de, int ate, const char* nome) { return Preenche(de, ate, u' ', nome); }
TRegistroRemessa& TRegistroRemessa::Zeros(int de, int ate, const char* nome) { return Preenche(de, ate, u'0', nome); }

TRegistroRemessa& TRegistroRemessa::Z(int de, int ate, QStringView texto, const char* nome)
{
    const int largura = ate - de + 1;
    if (largura <= 0 || texto.size() > largura)
        return Campo(de, ate, Remessa::Z(texto.toString(), largura), nome);  // refused as the field it is
    char16_t* lugar = Lugar(de, ate);
    // "123" in 6 positions leaves 3 to fill and becomes "000123"; an empty text becomes all zeros.
    // The characters are not checked to be digits.
    const qsizetype falta = largura - texto.size();
    std::fill_n(lugar, falta, u'0');
    std::copy_n(texto.utf16(), texto.size(), lugar + falta);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::ZDigitos(int de, int ate, const QString& texto, const char* nome)
{
    char16_t digitos[64];
    qsizetype n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            continue;
        // A 65th digit does not fit the buffer, so the whole text is filtered again by
        // Remessa::Digitos. Otherwise "12.345-6" reaches Z as "123456".
        if (n == qsizetype(std::size(digitos)))
            return Z(de, ate, Remessa::Digitos(texto), nome);
        digitos[n++] = c.unicode();
    }
    return Z(de, ate, QStringView(digitos, n), nome);
}

TRegistroRemessa& TRegistroRemessa::B(int de, int ate, const QString& texto, const char* nome)
{
    const int largura = ate - de + 1;
    if (largura <= 0 || texto.size() > largura)
        return Campo(de, ate, Remessa::B(texto, largura), nome);
    char16_t* lugar = Lugar(de, ate);
    std::copy_n(reinterpret_cast<const char16_t*>(texto.constData()), texto.size(), lugar);
    // The text stays at the left and spaces complete the width; an empty text gives only spaces.
    std::fill_n(lugar + texto.size(), largura - texto.size(), u' ');
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Nome(int de, int ate, const QString& texto, const char* nome)
{
    const int largura = ate - de + 1;
    if (largura <= 0)
        return Campo(de, ate, Remessa::Nome(texto, largura), nome);
    // The whole width is counted next, so EscreveNome has to fill every position, not just those
    // of the name.
    Remessa::EscreveNome(Lugar(de, ate), texto, largura);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Centavos(int de, int ate, const Currency& valor, const char* nome)
{
    const int largura = ate - de + 1;
    // The sign is tested before the conversion to unsigned, where a negative amount would turn
    // into a huge one.
    if (valor < Currency() || largura <= 0)
        return Campo(de, ate, Remessa::Centavos(valor, largura), nome);  // a negative amount is refused there
    const quint64 centavos = quint64(valor.ToCents());
    // 1234.56 is 123456 cents: its six digits fit a width of 6, but with 5 the amount goes through
    // Campo.
    if (Remessa::QuantidadeDigitos(centavos) > largura)
        return Campo(de, ate, Remessa::Centavos(valor, largura), nome);
    Remessa::EscreveNumero(Lugar(de, ate), centavos, largura);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Contador(int de, int ate, qint64 numero, const char* nome)
{
    const int largura = ate - de + 1;
    // The negative test comes first for the same reason as in Centavos: the digits are counted on
    // the unsigned number.
    if (numero < 0 || largura <= 0 || Remessa::QuantidadeDigitos(quint64(numero)) > largura)
        return Campo(de, ate, Remessa::Contador(numero, largura), nome);
    Remessa::EscreveNumero(Lugar(de, ate), quint64(numero), largura);
    escritos_ += largura;
    return *this;
}

TRegistroRemessa& TRegistroRemessa::Data(int de, int ate, const QDate& data, const char* nome)
{
    if (ate - de + 1 != 8 || !data.isValid())
        return Campo(de, ate, Remessa::Data(data), nome);
    char16_t* lugar = Lugar(de, ate);
    // Lugar does not advance the count, so when EscreveData returns false Campo can still write
    // these same positions.
    if (!Remessa::EscreveData(lugar, data, "dma"))
        return Campo(de, ate, Remessa::Data(data), nome);
    escritos_ += 8;
    return *this;
}

QString TRegistroRemessa::Texto() const
{
    // Fields cannot leave gaps, so comparing the count is enough; a short record would otherwise
    // carry uninitialized characters at its end.
    if (escritos_ != largura_)
        throw Exception(QStringLiteral("O %1 tem %2 posições em vez de %3.").arg(descricao_.Texto()).arg(escritos_).arg(largura_));
    return texto_;
}
