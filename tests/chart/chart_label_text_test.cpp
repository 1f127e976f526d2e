#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"

namespace korvix {
namespace {

struct LabelCase {
    double value;
    std::string text;
};

class ChartLabelTextTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ChartLabelTextTest, RoundsToTwoDecimalsInPlainDecimal) {
    EXPECT_EQ(chartLabelText(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ChartLabelTextTest,
    testing::Values(LabelCase{0.0, "0"}, LabelCase{-0.0, "0"}, LabelCase{0.004, "0"},
                    LabelCase{-0.004, "0"}, LabelCase{0.5, "0.5"}, LabelCase{-0.25, "-0.25"},
                    LabelCase{0.05, "0.05"}, LabelCase{-0.999, "-1"}, LabelCase{1.0, "1"},
                    LabelCase{12.0, "12"}, LabelCase{256.0, "256"}, LabelCase{23.2727, "23.27"},
                    LabelCase{256.0 / 11.0, "23.27"}, LabelCase{46.5454, "46.55"},
                    LabelCase{2.1, "2.1"}, LabelCase{100.0, "100"}, LabelCase{5500.09, "5500.09"},
                    LabelCase{-1500.5, "-1500.5"}, LabelCase{1e15, "1000000000000000"},
                    LabelCase{2147483647.0, "2147483647"}, LabelCase{-2147483648.0, "-2147483648"},
                    // The value times 100 is rounded with halves to the even neighbour.
                    LabelCase{0.125, "0.12"}, LabelCase{0.375, "0.38"}));

// Digits and letters 4.5 pixels wide, the point and the minus 2.5, about as
// the chart's face of 8 pixels draws them.
double widthOf(std::string_view text) {
    double width = 0.0;
    for (const char c : text) {
        width += (c == '.' || c == '-') ? 2.5 : 4.5;
    }
    return width;
}

struct FittingCase {
    const char* name;
    double minimum;
    double maximum;
    std::vector<std::string> texts;  // bottom to top
};

class FittingLabelTextsTest : public testing::TestWithParam<FittingCase> {};

// The value a label names and half the step of its last digit: "181.8k" names
// 181800 give or take 50.
std::pair<double, double> namedValue(const std::string& text) {
    std::string number = text;
    double unit = 1.0;
    if (const std::string suffixes = "kMG"; suffixes.find(number.back()) != std::string::npos) {
        unit = std::pow(1000.0, static_cast<double>(suffixes.find(number.back()) + 1));
        number.pop_back();
    }
    const std::size_t point = number.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    return {std::stod(number) * unit, 0.5 * unit / std::pow(10.0, decimals)};
}

// The threshold labels take the most exact form in which all of them fit the
// 26 pixels left of the plot area and read apart, the same for every label;
// each names the value of its own grid line.
TEST_P(FittingLabelTextsTest, TakesTheMostExactFormThatFits) {
    const FittingCase& c = GetParam();
    CodeChartModel model;
    model.verticalMinimum = c.minimum;
    model.verticalMaximum = c.maximum;
    const ChartGeometry geometry(model, 270, 240, widthOf);
    std::vector<std::string> texts;
    for (const AxisLabel& label : geometry.verticalLabels()) {
        texts.push_back(label.text);
        EXPECT_LE(widthOf(label.text), label.x) << label.text;
        const double lineValue = geometry.verticalMinimum() + (geometry.bottom() - label.y) /
                                                                  geometry.plotHeight() *
                                                                  geometry.verticalSpan();
        const auto [named, tolerance] = namedValue(label.text);
        EXPECT_LE(std::fabs(named - lineValue), tolerance * (1 + 1e-9))
            << label.text << " at the line of " << lineValue;
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_TRUE(geometry.verticalLabelsFit());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FittingLabelTextsTest,
    testing::Values(FittingCase{"two_decimals_fit",
                                0.0,
                                256.0,
                                {"0", "23.27", "46.55", "69.82", "93.09", "116.36", "139.64",
                                 "162.91", "186.18", "209.45", "232.73", "256"}},
                    FittingCase{"one_decimal",
                                400.0,
                                6000.0,
                                {"400", "909.1", "1418.2", "1927.3", "2436.4", "2945.5", "3454.5",
                                 "3963.6", "4472.7", "4981.8", "5490.9", "6000"}},
                    FittingCase{"whole",
                                500.0,
                                64000.0,
                                {"500", "6273", "12045", "17818", "23591", "29364", "35136",
                                 "40909", "46682", "52455", "58227", "64000"}},
                    // Rounded up to a thousand of its unit, a label takes the next unit.
                    FittingCase{"up_to_999999",
                                500.0,
                                999999.0,
                                {"500", "91.4k", "182.2k", "273.1k", "364k", "454.8k", "545.7k",
                                 "636.5k", "727.4k", "818.3k", "909.1k", "1M"}},
                    // Equal thresholds: a range of 1, whose steps read apart with one
                    // decimal only on every second line (two do not fit).
                    FittingCase{"equal_thresholds",
                                3000.0,
                                3000.0,
                                {"3000", "3000.2", "3000.4", "3000.5", "3000.7", "3000.9"}},
                    FittingCase{"millions",
                                1.0,
                                2147483647.0,
                                {"1", "195M", "390M", "586M", "781M", "976M", "1171M", "1367M",
                                 "1562M", "1757M", "1952M", "2147M"}}),
    [](const testing::TestParamInfo<FittingCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvix
