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

// Checked floating-point operations: where a floating-point error reaches the caller they raise
// EZeroDivide (x / 0 with x != 0 finite) or EInvalidOp (0/0, NaN operands, log of x <= 0, ...),
// EOverflow when a finite computation overflows.
long double Divide(long double a, long double b);
long double Ln(long double x);
long double Log10Checked(long double x);
long double Exp(long double x);
long double PowerChecked(long double base, long double exponent);
// Raises EInvalidOp for NaN and infinity; returns x otherwise.
long double CheckFinite(long double x);

} // namespace qu
