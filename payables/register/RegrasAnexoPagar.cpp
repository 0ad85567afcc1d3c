/*
 * Turns an attachment's file name into a cleaned one and decides by extension whether it counts as
 * a document. Both paths rest on ExtensaoAnexo, which gives the extension with its dot or an empty
 * text.
 */
#include "payables/register/RegrasAnexoPagar.h"

#include "shared/U_KORVU.h"

namespace {

// Each blank and each of " % * , . / : < > ? \ | becomes '_', and so does a control character.
QString limpaNomeAnexo(const QString& texto)
{
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString limpo = texto;
    for (QChar& c : limpo)
        if (proibidos.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    return limpo;
}

}  // namespace

// Takes what follows the last dot: "nota.v2.PDF" gives ".PDF", while "nota." and "nota.p-f" give
// nothing.
QString ExtensaoAnexo(const QString& nomeArquivo)
{
    const qsizetype ponto = nomeArquivo.lastIndexOf(u'.');
    if (ponto < 0 || ponto + 1 >= nomeArquivo.size())
        return QString();
    const QString ext = nomeArquivo.mid(ponto + 1);
    for (QChar c : ext)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return QString();
    return u'.' + ext;
}

QString NomeArquivoAnexo(const QString& nomeArquivo)
{
    const QString ext = ExtensaoAnexo(nomeArquivo);
    // The extension comes off before the cleaning, which would turn its dot into '_'. So "nota
    // 1.pdf" becomes "nota_1.pdf".
    QString nome = ext.isEmpty() ? nomeArquivo : SubstituiTexto(nomeArquivo, ext, QString());
    nome = limpaNomeAnexo(nome);
    // A name that is all extension, such as ".pdf", becomes "anexo.pdf".
    if (nome.isEmpty())
        nome = QStringLiteral("anexo");
    return nome + ext;
}

const QStringList& TiposDocumentoAnexo()
{
    static const QStringList tipos = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                      QStringLiteral("txt"), QStringLiteral("xml"), QStringLiteral("xlsx"),
                                      QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("csv")};
    return tipos;
}

bool AnexoDocumento(const QString& nomeArquivo)
{
    const QString ext = ExtensaoAnexo(nomeArquivo);
    // The list holds lower-case names without a dot, so ".PDF" is compared as "pdf".
    return !ext.isEmpty() && TiposDocumentoAnexo().contains(ext.mid(1).toLower());
}

QString PerguntaAnexoNaoDocumento(const QString& nomeArquivo)
{
    return QStringLiteral("Atenção! O arquivo \"") + nomeArquivo +
           QStringLiteral("\" não é um documento (") + TiposDocumentoAnexo().join(QStringLiteral(", ")) +
           QStringLiteral(") e não será executado. Deseja abrir a pasta em que ele foi gravado?");
}
