// The analog input base: value model, keys, wheel, press and drag, focus and the linked indicator.
#include "library/drawing/_QuProcDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qu {

namespace {

// D limited to From..To the way the setters do it: first against the top, then the bottom, so a
// reversed range ends at From.
int64_t LimitTo(int64_t D, int64_t From, int64_t To)
{
    if (D > To)
        D = To;
    if (D < From)
        D = From;
    return D;
}

} // namespace

TQuAnalogCControl::TQuAnalogCControl(TComponent* AOwner) : TQuCustomControl(AOwner)
{
    connect(this, &TQuAnalogCControl::valueChanged, this, [this](float v) { NotifyAccessibleValue(this, v); });
    BeginUpdate();
    SetTabStop(true);
    changeLarge_ = 10;
    changeSmall_ = 1;
    signalSettings_ = std::make_unique<TSignalSettings>(this);
    // Values set before Loaded (a form sets Digit and Value while it is read) need the factors:
    // without them every value would turn into DigitalFrom.
    signalSettings_->RecomputeDerived();
    ListenTo(signalSettings_.get());
    SetParentFont(false);
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetSize(10);
    sliding_ = false;
    colorFocus_ = clLime;
    colorNonFocus_ = clGreen;
    cursorSlide_ = DefaultCursorSlide;
    roundHit_ = false;
    enableKeyboard_ = true;
    digit_ = 100;
    value_ = 10;
}

TQuAnalogCControl::~TQuAnalogCControl()
{
    Destroying();
    signalSettings_.reset();
}

void TQuAnalogCControl::Loaded()
{
    TQuCustomControl::Loaded();
    signalSettings_->RecomputeDerived(); // only the factors: EndUpdate below repaints
    normalCursor_ = Cursor(); // the cursor a form gave the control, before any settings change
    EndUpdate();
}

// --- Value model -----------------------------------------------------------------------------

void TQuAnalogCControl::SetValue(float V)
{
    if (V == value_)
        return;
    const TSignalSettings& S = *signalSettings_;
    float v = V;
    if (v > S.ValueTo())
        v = S.ValueTo();
    if (v < S.ValueFrom())
        v = S.ValueFrom();
    // Raises for NaN (or a digit beyond Integer) before anything changes.
    const int64_t digit = Round64((static_cast<long double>(v) - S.ValueFrom()) * S.DigitsPerValue() + S.DigitalFrom());
    if (digit < std::numeric_limits<int32_t>::min() || digit > std::numeric_limits<int32_t>::max())
        throw EInvalidOp(QStringLiteral("Invalid floating point operation: digit %1 does not fit an Integer").arg(digit));
    const float old = value_;
    const int oldDigit = digit_;
    value_ = v;
    try {
        SetDigit(static_cast<int>(digit));
    } catch (...) {
        if (digit_ != digit) // the digit setter refused: the value stays as it was
            value_ = old;
        throw;
    }
    // The same digit fires none of the control's events, but Qt bindings see the new value.
    if (digit_ == oldDigit && value_ != old)
        EmitValueSignals();
}

void TQuAnalogCControl::SetDigit(int D)
{
    if (D == digit_)
        return;
    const TSignalSettings& S = *signalSettings_;
    const int digit = static_cast<int>(LimitTo(D, S.DigitalFrom(), S.DigitalTo()));
    const float value =
        CheckedSingle((static_cast<long double>(digit) - S.DigitalFrom()) * S.ValuePerDigit() + S.ValueFrom());
    // SetValue stores its value before it gets here: a new digit is a change all the same.
    const bool valueMoved = digit != digit_ || value != value_;
    digit_ = digit;
    value_ = value;
    ValueChanged();
    if (OnValueChange && !IsLoading())
        OnValueChange(this);
    valueChangedPending_ = true;
    if (valueMoved)
        EmitValueSignals();
}

void TQuAnalogCControl::EmitValueSignals()
{
    emit valueChanged(value_);
    if (HandlingUserInput())
        emit valueEdited(value_);
}

void TQuAnalogCControl::StepDigit(int Up, int Down)
{
    const TSignalSettings& S = *signalSettings_;
    const int64_t d = Up > 0 ? int64_t(digit_) + Up : int64_t(digit_) - Down;
    SetDigit(static_cast<int>(LimitTo(d, S.DigitalFrom(), S.DigitalTo())));
}

void TQuAnalogCControl::SetColorFocus(TColor V)
{
    if (V == colorFocus_)
        return;
    colorFocus_ = V;
    SettingsChanged(this);
}

void TQuAnalogCControl::SetColorNonFocus(TColor V)
{
    if (V == colorNonFocus_)
        return;
    colorNonFocus_ = V;
    SettingsChanged(this);
}

void TQuAnalogCControl::SetValueIndicator(TQuAnalogGControl* I)
{
    valueIndicator_ = I;
    if (!I)
        return;
    I->FreeNotification(this);
    I->SignalSettings()->Assign(signalSettings_.get());
    ValueChanged();
}

void TQuAnalogCControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TQuCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && valueIndicator_ && AComponent == static_cast<TComponent*>(valueIndicator_))
        valueIndicator_ = nullptr;
}

// --- Hooks -----------------------------------------------------------------------------------

void TQuAnalogCControl::SettingsChanged(TObject* Sender)
{
    TQuCustomControl::SettingsChanged(Sender);
    // While the pointer is over the active area the control shows the slide cursor: that is not
    // the cursor to come back to.
    if (!slideCursorShown_)
        normalCursor_ = Cursor();
    if (valueIndicator_)
        valueIndicator_->SignalSettings()->Assign(signalSettings_.get());
}

void TQuAnalogCControl::ValueChanged()
{
    digitText_ = QString::number(digit_);
    valueText_ = FormatFloat(signalSettings_->ValueFormat(), value_);
    if (valueIndicator_)
        valueIndicator_->SetValue(value_);
}

void TQuAnalogCControl::MouseSlide(TShiftState /*Shift*/, int X, int Y, TPoint /*LastPos*/)
{
    lastPos_ = Point(X, Y);
}

TColor TQuAnalogCControl::KnobColor() const
{
    if (!Enabled())
        return clBtnShadow;
    return Focused() ? colorFocus_ : colorNonFocus_;
}

// --- Mouse -----------------------------------------------------------------------------------

bool TQuAnalogCControl::HitActiveArea(int X, int Y) const
{
    return roundHit_ ? PointInCircle(X, Y, activeRect_) : PointInRect(X, Y, activeRect_);
}

void TQuAnalogCControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQuCustomControl::MouseDown(Button, Shift, X, Y);
    if (!Focused() && CanFocus())
        SetFocus();
    if (Button != mbLeft)
        return;
    inActiveArea_ = HitActiveArea(X, Y);
    if (!inActiveArea_)
        return;
    sliding_ = true;
    MouseSlide(Shift, X, Y, lastPos_);
    lastPos_ = Point(X, Y);
}

void TQuAnalogCControl::MouseMove(TShiftState Shift, int X, int Y)
{
    TQuCustomControl::MouseMove(Shift, X, Y);
    inActiveArea_ = HitActiveArea(X, Y);
    if (inActiveArea_) {
        slideCursorShown_ = true;
        if (Cursor() != cursorSlide_)
            SetCursor(cursorSlide_);
    } else {
        slideCursorShown_ = false;
        if (Cursor() != normalCursor_)
            SetCursor(normalCursor_);
    }
    // The drag goes on outside the active area, and outside the control.
    if (sliding_)
        MouseSlide(Shift, X, Y, lastPos_);
}

void TQuAnalogCControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQuCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    sliding_ = false;
    EndUserAction();
}

void TQuAnalogCControl::EndUserAction()
{
    if (!valueChangedPending_)
        return;
    valueChangedPending_ = false;
    if (OnValueChanged)
        OnValueChanged(this);
}

// A notch is 120. Finer wheels and touchpads send parts of it: they are collected, in either
// direction, and every whole notch steps once, so a classic wheel steps exactly once per event.
bool TQuAnalogCControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TQuCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (IsDesigning())
        return false;
    WheelSteps(WheelDelta);
    return true;
}

void TQuAnalogCControl::WheelSteps(int WheelDelta)
{
    wheelDelta_ += WheelDelta;
    const int64_t notches = wheelDelta_ / WHEEL_DELTA;
    wheelDelta_ -= notches * WHEEL_DELTA;
    // A flood of notches ends where the digit stops moving (an end of the range, or a zero step).
    for (int64_t i = 0; i < std::llabs(notches); ++i) {
        const int before = digit_;
        if (notches > 0)
            StepDigit(changeSmall_, 0);
        else
            StepDigit(0, changeSmall_);
        if (digit_ == before)
            break;
    }
}

// --- Keys and focus --------------------------------------------------------------------------

void TQuAnalogCControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TQuCustomControl::KeyDown(Key, Shift);
    if (!enableKeyboard_)
        return;
    const TSignalSettings& S = *signalSettings_;
    switch (Key) {
    case VK_PRIOR: StepDigit(changeLarge_, 0); break;
    case VK_NEXT: StepDigit(0, changeLarge_); break;
    case VK_END: SetDigit(S.DigitalTo()); break;
    case VK_HOME: SetDigit(S.DigitalFrom()); break;
    case VK_LEFT:
    case VK_DOWN: StepDigit(0, changeSmall_); break;
    case VK_UP:
    case VK_RIGHT: StepDigit(changeSmall_, 0); break;
    default: break;
    }
}

void TQuAnalogCControl::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TQuCustomControl::KeyUp(Key, Shift);
    EndUserAction(); // any release ends the action, also one that changed nothing
}

void TQuAnalogCControl::DoEnter()
{
    TQuCustomControl::DoEnter();
    ValueChanged();
}

void TQuAnalogCControl::DoExit()
{
    TQuCustomControl::DoExit();
    ValueChanged();
}

void TQuAnalogCControl::EnabledChanged()
{
    TQuCustomControl::EnabledChanged();
    ValueChanged();
}

} // namespace qu
