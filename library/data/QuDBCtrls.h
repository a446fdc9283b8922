#pragma once
// The data-aware variant of every value control: the plain control plus one field data link and
// the published DataField, DataSource and DataReadOnly. What differs between the variants lives
// in three templates, one per group: analog inputs, analog indicators and binary controls.
#include "library/controls/QuBar.h"
#include "library/controls/QuCBitBt.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuHBar.h"
#include "library/controls/QuHMeter.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuLED.h"
#include "library/controls/QuRMeter.h"
#include "library/controls/QuSwitch.h"
#include "library/controls/QuTank.h"
#include "library/controls/QuThMet.h"
#include "library/controls/QuVBar.h"
#include "library/controls/QuVInd.h"
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include "library/data/_QuDB.h"
#include "platform/components/Application.h"
#include "platform/components/Messages.h"
#include <algorithm>
#include <memory>

namespace qu {

// What every member shares: the link, the three properties, the removal of the data source and
// the answer to the data-link query.
//
// A value read from a field is never written back by itself (an input clamping 150 to its range
// of 100 shows 100 and leaves the field alone; radio partners that follow a read do not write
// either); only a change by the user or by code writes. While the link cannot write (DataReadOnly,
// a read-only table, a key field, a refused write), a bound member refuses changes visibly: it
// goes back to the stored value at once.
template <typename Base>
class TQuDBControl : public Base {
public:
    explicit TQuDBControl(TComponent* AOwner) : Base(AOwner), link_(std::make_unique<TQuFieldDataLink>())
    {
        link_->SetControl(this);
        link_->OnDataRead = [this](TObject*) { DataRead(); };
        link_->OnDataError = [this](TObject*, const QString& message) { DataError(message); };
    }
    ~TQuDBControl() override { link_.reset(); }

    QString DataField() const { return link_ ? link_->FieldName() : QString(); }
    void SetDataField(const QString& value) { link_->SetFieldName(value); }
    TDataSource* DataSource() const { return link_ ? link_->DataSource() : nullptr; }
    void SetDataSource(TDataSource* value)
    {
        if (!(link_->DataSourceFixed() && this->IsLoading()))
            link_->SetDataSource(value);
        if (value)
            this->FreeNotification(value);
    }
    bool DataReadOnly() const { return link_ ? link_->ReadOnly() : true; }
    void SetDataReadOnly(bool value) { link_->SetReadOnly(value); }
    TQuFieldDataLink* DataLink() const { return link_.get(); }

    // A write that the database refused (the control shows the field's stored value again), or a
    // stored value the control cannot show. Unassigned, the application reports it.
    TDataErrorEvent OnDataError;

protected:
    // The group's read handler: shows the link's value. Runs as a read, so nothing is written.
    virtual void ShowLinkValue() = 0;

    void DataRead()
    {
        link_->AsRead([this] { ShowLinkValue(); });
    }

    // The control's value changed: written when the change is the user's or the code's, refused
    // (the stored value shown again) when the link cannot write.
    template <typename Write>
    void ControlChanged(Write&& write)
    {
        if (!link_ || link_->Reading() || !link_->Bound())
            return;
        if (!link_->CanWrite()) {
            DataRead();
            return;
        }
        write();
    }

    void DataError(const QString& message)
    {
        if (OnDataError)
            OnDataError(this, message);
        else
            Application()->HandleException(EDatabaseError(message), this);
    }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        Base::Notification(AComponent, Operation);
        if (Operation == opRemove && link_ && link_->DataSource()
            && AComponent == static_cast<TComponent*>(link_->DataSource()))
            SetDataSource(nullptr);
    }

    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == CM_GETDATALINK) {
            Message.Result = reinterpret_cast<intptr_t>(link_.get());
            return;
        }
        Base::WndProc(Message);
    }

    std::unique_ptr<TQuFieldDataLink> link_;
};

