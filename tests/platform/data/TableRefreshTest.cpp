// AutoRefresh on PostgreSQL seeing writers that never notify (psql, other programs): played by a
// plain second connection, with the change trigger installed and with polling.
#include "platform/data/Table.h"
#include "platform/data/TableSql.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>
#include <climits>
#include <functional>

using namespace qu;
using namespace qu::test;

namespace {

// Each test gets its own database object, and the tables it opens are locals, so they are gone
// before db is destroyed. Writes made through db stand for the other program; a TTable from Open()
// is what has to notice them, through CheckForChanges(), its timer or the trigger's notification.
class TableRefreshTest : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<TPostgresTestDatabase>(); }

    // Rows 1..n with Integer = 10 * id.
    void Create(const QString& name, int n)
    {
        const QString table = QuoteIdentifier(name);
        // Dropping first lets a test create the same table again, and takes the table's triggers
        // with it.
        db->Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        db->Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, \"Integer\" INTEGER)").arg(table));
        db->Exec(QStringLiteral("INSERT INTO %1 SELECT g, g * 10 FROM generate_series(1, %2) AS s(g)").arg(table).arg(n));
    }

    // An empty database means the fixture's own; a test passes a URL to connect as another user.
    // AutoRefresh is set before Open, so the table already follows changes when it is returned.
    std::unique_ptr<TTable> Open(const QString& name, const QString& database = QString())
    {
        auto t = std::make_unique<TTable>();
        t->SetDatabaseName(database.isEmpty() ? db->DatabaseName() : database);
        t->SetTableName(name);
        t->SetAutoRefresh(true);
        t->Open();
        return t;
    }

    static int Id(const TTable& t) { return t.FieldByName(QStringLiteral("id"))->AsInteger(); }
    static int Integer(const TTable& t) { return t.FieldByName(QStringLiteral("Integer"))->AsInteger(); }

    int Triggers(const QString& name)
    {
        // The name is quoted twice: as an identifier, and then, with single quotes doubled, as the
        // string to_regclass takes. tgisinternal leaves out triggers the server makes itself for
        // constraints, and an unknown table counts 0.
        return db->Scalar(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgrelid = to_regclass('%1')::oid "
                                         "AND NOT tgisinternal")
                              .arg(QuoteIdentifier(name).replace(u'\'', QStringLiteral("''"))))
            .toInt();
    }

    std::unique_ptr<TPostgresTestDatabase> db;
};

// The poll covers the shown record, the rest of the read window and what a grid shows on either
// side of it; the current record keeps its key through the refresh.
TEST_F(TableRefreshTest, PollingSeesPlainWritesAroundTheShownRecords)
{
    // Rows sit at id - 40 from the current record, so id 60 is offset 20. After id 45 is deleted,
    // offset 5 holds id 46, and the new id 101 lies at 61. Column 0 is id, column 1 is Integer.
    const struct {
        const char* what;
        const char* sql;
        int offset; // from the current record (id 40)
        int column;
        int expected;
    } cases[] = {
        {"the current record", "UPDATE meter SET \"Integer\" = -1 WHERE id = 40", 0, 1, -1},
        {"a record later in the window", "UPDATE meter SET \"Integer\" = -1 WHERE id = 60", 20, 1, -1},
        {"a record a grid shows before it", "UPDATE meter SET \"Integer\" = -1 WHERE id = 20", -20, 1, -1},
        {"a record a grid shows after the window", "UPDATE meter SET \"Integer\" = -1 WHERE id = 80", 40, 1, -1},
        {"a deleted record", "DELETE FROM meter WHERE id = 45", 5, 0, 46},
        {"a new record at the end", "INSERT INTO meter VALUES (101, -1)", 61, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Create(QStringLiteral("meter"), 100);
        auto t = Open(QStringLiteral("meter"));
        ASSERT_TRUE(t->PollsForChanges());
        // From record 1 to id 40. Move and refresh come before the first check, which must find
        // nothing, so a true result later can only come from the write.
        t->MoveBy(39);
        t->Refresh();
        ASSERT_EQ(Id(*t), 40);
        EXPECT_FALSE(t->CheckForChanges()) << "nothing changed yet";
        db->Exec(QString::fromLatin1(c.sql));
        EXPECT_TRUE(t->CheckForChanges());
        EXPECT_EQ(Id(*t), 40);
        // CheckForChanges() has already refreshed the table, so the new value is there without a
        // further Refresh; the offset counts from the current record, which has not moved.
        const auto rows = t->PeekRecords(c.offset, 1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][static_cast<size_t>(c.column)].toInt(), c.expected);
    }
}

