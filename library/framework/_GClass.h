#pragma once
// Control framework: settings objects with their change protocol, the value model, the control
// bases and the behavioural bases, and the scale and bar settings.
//
// Published properties with a stored default are declared STORED true and come with a
// Q_INVOKABLE IsXStored() that says whether the value differs from the default (Qt 6 takes no
// function for STORED); a form writer skips the property when that method returns false.
#include "platform/rtl/Enums.h"
#include "library/services/QuFlashT.h"
#include "library/services/_QuInfo.h"
#include "platform/components/Classes.h"
#include "platform/components/Controls.h"
#include "platform/components/Menus.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Sets.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qu {

// A Qt parent that is no component: the parent in Qt code and in the forms that uic generates.
template <typename P>
concept PlainQtParent = std::is_base_of_v<QWidget, P> && !std::is_base_of_v<TComponent, P>;

} // namespace qu

// Gives a control class the constructor that Qt code and uic use, new TQuVMeter(parentWidget):
// no owner (the Qt parent frees it), placed on the parent and ready at once, as a control that a
// program makes at run time. A component parent (a form) still takes the owner constructor.
#define QU_QT_CONSTRUCTOR(Class)                                                                   \
    template <::qu::PlainQtParent P>                                                               \
    explicit Class(P* Parent) : Class(static_cast<::qu::TComponent*>(nullptr))                     \
    {                                                                                              \
        this->SetParent(Parent);                                                                   \
        this->Loaded();                                                                            \
    }

namespace qu {

// ---------------------------------------------------------------------------------------------
// Settings base
// ---------------------------------------------------------------------------------------------

// A settings object owned by one control. It never knows its owner: it reports every effective
// change through its changed signal, which the owner connects once, and then through OnChange,
// the user's event.
class TQuPersistent : public QObject, public TPersistent {
    Q_OBJECT
public:
    explicit TQuPersistent(QObject* parent = nullptr) : QObject(parent) {}

    TNotifyEvent OnChange;

    // Reports a change with Sender = this settings object.
    virtual void Changed() { DoChange(this); }
    // Reports a change in the name of another sender (a sub-object such as a font).
    virtual void DoChange(TObject* sender)
    {
        if (muted_)
            return;
        Q_EMIT changed(sender);
        if (OnChange)
            OnChange(sender);
    }

    // While one lives the object reports nothing: for an owner's passing writes during a paint,
    // which are no changes of the settings anybody made.
    class TMute {
    public:
        explicit TMute(TQuPersistent& Settings) : settings_(Settings), was_(Settings.muted_) { Settings.muted_ = true; }
        ~TMute() { settings_.muted_ = was_; }
        TMute(const TMute&) = delete;
        TMute& operator=(const TMute&) = delete;

    private:
        TQuPersistent& settings_;
        bool was_;
    };

Q_SIGNALS:
    void changed(QObject* Sender);

protected:
    const QObject* PersistentObject() const override { return this; }

    // The common setter rule: equal values change nothing; otherwise store and call Changed.
    template <typename T, typename V>
    void SetAndNotify(T& field, const V& value)
    {
        if constexpr (std::is_enum_v<V>)
            CheckedEnum(value); // a value that the enumeration does not name is refused
        if (field == value)
            return;
        field = value;
        Changed();
    }

private:
    bool muted_ = false;
};

// ---------------------------------------------------------------------------------------------
// Value settings: sectors, min/max record, signal mapping
// ---------------------------------------------------------------------------------------------

// Three coloured sectors of a scale, each an inclusive range of per-mille positions. Nothing
// checks order, overlap or coverage.
class TSectorSettings : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(qu::TColor Sector1Color READ Sector1Color WRITE SetSector1Color STORED true)
    Q_PROPERTY(int Sector1From READ Sector1From WRITE SetSector1From STORED true)
    Q_PROPERTY(int Sector1To READ Sector1To WRITE SetSector1To STORED true)
    Q_PROPERTY(qu::TColor Sector2Color READ Sector2Color WRITE SetSector2Color STORED true)
    Q_PROPERTY(int Sector2From READ Sector2From WRITE SetSector2From STORED true)
    Q_PROPERTY(int Sector2To READ Sector2To WRITE SetSector2To STORED true)
    Q_PROPERTY(qu::TColor Sector3Color READ Sector3Color WRITE SetSector3Color STORED true)
    Q_PROPERTY(int Sector3From READ Sector3From WRITE SetSector3From STORED true)
    Q_PROPERTY(int Sector3To READ Sector3To WRITE SetSector3To STORED true)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset STORED true)
    Q_PROPERTY(int WidthOffset READ WidthOffset WRITE SetWidthOffset STORED true)

public:
    explicit TSectorSettings(QObject* parent = nullptr) : TQuPersistent(parent) {}

    TColor Sector1Color() const { return sector1Color_; }
    int Sector1From() const { return sector1From_; }
    int Sector1To() const { return sector1To_; }
    TColor Sector2Color() const { return sector2Color_; }
    int Sector2From() const { return sector2From_; }
    int Sector2To() const { return sector2To_; }
    TColor Sector3Color() const { return sector3Color_; }
    int Sector3From() const { return sector3From_; }
    int Sector3To() const { return sector3To_; }
    int Offset() const { return offset_; }
    int WidthOffset() const { return widthOffset_; }

    void SetSector1Color(TColor v) { SetAndNotify(sector1Color_, v); }
    void SetSector1From(int v) { SetAndNotify(sector1From_, v); }
    void SetSector1To(int v) { SetAndNotify(sector1To_, v); }
    void SetSector2Color(TColor v) { SetAndNotify(sector2Color_, v); }
    void SetSector2From(int v) { SetAndNotify(sector2From_, v); }
    void SetSector2To(int v) { SetAndNotify(sector2To_, v); }
    void SetSector3Color(TColor v) { SetAndNotify(sector3Color_, v); }
    void SetSector3From(int v) { SetAndNotify(sector3From_, v); }
    void SetSector3To(int v) { SetAndNotify(sector3To_, v); }
    void SetOffset(int v) { SetAndNotify(offset_, v); }
    void SetWidthOffset(int v) { SetAndNotify(widthOffset_, v); }

    Q_INVOKABLE bool IsSector1ColorStored() const { return sector1Color_ != clYellow; }
    Q_INVOKABLE bool IsSector1FromStored() const { return sector1From_ != 0; }
    Q_INVOKABLE bool IsSector1ToStored() const { return sector1To_ != 333; }
    Q_INVOKABLE bool IsSector2ColorStored() const { return sector2Color_ != clGreen; }
    Q_INVOKABLE bool IsSector2FromStored() const { return sector2From_ != 334; }
    Q_INVOKABLE bool IsSector2ToStored() const { return sector2To_ != 666; }
    Q_INVOKABLE bool IsSector3ColorStored() const { return sector3Color_ != clRed; }
    Q_INVOKABLE bool IsSector3FromStored() const { return sector3From_ != 667; }
    Q_INVOKABLE bool IsSector3ToStored() const { return sector3To_ != 1000; }

    // The colour of the first sector (1, 2, 3) that contains PPT; false and Color untouched when
    // none does.
    bool GetSectorColor(int PPT, TColor& Color) const;

