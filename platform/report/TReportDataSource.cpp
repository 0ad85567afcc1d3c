/*
 * Tests for rows by rewinding, so asking moves the source back to its first row.
 */
#include "platform/report/TReportDataSource.h"

bool TReportDataSource::IsEmpty()
{
    First();
    return Eof();
}
