/*
 * Converts QVariants between the forms that drivers, fields and grids use, choosing by the
 * variant's stored type, by the field's type, or by both. FloatOf, Int64Of, BoolOf and DateOf are
 * strict: text they cannot read raises the error built by NotA. NormalisedValue and GridText are
 * lenient and never throw an error of their own; the first hands back a value it cannot convert,
 * the second falls back on QVariant's defaults. The functions share no state, so they can be
 * called in any order.
 */
#include "platform/data/FieldValues.h"
#include "platform/rtl/Numbers.h"
#include <QDateTime>
#include <cmath>
#include <limits>

namespace qu {

namespace {

// Returns the error for the caller to throw. Both texts go to one arg() call, which fills the
// places in a single pass, so a "%2" inside the user's value is not replaced.
EConvertError NotA(const QString& what, const QVariant& v)
{
    return EConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(v.toString(), what));
}

// Whole days plus the fraction of a day. A time alone is just the fraction: 06:00 is 21600000 ms
// of 86400000, giving 0.25. FloatOf calls this after IsDateVariant, so the default is not reached
// from there.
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

} // namespace

bool IsIntegerKind(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint; }
bool IsFloatKind(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }
bool IsDateKind(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }
bool IsNumberKind(TFieldType t) { return IsIntegerKind(t) || IsFloatKind(t); }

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

double FloatOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // Numbers are taken directly; the text parsing below would only add a detour through
    // toString().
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
    // Must come before the general integer case: toLongLong() would turn an unsigned value above
    // the int64_t maximum into a negative number, where this raises.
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
    // Whole numbers are parsed as integers first because a double is exact only up to 2^53:
    // "9007199254740993" would come back as 9007199254740992. Text such as "2.6" fails here and
    // goes through the double and Round64 below.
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
    // Empty text counts as False, whereas FloatOf and Int64Of raise on it.
    if (s.isEmpty() || s == u"false" || s == u"f" || s == u"no" || s == u"n" || s == u"0")
        return false;
    throw NotA(QStringLiteral("Boolean"), v);
}

QString StringOf(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return BooleanText(v.toBool());
    case QMetaType::Double: case QMetaType::Float: return FloatText(v.toDouble());
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

// Builds a full date-time from whatever comes in, then cuts it to what the type holds. Dates get
// midnight, times get the day 1899-12-30, and anything that is neither a date, a time nor a
// QString is read by FloatOf as a day number. Null is not handled apart: it would be read as day
// number 0, so callers test for it first, as TField::Converted does.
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
            // Text with a time alone, such as "14:30", is no valid date-time; ftTime takes the
            // time as it is, and ftDateTime gets it on 1899-12-30.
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


// Unlike the strict conversions, this hands an unreadable value back unchanged, so reading a row
// does not fail on one odd value; the error comes when a getter such as AsInteger converts it.
QVariant NormalisedValue(const QVariant& value, TFieldType type)
{
    if (value.isNull())
        return QVariant();
    if (IsIntegerKind(type)) {
        if (IsIntegerVariant(value))
            return QVariant(value.toLongLong());
        bool ok = false;
        // A double goes through its text, so only whole numbers become integers: 3.0 reads "3" and
        // converts, while 3.5 fails to parse and stays a double, keeping its fraction.
        const qlonglong i = value.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(i) : value;
    }
    if (IsFloatKind(type)) {
        if (IsNumberVariant(value))
            return QVariant(value.toDouble());
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    if (type == ftBoolean) {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (IsNumberVariant(value))
            return QVariant(value.toDouble() != 0);
        // Only the spellings a driver stores for a Boolean; other words stay as the user wrote them.
        const QString s = value.toString().trimmed().toLower();
        if (s == u"true" || s == u"t" || s == u"1")
            return QVariant(true);
        if (s == u"false" || s == u"f" || s == u"0")
            return QVariant(false);
        return value;
    }
    if (type == ftDateTime && value.typeId() == QMetaType::QString) {
        QDateTime dt = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return dt.isValid() ? QVariant(dt) : value;
    }
    if (type == ftDate && value.typeId() == QMetaType::QString) {
        // The first ten characters are the date, so "2024-03-05 00:00:00" is read as 2024-03-05.
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : value;
    }
    if (type == ftTime && value.typeId() == QMetaType::QString) {
        const QTime t = QTime::fromString(value.toString(), Qt::ISODateWithMs);
        return t.isValid() ? QVariant(t) : value;
    }
    return value;
}

QString GridText(TFieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (type == ftBoolean)
        return BooleanText(value.toBool());
    if (IsFloatKind(type))
        return FloatText(value.toDouble());
    return value.toString();
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3, not
// 0.30000000000000004.
QString FloatText(double value) { return QString::number(value, 'g', 15); }

QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace qu
