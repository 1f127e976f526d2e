#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include "app/text_conversions.h"
#include "window_fixture.h"

namespace korvix {
namespace {

// What the toolkit's file dialogs keep in the settings all Qt programs of the
// user share (on Windows the registry, HKCU\Software\QtProject), as one text.
QString keptByFileDialogs() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    QStringList values;
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        values << key + "=" +
                      (value.canConvert<QStringList>() ? value.toStringList().join(QLatin1Char(','))
                                                       : value.toString());
    }
    return QUrl::fromPercentEncoding(values.join(QLatin1Char(';')).toUtf8());
}

bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Ctrl+Shift+S in the active window, the review of what changes answered
// with Write; the write dialog is the watchdog's to answer.
void writeFirmwareWithReview(WindowFixture& f) {
    f.watchdog().answerNextQuestion(QMessageBox::Save);
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
}

// The next file dialog is accepted as it opens, its folder and the name in
// its name box noted.
void acceptNextDialogNoting(WindowFixture& f, QString& folder, QString& name) {
    f.watchdog().scriptFileDialog([&folder, &name](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

// The toolkit's save dialog itself: its title, file type, starting folder and
// preset, kept between presses, refusing a missing folder.
class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void realDialog() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        QFileDialog* first = nullptr;
        const auto checkPreset = [](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранение исходного кода"));
            QCOMPARE(dialog->objectName(), QStringLiteral("SaveSourceDialog"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // Every file is listed, also one without an extension.
            QCOMPARE(dialog->nameFilters(), QStringList{"Все файлы (*)"});
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                     QStringLiteral("Source_code_Korvix.txt"));
        };
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            first = dialog;
            checkPreset(dialog);
            QCOMPARE(dialog->directory().absolutePath(), QDir::currentPath());
            // The toolkit's own texts are Russian like the rest of the window.
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(buttons != nullptr);
            for (QAbstractButton* button : buttons->buttons()) {
                QVERIFY2(hasCyrillic(button->text()), qPrintable(button->text()));
            }
            WindowFixture::typeFileName(dialog, f.path("chosen.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(f.fileBytes("chosen.txt"), defaultSourceBytes());

        // Pressed again: the same dialog, the preset put in again; a missing
        // folder is refused with a message and the dialog stays for another try.
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            QCOMPARE(dialog, first);
            checkPreset(dialog);
            WindowFixture::typeFileName(dialog, f.path("missing/a.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(f.path("missing"))),
                 qPrintable(messages[0].text));
        QVERIFY(!QFileInfo::exists(f.path("missing")));

        // The HEX button's dialog is another, with its own title.
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("SaveHexDialog"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранение HEX-кода"));
            dialog->reject();
        });
        QTest::mouseClick(f.button("SaveHexButton"), Qt::LeftButton);
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));
    }

    // The dialog's own question before it replaces a file, and its refusal of
    // a missing folder, are windows of their own: under a dark desktop scheme
    // and another face they are drawn in the window's colours and face, as the
    // dialog around them is.
    void dialogQuestionsInTheWindowsLook() {
        struct Desktop {
            QPalette palette = QApplication::palette();
            QFont font = QApplication::font();
            ~Desktop() {
                QApplication::setPalette(palette);
                QApplication::setFont(font);
            }
        } desktop;
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        QApplication::setPalette(dark);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));

        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        QFile existing(f.path("same.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QColor dialogFace;
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            dialogFace = dialog->palette().color(QPalette::Window);
            WindowFixture::typeFileName(dialog, f.path("missing/a.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Not answered "yes": the dialog stays for another name.
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            WindowFixture::typeFileName(dialog, f.path("same.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        f.watchdog().scriptFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);

        const QColor windowFace = f.window().palette().color(QPalette::Window);
        QVERIFY(windowFace.lightness() < 100);
        QCOMPARE(dialogFace, windowFace);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{2});
        QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(f.path("missing"))),
                 qPrintable(messages[0].text));
        QVERIFY2(messages[1].text.contains(QStringLiteral("Заменить")),
                 qPrintable(messages[1].text));
        for (const ShownMessage& message : messages) {
            QCOMPARE(message.face, windowFace);
            QCOMPARE(message.font, f.window().font());
        }
        QCOMPARE(f.fileBytes("same.txt"), QByteArray());
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));
    }

    // A name typed into the dialog opens its list of matching names; when the
    // dialog is done, the list goes with it, so the next click reaches the window.
    void nameListGoesWithItsDialog() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        for (const QString& name :
             {QStringLiteral("chosen-a.txt"), QStringLiteral("chosen-b.txt")}) {
            QFile file(f.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QPointer<QWidget> names;
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit != nullptr);
            edit->clear();
            QTest::keyClicks(edit, f.path("chos"));
            QVERIFY(edit->completer() != nullptr);
            names = edit->completer()->popup();
            QTRY_VERIFY(names->isVisible());
            edit->setText(f.path("chosen.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(f.fileBytes("chosen.txt"), defaultSourceBytes());
        QVERIFY(names);
        QVERIFY(!names->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // After a firmware was opened in another folder, the write dialog starts in
    // that folder with the firmware's name in its name box, so Enter writes
    // into the firmware itself.
    void writeDialogInTheOpenedFirmwaresFolder() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        QVERIFY(QDir(f.path(".")).mkpath(QStringLiteral("прошивки")));
        QFile firmware(QStringLiteral(KORVIX_HEX_FIXTURES "/firmware_16_crlf.hex"));
        QVERIFY(firmware.copy(f.path("прошивки/тахометр.hex")));
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            WindowFixture::typeFileName(dialog, f.path("прошивки/тахометр.hex"));
            static_cast<QDialog*>(dialog)->accept();
        });
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QTest::keyClick(&f.window(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(f.window().openedFirmware().has_value());
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}600");
        QString folder;
        QString name;
        acceptNextDialogNoting(f, folder, name);
        // What changes is shown, and written.
        writeFirmwareWithReview(f);
        QCOMPARE(folder, QDir(f.path("прошивки")).absolutePath());
        QCOMPARE(name, QStringLiteral("тахометр.hex"));
        QCOMPARE(QDir(f.path(".")).entryList(QDir::Files), QStringList());
        QCOMPARE(f.watchdog().takeMessages().size(), std::size_t{1});
        QCOMPARE(f.note(), "Записано и проверено: " +
                               QDir::toNativeSeparators(f.path("прошивки/тахометр.hex")));
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));
    }

    // The dialogs keep nothing once the window is gone: after a firmware was
    // opened and written and a text saved through them, the settings the
    // toolkit's dialogs share name none of the folders they showed.
    void dialogsKeepNothing() {
        QString folder;
        {
            WindowFixture f(WindowFixture::SaveDialogs::Real);
            f.window().runStartupCalculation();
            folder = QDir(f.path(".")).absolutePath();
            QVERIFY(QDir(folder).mkpath(QStringLiteral("прошивки")));
            QFile firmware(QStringLiteral(KORVIX_HEX_FIXTURES "/firmware_16_crlf.hex"));
            QVERIFY(firmware.copy(f.path("прошивки/прошивка.hex")));
            f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
                WindowFixture::typeFileName(dialog, f.path("прошивки/прошивка.hex"));
                static_cast<QDialog*>(dialog)->accept();
            });
            f.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window()));
            QTest::keyClick(&f.window(), Qt::Key_O, Qt::ControlModifier);
            QTRY_VERIFY(f.window().openedFirmware().has_value());
            WindowFixture::type(f.box("PeakTimeEdit"), "{all}804");
            f.watchdog().scriptFileDialog(
                [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
            writeFirmwareWithReview(f);
            QCOMPARE(f.note(), "Записано и проверено: " +
                                   QDir::toNativeSeparators(f.path("прошивки/прошивка.hex")));
            f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
                WindowFixture::typeFileName(dialog, f.path("прошивки/source.txt"));
                static_cast<QDialog*>(dialog)->accept();
            });
            QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
            QVERIFY(f.fileBytes("прошивки/source.txt").startsWith("$EA,_"));
        }
        const QString kept = keptByFileDialogs();
        QVERIFY2(!kept.contains(folder, Qt::CaseInsensitive) &&
                     !kept.contains(QDir::toNativeSeparators(folder), Qt::CaseInsensitive),
                 qPrintable(kept));
    }

    // Windows' own dialog where it speaks the window's language and can show
    // the preset's folder; the toolkit's, in the window's language, elsewhere.
    void dialogKindPerLanguage_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<int>("presetLength");
        QTest::addColumn<bool>("systemDialog");
        const QStringList english{"en-US", "ru-RU"};
        QTest::newRow("Russian window, English system") << "ru" << english << 40 << false;
        QTest::newRow("English window, English system") << "en" << english << 40 << true;
        QTest::newRow("Russian window, Russian system")
            << "ru" << QStringList{"ru-RU", "en-US"} << 40 << true;
        QTest::newRow("English window, German system")
            << "en" << QStringList{"de-DE"} << 40 << false;
        QTest::newRow("no system language") << "en" << QStringList{} << 40 << false;
        // Windows' own dialog shows no path of 260 characters or more.
        QTest::newRow("path of 259 characters") << "en" << english << 259 << true;
