// Reading and writing forms with many sibling controls: both should grow with the number of
// components, not faster. Each benchmark reports its complexity fit over the sizes.
#include "library/Quendal.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/StdControls.h"
#include <benchmark/benchmark.h>
#include <memory>

using namespace qu;

namespace {

// A form file with n siblings on one form: labels, group boxes (windowed, in the tab order) and
// meters, each with a position, a caption or value, and a tab order where it has one.
QString SiblingsForm(int n)
{
    QString text = QStringLiteral("object Form1: TForm\n  Width = 800\n  Height = 600\n");
    int tabOrder = 0;
    for (int i = 0; i < n; ++i) {
        const QString position = QStringLiteral("    Left = %1\n    Top = %2\n").arg(i % 700).arg(i % 500);
        switch (i % 3) {
        case 0:
            text += QStringLiteral("  object Label%1: TLabel\n%2    Caption = 'Label %1'\n  end\n").arg(i).arg(position);
            break;
        case 1:
            text += QStringLiteral("  object Group%1: TGroupBox\n%2    Caption = 'Group %1'\n    TabOrder = %3\n  end\n")
                        .arg(i)
                        .arg(position)
                        .arg(tabOrder++);
            break;
        default:
            text += QStringLiteral("  object Meter%1: TQuVMeter\n%2    Value = %3\n  end\n").arg(i).arg(position).arg(i % 100);
            break;
        }
    }
    return text + QStringLiteral("end\n");
}

void ReadSiblings(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString text = SiblingsForm(n);
    for (auto _ : state) {
        std::unique_ptr<TComponent> form(ReadComponent(text));
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(ReadSiblings)->Arg(1000)->Arg(4000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond)->Iterations(1);

void WriteSiblings(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<TComponent> form(ReadComponent(SiblingsForm(n)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteComponent(form.get()));
    state.SetComplexityN(n);
}
BENCHMARK(WriteSiblings)->Arg(1000)->Arg(4000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond)->Iterations(1);

// Freeing a read form: the owner frees its components in reverse creation order.
void FreeSiblings(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString text = SiblingsForm(n);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TComponent> form(ReadComponent(text));
        state.ResumeTiming();
        form.reset();
    }
    state.SetComplexityN(n);
}
BENCHMARK(FreeSiblings)->Arg(1000)->Arg(4000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
