// The LED bar preview as the user drives it: the value typed, the slider's and
// the box's keys, the bar and its line following a threshold typed, the sweep
// and what stops it, and what a screen reader gets.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "window_fixture.h"

namespace korvix {

class PreviewTest : public WindowTest {
    Q_OBJECT

    QSlider* slider() const { return m_fixture->window().findChild<QSlider*>("PreviewSlider"); }
    QLineEdit* valueBox() const { return m_fixture->box("PreviewEdit"); }
    QString line() const { return m_fixture->window().findChild<QLabel*>("PreviewLine")->text(); }

    // How bright LED k is drawn at its centre (0 to 255).
    int brightness(int led) const {
        QWidget* bar = m_fixture->control("LedBar");
        const QImage image = bar->grab().toImage();
        const qreal cell = static_cast<qreal>(image.width()) / 12;
        const QPoint centre(static_cast<int>(cell * (led - 0.5)), image.height() / 2);
        return image.pixelColor(centre).lightness();
    }

    void typeValue(const QString& text) {
        valueBox()->setFocus();
        WindowFixture::type(valueBox(), "{all}" + text);
    }

private slots:
    // The bar follows a value typed and a threshold typed, in the same
    // keystroke; the code 14 of 6000 rpm switches at 5859.
    void barFollowsValueAndThresholds() {
        QCOMPARE(slider()->value(), 0);
        QCOMPARE(line(), QStringLiteral("0 об/мин (1,0 имп): не горит ни один из 12"));
        QVERIFY(brightness(1) < 60);

        // The words agree with their numbers.
        typeValue("501");
        QCOMPARE(line(), QStringLiteral("501 об/мин (1,0 имп): горит 1 из 12: 1 зелёный"));
        typeValue("1002");
        QCOMPARE(line(), QStringLiteral("1002 об/мин (1,0 имп): горят 2 из 12: 2 зелёных"));
        typeValue("5858");
        QCOMPARE(slider()->value(), 5858);
        QCOMPARE(line(), QStringLiteral("5858 об/мин (1,0 имп): горят 11 из 12: 4 зелёных, "
                                        "4 жёлтых, 3 красных"));
        QVERIFY(brightness(11) > 100);
        QVERIFY(brightness(12) < 60);
        typeValue("5900");
        QCOMPARE(line(), QStringLiteral("5900 об/мин (1,0 имп): горят 12 из 12"));
        QVERIFY(brightness(12) > 100);

        // LED 12 at 7000 rpm switches at 6893: dark at 5900 after one key.
        QLineEdit* threshold = m_fixture->box("ThresholdEdit12");
        threshold->setFocus();
        WindowFixture::type(threshold, "{all}7000");
        QCOMPARE(line(), QStringLiteral("5900 об/мин (1,0 имп): горят 11 из 12: 4 зелёных, "
                                        "4 жёлтых, 3 красных"));
        QVERIFY(brightness(12) < 60);
        // LED 3 emptied: not guessed, named in the line.
        QLineEdit* third = m_fixture->box("ThresholdEdit3");
        third->setFocus();
        WindowFixture::type(third, "{all}{bs}");
        QVERIFY2(line().endsWith(QStringLiteral("; порог не используется: Светодиод 3")),
                 qPrintable(line()));
        // A value above the slider's end (a tenth above 6893) is held there.
        typeValue("9000");
        QCOMPARE(slider()->value(), 6893 + 690);
        QCOMPARE(slider()->maximum(), 6893 + 690);
        QCOMPARE(valueBox()->text(), QStringLiteral("7583"));
        // An emptied box changes nothing, and shows the value in use once it is left.
        typeValue("{bs}");
        QCOMPARE(slider()->value(), 7583);
        QTest::keyClick(valueBox(), Qt::Key_Tab);
        QCOMPARE(valueBox()->text(), QStringLiteral("7583"));
    }