#ifdef _WIN32
        const bool longPathInSystemDialog = false;
#else
        const bool longPathInSystemDialog = true;
#endif
        QTest::newRow("path of 260 characters") << "en" << english << 260 << longPathInSystemDialog;
        QTest::newRow("path of 347 characters") << "en" << english << 347 << longPathInSystemDialog;
    }
    void dialogKindPerLanguage() {
        QFETCH(QString, window);
        QFETCH(QStringList, system);
        QFETCH(int, presetLength);
        QFETCH(bool, systemDialog);
        const QString root = QDir::rootPath();
        const QString preset = root + QString(presetLength - root.size() - 4, QLatin1Char('a')) +
                               QStringLiteral(".hex");
        QCOMPARE(QDir::toNativeSeparators(preset).size(), presetLength);
        QCOMPARE(dialogKindFor(window, system, preset) == DialogKind::System, systemDialog);
    }

    // The dialog the window shows is of that kind: the Russian window of the
    // tests takes the toolkit's unless the system speaks Russian.
    void dialogOfTheKindShown() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        const bool russianSystem =
            QLocale(QLocale::system().uiLanguages().value(0)).language() == QLocale::Russian;
        bool toolkit = false;
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            toolkit = dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->reject();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(toolkit, !russianSystem);
    }

    // A firmware whose path has far more than 260 characters: the write dialog
    // starts in its folder with its name, and Enter writes into it; a name of
    // that length typed into the dialog is written too.
    void writeIntoAFirmwareWithALongPath() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        QString deep = QStringLiteral("прошивки");
        while (QDir(f.path(deep)).absolutePath().size() < 330) {
            deep += QStringLiteral("/папка с очень длинным именем для прошивок");
        }
        QVERIFY(QDir(f.path(".")).mkpath(deep));
        const QString firmware = deep + QStringLiteral("/прошивка длинная.hex");
        QFile fixture(QStringLiteral(KORVIX_HEX_FIXTURES "/firmware_16_crlf.hex"));
        QVERIFY(fixture.copy(f.path(firmware)));
        const QByteArray before = f.fileBytes(firmware);
        f.window().openAtStart(toPath(f.path(firmware)));
        f.window().runStartupCalculation();
        QTRY_VERIFY(f.window().openedFirmware().has_value());
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}600");
        QString folder;
        QString name;
        acceptNextDialogNoting(f, folder, name);
        writeFirmwareWithReview(f);
        QCOMPARE(folder, QDir(f.path(deep)).absolutePath());
        QCOMPARE(name, QStringLiteral("прошивка длинная.hex"));
        QCOMPARE(f.note(), "Записано и проверено: " + QDir::toNativeSeparators(f.path(firmware)));
        QVERIFY(f.fileBytes(firmware) != before);
        QCOMPARE(QDir(f.path(".")).entryList(QDir::Files), QStringList());

        // The whole long name typed into the name box: a new firmware there.
        const QString copy = deep + QStringLiteral("/копия прошивки.hex");
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            WindowFixture::typeFileName(dialog, QDir::toNativeSeparators(f.path(copy)));
            static_cast<QDialog*>(dialog)->accept();
        });
        writeFirmwareWithReview(f);
        QCOMPARE(f.note(), "Записано и проверено: " + QDir::toNativeSeparators(f.path(copy)));
        QCOMPARE(f.fileBytes(copy), f.fileBytes(firmware));
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));
    }

    // A text save asks before it replaces a file; writing into a firmware does
    // not: the review after the dialog shows what changes.
    void replaceQuestionOnlyWhereAFileIsReplaced() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        QFile existing(f.path("fw.hex"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QStringList seen;
        const auto look = [&](QFileDialog* dialog) {
            seen << dialog->objectName();
            QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite),
                     dialog->objectName() == QStringLiteral("WriteFirmwareDialog"));
            dialog->reject();
        };
        f.watchdog().scriptFileDialog(look);
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        f.watchdog().scriptFileDialog(look);
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(seen, (QStringList{"SaveSourceDialog", "WriteFirmwareDialog"}));
    }

    // A write-protected file is refused in the dialog, before any question
    // whether to replace it; the user may choose another name, and the file stays.
    void writeProtectedFileRefusedInTheDialog() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        const QString refusal = f.writeProtectedFile("protected.txt", "older bytes");
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            WindowFixture::typeFileName(dialog, f.path("protected.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        f.watchdog().scriptFileDialog([](QFileDialog* dialog) {
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].text, refusal);
        QCOMPARE(f.fileBytes("protected.txt"), QByteArray("older bytes"));
    }

    // After every dialog the window is active again and the control that had
    // the focus has it back, so that the user's next keys are not lost.
    void focusComesBack_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("replace question") << "SaveSourceButton"
                                          << "replace";
        QTest::newRow("refusal") << "ThresholdEdit2"
                                 << "refusal";
        QTest::newRow("About box") << "PeakTimeEdit"
                                   << "about";
    }
    void focusComesBack() {
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        f.window().runStartupCalculation();
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QWidget* focused = f.control(control);
        focused->setFocus(Qt::TabFocusReason);
        if (dialog == "replace") {
            QFile existing(f.path("source.txt"));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.close();
            f.watchdog().answerNextQuestion(QMessageBox::Yes);
            f.watchdog().scriptFileDialog([&](QFileDialog* shown) {
                WindowFixture::typeFileName(shown, f.path("source.txt"));
                static_cast<QDialog*>(shown)->accept();
            });
            QTest::keyClick(focused, Qt::Key_Space);
            QCOMPARE(f.fileBytes("source.txt"), defaultSourceBytes());
        } else if (dialog == "refusal") {
            WindowFixture::type(focused, "{all}200");
            QTest::keyClick(focused, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            f.window().findChild<QAction*>(QStringLiteral("AboutAction"))->trigger();
        }
        QCOMPARE(f.watchdog().takeMessages().size(), std::size_t{1});
        QTRY_COMPARE(QApplication::activeWindow(), &f.window());
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY2(f.watchdog().leftovers().isEmpty(), qPrintable(f.watchdog().leftovers()));
    }
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::SaveDialogTest>(argc, argv);
}

#include "save_dialog_test.moc"
