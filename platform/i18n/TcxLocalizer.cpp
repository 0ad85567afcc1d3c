#include "platform/i18n/TcxLocalizer.h"

#include "platform/core/Exception.h"

#include <QFile>

void TcxLocalizer::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2").arg(fileName, f.errorString()));
    languages_.clear();
    texts_.clear();
    const QString content = QString::fromUtf8(f.readAll());
    for (const QString& raw : content.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages_ << line.mid(1, line.size() - 2).trimmed();
            texts_.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || texts_.isEmpty())
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        texts_.last().insert(line.left(eq).trimmed(), value);
    }
}

QString TcxLocalizer::Translate(const QString& key, const QString& builtIn) const
{
    if (!Active || LanguageIndex < 0 || LanguageIndex >= texts_.size())
        return builtIn;
    return texts_[LanguageIndex].value(key, builtIn);
}
