#include "chart/chart_geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvix {

// The LEDs lie across a width that is never empty.
static_assert(CodeChartModel::kHorizontalMaximum > CodeChartModel::kHorizontalMinimum);

namespace {

// Pixel positions are rounded to the nearest pixel, halves to the even
// neighbour like every other rounding of the calculator.
double roundPixel(double position) {
    return std::nearbyint(position);
}

// Grid positions stay within the control, so they always fit an int.
int gridPixel(double position) {
    return static_cast<int>(roundPixel(position));
}

int wholePixels(double length) {
    return static_cast<int>(std::ceil(length));
}

// The room a dot needs inside the frame, or half the plot where it is smaller.
double dotRoom(int plotLength) {
    return std::min(static_cast<double>(ChartGeometry::kDotRoom), plotLength / 2.0);
}

// Labels as wide as the widest of these are always given room.
constexpr std::string_view kNarrowestRoom = "0000";
// Plain labels are written as long as each fits this.
constexpr std::string_view kPlainRoom = "00000";

}  // namespace

double LabelMetrics::widthOf(std::string_view text) const {
    return width ? width(text) : 7.0 * static_cast<double>(text.size());
}

ChartGeometry::ChartGeometry(const CodeChartModel& model, int width, int height,
                             const LabelMetrics& labels)
    : m_width(width), m_height(height) {
    // The points of LED 1 to LED 12; the first of the thirteen lies left of them.
    std::vector<std::size_t> drawn;
    std::vector<double> values;
    for (std::size_t i = 0; i < model.pointValues.size(); ++i) {
        const double x = static_cast<double>(i);
        if (x >= CodeChartModel::kHorizontalMinimum && x <= CodeChartModel::kHorizontalMaximum) {
            drawn.push_back(i);
            values.push_back(model.pointValues[i]);
        }
    }
    computeVerticalRange(values);

    m_top = std::max(kMarginTop, wholePixels(labels.height / 2.0));
    const int marginBottom = kHorizontalLabelGap + wholePixels(labels.height) + 1;
    m_bottom = std::max(m_top + 1, m_height - marginBottom);

    computeHorizontalGrid(labels);
    computeVerticalGrid(labels);
    for (const std::size_t i : drawn) {
        m_points.push_back(toPixel(static_cast<double>(i), model.pointValues[i]));
    }
}

// From the lowest to the highest point; all of them equal, 5 % of their value
// (at least 1) below and above it, as plotting libraries widen such a range.
void ChartGeometry::computeVerticalRange(const std::vector<double>& values) {
    if (values.empty()) {
        m_verticalMinimum = kEmptyMinimum;
        m_verticalMaximum = kEmptyMaximum;
        return;
    }
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    m_verticalMinimum = *lowest;
    m_verticalMaximum = *highest;
    if (m_verticalMaximum == m_verticalMinimum) {
        const double widening = std::max(std::fabs(m_verticalMinimum) * 0.05, 1.0);
        m_verticalMinimum -= widening;
        m_verticalMaximum += widening;
    }
}

// The grid lines at the round values within the range, bottom to top, two
// lines of label text apart at least; then the plot area's left edge, right
// of the widest label.
void ChartGeometry::computeHorizontalGrid(const LabelMetrics& labels) {
    const int plotLength = m_bottom - m_top;
    const double room = dotRoom(plotLength);
    const double usable = plotLength - 2.0 * room;
    const double lineHeight = std::max(labels.height, 1.0);
    const int divisions = std::max(1, static_cast<int>(std::floor(usable / (2.0 * lineHeight))));
    const double span = m_verticalMaximum - m_verticalMinimum;
    m_gridStep = roundGridStep(span, divisions);
    // Whole multiples of a step of at least 1: exact in a double.
    const double first = std::ceil(m_verticalMinimum / m_gridStep);
    const double last = std::floor(m_verticalMaximum / m_gridStep);
    for (double k = first; k <= last; ++k) {
        m_gridValues.push_back(k * m_gridStep);
    }

    std::vector<std::string> texts;
    if (usable >= labels.height) {
        texts = thresholdLabelTexts(m_gridValues, labels, labels.widthOf(kPlainRoom));
    }
    double widest = labels.widthOf(kNarrowestRoom);
    for (const std::string& text : texts) {
        widest = std::max(widest, labels.widthOf(text));
    }
    m_left = wholePixels(kOuterGap + widest + kVerticalLabelGap);
    const int marginRight =
        std::max(kMarginRight, wholePixels(labels.widthOf("12") / 2.0) - kDotRoom + 1);
    m_right = std::max(m_left + 1, m_width - marginRight);

    const double labelRight = static_cast<double>(m_left - kVerticalLabelGap);
    for (std::size_t i = 0; i < m_gridValues.size(); ++i) {
        const double y = toPixel(CodeChartModel::kHorizontalMinimum, m_gridValues[i]).y;
        m_horizontalGridLines.push_back(gridPixel(y));
        if (i < texts.size()) {
            m_verticalLabels.push_back({texts[i], labelRight, y, LabelAnchor::RightCentre});
        }
    }
}

