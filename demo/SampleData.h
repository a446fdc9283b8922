#pragma once
// The demonstration's table: created with sample records when it does not exist yet.
#include <QString>

namespace demo {

// Creates the SQLite file at path with the table `table` (fields Integer, Float, Boolean) and
// about twenty records that show the controls at work: floats across 0..100, one at 150 and one
// at -20, integers including 3 and 10971, a null Boolean. An existing file is left alone.
// Raises qu::EDatabaseError when the file cannot be made.
void EnsureSampleDatabase(const QString& path, const QString& table);

} // namespace demo
