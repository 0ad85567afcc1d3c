/*
 * Collects a sheet's cells and column widths in memory and writes them as one workbook on Save.
 * The Write methods only record a value under its row and column; Save builds the workbook in a
 * temporary file, replays widths and cells into it and moves it into place. Saving clears nothing,
 * so the same contents can be saved again until Clear is called.
 */
#include "platform/com/XLSWorkbook.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>
#include <QVariant>

#include <xlsxwriter.h>

namespace {
enum class Kind { Text, Number, Date, DateTime, Blank };
struct Cell {
    Kind kind;
    QVariant value;
};
}  // namespace

// Cells are kept until Save: libxlsxwriter writes its file when the workbook closes, and the
// file is only named then.
struct TXLSWorkbook::Impl {
    QString sheet = QStringLiteral("Planilha1");
    // Keyed by row, then column, both counted from zero as libxlsxwriter does. Writing a cell
    // twice keeps the later value.
    QMap<QPair<int, int>, Cell> cells;
    QMap<int, double> widths;
};

TXLSWorkbook::TXLSWorkbook() : d(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
TXLSWorkbook::~TXLSWorkbook() = default;

void TXLSWorkbook::Clear(const QString& sheetName)
{
    d->sheet = sheetName;
    d->cells.clear();
    d->widths.clear();
}

void TXLSWorkbook::WriteString(int row, int column, const QString& text) { d->cells[{row, column}] = {Kind::Text, text}; }

void TXLSWorkbook::WriteNumber(int row, int column, double value) { d->cells[{row, column}] = {Kind::Number, value}; }

void TXLSWorkbook::WriteDateTime(int row, int column, const QDateTime& value)
{
    // A value at exactly midnight becomes a plain date: 5 March 2024 at 00:00:00 shows as
    // 05/03/2024, without a time.
    d->cells[{row, column}] = {value.time() == QTime(0, 0) ? Kind::Date : Kind::DateTime, value};
}

void TXLSWorkbook::WriteBlank(int row, int column) { d->cells[{row, column}] = {Kind::Blank, QVariant()}; }

void TXLSWorkbook::SetColumnWidth(int column, double width) { d->widths[column] = width; }

void TXLSWorkbook::Save(const QString& fileName)
{
    const QFileInfo target(fileName);
    // Placed in the target's folder so that the final rename stays within one file system.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        throw Exception(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(fileName, temp.errorString()));
    temp.close();  // libxlsxwriter rewrites it; the file keeps its private permissions

    const QByteArray path = QFile::encodeName(temp.fileName());
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        throw Exception(QStringLiteral("Não foi possível gravar a planilha \"%1\".").arg(fileName));
    // Excel allows 31 characters in a sheet name; cutting before the UTF-8 conversion counts
    // characters, not bytes.
    const QByteArray sheetName = d->sheet.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.constData());
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(wb);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    // A refused sheet name gives no worksheet; the error then skips both loops but still reaches
    // workbook_close.
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (auto it = d->widths.cbegin(); err == LXW_NO_ERROR && it != d->widths.cend(); ++it)
        err = worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    for (auto it = d->cells.cbegin(); err == LXW_NO_ERROR && it != d->cells.cend(); ++it) {
        const auto row = lxw_row_t(it.key().first);
        const auto col = lxw_col_t(it.key().second);
        const Cell& c = it.value();
        switch (c.kind) {
        case Kind::Text: {
            const QByteArray text = c.value.toString().toUtf8();
            // libxlsxwriter ignores a blank without a format, so empty text leaves no cell in the
            // file.
            err = text.isEmpty() ? worksheet_write_blank(ws, row, col, nullptr)
                                 : worksheet_write_string(ws, row, col, text.constData(), nullptr);
            break;
        }
        case Kind::Number:
            err = worksheet_write_number(ws, row, col, c.value.toDouble(), nullptr);
            break;
        case Kind::Date:
        case Kind::DateTime: {
            const QDateTime v = c.value.toDateTime();
            lxw_datetime dt{v.date().year(), v.date().month(), v.date().day(), v.time().hour(), v.time().minute(),
                            double(v.time().second())};
            err = worksheet_write_datetime(ws, row, col, &dt, c.kind == Kind::Date ? date : dateTime);
            break;
        }
        case Kind::Blank:
            err = worksheet_write_blank(ws, row, col, nullptr);
            break;
        }
    }
    // Called even after an error, because closing also frees the workbook; the first error is the
    // one reported.
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                            .arg(fileName, QString::fromUtf8(lxw_strerror(err))));
    // The rename does not replace an existing file, so the old one is removed first, once the new
    // one is complete.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        throw Exception(QStringLiteral("Não foi possível substituir a planilha \"%1\".").arg(fileName));
    if (!temp.rename(fileName))
        throw Exception(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2").arg(fileName, temp.errorString()));
    // Without this the destructor of temp would delete the saved workbook. Until here automatic
    // removal stays on, so a throw above leaves no temporary file.
    temp.setAutoRemove(false);
}
