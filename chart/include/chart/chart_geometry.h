#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/code_chart_model.h"

namespace korvix {

// Where a label's text is placed relative to its anchor point.
enum class LabelAnchor {
    TopLeft,      // the text's top left corner on the anchor
    TopCentre,    // the text centred horizontally on the anchor, its top on it
    RightCentre,  // the text's right edge on the anchor, centred vertically on it
};

struct AxisLabel {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    LabelAnchor anchor = LabelAnchor::TopLeft;

    bool operator==(const AxisLabel&) const = default;
};

// A series point on the control, in whole pixels. Kept as real numbers because a
// point far outside the range (a code for a threshold far above threshold 12)
// may land far outside any integer range; the painting cuts it at the plot area.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PixelPoint&) const = default;
};

// The width in pixels of a label's text in the face the chart draws it in.
using LabelWidth = std::function<double(std::string_view text)>;

// Everything the code chart draws, for one state of the chart and one control
// size: the plot area inside fixed margins, the ranges, the dotted grid lines
// with their axis labels and every series point in pixels. The painting only
// draws what this computes.
//
// The threshold labels are right-aligned a few pixels left of the plot area
// and must fit the 26 pixels there. Measured with the face they are drawn in,
// they are written with two decimals where every one fits, else with one,
// else whole, else in thousands, millions or milliards ("2147M"); the same
// form for every label, so that they read alike, and never two labels with
// the same text. Where no form fits them all apart, only every second grid
// line (or third, ...) from the bottom is labelled. The LED numbers under the
// plot area never change.
class ChartGeometry {
public:
    static constexpr int kMarginLeft = 30;
    static constexpr int kMarginRight = 10;
    static constexpr int kMarginTop = 10;
    static constexpr int kMarginBottom = 15;
    static constexpr int kGridDivisions = 11;
    // The threshold labels end this far left of the plot area.
    static constexpr int kVerticalLabelGap = 4;

    // Without a width the labels are taken to fit with two decimals.
    ChartGeometry(const CodeChartModel& model, int width, int height,
                  const LabelWidth& labelWidth = {});

    // The plot area's frame runs from (left, top) to (right, bottom); the series
    // are cut at (left, top, left + plotWidth, top + plotHeight).
    int left() const { return kMarginLeft; }
    int top() const { return kMarginTop; }
    int right() const { return m_width - kMarginRight; }
    int bottom() const { return m_height - kMarginBottom; }
    int plotWidth() const { return m_width - kMarginLeft - kMarginRight; }
    int plotHeight() const { return m_height - kMarginTop - kMarginBottom; }

    // The ranges after the automatic bounds; a span of exactly 0 counts as 1.0.
    double horizontalMinimum() const { return m_horizontalMinimum; }
    double horizontalSpan() const { return m_horizontalSpan; }
    double verticalMinimum() const { return m_verticalMinimum; }
    double verticalMaximum() const { return m_verticalMaximum; }
    double verticalSpan() const { return m_verticalSpan; }

    // The dotted grid: the x of each vertical line (drawn from top to bottom),
    // left to right, and the y of each horizontal line (drawn from left to
    // right), bottom to top.
    const std::vector<int>& verticalGridLines() const { return m_verticalGridLines; }
    const std::vector<int>& horizontalGridLines() const { return m_horizontalGridLines; }
    // The labels under the plot area (LED numbers) and left of it (thresholds).
    const std::vector<AxisLabel>& horizontalLabels() const { return m_horizontalLabels; }
    const std::vector<AxisLabel>& verticalLabels() const { return m_verticalLabels; }
    // Whether every threshold label fits left of the plot area in its form.
    bool verticalLabelsFit() const { return m_verticalLabelsFit; }

    // A chart point (x, y) on the control.
    PixelPoint toPixel(double x, double y) const;
    // Every point of the chart in pixels, in order: the red line runs through
    // them and a blue dot marks each.
    const std::vector<PixelPoint>& points() const { return m_points; }

private:
    void computeRanges(const CodeChartModel& model);
    void computeVerticalGrid();
    void computeHorizontalGrid(const LabelWidth& labelWidth);

    int m_width;
    int m_height;
    double m_horizontalMinimum = CodeChartModel::kHorizontalMinimum;
    double m_horizontalSpan = 0.0;
    double m_verticalMinimum = 0.0;
    double m_verticalMaximum = 0.0;
    double m_verticalSpan = 0.0;
    std::vector<int> m_verticalGridLines;
    std::vector<int> m_horizontalGridLines;
    std::vector<AxisLabel> m_horizontalLabels;
    std::vector<AxisLabel> m_verticalLabels;
    bool m_verticalLabelsFit = true;
    std::vector<PixelPoint> m_points;
};

// The text of an axis label: the value rounded to two decimals (or fewer),
// plain decimal with "." as separator, no trailing zeros or point ("0", "0.5",
// "-0.25", "23.27", "256").
std::string chartLabelText(double value, int decimals = 2);

// The texts of the threshold labels, bottom to top, in the first form in which
// each fits the room and no two read alike (see ChartGeometry); an empty text
// for a grid line left without a label. The shortest form where none fits.
struct LabelTexts {
    std::vector<std::string> texts;
    bool fit = true;
};
LabelTexts fittingLabelTexts(const std::vector<double>& values, const LabelWidth& labelWidth,
                             double room);

}  // namespace korvix
