/*
 * Enters the data-aware control classes in the class registry. Each class that the header declares
 * through QU_DB_MEMBER is listed here by hand, so a new member needs an entry here as well as its
 * declaration.
 */
#include "library/data/QuDBCtrls.h"
#include "platform/forms/ClassRegistry.h"

namespace qu {

void RegisterDataClasses()
{
    // In the order of the plain controls' units.
    RegisterClasses<TQuDBVSlider>();
    RegisterClasses<TQuDBHSlider>();
    RegisterClasses<TQuDBDial>();
    RegisterClasses<TQuDBGearDial>();
    RegisterClasses<TQuDBVMeter>();
    RegisterClasses<TQuDBHMeter>();
    RegisterClasses<TQuDB270Meter, TQuDB180Meter, TQuDB120Meter>();
    RegisterClasses<TQuDBValueInd>();
    RegisterClasses<TQuDBBar, TQuDBVBar, TQuDBHBar>();
    RegisterClasses<TQuDBThermometer>();
    RegisterClasses<TQuDBTank>();
    RegisterClasses<TQuDBLED>();
    RegisterClasses<TQuDBRockerSwitch, TQuDBToggleSwitch>();
    RegisterClasses<TQuDBColBitBtn>();
}

} // namespace qu
