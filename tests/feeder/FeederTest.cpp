// The feeder as a program of its own writing into the demonstration's table while the
// demonstration's window is open: the window's controls follow it, on an SQLite file and on the
// private PostgreSQL server.
#include "demo/Unit1.h"

#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qu;
using namespace qu::test;

namespace {

// The exit code stays -1 unless the process ended by itself, so a crash cannot pass for one of the
// feeder's own codes.
struct TRun {
    int exitCode = -1;
    QString output;
};

// Runs the feeder to its end, the event loop turning meanwhile so open windows follow it.
TRun Feed(const QStringList& args)
{
    QProcess p;
    // Error messages and normal output arrive in one text, so a test need not know which stream a
    // message uses.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QU_FEEDER_PROGRAM), args);
    EXPECT_TRUE(p.waitForStarted(30000));
    // Polling the state keeps this program's timers and repaints running, which a blocking
    // waitForFinished would stop. The limit of 120 seconds turns a feeder that hangs into a failed
    // expectation.
    EXPECT_TRUE(ProcessEventsUntil([&] { return p.state() == QProcess::NotRunning; }, 120000));
    p.waitForFinished(1000);
    // exitCode() means something only after a normal exit.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

class FeederTest : public ::testing::TestWithParam<TBackend> {
protected:
    // Each test gets its own table with three equal records (5, 12.5, false), so a record that was
    // written to can be told from one that was not.
    void SetUp() override
    {
        db = MakeTestDatabase(GetParam());
        // The names are quoted because PostgreSQL folds unquoted ones to lower case, and TestDB
        // would then not be found under its own spelling.
        db->Exec(QStringLiteral("CREATE TABLE \"TestDB\" (\"ID\" %1, \"Integer\" INTEGER, \"Float\" DOUBLE PRECISION, "
                                "\"Boolean\" BOOLEAN)")
                     .arg(db->AutoKey()));
        // The Boolean is spelled per backend: PostgreSQL takes no bare integer for a BOOLEAN
        // column, while SQLite stores the 0 as it is.
        for (int id = 1; id <= 3; ++id)
            db->Exec(QStringLiteral("INSERT INTO \"TestDB\" (\"ID\", \"Integer\", \"Float\", \"Boolean\") "
                                    "VALUES (%1, 5, 12.5, %2)")
                         .arg(id)
                         .arg(db->IsPostgres() ? QStringLiteral("false") : QStringLiteral("0")));
    }

    // The test's own options come last, after the default database and table. The case with an
    // unknown table depends on this order: it gives --table a second time and expects that name in
    // the message.
    QStringList Args(const QStringList& more) const
    {
        return QStringList{QStringLiteral("--database"), db->DatabaseName(), QStringLiteral("--table"),
                           QStringLiteral("TestDB")}
            + more;
    }

    struct TStored {
        int Integer;
        double Float;
        bool Boolean;
    };
    // Three separate queries, not one snapshot, so the values belong together only once the feeder
    // has ended.
    TStored Stored(int id)
    {
        const QString where = QStringLiteral(" FROM \"TestDB\" WHERE \"ID\" = %1").arg(id);
        return {db->Scalar(QStringLiteral("SELECT \"Integer\"") + where).toInt(),
                db->Scalar(QStringLiteral("SELECT \"Float\"") + where).toDouble(),
                db->Scalar(QStringLiteral("SELECT \"Boolean\"") + where).toBool()};
    }

    std::unique_ptr<TTestDatabase> db;
};

TEST_P(FeederTest, TheOpenDemonstrationShowsTheLastValuesWritten)
{
    const QString database = db->DatabaseName();
    TForm1 form(nullptr, [&](TForm1* f) {
        auto* table = dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")));
        table->SetDatabaseName(database);
        table->SetTableName(QStringLiteral("TestDB"));
    });
    form.Show();
    QApplication::processEvents();
    // Components are reached as QObjects and read by property name, so the test needs none of the
    // control classes.
    auto control = [&](const QString& name) { return dynamic_cast<QObject*>(form.FindComponent(name)); };
    // Collects the components whose DataField names the field. One without that property yields an
    // empty string and is passed over.
    auto bound = [&](const char* field) {
        std::vector<QObject*> found;
        for (TComponent* c : form.ComponentList())
            if (auto* o = dynamic_cast<QObject*>(c); o && o->property("DataField").toString() == QLatin1String(field))
                found.push_back(o);
        return found;
    };
    // The seeded 12.5 proves that the window already reads the test table before the feeder
    // starts.
    ASSERT_EQ(control(QStringLiteral("QuDBVSlider1"))->property("Value").toFloat(), 12.5f);

    const TRun run = Feed(Args({QStringLiteral("--rate"), QStringLiteral("40"), QStringLiteral("--count"), QStringLiteral("40")}));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("40 writes"))) << qPrintable(run.output);

