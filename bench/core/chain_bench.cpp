// One calculation through the Calculator, thresholds to codes, EEPROM line,
// source lines, EEPROM image, HEX block and chart points, as the window runs it.
#include <benchmark/benchmark.h>

#include <string>

#include "model/calculator.h"
#include "numbers/integer_box.h"

namespace {

// A filter choice runs the calculation once.
void OneChain(benchmark::State& state) {
    korvix::Calculator calculator;
    korvix::WindowInputs inputs = korvix::WindowInputs::defaults();
    calculator.startupTimerFired(inputs);
    int filter = 0;
    for (auto _ : state) {
        inputs.filterIndex = filter;
        korvix::WindowUpdate update = calculator.filterChosen(inputs);
        benchmark::DoNotOptimize(update.outputs->hexBlock.data());
        filter = (filter + 1) % korvix::kFilterCount;
    }
}
BENCHMARK(OneChain)->Repetitions(9)->ReportAggregatesOnly(true);

// A threshold keystroke: the box reads its text, then the check and the
// calculation once for the filter byte and once for the peak byte.
void ThresholdKeystroke(benchmark::State& state) {
    korvix::Calculator calculator;
    korvix::WindowInputs inputs = korvix::WindowInputs::defaults();
    calculator.startupTimerFired(inputs);
    int step = 0;
    for (auto _ : state) {
        inputs.thresholds[2] = korvix::readBoxInteger(std::to_string(1500 + step));
        korvix::WindowUpdate update = calculator.thresholdChanged(inputs);
        benchmark::DoNotOptimize(update.outputs->hexBlock.data());
        step = (step + 1) % 100;
    }
}
BENCHMARK(ThresholdKeystroke)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
