#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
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
const QRect kChartArea(10, 385, 270, 240);

int count(const QImage& image, const QRect& area, QRgb colour) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return found;
}

}  // namespace

// The window as painted: the red frames where and only when a value is out of
// range, the chart's red line and blue dots inside its plot area after a calculation.
class RenderingTest : public QObject {
    Q_OBJECT

private slots:
    // Under a dark system colour scheme the window keeps its own colours: black
    // text on the light button face, the source memo white with black text, the
    // chart's black labels and frame on the light face.
    void darkSystemColours() {
        // The system colours come back however the test ends.
        struct SystemPalette {
            QPalette saved = QApplication::palette();
            ~SystemPalette() { QApplication::setPalette(saved); }
        } system;
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(dark);
        {
            WindowFixture f;
            f.window().runStartupCalculation();
            const QImage image = f.layout()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb face = qRgb(0xF0, 0xF0, 0xF0);
            const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
            // The window's face, the memo's background and the chart's margin.
            QCOMPARE(image.pixel(5, 380), face);
            QCOMPARE(image.pixel(517, 627), white);
            QCOMPARE(image.pixel(12, 387), face);
            // Dark text in the memo, in a label, and among the chart's labels.
            const auto darkPixels = [&](const QRect& area) {
                int found = 0;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        found += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
                    }
                }
                return found;
            };
            QVERIFY(darkPixels(QRect(320, 425, 190, 40)) > 50);
            QVERIFY(darkPixels(QRect(7, 357, 60, 15)) > 20);
            QVERIFY(darkPixels(QRect(10, 390, 26, 230)) > 50);
            // The two lists and their open lists stay as light as the boxes.
            for (const QString& name :
                 {QStringLiteral("ModeCombo"), QStringLiteral("FilterCombo")}) {
                QComboBox* combo = f.combo(name);
                const QPoint inside = combo->geometry().topLeft() + QPoint(3, 3);
                QVERIFY2(qGray(image.pixel(inside)) > 200, qPrintable(name));
                combo->showPopup();
                QAbstractItemView* list = combo->view();
                QTRY_VERIFY(list->isVisible());
                const QImage open =
                    list->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                int light = 0;
                for (int y = 0; y < open.height(); ++y) {
                    for (int x = 0; x < open.width(); ++x) {
                        light += qGray(open.pixel(x, y)) > 200 ? 1 : 0;
                    }
                }
                QVERIFY2(light > open.width() * open.height() / 2, qPrintable(name));
                QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::black));
                combo->hidePopup();
            }
        }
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
