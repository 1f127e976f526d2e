// Run as it is: every benchmark below, on the offscreen platform unless
// QT_QPA_PLATFORM names another. Start-up and
// memory are also measured on fresh copies of this program (one per kind of
// window), since a process's peak resident size only ever grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit_head_start.h"
#include "app/translations.h"
#include "app/window_style.h"

namespace {

void settle() {
    QCoreApplication::processEvents();
}

// Types a digit and deletes it in turn, so the text never grows; with the
// argument 1 every keystroke is also painted before the next.
void typeAndDelete(benchmark::State& state, QLineEdit* edit) {
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(edit, typed ? Qt::Key_Backspace : Qt::Key_7);
        typed = !typed;
        if (state.range(0) != 0) {
            settle();
        }
    }
}

// One keystroke into a threshold box: the box's correction, the check, the two
// recalculations, the code column, the chart, the memo, the EEPROM line and the
// HEX block. Typing a digit and deleting it in turn keeps the text from growing.
void BM_KeystrokeInThresholdBox(benchmark::State& state) {
    korvix::MainWindow window;
    window.show();
    window.runStartupCalculation();
    settle();
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("ThresholdEdit6"));
    edit->setFocus();
    edit->end(false);
    typeAndDelete(state, edit);
    benchmark::DoNotOptimize(window.calculator().shown().eepromLine);
}
BENCHMARK(BM_KeystrokeInThresholdBox)->ArgName("painted")->Arg(0)->Arg(1);

// One step of the LED bar preview's slider (Right and Left in turn): the
// calculator's bar at the new value, the slider, the box, the line and the bar;
// with the argument 1 also the repaint before the next step.
void BM_PreviewSliderStep(benchmark::State& state) {
    korvix::MainWindow window;
    window.show();
    window.runStartupCalculation();
    settle();
    auto* slider = window.findChild<QWidget*>(QStringLiteral("PreviewSlider"));
    // In the middle of the bar, where a step crosses LED 6's switching point (3005 rpm).
    auto* value = window.findChild<QLineEdit*>(QStringLiteral("PreviewEdit"));
    QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(value, QStringLiteral("3004"));
    slider->setFocus();
    settle();
    bool right = true;
    for (auto _ : state) {
        QTest::keyClick(slider, right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
        if (state.range(0) != 0) {
            settle();
        }
    }
    benchmark::DoNotOptimize(window.calculator().preview().value);
}
BENCHMARK(BM_PreviewSliderStep)->ArgName("painted")->Arg(0)->Arg(1);

// The same keystrokes into a box that nothing listens to.
void BM_KeystrokeInBareLineEdit(benchmark::State& state) {
    QWidget window;
    window.resize(815, 750);
    auto* edit = new QLineEdit(QStringLiteral("3000"), &window);
    window.show();
    settle();
    edit->setFocus();
    edit->end(false);
    typeAndDelete(state, edit);
}
BENCHMARK(BM_KeystrokeInBareLineEdit)->ArgName("painted")->Arg(0)->Arg(1);

// From nothing to a shown, painted window after its first calculation (the
// start-up path called at once instead of after 300 ms), and gone again.
void BM_StartupToFirstCalculation(benchmark::State& state) {
    for (auto _ : state) {
        korvix::MainWindow window;
        window.show();
        window.runStartupCalculation();
        settle();
    }
}
BENCHMARK(BM_StartupToFirstCalculation)->Unit(benchmark::kMillisecond);

void BM_StartupOfEmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(815, 750);
        window.show();
        settle();
    }
}
BENCHMARK(BM_StartupOfEmptyWindow)->Unit(benchmark::kMillisecond);

// The process's peak resident size in KiB. VmHWM belongs to this program image
// alone: getrusage would also count what the parent held when it forked the copy.
long peakResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// The bare windows below are about as large as the calculator's window.

// Starts a fresh copy of this program that shows one kind of window and
// quits: the milliseconds until it says the window is painted (shown) and
// until it has ended (ended), and its peak memory in KiB.
struct FreshStart {
    double shown = 0;
    double ended = 0;
    double peakKib = 0;
};