TEST_F(TableRefreshTest, PollingRefreshesOnlyForOthersAndWaitsForAnEdit)
{
    Create(QStringLiteral("meter"), 100);
    auto t = Open(QStringLiteral("meter"));
    t->MoveBy(39);
    EXPECT_FALSE(t->CheckForChanges());
    EXPECT_FALSE(t->CheckForChanges()) << "a second look at the same rows";
    // The table's own write, and moving away and back, are not someone else's change.
    t->Edit();
    t->FieldByName(QStringLiteral("Integer"))->SetAsInteger(7);
    t->Post();
    // Post must leave the table's own value as the one to compare with; otherwise the next poll
    // would report 7 as a foreign change.
    EXPECT_FALSE(t->CheckForChanges());
    t->MoveBy(-30);
    EXPECT_FALSE(t->CheckForChanges());
    t->MoveBy(30);
    EXPECT_FALSE(t->CheckForChanges());
    // Another writer's change waits while the user edits, then shows.
    t->Edit();
    db->Exec(QStringLiteral("UPDATE meter SET \"Integer\" = -1 WHERE id = 40"));
    // The check made during the edit must not mark the change as seen, or the one after Cancel
    // would miss it.
    EXPECT_FALSE(t->CheckForChanges());
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
    EXPECT_TRUE(t->CheckForChanges());
    EXPECT_EQ(Integer(*t), -1);
}

// A text column nobody shows is not read, by the poll either: it neither costs the poll its bytes
// nor looks like a change against the rows held without it.
TEST_F(TableRefreshTest, PollingLeavesAWideColumnNotInUseAlone)
{
    Create(QStringLiteral("meter"), 50);
    db->Exec(QStringLiteral("ALTER TABLE meter ADD COLUMN \"Note\" TEXT"));
    db->Exec(QStringLiteral("UPDATE meter SET \"Note\" = repeat('x', 1000)"));
    auto t = Open(QStringLiteral("meter"));
    ASSERT_FALSE(t->ReadsField(t->FieldByName(QStringLiteral("Note"))));
    EXPECT_FALSE(t->CheckForChanges());
    EXPECT_FALSE(t->CheckForChanges());
    db->Exec(QStringLiteral("UPDATE meter SET \"Integer\" = -1 WHERE id = 2"));
    EXPECT_TRUE(t->CheckForChanges());
    EXPECT_EQ(t->PeekRecords(1, 1).at(0)[1].toInt(), -1);
}

TEST_F(TableRefreshTest, PollingTimerShowsAPlainWriteByItself)
{
    Create(QStringLiteral("meter"), 5);
    auto t = Open(QStringLiteral("meter"));
    EXPECT_EQ(t->PollInterval(), 1000);
    db->Exec(QStringLiteral("UPDATE meter SET \"Integer\" = -1 WHERE id = 1"));
    // CheckForChanges() is not called here: the timer needs a running event loop, which
    // ProcessEventsUntil provides until the value shows.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Integer(*t) == -1; }));
}

// Names are quoted identifiers: odd ones reach the right table and run nothing of their text.
TEST_F(TableRefreshTest, TheChangeTriggerShowsEveryWriterWithoutPolling)
{
    // The last name contains both kinds of quote and a DROP statement; if its text were run, meter
    // would be gone and the row count below would fail.
    const QString names[] = {QStringLiteral("meter"), QStringLiteral("Mixed Case"),
                             QStringLiteral("we\"ird'; DROP TABLE meter; --")};
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        Create(QStringLiteral("meter"), 3);
        Create(name, 3);
        auto t = Open(name);
        EXPECT_TRUE(t->PollsForChanges());
        t->InstallChangeTrigger();
        t->InstallChangeTrigger();
        EXPECT_FALSE(t->PollsForChanges());
        EXPECT_EQ(Triggers(name), 1);
        EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM meter")).toInt(), 3);
        auto other = Open(name);
        EXPECT_FALSE(other->PollsForChanges()) << "a table that opens later finds the trigger";

        // Each kind of statement notifies; nothing polls, so only the notification can refresh.
        int refreshes = 0;
        other->AfterRefresh = [&](TDataSet*) { ++refreshes; };
        const QString table = QuoteIdentifier(name);
        const struct {
            QString sql;
            std::function<bool()> shown;
        } writes[] = {
            {QStringLiteral("UPDATE %1 SET \"Integer\" = -1 WHERE id = 1").arg(table), [&] { return Integer(*other) == -1; }},
            {QStringLiteral("INSERT INTO %1 VALUES (4, 40)").arg(table), [&] { return other->PeekRecords(3, 1).size() == 1; }},
            {QStringLiteral("DELETE FROM %1 WHERE id = 1").arg(table), [&] { return Id(*other) == 2; }},
            {QStringLiteral("TRUNCATE %1").arg(table), [&] { return other->IsEmpty(); }},
        };
        // The writes build on each other: the insert makes id 4, three records after id 1;
        // deleting id 1 moves the table to id 2; TRUNCATE then leaves it empty.
        for (const auto& w : writes) {
            SCOPED_TRACE(qPrintable(w.sql));
            const int before = refreshes;
            db->Exec(w.sql);
            EXPECT_TRUE(ProcessEventsUntil([&] { return refreshes > before; }));
            EXPECT_TRUE(w.shown());
        }
    }
}

