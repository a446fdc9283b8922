/*
 * Carries events from a dataset to its links, and carries edit requests and pending input back. An
 * event enters at TDataSource::DataEvent, which calls the source's own handlers and passes it on;
 * TDataLink::DataEvent then turns it into calls such as RecordChanged or UpdateRecord.
 * TFieldDataLink narrows this to one named field and calls handlers of its own. deUpdateState is
 * the event that switches links active or editing, and an inactive link ignores the others.
 */
#include "platform/data/DB.h"
#include <algorithm>

namespace qu {

// --- TDataSource ---------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : QObject(nullptr), TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    Destroying();
    SetDataSet(nullptr);
    // Each call removes the link from links_, so the loop runs over a snapshot.
    for (TDataLink* link : links_.Snapshot())
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* value)
{
    if (value == dataSet_)
        return;
    if (dataSet_) {
        dataSet_->RemoveDataSource(this);
        RemoveFreeNotification(dataSet_);
    }
    dataSet_ = value;
    if (dataSet_) {
        dataSet_->AddDataSource(this);
        // Asks to be told when the dataset goes away, so Notification can clear dataSet_ before it
        // dangles.
        FreeNotification(dataSet_);
    }
    DataEvent(deUpdateState, nullptr);
}

void TDataSource::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    DataEvent(deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const
{
    return enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit()
{
    if (autoEdit_ && State() == dsBrowse)
        dataSet_->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* dataSet) const
{
    return dataSet && dataSet_ == dataSet;
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && dataSet_ && AComponent == static_cast<TComponent*>(dataSet_))
        SetDataSet(nullptr);
}

void TDataSource::DataEvent(TDataEvent event, TField* field)
{
    // State events pass even when the source is disabled, since that is how links learn that
    // State() has become dsInactive. OnStateChange fires only when the state differs from
    // lastState_, but links are told each time and compare for themselves.
    if (event == deUpdateState) {
        const TDataSetState state = State();
        if (state != lastState_) {
            lastState_ = state;
            if (OnStateChange)
                OnStateChange(this);
        }
        NotifyLinks(event, field);
        return;
    }
    if (!enabled_)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, event == deFieldChange ? field : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
    NotifyLinks(event, field);
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field)
{
    links_.Notify([&](TDataLink* link) { link->DataEvent(event, field); });
}

void TDataSource::AddLink(TDataLink* link)
{
    links_.Add(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.Remove(link);
}

// --- TDataLink -----------------------------------------------------------------------------------

TDataLink::~TDataLink()
{
    // Calling SetDataSource(nullptr) here would run UpdateState after the derived part is gone,
    // when its overrides are no longer reached; the link is just taken off the list.
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* value)
{
    if (value == dataSource_)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = value;
    if (dataSource_)
        dataSource_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const
{
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    readOnly_ = value;
    UpdateState();
}

bool TDataLink::Edit()
{
    if (!readOnly_ && dataSource_)
        dataSource_->Edit();
    // The dataset's SetState sends deUpdateState before Edit returns, so editing_ already shows
    // whether the request succeeded.
    return editing_;
}

void TDataLink::UpdateRecord()
{
    // Writing a field sends deFieldChange back to this link; the flag makes DataEvent skip it, so
    // the link does not reload in the middle of its own write. It is cleared on an exception too,
    // or later record changes would be skipped.
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState()
{
    const bool active = dataSource_ && dataSource_->State() != dsInactive;
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    // Read again after ActiveChanged, whose handlers may have changed the state. A read-only link
    // reports no editing even in dsEdit.
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    const bool editing = active_ && !readOnly_ && (state == dsEdit || state == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field)
{
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!active_)
        return;
    switch (event) {
    case deFieldChange:
        if (!updating_)
            RecordChanged(field);
        break;
    case deRecordChange:
        if (!updating_)
            RecordChanged(nullptr);
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(DataSet() ? DataSet()->ScrollDistance() : 0);
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    default:
        break;
    }
}

// --- TFieldDataLink ------------------------------------------------------------------------------

TFieldDataLink::TFieldDataLink() = default;

TFieldDataLink::~TFieldDataLink()
{
    // Leave the source while the link is still whole; the handlers may belong to objects that
    // are going away with it, so they hear nothing of this.
    OnDataChange = nullptr;
    OnEditingChange = nullptr;
    OnUpdateData = nullptr;
    OnActiveChange = nullptr;
    SetDataSource(nullptr);
}

void TFieldDataLink::SetFieldName(const QString& value)
{
    if (value == fieldName_)
        return;
    fieldName_ = value;
    UpdateField();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && field_ && field_->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::Reset()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(this);
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange(this);
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // A null field stands for the whole record; a change to another field does not concern this
    // link.
    if (field && field != field_)
        return;
    if (OnDataChange)
        OnDataChange(this);
    modified_ = false;
}

void TFieldDataLink::UpdateData()
{
    if (!modified_)
        return;
    if (OnUpdateData)
        OnUpdateData(this);
    // Cleared only after the handler returns, so input it fails to write stays marked for the next
    // attempt.
    modified_ = false;
}

void TFieldDataLink::UpdateField()
{
    TField* field = nullptr;
    if (Active() && !fieldName_.isEmpty()) {
        field = DataSet()->FindField(fieldName_);
        if (!field) {
            // The old pointer goes before the raise, so the link is not left bound to a field of
            // the earlier name.
            field_ = nullptr;
            DataSet()->FieldByName(fieldName_); // raises, naming the field
        }
    }
    // The bound field is read with every record, whatever the dataset leaves out otherwise.
    if (field)
        DataSet()->UseField(field);
    if (field == field_)
        return;
    field_ = field;
    // Called though editing_ is unchanged, because the answer of CanModify() depends on the field
    // now bound.
    EditingChanged();
    RecordChanged(nullptr);
}

} // namespace qu
