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

    // Equal thresholds 1 and 12 give the range no height: it then starts at
    // the lowest point, so that the points lie on the bottom edge (or within
    // the range, where the thresholds between them differ) instead of off the
    // plot area when their codes stand for a value a little above the thresholds.
    if (!values.empty() && m_verticalMaximum == m_verticalMinimum) {
        m_verticalMinimum = *std::min_element(values.begin(), values.end());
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
        if (!texts.texts[i].empty()) {
            m_verticalLabels.push_back(
                {texts.texts[i], labelRight, positions[i], LabelAnchor::RightCentre});
        }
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
    std::size_t unit;  // 0 plain numbers, 1 thousands, 2 millions, 3 milliards
};

constexpr std::array<double, 4> kUnitValues = {1.0, 1e3, 1e6, 1e9};
constexpr std::array<const char*, 4> kUnitSuffixes = {"", "k", "M", "G"};

// From the most exact form to the shortest. A short form is unmistakable: its
// suffix says that the number is counted in thousands, millions or milliards.
constexpr std::array<LabelForm, 9> kLabelForms = {{
    {2, 0},
    {1, 0},
    {0, 0},
    {1, 1},
    {0, 1},
    {1, 2},
    {0, 2},
    {1, 3},
    {0, 3},
}};

std::string labelInForm(double value, const LabelForm& form) {
    if (form.unit == 0) {
        return chartLabelText(value, form.decimals);
    }
    if (value == 0.0) {
        return "0";
    }
    // A value below a thousand of the unit that its rounding carries to a
    // thousand is written in the next unit: 999999 reads "1M", never "1000k".
    std::size_t unit = form.unit;
    const double scale = std::pow(10.0, form.decimals);
    while (unit + 1 < kUnitValues.size() && std::fabs(value / kUnitValues[unit]) < 1000.0 &&
           std::fabs(std::nearbyint(value / kUnitValues[unit] * scale) / scale) >= 1000.0) {
        ++unit;
    }
    return chartLabelText(value / kUnitValues[unit], form.decimals) + kUnitSuffixes[unit];
}

// The labels of every `every`-th grid line from the bottom in one form; the
// other lines get an empty text.
LabelTexts labelsInForm(const std::vector<double>& values, std::size_t every, const LabelForm& form,
                        const LabelWidth& labelWidth, double room) {
    LabelTexts texts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % every != 0) {
            texts.texts.emplace_back();
            continue;
        }
        const double value = values[i];
        // In a short form a value below its unit is written whole where that fits
        // ("500" rather than "0.5k").
        std::string whole = chartLabelText(value, 0);
        const bool wholeFits = !labelWidth || labelWidth(whole) <= room;
        texts.texts.push_back(form.unit != 0 && std::fabs(value) < kUnitValues[form.unit] &&
                                      wholeFits
                                  ? std::move(whole)
                                  : labelInForm(value, form));
        if (labelWidth && labelWidth(texts.texts.back()) > room) {
            texts.fit = false;
        }
    }
    return texts;
}

// Whether two labels read alike: then at least one of them names a value that
// is not at its grid line.
bool repeatsAText(std::vector<std::string> texts) {
    std::erase(texts, std::string());
    std::sort(texts.begin(), texts.end());
    return std::adjacent_find(texts.begin(), texts.end()) != texts.end();
}

}  // namespace

// Every grid line gets a label where some form fits them all and tells them
// apart; else every second line, every third, and so on (equal thresholds 1
// and 12 leave a range of 1, whose eleven steps need two decimals, too wide
// for the room: every second line then reads apart with one).
LabelTexts fittingLabelTexts(const std::vector<double>& values, const LabelWidth& labelWidth,
                             double room) {
    for (std::size_t every = 1; every <= values.size(); ++every) {
        for (const LabelForm& form : kLabelForms) {
            LabelTexts texts = labelsInForm(values, every, form, labelWidth, room);
            if (texts.fit && !repeatsAText(texts.texts)) {
                return texts;
            }
        }
    }
    // Nothing fits the room: the shortest form, the bottom line alone if the
    // labels of all lines would repeat a text.
    LabelTexts texts = labelsInForm(values, 1, kLabelForms.back(), labelWidth, room);
    if (repeatsAText(texts.texts)) {
        texts = labelsInForm(values, std::max<std::size_t>(values.size(), 1), kLabelForms.back(),
                             labelWidth, room);
    }
    texts.fit = false;
    return texts;
}

}  // namespace korvix
