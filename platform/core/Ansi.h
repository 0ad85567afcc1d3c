#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// Windows-1252, the code page of the bank files.
// Encoding throws Exception naming the first character the code page lacks.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);
bool IsWindows1252(QChar c);

class QSaveFile;

// Writes a bank file: one record per line, CR LF, Windows-1252 bytes.
// Nothing appears at the path until Commit() succeeds; a writer destroyed
// without Commit() leaves no file behind.
class TAnsiTextWriter {
public:
    explicit TAnsiTextWriter(const QString& path);  // throws Exception when the file cannot be created
    ~TAnsiTextWriter();
    TAnsiTextWriter(const TAnsiTextWriter&) = delete;
    TAnsiTextWriter& operator=(const TAnsiTextWriter&) = delete;

    void WriteLine(const QString& record);
    void Commit();
    const QString& Path() const { return path_; }
    int LineCount() const { return lines_; }

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    int lines_ = 0;
};
