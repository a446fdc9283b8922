/*
 * Hands the library's control classes to the platform's class registry through one function that
 * works from top to bottom. A class goes in through RegisterClasses, and an option enum used in a
 * set goes in separately through RegisterSetType, mostly right after the control that uses it.
 * Nothing is created or kept here, so a new control needs both its include and its line in the
 * function. The data-aware classes are left to RegisterDataClasses, which runs last.
 */
#include "library/controls/QuRegister.h"

#include "library/controls/QuBar.h"
#include "library/controls/QuCBitBt.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuGradient.h"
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
#include "library/data/QuDBCtrls.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormTypes.h"

namespace qu {

void RegisterLibraryClasses()
{
    // One line per unit; keep new controls in the unit order of the library.
    RegisterSetType<TQuAnalogGControl::THintOption>();
    RegisterClasses<TQuVSlider>();
    RegisterSetType<TQuVSlider::TVSliderOption>();
    RegisterClasses<TQuHSlider>();
    RegisterSetType<TQuHSlider::THSliderOption>();
    RegisterClasses<TQuDial>();
    RegisterSetType<TQuDial::TDialOption>();
    RegisterClasses<TQuGearDial>();
    RegisterClasses<TQuValueInd>();
    RegisterSetType<TQuValueInd::TValueIndOption>();
    RegisterClasses<TQuVMeter>();
    RegisterSetType<TQuVMeter::TQuVMeterOption>();
    RegisterClasses<TQuHMeter>();
    RegisterSetType<TQuHMeter::THMeterOption>();
    // The three round meters share the options enum of their base TQuRMeter, so one set
    // registration serves them all. The base itself has a protected constructor and is not
    // registered.
    RegisterClasses<TQu270Meter, TQu180Meter, TQu120Meter>();
    RegisterSetType<TQuRMeter::TRMeterOption>();
    RegisterClasses<TQuBar>();
    // This enum is declared in TBarSettings, not in the control registered above it.
    RegisterSetType<TBarSettings::TBarOption>();
    RegisterClasses<TQuVBar>();
    RegisterSetType<TQuVBar::TVBarOption>();
    RegisterClasses<TQuHBar>();
    RegisterSetType<TQuHBar::THBarOption>();
    RegisterClasses<TQuThermometer>();
    RegisterSetType<TQuThermometer::TThMetOption>();
    RegisterClasses<TQuTank>();
    RegisterSetType<TQuTank::TTankOption>();
    RegisterClasses<TQuGradient>();
    RegisterClasses<TQuLED>();
    RegisterClasses<TQuRockerSwitch, TQuToggleSwitch>();
    RegisterClasses<TQuColBitBtn>();
    RegisterSetType<TQuColBitBtn::TFlashOption>();
    RegisterSetType<TQuColBitBtn::TCheckedOption>();
    // The data-aware members, after every plain control.
    RegisterDataClasses();
}

} // namespace qu
