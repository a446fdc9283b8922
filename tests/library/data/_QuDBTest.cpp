/*
 * Checks how a data link carries one table field to a control and back, on SQLite and on Postgres.
 * The fixture creates a table with three records and wires table, data source and link together,
 * leaving the table closed and the field unnamed. Opening, moving and refreshing bring the stored
 * value into the link's float, integer and Boolean mirrors, and a change counts up reads. The
 * setters take the opposite path: they put the table into edit state, and the value reaches the
 * database at Post or at the next move. Tests therefore compare three views: the mirrors, the
 * table's state, and the database read directly.
 */
#include "library/data/_QuDB.h"
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>
#include <QStringList>
#include <limits>

using namespace qu;
using namespace qu::test;

namespace {

// One link over a table of the kinds a link knows and two it does not, on both backends.
class QuFieldDataLinkTest : public ::testing::TestWithParam<TBackend> {
protected:
    // The table stays closed here so that a test can still pick another table, install handlers or
    // set the field before the first record arrives.
    void SetUp() override
    {
        db = MakeTestDatabase(GetParam());
        db->Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, s SMALLINT, f DOUBLE PRECISION, "
                                "b BOOLEAN, n VARCHAR(10), c NUMERIC(10,2))"));
        // The values are picked for their behaviour. 29.3 and 1.7 have no exact binary form while
        // -0.5 does, and records 1 and 2 share i = 7, so a move between them brings no new
        // integer.
        db->Exec(QStringLiteral("INSERT INTO t VALUES (1, 7, 1, 29.3, TRUE, 'x', 1.5), (2, 7, 2, 1.7, FALSE, 'y', 2.5), "
                                "(3, -3, 3, -0.5, TRUE, 'z', 3.5)"));
        table = new TTable(&owner);
        table->SetDatabaseName(db->DatabaseName());
        table->SetTableName(QStringLiteral("t"));
        source = new TDataSource(&owner);
        source->SetDataSet(table);
        link.SetDataSource(source);
        // The handler replaces any check of the sender in the tests: a read reported by something
        // other than the fixture's link fails at once.
        link.OnDataRead = [this](TObject* sender) {
            EXPECT_EQ(sender, &link);
            ++reads;
        };
    }
    // Names the field before opening, so the opening itself delivers the first value. A handler
    // that must see that delivery has to be installed before this call.
    void Bind(const char* field)
    {
        link.SetFieldName(QString::fromLatin1(field));
        table->Open();
    }
    // Asks the database directly instead of the table, so an edit that is not yet posted does not
    // show here. The field name goes into the SQL text unquoted and must be a plain column name.
    QVariant Stored(const char* field, int id)
    {
        return db->Scalar(QStringLiteral("SELECT %1 FROM t WHERE id = %2").arg(QString::fromLatin1(field)).arg(id));
    }

    // Declared first and so destroyed last: the link goes before the owner, and the owner before
    // the database they work on.
    std::unique_ptr<TTestDatabase> db;
    TComponent owner;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
    TQuFieldDataLink link;
    int reads = 0;
};

TEST_P(QuFieldDataLinkTest, KindsFollowTheFieldType)
{
    const struct { const char* field; TQuLinkKind kind; } cases[] = {
        {"i", lkInteger}, {"s", lkInteger}, {"f", lkFloat}, {"b", lkBoolean}, {"n", lkFloat}, {"c", lkFloat}};
    table->Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The field changes while the table is open, so the kind has to be worked out again on
        // each rebinding. It comes from the column type and not the content: n is lkFloat although
        // it holds 'x'.
        link.SetFieldName(QString::fromLatin1(c.field));
        EXPECT_EQ(link.Kind(), c.kind);
        EXPECT_EQ(link.FieldName(), QString::fromLatin1(c.field));
    }
}

