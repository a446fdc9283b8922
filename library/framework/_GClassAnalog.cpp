// The analog indicator base: the value model and its pipeline.
#include "library/framework/_GClass.h"
#include "library/services/_QuProc.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace qu {

namespace {

// A digit computed in a wider type must still fit an Integer.
int FitDigit(int64_t digit)
{
    if (digit < std::numeric_limits<int32_t>::min() || digit > std::numeric_limits<int32_t>::max())
        throw EInvalidOp(QStringLiteral("Invalid floating point operation: digit %1 does not fit an Integer").arg(digit));
    return static_cast<int>(digit);
}

} // namespace

// Builds the settings objects first and then wires change notices to them, since the listeners
// need the objects to exist. The defaults that follow are written straight to the fields, so no
// setter and no valueChanged signal runs during construction.
TQuAnalogGControl::TQuAnalogGControl(TComponent* AOwner) : TQuGraphicControl(AOwner)
{
    connect(this, &TQuAnalogGControl::valueChanged, this, [this](float v) { NotifyAccessibleValue(this, v); });
    SetOpaque(false);
    hintOptions_ = AllHintOptions();
    logScale_ = false;
    SetParentFont(false);
    Font()->SetName(QStringLiteral("Arial"));
    Font()->SetSize(8);
    signalSettings_ = std::make_unique<TSignalSettings>(this);
    sectorSettings_ = std::make_unique<TSectorSettings>(this);
    minMax_ = std::make_unique<TMinMax>(this);
    // The font is one of the indicator's settings: its changes go through the settings hooks to
    // OwnFontChanged, no longer to TControl's handler (which would give up ParentFont).
    Font()->OnChange = nullptr;
    ListenTo(Font(), &TFont::changed, &TQuAnalogGControl::OwnFontChanged);
    ListenTo(signalSettings_.get());
    ListenTo(sectorSettings_.get());
    ListenTo(minMax_.get(), &TMinMax::changed, &TQuAnalogGControl::MinMaxChanged);
    value_ = 50;
    digit_ = 500;
    ppt_ = 500;
    limitUpper_ = 90;
    limitLower_ = 10;
    limitLowerPPT_ = 100;
    limitUpperPPT_ = 900;
    flashColorOff_ = clYellow;
    flashColorOn_ = clRed;
    // Both flags start as true so that the first check sees a difference. The value 50 lies
    // between 10 and 90, so UpdateLimitState turns both to false.
    upperLimitReached_ = true;
    lowerLimitReached_ = true;
    UpdateLimitState();
    // Recording the start position keeps the first ValueChanged from reporting a move that did not
    // happen.
    lastPos_ = Point(Left(), Top());
}

TQuAnalogGControl::~TQuAnalogGControl()
{
    Destroying();
    // The three settings objects were each given a pointer to this control, so they are released
    // here, in reverse order of creation, while the control is still whole.
    minMax_.reset();
    sectorSettings_.reset();
    signalSettings_.reset();
}

void TQuAnalogGControl::Loaded()
{
    TQuGraphicControl::Loaded();
    // Puts back the markers for "nothing recorded yet", which discards extremes gathered while the
    // form was read. UpdateMinMax recognizes the markers and records the next extremes without
    // calling MinMaxChanged.
    minMax_->SetMinField(TMinMax::NoMin);
    minMax_->SetMaxField(TMinMax::NoMax);
    UpdateHint();
}

// --- Conversions -----------------------------------------------------------------------------

int TQuAnalogGControl::LinearDigitOf(long double V) const
{
    const TSignalSettings& S = *signalSettings_;
    // With ValueFrom 0, DigitsPerValue 10 and DigitalFrom 0, a value of 50 gives digit 500.
    return Round((V - S.ValueFrom()) * S.DigitsPerValue() + S.DigitalFrom());
}

