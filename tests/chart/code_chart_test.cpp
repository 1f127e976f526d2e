#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart.h"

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

// A chart of the window's size, filled the way a calculation fills it, and its
// picture as painted.
class CodeChartPaintTest : public testing::Test {
protected:
    CodeChartPaintTest() { m_chart.resize(kWidth, kHeight); }

    void fillWithDefaultCalculation() {
        m_chart.setPoints(kDefaultPoints);
        m_chart.setVerticalRange(500.0, 6000.0);
    }

    QImage picture() { return m_chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    ChartGeometry geometry() const { return ChartGeometry(m_chart.model(), kWidth, kHeight); }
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
    fillWithDefaultCalculation();
    EXPECT_EQ(m_chart.model().verticalMinimum, 500.0);
    EXPECT_EQ(m_chart.model().verticalMaximum, 6000.0);
    ASSERT_EQ(m_chart.model().pointValues.size(), 13u);
    EXPECT_EQ(m_chart.model().pointValues[12], 5859.0);
    // A point without a value lies at 0; new points replace the old ones.
    m_chart.setPoints({700, std::nullopt});
    EXPECT_EQ(m_chart.model().pointValues, (std::vector<double>{700.0, 0.0}));
}

TEST_F(CodeChartPaintTest, EmptyChartShowsGridFrameAndLabelsOnTheBackground) {
    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    const ChartGeometry chart = geometry();

    // The frame of the plot area.
    EXPECT_EQ(image.pixel(30, 100), kBlack);
    EXPECT_EQ(image.pixel(260, 100), kBlack);
    EXPECT_EQ(image.pixel(100, 10), kBlack);
    EXPECT_EQ(image.pixel(100, 225), kBlack);

    // Dotted grid lines: silver and background alternate along each line.
    for (const int x : chart.verticalGridLines()) {
        if (x == chart.right()) {
            continue;  // under the frame
        }
        int silver = 0;
        for (int y = chart.top() + 1; y < chart.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            silver += pixel == kSilver ? 1 : 0;
            ASSERT_TRUE(pixel == kSilver || pixel == background()) << "x " << x << " y " << y;
        }
        EXPECT_GT(silver, 20) << "x " << x;
    }
    for (const int y : chart.horizontalGridLines()) {
        if (y == chart.top()) {
            continue;
        }
        int silver = 0;
        for (int x = chart.left() + 1; x < chart.right(); ++x) {
            silver += image.pixel(x, y) == kSilver ? 1 : 0;
        }
        EXPECT_GT(silver, 20) << "y " << y;
    }
    // Between grid lines only the background.
    EXPECT_EQ(image.pixel(40, 215), background());
    EXPECT_EQ(image.pixel(250, 20), background());
}

TEST_F(CodeChartPaintTest, DotsAndLineLieWhereTheGeometryPutsThem) {
    fillWithDefaultCalculation();
    const QImage image = picture();
    const std::vector<PixelPoint> points = geometry().points();
    ASSERT_EQ(points.size(), 13u);
    // LED 2 ... LED 11 lie well inside the plot area.
    for (size_t k = 2; k <= 11; ++k) {
        EXPECT_EQ(image.pixel(static_cast<int>(points[k].x), static_cast<int>(points[k].y)), kBlue)
            << "point " << k;
    }
    for (size_t k = 2; k < 11; ++k) {
        const double x = (points[k].x + points[k + 1].x) / 2;
        const double y = (points[k].y + points[k + 1].y) / 2;
        EXPECT_TRUE(near(image, x, y, kRed)) << "between points " << k << " and " << k + 1;
    }
    // LED 1 on the bottom left corner and LED 12 on the right edge are cut by
    // the plot area: what is left of their dots lies inside.
    EXPECT_TRUE(near(image, 32, 223, kBlue));
    EXPECT_TRUE(near(image, 258, 16, kBlue));
}

// Every threshold 3000: each code stands for 3005, a little above the range
// of thresholds 1 and 12, which has no height; the dots and the line show on
// the bottom edge.
TEST_F(CodeChartPaintTest, EqualThresholdsShowThePointsOnTheBottomEdge) {
    m_chart.setPoints(std::vector<std::optional<int32_t>>(13, 3005));
    m_chart.setVerticalRange(3000.0, 3000.0);
    const QImage image = picture();
    const std::vector<PixelPoint> points = geometry().points();
    for (size_t k = 2; k <= 11; ++k) {
        EXPECT_EQ(points[k].y, 225.0) << "point " << k;
        EXPECT_TRUE(near(image, points[k].x, 223, kBlue)) << "point " << k;
        EXPECT_TRUE(near(image, (points[k].x + points[k + 1].x) / 2, 224, kRed)) << "after " << k;
    }
}

TEST_F(CodeChartPaintTest, SeriesStayInsideThePlotArea) {
    fillWithDefaultCalculation();
    // A point far above the range and one without a value far below it.
    std::vector<std::optional<int32_t>> points = kDefaultPoints;
    points.push_back(2147483647);
    points.push_back(std::nullopt);
    m_chart.setPoints(points);
    const QImage image = picture();
    const ChartGeometry chart = geometry();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= chart.left() && x < chart.left() + chart.plotWidth() &&
                                y >= chart.top() && y < chart.top() + chart.plotHeight();
            if (!inside) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel != kRed && pixel != kBlue) << "x " << x << " y " << y;
            }
        }
    }
    // The first point (x 0, left of LED 1) is cut off: no dot in the left margin.
    EXPECT_EQ(image.pixel(9, 225), background());
}

