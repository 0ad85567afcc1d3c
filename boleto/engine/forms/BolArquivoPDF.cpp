/*
 * Supplies the folder and the file name of a boleto PDF; GerarPDF joins them, so the character
 * filter applied to both title numbers keeps separators out of the path.
 */
#include "boleto/engine/forms/BolArquivoPDF.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/SysUtils.h"

#include <QDir>
#include <QStandardPaths>


namespace {

bool Permitido(QChar c)
{
    // Control characters and DEL are refused before the list of punctuation.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|.");
    return !proibidos.contains(c);
}

QString SemProibidos(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (Permitido(c))
            r += c;
    return r;
}

}  // namespace

QString BolPastaPDF()
{
    return PastaPrivadaDoAjuste(QStringLiteral("BOLETO_PDF_DIR"), QStringLiteral("boletos"), QStringLiteral("dos boletos"));
}

QString BolNomeArquivoPDF(const QString& NossoNumero, const QString& NumeroDocumento, const QDateTime& Momento)
{
    // Only digits of the moment's text are kept: 14:07:09 contributes 140709.
    QString digitos;
    for (QChar c : DateTimeToStr(Momento))
        if (c.isDigit())
            digitos += c;
    return QStringLiteral("Tit") + SemProibidos(NossoNumero) + SemProibidos(NumeroDocumento) + digitos + QStringLiteral(".pdf");
}
