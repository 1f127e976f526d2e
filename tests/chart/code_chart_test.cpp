#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart.h"
#include "chart/installed_families.h"

namespace korvix {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 240;
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);
const QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kBlack = qRgb(0x00, 0x00, 0x00);

const std::vector<std::optional<int32_t>> kDefaultPoints{501,  501,  1002, 1502, 1986, 2493, 3005,
                                                         3551, 4041, 4507, 5095, 5580, 5859};

// Thresholds 6000 down to 500, and the defaults with threshold 6 at 9000 and
// with every threshold 3000 (code 27 switches at 3005).
const std::vector<std::optional<int32_t>> kReversedPoints{5859, 5859, 5580, 5095, 4507, 4041, 3551,
                                                          3005, 2493, 1986, 1502, 1002, 501};
const std::vector<std::optional<int32_t>> kLargerMiddlePoints{
    501, 501, 1002, 1502, 1986, 2493, 9014, 3551, 4041, 4507, 5095, 5580, 5859};
const std::vector<std::optional<int32_t>> kEqualPoints(13, 3005);

// The face of the window's labels, which the chart takes from the window.
QFont windowLabelFace() {
    QFont font(QStringLiteral("Arial"));
    font.setFamilies(arialFamilies());
    font.setPointSize(9);
    return font;
}

// A chart of the window's size and face, and its picture as painted.
class CodeChartPaintTest : public testing::Test {
protected:
    CodeChartPaintTest() {
        m_chart.resize(kWidth, kHeight);
        m_chart.setFont(windowLabelFace());
    }

    QImage picture() { return m_chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb background() const { return m_chart.palette().color(QPalette::Button).rgb(); }

    // Whether the colour is found within one pixel of (x, y).
    static bool near(const QImage& image, double x, double y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image.pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    CodeChart m_chart;
};

TEST_F(CodeChartPaintTest, TakesTheFocusOnlyOnAClickAndHasAName) {
    EXPECT_EQ(m_chart.focusPolicy(), Qt::ClickFocus);
    // In the words of the sources: the window's catalogues put it into the
    // user's language (the window tests check the Russian name).
    EXPECT_EQ(m_chart.accessibleName(), QStringLiteral("Code chart"));
}

TEST_F(CodeChartPaintTest, ControlKeepsWhatItIsGiven) {
    m_chart.setPoints(kDefaultPoints);
    ASSERT_EQ(m_chart.model().pointValues.size(), 13u);
    EXPECT_EQ(m_chart.model().pointValues[12], 5859.0);
    // A point without a value lies at 0; new points replace the old ones.
    m_chart.setPoints({700, std::nullopt});
    EXPECT_EQ(m_chart.model().pointValues, (std::vector<double>{700.0, 0.0}));
}

TEST_F(CodeChartPaintTest, EmptyChartShowsGridFrameAndLabelsOnTheBackground) {
    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    const ChartGeometry chart = m_chart.chartGeometry();

    // The frame of the plot area.
    EXPECT_EQ(image.pixel(chart.left(), 100), kBlack);
    EXPECT_EQ(image.pixel(chart.right(), 100), kBlack);
    EXPECT_EQ(image.pixel(100, chart.top()), kBlack);
    EXPECT_EQ(image.pixel(100, chart.bottom()), kBlack);

    // Dotted grid lines: silver and background alternate along each line.
    for (const int x : chart.verticalGridLines()) {
        int silver = 0;
        for (int y = chart.top() + 1; y < chart.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            silver += pixel == kSilver ? 1 : 0;
            ASSERT_TRUE(pixel == kSilver || pixel == background()) << "x " << x << " y " << y;
        }
        EXPECT_GT(silver, 20) << "x " << x;
    }
    for (const int y : chart.horizontalGridLines()) {
        int silver = 0;
        for (int x = chart.left() + 1; x < chart.right(); ++x) {
            silver += image.pixel(x, y) == kSilver ? 1 : 0;
        }
        EXPECT_GT(silver, 20) << "y " << y;
    }
    // Between grid lines only the background.
    EXPECT_EQ(image.pixel(chart.verticalGridLines()[0] + 5, chart.horizontalGridLines()[0] - 5),
              background());
}

struct PointsCase {
    const char* name;
    std::vector<std::optional<int32_t>> points;
};

void PrintTo(const PointsCase& points, std::ostream* out) {
    *out << points.name;
}

class CodeChartPointsTest : public CodeChartPaintTest,
                            public testing::WithParamInterface<PointsCase> {};

// The dots of LED 1 to LED 12 as painted: each as large as any other (none cut
// by the frame, which stays whole around them), on the point the geometry
// gives, the red line between them; nothing of the series outside the frame.
TEST_P(CodeChartPointsTest, EveryDotIsWholeInsideTheFrame) {
    m_chart.setPoints(GetParam().points);
    const QImage image = picture();
    const ChartGeometry chart = m_chart.chartGeometry();
    const std::vector<PixelPoint>& points = chart.points();
    ASSERT_EQ(points.size(), 12u);
    const int reach = ChartGeometry::kDotRadius + 3;
    std::vector<int> blue;
    for (const PixelPoint& point : points) {
        int count = 0;
        for (int y = static_cast<int>(point.y) - reach; y <= static_cast<int>(point.y) + reach;
             ++y) {
            for (int x = static_cast<int>(point.x) - reach; x <= static_cast<int>(point.x) + reach;
                 ++x) {
                count += image.pixel(x, y) == kBlue ? 1 : 0;
            }
        }
        blue.push_back(count);
        EXPECT_EQ(image.pixel(static_cast<int>(point.x), static_cast<int>(point.y)), kBlue);
    }
    EXPECT_GT(blue[0], 20);
    EXPECT_EQ(blue, std::vector<int>(12, blue[0]));
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double x = (points[k].x + points[k + 1].x) / 2;
        const double y = (points[k].y + points[k + 1].y) / 2;
        EXPECT_TRUE(near(image, x, y, kRed)) << "between LED " << k + 1 << " and " << k + 2;
    }
    for (int x = chart.left(); x <= chart.right(); ++x) {
        ASSERT_EQ(image.pixel(x, chart.top()), kBlack) << "top edge x " << x;
        ASSERT_EQ(image.pixel(x, chart.bottom()), kBlack) << "bottom edge x " << x;
    }
    for (int y = chart.top(); y <= chart.bottom(); ++y) {
        ASSERT_EQ(image.pixel(chart.left(), y), kBlack) << "left edge y " << y;
        ASSERT_EQ(image.pixel(chart.right(), y), kBlack) << "right edge y " << y;
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside =
                x > chart.left() && x < chart.right() && y > chart.top() && y < chart.bottom();
            if (!inside) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel != kRed && pixel != kBlue) << "x " << x << " y " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, CodeChartPointsTest,
    testing::Values(PointsCase{"default_thresholds", kDefaultPoints},
                    PointsCase{"thresholds_reversed", kReversedPoints},
                    PointsCase{"larger_middle_value", kLargerMiddlePoints},
                    PointsCase{"equal_thresholds", kEqualPoints},
                    // The largest value there is and a code 00, which lies at 0.
                    PointsCase{"extremes",
                               {1, 1, 2147483647, 3, std::nullopt, 5, 6, 7, 8, 9, 10, 11, 12}}),
    [](const testing::TestParamInfo<PointsCase>& c) { return std::string(c.param.name); });

// The columns and rows of the pixels of text (darker than the background's
// light grey) in an area of the picture.
QRect darkPixels(const QImage& image, const QRect& area) {
    QRect dark;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) {
                dark |= QRect(x, y, 1, 1);
            }
        }
    }
    return dark;
}

