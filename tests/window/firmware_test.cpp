#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "app/about_box.h"
#include "app/text_conversions.h"
#include "app/window_style.h"
#include "firmware/eeprom_image.h"
#include "firmware/firmware_writing.h"
#include "korvix/version.h"
#include "window_fixture.h"

namespace korvix {
namespace {

// The firmware-shaped HEX files of the tests (tests/hexfile/fixtures/make_fixtures.py).
QString fixture(const QString& name) {
    return QStringLiteral(KORVIX_HEX_FIXTURES "/") + name;
}

// A path as the window names it: as the system writes it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What a dialog is preset with before any firmware is open: the folder the
// program was started in, with a name or none.
QString inStartFolder(const QString& name = QString()) {
    return shown(QDir::currentPath() + QLatin1Char('/') + name);
}

QByteArray fixtureBytes(const QString& name) {
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList kDefaultThresholdTexts{"500",  "1000", "1500", "2000", "2500", "3000",
                                         "3500", "4000", "4500", "5000", "5500", "6000"};

QStringList thresholds(WindowFixture& f) {
    QStringList texts;
    for (int k = 1; k <= 12; ++k) {
        texts << f.box(QStringLiteral("ThresholdEdit%1").arg(k))->text();
    }
    return texts;
}

QStringList codes(WindowFixture& f) {
    QStringList texts;
    for (int k = 1; k <= 12; ++k) {
        texts << f.box(QStringLiteral("CodeEdit%1").arg(k))->text();
    }
    return texts;
}

void chooseEntry(WindowFixture& f, const QString& list, int index) {
    QComboBox* combo = f.combo(list);
    while (combo->currentIndex() < index) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

// Files dragged over the window and dropped.
void dragAndDrop(WindowFixture& f, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window(), &drop);
}

// A shortcut as the user presses it, with the window active again after any
// message box that came before.
void press(WindowFixture& f, QKeyCombination keys) {
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    QTest::keyClick(&f.window(), keys.key(), keys.keyboardModifiers());
}

// Ctrl+Shift+S with the review before the write answered by its Write button:
// the review's text, or what came up instead.
QString writeAfterReview(WindowFixture& f) {
    f.watchdog().answerNextQuestion(QMessageBox::Save);
    press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
    if (messages.size() != 1 || messages[0].icon != QMessageBox::Question) {
        return QStringLiteral("(%1 message boxes, no review)").arg(messages.size());
    }
    return messages[0].text;
}

// The firmware holds the window's HEX block records, line endings aside, the given one among them.
void expectWrittenAsShown(WindowFixture& f, const QString& name, const QByteArray& record) {
    const QByteArray written = f.fileBytes(name);
    const std::vector<std::string>& block = f.window().calculator().shown().hexBlock;
    QVERIFY(std::find(block.begin(), block.end(), record.toStdString()) != block.end());
    for (std::size_t i = 1; i + 1 < block.size(); ++i) {
        QVERIFY2(written.contains(QByteArray::fromStdString(block[i]) + "\r\n"), block[i].c_str());
    }
}

}  // namespace

// Firmware files in the window: opening one through the dialog or by dropping
// it, the files that cannot be shown, writing the configuration into one, the
// clipboard and the context menu.
class FirmwareTest : public WindowTest {
    Q_OBJECT

protected:
    // The window after its first calculation, active as a user finds it.
    void prepare(WindowFixture& fixture) override {
        WindowTest::prepare(fixture);
        fixture.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window()));
    }

private slots:
    // The thresholds shown are those the codes stand for in the unit chosen in
    // the mode list; the filter and peak time come along; then everything is
    // recalculated from them.
    void openThroughTheDialog_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("thresholds");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("peakTime");
        QTest::addColumn<QString>("line");
        const QStringList defaults{"501",  "1002", "1502", "1986", "2493", "3005",
                                   "3551", "4041", "4507", "5095", "5580", "5859"};
        const QString defaultLine =
            "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
        QTest::newRow("CR LF, rpm")
            << "firmware_16_crlf.hex" << 0 << defaults << 0 << "504" << defaultLine;
        QTest::newRow("small letters, 8 and 32 byte records")
            << "firmware_8_32_lf.hex" << 0 << defaults << 0 << "504" << defaultLine;
        QTest::newRow("segment addresses")
            << "firmware_segment_crlf.hex" << 0 << defaults << 0 << "504" << defaultLine;
        QTest::newRow("another configuration in Hz")
            << "firmware_other_lf.hex" << 6
            << QStringList{"10", "20", "30", "40", "50", "59", "70", "81", "89", "98", "109", "122"}
            << 3 << "804"
            << "C3  62  41  31  27  21  1C  18  16  14  12  10  00  00  00  08  43";
    }
    void openThroughTheDialog() {
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(QStringList, thresholds);
        QFETCH(int, filter);
        QFETCH(QString, peakTime);
        QFETCH(QString, line);
        WindowFixture& f = *m_fixture;
        chooseEntry(f, "ModeCombo", mode);
        f.dialogs().answers = {fixture(file)};
        press(f, Qt::CTRL | Qt::Key_O);
        QCOMPARE(f.dialogs().choices, std::vector<FileChoice>{FileChoice::FirmwareToOpen});
        QCOMPARE(korvix::thresholds(f), thresholds);
        QCOMPARE(f.combo("FilterCombo")->currentIndex(), filter);
        QCOMPARE(f.box("PeakTimeEdit")->text(), peakTime);
        QCOMPARE(f.combo("ModeCombo")->currentIndex(), mode);
        QCOMPARE(f.box("EepromLineEdit")->text(), line);
        QCOMPARE(codes(f), line.split("  ").mid(0, 12));
        QVERIFY(!f.control("ThresholdWarningFrame")->isVisible());
        // The boxes hold what was put in: typing goes on from there.
        WindowFixture::type(f.box("ThresholdEdit12"), "{end}0");
        QCOMPARE(f.box("ThresholdEdit12")->text(), thresholds.last() + "0");
    }

    void openByDroppingAFile() {
        WindowFixture& f = *m_fixture;
        chooseEntry(f, "ModeCombo", 6);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fixture("firmware_other_crlf.hex"))});
        dragAndDrop(f, data);
        QTRY_COMPARE(f.box("ThresholdEdit1")->text(), QStringLiteral("10"));
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("C3"));
        QCOMPARE(f.combo("FilterCombo")->currentIndex(), 3);

        // Two files at once: a message, nothing changes.
        data.setUrls({QUrl::fromLocalFile(fixture("firmware_16_crlf.hex")),
                      QUrl::fromLocalFile(fixture("firmware_16_lf.hex"))});
        dragAndDrop(f, data);
        QTRY_COMPARE(f.watchdog().messageCount(), std::size_t{1});
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages[0].text, QStringLiteral("Перетащите в окно один файл прошивки (.hex)."));
        QCOMPARE(f.box("ThresholdEdit1")->text(), QStringLiteral("10"));
    }

    // A firmware named on the command line opens over the defaults once the
    // first calculation is made, as Ctrl+O opens it; one that cannot be opened
    // gets Ctrl+O's message and the window keeps its defaults.
    void openNamedAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstThreshold");
        QTest::addColumn<QString>("title");  // before the program's title
        QTest::addColumn<QString>("message");
        QTest::newRow("Cyrillic name with a blank")
            << QStringLiteral("прошивка 2.hex") << "501" << QStringLiteral("прошивка 2.hex — ")
            << QString();
        QTest::newRow("missing file") << QStringLiteral("нет такой.hex") << "500" << QString()
                                      << QStringLiteral("Не удалось прочитать файл");
    }
    void openNamedAtStart() {
        QFETCH(QString, name);
        QFETCH(QString, firstThreshold);
        QFETCH(QString, title);
        QFETCH(QString, message);
        m_fixture = std::make_unique<WindowFixture>();
        WindowFixture& f = *m_fixture;
        const QString programTitle = f.window().windowTitle();
        // Its thresholds are those its codes stand for: 501 where 500 was.
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("прошивка 2.hex")));
        f.window().openAtStart(toPath(f.path(name)));
        QCOMPARE(f.box("ThresholdEdit1")->text(), QStringLiteral("500"));
        f.window().runStartupCalculation();
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), message.isEmpty() ? std::size_t{0} : std::size_t{1});
        if (!message.isEmpty()) {
            QCOMPARE(messages[0].caption, QStringLiteral("Открыть файл прошивки"));
            QVERIFY2(messages[0].text.contains(message), qPrintable(messages[0].text));
            QVERIFY2(messages[0].text.contains(shown(f.path(name))), qPrintable(messages[0].text));
            QCOMPARE(codes(f), kDefaultCodes);
        }
        QCOMPARE(f.box("ThresholdEdit1")->text(), firstThreshold);
        QCOMPARE(f.window().windowTitle(), title + programTitle);
    }

    // Every file dialog starts in the folder of the open firmware, whether it
    // was opened, written or named at the start; before any, in the folder the
    // program was started in. The write dialog has the open firmware's name in it.
    void dialogsStartInTheFolderOfTheOpenFirmware() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QDir(f.path(".")).mkpath(QStringLiteral("прошивки")));
        QVERIFY(QDir(f.path(".")).mkpath(QStringLiteral("другая")));
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("прошивки/тахометр.hex")));
        const auto presetsOfEveryDialog = [&] {
            f.dialogs().presets.clear();
            f.dialogs().answers = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
            press(f, Qt::CTRL | Qt::Key_O);
            press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
            QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
            QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
            return f.dialogs().presets;
        };
        const auto inFolder = [](const QString& folder, const QString& firmware) {
            return QStringList{shown(folder + "/" + firmware), shown(folder + "/" + firmware),
                               shown(folder + "/Source_code_Korvix.txt"),
                               shown(folder + "/Config_EEPROM_Korvix.txt")};
        };
        QCOMPARE(presetsOfEveryDialog(), inFolder(QDir::currentPath(), QString()));

        f.dialogs().answers = {f.path("прошивки/тахометр.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        QCOMPARE(presetsOfEveryDialog(), inFolder(f.path("прошивки"), "тахометр.hex"));

        f.dialogs().answers = {f.path("другая/копия.hex")};
        QVERIFY(writeAfterReview(f).startsWith("Новый файл прошивки"));
        QCOMPARE(f.note(), "Записано и проверено: " + shown(f.path("другая/копия.hex")));
        QCOMPARE(presetsOfEveryDialog(), inFolder(f.path("другая"), "копия.hex"));

        m_fixture = std::make_unique<WindowFixture>();
        WindowFixture& started = *m_fixture;
        QVERIFY(QDir(started.path(".")).mkpath(QStringLiteral("прошивки")));
        QVERIFY(
            QFile::copy(fixture("firmware_16_crlf.hex"), started.path("прошивки/тахометр.hex")));
        started.window().openAtStart(toPath(started.path("прошивки/тахометр.hex")));
        started.window().runStartupCalculation();
        started.dialogs().answers = {std::nullopt};
        QTest::mouseClick(started.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(started.dialogs().presets,
                 QStringList{shown(started.path("прошивки/Source_code_Korvix.txt"))});
    }

    // A file that cannot be shown in the inputs gets a Russian message that
    // says why; the boxes, lists and outputs stay as they were.
    void filesThatCannotBeShown_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("saying");
        QTest::newRow("code no whole threshold gives in Hz")
            << fixture("firmware_16_crlf.hex") << 6
            << QStringList{"код $EA светодиода 1 не даёт ни один целый порог в единицах «Гц»;\n",
                           "Выберите другие единицы измерения и откройте файл снова (единицы "
                           "«об/мин (1,0 имп)» и «об/мин (1,5 имп)» дают любой код от 01 "
                           "до FF)."};
        QTest::newRow("unknown filter byte")
            << fixture("firmware_unknown_bytes_lf.hex") << 0
            << QStringList{"нельзя показать:\nбайт RC-фильтра 03 не соответствует"};
        QTest::newRow("no configuration")
            << fixture("firmware_no_eeprom_crlf.hex") << 0
            << QStringList{
                   "нет конфигурации по адресам 0x4200-0x422F: ни одна запись не "
                   "содержит 0x4200-0x422F."};
        QTest::newRow("part of the configuration")
            << fixture("firmware_partial_lf.hex") << 0
            << QStringList{"ни одна запись не содержит 0x4200-0x420F, 0x4220-0x422F."};
        QTest::newRow("broken record")
            << "broken.hex" << 0
            << QStringList{"не является корректным файлом Intel HEX",
                           "Строка 2: неверная контрольная сумма: в строке записана 33, а по "
                           "байтам записи она равна 32."};
        QTest::newRow("byte order mark")
            << "bom.hex" << 0
            << QStringList{"Строка 1: файл начинается с метки порядка байтов UTF-8 (EF BB BF)"};
        QTest::newRow("address given twice")
            << "twice.hex" << 0
            << QStringList{"Строка 2: адрес 0x4208 задан повторно; впервые его задаёт строка 1"};
        QTest::newRow("missing file")
            << "missing.hex" << 0 << QStringList{"Не удалось прочитать файл", "missing.hex"};
        // Refused at once: nothing may keep the window waiting for a writer.
#ifndef Q_OS_WIN  // Windows has no FIFOs among its files.
        QTest::newRow("FIFO") << "fifo.hex" << 0
                              << QStringList{"это не обычный файл, а устройство или канал FIFO"};
#endif
    }
    void filesThatCannotBeShown() {
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(QStringList, saying);
        WindowFixture& f = *m_fixture;
        {
            QFile broken(f.path("broken.hex"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write(":020000040000FA\r\n:10420000EA0075004E003B002F00270021001D0033\r\n");
            QFile bom(f.path("bom.hex"));
            QVERIFY(bom.open(QIODevice::WriteOnly));
            bom.write("\xEF\xBB\xBF" + fixtureBytes("firmware_16_crlf.hex"));
            QFile twice(f.path("twice.hex"));
            QVERIFY(twice.open(QIODevice::WriteOnly));
            twice.write(":02420800112281\r\n:024208005566F9\r\n:00000001FF\r\n");
#ifndef Q_OS_WIN
            QCOMPARE(::mkfifo(QFile::encodeName(f.path("fifo.hex")).constData(), 0600), 0);
#endif
        }
        chooseEntry(f, "ModeCombo", mode);
        const QStringList codesBefore = codes(f);
        const QString lineBefore = f.box("EepromLineEdit")->text();
        const QString path = file.contains('/') ? file : f.path(file);
        f.dialogs().answers = {path};
        press(f, Qt::CTRL | Qt::Key_O);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Открыть файл прошивки"));
        for (const QString& part : saying) {
            QVERIFY2(messages[0].text.contains(part), qPrintable(messages[0].text));
        }
        // A refusal carries the warning icon and the window's face.
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QCOMPARE(messages[0].font, f.window().font());
        QCOMPARE(messages[0].face, QColor(0xF0, 0xF0, 0xF0));
        QVERIFY(!f.window().windowTitle().contains(QStringLiteral(".hex")));
        QCOMPARE(thresholds(f), kDefaultThresholdTexts);
        QCOMPARE(codes(f), codesBefore);
        QCOMPARE(f.box("EepromLineEdit")->text(), lineBefore);
        QCOMPARE(f.combo("FilterCombo")->currentIndex(), 0);
        QCOMPARE(f.box("PeakTimeEdit")->text(), QStringLiteral("500"));
        // Nothing was remembered: the open dialog offers no firmware.
        f.dialogs().answers = {std::nullopt};
        press(f, Qt::CTRL | Qt::Key_O);
        QCOMPARE(f.dialogs().choices.back(), FileChoice::FirmwareToOpen);
        QCOMPARE(f.dialogs().presets.last(), inStartFolder());
    }

    // The configuration typed into the window, written into a copy of a
    // firmware: every other record and the line endings stay, and the file is
    // the one the project's own independent writer made for that configuration.
    void writeIntoAFirmware_data() {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF") << "firmware_16_crlf.hex"
                               << "firmware_other_crlf.hex";
        QTest::newRow("LF") << "firmware_16_lf.hex"
                            << "firmware_other_lf.hex";
    }
    void writeIntoAFirmware() {
        QFETCH(QString, firmware);
        QFETCH(QString, expected);
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture(firmware), f.path("korvix.hex")));
        chooseEntry(f, "ModeCombo", 6);
        chooseEntry(f, "FilterCombo", 3);
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}804");
        const QStringList typed{"10", "20", "30", "40",  "50",  "60",
                                "70", "80", "90", "100", "110", "120"};
        for (int k = 12; k >= 1; --k) {
            WindowFixture::type(f.box(QStringLiteral("ThresholdEdit%1").arg(k)),
                                "{all}" + typed[k - 1]);
        }
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("C3"));

        // No firmware opened yet: one dialog, for the firmware to write into,
        // then what changes, in hertz as the window shows it.
        f.dialogs().answers = {f.path("korvix.hex")};
        QCOMPARE(writeAfterReview(f),
                 "В файле прошивки\n" + shown(f.path("korvix.hex")) +
                     "\nизменятся значения:\n"
                     "Светодиод 1: 8 → 10 Гц, код EA → C3\n"
                     "Светодиод 2: 17 → 20 Гц, код 75 → 62\n"
                     "Светодиод 3: 25 → 30 Гц, код 4E → 41\n"
                     "Светодиод 4: 33 → 40 Гц, код 3B → 31\n"
                     "Светодиод 5: 42 → 50 Гц, код 2F → 27\n"
                     "Светодиод 6: 50 → 59 Гц, код 27 → 21\n"
                     "Светодиод 7: 59 → 70 Гц, код 21 → 1C\n"
                     "Светодиод 8: 67 → 81 Гц, код 1D → 18\n"
                     "Светодиод 9: 75 → 89 Гц, код 1A → 16\n"
                     "Светодиод 10: 85 → 98 Гц, код 17 → 14\n"
                     "Светодиод 11: 93 → 109 Гц, код 15 → 12\n"
                     "Светодиод 12: 98 → 122 Гц, код 14 → 10\n"
                     "RC-фильтр: 12 msec → 0.1 sec\n"
                     "Время свечения/убывания пик. индикатора: 504 → 804 мсек");
        QCOMPARE(f.dialogs().choices, std::vector<FileChoice>{FileChoice::FirmwareToWrite});
        QCOMPARE(f.dialogs().presets.last(), inStartFolder());
        QCOMPARE(f.fileBytes("korvix.hex"), fixtureBytes(expected));
        // The user can tell it worked, and where: inside the window, with its folder.
        QCOMPARE(f.note(), QStringLiteral("Записано и проверено: ") + shown(f.path("korvix.hex")));
        QCOMPARE(f.window().windowTitle(),
                 QStringLiteral("korvix.hex — Калькулятор для тахометра ") + fromUtf8(kHomePage));

        // The next write offers the same firmware at once.
        f.dialogs().answers = {std::nullopt};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QCOMPARE(f.dialogs().choices.back(), FileChoice::FirmwareToWrite);
        QCOMPARE(f.dialogs().presets.last(), shown(f.path("korvix.hex")));
    }

    // An opened firmware is the one the write dialog offers and the title
    // names; written into another file, the opened one stays as it was, and
    // the file written is the open one from then on.
    void writeOffersTheOpenedFirmware() {
        WindowFixture& f = *m_fixture;
        const QString title = f.window().windowTitle();
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("opened.hex")));
        f.dialogs().answers = {f.path("opened.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        QCOMPARE(f.window().windowTitle(), QStringLiteral("opened.hex — ") + title);
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}625");
        f.dialogs().answers = {f.path("copy.hex")};
        QVERIFY(writeAfterReview(f).contains(shown(f.path("opened.hex"))));
        QCOMPARE(f.dialogs().choices.back(), FileChoice::FirmwareToWrite);
        QCOMPARE(f.dialogs().presets.last(), shown(f.path("opened.hex")));
        QCOMPARE(f.fileBytes("opened.hex"), fixtureBytes("firmware_16_crlf.hex"));
        const QByteArray copy = f.fileBytes("copy.hex");
        QVERIFY(copy.contains(":10420000BC0075004E003B002F00270021001D0060\r\n"));
        QCOMPARE(copy.size(), fixtureBytes("firmware_16_crlf.hex").size());
        QCOMPARE(f.window().windowTitle(), QStringLiteral("copy.hex — ") + title);
        f.dialogs().answers = {std::nullopt};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QCOMPARE(f.dialogs().presets.last(), shown(f.path("copy.hex")));

        // A dropped file is the open one too.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fixture("firmware_other_crlf.hex"))});
        dragAndDrop(f, data);
        QTRY_COMPARE(f.window().windowTitle(),
                     QStringLiteral("firmware_other_crlf.hex — ") + title);
    }

    // The code 00, which the firmware takes for no threshold (here LEDs 8 to 12
    // in hertz with the default thresholds), shows the threshold frame and its
    // boxes say why; a firmware that holds it (written by another program)
    // opens with the smallest threshold that gives it, without a message.
    void zeroCodeWarnedAndOpenedAgain() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        chooseEntry(f, "ModeCombo", 6);
        QCOMPARE(codes(f).mid(7), QStringList(5, QStringLiteral("00")));
        QVERIFY(f.control("ThresholdWarningFrame")->isVisible());
        QVERIFY2(f.box("ThresholdEdit8")->toolTip().contains(QStringLiteral("Светодиод 8")),
                 qPrintable(f.box("ThresholdEdit8")->toolTip()));
        QVERIFY(f.box("ThresholdEdit8")->toolTip().contains(QStringLiteral("$00")));
        QVERIFY(f.box("ThresholdEdit7")->toolTip().isEmpty());
        const std::optional<EepromImage> image =
            eepromImage(*f.window().calculator().shown().settings);
        QVERIFY(image);
        QVERIFY(!writeConfigurationIntoFirmware(toPath(f.path("korvix.hex")), {},
                                                ProgramSource::TargetWhenItExists,
                                                configurationRange(*image))
                     .failed());

        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        QCOMPARE(korvix::thresholds(f),
                 (QStringList{"488", "977", "1953", "1953", "1953", "1953", "1953", "3907", "3907",
                              "3907", "3907", "3907"}));
        QVERIFY(f.watchdog().takeMessages().empty());
        QCOMPARE(codes(f).mid(7), QStringList(5, QStringLiteral("00")));

        // A warning is no refusal: with the peak time changed the firmware is
        // written as the window shows it, the 00 codes included, its frame staying.
        WindowFixture::type(f.box("PeakTimeEdit"), "{all}804");
        f.dialogs().answers = {f.path("korvix.hex")};
        QVERIFY(writeAfterReview(f).endsWith(
            "\nВремя свечения/убывания пик. индикатора: 504 → 804 мсек"));
        QVERIFY(f.control("ThresholdWarningFrame")->isVisible());
        QCOMPARE(f.note(), QStringLiteral("Записано и проверено: ") + shown(f.path("korvix.hex")));
        expectWrittenAsShown(f, "korvix.hex", ":104220004300FF00FF00FF00FF00FF00FF00FF0052");
    }

    // A code above 250 is written as shown too, its frame staying.
    void codeAbove250WrittenAsShown() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}465");
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("FC"));
        QVERIFY(f.control("ThresholdWarningFrame")->isVisible());
        f.dialogs().answers = {f.path("korvix.hex")};
        QVERIFY(writeAfterReview(f).endsWith(
            QStringLiteral("\nСветодиод 1: 501 → 465 об/мин (1,0 имп), код EA → FC")));
        QVERIFY(f.control("ThresholdWarningFrame")->isVisible());
        expectWrittenAsShown(f, "korvix.hex", ":10420000FC0075004E003B002F00270021001D0020");
    }

    // Writing into an existing firmware changes only its configuration, read
    // when it is written: another firmware keeps its own program, and a newer
    // build written over the opened file after it was opened survives. Only a
    // new name gets the opened firmware's program, and without an opened
    // firmware a new name is refused.
    void writeKeepsTheProgramOfTheFileWrittenInto() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("opened.hex")));
        QVERIFY(QFile::copy(fixture("firmware_8_32_lf.hex"), f.path("v2.hex")));
        f.dialogs().answers = {f.path("opened.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}625");
        const QByteArray newerBuild = fixtureBytes("firmware_16_lf.hex");
        for (const char* name : {"v2.hex", "opened.hex"}) {
            if (QString::fromLatin1(name) == "opened.hex") {
                f.dialogs().whileOpen = [&] {
                    QFile newer(f.path(name));
                    QVERIFY(newer.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    newer.write(newerBuild);
                };
            }
            f.dialogs().answers = {f.path(name)};
            const QByteArray old = f.fileBytes(name);
            QVERIFY(writeAfterReview(f).contains(shown(f.path(name))));
            const QByteArray before = QString::fromLatin1(name) == "opened.hex" ? newerBuild : old;
            const QByteArray after = f.fileBytes(name);
            QVERIFY2(after != before, name);
            QCOMPARE(after.size(), before.size());
            // Every line but the configuration's records is the file's own.
            const QList<QByteArray> afterLines = after.split('\n');
            const QList<QByteArray> beforeLines = before.split('\n');
            QCOMPARE(afterLines.size(), beforeLines.size());
            for (qsizetype i = 0; i < afterLines.size(); ++i) {
                if (afterLines[i] != beforeLines[i]) {
                    QVERIFY2(afterLines[i].mid(3, 2) == "42", afterLines[i].constData());
                }
            }
        }
    }
    // Before anything is written the review shows what changes, in the unit
    // shown; Cancel is Enter's and Escape's and writes nothing. A firmware
    // that already holds the configuration is not written again.
    void reviewBeforeWriting() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        WindowFixture::type(f.box("ThresholdEdit3"), "{all}1600");
        const QString review = "В файле прошивки\n" + shown(f.path("korvix.hex")) +
                               "\nизменятся значения:\n"
                               "Светодиод 3: 1502 → 1605 об/мин (1,0 имп), код 4E → 49";
        f.dialogs().answers = {f.path("korvix.hex")};
        f.watchdog().answerNextQuestion(QMessageBox::Cancel);
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Записать в файл прошивки"));
        QCOMPARE(messages[0].text, review);
        QCOMPARE(messages[0].description, review);
        QCOMPARE(messages[0].defaultButton, QMessageBox::Cancel);
        QCOMPARE(messages[0].escapeButton, QMessageBox::Cancel);
        QCOMPARE(f.fileBytes("korvix.hex"), fixtureBytes("firmware_16_crlf.hex"));
        QCOMPARE(f.note(), QString());

        f.dialogs().answers = {f.path("korvix.hex")};
        QCOMPARE(writeAfterReview(f), review);
        const QByteArray written = f.fileBytes("korvix.hex");
        QVERIFY(written.contains(":10420000EA0075004900"));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QVERIFY(f.watchdog().takeMessages().empty());
        QCOMPARE(f.note(), QStringLiteral("В korvix.hex уже эта конфигурация; ничего не записано"));
        QCOMPARE(f.fileBytes("korvix.hex"), written);
    }

    // File ▸ Undo write puts back what the last write replaced, only while
    // the file is as written; a write into a new file replaced nothing.
    void undoTheLastWrite() {
        WindowFixture& f = *m_fixture;
        auto* undo = f.window().findChild<QAction*>(QStringLiteral("UndoWriteAction"));
        QVERIFY(undo != nullptr);
        QVERIFY(!undo->isEnabled());
        const QByteArray before = fixtureBytes("firmware_16_crlf.hex");
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        WindowFixture::type(f.box("ThresholdEdit3"), "{all}1600");
        f.dialogs().answers = {f.path("korvix.hex")};
        QVERIFY(writeAfterReview(f).startsWith("В файле прошивки"));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("О&тменить запись в korvix.hex"));
        undo->trigger();
        QCOMPARE(f.fileBytes("korvix.hex"), before);
        QCOMPARE(f.note(), "Восстановлен как до записи: " + shown(f.path("korvix.hex")));
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("О&тменить запись"));

        // Another program wrote the file after the window did: it stays.
        f.dialogs().answers = {f.path("korvix.hex")};
        QVERIFY(writeAfterReview(f).startsWith("В файле прошивки"));
        const QByteArray other = fixtureBytes("firmware_16_lf.hex");
        {
            QFile file(f.path("korvix.hex"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(other);
        }
        undo->trigger();
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Отменить запись"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("korvix.hex изменён после записи; ничего не восстановлено"));
        QCOMPARE(f.fileBytes("korvix.hex"), other);
        QVERIFY(undo->isEnabled());

        f.dialogs().answers = {f.path("new.hex")};
        QVERIFY(writeAfterReview(f).startsWith("Новый файл прошивки"));
        QVERIFY(!undo->isEnabled());
    }

    void writeWithoutAnOpenedFirmwareNeedsAnExistingOne() {
        WindowFixture& f = *m_fixture;
        f.dialogs().answers = {f.path("new.hex")};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Записать в файл прошивки"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("Файл прошивки не записан: выбран несуществующий файл\n") +
                     shown(f.path("new.hex")) +
                     QStringLiteral("\nНовый файл получает программу открытого файла прошивки, а "
                                    "ни один файл прошивки не открыт. Откройте файл прошивки "
                                    "(Ctrl+O) или выберите существующий."));
        QVERIFY(!QFile::exists(f.path("new.hex")));
    }

    // Codes that do not fit in a byte refuse the write before any dialog, and a
    // file that cannot be written is named in the message; the firmware stays.
    void writeRefusedOrFailing() {
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);

        WindowFixture::type(f.box("ThresholdEdit3"), "{all}100");
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Записать в файл прошивки"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("Файл прошивки не записан.\nКод светодиода 3 ($494) не помещается "
                                "в один байт EEPROM: увеличьте его порог."));
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QCOMPARE(f.dialogs().choices.size(), std::size_t{1});

        WindowFixture::type(f.box("ThresholdEdit3"), "{all}1500");
        f.dialogs().answers = {f.path("missing/korvix.hex")};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY2(messages[0].text.contains(shown(f.path("missing/korvix.hex"))),
                 qPrintable(messages[0].text));
        QCOMPARE(f.fileBytes("korvix.hex"), fixtureBytes("firmware_16_crlf.hex"));
    }

    // Where a refused input leaves a value the window does not show in use (a
    // threshold below 1 or none, a peak time that does not fit or none), that
    // value would go into the firmware: the write is refused before any
    // dialog, naming the input and that value, and the firmware stays. Saving
    // the HEX block still writes what the window shows.
    void writeRefusedWhileAFrameShows_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("named");
        QTest::newRow("peak time typed") << "PeakTimeEdit"
                                         << "{end}6"
                                         << "Время свечения/убывания пик. индикатора 5046 мсек вне "
                                            "диапазона 0–3065 мсек: в прошивку попал бы прежний "
                                            "байт $2A, то есть 504 мсек.";
        QTest::newRow("peak time half typed")
            << "PeakTimeEdit"
            << "{all}3066"
            << "Время свечения/убывания пик. индикатора 3066 мсек вне диапазона 0–3065 мсек: в "
               "прошивку попал бы прежний байт $1A, то есть 312 мсек.";
        QTest::newRow("threshold below 1")
            << "ThresholdEdit3"
            << "{all}-5"
            << "Светодиод 3: порог -5 меньше 1, коды не пересчитаны; в работе прежний код $4E.";
        // The threshold box emptied after 1600 (code 49) was typed: 49 stays in use.
        QTest::newRow("threshold emptied")
            << "ThresholdEdit3"
            << "{all}1600{all}{bs}"
            << "Светодиод 3: порог не введён, коды не пересчитаны; в работе прежний код $49.";
        QTest::newRow("peak time emptied")
            << "PeakTimeEdit"
            << "{all}{bs}"
            << "Время свечения/убывания пик. индикатора не введено: в прошивку попал бы прежний "
               "байт $2A, то есть 504 мсек.";
    }
    void writeRefusedWhileAFrameShows() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, named);
        WindowFixture& f = *m_fixture;
        QVERIFY(QFile::copy(fixture("firmware_16_crlf.hex"), f.path("korvix.hex")));
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::Key_O);
        WindowFixture::type(f.box(box), keys);
        QVERIFY(f.control("PeakWarningFrame")->isVisible() ||
                f.control("ThresholdWarningFrame")->isVisible());
        f.dialogs().answers = {f.path("korvix.hex")};
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Записать в файл прошивки"));
        QCOMPARE(messages[0].text, QStringLiteral("Файл прошивки не записан: в него попало бы не "
                                                  "то, что показывает окно.\n") +
                                       named +
                                       QStringLiteral("\nИсправьте отмеченные значения и "
                                                      "запишите снова."));
        QCOMPARE(f.dialogs().choices.size(), std::size_t{1});
        QCOMPARE(f.fileBytes("korvix.hex"), fixtureBytes("firmware_16_crlf.hex"));

        // The HEX block is saved as the window shows it.
        f.dialogs().answers = {f.path("block.txt")};
        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        QVERIFY(!f.fileBytes("block.txt").isEmpty());
        QVERIFY(f.watchdog().takeMessages().empty());
    }

    void clipboard() {
        WindowFixture& f = *m_fixture;
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_H);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Замените эти строки в файле прошивки Korvix\r\n"
                                ":10420000EA0075004E003B002F00270021001D0032\r\n"
                                ":104210001A00170015001400000000000000010043\r\n"
                                ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\r\n"
                                ":00000001FF\r\n"));
        QCOMPARE(f.note(), QStringLiteral("HEX-код скопирован"));
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QCOMPARE(QApplication::clipboard()->text(), kDefaultEepromLine);
        QCOMPARE(f.note(), QStringLiteral("Строка EEPROM скопирована"));
        // The note goes away by itself.
        QTRY_COMPARE_WITH_TIMEOUT(f.note(), QString(), 6000);

        // Without a HEX block there is nothing to copy: the cause is named.
        WindowFixture::type(f.box("ThresholdEdit2"), "{all}200");
        QApplication::clipboard()->setText(QStringLiteral("before"));
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_H);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages[0].text.startsWith(QStringLiteral("HEX-блок не скопирован.")));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // The note shows over the bottom of what is in view, however the page is
    // scrolled; where its place in the layout is in view it lies there, clear
    // of every control's frame.
    void noteInSight() {
        WindowFixture& f = *m_fixture;
        auto* area = f.window().findChild<QScrollArea*>();
        // A screen lower than the window: its layout scrolls.
        f.window().setFixedSize(f.window().width(), 400);
        QScrollBar* page = area->verticalScrollBar();
        // The scroll bars follow the window's size once the events are handled.
        QCoreApplication::processEvents();
        QVERIFY(page->maximum() > 0);
        auto* note = f.window().findChild<QLabel*>(QStringLiteral("NoteLine"));
        const auto inView = [&] {
            const QRect shown(note->mapTo(area->viewport(), QPoint(0, 0)), note->size());
            return area->viewport()->rect().contains(shown) &&
                   shown.bottom() >= area->viewport()->height() - 60;
        };
        page->setValue(0);
        press(f, Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QCOMPARE(f.note(), QStringLiteral("Строка EEPROM скопирована"));
        QVERIFY(inView());

        page->setValue(page->maximum());
        QVERIFY(inView());
        const QRect onLayout(f.layout()->mapFrom(note->parentWidget(), note->pos()), note->size());
        for (const QWidget* control :
             f.layout()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                QVERIFY2(!control->geometry().adjusted(-1, -1, 1, 1).intersects(onLayout),
                         qPrintable(control->objectName()));
            }
        }
    }

    // A right click on the window (here on the schematic) shows the four
    // actions, each with its shortcut, and the About box.
    void contextMenu() {
        WindowFixture& f = *m_fixture;
        QWidget* picture = f.control("SchematicPicture");
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                picture->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(picture, &click);
        const std::vector<QStringList> menus = f.watchdog().takeMenus();
        QCOMPARE(menus.size(), std::size_t{1});
        QCOMPARE(menus[0],
                 (QStringList{"&Открыть файл прошивки…\tCtrl+O",
                              "&Записать в файл прошивки…\tCtrl+Shift+S",
                              "Копировать HEX-&блок\tCtrl+Shift+H",
                              "Копировать &строку EEPROM\tCtrl+Shift+E", "&О программе\t"}));
        for (const QAction* action : f.window().actions()) {
            QVERIFY(action->isShortcutVisibleInContextMenu());
        }
    }

    // The menu bar holds every action under File and Help, with its key; in
    // each language a menu's entries have letters (after "&") of their own.
    void menuBar() {
        const auto entries = [](const QMenu* menu) {
            QStringList texts{menu->title()};
            for (const QAction* action : menu->actions()) {
                texts << (action->isSeparator()
                              ? QStringLiteral("--")
                              : action->text() + QLatin1Char('\t') +
                                    action->shortcut().toString(QKeySequence::NativeText));
            }
            return texts;
        };
        const auto menus = [](const MainWindow& window) {
            QList<QMenu*> found;
            for (const QAction* entry : window.findChild<QMenuBar*>()->actions()) {
                found << entry->menu();
            }
            return found;
        };
        const QList<QMenu*> shown = menus(m_fixture->window());
        QCOMPARE(shown.size(), 2);
        QCOMPARE(entries(shown[0]),
                 (QStringList{"&Файл", "&Открыть файл прошивки…\tCtrl+O",
                              "&Записать в файл прошивки…\tCtrl+Shift+S", "О&тменить запись\t",
                              "--", "Сохранить &исходный код…\t", "Сохранить HEX-&код…\t", "--",
                              "Копировать HEX-&блок\tCtrl+Shift+H",
                              "Копировать &строку EEPROM\tCtrl+Shift+E", "--", "&Выход\tCtrl+Q"}));
        QCOMPARE(entries(shown[1]),
                 (QStringList{"&Справка", "&Сочетания клавиш\tF1", "&О программе\t"}));

        const auto mnemonic = [](const QString& text) {
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            return at < 0 ? QString() : text.mid(at + 1, 1).toLower();
        };
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru")}) {
            chooseLanguage(language);
            WindowFixture fixture;
            QStringList titles;
            for (const QMenu* menu : menus(fixture.window())) {
                titles << mnemonic(menu->title());
                QStringList letters;
                for (const QAction* action : menu->actions()) {
                    if (!action->isSeparator()) {
                        letters << mnemonic(action->text());
                    }
                }
                QVERIFY2(!letters.contains(QString()), qPrintable(letters.join(' ')));
                QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
            }
            QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        }
    }

    // The entries do what the buttons and keys do: the saves ask for their files,
    // F1 lists the keys, Ctrl+Q closes the window.
    void menuEntriesAct() {
        WindowFixture& f = *m_fixture;
        f.dialogs().answers = {std::nullopt, std::nullopt};
        for (const char* name : {"SaveSourceAction", "SaveHexAction"}) {
            f.window().findChild<QAction*>(QString::fromLatin1(name))->trigger();
        }
        QCOMPARE(f.dialogs().choices,
                 (std::vector<FileChoice>{FileChoice::SourceText, FileChoice::HexBlock}));

        press(f, Qt::Key_F1);
        std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Сочетания клавиш"));
        QCOMPARE(messages[0].icon, QMessageBox::Information);
        for (const QString& row :
             {QStringLiteral("<tr><td>Ctrl+O</td><td>Открыть файл прошивки</td></tr>"),
              QStringLiteral("<tr><td>Ctrl+Shift+S</td><td>Записать в файл прошивки</td></tr>"),
              QStringLiteral("<tr><td>Ctrl+Shift+H</td><td>Копировать HEX-блок</td></tr>"),
              QStringLiteral("<tr><td>Ctrl+Shift+E</td><td>Копировать строку EEPROM</td></tr>"),
              QStringLiteral("<tr><td>Ctrl+Q</td><td>Выход</td></tr>"),
              QStringLiteral("<tr><td>F1</td><td>Сочетания клавиш</td></tr>")}) {
            QVERIFY2(messages[0].text.contains(row), qPrintable(messages[0].text));
        }

        press(f, Qt::CTRL | Qt::Key_Q);
        QTRY_VERIFY(!f.window().isVisible());
    }

    // The About box names the program, its version (as --version prints it),
    // its address, its licence and the toolkit's.
    // The program started with "/ih" alone shows the same box, without the window.
    void aboutBox() {
        WindowFixture& f = *m_fixture;
        auto* about = f.window().findChild<QAction*>(QStringLiteral("AboutAction"));
        QVERIFY(about != nullptr);
        about->trigger();
        showAboutBox(nullptr);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{2});
        QCOMPARE(messages[1].caption, messages[0].caption);
        QCOMPARE(messages[1].text, messages[0].text);
        QCOMPARE(messages[1].icon, messages[0].icon);
        QCOMPARE(messages[0].caption, QStringLiteral("О программе"));
        QCOMPARE(messages[0].icon, QMessageBox::Information);
        for (const QString& part :
             {QStringLiteral("Korvix Calc"), QStringLiteral("версия ") + fromUtf8(kVersion),
              fromUtf8(kHomePage), QStringLiteral("MIT"), QStringLiteral("Qt 6"),
              QStringLiteral("LGPL")}) {
            QVERIFY2(messages[0].text.contains(part), qPrintable(part));
        }
#ifdef Q_OS_WIN
        // The threads library linked into the Windows programs, and where its notices lie.
        for (const QString& part : {QStringLiteral("winpthreads"), QStringLiteral("BSD-3-Clause"),
                                    QStringLiteral("licenses\\winpthreads-NOTICE.txt")}) {
            QVERIFY2(messages[0].text.contains(part), qPrintable(part));
        }
#endif
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::FirmwareTest>(argc, argv);
}

#include "firmware_test.moc"
