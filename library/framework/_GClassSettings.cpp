// Settings objects of the value model: sectors, the min/max record and the signal mapping.
#include "library/framework/_GClass.h"
#include "library/services/_QuProc.h"
#include "platform/rtl/Numbers.h"
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace qu {

// --- TSectorSettings -------------------------------------------------------------------------

bool TSectorSettings::GetSectorColor(int PPT, TColor& Color) const
{
    const struct {
        int from, to;
        TColor color;
    } sectors[] = {{sector1From_, sector1To_, sector1Color_},
                   {sector2From_, sector2To_, sector2Color_},
                   {sector3From_, sector3To_, sector3Color_}};
    for (const auto& s : sectors) {
        if (s.from <= PPT && PPT <= s.to) {
            Color = s.color;
            return true;
        }
    }
    return false;
}

void TSectorSettings::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TSectorSettings*>(Dest);
    if (!d) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->SetSector1Color(sector1Color_);
    d->SetSector2Color(sector2Color_);
    d->SetSector3Color(sector3Color_);
    d->SetSector1From(sector1From_);
    d->SetSector2From(sector2From_);
    d->SetSector3From(sector3From_);
    d->SetSector1To(sector1To_);
    d->SetSector2To(sector2To_);
    d->SetSector3To(sector3To_);
}

// --- TMinMax ---------------------------------------------------------------------------------

TMinMax::TMinMax(QObject* parent) : TQuPersistent(parent)
{
    const TDateTime now = Now();
    maxDateTime_ = now;
    minDateTime_ = now;
}

namespace {

TDateTime CheckedTimeStamp(TDateTime v)
{
    if (!IsValidDateTime(v))
        throw ERangeError(QStringLiteral("%1 is not a valid time stamp").arg(v));
    return v;
}

} // namespace

void TMinMax::SetMaxDateTime(TDateTime v) { maxDateTime_ = CheckedTimeStamp(v); }

void TMinMax::SetMinDateTime(TDateTime v) { minDateTime_ = CheckedTimeStamp(v); }

void TMinMax::SetMax(float v)
{
    max_ = v;
    maxDateTime_ = Now();
}

void TMinMax::SetMin(float v)
{
    min_ = v;
    minDateTime_ = Now();
}

// --- TSignalSettings -------------------------------------------------------------------------

void TSignalSettings::SetValueFrom(float v) { SetValueEnd(valueFrom_, v); }
void TSignalSettings::SetValueTo(float v) { SetValueEnd(valueTo_, v); }

// Both ends share one rule: a value equal to either end is refused, so a setter never makes
// the range empty; on a log scale the stored value is moved to its decade unless the decade is
// the other end.
void TSignalSettings::SetValueEnd(float& field, float v)
{
    // A range end that is no number would make every conversion of the control fail.
    if (!std::isfinite(v))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation: range end %1").arg(v));
    if (v == valueFrom_ || v == valueTo_)
        return;
    bool movedToDecade = false;
    ChangeRange([&] {
        field = v;
        if (logScale_) {
            int exponent = 0;
            const float decade = CheckedSingle(RoundToDecade(exponent, field));
            movedToDecade = decade != valueFrom_ && decade != valueTo_;
            if (movedToDecade)
                field = decade;
        }
    });
    if (movedToDecade) // observers hear of the stored value and of its move to the decade
        TQuPersistent::Changed();
}

template <typename Apply>
void TSignalSettings::ChangeRange(Apply apply)
{
    const TRangeState saved = RangeState();
    try {
        apply();
        RecomputeDerived();
        // The owner follows within the same refusal: if it cannot, the range stays as it was.
        rangeChanging_ = true;
        TQuPersistent::Changed();
        rangeChanging_ = false;
    } catch (...) {
        rangeChanging_ = false;
        RestoreRangeState(saved);
        throw;
    }
}

namespace {

// The difference of the two ends by sign cases; false when the pair is reversed across zero
// (T <= 0 <= F), where the previous range is kept. Equals T - F in the computed cases.
bool RangeOf(long double F, long double T, long double& range)
{
    if (F < 0 && T < 0)
        range = std::abs(F) - std::abs(T);
    else if (F < 0 && T >= 0)
        range = std::abs(T) + std::abs(F);
    else if (F >= 0 && T > 0)
        range = std::abs(T) - std::abs(F);
    else
        return false;
    return true;
}

} // namespace

// A pair whose difference does not fit an Integer is refused (EOverflow from the recomputation)
// and the previous end kept.
void TSignalSettings::SetDigitalEnd(int& field, int v)
{
    if (field == v)
        return;
    // While a form is read the other end may still be on its way (DigitalFrom comes first): the
    // end is kept, and so are the factors until the pair fits.
    const auto* owner = dynamic_cast<const TComponent*>(parent());
    if (owner != nullptr && owner->IsLoading()) {
        const TRangeState saved = RangeState();
        field = v;
        try {
            RecomputeDerived();
        } catch (const EOverflow&) {
            const int end = field;
            RestoreRangeState(saved);
            field = end;
        }
        TQuPersistent::Changed();
        return;
    }
    ChangeRange([&] { field = v; });
}

void TSignalSettings::RecomputeDerived()
{
    long double range = 0;
    if (RangeOf(valueFrom_, valueTo_, range))
        valueRange_ = CheckedSingle(range);
    if (RangeOf(digitalFrom_, digitalTo_, range)) {
        if (range > INT32_MAX) // e.g. -2e9..2e9: the difference does not fit an Integer
            throw EOverflow(QStringLiteral("Integer overflow: digital range %1..%2").arg(digitalFrom_).arg(digitalTo_));
        digitalRange_ = static_cast<int>(static_cast<int64_t>(range));
    }
    if (digitalRange_ > 0)
        valuePerDigit_ = CheckedSingle(static_cast<long double>(valueRange_) / digitalRange_);
    if (valueRange_ > 0) {
        digitsPerValue_ = CheckedSingle(static_cast<long double>(digitalRange_) / valueRange_);
        pptPerValue_ = CheckedSingle(1000.0L / valueRange_);
        formatSample_ = SampleOfFormat(valueFormat_);
    }
}

void TSignalSettings::Changed()
{
    RecomputeDerived();
    TQuPersistent::Changed();
}

int TSignalSettings::ValueToPPT(float X) const
{
    return Round((static_cast<long double>(X) - valueFrom_) * pptPerValue_);
}

QString TSignalSettings::SampleOfFormat(const QString& format)
{
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return format;
    const QString first = format.left(semicolon);
    const QString rest = format.mid(semicolon + 1);
    return rest.size() < first.size() ? first : rest;
}

void TSignalSettings::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TSignalSettings*>(Dest);
    if (!d) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->SetDigitalFrom(digitalFrom_);
    d->SetDigitalTo(digitalTo_);
    d->SetValueFormat(valueFormat_);
    d->SetValueFrom(valueFrom_);
    d->SetValueTo(valueTo_);
    d->SetValueUnit(valueUnit_);
    d->SetName1(name1_);
    d->SetName2(name2_);
}

} // namespace qu
