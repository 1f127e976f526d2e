#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart_model.h"

namespace korvix {

void PrintTo(const PixelPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

constexpr int kDefaultWidth = 270;
constexpr int kDefaultHeight = 240;

std::vector<std::string> texts(const std::vector<AxisLabel>& labels) {
    std::vector<std::string> result;
    for (const AxisLabel& label : labels) {
        result.push_back(label.text);
    }
    return result;
}

// The thirteen point values of the default calculation (thresholds 500 ... 6000,
// mode 0): LED 1's value twice, then LED 2 ... LED 12.
const std::vector<int32_t> kDefaultPoints{501,  501,  1002, 1502, 1986, 2493, 3005,
                                          3551, 4041, 4507, 5095, 5580, 5859};

// A test name made of the case's own name, letters and digits only.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& test) {
    std::string name;
    for (const char c : std::string(test.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

CodeChartModel chartWith(double minimum, double maximum, const std::vector<int32_t>& points) {
    CodeChartModel model;
    model.pointValues.assign(points.begin(), points.end());
    model.verticalMinimum = minimum;
    model.verticalMaximum = maximum;
    return model;
}

TEST(ChartGeometryTest, PlotAreaOfTheDefaultSize) {
    const ChartGeometry geometry(CodeChartModel{}, kDefaultWidth, kDefaultHeight);
    EXPECT_EQ(geometry.left(), 30);
    EXPECT_EQ(geometry.top(), 10);
    EXPECT_EQ(geometry.right(), 260);
    EXPECT_EQ(geometry.bottom(), 225);
    EXPECT_EQ(geometry.plotWidth(), 230);
    EXPECT_EQ(geometry.plotHeight(), 215);
}

TEST(ChartGeometryTest, EmptyChartShowsLedsOneToTwelveAndZeroTo256) {
    const ChartGeometry geometry(CodeChartModel{}, kDefaultWidth, kDefaultHeight);
    EXPECT_EQ(geometry.horizontalMinimum(), 1.0);
    EXPECT_EQ(geometry.horizontalSpan(), 11.0);
    EXPECT_EQ(geometry.verticalMinimum(), 0.0);
    EXPECT_EQ(geometry.verticalMaximum(), 256.0);
    EXPECT_EQ(geometry.verticalSpan(), 256.0);

    // Every 230/11 pixels right of the left edge; the last one on the frame's right edge.
    EXPECT_EQ(geometry.verticalGridLines(),
              (std::vector<int>{51, 72, 93, 114, 135, 155, 176, 197, 218, 239, 260}));
    // Every 215/11 pixels above the bottom edge; the last one on the frame's top edge.
    EXPECT_EQ(geometry.horizontalGridLines(),
              (std::vector<int>{205, 186, 166, 147, 127, 108, 88, 69, 49, 30, 10}));

    EXPECT_EQ(
        texts(geometry.horizontalLabels()),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(texts(geometry.verticalLabels()),
              (std::vector<std::string>{"0", "23.27", "46.55", "69.82", "93.09", "116.36", "139.64",
                                        "162.91", "186.18", "209.45", "232.73", "256"}));
    EXPECT_TRUE(geometry.points().empty());
}

TEST(ChartGeometryTest, LabelsSitUnderAndLeftOfTheirGridLines) {
    const ChartGeometry geometry(CodeChartModel{}, kDefaultWidth, kDefaultHeight);
    const std::vector<AxisLabel>& below = geometry.horizontalLabels();
    ASSERT_EQ(below.size(), 12u);
    EXPECT_EQ(below[0].anchor, LabelAnchor::TopLeft);
    EXPECT_EQ(below[0].x, 28.0);
    EXPECT_EQ(below[0].y, 226.0);
    for (size_t k = 1; k < below.size(); ++k) {
        SCOPED_TRACE("label " + below[k].text);
        EXPECT_EQ(below[k].anchor, LabelAnchor::TopCentre);
        EXPECT_NEAR(below[k].x, 30.0 + static_cast<double>(k) * 230.0 / 11.0, 1e-9);
        EXPECT_EQ(below[k].y, 226.0);
    }

    const std::vector<AxisLabel>& beside = geometry.verticalLabels();
    ASSERT_EQ(beside.size(), 12u);
    for (size_t k = 0; k < beside.size(); ++k) {
        SCOPED_TRACE("label " + beside[k].text);
        EXPECT_EQ(beside[k].anchor, LabelAnchor::RightCentre);
        EXPECT_EQ(beside[k].x, 26.0);
        EXPECT_NEAR(beside[k].y, 225.0 - static_cast<double>(k) * 215.0 / 11.0, 1e-9);
    }
}

TEST(ChartGeometryTest, DefaultCalculationPointsInPixels) {
    const ChartGeometry geometry(chartWith(500.0, 6000.0, kDefaultPoints), kDefaultWidth,
                                 kDefaultHeight);
    // The first point (x 0) lies one division left of the plot area; LED 1 sits
    // on the left edge, LED 12 on the right edge.
    const std::vector<PixelPoint> expected{{9, 225},   {30, 225},  {51, 205},  {72, 186}, {93, 167},
                                           {114, 147}, {135, 127}, {155, 106}, {176, 87}, {197, 68},
                                           {218, 45},  {239, 26},  {260, 16}};
    EXPECT_EQ(geometry.points(), expected);
    EXPECT_EQ(texts(geometry.verticalLabels()),
              (std::vector<std::string>{"500", "1000", "1500", "2000", "2500", "3000", "3500",
                                        "4000", "4500", "5000", "5500", "6000"}));
    EXPECT_EQ(geometry.horizontalGridLines().size(), 11u);
}

struct RangeCase {
    const char* name;
    double minimum;
    double maximum;
    std::vector<int32_t> points;
    double shownMinimum;
    double shownMaximum;
    double span;
};

void PrintTo(const RangeCase& range, std::ostream* out) {
    *out << range.name;
}

class ChartRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(ChartRangeTest, ZeroBoundsFollowThePointsAndAZeroSpanCountsAsOne) {
    const RangeCase& range = GetParam();
    const ChartGeometry geometry(chartWith(range.minimum, range.maximum, range.points),
                                 kDefaultWidth, kDefaultHeight);
    EXPECT_EQ(geometry.verticalMinimum(), range.shownMinimum);
    EXPECT_EQ(geometry.verticalMaximum(), range.shownMaximum);
    EXPECT_EQ(geometry.verticalSpan(), range.span);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ChartRangeTest,
    testing::Values(
        RangeCase{"fixed", 500.0, 6000.0, kDefaultPoints, 500.0, 6000.0, 5500.0},
        RangeCase{"automatic minimum", 0.0, 6000.0, kDefaultPoints, 501.0, 6000.0, 5499.0},
        RangeCase{"automatic maximum", 500.0, 0.0, kDefaultPoints, 500.0, 5859.0, 5359.0},
        RangeCase{"both automatic", 0.0, 0.0, {700, -20, 300}, -20.0, 700.0, 720.0},
        RangeCase{"automatic without points", 0.0, 256.0, {}, 0.0, 256.0, 256.0},
        RangeCase{"both automatic without points", 0.0, 0.0, {}, 0.0, 0.0, 1.0},
        RangeCase{"equal bounds", 3000.0, 3000.0, {3000}, 3000.0, 3000.0, 1.0},
        RangeCase{
            "automatic equal to the other bound", 0.0, 3000.0, {3000, 3000}, 3000.0, 3000.0, 1.0},
        // Every threshold 3000: the codes stand for 3005, which then lies on the bottom edge.
        RangeCase{
            "equal bounds below the points", 3000.0, 3000.0, {3005, 3005}, 3005.0, 3005.0, 1.0},
        RangeCase{"equal bounds, thresholds between them differ",
                  3000.0,
                  3000.0,
                  {3005, 3005, 4507, 3005},
                  3005.0,
                  4507.0,
                  1502.0},
        RangeCase{"minimum above maximum", 6000.0, 500.0, {}, 6000.0, 500.0, -5500.0}),
    caseName<RangeCase>);

TEST(ChartGeometryTest, AutomaticMinimumLabelsStartAtTheSmallestPoint) {
    const ChartGeometry geometry(chartWith(0.0, 6000.0, kDefaultPoints), kDefaultWidth,
                                 kDefaultHeight);
    EXPECT_EQ(
        texts(geometry.verticalLabels()),
        (std::vector<std::string>{"501", "1000.91", "1500.82", "2000.73", "2500.64", "3000.55",
                                  "3500.45", "4000.36", "4500.27", "5000.18", "5500.09", "6000"}));
    EXPECT_EQ(geometry.points()[1], (PixelPoint{30, 225}));
    EXPECT_EQ(geometry.points()[12], (PixelPoint{260, 16}));
}

struct PixelCase {
    const char* name;
    double minimum;
    double maximum;
    std::optional<int32_t> value;
    PixelPoint pixel;  // of LED 1's point, the second one added
};

void PrintTo(const PixelCase& pixel, std::ostream* out) {
    *out << pixel.name;
}

class ChartPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(ChartPixelTest, PointValueToPixel) {
    const PixelCase& pixel = GetParam();
    CodeChartModel model;
    model.pointValues = chartPointValues({pixel.value, pixel.value});
    model.verticalMinimum = pixel.minimum;
    model.verticalMaximum = pixel.maximum;
    const ChartGeometry geometry(model, kDefaultWidth, kDefaultHeight);
    EXPECT_EQ(geometry.points()[1], pixel.pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ChartPixelTest,
    testing::Values(PixelCase{"on the bottom edge", 500.0, 6000.0, 500, {30, 225}},
                    PixelCase{"on the top edge", 500.0, 6000.0, 6000, {30, 10}},
                    // Outside the range: left for the plot area to cut off.
                    PixelCase{"above the maximum", 500.0, 6000.0, 7000, {30, -29}},
                    PixelCase{"below the minimum", 500.0, 6000.0, 100, {30, 241}},
                    PixelCase{"without a value lies at 0", 500.0, 6000.0, std::nullopt, {30, 245}},
                    // Equal thresholds 1 and 12: the points lie on the bottom edge, on the
                    // thresholds' value or on the one their codes stand for.
                    PixelCase{"equal bounds, on them", 3000.0, 3000.0, 3000, {30, 225}},
                    PixelCase{"equal bounds, above them", 3000.0, 3000.0, 3005, {30, 225}},
                    PixelCase{"equal bounds, below them", 3000.0, 3000.0, 2999, {30, 225}},
                    // Far outside: still a whole pixel, no integer overflow.
                    PixelCase{"far above", 1.0, 2.0, 2147483647, {30, -461708983665.0}}),
    caseName<PixelCase>);

struct SizeCase {
    int width;
    int height;
    size_t verticalLines;
    size_t horizontalLabels;
    size_t horizontalLines;
    size_t verticalLabels;
};

void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

class ChartSizeTest : public testing::TestWithParam<SizeCase> {};

// Labels need more than 10 pixels between vertical lines and more than 12
// between horizontal ones; the pixel step never falls below 1.
TEST_P(ChartSizeTest, GridAndLabelsForTheControlSize) {
    const SizeCase& size = GetParam();
    const ChartGeometry geometry(CodeChartModel{}, size.width, size.height);
    EXPECT_EQ(geometry.verticalGridLines().size(), size.verticalLines);
    EXPECT_EQ(geometry.horizontalLabels().size(), size.horizontalLabels);
    EXPECT_EQ(geometry.horizontalGridLines().size(), size.horizontalLines);
    EXPECT_EQ(geometry.verticalLabels().size(), size.verticalLabels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChartSizeTest,
                         testing::Values(SizeCase{270, 240, 11, 12, 11, 12},
                                         SizeCase{150, 157, 11, 0, 11, 0},
                                         SizeCase{151, 158, 11, 12, 11, 12},
                                         SizeCase{45, 30, 5, 0, 5, 0}, SizeCase{40, 25, 0, 0, 0, 0},
                                         SizeCase{1, 1, 0, 0, 0, 0}));

TEST(ChartGeometryTest, TinyPlotAreaStepsOnePixelAtATime) {
    const ChartGeometry geometry(CodeChartModel{}, 45, 30);
    EXPECT_EQ(geometry.verticalGridLines(), (std::vector<int>{31, 32, 33, 34, 35}));
    EXPECT_EQ(geometry.horizontalGridLines(), (std::vector<int>{14, 13, 12, 11, 10}));
}

}  // namespace
}  // namespace korvix
