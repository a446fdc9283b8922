#pragma once
#include <cstdint>

namespace qu {

// The only float-to-integer conversions of the project. Round is to nearest with ties to even,
// computed in long double; Trunc truncates toward zero. NaN, infinity or a result outside the
// target type raise EInvalidOp instead of undefined behaviour.
int32_t Round(long double x);
int64_t Round64(long double x);
int32_t Trunc(long double x);
int64_t Trunc64(long double x);

// Checked floating-point operations for the places where a floating-point error reaches the
// caller, with the IEEE meaning of each error:
// - EZeroDivide: a finite non-zero number divided by zero; the logarithm of zero;
// - EInvalidOp: NaN or infinite operands, 0/0, the logarithm of a negative number;
// - EOverflow: a finite computation whose result does not fit (e.g. Exp(100000)).
// An underflow is not an error: the result is then zero or a tiny number.
long double Divide(long double a, long double b);
long double Ln(long double x);
// Decimal logarithm computed as Ln(x) / ln 10.
long double Log10Checked(long double x);
long double Exp(long double x);
// exp(exponent * ln base): base must be positive (zero is EZeroDivide, negative EInvalidOp).
long double PowerChecked(long double base, long double exponent);
// Stores an extended value as a 4-byte float (Single): a finite value beyond Single's range raises
// EOverflow instead of undefined behaviour; NaN and infinities pass unchanged.
float CheckedSingle(long double x);
// Raises EInvalidOp for NaN and infinity; returns x otherwise.
long double CheckFinite(long double x);

} // namespace qu
