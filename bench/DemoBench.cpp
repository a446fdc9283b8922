// The demonstration's start-up: reading its form file, opening its table, and the whole program
// from process start to its first painted frame.
#include "demo/SampleData.h"
#include "demo/Unit1.h"

#include "platform/data/Table.h"
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace qu;

namespace {

// A folder holding the sample table, made once per run.
const QTemporaryDir& SampleFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        demo::EnsureSampleDatabase(dir.filePath(QStringLiteral("TestDB.db")), QStringLiteral("TestDB"));
        return true;
    }();
    (void)made;
    return dir;
}

// The form file read and every component loaded; the table stays closed.
void ReadDemoForm(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form(nullptr, [](TForm1* f) { dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")))->SetActive(false); });
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(ReadDemoForm)->Unit(benchmark::kMillisecond);

// As the program does it: the table opens at the end of loading and fills every control.
void ReadDemoFormAndOpenTable(benchmark::State& state)
{
    const QString folder = SampleFolder().path();
    for (auto _ : state) {
        TForm1 form(nullptr, [&folder](TForm1* f) {
            dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")))->SetDatabaseName(folder);
        });
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(ReadDemoFormAndOpenTable)->Unit(benchmark::kMillisecond);

// Wall time from starting the program to its exit right after the first frame was painted
// (offscreen, the table in the working directory).
void DemoProcessToFirstFrame(benchmark::State& state)
{
    const QString folder = SampleFolder().path();
    for (auto _ : state) {
        QProcess program;
        program.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        const auto start = std::chrono::steady_clock::now();
        program.start(QStringLiteral(QU_DEMO_PROGRAM), {QStringLiteral("--first-frame")});
        if (!program.waitForFinished(30000) || program.exitCode() != 0) {
            state.SkipWithError("the demonstration did not end cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(DemoProcessToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
