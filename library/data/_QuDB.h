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

// A write that the database refused, or a stored value the control cannot show; Message is its
// text.
using TDataErrorEvent = std::function<void(TObject* Sender, const QString& Message)>;

// Reading never fails: a value the control cannot hold (text or a blob where a number belongs,
// NaN, a number beyond the control's float or integer) is shown clamped, or as NULL shows (0),
// and reported once through OnDataError; it is never written back by itself.
//
// Writing: integer fields of every width and numeric, float and text fields take the control's
// value; Boolean fields its checked state. A float goes to the field as the decimal the control
// shows at its resolution (29.3, not the nearest 4-byte float). A write the database refuses blocks further writes
// of this link, and the control shows the stored value again; the block ends with the next move
// to another record, a Refresh, a Post or a Cancel of the dataset.
class TQuFieldDataLink : public TFieldDataLink {
    Q_OBJECT
public:
    TQuFieldDataLink();
    // Leaves the data source while the derived part still exists.
    ~TQuFieldDataLink() override;

    TQuLinkKind Kind() const { return kind_; }
    bool Writing() const { return writing_; }
    // The control is taking a value read from the field: what it changes now is not written.
    bool Reading() const { return reading_; }
    float FloatValue() const { return floatValue_; }
    int IntValue() const { return intValue_; }
    bool BoolValue() const { return boolValue_; }
    // The owning analog control's start value; writes nothing.
    void InitFloatValue(float V) { floatValue_ = V; }

    // Classifies the field. A field of a kind no control can show stays bound by name
    // (FieldName never changes here), takes no values and is reported once.
    void UpdateKind();
    // Bound to a field and active, so the control follows the field.
    bool Bound() const { return Active() && Field() && kind_ != lkNone; }
    // A value from the control would be written: bound, not read-only, not blocked by a failed
    // write, the field modifiable and not a key.
    bool CanWrite() const;
    bool WriteBlocked() const { return writeBlocked_; }
    // Take a new value from the control and write it to the field; the answer tells whether a
    // value was assigned. The record is not posted: the dataset's own rules do that.
    // decimals: the places the control shows (its resolution); -1 for the shortest decimal.
    bool SetFloatValue(float V, int decimals = -1);
    bool SetIntValue(int V);
    bool SetBoolValue(bool V);
    bool WriteField();

    // The decimal places of V written as the shortest fixed-point decimal that reads back as V
    // (0.1 has 1, 0.25 has 2), at most 9.
    static int DecimalsOf(float V);

    // Runs body while the control takes the value read from the field.
    template <typename Body>
    void AsRead(Body&& body)
    {
        const bool was = reading_;
        reading_ = true;
        try {
            body();
        } catch (...) {
            reading_ = was;
            throw;
        }
        reading_ = was;
    }

    // Fired after the mirrors took a new value read from the field; Sender is the link.
    TNotifyEvent OnDataRead;
    // Fired after a refused write (the control shows the stored value again) and once for a
    // stored value the control cannot show.
    TDataErrorEvent OnDataError;

protected:
    // The data-change handler: reads the field into the mirrors when it differs from them.
    void DataChange();
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;

private:
    // Mirrors from an integer, a float and a Boolean.
    void MirrorInteger(int V);
    void MirrorFloat(float V);
    void MirrorBoolean(bool V);
    // Reads the field into the mirrors; fires OnDataRead when they changed or when forced.
    void ReadField(bool force);
    // Reports a problem with the stored value once; an empty text says the value is fine.
    void ReportReadProblem(const QString& problem);
    // Starts an edit; a database error blocks writing (answer false).
    bool GuardedEdit();
    void WriteFailed(const QString& message, bool editStartedHere);

    bool writing_ = false;
    bool reading_ = false;
    bool writeBlocked_ = false;
    TQuLinkKind kind_ = lkNone;
    int decimals_ = -1;
    float floatValue_ = 0;
    int intValue_ = 0;
    bool boolValue_ = false;
    QString lastProblem_;
};

} // namespace qu
