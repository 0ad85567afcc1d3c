#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// Windows-1252, the code page of the bank files.
// Encoding throws Exception naming the first character the code page lacks.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);
bool IsWindows1252(QChar c);

// How a writer treats the path it is given.
enum class TModoGravacao {
    Substitui,  // written beside the path, then put in place of whatever is there
    Exclusivo,  // created at the path itself; refused when anything (a link too) is there
};

// Writes a bank file: one record per line, CR LF, Windows-1252 bytes.
// Substitui: nothing appears at the path until Commit() succeeds. Exclusivo: the file is created
// at once without following a symbolic link, and removed again unless Commit() succeeds. A writer
// destroyed without Commit() leaves no file behind. Every failure throws an Exception naming the
// file and its cause in Portuguese ("disco cheio", "permissão negada", "pasta inexistente").
class TAnsiTextWriter {
public:
    // `shownAs`: the name the messages give the file (a temporary name means nothing to the user).
    explicit TAnsiTextWriter(const QString& path, TModoGravacao modo = TModoGravacao::Substitui, const QString& shownAs = QString());
    ~TAnsiTextWriter();
    TAnsiTextWriter(const TAnsiTextWriter&) = delete;
    TAnsiTextWriter& operator=(const TAnsiTextWriter&) = delete;

    void WriteLine(const QString& record);
    void Commit();  // flushed to the disk before it returns
    const QString& Path() const { return path_; }
    int LineCount() const { return lines_; }

private:
    void flush();
    void fail(const QString& what, int error);

    QString path_;
    QString shown_;
    QString written_;  // where the bytes go (a hidden name beside the path when replacing)
    TModoGravacao modo_;
    int fd_ = -1;
    QByteArray buffer_;
    int lines_ = 0;
};

// The user's wording of a system error number ("disco cheio", "permissão negada", ...).
QString CausaErroArquivo(int error);

// Gives `temporary` the name `path` without ever replacing what is at `path`: false (and the
// temporary left as it was) when the name is taken, even by a dangling link. Throws on any
// other failure.
bool RenomeiaSemSubstituir(const QString& temporary, const QString& path);

// True when anything (a file, a folder, a link even to nothing) has that name.
bool ExisteEntrada(const QString& path);
