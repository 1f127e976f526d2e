// The LED bar preview: which LEDs the tachometer lights at a value with the
// codes in use, the line that says it, the slider's end and its Page Up/Down
// steps, and the Calculator sending the bar with every input that changes it.
#include <gtest/gtest.h>

#include <string>

#include "default_results.h"
#include "model/bar_preview.h"
#include "model/calculator.h"
#include "numbers/tables.h"

namespace korvix {
namespace {

using enum LedState;
using test::kDefaultCodes;

constexpr double kRpm = 1.0;
constexpr double kHz = 60.0;

ScreenText unitOf(int mode) {
    return modeEntryWords(mode);
}

// Refused boxes as the Calculator reports them: a note on each refused LED.
LedNotes refusedAt(std::initializer_list<int> leds) {
    LedNotes notes;
    for (const int led : leds) {
        notes[static_cast<std::size_t>(led - 1)] = ScreenText::value("refused");
    }
    return notes;
}

Codes defaultCodesWith(std::initializer_list<std::pair<int, int32_t>> changes) {
    Codes codes = kDefaultCodes;
    for (const auto& [led, code] : changes) {
        codes[static_cast<std::size_t>(led - 1)] = code;
    }
    return codes;
}

// Every LED dark up to `lit`, written out as the bar shows it.
std::array<LedState, kLedCount> firstLit(int lit) {
    std::array<LedState, kLedCount> leds{};
    for (int i = 0; i < kLedCount; ++i) {
        leds[static_cast<std::size_t>(i)] = i < lit ? Lit : Dark;
    }
    return leds;
}

std::array<LedState, kLedCount> firstLitWith(
    int lit, std::initializer_list<std::pair<int, LedState>> others) {
    std::array<LedState, kLedCount> leds = firstLit(lit);
    for (const auto& [led, state] : others) {
        leds[static_cast<std::size_t>(led - 1)] = state;
    }
    return leds;
}

struct LitCase {
    const char* name;
    Codes codes;
    LedNotes refused;
    double factor;
    int32_t value;
    std::array<LedState, kLedCount> leds;
};

class LitLedsTest : public testing::TestWithParam<LitCase> {};

// The default codes switch at 501, 1002, 1502, 1986, 2493, 3005, 3551, 4041,
// 4507, 5095, 5580 and 5859 rpm (the code 14 of 6000 rpm switches at 5859).
TEST_P(LitLedsTest, AnLedIsLitFromTheValueWhereItsCodeSwitches) {
    const LitCase& c = GetParam();
    const BarPreview preview = barPreview(c.codes, c.refused, c.factor, unitOf(0), c.value);
    EXPECT_EQ(preview.leds, c.leds) << c.name << " at " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Preview, LitLedsTest,
    testing::Values(
        LitCase{"nothing_at_0", kDefaultCodes, {}, kRpm, 0, firstLit(0)},
        LitCase{"below_the_first_point", kDefaultCodes, {}, kRpm, 500, firstLit(0)},
        LitCase{"at_the_first_point", kDefaultCodes, {}, kRpm, 501, firstLit(1)},
        LitCase{"just_below_the_code_14s_point", kDefaultCodes, {}, kRpm, 5858, firstLit(11)},
        LitCase{"at_the_code_14s_point", kDefaultCodes, {}, kRpm, 5859, firstLit(12)},
        LitCase{"typed_6000_lit_at_5900", kDefaultCodes, {}, kRpm, 5900, firstLit(12)},
        // LED 11 and LED 12 both code 14: they light together.
        LitCase{"equal_codes_dark_together",
                defaultCodesWith({{11, 0x14}}),
                {},
                kRpm,
                5858,
                firstLit(10)},
        LitCase{"equal_codes_lit_together",
                defaultCodesWith({{11, 0x14}}),
                {},
                kRpm,
                5859,
                firstLit(12)},
        // A lower code further down the bar lights before the LEDs above it.
        LitCase{"out_of_order_codes",
                defaultCodesWith({{3, 0x14}}),
                {},
                kRpm,
                5580,
                firstLitWith(11, {{3, Dark}})},
        LitCase{"code_00_never_lit",
                defaultCodesWith({{12, 0}}),
                {},
                kRpm,
                100000,
                firstLitWith(11, {{12, NoThreshold}})},
        LitCase{"code_00_at_0",
                defaultCodesWith({{12, 0}}),
                {},
                kRpm,
                0,
                firstLitWith(0, {{12, NoThreshold}})},
        LitCase{"refused_box_not_guessed", kDefaultCodes, refusedAt({3}), kRpm, 5900,
                firstLitWith(12, {{3, Refused}})},
        LitCase{"refused_box_over_code_00", defaultCodesWith({{12, 0}}), refusedAt({12}), kRpm,
                5900, firstLitWith(11, {{12, Refused}})},
        // In Hz the code 14 switches at 98 and the code EA at 8.
        LitCase{"hz_below", kDefaultCodes, {}, kHz, 97, firstLit(11)},
        LitCase{"hz_at", kDefaultCodes, {}, kHz, 98, firstLit(12)},
        LitCase{"hz_first", kDefaultCodes, {}, kHz, 8, firstLit(1)}),
    [](const testing::TestParamInfo<LitCase>& c) { return std::string(c.param.name); });

struct UnitCase {
    int mode;
    int32_t point;  // where the code 14 switches in the mode's unit
};

class SwitchingPointInEachUnitTest : public testing::TestWithParam<UnitCase> {};

TEST_P(SwitchingPointInEachUnitTest, Code14LightsAtItsPointInTheUnit) {
    const UnitCase& c = GetParam();
    const Codes codes = defaultCodesWith({});
    const double factor = kMeasurementModes[static_cast<std::size_t>(c.mode)].factor;
    const auto led12 = [&](int32_t value) {
        return barPreview(codes, {}, factor, unitOf(c.mode), value).leds[11];
    };
    EXPECT_EQ(led12(c.point - 1), Dark) << "mode " << c.mode;
    EXPECT_EQ(led12(c.point), Lit) << "mode " << c.mode;
    EXPECT_EQ(barPreview(codes, {}, factor, unitOf(c.mode), 0).switchingPoints.back(), c.point);
}

INSTANTIATE_TEST_SUITE_P(Preview, SwitchingPointInEachUnitTest,
                         testing::Values(UnitCase{0, 5859}, UnitCase{1, 3906}, UnitCase{2, 2930},
                                         UnitCase{3, 2344}, UnitCase{4, 1953}, UnitCase{5, 1465},
                                         UnitCase{6, 98}, UnitCase{7, 59}, UnitCase{8, 35}));

struct LineCase {
    const char* name;
    Codes codes;
    LedNotes refused;
    int32_t value;
    std::string line;
};

class PreviewLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PreviewLineTest, SaysWhatIsLit) {
    const LineCase& c = GetParam();
    EXPECT_EQ(barPreview(c.codes, c.refused, kRpm, unitOf(0), c.value).line.english(), c.line)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewLineTest,
    testing::Values(
        LineCase{"all_lit", kDefaultCodes, {}, 5900, "5900 rpm (1.0 pulse/rev): 12 of 12 lit"},
        LineCase{"some_lit_by_colour",
                 kDefaultCodes,
                 {},
                 5800,
                 "5800 rpm (1.0 pulse/rev): 11 of 12 lit: 4 green, 4 yellow, 3 red"},
        LineCase{"colours_none_lit_are_left_out",
                 kDefaultCodes,
                 {},
                 1986,
                 "1986 rpm (1.0 pulse/rev): 4 of 12 lit: 4 green"},
        LineCase{"none_lit", kDefaultCodes, {}, 0, "0 rpm (1.0 pulse/rev): none of 12 lit"},
        LineCase{"code_00_and_refused_named", defaultCodesWith({{11, 0}, {12, 0}}), refusedAt({3}),
                 5500,
                 "5500 rpm (1.0 pulse/rev): 9 of 12 lit: 3 green, 4 yellow, 2 red; no threshold "
                 "(code $00): LED 11, LED 12; threshold not in use: LED 3"},
        LineCase{"none_lit_but_refused", kDefaultCodes, refusedAt({1, 2}), 0,
                 "0 rpm (1.0 pulse/rev): none of 12 lit; threshold not in use: LED 1, LED 2"}),
    [](const testing::TestParamInfo<LineCase>& c) { return std::string(c.param.name); });

TEST(PreviewRange, TheTopLiesATenthAboveTheHighestPointAndHoldsTheValue) {
    // 5859 + 586
    EXPECT_EQ(barPreview(kDefaultCodes, {}, kRpm, unitOf(0), 0).top, 6445);
    EXPECT_EQ(barPreview(kDefaultCodes, {}, kRpm, unitOf(0), 9000).value, 6445);
    EXPECT_EQ(barPreview(kDefaultCodes, {}, kRpm, unitOf(0), -5).value, 0);
    // A refused LED 12 gives no point: the top follows LED 11's 5580.
    EXPECT_EQ(barPreview(kDefaultCodes, refusedAt({12}), kRpm, unitOf(0), 0).top, 5580 + 558);
    // In Hz the highest point is 98: 98 + 10.
    EXPECT_EQ(barPreview(kDefaultCodes, {}, kHz, unitOf(6), 0).top, 108);
    // No point at all (every code 00), and no codes before the first calculation.
    Codes zeros{};
    const BarPreview noPoints = barPreview(zeros, {}, kRpm, unitOf(0), 5000);
    EXPECT_EQ(noPoints.top, kPreviewTopWithoutPoints);
    EXPECT_TRUE(noPoints.switchingPoints.empty());
    const BarPreview noCodes = barPreview(std::nullopt, {}, kRpm, unitOf(0), 50);
    EXPECT_EQ(noCodes.leds, firstLit(0));
    EXPECT_TRUE(noCodes.line.empty());
}

TEST(PreviewSteps, PageUpAndDownGoToTheNextAndPreviousSwitchingPoint) {
    // LED 11 and 12 share 5859, LED 3 is code 00: neither is a point of its own.
    const BarPreview preview =
        barPreview(defaultCodesWith({{11, 0x14}, {3, 0}}), refusedAt({10}), kRpm, unitOf(0), 0);
    EXPECT_EQ(preview.switchingPoints,
              (std::vector<int32_t>{501, 1002, 1986, 2493, 3005, 3551, 4041, 4507, 5859}));
    struct Step {
        int32_t from;
        int32_t above;
        int32_t below;
    };
    for (const Step& s :
         {Step{0, 501, 0}, Step{500, 501, 0}, Step{501, 1002, 0}, Step{502, 1002, 501},
          Step{4600, 5859, 4507}, Step{5859, 6445, 4507}, Step{6445, 6445, 5859}}) {
        EXPECT_EQ(preview.pointAbove(s.from), s.above) << "Page Up from " << s.from;
        EXPECT_EQ(preview.pointBelow(s.from), s.below) << "Page Down from " << s.from;
    }
}

// The window's road: the bar comes with the input that changes it.
TEST(PreviewInTheCalculator, EveryInputThatChangesTheBarSendsIt) {
    Calculator calculator;
    WindowInputs inputs = WindowInputs::defaults();
    inputs.previewValue = 5900;
    WindowUpdate update = calculator.startupTimerFired(inputs);
    ASSERT_TRUE(update.preview);
    EXPECT_EQ(update.preview->leds, firstLit(12));

    // 7000 rpm for LED 12: code 11, which switches at 6893, in the same pass as the codes.
    inputs.thresholds[11] = 7000;
    update = calculator.thresholdChanged(inputs);
    ASSERT_TRUE(update.outputs && update.preview);
    EXPECT_EQ(update.outputs->codeTexts[11], "11");
    EXPECT_EQ(update.preview->leds, firstLit(11));
    EXPECT_EQ(update.preview->switchingPoints.back(), 6893);

    // A box emptied: its LED is refused, the others keep their codes.
    inputs.thresholds[2].reset();
    update = calculator.thresholdChanged(inputs);
    ASSERT_TRUE(update.preview);
    EXPECT_EQ(update.preview->leds, firstLitWith(11, {{3, Refused}}));

    // Another unit recalculates the codes from the thresholds: at 1.5 pulses per
    // revolution LED 11's 5500 switches at 5580 and LED 12's 7000 at 7102.
    inputs.thresholds[2] = 1500;
    calculator.thresholdChanged(inputs);
    inputs.modeIndex = 1;
    update = calculator.modeChosen(inputs);
    ASSERT_TRUE(update.preview);
    EXPECT_EQ(update.preview->leds, firstLit(11));
    EXPECT_EQ(update.preview->line.english(),
              "5900 rpm (1.5 pulses/rev): 11 of 12 lit: 4 green, 4 yellow, 3 red");

    // The value moved: only the bar.
    inputs.previewValue = 5579;
    update = calculator.previewValueChanged(inputs);
    ASSERT_TRUE(update.preview);
    EXPECT_FALSE(update.outputs);
    EXPECT_EQ(update.preview->leds, firstLit(10));
    EXPECT_EQ(calculator.preview(), *update.preview);

    // Nothing the bar shows changed: no bar sent.
    EXPECT_FALSE(calculator.previewValueChanged(inputs).preview);
    inputs.filterIndex = 3;
    update = calculator.filterChosen(inputs);
    EXPECT_TRUE(update.outputs);
    EXPECT_FALSE(update.preview);
}

}  // namespace
}  // namespace korvix
