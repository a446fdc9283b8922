#include "platform/rtl/Numbers.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>
#include <limits>

namespace qu {

namespace {

[[noreturn]] void InvalidOp(const char* what)
{
    throw EInvalidOp(QStringLiteral("Invalid floating point operation: %1").arg(QLatin1String(what)));
}

// Below this magnitude a long double converts to int64_t exactly and quickly (truncation).
constexpr long double kFastLimit = 4611686018427387904.0L; // 2^62

// Nearest integer with ties to even, independent of the FPU rounding mode.
long double RoundHalfEven(long double x)
{
    if (x > -kFastLimit && x < kFastLimit) {
        int64_t whole = static_cast<int64_t>(x); // toward zero
        const long double fraction = x - static_cast<long double>(whole); // exact
        if (fraction > 0.5L || (fraction == 0.5L && (whole & 1)))
            ++whole;
        else if (fraction < -0.5L || (fraction == -0.5L && (whole & 1)))
            --whole;
        return static_cast<long double>(whole);
    }
    // Large magnitudes: every long double of 2^63 and beyond is an integer already; between
    // 2^62 and 2^63 the fraction is 0 or 0.5.
    const long double below = std::floor(x);
    const long double fraction = x - below;
    if (fraction > 0.5L)
        return below + 1;
    if (fraction < 0.5L)
        return below;
    return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

long double TruncToward0(long double x)
{
    if (x > -kFastLimit && x < kFastLimit)
        return static_cast<long double>(static_cast<int64_t>(x));
    return std::trunc(x);
}

template <typename Int>
Int ToInteger(long double integral, const char* what)
{
    // The bounds are powers of two (or one less), all exactly representable in long double.
    constexpr long double lowest = static_cast<long double>(std::numeric_limits<Int>::min());
    constexpr long double beyond = -lowest; // 2^(bits-1): the first value that does not fit
    if (!(integral >= lowest && integral < beyond))
        InvalidOp(what);
    return static_cast<Int>(integral);
}

long double Checked(long double x, const char* what)
{
    if (std::isnan(x) || std::isinf(x))
        InvalidOp(what);
    return x;
}

} // namespace

int32_t Round(long double x)
{
    return ToInteger<int32_t>(RoundHalfEven(Checked(x, "Round")), "Round");
}

int64_t Round64(long double x)
{
    return ToInteger<int64_t>(RoundHalfEven(Checked(x, "Round")), "Round");
}

int32_t Trunc(long double x)
{
    return ToInteger<int32_t>(TruncToward0(Checked(x, "Trunc")), "Trunc");
}

int64_t Trunc64(long double x)
{
    return ToInteger<int64_t>(TruncToward0(Checked(x, "Trunc")), "Trunc");
}

long double CheckFinite(long double x)
{
    return Checked(x, "value is not a finite number");
}

float CheckedSingle(long double x)
{
    // Halfway between the largest Single and 2^128: from here on the value rounds to infinity.
    constexpr long double overflowsAt = 0x1.ffffffp127L;
    if (std::isfinite(x) && std::fabs(x) >= overflowsAt)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return static_cast<float>(x);
}

long double Divide(long double a, long double b)
{
    Checked(a, "division");
    Checked(b, "division");
    if (b == 0) {
        if (a == 0)
            InvalidOp("0 / 0");
        throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    }
    const long double q = a / b;
    if (std::isinf(q))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return q;
}

long double Ln(long double x)
{
    Checked(x, "logarithm");
    if (x == 0)
        throw EZeroDivide(QStringLiteral("Floating point division by zero: logarithm of zero"));
    if (x < 0)
        InvalidOp("logarithm of a negative number");
    return std::log(x);
}

long double Log10Checked(long double x)
{
    static const long double ln10 = std::log(10.0L);
    return Ln(x) / ln10;
}

long double Exp(long double x)
{
    Checked(x, "exponential");
    const long double r = std::exp(x);
    if (std::isinf(r))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    return r;
}

long double PowerChecked(long double base, long double exponent)
{
    Checked(exponent, "power");
    return Exp(exponent * Ln(base));
}

} // namespace qu
