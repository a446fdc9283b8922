#include "platform/components/Application.h"
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace qu;
using namespace qu::test;

namespace {

// The same dataset behaviour on both backends: every test runs on an SQLite file and on the
// private PostgreSQL server.
class TableTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override
    {
        db = MakeTestDatabase(GetParam());
        db->Exec(QStringLiteral(
            "CREATE TABLE meter (id INTEGER PRIMARY KEY, \"Integer\" INTEGER, \"Float\" DOUBLE PRECISION, "
            "\"Boolean\" BOOLEAN, \"Small\" SMALLINT, \"Name\" VARCHAR(40), \"Price\" NUMERIC(10,2), "
            "\"Stamp\" TIMESTAMP, \"Level\" INTEGER CHECK (\"Level\" IS NULL OR \"Level\" < 100))"));
    }

    // Rows 1..n with Integer = 10 * id.
    void Fill(int n)
    {
        db->Exec(QStringLiteral("INSERT INTO meter (id, \"Integer\", \"Float\", \"Boolean\") "
                                "SELECT g, g * 10, g + 0.5, (g %% 2 = 1) FROM %1")
                     .arg(db->IsPostgres() ? QStringLiteral("generate_series(1, %1) AS t(g)").arg(n)
                                           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)").arg(n))
                     .replace(QStringLiteral("%%"), QStringLiteral("%")));
    }

    std::unique_ptr<TTable> OpenTable(const QString& name = QStringLiteral("meter"))
    {
        auto t = std::make_unique<TTable>();
        t->SetDatabaseName(db->DatabaseName());
        t->SetTableName(name);
        t->Open();
        return t;
    }

    int Id(const TTable& t) const { return t.FieldByName(QStringLiteral("id"))->AsInteger(); }

    std::unique_ptr<TTestDatabase> db;
};

TEST_P(TableTest, OpenDescribesTheColumnsByTheirDeclaredTypes)
{
    Fill(3);
    auto t = OpenTable();
    EXPECT_EQ(t->State(), dsBrowse);
    const struct { const char* name; TFieldType type; bool key; } expected[] = {
        {"id", ftInteger, true}, {"Integer", ftInteger, false}, {"Float", ftFloat, false},
        {"Boolean", ftBoolean, false}, {"Small", ftSmallint, false}, {"Name", ftString, false},
        {"Price", ftBCD, false}, {"Stamp", ftDateTime, false}, {"Level", ftInteger, false},
    };
    ASSERT_EQ(t->FieldCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(t->Fields(i)->FieldName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(t->Fields(i)->DataType(), expected[i].type);
        EXPECT_EQ(t->Fields(i)->IsIndexField(), expected[i].key);
    }
    EXPECT_EQ(t->FindField(QStringLiteral("float")), t->Fields(2)) << "names are case-insensitive";
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Float"))->AsFloat(), 1.5);
    EXPECT_TRUE(t->FieldByName(QStringLiteral("Boolean"))->AsBoolean());
}

TEST_P(TableTest, NullReadsAsZeroFalseAndEmpty)
{
    db->Exec(QStringLiteral("INSERT INTO meter (id) VALUES (1)"));
    auto t = OpenTable();
    for (const char* name : {"Integer", "Float", "Boolean", "Small", "Name", "Price", "Stamp"}) {
        SCOPED_TRACE(name);
        TField* f = t->FieldByName(QString::fromLatin1(name));
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->AsInteger(), 0);
        EXPECT_EQ(f->AsFloat(), 0.0);
        EXPECT_FALSE(f->AsBoolean());
        EXPECT_EQ(f->AsString(), QString());
    }
}

TEST_P(TableTest, NavigationAcrossReadWindows)
{
    const int n = TTable::WindowSize * 3 + 5;
    Fill(n);
    auto t = OpenTable();
    struct Step { const char* what; std::function<int(TTable&)> move; int moved; int id; bool bof; bool eof; };
    const Step steps[] = {
        {"Next", [](TTable& x) { x.Next(); return 0; }, 0, 2, false, false},
        {"MoveBy 40", [](TTable& x) { return x.MoveBy(40); }, 40, 42, false, false},
        {"MoveBy -41", [](TTable& x) { return x.MoveBy(-41); }, -41, 1, false, false},
        {"Prior at first", [](TTable& x) { x.Prior(); return 0; }, 0, 1, true, false},
        {"Last", [](TTable& x) { x.Last(); return 0; }, 0, n, false, true},
        {"Prior", [](TTable& x) { x.Prior(); return 0; }, 0, n - 1, false, false},
        {"MoveBy past the end", [](TTable& x) { return x.MoveBy(1000); }, 1, n, false, true},
        {"Next at last", [](TTable& x) { x.Next(); return 0; }, 0, n, false, true},
        {"MoveBy -70", [](TTable& x) { return x.MoveBy(-70); }, -70, n - 70, false, false},
        {"MoveBy before the start", [](TTable& x) { return x.MoveBy(-1000); }, -(n - 71), 1, true, false},
        {"First", [](TTable& x) { x.First(); return 0; }, 0, 1, true, false},
        {"MoveBy INT_MAX", [](TTable& x) { return x.MoveBy(std::numeric_limits<int>::max()); }, n - 1, n, false, true},
        {"MoveBy INT_MIN", [](TTable& x) { return x.MoveBy(std::numeric_limits<int>::min()); }, -(n - 1), 1, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int moved = s.move(*t);
        if (s.moved) {
            EXPECT_EQ(moved, s.moved);
        }
        EXPECT_EQ(Id(*t), s.id);
        EXPECT_EQ(t->RecNo(), s.id);
        EXPECT_EQ(t->Bof(), s.bof);
        EXPECT_EQ(t->Eof(), s.eof);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 10 * s.id);
    }
    // Walking the whole table one by one meets every record once, in key order.
    t->First();
    int count = 1;
    while (true) {
        const int before = Id(*t);
        t->Next();
        if (t->Eof())
            break;
        EXPECT_EQ(Id(*t), before + 1);
        ++count;
    }
    EXPECT_EQ(count, n);
    EXPECT_EQ(t->RecordCount(), n);
}

