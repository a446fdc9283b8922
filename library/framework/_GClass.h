#pragma once
// Control framework: settings objects with their change protocol, the value model, the control
// bases and the behavioural bases, and the scale and bar settings.
//
// Published properties with a stored default are declared STORED true and come with a
// Q_INVOKABLE IsXStored() that says whether the value differs from the default (Qt 6 takes no
// function for STORED); a form writer skips the property when that method returns false.
#include "platform/components/Classes.h"
#include "platform/graphics/Color.h"
#include "platform/rtl/DateTime.h"
#include <QObject>
#include <QString>

namespace qu {

// ---------------------------------------------------------------------------------------------
// Settings base
// ---------------------------------------------------------------------------------------------

// A settings object owned by one control. It never knows its owner: it reports every effective
// change through OnChange, which the owning control points at one of its hooks.
class TQuPersistent : public QObject, public TPersistent {
    Q_OBJECT
public:
    explicit TQuPersistent(QObject* parent = nullptr) : QObject(parent) {}

    TNotifyEvent OnChange;

    // Calls OnChange with Sender = this settings object.
    virtual void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
    // Calls OnChange in the name of another sender (a sub-object such as a font).
    virtual void DoChange(TObject* sender)
    {
        if (OnChange)
            OnChange(sender);
    }

protected:
    const QObject* PersistentObject() const override { return this; }

    // The common setter rule: equal values change nothing; otherwise store and call Changed.
    template <typename T, typename V>
    void SetAndNotify(T& field, const V& value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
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
    // Plain writes without side effect.
    void SetMaxDateTime(TDateTime v) { maxDateTime_ = v; }
    void SetMinDateTime(TDateTime v) { minDateTime_ = v; }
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

    void SetDigitalFrom(int v) { SetAndNotify(digitalFrom_, v); }
    void SetDigitalTo(int v) { SetAndNotify(digitalTo_, v); }
    void SetName1(const QString& v) { SetAndNotify(name1_, v); }
    void SetName2(const QString& v) { SetAndNotify(name2_, v); }
    void SetValueFormat(const QString& v) { SetAndNotify(valueFormat_, v); }
    void SetValueUnit(const QString& v) { SetAndNotify(valueUnit_, v); }
    // Refuse a value equal to either end; on a log scale the value is rounded to a decade.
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
    // Recomputes the derived quantities without notifying (the owner's settings hook, which is
    // this object's OnChange, does this itself). A digital range beyond Integer raises EOverflow;
    // a factor beyond Single raises EOverflow.
    void RecomputeDerived();

    // Per-mille position of X in the value range, not clamped.
    int ValueToPPT(float X) const;

    // The longer section of a number picture (first section against the rest; equal lengths
    // take the rest).
    static QString SampleOfFormat(const QString& format);

protected:
    // Copies DigitalFrom, DigitalTo, ValueFormat, ValueFrom, ValueTo, ValueUnit, Name1, Name2
    // through Dest's setters, in this order.
    void AssignTo(TPersistent* Dest) const override;

private:
    void SetValueEnd(float& field, float v, void (TSignalSettings::*self)(float));

    int digitalFrom_ = 0;
    int digitalTo_ = 1000;
    QString name1_ = QStringLiteral("SignalName1");
    QString name2_ = QStringLiteral("SignalName2");
    QString valueFormat_ = QStringLiteral("##0.0");
    float valueFrom_ = 0;
    float valueTo_ = 100;
    QString valueUnit_ = QStringLiteral("%");

    bool logScale_ = false;
    float valueRange_ = 100;
    int digitalRange_ = 1000;
    float valuePerDigit_ = 0;
    QString formatSample_;
    float digitsPerValue_ = 0;
    float pptPerValue_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Scale settings
// ---------------------------------------------------------------------------------------------

} // namespace qu
