/*
 * Gives the class registry the concrete types that forms may name, grouped as visual controls,
 * data components and the popup menu.
 */
#include "platform/forms/StandardClasses.h"

#include "platform/components/Menus.h"
#include "platform/data/DB.h"
#include "platform/data/Table.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/ExtControls.h"
#include "platform/forms/Form.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdControls.h"

namespace qu {

void RegisterStandardClasses()
{
    RegisterClasses<TForm, TShape, TImage, TLabel, TBevel, TGroupBox, TMemo, TPageControl, TTabSheet>();
    RegisterClasses<TTable, TDataSource, TDBGrid, TDBNavigator>();
    RegisterClasses<TPopupMenu>();
    // The enums nested in the grid and the navigator need calls of their own, as registering the
    // classes does not name them.
    RegisterSetType<TDBGrid::TDBGridOption>();
    RegisterSetType<TDBNavigator::TNavigateBtn>();
}

} // namespace qu
