#pragma once
#include <QChar>
#include <QString>

namespace qu {

// How numbers, dates and times are written. One process-wide record (FormatSettings()) with fixed
// defaults, so texts are the same on every machine; callers may pass a record of their own.
// Date and time formats use the classic letters: d, dd, m, mm, yy, yyyy for the date; h, hh,
// n, nn (minutes), s, ss, z, zzz for the time; "/" and ":" stand for the two separators.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
};

// The process-wide settings (GUI thread only).
TFormatSettings& FormatSettings();

// Formats Value with a number picture:
//   0   a digit that is always written        #   a digit written only when significant
//   .   the decimal separator                 ,   anywhere: thousands separators are wanted
//   E+ E- e+ e-  scientific notation; the zeros after the sign give the minimum number of
//       exponent digits; "+" writes the exponent's sign always, "-" only when negative
//   "..." or '...'  text copied as it stands; any other character is copied too
// Up to three sections separated by ";": positive; negative; zero. The negative section is
// written without a sign; an empty or missing section falls back to the first one. A value that
// rounds to zero in its section takes the zero section. Decimal digits round half away from zero
// after the value is taken to 15 significant digits. An empty picture, or a fixed-point picture
// for a value of 1e18 or more, gives the general form (FloatToStr). NaN and infinities are
// written as NAN, INF and -INF.
QString FormatFloat(const QString& format, long double value);
QString FormatFloat(const QString& format, long double value, const TFormatSettings& settings);

// The general form with 15 significant digits: fixed-point when the value has at most 15
// integer digits and is at least 0.00001, otherwise scientific ("1.5E20", "1E-7").
QString FloatToStr(long double value);
QString FloatToStr(long double value, const TFormatSettings& settings);

} // namespace qu
