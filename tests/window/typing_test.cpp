#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "chart/code_chart.h"
#include "model/calculator.h"
#include "window_fixture.h"

namespace korvix {

// Gives a tooltip the text colour of the system's theme when it polishes it,
// as Windows' own style does (grey on white under some themes).
class ThemedTipStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (widget->inherits("QTipLabel")) {
            QPalette theme;
            theme.setColor(QPalette::All, QPalette::ToolTipText, QColor(166, 166, 166));
            widget->setPalette(theme);
        }
    }
};

// The input boxes and lists as the user works them, after the first calculation.
class TypingTest : public WindowTest {
    Q_OBJECT

protected:
    // The window after its first calculation, its codes those of the default inputs.
    void prepare(WindowFixture& fixture) override {
        WindowTest::prepare(fixture);
        QCOMPARE(fixture.box("CodeEdit12")->text(), QStringLiteral("14"));
    }

private slots:
    // What a box shows after the keys, where its caret stands, and whether the
    // outputs were recalculated (then CodeEdit1 shows code1).
    void typedKeys_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("recalculates");
        QTest::addColumn<QString>("code1");
        const QString t = QStringLiteral("ThresholdEdit1");
        QTest::newRow("digit appended") << t << "{end}0"
                                        << "5000" << 4 << true << "17";
        // A refused key changes nothing, the caret included.
        QTest::newRow("letter refused") << t << "{end}a"
                                        << "500" << 3 << false << "";
        QTest::newRow("letter after a digit") << t << "{end}1a"
                                              << "5001" << 4 << true << "17";
        QTest::newRow("letter in the middle") << t << "{end}1{home}{right}z"
                                              << "5001" << 1 << true << "17";
        // An emptied box stays empty: nothing is put under the caret.
        QTest::newRow("emptied") << t << "{all}{bs}"
                                 << "" << 0 << false << "";
        QTest::newRow("digit after emptying") << t << "{all}{bs}7"
                                              << "7" << 1 << true << "4165";
        QTest::newRow("number after emptying") << t << "{all}{bs}1500"
                                               << "1500" << 4 << true << "4E";
        QTest::newRow("minus under way") << t << "{all}-"
                                         << "-" << 1 << false << "";
        QTest::newRow("plus under way") << t << "{all}+"
                                        << "+" << 1 << false << "";
        QTest::newRow("dollar under way") << t << "{all}$"
                                          << "$" << 1 << false << "";
        QTest::newRow("0x under way") << t << "{all}0x"
                                      << "0x" << 2 << false << "";
        QTest::newRow("$ hexadecimal in capitals") << t << "{all}$1F4"
                                                   << "$1F4" << 4 << true << "EA";
        QTest::newRow("0x hexadecimal in small letters") << t << "{all}0x1f4"
                                                         << "0x1f4" << 5 << true << "EA";
        QTest::newRow("0X hexadecimal") << t << "{all}0X1F4"
                                        << "0X1F4" << 5 << true << "EA";
        QTest::newRow("g is no hexadecimal digit") << t << "{all}$1g"
                                                   << "$1" << 2 << true << "1C9C4";
        QTest::newRow("plus sign") << t << "{all}+750"
                                   << "+750" << 4 << true << "9C";
        QTest::newRow("blank refused") << t << "{all}75 "
                                       << "75" << 2 << true << "61A";
        QTest::newRow("minus after digits refused") << t << "{end}-"
                                                    << "500" << 3 << false << "";
        QTest::newRow("undo") << t << "{end}0{undo}"
                              << "500" << 3 << true << "EA";
        QTest::newRow("peak time: letter") << "PeakTimeEdit"
                                           << "{end}a"
                                           << "500" << 3 << false << "";
        QTest::newRow("peak time: emptied") << "PeakTimeEdit"
                                            << "{all}{del}"
                                            << "" << 0 << false << "";
        QTest::newRow("peak time: emptied and typed") << "PeakTimeEdit"
                                                      << "{all}{del}600"
                                                      << "600" << 3 << true << "EA";
    }
    void typedKeys() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, recalculates);
        QFETCH(QString, code1);
        // A marker that only a recalculation overwrites.
        m_fixture->box("CodeEdit1")->setText(QStringLiteral("stale"));

        QLineEdit* edit = m_fixture->box(box);
        WindowFixture::type(edit, keys);

        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->cursorPosition(), caret);
        QCOMPARE(m_fixture->box("CodeEdit1")->text(),
                 recalculates ? code1 : QStringLiteral("stale"));
    }

    // A refused key or paste changes nothing: the selection stays for the
    // next key to replace.
    void refusedEditKeepsTheSelection_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("letter") << "{all}x";
        QTest::newRow("blank") << "{all} ";
        QTest::newRow("letters pasted") << "{all}{paste}";
    }
    void refusedEditKeepsTheSelection() {
        QFETCH(QString, keys);
        QApplication::clipboard()->setText(QStringLiteral("x4000"));
        QLineEdit* edit = m_fixture->box("ThresholdEdit3");
        WindowFixture::type(edit, keys);
        QCOMPARE(edit->text(), QStringLiteral("1500"));
        QCOMPARE(edit->selectedText(), QStringLiteral("1500"));
        WindowFixture::type(edit, "4000");
        QCOMPARE(edit->text(), QStringLiteral("4000"));
        QCOMPARE(m_fixture->box("CodeEdit3")->text(), QStringLiteral("1D"));
    }

    // An emptied box stays empty while the user types, and is refused as a
    // typed 0 is: its frame shows, its tooltip names the LED or the time and
    // what stays in use, the outputs stay; a number typed in takes it back.
    void emptiedBoxIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("saying");
        QTest::addColumn<QString>("typed");
        QTest::newRow("threshold")
            << "ThresholdEdit3"
            << "ThresholdWarningFrame"
            << QStringList{"Светодиод 3", "порог не введён", "прежний код $4E"} << "1500";
        QTest::newRow("peak time")
            << "PeakTimeEdit"
            << "PeakWarningFrame" << QStringList{"Время не введено", "прежний байт $2A", "504 мсек"}
            << "500";
    }
    void emptiedBoxIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, frame);
        QFETCH(QStringList, saying);
        QFETCH(QString, typed);
        WindowFixture& f = *m_fixture;
        QLineEdit* edit = f.box(box);
        WindowFixture::type(edit, "{all}{bs}");
        QCOMPARE(edit->text(), QString());
        QVERIFY(f.control(frame)->isVisible());
        const QString tip = QString(edit->toolTip()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& part : saying) {
            QVERIFY2(tip.contains(part), qPrintable(tip));
        }
        QCOMPARE(f.box("EepromLineEdit")->text(), kDefaultEepromLine);

        WindowFixture::type(edit, typed);
        QCOMPARE(edit->text(), typed);
        QVERIFY(!f.control(frame)->isVisible());
        QVERIFY(edit->toolTip().isEmpty());
        QCOMPARE(f.box("EepromLineEdit")->text(), kDefaultEepromLine);
    }

    // Every keystroke that leaves an integer recalculates; a code above 250 (not
    // 250 itself) shows the threshold frame until the codes fit again.
    void thresholdTypedDigitByDigit() {
        QLineEdit* edit = m_fixture->box("ThresholdEdit1");
        QWidget* frame = m_fixture->control("ThresholdWarningFrame");
        const struct {
            const char* keys;
            const char* code1;
            bool frameShown;
        } steps[] = {{"{all}467", "FB", true},
                     {"{all}469", "FA", false},
                     {"{all}7", "4165", true},
                     {"5", "61A", true},
                     {"0", "9C", false}};
        for (const auto& step : steps) {
            WindowFixture::type(edit, step.keys);
            QCOMPARE(m_fixture->box("CodeEdit1")->text(), QString::fromLatin1(step.code1));
            QVERIFY(m_fixture->box("EepromLineEdit")->text().startsWith(step.code1));
            QVERIFY(m_fixture->sourceMemo()->toPlainText().startsWith(
                QStringLiteral("$%1,_   ; %2 y.e.").arg(step.code1, edit->text())));
            QCOMPARE(frame->isVisible(), step.frameShown);
        }
        QCOMPARE(m_fixture->chartPoints().front(), 751.0);
        QCOMPARE(m_fixture->chart().chartGeometry().verticalMinimum(), 751.0);
    }

    // A threshold of 0, an emptied box or a "-" is shown by its frame and
    // tooltip whatever meets it: a threshold change, a choice in a list, the
    // peak time typed. No message box comes up, every key reaches the box, and
    // the outputs stay until the threshold is typed again.
    void refusedThresholdMetByEveryInput_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("note");
        QTest::newRow("0 typed") << "{all}0"
                                 << "порог 0 меньше 1";
        QTest::newRow("box emptied") << "{all}{bs}"
                                     << "порог не введён";
        QTest::newRow("minus") << "{all}-"
                               << "порог не введён";
    }
    void refusedThresholdMetByEveryInput() {
        QFETCH(QString, keys);
        QFETCH(QString, note);
        WindowFixture& f = *m_fixture;
        QWidget* frame = f.control("ThresholdWarningFrame");
        const auto refusedAndKept = [&](const char* after) {
            QVERIFY2(frame->isVisible(), after);
            QVERIFY2(f.box("ThresholdEdit3")->toolTip().contains(note), after);
            QVERIFY2(f.box("ThresholdEdit3")->toolTip().contains(QStringLiteral("$4E")), after);
            QCOMPARE(f.box("CodeEdit1")->text(), kDefaultCodes[0]);
            QCOMPARE(f.box("EepromLineEdit")->text(), kDefaultEepromLine);
            QCOMPARE(f.chartPoints(), kDefaultChartPoints);
            QCOMPARE(f.watchdog().messageCount(), std::size_t{0});
        };
        WindowFixture::type(f.box("ThresholdEdit3"), keys);
        refusedAndKept("threshold 3");
        WindowFixture::type(f.box("ThresholdEdit2"), "{end}1");
        refusedAndKept("threshold 2");
        QTest::keyClick(f.combo("ModeCombo"), Qt::Key_Down);
        QCOMPARE(f.combo("ModeCombo")->currentIndex(), 1);
        refusedAndKept("mode");
        QTest::keyClick(f.combo("FilterCombo"), Qt::Key_Down);
        refusedAndKept("filter");
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}800");
        QCOMPARE(f.box("PeakTimeEdit")->text(), QStringLiteral("800"));
        refusedAndKept("peak time");

        // Typed again, the threshold calculates with every choice made meanwhile:
        // 1,5 pulses, 24 msec, 800 ms (byte 43).
        WindowFixture::type(f.box("ThresholdEdit3"), "{all}1500");
        QVERIFY(!frame->isVisible());
        QVERIFY(f.box("ThresholdEdit3")->toolTip().isEmpty());
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("9C"));
        QVERIFY(f.box("EepromLineEdit")->text().endsWith(QStringLiteral("02  43")));
    }

    // 3066 ms is 255.5 units, rounded to 256: refused, frame shown, the last
    // accepted peak code stays; 3060 ms gives FF.
    void peakTimeOutOfRangeAndBack() {
        WindowFixture& f = *m_fixture;
        QLineEdit* edit = f.box("PeakTimeEdit");
        QWidget* frame = f.control("PeakWarningFrame");
        WindowFixture::type(edit, "{all}3066");
        QVERIFY(frame->isVisible());
        // 306 ms, the last accepted time, is 25.5 units: 26 = 1A.
        QVERIFY(f.box("EepromLineEdit")->text().endsWith("01  1A"));
        WindowFixture::type(edit, "{bs}");
        QVERIFY(!frame->isVisible());
        WindowFixture::type(edit, "0");
        QCOMPARE(edit->text(), QStringLiteral("3060"));
        QVERIFY(!frame->isVisible());
        QVERIFY(f.box("EepromLineEdit")->text().endsWith("01  FF"));
        QCOMPARE(f.sourceMemo()->toPlainText(),
                 defaultSourceLines("$00,$00,$00,$01,$FF").join('\n'));
        QCOMPARE(f.window().calculator().shown().hexBlock.at(3),
                 std::string(":10422000FF00FF00FF00FF00FF00FF00FF00FF0096"));
    }

    // A choice in a list made with the keyboard recalculates.
    void listChoices_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("downPresses");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("settingsInLine");
        QTest::newRow("mode 1,5 pulses") << "ModeCombo" << 1 << "9C"
                                         << "01  2A";
        QTest::newRow("filter 24 msec") << "FilterCombo" << 1 << "EA"
                                        << "02  2A";
        QTest::newRow("filter 1.5 sec") << "FilterCombo" << 7 << "EA"
                                        << "80  2A";
    }
    void listChoices() {
        QFETCH(QString, list);
        QFETCH(int, downPresses);
        QFETCH(QString, code1);
        QFETCH(QString, settingsInLine);
        m_fixture->box("CodeEdit1")->setText(QStringLiteral("stale"));
        for (int i = 0; i < downPresses; ++i) {
            QTest::keyClick(m_fixture->combo(list), Qt::Key_Down);
        }
        QCOMPARE(m_fixture->combo(list)->currentIndex(), downPresses);
        QCOMPARE(m_fixture->box("CodeEdit1")->text(), code1);
        QVERIFY(m_fixture->box("EepromLineEdit")->text().endsWith(settingsInLine));
    }

    // The wheel changes a list only once the user has given it the focus (a
    // click or Tab); over a list without it, and over the memo, the page scrolls
    // and nothing is recalculated.
    void wheelOverControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("mode list") << "ModeCombo" << false << 0 << true;
        QTest::newRow("filter list") << "FilterCombo" << false << 0 << true;
        QTest::newRow("memo") << "SourceMemo" << false << -1 << true;
        QTest::newRow("mode list with the focus") << "ModeCombo" << true << 2 << false;
        QTest::newRow("filter list with the focus") << "FilterCombo" << true << 2 << false;
    }
    void wheelOverControls() {
        QFETCH(QString, control);
        QFETCH(bool, focused);
        QFETCH(int, index);
        QFETCH(bool, scrolls);
        WindowFixture& f = *m_fixture;
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        f.box("ThresholdEdit1")->setFocus(Qt::TabFocusReason);
        if (focused) {
            f.control(control)->setFocus(Qt::TabFocusReason);
        }
        // A screen lower than the window: its layout scrolls.
        f.window().setFixedSize(f.window().width(), 400);
        QScrollBar* page = f.window().findChild<QScrollArea*>()->verticalScrollBar();
        // The scroll bars follow the window's size once the events are handled.
        QCoreApplication::processEvents();
        QVERIFY(page->maximum() > 0);
        QCOMPARE(page->value(), 0);
        // Two notches down, delivered as the system delivers them: to the
        // widget under the pointer, and on to its parents while none takes them.
        for (int notch = 0; notch < 2; ++notch) {
            QWidget* target = f.control(control);
            const QPoint centre = target->rect().center();
            QWidget* under = target->childAt(centre) != nullptr ? target->childAt(centre) : target;
            const QPoint at = under->mapFrom(target, centre);
            QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::instance()->notify(under, &wheel);
        }
        if (index >= 0) {
            QCOMPARE(f.combo(control)->currentIndex(), index);
        }
        QCOMPARE(page->value() > 0, scrolls);
        QCOMPARE(f.box("CodeEdit1")->text(),
                 focused && control == "ModeCombo" ? QStringLiteral("75") : QStringLiteral("EA"));
    }

    // A pasted text loses its leading and trailing blanks and line breaks
    // before the box reads it; what is left keeps the box's rules.
    void pastedText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code1");
        const QString t = QStringLiteral("ThresholdEdit1");
        QTest::newRow("line break from a spreadsheet") << t << "2600\n"
                                                       << "2600"
                                                       << "2D";
        QTest::newRow("blanks and CR LF") << t << "  2600 \r\n"
                                          << "2600"
                                          << "2D";
        QTest::newRow("tab and hexadecimal") << t << "\t$1F4\n"
                                             << "$1F4"
                                             << "EA";
        QTest::newRow("blank inside refused") << t << "26 00\n"
                                              << "500"
                                              << "stale";
        QTest::newRow("peak time") << "PeakTimeEdit"
                                   << "600\n"
                                   << "600"
                                   << "EA";
    }
    void pastedText() {
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(QString, code1);
        m_fixture->box("CodeEdit1")->setText(QStringLiteral("stale"));
        QApplication::clipboard()->setText(clipboard);
        QLineEdit* edit = m_fixture->box(box);
        WindowFixture::type(edit, "{all}{paste}");
        QCOMPARE(edit->text(), text);
        QCOMPARE(m_fixture->box("CodeEdit1")->text(), code1);
        // A refused paste leaves the selection for the next paste or key to replace.
        if (code1 == QStringLiteral("stale")) {
            QCOMPARE(edit->selectedText(), text);
        }
    }

    // The boxes a red frame surrounds say in their tooltip which LED, what is
    // wrong and what is in use; the code boxes where each LED really switches.
    void tooltipsSayWhy_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("tipped");
        QTest::addColumn<QStringList>("saying");
        QTest::addColumn<QString>("untipped");
        QTest::newRow("threshold below 1")
            << "ThresholdEdit3"
            << "{all}0"
            << "ThresholdEdit3" << QStringList{"Светодиод 3", "меньше 1", "прежний код $4E"}
            << "ThresholdEdit2";
        QTest::newRow("code above 250")
            << "ThresholdEdit1"
            << "{all}400"
            << "ThresholdEdit1" << QStringList{"Светодиод 1", "$125", "больше $FA", "400 об/мин"}
            << "ThresholdEdit2";
        // 3066 ms is refused; the byte of 306 ms, typed on the way, stays.
        QTest::newRow("peak time out of range")
            << "PeakTimeEdit"
            << "{all}3066"
            << "PeakTimeEdit" << QStringList{"3066 мсек", "0–3065", "$1A", "312 мсек"}
            << "ThresholdEdit1";
        // 8000 gives the code 0F, which stands for 7812.
        QTest::newRow("switching point")
            << "ThresholdEdit8"
            << "{all}8000"
            << "CodeEdit8" << QStringList{"Светодиод 8", "$0F", "7812 об/мин (1,0 имп)"}
            << "ThresholdEdit8";
    }
    void tooltipsSayWhy() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, tipped);
        QFETCH(QStringList, saying);
        QFETCH(QString, untipped);
        WindowFixture::type(m_fixture->box(box), keys);
        const QString tip = m_fixture->box(tipped)->toolTip();
        // Lines of a readable width, which keep the tooltip inside the window.
        for (const QString& line : tip.split(QLatin1Char('\n'))) {
            QVERIFY2(line.size() <= 45, qPrintable(line));
        }
        const QString words = QString(tip).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& part : saying) {
            QVERIFY2(words.contains(part), qPrintable(tip));
        }
        QVERIFY(m_fixture->box(untipped)->toolTip().isEmpty());

        // As shown under the pointer at the box's right end: inside the window,
        // black on white as the window's boxes, also under a style that gives
        // the tooltip the theme's grey when it polishes it, as Windows' own does.
        const QString styleName = QApplication::style()->name();
        QApplication::setStyle(new ThemedTipStyle(styleName));
        struct StyleBack {
            QString name;
            ~StyleBack() { QApplication::setStyle(QStyleFactory::create(name)); }
        } styleBack{styleName};
        QLineEdit* shownFor = m_fixture->box(tipped);
        const QPoint at(shownFor->width() - 2, shownFor->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, at, shownFor->mapToGlobal(at));
        QApplication::sendEvent(shownFor, &hover);
        QWidget* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                shown = widget;
            }
        }
        QVERIFY(shown != nullptr);
        const QRect window = m_fixture->window().frameGeometry();
        QVERIFY2(window.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("tooltip %1,%2 %3x%4 in window %5,%6 %7x%8")
                                .arg(shown->x())
                                .arg(shown->y())
                                .arg(shown->width())
                                .arg(shown->height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())));
        QCOMPARE(shown->palette().color(QPalette::ToolTipText),
                 m_fixture->window().palette().color(QPalette::Text));
        QCOMPARE(shown->palette().color(QPalette::ToolTipBase),
                 m_fixture->window().palette().color(QPalette::Base));
        QToolTip::hideText();
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::TypingTest>(argc, argv);
}

#include "typing_test.moc"
