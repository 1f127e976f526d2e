#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QResource>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/start_arguments.h"
#include "app/window_style.h"
#include "chart/code_chart.h"
#include "chart/installed_families.h"
#include "window_fixture.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The compositor's header after windows.h, whose types it uses.
#include <dwmapi.h>
#endif

namespace korvix {

// The window as it opens: its frame, every control in its place with its initial
// text, nothing calculated until StartupTimer makes the first calculation.
class StartTest : public WindowTest {
    Q_OBJECT

protected:
    // The window before its first calculation.
    void prepare(WindowFixture&) override {}

private slots:
    void commandLine_data() {
        using Action = StartRequest::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("refusal");
        const QString unknownOption =
            "korvix-calc: unknown option %1; korvix-calc --help lists the forms\n";
        QTest::newRow("no argument") << QStringList{} << Action::Window << ""
                                     << ""
                                     << "";
        QTest::newRow("/ih") << QStringList{"/ih"} << Action::InformationOnly << ""
                             << ""
                             << "";
        QTest::newRow("/ih and more arguments")
            << QStringList{"/ih", "x"} << Action::InformationOnly << ""
            << ""
            << "";
        QTest::newRow("capitals are a file") << QStringList{"/IH"} << Action::Window << "/IH"
                                             << ""
                                             << "";
        QTest::newRow("something appended") << QStringList{"/ihx"} << Action::Window << "/ihx"
                                            << ""
                                            << "";
        QTest::newRow("/ih second") << QStringList{"x.hex", "/ih"} << Action::Window << "x.hex"
                                    << ""
                                    << "";
        QTest::newRow("--version") << QStringList{"--version", "x"} << Action::VersionOnly << ""
                                   << ""
                                   << "";
        QTest::newRow("--help") << QStringList{"--help"} << Action::HelpOnly << ""
                                << ""
                                << "";
        QTest::newRow("file") << QStringList{"прошивка 2.hex"} << Action::Window << "прошивка 2.hex"
                              << ""
                              << "";
        QTest::newRow("file after --")
            << QStringList{"--", "-x.hex", "y"} << Action::Window << "-x.hex"
            << ""
            << "";
        QTest::newRow("-- alone") << QStringList{"--"} << Action::Window << ""
                                  << ""
                                  << "";
        QTest::newRow("- is a name") << QStringList{"-"} << Action::Window << "-"
                                     << ""
                                     << "";
        QTest::newRow("unknown option") << QStringList{"--versio"} << Action::Refused << ""
                                        << "" << unknownOption.arg("--versio");
        QTest::newRow("unknown short option") << QStringList{"-x.hex"} << Action::Refused << ""
                                              << "" << unknownOption.arg("-x.hex");
        QTest::newRow("--language ru") << QStringList{"--language", "ru"} << Action::Window << ""
                                       << "ru"
                                       << "";
        QTest::newRow("--language=en FILE")
            << QStringList{"--language=en", "x.hex"} << Action::Window << "x.hex"
            << "en"
            << "";
        QTest::newRow("the last language counts")
            << QStringList{"--language", "en", "--language=ru", "/ih"} << Action::InformationOnly
            << ""
            << "ru"
            << "";
        QTest::newRow("--language after the file is ignored")
            << QStringList{"x.hex", "--language", "xx"} << Action::Window << "x.hex"
            << ""
            << "";
        QTest::newRow("--language after -- is the file")
            << QStringList{"--", "--language=ru"} << Action::Window << "--language=ru"
            << ""
            << "";
        QTest::newRow("unknown language")
            << QStringList{"--language", "de", "x.hex"} << Action::Refused << ""
            << ""
            << "korvix-calc: the window does not speak the language \"de\"; it speaks en or "
               "ru\n";
        QTest::newRow("a language's region is no language")
            << QStringList{"--language=ru_RU"} << Action::Refused << ""
            << ""
            << "korvix-calc: the window does not speak the language \"ru_RU\"; it speaks en or "
               "ru\n";
        QTest::newRow("empty language")
            << QStringList{"--language="} << Action::Refused << ""
            << ""
            << "korvix-calc: the window does not speak the language \"\"; it speaks en or ru\n";
        QTest::newRow("no language") << QStringList{"--language"} << Action::Refused << ""
                                     << ""
                                     << "korvix-calc: --language needs a language: en or ru\n";
        QTest::newRow("an option that starts alike")
            << QStringList{"--languages"} << Action::Refused << ""
            << "" << unknownOption.arg("--languages");
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(StartRequest::Action, action);
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, refusal);
        std::vector<std::string> texts;
        for (const QString& argument : arguments) {
            texts.push_back(argument.toStdString());
        }
        // The languages whose catalogues the build compiled in.
        std::vector<std::string> languages;
        for (const QString& spoken : windowLanguages()) {
            languages.push_back(spoken.toStdString());
        }
        QCOMPARE(languages, (std::vector<std::string>{"en", "ru"}));
        const StartRequest request = readStartArguments(texts, languages);
        QCOMPARE(request.action, action);
        QCOMPARE(QString::fromStdString(request.file), file);
        QCOMPARE(QString::fromStdString(request.language), language);
        if (action == StartRequest::Action::Refused) {
            QCOMPARE(QString::fromStdString(refusedArgumentText(request, languages)), refusal);
        }
    }

    void frameAndPlace() {
        MainWindow& window = m_fixture->window();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Калькулятор для тахометра https://korvix.example.org"));
        // The icon comes right after the first paint, for the window and the program.
        QTRY_VERIFY(!window.windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().cacheKey(), window.windowIcon().cacheKey());
        // A window that does not grow offers no maximise button.
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        // The menu bar lies over the page's view, as wide as the window.
        const auto* menuBar = window.findChild<QMenuBar*>();
        QVERIFY(menuBar != nullptr);
        const int menuHeight = menuBar->height();
        QVERIFY(menuHeight > 10);
        QCOMPARE(menuBar->geometry(), QRect(0, 0, window.width(), menuHeight));
        QCOMPARE(window.findChild<QScrollArea*>()->geometry(),
                 QRect(0, menuHeight, window.width(), window.height() - menuHeight));
        // The whole window, frame included, is 815 x 701 and the menu bar's height
        // and cannot be resized; on a screen whose free area is smaller (the test
        // screen, or any screen scaled by 2) it is as large as that area, and its
        // layout scrolls.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen->geometry();
        const QRect free = screen->availableGeometry();
        // (On a screen scaled by a fraction the free area is rounded up to a
        // whole pixel of the window, which the window leaves.)
        const QSize outer = window.frameGeometry().size();
        const QSize expectedOuter = QSize(815, 701 + menuHeight).boundedTo(free.size());
        QVERIFY(outer.width() <= expectedOuter.width() && outer.height() <= expectedOuter.height());
        QVERIFY(outer.width() >= expectedOuter.width() - 1 &&
                outer.height() >= expectedOuter.height() - 1);
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());
        // Centred on the primary screen, the division truncating toward zero,
        // and inside the free area.
        const QPoint centred(area.x() + (area.width() - outer.width()) / 2,
                             area.y() + (area.height() - outer.height()) / 2);
        const QPoint expected(
            std::max(free.left(), std::min(centred.x(), free.right() + 1 - outer.width())),
            std::max(free.top(), std::min(centred.y(), free.bottom() + 1 - outer.height())));
        QCOMPARE(window.frameGeometry().topLeft(), expected);
        QVERIFY(free.contains(window.frameGeometry()));
    }

    // Windows draws the frame itself, and wider than the toolkit counts it where
    // the resize borders show (wine): the window as the user sees it, borders
    // included, still lies inside the free area of a screen lower than it.
    void drawnFrameInsideTheFreeArea() {
#ifdef Q_OS_WIN
        if (QGuiApplication::platformName() != QLatin1String("windows")) {
            QSKIP("the frame is drawn by Windows on its own platform only");
        }
        MainWindow& window = m_fixture->window();
        const auto handle = reinterpret_cast<HWND>(window.winId());
        RECT drawn{};
        if (FAILED(::DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &drawn,
                                           sizeof drawn)) ||
            drawn.right <= drawn.left) {
            QVERIFY(::GetWindowRect(handle, &drawn));
        }
        RECT free{};
        QVERIFY(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &free, 0));
        const QString where = QStringLiteral("drawn %1,%2 to %3,%4 in the free area %5,%6 to %7,%8")
                                  .arg(drawn.left)
                                  .arg(drawn.top)
                                  .arg(drawn.right)
                                  .arg(drawn.bottom)
                                  .arg(free.left)
                                  .arg(free.top)
                                  .arg(free.right)
                                  .arg(free.bottom);
        QVERIFY2(drawn.left >= free.left && drawn.top >= free.top && drawn.right <= free.right &&
                     drawn.bottom <= free.bottom,
                 qPrintable(where));
