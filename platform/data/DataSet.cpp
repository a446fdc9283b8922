/*
 * Keeps one current record in memory and drives it through opening, browsing, editing and closing,
 * while the Internal calls do the actual reading and storing. Operations such as First and Refresh
 * settle a pending edit through CheckBrowseMode, fire the Before handler, do the work, then send a
 * DataEvent to the attached sources and fire the After handler. record_ holds the values shown,
 * original_ the values they are compared with or rolled back to, and held_ tells which values have
 * really been read.
 */
#include "platform/data/DB.h"
#include <algorithm>

namespace qu {

TDataSet::TDataSet(TComponent* AOwner) : QObject(nullptr), TComponent(AOwner) {}

TDataSet::~TDataSet()
{
    Destroying();
}

// --- Opening and closing -------------------------------------------------------------------------

void TDataSet::SetActive(bool value)
{
    // While the component is loading, the value is only remembered; Loaded() then opens the
    // dataset once TComponent::Loaded() has run.
    if (IsLoading()) {
        streamedActive_ = value;
        return;
    }
    if (value == Active())
        return;
    if (value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    if (streamedActive_) {
        streamedActive_ = false;
        SetActive(true);
    }
}

void TDataSet::DoOpen()
{
    Fire(BeforeOpen);
    fields_.clear();
    try {
        // record_ and held_ are sized from fields_ only after InternalOpen, so the fields have to
        // be in place when it returns. If it or InternalFirst throws, InternalClose still runs and
        // must cope with a half-finished open; state_ has not changed by then.
        InternalOpen();
        record_.assign(fields_.size(), QVariant());
        held_.assign(fields_.size(), true);
        empty_ = !InternalFirst();
    } catch (...) {
        InternalClose();
        fields_.clear();
        record_.clear();
        held_.clear();
        throw;
    }
    original_ = record_;
    bof_ = true;
    eof_ = empty_;
    modified_ = false;
    recNo_ = empty_ ? 0 : 1;
    recordCount_ = empty_ ? 0 : -1;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Fire(AfterOpen);
}

void TDataSet::DoClose()
{
    CheckBrowseMode();
    Fire(BeforeClose);
    // The state changes before the fields go: SetState reaches the active field links, whose
    // UpdateField drops the field_ pointer. Clearing fields_ first would leave those links holding
    // destroyed TField objects during the event.
    SetState(dsInactive);
    InternalClose();
    fields_.clear();
    record_.clear();
    original_.clear();
    held_.clear();
    empty_ = bof_ = eof_ = true;
    Fire(AfterClose);
}

// --- Navigation ----------------------------------------------------------------------------------

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    empty_ = !InternalFirst();
    bof_ = true;
    eof_ = empty_;
    recNo_ = empty_ ? 0 : 1;
    DataEvent(deDataSetChange);
    Fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    empty_ = !InternalLast();
    eof_ = true;
    bof_ = empty_;
    // The position of the last record is not known without counting, so -1 leaves it to RecNo() to
    // ask InternalRecNo() on demand.
    recNo_ = empty_ ? 0 : -1;
    DataEvent(deDataSetChange);
    Fire(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    if (distance == 0)
        return 0;
    CheckBrowseMode();
    Fire(BeforeScroll);
    // moved is signed and may fall short of distance, which is how an end is detected. With
    // distance 5 and moved 3, bof_ becomes false, eof_ becomes true and a recNo_ of 1 becomes 4;
    // with -5 and -2, eof_ becomes false and bof_ true. An unknown recNo_ of -1 is left alone.
    const int moved = empty_ ? 0 : InternalMoveBy(distance);
    if (distance > 0) {
        if (moved > 0)
            bof_ = false;
        eof_ = moved < distance;
    } else {
        if (moved < 0)
            eof_ = false;
        bof_ = moved > distance;
    }
    if (recNo_ > 0)
        recNo_ += moved;
    if (moved != 0)
        Scrolled(moved);
    Fire(AfterScroll);
    return moved;
}

void TDataSet::Scrolled(int distance)
{
    // The distance is readable only while the event runs; TDataLink::DataEvent picks it up through
    // ScrollDistance() and passes it to DataSetScrolled.
    scrollDistance_ = distance;
    DataEvent(deDataSetScroll);
    scrollDistance_ = 0;
}

int TDataSet::RecNo() const
{
    if (!Active() || empty_)
        return 0;
    if (state_ == dsInsert)
        return -1;
    if (recNo_ < 0)
        recNo_ = InternalRecNo();
    return recNo_;
}

int TDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    if (recordCount_ < 0)
        recordCount_ = InternalRecordCount();
    return recordCount_;
}

void TDataSet::ForgetCounts() const
{
    recNo_ = -1;
    recordCount_ = -1;
}

// --- Editing -------------------------------------------------------------------------------------

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (empty_) {
        Insert();
        return;
    }
    if (!CanModify())
        throw EDatabaseError(ReadOnlyReason());
    Fire(BeforeEdit);
    try {
        InternalEdit();
    } catch (const ERecordChanged&) {
        // The record may show the stored values now: tell the links before the error goes on.
        original_ = record_;
        DataEvent(deRecordChange);
        throw;
    }
    // The snapshot follows InternalEdit, so Cancel() goes back to whatever record_ holds after
    // that call, not to what was shown before it.
    original_ = record_;
    modified_ = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Fire(AfterEdit);
}

void TDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        throw EDatabaseError(ReadOnlyReason());
    Fire(BeforeInsert);
    beforeInsert_ = record_;
    heldBeforeInsert_ = held_;
    emptyBeforeInsert_ = empty_;
    record_.assign(fields_.size(), QVariant());
    // The blank values count as read; otherwise FieldValue would try to fetch them for a record
    // that is not stored yet.
    held_.assign(fields_.size(), true);
    original_ = record_;
    modified_ = false;
    SetState(dsInsert);
    // Fired once the state is dsInsert, so a handler can assign starting values without
    // CheckEditMode refusing them.
    Fire(OnNewRecord);
    DataEvent(deDataSetChange);
    Fire(AfterInsert);
}

void TDataSet::Append()
{
    // Records are ordered by key, so where the new one goes is decided when it is posted.
    Insert();
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    UpdateRecord();
    Fire(BeforePost);
    const bool inserting = state_ == dsInsert;
    try {
        // An exception other than ERecordChanged passes straight through and leaves the dataset in
        // its editing state, so the record can still be corrected or cancelled.
        InternalPost(inserting);
    } catch (const ERecordChanged&) {
        // Another user changed or deleted the record since it was shown: the change is refused
        // and the stored record is shown, so nothing the user has not seen is overwritten.
        ShowStoredAfterConflict();
        throw;
    }
    if (inserting)
        ForgetCounts();
    empty_ = false;
    bof_ = eof_ = false;
    modified_ = false;
    original_ = record_;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Fire(AfterPost);
}

void TDataSet::ShowStoredAfterConflict()
{
    modified_ = false;
    SetState(dsBrowse);
    RereadView();
}

void TDataSet::RereadView()
{
    empty_ = !InternalRefresh();
    ForgetCounts();
    original_ = record_;
    if (empty_)
        bof_ = eof_ = true;
    DataEvent(deDataSetChange);
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    Fire(BeforeCancel);
    if (state_ == dsInsert) {
        record_ = beforeInsert_;
        held_ = heldBeforeInsert_;
        empty_ = emptyBeforeInsert_;
    } else {
        // held_ needs no rollback here: FetchField puts a value read during the edit into
        // original_ as well, so it survives this copy.
        record_ = original_;
    }
    original_ = record_;
    modified_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Fire(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (empty_)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify())
        throw EDatabaseError(ReadOnlyReason());
    Fire(BeforeDelete);
    // No CheckBrowseMode comes before this, so changes pending in dsEdit are dropped with the
    // record instead of being posted first. The result tells whether a record remains to be shown.
    empty_ = !InternalDelete();
    ForgetCounts();
    original_ = record_;
    modified_ = false;
    bof_ = eof_ = empty_;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    Fire(AfterDelete);
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeRefresh);
    RereadView();
    Fire(AfterRefresh);
}

