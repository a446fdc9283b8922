#pragma once
// The demonstration's table: created with sample records when it does not exist yet.
#include <QString>

namespace demo {

// Creates the SQLite file at path with the table `table` (fields Integer, Float, Boolean) and
// about twenty records that show the controls at work: floats across 0..100, one at 150 and one
// at -20, integers including 3 and 10971, a null Boolean. An existing file is left alone.
// Raises qu::EDatabaseError when the file cannot be made.
void EnsureSampleDatabase(const QString& path, const QString& table);

// The table the demo opens; on PostgreSQL its name is quoted (capitals kept) and its key is "ID".
inline constexpr const char* TableName = "TestDB";

// Makes the table "TestDB" with the same sample records in the PostgreSQL database that url
// names (a connection string as TTable takes it), by running scripts/postgres/demo-table.sql.
// A table of that name already there is left as it is: answers false then, true when the table
// was made. Raises qu::EDatabaseError when the server cannot be reached or refuses the script.
bool CreatePostgresSampleTable(const QString& url);

} // namespace demo