// Counts the decades between ValueFrom and V. With ValueFrom 1 and 250 digits per decade, V = 100
// is two decades up and gives 500 plus DigitalFrom. The factor is a parameter so that
// SettingsChanged can try a new one before storing it.
int TQuAnalogGControl::LogDigitOf(long double V, double DigitsPerDecade) const
{
    const TSignalSettings& S = *signalSettings_;
    const long double decades = Log10(Divide(1, S.ValueFrom()) * V);
    // The sum is formed in 64 bits so that adding DigitalFrom cannot wrap before FitDigit tests
    // it.
    return FitDigit(int64_t(Round(decades * DigitsPerDecade)) + S.DigitalFrom());
}

// PPTOf accepts an empty range and returns 0; SetValue and SetDigit call this to refuse one
// outside loading.
void TQuAnalogGControl::CheckDigitalRange() const
{
    Divide(1000, signalSettings_->DigitalRange()); // EZeroDivide for an empty range
}

int TQuAnalogGControl::PPTOf(int Digit) const
{
    const TSignalSettings& S = *signalSettings_;
    if (S.DigitalRange() == 0)
        return 0;
    // Position in thousandths of the digital range: with DigitalFrom 500 and a range of 2000,
    // digit 1500 gives 500. Subtracting in long double avoids integer overflow. The result may lie
    // below 0 or above 1000, which UpdateOverflow needs to see.
    const long double ppt = 1000.0L / S.DigitalRange() * (static_cast<long double>(Digit) - S.DigitalFrom());
    return Round(std::clamp<long double>(ppt, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// --- Setters ---------------------------------------------------------------------------------

void TQuAnalogGControl::SetValue(float V)
{
    if (V == value_)
        return;
    // A value of zero or less has no logarithm, so it is ignored without an exception and the old
    // value stays.
    if (logScale_ && V <= 0)
        return;
    // Raises before anything changes. While a form is read the range may still be on its way
    // (DigitalFrom before DigitalTo): the digit follows at Loaded.
    int digit = digit_;
    if (IsLoading()) {
        // Checked outside the try block, because the catch below drops math errors and would
        // otherwise drop this one too.
        CheckFinite(V);
        try {
            digit = DigitOf(V);
        } catch (const EMathError&) {
        }
    } else {
        digit = DigitOf(V);
        CheckDigitalRange(); // an empty digital range has no position for any value
    }
    value_ = V;
    digit_ = digit;
    if (IsDesigning())
        SettingsChanged(this);
    else
        ValueChanged();
    emit valueChanged(value_);
}

void TQuAnalogGControl::SetDigit(int D)
{
    if (D == digit_)
        return;
    const TSignalSettings& S = *signalSettings_;
    // Widened before the subtraction, so extreme digits cannot overflow an int.
    const long double steps = static_cast<long double>(D) - S.DigitalFrom();
    float value = value_;
    // The reverse of the digit conversions. In log mode logOffset_ is log10(1 / ValueFrom), so
    // subtracting it scales by ValueFrom: with ValueFrom 10, 250 digits per decade and 500 steps,
    // the exponent is 2 + 1 and the value 1000.
    if (!logScale_)
        value = CheckedSingle(steps * S.ValuePerDigit() + S.ValueFrom());
    else if (digitsPerDecade_ - logOffset_ != 0)
        value = CheckedSingle(Power(10, Divide(steps, digitsPerDecade_) - logOffset_));
    if (!IsLoading())
        CheckDigitalRange();
    // Compared before the fields are written. Two different digits can round to the same float,
    // and then the pipeline still runs but valueChanged is not emitted.
    const bool valueMoved = value != value_;
    digit_ = D;
    value_ = value;
    if (IsDesigning())
        SettingsChanged(this);
    else
        ValueChanged();
    if (valueMoved)
        emit valueChanged(value_);
}

void TQuAnalogGControl::SetLimitUpper(float V)
{
    if (V == limitUpper_)
        return;
    // Converted before either field is written, so an exception here leaves the limit and its PPT
    // in step.
    const int ppt = signalSettings_->ValueToPPT(V);
    limitUpper_ = V;
    limitUpperPPT_ = ppt;
    // Runs the whole pipeline so that UpdateLimitState judges the current value against the new
    // limit. OnValueChange is therefore raised although the value did not move.
    ValueChanged();
}

void TQuAnalogGControl::SetLimitLower(float V)
{
    if (V == limitLower_)
        return;
    // Because 0 is stored as 0.0001, setting 0 a second time passes the comparison above and runs
    // the pipeline again.
    const float stored = V == 0 ? 0.0001f : V; // never exactly 0
    const int ppt = signalSettings_->ValueToPPT(stored);
    limitLower_ = stored;
    limitLowerPPT_ = ppt;
    ValueChanged();
}

void TQuAnalogGControl::SetHintOptions(THintOptions S)
{
    // Only switching hoAutoHint on rebuilds the hint at once, through ValueChanged. Other option
    // changes show at the next UpdateHint, and switching it off leaves the last text in place.
    const bool autoHintTurnedOn = In(hoAutoHint, S) && !In(hoAutoHint, hintOptions_);
    hintOptions_ = S;
    if (autoHintTurnedOn)
        ValueChanged();
}

// Returns digits per decade and log10(1 / ValueFrom). A range of 1 to 10000 over 1000 digits spans
// four decades and gives 250 and 0.
std::pair<double, double> TQuAnalogGControl::LogFactors(bool allowEqualEnds) const
{
    const TSignalSettings& S = *signalSettings_;
    double perDecade = 0;
    // Equal ends span zero decades and would make the division raise. When allowed, the whole
    // digital range counts as one decade instead.
    if (allowEqualEnds && S.ValueTo() == S.ValueFrom())
        perDecade = S.DigitalRange();
    else
        perDecade = static_cast<double>(Divide(S.DigitalRange(), Log10(Divide(S.ValueTo(), S.ValueFrom()))));
    return {perDecade, static_cast<double>(Log10(Divide(1, S.ValueFrom())))};
}

void TQuAnalogGControl::UpdateLogFactors(bool allowEqualEnds)
{
    std::tie(digitsPerDecade_, logOffset_) = LogFactors(allowEqualEnds);
}

void TQuAnalogGControl::SetLogScale(bool B)
{
    TSignalSettings& S = *signalSettings_;
    const float oldValue = value_;
    const bool oldLogScale = logScale_;
    const int oldDigit = digit_;
    const std::pair<double, double> oldFactors{digitsPerDecade_, logOffset_};
    const TSignalSettings::TRangeState oldRange = S.RangeState();
    try {
        logScale_ = B;
        S.SetLogScale(B);
        if (B) {
            // Written as a negated comparison so that NaN is replaced as well as zero and negative
            // values.
            if (!(value_ > 0))
                value_ = 0.001f;
            int exponent = 0;
            if (S.ValueFrom() > 0)
                S.SetValueFrom(CheckedSingle(RoundToDecade(exponent, S.ValueFrom())));
            else
                S.SetValueFrom(0.001f);
            S.SetValueTo(CheckedSingle(RoundToDecade(exponent, S.ValueTo())));
        }
        try {
            // The factors come first because the log digit depends on them. Equal ends are
            // allowed, since both ends may have just been moved to the same decade.
            if (B)
                UpdateLogFactors(true);
            // Switching back to linear keeps the decade ends the range was given; only the digit
            // is recomputed.
            digit_ = B ? LogDigitOf(value_) : LinearDigitOf(value_);
        } catch (const EMathError&) {
            if (!IsLoading())
                throw;
            // While a form is read the range may still be on its way: Loaded computes the digit.
        }
    } catch (...) {
        // Refused as a whole: the scale, the range ends it moved to their decades and the value.
        logScale_ = oldLogScale;
        S.SetLogScale(oldLogScale);
        S.RestoreRangeState(oldRange);
        std::tie(digitsPerDecade_, logOffset_) = oldFactors;
        value_ = oldValue;
        digit_ = oldDigit;
        throw;
    }
    // Called after the try block, so an exception raised from here on no longer rolls the scale
    // back.
    LogScaleChanged();
    if (value_ != oldValue)
        emit valueChanged(value_);
}

// --- Hooks -----------------------------------------------------------------------------------

void TQuAnalogGControl::OwnFontChanged()
{
    SettingsChanged(Font());
}

void TQuAnalogGControl::SettingsChanged(TObject* Sender)
{
    TQuGraphicControl::SettingsChanged(Sender);
    signalSettings_->RecomputeDerived();
    // Everything is computed before anything is stored. A new range that the value cannot follow
    // is refused (the signal settings undo it); any other change keeps the digit that the value
    // last had, and paints show it.
    const bool refusable = Sender == signalSettings_.get() && signalSettings_->RangeChanging();
    // Log mode needs a positive value, so anything else is replaced by 1 before converting.
    const float value = logScale_ && !(value_ > 0) ? 1.0f : value_;
    std::pair<double, double> factors{digitsPerDecade_, logOffset_};
    int digit = digit_;
    try {
        if (logScale_) {
            factors = LogFactors(false);
            digit = LogDigitOf(value, factors.first);
        } else {
            digit = LinearDigitOf(value);
        }
    } catch (const EMathError&) {
        if (refusable)
            throw;
    }
    // If LogFactors failed, the old factors and digit are stored again. If only the digit
    // conversion failed, the new factors are stored beside the old digit.
    std::tie(digitsPerDecade_, logOffset_) = factors;
    digit_ = digit;
    if (value != value_) {
        value_ = value;
        emit valueChanged(value_);
    }
    if (OnSettingsChange)
        OnSettingsChange(this);
}

void TQuAnalogGControl::OverflowChanged(int /*PPT*/) {}

void TQuAnalogGControl::LimitChanged() {}

// Reached both from the TMinMax listener and from UpdateMinMax. In the second case it starts a
// nested ValueChanged inside the running one, so OnValueChange can be raised more than once for
// one new value.
void TQuAnalogGControl::MinMaxChanged(TObject* /*Sender*/)
{
    if (OnMinMaxChange)
        OnMinMaxChange(this);
    ValueChanged();
}

void TQuAnalogGControl::LogScaleChanged() { Change(); }

// --- The value pipeline ----------------------------------------------------------------------

void TQuAnalogGControl::ValueChanged()
{
    const TSignalSettings& S = *signalSettings_;
    // Moves are noticed only here, so OnMoved waits for the next run of the pipeline.
    if (Left() != lastPos_.X || Top() != lastPos_.Y) {
        lastPos_ = Point(Left(), Top());
        if (OnMoved)
            OnMoved(this);
    }
    digitText_ = QString::number(digit_);
    valueText_ = FormatFloat(S.ValueFormat(), value_);
    ppt_ = PPTOf(digit_); // an empty digital range shows the range's start
    // The order matters: sectors are tested against the unclamped PPT, UpdateOverflow then clamps
    // it, UpdateMinMax stores the clamped one, and the hint comes last to show the new extremes.
    UpdateSectors();
    UpdateLimitState();
    UpdateOverflow();
    UpdateMinMax();
    UpdateHint();
    if (OnValueChange)
        OnValueChange(this);
}

void TQuAnalogGControl::UpdateSectors()
{
    const TSectorSettings& s = *sectorSettings_;
    const int from[3] = {s.Sector1From(), s.Sector2From(), s.Sector3From()};
    const int to[3] = {s.Sector1To(), s.Sector2To(), s.Sector3To()};
    const TColor color[3] = {s.Sector1Color(), s.Sector2Color(), s.Sector3Color()};
    for (int i = 0; i < 3; ++i) {
        const bool was = inSector_[i];
        // Both bounds are inclusive. Where sectors overlap, the highest-numbered one sets the
        // color; outside them all, the last color stays.
        const bool now = from[i] <= ppt_ && ppt_ <= to[i];
        inSector_[i] = now;
        if (now)
            sectorColor_ = color[i];
        if (now != was && OnSectorChange)
            OnSectorChange(this, i == 0, i == 1, i == 2, now);
    }
}

void TQuAnalogGControl::UpdateLimitState()
{
    // Strict comparisons: a value equal to a limit has not reached it.
    const bool upper = value_ > limitUpper_;
    const bool lower = value_ < limitLower_;
    if (upper == upperLimitReached_ && lower == lowerLimitReached_)
        return;
    upperLimitReached_ = upper;
    lowerLimitReached_ = lower;
    LimitChanged();
    if (OnLimit)
        OnLimit(this, lowerLimitReached_, upperLimitReached_);
}

// Three states: in range, over, under. Every transition reports once with the unclamped PPT.
void TQuAnalogGControl::UpdateOverflow()
{
    // The ends 0 and 1000 count as in range. A PPT of 1100 is reported as 1100 and then stored as
    // 1000.
    const bool under = ppt_ < 0;
    const bool over = ppt_ > 1000;
    if (under != underflow_ || over != overflow_) {
        underflow_ = under;
        overflow_ = over;
        OverflowChanged(ppt_);
        if (OnOverflow)
            OnOverflow(this, ppt_);
    }
    if (under)
        ppt_ = 0;
    else if (over)
        ppt_ = 1000;
}

void TQuAnalogGControl::UpdateMinMax()
{
    // At design time the two marks simply follow the value and the recorded extremes are left
    // alone.
    if (IsDesigning()) {
        minPPT_ = ppt_;
        maxPPT_ = ppt_;
        return;
    }
    TMinMax& m = *minMax_;
    if (m.Min() > value_) {
        const float old = m.Min();
        // Stored before MinMaxChanged is called, because that call leads back here; the minimum
        // then equals the value and the nested pass does not repeat it.
        m.SetMinField(value_);
        m.SetMinDateTime(Now());
        minPPT_ = ppt_;
        if (old != TMinMax::NoMin)
            MinMaxChanged(this);
    }
    // Not an else branch: the first value after a reset can become both minimum and maximum.
    if (m.Max() < value_) {
        const float old = m.Max();
        m.SetMaxField(value_);
        m.SetMaxDateTime(Now());
        maxPPT_ = ppt_;
        if (old != TMinMax::NoMax)
            MinMaxChanged(this);
    }
}

void TQuAnalogGControl::UpdateHint()
{
    // While a form is read, a stored Hint may come before the HintOptions that keep it.
    if (!In(hoAutoHint, hintOptions_) || IsDesigning() || IsLoading())
        return;
    const TSignalSettings& S = *signalSettings_;
    const TMinMax& m = *minMax_;
    QString text;
    text.reserve(160);
    bool first = true;
    // Puts the separator before every line but the first, so options that are off leave no blank
    // lines.
    auto newLine = [&] {
        if (!first)
            text += QChar(13);
        first = false;
    };
    auto extremeLine = [&](const QLatin1String& label, float value, TDateTime time) {
        newLine();
        text += label;
        text += FormatFloat(S.ValueFormat(), value);
        text += QLatin1Char(' ');
        text += S.ValueUnit();
        if (In(hoMinMaxDate, hintOptions_)) {
            text += QLatin1Char(' ');
            text += DateToStr(time);
        }
        if (In(hoMinMaxTime, hintOptions_)) {
            text += QLatin1Char(' ');
            text += TimeToStr(time);
        }
    };
    if (In(hoValue, hintOptions_)) {
        newLine();
        text += QLatin1String("Value= ");
        text += valueText_;
        text += QLatin1Char(' ');
        text += S.ValueUnit();
    }
    if (In(hoMin, hintOptions_))
        extremeLine(QLatin1String("MIN= "), m.Min(), m.MinDateTime());
    if (In(hoMax, hintOptions_))
        extremeLine(QLatin1String("MAX= "), m.Max(), m.MaxDateTime());
    if (In(hoName1, hintOptions_)) {
        newLine();
        text += S.Name1();
    }
    if (In(hoName2, hintOptions_)) {
        newLine();
        text += S.Name2();
    }
    // With hoAutoHint on and no content option set, the text is empty and replaces the previous
    // hint.
    SetHint(text);
}

} // namespace qu
