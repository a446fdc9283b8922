#pragma once
// The library's field data link, which binds one control to one field and keeps the last value
// read from or written to it, and the binding that connects the link to the control's properties.
#include "platform/data/DB.h"
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

namespace qu {

// The value kind of the bound field. The order matters: binary controls treat the first two
// alike.
enum TQuLinkKind : int { lkInteger, lkFloat, lkBoolean, lkNone };

// A write that the database refused, or a stored value the control cannot show; Message is its
// text.
using TDataErrorEvent = std::function<void(TObject* Sender, const QString& Message)>;

// One value as a link exchanges it with a field and a control: an integer, a 4-byte float or a
// Boolean, readable in every form. A float's integer form is truncated toward zero (beyond the
// range it takes the nearest end, NaN gives 0); an integer or a float is True when its integer
// form is 1; a Boolean is 1 or 0.
class TQuLinkValue {
public:
    TQuLinkValue() = default;
    static TQuLinkValue Float(float V) { return TQuLinkValue(lkFloat, V); }
    static TQuLinkValue Integer(int V) { return TQuLinkValue(lkInteger, V); }
    static TQuLinkValue Boolean(bool V) { return TQuLinkValue(lkBoolean, V ? 1 : 0); }
    // A control property's value: a Boolean, an integer, or else a float.
    static TQuLinkValue Of(const QVariant& property);

    TQuLinkKind Kind() const { return kind_; }
    float AsFloat() const;
    int AsInt() const;
    bool AsBool() const;
    // The form a control property of this type takes.
    QVariant As(QMetaType type) const;
    // Other equals this value in this value's own form.
    bool Same(const TQuLinkValue& other) const;

private:
    TQuLinkValue(TQuLinkKind kind, double number) : kind_(kind), number_(number) {}

    TQuLinkKind kind_ = lkFloat;
    double number_ = 0; // the integer, the float or 1 and 0
};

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
    // The last value read from or written to the field, in its forms.
    const TQuLinkValue& Value() const { return value_; }
    float FloatValue() const { return value_.AsFloat(); }
    int IntValue() const { return value_.AsInt(); }
    bool BoolValue() const { return value_.AsBool(); }
    // The owning control's start value; writes nothing.
    void InitValue(const TQuLinkValue& V) { value_ = V; }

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
    // value was assigned. A value equal to the last one in its own form writes nothing. The
    // record is not posted: the dataset's own rules do that.
    // decimals: the places the control shows (its resolution); -1 for the shortest decimal.
    bool SetValue(const TQuLinkValue& V, int decimals = -1);
    bool SetFloatValue(float V, int decimals = -1) { return SetValue(TQuLinkValue::Float(V), decimals); }
    bool SetIntValue(int V) { return SetValue(TQuLinkValue::Integer(V)); }
    bool SetBoolValue(bool V) { return SetValue(TQuLinkValue::Boolean(V)); }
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

    // Fired after the link took a new value read from the field; Sender is the link.
    TNotifyEvent OnDataRead;
    // Fired after a refused write (the control shows the stored value again) and once for a
    // stored value the control cannot show.
    TDataErrorEvent OnDataError;

protected:
    // The data-change handler: reads the field when it differs from the last value.
    void DataChange();
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;

private:
    friend class TQuReadScope;

    // Reads the field; fires OnDataRead when its value changed or when forced.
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
    TQuLinkValue value_;
    QString lastProblem_;
};

// Marks links as taking a read value while it lives; a link freed meanwhile is left alone.
class TQuReadScope {
public:
    explicit TQuReadScope(const std::vector<TQuFieldDataLink*>& links);
    ~TQuReadScope();
    TQuReadScope(const TQuReadScope&) = delete;
    TQuReadScope& operator=(const TQuReadScope&) = delete;

private:
    std::vector<std::pair<QPointer<TQuFieldDataLink>, bool>> links_;
};

// Binds a control to its link through the control's properties, the way Qt's own data mappers
// bind a widget: a value read from the field is written to the control's USER property (as a
// read: what the control changes then is not written back), and the control's change signal
// writes its value to the field, or shows the stored value again when the link cannot write.
//
// Binary controls show a Boolean field in their USER property (Checked) and a number in their
// status word, and announce every change through the word's signal: Checked is one bit of it.
// Their group partners follow the word of a member that shows a read value; while they do, their
// own links take it as a read too, so nothing they follow is written.
class TQuFieldBinding : public QObject {
    Q_OBJECT
public:
    // wordProperty: the status word of a binary control; null for the others.
    TQuFieldBinding(QObject* control, TQuFieldDataLink* link, const char* wordProperty = nullptr);

    // The places the control shows; floats are written at them. Unset: the shortest decimal.
    std::function<int()> Decimals;

    // Shows the link's value in the control, as a read.
    void Show();

private Q_SLOTS:
    void ControlChanged();

private:
    // The property that shows the bound field's kind.
    QMetaProperty ValueProperty() const;
    // This link and those of the group partners that follow this control's word.
    std::vector<TQuFieldDataLink*> FollowingLinks() const;

    QObject* control_;
    TQuFieldDataLink* link_;
    QMetaProperty user_;
    QMetaProperty word_;
};

} // namespace qu
