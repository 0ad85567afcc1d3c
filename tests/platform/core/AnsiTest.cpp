#include "platform/core/Ansi.h"

#include "platform/core/Exception.h"

#include <QFile>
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
