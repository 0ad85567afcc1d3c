#include "platform/core/Ansi.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <cerrno>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Ansi, Windows1252RoundTripOfEveryDefinedByte)
{
    for (int b = 1; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = FromWindows1252(one);
        if (b >= 0x80 && b <= 0x9F && text[0].unicode() == b)
            continue;  // undefined in the code page
        EXPECT_EQ(ToWindows1252(text), one) << b;
    }
    EXPECT_EQ(ToWindows1252(QStringLiteral("Ç€")), QByteArray("\xC7\x80"));
    EXPECT_THROW(ToWindows1252(QStringLiteral("ş")), Exception);
}

TEST(Ansi, WriterCommitsCrLfRecordsOrLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG1512.REM"));
    {
        TAnsiTextWriter w(path);
        w.WriteLine(QStringLiteral("0HEADER"));
        w.WriteLine(QStringLiteral("9TRAILER"));
        w.Commit();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0HEADER\r\n9TRAILER\r\n"));

    const QString failed = dir.filePath(QStringLiteral("FAIL.REM"));
    {
        TAnsiTextWriter w(failed);
        w.WriteLine(QStringLiteral("0HEADER"));
        EXPECT_THROW(w.WriteLine(QStringLiteral("ş")), Exception);
    }
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_THROW(TAnsiTextWriter(dir.filePath(QStringLiteral("no/such/dir/x.REM"))), Exception);
}

TEST(Ansi, ExclusiveWriterAndRenameNeverTakeAnExistingName)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("alvo.txt"));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intocado");
    f.close();
    const QString link = dir.filePath(QStringLiteral("PG1512.REM"));
    const QString pendente = dir.filePath(QStringLiteral("PG1513.REM"));
    ASSERT_TRUE(QFile::link(alvo, link));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nada")), pendente));

    // A link, followed or dangling, is a taken name.
    for (const QString& caminho : {link, pendente, alvo}) {
        try {
            TAnsiTextWriter w(caminho, TModoGravacao::Exclusivo, QStringLiteral("BANCO.REM"));
            ADD_FAILURE() << "criado sobre " << caminho.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Não foi possível criar o arquivo BANCO.REM: já existe um arquivo com esse nome."));
        }
    }
    EXPECT_TRUE(ExisteEntrada(pendente));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada"))));

    const QString temporario = dir.filePath(QStringLiteral(".novo.tmp"));
    {
        TAnsiTextWriter w(temporario, TModoGravacao::Exclusivo);
        w.WriteLine(QStringLiteral("1"));
        w.Commit();
    }
    EXPECT_FALSE(RenomeiaSemSubstituir(temporario, link));
    EXPECT_FALSE(RenomeiaSemSubstituir(temporario, pendente));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada"))));
    QFile a(alvo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("intocado"));
    const QString livre = dir.filePath(QStringLiteral("PG1514.REM"));
    EXPECT_TRUE(RenomeiaSemSubstituir(temporario, livre));
    EXPECT_FALSE(ExisteEntrada(temporario));
    QFile l(livre);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), QByteArray("1\r\n"));

    // A writer dropped before its commit leaves nothing, exclusive or not.
    const QString largado = dir.filePath(QStringLiteral("LARGADO.REM"));
    { TAnsiTextWriter w(largado, TModoGravacao::Exclusivo); w.WriteLine(QStringLiteral("x")); }
    EXPECT_FALSE(ExisteEntrada(largado));
    EXPECT_THROW(TAnsiTextWriter(dir.filePath(QStringLiteral("sem/pasta.REM")), TModoGravacao::Exclusivo), Exception);
}

TEST(Ansi, SystemErrorsInTheUsersWords)
{
    EXPECT_EQ(CausaErroArquivo(ENOSPC), QStringLiteral("disco cheio"));
    EXPECT_EQ(CausaErroArquivo(EACCES), QStringLiteral("permissão negada"));
    EXPECT_EQ(CausaErroArquivo(ENOENT), QStringLiteral("pasta inexistente"));
    EXPECT_EQ(CausaErroArquivo(EROFS), QStringLiteral("disco somente para leitura"));
}
