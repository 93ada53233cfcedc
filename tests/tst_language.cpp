// The program in the desktop's language: English under an English locale,
// the Russian texts as written under any other (Russian, C, a language it
// has no translation for); Qt's own dialogs speak the program's language.
// And the translations themselves: every text of the sources translated,
// with the same placeholders and markup.

#include "testsupport.h"

#include "analysis/debrief.h"
#include "app/program.h"
#include "platform/translation.h"
#include "ui/frmAbout.h"
#include "ui/frmDebrief.h"
#include "ui/frmHelp.h"
#include "ui/frmMain.h"
#include "ui/savefile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// What a user reads in one language.
struct Texts {
    QString clear;        // the main window's button
    QString title;        // the main window's title, before the program's suffix
    QString shooter;      // the shooter's label, set by the window's code
    QString replayTip;    // a tooltip of the debrief
    QString debriefTitle; // the debrief's window title
    QString help;         // the instructions window's title
    QString instructions; // the first line of the instructions it shows
    QString shots21;      // a count with its noun
    QString shots1;
    QString decimal;      // a number in the debrief's words
    // Qt's own save dialog, as the exports open it.
    QString lookIn, fileName, allFiles, cancel;
};

const Texts kRussian{QStringLiteral("Очистить"),
                     QStringLiteral("Vimbra 1.1 (Тирвана)"),
                     QStringLiteral("Стрелок: не выбран"),
                     QStringLiteral("Показать, как наводилось оружие перед выбранным выстрелом"),
                     QStringLiteral("Разбор серии"),
                     QStringLiteral("Инструкции"),
                     QStringLiteral("КАК ПОЛЬЗОВАТЬСЯ ТРЕНАЖЁРОМ"),
                     QStringLiteral("21 выстрел"),
                     QStringLiteral("1 выстрел"),
                     QStringLiteral("0,5"),
                     QStringLiteral("Перейти к:"),
                     QStringLiteral("&Имя файла:"),
                     QStringLiteral("Все файлы (*)"),
                     QStringLiteral("Отмена")};

const Texts kEnglish{QStringLiteral("Clear"),
                     QStringLiteral("Vimbra 1.1 (Tirvana)"),
                     QStringLiteral("Shooter: not chosen"),
                     QStringLiteral("Show how the weapon was aimed before the chosen shot"),
                     QStringLiteral("Series debrief"),
                     QStringLiteral("Instructions"),
                     QStringLiteral("HOW TO USE THE TRAINER"),
                     QStringLiteral("21 shots"),
                     QStringLiteral("1 shot"),
                     QStringLiteral("0.5"),
                     QStringLiteral("Look in:"),
                     QStringLiteral("File &name:"),
                     QStringLiteral("All Files (*)"),
                     QStringLiteral("Cancel")};

// The program started as main starts it, its texts read off its windows,
// then ended.
Texts startAndRead()
{
    Texts seen;
    StartProgram();
    [&] {
        QVERIFY(MainF && HelpF && AboutBox);
        seen.clear = MainF->btnReset->text();
        seen.title = MainF->windowTitle().section(QStringLiteral("  "), 0, 0);
        seen.shooter = MainF->lbShooter->toolTip().isEmpty() ? MainF->lbShooter->text() : MainF->lbShooter->toolTip();
        MainF->btnDebrief->click();
        QTRY_VERIFY(MainF->DebriefWindow());
        seen.replayTip = MainF->DebriefWindow()->btnReplay->toolTip();
        seen.debriefTitle = MainF->DebriefWindow()->windowTitle();
        seen.help = HelpF->windowTitle();
        WhenModal([&](QDialog *) {
            seen.instructions = HelpF->Memo->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed();
            HelpF->Button1->click();
        });
        ShowModal(HelpF);
        const auto shots = [](int n) {
            return CountOf(n, QT_TRANSLATE_N_NOOP("CountOf", "выстрел"), QT_TRANSLATE_N_NOOP("CountOf", "выстрела"),
                           QT_TRANSLATE_N_NOOP("CountOf", "выстрелов"));
        };
        seen.shots21 = shots(21);
        seen.shots1 = shots(1);
        seen.decimal = Decimal(0.5);
        // The real save dialog of the exports, closed unanswered.
        WhenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            seen.lookIn = files->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
            seen.fileName = files->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
            seen.allFiles = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText();
            seen.cancel = files->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            files->reject();
        });
        SaveExport(MainF, QString(), QStringLiteral("x.csv"), nullptr, nullptr, [](const QString &, QString *) {
            return true;
        });
    }();
    EndProgram();
    return seen;
}

void compareTexts(const Texts &seen, const Texts &expected)
{
    QCOMPARE(seen.clear, expected.clear);
    QCOMPARE(seen.title, expected.title);
    QCOMPARE(seen.shooter, expected.shooter);
    QCOMPARE(seen.replayTip, expected.replayTip);
    QCOMPARE(seen.debriefTitle, expected.debriefTitle);
    QCOMPARE(seen.help, expected.help);
    QCOMPARE(seen.instructions, expected.instructions);
    QCOMPARE(seen.shots21, expected.shots21);
    QCOMPARE(seen.shots1, expected.shots1);
    QCOMPARE(seen.decimal, expected.decimal);
    QCOMPARE(seen.lookIn, expected.lookIn);
    QCOMPARE(seen.fileName, expected.fileName);
    QCOMPARE(seen.allFiles, expected.allFiles);
    QCOMPARE(seen.cancel, expected.cancel);
}

