/*
 * Converts between QString and Windows-1252 bytes, words system errors in Portuguese and writes
 * record files through a file descriptor. WriteLine encodes into a memory buffer, which goes to
 * the file once it holds 64 KiB; Commit writes the rest, syncs, closes and, for Substitui, renames
 * the hidden temporary over the path. fd_ carries the state: it is -1 after a failed write or a
 * Commit, and from then on WriteLine and Commit throw and the destructor has nothing to remove.
 */
#include "platform/core/Ansi.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The index is the byte's distance from 0x80: U+2019 stands at 18 and becomes 0x92.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    return -1;
}

}  // namespace

bool IsWindows1252(QChar c) { return encodeChar(c.unicode()) >= 0; }

namespace {

// Appends the bytes of `text` to `out`; on a character the code page lacks, `out` is left as it was.
// A payment file passes through here whole: runs of ASCII (almost every character of a bank
// record) are tested and narrowed four characters at a time.
void appendWindows1252(QByteArray& out, QStringView text)
{
    // One code unit becomes one byte, so the final size is known here and o stays valid through
    // the loop. Half of a surrogate pair has no byte and ends in the exception below.
    const qsizetype inicio = out.size();
    const qsizetype n = text.size();
    out.resize(inicio + n);
    char* o = out.data() + inicio;
    const char16_t* u = text.utf16();
    qsizetype i = 0;
    // Each pass runs the fast blocks as far as they go, then takes up to four characters singly.
    // After an accented letter the fast blocks therefore resume instead of being given up for the
    // rest of the text.
    while (i < n) {
#if defined(__SSE2__)
        // Eight code units at a time where all eight are below 0x80: narrowed by one pack.
        for (; i + 8 <= n; i += 8) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
            // A lane is zero after the mask when its code unit is below 0x80. All eight lanes must
            // compare equal for the byte mask to be 0xFFFF.
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(w, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(w, w));
        }
#endif
        for (; i + 4 <= n; i += 4) {
            std::uint64_t w;
            std::memcpy(&w, u + i, sizeof w);
            if (w & 0xFF80FF80FF80FF80ull)
                break;
            // Four code units below 0x80 in the low byte of each half-word: gather those bytes.
            w = (w | (w >> 8)) & 0x0000FFFF0000FFFFull;
            // On a little-endian machine "ABCD" is loaded as 0x0044004300420041, becomes
            // 0x0000444300004241 above and 0x44434241 here, which is stored as the bytes 41 42 43
            // 44.
            const std::uint32_t quatro = std::uint32_t(w | (w >> 16));
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(o + i, &quatro, sizeof quatro);
            else
                for (int k = 0; k < 4; ++k)
                    o[i + k] = char(u[i + k]);
        }
        const qsizetype fim = std::min(n, i + 4);
        for (; i < fim; ++i) {
            const char16_t c = u[i];
            const int b = c < 0x80 ? int(c) : encodeChar(c);
            if (b < 0) {
                // Drops the part already encoded, so a writer's buffer still ends at its last
                // whole record when the exception leaves WriteLine.
                out.resize(inicio);
                throw Exception(QStringLiteral("O caractere '%1' (U+%2) não existe no código de página Windows-1252.")
                                    .arg(QChar(c))
                                    .arg(ushort(c), 4, 16, QLatin1Char('0')));
            }
            o[i] = char(b);
        }
    }
}

}  // namespace

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = b[i];
        // A byte without a character in the code page becomes the control character of the same
        // number, which encodeChar refuses on the way back.
        o[i] = (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) ? kHigh[c - 0x80] : char16_t(c);
    }
    return out;
}

