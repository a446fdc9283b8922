/*
 * Gives typed access to one field of a dataset's record. Getters fetch the value from the dataset
 * through Value() at every call and convert it with the FieldValues functions, so no value is
 * cached here. Setters wrap their argument in a QVariant and pass it to the dataset through
 * SetValue. Converted brings a value into the form the field's type holds, with range checks and
 * rounding.
 */
#include "platform/data/DB.h"
#include "platform/data/FieldValues.h"
#include "platform/rtl/Numbers.h"
#include <QDateTime>
#include <cmath>
#include <limits>

namespace qu {

QString FieldTypeName(TFieldType type)
{
    // Indexed by the enumerator's number, so the order must follow TFieldType; a type added there
    // needs its name at the same position here.
    static const char* const names[] = {"Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float",
                                        "Currency", "BCD", "Date", "Time", "DateTime", "Largeint", "Blob", "Memo"};
    return QString::fromLatin1(names[type]);
}

TField::TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, bool indexField)
    : dataSet_(dataSet), index_(index), name_(name), type_(type), indexField_(indexField)
{
}

bool TField::CanModify() const { return !readOnly_ && dataSet_->CanModify(); }

QVariant TField::Value() const { return dataSet_->FieldValue(index_); }

void TField::SetValue(const QVariant& value) { dataSet_->SetFieldValue(this, value); }

bool TField::IsNull() const { return Value().isNull(); }

int TField::AsInteger() const
{
    // Read at 64 bits first, so that 3000000000 raises the error below instead of wrapping to a
    // negative int.
    const int64_t v = Int64Of(Value());
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EConvertError(QStringLiteral("Value %1 of field '%2' does not fit an Integer").arg(v).arg(name_));
    return static_cast<int>(v);
}

int64_t TField::AsLargeInt() const { return Int64Of(Value()); }

void TField::SetAsInteger(int value) { SetValue(QVariant(static_cast<qlonglong>(value))); }

double TField::AsFloat() const { return FloatOf(Value()); }

void TField::SetAsFloat(double value) { SetValue(QVariant(value)); }

bool TField::AsBoolean() const { return BoolOf(Value()); }

void TField::SetAsBoolean(bool value) { SetValue(QVariant(value)); }

QString TField::AsString() const
{
    const QVariant v = Value();
    // A Boolean field may still hold a word such as "yes", which NormalisedValue leaves alone;
    // BoolOf makes it read "True".
    if (type_ == ftBoolean && !v.isNull())
        return StringOf(QVariant(BoolOf(v)));
    return StringOf(v);
}

void TField::SetAsString(const QString& value) { SetValue(QVariant(value)); }

void TField::SetAsDateTime(TDateTime value) { SetValue(QVariant(static_cast<double>(value))); }

QVariant TField::Converted(const QVariant& value) const
{
    if (value.isNull())
        return QVariant();
    if (IsIntegerKind(type_)) {
        const int64_t v = Int64Of(value);
        // The limits start as those of ftInteger and change for the other kinds: 40000 fits ftWord
        // but raises for ftSmallint.
        int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        if (type_ == ftSmallint)
            lo = -32768, hi = 32767;
        else if (type_ == ftWord)
            lo = 0, hi = 65535;
        else if (type_ == ftLargeint)
            lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
        if (v < lo || v > hi)
            throw EDatabaseError(QStringLiteral("Value %1 is out of range for field '%2' (%3 to %4)")
                                     .arg(v).arg(name_).arg(lo).arg(hi));
        return QVariant(static_cast<qlonglong>(v));
    }
    if (IsFloatKind(type_)) {
        double d = static_cast<double>(CheckFinite(FloatOf(value)));
        // Currency keeps four decimals: 1.23456 scales to 12345.6, rounds to 12346 and is held as
        // 1.2346.
        if (type_ == ftCurrency)
            d = std::round(d * 10000.0) / 10000.0;
        return QVariant(d);
    }
    if (type_ == ftBoolean)
        return QVariant(BoolOf(value));
    if (type_ == ftString || type_ == ftMemo)
        return QVariant(StringOf(value));
    if (IsDateKind(type_))
        return DateOf(type_, value);
    return value;
}

} // namespace qu