TEST_P(TableTest, EmptyTableIsBofAndEof)
{
    auto t = OpenTable();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(t->RecNo(), 0);
    t->Next();
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_THROW(t->Delete(), EDatabaseError);
}

TEST_P(TableTest, PeekRecordsReadsAroundTheCurrentRecordWithoutMoving)
{
    Fill(50);
    auto t = OpenTable();
    t->MoveBy(9); // id 10
    const auto before = t->PeekRecords(-3, 3);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0][0].toInt(), 7);
    EXPECT_EQ(before[2][0].toInt(), 9);
    const auto after = t->PeekRecords(0, 4);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0][0].toInt(), 10);
    EXPECT_EQ(after[3][0].toInt(), 13);
    EXPECT_EQ(t->PeekRecords(-20, 5).size(), 0u) << "all before the first record";
    EXPECT_EQ(t->PeekRecords(-20, 15).size(), 4u) << "positions -20..-6: ids 1..4";
    EXPECT_EQ(t->PeekRecords(38, 10).size(), 3u) << "ids 48..50";
    EXPECT_EQ(t->PeekRecords(0, std::numeric_limits<int>::max()).size(), 41u);
    EXPECT_EQ(Id(*t), 10);
}

TEST_P(TableTest, PostWritesTheRecordAndOtherConnectionsSeeIt)
{
    Fill(3);
    auto t = OpenTable();
    t->Next();
    t->Edit();
    EXPECT_EQ(t->State(), dsEdit);
    t->FieldByName(QStringLiteral("Float"))->SetAsFloat(29.3);
    t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("it's \"quoted\"; DROP TABLE meter; --"));
    t->FieldByName(QStringLiteral("Stamp"))->SetAsDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 0));
    t->FieldByName(QStringLiteral("Price"))->SetAsFloat(12.25);
    EXPECT_TRUE(t->Modified());
    t->Post();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(Id(*t), 2);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Float\" FROM meter WHERE id = 2")).toDouble(), 29.3);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Name\" FROM meter WHERE id = 2")).toString(),
              QStringLiteral("it's \"quoted\"; DROP TABLE meter; --"));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM meter")).toInt(), 3);
    // Read back through a fresh table.
    auto again = OpenTable();
    again->Next();
    EXPECT_EQ(again->FieldByName(QStringLiteral("Stamp"))->AsString(), QStringLiteral("2024-02-29 13:45:10"));
    EXPECT_EQ(again->FieldByName(QStringLiteral("Price"))->AsFloat(), 12.25);
    EXPECT_EQ(again->FieldByName(QStringLiteral("Integer"))->AsInteger(), 20) << "untouched fields stay";
}

TEST_P(TableTest, FailedPostRaisesAndKeepsTheUsersValuesInEditState)
{
    Fill(2);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Level"))->SetAsInteger(500); // breaks the CHECK rule
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(77);
    EXPECT_THROW(t->Post(), EConstraintViolation);
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Level"))->AsInteger(), 500);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 77);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 10) << "nothing written";
    // Moving away posts, so it raises too and stays put.
    EXPECT_THROW(t->Next(), EConstraintViolation);
    EXPECT_EQ(Id(*t), 1);
    // The user mends the value and retries.
    t->FieldByName(QStringLiteral("Level"))->SetAsInteger(50);
    t->Post();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 77);
}

TEST_P(TableTest, CancelRestoresTheRecord)
{
    Fill(2);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(5);
    t->Cancel();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 10);
    t->Insert();
    EXPECT_TRUE(t->FieldByName(QStringLiteral("id"))->IsNull());
    t->Cancel();
    EXPECT_EQ(Id(*t), 1);
}

TEST_P(TableTest, PostRefusesToOverwriteARowChangedByAnotherConnection)
{
    Fill(2);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(111);
    db->Exec(QStringLiteral("UPDATE meter SET \"Float\" = 99.5 WHERE id = 1"));
    EXPECT_THROW(t->Post(), ERecordChanged);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Float\" FROM meter WHERE id = 1")).toDouble(), 99.5);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 10);
    // The refused change is gone and the stored record shows.
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 10);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Float"))->AsFloat(), 99.5);
    // A row deleted meanwhile is reported the same way.
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(112);
    db->Exec(QStringLiteral("DELETE FROM meter WHERE id = 1"));
    EXPECT_THROW(t->Post(), ERecordChanged);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM meter")).toInt(), 1);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(Id(*t), 2) << "the next record shows";
}

