// Numeric primitives of the value model and the logarithmic scales.
#include "library/services/_QuProc.h"
#include "platform/rtl/Numbers.h"

namespace qu {

long double Log10(long double X) { return Log10Checked(X); }

long double Power(long double Base, long double Exponent) { return PowerChecked(Base, Exponent); }

double RoundToDecade(int& Exponent, double X)
{
    if (!(X > 0))
        X = 1;
    Exponent = Round(Log10(X));
    return static_cast<double>(Power(10, Exponent));
}

} // namespace qu
