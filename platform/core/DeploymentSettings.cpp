/*
 * Looks a named setting up in a chain of sources and takes the first hit: the process override,
 * the environment variable, the settings file, then the caller's default. The sources are read
 * again at each call; only the overrides are kept, in one map both functions share under the
 * upper-cased name.
 */
#include "platform/core/DeploymentSettings.h"

#include <QDir>
#include <QHash>
#include <QSettings>

namespace {

QHash<QString, QString>& overrides()
{
    static QHash<QString, QString> values;
    return values;
}

QString envName(const QString& name)
{
    // "retorno.max-mb" becomes KORVU_RETORNO_MAX_MB.
    QString n = name.toUpper();
    n.replace(u'.', u'_').replace(u'-', u'_').replace(u' ', u'_');
    return QStringLiteral("KORVU_") + n;
}

QString settingsFile()
{
    const QByteArray fromEnv = qgetenv("KORVU_SETTINGS");
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
    return QDir::homePath() + QStringLiteral("/.config/korvu/korvu-fin.ini");
}

}  // namespace

QString DeploymentSetting(const QString& name, const QString& defaultValue)
{
    const auto it = overrides().constFind(name.toUpper());
    if (it != overrides().constEnd())
        return *it;
    const QByteArray env = qgetenv(envName(name).toLatin1().constData());
    // An empty variable counts as unset, so the file still gets its turn.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString file = settingsFile();
    if (QFile::exists(file)) {
        QSettings s(file, QSettings::IniFormat);
        const QVariant v = s.value(QStringLiteral("deployment/") + name.toUpper());
        if (v.isValid())
            return v.toString();
    }
    return defaultValue;
}

void SetDeploymentSetting(const QString& name, const QString& value)
{
    if (value.isEmpty())
        overrides().remove(name.toUpper());
    else
        overrides().insert(name.toUpper(), value);
}