protected:
    // Copies the nine sector properties through Dest's setters (not Offset and WidthOffset).
    void AssignTo(TPersistent* Dest) const override;

private:
    TColor sector1Color_ = clYellow;
    int sector1From_ = 0;
    int sector1To_ = 333;
    TColor sector2Color_ = clGreen;
    int sector2From_ = 334;
    int sector2To_ = 666;
    TColor sector3Color_ = clRed;
    int sector3From_ = 667;
    int sector3To_ = 1000;
    int offset_ = 0;
    int widthOffset_ = 0;
};

// The smallest and largest value seen, with the time of each, and how their marks are drawn.
class TMinMax : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(float Max READ Max WRITE SetMax STORED false)
    Q_PROPERTY(double MaxDateTime READ MaxDateTime WRITE SetMaxDateTime STORED false)
    Q_PROPERTY(float Min READ Min WRITE SetMin STORED false)
    Q_PROPERTY(double MinDateTime READ MinDateTime WRITE SetMinDateTime STORED false)
    Q_PROPERTY(qu::TColor MaxColor READ MaxColor WRITE SetMaxColor STORED true)
    Q_PROPERTY(qu::TColor MinColor READ MinColor WRITE SetMinColor STORED true)
    Q_PROPERTY(bool UseSectorCol READ UseSectorCol WRITE SetUseSectorCol STORED true)
    Q_PROPERTY(bool MinVisible READ MinVisible WRITE SetMinVisible STORED true)
    Q_PROPERTY(bool MaxVisible READ MaxVisible WRITE SetMaxVisible STORED true)

public:
    // "Nothing recorded yet": exactly these Single values, not the largest Single.
    static constexpr float NoMin = 9999999.0f;
    static constexpr float NoMax = -9999999.0f;

    explicit TMinMax(QObject* parent = nullptr);

    float Max() const { return max_; }
    TDateTime MaxDateTime() const { return maxDateTime_; }
    float Min() const { return min_; }
    TDateTime MinDateTime() const { return minDateTime_; }
    TColor MaxColor() const { return maxColor_; }
    TColor MinColor() const { return minColor_; }
    bool UseSectorCol() const { return useSectorCol_; }
    bool MinVisible() const { return minVisible_; }
    bool MaxVisible() const { return maxVisible_; }

    // Store the value and stamp it with the current time; no comparison, no notification.
    void SetMax(float v);
    void SetMin(float v);
    // Plain writes without side effect. A time stamp that the date functions cannot handle
    // raises ERangeError and changes nothing: the hint would fail at every value otherwise.
    void SetMaxDateTime(TDateTime v);
    void SetMinDateTime(TDateTime v);
    // The owning control's direct writes of the record: no time stamp, no notification.
    void SetMaxField(float v) { max_ = v; }
    void SetMinField(float v) { min_ = v; }

    void SetMaxColor(TColor v) { SetAndNotify(maxColor_, v); }
    void SetMinColor(TColor v) { SetAndNotify(minColor_, v); }
    void SetUseSectorCol(bool v) { SetAndNotify(useSectorCol_, v); }
    void SetMinVisible(bool v) { SetAndNotify(minVisible_, v); }
    void SetMaxVisible(bool v) { SetAndNotify(maxVisible_, v); }

    Q_INVOKABLE bool IsMaxColorStored() const { return maxColor_ != clAqua; }
    Q_INVOKABLE bool IsMinColorStored() const { return minColor_ != clAqua; }
    Q_INVOKABLE bool IsUseSectorColStored() const { return !useSectorCol_; }
    Q_INVOKABLE bool IsMinVisibleStored() const { return !minVisible_; }
    Q_INVOKABLE bool IsMaxVisibleStored() const { return !maxVisible_; }

private:
    float max_ = NoMax;
    TDateTime maxDateTime_ = 0;
    float min_ = NoMin;
    TDateTime minDateTime_ = 0;
    TColor maxColor_ = clAqua;
    TColor minColor_ = clAqua;
    bool useSectorCol_ = true;
    bool minVisible_ = true;
    bool maxVisible_ = true;
};

// Maps the raw integer range of a control (DigitalFrom..DigitalTo) onto an engineering value
// range with a unit, two names and a display format, and keeps the conversion factors.
class TSignalSettings : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(int DigitalFrom READ DigitalFrom WRITE SetDigitalFrom STORED true)
    Q_PROPERTY(int DigitalTo READ DigitalTo WRITE SetDigitalTo STORED true)
    Q_PROPERTY(QString Name1 READ Name1 WRITE SetName1 STORED true)
    Q_PROPERTY(QString Name2 READ Name2 WRITE SetName2 STORED true)
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE SetValueFormat STORED true)
    Q_PROPERTY(float ValueFrom READ ValueFrom WRITE SetValueFrom STORED true)
    Q_PROPERTY(float ValueTo READ ValueTo WRITE SetValueTo STORED true)
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE SetValueUnit STORED true)

