/*
 * Checks where ChartGeometry puts the frame, points, grid lines and labels of the code chart for a
 * given control size. chartOf turns a list of optional point values into a model, from which a
 * test builds a geometry and compares its results with exact pixels or with rules that must hold
 * at any size. Parameterized suites run the same rules over named cases: ranges and grid steps,
 * dot positions, and label placement. The last suite tests roundGridStep on its own, the function
 * whose steps the range cases expect.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart_model.h"

namespace korvix {

// googletest finds PrintTo by the namespace of its argument, so this overload stands outside the
// unnamed namespace. A failed comparison then prints coordinates instead of raw bytes.
void PrintTo(const PixelPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

constexpr int kDefaultWidth = 270;
constexpr int kDefaultHeight = 240;

// Drops positions and anchors, so that label wording can be compared as a plain list.
std::vector<std::string> texts(const std::vector<AxisLabel>& labels) {
    std::vector<std::string> result;
    for (const AxisLabel& label : labels) {
        result.push_back(label.text);
    }
    return result;
}

// The thirteen point values of a calculation: LED 1's value twice, then LED 2
// ... LED 12; a code 00 has no value.
using Points = std::vector<std::optional<int32_t>>;

// Thresholds 500, 1000 ... 6000 (the defaults), the codes' switching points.
const Points kDefaultPoints{501,  501,  1002, 1502, 1986, 2493, 3005,
                            3551, 4041, 4507, 5095, 5580, 5859};
// Thresholds 6000 down to 500.
const Points kReversedPoints{5859, 5859, 5580, 5095, 4507, 4041, 3551,
                             3005, 2493, 1986, 1502, 1002, 501};
// The defaults with threshold 6 at 9000.
const Points kLargerMiddlePoints{501,  501,  1002, 1502, 1986, 2493, 9014,
                                 3551, 4041, 4507, 5095, 5580, 5859};
// Every threshold 3000: code 27 switches at 3005.
const Points kEqualPoints(13, 3005);

CodeChartModel chartOf(const Points& points) {
    CodeChartModel model;
    // chartPointValues turns the optional values into plain numbers. An entry without a value
    // counts as 0, as the range case with an empty LED 12 expects.
    model.pointValues = chartPointValues(points);
    return model;
}

// A test name made of the case's own name, letters and digits only.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& test) {
    std::string name;
    for (const char c : std::string(test.param.name)) {
        // googletest takes only letters, digits and underscores in a parameter name, so "equal
        // thresholds" becomes "equal_thresholds". Names within a suite must still differ after
        // this change, or googletest rejects the duplicates.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// With the default label face: lines 14 pixels high, 7 pixels a character.
TEST(ChartGeometryTest, PlotAreaOfTheWindowsSize) {
    // No label metrics are passed, so the default face applies: the widest label "5000" takes 4 x
    // 7 = 28 pixels, and 2 + 28 + 4 gives the left edge 34.
    const ChartGeometry geometry(chartOf(kDefaultPoints), kDefaultWidth, kDefaultHeight);
    EXPECT_EQ(geometry.left(), 34);  // 2 + four digits' width + 4
    EXPECT_EQ(geometry.top(), 10);
    EXPECT_EQ(geometry.right(), 260);
    EXPECT_EQ(geometry.bottom(), 224);  // a gap of 1, a line of 14 and 1 below
}

// Larger values higher, LED 1 to LED 12 from the left, the lowest and the
// highest point kDotRoom (5 pixels) inside the frame.
TEST(ChartGeometryTest, DefaultAndReversedThresholdsInPixels) {
    const ChartGeometry rising(chartOf(kDefaultPoints), kDefaultWidth, kDefaultHeight);
    // The dots' room runs from x 39 to 255 and from y 219 up to 15. Eleven gaps share 216 pixels,
    // about 19.64 each, so LED 2 lies at 58.64, rounded to 59. Its value 1002 is 501 above the
    // minimum in a span of 5358, which is 19.07 of the 204 pixels, so y is 199.93, rounded to 200.
    EXPECT_EQ(rising.points(), (std::vector<PixelPoint>{{39, 219},
                                                        {59, 200},
                                                        {78, 181},
                                                        {98, 162},
                                                        {118, 143},
                                                        {137, 124},
                                                        {157, 103},
                                                        {176, 84},
                                                        {196, 66},
                                                        {216, 44},
                                                        {235, 26},
                                                        {255, 15}}));
    EXPECT_EQ(rising.verticalGridLines(),
              (std::vector<int>{39, 59, 78, 98, 118, 137, 157, 176, 196, 216, 235, 255}));
    EXPECT_EQ(
        texts(rising.horizontalLabels()),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));

    // The same values the other way round: the mirror image, falling.
    const ChartGeometry falling(chartOf(kReversedPoints), kDefaultWidth, kDefaultHeight);
    // Stops the test here if points are missing, since the loop below indexes all twelve.
    ASSERT_EQ(falling.points().size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(falling.points()[k].x, rising.points()[k].x) << "LED " << k + 1;
        // Both lists span 501 to 5859, so equal values fall on equal rows. LED 1 of the falling
        // chart must therefore have the height of LED 12 of the rising one.
        EXPECT_EQ(falling.points()[k].y, rising.points()[11 - k].y) << "LED " << k + 1;
    }
}

// One list of points with the vertical range, grid step and label texts it must lead to. The
// numbers are compared exactly, without a tolerance.
struct RangeCase {
    const char* name;
    Points points;
    double minimum;  // the values at the bottom and top of the dots' room
    double maximum;
    double step;
    std::vector<std::string> labels;  // bottom to top, one at each grid line
};

void PrintTo(const RangeCase& range, std::ostream* out) {
    *out << range.name;
}

class ChartRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(ChartRangeTest, SpansThePointsWithGridLinesAtRoundValues) {
    const RangeCase& c = GetParam();
    const ChartGeometry geometry(chartOf(c.points), kDefaultWidth, kDefaultHeight);
    // The range is that of the points themselves and isn't widened to round numbers: the default
    // chart starts at 501, and its lowest grid line stands at 1000.
    EXPECT_EQ(geometry.verticalMinimum(), c.minimum);
    EXPECT_EQ(geometry.verticalMaximum(), c.maximum);
    EXPECT_EQ(geometry.gridStep(), c.step);
    EXPECT_EQ(texts(geometry.verticalLabels()), c.labels);
    // Each grid line at a whole multiple of the step, within the range, its label on it.
    ASSERT_EQ(geometry.gridValues().size(), geometry.horizontalGridLines().size());
    // Together with the check before it, this makes the three lists equally long, so the loop can
    // use one index for value, line and label.
    ASSERT_EQ(geometry.verticalLabels().size(), geometry.horizontalGridLines().size());
    for (std::size_t i = 0; i < geometry.gridValues().size(); ++i) {
        const double value = geometry.gridValues()[i];
        // Exact zero is a fair demand, because the expected steps are whole numbers and doubles
        // hold their multiples in these ranges without error.
        EXPECT_EQ(std::fmod(value, c.step), 0.0) << value;
        EXPECT_GE(value, c.minimum);
        EXPECT_LE(value, c.maximum);
        // Only the row is compared here; the horizontal position 1.0 merely fills the other
        // argument. The line must lie on the same pixel as a point with that value would.
        EXPECT_EQ(geometry.horizontalGridLines()[i],
                  static_cast<int>(geometry.toPixel(1.0, value).y));
        EXPECT_EQ(geometry.verticalLabels()[i].y, geometry.horizontalGridLines()[i]);
    }
}

// The steps follow from the span: 5358 in 7 divisions is about 765, raised to 1000, and 9014 - 501
// = 8513 is about 1216, raised to 2000. Equal values have no span, so 5 % of 3005, which is
// 150.25, is added on both sides. When all values are 0 that would still be nothing, and the range
// becomes -1 to 1. An empty list gets 0 to 256. Lists shorter than thirteen are allowed here,
// since this test doesn't look at the points.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ChartRangeTest,
    testing::Values(
        RangeCase{"default thresholds",
                  kDefaultPoints,
                  501.0,
                  5859.0,
                  1000.0,
                  {"1000", "2000", "3000", "4000", "5000"}},
        RangeCase{"thresholds reversed",
                  kReversedPoints,
                  501.0,
                  5859.0,
                  1000.0,
                  {"1000", "2000", "3000", "4000", "5000"}},
        RangeCase{"a larger middle value",
                  kLargerMiddlePoints,
                  501.0,
                  9014.0,
                  2000.0,
                  {"2000", "4000", "6000", "8000"}},
        // Every threshold 3000: the range lies 5 % around 3005, where the points are.
        RangeCase{"equal thresholds",
                  kEqualPoints,
                  2854.75,
                  3155.25,
                  50.0,
                  {"2900", "2950", "3000", "3050", "3100", "3150"}},
        RangeCase{"all at 0", Points(13, std::nullopt), -1.0, 1.0, 1.0, {"-1", "0", "1"}},
        RangeCase{"two neighbours: no step below 1",
                  {3005, 3005, 3006, 3005},
                  3005.0,
                  3006.0,
                  1.0,
                  {"3005", "3006"}},
        RangeCase{"no points", {}, 0.0, 256.0, 50.0, {"0", "50", "100", "150", "200", "250"}},
        // A code 00 lies at 0.
        RangeCase{
            "LED 12 without a value",
            {501, 501, 1002, 1502, 1986, 2493, 3005, 3551, 4041, 4507, 5095, 5580, std::nullopt},
            0.0,
            5580.0,
            1000.0,
            {"0", "1000", "2000", "3000", "4000", "5000"}},
        // The first point lies left of LED 1 and is not drawn.
        RangeCase{"first point left of LED 1",
                  {100000, 501, 1002, 1502, 1986, 2493, 3005, 3551, 4041, 4507, 5095, 5580, 5859},
                  501.0,
                  5859.0,
                  1000.0,
                  {"1000", "2000", "3000", "4000", "5000"}},
        RangeCase{"more than five digits: thousands and millions",
                  {500, 500, 1200000, 600},
                  500.0,
                  1200000.0,
                  200000.0,
                  {"200k", "400k", "600k", "800k", "1M", "1.2M"}},
        RangeCase{"the largest threshold",
                  {1, 1, 2147483647, 2},
                  1.0,
                  2147483647.0,
                  500000000.0,
                  {"500M", "1G", "1.5G", "2G"}}),
    caseName<RangeCase>);

// A list of points and the size of the control it is drawn on. Lists need thirteen values, because
// the test expects twelve points.
struct PointsCase {
    const char* name;
    Points points;
    int width;
    int height;
};

void PrintTo(const PointsCase& points, std::ostream* out) {
    *out << points.name << " in " << points.width << " x " << points.height;
}

class ChartPointsTest : public testing::TestWithParam<PointsCase> {};

// Each LED's point on its grid line, its dot whole inside the frame (kDotRoom
// from it), a larger value drawn higher; the lowest and the highest point at
// the bottom and the top of the dots' room; the grid lines two lines of label
// text apart at least.
TEST_P(ChartPointsTest, EveryDotLiesWholeInsideAndLargerValuesHigher) {
    const PointsCase& c = GetParam();
    const ChartGeometry geometry(chartOf(c.points), c.width, c.height);
    // values[0] belongs to the point left of LED 1, which isn't drawn. LED k + 1 therefore has its
    // point at points[k] but its value at values[k + 1].
    const std::vector<double> values = chartPointValues(c.points);
    const std::vector<PixelPoint>& points = geometry.points();
    ASSERT_EQ(points.size(), 12u);
    const int room = ChartGeometry::kDotRoom;
    // Starts from LED 1 rather than values[0], so the point that isn't drawn has no say in the
    // expected range.
    double lowest = values[1];
    double highest = values[1];
    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE("LED " + std::to_string(k + 1));
        EXPECT_EQ(points[k].x, geometry.verticalGridLines()[k]);
        EXPECT_GE(points[k].x, geometry.left() + room);
        EXPECT_LE(points[k].x, geometry.right() - room);
        EXPECT_GE(points[k].y, geometry.top() + room);
        EXPECT_LE(points[k].y, geometry.bottom() - room);
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (values[k + 1] > values[j + 1]) {
                // Equal rows are allowed, because different values can round to the same pixel. In
                // the zigzag case 204 pixels cover more than two milliards, over ten million per
                // pixel, so 20 and 65000 share the bottom row. Pixel rows count downwards, so
                // higher on the chart means a smaller y.
                EXPECT_LE(points[k].y, points[j].y) << "above LED " << j + 1;
            }
        }
        lowest = std::min(lowest, values[k + 1]);
        highest = std::max(highest, values[k + 1]);
    }
    // With different values the extremes must touch the edges of the dots' room exactly. With
    // equal ones there is no lowest and highest, and the points lie halfway up.
    if (highest > lowest) {
        EXPECT_EQ(geometry.toPixel(1.0, lowest).y, geometry.bottom() - room);
        EXPECT_EQ(geometry.toPixel(1.0, highest).y, geometry.top() + room);
    } else {
        // The middle can fall between two pixel rows, hence the tolerance of half a pixel.
        EXPECT_NEAR(geometry.toPixel(1.0, lowest).y, (geometry.top() + geometry.bottom()) / 2.0,
                    0.5);
    }
    const std::vector<int>& lines = geometry.horizontalGridLines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // 14 is the default label height. Lines run from bottom to top, so the earlier one has the
        // larger y and the difference is positive; one pixel less than two heights is accepted for
        // rounding to whole rows.
        EXPECT_GE(lines[i - 1] - lines[i], 2 * 14 - 1) << "grid line " << i;
    }
}

// The zigzag mixes 1 with the largest 32-bit value, and the wide labels narrow the plot area with
// ten-digit numbers. The last two cases change the control's size, so the rules are shown not to
// depend on 270 x 240.
INSTANTIATE_TEST_SUITE_P(
    Points, ChartPointsTest,
    testing::Values(PointsCase{"default thresholds", kDefaultPoints, 270, 240},
                    PointsCase{"thresholds reversed", kReversedPoints, 270, 240},
                    PointsCase{"a larger middle value", kLargerMiddlePoints, 270, 240},
                    PointsCase{"equal thresholds", kEqualPoints, 270, 240},
                    PointsCase{"zigzag",
                               {700, 700, 300, 9000, 20, 65000, 1, 2147483647, 5, 5, 6, 1000, 1},
                               270,
                               240},
                    PointsCase{"wide labels",
                               {2147483000, 2147483000, 2147483647, 2147483100, 2147483000,
                                2147483000, 2147483000, 2147483000, 2147483000, 2147483000,
                                2147483000, 2147483000, 2147483000},
                               270,
                               240},
                    PointsCase{"larger control", kLargerMiddlePoints, 540, 480},
                    PointsCase{"small control", kReversedPoints, 150, 120}),
    caseName<PointsCase>);

struct LabelCase {
    const char* name;
    Points points;
    LabelMetrics labels;
    // Set where the face is so wide that numbering all LEDs would make the numbers touch.
    bool everySecondLed = false;
};

void PrintTo(const LabelCase& label, std::ostream* out) {
    *out << label.name;
}

class ChartLabelTest : public testing::TestWithParam<LabelCase> {};

// No label is cut by the control's edges or runs into the plot area: the plot
// area starts right of the widest threshold label.
TEST_P(ChartLabelTest, EveryLabelIsWholeOnTheControl) {
    const LabelCase& c = GetParam();
    const ChartGeometry geometry(chartOf(c.points), kDefaultWidth, kDefaultHeight, c.labels);
    // Without this check an empty list would pass, as the loop would have nothing to test.
    ASSERT_FALSE(geometry.verticalLabels().empty());
    for (const AxisLabel& label : geometry.verticalLabels()) {
        SCOPED_TRACE(label.text);
        EXPECT_EQ(label.anchor, LabelAnchor::RightCentre);
        EXPECT_EQ(label.x, geometry.left() - ChartGeometry::kVerticalLabelGap);
        // The anchor is the label's right end, so its left end is x minus the width. In the
        // default chart the 34 pixels left of the plot area are 28 of text and 6 of gaps.
        EXPECT_GE(label.x - c.labels.widthOf(label.text), ChartGeometry::kOuterGap);
        EXPECT_GE(label.y - c.labels.height / 2, 0.0);
        EXPECT_LE(label.y + c.labels.height / 2, kDefaultHeight);
    }
    // LED 1 to 12, or every second of them from LED 1 where the numbers would
    // touch.
    std::vector<std::string> numbers;
    // With every second LED the expected numbers are 1, 3, 5, 7, 9 and 11.
    for (int led = 1; led <= 12; led += c.everySecondLed ? 2 : 1) {
        numbers.push_back(std::to_string(led));
    }
    EXPECT_EQ(texts(geometry.horizontalLabels()), numbers);
    double lastEnd = 0.0;
    for (const AxisLabel& label : geometry.horizontalLabels()) {
        SCOPED_TRACE(label.text);
        EXPECT_EQ(label.anchor, LabelAnchor::TopCentre);
        // These labels are centred, so half the width lies on either side of x. Starting from
        // lastEnd = 0, the rule asks for 2 pixels before the first number and between neighbours.
        EXPECT_GE(label.x - c.labels.widthOf(label.text) / 2, lastEnd + 2.0);
        lastEnd = label.x + c.labels.widthOf(label.text) / 2;
        EXPECT_GT(label.y, geometry.bottom());
        EXPECT_LE(label.y + c.labels.height, kDefaultHeight);
        EXPECT_GE(label.x - c.labels.widthOf(label.text) / 2, 0.0);
        EXPECT_LE(label.x + c.labels.widthOf(label.text) / 2, kDefaultWidth);
    }
}

// A face of 22 pixels in height and 11 per character, against 14 and 7 by default. "10" is then 22
// pixels wide, while LEDs in the default chart are less than 20 pixels apart, so not all twelve
// numbers fit.
LabelMetrics largeFace() {
    LabelMetrics labels;
    labels.height = 22.0;
    labels.width = [](std::string_view text) { return 11.0 * static_cast<double>(text.size()); };
    return labels;
}

// Short lists still expect the full row of LED numbers, since these don't depend on how many
// points there are. Cases without a face of their own use the default metrics.
INSTANTIATE_TEST_SUITE_P(
    Labels, ChartLabelTest,
    testing::Values(LabelCase{"default thresholds", kDefaultPoints, {}},
                    // Ten digits: nothing shorter names them exactly.
                    LabelCase{"wide labels", {2147483000, 2147483000, 2147483647}, {}},
                    LabelCase{"large face", kLargerMiddlePoints, largeFace(), true},
                    LabelCase{"large face, wide labels", {1, 1, 65000, 99999}, largeFace(), true}),
    caseName<LabelCase>);

// A control too small for labels keeps its points on the control.
TEST(ChartGeometryTest, TinyControlsDrawNoLabels) {
    // At 45 pixels the default label margin of 34 would leave just 11 for the plot, and 1 x 1 is
    // the smallest control tested.
    for (const auto& [width, height] : {std::pair{45, 30}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const ChartGeometry geometry(chartOf(kDefaultPoints), width, height);
        EXPECT_TRUE(geometry.verticalLabels().empty());
        EXPECT_TRUE(geometry.horizontalLabels().empty());
        // The plot area keeps at least one pixel each way, even on a control of a single pixel.
        EXPECT_GE(geometry.plotWidth(), 1);
        EXPECT_GE(geometry.plotHeight(), 1);
        for (const PixelPoint& point : geometry.points()) {
            // Looser than the rule for larger controls: the points stay within the frame, but
            // kDotRoom isn't asked for, as there may be no space for it.
            EXPECT_GE(point.x, geometry.left());
            EXPECT_LE(point.x, geometry.right());
            EXPECT_GE(point.y, geometry.top());
            EXPECT_LE(point.y, geometry.bottom());
        }
    }
}

// A span of values, the number of divisions wanted and the step expected for them.
struct StepCase {
    double span;
    int divisions;
    double step;
};

void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.span << " in " << step.divisions << " divisions";
}

class RoundGridStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(RoundGridStepTest, OneTwoOrFiveTimesAPowerOfTenAndAtLeastOne) {
    const StepCase& c = GetParam();
    EXPECT_EQ(roundGridStep(c.span, c.divisions), c.step);
}

// The span per division is raised to the next 1, 2 or 5 times a power of ten. 7000 / 7 is exactly
// 1000 and stays, while 7001 / 7 just exceeds it and gives 2000; likewise 14001 / 7 passes 2000
// and gives 5000. Spans of 1 and 0 stop at the smallest step, 1. Zero divisions give the result of
// one: 256 is raised to 500.
INSTANTIATE_TEST_SUITE_P(Steps, RoundGridStepTest,
                         testing::Values(StepCase{5358.0, 7, 1000.0}, StepCase{7000.0, 7, 1000.0},
                                         StepCase{7001.0, 7, 2000.0}, StepCase{14000.0, 7, 2000.0},
                                         StepCase{14001.0, 7, 5000.0}, StepCase{300.5, 7, 50.0},
                                         StepCase{2147483646.0, 7, 500000000.0},
                                         StepCase{35.0, 7, 5.0}, StepCase{8.0, 7, 2.0},
                                         StepCase{1.0, 7, 1.0}, StepCase{0.0, 7, 1.0},
                                         StepCase{256.0, 0, 500.0}));

}  // namespace
}  // namespace korvix