// The check starts from what the user saw, not from the record as it is when the edit begins:
// another user's change made after the record was shown is never overwritten.
TEST_P(TableTest, EditRefusesARecordChangedSinceItWasShownAndShowsTheStoredOne)
{
    Fill(2);
    auto t = OpenTable();
    db->Exec(QStringLiteral("UPDATE meter SET \"Integer\" = 20 WHERE id = 1"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 10);
    EXPECT_THROW(t->Edit(), ERecordChanged);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 20) << "the stored record shows";
    // Now the user has seen 20: the next edit goes through.
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(30);
    t->Post();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 30);
    db->Exec(QStringLiteral("DELETE FROM meter WHERE id = 1"));
    EXPECT_THROW(t->Edit(), ERecordChanged);
    EXPECT_EQ(t->State(), dsBrowse);
}

// The whole row as read must still be there: a key reused for a new record is another record.
TEST_P(TableTest, AKeyReusedByAnotherRecordIsNotOverwritten)
{
    Fill(3);
    auto t = OpenTable();
    t->MoveBy(2); // id 3
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(31);
    db->Exec(QStringLiteral("DELETE FROM meter WHERE id = 3"));
    db->Exec(QStringLiteral("INSERT INTO meter (id, \"Integer\", \"Name\") VALUES (3, 30, 'new one')"));
    EXPECT_THROW(t->Post(), ERecordChanged);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 3")).toInt(), 30);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("new one"));
}

// Floats compare exactly as stored, and NaN (PostgreSQL stores it) equals itself: a record
// holding NaN or infinities can be posted.
TEST_P(TableTest, RecordsHoldingNaNAndInfinitiesPost)
{
    Fill(2);
    const bool pg = db->IsPostgres();
    db->Exec(QStringLiteral("UPDATE meter SET \"Float\" = %1 WHERE id = 1").arg(pg ? "'NaN'" : "9e999"));
    db->Exec(QStringLiteral("UPDATE meter SET \"Float\" = %1 WHERE id = 2").arg(pg ? "'-Infinity'" : "0.1 + 0.2"));
    auto t = OpenTable();
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        t->Edit();
        t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(100 + id);
        EXPECT_NO_THROW(t->Post());
        EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = %1").arg(id)).toInt(), 100 + id);
        t->Next();
    }
}

// A change still pending when the table closes or goes away is posted; a post that fails on
// Close raises and leaves the table open with the change, ready to post or cancel.
TEST_P(TableTest, ClosingOrDestroyingPostsThePendingChange)
{
    Fill(2);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(83);
    t.reset();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 83);

    t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Level"))->SetAsInteger(500); // breaks the CHECK rule
    EXPECT_THROW(t->Close(), EConstraintViolation);
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Level"))->AsInteger(), 500);
    t->FieldByName(QStringLiteral("Level"))->SetAsInteger(50);
    t->Close();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Level\" FROM meter WHERE id = 1")).toInt(), 50);

    // Going away with a change that cannot be stored: the user is told.
    t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Level"))->SetAsInteger(700);
    QStringList reports;
    Application()->OnException = [&](TObject*, const std::exception& e) { reports << QString::fromUtf8(e.what()); };
    t.reset();
    Application()->OnException = nullptr;
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Level\" FROM meter WHERE id = 1")).toInt(), 50);
}

TEST_P(TableTest, MovingAwayPostsTheEdit)
{
    Fill(3);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(-5);
    t->Next();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), -5);
    // An edit without assignments is cancelled, not written.
    t->Edit();
    t->Next();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(Id(*t), 3);
}

TEST_P(TableTest, InsertAppendAndDelete)
{
    db->Exec(QStringLiteral("CREATE TABLE auto (id %1, \"Value\" DOUBLE PRECISION)").arg(db->AutoKey()));
    auto t = OpenTable(QStringLiteral("auto"));
    ASSERT_TRUE(t->IsEmpty());
    for (double v : {1.5, 2.5, 3.5}) {
        t->Append();
        EXPECT_EQ(t->State(), dsInsert);
        t->FieldByName(QStringLiteral("Value"))->SetAsFloat(v);
        t->Post();
        EXPECT_FALSE(t->FieldByName(QStringLiteral("id"))->IsNull()) << "the database numbered it";
        EXPECT_EQ(t->FieldByName(QStringLiteral("Value"))->AsFloat(), v);
    }
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->RecNo(), 3);
    t->First();
    t->Next();
    t->Delete();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Value"))->AsFloat(), 3.5) << "the next record becomes current";
    t->Delete();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Value"))->AsFloat(), 1.5) << "after the last, the one before";
    t->Delete();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM auto")).toInt(), 0);
    // Edit on an empty table inserts.
    t->Edit();
    EXPECT_EQ(t->State(), dsInsert);
    t->Post();
    EXPECT_EQ(t->RecordCount(), 1);
}