// Analog inputs and indicators: Value follows the field in its float form and a changed Value is
// written back (indicators start read-only). Only a real change of Value counts, as its change
// signal reports it; a repaint or a focus change writes nothing.
template <typename Base, bool Indicator>
class TQuDBAnalog : public TQuDBControl<Base> {
public:
    explicit TQuDBAnalog(TComponent* AOwner) : TQuDBControl<Base>(AOwner)
    {
        this->link_->InitFloatValue(this->Value());
        if (Indicator)
            this->SetDataReadOnly(true);
        QObject::connect(this, &Base::valueChanged, this, [this] {
            this->ControlChanged([this] { this->link_->SetFloatValue(this->Value(), DecimalsShown()); });
        });
    }

protected:
    void ShowLinkValue() override { this->SetValue(this->link_->FloatValue()); }

    // The places of the values the control steps through: those of its start and of its step.
    int DecimalsShown() const
    {
        const TSignalSettings* s = this->SignalSettings();
        return std::max(TQuFieldDataLink::DecimalsOf(s->ValueFrom()), TQuFieldDataLink::DecimalsOf(s->ValuePerDigit()));
    }
};

template <typename Base>
using TQuDBInput = TQuDBAnalog<Base, false>;
template <typename Base>
using TQuDBIndicator = TQuDBAnalog<Base, true>;

// Binary controls: an integer or float field drives StatusInt, a Boolean field Checked; status
// changes are written back unless DataReadOnly. A member taking the status of a group partner
// that shows a value read from its field writes nothing.
template <typename Base>
class TQuDBBinary : public TQuDBControl<Base> {
public:
    explicit TQuDBBinary(TComponent* AOwner) : TQuDBControl<Base>(AOwner) {}

protected:
    void ShowLinkValue() override
    {
        switch (this->link_->Kind()) {
        case lkInteger:
        case lkFloat:
            this->SetStatusInt(this->link_->IntValue());
            break;
        case lkBoolean:
            this->SetChecked(this->link_->BoolValue());
            break;
        case lkNone:
            break;
        }
    }

    void StatusIntChanged() override
    {
        Base::StatusIntChanged();
        if (TQuBinGControl* partner = this->GroupSource()) {
            // A partner showing a value read from its field: following it is no change to write.
            auto* partnerLink = reinterpret_cast<TQuFieldDataLink*>(partner->Perform(CM_GETDATALINK));
            if (partnerLink && partnerLink->Reading())
                return;
        }
        this->ControlChanged([this] {
            switch (this->link_->Kind()) {
            case lkInteger:
            case lkFloat:
                this->link_->SetIntValue(this->StatusInt());
                break;
            case lkBoolean:
                this->link_->SetBoolValue(this->Checked());
                break;
            case lkNone:
                break;
            }
        });
    }
};

// Registers every member with the class registry (called by the library's registration).
void RegisterDataClasses();

// --- The members -----------------------------------------------------------------------------
// Each publishes the same three properties; the behaviour is all in the templates above.

using TQuDBVSliderBase = TQuDBInput<TQuVSlider>;
using TQuDBHSliderBase = TQuDBInput<TQuHSlider>;
using TQuDBDialBase = TQuDBInput<TQuDial>;
using TQuDBGearDialBase = TQuDBInput<TQuGearDial>;
using TQuDBHMeterBase = TQuDBIndicator<TQuHMeter>;
using TQuDBVMeterBase = TQuDBIndicator<TQuVMeter>;
using TQuDB270MeterBase = TQuDBIndicator<TQu270Meter>;
using TQuDB180MeterBase = TQuDBIndicator<TQu180Meter>;
using TQuDB120MeterBase = TQuDBIndicator<TQu120Meter>;
using TQuDBValueIndBase = TQuDBIndicator<TQuValueInd>;
using TQuDBBarBase = TQuDBIndicator<TQuBar>;
using TQuDBVBarBase = TQuDBIndicator<TQuVBar>;
using TQuDBHBarBase = TQuDBIndicator<TQuHBar>;
using TQuDBThermometerBase = TQuDBIndicator<TQuThermometer>;
using TQuDBTankBase = TQuDBIndicator<TQuTank>;
using TQuDBLEDBase = TQuDBBinary<TQuLED>;
using TQuDBColBitBtnBase = TQuDBBinary<TQuColBitBtn>;
using TQuDBRockerSwitchBase = TQuDBBinary<TQuRockerSwitch>;
using TQuDBToggleSwitchBase = TQuDBBinary<TQuToggleSwitch>;

