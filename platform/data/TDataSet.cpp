/*
 * Keeps the rows of an opened query in memory, moves a cursor over them and writes changes back to
 * the database. Open takes columns and rows from InternalOpen, and BuildFields fits the fields to
 * the columns; a row stays packed in the store until Record turns it into a TRecord. Edit and
 * Insert work on editBuffer_, and Post either writes it at once through InternalApply or, with
 * CachedUpdates, keeps it in the row beside its old values. ApplyRecord builds and runs the
 * statement in both cases, from the update object or from what GeneratedApply makes. ApplyUpdates
 * leaves the pending marks standing, so CommitUpdates has to follow it once the changes are
 * written.
 */
#include "platform/data/TDataSet.h"

#include "platform/core/Exception.h"
#include "platform/data/AlteracaoConcorrente.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TRowStore.h"
#include "platform/data/TUpdateSQL.h"

#include <QRegularExpression>

#include <optional>

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

// Defined here because the header only forward-declares TRowStore, and the unique_ptr to it needs
// the complete type to destroy it.
TDataSet::~TDataSet() = default;

QString TDataSet::DisplayName() const
{
    return objectName().isEmpty() ? QStringLiteral("Dataset") : objectName();
}

TField* TDataSet::FindField(const QString& name) const
{
    // Rows are read field by field by name: an upper-case name is found without a scan (the
    // first field of that name, as the scan finds it).
    if (fieldIndex_.isEmpty() && !fields_.empty())
        for (size_t i = 0; i < fields_.size(); ++i) {
            const QString chave = fields_[i]->FieldName.toUpper();
            if (!fieldIndex_.contains(chave))
                fieldIndex_.insert(chave, int(i));
        }
    // A field may have been renamed since: the hit is checked, exactly first (a case-blind
    // comparison costs about as much as the rest of the look-up).
    const auto hit = fieldIndex_.constFind(name);
    if (hit != fieldIndex_.constEnd() && *hit < int(fields_.size())) {
        const QString& nome = fields_[size_t(*hit)]->FieldName;
        if (nome == name || nome.compare(name, Qt::CaseInsensitive) == 0)
            return fields_[size_t(*hit)].get();
    }
    // Reached by a name not given in upper case ("Nome" misses the key NOME), by a renamed field
    // and by an unknown name, which costs the full scan.
    for (const auto& f : fields_)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(DisplayName(), name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->FieldName;
    return names;
}

// Updates the field if the name exists, where ftUnknown leaves its type alone, or adds it at the
// end. Defined makes BuildFields insist on a matching column for a data field.
TField& TDataSet::DefineField(const QString& name, TFieldType type, TFieldKind kind)
{
    if (TField* f = FindField(name)) {
        if (type != ftUnknown)
            f->DataType = type;
        f->FieldKind = kind;
        f->Defined = true;
        return *f;
    }
    // FindField fills the index only while it is empty, so it is emptied here for the new field to
    // be listed.
    fieldIndex_.clear();
    fields_.push_back(std::make_unique<TField>(this, name, type, int(fields_.size())));
    fields_.back()->FieldKind = kind;
    fields_.back()->Defined = true;
    return *fields_.back();
}

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: Operação não permitida em um dataset fechado").arg(DisplayName()));
}

