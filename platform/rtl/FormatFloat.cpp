#include "platform/rtl/FormatFloat.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace qu {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

namespace {

constexpr int kSignificantDigits = 15;

// A finite value as decimal digits: |value| = 0.d1 d2 d3 ... x 10^Exponent. No leading or
// trailing zeros; zero has no digits.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
    bool IsZero() const { return Digits.empty(); }
};

void TrimTrailingZeros(TDecimal& d)
{
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
}

// |value| to 15 significant digits. Parsing the scientific text of the C library keeps this
// exact; std::to_chars is used when a double holds the value exactly (fast), printf otherwise.
TDecimal ToDecimal(long double value)
{
    TDecimal d;
    if (value == 0)
        return d;
    const long double magnitude = std::fabs(value);
    std::array<char, 64> buffer{};
    const char* end = nullptr;
    // The double path only when the double holds the value exactly: below DBL_MIN (subnormal
    // doubles) or with more bits than a double has, it would lose digits.
    const bool fitsDouble = magnitude <= std::numeric_limits<double>::max()
                            && magnitude >= std::numeric_limits<double>::min()
                            && static_cast<long double>(static_cast<double>(magnitude)) == magnitude;
    if (fitsDouble) {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(magnitude),
                               std::chars_format::scientific, kSignificantDigits - 1);
        end = r.ptr;
    } else {
        const int n = std::snprintf(buffer.data(), buffer.size(), "%.*Le", kSignificantDigits - 1,
                                    magnitude);
        end = buffer.data() + std::clamp(n, 0, static_cast<int>(buffer.size()) - 1);
    }
    // "d.dddddddddddddde+XX"
    const char* p = buffer.data();
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.Digits.push_back(*p);
    int exponent10 = 0;
    if (p < end) {
        ++p;
        std::from_chars(p + (*p == '+' ? 1 : 0), end, exponent10);
    }
    d.Exponent = exponent10 + 1;
    while (!d.Digits.empty() && d.Digits.front() == '0') { // only for odd library output
        d.Digits.erase(d.Digits.begin());
        --d.Exponent;
    }
    TrimTrailingZeros(d);
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero (may carry into a new digit or
// round everything away).
void RoundToDigits(TDecimal& d, int keep)
{
    if (keep >= static_cast<int>(d.Digits.size()))
        return;
    if (keep < 0) {
        d.Digits.clear();
        return;
    }
    const bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9')
            d.Digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.Digits[static_cast<size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    TrimTrailingZeros(d);
}

char DigitAt(const TDecimal& d, long long index)
{
    return index >= 0 && index < static_cast<long long>(d.Digits.size())
               ? d.Digits[static_cast<size_t>(index)]
               : '0';
}

bool IsQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }
bool IsDigitPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Index just past the quoted text that starts at `i` (an unclosed quote runs to `end`).
qsizetype SkipQuoted(const QString& f, qsizetype i, qsizetype end)
{
    const QChar quote = f[i];
    ++i;
    while (i < end && f[i] != quote)
        ++i;
    return i < end ? i + 1 : end;
}

bool IsExponentMarker(const QString& f, qsizetype i, qsizetype end)
{
    return (f[i] == QLatin1Char('E') || f[i] == QLatin1Char('e')) && i + 1 < end
           && (f[i + 1] == QLatin1Char('+') || f[i + 1] == QLatin1Char('-'));
}

struct TSection {
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool Empty() const { return Begin == End; }
};

// Up to three sections, split at ";" outside quotes. Text after a third ";" is ignored.
std::array<TSection, 3> SplitSections(const QString& f, int& count)
{
    std::array<TSection, 3> sections{};
    count = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = f.size();
    while (i < n && count < 3) {
        if (IsQuote(f[i])) {
            i = SkipQuoted(f, i, n);
        } else if (f[i] == QLatin1Char(';')) {
            sections[static_cast<size_t>(count++)] = {start, i};
            start = ++i;
        } else {
            ++i;
        }
    }
    if (count < 3)
        sections[static_cast<size_t>(count++)] = {start, n};
    return sections;
}

// What a section asks for; counted in one pass over its text.
struct TPicture {
    int IntPlaces = 0;        // digit placeholders before the decimal separator
    int DecPlaces = 0;        // digit placeholders after it
    int FirstIntZero = -1;    // first integer placeholder that is a "0" (leading zeros from here)
    int LastDecZero = -1;     // last decimal placeholder that is a "0" (trailing zeros up to here)
    bool HasPoint = false;
    bool Thousands = false;
    bool Scientific = false;
    int ExponentDigits = 0;
};

TPicture Analyse(const QString& f, TSection s)
{
    TPicture p;
    qsizetype i = s.Begin;
    while (i < s.End) {
        const QChar c = f[i];
        if (IsQuote(c)) {
            i = SkipQuoted(f, i, s.End);
            continue;
        }
        if (IsDigitPlaceholder(c)) {
            const bool zero = c == QLatin1Char('0');
            if (p.HasPoint) {
                if (zero)
                    p.LastDecZero = p.DecPlaces;
                ++p.DecPlaces;
            } else {
                if (zero && p.FirstIntZero < 0)
                    p.FirstIntZero = p.IntPlaces;
                ++p.IntPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            p.HasPoint = true;
        } else if (c == QLatin1Char(',')) {
            p.Thousands = true;
        } else if (IsExponentMarker(f, i, s.End)) {
            p.Scientific = true;
            i += 2;
            while (i < s.End && f[i] == QLatin1Char('0')) {
                ++p.ExponentDigits;
                ++i;
            }
            break; // what follows the exponent is copied as text
        }
        ++i;
    }
    return p;
}

// Writes one section for a value already rounded to the section's digits.
class TPictureWriter {
public:
    TPictureWriter(const QString& f, TSection s, const TPicture& p, const TDecimal& d,
                   const TFormatSettings& settings, QString& out)
        : f_(f), s_(s), p_(p), settings_(settings), out_(out)
    {
        if (p.Scientific) {
            exponent_ = d.IsZero() ? 0 : d.Exponent - p.IntPlaces;
            // Mantissa digits: the first IntPlaces digits are the integer part.
            for (int k = 0; k < p.IntPlaces; ++k)
                intDigits_.push_back(DigitAt(d, k));
            for (int k = 0; k < p.DecPlaces; ++k)
                decDigits_.push_back(DigitAt(d, p.IntPlaces + k));
            if (d.IsZero())
                intDigits_.clear();
        } else {
            for (long long k = 0; k < d.Exponent; ++k)
                intDigits_.push_back(DigitAt(d, k));
            for (int k = 0; k < p.DecPlaces; ++k)
                decDigits_.push_back(DigitAt(d, static_cast<long long>(d.Exponent) + k));
        }
        while (!intDigits_.empty() && intDigits_.front() == '0')
            intDigits_.erase(intDigits_.begin());
        int lastNonZero = -1;
        for (int k = 0; k < static_cast<int>(decDigits_.size()); ++k)
            if (decDigits_[static_cast<size_t>(k)] != '0')
                lastNonZero = k;
        decShown_ = std::max(p.LastDecZero, lastNonZero) + 1;
    }

    void Write()
    {
        qsizetype i = s_.Begin;
        bool afterPoint = false;
        int intIndex = 0;
        int decIndex = 0;
        while (i < s_.End) {
            const QChar c = f_[i];
            if (IsQuote(c)) {
                const qsizetype next = SkipQuoted(f_, i, s_.End);
                const bool closed = next - 1 > i && f_[next - 1] == c;
                out_.append(QStringView(f_).mid(i + 1, next - i - 1 - (closed ? 1 : 0)));
                i = next;
                continue;
            }
            if (IsDigitPlaceholder(c)) {
                if (afterPoint) {
                    if (decIndex < decShown_)
                        out_.append(QLatin1Char(decDigits_[static_cast<size_t>(decIndex)]));
                    ++decIndex;
                } else {
                    WriteIntegerPlace(intIndex++);
                }
            } else if (c == QLatin1Char('.')) {
                if (!afterPoint) {
                    afterPoint = true;
                    if (p_.IntPlaces == 0)
                        WriteLeadingDigits(0);
                    if (decShown_ > 0)
                        out_.append(settings_.DecimalSeparator);
                }
            } else if (c == QLatin1Char(',')) {
                // only asks for thousands separators
            } else if (IsExponentMarker(f_, i, s_.End)) {
                WriteExponent(c, f_[i + 1] == QLatin1Char('+'));
                i += 2;
                while (i < s_.End && f_[i] == QLatin1Char('0'))
                    ++i;
                out_.append(QStringView(f_).mid(i, s_.End - i));
                return;
            } else {
                out_.append(c);
            }
            ++i;
        }
    }

private:
    int IntCount() const { return static_cast<int>(intDigits_.size()); }

    // The digit of the integer part at decimal place `place` (0 = units), with a thousands
    // separator after it where one belongs.
    void WriteDigitAtPlace(int place)
    {
        out_.append(QLatin1Char(intDigits_[static_cast<size_t>(IntCount() - 1 - place)]));
        if (p_.Thousands && !p_.Scientific && place > 0 && place % 3 == 0)
            out_.append(settings_.ThousandSeparator);
    }

    // Integer digits with no placeholder of their own (more digits than placeholders), written
    // where the first placeholder stands.
    void WriteLeadingDigits(int places)
    {
        for (int place = IntCount() - 1; place >= places; --place)
            WriteDigitAtPlace(place);
    }

    // The index-th integer placeholder: its digit, or a leading zero from the first "0" on.
    void WriteIntegerPlace(int index)
    {
        const int place = p_.IntPlaces - 1 - index;
        if (index == 0)
            WriteLeadingDigits(p_.IntPlaces);
        if (place < IntCount()) {
            WriteDigitAtPlace(place);
        } else if (p_.FirstIntZero >= 0 && index >= p_.FirstIntZero) {
            out_.append(QLatin1Char('0'));
            if (p_.Thousands && !p_.Scientific && place > 0 && place % 3 == 0)
                out_.append(settings_.ThousandSeparator);
        }
    }

    void WriteExponent(QChar letter, bool alwaysSign)
    {
        out_.append(letter);
        if (exponent_ < 0)
            out_.append(QLatin1Char('-'));
        else if (alwaysSign)
            out_.append(QLatin1Char('+'));
        const QString digits = QString::number(std::abs(exponent_));
        for (qsizetype k = digits.size(); k < p_.ExponentDigits; ++k)
            out_.append(QLatin1Char('0'));
        out_.append(digits);
    }

    const QString& f_;
    TSection s_;
    const TPicture& p_;
    const TFormatSettings& settings_;
    QString& out_;
    std::string intDigits_;
    std::string decDigits_;
    int decShown_ = 0;
    int exponent_ = 0;
};

// Rounds the value to what the picture shows.
TDecimal RoundForPicture(long double value, const TPicture& p)
{
    TDecimal d = ToDecimal(value);
    if (p.Scientific)
        RoundToDigits(d, std::min(p.IntPlaces + p.DecPlaces, kSignificantDigits));
    else
        RoundToDigits(d, d.Exponent + p.DecPlaces);
    return d;
}

QString General(long double value, const TFormatSettings& settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const TDecimal d = ToDecimal(value);
    if (d.IsZero())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out.append(QLatin1Char('-'));
    const int count = static_cast<int>(d.Digits.size());
    if (d.Exponent > kSignificantDigits || d.Exponent < -4) {
        out.append(QLatin1Char(d.Digits[0]));
        if (count > 1) {
            out.append(settings.DecimalSeparator);
            out.append(QLatin1String(d.Digits.data() + 1, count - 1));
        }
        out.append(QLatin1Char('E'));
        out.append(QString::number(d.Exponent - 1));
        return out;
    }
    if (d.Exponent <= 0) {
        out.append(QLatin1Char('0'));
        out.append(settings.DecimalSeparator);
        for (int k = d.Exponent; k < 0; ++k)
            out.append(QLatin1Char('0'));
        out.append(QLatin1String(d.Digits.data(), count));
        return out;
    }
    for (int k = 0; k < d.Exponent; ++k)
        out.append(QLatin1Char(DigitAt(d, k)));
    if (count > d.Exponent) {
        out.append(settings.DecimalSeparator);
        out.append(QLatin1String(d.Digits.data() + d.Exponent, count - d.Exponent));
    }
    return out;
}

} // namespace

QString FloatToStr(long double value) { return General(value, FormatSettings()); }
QString FloatToStr(long double value, const TFormatSettings& settings) { return General(value, settings); }

QString FormatFloat(const QString& format, long double value)
{
    return FormatFloat(format, value, FormatSettings());
}

namespace {

QString Picture(const QString& format, long double value, const TFormatSettings& settings);

// The last few texts made: controls write the same recorded minimum and maximum into every
// hint, so a repeated request costs a comparison instead of a formatting.
struct TNumberTextMemo {
    struct TEntry {
        long double Value = 0;
        QString Format;
        QChar DecimalSeparator, ThousandSeparator;
        QString Text;
        bool Used = false;
    };
    std::array<TEntry, 4> Entries;
    size_t Next = 0;

    const QString* Find(const QString& format, long double value, const TFormatSettings& settings) const
    {
        for (const TEntry& e : Entries)
            if (e.Used && e.Value == value && e.DecimalSeparator == settings.DecimalSeparator
                && e.ThousandSeparator == settings.ThousandSeparator && e.Format == format)
                return &e.Text;
        return nullptr;
    }
    void Add(const QString& format, long double value, const TFormatSettings& settings, const QString& text)
    {
        Entries[Next] = {value, format, settings.DecimalSeparator, settings.ThousandSeparator, text, true};
        Next = (Next + 1) % Entries.size();
    }
};

} // namespace

QString FormatFloat(const QString& format, long double value, const TFormatSettings& settings)
{
    // NaN never equals itself and so never hits; -0 and +0 format alike, so they may share.
    thread_local TNumberTextMemo memo;
    if (const QString* known = memo.Find(format, value, settings))
        return *known;
    QString text = Picture(format, value, settings);
    memo.Add(format, value, settings, text);
    return text;
}

namespace {

QString Picture(const QString& format, long double value, const TFormatSettings& settings)
{
    if (std::isnan(value) || std::isinf(value))
        return General(value, settings);
    int count = 0;
    const std::array<TSection, 3> sections = SplitSections(format, count);
    // A missing or empty section falls back to the first.
    auto pick = [&](int index) {
        return index < count && !sections[static_cast<size_t>(index)].Empty() ? index : 0;
    };
    const int wanted = value > 0 ? 0 : value < 0 ? 1 : 2;
    int used = pick(wanted);
    TSection section = sections[static_cast<size_t>(used)];
    if (section.Empty())
        return General(value, settings);

    TPicture picture = Analyse(format, section);
    if (!picture.Scientific && std::fabs(value) >= 1e18L)
        return General(value, settings);

    TDecimal decimal = RoundForPicture(value, picture);
    if (decimal.IsZero() && wanted != 2) {
        // Rounded away: the value is written as a zero, without a sign.
        used = pick(2);
        section = sections[static_cast<size_t>(used)];
        picture = Analyse(format, section);
    }
    // Only the first section writes the sign; a negative section carries its own.
    const bool minus = value < 0 && used == 0 && !decimal.IsZero();

    QString out;
    out.reserve(format.size() + 24);
    if (minus)
        out.append(QLatin1Char('-'));
    TPictureWriter(format, section, picture, decimal, settings, out).Write();
    return out;
}

} // namespace

} // namespace qu
