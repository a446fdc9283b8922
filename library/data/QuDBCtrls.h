#pragma once
// The data-aware variant of every value control: the plain control plus one field data link, the
// binding that connects the link to the control's properties, and the published DataField,
// DataSource and DataReadOnly. The members differ only in their group: analog inputs, analog
// indicators and binary controls.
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

enum class TQuDBGroup { Input, Indicator, Binary };

// What every member shares: the link and its binding, the three properties, the removal of the
// data source and the answer to the data-link query.
//
// A value read from a field is never written back by itself (an input clamping 150 to its range
// of 100 shows 100 and leaves the field alone; radio partners that follow a read do not write
// either); only a change by the user or by code writes. While the link cannot write (DataReadOnly,
// a read-only table, a key field, a refused write), a bound member refuses changes visibly: it
// goes back to the stored value at once.
//
// Analog members show every field kind in Value, which starts the link; indicators start
// read-only. Binary members show an integer or float field in StatusInt and a Boolean field in
// Checked.
template <typename Base, TQuDBGroup Group>
class TQuDBControl : public Base {
public:
    explicit TQuDBControl(TComponent* AOwner) : Base(AOwner), link_(std::make_unique<TQuFieldDataLink>())
    {
        link_->SetControl(this);
        link_->OnDataRead = [this](TObject*) { binding_->Show(); };
        link_->OnDataError = [this](TObject*, const QString& message) { DataError(message); };
        if constexpr (Group == TQuDBGroup::Binary) {
            binding_ = std::make_unique<TQuFieldBinding>(this, link_.get(), "StatusInt");
        } else {
            binding_ = std::make_unique<TQuFieldBinding>(this, link_.get());
            binding_->Decimals = [this] { return DecimalsShown(); };
            link_->InitValue(TQuLinkValue::Float(this->Value()));
            if constexpr (Group == TQuDBGroup::Indicator)
                link_->SetReadOnly(true);
        }
    }
    ~TQuDBControl() override
    {
        binding_.reset();
        link_.reset();
    }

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
    void DataError(const QString& message)
    {
        if (OnDataError)
            OnDataError(this, message);
        else
            Application()->HandleException(EDatabaseError(message), this);
    }

    // The places of the values an analog control steps through: those of its start and step.
    int DecimalsShown() const
    {
        const TSignalSettings* s = this->SignalSettings();
        return std::max(TQuFieldDataLink::DecimalsOf(s->ValueFrom()), TQuFieldDataLink::DecimalsOf(s->ValuePerDigit()));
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

private:
    std::unique_ptr<TQuFieldDataLink> link_;
    std::unique_ptr<TQuFieldBinding> binding_;
};

// Registers every member with the class registry (called by the library's registration).
void RegisterDataClasses();

// --- The members -----------------------------------------------------------------------------

// Declares one member: the plain control in its group, with its class name for forms and the
// three published data properties. Written out by the preprocessor, so moc reads it as well.
#define QU_DB_MEMBER(Class, Control, Group)                                                         \
    class Class : public TQuDBControl<Control, TQuDBGroup::Group> {                                \
        Q_OBJECT                                                                                    \
        Q_PROPERTY(QString DataField READ DataField WRITE SetDataField STORED true)                 \
        Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource STORED true)     \
        Q_PROPERTY(bool DataReadOnly READ DataReadOnly WRITE SetDataReadOnly STORED true)           \
    public:                                                                                         \
        explicit Class(TComponent* AOwner = nullptr) : TQuDBControl<Control, TQuDBGroup::Group>(AOwner) {} \
        QU_QT_CONSTRUCTOR(Class)                                                                    \
    };

QU_DB_MEMBER(TQuDBVSlider, TQuVSlider, Input)
QU_DB_MEMBER(TQuDBHSlider, TQuHSlider, Input)
QU_DB_MEMBER(TQuDBDial, TQuDial, Input)
QU_DB_MEMBER(TQuDBGearDial, TQuGearDial, Input)
QU_DB_MEMBER(TQuDBHMeter, TQuHMeter, Indicator)
QU_DB_MEMBER(TQuDBVMeter, TQuVMeter, Indicator)
QU_DB_MEMBER(TQuDB270Meter, TQu270Meter, Indicator)
QU_DB_MEMBER(TQuDB180Meter, TQu180Meter, Indicator)
QU_DB_MEMBER(TQuDB120Meter, TQu120Meter, Indicator)
QU_DB_MEMBER(TQuDBValueInd, TQuValueInd, Indicator)
QU_DB_MEMBER(TQuDBBar, TQuBar, Indicator)
QU_DB_MEMBER(TQuDBVBar, TQuVBar, Indicator)
QU_DB_MEMBER(TQuDBHBar, TQuHBar, Indicator)
QU_DB_MEMBER(TQuDBThermometer, TQuThermometer, Indicator)
QU_DB_MEMBER(TQuDBTank, TQuTank, Indicator)
QU_DB_MEMBER(TQuDBLED, TQuLED, Binary)
QU_DB_MEMBER(TQuDBColBitBtn, TQuColBitBtn, Binary)
QU_DB_MEMBER(TQuDBRockerSwitch, TQuRockerSwitch, Binary)
QU_DB_MEMBER(TQuDBToggleSwitch, TQuToggleSwitch, Binary)

#undef QU_DB_MEMBER

} // namespace qu
