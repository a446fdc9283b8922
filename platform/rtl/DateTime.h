#pragma once
#include "platform/rtl/FormatFloat.h"
#include <QString>

class QDateTime;

namespace qu {

// Days since 30 December 1899; the fraction is the time of day. A negative value counts days
// before that date, its fraction (taken positive) still being the time of day.
using TDateTime = double;

// The current local date and time.
TDateTime Now();

// Built from and split into calendar parts. Years run from 1 to 9999; anything outside that
// range (or an impossible date or time) raises EConvertError; NaN and infinities EInvalidOp.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime dateTime, int& year, int& month, int& day);
void DecodeTime(TDateTime dateTime, int& hour, int& minute, int& second, int& msec);

// Whether the date functions handle dateTime: a finite value from 1 January 0001 to the end of
// 31 December 9999.
bool IsValidDateTime(TDateTime dateTime);

// Conversions to and from Qt's local date-time.
TDateTime DateTimeFromQDateTime(const QDateTime& dateTime);
QDateTime DateTimeToQDateTime(TDateTime dateTime);

// Writes dateTime with the format letters of TFormatSettings (d, dd, m, mm, yy, yyyy, h, hh,
// n, nn, s, ss, z, zzz; "/" and ":" give the settings' separators; quoted text is copied; any
// other character is copied).
QString FormatDateTime(const QString& format, TDateTime dateTime);
QString FormatDateTime(const QString& format, TDateTime dateTime, const TFormatSettings& settings);

// The short date text and the long time text of the format settings.
QString DateToStr(TDateTime dateTime);
QString TimeToStr(TDateTime dateTime);

} // namespace qu
