#include "boleto/engine/forms/BolLogos.h"

#include "platform/core/DeploymentSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {

bool CodigoValido(const QString& banco)
{
    return banco.size() == 3 && std::all_of(banco.begin(), banco.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

QString BolArquivoLogo(const QString& Banco)
{
    // Only a three-digit code names a file, so the name never leaves the folder.
    const QString pasta = DeploymentSetting(QStringLiteral("BOLETO_LOGO_DIR"));
    if (pasta.isEmpty() || !CodigoValido(Banco))
        return {};
    const QDir dir(pasta);
    for (const char* ext : {".png", ".jpg", ".jpeg", ".bmp"}) {
        const QFileInfo f(dir.filePath(Banco + QLatin1String(ext)));
        if (f.isFile() && f.isReadable())
            return f.absoluteFilePath();
    }
    return {};
}

QImage BolLogoBanco(const QString& Banco)
{
    const QString arquivo = BolArquivoLogo(Banco);
    if (arquivo.isEmpty())
        return {};
    // Read once per file and change: a run writes many boletos of one bank.
    struct TEntrada { QDateTime alterado; QImage figura; };
    static QHash<QString, TEntrada> cache;
    const QDateTime alterado = QFileInfo(arquivo).lastModified();
    auto it = cache.find(arquivo);
    if (it == cache.end() || it->alterado != alterado)
        it = cache.insert(arquivo, TEntrada{alterado, QImage(arquivo)});
    return it->figura;
}
