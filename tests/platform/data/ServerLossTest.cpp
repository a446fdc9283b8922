// A PostgreSQL server that goes away, comes back or freezes under an open table: every wait is
// bounded, the connection is opened again by the next operation, and a change pending meanwhile
// is posted under the record check or refused, never lost and never written over another.
#include "platform/components/Application.h"
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <QElapsedTimer>

using namespace qu;
using namespace qu::test;

namespace {

// A server of the suite's own (these tests stop and freeze it), a table t (id, v) with two rows,
// and a plain connection that plays another program.
class ServerLossTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = new TPrivatePostgres; }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }

    void SetUp() override
    {
        server.Thaw();
        server.Start();
        OpenOther();
        Other(QStringLiteral("DROP TABLE IF EXISTS t"));
        Other(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)"));
        Other(QStringLiteral("INSERT INTO t VALUES (1, 1), (2, 2)"));
        table.SetDatabaseName(server.Url());
        table.SetTableName(QStringLiteral("t"));
    }

    void TearDown() override
    {
        Application()->OnException = nullptr;
        server.Thaw();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("server_loss_other"));
    }

    void OpenOther() { other = server.Connect(QStringLiteral("server_loss_other")); }

    void Other(const QString& sql)
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
    }

    int Stored(int id)
    {
        QSqlQuery q(other);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT v FROM t WHERE id = %1").arg(id)) && q.next()) << qPrintable(q.lastError().text());
        return q.value(0).toInt();
    }

    // The server back after a stop, with the other program connected again.
    void Restart()
    {
        server.Start();
        OpenOther();
    }

    int Shown() { return table.FieldByName(QStringLiteral("v"))->AsInteger(); }

    static inline TPrivatePostgres* shared = nullptr;
    TPrivatePostgres& server = *shared;
    QSqlDatabase other;
    TTable table;
};

TEST_F(ServerLossTest, APendingEditIsPostedAfterTheServerReturns)
{
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("v"))->SetAsInteger(5);
    server.Stop();
    try {
        table.Post();
        ADD_FAILURE() << "posted without a server";
    } catch (const EConnectionLost& e) {
        EXPECT_GT(e.Message().size(), QStringLiteral("Table 't': ").size() + 5) << qPrintable(e.Message());
    }
    // Nothing of the change is lost while the server is away.
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(Shown(), 5);
    EXPECT_THROW(table.Post(), EConnectionLost);
    Restart();
    table.Post();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Stored(1), 5);
    EXPECT_EQ(Stored(2), 2);
}

TEST_F(ServerLossTest, AChangeMadeWhileAwayIsNotOverwritten)
{
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("v"))->SetAsInteger(5);
    server.Stop();
    EXPECT_THROW(table.Post(), EConnectionLost);
    Restart();
    Other(QStringLiteral("UPDATE t SET v = 7 WHERE id = 1"));
    EXPECT_THROW(table.Post(), ERecordChanged);
    EXPECT_EQ(Stored(1), 7);
    EXPECT_EQ(Shown(), 7);
}

TEST_F(ServerLossTest, TheNextOperationOpensTheConnectionAgain)
{
    table.Open();
    server.Stop();
    EXPECT_THROW(table.Refresh(), EConnectionLost);
    EXPECT_THROW(table.Last(), EConnectionLost);
    EXPECT_EQ(Shown(), 1);
    Restart();
    Other(QStringLiteral("UPDATE t SET v = 9 WHERE id = 2"));
    table.Last();
    EXPECT_EQ(Shown(), 9);
    table.Edit();
    table.FieldByName(QStringLiteral("v"))->SetAsInteger(10);
    table.Post();
    EXPECT_EQ(Stored(2), 10);
}

// A frozen server answers nothing: the table gives up after the statement bound, the connection
// is closed, and the edit waits for the server to come back.
TEST_F(ServerLossTest, AFrozenServerKeepsNobodyWaitingPastTheBound)
{
    table.Open();
    ASSERT_EQ(table.StatementBoundMs(), 2000);
    table.Edit();
    table.FieldByName(QStringLiteral("v"))->SetAsInteger(5);
    server.Freeze();
    QElapsedTimer waited;
    waited.start();
    try {
        table.Post();
        ADD_FAILURE() << "posted to a frozen server";
    } catch (const EConnectionLost& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("did not answer within 2 s"))) << qPrintable(e.Message());
    }
    // Well short of forever, with room for a loaded machine.
    EXPECT_LT(waited.elapsed(), 6000);
    EXPECT_EQ(table.State(), dsEdit);
    server.Thaw();
    table.Post();
    EXPECT_EQ(Stored(1), 5);
}

TEST_F(ServerLossTest, ConnectingToAFrozenServerGivesUp)
{
    server.Freeze();
    table.SetDatabaseName(server.Url() + QStringLiteral("&connect_timeout=2"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(table.Open(), EDatabaseError);
    EXPECT_LT(waited.elapsed(), 8000);
    EXPECT_FALSE(table.Active());
}

// The statement bounds follow what the connection string says.
TEST_F(ServerLossTest, TheBoundsAreTheConnectionStrings)
{
    struct Case {
        const char* query;
        int clientBound;
    } cases[] = {
        {"", 2000},
        {"&options=-c%20statement_timeout%3D3s", 3500},
        {"&options=-c%20statement_timeout%3D250%20-c%20work_mem%3D8MB", 750},
        {"&options=-c%20statement_timeout%3D0", 0},
    };
    for (const Case& c : cases) {
        TTable t;
        t.SetDatabaseName(server.Url() + QString::fromLatin1(c.query));
        t.SetTableName(QStringLiteral("t"));
        t.Open();
        EXPECT_EQ(t.StatementBoundMs(), c.clientBound) << c.query;
    }
}

TEST_F(ServerLossTest, AutoRefreshReportsALostConnectionAndFollowsAfterIt)
{
    QStringList reports;
    Application()->OnException = [&](TObject*, const std::exception& e) { reports << QString::fromUtf8(e.what()); };
    table.SetAutoRefresh(true);
    table.Open();
    server.Stop();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !reports.isEmpty(); }));
    EXPECT_TRUE(reports.front().contains(QLatin1String("connection"))) << qPrintable(reports.front());
    Restart();
    // A change made while the table was away, by a writer that tells nobody.
    Other(QStringLiteral("UPDATE t SET v = 4 WHERE id = 1"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return Shown() == 4; }, 20000));
    // Reported once, not at every tick.
    EXPECT_EQ(reports.size(), 1) << qPrintable(reports.join(u'|'));
}

} // namespace
