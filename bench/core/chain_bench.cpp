// One full recalculation chain, thresholds to codes, EEPROM line, source text,
// EEPROM image and HEX block, on the switchboard with a window without a toolkit.
#include <benchmark/benchmark.h>

#include "app/headless_window.h"
#include "app/switchboard.h"

namespace {

// A filter choice runs the chain once.
void OneChain(benchmark::State& state) {
    korvix::HeadlessWindow window;
    korvix::Switchboard board(window);
    board.startupTimerFired();
    int filter = 0;
    for (auto _ : state) {
        window.filter = filter;
        board.filterChosen();
        filter = (filter + 1) % 8;
        benchmark::DoNotOptimize(board.hexLines().data());
    }
}
BENCHMARK(OneChain)->Repetitions(9)->ReportAggregatesOnly(true);

// A threshold keystroke: the check, then the chain once per settings announcement.
void ThresholdKeystroke(benchmark::State& state) {
    korvix::HeadlessWindow window;
    korvix::Switchboard board(window);
    board.startupTimerFired();
    int step = 0;
    for (auto _ : state) {
        window.thresholdTexts[2] = std::to_string(1500 + step);
        board.thresholdChanged(3);
        step = (step + 1) % 100;
        benchmark::DoNotOptimize(board.hexLines().data());
    }
}
BENCHMARK(ThresholdKeystroke)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
