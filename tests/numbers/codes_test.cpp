// The EEPROM codes: the measurement modes, the code of a threshold, where a
// calculation stops, the chart points, the code text and the way back from a
// code to a threshold.
#include "numbers/codes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "default_results.h"
#include "numbers/code_text.h"
#include "numbers/rounding.h"
#include "numbers/tables.h"

namespace korvix {
namespace {

double factorOf(int mode) {
    return kMeasurementModes.at(static_cast<std::size_t>(mode)).factor;
}

TEST(MeasurementModes, FactorsAndEntryTextsOfTheModeList) {
    const double factors[] = {1, 1.5, 2, 2.5, 3, 4, 60, 100, 166.6666666};
    ASSERT_EQ(std::size(factors), kMeasurementModes.size());
    for (int mode = 0; mode < kModeCount; ++mode) {
        EXPECT_EQ(factorOf(mode), factors[mode]) << "mode " << mode;
    }
    // The firmware's own decimal for 10 pulses per metre, not 500/3.
    EXPECT_NE(factorOf(8), 500.0 / 3.0);
    EXPECT_EQ(kMeasurementModes[0].entryText, "rpm (1.0 pulse/rev)");
    EXPECT_EQ(kMeasurementModes[6].entryText, "Hz");
    EXPECT_EQ(kMeasurementModes[8].entryText, "km/h (10 pulses/m)");
    EXPECT_EQ(kFilterEntries[0], "12 msec");
    EXPECT_EQ(kFilterEntries[3], "0.1 sec");
    EXPECT_EQ(kFilterEntries[7], "1.5 sec");
}

TEST(EepromCode, DividesByThresholdThenFactorAndRoundsHalvesToEven) {
    const struct {
        int32_t threshold;
        int mode;
        int32_t code;
    } cases[] = {
        {500, 0, 234},
        {6000, 0, 20},
        {625, 0, 188},   // 187.5 rounds up to the even 188
        {1875, 0, 62},   // 62.5 rounds down to the even 62
        {1250, 1, 62},   // 117187.5 / 1250 = 93.75, / 1.5 = 62.5
        {50, 6, 39},     // Hz
        {60, 7, 20},     // km/h at 6 pulses per metre
        {60, 8, 12},     // km/h at 10 pulses per metre
        {100, 0, 1172},  // above FF: three hex digits
        {234374, 0, 1},
        {234375, 0, 0},  // 0.5 rounds to the even 0
        {std::numeric_limits<int32_t>::max(), 0, 0},
        {1, 0, 117188},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eepromCode(static_cast<double>(c.threshold), factorOf(c.mode)), c.code)
            << "threshold " << c.threshold << " in mode " << c.mode;
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double real;
        int32_t expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},     {0.5, 0},      {1.5, 2},     {-0.5, 0},      {-1.5, -2},
        {62.5, 62}, {187.5, 188}, {41.6667, 42}, {255.5, 256}, {2.4999999, 2}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.real), c.expected) << c.real;
    }
}

TEST(CodeText, UpperCaseHexOfTheUnsignedValueAtLeastTwoDigits) {
    const struct {
        int32_t code;
        const char* expected;
    } cases[] = {
        {0, "00"},          {10, "0A"},       {188, "BC"},
        {255, "FF"},        {256, "100"},     {1172, "494"},
        {-234, "FFFFFF16"}, {-1, "FFFFFFFF"}, {std::numeric_limits<int32_t>::min(), "80000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeText(c.code), c.expected) << c.code;
    }
}

ThresholdReadings defaultReadings() {
    ThresholdReadings readings;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i] = kDefaultThresholds[i];
    }
    return readings;
}

TEST(CalculateCodes, TheDefaultThresholdsGiveTheDefaultCodes) {
    const CodeCalculation calculation = calculateCodes(defaultReadings(), 1.0);
    EXPECT_TRUE(calculation.succeeded());
    EXPECT_EQ(calculation.codes, test::kDefaultCodes);
}

