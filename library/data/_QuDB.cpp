#include "library/data/_QuDB.h"
#include "platform/rtl/Numbers.h"
#include <cmath>
#include <limits>

namespace qu {

namespace {

// The integer mirror of a float: truncated toward zero. Values beyond the integer range take the
// nearest end and NaN takes 0, so that reading a huge or undefined value never fails on a
// mirror that only binary controls use.
int TruncatedMirror(float V)
{
    if (std::isnan(V))
        return 0;
    if (V >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (V <= -2147483904.0f)
        return std::numeric_limits<int>::min();
    return Trunc(V);
}

} // namespace

TQuFieldDataLink::TQuFieldDataLink()
{
    OnDataChange = [this](TObject*) { DataChange(); };
}

TQuFieldDataLink::~TQuFieldDataLink()
{
    OnDataRead = nullptr;
    OnWriteError = nullptr;
    SetDataSource(nullptr);
}

void TQuFieldDataLink::UpdateKind()
{
    if (!Field()) {
        kind_ = lkNone;
        return;
    }
    switch (Field()->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
        kind_ = lkInteger;
        break;
    case ftFloat:
        kind_ = lkFloat;
        break;
    case ftBoolean:
        kind_ = lkBoolean;
        break;
    default:
        kind_ = lkNone;
        SetFieldName(QString());
        break;
    }
}

void TQuFieldDataLink::MirrorInteger(int V)
{
    intValue_ = V;
    floatValue_ = static_cast<float>(V);
    boolValue_ = V == 1;
}

void TQuFieldDataLink::MirrorFloat(float V)
{
    floatValue_ = V;
    intValue_ = TruncatedMirror(V);
    boolValue_ = intValue_ == 1;
}

void TQuFieldDataLink::MirrorBoolean(bool V)
{
    boolValue_ = V;
    intValue_ = V ? 1 : 0;
    floatValue_ = V ? 1.0f : 0.0f;
}

void TQuFieldDataLink::DataChange()
{
    if (!DataSource() || writing_ || !Field())
        return;
    ReadField(false);
}

void TQuFieldDataLink::ReadField(bool force)
{
    UpdateKind();
    switch (kind_) {
    case lkInteger: {
        const int v = Field()->AsInteger();
        if (v == intValue_ && !force)
            return;
        MirrorInteger(v);
        break;
    }
    case lkFloat: {
        // Compared with the stored 4-byte float: a value such as 29.3 never equals it.
        const double v = Field()->AsFloat();
        if (v == static_cast<double>(floatValue_) && !force)
            return;
        MirrorFloat(CheckedSingle(v));
        break;
    }
    case lkBoolean: {
        const bool v = Field()->AsBoolean();
        if (v == boolValue_ && !force)
            return;
        MirrorBoolean(v);
        break;
    }
    case lkNone:
        return;
    }
    if (OnDataRead)
        OnDataRead(this);
}

bool TQuFieldDataLink::SetFloatValue(float V)
{
    if (!CanModify() || Field()->IsIndexField() || V == floatValue_)
        return false;
    if (!GuardedEdit())
        return false;
    MirrorFloat(V);
    return WriteField();
}

bool TQuFieldDataLink::SetIntValue(int V)
{
    if (!Field() || Field()->IsIndexField() || V == intValue_)
        return false;
    if (!GuardedEdit())
        return false;
    MirrorInteger(V);
    return WriteField();
}

bool TQuFieldDataLink::SetBoolValue(bool V)
{
    if (!Field() || Field()->IsIndexField() || V == boolValue_)
        return false;
    if (!GuardedEdit())
        return false;
    MirrorBoolean(V);
    return WriteField();
}

bool TQuFieldDataLink::GuardedEdit()
{
    try {
        Edit();
        return true;
    } catch (const EDatabaseError& e) {
        WriteFailed(e.Message());
        return false;
    }
}

bool TQuFieldDataLink::WriteField()
{
    if (!DataSet() || !Field() || !DataSource() || DataSource()->State() == dsInactive || Field()->IsIndexField())
        return false;
    UpdateKind();
    bool result = false;
    writing_ = true;
    try {
        if (Edit()) {
            switch (kind_) {
            case lkInteger:
                Field()->SetAsInteger(intValue_);
                break;
            case lkFloat:
                Field()->SetAsFloat(floatValue_);
                break;
            case lkBoolean:
                Field()->SetAsBoolean(boolValue_);
                break;
            case lkNone:
                break;
            }
            result = kind_ != lkNone;
        }
        Modified();
        UpdateRecord();
    } catch (const EDatabaseError& e) {
        writing_ = false;
        WriteFailed(e.Message());
        return false;
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return result;
}

void TQuFieldDataLink::WriteFailed(const QString& message)
{
    // Stop writing, but never leave the control showing a value that was not stored.
    SetReadOnly(true);
    if (Field())
        ReadField(true);
    if (OnWriteError)
        OnWriteError(this, message);
}

} // namespace qu