// Reuses a field of the same name, so its settings last from one opening to the next. The columns
// come first in their own order, then the calculated and lookup fields: fields NOME and TOTAL
// (calculated) with columns ID and NOME become ID, NOME, TOTAL. Field i can therefore read cell i
// of a packed row.
void TDataSet::BuildFields(const std::vector<TColumn>& columns)
{
    // A query opened again with the same columns (a lookup run once per record) keeps its fields
    // as they stand, and their index by name.
    if (fields_.size() == columns.size()) {
        bool iguais = true;
        for (size_t i = 0; i < columns.size() && iguais; ++i)
            iguais = fields_[i]->FieldName == columns[i].name;
        if (iguais) {
            for (size_t i = 0; i < columns.size(); ++i)
                if (fields_[i]->DataType == ftUnknown)
                    fields_[i]->DataType = columns[i].type;
            return;
        }
    }
    std::vector<std::unique_ptr<TField>> next;
    // Moves the field out and leaves a null behind, so a second column of the same name gets a
    // field of its own, and what is left non-null afterwards is a field without a column.
    auto take = [this](const QString& name) -> std::unique_ptr<TField> {
        for (auto& f : fields_)
            if (f && f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        return nullptr;
    };
    for (const TColumn& c : columns) {
        std::unique_ptr<TField> f = take(c.name);
        if (!f)
            f = std::make_unique<TField>(this, c.name, c.type, 0);
        else if (f->DataType == ftUnknown)
            f->DataType = c.type;
        next.push_back(std::move(f));
    }
    for (auto& f : fields_) {
        if (!f)
            continue;
        // A column of an earlier text (a shared query given other SQL) goes with that text; a
        // declared field is expected in the result.
        if (f->FieldKind == fkData && !f->Defined)
            continue;
        if (f->FieldKind == fkData)
            throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(DisplayName(), f->FieldName));
        next.push_back(std::move(f));
    }
    fields_ = std::move(next);
    fieldIndex_.clear();
    // Records and packed rows are addressed by this index, so it must equal the position in
    // fields_.
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
}

// The state changes only after InternalOpen and BuildFields have succeeded, so an error in either
// leaves the dataset closed. AfterScroll runs last, after AfterOpen.
void TDataSet::Open()
{
    if (state_ != dsInactive)
        return;
    if (BeforeOpen)
        BeforeOpen(this);
    std::vector<TColumn> columns;
    std::vector<TRow> rows;
    std::unique_ptr<TRowStore> store;
    InternalOpen(columns, rows, store);
    BuildFields(columns);
    // A row delivered as a record is widened to one value per field, giving calculated fields a
    // slot to be set in; a packed row gets its slots in Copy.
    for (auto& r : rows)
        if (r.record)
            r.record->values.resize(fields_.size());
    rows_ = std::move(rows);
    store_ = std::move(store);
    deleted_.clear();
    editBuffer_.reset();
    state_ = dsBrowse;
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    // Runs before DataChanged so that listeners already read the calculated values.
    RunCalcFields();
    if (!ControlsDisabled())
        emit DataChanged();
    if (AfterOpen)
        AfterOpen(this);
    Scrolled();
}

// Drops an edit in progress and any cached changes without writing them; a caller who wants them
// kept posts and applies them first.
void TDataSet::Close()
{
    if (state_ == dsInactive)
        return;
    if (BeforeClose)
        BeforeClose(this);
    state_ = dsInactive;
    rows_.clear();
    deleted_.clear();
    editBuffer_.reset();
    store_.reset();
    current_ = -1;
    eof_ = bof_ = true;
    for (auto& f : fields_)
        f->Modified = false;
    if (!ControlsDisabled())
        emit DataChanged();
    if (AfterClose)
        AfterClose(this);
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    // Read after the pending edit is posted, since posting an insert moves the cursor. The
    // position is kept by number and not by key: from record 7, a result of 5 rows ends on record
    // 5.
    const int rec = RecNo();
    Close();
    Open();
    if (rec > 0)
        SetRecNo(std::min(rec, RecordCount()));
}

// DisableControls holds back the signal only; AfterScroll runs regardless, so handlers that keep
// detail data in step still work inside a loop.
void TDataSet::Scrolled()
{
    if (!ControlsDisabled())
        emit CurrentChanged(current_);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::First()
{
    CheckActive();
    // Leaving a record in edit posts it first; if BeforePost or the write raises, the cursor stays
    // where it was and the record stays in edit.
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    Scrolled();
}

// From row 0 of 3, two calls reach row 2 with Eof still false; the third stays on row 2, sets Eof
// and raises no scroll event. A loop that runs until Eof thus handles the last row too.
void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    if (current_ + 1 < int(rows_.size())) {
        if (BeforeScroll)
            BeforeScroll(this);
        ++current_;
        bof_ = false;
        eof_ = false;
        Scrolled();
    } else {
        eof_ = true;
    }
}

// Mirrors Next: arriving on the first row leaves Bof false, and one more call sets it without
// moving.
void TDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    if (current_ > 0) {
        if (BeforeScroll)
            BeforeScroll(this);
        --current_;
        bof_ = false;
        eof_ = false;
        Scrolled();
    } else {
        bof_ = true;
    }
}