    // Arrows change the value by one unit, Page Up and Page Down go to the next
    // and the previous switching point (501, 1002, … 5580, 5859 rpm), past the
    // last to the slider's end (6445) and below the first to 0; Up and Down do
    // in the box what they do on the slider.
    void keys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        const auto row = [](const char* name, const char* control, const char* from, Qt::Key key,
                            int value) {
            QTest::newRow(name) << QString::fromLatin1(control) << QString::fromLatin1(from)
                                << static_cast<int>(key) << value;
        };
        row("slider right", "PreviewSlider", "100", Qt::Key_Right, 101);
        row("slider up", "PreviewSlider", "100", Qt::Key_Up, 101);
        row("slider left", "PreviewSlider", "100", Qt::Key_Left, 99);
        row("slider page up from 0", "PreviewSlider", "0", Qt::Key_PageUp, 501);
        row("slider page up from a point", "PreviewSlider", "501", Qt::Key_PageUp, 1002);
        row("slider page up past the last", "PreviewSlider", "5859", Qt::Key_PageUp, 6445);
        row("slider page down to the point below", "PreviewSlider", "1001", Qt::Key_PageDown, 501);
        row("slider page down from a point", "PreviewSlider", "1002", Qt::Key_PageDown, 501);
        row("slider page down below the first", "PreviewSlider", "300", Qt::Key_PageDown, 0);
        row("box up", "PreviewEdit", "100", Qt::Key_Up, 101);
        row("box down", "PreviewEdit", "100", Qt::Key_Down, 99);
        row("box down at 0", "PreviewEdit", "0", Qt::Key_Down, 0);
        row("box page up", "PreviewEdit", "5600", Qt::Key_PageUp, 5859);
        row("box page down", "PreviewEdit", "5900", Qt::Key_PageDown, 5859);
    }

    void keys() {
        QFETCH(QString, control);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, value);
        typeValue(from);
        QWidget* target = m_fixture->control(control);
        target->setFocus();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCOMPARE(slider()->value(), value);
        QCOMPARE(valueBox()->text(), QString::number(value));
        QVERIFY2(line().startsWith(QString::number(value) + QStringLiteral(" об/мин")),
                 qPrintable(line()));
    }

    // The sweep runs from 0 to the top and back in about four seconds.
    void sweepGoesToTheTopAndBack() {
        QTest::mouseClick(m_fixture->control("SweepButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(slider()->value(), slider()->maximum(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(slider()->value(), 0, 3000);
        QCOMPARE(line(), QStringLiteral("0 об/мин (1,0 имп): не горит ни один из 12"));
    }

    // A key anywhere in the window, or a click on any control, stops the sweep
    // where it is; a click on the sweep's own button stops it and does not
    // start it again.
    void sweepStops_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("key in a threshold") << "key";
        QTest::newRow("click on the bar") << "click";
        QTest::newRow("click on the sweep button") << "button";
    }

    void sweepStops() {
        QFETCH(QString, how);
        m_fixture->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window()));
        QWidget* button = m_fixture->control("SweepButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(slider()->value() > 200);
        if (how == "key") {
            QTest::keyClick(m_fixture->box("ThresholdEdit1"), Qt::Key_Shift);
        } else if (how == "click") {
            QTest::mouseClick(m_fixture->control("LedBar"), Qt::LeftButton);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        const int stopped = slider()->value();
        QTest::qWait(300);
        QCOMPARE(slider()->value(), stopped);
        QVERIFY(stopped > 0);
        QCOMPARE(valueBox()->text(), QString::number(stopped));
    }

    // A screen reader finds the slider, the box and the sweep by their names
    // in the window's language, and reads the line as the slider's description.
    void namedAndDescribed() {
        QCOMPARE(slider()->accessibleName(), QStringLiteral("Предпросмотр шкалы"));
        QCOMPARE(valueBox()->accessibleName(), QStringLiteral("Значение для предпросмотра"));
        QCOMPARE(m_fixture->control("SweepButton")->accessibleName(), QStringLiteral("Прогон"));
        typeValue("5800");
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(slider());
        QCOMPARE(reader->text(QAccessible::Description), line());
        QVERIFY(line().startsWith(QStringLiteral("5800 об/мин (1,0 имп): горят 11 из 12")));
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::PreviewTest>(argc, argv);
}

#include "preview_test.moc"
