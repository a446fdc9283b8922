/*
 * Builds scale labels as text and measures them; in a built list one semicolon follows each label.
 * The two scale builders append through AppendLabel, and LabelListSize takes such a list apart
 * again with NextToken to find the widest label. The builders collect into a local string and
 * assign the result last, so an exception on the way leaves the caller's string as it was.
 */
#include "library/services/_QuProc.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace qu {

namespace {

const QChar LabelSeparator = QLatin1Char(';');

// 10^e as the decimal text "1e<e>" denotes it, so every label shows the exact power of ten.
long double PowerOfTen(int64_t exponent)
{
    const QByteArray text = "1e" + QByteArray::number(static_cast<qlonglong>(exponent));
    return std::strtold(text.constData(), nullptr);
}

void AppendLabel(QString& list, const QString& format, long double value)
{
    list += FormatFloat(format, value);
    list += LabelSeparator;
}

// A value held as a 4-byte float; a finite value beyond its range is an overflow, not UB.
float ToSingle(long double x)
{
    if (std::isfinite(x) && std::fabs(x) > FLT_MAX)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return static_cast<float>(x);
}

} // namespace

void LogScaleLabels(int MinExp, int MaxExp, int Steps, const QString& Format, bool Descending, QString& Result)
{
    if (Steps < 1)
        Steps = 1;
    // Integer division drops the rest: exponents 0 to 5 in 2 steps give an increment of 2, and the
    // ascending labels show 10^0, 10^2, 10^4 and 10^6. The 64-bit subtraction matters because two
    // ints can lie further apart than an int can hold.
    int64_t increment = (static_cast<int64_t>(MaxExp) - MinExp) / Steps;
    // More steps than decades would never reach the far end: one decade per step instead.
    if (increment < 1)
        increment = 1;
    QString list;
    if (Descending) {
        int64_t e = MaxExp;
        AppendLabel(list, Format, PowerOfTen(e));
        while (MinExp < e) {
            e -= increment;
            AppendLabel(list, Format, PowerOfTen(e));
        }
    } else {
        int64_t e = MinExp;
        AppendLabel(list, Format, PowerOfTen(e));
        while (e < MaxExp) {
            e += increment;
            AppendLabel(list, Format, PowerOfTen(e));
        }
    }
    Result = list;
}

void LinScaleLabels(int Steps, const QString& Format, QString& Result, float A, float B)
{
    const long double from = A;
    const float step = ToSingle(Divide(static_cast<long double>(B) - from, Steps));
    QString list;
    // Counts down from the far end: A = 0, B = 10 and Steps = 5 give 10, 8, 6, 4, 2, 0.
    // Multiplying anew for each label keeps rounding errors from adding up.
    for (int64_t i = 0; i <= Steps; ++i)
        AppendLabel(list, Format, from + static_cast<long double>(Steps - i) * step);
    Result = list;
}

void LabelListSize(TCanvas* Canvas, int& MaxWidth, int& Height, const QString& List)
{
    Height = Canvas->TextHeight(List);
    MaxWidth = 0;
    QString rest = List;
    QString label;
    while (!rest.isEmpty()) {
        // NextToken takes the separator away too, so "10;5;" yields "10" and "5" and no empty
        // third label.
        NextToken(rest, LabelSeparator, label);
        MaxWidth = std::max(MaxWidth, Canvas->TextWidth(label));
    }
}

void TextSize(TCanvas* Canvas, int& Width, int& Height, TPoint& Half, const QString& Text)
{
    Width = Canvas->TextWidth(Text);
    Height = Canvas->TextHeight(Text);
    Half = TPoint(Width / 2, Height / 2);
}

void NextToken(QString& S, QChar Separator, QString& Token)
{
    const qsizetype p = S.indexOf(Separator);
    if (p < 0) {
        Token = S;
        S.clear();
    } else {
        Token = S.left(p);
        S.remove(0, p + 1);
    }
}

} // namespace qu