// One line at each LED; the LED numbers under them, under every second or
// third line (from LED 1) where "12" and a gap do not fit between two lines.
void ChartGeometry::computeVerticalGrid(const LabelMetrics& labels) {
    const double labelTop = static_cast<double>(m_bottom + kHorizontalLabelGap);
    const double pixelStep = toPixel(CodeChartModel::kHorizontalMinimum + 1.0, 0.0).x -
                             toPixel(CodeChartModel::kHorizontalMinimum, 0.0).x;
    const double needed = labels.widthOf("12") + 2.0;
    int every = 1;
    while (every < 4 && every * pixelStep < needed) {
        ++every;
    }
    const bool labelled = every * pixelStep >= needed;
    int led = 0;
    for (double x = CodeChartModel::kHorizontalMinimum; x <= CodeChartModel::kHorizontalMaximum;
         ++x, ++led) {
        const double position = toPixel(x, 0.0).x;
        m_verticalGridLines.push_back(gridPixel(position));
        if (labelled && led % every == 0) {
            m_horizontalLabels.push_back(
                {chartLabelText(x), position, labelTop, LabelAnchor::TopCentre});
        }
    }
}

PixelPoint ChartGeometry::toPixel(double x, double y) const {
    const double roomX = dotRoom(plotWidth());
    const double roomY = dotRoom(plotHeight());
    const double width = plotWidth() - 2.0 * roomX;
    const double height = plotHeight() - 2.0 * roomY;
    const double horizontalSpan =
        CodeChartModel::kHorizontalMaximum - CodeChartModel::kHorizontalMinimum;
    const double verticalSpan = m_verticalMaximum - m_verticalMinimum;
    return {roundPixel(m_left + roomX +
                       (x - CodeChartModel::kHorizontalMinimum) * width / horizontalSpan),
            roundPixel(m_bottom - roomY - (y - m_verticalMinimum) * height / verticalSpan)};
}

double roundGridStep(double span, int divisions) {
    const double least = span / std::max(divisions, 1);
    if (!(least > 1.0)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= least) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

std::vector<double> chartPointValues(const std::vector<std::optional<int32_t>>& points) {
    std::vector<double> values;
    values.reserve(points.size());
    for (const std::optional<int32_t>& point : points) {
        values.push_back(point ? static_cast<double>(*point) : 0.0);
    }
    return values;
}

std::string chartLabelText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::nearbyint(value * scale) / scale;
    if (rounded == 0.0) {
        return "0";  // also for a value that rounds to minus zero
    }
    // Fixed notation never uses an exponent and "." regardless of the locale.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string shortLabelText(double value) {
    constexpr std::array<std::pair<int64_t, char>, 3> kUnits = {
        {{1'000'000'000, 'G'}, {1'000'000, 'M'}, {1'000, 'k'}}};
    const auto whole = static_cast<int64_t>(std::nearbyint(value));
    const int64_t magnitude = whole < 0 ? -whole : whole;
    for (const auto& [unit, suffix] : kUnits) {
        if (magnitude < unit) {
            continue;
        }
        // The digits of the remainder, as many as the unit has zeros, less
        // the trailing zeros: exact, with no rounding.
        std::string fraction = std::to_string(unit + magnitude % unit).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        return (whole < 0 ? "-" : "") + std::to_string(magnitude / unit) +
               (fraction.empty() ? "" : "." + fraction) + suffix;
    }
    return std::to_string(whole);
}

std::vector<std::string> thresholdLabelTexts(const std::vector<double>& values,
                                             const LabelMetrics& labels, double room) {
    std::vector<std::string> plain;
    std::vector<std::string> shortened;
    double widestPlain = 0.0;
    double widestShort = 0.0;
    for (const double value : values) {
        plain.push_back(chartLabelText(value, 0));
        shortened.push_back(shortLabelText(value));
        widestPlain = std::max(widestPlain, labels.widthOf(plain.back()));
        widestShort = std::max(widestShort, labels.widthOf(shortened.back()));
    }
    if (widestPlain <= room || widestPlain <= widestShort) {
        return plain;
    }
    return shortened;
}

}  // namespace korvix