TEST_P(TableTest, DuplicateKeyIsAConstraintViolation)
{
    Fill(2);
    auto t = OpenTable();
    t->Insert();
    t->FieldByName(QStringLiteral("id"))->SetAsInteger(2);
    EXPECT_THROW(t->Post(), EConstraintViolation);
    EXPECT_EQ(t->State(), dsInsert);
    t->FieldByName(QStringLiteral("id"))->SetAsInteger(3);
    t->Post();
    EXPECT_EQ(Id(*t), 3);
}

TEST_P(TableTest, MissingTableAndFieldAreNamed)
{
    TTable t;
    t.SetDatabaseName(db->DatabaseName());
    t.SetTableName(QStringLiteral("nosuch"));
    try {
        t.Open();
        FAIL() << "opened a missing table";
    } catch (const ETableNotFound& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("nosuch"))) << qPrintable(e.Message());
    }
    EXPECT_FALSE(t.Active());
    auto m = OpenTable();
    try {
        m->FieldByName(QStringLiteral("Voltage"));
        FAIL();
    } catch (const EFieldNotFound& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Voltage")));
    }
    EXPECT_EQ(m->FindField(QStringLiteral("Voltage")), nullptr);
    EXPECT_THROW(m->SetTableName(QStringLiteral("other")), EDatabaseError) << "not while open";
}

TEST_P(TableTest, AVanishedTableRaisesOnTheNextRead)
{
    Fill(2);
    auto t = OpenTable();
    db->Exec(QStringLiteral("DROP TABLE meter"));
    EXPECT_THROW(t->Refresh(), ETableNotFound);
    EXPECT_THROW(t->Edit(), ETableNotFound);
    EXPECT_EQ(t->State(), dsBrowse);
    t->Close();
    EXPECT_THROW(t->Open(), ETableNotFound);
}

TEST_P(TableTest, QuotedNamesAreIdentifiers)
{
    db->Exec(QStringLiteral("CREATE TABLE \"we\"\"ird tab\" (\"k\"\"ey\" INTEGER PRIMARY KEY, \"sp ace\" INTEGER)"));
    db->Exec(QStringLiteral("INSERT INTO \"we\"\"ird tab\" VALUES (1, 2)"));
    auto t = OpenTable(QStringLiteral("we\"ird tab"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("sp ace"))->AsInteger(), 2);
    t->Edit();
    t->FieldByName(QStringLiteral("sp ace"))->SetAsInteger(3);
    t->Post();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"sp ace\" FROM \"we\"\"ird tab\"")).toInt(), 3);
}

TEST_P(TableTest, ReadOnlyTableRefusesEdits)
{
    Fill(1);
    TTable t;
    t.SetDatabaseName(db->DatabaseName());
    t.SetTableName(QStringLiteral("meter"));
    t.SetReadOnly(true);
    t.Open();
    EXPECT_FALSE(t.CanModify());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("Integer"))->CanModify());
    EXPECT_THROW(t.Edit(), EDatabaseError);
    EXPECT_THROW(t.Insert(), EDatabaseError);
    EXPECT_THROW(t.FieldByName(QStringLiteral("Integer"))->SetAsInteger(1), EDatabaseError);
}

TEST_P(TableTest, AnotherConnectionsLockRaisesQuickly)
{
    Fill(2);
    auto t = OpenTable();
    if (db->IsPostgres()) {
        db->Exec(QStringLiteral("BEGIN"));
        db->Exec(QStringLiteral("SELECT * FROM meter WHERE id = 1 FOR UPDATE"));
        t->Edit();
        t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(1);
        EXPECT_THROW(t->Post(), EDatabaseLocked);
        EXPECT_EQ(t->State(), dsEdit);
    } else {
        db->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_THROW(t->Edit(), EDatabaseLocked);
        EXPECT_EQ(t->State(), dsBrowse);
    }
    db->Exec(QStringLiteral("ROLLBACK"));
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(2);
    t->Post();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = 1")).toInt(), 2);
}

TEST_P(TableTest, AutoRefreshShowsOtherCommitsAndKeepsTheCurrentRecord)
{
    Fill(5);
    auto t = OpenTable();
    t->SetAutoRefresh(true);
    t->MoveBy(2); // id 3
    EXPECT_FALSE(t->CheckForChanges()) << "nothing changed yet";
    auto writer = OpenTable();
    writer->MoveBy(2);
    writer->Edit();
    writer->FieldByName(QStringLiteral("Integer"))->SetAsInteger(333);
    writer->Post();
    writer->First();
    writer->Delete(); // id 1 goes: the current record of t keeps its key, not its position
    if (db->IsPostgres()) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return t->FieldByName(QStringLiteral("Integer"))->AsInteger() == 333; }));
    } else {
        EXPECT_TRUE(t->CheckForChanges());
    }
    EXPECT_EQ(Id(*t), 3);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Integer"))->AsInteger(), 333);
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(t->RecordCount(), 4);
    // While editing, the change waits.
    t->Edit();
    writer->Last();
    writer->Edit();
    writer->FieldByName(QStringLiteral("Integer"))->SetAsInteger(555);
    writer->Post();
    if (!db->IsPostgres()) {
        EXPECT_FALSE(t->CheckForChanges());
    }
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
    if (db->IsPostgres()) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return t->CheckForChanges() || t->PeekRecords(2, 1).at(0)[1].toInt() == 555; }));
    } else {
        EXPECT_TRUE(t->CheckForChanges());
    }
    EXPECT_EQ(t->PeekRecords(2, 1).at(0)[1].toInt(), 555);
}