public:
    explicit TSignalSettings(QObject* parent = nullptr) : TQuPersistent(parent) {}

    int DigitalFrom() const { return digitalFrom_; }
    int DigitalTo() const { return digitalTo_; }
    const QString& Name1() const { return name1_; }
    const QString& Name2() const { return name2_; }
    const QString& ValueFormat() const { return valueFormat_; }
    float ValueFrom() const { return valueFrom_; }
    float ValueTo() const { return valueTo_; }
    const QString& ValueUnit() const { return valueUnit_; }

    void SetDigitalFrom(int v) { SetDigitalEnd(digitalFrom_, v); }
    void SetDigitalTo(int v) { SetDigitalEnd(digitalTo_, v); }
    void SetName1(const QString& v) { SetAndNotify(name1_, v); }
    void SetName2(const QString& v) { SetAndNotify(name2_, v); }
    void SetValueFormat(const QString& v) { SetAndNotify(valueFormat_, v); }
    void SetValueUnit(const QString& v) { SetAndNotify(valueUnit_, v); }
    // Refuse a value equal to either end; on a log scale the value is rounded to a decade. NaN
    // and infinities raise EInvalidOp and change nothing.
    void SetValueFrom(float v);
    void SetValueTo(float v);

    Q_INVOKABLE bool IsDigitalFromStored() const { return digitalFrom_ != 0; }
    Q_INVOKABLE bool IsDigitalToStored() const { return digitalTo_ != 1000; }

    // Derived quantities (recomputed by Changed).
    bool LogScale() const { return logScale_; }
    // Set by the owning control; not published and no notification.
    void SetLogScale(bool v) { logScale_ = v; }
    float ValueRange() const { return valueRange_; }
    int DigitalRange() const { return digitalRange_; }
    float ValuePerDigit() const { return valuePerDigit_; }
    const QString& FormatSample() const { return formatSample_; }
    float DigitsPerValue() const { return digitsPerValue_; }
    float PPTPerValue() const { return pptPerValue_; }

    // Recomputes the derived quantities, then notifies.
    void Changed() override;
    // Recomputes the derived quantities without notifying (the owner's settings hook, which
    // hears this object's changed signal, does this itself). A digital range beyond Integer
    // raises EOverflow; a factor beyond Single raises EOverflow.
    void RecomputeDerived();

    // Per-mille position of X in the value range, not clamped.
    int ValueToPPT(float X) const;

    // True while the owner hears of a change of the range ends: an owner that cannot follow the
    // new range raises, and the change is undone.
    bool RangeChanging() const { return rangeChanging_; }

    // The range ends and everything derived from them, for undoing a change that failed later.
    using TRangeState = std::tuple<int, int, float, float, float, int, float, float, float, QString>;
    TRangeState RangeState() const
    {
        return {digitalFrom_, digitalTo_, valueFrom_, valueTo_, valueRange_, digitalRange_, valuePerDigit_,
                digitsPerValue_, pptPerValue_, formatSample_};
    }
    // Puts a saved state back without notifying.
    void RestoreRangeState(const TRangeState& State)
    {
        std::tie(digitalFrom_, digitalTo_, valueFrom_, valueTo_, valueRange_, digitalRange_, valuePerDigit_,
                 digitsPerValue_, pptPerValue_, formatSample_) = State;
    }

    // The longer section of a number picture (first section against the rest; equal lengths
    // take the rest).
    static QString SampleOfFormat(const QString& format);

protected:
    // Copies DigitalFrom, DigitalTo, ValueFormat, ValueFrom, ValueTo, ValueUnit, Name1, Name2
    // through Dest's setters, in this order.
    void AssignTo(TPersistent* Dest) const override;

private:
    void SetValueEnd(float& field, float v);
    void SetDigitalEnd(int& field, int v);
    // Applies a change of the range ends and recomputes; when either raises, the settings are
    // left exactly as they were, so a refused value can never break later recomputations.
    template <typename Apply>
    void ChangeRange(Apply apply);

    int digitalFrom_ = 0;
    int digitalTo_ = 1000;
    QString name1_ = QStringLiteral("SignalName1");
    QString name2_ = QStringLiteral("SignalName2");
    QString valueFormat_ = QStringLiteral("##0.0");
    float valueFrom_ = 0;
    float valueTo_ = 100;
    QString valueUnit_ = QStringLiteral("%");

    bool logScale_ = false;
    bool rangeChanging_ = false;
    float valueRange_ = 100;
    int digitalRange_ = 1000;
    float valuePerDigit_ = 0;
    QString formatSample_;
    float digitsPerValue_ = 0;
    float pptPerValue_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Control bases
// ---------------------------------------------------------------------------------------------

// Tell assistive tools that a control's value or checked state changed. The value bases call
// them from their change signals.
void NotifyAccessibleValue(QWidget* Control, float Value);
void NotifyAccessibleChecked(QWidget* Control);

// The settings objects and fonts a control owns report to it through their change signals,
// connected once in the control's constructor with the control as context, so the connections
// end with the control. Changes pass from Open (the control's Loaded) on and no longer once the
// control is being destroyed: what a form or a program sets before Loaded arrives silently, and
// Loaded takes it all at once.
class TSettingsHooks {
public:
    // Hook is a member function of the owner's class taking the sender, or taking nothing.
    template <typename Owner, typename Source, typename Signal, typename Hook>
    void Connect(Owner* owner, Source* settings, Signal signal, Hook hook)
    {
        auto* target = TargetOf(owner, hook);
        QObject::connect(settings, signal, owner, [this, target, hook](QObject* sender) {
            if (target->IsDestroying() || !open_)
                return;
            if constexpr (std::is_invocable_v<Hook, decltype(target), QObject*>)
                std::invoke(hook, target, sender);
            else
                std::invoke(hook, target);
        });
    }
    void Open() { open_ = true; }

private:
    template <typename Owner, typename C, typename... A>
    static C* TargetOf(Owner* owner, void (C::*)(A...))
    {
        return static_cast<C*>(owner);
    }

    bool open_ = false;
};

// Gives a control base ListenTo: every change of an owned settings object or font goes to
// SettingsChanged (or to the hook named) from Loaded on.
#define QU_SETTINGS_LISTENER(Base)                                                                 \
    template <typename Source>                                                                     \
    void ListenTo(Source* Settings)                                                                \
    {                                                                                              \
        settingsHooks_.Connect(this, Settings, &Source::changed, &Base::SettingsChanged);          \
    }                                                                                              \
    template <typename Source, typename Signal, typename Hook>                                     \
    void ListenTo(Source* Settings, Signal signal, Hook hook)                                      \
    {                                                                                              \
        settingsHooks_.Connect(this, Settings, signal, hook);                                      \
    }                                                                                              \
    TSettingsHooks settingsHooks_

// Base of the library's non-windowed controls (analog indicators, gradient panel). Adds the
// update bracket, the settings hook and the background-dirty flag.
class TQuGraphicControl : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qu::TQuInfo* QuInfo READ QuInfo STORED false)
    Q_PROPERTY(qu::TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)

public:
    // A windowed owner becomes the parent at once; any other owner raises EInvalidCast.
    explicit TQuGraphicControl(TComponent* AOwner = nullptr);
    // Opens the settings hooks.
    void Loaded() override;

    TQuInfo* QuInfo() const { return quInfo_; }

    int UpdateCount() const { return updateCount_; }
    void BeginUpdate() { ++updateCount_; }
    // Closes one bracket (never below 0); when none is left open, runs Change.
    void EndUpdate();

    // Set by Invalidate; the derived painting clears it after rebuilding its cached background.
    bool BackgroundDirty() const { return backgroundDirty_; }
    void SetBackgroundDirty(bool value) { backgroundDirty_ = value; }

    void Invalidate() override;

