#pragma once
// Datasets, fields, data sources and data links: the data-access side of the platform. A dataset
// holds one current record at a time; data sources pass its events to the data links of the
// controls bound to it. TTable (Table.h) is the concrete dataset over QtSql.
#include "platform/components/Classes.h"
#include "platform/data/Observers.h"
#include "platform/rtl/DateTime.h"
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace qu {

class TDataSet;
class TDataSource;
class TDataLink;

// --- Errors --------------------------------------------------------------------------------------

// Every error of a database or of a dataset's rules. Errors from the driver carry its text.
class EDatabaseError : public Exception { public: using Exception::Exception; };
// The database file or the table does not exist (the message names it).
class ETableNotFound : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
// A field name the dataset does not have (the message names it).
class EFieldNotFound : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
// Another connection holds a lock that did not go away within the short busy wait.
class EDatabaseLocked : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
// A unique, not-null, check or foreign-key rule refused the write.
class EConstraintViolation : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
// The connection to the server broke.
class EConnectionLost : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
// The record was changed or deleted by another connection since it was read.
class ERecordChanged : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };

// --- Fields --------------------------------------------------------------------------------------

enum TFieldType : int {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftLargeint, ftBlob, ftMemo
};

QString FieldTypeName(TFieldType type);

// One column of the current record. Fields belong to their dataset and live while it is open.
// Reading converts what the record holds (null reads as 0, 0.0, False, ""); writing needs the
// dataset in edit or insert state and converts to the field's kind, refusing values the kind
// cannot hold (EConvertError, EInvalidOp for NaN and infinities, EDatabaseError out of range).
class TField {
public:
    TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, bool indexField);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Index() const { return index_; }
    // A column of the table's primary key.
    bool IsIndexField() const { return indexField_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // Not read-only and the dataset can be modified.
    bool CanModify() const;

    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    int AsInteger() const;
    void SetAsInteger(int value);
    // The whole 64-bit range of the integer kinds.
    int64_t AsLargeInt() const;
    double AsFloat() const;
    void SetAsFloat(double value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QString AsString() const;
    void SetAsString(const QString& value);
    TDateTime AsDateTime() const { return AsFloat(); }
    void SetAsDateTime(TDateTime value);
    // The text a grid shows.
    QString DisplayText() const { return AsString(); }

    // The field's canonical form of value (what the record will hold); raises as the setters do.
    QVariant Converted(const QVariant& value) const;

private:
    TDataSet* dataSet_;
    int index_;
    QString name_;
    TFieldType type_;
    bool indexField_;
    bool readOnly_ = false;
};

// --- Datasets ------------------------------------------------------------------------------------

enum TDataSetState : int { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a dataset tells its data sources and links.
enum TDataEvent : int {
    deFieldChange,     // one field of the current record was assigned (info: the field)
    deRecordChange,    // the current record's values changed (re-read, cancelled)
    deDataSetChange,   // the whole view changed (opened, refreshed, posted, deleted)
    deDataSetScroll,   // another record became current
    deLayoutChange,    // the fields changed
    deUpdateRecord,    // links write their pending edits into the record now
    deUpdateState,     // State changed
    deCheckBrowseMode  // the dataset is about to leave edit state
};

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// The navigation, editing and notification rules of a dataset. The storage behind it comes from
// a derived class through the Internal hooks; the current record's values live here.
//
// Moving to another record, refreshing or closing while in edit or insert state first posts the
// record when a field was assigned (otherwise cancels). A failed Post raises and leaves the
// dataset in edit state with the values the user gave, ready for another Post or a Cancel; a
// failed Close leaves it open in that state too. Writes compare with the record as it was shown:
// when another user changed or deleted it since, Edit and Post raise ERecordChanged, nothing is
// written, and the dataset shows the stored record in browse state.
class TDataSet : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    explicit TDataSet(TComponent* AOwner = nullptr);
    ~TDataSet() override;

    bool Active() const { return state_ != dsInactive; }
    // While the component is loading, opening waits for Loaded.
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }
    void Loaded() override;

    // --- Navigation -------------------------------------------------------------------------
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to Distance records; returns how far it moved. Hitting an end sets Eof or Bof.
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return empty_; }
    // 1-based position of the current record (0 when empty); counted lazily.
    int RecNo() const;
    // Counted lazily and kept until the table changes.
    int RecordCount() const;

    // --- Editing ----------------------------------------------------------------------------
    // Enters edit state after checking that the stored record is still the one shown
    // (ERecordChanged, showing the stored one, when not); on an empty dataset it inserts.
    void Edit();
    void Insert();
    void Append();
    // Writes the record in one transaction; raises and stays in edit state when that fails.
    void Post();
    void Cancel();
    void Delete();
    // Re-reads the view, keeping the current record (by key) when it still exists.
    void Refresh();
    // Posts or cancels a pending edit.
    void CheckBrowseMode();
    // Lets every link write its pending edits into the record.
    void UpdateRecord();
    // A field of the record was assigned since Edit or Insert.
    bool Modified() const { return modified_; }
    // Records moved by the scroll being announced (negative: towards the first).
    int ScrollDistance() const { return scrollDistance_; }
    virtual bool CanModify() const { return Active(); }
    // The message of an edit refused because the dataset cannot be modified.
    virtual QString ReadOnlyReason() const { return QStringLiteral("Cannot modify a read-only dataset"); }

    // --- Fields -----------------------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    // Raises EFieldNotFound naming the field; FindField answers null instead. Case-insensitive.
    TField* FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;
    // The field's values are wanted with every record read from now on. A dataset may leave
    // fields nobody uses unread (TTable: wide text and blob columns); data links and grids
    // call this for the fields they show. Reading a field that the current record left out
    // reads it then, so a value is never answered as NULL for want of reading it.
    void UseField(TField* field);

    // The records at the positions offset .. offset+count-1 counted from the current one (0),
    // in order, without moving; at most 1000. Rows that would lie before the first record are
    // missing at the start of the answer, rows after the last at its end, so ask for the rows
    // before the current one and for the current one and after separately. The current row shows
    // the edit in progress. Grids read their visible rows with it.
    virtual std::vector<std::vector<QVariant>> PeekRecords(int offset, int count) const = 0;

    // --- Events -----------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord;

    // --- Used by fields and data sources ----------------------------------------------------
    const QVariant& FieldValue(int index) const;
    void SetFieldValue(TField* field, const QVariant& value);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

