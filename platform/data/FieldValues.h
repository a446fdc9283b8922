#pragma once
// How the data layer turns values into one another: what a driver answers into a field's kind,
// a field's value into a number, a Boolean or a text, and a value into the text a grid shows.
// The table, the fields and the grid all convert through here.
#include "platform/data/DB.h"
#include <QString>
#include <QVariant>
#include <cstdint>

namespace qu {

bool IsIntegerKind(TFieldType t);
bool IsFloatKind(TFieldType t);
bool IsDateKind(TFieldType t);
// The integer and float kinds.
bool IsNumberKind(TFieldType t);

bool IsIntegerVariant(const QVariant& v);
// An integer, a double or a float.
bool IsNumberVariant(const QVariant& v);

// A value as a number, a Boolean or a text: null reads as 0, False or "". A value the kind
// cannot read raises EConvertError.
double FloatOf(const QVariant& v);
int64_t Int64Of(const QVariant& v);
bool BoolOf(const QVariant& v);
QString StringOf(const QVariant& v);
// A value as a date, time or date and time field holds it.
QVariant DateOf(TFieldType type, const QVariant& v);

// What a driver answered, in the form a field of the kind holds, where that is lossless (SQLite
// answers what was stored, whatever the declared type); anything else stays as stored for the
// field's own conversions.
QVariant NormalisedValue(const QVariant& value, TFieldType type);

// The text a grid shows for a value of a field of the kind; never raises.
QString GridText(TFieldType type, const QVariant& value);
// The texts of a float and of a Boolean wherever the data layer shows them.
QString FloatText(double value);
QString BooleanText(bool value);

} // namespace qu
