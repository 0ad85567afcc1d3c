/*
 * Runs korvu-host as a child process and reads back what it left: exit code, output text, folder
 * bytes or database rows. Starting and finishing are separate calls, so a test can act while the
 * job is still running; ExecutaHost joins the two. The SQL helpers open the database, run their
 * text and close it again, also when the text throws. The demo is built once in a temporary folder
 * and, when the run uses a server, loaded into a model database there; cases then work on copies
 * of one or the other.
 */
#include "ProcessosFalhas.h"

#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "platform/data/TEngine.h"
#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "support/postgresql/CopiaParaServidor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

QProcessEnvironment AmbienteFalhas(const QMap<QString, QString>& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVU_AGORA"), QStringLiteral("2026-12-15T20:13:45"));
    // The extras go in last, so they win over both the inherited and the fixed values: an extra
    // KORVU_AGORA replaces the clock set above.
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
    // An ASSERT would need a void function, so a failed start is recorded and the caller still
    // gets the process object.
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

Saida TerminaHost(QProcess& p)
{
    EXPECT_TRUE(p.waitForFinished(120000)) << "korvu-host não terminou";
    Saida s;
    // A crashed job reports -1, the value Saida starts with, so its meaningless exit code can't
    // pass for a real one.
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
    // A file that can't be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CopiaPastaFalhas(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    // Only the files directly in the folder are copied. QFile::copy refuses to overwrite, so the
    // target must not already hold these names.
    for (const QString& nome : QDir(de).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome))) << nome.toStdString();
}

QMap<QString, QByteArray> ConteudoPasta(const QString& pasta)
{
    QMap<QString, QByteArray> m;
    // A link is recorded by its target instead of being followed, so replacing a file by a link to
    // equal bytes still shows as a difference. QDir::System is needed to list links whose target
    // is gone.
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
    // The file is checked again after the loop, so the verdict rests on the file alone, whichever
    // condition ended the wait.
    ASSERT_TRUE(QFile::exists(sinal)) << "o job não chegou ao ponto de pausa: " << p.readAllStandardOutput().toStdString();
}

TEngine* AbreBancoFalhas(const QString& banco)
{
    return suitedb::AbreBanco(banco);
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

DemoFalhas::DemoFalhas()
{
    const Saida demo = ExecutaHost({QStringLiteral("--db"), Pasta(), QStringLiteral("demo")});
    if (demo.codigo != 0) {
        erro_ = demo.texto;
        return;
    }
    // Without a server modeloServidor_ stays null, which is what makes Copia copy the folder.
    if (!TestDatabase::NoServidor())
        return;
    modeloServidor_ = std::make_unique<BancoPostgresTeste>();
    TEngine* sqlite = suitedb::Open(Pasta());
    // Stays null if AbreServidor throws, so the cleanup below closes only what was opened.
    TEngine* servidor = nullptr;
    try {
        servidor = suitedb::postgresql::AbreServidor(modeloServidor_->Conexao());
        CopiaParaOServidor(sqlite, servidor);
    } catch (const std::exception& e) {
        erro_ = QString::fromUtf8(e.what());
    }
    if (servidor)
        suitedb::Close(servidor);
    suitedb::Close(sqlite);
}

// Defined here because the header only declares BancoPostgresTeste, and unique_ptr needs the
// complete type to delete it.
DemoFalhas::~DemoFalhas() = default;

QString DemoFalhas::Pasta() const { return dir_.filePath(QStringLiteral("banco")); }

QString DemoFalhas::Copia(const QString& pasta, std::unique_ptr<BancoPostgresTeste>& servidor) const
{
    if (modeloServidor_) {
        servidor = std::make_unique<BancoPostgresTeste>(modeloServidor_->Nome());
        return servidor->UrlCliente();
    }
    // Leftovers of an earlier copy would make the file copy fail, or stay mixed in with the new
    // one.
    QDir(pasta).removeRecursively();
    CopiaPastaFalhas(Pasta(), pasta);
    return pasta;
}

QStringList LinhasBanco(const QString& banco, const QString& sql)
{
    // Shortens "2026-12-15T00:00:00" to "2026-12-15" and leaves "2026-12-15 20:13:45" whole, so
    // rows from both engines compare equal.
    static const QRegularExpression meiaNoite(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]00:00:00$"));
    TEngine* db = AbreBancoFalhas(banco);
    QList<QVariantList> linhas;
    try {
        linhas = suitedb::QueryRows(db, sql);
    } catch (...) {
        suitedb::Close(db);
        throw;
    }
    suitedb::Close(db);
    QStringList out;
    for (const QVariantList& linha : linhas) {
        QStringList partes;
        for (const QVariant& v : linha) {
            // A null and an empty text look alike in the result: the columns 1, null and x give
            // "1||x".
            const QString t = v.isNull() ? QString() : v.toString();
            const QRegularExpressionMatch m = meiaNoite.match(t);
            partes << (m.hasMatch() ? m.captured(1) : t);
        }
        out << partes.join(u'|');
    }
    return out;
}

void ExecutaBanco(const QString& banco, const QString& sql)
{
    TEngine* db = AbreBancoFalhas(banco);
    try {
        suitedb::ExecScript(db, sql);
    } catch (...) {
        suitedb::Close(db);
        throw;
    }
    suitedb::Close(db);
}

bool BancoNoServidor(const QString& banco) { return suitedb::postgresql::EhServidor(banco); }
