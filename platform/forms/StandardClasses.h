#pragma once
// The platform's own controls that forms create by name.
namespace qu {

// Registers TForm, TShape, TImage, TLabel, TBevel, TGroupBox, TMemo, TPageControl, TTabSheet, the
// table, the data source, TDBGrid and TDBNavigator (with their set types); the registry calls it
// before its first use.
void RegisterStandardClasses();

} // namespace qu
