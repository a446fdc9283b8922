// The demonstration's sample table on PostgreSQL: made by the repository's script, by the
// demo's --create, and the same records as the SQLite sample, on the tests' private server.
#include "demo/SampleData.h"

#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace qu {
namespace {

using TSampleRow = std::tuple<qlonglong, qlonglong, double, int>; // ID, Integer, Float, Boolean (-1: NULL)

std::vector<TSampleRow> SampleRows(QSqlDatabase& db, const QString& table)
{
    std::vector<TSampleRow> rows;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT \"ID\", \"Integer\", \"Float\", \"Boolean\" FROM \"%1\" ORDER BY \"ID\"").arg(table)))
        << qPrintable(q.lastError().text());
    while (q.next())
        rows.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(),
                          q.value(3).isNull() ? -1 : q.value(3).toBool() ? 1 : 0);
    return rows;
}

// The records of the SQLite sample that the demo makes by itself.
std::vector<TSampleRow> SqliteSample()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("TestDB.db"));
    demo::EnsureSampleDatabase(file, QStringLiteral("TestDB"));
    std::vector<TSampleRow> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sample-sqlite"));
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        rows = SampleRows(db, QStringLiteral("TestDB"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sample-sqlite"));
    return rows;
}

// Runs the demo program; answers its exit code, with what it printed in output.
int RunDemo(const QStringList& args, QString& output)
{
    QTemporaryDir dir;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(QU_DEMO_PROGRAM), args);
    if (!p.waitForFinished(60000))
        return -1;
    output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class PostgresSample : public ::testing::Test {
protected:
    // A database with an empty schema on the private server.
    std::unique_ptr<test::TTestDatabase> db = test::MakeTestDatabase(test::TBackend::Postgres);
    const QString url = db->DatabaseName();
    QString Screenshot() const { return shots.filePath(QStringLiteral("demo.png")); }
    QTemporaryDir shots;
};

// Each way makes the keyed table with the SQLite sample's records, and the demo's table opens it
// for writing.
TEST_F(PostgresSample, TheScriptAndCreateMakeTheSampleTable)
{
    struct Way {
        const char* name;
        std::function<void()> make;
    };
    const Way ways[] = {
        {"the script through psql, as the README says",
         [&] {
             QProcess psql;
             psql.setProcessChannelMode(QProcess::MergedChannels);
             psql.start(QStringLiteral("psql"), {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                                 QStringLiteral("-f"), QStringLiteral(QU_SOURCE_DIR "/scripts/postgres/demo-table.sql"), url});
             ASSERT_TRUE(psql.waitForFinished(60000));
             EXPECT_EQ(psql.exitCode(), 0) << qPrintable(QString::fromLocal8Bit(psql.readAll()));
         }},
        {"CreatePostgresSampleTable", [&] { EXPECT_TRUE(demo::CreatePostgresSampleTable(url)); }},
        {"Project1 --create",
         [&] {
             QString output;
             EXPECT_EQ(RunDemo({QStringLiteral("--database"), url, QStringLiteral("--create"), QStringLiteral("--screenshot"), Screenshot()}, output), 0)
                 << qPrintable(output);
             EXPECT_TRUE(QFileInfo(Screenshot()).size() > 0) << "the window showed the table";
         }},
    };
    const std::vector<TSampleRow> expected = SqliteSample();
    ASSERT_EQ(expected.size(), 20u);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        db->Exec(QStringLiteral("DROP TABLE IF EXISTS \"TestDB\""));
        way.make();
        EXPECT_EQ(SampleRows(db->Other(), QStringLiteral("TestDB")), expected);
        TTable table;
        table.SetDatabaseName(url);
        table.SetTableName(QLatin1String(demo::TableName));
        table.Open();
        EXPECT_TRUE(table.CanModify()) << qPrintable(table.ReadOnlyReason());
        EXPECT_EQ(table.FieldByName(QStringLiteral("ID"))->IsIndexField(), true);
        table.Append();
        table.FieldByName(QStringLiteral("Integer"))->SetAsInteger(77);
        table.Post();
        EXPECT_EQ(table.FieldByName(QStringLiteral("ID"))->AsInteger(), 21) << "the key numbers new records";
    }
}

// A table already there is never touched: --create leaves its records as they are.
TEST_F(PostgresSample, CreateLeavesAnExistingTableAlone)
{
    ASSERT_TRUE(demo::CreatePostgresSampleTable(url));
    db->Exec(QStringLiteral("UPDATE \"TestDB\" SET \"Integer\" = 5 WHERE \"ID\" = 1"));
    EXPECT_FALSE(demo::CreatePostgresSampleTable(url));
    QString output;
    EXPECT_EQ(RunDemo({QStringLiteral("--database"), url, QStringLiteral("--create"), QStringLiteral("--screenshot"), Screenshot()}, output), 0)
        << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("exists already"))) << qPrintable(output);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT \"Integer\" FROM \"TestDB\" WHERE \"ID\" = 1")).toInt(), 5);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM \"TestDB\"")).toInt(), 20);
}

// Without the table the demo says how to make it; a server it cannot reach is named.
TEST_F(PostgresSample, WithoutTheTableTheDemoSaysHowToMakeIt)
{
    QString output;
    EXPECT_EQ(RunDemo({QStringLiteral("--database"), url, QStringLiteral("--screenshot"), Screenshot()}, output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("--create")) && output.contains(QStringLiteral("demo-table.sql")))
        << qPrintable(output);
    EXPECT_THROW(demo::CreatePostgresSampleTable(QStringLiteral("postgresql://postgres@localhost/postgres?host=/nonexistent")),
                 EDatabaseError);
}

} // namespace
} // namespace qu
