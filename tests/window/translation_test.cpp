#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "texts/screen_text.h"
#include "window_fixture.h"

namespace korvix {
namespace {

// Every word of the window comes out of its catalogues: a catalogue that puts
// each text between these marks shows a text that escaped them unmarked.
const QString kOpeningMark = QStringLiteral("⟦");
const QString kClosingMark = QStringLiteral("⟧");

#ifdef KORVIX_LRELEASE
// The text of the element the reader stands on, with the characters the
// catalogue writes as <byte value="xd"/> (a CR of a CR LF) put back.
QString elementText(QXmlStreamReader& reader) {
    QString text;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += reader.text();
        } else if (token == QXmlStreamReader::StartElement &&
                   reader.name() == QLatin1String("byte")) {
            text += QChar(reader.attributes().value(QLatin1String("value")).toUInt(nullptr, 16));
            reader.skipCurrentElement();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    return text;
}

// A copy of the Russian catalogue in which every translation is its source
// between the marks (placeholders kept), compiled by lrelease into folder;
// returns the compiled file, or an empty name after a failed check.
QString pseudoCatalogue(const QString& folder) {
    QFile russian(QStringLiteral(KORVIX_TRANSLATIONS "/korvix_ru.ts"));
    if (!russian.open(QIODevice::ReadOnly)) {
        QTest::qFail("the Russian catalogue cannot be read", __FILE__, __LINE__);
        return {};
    }
    const QString source = QDir(folder).filePath(QStringLiteral("korvix_pseudo.ts"));
    QFile pseudo(source);
    if (!pseudo.open(QIODevice::WriteOnly)) {
        QTest::qFail("the pseudo catalogue cannot be written", __FILE__, __LINE__);
        return {};
    }
    QXmlStreamReader reader(&russian);
    QXmlStreamWriter writer(&pseudo);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    writer.writeAttribute(QStringLiteral("language"), QStringLiteral("ru"));
    bool numerus = false;
    QString words;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("context") ||
                reader.name() == QLatin1String("message")) {
                writer.writeEndElement();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = reader.name();
        if (name == QLatin1String("context")) {
            writer.writeStartElement(QStringLiteral("context"));
        } else if (name == QLatin1String("name")) {
            writer.writeTextElement(QStringLiteral("name"), reader.readElementText());
        } else if (name == QLatin1String("message")) {
            numerus = reader.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            writer.writeStartElement(QStringLiteral("message"));
            if (numerus) {
                writer.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
            }
        } else if (name == QLatin1String("source")) {
            words = elementText(reader);
            writer.writeTextElement(QStringLiteral("source"), words);
        } else if (name == QLatin1String("comment")) {
            writer.writeTextElement(QStringLiteral("comment"), reader.readElementText());
        } else if (name == QLatin1String("translation")) {
            reader.skipCurrentElement();
            const QString marked = kOpeningMark + words + kClosingMark;
            writer.writeStartElement(QStringLiteral("translation"));
            if (numerus) {
                // Russian has three plural forms.
                for (int form = 0; form < 3; ++form) {
                    writer.writeTextElement(QStringLiteral("numerusform"), marked);
                }
            } else {
                writer.writeCharacters(marked);
            }
            writer.writeEndElement();
        }
    }
    writer.writeEndDocument();
    pseudo.close();
    if (reader.hasError()) {
        QTest::qFail(qPrintable(reader.errorString()), __FILE__, __LINE__);
        return {};
    }
    const QString compiled = QDir(folder).filePath(QStringLiteral("korvix_pseudo.qm"));
    QProcess lrelease;
    lrelease.setProcessChannelMode(QProcess::MergedChannels);
    lrelease.start(QStringLiteral(KORVIX_LRELEASE),
                   {QStringLiteral("-silent"), source, QStringLiteral("-qm"), compiled});
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0) {
        QTest::qFail(qPrintable("lrelease failed: " + lrelease.readAll()), __FILE__, __LINE__);
        return {};
    }
    return compiled;
}
#endif

// What of a text lies outside the marks, without what is no word of the window's
// own: markup, addresses, numbers and signs.
QString unmarked(const QString& text) {
    QString rest = text;
    static const QRegularExpression marked(QStringLiteral("⟦[^⟦⟧]*⟧"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    static const QRegularExpression address(QStringLiteral("https?://\\S+"));
    static const QRegularExpression noWord(QStringLiteral("^[^\\p{L}]*$"));
    // Marked texts may hold marked values: the innermost go first.
    for (QString before; before != rest;) {
        before = rest;
        rest.remove(marked);
    }
    rest.remove(markup).remove(address);
    return noWord.match(rest).hasMatch() ? QString() : rest;
}

// The texts of a window that are words: captions, items, tooltips and names for
// screen readers, each with the control's name; not what the user typed or the
// window calculated (numbers, codes, the source text).
QStringList wordsOf(QWidget* window) {
    QStringList texts;
    const auto add = [&texts](const QObject* owner, const QString& kind, const QString& text) {
        if (!text.isEmpty()) {
            texts << owner->objectName() + " " + kind + ": " + text;
        }
    };
    add(window, "title", window->windowTitle());
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        add(control, "name", control->accessibleName());
        add(control, "tooltip", control->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            add(control, "text", label->text());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            add(control, "text", button->text());
        }
    }
    for (const QAction* action : window->actions()) {
        add(action, "text", action->text());
    }
    return texts;
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->objectName() + " item: " + combo->itemText(i);
    }
    return items;
}

QStringList messagesOf(ModalWatchdog& watchdog) {
    QStringList texts;
    for (const ShownMessage& message : watchdog.takeMessages()) {
        texts << "caption: " + message.caption << "message: " + message.text;
    }
    return texts;
}

// One look at the window: what it shows after the steps, as texts to check.
using Look = std::function<QStringList(WindowFixture&)>;

}  // namespace
}  // namespace korvix

Q_DECLARE_METATYPE(korvix::Look)

