/*
 * Tells whether a text is a PIX key of its type, and handles that text while it is typed and when
 * it is stored. FalhaChavePix trims the key and hands it to the predicate its type code calls for;
 * VerificaChavePix just adds a closing line to a failure. The predicates compare plain ASCII and
 * keep no changing state, so the calls need no order. NormalizaChavePix neither trims nor checks.
 */
#include "shared/ChavePix.h"

#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"

namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// True for an empty text, so the callers settle the length themselves.
bool soDigitosPix(QStringView t)
{
    for (const QChar c : t)
        if (!digito(c))
            return false;
    return true;
}

bool letra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool hexadecimal(QChar c) { return digito(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// +55, the area code (no 0 in it) and 8 digits, or 9 beginning with 9.
bool telefone(QStringView t)
{
    // The length goes first because it makes t[3] and t[4] readable. 13 is 3 for "+55", 2 for the
    // area code and 8 for the number; +5511987654321 has 14, and mid(5) leaves 987654321, nine
    // digits beginning with 9.
    if (t.size() < 13 || !t.startsWith(u"+55") || !soDigitosPix(t.mid(3)) || t[3] == u'0' || t[4] == u'0')
        return false;
    const QStringView numero = t.mid(5);
    return numero.size() == 8 || (numero.size() == 9 && numero[0] == u'9');
}

// A label of the domain: letters, digits and hyphens, a hyphen neither first nor last.
bool rotuloDominio(QStringView r)
{
    if (r.isEmpty() || r.size() > 63 || r.front() == u'-' || r.back() == u'-')
        return false;
    for (const QChar c : r)
        if (!letra(c) && !digito(c) && c != u'-')
            return false;
    return true;
}

bool email(QStringView t)
{
    if (t.size() > 77)
        return false;
    const qsizetype arroba = t.indexOf(u'@');
    // Covers both no at sign (-1) and an empty name (0), so front() and back() below have a
    // character to read.
    if (arroba <= 0 || t.indexOf(u'@', arroba + 1) >= 0)
        return false;
    const QStringView nome = t.left(arroba);
    const QStringView dominio = t.mid(arroba + 1);
    // The name: the characters an address may carry unquoted, no point first, last or twice running.
    static const QString especiais = QStringLiteral("!#$%&'*+/=?^_`{|}~-.");
    if (nome.front() == u'.' || nome.back() == u'.' || nome.contains(u".."))
        return false;
    for (const QChar c : nome)
        if (!letra(c) && !digito(c) && !especiais.contains(c))
            return false;
    qsizetype rotulos = 0;
    QStringView ultimo;
    // i may equal the size so that a point at the end yields an empty label, which rotuloDominio
    // refuses; an empty domain fails the same way. For "a.com" the labels start at 0 and 2, and i
    // = 6 ends the loop.
    for (qsizetype i = 0; i <= dominio.size();) {
        qsizetype fim = dominio.indexOf(u'.', i);
        if (fim < 0)
            fim = dominio.size();
        ultimo = dominio.mid(i, fim - i);
        if (!rotuloDominio(ultimo))
            return false;
        ++rotulos;
        i = fim + 1;
    }
    if (rotulos < 2 || ultimo.size() < 2)
        return false;
    for (const QChar c : ultimo)
        if (!letra(c))
            return false;
    return true;
}

// 8-4-4-4-12 hexadecimal digits.
bool aleatoria(QStringView t)
{
    if (t.size() != 36)
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hifen ? t[i] != u'-' : !hexadecimal(t[i]))
            return false;
    }
    return true;
}

}  // namespace

int TamanhoMaximoChavePix(const QString& tipoChave)
{
    if (tipoChave == u"01" || tipoChave == u"03")
        return 14;
    if (tipoChave == u"02")
        return 77;
    return 40;
}

TTeclaChavePix TeclaChavePix(const QString& tipoChave, const QString& texto, QChar tecla)
{
    TTeclaChavePix r;
    r.TextoAntes = texto;
    const bool soDigitos = tipoChave == u"01" || tipoChave == u"03";
    const bool backspace = tecla == QChar(8);
    if (soDigitos && !backspace && !digito(tecla)) {
        r.Aceita = false;
        return r;
    }
    // Comes after the refusal, so a letter does not bring in the prefix. With "1" in the box and 1
    // pressed, TextoAntes is "+551" and the box ends as "+5511".
    if (tipoChave == u"01" && texto.size() == 1 && digito(texto.at(0)))
        r.TextoAntes = QStringLiteral("+55") + texto;
    return r;
}

QString FalhaChavePix(const QString& tipoChave, const QString& chave)
{
    const QString t = chave.trimmed();
    if (t.isEmpty())
        return {};
    if (tipoChave == u"01" && !telefone(t))
        return QStringLiteral("Tipo Chave Telefone precisa ser +55, o DDD e o número de 8 ou 9 dígitos (como +5511987654321)!");
    if (tipoChave == u"02" && !email(t))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto");
    if (tipoChave == u"03") {
        if (t.size() != 11 && t.size() != 14)
            return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
        // Digits are tested before the check digits, and the length, already known to be 11 or 14,
        // picks CPF or CNPJ.
        if (!soDigitosPix(t) || (t.size() == 11 ? !TCheckCPF::IsValid(t) : !TCheckCGC::IsValid(t)))
            return QStringLiteral("Tipo Chave CPF/CNPJ com dígito verificador incorreto!");
    }
    if (tipoChave == u"04" && !aleatoria(t))
        return QStringLiteral("Tipo Chave Aleatória precisa ser um UUID: 32 dígitos hexadecimais em grupos de 8, 4, 4, 4 e 12"
                              " separados por hífen (como 123e4567-e89b-42d3-a456-426614174000)!");
    return {};
}

QString VerificaChavePix(const QString& tipoChave, const QString& chave)
{
    const QString falha = FalhaChavePix(tipoChave, chave);
    return falha.isEmpty() ? falha : falha + QStringLiteral("\r\nFavor verificar.");
}

QString NormalizaChavePix(const QString& tipoChave, const QString& chave)
{
    if (tipoChave == u"02" || tipoChave == u"04")
        return chave;
    // Only a to z move, by the ASCII distance of 32; the length and the other characters stay as
    // they were.
    QString r = chave;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}