// A message of a .ts file: its context and source, and its translations
// (the plural forms of a numerus message), with whether it is finished.
struct Message {
    QString context, source;
    QStringList translations;
    bool numerus = false;
    bool unfinished = false;
};

QList<Message> readTs(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(path));
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages << Message{context, {}, {}, xml.attributes().value(QLatin1String("numerus")) == u"yes", false};
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            Message &m = messages.last();
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            m.unfinished = type == u"unfinished" || type == u"obsolete" || type == u"vanished";
            bool numerus = false;
            QString text;
            while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"numerusform") {
                    numerus = true;
                    m.translations << xml.readElementText();
                } else if (xml.isCharacters() && !numerus) {
                    text += xml.text();
                }
            }
            if (!numerus)
                m.translations << text;
        }
    }
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The placeholders and the markup of a text, sorted: what a translation
// must keep.
QStringList keptParts(const QString &text)
{
    static const QRegularExpression parts(QStringLiteral("%[1-9]|</?[a-z]+"));
    QStringList found;
    for (const QRegularExpressionMatch &m : parts.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

QString key(const Message &m) { return m.context + QStringLiteral(" | ") + m.source; }

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        QLocale::setDefault(QLocale::system());
        InstallTranslation(QLocale::c());
    }

    // The locale as the program takes it at start (QLocale's default).
    void theLocalesLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << true;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
        QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << false;
        QTest::newRow("C") << QLocale::c() << false;
        QTest::newRow("de_DE: no translation") << QLocale(QLocale::German, QLocale::Germany) << false;
    }
    void theLocalesLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        ProgramFolder folder;
        QLocale::setDefault(locale);
        const Texts seen = startAndRead();
        if (QTest::currentTestFailed())
            return;
        compareTexts(seen, english ? kEnglish : kRussian);
    }

    // The desktop's own locale, from the environment the test is run in
    // (tests/CMakeLists.txt runs it under several): LANG, LC_ALL, LANGUAGE.
    void theDesktopsLanguage()
    {
        const QString expected = qEnvironmentVariable("VIMBRA_TEST_TEXTS");
        if (expected.isEmpty())
            QSKIP("run by ctest under a locale of its own, with VIMBRA_TEST_TEXTS naming the language expected");
        ProgramFolder folder;
        const Texts seen = startAndRead();
        if (QTest::currentTestFailed())
            return;
        compareTexts(seen, expected == u"en" ? kEnglish : kRussian);
    }

    // Qt's dialogs under a Russian locale: Qt's Russian translation is
    // installed although the program's texts need none.
    void qtDialogsInRussian()
    {
        ProgramFolder folder;
        QCOMPARE(InstallTranslation(QLocale(QLocale::Russian, QLocale::Russia)), QString());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
    }

    // Every text of the sources has a finished translation in every
    // vimbra_<language>.ts, which keeps its placeholders and markup and is
    // numerus where the source is; vimbra.ts holds every text too.
    void everyTextIsTranslated()
    {
        const QDir folder(QStringLiteral(VIMBRA_TRANSLATIONS));
        QList<Message> current;
        if (QFileInfo(QStringLiteral(VIMBRA_LUPDATE)).isExecutable()) {
            // The texts as the sources have them now, not as the files last had them.
            QTemporaryDir dir;
            const QString ts = dir.filePath(QStringLiteral("current.ts"));
            QProcess lupdate;
            lupdate.start(QStringLiteral(VIMBRA_LUPDATE),
                          {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                           QStringLiteral("-source-language"), QStringLiteral("ru_RU"), QStringLiteral(VIMBRA_SOURCES),
                           QStringLiteral("-ts"), ts});
            QVERIFY(lupdate.waitForFinished(60000));
            QCOMPARE(lupdate.exitCode(), 0);
            current = readTs(ts);
        } else {
            current = readTs(folder.filePath(QStringLiteral("vimbra.ts")));
        }
        QVERIFY(current.size() > 400);
        QSet<QString> all;
        for (const Message &m : current)
            all << key(m);
        QSet<QString> listed;
        for (const Message &m : readTs(folder.filePath(QStringLiteral("vimbra.ts"))))
            listed << key(m);
        QCOMPARE(listed, all);

        const QStringList files = folder.entryList({QStringLiteral("vimbra_*.ts")}, QDir::Files);
        QVERIFY(files.contains(QStringLiteral("vimbra_en.ts")));
        for (const QString &file : files) {
            QHash<QString, Message> translated;
            for (const Message &m : readTs(folder.filePath(file)))
                if (!m.unfinished)
                    translated.insert(key(m), m);
            QStringList faults;
            for (const Message &m : current) {
                const auto found = translated.constFind(key(m));
                if (found == translated.cend()) {
                    faults << QStringLiteral("not translated: ") + key(m);
                    continue;
                }
                if (found->numerus != m.numerus)
                    faults << QStringLiteral("numerus or not as the source is: ") + key(m);
                for (const QString &t : found->translations) {
                    if (t.trimmed().isEmpty())
                        faults << QStringLiteral("empty: ") + key(m);
                    else if (keptParts(t) != keptParts(m.source))
                        faults << QStringLiteral("placeholders or markup differ: ") + key(m) + QStringLiteral(" -> ") + t;
                }
            }
            QVERIFY2(faults.isEmpty(), qPrintable(file + QStringLiteral(":\n") + faults.join(QLatin1Char('\n'))));
        }
    }
};

VIMBRA_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
