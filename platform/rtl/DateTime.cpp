/*
 * Converts between TDateTime values, calendar parts, Qt date-times and text. Decoding, validity
 * checks and formatting go through ToStamp, which rounds a value once into a day number and
 * milliseconds of the day, so date and time agree on a carry. The two civil helpers count days
 * from 1970, and kUnixEpochOffset shifts between that count and TDateTime's own. Now keeps its
 * local offset, and FormatDateTime its recent texts, in thread_local storage, so neither needs a
 * lock.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include <QDateTime>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qu {

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Day numbers of 1 January 0001 and 31 December 9999 counted from 30 December 1899.
constexpr int64_t kFirstDay = -693593;
constexpr int64_t kLastDay = 2958465;
// 30 December 1899 counted from 1 January 1970.
constexpr int64_t kUnixEpochOffset = -25569;

// Days since 1970-01-01 <-> proleptic Gregorian calendar (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // January and February count as months of the previous year, which puts the leap day at the
    // very end of a year that starts in March.
    y -= m <= 2;
    // C++ division truncates toward zero, so negative years are shifted first to land in the
    // 400-year era below.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March becomes month 0, and five months from March span 153 days. For 1 May, (153 * 2 + 2) /
    // 5 gives 61, the 31 + 30 days of March and April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Day 11017 becomes 730485, exactly five eras of 146097 days, so every
// remainder is 0 and the result is 1 March 2000.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The correction terms take out the leap days before dividing by 365. Without them the last
    // day of an era, 29 February, would be counted into a following year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be checked as 1 to 12, since it indexes the table directly; EncodeDate
// tests it before calling.
int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Day number and milliseconds of the day, rounded to the millisecond as the classic platform
// does (a carry goes into the day).
struct TStamp {
    int64_t Day;
    int64_t MSec;
};

TStamp ToStamp(TDateTime dateTime)
{
    CheckFinite(dateTime);
    // Bounds the value before it is multiplied and converted to an integer. The margin of a day on
    // each side is needed for the fraction: 18:00 on the first day is -693593.75, below kFirstDay.
    if (dateTime < kFirstDay - 1 || dateTime > kLastDay + 1)
        throw EConvertError(QStringLiteral("Invalid date: %1").arg(dateTime));
    const int64_t total = Round64(static_cast<long double>(dateTime) * kMSecsPerDay);
    // Division truncates toward zero and the remainder is taken from the absolute value, so the
    // fraction counts forward on negative days too: -1.25 gives day -1 at 06:00, not day -2 at
    // 18:00.
    TStamp s{total / kMSecsPerDay, std::llabs(total) % kMSecsPerDay};
    // Checked again after rounding, because the last fraction of a millisecond of 31 December 9999
    // carries into day 2958466.
    if (s.Day < kFirstDay || s.Day > kLastDay)
        throw EConvertError(QStringLiteral("Invalid date: %1").arg(dateTime));
    return s;
}

// Appends a non-negative number with at least minDigits digits (texts are built often: no
// temporary strings).
void AppendNumber(QString& out, int value, int minDigits)
{
    char digits[12];
    int n = 0;
    // Digits come out lowest first and are written back in reverse. The loop runs at least once,
    // so 0 still yields a digit.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 12);
    for (int k = n; k < minDigits; ++k)
        out.append(QLatin1Char('0'));
    while (n > 0)
        out.append(QLatin1Char(digits[--n]));
}

char16_t AsciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}

} // namespace

// The local clock is read often (every new minimum or maximum of a control), and asking Qt for
// the local time costs microseconds. The UTC clock is cheap; the local offset is asked once per
// quarter of an hour of UTC, as offsets change only on quarter-hour boundaries.
TDateTime Now()
{
    using namespace std::chrono;
    constexpr int64_t kWindowMs = 15 * 60 * 1000;
    thread_local int64_t windowStart = std::numeric_limits<int64_t>::min();
    thread_local int64_t offsetMs = 0;
    const int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The double modulo rounds down to the window start for times before 1970 as well, where a
    // plain % would be negative.
    const int64_t window = utcMs - ((utcMs % kWindowMs) + kWindowMs) % kWindowMs;
    // The initial windowStart is no multiple of the window length, so the first call on each
    // thread always fetches the offset.
    if (window != windowStart) {
        offsetMs = int64_t(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc()) * 1000;
        windowStart = window;
    }
    const int64_t localMs = utcMs + offsetMs;
    // Rounds down rather than toward zero, keeping msOfDay between 0 and 86399999: -1 ms is day -1
    // with 86399999 ms.
    const int64_t days = localMs >= 0 ? localMs / kMSecsPerDay : -((-localMs + kMSecsPerDay - 1) / kMSecsPerDay);
    const int64_t msOfDay = localMs - days * kMSecsPerDay;
    return static_cast<TDateTime>(days - kUnixEpochOffset) + static_cast<TDateTime>(msOfDay) / kMSecsPerDay;
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw EConvertError(QStringLiteral("Invalid date: %1-%2-%3").arg(year).arg(month).arg(day));
    return static_cast<TDateTime>(DaysFromCivil(year, month, day) - kUnixEpochOffset);
}

// Gives only the fraction of a day, from 0 up to but not including 1: 18:00 is 0.75. Second 60 is
// refused.
TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid time: %1:%2:%3.%4").arg(hour).arg(minute).arg(second).arg(msec));
    const int64_t ms = ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    return static_cast<TDateTime>(ms) / kMSecsPerDay;
}

void DecodeDate(TDateTime dateTime, int& year, int& month, int& day)
{
    CivilFromDays(ToStamp(dateTime).Day + kUnixEpochOffset, year, month, day);
}

// Runs the same conversion as the decoders, so its answer cannot drift from what they accept.
bool IsValidDateTime(TDateTime dateTime)
{
    try {
        ToStamp(dateTime);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void DecodeTime(TDateTime dateTime, int& hour, int& minute, int& second, int& msec)
{
    const int64_t ms = ToStamp(dateTime).MSec;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime DateTimeFromQDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const TDateTime date = EncodeDate(d.year(), d.month(), d.day());
    const TDateTime time = static_cast<TDateTime>(local.time().msecsSinceStartOfDay()) / kMSecsPerDay;
    // Before the epoch the time is subtracted, matching ToStamp: 06:00 on day -1 is -1.25. An
    // invalid QDateTime has year 0 and has already raised EConvertError in EncodeDate.
    return date < 0 ? date - time : date + time;
}

QDateTime DateTimeToQDateTime(TDateTime dateTime)
{
    int y, m, d, h, n, s, ms;
    DecodeDate(dateTime, y, m, d);
    DecodeTime(dateTime, h, n, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
}

QString FormatDateTime(const QString& format, TDateTime dateTime)
{
    return FormatDateTime(format, dateTime, FormatSettings());
}

namespace {

QString FormatStamp(const QString& format, TDateTime dateTime, const TFormatSettings& settings);

// The last few texts made, so that a text asked for again (the same time stamp in every hint)
// costs a comparison instead of a formatting.
struct TDateTextMemo {
    struct TEntry {
        TDateTime DateTime = 0;
        QString Format;
        QChar DateSeparator, TimeSeparator;
        QString Text;
        // Keeps an unfilled entry from matching a request for value 0 with an empty format.
        bool Used = false;
    };
    std::array<TEntry, 4> Entries;
    size_t Next = 0;

    // The key holds every setting that FormatStamp reads; a further setting used there must be
    // added here, or stale texts would be returned. The pointer leads into Entries and holds only
    // until Add overwrites that entry.
    const QString* Find(const QString& format, TDateTime dateTime, const TFormatSettings& settings) const
    {
        for (const TEntry& e : Entries)
            if (e.Used && e.DateTime == dateTime && e.DateSeparator == settings.DateSeparator
                && e.TimeSeparator == settings.TimeSeparator && e.Format == format)
                return &e.Text;
        return nullptr;
    }
    void Add(const QString& format, TDateTime dateTime, const TFormatSettings& settings, const QString& text)
    {
        Entries[Next] = {dateTime, format, settings.DateSeparator, settings.TimeSeparator, text, true};
        // Entries are replaced in turn, the oldest first, regardless of how often they are found.
        Next = (Next + 1) % Entries.size();
    }
};

} // namespace

QString FormatDateTime(const QString& format, TDateTime dateTime, const TFormatSettings& settings)
{
    thread_local TDateTextMemo memo;
    if (const QString* known = memo.Find(format, dateTime, settings))
        return *known;
    // A value out of range throws here, before Add, so failures are never remembered.
    QString text = FormatStamp(format, dateTime, settings);
    memo.Add(format, dateTime, settings, text);
    return text;
}

namespace {

QString FormatStamp(const QString& format, TDateTime dateTime, const TFormatSettings& settings)
{
    const TStamp stamp = ToStamp(dateTime);
    int year, month, day;
    CivilFromDays(stamp.Day + kUnixEpochOffset, year, month, day);
    const int hour = static_cast<int>(stamp.MSec / 3600000);
    const int minute = static_cast<int>(stamp.MSec / 60000 % 60);
    const int second = static_cast<int>(stamp.MSec / 1000 % 60);
    const int msec = static_cast<int>(stamp.MSec % 1000);

    QString out;
    out.reserve(format.size() + 8);
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        // Quoted text ends at the same kind of quote, so one kind can enclose the other. An
        // unclosed quote takes the rest of the format.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && format[j] != c)
                ++j;
            out.append(QStringView(format).mid(i + 1, j - i - 1));
            i = j < n ? j + 1 : n;
            continue;
        }
        const char16_t lower = AsciiLower(c);
        qsizetype run = 1;
        // A run ignores ASCII case, so "Dd" counts as "dd".
        while (i + run < n && AsciiLower(format[i + run]) == lower)
            ++run;
        // Longer runs add no digits: "ddd" writes the same as "dd".
        const int width = run >= 2 ? 2 : 1;
        switch (lower) {
        case 'd': AppendNumber(out, day, width); break;
        case 'm': AppendNumber(out, month, width); break;
        case 'y':
            // 2005 gives "05" for one or two letters and "2005" for three or more.
            if (run <= 2)
                AppendNumber(out, year % 100, 2);
            else
                AppendNumber(out, year, 4);
            break;
        // Hours run from 0 to 23; minutes have their own letter n, as m is the month even after an
        // hour.
        case 'h': AppendNumber(out, hour, width); break;
        case 'n': AppendNumber(out, minute, width); break;
        case 's': AppendNumber(out, second, width); break;
        case 'z': AppendNumber(out, msec, run >= 2 ? 3 : 1); break;
        case '/':
            for (qsizetype k = 0; k < run; ++k)
                out.append(settings.DateSeparator);
            break;
        case ':':
            for (qsizetype k = 0; k < run; ++k)
                out.append(settings.TimeSeparator);
            break;
        // Copied from the format itself, not from the lowered character, so the original case
        // survives.
        default: out.append(QStringView(format).mid(i, run)); break;
        }
        i += run;
    }
    return out;
}

} // namespace

QString DateToStr(TDateTime dateTime) { return FormatDateTime(FormatSettings().ShortDateFormat, dateTime); }
QString TimeToStr(TDateTime dateTime) { return FormatDateTime(FormatSettings().LongTimeFormat, dateTime); }

} // namespace qu
