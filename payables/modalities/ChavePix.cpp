/*
 * Applies the PIX key rules of each key type at three moments: TeclaChavePix while the key is
 * typed, VerificaChavePix when it is complete, NormalizaChavePix before it is stored. The
 * functions share no state, and normalizing does not check, so the check has to come first.
 */
#include "payables/modalities/ChavePix.h"

#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"

namespace {

bool soDigitosPix(const QString& t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

int TamanhoMaximoChavePix(const QString& tipoChave)
{
    // A telephone of "+55" and eleven digits takes 3 + 11 = 14 characters, the same length as a
    // CNPJ.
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
    if (soDigitos && !backspace && (tecla < u'0' || tecla > u'9')) {
        r.Aceita = false;
        return r;
    }
    // With "1" in the box the text becomes "+551" before the new key is added. From then on the
    // box holds more than one character, so the prefix is not added twice.
    if (tipoChave == u"01" && texto.size() == 1 && texto.at(0).isDigit())
        r.TextoAntes = QStringLiteral("+55") + texto;
    return r;
}

QString VerificaChavePix(const QString& tipoChave, const QString& chave)
{
    const QString t = chave.trimmed();
    if (t.isEmpty())
        return {};
    if (tipoChave == u"02" && !t.contains(u'@'))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipoChave == u"03") {
        if (t.size() != 11 && t.size() != 14)
            return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
        // The digits are tested first, so the validators receive digits only; the length then
        // tells which one applies.
        if (!soDigitosPix(t) || (t.size() == 11 ? !TCheckCPF::IsValid(t) : !TCheckCGC::IsValid(t)))
            return QStringLiteral("Tipo Chave CPF/CNPJ com dígito verificador incorreto!\r\nFavor verificar.");
    }
    return {};
}

QString NormalizaChavePix(const QString& tipoChave, const QString& chave)
{
    if (tipoChave == u"02" || tipoChave == u"04")
        return chave;
    QString r = chave;
    // Only a to z are changed, by their distance of 32 in ASCII ('a' 97 becomes 'A' 65); accented
    // letters stay as they are.
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}