// Sets Eof at once, where Next needs a further call past the end. With one row Bof is true as
// well, and with none current_ becomes -1.
void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    current_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.size() <= 1;
    Scrolled();
}

// Returns the rows really moved, negative when going back. From row 1 of 3, MoveBy(5) moves once,
// the second Next only sets Eof, the loop ends and the result is 1.
int TDataSet::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof_) {
        const int before = current_;
        Next();
        if (current_ != before)
            ++moved;
        --distance;
    }
    while (distance < 0 && !bof_) {
        const int before = current_;
        Prior();
        if (current_ != before)
            --moved;
        ++distance;
    }
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    // A number outside 1 to RecordCount is ignored, but a pending edit has already been posted by
    // then.
    if (recNo < 1 || recNo > int(rows_.size()))
        return;
    current_ = recNo - 1;
    bof_ = eof_ = false;
    Scrolled();
}

// Scans from the first row and stops at the first match; without one the cursor stays put and the
// result is false. Several names are separated by semicolons and take a list with one value each,
// in the same order; a single name takes the value as given.
bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, int options)
{
    CheckActive();
    CheckBrowseMode();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVariantList values;
    if (names.size() > 1 && keyValues.typeId() == QMetaType::QVariantList)
        values = keyValues.toList();
    else
        values << keyValues;
    if (values.size() != names.size())
        throw EDatabaseError(QStringLiteral("%1: número de valores diferente do número de campos em Locate").arg(DisplayName()));
    std::vector<TField*> fs;
    for (const QString& n : names)
        fs.push_back(&FieldByName(n.trimmed()));
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            const QVariant v = Value(rows_[size_t(r)], size_t(fs[k]->Index()));
            const QVariant& want = values[int(k)];
            // Null matches only null, even with loPartialKey.
            if (v.isNull() || want.isNull()) {
                all = v.isNull() && want.isNull();
                continue;
            }
            // Both sides are turned into text by the type of the field, so the caller's value need
            // not have the type of the column. With loPartialKey the wanted text is a prefix:
            // "MAR" finds "MARIA".
            const QString a = TField::VariantToString(v, fs[k]->DataType);
            const QString b = TField::VariantToString(want, fs[k]->DataType);
            all = (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
        }
        if (all) {
            if (BeforeScroll)
                BeforeScroll(this);
            current_ = r;
            bof_ = eof_ = false;
            Scrolled();
            return true;
        }
    }
    return false;
}

void TDataSet::CheckBrowseState(const char* operation) const
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        throw EDatabaseError(QStringLiteral("%1: %2 não permitido durante edição").arg(DisplayName(), QString::fromLatin1(operation)));
}

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    // An empty dataset has no row to copy, so editing it starts a new record.
    if (rows_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(this);
    // The edit works on a copy and the stored row stays as it was until Post, which is why Cancel
    // only has to drop the buffer.
    editBuffer_ = std::make_shared<TRecord>(Copy(rows_[size_t(current_)]));
    state_ = dsEdit;
    if (AfterEdit)
        AfterEdit(this);
}

// The new record lives only in editBuffer_ until Post, so RecordCount and current_ do not change
// here; insertedAt_ remembers where it will go, in front of the current row.
void TDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(this);
    editBuffer_ = std::make_shared<TRecord>();
    editBuffer_->values.resize(fields_.size());
    editBuffer_->old.resize(fields_.size());
    editBuffer_->status = usInserted;
    insertedAt_ = current_ < 0 ? 0 : current_;
    // Set before OnNewRecord, because SetCurrentValue accepts a data field only in edit or insert,
    // and the handler could not fill in defaults otherwise.
    state_ = dsInsert;
    for (auto& f : fields_)
        f->Modified = false;
    if (OnNewRecord)
        OnNewRecord(this);
    if (AfterInsert)
        AfterInsert(this);
}

void TDataSet::Append()
{
    Insert();
    // Insert has just set the position to the current row, so the end of the list is put in
    // afterwards.
    insertedAt_ = int(rows_.size());
}

