// Navigation on a large SQLite table: opening, the moves, a move with one data-aware control of
// every member bound and shown, and the resident memory after a long walk.
#include "library/data/QuDBCtrls.h"
#include "platform/data/Table.h"
#include "platform/forms/ClassRegistry.h"
#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace qu;

namespace {

constexpr int kRecords = 1000000;

// The table is made once per run: 1,000,000 records of a float, an integer and a Boolean.
const QString& BigTable()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("big.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_setup"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY, \"Float\" DOUBLE PRECISION, "
                                  "\"Integer\" INTEGER, \"Boolean\" BOOLEAN)"));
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
    BigTable();
    for (auto _ : state) {
        TTable table;
        table.SetDatabaseName(BigTable());
        table.SetTableName(QStringLiteral("big"));
        table.Open();
        benchmark::DoNotOptimize(table.FieldCount());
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
        if (t.table.Eof())
            t.table.First();
    }
}
BENCHMARK(Next)->Unit(benchmark::kMicrosecond);

void Prior(benchmark::State& state)
{
    TOpenTable t;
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
        if (!c.Name.startsWith(QLatin1String("TQuDB")))
            continue;
        auto* control = dynamic_cast<TControl*>(c.Create(&form));
        control->SetParent(&form);
        control->SetLeft(x);
        control->SetTop(y);
        x += 200;
        if (x > 1000)
            x = 0, y += 220;
        const bool binary = dynamic_cast<TQuBinGControl*>(control) != nullptr;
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
BENCHMARK(WalkMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