TEST_F(TableRefreshTest, AUserWithoutTheRightsKeepsPolling)
{
    Create(QStringLiteral("meter"), 3);
    // Roles belong to the whole server, not to one table, so one left by an interrupted run has to
    // go first.
    db->Exec(QStringLiteral("DROP ROLE IF EXISTS panel"));
    db->Exec(QStringLiteral("CREATE ROLE panel LOGIN"));
    db->Exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO panel"));
    // Reading and updating rows is allowed, but creating a trigger needs the TRIGGER privilege,
    // which is not granted.
    db->Exec(QStringLiteral("GRANT SELECT, UPDATE ON meter TO panel"));
    const QString url = db->DatabaseName().replace(QStringLiteral("postgres@"), QStringLiteral("panel@"));
    {
        // The table lives in a block of its own, so it is destroyed before the role it connects as
        // is dropped.
        auto t = Open(QStringLiteral("meter"), url);
        EXPECT_THROW(t->InstallChangeTrigger(), EDatabaseError);
        EXPECT_TRUE(t->PollsForChanges());
        EXPECT_EQ(Triggers(QStringLiteral("meter")), 0);
        db->Exec(QStringLiteral("UPDATE meter SET \"Integer\" = -1 WHERE id = 1"));
        EXPECT_TRUE(t->CheckForChanges()) << "the failed install left the table usable";
        EXPECT_EQ(Integer(*t), -1);
    }
    // PostgreSQL refuses to drop a role that still holds privileges, so they are revoked first.
    db->Exec(QStringLiteral("REVOKE ALL ON meter FROM panel"));
    db->Exec(QStringLiteral("REVOKE ALL ON SCHEMA public FROM panel"));
    db->Exec(QStringLiteral("DROP ROLE panel"));
}

// The administrators' script installs the same trigger, and running it again changes nothing.
TEST_F(TableRefreshTest, TheAdministratorsScriptInstallsTheTrigger)
{
    const QString name = QStringLiteral("Panel \"A\"");
    Create(name, 3);
    const QString script = QStringLiteral(QU_FIXTURES_DIR "/../../scripts/postgres/change-trigger.sql");
    for (int run = 0; run < 2; ++run) {
        QProcess psql;
        psql.setProcessChannelMode(QProcess::MergedChannels);
        // -X skips the user's psqlrc. ON_ERROR_STOP makes a failing statement end the script with
        // a non-zero exit code; without it psql would go on and the check below could pass.
        psql.start(TPrivatePostgres::Shared().Tool(QStringLiteral("psql")),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                    QStringLiteral("-v"), QStringLiteral("table=") + name, QStringLiteral("-f"), script,
                    QStringLiteral("-h"), TPrivatePostgres::Shared().SocketDir(), QStringLiteral("-U"),
                    QStringLiteral("postgres"), QStringLiteral("postgres")});
        ASSERT_TRUE(psql.waitForFinished(60000));
        ASSERT_EQ(psql.exitCode(), 0) << psql.readAll().constData();
    }
    EXPECT_EQ(Triggers(name), 1);
    auto t = Open(name);
    EXPECT_FALSE(t->PollsForChanges());
    db->Exec(QStringLiteral("UPDATE %1 SET \"Integer\" = -1 WHERE id = 1").arg(QuoteIdentifier(name)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return Integer(*t) == -1; }));
}

TEST_F(TableRefreshTest, PollIntervalRefusesWhatIsOutOfBoundsAndKeepsItsValue)
{
    TTable t;
    // The range is 100 to 60000 with both ends included; 99 and 60001 are just outside.
    const struct {
        int value;
        bool taken;
    } cases[] = {{100, true}, {60000, true}, {250, true}, {99, false}, {60001, false}, {0, false}, {-1, false},
                 {INT_MIN, false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // 500 differs from every value in the list, so a value taken and a value kept can be told
        // apart.
        t.SetPollInterval(500);
        if (c.taken) {
            t.SetPollInterval(c.value);
            EXPECT_EQ(t.PollInterval(), c.value);
        } else {
            EXPECT_THROW(t.SetPollInterval(c.value), EDatabaseError);
            EXPECT_EQ(t.PollInterval(), 500);
        }
    }
    // t was never opened, so there is no table to install a trigger on; the interval, by contrast,
    // can be set while closed.
    EXPECT_THROW(t.InstallChangeTrigger(), EDatabaseError) << "a closed table";
}

} // namespace