QString CausaErroArquivo(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("pasta inexistente");
    case EEXIST:
        return QStringLiteral("já existe um arquivo com esse nome");
    case ELOOP:
        return QStringLiteral("o nome é um link simbólico");
    case EROFS:
        return QStringLiteral("disco somente para leitura");
    case EISDIR:
        return QStringLiteral("o nome é de uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("nome de arquivo longo demais");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais no sistema");
    default:
        return QStringLiteral("erro do sistema %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

bool ExisteEntrada(const QString& path)
{
    struct stat st;
    // lstat looks at a link itself, not at its target, so a dangling link counts. Any failure of
    // the call reads as false.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool RenomeiaSemSubstituir(const QString& temporary, const QString& path)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    // The test for a taken name and the rename are one step in the kernel, so a file created by
    // another process in between is not overwritten.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without an exclusive rename: a hard link refuses a taken name just the same.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return true;
        }
        // The link's own cause replaces the rename's, so a name found taken here also answers
        // false below.
        error = errno;
    }
    if (error == EEXIST)
        return false;
    throw Exception(QStringLiteral("Não foi possível dar o nome %1 ao arquivo gravado: %2.").arg(path, CausaErroArquivo(error)));
}

TAnsiTextWriter::TAnsiTextWriter(const QString& path, TModoGravacao modo, const QString& shownAs)
    : path_(path), shown_(shownAs.isEmpty() ? path : shownAs), modo_(modo)
{
    written_ = path;
    if (modo_ == TModoGravacao::Substitui) {
        const QFileInfo info(path);
        // The temporary sits in the target's folder because rename cannot cross file systems. The
        // random part keeps two writers of the same path apart.
        written_ = QDir(info.path()).filePath(QStringLiteral(".%1.%2.tmp")
                                                  .arg(info.fileName())
                                                  .arg(QRandomGenerator::global()->generate64(), 0, 36));
    }
    // O_EXCL holds in both modes: for Substitui it guards the temporary name, for Exclusivo the
    // path itself.
    fd_ = ::open(QFile::encodeName(written_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2.").arg(shown_, CausaErroArquivo(errno)));
}

TAnsiTextWriter::~TAnsiTextWriter()
{
    // Still open means that neither Commit nor fail has closed it, so the unfinished file is
    // removed.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(written_).constData());
    }
}

// The error comes in as a number because close and unlink may change errno before the message is
// made.
void TAnsiTextWriter::fail(const QString& what, int error)
{
    ::close(fd_);
    // Keeps the destructor from closing the same descriptor number again, which may by then belong
    // to another file.
    fd_ = -1;
    ::unlink(QFile::encodeName(written_).constData());
    throw Exception(QStringLiteral("%1 %2: %3.").arg(what, shown_, CausaErroArquivo(error)));
}

void TAnsiTextWriter::flush()
{
    const char* p = buffer_.constData();
    qsizetype left = buffer_.size();
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. A call
    // interrupted by a signal is repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("Erro ao gravar o arquivo"), errno);
        }
        p += n;
        left -= n;
    }
    buffer_.resize(0);  // keeps its room for the next lines
}

void TAnsiTextWriter::WriteLine(const QString& record)
{
    if (fd_ < 0)
        throw Exception(QStringLiteral("O arquivo %1 não está aberto para gravação.").arg(shown_));
    appendWindows1252(buffer_, record);
    buffer_.append("\r\n", 2);
    // Counts records accepted into the buffer, which may not have reached the file yet.
    ++lines_;
    if (buffer_.size() >= 64 * 1024)
        flush();
}

void TAnsiTextWriter::Commit()
{
    if (fd_ < 0)
        throw Exception(QStringLiteral("O arquivo %1 não está aberto para gravação.").arg(shown_));
    // The order matters: the bytes are written and synced before the rename, so the path does not
    // take on content that is still on its way to the disk.
    flush();
    if (::fsync(fd_) != 0)
        fail(QStringLiteral("Erro ao gravar o arquivo"), errno);
    const int rc = ::close(fd_);
    // Kept before unlink and the message code can change errno.
    const int error = errno;
    fd_ = -1;
    if (rc != 0) {
        ::unlink(QFile::encodeName(written_).constData());
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2.").arg(shown_, CausaErroArquivo(error)));
    }
    // An Exclusivo file already has its final name, so there is nothing to rename.
    if (modo_ == TModoGravacao::Substitui
        && ::rename(QFile::encodeName(written_).constData(), QFile::encodeName(path_).constData()) != 0) {
        const int e = errno;
        ::unlink(QFile::encodeName(written_).constData());
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2.").arg(shown_, CausaErroArquivo(e)));
    }
}