// The write comes before any change to the list or the state: if InternalApply raises, the buffer
// is intact and the dataset still in edit, so the user can correct the record and post again.
void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (BeforePost)
        BeforePost(this);  // raises to keep the record in edit
    const bool inserting = state_ == dsInsert;
    if (inserting) {
        if (!CachedUpdates)
            InternalApply(ukInsert, *editBuffer_);
        if (CachedUpdates)
            editBuffer_->old.assign(fields_.size(), QVariant());
        else
            editBuffer_->old.clear();
        editBuffer_->status = CachedUpdates ? usInserted : usUnmodified;
        // The buffer itself becomes the row's record, without a copy; the reset below only lets go
        // of this pointer to it.
        rows_.insert(rows_.begin() + insertedAt_, TRow{nullptr, editBuffer_});
        current_ = insertedAt_;
    } else {
        TRecord* row = &Record(rows_[size_t(current_)]);
        if (!CachedUpdates) {
            // The statement gets a copy whose old values are the row as it stands, for the OLD_
            // parameters and the test of what changed. The row takes the new values only once the
            // write has succeeded.
            TRecord applied = *editBuffer_;
            applied.old = row->values;
            InternalApply(ukModify, applied);
            row->values = editBuffer_->values;
            row->old.clear();
        } else {
            // Old values are saved at the first cached change only. A value read as 1 and posted
            // as 2, then 3, keeps old 1, which is what the database still holds. A row inserted in
            // the cache stays usInserted and later goes out as one insert with its latest values.
            if (row->status == usUnmodified) {
                row->old = row->values;
                row->status = usModified;
            }
            row->values = editBuffer_->values;
        }
    }
    editBuffer_.reset();
    state_ = dsBrowse;
    bof_ = eof_ = false;
    for (auto& f : fields_)
        f->Modified = false;
    RunCalcFields();
    if (!ControlsDisabled())
        emit DataChanged();
    if (AfterPost)
        AfterPost(this);
}

// Insert did not move the cursor, so dropping the buffer returns to the row that was current
// before.
void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    editBuffer_.reset();
    state_ = dsBrowse;
    for (auto& f : fields_)
        f->Modified = false;
    if (!ControlsDisabled())
        emit DataChanged();
    if (AfterCancel)
        AfterCancel(this);
}

void TDataSet::CheckBrowseMode()
{
    if (state_ == dsEdit || state_ == dsInsert)
        Post();
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted is in neither the list nor the database, so deleting it means
    // cancelling it.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty())
        throw EDatabaseError(QStringLiteral("%1: Não é possível executar esta operação em um dataset vazio").arg(DisplayName()));
    if (state_ == dsEdit)
        Cancel();
    if (BeforeDelete)
        BeforeDelete(this);
    TRow& row = rows_[size_t(current_)];
    // With cached updates a row inserted in the cache just vanishes, as the database never had it.
    // Another row goes to deleted_ with its values as read; one already modified keeps the old
    // values of its first change.
    if (!CachedUpdates) {
        InternalApply(ukDelete, row.record ? *row.record : Copy(row));
    } else if (Status(row) != usInserted) {
        TRecord& record = Record(row);
        if (record.status == usUnmodified)
            record.old = record.values;
        record.status = usDeleted;
        deleted_.push_back(row.record);
    }
    rows_.erase(rows_.begin() + current_);
    // The next row slides into the deleted one's place. Deleting the last of 3 rows moves current_
    // from 2 to 1, and deleting the only row gives -1.
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    bof_ = rows_.empty() || current_ == 0;
    if (!ControlsDisabled())
        emit DataChanged();
    if (AfterDelete)
        AfterDelete(this);
    Scrolled();
}

// An edit still in the buffer does not count until it is posted. Changes sent by ApplyUpdates do
// count until CommitUpdates clears their marks.
bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty())
        return true;
    for (const auto& r : rows_)
        if (Status(r) != usUnmodified)
            return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (state_ == dsInsert)
        return usInserted;
    if (current_ < 0 || current_ >= int(rows_.size()))
        return usUnmodified;
    return Status(rows_[size_t(current_)]);
}

