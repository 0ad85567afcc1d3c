#include "platform/core/Ansi.h"

#include "platform/core/Exception.h"

#include <QSaveFile>

namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    return -1;
}

}  // namespace

bool IsWindows1252(QChar c) { return encodeChar(c.unicode()) >= 0; }

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = encodeChar(text[i].unicode());
        if (b < 0)
            throw Exception(QStringLiteral("O caractere '%1' (U+%2) não existe no código de página Windows-1252.")
                                .arg(text[i])
                                .arg(text[i].unicode(), 4, 16, QLatin1Char('0')));
        out.append(char(b));
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

TAnsiTextWriter::TAnsiTextWriter(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path))
{
    if (!file_->open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, file_->errorString()));
}

TAnsiTextWriter::~TAnsiTextWriter()
{
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void TAnsiTextWriter::WriteLine(const QString& record)
{
    QByteArray bytes = ToWindows1252(record);
    bytes.append("\r\n", 2);
    if (file_->write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(path_, file_->errorString()));
    ++lines_;
}

void TAnsiTextWriter::Commit()
{
    if (!file_->commit())
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(path_, file_->errorString()));
}