FreshStart startFreshCopy(const QString& kind) {
    const auto milliseconds = [](const QElapsedTimer& clock) {
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    FreshStart start;
    QElapsedTimer clock;
    clock.start();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--start-and-quit"), kind});
    while (!child.canReadLine() && child.waitForReadyRead(60000)) {
    }
    start.shown = milliseconds(clock);
    child.waitForFinished(60000);
    start.ended = milliseconds(clock);
    start.peakKib = child.readAllStandardOutput().split('\n').value(1).toDouble();
    return start;
}

// A fresh copy of this program from its start to the window shown and painted
// (after the first calculation for the calculator); it reports its peak memory.
// Start-up is given as the fastest of the runs (fastest_ms, until the copy has
// ended; fastest_shown_ms, until it says the window is painted, without the
// closing down), the least disturbed by the rest of the machine; the
// calculator is held to the faces window by the paired rounds below. On an
// X display (QT_QPA_PLATFORM xcb under Xvfb) it includes the connection to the
// display and the fonts, which the offscreen platform leaves out.
void BM_ProcessStartupAndPeakMemory(benchmark::State& state) {
    static const char* const kKinds[] = {"empty", "calculator", "label", "faces"};
    const QString kind = QString::fromLatin1(kKinds[state.range(0)]);
    double kib = 0;
    double fastest = 0;
    double fastestShown = 0;
    const auto keepFastest = [](double& fastestSoFar, double milliseconds) {
        fastestSoFar = fastestSoFar == 0 ? milliseconds : std::min(fastestSoFar, milliseconds);
    };
    for (auto _ : state) {
        const FreshStart start = startFreshCopy(kind);
        keepFastest(fastestShown, start.shown);
        keepFastest(fastest, start.ended);
        kib = start.peakKib;
    }
    state.counters["peak_rss_KiB"] = kib;
    state.counters["fastest_ms"] = fastest;
    state.counters["fastest_shown_ms"] = fastestShown;
}
// 0: an empty window; 1: the calculator as the program starts it (the toolkit's
// Russian texts loaded); 2: an empty window with one line of text, which shows
// what the first text costs (the font system starting up); 3: the same window
// with that line once more in each of the calculator's three faces, which shows
// what the faces alone add before any control is made.
BENCHMARK(BM_ProcessStartupAndPeakMemory)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(7)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The calculator's start-up against the one-label window in the four faces
// (window 3 above), the window it is held to: the two start in turn, round
// after round, until each says its window is painted, and each round's
// calculator is divided by the faces window of the same round. The
// machine's speed, which drifts by tens of percent within minutes here, moves
// both alike and drops out of the ratio, where the fastest runs above may come
// from different moments. Median and quartiles of the ratios.
void BM_StartupBesideFacesWindow(benchmark::State& state) {
    std::vector<double> ratios;
    bool facesFirst = true;
    for (auto _ : state) {
        // Each starts first in every other round, so that neither always
        // follows the other's closing down.
        double faces = 0;
        double calculator = 0;
        if (facesFirst) {
            faces = startFreshCopy(QStringLiteral("faces")).shown;
            calculator = startFreshCopy(QStringLiteral("calculator")).shown;
        } else {
            calculator = startFreshCopy(QStringLiteral("calculator")).shown;
            faces = startFreshCopy(QStringLiteral("faces")).shown;
        }
        facesFirst = !facesFirst;
        ratios.push_back(calculator / faces);
    }
    std::sort(ratios.begin(), ratios.end());
    const auto quantile = [&ratios](double share) {
        const double place = share * static_cast<double>(ratios.size() - 1);
        return ratios[static_cast<std::size_t>(std::lround(place))];
    };
    state.counters["ratio_median"] = quantile(0.5);
    state.counters["ratio_q1"] = quantile(0.25);
    state.counters["ratio_q3"] = quantile(0.75);
}
BENCHMARK(BM_StartupBesideFacesWindow)
    ->Iterations(101)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The calculator's start-up in the steps it takes, each done apart in a fresh
// copy of this program that prints each step's milliseconds ("name ms" lines):
// the toolkit, its Russian texts, the font system with the window's three faces
// (loadFaces), the schematic, the controls, showing the window, the first
// calculation, the first paint and what the window does right after it (the
// icon). The controls then find the faces loaded and read the schematic a
// second time. Fastest of 7 per step.
void BM_ProcessStartupSteps(benchmark::State& state) {
    std::map<QString, double> fastest;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--start-and-quit"), QStringLiteral("steps")});
        child.waitForFinished(60000);
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 2) {
                const QString step = QString::fromLatin1(words[0]);
                const double milliseconds = words[1].toDouble();
                const auto known = fastest.find(step);
                if (known == fastest.end() || milliseconds < known->second) {
                    fastest[step] = milliseconds;
                }
            }
        }
    }
    for (const auto& [step, milliseconds] : fastest) {
        state.counters[step.toStdString()] = milliseconds;
    }
}
BENCHMARK(BM_ProcessStartupSteps)->Iterations(7)->UseRealTime()->Unit(benchmark::kMillisecond);