bool TDataSet::ExternalChange()
{
    if (state_ != dsBrowse)
        return false;
    Refresh();
    return true;
}

void TDataSet::CheckBrowseMode()
{
    if (!Active())
        return;
    DataEvent(deCheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert) {
        // UpdateRecord must precede the test, because input still waiting in a link sets modified_
        // only when it is written through SetFieldValue. A changed record is then posted and an
        // unchanged one cancelled, so an untouched insert disappears.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord()
{
    if (state_ == dsEdit || state_ == dsInsert)
        DataEvent(deUpdateRecord);
}

// --- Fields and the record -----------------------------------------------------------------------

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name))
        return f;
    const QString owner = Name().isEmpty() ? QStringLiteral("the dataset") : Name();
    throw EFieldNotFound(QStringLiteral("%1: Field '%2' not found").arg(owner, name));
}

void TDataSet::AddField(const QString& name, TFieldType type, bool indexField)
{
    // The new field's index is the count before it is added, so the third field gets 2; the same
    // index addresses record_, original_ and held_.
    fields_.push_back(std::make_unique<TField>(this, FieldCount(), name, type, indexField));
}

const QVariant& TDataSet::FieldValue(int index) const
{
    static const QVariant null;
    // During an insert into an empty dataset empty_ is still true, yet the new record's values
    // must be readable, hence the state test. The returned reference points into record_ and holds
    // only until that vector is replaced.
    if (index < 0 || static_cast<size_t>(index) >= record_.size() || (empty_ && state_ != dsInsert))
        return null;
    // A value left unread is read now; the dataset is never const itself, only this view of it.
    if (!held_[static_cast<size_t>(index)])
        const_cast<TDataSet*>(this)->FetchField(index);
    return record_[static_cast<size_t>(index)];
}

void TDataSet::UseField(TField* field)
{
    if (Active() && field && field->DataSet() == this)
        InternalUseField(field->Index());
}

QVariant TDataSet::InternalFetchField(int index)
{
    throw EDatabaseError(QStringLiteral("Field '%1' was not read").arg(Fields(index)->FieldName()));
}

void TDataSet::FetchField(int index)
{
    const size_t i = static_cast<size_t>(index);
    InternalUseField(index);
    // The value is read into a local first: if the read throws, held_ stays false and a later
    // access tries again.
    const QVariant value = InternalFetchField(index);
    record_[i] = value;
    // The value joins what the user has seen: a write checks it like the others.
    if (i < original_.size())
        original_[i] = value;
    held_[i] = true;
}

void TDataSet::SetFieldValue(TField* field, const QVariant& value)
{
    CheckEditMode();
    if (!field->CanModify())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    // A column is written only after it was read, so the write is checked against its stored value.
    if (!held_[static_cast<size_t>(field->Index())])
        FetchField(field->Index());
    record_[static_cast<size_t>(field->Index())] = field->Converted(value);
    modified_ = true;
    DataEvent(deFieldChange, field);
}

void TDataSet::SetRecord(std::vector<QVariant> values, std::vector<bool> held)
{
    values.resize(fields_.size());
    // An empty held means that each value was read, while a short one is padded with false. With
    // four fields and a held of {true, true}, fields 2 and 3 are fetched when FieldValue first
    // needs them.
    if (held.empty())
        held.assign(fields_.size(), true);
    held.resize(fields_.size(), false);
    record_ = std::move(values);
    held_ = std::move(held);
}

// --- Notification --------------------------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* source)
{
    sources_.Add(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    sources_.Remove(source);
}

void TDataSet::DataEvent(TDataEvent event, TField* field)
{
    sources_.Notify([&](TDataSource* source) { source->DataEvent(event, field); });
}

void TDataSet::SetState(TDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    DataEvent(deUpdateState);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckEditMode() const
{
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

} // namespace qu