// Calls ApplyRecord directly, not InternalApply. Statuses and old values stay as they are, so a
// failed run can be repeated; a second run after a successful one, without CommitUpdates between
// them, would send the same changes again.
void TDataSet::ApplyUpdates()
{
    CheckActive();
    CheckBrowseMode();
    TQuery* asQuery = qobject_cast<TQuery*>(this);
    std::unique_ptr<TTransactionGuard> guard;
    if (asQuery)
        guard = std::make_unique<TTransactionGuard>(*asQuery->Database());
    // Deletions go first, so that a new row may take the key of a deleted one.
    for (const auto& r : deleted_)
        ApplyRecord(ukDelete, *r);
    for (const auto& r : rows_) {
        if (Status(r) == usModified)
            ApplyRecord(ukModify, *r.record);
        else if (Status(r) == usInserted)
            ApplyRecord(ukInsert, *r.record);
    }
    if (guard)
        guard->Commit();
}

// Sends nothing to the database: it only makes the present values the starting point for the next
// change.
void TDataSet::CommitUpdates()
{
    deleted_.clear();
    for (auto& r : rows_)
        if (r.record) {
            r.record->status = usUnmodified;
            r.record->old.clear();
        }
}

// Inserted rows go, modified rows get their old values back, and deleted rows return at the end of
// the list and not in their former place: A, B, C with B deleted becomes A, C, B.
void TDataSet::CancelUpdates()
{
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    std::vector<TRow> kept;
    for (auto& r : rows_) {
        if (Status(r) == usInserted)
            continue;
        if (Status(r) == usModified)
            r.record->values = r.record->old;
        if (r.record)
            r.record->status = usUnmodified;
        kept.push_back(r);
    }
    for (auto& r : deleted_) {
        r->values = r->old;
        r->status = usUnmodified;
        kept.push_back({nullptr, r});
    }
    deleted_.clear();
    rows_ = std::move(kept);
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    if (current_ < 0 && !rows_.empty())
        current_ = 0;
    eof_ = rows_.empty();
    RunCalcFields();
    if (!ControlsDisabled())
        emit DataChanged();
}

void TDataSet::InternalApply(TUpdateKind kind, const TRecord& record) { ApplyRecord(kind, record); }

namespace {

// A field's value changed, as text (a number read back as another type is the same value).
bool valorDifere(const QVariant& novo, const QVariant& antigo)
{
    // Null against a value is a change, null against null is not. The number 10 and the text "10"
    // count as equal through their text.
    if (novo.isNull() || antigo.isNull())
        return novo.isNull() != antigo.isNull();
    return !(novo == antigo) && novo.toString() != antigo.toString();
}

bool hasWhere(const QStringList& sql)
{
    // The word must stand alone, so a name such as NOWHERE does not count as a condition.
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    return where.match(sql.join(u'\n')).hasMatch();
}

}  // namespace

namespace {

// A cached change as the update object's rules see it.
class TAlteracaoDoRegistro : public TAlteracaoAplicada {
public:
    TAlteracaoDoRegistro(const TDataSet& ds, QString banco, TUpdateKind kind, const std::vector<QVariant>& valores,
                         const std::vector<QVariant>& antigos)
        : ds_(ds), banco_(std::move(banco)), kind_(kind), valores_(valores), antigos_(antigos)
    {
    }
    QString Banco() const override { return banco_; }
    bool Inclusao() const override { return kind_ == ukInsert; }
    bool Exclusao() const override { return kind_ == ukDelete; }
    // A deletion answers with the values as read when they were kept: a row changed from X to Y in
    // the cache and then deleted gives X.
    QVariant Valor(const QString& campo) const override
    {
        return celula(kind_ == ukDelete && !antigos_.empty() ? antigos_ : valores_, campo);
    }
    QVariant Antigo(const QString& campo) const override
    {
        if (kind_ == ukInsert)
            return {};
        // An empty old list means that the row was not changed, so its present values are also the
        // old ones.
        return celula(antigos_.empty() ? valores_ : antigos_, campo);
    }
    // Looks at data fields only. An insertion lists the fields that have a value, an update those
    // that differ from what was read, and a deletion none.
    QStringList Alterados() const override
    {
        QStringList r;
        for (int i = 0; i < ds_.FieldCount(); ++i) {
            const TField* f = ds_.Fields(i);
            if (f->FieldKind != fkData || size_t(i) >= valores_.size())
                continue;
            const QVariant& novo = valores_[size_t(i)];
            if (kind_ == ukInsert) {
                if (!novo.isNull())
                    r << f->FieldName;
            } else if (kind_ == ukModify && !antigos_.empty() && valorDifere(novo, antigos_[size_t(i)])) {
                r << f->FieldName;
            }
        }
        return r;
    }

private:
    QVariant celula(const std::vector<QVariant>& linha, const QString& campo) const
    {
        const TField* f = ds_.FindField(campo);
        // An unknown field, or one beyond the end of the row, gives an invalid variant and no
        // exception.
        return f && size_t(f->Index()) < linha.size() ? linha[size_t(f->Index())] : QVariant();
    }
    // Kept by reference, as are the two value lists below, so the object must not outlive the call
    // to AntesDeAplicar it is made for.
    const TDataSet& ds_;
    QString banco_;
    TUpdateKind kind_;
    const std::vector<QVariant>& valores_;
    const std::vector<QVariant>& antigos_;
};

}  // namespace

