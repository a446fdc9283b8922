#include "platform/data/DB.h"
#include "platform/rtl/Numbers.h"
#include <QDateTime>
#include <cmath>
#include <limits>

namespace qu {

namespace {

bool IsIntegerKind(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint; }
bool IsFloatKind(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }
bool IsDateKind(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

bool IsIntegerVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsNumberVariant(const QVariant& v)
{
    return IsIntegerVariant(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

EConvertError NotA(const QString& what, const QVariant& v)
{
    return EConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(v.toString(), what));
}

double DateTimeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return DateTimeFromQDateTime(v.toDateTime());
    case QMetaType::QDate: return DateTimeFromQDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QTime: return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    default: return 0;
    }
}

bool IsDateVariant(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime;
}

double FloatOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (IsNumberVariant(v))
        return v.toDouble();
    if (IsDateVariant(v))
        return DateTimeOf(v);
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw NotA(QStringLiteral("floating point"), v);
    return d;
}

int64_t Int64Of(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (v.typeId() == QMetaType::ULongLong) {
        if (v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<int64_t>::max()))
            throw EConvertError(QStringLiteral("Value %1 is out of the integer range").arg(v.toString()));
        return static_cast<int64_t>(v.toULongLong());
    }
    if (IsIntegerVariant(v))
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || IsDateVariant(v))
        return Round64(FloatOf(v));
    bool ok = false;
    const QString s = v.toString().trimmed();
    const qlonglong i = s.toLongLong(&ok);
    if (ok)
        return i;
    const double d = s.toDouble(&ok);
    if (!ok)
        throw NotA(QStringLiteral("integer"), v);
    return Round64(d);
}

bool BoolOf(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (IsNumberVariant(v))
        return v.toDouble() != 0;
    const QString s = v.toString().trimmed().toLower();
    if (s == u"true" || s == u"t" || s == u"yes" || s == u"y" || s == u"1")
        return true;
    if (s.isEmpty() || s == u"false" || s == u"f" || s == u"no" || s == u"n" || s == u"0")
        return false;
    throw NotA(QStringLiteral("Boolean"), v);
}

QString StringOf(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

QVariant DateOf(TFieldType type, const QVariant& v)
{
    QDateTime dt;
    if (IsDateVariant(v) && v.typeId() != QMetaType::QTime) {
        dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    } else if (v.typeId() == QMetaType::QString) {
        dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(v.toString().trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
            const QTime t = QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
            else if (t.isValid())
                return type == ftTime ? QVariant(t) : QVariant(QDateTime(QDate(1899, 12, 30), t));
        }
        if (!dt.isValid())
            throw NotA(QStringLiteral("date and time"), v);
    } else if (v.typeId() == QMetaType::QTime) {
        dt = QDateTime(QDate(1899, 12, 30), v.toTime());
    } else {
        dt = DateTimeToQDateTime(static_cast<TDateTime>(CheckFinite(FloatOf(v))));
    }
    if (type == ftDate)
        return dt.date();
    if (type == ftTime)
        return dt.time();
    return dt;
}

} // namespace

QString FieldTypeName(TFieldType type)
{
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