TEST_P(TableTest, ClosingPostsAndReopeningReadsAgain)
{
    Fill(2);
    auto t = OpenTable();
    t->Edit();
    t->FieldByName(QStringLiteral("Small"))->SetAsInteger(-7);
    t->Close();
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(t->FieldCount(), 0);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Small\" FROM meter WHERE id = 1")).toInt(), -7);
    t->Open();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Small"))->AsInteger(), -7);
}

// --- Wide rows: columns read while in use, windows bounded by bytes -------------------------------

// A table whose rows carry a large text beside a float: what a panel with one bound control reads.
class WideTableTest : public TableTest {
protected:
    void SetUp() override
    {
        db = MakeTestDatabase(GetParam());
        db->Exec(QStringLiteral("CREATE TABLE wide (id INTEGER PRIMARY KEY, \"Value\" DOUBLE PRECISION, \"Notes\" TEXT)"));
    }

    static QString Notes(int id, int chars) { return QString(chars, QChar(u'a' + id % 26)) + QString::number(id); }

    // Rows 1..n with Value = id + 0.25 and Notes(id, chars).
    void FillWide(int n, int chars)
    {
        ASSERT_TRUE(db->Other().transaction());
        QSqlQuery q(db->Other());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO wide (id, \"Value\", \"Notes\") VALUES (?, ?, ?)")));
        for (int id = 1; id <= n; ++id) {
            q.bindValue(0, id);
            q.bindValue(1, id + 0.25);
            q.bindValue(2, Notes(id, chars));
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        }
        q.finish();
        ASSERT_TRUE(db->Other().commit());
    }

    QString StoredNotes(int id) { return db->Scalar(QStringLiteral("SELECT \"Notes\" FROM wide WHERE id = %1").arg(id)).toString(); }

    // The table with a data link bound to Value, as a form with one float control has it.
    struct TBound {
        TTable table;
        TDataSource source;
        TFieldDataLink link;
        TBound(const QString& database)
        {
            table.SetDatabaseName(database);
            table.SetTableName(QStringLiteral("wide"));
            source.SetDataSet(&table);
            link.SetFieldName(QStringLiteral("Value"));
            link.SetDataSource(&source);
            table.Open();
        }
        TField* Field(const char* name) const { return table.FieldByName(QString::fromLatin1(name)); }
    };
};

TEST_P(WideTableTest, ABoundFloatWalksEndToEndWithoutReadingTheText)
{
    const int n = TTable::WindowSize * 2 + 3;
    FillWide(n, 20000);
    TBound t(db->DatabaseName());
    ASSERT_EQ(t.link.Field(), t.Field("Value"));
    int id = 0;
    for (t.table.First(); !t.table.Eof(); t.table.Next()) {
        ++id;
        ASSERT_EQ(t.link.Field()->AsFloat(), id + 0.25);
        EXPECT_FALSE(t.table.ReadsField(t.Field("Notes"))) << "at record " << id;
    }
    EXPECT_EQ(id, n);
    EXPECT_EQ(t.table.WindowCount(), 3) << "narrow rows fill whole windows";
    // A write sets the float and leaves the text exactly as stored.
    t.table.MoveBy(-1); // id n - 1
    t.table.Edit();
    t.link.Field()->SetAsFloat(7.5);
    t.table.Post();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Value\" FROM wide WHERE id = %1").arg(n - 1)).toDouble(), 7.5);
    EXPECT_EQ(StoredNotes(n - 1), Notes(n - 1, 20000));
    EXPECT_FALSE(t.table.ReadsField(t.Field("Notes")));
}

// Another user's change in a column this table never read is neither overwritten nor a conflict:
// the user saw and set only the float.
TEST_P(WideTableTest, AnotherWritersChangeInAnUnreadColumnStays)
{
    FillWide(3, 100);
    TBound t(db->DatabaseName());
    t.table.Next(); // id 2
    t.table.Edit();
    t.link.Field()->SetAsFloat(9.75);
    db->Exec(QStringLiteral("UPDATE wide SET \"Notes\" = 'theirs' WHERE id = 2"));
    t.table.Post();
    EXPECT_EQ(StoredNotes(2), QStringLiteral("theirs"));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Value\" FROM wide WHERE id = 2")).toDouble(), 9.75);
    // A change in the column the user sees is still refused.
    t.table.Edit();
    t.link.Field()->SetAsFloat(1.5);
    db->Exec(QStringLiteral("UPDATE wide SET \"Value\" = 2.5 WHERE id = 2"));
    EXPECT_THROW(t.table.Post(), ERecordChanged);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Value\" FROM wide WHERE id = 2")).toDouble(), 2.5);
}

