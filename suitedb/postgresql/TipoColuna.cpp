/*
 * Decides what changing an existing column to the type a schema file gives it would do to the
 * values already stored. TipoDaDefinicao reads the type from a definition in PostgreSQL's words
 * and TipoDoCatalogo from the server's description of the column; both fill a TTipoColuna and let
 * escreve set its one spelling. MudancaDeTipo then compares the two and answers with no change, a
 * widening, a narrowing with its reason, or a change that depends on the values in the table.
 * Nothing here runs SQL or keeps state between calls.
 */
#include "suitedb/postgresql/TipoColuna.h"

#include <QRegularExpression>

namespace suitedb::postgresql {

namespace {

using Familia = TTipoColuna::Familia;

// Rebuilds Escrito from the other fields, so that a definition and a catalogue row of the same
// type end up spelled alike: a bare TIMESTAMP, read as 6 fraction digits, becomes TIMESTAMP(6)
// from either side. The fields must be filled first. A negative Precisao or Tamanho means no
// declared limit.
void escreve(TTipoColuna& t)
{
    switch (t.Tipo) {
    case Familia::Inteiro:
        t.Escrito = t.Bits == 16 ? QStringLiteral("SMALLINT") : t.Bits == 32 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
        break;
    case Familia::Numerico:
        t.Escrito = t.Precisao < 0 ? QStringLiteral("NUMERIC")
                                   : QStringLiteral("NUMERIC(%1,%2)").arg(t.Precisao).arg(t.Escala);
        break;
    case Familia::Texto:
        t.Escrito = t.Tamanho < 0 ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(%1)").arg(t.Tamanho);
        break;
    case Familia::Data:
        t.Escrito = t.Hora ? QStringLiteral("TIMESTAMP(%1)").arg(t.Segundos) : QStringLiteral("DATE");
        break;
    case Familia::Bytes:
        t.Escrito = QStringLiteral("BYTEA");
        break;
    // Escrito is all that identifies such a type, so what the reader put there stays.
    case Familia::Outro:
        break;
    }
}

// The whole digits a type holds (the digits before the decimal point).
int digitosInteiros(const TTipoColuna& t)
{
    if (t.Tipo == Familia::Inteiro)
        return t.Bits == 16 ? 4 : t.Bits == 32 ? 9 : 18;  // every value of so many digits fits
    // NUMERIC(15,4) leaves 11 whole digits. One without a precision counts as 1000, the largest
    // precision PostgreSQL lets a column declare, so a change to it passes as a widening.
    return t.Precisao < 0 ? 1000 : t.Precisao - t.Escala;
}

// The smallest absolute value with more whole digits than `digitos`: 10^digitos, as a numeric literal.
QString limite(int digitos) { return QStringLiteral("1e%1").arg(digitos); }

// Motivo completes the answer for whoever reports it; Limite stays unset, since no look at the
// values would change the outcome.
TMudancaTipo estreita(const QString& motivo)
{
    TMudancaTipo m;
    m.Mudanca = TMudancaTipo::Tipo::Estreita;
    m.Motivo = motivo;
    return m;
}

TMudancaTipo alarga()
{
    TMudancaTipo m;
    m.Mudanca = TMudancaTipo::Tipo::Alarga;
    return m;
}

// Numbers into numbers: decimals are never rounded away; fewer whole digits are checked on the values.
TMudancaTipo entreNumeros(const TTipoColuna& atual, const TTipoColuna& esquema)
{
    // An integer's Escala is not filled from its definition, so its decimals are taken as 0 here.
    const int escalaAtual = atual.Tipo == Familia::Inteiro ? 0 : atual.Escala;
    if (esquema.Tipo == Familia::Inteiro) {
        // Any declared decimals refuse an integer target, even if every stored value happens to be
        // whole.
        if (atual.Tipo == Familia::Numerico && (atual.Precisao < 0 || atual.Escala > 0))
            return estreita(QStringLiteral("os valores com casas decimais seriam arredondados"));
    } else if (esquema.Precisao >= 0) {
        // Without a precision the stored values may have any number of decimals, so no target
        // scale is known to keep them all.
        if (atual.Tipo == Familia::Numerico && atual.Precisao < 0)
            return estreita(QStringLiteral("os valores com mais de %1 casas decimais seriam arredondados").arg(esquema.Escala));
        if (esquema.Escala < escalaAtual)
            return estreita(QStringLiteral("os valores perderiam casas decimais (de %1 para %2)").arg(escalaAtual).arg(esquema.Escala));
    }
    // Decimals are settled by now; only the whole digits remain. Adding decimals at the same
    // precision costs whole digits: NUMERIC(15,2) to NUMERIC(15,4) goes from 13 to 11.
    const int tinha = digitosInteiros(atual), tera = digitosInteiros(esquema);
    if (tera >= tinha)
        return alarga();
    if (esquema.Tipo == Familia::Inteiro)
        return estreita(QStringLiteral("os números maiores não caberiam"));
    TMudancaTipo m;
    m.Mudanca = TMudancaTipo::Tipo::ConfereValores;
    // Values whose absolute value reaches Limite do not fit: with 11 whole digits left it is 1e11,
    // and 99999999999 still fits.
    m.Limite = limite(tera);
    return m;
}

}  // namespace

// Compares only the fields that mean something for the family: the scale is ignored when there is
// no precision, and the fraction digits when there is no time of day. Escrito decides only for
// Outro.
bool TTipoColuna::operator==(const TTipoColuna& o) const
{
    if (Tipo != o.Tipo)
        return false;
    switch (Tipo) {
    case Familia::Inteiro:
        return Bits == o.Bits;
    case Familia::Numerico:
        return Precisao == o.Precisao && (Precisao < 0 || Escala == o.Escala);
    case Familia::Texto:
        return Tamanho == o.Tamanho;
    case Familia::Data:
        return Hora == o.Hora && (!Hora || Segundos == o.Segundos);
    case Familia::Bytes:
        return true;
    case Familia::Outro:
        return Escrito == o.Escrito;
    }
    return false;
}

TTipoColuna TipoDaDefinicao(const QString& definicaoPostgres)
{
    // Anchored at the start and open at the end, so constraints after the type are ignored:
    // "NUMERIC(15,2) NOT NULL DEFAULT 0" yields NUMERIC, 15 and 2.
    static const QRegularExpression re(QStringLiteral("^(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"));
    const QRegularExpressionMatch m = re.match(definicaoPostgres.trimmed());
    TTipoColuna t;
    const QString nome = m.captured(1).toUpper();
    const bool temArgumento = !m.captured(2).isEmpty();
    if (nome == u"BIGINT" || nome == u"INTEGER" || nome == u"SMALLINT") {
        t.Tipo = Familia::Inteiro;
        t.Bits = nome == u"BIGINT" ? 64 : nome == u"INTEGER" ? 32 : 16;
    } else if (nome == u"NUMERIC") {
        t.Tipo = Familia::Numerico;
        t.Precisao = temArgumento ? m.captured(2).toInt() : -1;
        // With no second argument the capture is empty and toInt gives 0, which is the scale
        // PostgreSQL gives NUMERIC(10).
        t.Escala = m.captured(3).toInt();
    } else if (nome == u"VARCHAR" || nome == u"TEXT") {
        t.Tipo = Familia::Texto;
        t.Tamanho = nome == u"VARCHAR" && temArgumento ? m.captured(2).toInt() : -1;
    } else if (nome == u"TIMESTAMP") {
        t.Tipo = Familia::Data;
        t.Hora = true;
        t.Segundos = temArgumento ? m.captured(2).toInt() : 6;
    } else if (nome == u"DATE") {
        t.Tipo = Familia::Data;
    } else if (nome == u"BYTEA") {
        t.Tipo = Familia::Bytes;
    } else {
        // Spaces are removed so that "CHAR (5)" and "CHAR(5)" compare equal.
        t.Escrito = m.captured(0).toUpper().remove(u' ');
        if (t.Escrito.isEmpty())
            t.Escrito = definicaoPostgres.trimmed().toUpper();
        return t;
    }
    escreve(t);
    return t;
}

// Expects the type names the server spells out, such as "character varying". A null length,
// precision or fraction means none was declared and gets the same value TipoDaDefinicao uses for a
// missing argument. Integers take their size from the name alone; the precision passed for them is
// not read.
TTipoColuna TipoDoCatalogo(const QString& tipoDeDados, const QVariant& tamanho, const QVariant& precisao,
                           const QVariant& escala, const QVariant& fracaoSegundo)
{
    const QString tipo = tipoDeDados.trimmed().toLower();
    TTipoColuna t;
    if (tipo == u"bigint" || tipo == u"integer" || tipo == u"smallint") {
        t.Tipo = Familia::Inteiro;
        t.Bits = tipo == u"bigint" ? 64 : tipo == u"integer" ? 32 : 16;
    } else if (tipo == u"numeric") {
        t.Tipo = Familia::Numerico;
        t.Precisao = precisao.isNull() ? -1 : precisao.toInt();
        t.Escala = escala.isNull() ? 0 : escala.toInt();
    } else if (tipo == u"character varying" || tipo == u"text") {
        t.Tipo = Familia::Texto;
        t.Tamanho = tipo == u"text" || tamanho.isNull() ? -1 : tamanho.toInt();
    } else if (tipo == u"timestamp without time zone") {
        t.Tipo = Familia::Data;
        t.Hora = true;
        t.Segundos = fracaoSegundo.isNull() ? 6 : fracaoSegundo.toInt();
    } else if (tipo == u"date") {
        t.Tipo = Familia::Data;
    } else if (tipo == u"bytea") {
        t.Tipo = Familia::Bytes;
    } else {
        t.Escrito = tipo.toUpper();
        return t;
    }
    escreve(t);
    return t;
}

// The direction matters: `atual` is what the column has, `esquema` what it should become. Equal
// types leave at once with a default TMudancaTipo, so the later tests can assume some difference.
TMudancaTipo MudancaDeTipo(const TTipoColuna& atual, const TTipoColuna& esquema)
{
    if (atual == esquema)
        return {};
    const auto numero = [](const TTipoColuna& t) { return t.Tipo == Familia::Inteiro || t.Tipo == Familia::Numerico; };
    if (numero(atual) && numero(esquema))
        return entreNumeros(atual, esquema);
    if (atual.Tipo == Familia::Texto && esquema.Tipo == Familia::Texto) {
        // Lengths alone decide, without a look at the values: VARCHAR(20) to VARCHAR(50) or TEXT
        // widens, while TEXT to any VARCHAR narrows.
        if (esquema.Tamanho < 0 || (atual.Tamanho >= 0 && esquema.Tamanho >= atual.Tamanho))
            return alarga();
        return estreita(QStringLiteral("os textos de mais de %1 caracteres não caberiam").arg(esquema.Tamanho));
    }
    if (atual.Tipo == Familia::Data && esquema.Tipo == Familia::Data) {
        // Two DATE columns are already equal, so `atual` has a time of day here.
        if (!esquema.Hora)
            return estreita(QStringLiteral("a hora do dia se perderia"));
        // A DATE has no fractions to lose, so it widens to a TIMESTAMP of any precision;
        // TIMESTAMP(6) to TIMESTAMP(0) falls through to the narrowing.
        if (!atual.Hora || esquema.Segundos >= atual.Segundos)
            return alarga();
        return estreita(QStringLiteral("as frações de segundo seriam arredondadas"));
    }
    return estreita(QStringLiteral("os valores passariam a ser de outra espécie"));
}

}  // namespace suitedb::postgresql
