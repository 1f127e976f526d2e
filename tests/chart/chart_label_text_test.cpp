#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace korvix
