/*
 * Checks the data model behind the chart without painting anything. Points go in through addPoint,
 * and both series are read back, since the line and the dots must hold the same points after
 * adding and clearing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "chart/code_chart_model.h"

namespace korvix {
namespace {

TEST(CodeChartModelTest, StartsEmptyWithTheRangeZeroTo256) {
    const CodeChartModel model;
    EXPECT_EQ(model.verticalMinimum(), 0.0);
    EXPECT_EQ(model.verticalMaximum(), 256.0);
    EXPECT_TRUE(model.codeLine().points().empty());
    EXPECT_TRUE(model.codePoints().points().empty());
}

TEST(CodeChartModelTest, PointsRunFromXZeroAgainAfterEveryClear) {
    CodeChartModel model;
    model.addPoint(700);
    model.addPoint(800);
    model.clearSeries();
    EXPECT_TRUE(model.codeLine().points().empty());
    EXPECT_TRUE(model.codePoints().points().empty());

    // The x value counts from the last clear, so these points land at 0, 1 and 2 despite the two
    // before. A missing value still takes its place.
    model.addPoint(501);
    model.addPoint(std::nullopt);
    model.addPoint(-3);
    const std::vector<ChartPoint> expected{{0.0, 501.0}, {1.0, 0.0}, {2.0, -3.0}};
    EXPECT_EQ(model.codeLine().points(), expected);
    EXPECT_EQ(model.codePoints().points(), expected);
}

TEST(CodeChartModelTest, KeepsTheVerticalBoundsAsGiven) {
    CodeChartModel model;
    model.setVerticalMaximum(6000.0);
    model.setVerticalMinimum(0.0);
    EXPECT_EQ(model.verticalMaximum(), 6000.0);
    EXPECT_EQ(model.verticalMinimum(), 0.0);
}

}  // namespace
}  // namespace korvix