// A column asked for after opening answers its stored value, on the current record at once and
// on every record after it, within the window read before and beyond it.
TEST_P(WideTableTest, AColumnAskedForLaterAnswersItsStoredValue)
{
    const int n = TTable::WindowSize + 8;
    struct Case {
        const char* how;
        std::function<QString(TBound&, std::unique_ptr<TFieldDataLink>&)> read;
    };
    const Case cases[] = {
        {"FieldByName", [](TBound& t, std::unique_ptr<TFieldDataLink>&) { return t.Field("Notes")->AsString(); }},
        {"a link bound after opening",
         [](TBound& t, std::unique_ptr<TFieldDataLink>& late) {
             if (!late) {
                 late = std::make_unique<TFieldDataLink>();
                 late->SetFieldName(QStringLiteral("Notes"));
                 late->SetDataSource(&t.source);
             }
             return late->Field()->AsString();
         }},
        {"a value set without reading it first",
         [](TBound& t, std::unique_ptr<TFieldDataLink>&) {
             t.table.Edit();
             const QString mine = QStringLiteral("mine ") + t.Field("Value")->AsString();
             t.Field("Notes")->SetAsString(mine);
             t.table.Post();
             return mine;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        db->Exec(QStringLiteral("DELETE FROM wide"));
        FillWide(n, 1000);
        TBound t(db->DatabaseName());
        std::unique_ptr<TFieldDataLink> late;
        t.table.MoveBy(4); // id 5, inside the first window
        EXPECT_FALSE(t.table.ReadsField(t.Field("Notes")));
        const QString first = c.read(t, late);
        EXPECT_EQ(first, StoredNotes(5));
        EXPECT_TRUE(t.table.ReadsField(t.Field("Notes")));
        // The records after it, in the old window and beyond it, read the text too.
        for (int id = 6; id <= n; ++id) {
            t.table.Next();
            ASSERT_EQ(t.Field("id")->AsInteger(), id);
            ASSERT_EQ(t.Field("Notes")->AsString(), StoredNotes(id)) << "at record " << id;
        }
        late.reset();
    }
}

// A column read in the middle of an edit joins the check: a change to it made after it was
// read refuses the post; a record gone before the column is read raises rather than answer NULL.
TEST_P(WideTableTest, AColumnReadLaterIsCheckedOnPost)
{
    FillWide(3, 100);
    TBound t(db->DatabaseName());
    t.table.Edit();
    t.link.Field()->SetAsFloat(4.5);
    EXPECT_EQ(t.Field("Notes")->AsString(), Notes(1, 100));
    db->Exec(QStringLiteral("UPDATE wide SET \"Notes\" = 'theirs' WHERE id = 1"));
    EXPECT_THROW(t.table.Post(), ERecordChanged);
    EXPECT_EQ(StoredNotes(1), QStringLiteral("theirs"));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Value\" FROM wide WHERE id = 1")).toDouble(), 1.25);

    TBound other(db->DatabaseName());
    other.table.Last(); // id 3
    db->Exec(QStringLiteral("DELETE FROM wide WHERE id = 3"));
    EXPECT_THROW(other.Field("Notes")->AsString(), ERecordChanged);
}

// Large rows make the window shorter, never empty: a row larger than the whole budget is still
// read, and every record is reached in order.
TEST_P(WideTableTest, TheWindowShrinksWithLargeRowsDownToOne)
{
    const struct {
        int chars;
        int rows;
    } cases[] = {{100, 40}, {600000, 12}, {2500000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        db->Exec(QStringLiteral("DELETE FROM wide"));
        FillWide(c.rows, c.chars);
        TBound t(db->DatabaseName());
        (void)t.Field("Notes")->AsString(); // the text is in use from now on
        const qint64 rowBytes = 2LL * c.chars;
        const int most = static_cast<int>(std::clamp<qint64>(TTable::WindowBytes / rowBytes, 1, TTable::WindowSize));
        int id = 0;
        for (t.table.First(); !t.table.Eof(); t.table.Next()) {
            ++id;
            ASSERT_EQ(t.Field("id")->AsInteger(), id);
            ASSERT_EQ(t.Field("Notes")->AsString().size(), Notes(id, c.chars).size());
            ASSERT_GE(t.table.WindowCount(), 1);
            ASSERT_LE(t.table.WindowCount(), most) << "at record " << id;
        }
        EXPECT_EQ(id, c.rows);
        for (t.table.Last(); !t.table.Bof(); t.table.Prior()) {
            ASSERT_EQ(t.Field("id")->AsInteger(), id);
            ASSERT_LE(t.table.WindowCount(), most);
            --id;
        }
        EXPECT_EQ(id, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, WideTableTest, ::testing::Values(TBackend::Sqlite, TBackend::Postgres), BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, TableTest, ::testing::Values(TBackend::Sqlite, TBackend::Postgres), BackendName);

// --- SQLite only ---------------------------------------------------------------------------------

TEST(TableSqliteTest, EmptyDatabaseNameOpensTheFileNamedByTheTableInTheWorkingDirectory)
{
    TSqliteTestDatabase db;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("classic"));
        file.setDatabaseName(db.Folder() + QStringLiteral("/TestDB.db"));
        ASSERT_TRUE(file.open());
        QSqlQuery q(file);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TestDB (\"Integer\" INTEGER, \"Float\" REAL, \"Boolean\" BOOLEAN)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TestDB VALUES (7, 1.7, 1)")));
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("classic"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(db.Folder());
    TTable t;
    t.SetTableName(QStringLiteral("TestDB.db"));
    t.Open();
    QDir::setCurrent(previous);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Integer"))->AsInteger(), 7);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Float"))->AsFloat(), 1.7);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Boolean"))->AsBoolean());
    // Without a primary key the row id is the key; editing works all the same.
    t.Edit();
    t.FieldByName(QStringLiteral("Integer"))->SetAsInteger(8);
    t.Post();
    EXPECT_EQ(t.FieldByName(QStringLiteral("Integer"))->AsInteger(), 8);
    EXPECT_EQ(t.FieldCount(), 3) << "the row id is no field";
    // A directory as DatabaseName works the same way.
    TTable byDir;
    byDir.SetDatabaseName(db.Folder());
    byDir.SetTableName(QStringLiteral("TestDB"));
    byDir.Open();
    EXPECT_EQ(byDir.FieldByName(QStringLiteral("Integer"))->AsInteger(), 8);
}

