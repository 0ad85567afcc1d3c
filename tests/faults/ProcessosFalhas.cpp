#include "ProcessosFalhas.h"

#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

QProcessEnvironment AmbienteFalhas(const QMap<QString, QString>& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVU_AGORA"), QStringLiteral("2026-12-15T20:13:45"));
    for (auto i = extra.cbegin(); i != extra.cend(); ++i)
        env.insert(i.key(), i.value());
    return env;
}

std::unique_ptr<QProcess> IniciaHost(const QStringList& args, const QMap<QString, QString>& extra)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(AmbienteFalhas(extra));
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QStringLiteral(KORVU_HOST_FILE), args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

Saida TerminaHost(QProcess& p)
{
    EXPECT_TRUE(p.waitForFinished(120000)) << "korvu-host não terminou";
    Saida s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

Saida ExecutaHost(const QStringList& args, const QMap<QString, QString>& extra)
{
    auto p = IniciaHost(args, extra);
    return TerminaHost(*p);
}

QByteArray LeArquivoFalhas(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CopiaPastaFalhas(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    for (const QString& nome : QDir(de).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome))) << nome.toStdString();
}

QMap<QString, QByteArray> ConteudoPasta(const QString& pasta)
{
    QMap<QString, QByteArray> m;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        m.insert(f.fileName(), f.isSymLink() ? QByteArray("-> ") + f.symLinkTarget().toUtf8() : LeArquivoFalhas(f.filePath()));
    return m;
}

void EsperaSinal(const QString& sinal, QProcess& p)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(sinal) && t.elapsed() < 60000 && p.state() != QProcess::NotRunning)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(sinal)) << "o job não chegou ao ponto de pausa: " << p.readAllStandardOutput().toStdString();
}

TEngine* AbreBancoFalhas(const QString& banco)
{
    return suitedb::postgresql::EhServidor(banco) ? suitedb::postgresql::AbreServidor(banco) : suitedb::Open(banco);
}

QString ValorBanco(const QString& banco, const QString& sql)
{
    TEngine* db = AbreBancoFalhas(banco);
    QString v;
    try {
        v = suitedb::QueryValue(db, sql).toString();
    } catch (...) {
        suitedb::Close(db);
        throw;
    }
    suitedb::Close(db);
    return v;
}