TEST(CalculateCodes, StopsAtTheFirstThresholdThatHasNoCode) {
    using Fault = CodeCalculation::Fault;
    const struct {
        const char* name;
        std::vector<std::pair<int, std::optional<int32_t>>> changes;  // LED, reading
        Fault fault;
        int led;
    } cases[] = {
        {"LED 5 at 0", {{5, 0}}, Fault::DivisionByZero, 5},
        {"LED 5 holds no number", {{5, std::nullopt}}, Fault::DivisionByZero, 5},
        {"LED 3 at -500", {{3, -500}}, Fault::NegativeThreshold, 3},
        {"LED 3 at 0 before LED 7 at -1", {{3, 0}, {7, -1}}, Fault::DivisionByZero, 3},
        {"LED 2 at -1 before LED 4 at 0", {{2, -1}, {4, 0}}, Fault::NegativeThreshold, 2},
        {"LED 1 at the smallest integer",
         {{1, std::numeric_limits<int32_t>::min()}},
         Fault::NegativeThreshold,
         1},
        {"LED 12 holds no number", {{12, std::nullopt}}, Fault::DivisionByZero, 12},
    };
    for (const auto& c : cases) {
        ThresholdReadings readings = defaultReadings();
        for (const auto& [led, reading] : c.changes) {
            readings[static_cast<std::size_t>(led - 1)] = reading;
        }
        const CodeCalculation calculation = calculateCodes(readings, 1.0);
        EXPECT_FALSE(calculation.succeeded()) << c.name;
        EXPECT_EQ(calculation.fault, c.fault) << c.name;
        EXPECT_EQ(calculation.stoppedAtLed, c.led) << c.name;
    }
}

TEST(ChartPoints, TheThresholdEachCodeStandsForWithLedOneTwice) {
    EXPECT_EQ(chartPoints(test::kDefaultCodes, 1.0), test::kDefaultChartPoints);

    // A code of 0 stands for no threshold; a code above FF still has its point.
    Codes codes = test::kDefaultCodes;
    codes[0] = 0;
    codes[1] = 1172;
    const auto points = chartPoints(codes, 1.0);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points[0], std::nullopt);
    EXPECT_EQ(points[1], std::nullopt);
    EXPECT_EQ(points[2], 100);
    EXPECT_EQ(points[12], 5859);

    // The factor divides the way back too: code 12 at 166.6666666 stands for 59.
    EXPECT_EQ(effectiveThreshold(12, factorOf(8)), 59);
    EXPECT_EQ(effectiveThreshold(-234, 1.0), std::nullopt);
}

// Whether every code can be written back from a whole threshold decides what a
// reader of a firmware file can offer, so this runs over every code of every mode.
TEST(ThresholdForCode, GivesTheCodeBackWheneverAnyThresholdDoes) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        const double factor = factorOf(mode);
        for (int32_t code = 1; code <= 255; ++code) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", code " + std::to_string(code));
            const std::optional<int32_t> threshold = thresholdForCode(code, factor);
            if (threshold) {
                EXPECT_GE(*threshold, 1);
                EXPECT_EQ(eepromCode(static_cast<double>(*threshold), factor), code);
                continue;
            }
            // The codes of neighbouring thresholds jump over this one.
            int32_t below = 1;
            while (eepromCode(static_cast<double>(below + 1), factor) > code) {
                ++below;
            }
            EXPECT_GT(eepromCode(static_cast<double>(below), factor), code);
            EXPECT_LT(eepromCode(static_cast<double>(below + 1), factor), code);
            // Only the larger factors have such gaps, so reading in rpm always works.
            EXPECT_GE(mode, 2);
        }
    }
    EXPECT_EQ(thresholdForCode(-5, 1.0), std::nullopt);
    EXPECT_EQ(thresholdForCode(234, 1.0), 501);
    EXPECT_EQ(thresholdForCode(12, 166.6666666), 59);
    EXPECT_EQ(thresholdForCode(240, 60.0), std::nullopt);
}

// The code 00 is what every threshold gives at which the quotient falls to 0.5
// or below (the firmware takes it for no threshold): it stands for the
// smallest of them, in every mode.
TEST(ThresholdForCode, ZeroStandsForTheSmallestThresholdThatGivesIt) {
    const std::array<int32_t, kModeCount> smallest = {234375, 156250, 117188, 93750, 78125,
                                                      58594,  3907,   2344,   1407};
    for (int mode = 0; mode < kModeCount; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const double factor = factorOf(mode);
        const std::optional<int32_t> threshold = thresholdForCode(0, factor);
        ASSERT_EQ(threshold, smallest[static_cast<std::size_t>(mode)]);
        EXPECT_EQ(eepromCode(static_cast<double>(*threshold), factor), 0);
        EXPECT_EQ(eepromCode(static_cast<double>(*threshold - 1), factor), 1);
    }
}

}  // namespace
}  // namespace korvix