TEST(TableSqliteTest, MissingFileIsNamedAndNotCreated)
{
    QTemporaryDir dir;
    TTable t;
    t.SetDatabaseName(dir.filePath(QStringLiteral("absent.db")));
    t.SetTableName(QStringLiteral("x"));
    try {
        t.Open();
        FAIL();
    } catch (const ETableNotFound& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("absent.db"))) << qPrintable(e.Message());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent.db"))));
}

TEST(TableSqliteTest, StoredValuesOfAnotherKindAreConverted)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE m (id INTEGER PRIMARY KEY, i INTEGER, f REAL, b BOOLEAN, s SMALLINT)"));
    db.Exec(QStringLiteral("INSERT INTO m VALUES (1, '12', '2.5', 'true', '7')"));
    db.Exec(QStringLiteral("INSERT INTO m VALUES (2, 'abc', 'x', 'maybe', 1e30)"));
    TTable t;
    t.SetDatabaseName(db.DatabaseName());
    t.SetTableName(QStringLiteral("m"));
    t.Open();
    EXPECT_EQ(t.FieldByName(QStringLiteral("i"))->AsInteger(), 12);
    EXPECT_EQ(t.FieldByName(QStringLiteral("f"))->AsFloat(), 2.5);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("b"))->AsBoolean());
    EXPECT_EQ(t.FieldByName(QStringLiteral("s"))->AsInteger(), 7);
    t.Next();
    EXPECT_THROW(t.FieldByName(QStringLiteral("i"))->AsInteger(), EConvertError);
    EXPECT_THROW(t.FieldByName(QStringLiteral("f"))->AsFloat(), EConvertError);
    EXPECT_THROW(t.FieldByName(QStringLiteral("b"))->AsBoolean(), EConvertError);
    EXPECT_THROW(t.FieldByName(QStringLiteral("s"))->AsInteger(), EInvalidOp) << "1e30 fits no integer";
    EXPECT_EQ(t.FieldByName(QStringLiteral("i"))->AsString(), QStringLiteral("abc"));
}

// A table without a declared key is read by row id; another program's DELETE and VACUUM renumber
// the row ids, and a change meant for one record must not land on the one now under its id.
TEST(TableSqliteTest, RenumberedRowIdsNeverTakeAChangeMeantForAnotherRecord)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE plain (name TEXT, v INTEGER)"));
    db.Exec(QStringLiteral("INSERT INTO plain VALUES ('alpha', 1), ('beta', 2), ('gamma', 3), ('delta', 4)"));
    TTable t;
    t.SetDatabaseName(db.DatabaseName());
    t.SetTableName(QStringLiteral("plain"));
    t.Open();
    t.MoveBy(2);
    ASSERT_EQ(t.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("gamma"));
    t.Edit();
    t.FieldByName(QStringLiteral("v"))->SetAsInteger(33);
    db.Exec(QStringLiteral("DELETE FROM plain WHERE name = 'gamma'"));
    db.Exec(QStringLiteral("VACUUM"));
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT name FROM plain WHERE rowid = 3")).toString(), QStringLiteral("delta"));
    EXPECT_THROW(t.Post(), ERecordChanged);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT v FROM plain WHERE name = 'delta'")).toInt(), 4);
    EXPECT_EQ(t.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("delta")) << "shown as what it is";
    // Starting an edit on a record shown before the renumbering is refused too.
    db.Exec(QStringLiteral("DELETE FROM plain WHERE name = 'alpha'"));
    db.Exec(QStringLiteral("VACUUM"));
    EXPECT_THROW(t.Edit(), ERecordChanged);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(v) FROM plain")).toString(), QStringLiteral("2,4"));
}

