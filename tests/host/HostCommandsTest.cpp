#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode = -1;
    QStringList lines;
};

HostRun korvuHost(const QStringList& args, const QString& workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(KORVU_HOST_FILE), args);
    p.waitForFinished(60000);
    HostRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

TEST(HostCommands, DemoCreatesTheDatabaseBesideTheWorkingDirectory)
{
    QTemporaryDir work;
    const HostRun r = korvuHost({QStringLiteral("demo")}, work.path());
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines[0], QStringLiteral("Banco de demonstração: ") + QDir(work.path()).filePath(QStringLiteral("korvu-data")));
    EXPECT_TRUE(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("korvu-data/KORVU_FIN.db"))));
}

TEST(HostCommands, SessaoShowsWhatDBSyncReadAndThatTheRowsAreGone)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    const HostRun r = korvuHost({QStringLiteral("--db"), db, QStringLiteral("--idioma"), QStringLiteral("3"),
                             QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("sessao")},
                            work.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("Parâmetros lidos pelo módulo (4):"),
                                    QStringLiteral("  SERVER NAME=") + db, QStringLiteral("  USER NAME=KORVU"),
                                    QStringLiteral("  DEFAULT COMPANY=2"), QStringLiteral("  LANGUAGE=3"),
                                    QStringLiteral("Idioma ativo: 3 (English)"),
                                    QStringLiteral("Linhas *BDE* restantes na tabela de sessão: 0")}));
}

TEST(HostCommands, WrongUseExitsWithTwo)
{
    QTemporaryDir work;
    const HostRun unknown = korvuHost({QStringLiteral("nao-existe")}, work.path());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.lines.value(0), QStringLiteral("Comando desconhecido: nao-existe"));
    const HostRun option = korvuHost({QStringLiteral("--xyz"), QStringLiteral("demo")}, work.path());
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(option.lines.value(0), QStringLiteral("Opção desconhecida: --xyz"));
    const HostRun missing = korvuHost({QStringLiteral("--db")}, work.path());
    EXPECT_EQ(missing.exitCode, 2);
}

}  // namespace

namespace {

TEST(HostCommands, LeiauteSwitchesTheBankSoRemessaWritesCnab240)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    const QString saida = QDir(work.path()).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    const HostRun wrong = korvuHost({QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"),
                                     QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 400")},
                                    work.path());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.lines.value(0), QStringLiteral("[Erro] Não há arquivo de pagamento CNAB 400 para o banco 237."));
    const HostRun sw = korvuHost({QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"),
                                  QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("cnab 240")},
                                 work.path());
    EXPECT_EQ(sw.exitCode, 0);
    EXPECT_EQ(sw.lines.value(0), QStringLiteral("[Banco 237] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_bradescocnab240"));
    const HostRun r = korvuHost({QStringLiteral("--db"), db, QStringLiteral("--saida"), saida, QStringLiteral("remessa"),
                                 QStringLiteral("--pagamento"), QStringLiteral("201")},
                                work.path());
    ASSERT_EQ(r.exitCode, 0) << r.lines.join(u'\n').toStdString();
    QFile file(r.lines.last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r.lines.last().toStdString();
    const QList<QByteArray> records = file.readAll().split('\n');
    ASSERT_GT(records.size(), 4);
    EXPECT_EQ(records.first().size(), 241);  // 240 positions and the CR
    EXPECT_EQ(records.first().mid(0, 3), QByteArray("237"));
}

}  // namespace