    // Write 39 (the 40th) walks the bit to 1 << 7 and sets the Boolean; the float is the wave's.
    const TStored last = Stored(1);
    // Index 39 is 7 past 32, which gives bit 7, and 1 << 7 is 128. The odd index goes with true
    // here, as the even index 2 goes with false in the next test.
    EXPECT_EQ(last.Integer, 128);
    EXPECT_TRUE(last.Boolean);
    // True once every bound control agrees with the stored record. The stored double is narrowed
    // to float first, because the controls hold floats and a wave value is rarely the same number
    // in both types.
    auto shown = [&] {
        for (QObject* o : bound("Float"))
            if (o->property("Value").toFloat() != float(last.Float))
                return false;
        for (QObject* o : bound("Boolean"))
            if (o->property("Checked").toBool() != last.Boolean)
                return false;
        // The Integer's bits: the bound switch shows bit 0, fifteen plain ones the rest.
        if (control(QStringLiteral("QuDBToggleSwitch2"))->property("Checked").toBool() != bool(last.Integer & 1))
            return false;
        // With 128 stored, QuToggleSwitch7 must be on and the other fourteen off.
        for (int bit = 1; bit < 16; ++bit)
            if (control(QStringLiteral("QuToggleSwitch%1").arg(bit))->property("Checked").toBool() != bool((last.Integer >> bit) & 1))
                return false;
        return true;
    };
    // Without bound controls the loops in shown would have nothing to compare and would agree at
    // once.
    EXPECT_FALSE(bound("Float").empty());
    EXPECT_FALSE(bound("Boolean").empty());
    // The feeder may end before the window has read its last write, so the controls get more turns
    // of the event loop to catch up.
    EXPECT_TRUE(ProcessEventsUntil(shown));
}

TEST_P(FeederTest, RecordsTakeTurnsAndOthersAreLeftAlone)
{
    const TRun run = Feed(Args({QStringLiteral("--rate"), QStringLiteral("200"), QStringLiteral("--count"),
                                QStringLiteral("6"), QStringLiteral("--records"), QStringLiteral("3,2")}));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // Each record had three writes: the bit walked to 1 << 2, the Boolean toggled on and off again.
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        // Each record walks its own bit: 1, 2, 4. A walk shared by all six writes would leave one
        // of the records at 1 << 5, which is 32.
        EXPECT_EQ(Stored(id).Integer, 4);
        EXPECT_FALSE(Stored(id).Boolean);
        EXPECT_GE(Stored(id).Float, 0.0);
        EXPECT_LE(Stored(id).Float, 100.0);
    }
    // Record 1 was not named in --records, so it must still hold the seeded values.
    EXPECT_EQ(Stored(1).Integer, 5);
    EXPECT_EQ(Stored(1).Float, 12.5);
}

TEST_P(FeederTest, RefusesWhatItCannotDoAndWritesNothing)
{
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--rate"), QStringLiteral("0")}, "--rate"},
        {{QStringLiteral("--rate"), QStringLiteral("nan")}, "--rate"},
        {{QStringLiteral("--rate"), QStringLiteral("1e9")}, "--rate"},
        {{QStringLiteral("--period"), QStringLiteral("-1")}, "--period"},
        {{QStringLiteral("--count"), QStringLiteral("-1")}, "--count"},
        {{QStringLiteral("--records"), QStringLiteral("1,x")}, "--records"},
        {{QStringLiteral("--table"), QStringLiteral("Nope")}, "Nope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(u' ')));
        // One write is the limit should the feeder accept the arguments after all; it would then
        // end soon and fail on the exit code instead of running into the timeout. The --count case
        // keeps its own value.
        const QStringList once = c.args.contains(QStringLiteral("--count")) ? QStringList() : QStringList{QStringLiteral("--count"), QStringLiteral("1")};
        const TRun run = Feed(Args(c.args + once));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.output.contains(QLatin1String(c.says))) << qPrintable(run.output);
    }
    // A single write would have changed this 5 to 1 << 0, so the seeded value shows that no
    // refused run reached the record.
    EXPECT_EQ(Stored(1).Integer, 5);
    // A record that is not there is reported, and the run says it failed.
    const TRun missing = Feed(Args({QStringLiteral("--records"), QStringLiteral("99"), QStringLiteral("--count"), QStringLiteral("2")}));
    // Exit code 2 stands for a run that started and failed on a record, apart from the 1 for
    // refused arguments.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.output.contains(QLatin1String("no record with ID 99"))) << qPrintable(missing.output);
}

INSTANTIATE_TEST_SUITE_P(Backends, FeederTest, ::testing::Values(TBackend::Sqlite, TBackend::Postgres), BackendName);

// SQLite by default creates a database file that is not there when it is opened, so a mistyped
// path could leave an empty file behind; the last check rules that out.
TEST(FeederSqliteTest, AMissingFileIsNamedAndNotMade)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing.db"));
    const TRun run = Feed({QStringLiteral("--database"), file, QStringLiteral("--count"), QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(file)) << qPrintable(run.output);
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
