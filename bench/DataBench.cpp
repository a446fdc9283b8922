// Navigation on a large SQLite table: opening, the moves, a move with one data-aware control of
// every member bound and shown, and the resident memory after a long walk. Then wide rows, on
// SQLite and on a private PostgreSQL server: 64 records of 10 MB of text beside a float that one
// meter shows, walked end to end.
#include "library/data/QuDBCtrls.h"
#include "platform/data/Table.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/support/DataTestSupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace qu;

namespace {

// Upper bound of the recursive insert below, so the ids run from 1 to 1,000,000 without gaps.
constexpr int kRecords = 1000000;

// The table is made once per run: 1,000,000 records of a float, an integer and a Boolean.
const QString& BigTable()
{
    // Both statics live until the program exits; the temporary folder then deletes itself with the
    // table in it. A non-empty file name doubles as the mark that the table exists, so later calls
    // only return the path.
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("big.db"));
        {
            // The connection and its query sit in a scope of their own because removeDatabase must
            // not run while a QSqlDatabase or QSqlQuery still refers to the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_setup"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY, \"Float\" DOUBLE PRECISION, "
                                  "\"Integer\" INTEGER, \"Boolean\" BOOLEAN)"));
            // QString::arg fills in the record count but leaves doubled percent signs alone, so
            // the replace afterwards turns them into SQL's modulo operator. Record 1234 gets Float
            // 23.4, Integer 2 and Boolean 0.
            q.exec(QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) "
                                  "INSERT INTO big SELECT g, (g %% 1000) / 10.0, g %% 7, g %% 2 FROM s")
                       .arg(kRecords)
                       .replace(QStringLiteral("%%"), QStringLiteral("%")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_setup"));
    }
    return file;
}

struct TOpenTable {
    TTable table;
    TOpenTable()
    {
        table.SetDatabaseName(BigTable());
        table.SetTableName(QStringLiteral("big"));
        table.Open();
    }
};