// The column kinds of real schemas: each takes a value from a control and gives it back.
TEST_P(QuFieldDataLinkTest, EveryColumnKindOfRealSchemasReadsAndWrites)
{
    // One row per column: its name, its type on each backend, the expected kind and the number
    // expected after the write, kept as text.
    struct Column { const char* name; const char* sqlite; const char* postgres; TQuLinkKind kind; const char* stored; };
    const Column columns[] = {
        {"a", "SMALLINT", "smallint", lkInteger, "7"},
        {"b", "INTEGER", "integer", lkInteger, "7"},
        {"c", "BIGINT", "bigint", lkInteger, "7"},
        {"d", "INTEGER", "bigserial", lkInteger, "7"},
        {"e", "REAL", "real", lkFloat, "2.5"},
        {"f", "DOUBLE", "double precision", lkFloat, "2.5"},
        {"g", "NUMERIC", "numeric(10,3)", lkFloat, "2.5"},
        {"h", "BOOLEAN", "boolean", lkBoolean, "1"},
        {"t", "TEXT", "text", lkFloat, "2.5"},
    };
    QStringList defs;
    for (const Column& c : columns)
        defs << QStringLiteral("%1 %2").arg(QString::fromLatin1(c.name),
                                             QString::fromLatin1(db->IsPostgres() ? c.postgres : c.sqlite));
    db->Exec(QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY, %1)").arg(defs.join(QStringLiteral(", "))));
    // Each numeric or text column starts at 1, so one check of FloatValue covers them all before
    // the write changes anything.
    db->Exec(QStringLiteral("INSERT INTO k (id, a, b, c, d, e, f, g, h, t) VALUES (1, 1, 1, 1, 1, 1, 1, 1, FALSE, '1')"));
    table->SetTableName(QStringLiteral("k"));
    table->Open();
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        link.SetFieldName(QString::fromLatin1(c.name));
        ASSERT_EQ(link.Kind(), c.kind);
        if (c.kind == lkBoolean) {
            EXPECT_FALSE(link.BoolValue());
        } else {
            EXPECT_EQ(link.FloatValue(), 1.0f);
        }
        // The kind picks the setter. 7, 2.5 and true all differ from the starting values, because
        // a write of the value already held returns false.
        const bool written = c.kind == lkInteger ? link.SetIntValue(7)
            : c.kind == lkFloat                  ? link.SetFloatValue(2.5f)
                                                 : link.SetBoolValue(true);
        EXPECT_TRUE(written);
        // Ends the edit before the loop binds the next column, so each column is written and
        // checked on its own.
        table->Post();
        const QVariant stored = db->Scalar(QStringLiteral("SELECT %1 FROM k").arg(QString::fromLatin1(c.name)));
        if (c.kind == lkBoolean) {
            EXPECT_TRUE(stored.toBool());
        } else {
            EXPECT_EQ(stored.toDouble(), QString::fromLatin1(c.stored).toDouble());
        }
    }
    table->Close();
    // This "t" is the last column in the list, not the fixture's table. Closing the table must not
    // drop the binding.
    EXPECT_EQ(link.FieldName(), QStringLiteral("t"));
}