// Waits for a window's first paint. Showing a window only asks the display to
// map it; the first paint follows the display's answer, which one pass of the
// event loop may not have received yet.
class FirstPaint : public QObject {
public:
    // Made before the window is shown.
    explicit FirstPaint(QWidget* window) : m_window(window) { window->installEventFilter(this); }

    void wait() {
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.start(60000);
        while (!m_painted && giveUp.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_painted = true;
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

void startInSteps(QElapsedTimer& clock) {
    const auto step = [&clock](const char* name) {
        std::printf("%s %.3f\n", name, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.restart();
    };
    step("0_toolkit_ms");
    korvix::chooseLanguage(QStringLiteral("ru"));
    step("1_translations_ms");
    korvix::loadFaces();
    step("2_fonts_ms");
    benchmark::DoNotOptimize(korvix::storedPicture(QStringLiteral(":/BITMAP0")).cacheKey());
    step("3_schematic_ms");
    korvix::MainWindow calculator;
    step("4_controls_ms");
    FirstPaint firstPaint(&calculator);
    calculator.show();
    step("5_show_ms");
    calculator.runStartupCalculation();
    step("6_calculation_ms");
    firstPaint.wait();
    step("7_first_paint_ms");
    settle();
    step("8_after_first_paint_ms");
}

int startAndQuit(const char* kind, QElapsedTimer& clock) {
    if (std::strcmp(kind, "steps") == 0) {
        startInSteps(clock);
        return 0;
    }
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FirstPaint> firstPaint;
    if (std::strcmp(kind, "calculator") == 0) {
        korvix::chooseLanguage(QStringLiteral("ru"));
        auto calculator = std::make_unique<korvix::MainWindow>();
        firstPaint = std::make_unique<FirstPaint>(calculator.get());
        calculator->show();
        calculator->runStartupCalculation();
        window = std::move(calculator);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(815, 750);
        if (std::strcmp(kind, "label") == 0 || std::strcmp(kind, "faces") == 0) {
            new QLabel(QStringLiteral("Код EEPROM"), window.get());
        }
        if (std::strcmp(kind, "faces") == 0) {
            int top = 20;
            for (const QFont& face :
                 {korvix::buttonFont(), korvix::boxFont(), korvix::memoFont()}) {
                auto* line = new QLabel(QStringLiteral("Код EEPROM"), window.get());
                line->setFont(face);
                line->move(0, top);
                top += 20;
            }
        }
        firstPaint = std::make_unique<FirstPaint>(window.get());
        window->show();
    }
    firstPaint->wait();
    std::puts("shown");
    std::fflush(stdout);
    std::printf("%ld\n", peakResidentKib());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Off screen unless a platform is named (xcb under Xvfb for start-up).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QElapsedTimer clock;
    clock.start();
    const bool startsCalculator =
        argc == 3 && std::strcmp(argv[1], "--start-and-quit") == 0 &&
        (std::strcmp(argv[2], "calculator") == 0 || std::strcmp(argv[2], "steps") == 0);
    // The calculator starts as korvix-calc does: the font configuration and
    // the session bus on second threads while the toolkit starts.
    std::optional<korvix::ToolkitHeadStart> headStart;
    if (startsCalculator) {
        headStart.emplace();
    }
    QApplication application(argc, argv);
    const auto headStartDone = qScopeGuard([&headStart] {
        if (headStart) {
            headStart->finish();
        }
    });
    if (headStart) {
        headStart->waitForFontConfiguration();
    }
    if (argc == 3 && std::strcmp(argv[1], "--start-and-quit") == 0) {
        return startAndQuit(argv[2], clock);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