#else
        QSKIP("the frame is drawn by Windows only");
#endif
    }

    // On a screen scaled by 2 the schematic is drawn from its picture of twice
    // the size, so it stays sharp; it always covers 300 x 340 of the window.
    void schematicForTheScreen() {
        auto* picture = qobject_cast<QLabel*>(m_fixture->control("SchematicPicture"));
        const QPixmap pixmap = picture->pixmap();
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(300, 340));
        QCOMPARE(pixmap.devicePixelRatio(), picture->devicePixelRatioF() > 1.0 ? 2.0 : 1.0);
    }

    // The icon and the schematic at scale 1 are compiled in with their pixels as
    // they lie, so that the window reads them without decoding: they are the
    // pixels of their PNG sources, colour for colour and in the same order, and
    // drawn from the program's bytes where they lie, not from a copy.
    void picturesOfTheirSources() {
        auto* picture = qobject_cast<QLabel*>(m_fixture->control("SchematicPicture"));
        if (picture->devicePixelRatioF() > 1.0) {
            QSKIP("at scale 2 the schematic is read from its PNG file");
        }
        // Compared as straight ARGB, whatever format each is kept in.
        const auto pixels = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        const auto source = [&](const char* name) {
            return pixels(QImage(QStringLiteral(KORVIX_RESOURCES "/") + name));
        };
        QCOMPARE(pixels(picture->pixmap().toImage()), source("bitmap0.png"));
        QTRY_VERIFY(!m_fixture->window().windowIcon().isNull());
        const QIcon icon = m_fixture->window().windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(256, 256)});
        QCOMPARE(pixels(icon.pixmap(QSize(256, 256)).toImage()), source("icon0.png"));
        const auto inPlace = [](const QImage& image, const QString& name) {
            const QResource stored(name);
            const auto* start = reinterpret_cast<const char*>(stored.data());
            const auto* first = reinterpret_cast<const char*>(image.constBits());
            return first > start && first < start + stored.size();
        };
        QVERIFY(inPlace(picture->pixmap().toImage(), QStringLiteral(":/BITMAP0")));
        QVERIFY(inPlace(icon.pixmap(QSize(256, 256)).toImage(), QStringLiteral(":/ICON0")));
    }

    void maximisingGoesToTheCorner() {
        MainWindow& window = m_fixture->window();
        const QSize outer = window.frameGeometry().size();
        window.setWindowState(Qt::WindowMaximized);
        QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(window.frameGeometry(), QRect(QPoint(0, 0), outer));
    }

    // On a screen whose free area is lower than the window (the test screen, or
    // one scaled by 1.25 or more on a laptop) every control can still be
    // scrolled into the window, and is then on the screen.
    void everyControlWithinReach() {
        MainWindow& window = m_fixture->window();
        auto* area = window.findChild<QScrollArea*>();
        QVERIFY(area != nullptr);
        // The scroll bars follow the window's size once the events are handled.
        QCoreApplication::processEvents();
        const QRect free = window.screen()->availableGeometry();
        for (QObject* child : m_fixture->layout()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control == nullptr || control->isWindow() || !control->isVisibleTo(&window)) {
                continue;
            }
            // The whole control, not only its text caret, which ensureWidgetVisible shows.
            const QRect place = control->geometry();
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                place.height() / 2 + 1);
            const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QRect inView(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            const QString where =
                QStringLiteral("%1 at %2,%3 in a view of %4 x %5 on %6,%7 %8 x %9")
                    .arg(control->objectName())
                    .arg(inView.x())
                    .arg(inView.y())
                    .arg(area->viewport()->width())
                    .arg(area->viewport()->height())
                    .arg(free.x())
                    .arg(free.y())
                    .arg(free.width())
                    .arg(free.height());
            QVERIFY2(free.contains(shown.intersected(window.geometry())), qPrintable(where));
            const QSize view = area->viewport()->size();
            if (place.width() <= view.width() && place.height() <= view.height()) {
                QVERIFY2(area->viewport()->rect().contains(inView), qPrintable(where));
                continue;
            }
            // A control wider than the view (the EEPROM line on a screen scaled
            // by 2): each of its ends can be scrolled into it.
            for (const QPoint& end : {place.topLeft(), place.bottomRight()}) {
                area->ensureVisible(end.x(), end.y(), 1, 1);
                const QPoint seen = control->mapTo(area->viewport(), end - place.topLeft());
                QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(where));
            }
        }
    }

    // On a laptop of 1366 x 768 at scale 1 the taskbar leaves a free area 728
    // high and 1366 wide; under the frame Windows draws (4, 23, 4, 4) and a
    // menu bar the whole page fits in it, the save buttons and the margin below
    // them included, as large as the margin above the highest control, and the
    // preview right of the codes.
    void pageFitsALaptopsFreeArea() {
        const QWidget* page = m_fixture->layout();
        int top = page->height();
        int bottom = 0;
        int right = 0;
        for (QObject* child : page->children()) {
            const auto* control = qobject_cast<QWidget*>(child);
            if (control != nullptr && !control->isWindow()) {
                top = std::min(top, control->geometry().top());
                bottom = std::max(bottom, control->geometry().bottom() + 1);
                right = std::max(right, control->geometry().right() + 1);
            }
        }
        QCOMPARE(page->minimumHeight() - bottom, top);
        // Every control lies inside the page's width, which fits between the frame's sides.
        QCOMPARE(right, page->minimumWidth());
        QVERIFY2(page->minimumWidth() + 4 + 4 <= 1366, qPrintable(QString::number(right)));
        // The window's menu bar, or one like it in the window's face.
        QMenuBar standIn;
        standIn.setFont(m_fixture->window().font());
        standIn.addMenu(QStringLiteral("Файл"));
        const auto* bar = m_fixture->window().findChild<QMenuBar*>();
        const int menu = (bar != nullptr ? bar : &standIn)->sizeHint().height();
        const int frame = 23 + 4;
        QVERIFY2(page->minimumHeight() + menu + frame <= 728,
                 qPrintable(QStringLiteral("page %1 + menu bar %2 + frame %3")
                                .arg(page->minimumHeight())
                                .arg(menu)
                                .arg(frame)));
    }

    // On a screen scaled by a fraction (1.25) a control whose edges fall
    // between the screen's pixels loses its frame under its own inside (the
    // memo's left, top and right, depending on the scroll position): the memo's
    // edges lie on the screen's pixels wherever the page is scrolled (it
    // scrolls by whole pixels of the screen), and scrolled to its end the page
    // shows the margin below the save buttons.
    void memoOnWholeScreenPixels() {
        MainWindow& window = m_fixture->window();
        auto* area = window.findChild<QScrollArea*>();
        QCoreApplication::processEvents();
        QScrollBar* bar = area->verticalScrollBar();
        const QWidget* memo = m_fixture->sourceMemo();
        const qreal ratio = window.devicePixelRatioF();
        const auto whole = [ratio](int position) {
            const qreal onScreen = position * ratio;
            return std::abs(onScreen - std::round(onScreen)) < 1e-6;
        };
        for (int value = 0; value < std::min(bar->maximum(), 12); ++value) {
            bar->setValue(value);
            const QRect place(memo->mapTo(&window, QPoint(0, 0)), memo->size());
            const QString where = QStringLiteral("scrolled to %1 for %2: %3,%4 to %5,%6")
                                      .arg(bar->value())
                                      .arg(value)
                                      .arg(place.left())
                                      .arg(place.top())
                                      .arg(place.right() + 1)
                                      .arg(place.bottom() + 1);
            QVERIFY2(whole(place.left()) && whole(place.top()) && whole(place.right() + 1) &&
                         whole(place.bottom() + 1),
                     qPrintable(where));
        }
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QWidget* button = m_fixture->button("SaveHexButton");
        const int below = area->viewport()->height() -
                          (button->mapTo(area->viewport(), QPoint(0, 0)).y() + button->height());
        QVERIFY2(below >= 10, qPrintable(QString::number(below)));
    }

    // The note after a save lies apart from every caption (by 4 pixels at
    // least) and over no control, in both languages.
    void noteBesideTheCaptions() {
        // The window's language comes back however the test ends.
        struct Russian {
            ~Russian() { chooseLanguage(QStringLiteral("ru")); }
        } russian;
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru")}) {
            QVERIFY(chooseLanguage(language));
            WindowFixture f;
            f.window().runStartupCalculation();
            f.dialogs().answers = {f.path("a.txt")};
            QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
            QVERIFY(!f.note().isEmpty());
            const auto* note = f.window().findChild<QLabel*>(QStringLiteral("NoteLine"));
            const QRect noteArea(note->mapTo(&f.window(), QPoint(0, 0)), note->size());
            for (QObject* child : f.layout()->children()) {
                const auto* control = qobject_cast<QWidget*>(child);
                if (control == nullptr || control->isWindow() || !control->isVisible()) {
                    continue;
                }
                const QRect area(control->mapTo(&f.window(), QPoint(0, 0)), control->size());
                const int apart = qobject_cast<const QLabel*>(control) != nullptr &&
                                          control->objectName() != "SchematicPicture"
                                      ? 4
                                      : 0;
                QVERIFY2(!noteArea.intersects(area.adjusted(-apart, -apart, apart, apart)),
                         qPrintable(language + QLatin1Char(' ') + control->objectName()));
            }
        }
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        const auto row = [](const QString& name, QRect place) {
            QTest::newRow(qPrintable(name)) << name << place;
        };
        row("PeakWarningFrame", {412, 350, 63, 30});
        row("ThresholdWarningFrame", {17, 35, 63, 305});
        row("SchematicPicture", {85, 15, 310, 330});
        for (int k = 1; k <= 12; ++k) {
            row(QStringLiteral("ThresholdEdit%1").arg(k), {23, 40 + 25 * (k - 1), 50, 20});
            row(QStringLiteral("CodeEdit%1").arg(k), {445, 40 + 25 * (k - 1), 50, 20});
        }
        row("CodeChart", {10, 385, 270, 209});
        row("SourceMemo", {316, 400, 204, 212});
        row("SaveSourceButton", {10, 644, 245, 20});
        row("EepromLineEdit", {10, 616, 510, 20});
        row("FilterCombo", {75, 355, 65, 21});
        row("PeakTimeEdit", {418, 355, 50, 20});
        row("SaveHexButton", {275, 644, 245, 20});
        row("ModeCombo", {25, 10, 135, 21});
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QCOMPARE(m_fixture->control(name)->geometry(), place);
    }

    // A label starts at its place and is as large as its caption.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("topLeft");
        const auto row = [](const QString& name, const QString& caption, QPoint topLeft) {
            QTest::newRow(qPrintable(name)) << name << caption << topLeft;
        };
        row("CodeColumnLabel", "Код EEPROM", {430, 12});
        for (int k = 1; k <= 9; ++k) {
            row(QStringLiteral("RowLabel%1").arg(k), QString::number(k), {395, 42 + 25 * (k - 1)});
        }
        for (int k = 10; k <= 12; ++k) {
            row(QStringLiteral("RowLabel%1").arg(k), QString::number(k), {390, 42 + 25 * (k - 1)});
        }
        row("PeakTimeLabel", "Время свечения/убывания пик. индикатора", {152, 357});
        row("PeakUnitLabel", "мсек", {482, 357});
        row("FilterLabel", "RC-фильтр", {7, 357});
        row("EepromLineLabel", "Код EEPROM", {10, 598});
        row("SourceLabel", "Исходный код для компилятора", {325, 383});
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QPoint, topLeft);
        auto* label = qobject_cast<QLabel*>(m_fixture->control(name));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry().topLeft(), topLeft);
        QVERIFY(label->width() > label->fontMetrics().horizontalAdvance(caption));
        QCOMPARE(label->font().pointSize(), 9);
    }

    // Created in the order of the layout, each over the ones before it: the boxes
    // lie over their warning frames and ModeCombo over the schematic.
    void stackingOrder() {
        const QObjectList children = m_fixture->layout()->children();
        const auto above = [&](const QString& upper, const QString& lower) {
            return children.indexOf(m_fixture->control(upper)) >
                   children.indexOf(m_fixture->control(lower));
        };
        QVERIFY(above("ThresholdEdit1", "ThresholdWarningFrame"));
        QVERIFY(above("ThresholdEdit12", "ThresholdWarningFrame"));
        QVERIFY(above("PeakTimeEdit", "PeakWarningFrame"));
        QVERIFY(above("ModeCombo", "SchematicPicture"));
        QVERIFY(above("CodeEdit1", "SchematicPicture"));
    }

    // The window opens with the focus on the unit list, and Tab leads the way a
    // reader takes the page: the threshold column, the code column beside it,
    // the LED bar preview's slider, value and sweep, the filter and the peak
    // time, the memo, the EEPROM line and the save buttons; it stops at nothing
    // else (no container, not the menu bar) and comes back to the unit list.
    // Shift+Tab goes the same way back.
    void tabOrder() {
        QStringList expected{"ModeCombo"};
        for (int k = 1; k <= 12; ++k) {
            expected << QStringLiteral("ThresholdEdit%1").arg(k);
        }
        for (int k = 1; k <= 12; ++k) {
            expected << QStringLiteral("CodeEdit%1").arg(k);
        }
        expected << "PreviewSlider"
                 << "PreviewEdit"
                 << "SweepButton"
                 << "FilterCombo"
                 << "PeakTimeEdit"
                 << "SourceMemo"
                 << "EepromLineEdit"
                 << "SaveSourceButton"
                 << "SaveHexButton";
        m_fixture->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window()));
        const auto walk = [&](Qt::KeyboardModifiers modifiers) {
            QStringList found;
            for (qsizetype press = 0; press <= expected.size(); ++press) {
                QWidget* focused = QApplication::focusWidget();
                if (focused == nullptr) {
                    break;
                }
                found << focused->objectName();
                QTest::keyClick(focused, Qt::Key_Tab, modifiers);
            }
            return found;
        };
        QCOMPARE(walk(Qt::NoModifier), expected + QStringList{"ModeCombo"});
        m_fixture->control("ModeCombo")->setFocus(Qt::TabFocusReason);
        QStringList backwards{"ModeCombo"};
        for (auto name = expected.rbegin(); name != expected.rend(); ++name) {
            backwards << *name;
        }
        QCOMPARE(walk(Qt::ShiftModifier), backwards);
    }

    void everyControlIsNamedForScreenReaders() {
        for (QObject* child : m_fixture->layout()->children()) {
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            }
        }
    }

    // The window names only installed families to the font system, in their
    // order, and still gets the faces the system would have chosen from the
    // whole lists: a missing family is left out, and all stay where none is
    // installed.
    void facesAsInstalled() {
        const QString present =
            QFontDatabase::families().value(0).section(QStringLiteral(" ["), 0, 0);
        const QString other = QFontDatabase::families().last().section(QStringLiteral(" ["), 0, 0);
        const QString missing = QStringLiteral("No Such Face 7f3a");
        QCOMPARE(installedFamilies({missing, present}), QStringList{present});
        QCOMPARE(installedFamilies({present.toUpper(), missing, other}),
                 (QStringList{present.toUpper(), other}));
        QCOMPARE(installedFamilies({missing, QStringLiteral("Neither 7f3a")}),
                 (QStringList{missing, QStringLiteral("Neither 7f3a")}));

        QFont oldButtonFace;
        oldButtonFace.setFamilies({QStringLiteral("MS Sans Serif"),
                                   QStringLiteral("Microsoft Sans Serif"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        oldButtonFace.setPointSize(8);
        const std::pair<QFont, QFont> faces[] = {{buttonFont(), oldButtonFace},
                                                 {boxFont(), QFont(QStringLiteral("Arial"), 9)},
                                                 {memoFont(), QFont(QStringLiteral("Arial"), 10)}};
        for (const auto& [face, old] : faces) {
            QCOMPARE(QFontInfo(face).family(), QFontInfo(old).family());
            QCOMPARE(QFontInfo(face).pixelSize(), QFontInfo(old).pixelSize());
        }
    }

    void initialState() {
        WindowFixture& f = *m_fixture;
        QVERIFY(!f.control("ThresholdWarningFrame")->isVisible());
        QVERIFY(!f.control("PeakWarningFrame")->isVisible());
        for (int k = 1; k <= 12; ++k) {
            QLineEdit* threshold = f.box(QStringLiteral("ThresholdEdit%1").arg(k));
            QCOMPARE(threshold->text(), QString::number(500 * k));
            QVERIFY(!threshold->isReadOnly());
            QCOMPARE(threshold->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(QFontInfo(threshold->font()).pointSize(), 9);
            QLineEdit* code = f.box(QStringLiteral("CodeEdit%1").arg(k));
            QCOMPARE(code->text(), QStringLiteral("0"));
            QVERIFY(code->isReadOnly());
        }
        QCOMPARE(f.box("PeakTimeEdit")->text(), QStringLiteral("500"));
        QCOMPARE(f.box("EepromLineEdit")->text(), QStringLiteral("0"));
        QVERIFY(f.box("EepromLineEdit")->isReadOnly());
        QCOMPARE(f.sourceMemo()->toPlainText(), QStringList(12, "0").join('\n'));
        QVERIFY(f.sourceMemo()->isReadOnly());
        QCOMPARE(f.sourceMemo()->font().pointSize(), 10);
        QVERIFY(f.chartPoints().empty());
        QCOMPARE(f.chart().chartGeometry().verticalMaximum(), 256.0);
        QCOMPARE(f.button("SaveSourceButton")->text(),
                 QStringLiteral("Сохранить исходный код для компилятора"));
        QCOMPARE(f.button("SaveHexButton")->text(),
                 QStringLiteral("Сохранить HEX код для файла прошивки"));
    }

    void listItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("visibleRows");
        QTest::newRow("ModeCombo") << QStringLiteral("ModeCombo")
                                   << QStringList{"об/мин (1,0 имп)",
                                                  "об/мин (1,5 имп)",
                                                  "об/мин (2,0 имп)",
                                                  "об/мин (2,5 имп)",
                                                  "об/мин (3,0 имп)",
                                                  "об/мин (4,0 имп)",
                                                  "Гц",
                                                  "км/ч (6 имп/метр)",
                                                  "км/ч (10 имп/метр)"}
                                   << 10;
        QTest::newRow("FilterCombo") << QStringLiteral("FilterCombo")
                                     << QStringList{"12 msec", "24 msec", "48 msec", "0.1 sec",
                                                    "0.2 sec", "0.4 sec", "0.8 sec", "1.5 sec"}
                                     << 8;
    }
    void listItems() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(int, visibleRows);
        QComboBox* combo = m_fixture->combo(name);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->maxVisibleItems(), visibleRows);
        QCOMPARE(combo->count(), items.size());
        for (int i = 0; i < combo->count(); ++i) {
            QCOMPARE(combo->itemText(i), items[i]);
            QCOMPARE(combo->itemData(i).toInt(), i);
        }
    }

    // Nothing is calculated until StartupTimer fires; then the defaults' outputs appear.
    void firstCalculationAfterStartupTimer() {
        WindowFixture& f = *m_fixture;
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("0"));
        auto* timer = f.window().findChild<QTimer*>("StartupTimer");
        QVERIFY(timer != nullptr);
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 300);

        QTRY_COMPARE_WITH_TIMEOUT(f.box("CodeEdit12")->text(), QStringLiteral("14"), 5000);
        QVERIFY(!timer->isActive());
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(f.box(QStringLiteral("CodeEdit%1").arg(k))->text(), kDefaultCodes[k - 1]);
        }
        QCOMPARE(f.box("EepromLineEdit")->text(), kDefaultEepromLine);
        QCOMPARE(f.sourceMemo()->toPlainText(), defaultSourceLines().join('\n'));
        const std::vector<std::string> hexLines{
            "Замените эти строки в файле прошивки Korvix",
            ":10420000EA0075004E003B002F00270021001D0032",
            ":104210001A00170015001400000000000000010043",
            ":104220002A00FF00FF00FF00FF00FF00FF00FF006B",
            ":00000001FF",
        };
        QCOMPARE(f.window().calculator().shown().hexBlock, hexLines);
        QCOMPARE(f.chartPoints(), kDefaultChartPoints);
        // The chart spans the lowest to the highest point: LED 1's and LED 12's.
        QCOMPARE(f.chart().chartGeometry().verticalMinimum(), 501.0);
        QCOMPARE(f.chart().chartGeometry().verticalMaximum(), 5859.0);
        QCOMPARE(f.combo("ModeCombo")->currentIndex(), 0);
        QVERIFY(!f.control("ThresholdWarningFrame")->isVisible());
        QVERIFY(!f.control("PeakWarningFrame")->isVisible());
    }

    // A peak time refused before the first calculation (pasted at once) leaves no
    // peak byte: the line ends in two blanks, and the HEX save names the peak
    // time as the cause.
    void peakTimeRefusedBeforeTheFirstCalculation() {
        WindowFixture& f = *m_fixture;
        QApplication::clipboard()->setText(QStringLiteral("5000"));
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}{paste}");
        QCOMPARE(f.box("PeakTimeEdit")->text(), QStringLiteral("5000"));
        QVERIFY(f.control("PeakWarningFrame")->isVisible());
        f.window().runStartupCalculation();
        QCOMPARE(f.box("CodeEdit1")->text(), kDefaultCodes[0]);
        QCOMPARE(f.box("EepromLineEdit")->text().right(8), QStringLiteral("00  01  "));
        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].text,
                 QStringLiteral("HEX код не сохранён.\nДля времени свечения/убывания пик. "
                                "индикатора ещё нет байта: введите время от 0 до 3065 мсек."));
        QVERIFY(f.dialogs().presets.isEmpty());
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::StartTest>(argc, argv);
}

#include "start_test.moc"