// The second number in statm counts resident pages: 25,600 pages of 4,096 bytes give 100 MB. The
// result is 0 where the file cannot be read.
double ResidentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void Open(benchmark::State& state)
{
    // Makes the table before timing starts; otherwise the first iteration would include a million
    // inserts.
    BigTable();
    for (auto _ : state) {
        TTable table;
        table.SetDatabaseName(BigTable());
        table.SetTableName(QStringLiteral("big"));
        table.Open();
        benchmark::DoNotOptimize(table.FieldCount());
        // Closing is kept out of the figure, which is meant for opening.
        state.PauseTiming();
        table.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

void First(benchmark::State& state)
{
    TOpenTable t;
    for (auto _ : state) {
        t.table.Last(); // so that First reads
        t.table.First();
    }
    // The label names both moves because the time of an iteration covers both.
    state.SetLabel("Last + First");
}
BENCHMARK(First)->Unit(benchmark::kMicrosecond);

void Last(benchmark::State& state)
{
    TOpenTable t;
    for (auto _ : state)
        t.table.Last();
}
BENCHMARK(Last)->Unit(benchmark::kMicrosecond);

void Next(benchmark::State& state)
{
    TOpenTable t;
    for (auto _ : state) {
        t.table.Next();
        // Going back to the start keeps the loop moving however many iterations are run; it
        // happens about once in a million moves, so it hardly weighs on the average.
        if (t.table.Eof())
            t.table.First();
    }
}
BENCHMARK(Next)->Unit(benchmark::kMicrosecond);

void Prior(benchmark::State& state)
{
    TOpenTable t;
    // A freshly opened table stands at its first record, where Prior has nowhere to go.
    t.table.Last();
    for (auto _ : state) {
        t.table.Prior();
        if (t.table.Bof())
            t.table.Last();
    }
}
BENCHMARK(Prior)->Unit(benchmark::kMicrosecond);

void MoveBy1000(benchmark::State& state)
{
    TOpenTable t;
    for (auto _ : state) {
        // A result below 1000 means the end cut the move short. From record 1, 999 full moves
        // reach record 999,001; the next can only cover 999 records, and the walk starts over.
        if (t.table.MoveBy(1000) < 1000)
            t.table.First();
    }
}
BENCHMARK(MoveBy1000)->Unit(benchmark::kMicrosecond);

// One member of every registered data-aware class, bound to a field of its group, on a shown form.
void NextWithControls(benchmark::State& state)
{
    TOpenTable t;
    TWinControl form;
    form.SetBounds(0, 0, 1200, 900);
    TDataSource source;
    source.SetDataSet(&t.table);
    int members = 0, x = 0, y = 0;
    for (const TRegisteredClass& c : RegisteredComponentClasses()) {
        // Selection is by name prefix, so a newly registered class with this prefix joins the
        // benchmark by itself. It must be a TControl, as the cast result is used directly.
        if (!c.Name.startsWith(QLatin1String("TQuDB")))
            continue;
        auto* control = dynamic_cast<TControl*>(c.Create(&form));
        control->SetParent(&form);
        control->SetLeft(x);
        control->SetTop(y);
        // Six columns of 200 pixels, at 0 to 1000, fill the form's width of 1200; then a new row
        // starts 220 pixels lower.
        x += 200;
        if (x > 1000)
            x = 0, y += 220;
        const bool binary = dynamic_cast<TQuBinGControl*>(control) != nullptr;
        // Setting the properties by name binds every class through one path, without knowing its
        // type here.
        control->setProperty("DataSource", QVariant::fromValue(&source));
        control->setProperty("DataField", binary ? QStringLiteral("Integer") : QStringLiteral("Float"));
        ++members;
    }
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        t.table.Next();
        if (t.table.Eof())
            t.table.First();
        QApplication::processEvents(); // the pending paints
    }
    state.counters["members"] = members;
}
BENCHMARK(NextWithControls)->Unit(benchmark::kMicrosecond);

void WalkMemory(benchmark::State& state)
{
    TOpenTable t;
    // One move before the baseline, so that what a first move allocates is not counted as growth.
    t.table.Next();
    const double before = ResidentMB();
    double after = before;
    for (auto _ : state) {
        t.table.First();
        for (int i = 0; i < 100000; ++i)
            t.table.Next();
        after = ResidentMB();
    }
    state.counters["rss_start_MB"] = before;
    state.counters["rss_growth_MB"] = after - before;
}
// One iteration, since the baseline is taken once and growth is meant to be that of a single walk.
BENCHMARK(WalkMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kWideRecords = 64;
// Divisible by 32 and by 2, so both SQL expressions below give exactly this length, which the walk
// checks at its end.
constexpr int kWideChars = 10 * 1024 * 1024;

// The wide table, made once per run and backend: id, the float "Value", 10 MB of "Notes".
QString WideTable(bool postgres)
{
    static QTemporaryDir dir;
    static QString file;
    // Each backend has its own mark, so asking for one does not make the other's table.
    static bool server = false;
    const QString connection = QStringLiteral("bench_wide_setup");
    if (postgres && !server) {
        server = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            db.setHostName(test::TPrivatePostgres::Shared().SocketDir());
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(QStringLiteral("postgres"));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE wide (id INTEGER PRIMARY KEY, \"Value\" DOUBLE PRECISION, \"Notes\" TEXT)"));
            // An md5 text has 32 digits, so 327,680 repeats make 10,485,760 characters.
            q.exec(QStringLiteral("INSERT INTO wide SELECT g, g + 0.25, repeat(md5(g::text), %1) "
                                  "FROM generate_series(1, %2) AS g").arg(kWideChars / 32).arg(kWideRecords));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    if (!postgres && file.isEmpty()) {
        file = dir.filePath(QStringLiteral("wide.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE wide (id INTEGER PRIMARY KEY, \"Value\" DOUBLE PRECISION, \"Notes\" TEXT)"));
            // hex writes two digits per byte, so a blob of 5,242,880 zero bytes becomes 10,485,760
            // characters.
            q.exec(QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) "
                                  "INSERT INTO wide SELECT g, g + 0.25, hex(zeroblob(%2)) FROM s")
                       .arg(kWideRecords)
                       .arg(kWideChars / 2));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    return postgres ? test::TPrivatePostgres::Shared().Url() : file;
}

// Every Next of a walk over the wide table with a meter bound to the float, the pending paints
// included; counters: the slowest Next and the largest resident memory seen during the walks.
// Second argument 1: a link shows the text too, so every record reads its 10 MB.
void WideRowsWalk(benchmark::State& state)
{
    const bool postgres = state.range(0) != 0;
    const bool text = state.range(1) != 0;
    const QString database = WideTable(postgres);
    TWinControl form;
    form.SetBounds(0, 0, 300, 300);
    TTable table;
    table.SetDatabaseName(database);
    table.SetTableName(QStringLiteral("wide"));
    TDataSource source;
    source.SetDataSet(&table);
    auto* meter = new TQuDBVMeter(&form);
    meter->SetParent(&form);
    meter->setProperty("DataSource", QVariant::fromValue(&source));
    meter->setProperty("DataField", QStringLiteral("Value"));
    TFieldDataLink notes;
    qsizetype shown = 0;
    if (text) {
        // Field name and handler are set before the source is attached, and the table opens later
        // still, so the link is ready for the first record.
        notes.SetFieldName(QStringLiteral("Notes"));
        // Asking for the string is what makes the text be read; without a field the length counts
        // as 0.
        notes.OnDataChange = [&](TObject*) { shown = notes.Field() ? notes.Field()->AsString().size() : 0; };
        notes.SetDataSource(&source);
    }
    form.show();
    table.Open();
    QApplication::processEvents();
    // These two maxima are not reset between iterations, so they cover all the walks of a run,
    // while records restarts with each walk.
    double worstMs = 0, rssMB = ResidentMB();
    int records = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        table.First();
        // First already stands on a record, hence 1. The last Next only finds the end and is not
        // counted, though its time is, so a full walk reports 64.
        records = 1;
        while (true) {
            timer.start();
            table.Next();
            QApplication::processEvents();
            worstMs = std::max(worstMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
            // Read after the timer value is taken, so the cost of reading memory stays out of the
            // slowest Next but is part of the iteration's time.
            rssMB = std::max(rssMB, ResidentMB());
            if (table.Eof())
                break;
            ++records;
        }
    }
    state.SetLabel(std::string(postgres ? "PostgreSQL" : "SQLite") + (text ? ", text shown" : ""));
    // Compares the length last shown, so a walk whose text did not arrive whole fails instead of
    // reporting a figure.
    if (text && shown != kWideChars)
        state.SkipWithError("the text shown is not the stored one");
    state.counters["records"] = records;
    state.counters["worst_next_ms"] = worstMs;
    state.counters["rss_max_MB"] = rssMB;
}
// The product gives four runs, each backend without and with the text, of three walks each.
BENCHMARK(WideRowsWalk)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
