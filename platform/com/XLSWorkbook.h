#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

// The spreadsheet writer in place of Excel automation: one xlsx workbook written with
// libxlsxwriter. Text cells stay text ("00123" is never turned into 123), numbers are numbers,
// dates are dates shown as dd/mm/yyyy. Save writes a private temporary file beside the target
// and renames it into place; nothing is left behind when it fails.
class TXLSWorkbook {
public:
    TXLSWorkbook();
    ~TXLSWorkbook();
    TXLSWorkbook(const TXLSWorkbook&) = delete;
    TXLSWorkbook& operator=(const TXLSWorkbook&) = delete;

    // Starts a workbook with one worksheet of that name (the previous content is dropped).
    void Clear(const QString& sheetName);
    void WriteString(int row, int column, const QString& text);
    void WriteNumber(int row, int column, double value);
    void WriteDateTime(int row, int column, const QDateTime& value);  // no time part: a date
    void WriteBlank(int row, int column);
    // Width in characters.
    void SetColumnWidth(int column, double width);

    // Raises Exception (Portuguese) when the file cannot be written.
    void Save(const QString& fileName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