TEST_P(QuFieldDataLinkTest, AFieldNoControlCanShowStaysBoundByNameAndIsReported)
{
    db->Exec(QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY, d DATE, x %1)")
                 .arg(db->IsPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    // x is left NULL while d holds dates, yet both must be reported: the cause is the column's
    // type, not the value.
    db->Exec(QStringLiteral("INSERT INTO u (id, d) VALUES (1, '2024-01-02'), (2, '2024-01-03')"));
    table->SetTableName(QStringLiteral("u"));
    QStringList reports;
    link.OnDataError = [&](TObject*, const QString& message) { reports << message; };
    for (const char* field : {"d", "x"}) {
        SCOPED_TRACE(field);
        // Cleared before the binding, so the single report expected below covers naming the field,
        // opening and refreshing together.
        reports.clear();
        link.SetFieldName(QString::fromLatin1(field));
        table->Open();
        table->Refresh();
        EXPECT_EQ(link.Kind(), lkNone);
        EXPECT_EQ(link.FieldName(), QString::fromLatin1(field)) << "the binding is the user's, never cleared";
        // The refused write must not leave the table in edit state, nor add a second report to the
        // one counted below.
        EXPECT_FALSE(link.SetFloatValue(3));
        EXPECT_EQ(table->State(), dsBrowse);
        ASSERT_EQ(reports.size(), 1) << qPrintable(reports.join(u'|'));
        EXPECT_TRUE(reports.front().contains(QString::fromLatin1(field))) << qPrintable(reports.front());
        table->Close();
        EXPECT_EQ(link.FieldName(), QString::fromLatin1(field));
    }
    // A field without a usable kind has nothing to deliver, so OnDataRead stays silent through
    // both passes.
    EXPECT_EQ(reads, 0);
}

// Moving never fails because of what a field holds: the control shows the value clamped, or no
// value as for NULL; the field is not written, and each record's problem is reported once.
TEST_P(QuFieldDataLinkTest, ValuesAControlCannotHoldNeverBreakMoving)
{
    // 5000000000 does not fit Postgres' 32-bit INTEGER, hence BIGINT there. SQLite's INTEGER holds
    // 64 bits already.
    db->Exec(QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, f DOUBLE PRECISION, i %1)")
                 .arg(db->IsPostgres() ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER")));
    // SQLite column types are affinities, so a DOUBLE column keeps the text 'abc' as it is.
    // Postgres would refuse that text but has a real NaN.
    const QString notANumber = db->IsPostgres() ? QStringLiteral("'NaN'") : QStringLiteral("'abc'");
    // The SQLite literal is too large for a double and becomes minus infinity.
    const QString infinity = db->IsPostgres() ? QStringLiteral("'-Infinity'") : QStringLiteral("-9e999");
    db->Exec(QStringLiteral("INSERT INTO v VALUES (1, 1e308, 5000000000), (2, %1, -5000000000), (3, %2, 4), (4, 5, 5)")
                 .arg(notANumber, infinity));
    table->SetTableName(QStringLiteral("v"));
    // A second link on the same source follows the integer column, so one move exercises both
    // conversions.
    TQuFieldDataLink ints;
    ints.SetDataSource(source);
    ints.SetFieldName(QStringLiteral("i"));
    QStringList reports;
    link.OnDataError = [&](TObject*, const QString& message) { reports << message; };
    // Both links append to the same list, so the expected counts below are sums over the two
    // fields.
    ints.OnDataError = link.OnDataError;
    Bind("f");
    // Record 1 exceeds both ranges: 1e308 becomes the largest float and 5000000000 the largest
    // int, two reports. Record 2 shows 0 for the non-number and the smallest int, again two.
    // Record 3 clamps minus infinity but holds 4 without trouble, so one. Record 4 fits and
    // reports nothing.
    const struct { float f; int i; int reports; } expected[] = {
        {std::numeric_limits<float>::max(), std::numeric_limits<int>::max(), 2},
        {0, std::numeric_limits<int>::min(), 2},
        {-std::numeric_limits<float>::max(), 4, 1},
        {5, 5, 0},
    };
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        const auto& e = expected[id - 1];
        // Bind has already shown record 1, so moving starts with the second pass.
        if (id > 1) {
            EXPECT_NO_THROW(table->Next());
        }
        table->Refresh(); // shown again: reported once all the same
        EXPECT_EQ(link.FloatValue(), e.f);
        EXPECT_EQ(ints.IntValue(), e.i);
        EXPECT_EQ(reports.size(), e.reports) << qPrintable(reports.join(u'|'));
        EXPECT_EQ(table->State(), dsBrowse);
        // Cleared at the end of the pass, not at the start, so that reports raised by opening or
        // by Next count for the record they belong to.
        reports.clear();
    }
    // The clamped values belong to the mirrors. Had they been written back, these would read
    // 2147483647 and about 3.4e38.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT i FROM v WHERE id = 1")).toLongLong(), 5000000000LL);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT f FROM v WHERE id = 1")).toDouble(), 1e308);
}

TEST_P(QuFieldDataLinkTest, FloatMirrorsAndTheUnstableSingle)
{
    Bind("f");
    // 29.3 is no 4-byte float: it differs from the mirror at every notification.
    const int opened = reads;
    // How often opening notifies is left open. The tests below use differences from this count.
    EXPECT_GE(opened, 1);
    EXPECT_EQ(link.FloatValue(), 29.3f);
    table->Refresh();
    // As a float 29.3 widens back to about 29.2999992, which is not the stored double, so a
    // refresh of the unchanged record still counts as a new value.
    EXPECT_EQ(reads, opened + 1);
    table->Next(); // 1.7
    // Conversion cuts the fraction off: rounding would give 2 for 1.7.
    EXPECT_EQ(link.IntValue(), 1);
    EXPECT_TRUE(link.BoolValue());
    table->Next(); // -0.5
    EXPECT_EQ(link.IntValue(), 0);
    // -0.5 is not zero, yet the Boolean mirror is false.
    EXPECT_FALSE(link.BoolValue());
    // -0.5 is exact: no new read for the same value.
    const int before = reads;
    table->Refresh();
    EXPECT_EQ(reads, before);
}

TEST_P(QuFieldDataLinkTest, IntegerAndBooleanMirrors)
{
    Bind("i");
    EXPECT_EQ(link.IntValue(), 7);
    EXPECT_EQ(link.FloatValue(), 7.0f);
    // 7 reads as false, so the Boolean mirror is not a plain test for non-zero.
    EXPECT_FALSE(link.BoolValue());
    const int before = reads;
    table->Next(); // also 7: nothing new
    EXPECT_EQ(reads, before);
    table->Close();
    // Rebound while closed; reopening starts at record 1 again, where b is TRUE and the number
    // mirrors both show 1.
    link.SetFieldName(QStringLiteral("b"));
    table->Open();
    EXPECT_TRUE(link.BoolValue());
    EXPECT_EQ(link.IntValue(), 1);
    EXPECT_EQ(link.FloatValue(), 1.0f);
}

TEST_P(QuFieldDataLinkTest, WriteLeavesTheRecordUnpostedAndIsNotReadBack)
{
    Bind("f");
    table->Last(); // -0.5: a value the mirror holds exactly
    const int before = reads;
    EXPECT_TRUE(link.SetFloatValue(42.5f));
    EXPECT_EQ(reads, before) << "the link's own write is not read back";
    EXPECT_EQ(table->State(), dsEdit);
    // The new value sits in the table's edit buffer, while the database still has the old one
    // until Post.
    EXPECT_EQ(table->FieldByName(QStringLiteral("f"))->AsFloat(), 42.5);
    EXPECT_DOUBLE_EQ(Stored("f", 3).toDouble(), -0.5) << "not posted";
    EXPECT_FALSE(link.SetFloatValue(42.5f)) << "same value";
    table->Post();
    EXPECT_EQ(Stored("f", 3).toDouble(), 42.5);
    // A float goes to the field as the decimal the control shows, not as the nearest Single: at
    // the places the control shows when that is the same Single, otherwise the shortest decimal.
    const struct { float value; int places; double stored; } decimals[] = {
        {29.3f, -1, 29.3}, {29.3f, 1, 29.3}, {33.100002f, 1, 33.1}, {0.25f, 1, 0.25}, {1.0f / 3, 2, 0.33333334},
    };
    for (const auto& d : decimals) {
        SCOPED_TRACE(d.places);
        // 0.25 at one place would become another number, so it is kept as 0.25, and a third at two
        // places falls back to 0.33333334. 33.100002f is the Single next to 33.1f, and at one
        // place it is stored as 33.1.
        EXPECT_TRUE(link.SetFloatValue(d.value, d.places));
        table->Post();
        EXPECT_EQ(Stored("f", 3).toDouble(), d.stored);
        // Puts a different value in between. Without it the second 29.3 would equal the value
        // already held and the setter would return false.
        EXPECT_TRUE(link.SetFloatValue(-2));
        table->Post();
    }
    EXPECT_EQ(TQuFieldDataLink::DecimalsOf(0.1f), 1);
    EXPECT_EQ(TQuFieldDataLink::DecimalsOf(0.25f), 2);
    EXPECT_EQ(TQuFieldDataLink::DecimalsOf(1e30f), 0);
    // 1e-30 would need thirty places; the answer stops at 9.
    EXPECT_EQ(TQuFieldDataLink::DecimalsOf(1e-30f), 9);
    // Integer and Boolean writes.
    table->Close();
    link.SetFieldName(QStringLiteral("i"));
    table->Open();
    EXPECT_TRUE(link.SetIntValue(9));
    // Moving away posts the pending edit, so no explicit Post is needed before the database is
    // asked.
    table->Next(); // posts
    EXPECT_EQ(Stored("i", 1).toInt(), 9);
    table->Close();
    link.SetFieldName(QStringLiteral("b"));
    table->Open(); // record 1: TRUE
    EXPECT_TRUE(link.SetBoolValue(false));
    // The write updates the other mirrors as well, although it is not read back.
    EXPECT_EQ(link.IntValue(), 0);
    table->Post();
    EXPECT_FALSE(Stored("b", 1).toBool());
}

TEST_P(QuFieldDataLinkTest, WritesThatMustDoNothing)
{
    // Neither a field name nor an open table exists yet, and both write paths have to cope with
    // that.
    EXPECT_FALSE(link.SetFloatValue(1)) << "no field";
    EXPECT_FALSE(link.WriteField());
    Bind("id");
    EXPECT_FALSE(link.SetIntValue(5)) << "index field";
    // Each bar to writing is lifted before the next is set up, so every refusal has one cause.
    link.SetFieldName(QStringLiteral("f"));
    link.SetReadOnly(true);
    EXPECT_FALSE(link.SetFloatValue(5));
    EXPECT_EQ(table->State(), dsBrowse);
    link.SetReadOnly(false);
    source->SetAutoEdit(false);
    EXPECT_FALSE(link.SetFloatValue(6)) << "the source does not allow editing";
    EXPECT_EQ(table->State(), dsBrowse);
    source->SetAutoEdit(true);
    // A read-only table takes no value of any kind.
    table->Close();
    table->SetReadOnly(true);
    table->Open();
    for (const char* field : {"f", "i", "b"}) {
        SCOPED_TRACE(field);
        link.SetFieldName(QString::fromLatin1(field));
        EXPECT_FALSE(link.SetFloatValue(8));
        EXPECT_FALSE(link.SetIntValue(8));
        // Writes the opposite of the present value, so the refusal cannot come from the rule about
        // equal values. 8 likewise differs from all the stored values.
        EXPECT_FALSE(link.SetBoolValue(!link.BoolValue()));
        EXPECT_EQ(table->State(), dsBrowse);
    }
    table->Close();
    EXPECT_FALSE(link.SetFloatValue(7)) << "closed";
    EXPECT_EQ(Stored("f", 1).toDouble(), 29.3);
    EXPECT_FALSE(Stored("b", 1).isNull());
}

// A refused write blocks the link's writes (its DataReadOnly stays as the user set it) until the
// next move, Refresh, Post or Cancel.
TEST_P(QuFieldDataLinkTest, ADatabaseErrorBlocksWritesUntilTheNextRecordOrRefresh)
{
    Bind("f");
    QString reported;
    link.OnDataError = [&](TObject* sender, const QString& message) {
        EXPECT_EQ(sender, &link);
        reported = message;
    };
    // Takes the table away behind the open dataset, so the write fails at the database and not in
    // the link's own checks.
    db->Exec(QStringLiteral("ALTER TABLE t RENAME TO t_away"));
    const int before = reads;
    EXPECT_FALSE(link.SetFloatValue(55));
    EXPECT_TRUE(link.WriteBlocked());
    EXPECT_FALSE(link.ReadOnly()) << "the user's setting is left alone";
    EXPECT_EQ(link.FloatValue(), 29.3f) << "the mirror holds the stored value again";
    EXPECT_EQ(reads, before + 1) << "and the control is told";
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_EQ(table->State(), dsBrowse);
    // With the table back in place the next write could succeed, so its refusal comes from the
    // block alone.
    db->Exec(QStringLiteral("ALTER TABLE t_away RENAME TO t"));
    EXPECT_FALSE(link.SetFloatValue(56)) << "blocked until the record is read again";
    table->Refresh();
    EXPECT_FALSE(link.WriteBlocked());
    EXPECT_TRUE(link.SetFloatValue(56));
    table->Post();
    EXPECT_EQ(Stored("f", 1).toDouble(), 56.0);
}

// Another user changed the record after it was shown: the write is refused, the control shows the
// stored value, and the next change starts from it.
TEST_P(QuFieldDataLinkTest, AChangeByAnotherUserIsShownAndNotOverwritten)
{
    Bind("i");
    ASSERT_EQ(link.IntValue(), 7);
    QString reported;
    link.OnDataError = [&](TObject*, const QString& message) { reported = message; };
    // Goes around the table component, which still believes that i is 7.
    db->Exec(QStringLiteral("UPDATE t SET i = 20 WHERE id = 1"));
    EXPECT_FALSE(link.SetIntValue(30));
    EXPECT_EQ(Stored("i", 1).toInt(), 20);
    EXPECT_EQ(link.IntValue(), 20);
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_EQ(table->State(), dsBrowse);
    // No Refresh is needed in between, unlike after a database error: the refused write already
    // brought in the stored 20, so this one starts from current data.
    EXPECT_TRUE(link.SetIntValue(30));
    table->Post();
    EXPECT_EQ(Stored("i", 1).toInt(), 30);
}

// Runs each TEST_P above once per backend, with BackendName supplying the readable suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Backends, QuFieldDataLinkTest, ::testing::Values(TBackend::Sqlite, TBackend::Postgres),
                         BackendName);

TEST(QuFieldDataLinkSqliteTest, ALockedDatabaseDuringAWriteBlocksTheLink)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v DOUBLE PRECISION)"));
    db.Exec(QStringLiteral("INSERT INTO t VALUES (1, 2.5)"));
    TTable table;
    table.SetDatabaseName(db.DatabaseName());
    table.SetTableName(QStringLiteral("t"));
    TDataSource source;
    source.SetDataSet(&table);
    TQuFieldDataLink link;
    link.SetDataSource(&source);
    link.SetFieldName(QStringLiteral("v"));
    table.Open();
    QString reported;
    link.OnDataError = [&](TObject*, const QString& message) { reported = message; };
    // Holds an exclusive lock from the test's own connection, so the write through the table meets
    // a locked database. This is SQLite's locking, hence a test outside the two-backend suite.
    db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(link.SetFloatValue(9));
    db.Exec(QStringLiteral("ROLLBACK"));
    // The lock is already released here, but the link stays blocked: ending the cause does not
    // lift the block.
    EXPECT_TRUE(link.WriteBlocked());
    EXPECT_EQ(link.FloatValue(), 2.5f);
    EXPECT_TRUE(reported.contains(QLatin1String("locked"))) << qPrintable(reported);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT v FROM t")).toDouble(), 2.5);
}

} // namespace
