#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart.h"
#include "window_fixture.h"

namespace korvix {
namespace {

const QRgb kRed = qRgb(0xFF, 0x00, 0x00);
const QRgb kBlue = qRgb(0x00, 0x00, 0xFF);

// Points where only a warning frame can be seen (beside the boxes it lies under).
const QPoint kThresholdFrameSpots[] = {{19, 38}, {77, 337}, {19, 200}};
const QPoint kPeakFrameSpots[] = {{414, 352}, {472, 377}};

// The whole chart, in window coordinates.
const QRect kChartArea(10, 385, 270, 209);

int count(const QImage& image, const QRect& area, QRgb colour) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return found;
}

// The contrast ratio of two colours as the accessibility guidelines count it.
double contrast(const QColor& first, const QColor& second) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
               0.0722 * linear(colour.blue());
    };
    const double a = luminance(first.toRgb());
    const double b = luminance(second.toRgb());
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

// The window as painted: the red frames where and only when a value is out of
// range, the chart's red line and blue dots inside its plot area after a calculation.
class RenderingTest : public QObject {
    Q_OBJECT

private slots:
    // The window follows the desktop's colour scheme, the palette a platform
    // theme gives the application before the window opens: the classic light
    // colours under a light one, dark under a dark one (a plain dark palette and
    // qt6ct's "darker"). Every text stands out from its background by 4.5:1 and
    // every meaningful graphic (red frames, the chart's line and dots) by 3:1,
    // computed from what is painted; the schematic keeps its own face.
    void colourScheme_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << QApplication::palette() << false;
        QPalette plain(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            plain.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        }
        plain.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        QTest::newRow("dark") << plain << true;
        // qt6ct's "darker" colour scheme, role by role.
        QPalette darker;
        const std::pair<QPalette::ColorRole, QRgb> roles[] = {
            {QPalette::WindowText, 0xffffff},  {QPalette::Button, 0x424245},
            {QPalette::Light, 0x979797},       {QPalette::Midlight, 0x5e5c5b},
            {QPalette::Dark, 0x302f2e},        {QPalette::Mid, 0x4a4947},
            {QPalette::Text, 0xffffff},        {QPalette::BrightText, 0xffffff},
            {QPalette::ButtonText, 0xffffff},  {QPalette::Base, 0x3d3d3d},
            {QPalette::Window, 0x222020},      {QPalette::Shadow, 0xe7e4e0},
            {QPalette::Highlight, 0x12608a},   {QPalette::HighlightedText, 0xf9f9f9},
            {QPalette::ToolTipBase, 0x3f3f36}, {QPalette::ToolTipText, 0xffffff},
        };
        for (const auto& [role, colour] : roles) {
            darker.setColor(role, QColor(colour));
        }
        QTest::newRow("qt6ct darker") << darker << true;
    }
    void colourScheme() {
        QFETCH(QPalette, desktop);
        QFETCH(bool, dark);
        // The desktop's colours come back however the test ends.
        struct DesktopPalette {
            QPalette saved = QApplication::palette();
            ~DesktopPalette() { QApplication::setPalette(saved); }
        } system;
        QApplication::setPalette(desktop);
        WindowFixture f;
        f.window().runStartupCalculation();
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}9999");
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}0");
        const QImage image = f.layout()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor face = image.pixel(5, 380);
        QCOMPARE(face.lightness() < 100, dark);
        if (!dark) {
            QCOMPARE(face, QColor(0xF0, 0xF0, 0xF0));
        }

        const auto textOn = [](const QWidget* widget, QPalette::ColorRole text,
                               QPalette::ColorRole background) {
            return contrast(widget->palette().color(text), widget->palette().color(background));
        };
        const auto atLeast = [](double ratio, double least, const char* what) {
            QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1: %2").arg(what).arg(ratio)));
        };
        atLeast(textOn(f.layout(), QPalette::WindowText, QPalette::Window), 4.5, "labels");
        atLeast(textOn(f.box("ThresholdEdit1"), QPalette::Text, QPalette::Base), 4.5, "boxes");
        atLeast(textOn(f.sourceMemo(), QPalette::Text, QPalette::Base), 4.5, "memo");
        atLeast(textOn(f.button("SaveHexButton"), QPalette::ButtonText, QPalette::Button), 4.5,
                "buttons");
        atLeast(textOn(f.control("CodeChart"), QPalette::ButtonText, QPalette::Button), 4.5,
                "chart labels");
        QPalette tips = QToolTip::palette();
        atLeast(contrast(tips.color(QPalette::ToolTipText), tips.color(QPalette::ToolTipBase)), 4.5,
                "tooltips");
        const auto* note = f.window().findChild<QWidget*>(QStringLiteral("NoteLine"));
        atLeast(textOn(note, QPalette::WindowText, QPalette::Window), 4.5, "note");
        for (const QString& name : {QStringLiteral("ModeCombo"), QStringLiteral("FilterCombo")}) {
            QComboBox* combo = f.combo(name);
            atLeast(textOn(combo, QPalette::ButtonText, QPalette::Button), 4.5, "list");
            combo->showPopup();
            QTRY_VERIFY(combo->view()->isVisible());
            atLeast(textOn(combo->view(), QPalette::Text, QPalette::Base), 4.5, "open list");
            QCOMPARE(combo->view()->palette().color(QPalette::Base).lightness() < 100, dark);
            combo->hidePopup();
        }

        // The red frames on the window's face.
        for (const QPoint& spot : {kThresholdFrameSpots[0], kPeakFrameSpots[0]}) {
            atLeast(contrast(image.pixel(spot), face), 3.0, "red frame");
            QVERIFY(qRed(image.pixel(spot)) > 2 * qGreen(image.pixel(spot)));
        }
        // The chart's line (reddish) and dots (bluish), each its most frequent
        // colour, on the chart's face.
        const QRect chart = f.control("CodeChart")->geometry();
        const QColor chartFace = image.pixel(chart.topLeft() + QPoint(2, 2));
        const auto mostFrequent = [&](const auto& kind) {
            std::map<QRgb, int> seen;
            for (int y = chart.top(); y <= chart.bottom(); ++y) {
                for (int x = chart.left(); x <= chart.right(); ++x) {
                    if (kind(image.pixel(x, y))) {
                        ++seen[image.pixel(x, y)];
                    }
                }
            }
            const auto found = std::max_element(
                seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; });
            return found == seen.end() ? QColor() : QColor(found->first);
        };
        const QColor line = mostFrequent(
            [](QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; });
        const QColor dots = mostFrequent(
            [](QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30; });
        QVERIFY(line.isValid() && dots.isValid());
        atLeast(contrast(line, chartFace), 3.0, "chart line");
        atLeast(contrast(dots, chartFace), 3.0, "chart dots");
        // The schematic is its picture as it is: its LEDs on its own light face.
        auto* schematic = qobject_cast<QLabel*>(f.control("SchematicPicture"));
        QCOMPARE(schematic->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(KORVIX_RESOURCES "/bitmap0.png"))
                     .convertToFormat(QImage::Format_ARGB32));
        QVERIFY(f.watchdog().takeMessages().empty());
    }

    void framesAndChart() {
        WindowFixture f;
        const auto picture = [&] {
            return f.layout()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto framesShown = [&](const QImage& image, const auto& spots) {
            int red = 0;
            for (const QPoint& spot : spots) {
                red += image.pixel(spot) == kRed ? 1 : 0;
            }
            return red == static_cast<int>(std::size(spots)) ? 1 : (red == 0 ? 0 : -1);
        };

        QImage image = picture();
        QCOMPARE(framesShown(image, kThresholdFrameSpots), 0);
        QCOMPARE(framesShown(image, kPeakFrameSpots), 0);
        QCOMPARE(count(image, kChartArea, kRed), 0);
        QCOMPARE(count(image, kChartArea, kBlue), 0);

        f.window().runStartupCalculation();
        image = picture();
        QCOMPARE(framesShown(image, kThresholdFrameSpots), 0);
        QCOMPARE(framesShown(image, kPeakFrameSpots), 0);
        // The plot area inside its frame and the dots of LED 1 to 12, in window coordinates.
        const auto chartDrawing = [&] {
            const ChartGeometry chart = f.chart().chartGeometry();
            const QPoint corner = kChartArea.topLeft();
            std::vector<QPoint> dots;
            for (const PixelPoint& point : chart.points()) {
                dots.push_back(corner +
                               QPoint(static_cast<int>(point.x), static_cast<int>(point.y)));
            }
            return std::pair{QRect(corner + QPoint(chart.left() + 1, chart.top() + 1),
                                   corner + QPoint(chart.right() - 1, chart.bottom() - 1)),
                             dots};
        };
        auto [inside, dots] = chartDrawing();
        QVERIFY(count(image, inside, kRed) > 200);
        QVERIFY(count(image, inside, kBlue) > 12 * 10);
        QCOMPARE(count(image, kChartArea, kRed), count(image, inside, kRed));
        QCOMPARE(count(image, kChartArea, kBlue), count(image, inside, kBlue));
        // The thresholds rise from LED 1 to 12: LED 1 at the bottom left, LED
        // 12 at the top right, with room for their dots.
        QCOMPARE(dots.size(), std::size_t{12});
        QCOMPARE(dots.front(), inside.bottomLeft() + QPoint(4, -4));
        QCOMPARE(dots.back(), inside.topRight() + QPoint(-4, 4));
        for (const QPoint& dot : dots) {
            QCOMPARE(image.pixel(dot), kBlue);
        }

        // Typed falling from LED 1 to 12 (6000 down to 500), the line falls.
        for (int k = 1; k <= 12; ++k) {
            WindowFixture::type(f.box(QStringLiteral("ThresholdEdit%1").arg(k)),
                                QStringLiteral("{all}%1").arg(6500 - 500 * k));
        }
        image = picture();
        std::tie(inside, dots) = chartDrawing();
        QCOMPARE(dots.front(), inside.topLeft() + QPoint(4, 4));
        QCOMPARE(dots.back(), inside.bottomRight() + QPoint(-4, -4));
        for (const QPoint& dot : dots) {
            QCOMPARE(image.pixel(dot), kBlue);
        }
        QCOMPARE(count(image, kChartArea, kBlue), count(image, inside, kBlue));
        for (int k = 1; k <= 12; ++k) {
            WindowFixture::type(f.box(QStringLiteral("ThresholdEdit%1").arg(k)),
                                QStringLiteral("{all}%1").arg(500 * k));
        }

        WindowFixture::type(f.box("PeakTimeEdit"), "{all}9999");
        image = picture();
        QCOMPARE(framesShown(image, kThresholdFrameSpots), 0);
        QCOMPARE(framesShown(image, kPeakFrameSpots), 1);

        WindowFixture::type(f.box("ThresholdEdit1"), "{all}0");
        image = picture();
        QCOMPARE(framesShown(image, kThresholdFrameSpots), 1);
        QCOMPARE(framesShown(image, kPeakFrameSpots), 1);
        // The boxes stay over their frames.
        QCOMPARE(image.pixel(27, 50), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(image.pixel(422, 365), qRgb(0xFF, 0xFF, 0xFF));

        WindowFixture::type(f.box("ThresholdEdit1"), "{all}500");
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}500");
        image = picture();
        QCOMPARE(framesShown(image, kThresholdFrameSpots), 0);
        QCOMPARE(framesShown(image, kPeakFrameSpots), 0);
        QVERIFY(f.watchdog().takeMessages().empty());
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::RenderingTest>(argc, argv);
}

#include "rendering_test.moc"
