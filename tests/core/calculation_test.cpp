/*
 * Tests the calculation parts one at a time: lambdas supply the inputs a part asks for and record
 * what it announces. The expected codes come from dividing 117187.5 by the threshold and then by
 * the mode factor, the peak bytes from dividing the time by 12, with halves going to the even
 * number. Recordings are compared as ordered lists, so a missing, extra or reordered announcement
 * fails the test. Input lambdas read variables that the test can change between two calls, which
 * shows what a part keeps from an earlier call.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/code_calculator.h"
#include "calc/filter_setting.h"
#include "calc/mode_table.h"
#include "calc/peak_setting.h"
#include "calc/threshold_check.h"

namespace korvix {
namespace {

// The index is not checked, so it must lie in the table. A negative one would become a huge index
// through the cast.
double factorOf(int mode) {
    return measurementModes()[static_cast<std::size_t>(mode)].factor.toReal();
}

TEST(EepromCode, DividesTwiceAndRoundsHalvesToEven) {
    // The threshold 234375 gives exactly 0.5, which goes to the even 0, while 234374 lies just
    // above the half and gives 1. At the other end, 1 gives 117187.5 and so 117188. In mode 7, 60
    // gives 1953.125 / 100 = 19.53, hence 20.
    const struct {
        int32_t threshold;
        int mode;
        int32_t code;
    } cases[] = {
        {500, 0, 234},  {6000, 0, 20},  {625, 0, 188},  // 187.5 rounds up to the even 188
        {1875, 0, 62},                                  // 62.5 rounds down to the even 62
        {1250, 1, 62},                                  // 117187.5 / 1250 = 93.75, / 1.5 = 62.5
        {50, 6, 39},    {60, 7, 20},    {60, 8, 12},    {100, 0, 1172},
        {234375, 0, 0}, {234374, 0, 1}, {1, 0, 117188},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eepromCode(c.threshold, factorOf(c.mode)), c.code)
            << c.threshold << " in mode " << c.mode;
    }
}

TEST(MeasurementModes, FactorsAndEntryTexts) {
    // Needs an entry for each index below kModeCount, since the loop takes its bound from there
    // and would otherwise read past the end.
    const double factors[] = {1, 1.5, 2, 2.5, 3, 4, 60, 100, 166.6666666};
    for (int mode = 0; mode < kModeCount; ++mode) {
        EXPECT_EQ(factorOf(mode), factors[mode]) << mode;
    }
    EXPECT_EQ(measurementModes()[0].entryText, "об/мин (1,0 имп)");
    EXPECT_EQ(measurementModes()[6].entryText, "Гц");
    EXPECT_EQ(measurementModes()[8].entryText, "км/ч (10 имп/метр)");
    // The firmware's own decimal, not 500/3.
    EXPECT_NE(factorOf(8), 500.0 / 3.0);
}

// Choosing 8 twice announces twice, even though the factor stays the same. The indices -1 and 9
// lie just outside the list on either side; they announce nothing and leave 166.6666666 in place.
TEST(ModeTable, TakesTheFactorOfAValidIndexOnlyAndAnnouncesEveryTime) {
    ModeTable table;
    int index = 0;
    std::vector<double> announced;
    // Captures by reference, so the next select() sees whatever was last assigned to index.
    table.modeIndex = [&] { return index; };
    table.modeFactorChanged = [&](const Value& factor) { announced.push_back(factor.toReal()); };

    EXPECT_EQ(table.modeFactor().toReal(), 1.0);  // before any selection
    index = 8;
    table.select();
    table.select();
    index = -1;
    table.select();
    index = 9;
    table.select();
    EXPECT_EQ(announced, (std::vector<double>{166.6666666, 166.6666666}));
    EXPECT_EQ(table.modeFactor().toReal(), 166.6666666);
}

// Records every emission of a CodeCalculator as one text, in order.
struct CalculatorLog {
    CodeCalculator calculator;
    std::array<std::optional<int32_t>, kLedCount> thresholds{};
    double factor = 1.0;
    std::vector<int> reads;
    std::vector<std::string> events;

    // The callbacks capture this, so a log must stay where it was built: the callbacks of a copy
    // would still read from and write to the first object.
    CalculatorLog() {
        for (int led = 1; led <= kLedCount; ++led) {
            thresholds[static_cast<std::size_t>(led - 1)] = 500 * led;
        }
        calculator.threshold = [this](int led) {
            // The order of reads shows at which LED a calculation stopped.
            reads.push_back(led);
            return thresholds[static_cast<std::size_t>(led - 1)];
        };
        // Reads factor at the time of the call, so a test may change it after construction.
        calculator.modeFactor = [this] { return Value(factor); };
        calculator.codesReady = [this](int32_t c) { log("ready " + std::to_string(c)); };
        calculator.seriesReset = [this](int32_t c) { log("reset " + std::to_string(c)); };
        calculator.seriesCode = [this](int32_t c) { log("code " + std::to_string(c)); };
        calculator.seriesPoint = [this](std::optional<int32_t> p) {
            // A missing point is recorded as "none", so it cannot be mistaken for a point at 0.
            log("point " + (p ? std::to_string(*p) : std::string("none")));
        };
        calculator.codeText = [this](int led, const std::string& t) {
            log("text " + std::to_string(led) + " " + t);
        };
        calculator.calculationFailed = [this](const CalculationError& e) {
            log("failed " + e.caption + " " + e.text);
        };
        calculator.thresholdNegative = [this](int led) { log("negative " + std::to_string(led)); };
    }
    void log(std::string event) { events.push_back(std::move(event)); }
};

TEST(CodeCalculator, EmitsCodesSeriesAndTextsInOrderForTheDefaults) {
    CalculatorLog log;
    log.calculator.calculate();

    // "ready" carries the last code, 20 for LED 12, and "reset" the first one, 234 for LED 1.
    std::vector<std::string> expected = {"ready 20", "reset 234"};
    // LED 1 opens the series twice, which makes 13 pairs for 12 LEDs.
    const int codes[] = {234, 234, 117, 78, 59, 47, 39, 33, 29, 26, 23, 21, 20};
    // Each point is the threshold worked back from the rounded code, not the one entered: 117187.5
    // / 234 = 500.8 gives 501 for the entered 500.
    const int points[] = {501,  501,  1002, 1502, 1986, 2493, 3005,
                          3551, 4041, 4507, 5095, 5580, 5859};
    for (int i = 0; i < 13; ++i) {
        expected.push_back("code " + std::to_string(codes[i]));
        expected.push_back("point " + std::to_string(points[i]));
    }
    // The texts are the same codes in hexadecimal, 234 being EA, and follow only after the whole
    // series.
    const char* texts[] = {"EA", "75", "4E", "3B", "2F", "27", "21", "1D", "1A", "17", "15", "14"};
    for (int led = 1; led <= kLedCount; ++led) {
        expected.push_back("text " + std::to_string(led) + " " + texts[led - 1]);
    }
    EXPECT_EQ(log.events, expected);
}

// A zero and a missing threshold end the same way. LEDs 1 to 4 are valid here and still leave no
// event, so no code may go out before all thresholds have been read.
TEST(CodeCalculator, AZeroOrMissingThresholdStopsWithTheMessageAndEmitsNothing) {
    for (const std::optional<int32_t> bad : {std::optional<int32_t>(0), std::optional<int32_t>()}) {
        CalculatorLog log;
        log.thresholds[4] = bad;  // LED 5
        log.calculator.calculate();
        EXPECT_EQ(log.events,
                  std::vector<std::string>{"failed String-Debug Ошибка вычисления в элементе "
                                           "MathParser\r\nОбнаружена в строке:позиции - 1:15"});
        EXPECT_EQ(log.reads, (std::vector<int>{1, 2, 3, 4, 5}));  // LEDs 6-12 are not read
    }
}

// Unlike a zero, a negative value reports only its LED number, without the failure text. Reading
// stops there too.
TEST(CodeCalculator, ANegativeThresholdStopsWithoutMessage) {
    CalculatorLog log;
    log.thresholds[2] = -500;
    log.calculator.calculate();
    EXPECT_EQ(log.events, std::vector<std::string>{"negative 3"});
    EXPECT_EQ(log.reads, (std::vector<int>{1, 2, 3}));
}

TEST(CodeCalculator, CodesOfZeroHaveNoSeriesPointAndLongCodesKeepAllDigits) {
    CalculatorLog log;
    log.thresholds[0] = 234375;  // code 0
    log.thresholds[1] = 100;     // code 1172
    log.calculator.calculate();
    // Entries 0 and 1 are "ready" and "reset". Then come the pairs: 2 and 3 are the opening repeat
    // of LED 1, 4 and 5 LED 1 itself, 6 and 7 LED 2.
    EXPECT_EQ(log.events[2], "code 0");
    EXPECT_EQ(log.events[3], "point none");
    EXPECT_EQ(log.events[6], "code 1172");
    EXPECT_EQ(log.events[7], "point 100");
    // The 13 pairs fill entries 2 to 27, so the texts start at 28. Code 0 is padded to two digits,
    // while 1172 = 0x494 keeps its three.
    EXPECT_EQ(log.events[28], "text 1 00");
    EXPECT_EQ(log.events[29], "text 2 494");
}

TEST(FilterSetting, StoresTwoToThePowerOfTheEntryAsCodeText) {
    // Entry 7 gives 128 = 80. No entry (-1) still stores a code, "00", and announces it.
    const struct {
        int index;
        const char* code;
    } cases[] = {{0, "01"}, {1, "02"}, {2, "04"}, {3, "08"}, {4, "10"},
                 {5, "20"}, {6, "40"}, {7, "80"}, {-1, "00"}};
    for (const auto& c : cases) {
        FilterSetting setting;
        std::vector<std::string> announced;
        setting.filterIndex = [&] { return c.index; };
        setting.filterChanged = [&](const std::string& code) { announced.push_back(code); };
        // Before the first update there is no code at all, which is different from the "00" of a
        // missing entry.
        EXPECT_FALSE(setting.filterCode().has_value());
        setting.update();
        EXPECT_EQ(setting.filterCode(), c.code) << c.index;
        EXPECT_EQ(announced, std::vector<std::string>{c.code}) << c.index;
    }
    EXPECT_EQ(filterEntries()[3], "0.1 sec");
}

TEST(PeakSetting, AcceptsTimesWhoseByteFitsAndKeepsTheLastCodeOtherwise) {
    // The byte is the time divided by 12: 500 / 12 = 41.67 gives 42 = 2A. Halves go to the even
    // number, so 18 (1.5) and 30 (2.5) both give 2. The time -1 would round to 0 and is refused
    // all the same, so looking at the rounded byte alone is not enough.
    const struct {
        std::optional<int32_t> time;
        const char* code;  // nullptr: refused
    } cases[] = {
        {500, "2A"},
        {3060, "FF"},
        {3065, "FF"},
        {3066, nullptr},  // 255.5 rounds to 256
        {6, "00"},
        {18, "02"},
        {30, "02"},
        {0, "00"},
        {std::nullopt, "00"},  // an unreadable box counts as 0
        {-12, nullptr},        // negative times are refused like too-long ones
        {-1, nullptr},
        {2147483647, nullptr},
    };
    for (const auto& c : cases) {
        PeakSetting setting;
        std::optional<int32_t> time = 120;
        std::vector<std::string> events;
        setting.peakTime = [&] { return time; };
        setting.peakChanged = [&](const std::string& code) { events.push_back("changed " + code); };
        setting.peakRangeFlag = [&](int32_t flag) {
            events.push_back("flag " + std::to_string(flag));
        };
        setting.update();  // a first accepted time: "0A"
        // Drops the events of the first update, so the lists below hold only those of the time
        // under test.
        events.clear();

        time = c.time;
        setting.update();
        // An accepted time announces the code first and then clears the flag. A refused one raises
        // the flag and announces no code.
        if (c.code != nullptr) {
            EXPECT_EQ(setting.peakCode(), c.code);
            EXPECT_EQ(events,
                      (std::vector<std::string>{std::string("changed ") + c.code, "flag 0"}));
        } else {
            EXPECT_EQ(setting.peakCode(), "0A") << "the previous code stays in use";
            EXPECT_EQ(events, std::vector<std::string>{"flag 1"});
        }
    }
}

TEST(ThresholdCheck, StopsAtTheFirstThresholdBelowOne) {
    // lastRead is the LED at which reading must end. In the third row the 0 at LED 3 ends it, so
    // the -1 at LED 7 is never reached.
    const struct {
        std::array<std::optional<int32_t>, kLedCount> thresholds;
        bool valid;
        int lastRead;
    } cases[] = {
        {{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000}, true, 12},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 12},
        {{500, 1000, 0, 2000, 2500, 3000, -1, 4000, 4500, 5000, 5500, 6000}, false, 3},
        {{-5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, 1},
        // A box with no integer (e.g. only "-") passes the check.
        {{std::nullopt, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 12},
    };
    for (const auto& c : cases) {
        ThresholdCheck check;
        std::vector<std::string> events;
        int lastRead = 0;
        check.threshold = [&](int led) {
            lastRead = led;
            return c.thresholds[static_cast<std::size_t>(led - 1)];
        };
        check.thresholdTooLow = [&] { events.push_back("too low"); };
        check.thresholdsValid = [&] { events.push_back("valid"); };
        check.check();
        EXPECT_EQ(events, std::vector<std::string>{c.valid ? "valid" : "too low"});
        EXPECT_EQ(lastRead, c.lastRead);
    }
}

}  // namespace
}  // namespace korvix