protected:
    // --- Storage hooks of a concrete dataset ------------------------------------------------
    // Connects and describes the columns through AddField; then the dataset calls InternalFirst.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Read a record into the buffer (SetRecord); return false when there is none.
    virtual bool InternalFirst() = 0;
    virtual bool InternalLast() = 0;
    // Moves up to distance records from the current one and returns how far it moved.
    virtual int InternalMoveBy(int distance) = 0;
    // Checks the stored record against Record(); raises ERecordChanged when it is gone, or after
    // showing it (SetRecord) when it differs.
    virtual void InternalEdit() = 0;
    // Writes Record() where the stored row still equals OriginalRecord() (the values shown when
    // the edit began; ERecordChanged otherwise) and reads it back.
    virtual void InternalPost(bool inserting) = 0;
    // Deletes the current record and reads the next one (or the last); false when none is left.
    virtual bool InternalDelete() = 0;
    // Re-reads the view around the current key; returns false when the table is empty.
    virtual bool InternalRefresh() = 0;
    virtual int InternalRecordCount() const = 0;
    // 1-based position of the current record.
    virtual int InternalRecNo() const = 0;

    void AddField(const QString& name, TFieldType type, bool indexField);
    // The field is wanted with every record read from now on (see UseField).
    virtual void InternalUseField(int /*index*/) {}
    // The stored value of a field that the current record left unread, read now.
    virtual QVariant InternalFetchField(int index);
    // The current record's values, in field order; held tells which of them were read (empty:
    // all). An unread value is read when it is asked for.
    void SetRecord(std::vector<QVariant> values, std::vector<bool> held = {});
    const std::vector<QVariant>& Record() const { return record_; }
    // Per field: the current record holds its value (it was read or set).
    const std::vector<bool>& Held() const { return held_; }
    const std::vector<QVariant>& OriginalRecord() const { return original_; }
    // Tells every data source and link.
    void DataEvent(TDataEvent event, TField* field = nullptr);
    // The row counts and positions known so far no longer hold.
    void ForgetCounts() const;
    // Notification of the derived dataset that other connections changed the table: refreshes
    // when browsing, otherwise answers false (try again later).
    bool ExternalChange();

    const QObject* PersistentObject() const override { return this; }

private:
    void CheckActive() const;
    void CheckEditMode() const;
    void DoOpen();
    void DoClose();
    void Fire(const TDataSetNotifyEvent& event) { if (event) event(this); }
    void SetState(TDataSetState state);
    void Scrolled(int distance);
    void ShowStoredAfterConflict();
    // Reads the view around the current record again and tells the links.
    void RereadView();
    // Reads a field that the current record left out, into the record and its original.
    void FetchField(int index);

    std::vector<std::unique_ptr<TField>> fields_;
    TObserverList<TDataSource> sources_;
    std::vector<QVariant> record_;
    std::vector<QVariant> original_;
    std::vector<QVariant> beforeInsert_;
    std::vector<bool> held_;
    std::vector<bool> heldBeforeInsert_;
    TDataSetState state_ = dsInactive;
    bool bof_ = true;
    bool eof_ = true;
    bool empty_ = true;
    bool modified_ = false;
    bool streamedActive_ = false;
    bool emptyBeforeInsert_ = false;
    mutable int recNo_ = -1;      // -1: not known
    int scrollDistance_ = 0;
    mutable int recordCount_ = -1;
};

// --- Data sources and links ----------------------------------------------------------------------

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// Connects data links (controls) to a dataset.
class TDataSource : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(qu::TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE SetAutoEdit STORED true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled STORED true)

public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* value);
    // Links may put the dataset into edit state by themselves (on by default).
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool value) { autoEdit_ = value; }
    // A disabled source tells its links that it is inactive.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    Q_INVOKABLE bool IsAutoEditStored() const { return !autoEdit_; }
    Q_INVOKABLE bool IsEnabledStored() const { return !enabled_; }
    // The dataset's state; inactive without dataset or while disabled.
    TDataSetState State() const;
    // Puts a browsing dataset into edit state when AutoEdit allows it.
    void Edit();
    bool IsLinkedTo(const TDataSet* dataSet) const;

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    // --- Used by datasets and links ---------------------------------------------------------
    void DataEvent(TDataEvent event, TField* field);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    const QObject* PersistentObject() const override { return this; }

private:
    void NotifyLinks(TDataEvent event, TField* field);

    TDataSet* dataSet_ = nullptr;
    TObserverList<TDataLink> links_;
    TDataSetState lastState_ = dsInactive;
    bool autoEdit_ = true;
    bool enabled_ = true;
};

// A control's connection to a data source. Derived links react through the virtual hooks.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* value);
    // Set by a control whose data source must not change while it loads.
    bool DataSourceFixed() const { return dataSourceFixed_; }
    void SetDataSourceFixed(bool value) { dataSourceFixed_ = value; }
    TDataSet* DataSet() const;
    // The source is enabled and its dataset open.
    bool Active() const { return active_; }
    // Active, not ReadOnly, and the dataset in edit or insert state.
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Asks the data source to put the dataset into edit state; answers Editing.
    virtual bool Edit();
    // Runs UpdateData (the link writes its pending edit into the record).
    void UpdateRecord();

    // Called by the data source.
    void DataEvent(TDataEvent event, TField* field);

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    // Field null: the whole record.
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void UpdateData() {}

private:
    void UpdateState();

    TDataSource* dataSource_ = nullptr;
    bool dataSourceFixed_ = false;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
};

// Binds one control to one field of the current record.
class TFieldDataLink : public QObject, public TDataLink {
    Q_OBJECT
public:
    TFieldDataLink();
    ~TFieldDataLink() override;

    const QString& FieldName() const { return fieldName_; }
    // Rebinds at once when active (EFieldNotFound for a name the dataset does not have).
    void SetFieldName(const QString& value);
    TField* Field() const { return field_; }
    // The control that owns the link.
    TComponent* Control() const { return control_; }
    void SetControl(TComponent* value) { control_ = value; }
    // Not ReadOnly, a field is bound and it can be modified.
    bool CanModify() const;
    bool Edit() override;
    // The control changed its value; UpdateData will fire OnUpdateData.
    void Modified() { modified_ = true; }
    // Reads the record again (fires OnDataChange) and forgets the pending change.
    void Reset();

    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    void UpdateField();

    QString fieldName_;
    TField* field_ = nullptr;
    TComponent* control_ = nullptr;
    bool modified_ = false;
};

} // namespace qu