protected:
    // SettingsChanged(this) unless an update bracket is open.
    virtual void Change();
    // The hook that owned settings objects and fonts report their changes to. Base: nothing.
    virtual void SettingsChanged(TObject* Sender);
    QU_SETTINGS_LISTENER(TQuGraphicControl);

private:
    TQuInfo* quInfo_ = nullptr;
    int updateCount_ = 0;
    bool backgroundDirty_ = true;
};

// Base of the library's windowed controls (analog inputs).
class TQuCustomControl : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(qu::TQuInfo* QuInfo READ QuInfo STORED false)
    Q_PROPERTY(qu::TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)

public:
    explicit TQuCustomControl(TComponent* AOwner = nullptr);
    // Opens the settings hooks.
    void Loaded() override;

    TQuInfo* QuInfo() const { return quInfo_; }

    int UpdateCount() const { return updateCount_; }
    void BeginUpdate() { ++updateCount_; }
    // Closes one bracket (never below 0); when none is left open, invalidates.
    void EndUpdate();

protected:
    // SettingsChanged(this) unless an update bracket is open.
    virtual void Change();
    // The hook that owned settings objects and fonts report their changes to. Base: nothing.
    virtual void SettingsChanged(TObject* Sender);
    QU_SETTINGS_LISTENER(TQuCustomControl);

private:
    TQuInfo* quInfo_ = nullptr;
    int updateCount_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Analog indicator base
// ---------------------------------------------------------------------------------------------

using TOverflowEvent = std::function<void(TObject* Sender, int PPT)>;
// Exactly one of Sector1..Sector3 is true and names the sector; Enter tells entered or left.
using TSectorChangeEvent = std::function<void(TObject* Sender, bool Sector1, bool Sector2, bool Sector3, bool Enter)>;
// The new states of both limits.
using TLimitEvent = std::function<void(TObject* Sender, bool Lower, bool Upper)>;

// The value model of every analog indicator: Value and Digit mapped through SignalSettings, the
// per-mille position PPT, sectors, limits, over/under-range, the min/max record and the hint.
// It paints nothing; derived indicators extend the hooks to draw.
class TQuAnalogGControl : public TQuGraphicControl {
    Q_OBJECT
public:
    enum THintOption : int { hoAutoHint, hoValue, hoName1, hoName2, hoMin, hoMax, hoMinMaxDate, hoMinMaxTime };
    Q_ENUM(THintOption)
    using THintOptions = TSet<THintOption>;

private:
    Q_PROPERTY(int Digit READ Digit WRITE SetDigit STORED true)
    Q_PROPERTY(float LimitUpper READ LimitUpper WRITE SetLimitUpper STORED true)
    Q_PROPERTY(float LimitLower READ LimitLower WRITE SetLimitLower STORED true)
    Q_PROPERTY(qu::TQuAnalogGControl::THintOptions HintOptions READ HintOptions WRITE SetHintOptions STORED true)
    Q_PROPERTY(qu::TSectorSettings* SectorSettings READ SectorSettings)
    Q_PROPERTY(qu::TSignalSettings* SignalSettings READ SignalSettings)
    Q_PROPERTY(qu::TMinMax* MinMax READ MinMax)
    Q_PROPERTY(float Value READ Value WRITE SetValue NOTIFY valueChanged USER true STORED true)

public:
    static constexpr THintOptions AllHintOptions()
    {
        return {hoAutoHint, hoValue, hoName1, hoName2, hoMin, hoMax, hoMinMaxDate, hoMinMaxTime};
    }

    explicit TQuAnalogGControl(TComponent* AOwner = nullptr);
    ~TQuAnalogGControl() override;

    // Opens the settings hooks and resets the min/max record. Derived indicators end their Loaded
    // with EndUpdate.
    void Loaded() override;

    // --- Published --------------------------------------------------------------------------
    int Digit() const { return digit_; }
    void SetDigit(int D);
    float LimitUpper() const { return limitUpper_; }
    void SetLimitUpper(float V);
    float LimitLower() const { return limitLower_; }
    // 0 is stored as 0.0001.
    void SetLimitLower(float V);
    THintOptions HintOptions() const { return hintOptions_; }
    void SetHintOptions(THintOptions S);
    // The automatic hint is rebuilt from the value, so forms keep only a hint of one's own.
    Q_INVOKABLE bool IsHintStored() const { return !hintOptions_.Contains(hoAutoHint); }
    TSectorSettings* SectorSettings() const { return sectorSettings_.get(); }
    TSignalSettings* SignalSettings() const { return signalSettings_.get(); }
    TMinMax* MinMax() const { return minMax_.get(); }
    float Value() const { return value_; }
    // NaN, infinities and values whose digit does not fit an Integer raise EInvalidOp and leave
    // Value and Digit as they were.
    void SetValue(float V);

    Q_INVOKABLE bool IsHintOptionsStored() const { return hintOptions_ != AllHintOptions(); }

    // Published by the meters, bars, thermometer and tank.
    bool LogScale() const { return logScale_; }
    void SetLogScale(bool B);
    Q_INVOKABLE bool IsLogScaleStored() const { return logScale_; }

    TNotifyEvent OnMinMaxChange;
    TOverflowEvent OnOverflow;
    TSectorChangeEvent OnSectorChange;
    TNotifyEvent OnSettingsChange;
    TNotifyEvent OnValueChange;
    TLimitEvent OnLimit;
    // Not published: the control was moved since the previous value pipeline.
    TNotifyEvent OnMoved;

Q_SIGNALS:
    // Every change of Value, for Qt bindings and QDataWidgetMapper (Value is the USER property).
    void valueChanged(float value);

public:

    // --- State (written by the value pipeline) ----------------------------------------------
    int PPT() const { return ppt_; }
    const QString& ValueText() const { return valueText_; }
    const QString& DigitText() const { return digitText_; }
    bool InSector1() const { return inSector_[0]; }
    bool InSector2() const { return inSector_[1]; }
    bool InSector3() const { return inSector_[2]; }
    TColor SectorColor() const { return sectorColor_; }
    bool UpperLimitReached() const { return upperLimitReached_; }
    bool LowerLimitReached() const { return lowerLimitReached_; }
    int LimitUpperPPT() const { return limitUpperPPT_; }
    int LimitLowerPPT() const { return limitLowerPPT_; }
    bool Overflow() const { return overflow_; }
    bool Underflow() const { return underflow_; }
    int MinPPT() const { return minPPT_; }
    int MaxPPT() const { return maxPPT_; }
    TColor FlashColorOff() const { return flashColorOff_; }
    TColor FlashColorOn() const { return flashColorOn_; }
    double DigitsPerDecade() const { return digitsPerDecade_; }
    double LogOffset() const { return logOffset_; }
    TPoint LastPos() const { return lastPos_; }

protected:
    // Recomputes the signal factors and Digit from Value, then fires OnSettingsChange.
    void SettingsChanged(TObject* Sender) override;
    // The control's font changed (heard from Loaded on): SettingsChanged with the font as the
    // sender.
    virtual void OwnFontChanged();
    // The value pipeline: texts, PPT, sectors, limits, over/under-range, min/max, hint, event.
    virtual void ValueChanged();
    virtual void OverflowChanged(int PPT);
    virtual void LimitChanged();
    // Fires OnMinMaxChange, then runs the value pipeline again.
    virtual void MinMaxChanged(TObject* Sender);
    virtual void LogScaleChanged();

    void UpdateLimitState();
    void UpdateHint();

    // Conversions between Value and Digit on the current scale.
    int LinearDigitOf(long double V) const;
    int LogDigitOf(long double V) const { return LogDigitOf(V, digitsPerDecade_); }
    int LogDigitOf(long double V, double DigitsPerDecade) const;
    int DigitOf(long double V) const { return logScale_ ? LogDigitOf(V) : LinearDigitOf(V); }
    // The per-mille position of a digit, for every range: an empty digital range gives the
    // range's start, a position beyond Integer saturates. Paints never fail on it.
    int PPTOf(int Digit) const;
    // A value change needs a digital range: an empty one raises EZeroDivide.
    void CheckDigitalRange() const;

    int ppt_ = 500;
    QString valueText_;
    QString digitText_;
    bool inSector_[3] = {false, false, false};
    TColor sectorColor_ = TColor(0);
    bool upperLimitReached_ = true;
    bool lowerLimitReached_ = true;
    int limitUpperPPT_ = 900;
    int limitLowerPPT_ = 100;
    bool overflow_ = false;
    bool underflow_ = false;
    int minPPT_ = 0;
    int maxPPT_ = 0;
    TColor flashColorOff_ = clYellow;
    TColor flashColorOn_ = clRed;
    double digitsPerDecade_ = 0;
    double logOffset_ = 0;
    TPoint lastPos_;

private:
    void UpdateSectors();
    void UpdateOverflow();
    void UpdateMinMax();
    // DigitsPerDecade and LogOffset of the signal range.
    std::pair<double, double> LogFactors(bool allowEqualEnds) const;
    void UpdateLogFactors(bool allowEqualEnds);

    std::unique_ptr<TSignalSettings> signalSettings_;
    std::unique_ptr<TSectorSettings> sectorSettings_;
    std::unique_ptr<TMinMax> minMax_;
    int digit_ = 500;
    float value_ = 50;
    float limitUpper_ = 90;
    float limitLower_ = 10;
    THintOptions hintOptions_;
    bool logScale_ = false;
};

using THintOption = TQuAnalogGControl::THintOption;
using THintOptions = TQuAnalogGControl::THintOptions;
using enum TQuAnalogGControl::THintOption;

// ---------------------------------------------------------------------------------------------
// Analog input base
// ---------------------------------------------------------------------------------------------

// The value model and the input protocol of the sliders and dials: Value and Digit mapped through
// SignalSettings and kept inside the digital range, keys, the wheel, press and drag, the focus
// colours and an indicator that follows the input. It paints nothing: derived controls redraw
// their moving parts in ValueChanged and turn mouse positions into digits in MouseSlide.
class TQuAnalogCControl : public TQuCustomControl {
    Q_OBJECT
    Q_PROPERTY(int Digit READ Digit WRITE SetDigit STORED true)
    Q_PROPERTY(int ChangeLarge READ ChangeLarge WRITE SetChangeLarge STORED true)
    Q_PROPERTY(int ChangeSmall READ ChangeSmall WRITE SetChangeSmall STORED true)
    Q_PROPERTY(qu::TSignalSettings* SignalSettings READ SignalSettings)
    Q_PROPERTY(float Value READ Value WRITE SetValue NOTIFY valueChanged USER true STORED true)
    Q_PROPERTY(qu::TColor ColorFocus READ ColorFocus WRITE SetColorFocus STORED true)
    Q_PROPERTY(qu::TColor ColorNonFocus READ ColorNonFocus WRITE SetColorNonFocus STORED true)
    Q_PROPERTY(int CursorSlide READ CursorSlide WRITE SetCursorSlide STORED true)
    Q_PROPERTY(bool EnableKeyboard READ EnableKeyboard WRITE SetEnableKeyboard STORED true)
    Q_PROPERTY(qu::TQuAnalogGControl* ValueIndicator READ ValueIndicator WRITE SetValueIndicator)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont STORED true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop STORED true)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)

public:
    // The number of the library's hand cursor.
    static constexpr TCursor DefaultCursorSlide = 5;

    explicit TQuAnalogCControl(TComponent* AOwner = nullptr);
    ~TQuAnalogCControl() override;

    // Computes the signal factors, opens the settings hooks and closes the update
    // bracket of the constructor (which invalidates).
    void Loaded() override;

    // --- Published --------------------------------------------------------------------------
    int Digit() const { return digit_; }
    // Limited to the digital range; a value different from the current one always fires
    // OnValueChange, also when limiting brings it back to the current digit.
    void SetDigit(int D);
    int ChangeLarge() const { return changeLarge_; }
    void SetChangeLarge(int V) { changeLarge_ = V; }
    int ChangeSmall() const { return changeSmall_; }
    void SetChangeSmall(int V) { changeSmall_ = V; }
    TSignalSettings* SignalSettings() const { return signalSettings_.get(); }
    float Value() const { return value_; }
    // Limited to the value range, then converted to the digit. A value that gives the current
    // digit is kept as it is and fires nothing. NaN raises EInvalidOp and changes nothing.
    void SetValue(float V);
    TColor ColorFocus() const { return colorFocus_; }
    void SetColorFocus(TColor V);
    TColor ColorNonFocus() const { return colorNonFocus_; }
    void SetColorNonFocus(TColor V);
    TCursor CursorSlide() const { return cursorSlide_; }
    // Takes effect at the next mouse move.
    void SetCursorSlide(TCursor V) { cursorSlide_ = V; }
    bool EnableKeyboard() const { return enableKeyboard_; }
    void SetEnableKeyboard(bool V) { enableKeyboard_ = V; }
    TQuAnalogGControl* ValueIndicator() const { return valueIndicator_; }
    // The indicator takes this input's signal settings and value, and follows every change.
    void SetValueIndicator(TQuAnalogGControl* I);
    // Published by the sliders only.
    bool EnableMouseJump() const { return enableMouseJump_; }
    void SetEnableMouseJump(bool V) { enableMouseJump_ = V; }

    Q_INVOKABLE bool IsDigitStored() const { return digit_ != 100; }
    Q_INVOKABLE bool IsChangeLargeStored() const { return changeLarge_ != 10; }
    Q_INVOKABLE bool IsChangeSmallStored() const { return changeSmall_ != 1; }
    Q_INVOKABLE bool IsColorFocusStored() const { return colorFocus_ != clLime; }
    Q_INVOKABLE bool IsColorNonFocusStored() const { return colorNonFocus_ != clGreen; }
    Q_INVOKABLE bool IsCursorSlideStored() const { return cursorSlide_ != DefaultCursorSlide; }
    Q_INVOKABLE bool IsEnableKeyboardStored() const { return !enableKeyboard_; }
    Q_INVOKABLE bool IsParentFontStored() const { return ParentFont(); }
    Q_INVOKABLE bool IsTabStopStored() const { return !TabStop(); }
    Q_INVOKABLE bool IsVisibleStored() const { return !Visible(); }

    // Moves the digit up by Up when Up > 0, otherwise down by Down, within the digital range.
    void StepDigit(int Up, int Down);

    // Every change of Digit (not while the form is loading).
    TNotifyEvent OnValueChange;
    // Once at the end of a user action that changed the value: a key or left-button release.
    TNotifyEvent OnValueChanged;