class TQuDBVSlider : public TQuDBVSliderBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBVSlider(TComponent* AOwner = nullptr) : TQuDBVSliderBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBVSlider)
};

class TQuDBHSlider : public TQuDBHSliderBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBHSlider(TComponent* AOwner = nullptr) : TQuDBHSliderBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBHSlider)
};

class TQuDBDial : public TQuDBDialBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBDial(TComponent* AOwner = nullptr) : TQuDBDialBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBDial)
};

class TQuDBGearDial : public TQuDBGearDialBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBGearDial(TComponent* AOwner = nullptr) : TQuDBGearDialBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBGearDial)
};

class TQuDBHMeter : public TQuDBHMeterBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBHMeter(TComponent* AOwner = nullptr) : TQuDBHMeterBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBHMeter)
};

class TQuDBVMeter : public TQuDBVMeterBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBVMeter(TComponent* AOwner = nullptr) : TQuDBVMeterBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBVMeter)
};

class TQuDB270Meter : public TQuDB270MeterBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDB270Meter(TComponent* AOwner = nullptr) : TQuDB270MeterBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDB270Meter)
};

class TQuDB180Meter : public TQuDB180MeterBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDB180Meter(TComponent* AOwner = nullptr) : TQuDB180MeterBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDB180Meter)
};

class TQuDB120Meter : public TQuDB120MeterBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDB120Meter(TComponent* AOwner = nullptr) : TQuDB120MeterBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDB120Meter)
};

class TQuDBValueInd : public TQuDBValueIndBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBValueInd(TComponent* AOwner = nullptr) : TQuDBValueIndBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBValueInd)
};

class TQuDBBar : public TQuDBBarBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBBar(TComponent* AOwner = nullptr) : TQuDBBarBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBBar)
};

class TQuDBVBar : public TQuDBVBarBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBVBar(TComponent* AOwner = nullptr) : TQuDBVBarBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBVBar)
};

class TQuDBHBar : public TQuDBHBarBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBHBar(TComponent* AOwner = nullptr) : TQuDBHBarBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBHBar)
};

class TQuDBThermometer : public TQuDBThermometerBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBThermometer(TComponent* AOwner = nullptr) : TQuDBThermometerBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBThermometer)
};

class TQuDBTank : public TQuDBTankBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBTank(TComponent* AOwner = nullptr) : TQuDBTankBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBTank)
};

class TQuDBLED : public TQuDBLEDBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBLED(TComponent* AOwner = nullptr) : TQuDBLEDBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBLED)
};

class TQuDBColBitBtn : public TQuDBColBitBtnBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBColBitBtn(TComponent* AOwner = nullptr) : TQuDBColBitBtnBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBColBitBtn)
};

class TQuDBRockerSwitch : public TQuDBRockerSwitchBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBRockerSwitch(TComponent* AOwner = nullptr) : TQuDBRockerSwitchBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBRockerSwitch)
};

class TQuDBToggleSwitch : public TQuDBToggleSwitchBase {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)
    Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)
public:
    explicit TQuDBToggleSwitch(TComponent* AOwner = nullptr) : TQuDBToggleSwitchBase(AOwner) {}
    QU_QT_CONSTRUCTOR(TQuDBToggleSwitch)
};

} // namespace qu
