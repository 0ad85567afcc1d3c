/*
 * Pins down the conversion between QString and Windows-1252, the text writer that uses it, the
 * rename that will not replace an entry, and the wording of system errors. The conversion tests
 * fix the byte for each character and the message for a character without one. The writer tests
 * use temporary folders and inner blocks: a file is examined only after its writer has been
 * destroyed, since content counts only once Commit has run and an uncommitted file must be gone by
 * then.
 */
#include "platform/core/Ansi.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <cerrno>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Ansi, Windows1252RoundTripOfEveryDefinedByte)
{
    // Starts at 1; the zero byte is covered by the "A\0B" case in the table of texts.
    for (int b = 1; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = FromWindows1252(one);
        // A byte the code page leaves undefined, such as 0x81, decodes to the character of the
        // same number, which the way back refuses. Defined bytes in this range decode to something
        // else, 0x80 to U+20AC for instance, so they are not skipped.
        if (b >= 0x80 && b <= 0x9F && text[0].unicode() == b)
            continue;  // undefined in the code page
        EXPECT_EQ(ToWindows1252(text), one) << b;
    }
    EXPECT_EQ(ToWindows1252(QStringLiteral("Ç€")), QByteArray("\xC7\x80"));
    EXPECT_THROW(ToWindows1252(QStringLiteral("ş")), Exception);
}

