#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "model/window_messages.h"
#include "window_fixture.h"

namespace korvix {
namespace {

const QByteArray kHexHeader =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Korvix";  // in windows-1251

const QByteArray kDefaultHexBytes = savedBytes({
    kHexHeader,
    ":10420000EA0075004E003B002F00270021001D0032",
    ":104210001A00170015001400000000000000010043",
    ":104220002A00FF00FF00FF00FF00FF00FF00FF006B",
    ":00000001FF",
});

}  // namespace

// The two save buttons after the first calculation: the files byte for byte, the
// preset names, cancelling, files that cannot be written and the refused HEX save.
class SavingTest : public WindowTest {
    Q_OBJECT

private slots:
    void savedFiles_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("source text") << "SaveSourceButton"
                                     << "Source_code_Korvix.txt" << defaultSourceBytes();
        QTest::newRow("HEX block") << "SaveHexButton"
                                   << "Config_EEPROM_Korvix.txt" << kDefaultHexBytes;
    }
    // Saved twice: the preset comes back the second time, and a longer older
    // file is replaced whole.
    void savedFiles() {
        QFETCH(QString, button);
        QFETCH(QString, preset);
        QFETCH(QByteArray, bytes);
        WindowFixture& f = *m_fixture;
        {
            QFile older(f.path("second.txt"));
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write(QByteArray(4096, 'x'));
        }
        f.dialogs().answers = {f.path("first.txt"), f.path("second.txt")};
        QTest::mouseClick(f.button(button), Qt::LeftButton);
        QTest::mouseClick(f.button(button), Qt::LeftButton);
        // Before any firmware is open, in the folder the program was started in.
        const QString presetPath = QDir::toNativeSeparators(QDir::current().filePath(preset));
        QCOMPARE(f.dialogs().presets, QStringList({presetPath, presetPath}));
        QCOMPARE(f.fileBytes("first.txt"), bytes);
        QCOMPARE(f.fileBytes("second.txt"), bytes);
        // The user can tell it worked: a note drawn inside the window, over its bottom.
        QCOMPARE(f.note(), QStringLiteral("Сохранено: second.txt"));
        auto* line = f.window().findChild<QWidget*>(QStringLiteral("NoteLine"));
        QVERIFY(!line->isWindow());
        QVERIFY(line->parentWidget()->rect().contains(line->geometry()));
        const QImage image = f.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(
            image.pixel(line->mapTo(&f.window(), QPoint(line->width() - 4, line->height() / 2))),
            qRgb(0xFF, 0xFF, 0xE1));
    }

    void cancelledSaveWritesNothing() {
        WindowFixture& f = *m_fixture;
        f.dialogs().answers = {std::nullopt, std::nullopt};
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        QCOMPARE(f.dialogs().presets.size(), 2);
        QCOMPARE(QDir(f.path(".")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(f.note(), QString());
    }

    void failedSave_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("source into a missing folder") << "SaveSourceButton"
                                                      << "missing/a.txt";
        QTest::newRow("HEX into a missing folder") << "SaveHexButton"
                                                   << "missing/a.txt";
        QTest::newRow("source below a file") << "SaveSourceButton"
                                             << "plain.txt/a.txt";
        QTest::newRow("HEX below a file") << "SaveHexButton"
                                          << "plain.txt/a.txt";
    }
    // The message names the file; nothing is written anywhere.
    void failedSave() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        WindowFixture& f = *m_fixture;
        {
            QFile plain(f.path("plain.txt"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        f.dialogs().answers = {f.path(file)};
        QTest::mouseClick(f.button(button), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        // Each button's messages carry its own title, as its dialog does.
        QCOMPARE(messages[0].caption, button == QLatin1String("SaveHexButton")
                                          ? QStringLiteral("Сохранение HEX-кода")
                                          : QStringLiteral("Сохранение исходного кода"));
        QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(f.path(file))),
                 qPrintable(messages[0].text));
        QCOMPARE(QDir(f.path(".")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"plain.txt"});
        QCOMPARE(f.fileBytes("plain.txt"), QByteArray());
    }

    // A write-protected file stays as it was, and the message says why.
    void writeProtectedFileStays() {
        WindowFixture& f = *m_fixture;
        const QString refusal = f.writeProtectedFile("protected.txt", "older bytes");
        f.dialogs().answers = {f.path("protected.txt")};
        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].text, refusal);
        QCOMPARE(f.fileBytes("protected.txt"), QByteArray("older bytes"));
    }

    // A writable file in a folder that allows no new file: the message names
    // the folder, where the complete copy could not be written.
    void folderWithoutWritePermissionIsNamed() {
#ifdef Q_OS_WIN
        QSKIP(
            "on Windows a folder's write permission is its access list, which the "
            "permission bits this test sets do not change");
#else
        if (geteuid() == 0) {
            QSKIP(
                "the administrator may make files in any folder; tests/files checks this "
                "as an ordinary user");
        }
#endif
        WindowFixture& f = *m_fixture;
        QVERIFY(QDir(f.path(".")).mkdir("locked"));
        {
            QFile older(f.path("locked/Source.txt"));
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older bytes");
        }
        QFile::setPermissions(f.path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        f.dialogs().answers = {f.path("locked/Source.txt")};
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QFile::setPermissions(f.path("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY2(messages[0].text.contains("нет прав на запись в папку " + f.path("locked")),
                 qPrintable(messages[0].text));
        QCOMPARE(f.fileBytes("locked/Source.txt"), QByteArray("older bytes"));
    }

    // Threshold 1 at 100 gives the code 494, which no EEPROM byte holds: the HEX
    // save is refused before any dialog, while the source text is saved as it is.
    void hexSaveRefusedForCodeAboveFF() {
        WindowFixture& f = *m_fixture;
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}100");
        QCOMPARE(f.box("CodeEdit1")->text(), QStringLiteral("494"));
        QVERIFY(f.control("ThresholdWarningFrame")->isVisible());

        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].caption, QStringLiteral("Сохранение HEX-кода"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("HEX код не сохранён.\nКод светодиода 1 ($494) не помещается в "
                                "один байт EEPROM: увеличьте его порог."));
        QVERIFY(f.dialogs().presets.isEmpty());

        f.dialogs().answers = {f.path("source.txt")};
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QVERIFY(f.fileBytes("source.txt").startsWith("$494,_   ; 100 y.e.\r\n$75,_   ; 1000 y.e."));
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::SavingTest>(argc, argv);
}

#include "saving_test.moc"