Q_SIGNALS:
    // Every change of Value (Value is the USER property, so QDataWidgetMapper reads and writes it).
    void valueChanged(float value);
    // A change made by the user (key, wheel, mouse or an assistive tool), never by code: connect
    // it to QDataWidgetMapper::submit to write the user's changes back.
    void valueEdited(float value);

public:

    // --- State --------------------------------------------------------------------------------
    const QString& ValueText() const { return valueText_; }
    const QString& DigitText() const { return digitText_; }
    // Where a press grabs the control: the rectangle, or with RoundHit the circle across its
    // width. Set by the derived control's painting.
    const TRect& ActiveRect() const { return activeRect_; }
    bool RoundHit() const { return roundHit_; }
    bool InActiveArea() const { return inActiveArea_; }
    bool Sliding() const { return sliding_; }
    TPoint LastPos() const { return lastPos_; }
    TCursor NormalCursor() const { return normalCursor_; }
    bool ValueChangedPending() const { return valueChangedPending_; }

protected:
    // Takes the normal cursor and hands the signal settings to the indicator.
    void SettingsChanged(TObject* Sender) override;
    // Refreshes the value texts and the indicator's value. Derived controls then redraw.
    virtual void ValueChanged();
    // A left press in the active area and every mouse move of the drag: the derived control
    // sets Digit from (X, Y). Base: LastPos := (X, Y).
    virtual void MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos);

    bool HitActiveArea(int X, int Y) const;
    // The knob colour: the focus colours while enabled, the button shadow when disabled.
    TColor KnobColor() const;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void EnabledChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TRect activeRect_;
    bool roundHit_ = false;

private:
    // Fires OnValueChanged when the value changed since the last one.
    void EndUserAction();
    // valueChanged, and valueEdited while the user's input is handled.
    void EmitValueSignals();
    // Turns collected wheel deltas into steps, one per notch of 120.
    void WheelSteps(int WheelDelta);

    std::unique_ptr<TSignalSettings> signalSettings_;
    int digit_ = 100;
    float value_ = 10;
    int changeLarge_ = 10;
    int changeSmall_ = 1;
    TColor colorFocus_ = clLime;
    TColor colorNonFocus_ = clGreen;
    TCursor cursorSlide_ = DefaultCursorSlide;
    bool enableKeyboard_ = true;
    bool enableMouseJump_ = false;
    TQuAnalogGControl* valueIndicator_ = nullptr;

    QString valueText_;
    QString digitText_;
    bool inActiveArea_ = false;
    bool sliding_ = false;
    TPoint lastPos_;
    TCursor normalCursor_ = crDefault;
    // The slide cursor is showing because the pointer is over the active area.
    bool slideCursorShown_ = false;
    bool valueChangedPending_ = false;
    // Wheel deltas collected towards the next notch (high-resolution wheels send less than 120).
    int64_t wheelDelta_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Binary control base
// ---------------------------------------------------------------------------------------------