// Bytes written out by hand (and checked once against Python's cp1252 and iconv WINDOWS-1252).
TEST(Ansi, Windows1252BytesOfTexts)
{
    struct Caso {
        const char16_t* texto;
        // One length serves both sides because each character here becomes a single byte. It is
        // given outright since a text may hold a zero, where a search for the terminator would cut
        // "A\0B" to "A".
        qsizetype tamanho;
        const char* bytes;
    };
    const Caso casos[] = {
        {u"", 0, ""},
        {u"0HEADER 123", 11, "0HEADER 123"},
        {u"A\0B", 3, "A\0B"},
        {u"\x01\x7F", 2, "\x01\x7F"},
        {u"Ação", 4, "A\xE7\xE3o"},
        {u"€", 1, "\x80"},
        {u"“Olá”", 5, "\x93Ol\xE1\x94"},
        {u"‚ƒ„…†‡ˆ‰Š‹ŒŽ", 12, "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
        {u"‘’•–—˜™š›œžŸ", 12, "\x91\x92\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {u"\u00A0¡ÿ", 3, "\xA0\xA1\xFF"},
        {u"ÀÉÍÕÜçñ°ºª§£", 12, "\xC0\xC9\xCD\xD5\xDC\xE7\xF1\xB0\xBA\xAA\xA7\xA3"},
        {u"PAGAMENTO DE FORNECEDOR Nº 12", 29, "PAGAMENTO DE FORNECEDOR N\xBA 12"},
        {u"ABCDEFGH€", 9, "ABCDEFGH\x80"},
        {u"ABCDEFGHIJK”", 12, "ABCDEFGHIJK\x94"},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf16(c.texto, c.tamanho);
        EXPECT_EQ(ToWindows1252(texto), QByteArray(c.bytes, c.tamanho)) << texto.toStdString();
    }

    // ASCII of every length around the four-character steps, then one character of each kind at
    // every position of a 17-character run.
    const QByteArray ascii = "0123456789ABCDEFG";
    // Lengths 0 to 17: four whole steps of four and one character left over, so each possible
    // remainder occurs.
    for (qsizetype n = 0; n <= ascii.size(); ++n)
        EXPECT_EQ(ToWindows1252(QString::fromLatin1(ascii.left(n))), ascii.left(n)) << n;
    const struct {
        char16_t caractere;
        char byte;
    } trocas[] = {{u'É', '\xC9'}, {u'€', '\x80'}, {u'“', '\x93'}, {u'\u00A0', '\xA0'}, {u'\x7F', '\x7F'}};
    // Each replacement starts again from the plain run, so exactly one byte differs and a failure
    // points to one position.
    for (const auto& t : trocas)
        for (qsizetype p = 0; p < ascii.size(); ++p) {
            QString texto = QString::fromLatin1(ascii);
            texto[p] = QChar(t.caractere);
            QByteArray esperado = ascii;
            esperado[p] = t.byte;
            EXPECT_EQ(ToWindows1252(texto), esperado) << texto.toStdString();
        }
}

// A character the code page lacks is named, wherever it stands in the text.
TEST(Ansi, CharactersOutsideWindows1252AreRefusedByName)
{
    const struct {
        const char16_t* caractere;
        const char* mensagem;
    } casos[] = {
        {u"ş", "O caractere 'ş' (U+015f) não existe no código de página Windows-1252."},
        {u"\u0081", "O caractere '\u0081' (U+0081) não existe no código de página Windows-1252."},
        {u"\u0100", "O caractere 'Ā' (U+0100) não existe no código de página Windows-1252."},
        {u"\uFFFD", "O caractere '\uFFFD' (U+fffd) não existe no código de página Windows-1252."},
        // Outside the 16-bit range: the first half of the pair is named.
        {u"😀", nullptr},
    };
    for (const auto& c : casos)
        for (qsizetype p : {0, 1, 3, 4, 7, 8, 12}) {
            QString texto = QStringLiteral("ABCDEFGHIJKL");
            texto.insert(p, QString::fromUtf16(c.caractere));
            SCOPED_TRACE(texto.toStdString());
            try {
                ToWindows1252(texto);
                ADD_FAILURE() << "aceito";
            } catch (const Exception& e) {
                // The null entry is the emoji, U+1F600, stored as the pair D83D DE00. The message
                // names D83D, and half a pair cannot be written in a UTF-8 literal, so the
                // expected text is built from the QChar.
                EXPECT_EQ(e.Message, c.mensagem ? QString::fromUtf8(c.mensagem)
                                                : QStringLiteral("O caractere '%1' (U+d83d) não existe no código de página Windows-1252.")
                                                      .arg(QChar(0xD83D)));
            }
        }
}

// A refused line leaves nothing of itself in the file; the lines around it, across the writer's
// flushes, are written whole.
TEST(Ansi, WriterKeepsEveryLineAroundARefusedOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG1601.REM"));
    QByteArray esperado;
    {
        TAnsiTextWriter w(path);
        for (int i = 0; i < 400; ++i) {
            QString linha = QStringLiteral("%1").arg(i, 240, 10, QLatin1Char('0'));
            // The accented letter moves along with the line number, so it meets the converter at
            // each of the 240 positions.
            linha[i % 240] = u'Ç';
            w.WriteLine(linha);
            // Latin-1 is enough for the expected bytes, as Ç is 0xC7 in both code pages. It also
            // makes the expectation independent of the converter under test.
            QByteArray bytes = linha.toLatin1();
            esperado += bytes + "\r\n";
            if (i % 97 == 0) {
                linha[(i + 5) % 240] = u'ş';
                EXPECT_THROW(w.WriteLine(linha), Exception);
            }
        }
        // The five refused lines are not counted.
        EXPECT_EQ(w.LineCount(), 400);
        w.Commit();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lido = f.readAll();
    // Each record is 240 characters plus CR LF, 242 bytes. The size is checked first because a
    // wrong length is easier to read than two long byte arrays.
    ASSERT_EQ(lido.size(), 400 * 242);
    EXPECT_EQ(lido, esperado);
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
        // The header before it was accepted, but without a Commit it must disappear together with
        // the file.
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
    // The target does not exist, so this link dangles. Opening it for writing in the usual way
    // would create "nada", which is why its absence is checked after each attempt.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nada")), pendente));

    // A link, followed or dangling, is a taken name.
    for (const QString& caminho : {link, pendente, alvo}) {
        try {
            // The third argument is the name the message shows, in place of the path that was
            // tried.
            TAnsiTextWriter w(caminho, TModoGravacao::Exclusivo, QStringLiteral("BANCO.REM"));
            ADD_FAILURE() << "criado sobre " << caminho.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Não foi possível criar o arquivo BANCO.REM: já existe um arquivo com esse nome."));
        }
    }
    // QFile::exists follows links and would answer false for a dangling one, so the entry itself
    // has to be asked for.
    EXPECT_TRUE(ExisteEntrada(pendente));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada"))));

    const QString temporario = dir.filePath(QStringLiteral(".novo.tmp"));
    {
        TAnsiTextWriter w(temporario, TModoGravacao::Exclusivo);
        w.WriteLine(QStringLiteral("1"));
        w.Commit();
    }
    // Both refusals must leave the temporary file where it is, as the rename to a free name
    // further down uses it again.
    EXPECT_FALSE(RenomeiaSemSubstituir(temporario, link));
    EXPECT_FALSE(RenomeiaSemSubstituir(temporario, pendente));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada"))));
    QFile a(alvo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The link points at this file, so a rename or a write that went through the link would have
    // changed its text.
    EXPECT_EQ(a.readAll(), QByteArray("intocado"));
    const QString livre = dir.filePath(QStringLiteral("PG1514.REM"));
    EXPECT_TRUE(RenomeiaSemSubstituir(temporario, livre));
    // The file was moved, not copied: the old name is gone and the content is found under the new
    // one.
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
    // Creating a file gives ENOENT when its folder is missing, hence a message about the folder
    // and not the file.
    EXPECT_EQ(CausaErroArquivo(ENOENT), QStringLiteral("pasta inexistente"));
    EXPECT_EQ(CausaErroArquivo(EROFS), QStringLiteral("disco somente para leitura"));
}
