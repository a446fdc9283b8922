// Panels following other writers on one PostgreSQL server (a private one, Unix socket only):
// - PollCost: what one poll of a panel without the change trigger costs, on small and large
//   tables (client wall time per poll, server CPU per poll);
// - ManyPanels: 50 tables with AutoRefresh, each on its own connection, while a writer that never
//   notifies commits 10 changes a second for 10 s; the latency from each commit to each panel
//   showing it (p50, p95, max), and the CPU of the panels' process and of the server. Once with
//   the change trigger installed, once polling every second, once every 250 ms.
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <atomic>
#include <ctime>
#include <thread>
#include <unistd.h>

using namespace qu;
using qu::test::TPrivatePostgres;

namespace {

constexpr int kPanels = 50;
constexpr int kWritesPerSecond = 10;
constexpr int kSeconds = 10;
constexpr int kWrites = kWritesPerSecond * kSeconds;

qint64 NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// CPU seconds of the server: the postmaster and every process it started (backends, writers).
double ServerCpuSeconds()
{
    QFile pidFile(TPrivatePostgres::Shared().SocketDir() + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray postmaster = pidFile.readLine().trimmed();
    const double tick = double(sysconf(_SC_CLK_TCK));
    double total = 0;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile stat(dir + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        // After the name: state ppid ... utime (14th field) stime (15th).
        const QList<QByteArray> f = line.mid(close + 2).split(' ');
        if (f.size() < 13)
            continue;
        const QByteArray pid = dir.mid(6).toLatin1();
        if (pid == postmaster || f[1] == postmaster)
            total += (f[11].toDouble() + f[12].toDouble()) / tick;
    }
    return total;
}

// A plain connection of the bench's own, for setting up and for writing as psql would.
QSqlDatabase Connect(const QString& name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(TPrivatePostgres::Shared().SocketDir());
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(QStringLiteral("postgres"));
    if (!db.open())
        qFatal("bench: cannot connect: %s", qPrintable(db.lastError().text()));
    return db;
}

void Exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("bench: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The demonstration's table with rows records.
void MakeTable(const QString& name, int rows)
{
    {
        QSqlDatabase db = Connect(QStringLiteral("bench_setup"));
        Exec(db, QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(name));
        Exec(db, QStringLiteral("CREATE TABLE \"%1\" (\"ID\" SERIAL PRIMARY KEY, \"Integer\" INTEGER, "
                                "\"Float\" DOUBLE PRECISION, \"Boolean\" BOOLEAN)").arg(name));
        Exec(db, QStringLiteral("INSERT INTO \"%1\" (\"Integer\", \"Float\", \"Boolean\") "
                                "SELECT g, g / 10.0, g % 2 = 0 FROM generate_series(1, %2) AS s(g)").arg(name).arg(rows));
        Exec(db, QStringLiteral("VACUUM ANALYZE \"%1\"").arg(name));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_setup"));
}

std::unique_ptr<TTable> Panel(const QString& table)
{
    auto t = std::make_unique<TTable>();
    t->SetDatabaseName(TPrivatePostgres::Shared().Url());
    t->SetTableName(table);
    t->SetAutoRefresh(true);
    t->Open();
    return t;
}

// One poll that finds nothing, with the current record in the middle of the table.
void PollCost(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString name = QStringLiteral("poll_%1").arg(rows);
    MakeTable(name, rows);
    auto panel = Panel(name);
    panel->MoveBy(rows / 2);
    if (!panel->PollsForChanges())
        state.SkipWithError("the table does not poll");
    panel->CheckForChanges();
    const double server0 = ServerCpuSeconds();
    qint64 polls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(panel->CheckForChanges());
        ++polls;
    }
    state.counters["server_cpu_us_per_poll"] = (ServerCpuSeconds() - server0) * 1e6 / double(std::max<qint64>(1, polls));
    state.counters["rows"] = rows;
}
BENCHMARK(PollCost)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 50 panels and one writer; Arg 1: the change trigger installed, Arg 0: polling every second
// (the default), Arg 2: polling four times a second.
void ManyPanels(benchmark::State& state)
{
    const bool trigger = state.range(0) == 1;
    const int pollInterval = state.range(0) == 2 ? 250 : TTable::DefaultPollInterval;
    const QString name = QStringLiteral("panels");
    for (auto _ : state) {
        MakeTable(name, 20);
        std::vector<std::unique_ptr<TTable>> panels;
        for (int i = 0; i < kPanels; ++i) {
            panels.push_back(Panel(name));
            panels.back()->SetPollInterval(pollInterval);
        }
        if (trigger)
            panels.front()->InstallChangeTrigger();
        for (auto& p : panels)
            p->Close();
        for (auto& p : panels)
            p->Open(); // now each finds the trigger, or polls
        // seen[panel][write]: when the panel first showed write's value or a later one.
        std::vector<std::vector<qint64>> seen(kPanels, std::vector<qint64>(kWrites, 0));
        std::vector<int> shown(kPanels, -1);
        for (int i = 0; i < kPanels; ++i) {
            panels[size_t(i)]->AfterRefresh = [&, i](TDataSet* ds) {
                const int value = ds->FieldByName(QStringLiteral("Integer"))->AsInteger() - 1000000;
                const qint64 now = NowNs();
                for (int w = shown[size_t(i)] + 1; w <= value && w < kWrites; ++w)
                    seen[size_t(i)][size_t(w)] = now;
                shown[size_t(i)] = std::max(shown[size_t(i)], value);
            };
        }
        std::vector<std::atomic<qint64>> committed(kWrites);
        std::atomic<bool> done = false;
        const double client0 = ThreadCpuSeconds(), server0 = ServerCpuSeconds();
        const qint64 start = NowNs();
        std::thread writer([&] {
            {
                QSqlDatabase db = Connect(QStringLiteral("bench_writer"));
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE \"panels\" SET \"Integer\" = ? WHERE \"ID\" = 1"));
                for (int w = 0; w < kWrites; ++w) {
                    const qint64 due = start + qint64(w) * 1000000000 / kWritesPerSecond;
                    while (NowNs() < due)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    q.bindValue(0, 1000000 + w);
                    if (!q.exec())
                        qFatal("bench: write: %s", qPrintable(q.lastError().text()));
                    committed[size_t(w)] = NowNs();
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("bench_writer"));
            done = true;
        });
        // The panels live on this thread's event loop, which sleeps between events as a panel's
        // does; once the writer is done, a last 1.5 s lets the slowest panel catch up.
        QEventLoop loop;
        QTimer watch;
        qint64 end = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (done && end == 0)
                end = NowNs() + 1500000000LL;
            if (end != 0 && NowNs() >= end)
                loop.quit();
        });
        watch.start(50);
        loop.exec();
        writer.join();
        const double elapsed = double(NowNs() - start) / 1e9;
        const double client = ThreadCpuSeconds() - client0, server = ServerCpuSeconds() - server0;

        std::vector<double> latencies;
        int missed = 0;
        for (const auto& panel : seen)
            for (int w = 0; w < kWrites; ++w) {
                if (panel[size_t(w)] == 0)
                    ++missed;
                else
                    latencies.push_back(double(panel[size_t(w)] - committed[size_t(w)]) / 1e6);
            }
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](double q) { return latencies.empty() ? -1.0 : latencies[size_t(q * double(latencies.size() - 1))]; };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p95_ms"] = at(0.95);
        state.counters["max_ms"] = at(1.0);
        state.counters["missed"] = missed;
        state.counters["client_cpu_pct"] = 100.0 * client / elapsed;
        state.counters["server_cpu_pct"] = 100.0 * server / elapsed;
        state.SetLabel(trigger ? "change trigger" : QStringLiteral("polling every %1 ms").arg(pollInterval).toStdString());
        panels.clear();
    }
}
BENCHMARK(ManyPanels)->Arg(1)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