void TDataSet::ApplyRecord(TUpdateKind kind, const TRecord& record)
{
    // GeneratedApply installs an update object of its own and calls back here, so generated
    // statements pass through the same checks as written ones.
    if (!UpdateObject) {
        GeneratedApply(kind, record);
        return;
    }
    TQuery q;
    q.DatabaseName = UpdateObject->DatabaseName;
    // The record's rules and the statement in one transaction of the database that writes it.
    std::optional<TTransactionGuard> regras;
    if (UpdateObject->AntesDeAplicar) {
        regras.emplace(*q.Database());
        // A rule refuses the record by raising: the statement below is then never run.
        UpdateObject->AntesDeAplicar(TAlteracaoDoRegistro(*this, UpdateObject->DatabaseName, kind, record.values, record.old));
    }
    const QStringList& sql = kind == ukModify ? UpdateObject->ModifySQL
                             : kind == ukInsert ? UpdateObject->InsertSQL
                                                : UpdateObject->DeleteSQL;
    if (sql.join(QString()).trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: não há instrução de %2 no objeto de atualização")
                                 .arg(DisplayName(), kind == ukModify ? QStringLiteral("alteração")
                                                     : kind == ukInsert ? QStringLiteral("inclusão")
                                                                        : QStringLiteral("exclusão")));
    // Without a condition an UPDATE or DELETE would reach every row of the table.
    if (kind != ukInsert && !hasWhere(sql))
        throw EDatabaseError(QStringLiteral("%1: atualização recusada: a instrução não tem condição de chave").arg(DisplayName()));
    // Another workstation may have changed the row since it was read: an update writes only what
    // the user changed, on the condition that it still holds what was read.
    QString texto = sql.join(u'\n');
    if (kind == ukModify) {
        // The first function tells whether a column changed: a name that is no field counts as
        // changed, a field without old values as unchanged. The second tells whether the query
        // reads the field straight from the column; a dataset that is not a TQuery has no text to
        // look in and answers yes. An empty result keeps the statement as it was written.
        const QString condicionada = CondicionaAlteracao(texto, [&](const QString& campo) {
            const TField* f = FindField(campo);
            if (!f || record.old.empty())
                return f == nullptr;
            const size_t i = size_t(f->Index());
            return valorDifere(record.values[i], record.old[i]);
        }, [&](const QString& campo) {
            const TQuery* consulta = qobject_cast<const TQuery*>(this);
            return !consulta || CampoLidoDaColuna(consulta->SQLText(), campo);
        });
        if (!condicionada.isEmpty())
            texto = condicionada;
    }
    const bool conferida = kind != ukInsert && InstrucaoDeLinha(texto);
    q.SetSQLText(texto);
    for (int i = 0; i < q.Params.Count(); ++i) {
        TParam& p = q.Params[i];
        // The prefix chooses the side of the change. With CODIGO altered from 5 to 7, :OLD_CODIGO
        // gets 5 and :CODIGO gets 7. When no old values were kept, as for an unchanged row being
        // deleted, both get the present value.
        const bool old = p.Name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? p.Name.mid(4) : p.Name;
        TField* f = FindField(fieldName);
        if (!f)
            throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado para o parâmetro '%3'").arg(DisplayName(), fieldName, p.Name));
        const size_t campo = size_t(f->Index());
        p.Value = old && !record.old.empty() ? record.old[campo] : record.values[campo];
    }
    q.ExecSQL();
    // No row met the condition, so the record is no longer as it was read or is gone. Raising here
    // skips the commit below.
    if (conferida && q.RowsAffected() == 0)
        throw ERegistroAlterado();
    if (regras)
        regras->Commit();
}