struct LabelCase {
    const char* name;
    std::vector<std::optional<int32_t>> points;
};

void PrintTo(const LabelCase& label, std::ostream* out) {
    *out << label.name;
}

class CodeChartLabelTest : public CodeChartPaintTest,
                           public testing::WithParamInterface<LabelCase> {};

// Every label is drawn in the control's face, the window's labels' face, and
// shown whole: the threshold labels between the control's left edge and the
// plot area, the digits as high as the face draws them (they were once 5
// pixels high in a face of their own), the LED numbers under the plot area.
TEST_P(CodeChartLabelTest, EveryLabelIsShownWholeInTheControlsFace) {
    m_chart.setPoints(GetParam().points);
    const QFontMetrics metrics(m_chart.font());
    const ChartGeometry geometry = m_chart.chartGeometry();
    const QImage image = picture();
    const int digitHeight = metrics.tightBoundingRect(QStringLiteral("0")).height();
    ASSERT_GE(digitHeight, 8);
    ASSERT_FALSE(geometry.verticalLabels().empty());
    for (const AxisLabel& label : geometry.verticalLabels()) {
        SCOPED_TRACE(label.text);
        const int width = metrics.horizontalAdvance(QString::fromStdString(label.text));
        EXPECT_GE(label.x - width, 0.0);
        const QRect drawn =
            darkPixels(image, QRect(0, static_cast<int>(label.y) - metrics.height() / 2,
                                    geometry.left() - 1, metrics.height()));
        EXPECT_GE(drawn.height(), digitHeight - 1);
        EXPECT_GE(drawn.width(),
                  metrics.tightBoundingRect(QString::fromStdString(label.text)).width() - 2);
        EXPECT_GT(drawn.left(), 0);
    }
    std::vector<std::string> numbers;
    for (const AxisLabel& label : geometry.horizontalLabels()) {
        numbers.push_back(label.text);
        const int width = metrics.horizontalAdvance(QString::fromStdString(label.text));
        EXPECT_LE(label.x + width / 2.0, kWidth) << label.text;
        EXPECT_LE(label.y + metrics.height(), kHeight) << label.text;
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                 "11", "12"}));
    const AxisLabel& twelve = geometry.horizontalLabels().back();
    const QRect drawn = darkPixels(image, QRect(static_cast<int>(twelve.x) - 12,
                                                static_cast<int>(twelve.y), 24, metrics.height()));
    EXPECT_GE(drawn.width(), metrics.tightBoundingRect(QStringLiteral("12")).width() - 2);
    EXPECT_GE(drawn.height(), digitHeight - 1);
    EXPECT_LT(drawn.right(), kWidth - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CodeChartLabelTest,
    testing::Values(LabelCase{"empty_chart", {}}, LabelCase{"default_thresholds", kDefaultPoints},
                    LabelCase{"up_to_64000", {500, 500, 64000, 1000}},
                    LabelCase{"largest_threshold", {1, 1, 2147483647, 2}},
                    // Ten digits that nothing shorter names exactly: the plot area gives way.
                    LabelCase{"ten_digits", {2147483000, 2147483000, 2147483647, 2147483100}}),
    [](const testing::TestParamInfo<LabelCase>& range) { return std::string(range.param.name); });

}  // namespace
}  // namespace korvix

int main(int argc, char** argv) {
    // The chart is painted off screen: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