// The status model of the LED, the switches and the colour bit button: a checked state that
// mirrors one bit (StatusBit) of a 32-bit status word (StatusInt), groups of controls under one
// owner that share the word, four mouse modes and flashing while checked. It paints nothing;
// the derived controls draw through the hooks. The status properties are declared here and
// published (as Q_PROPERTYs) by the derived controls that show them.
class TQuBinGControl : public TGraphicControl {
    Q_OBJECT
public:
    // The reaction to the left mouse button.
    enum TMode : int {
        mButton,     // checked while the button is held down
        mSwitch,     // each press toggles
        mIndicator,  // the mouse changes nothing
        mRadioButton // a press makes this control's bit the only set bit of the word
    };
    Q_ENUM(TMode)

private:
    Q_PROPERTY(qu::TQuInfo* QuInfo READ QuInfo STORED false)
    Q_PROPERTY(qu::TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TQuBinGControl(TComponent* AOwner = nullptr);
    // Leaves the flash list.
    ~TQuBinGControl() override;
    // Opens the settings hooks.
    void Loaded() override;

    TQuInfo* QuInfo() const { return quInfo_; }

    // --- Status model (published by the derived controls) -------------------------------------
    bool Checked() const { return checked_; }
    // Sets or clears this control's bit of StatusInt (a radio member makes it the only bit;
    // unchecking one leaves the word alone), repaints the status and fires OnStatusChanged.
    void SetChecked(bool V);
    TFlashFreq Frequency() const { return frequency_; }
    // Always acts: a flashing checked control changes its rate in place.
    void SetFrequency(TFlashFreq F);
    bool Flashing() const { return flashing_; }
    void SetFlashing(bool B);
    int StatusInt() const { return statusInt_; }
    // Updates Checked from the word, runs StatusIntChanged and OnStatusIntChanged, then copies
    // the word to every member of the group.
    void SetStatusInt(int S);
    int StatusBit() const { return statusBit_; }
    // Values outside 0..31 are ignored.
    void SetStatusBit(int B);
    int GroupIndex() const { return groupIndex_; }
    // Negative values are ignored; a new group hands its word to this control.
    void SetGroupIndex(int G);
    TMode Mode() const { return mode_; }
    // Always acts: mButton clears the word, mRadioButton sets it to 1.
    void SetMode(TMode M);

    // The left button went down on the control and has not been released yet.
    bool Pressed() const { return pressed_; }

    TNotifyEvent OnStatusChanged;
    TNotifyEvent OnStatusIntChanged;

Q_SIGNALS:
    // Every change of Checked and of StatusInt (Checked is the USER property of the derived
    // controls, so QDataWidgetMapper reads and writes it). The derived controls name them as
    // NOTIFY signals, which moc accepts from a base class only when they can be called without
    // arguments: hence the defaults, which no emitter uses.
    void checkedChanged(bool checked = false);
    void statusIntChanged(int statusInt = 0);
    // A change of Checked made by the user's press (or an assistive tool), never by code or by a
    // group partner.
    void checkedEdited(bool checked);

public:

protected:
    // --- Hooks --------------------------------------------------------------------------------
    // A setting changed (also the caption, with Sender = the control). Base: nothing.
    virtual void SettingsChanged(TObject* Sender);
    QU_SETTINGS_LISTENER(TQuBinGControl);
    // Draws the steady checked or unchecked look at once. Base: nothing.
    virtual void PaintStatus();
    virtual void GroupIndexChanged();
    // Runs before OnStatusIntChanged.
    virtual void StatusIntChanged();
    // One flash phase: draws the lit or the dark look at once. Base: nothing.
    virtual void FlashPhase(bool LightOn);

    // The first member of the group in the owner's order gives this control its word.
    void AdoptGroupStatus();
    // Registers with the flash service at the divider of Frequency.
    void StartFlash();

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TextChanged() override;
    void WndProc(TMessage& Message) override;

private:
    // In the flash list exactly while checked and flashing.
    void UpdateFlashEntry();
    void PropagateToGroup();
    // This control's bit of the status word.
    uint32_t StatusMask() const { return 1u << (static_cast<unsigned>(statusBit_) & 31u); }

    TQuInfo* quInfo_ = nullptr;
    bool checked_ = false;
    TFlashFreq frequency_ = ff1Hz;
    bool flashing_ = false;
    int statusInt_ = 0;
    int statusBit_ = 0;
    int groupIndex_ = 0;
    TMode mode_ = mIndicator;
    bool pressed_ = false;
};

using TMode = TQuBinGControl::TMode;
using enum TQuBinGControl::TMode;

// ---------------------------------------------------------------------------------------------
// Scale settings
// ---------------------------------------------------------------------------------------------

// The printed scale of the sliders, linear meters, thermometer, round meters and dial: its look,
// and the measuring and drawing of it for the owner. The owner calls a Measure routine and then
// the matching Draw routine on the same canvas in every paint, and reads the derived fields back.
class TCanvas;

class TScaleSettings : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor STORED true)
    Q_PROPERTY(qu::TColor PointerColor READ PointerColor WRITE SetPointerColor STORED true)
    Q_PROPERTY(bool DrawLine READ DrawLine WRITE SetDrawLine STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool PosLeftTop READ PosLeftTop WRITE SetPosLeftTop STORED true)
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps STORED true)
    Q_PROPERTY(int SubSteps READ SubSteps WRITE SetSubSteps STORED true)
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE SetValueFormat STORED true)
    Q_PROPERTY(QString ValueFormatLog READ ValueFormatLog WRITE SetValueFormatLog STORED true)

public:
    explicit TScaleSettings(QObject* parent = nullptr);
    ~TScaleSettings() override;

    // Pen colour of the base line or arc and of the ticks.
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    // Colour of the owner's pointer; the scale itself does not use it.
    TColor PointerColor() const { return pointerColor_; }
    void SetPointerColor(TColor Value);
    // Draw the base line (the round scale's base arc is drawn by the owner). Always notifies.
    bool DrawLine() const { return drawLine_; }
    void SetDrawLine(bool Value);
    // The label font, owned; its colour is the label colour. A change of it notifies too.
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* Value);
    // Labels left of a vertical scale or above a horizontal one.
    bool PosLeftTop() const { return posLeftTop_; }
    void SetPosLeftTop(bool Value);
    // Major intervals of a linear scale, 1..20; minor intervals per major one, 1..10. Values
    // outside are ignored; accepted values always notify.
    int Steps() const { return steps_; }
    void SetSteps(int Value);
    int SubSteps() const { return subSteps_; }
    void SetSubSteps(int Value);
    // Number pictures of the labels of a linear and of a logarithmic scale.
    const QString& ValueFormat() const { return valueFormat_; }
    void SetValueFormat(const QString& Value);
    const QString& ValueFormatLog() const { return valueFormatLog_; }
    void SetValueFormatLog(const QString& Value);

    // The number of logarithmic intervals for a range of Range decades: the largest count from
    // Steps down to 2 that divides the range, otherwise 1.
    static int LogStepCount(int Steps, int Range);

    // Build the label list and the metrics from the label font. A logarithmic scale needs
    // positive ends (the logarithm raises otherwise).
    void MeasureVertical(TCanvas* Canvas, float ValueFrom, float ValueTo);
    void MeasureHorizontal(TCanvas* Canvas, float ValueFrom, float ValueTo);
    void MeasureRound(TCanvas* Canvas, float ValueFrom, float ValueTo);
    // Along the right edge of R (labels left) or the left edge (labels right), ValueTo at the top.
    void DrawVertical(TCanvas* Canvas, const TRect& R);
    // From R.Left (ValueFrom) to R.Right, hanging from R.Top (labels below) or standing on a base
    // line under the labels.
    void DrawHorizontal(TCanvas* Canvas, const TRect& R);
    // Clockwise from bearing Start over Sweep degrees; R comes back as the tick circle's square.
    void DrawRound(TCanvas* Canvas, TRect& R, int Start, int Sweep);
    // The dial's variant: always Steps intervals, longer ticks with lower limits.
    void DrawRoundDial(TCanvas* Canvas, TRect& R, int Start, int Sweep);

    // --- Derived fields: valid after a measure call (and, where said, after drawing) ----------
    bool LogScale = false;   // set by the owner
    int LogSteps = 0;        // major intervals of a logarithmic scale
    int MinExp = 0;          // decade exponents of ValueFrom and ValueTo (logarithmic)
    int MaxExp = 0;
    QString Labels;          // the label list, in drawing order
    int LabelWidth = 0;      // widest label
    int LabelHeight = 0;     // text height
    int TickLength = 14;     // measured (linear) or drawn (round)
    int SubTickLength = 7;
    int TickWidth = 2;       // pen width of the base line and the major ticks
    int SubTickWidth = 1;    // pen width of the minor ticks of linear scales
    int LabelGap = 4;        // tick ends to labels; round: label centre to outer tick end
    int PointerGap = 0;
    int ScaleWidth = 0;      // room the linear scale needs across and along
    int ScaleHeight = 0;
    int ScaleStart = 0;      // drawn: pixel of the ValueFrom end and of the ValueTo end
    int ScaleEnd = 0;
    TPoint Centre;           // drawn (round): centre of the scale
    TRect ArcRect;           // drawn (round): the base arc's box, from ArcStart (ValueTo end)
    TPoint ArcStart;         //   counterclockwise to ArcEnd (ValueFrom end)
    TPoint ArcEnd;

