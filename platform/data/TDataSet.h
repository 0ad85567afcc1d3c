#pragma once

#include "platform/data/TField.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TRowStore;
class TUpdateSQL;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// A dataset with the behaviour the module's code relies on: after Next past the last row
// Eof is true and the fields still hold the last row; field names match without regard to
// case; edits can be cached and applied later through an update object.
class TDataSet : public QObject {
    Q_OBJECT
public:
    using TDataSetNotify = std::function<void(TDataSet*)>;

    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // --- fields ---
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int i) const { return fields_[size_t(i)].get(); }
    TField* FindField(const QString& name) const;
    TField& FieldByName(const QString& name) const;  // throws EDatabaseError naming the field
    QStringList FieldNames() const;
    // A field that exists before the dataset opens (display settings, calculated fields);
    // data fields are bound to the column of the same name when the dataset opens.
    TField& DefineField(const QString& name, TFieldType type = ftUnknown, TFieldKind kind = fkData);

    // --- state and navigation ---
    bool Active() const { return state_ != dsInactive; }
    TDataSetState State() const { return state_; }
    void Open();
    void Close();
    void Refresh();  // re-opens and tries to keep the current position
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    int RecordCount() const { return int(rows_.size()); }
    int RecNo() const { return rows_.empty() ? 0 : current_ + 1; }  // 1-based
    void SetRecNo(int recNo);
    bool Locate(const QString& keyFields, const QVariant& keyValues, int options = 0);

    // --- editing ---
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit

    bool CachedUpdates = false;
    TUpdateSQL* UpdateObject = nullptr;
    // Table that generated update statements write; used when there is no update object.
    QString UpdateTableName;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;

    // --- events ---
    TDataSetNotify BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotify BeforeEdit, AfterEdit, BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotify BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotify BeforeScroll, AfterScroll, OnCalcFields;

    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // --- row access for fields, update objects and views ---
    QVariant CurrentValue(int fieldIndex) const;
    bool CurrentIsNull(int fieldIndex) const;  // without making the value
    // The current value when it is a text as read, without making a variant; false otherwise.
    bool CurrentText(int fieldIndex, QString& text) const;
    // The current value as a double when it is a number as read; false otherwise.
    bool CurrentNumber(int fieldIndex, double& number) const;
    // The current row while it is held packed as read (not changed, not in edit), with the store
    // that holds it, for a reader of many of its cells (the payment files); null otherwise. The
    // store has a cell for each field below its Columns().
    const uint8_t* CurrentPackedRow(const TRowStore*& store) const
    {
        if (state_ == dsEdit || state_ == dsInsert || current_ < 0 || current_ >= int(rows_.size()))
            return nullptr;
        const TRow& r = rows_[size_t(current_)];
        store = store_.get();
        return r.record ? nullptr : r.packed;
    }
    QVariant CurrentOldValue(int fieldIndex) const;
    void SetCurrentValue(int fieldIndex, const QVariant& v);
    QVariant RowValue(int row, int fieldIndex) const;
    int CurrentRow() const { return current_; }

signals:
    void DataChanged();         // the set of rows or their values changed
    void CurrentChanged(int row);

protected:
    struct TRecord {
        std::vector<QVariant> values;
        // The values as read, kept only once the row is changed; empty: the same as values.
        std::vector<QVariant> old;
        TUpdateStatus status = usUnmodified;
    };
    // A row as read is held packed in the dataset's row store; it becomes a record once it is
    // changed or a calculated field is set on it.
    struct TRow {
        const uint8_t* packed = nullptr;
        std::shared_ptr<TRecord> record;
    };
    struct TColumn {
        QString name;
        TFieldType type;
    };

    // Fills the columns and rows of a fresh open; packed rows point into the store it gives.
    virtual void InternalOpen(std::vector<TColumn>& columns, std::vector<TRow>& rows, std::unique_ptr<TRowStore>& store) = 0;
    // Writes one change to the database (immediately, or when cached updates are applied).
    virtual void InternalApply(TUpdateKind kind, const TRecord& record);

    void BuildFields(const std::vector<TColumn>& columns);
    void RunCalcFields();
    void Scrolled();
    void CheckActive() const;
    QString DisplayName() const;

private:
    QVariant Value(const TRow& row, size_t i) const;
    const uint8_t* CurrentPacked(int fieldIndex) const;  // the current row while it is packed and not in edit
    TUpdateStatus Status(const TRow& row) const { return row.record ? row.record->status : usUnmodified; }
    TRecord Copy(const TRow& row) const;
    TRecord& Record(TRow& row) const;  // the row as a record from now on
    void ApplyRecord(TUpdateKind kind, const TRecord& record);
    void GeneratedApply(TUpdateKind kind, const TRecord& record);
    void CheckBrowseState(const char* operation) const;

    std::vector<std::unique_ptr<TField>> fields_;
    mutable QHash<QString, int> fieldIndex_;  // by the exact name; a miss searches without case
    std::unique_ptr<TRowStore> store_;
    std::vector<TRow> rows_;
    std::vector<std::shared_ptr<TRecord>> deleted_;
    std::shared_ptr<TRecord> editBuffer_;
    TDataSetState state_ = dsInactive;
    int current_ = -1;
    int insertedAt_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    int controlsDisabled_ = 0;
};