// Builds the statements from the ProviderFlags of the data fields. With CODIGO as key only and
// NOME for update, a change becomes UPDATE T SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO; the
// INSERT names only the pfInUpdate fields.
void TDataSet::GeneratedApply(TUpdateKind kind, const TRecord& record)
{
    if (UpdateTableName.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Não é possível modificar um dataset somente leitura").arg(DisplayName()));
    QStringList keys, sets, cols, vals;
    for (const auto& f : fields_) {
        if (f->FieldKind != fkData)
            continue;  // calculated and lookup fields are never written back
        if (f->ProviderFlags & pfInKey)
            keys << QStringLiteral("%1 = :OLD_%1").arg(f->FieldName);
        if (f->ProviderFlags & pfInUpdate) {
            sets << QStringLiteral("%1 = :%1").arg(f->FieldName);
            cols << f->FieldName;
            vals << u':' + f->FieldName;
        }
    }
    if (kind != ukInsert && keys.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: atualização recusada: nenhum campo de chave definido").arg(DisplayName()));
    TUpdateSQL generated;
    const QString where = keys.join(QStringLiteral(" AND "));
    generated.ModifySQL << QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(UpdateTableName, sets.join(QStringLiteral(", ")), where);
    generated.InsertSQL << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(UpdateTableName, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    generated.DeleteSQL << QStringLiteral("DELETE FROM %1 WHERE %2").arg(UpdateTableName, where);
    // UpdateObject points to a local object during the call, so it has to be put back on the error
    // path too, or it would be left dangling.
    TUpdateSQL* saved = UpdateObject;
    UpdateObject = &generated;
    try {
        ApplyRecord(kind, record);
    } catch (...) {
        UpdateObject = saved;
        throw;
    }
    UpdateObject = saved;
}

// Calls nest: only the one that brings the count to zero sends the signals, once each, in place of
// those held back. A call without a matching DisableControls does nothing.
void TDataSet::EnableControls()
{
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        emit DataChanged();
        emit CurrentChanged(current_);
    }
}

QVariant TDataSet::Value(const TRow& row, size_t i) const
{
    if (row.record)
        return row.record->values[i];
    // A packed row has cells for the store's columns only; a calculated field lies beyond them and
    // is null until set.
    return int(i) < store_->Columns() ? store_->Value(row.packed, int(i)) : QVariant();
}

// Fields past the store's columns stay null, and old stays empty, which stands for an unchanged
// row.
TDataSet::TRecord TDataSet::Copy(const TRow& row) const
{
    if (row.record)
        return *row.record;
    TRecord record;
    record.values.resize(fields_.size());
    const int columns = std::min(store_->Columns(), int(fields_.size()));
    for (int i = 0; i < columns; ++i)
        record.values[size_t(i)] = store_->Value(row.packed, i);
    return record;
}

// Converts a packed row on first use and returns the same record afterwards. The cells are copied
// before packed is cleared, and from then on the record alone holds the row's values.
TDataSet::TRecord& TDataSet::Record(TRow& row) const
{
    if (!row.record) {
        row.record = std::make_shared<TRecord>(Copy(row));
        row.packed = nullptr;
    }
    return *row.record;
}

QVariant TDataSet::CurrentValue(int fieldIndex) const
{
    // While calculated fields run the state is dsCalcFields, so values come from the row being
    // calculated and not from the buffer.
    if ((state_ == dsEdit || state_ == dsInsert) && editBuffer_)
        return editBuffer_->values[size_t(fieldIndex)];
    if (current_ < 0 || current_ >= int(rows_.size()))
        return QVariant();
    return Value(rows_[size_t(current_)], size_t(fieldIndex));
}

bool TDataSet::CurrentIsNull(int fieldIndex) const
{
    if (state_ != dsEdit && state_ != dsInsert && current_ >= 0 && current_ < int(rows_.size())) {
        const TRow& r = rows_[size_t(current_)];
        if (!r.record)
            return fieldIndex >= store_->Columns() || store_->IsNull(r.packed, fieldIndex);
    }
    const QVariant v = CurrentValue(fieldIndex);
    return !v.isValid() || v.isNull();
}

// Null sends callers of CurrentText and CurrentNumber back to CurrentValue: the row is in edit,
// already a record, or has no such column.
const uint8_t* TDataSet::CurrentPacked(int fieldIndex) const
{
    if (state_ == dsEdit || state_ == dsInsert || current_ < 0 || current_ >= int(rows_.size()))
        return nullptr;
    const TRow& r = rows_[size_t(current_)];
    return !r.record && fieldIndex < store_->Columns() ? r.packed : nullptr;
}

bool TDataSet::CurrentText(int fieldIndex, QString& text) const
{
    const uint8_t* row = CurrentPacked(fieldIndex);
    return row && store_->Text(row, fieldIndex, text);
}

bool TDataSet::CurrentNumber(int fieldIndex, double& number) const
{
    const uint8_t* row = CurrentPacked(fieldIndex);
    return row && store_->Number(row, fieldIndex, number);
}

QVariant TDataSet::CurrentOldValue(int fieldIndex) const
{
    if (state_ == dsInsert)
        return QVariant();
    if (current_ < 0 || current_ >= int(rows_.size()))
        return QVariant();
    const TRow& r = rows_[size_t(current_)];
    // The status is tested first because a packed row counts as unmodified and has no record to
    // look into. During an edit this gives the stored value from before the edit, unless an
    // earlier cached change kept older ones.
    if (Status(r) == usUnmodified || r.record->old.empty())
        return Value(r, size_t(fieldIndex));
    return r.record->old[size_t(fieldIndex)];
}

void TDataSet::SetCurrentValue(int fieldIndex, const QVariant& v)
{
    const bool calc = fields_[size_t(fieldIndex)]->FieldKind != fkData;
    if ((state_ == dsEdit || state_ == dsInsert) && editBuffer_) {
        editBuffer_->values[size_t(fieldIndex)] = v;
        return;
    }
    // Outside an edit only a calculated or lookup field may be set, straight into the row, which
    // becomes a record by it. A data field raises the error below, even from OnCalcFields.
    if (calc && current_ >= 0 && current_ < int(rows_.size())) {
        Record(rows_[size_t(current_)]).values[size_t(fieldIndex)] = v;
        return;
    }
    throw EDatabaseError(QStringLiteral("%1: Dataset não está em modo de edição ou inserção").arg(DisplayName()));
}

QVariant TDataSet::RowValue(int row, int fieldIndex) const
{
    // Lets a view show the typed values on the row in edit. A record being inserted has no row
    // number yet, so every row shows its stored values then.
    if ((state_ == dsEdit) && row == current_ && editBuffer_)
        return editBuffer_->values[size_t(fieldIndex)];
    if (row < 0 || row >= int(rows_.size()))
        return QVariant();
    return Value(rows_[size_t(row)], size_t(fieldIndex));
}

// Recalculates every row by moving current_ itself, with no posting and no scroll events. State
// and cursor are restored even if the handler raises; otherwise the dataset would stay in
// dsCalcFields on some other row.
void TDataSet::RunCalcFields()
{
    if (!OnCalcFields)
        return;
    bool any = false;
    for (const auto& f : fields_)
        any = any || f->FieldKind != fkData;
    if (!any)
        return;
    const TDataSetState saved = state_;
    const int savedCurrent = current_;
    state_ = dsCalcFields;
    try {
        for (int r = 0; r < int(rows_.size()); ++r) {
            current_ = r;
            OnCalcFields(this);
        }
    } catch (...) {
        state_ = saved;
        current_ = savedCurrent;
        throw;
    }
    state_ = saved;
    current_ = savedCurrent;
}