// A view has no row id: every row is reached by position, and edits are refused with a message
// that says why.
TEST(TableSqliteTest, AViewNavigatesAllItsRowsAndRefusesEdits)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE base (id INTEGER PRIMARY KEY, v INTEGER)"));
    db.Exec(QStringLiteral("INSERT INTO base (v) WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 100) "
                           "SELECT g FROM s"));
    db.Exec(QStringLiteral("CREATE VIEW doubled AS SELECT id, v * 2 AS w FROM base"));
    TTable t;
    t.SetDatabaseName(db.DatabaseName());
    t.SetTableName(QStringLiteral("doubled"));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 100);
    int seen = 1;
    while (true) {
        t.Next();
        if (t.Eof())
            break;
        ++seen;
        ASSERT_EQ(t.FieldByName(QStringLiteral("w"))->AsInteger(), 2 * seen);
    }
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(t.RecNo(), 100);
    t.MoveBy(-60);
    EXPECT_EQ(t.FieldByName(QStringLiteral("id"))->AsInteger(), 40);
    EXPECT_EQ(t.RecNo(), 40);
    EXPECT_EQ(t.PeekRecords(-2, 5).size(), 5u);
    EXPECT_FALSE(t.CanModify());
    try {
        t.Edit();
        ADD_FAILURE() << "edited a view";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("view"))) << qPrintable(e.Message());
    }
    EXPECT_THROW(t.Insert(), EDatabaseError);
    EXPECT_THROW(t.Delete(), EDatabaseError);
    EXPECT_EQ(t.State(), dsBrowse);
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("id"))->AsInteger(), 100);
    t.Refresh();
    EXPECT_EQ(t.FieldByName(QStringLiteral("id"))->AsInteger(), 100);
}

// SQLite lets a declared key hold NULL: every row stays reachable, and a row whose key is empty
// cannot be changed, with a message that says so.
TEST(TableSqliteTest, RowsWithAnEmptyKeyAreReachableAndReadOnly)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE k (code TEXT PRIMARY KEY, v INTEGER)"));
    db.Exec(QStringLiteral("INSERT INTO k VALUES (NULL, 1), (NULL, 2)"));
    db.Exec(QStringLiteral("INSERT INTO k (code, v) WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 70) "
                           "SELECT printf('c%03d', g), g + 10 FROM s"));
    TTable t;
    t.SetDatabaseName(db.DatabaseName());
    t.SetTableName(QStringLiteral("k"));
    t.Open();
    QList<int> values;
    for (; !t.Eof(); t.Next())
        values << t.FieldByName(QStringLiteral("v"))->AsInteger();
    ASSERT_EQ(values.size(), 72);
    EXPECT_EQ(values.mid(0, 3), (QList<int>{1, 2, 11}));
    EXPECT_EQ(values.back(), 80);
    t.MoveBy(-100);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    try {
        t.Edit();
        ADD_FAILURE() << "edited a row without a key";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("key is empty"))) << qPrintable(e.Message());
    }
    t.MoveBy(2); // code c001
    t.Edit();
    t.FieldByName(QStringLiteral("v"))->SetAsInteger(99);
    t.Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT v FROM k WHERE code = 'c001'")).toInt(), 99);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(v) FROM k WHERE code IS NULL")).toString(), QStringLiteral("1,2"));
}

// AutoRefresh outlives a lock held by another program: the failed check is reported once the lock
// has lasted (a writer's commit is no error), the timer goes on, and the change shows once the
// lock is gone. The feeder's tests cover a fast writer whose commits must never be reported.
TEST(TableSqliteTest, AutoRefreshSurvivesALockAndReportsItOnce)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)"));
    db.Exec(QStringLiteral("INSERT INTO t VALUES (1, 1)"));
    TTable t;
    t.SetDatabaseName(db.DatabaseName());
    t.SetTableName(QStringLiteral("t"));
    t.SetAutoRefresh(true);
    t.Open();
    QStringList reports;
    Application()->OnException = [&](TObject*, const std::exception& e) { reports << QString::fromUtf8(e.what()); };
    db.Exec(QStringLiteral("UPDATE t SET v = 2"));
    db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    QElapsedTimer held;
    held.start();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !reports.isEmpty(); }));
    EXPECT_GE(held.elapsed(), TTable::LockReportAfter);
    EXPECT_TRUE(t.AutoRefresh());
    db.Exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return t.FieldByName(QStringLiteral("v"))->AsInteger() == 2; }));
    Application()->OnException = nullptr;
    EXPECT_EQ(reports.size(), 1) << qPrintable(reports.join(u'|'));
    EXPECT_TRUE(reports.front().contains(QLatin1String("locked"))) << qPrintable(reports.front());
}

// --- PostgreSQL only -----------------------------------------------------------------------------

TEST(TablePostgresTest, ALostConnectionRaises)
{
    // A server of its own, stopped under the open table.
    auto server = std::make_unique<TPrivatePostgres>();
    {
        QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("lost_setup"));
        setup.setHostName(server->SocketDir());
        setup.setUserName(QStringLiteral("postgres"));
        setup.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(setup.open());
        QSqlQuery q(setup);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t VALUES (1, 1), (2, 2)")));
        setup.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lost_setup"));
    TTable t;
    t.SetDatabaseName(server->Url());
    t.SetTableName(QStringLiteral("t"));
    t.Open();
    server->Stop();
    try {
        t.Refresh();
        ADD_FAILURE() << "refreshed without a server";
    } catch (const EConnectionLost& e) {
        // The server's or the driver's words, never an empty reason.
        EXPECT_FALSE(e.Message().trimmed().endsWith(u':')) << qPrintable(e.Message());
        EXPECT_GT(e.Message().size(), QStringLiteral("Table 't': ").size() + 5) << qPrintable(e.Message());
    }
    EXPECT_THROW(t.Edit(), EConnectionLost);
    t.Close();
    EXPECT_THROW(t.Open(), EDatabaseError);
}

} // namespace
