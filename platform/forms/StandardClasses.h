#pragma once
// The platform's own controls that forms create by name.
namespace qu {

// Registers TForm, TShape, TImage, TLabel, TBevel, TGroupBox, TMemo, TPageControl, TTabSheet, the
// table and the data source; the registry calls it before its first use.
void RegisterStandardClasses();

} // namespace qu