TEST_F(CodeChartPaintTest, MarginsShowTheBackgroundAndTheLabels) {
    fillWithDefaultCalculation();
    const QImage image = picture();
    const QRgb face = background();
    // Above the top label, right of the frame (above the last LED number) and
    // left of the threshold labels.
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < 3; ++y) {
            ASSERT_EQ(image.pixel(x, y), face) << "top margin x " << x << " y " << y;
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 262; x < kWidth && y < 222; ++x) {
            ASSERT_EQ(image.pixel(x, y), face) << "right margin x " << x << " y " << y;
        }
        for (int x = 0; x < 3; ++x) {
            ASSERT_EQ(image.pixel(x, y), face) << "left margin x " << x << " y " << y;
        }
    }
    // Dark text under the plot area (LED numbers) and left of it (thresholds).
    auto hasText = [&](int fromX, int toX, int fromY, int toY) {
        for (int y = fromY; y <= toY; ++y) {
            for (int x = fromX; x <= toX; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(hasText(28, 36, 227, 239)) << "label 1";
    EXPECT_TRUE(hasText(250, 269, 227, 239)) << "label 12";
    EXPECT_TRUE(hasText(3, 26, 219, 231)) << "label 500";
    EXPECT_TRUE(hasText(3, 26, 4, 16)) << "label 6000";
    EXPECT_FALSE(hasText(3, 26, 36, 42)) << "between labels";
}

struct LabelRange {
    const char* name;
    double minimum;
    double maximum;
};

class CodeChartLabelTest : public testing::TestWithParam<LabelRange> {};

// The columns of the dark pixels in an area of the picture; an empty pair when there are none.
std::pair<int, int> darkColumns(const QImage& image, const QRect& area) {
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// Every label is drawn in the normal face, 8 pixels high, and shown whole:
// each threshold label fits between the chart's left edge and its anchor left
// of the plot area however long the thresholds are, written shorter where it
// must be (5490.91 and 2147483647 were once squeezed to 1-4 pixels a letter),
// and the LED numbers stay 1 to 12 as wide as ever.
TEST_P(CodeChartLabelTest, EveryLabelIsShownWholeInTheNormalFace) {
    CodeChart chart;
    chart.resize(kWidth, kHeight);
    chart.setVerticalRange(GetParam().minimum, GetParam().maximum);
    const QFont font = CodeChart::labelFont();
    EXPECT_EQ(QFontInfo(font).pixelSize(), 8);
    EXPECT_TRUE(font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
    const QFontMetrics metrics(font);
    const ChartGeometry geometry = chart.chartGeometry();
    EXPECT_TRUE(geometry.verticalLabelsFit());
    ASSERT_EQ(geometry.verticalLabels().size(), std::size_t{12});
    for (const AxisLabel& label : geometry.verticalLabels()) {
        const int width = metrics.horizontalAdvance(QString::fromStdString(label.text));
        EXPECT_GE(label.x - width, 0.0) << label.text;
    }
    std::vector<std::string> numbers;
    for (const AxisLabel& label : geometry.horizontalLabels()) {
        numbers.push_back(label.text);
        const int width = metrics.horizontalAdvance(QString::fromStdString(label.text));
        EXPECT_LE(label.x + width / 2.0, kWidth) << label.text;
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                 "11", "12"}));

    // As painted: the top threshold label and the LED number 12 are as wide as
    // their text in the normal face.
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const AxisLabel& top = geometry.verticalLabels().back();
    const auto [left, right] = darkColumns(
        image, QRect(0, static_cast<int>(top.y) - 5, ChartGeometry::kMarginLeft - 3, 11));
    const int drawn = right - left + 1;
    const int expected = metrics.boundingRect(QString::fromStdString(top.text)).width();
    EXPECT_GE(drawn, expected - 2) << top.text;
    const AxisLabel& twelve = geometry.horizontalLabels().back();
    const auto [from, to] = darkColumns(
        image, QRect(static_cast<int>(twelve.x) - 9, static_cast<int>(twelve.y) + 1, 19, 9));
    EXPECT_GE(to - from + 1, metrics.boundingRect(QStringLiteral("12")).width() - 2);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CodeChartLabelTest,
                         testing::Values(LabelRange{"empty_chart", 0.0, 256.0},
                                         LabelRange{"from_400", 400.0, 6000.0},
                                         LabelRange{"up_to_64000", 500.0, 64000.0},
                                         LabelRange{"largest_threshold", 1.0, 2147483647.0},
                                         LabelRange{"threshold_12_largest", 500.0, 2147483647.0},
                                         LabelRange{"negative", -2147483647.0, 2147483647.0}),
                         [](const testing::TestParamInfo<LabelRange>& range) {
                             return std::string(range.param.name);
                         });

}  // namespace
}  // namespace korvix

int main(int argc, char** argv) {
    // The chart is painted off screen: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
