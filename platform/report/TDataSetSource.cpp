/*
 * Passes a report's row reading on to a dataset it does not own, opening it in First or IsEmpty
 * when it is still closed.
 */
#include "platform/report/TDataSetSource.h"

#include "platform/data/TDataSet.h"

void TDataSetSource::First()
{
    if (!dataset_->Active())
        dataset_->Open();
    dataset_->First();
}

void TDataSetSource::Next() { dataset_->Next(); }

// A closed dataset counts as being at its end, so a loop that tests Eof before First reads no
// rows.
bool TDataSetSource::Eof() const { return !dataset_->Active() || dataset_->Eof(); }

QVariant TDataSetSource::FieldValue(const QString& name) const
{
    const TField* f = dataset_->FindField(name);
    return f ? f->Value() : QVariant();
}

QStringList TDataSetSource::FieldNames() const { return dataset_->FieldNames(); }

QString TDataSetSource::FieldDisplayFormat(const QString& name) const
{
    const TField* f = dataset_->FindField(name);
    return f ? f->DisplayFormat : QString();
}

bool TDataSetSource::IsEmpty()
{
    if (!dataset_->Active())
        dataset_->Open();
    return dataset_->IsEmpty();
}
