#include "chart/chart_geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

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

}  // namespace

ChartGeometry::ChartGeometry(const CodeChartModel& model, int width, int height,
                             const LabelWidth& labelWidth)
    : m_width(width), m_height(height) {
    computeRanges(model);
    computeVerticalGrid();
    computeHorizontalGrid(labelWidth);
    m_points.reserve(model.pointValues.size());
    for (std::size_t i = 0; i < model.pointValues.size(); ++i) {
        m_points.push_back(toPixel(static_cast<double>(i), model.pointValues[i]));
    }
}

void ChartGeometry::computeRanges(const CodeChartModel& model) {
    m_verticalMinimum = model.verticalMinimum;
    m_verticalMaximum = model.verticalMaximum;
    // A bound of 0.0 follows the points; with no points at all it stays 0.0.
    const std::vector<double>& values = model.pointValues;
    if (!values.empty() && m_verticalMinimum == 0.0) {
        m_verticalMinimum = *std::min_element(values.begin(), values.end());
    }
    if (!values.empty() && m_verticalMaximum == 0.0) {
        m_verticalMaximum = *std::max_element(values.begin(), values.end());
    }

    m_horizontalMinimum = CodeChartModel::kHorizontalMinimum;
    m_horizontalSpan = CodeChartModel::kHorizontalMaximum - CodeChartModel::kHorizontalMinimum;
    m_verticalSpan = m_verticalMaximum - m_verticalMinimum;
    if (m_verticalSpan == 0.0) {
        m_verticalSpan = 1.0;
    }
}

// One vertical line every eleventh of the plot width, the first one division
// right of the left edge; the LED numbers go under the left edge and every line
// when there are more than 10 pixels between lines.
void ChartGeometry::computeVerticalGrid() {
    const double valueStep = m_horizontalSpan / kGridDivisions;
    const double pixelStep = std::max(static_cast<double>(plotWidth()) / kGridDivisions, 1.0);
    const bool labelled = pixelStep > 10.0;
    const double labelTop = static_cast<double>(bottom() + 1);

    double value = m_horizontalMinimum;
    if (labelled) {
        m_horizontalLabels.push_back({chartLabelText(value), static_cast<double>(left() - 2),
                                      labelTop, LabelAnchor::TopLeft});
    }
    for (double x = left() + pixelStep; x < right() + 1; x += pixelStep) {
        m_verticalGridLines.push_back(gridPixel(x));
        value += valueStep;
        if (labelled) {
            m_horizontalLabels.push_back(
                {chartLabelText(value), x, labelTop, LabelAnchor::TopCentre});
        }
    }
}

// From the bottom edge upwards, one step every eleventh of the plot height; no
// line where the value is still the minimum (the frame's bottom edge is there),
// and threshold labels when there are more than 12 pixels between lines.
void ChartGeometry::computeHorizontalGrid(const LabelWidth& labelWidth) {
    const double valueStep = m_verticalSpan / kGridDivisions;
    const double pixelStep = std::max(static_cast<double>(plotHeight()) / kGridDivisions, 1.0);
    const bool labelled = pixelStep > 12.0;
    const double labelRight = static_cast<double>(left() - kVerticalLabelGap);

    std::vector<double> values;
    std::vector<double> positions;
    double value = m_verticalMinimum;
    for (double y = bottom(); y > top() - 1; y -= pixelStep) {
        if (value != m_verticalMinimum) {
            m_horizontalGridLines.push_back(gridPixel(y));
        }
        values.push_back(value);
        positions.push_back(y);
        value += valueStep;
    }
    if (!labelled) {
        return;
    }
    const LabelTexts texts = fittingLabelTexts(values, labelWidth, labelRight);
    m_verticalLabelsFit = texts.fit;
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_verticalLabels.push_back(
            {texts.texts[i], labelRight, positions[i], LabelAnchor::RightCentre});
    }
}

PixelPoint ChartGeometry::toPixel(double x, double y) const {
    const double width = plotWidth();
    const double height = plotHeight();
    return {roundPixel((x - m_horizontalMinimum) * width / m_horizontalSpan) + left(),
            roundPixel(height - (y - m_verticalMinimum) * height / m_verticalSpan) + top()};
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

namespace {

// One way of writing the threshold labels.
struct LabelForm {
    int decimals;
    double unit;         // 1 for plain numbers, else the value of the suffix
    const char* suffix;  // "k" thousands, "M" millions, "G" milliards
};

// From the most exact form to the shortest. A short form is unmistakable: its
// suffix says that the number is counted in thousands, millions or milliards.
constexpr std::array<LabelForm, 9> kLabelForms = {{
    {2, 1.0, ""},
    {1, 1.0, ""},
    {0, 1.0, ""},
    {1, 1e3, "k"},
    {0, 1e3, "k"},
    {1, 1e6, "M"},
    {0, 1e6, "M"},
    {1, 1e9, "G"},
    {0, 1e9, "G"},
}};

std::string labelInForm(double value, const LabelForm& form) {
    if (form.unit == 1.0) {
        return chartLabelText(value, form.decimals);
    }
    return chartLabelText(value / form.unit, form.decimals) + (value == 0.0 ? "" : form.suffix);
}

}  // namespace

LabelTexts fittingLabelTexts(const std::vector<double>& values, const LabelWidth& labelWidth,
                             double room) {
    LabelTexts texts;
    for (const LabelForm& form : kLabelForms) {
        texts.texts.clear();
        texts.fit = true;
        for (const double value : values) {
            // In a short form a value below its unit is written whole where that fits
            // ("500" rather than "0.5k").
            std::string whole = chartLabelText(value, 0);
            const bool wholeFits = !labelWidth || labelWidth(whole) <= room;
            texts.texts.push_back(form.unit != 1.0 && std::fabs(value) < form.unit && wholeFits
                                      ? std::move(whole)
                                      : labelInForm(value, form));
            if (labelWidth && labelWidth(texts.texts.back()) > room) {
                texts.fit = false;
            }
        }
        if (texts.fit) {
            break;
        }
    }
    return texts;
}

}  // namespace korvix