namespace korvix {

// The window speaks through its catalogues only: under a catalogue that marks
// every text, every text it shows is marked.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifdef KORVIX_LRELEASE
        m_compiled = pseudoCatalogue(m_folder.path());
        QVERIFY(!m_compiled.isEmpty());
#endif
    }

    // Each row drives the window to show some of its texts and hands them back.
    void everyTextMarked_data() {
        QTest::addColumn<Look>("look");
        // Before the first calculation: the notes of the boxes come with it.
        QTest::newRow("controls, title and context menu") << Look([](WindowFixture& f) {
            QStringList texts = wordsOf(&f.window());
            QWidget* picture = f.control("SchematicPicture");
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                    picture->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(picture, &click);
            for (const QStringList& menu : f.watchdog().takeMenus()) {
                for (const QString& entry : menu) {
                    // The shortcut after the tab is the toolkit's.
                    texts << "menu: " + entry.section(QLatin1Char('\t'), 0, 0);
                }
            }
            return texts;
        });
        QTest::newRow("lists") << Look([](WindowFixture& f) {
            return itemsOf(f.combo("ModeCombo")) + itemsOf(f.combo("FilterCombo"));
        });
        QTest::newRow("about box") << Look([](WindowFixture& f) {
            f.window().findChild<QAction*>(QStringLiteral("AboutAction"))->trigger();
            return messagesOf(f.watchdog());
        });
        QTest::newRow("file dialog") << Look([](WindowFixture& f) {
            QStringList texts;
            f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
                texts << dialog->nameFilters();
                WindowFixture::typeFileName(dialog, f.path("missing/a.txt"));
                static_cast<QDialog*>(dialog)->accept();
            });
            f.watchdog().scriptFileDialog([](QFileDialog* dialog) { dialog->reject(); });
            f.window().runStartupCalculation();
            QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
            // The missing folder's message, with the folder as a value; its
            // caption is the dialog's title (the next row).
            for (const ShownMessage& message : f.watchdog().takeMessages()) {
                texts << "message: " + QString(message.text)
                                           .remove(QDir::toNativeSeparators(f.path("missing")));
            }
            return texts;
        });
        QTest::newRow("file dialog titles") << Look([](WindowFixture& f) {
            QStringList texts;
            f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
                texts << "title: " + dialog->windowTitle();
                dialog->reject();
            });
            f.window().runStartupCalculation();
            QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
            return texts;
        });
        QTest::newRow("tooltips of a red frame") << Look([](WindowFixture& f) {
            f.window().runStartupCalculation();
            WindowFixture::type(f.box("ThresholdEdit3"), "{all}-5");
            f.watchdog().takeMessages();
            QStringList texts;
            for (const char* name : {"ThresholdEdit3", "CodeEdit3"}) {
                texts << QString::fromLatin1(name) + " tooltip: " + f.box(name)->toolTip();
            }
            return texts;
        });
        // The model's messages, with the words of the faults inside them.
        QTest::newRow("messages of the model") << Look([](WindowFixture& f) {
            f.window().runStartupCalculation();
            WindowFixture::type(f.box("ThresholdEdit2"), "{all}0");
            QStringList texts = messagesOf(f.watchdog());
            WindowFixture::type(f.box("ThresholdEdit2"), "{all}1");
            f.window().findChild<QAction*>(QStringLiteral("WriteFirmwareAction"))->trigger();
            texts << messagesOf(f.watchdog());
            const std::filesystem::path broken = f.path("broken.hex").toStdString();
            std::ofstream(broken, std::ios::binary) << ":00000001FE\n";
            f.window().openFirmware(broken);
            f.window().openFirmware(f.path("missing.hex").toStdString());
            // The files' names are values, shown as they stand.
            for (const QString& text : messagesOf(f.watchdog())) {
                texts << QString(text)
                             .remove(QDir::toNativeSeparators(f.path("broken.hex")))
                             .remove(QDir::toNativeSeparators(f.path("missing.hex")));
            }
            return texts;
        });
        QTest::newRow("note after a copy") << Look([](WindowFixture& f) {
            f.window().runStartupCalculation();
            f.window().findChild<QAction*>(QStringLiteral("CopyEepromLineAction"))->trigger();
            return QStringList{"note: " + f.note()};
        });
    }
    void everyTextMarked() {
        QFETCH(Look, look);
        if (m_compiled.isEmpty()) {
            QSKIP("the host's lrelease, which makes the marking catalogue, runs on Linux only");
        }
        QTranslator pseudo;
        QVERIFY(pseudo.load(m_compiled));
        // Installed last, it is asked first.
        QCoreApplication::installTranslator(&pseudo);
        std::unique_ptr<WindowFixture> f =
            std::make_unique<WindowFixture>(WindowFixture::SaveDialogs::Real);
        const QStringList texts = look(*f);
        QCoreApplication::removeTranslator(&pseudo);
        QVERIFY(!texts.isEmpty());
        QStringList escaped;
        for (const QString& text : texts) {
            if (!unmarked(text.section(QStringLiteral(": "), 1)).isEmpty()) {
                escaped << text;
            }
        }
        const QString leftovers = f->watchdog().leftovers();
        f.reset();
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers));
        QVERIFY2(escaped.isEmpty(), qPrintable("not from the catalogue:\n" + escaped.join('\n')));
    }

    // Under English (the system's language on most desktops, and the language
    // of the sources) the window shows the source words.
    void englishWindow() {
        QVERIFY(chooseLanguage(QStringLiteral("en")));
        struct RussianAgain {
            ~RussianAgain() { chooseLanguage(QStringLiteral("ru")); }
        } russianAgain;
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        QCOMPARE(f.window().windowTitle(),
                 QStringLiteral("Tachometer calculator https://korvix.example.org"));
        QCOMPARE(f.button("SaveHexButton")->text(),
                 QStringLiteral("Save HEX code for the firmware file"));
        QCOMPARE(f.control("ThresholdEdit4")->accessibleName(), QStringLiteral("Threshold 4"));
        QCOMPARE(f.control("CodeChart")->accessibleName(), QStringLiteral("Code chart"));
        // The schematic names its input in English too.
        const auto* picture = qobject_cast<QLabel*>(f.control("SchematicPicture"));
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(KORVIX_RESOURCES "/bitmap0-en.png"))
                     .convertToFormat(QImage::Format_ARGB32));
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            QCOMPARE(dialog->nameFilters(), QStringList{"All files (*)"});
            WindowFixture::typeFileName(dialog, f.path("missing/a.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        f.watchdog().scriptFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        f.window().runStartupCalculation();
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        const std::vector<ShownMessage> messages = f.watchdog().takeMessages();
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].text,
                 "Folder not found:\n" + QDir::toNativeSeparators(f.path("missing")));
        // What is saved is the same in every language.
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            WindowFixture::typeFileName(dialog, f.path("english.txt"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(f.fileBytes("english.txt"), defaultSourceBytes());
        // The model's notes in English, with the English unit of the list.
        WindowFixture::type(f.box("ThresholdEdit1"), "{all}400");
        QCOMPARE(f.box("ThresholdEdit1")->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("LED 1: code $125 is above $FA (250), the firmware's highest "
                                "code; it stands for 400 rpm (1.0 pulse/rev); raise the "
                                "threshold."));
        // Qt's own texts stay English, dates and numbers too.
        QCOMPARE(QLocale().language(), QLocale::English);
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                             "All other platforms"),
                 QStringLiteral("Folder"));
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));
    }

    // Which language the window speaks: the first of the user's languages that
    // has a catalogue, English when none has.
    void languageOfTheUser_data() {
        QTest::addColumn<QStringList>("userLanguages");
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringList{"ru-RU", "en-US"} << "ru";
        QTest::newRow("English first") << QStringList{"en-GB", "ru-RU"} << "en";
        QTest::newRow("the first spoken one") << QStringList{"de-DE", "ru", "en"} << "ru";
        QTest::newRow("Russian of another country") << QStringList{"ru-UA"} << "ru";
        QTest::newRow("none spoken") << QStringList{"de-DE", "fr"} << "en";
        QTest::newRow("nothing known") << QStringList{} << "en";
        QTest::newRow("the C locale") << QStringList{"C"} << "en";
    }
    void languageOfTheUser() {
        QFETCH(QStringList, userLanguages);
        QFETCH(QString, language);
        QCOMPARE(languageFor(userLanguages), language);
    }

    // Russian brings the toolkit's Russian words and formats with it, also the
    // words of the file dialogs that the toolkit's catalogue lacks; a language
    // without a catalogue changes nothing.
    void russianToolkit() {
        QVERIFY(!chooseLanguage(QStringLiteral("de")));
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                             "All other platforms"),
                 QStringLiteral("Папка"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"),
                 QStringLiteral("&Имя файла:"));
    }

    // A text of the model is shown in the language chosen, its values put in
    // after the translation.
    void modelTextShownInTheLanguage() {
        const ScreenText text = KORVIX_TR("korvix::MainWindow", "Threshold %1").arg(4);
        QCOMPARE(translated(text), QStringLiteral("Порог 4"));
        QVERIFY(chooseLanguage(QStringLiteral("en")));
        const QString english = translated(text);
        QVERIFY(chooseLanguage(QStringLiteral("ru")));
        QCOMPARE(english, QStringLiteral("Threshold 4"));
    }

    // The file dialog's list gives sizes and dates in the window's language,
    // whatever the system's: Russian units and plural forms; its columns are
    // as wide as what they show.
    void fileListInTheLanguage() {
        WindowFixture f(WindowFixture::SaveDialogs::Real);
        const std::pair<QString, qint64> files[] = {
            {"a.txt", 20000},
            {"b.txt", 23},
            {"c.txt", 1},
            {"d.txt", 5},
            {"e.txt", 2386},
            {"f.txt", 1048575},
            {"a-rather-long-name-of-a-placement-document-for-the-tachometer-of-the-car.txt", 272},
        };
        for (const auto& [name, size] : files) {
            QFile file(f.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'x'));
        }
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        std::map<QString, QStringList> shown;
        QStringList cut;
        f.watchdog().scriptFileDialog([&](QFileDialog* dialog) {
            dialog->setDirectory(f.path("."));
            const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list != nullptr);
            const QAbstractItemModel* model = list->model();
            // The list is read in the background.
            QTRY_COMPARE(model->rowCount(list->rootIndex()), int(std::size(files)));
            // Narrow widths, as a state kept from an earlier run or the
            // toolkit's English samples give them, are not what the list keeps.
            for (int column = 0; column < 4; ++column) {
                list->header()->resizeSection(column, 30);
            }
            QCoreApplication::processEvents();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                QStringList cells;
                for (int column = 0; column < 4; ++column) {
                    const QModelIndex cell = model->index(row, column, list->rootIndex());
                    const auto* formats =
                        dynamic_cast<const FileListFormats*>(list->itemDelegateForIndex(cell));
                    const QString text =
                        formats != nullptr ? formats->textFor(cell) : cell.data().toString();
                    cells << text;
                    // Room for the text as the list draws it.
                    QStyleOptionViewItem option;
                    option.initFrom(list);
                    option.font = list->font();
                    const int needed =
                        list->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                    if (list->header()->sectionSize(column) < needed) {
                        cut << QStringLiteral("%1 (%2 < %3)")
                                   .arg(text)
                                   .arg(list->header()->sectionSize(column))
                                   .arg(needed);
                    }
                }
                shown[cells.value(0)] = cells;
            }
            dialog->reject();
        });
        f.window().runStartupCalculation();
        QTest::mouseClick(f.button("SaveSourceButton"), Qt::LeftButton);
        QCOMPARE(shown["a.txt"].value(1), QStringLiteral("19,53 КиБ"));
        QCOMPARE(shown["b.txt"].value(1), QStringLiteral("23 байта"));
        QCOMPARE(shown["c.txt"].value(1), QStringLiteral("1 байт"));
        QCOMPARE(shown["d.txt"].value(1), QStringLiteral("5 байт"));
        QCOMPARE(shown["e.txt"].value(1), QStringLiteral("2,33 КиБ"));
        QCOMPARE(shown["f.txt"].value(1), QStringLiteral("1\u00A0024,00 КиБ"));
        QCOMPARE(shown["a.txt"].value(3),
                 russian.toString(QFileInfo(f.path("a.txt")).lastModified(), QLocale::ShortFormat));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        QVERIFY2(f.watchdog().unexpected.isEmpty(), qPrintable(f.watchdog().unexpected.join(", ")));

        // English keeps the toolkit's words.
        QVERIFY(chooseLanguage(QStringLiteral("en")));
        const QString one = FileListFormats::sizeText(1);
        const QString many = FileListFormats::sizeText(2386);
        QVERIFY(chooseLanguage(QStringLiteral("ru")));
        QCOMPARE(one, QStringLiteral("1 byte"));
        QCOMPARE(many, QStringLiteral("2.33 KiB"));
    }

private:
    QTemporaryDir m_folder;
    QString m_compiled;
};

}  // namespace korvix

int main(int argc, char** argv) {
    return korvix::runWindowTest<korvix::TranslationTest>(argc, argv);
}

#include "translation_test.moc"