protected:
    void AssignTo(TPersistent* Dest) const override;

private:
    // The major intervals the next drawing uses.
    int Intervals() const { return LogScale ? LogSteps : steps_; }
    void MeasureCommon(TCanvas* Canvas, float ValueFrom, float ValueTo, bool Vertical);
    void MeasureLinearTicks();
    void PrepareCanvas(TCanvas* Canvas) const;
    void DrawRoundScale(TCanvas* Canvas, TRect& R, int Start, int Sweep, bool Dial);

    TColor color_ = clBlack;
    TColor pointerColor_ = clLime;
    bool drawLine_ = true;
    std::unique_ptr<TFont> font_;
    bool posLeftTop_ = false;
    int steps_ = 5;
    int subSteps_ = 2;
    QString valueFormat_ = QStringLiteral("##0");
    QString valueFormatLog_ = QStringLiteral("0e-0");
};

// ---------------------------------------------------------------------------------------------
// Bar settings
// ---------------------------------------------------------------------------------------------

class TQuSBevel;
class TBitmap;

// The look of a value shown as a filled bar (bar controls, thermometer), and the drawing of that
// bar. The owner says where the bar lies and which texts and colour to use, then calls DrawBar
// with the per-mille position at every value change; the bar is built off-screen and copied to
// the canvas in one piece.
class TBarSettings : public TQuPersistent {
    Q_OBJECT
    Q_MOC_INCLUDE("library/drawing/_GClassDrawing.h")
public:
    enum TBarStyle : int {
        bsBar,     // a filled bar
        bsLED_Bar, // 3-pixel segments with 1-pixel gaps
        bsPoint    // a 3-pixel marker at the value
    };
    Q_ENUM(TBarStyle)
    enum TBarOption : int {
        opValue,        // the value text inside the bar
        opUnit,         // followed by the unit
        opUseSectorCol, // filled with FillColor instead of Color
        opBidir         // a bsBar starts at ZeroPPT instead of the scale's start
    };
    Q_ENUM(TBarOption)
    using TBarOptions = TSet<TBarOption>;

private:
    Q_PROPERTY(qu::TBarSettings::TBarStyle Style READ Style WRITE SetStyle STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(qu::TBarSettings::TBarOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor STORED true)
    Q_PROPERTY(qu::TColor BkColor READ BkColor WRITE SetBkColor STORED true)
    Q_PROPERTY(qu::TQuSBevel* Bevel READ Bevel WRITE SetBevel STORED true)
    Q_PROPERTY(int minHeight READ minHeight WRITE SetminHeight STORED true)
    Q_PROPERTY(int minWidth READ minWidth WRITE SetminWidth STORED true)

public:
    explicit TBarSettings(QObject* parent = nullptr);
    ~TBarSettings() override;

    TBarStyle Style() const { return style_; }
    // A value the enumeration does not name is refused.
    void SetStyle(TBarStyle Value);
    // Font of the text inside the bar; its colour is not used (the text is combined by XOR).
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* Value);
    TBarOptions Options() const { return options_; }
    void SetOptions(TBarOptions Value) { SetAndNotify(options_, Value); }
    TColor Color() const { return color_; }
    void SetColor(TColor Value) { SetAndNotify(color_, Value); }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor Value) { SetAndNotify(bkColor_, Value); }
    // The frame the owner draws round the bar.
    TQuSBevel* Bevel() const { return bevel_.get(); }
    void SetBevel(const TQuSBevel* Value);
    // The room the owner reserves for the bar; values of 0 or less are ignored.
    int minHeight() const { return minHeight_; }
    void SetminHeight(int Value);
    int minWidth() const { return minWidth_; }
    void SetminWidth(int Value);

    // Set by the owner before drawing.
    TRect BarRect;     // where the bar lies on the canvas, inside the bar's bevel
    QString BarText;   // the value text
    QString UnitText;  // the unit text
    TColor FillColor = clLime; // the filled part's colour with opUseSectorCol
    int ZeroPPT = 0;   // the per-mille position of the value 0
    // Set by DrawBar: the bar's size.
    int BarWidth() const { return barWidth_; }
    int BarHeight() const { return barHeight_; }

    // Draws the bar into BarRect of Canvas: horizontally when it is lower than wide, otherwise
    // vertically. Only the part of BarRect inside the canvas's clip is built and copied.
    void DrawBar(TCanvas* Canvas, int PPT);

protected:
    // Copies the look into another bar settings object and notifies it once.
    void AssignTo(TPersistent* Dest) const override;

private:
    void DrawHorizontalBar(TCanvas* Canvas, int PPT);
    void DrawVerticalBar(TCanvas* Canvas, int PPT);
    // The visible part of BarRect on Canvas, with the bar bitmap sized and cleared to BkColor;
    // false when nothing of the bar can be seen.
    bool PrepareBar(TCanvas* Canvas);
    // A filled rectangle in bar coordinates (corners in any order), clipped to the visible part.
    void FillBar(long long X1, long long Y1, long long X2, long long Y2, TColor Color);
    // The value (and unit) texts combined by XOR onto the bar; Anchors as DrawAnchoredText's.
    void XorTexts(bool Vertical);
    void CopyBar(TCanvas* Canvas);

    TBarStyle style_ = bsBar;
    std::unique_ptr<TFont> font_;
    TBarOptions options_;
    TColor color_ = clLime;
    TColor bkColor_ = clBlack;
    std::unique_ptr<TQuSBevel> bevel_;
    int minHeight_ = 5;
    int minWidth_ = 5;
    int barWidth_ = 0;
    int barHeight_ = 0;
    // Work bitmaps kept between value changes, and the visible part of BarRect.
    std::unique_ptr<TBitmap> bar_;
    std::unique_ptr<TBitmap> text_;
    TRect visible_;
};

using TBarStyle = TBarSettings::TBarStyle;
using enum TBarSettings::TBarStyle;
using TBarOption = TBarSettings::TBarOption;
using TBarOptions = TBarSettings::TBarOptions;

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuAnalogGControl::THintOptions)
Q_DECLARE_METATYPE(qu::TBarSettings::TBarOptions)
