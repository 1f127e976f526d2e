#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/code_chart_model.h"

namespace korvix {

// Where a label's text is placed relative to its anchor point.
enum class LabelAnchor {
    TopCentre,    // the text centred horizontally on the anchor, its top on it
    RightCentre,  // the text's right edge on the anchor, centred vertically on it
};

struct AxisLabel {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    LabelAnchor anchor = LabelAnchor::TopCentre;

    bool operator==(const AxisLabel&) const = default;
};

// A series point on the control, in whole pixels.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PixelPoint&) const = default;
};

// The width in pixels of a label's text in the face the chart draws it in.
using LabelWidth = std::function<double(std::string_view text)>;

// The face the labels are drawn in, as far as the geometry needs it. Without
// a width every character is taken 7 pixels wide; with the height of 14
// pixels that is about the window's 9-point face at 96 dpi.
struct LabelMetrics {
    LabelWidth width;
    double height = 14.0;  // of a line of text

    double widthOf(std::string_view text) const;
};

// Everything the code chart draws, for one state of the chart, one control
// size and one label face: the plot area, the ranges, the dotted grid lines
// with their axis labels and the points in pixels. The painting only draws
// what this computes.
//
// The vertical axis spans the lowest to the highest point drawn, larger values
// higher; points that are all equal get a range around their value. The
// points' values are mapped to the plot area less a dot's room on every side,
// so that every dot lies whole inside the frame. The horizontal grid lines lie
// at round values (1, 2 or 5 times a power of ten of the unit, never less
// than 1), as far apart as two lines of label text at least, each labelled
// with the value it stands at: plainly where every label fits five digits'
// width, else in thousands, millions or milliards ("1.5k", "1M"), else in the
// narrower of the two. The plot area starts right of the widest threshold
// label (at least four digits' width), so that no label is cut. The LED
// numbers 1 to 12 stand under one vertical grid line each (under every second
// or third one where the control is too narrow for all twelve).
class ChartGeometry {
public:
    static constexpr int kMarginRight = 10;
    static constexpr int kMarginTop = 10;
    // The threshold labels start this far right of the control's edge and end
    // this far left of the plot area; the LED numbers start this far below it.
    static constexpr int kOuterGap = 2;
    static constexpr int kVerticalLabelGap = 4;
    static constexpr int kHorizontalLabelGap = 1;
    // The radius of a point's dot, drawn with a 1-pixel outline.
    static constexpr int kDotRadius = 3;
    // The room left between the frame and a point, so that its dot lies whole
    // inside: the radius, the outline's pixel and one pixel of background
    // between the dot and the frame.
    static constexpr int kDotRoom = kDotRadius + 2;
    // Without points the vertical axis shows the range of an EEPROM byte.
    static constexpr double kEmptyMinimum = 0.0;
    static constexpr double kEmptyMaximum = 256.0;

    ChartGeometry(const CodeChartModel& model, int width, int height,
                  const LabelMetrics& labels = {});

    // The plot area's frame runs from (left, top) to (right, bottom).
    int left() const { return m_left; }
    int top() const { return m_top; }
    int right() const { return m_right; }
    int bottom() const { return m_bottom; }
    int plotWidth() const { return m_right - m_left; }
    int plotHeight() const { return m_bottom - m_top; }

    // The values at the bottom and top of the dots' room (kDotRoom inside the
    // frame), and the distance of two horizontal grid lines in the unit.
    double verticalMinimum() const { return m_verticalMinimum; }
    double verticalMaximum() const { return m_verticalMaximum; }
    double gridStep() const { return m_gridStep; }

    // The dotted grid: the x of each vertical line (drawn from top to bottom),
    // LED 1 to LED 12, and the y of each horizontal line (drawn from left to
    // right), bottom to top, at the values of gridValues().
    const std::vector<int>& verticalGridLines() const { return m_verticalGridLines; }
    const std::vector<int>& horizontalGridLines() const { return m_horizontalGridLines; }
    const std::vector<double>& gridValues() const { return m_gridValues; }
    // The labels under the plot area (LED numbers) and left of it (thresholds).
    const std::vector<AxisLabel>& horizontalLabels() const { return m_horizontalLabels; }
    const std::vector<AxisLabel>& verticalLabels() const { return m_verticalLabels; }

    // A chart point (x, y) on the control.
    PixelPoint toPixel(double x, double y) const;
    // The points of LED 1 to LED 12 in pixels, in order: the red line runs
    // through them and a blue dot marks each.
    const std::vector<PixelPoint>& points() const { return m_points; }

private:
    void computeVerticalRange(const std::vector<double>& values);
    void computeHorizontalGrid(const LabelMetrics& labels);
    void computeVerticalGrid(const LabelMetrics& labels);

    int m_width;
    int m_height;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    double m_verticalMinimum = kEmptyMinimum;
    double m_verticalMaximum = kEmptyMaximum;
    double m_gridStep = 1.0;
    std::vector<int> m_verticalGridLines;
    std::vector<int> m_horizontalGridLines;
    std::vector<double> m_gridValues;
    std::vector<AxisLabel> m_horizontalLabels;
    std::vector<AxisLabel> m_verticalLabels;
    std::vector<PixelPoint> m_points;
};

// The distance of the horizontal grid lines for a range of the given span
// divided into at most `divisions` steps: the smallest of 1, 2 or 5 times a
// power of ten, and at least 1, that needs no more.
double roundGridStep(double span, int divisions);

// The text of an axis label: the value rounded to two decimals (or fewer),
// plain decimal with "." as separator, no trailing zeros or point ("0", "0.5",
// "-0.25", "23.27", "256").
std::string chartLabelText(double value, int decimals = 2);

// A whole value written exactly in the largest of thousands, millions or
// milliards that it reaches, plainly below a thousand ("500", "1.5k", "1M",
// "-2.5G").
std::string shortLabelText(double value);

// The texts of the threshold labels: plain where each fits the room, else in
// the short form where each fits, else in the form whose widest text is the
// narrower.
std::vector<std::string> thresholdLabelTexts(const std::vector<double>& values,
                                             const LabelMetrics& labels, double room);

}  // namespace korvix
