/*
 * Checks how the chart writes numbers on its axes. chartLabelText is tested for rounding to two
 * decimals, shortLabelText for exact values with a unit letter. thresholdLabelTexts is tested for
 * its choice between the plain and the short form, made once for a whole list of labels from their
 * measured widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Zeros at the end are dropped, so 12.0 gives "12". A value that rounds to zero loses its minus,
// as -0.004 does, while -0.999 becomes -99.9 hundredths, rounds to -100 and gives "-1".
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

struct ShortCase {
    double value;
    std::string text;
};

class ShortLabelTextTest : public testing::TestWithParam<ShortCase> {};

// Exact in the largest unit the value reaches: a label never names a value
// other than its grid line's.
TEST_P(ShortLabelTextTest, WritesTheValueExactlyInThousandsMillionsOrMilliards) {
    EXPECT_EQ(shortLabelText(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

// The unit follows the size without the sign, so -1500 is "-1.5k". Nothing is rounded: 999999
// stays "999.999k" instead of becoming "1M", and the last case keeps all nine decimals.
INSTANTIATE_TEST_SUITE_P(
    Values, ShortLabelTextTest,
    testing::Values(ShortCase{0.0, "0"}, ShortCase{500.0, "500"}, ShortCase{999.0, "999"},
                    ShortCase{1000.0, "1k"}, ShortCase{1500.0, "1.5k"}, ShortCase{-1500.0, "-1.5k"},
                    ShortCase{20050.0, "20.05k"}, ShortCase{999999.0, "999.999k"},
                    ShortCase{1000000.0, "1M"}, ShortCase{1200000.0, "1.2M"},
                    ShortCase{1000000000.0, "1G"}, ShortCase{-2500000000.0, "-2.5G"},
                    ShortCase{2147483647.0, "2.147483647G"}));

// Digits and letters 7 pixels wide, the point and the minus 3.
double widthOf(std::string_view text) {
    double width = 0.0;
    for (const char c : text) {
        // Unequal widths make the choice depend on pixels rather than on the number of characters.
        width += (c == '.' || c == '-') ? 3.0 : 7.0;
    }
    return width;
}

struct FormCase {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> texts;
};

class ThresholdLabelTextsTest : public testing::TestWithParam<FormCase> {};

// Plain where every label fits five digits' width, else short where every
// one does, else the narrower form; one form for all labels.
TEST_P(ThresholdLabelTextsTest, PlainWhereTheyFitElseShortElseTheNarrower) {
    LabelMetrics labels;
    labels.width = widthOf;
    // The limit is five digits, 5 x 7 = 35 pixels.
    EXPECT_EQ(thresholdLabelTexts(GetParam().values, labels, widthOf("00000")), GetParam().texts);
}

// "-5000" is 31 pixels wide and fits, but "200000" takes 42, so that list turns short and 500
// stays "500" in it. "100.5k" takes 38 and "100500" 42: neither fits, and the short form is
// narrower. For the largest numbers the plain form takes 70 against 80 for "2.147483647G", so it
// stays plain.
INSTANTIATE_TEST_SUITE_P(
    Forms, ThresholdLabelTextsTest,
    testing::Values(FormCase{"five_digits_plain",
                             {-5000, 0, 20000, 40000, 60000},
                             {"-5000", "0", "20000", "40000", "60000"}},
                    FormCase{"six_digits_short", {500, 100000, 200000}, {"500", "100k", "200k"}},
                    FormCase{"minus_six_digits", {-100000, 0}, {"-100k", "0"}},
                    FormCase{"neither_fits_short_narrower", {100000, 100500}, {"100k", "100.5k"}},
                    FormCase{"neither_fits_plain_narrower",
                             {2147483600, 2147483647},
                             {"2147483600", "2147483647"}}),
    [](const testing::TestParamInfo<FormCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvix
