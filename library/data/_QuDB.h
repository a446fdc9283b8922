#pragma once
// The library's field data link: binds one control to one field and keeps the last value read
// from or written to it in three mirrored forms (float, integer, Boolean).
#include "platform/data/DB.h"
#include <QObject>
#include <functional>

namespace qu {

// The value kind of the bound field. The order matters: binary controls treat the first two
// alike.
enum TQuLinkKind : int { lkInteger, lkFloat, lkBoolean, lkNone };

// A write that the database refused; Message is its text.
using TDataErrorEvent = std::function<void(TObject* Sender, const QString& Message)>;

class TQuFieldDataLink : public TFieldDataLink {
    Q_OBJECT
public:
    TQuFieldDataLink();
    // Leaves the data source while the derived part still exists.
    ~TQuFieldDataLink() override;

    TQuLinkKind Kind() const { return kind_; }
    bool Writing() const { return writing_; }
    float FloatValue() const { return floatValue_; }
    int IntValue() const { return intValue_; }
    bool BoolValue() const { return boolValue_; }
    // The owning analog control's start value; writes nothing.
    void InitFloatValue(float V) { floatValue_ = V; }

    // Classifies the field; a field of any other kind is unbound (FieldName becomes empty).
    void UpdateKind();
    // Take a new value from the control and write it to the field; the answer tells whether a
    // value was assigned. The record is not posted: the dataset's own rules do that.
    bool SetFloatValue(float V);
    bool SetIntValue(int V);
    bool SetBoolValue(bool V);
    bool WriteField();

    // Fired after the mirrors took a new value read from the field; Sender is the link.
    TNotifyEvent OnDataRead;
    // Fired after a database error during a write turned the link read-only and the control was
    // shown the field's stored value again.
    TDataErrorEvent OnWriteError;

protected:
    // The data-change handler: reads the field into the mirrors when it differs from them.
    void DataChange();

private:
    // Mirrors from an integer, a float and a Boolean.
    void MirrorInteger(int V);
    void MirrorFloat(float V);
    void MirrorBoolean(bool V);
    // Reads the field into the mirrors; fires OnDataRead when they changed or when forced.
    void ReadField(bool force);
    // Starts an edit; a database error turns the link read-only (answer false).
    bool GuardedEdit();
    void WriteFailed(const QString& message);

    bool writing_ = false;
    TQuLinkKind kind_ = lkNone;
    float floatValue_ = 0;
    int intValue_ = 0;
    bool boolValue_ = false;
};

} // namespace qu
