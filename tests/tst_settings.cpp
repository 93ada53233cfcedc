// The settings panel and the settings file.

#include "testsupport.h"

#include "platform/intconv.h"
#include "platform/profile.h"
#include "platform/settingsfile.h"
#include "ui/frmMain.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// File name of the settings file. Each test writes and reads it inside its own ProgramFolder, and
// the expected error text is built from its full path.
const QString kIni = QStringLiteral("Vimbra.INI");

// Builds the exact bytes the program writes into a new or empty file: one [Options] section with
// the three keys in this order, LF line breaks and a final break, in Latin-1. startAndEnd compares
// whole files against it, so a change to the writer's key order or line breaks must be made here
// too.
QByteArray settingsFile(int bar, int black, int size)
{
    return QStringLiteral("[Options]\nPlankaCorrection=%1\nBlackCircleValue=%2\nTargetSize=%3\n")
        .arg(bar).arg(black).arg(size).toLatin1();
}

// For its lifetime the folder may be read and entered by anyone and written
// by no one, and the superuser, who writes anywhere, acts as an ordinary
// user; as a package installs the program and a learner runs it.
class ReadOnlyForUser
{
public:
    // m_was is read in the initializer, before setPermissions runs, so the destructor can put back
    // the folder's own mode and not the read-only one.
    explicit ReadOnlyForUser(const QString &folder) : m_folder(folder), m_was(QFile::permissions(folder))
    {
        using P = QFileDevice;
        // Only the read and execute bits are set, so every class may list and enter the folder but
        // none may create, rename or delete in it.
        QFile::setPermissions(folder, P::ReadOwner | P::ExeOwner | P::ReadUser | P::ExeUser | P::ReadGroup
                                          | P::ExeGroup | P::ReadOther | P::ExeOther);
        // When the test does not run as root, no uid is switched. The folder's own mode then
        // limits the current user, since only the superuser writes past it.
        m_root = geteuid() == 0;
        // Real and effective user both: access() asks with the real one. The
        // saved one stays the superuser's, to come back.
        if (m_root && setresuid(65534, 65534, 0) != 0)
            qFatal("cannot act as an ordinary user");
    }
    // The uid is restored before the permissions. A root-owned folder can only be changed back by
    // root. A non-root owner may still change the mode of a folder they cannot write.
    ~ReadOnlyForUser()
    {
        // The saved uid kept at 0 in the constructor is what lets setresuid return to 0 here.
        if (m_root && setresuid(0, 0, 0) != 0)
            qFatal("cannot act as the superuser again");
        QFile::setPermissions(m_folder, m_was);
    }

private:
    QString m_folder;
    // Mode the folder had before the guard; written back by the destructor.
    QFileDevice::Permissions m_was;
    // Set only when the effective uid was 0 at construction. Both the switch and the switch back
    // depend on it.
    bool m_root = false;
};
} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name, and QFETCH reads the current row's columns. Each test builds its own
// ProgramFolder and Recorders, so no file or recorded error carries over between tests.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows for TextToInt. It accepts decimal with an optional sign and leading blanks, and hex
    // with a 0x, 0X, x or $ prefix. Anything else, including trailing text, gives no value.
    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -999 for none
        // -999 works as the marker because no row that has a value expects it.
        const int none = -999;
        QTest::newRow("plain") << "15" << 15;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("leading blanks") << "   8" << 8;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("0x") << "0x8" << 8;
        QTest::newRow("dollar") << "$8" << 8;
        QTest::newRow("x") << "xFF" << 255;
        QTest::newRow("capital X") << "0XfF" << 255;
        // Eight hex digits fill 32 bits and read back as the int with the same bits, so all ones
        // gives -1.
        QTest::newRow("all ones") << "$FFFFFFFF" << -1;
        // Leading zeros do not count against the width. Nine digits pass here because the value is
        // 1. The nine-digit row below fails because its value needs 33 bits.
        QTest::newRow("leading zeros") << "$000000001" << 1;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int before it
        // is negated.
        QTest::newRow("most negative") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // One past the largest int gives no value rather than wrapping.
        QTest::newRow("overflow") << "2147483648" << none;
        QTest::newRow("nine hex digits") << "$100000000" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks") << "   " << none;
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("unit") << "12px" << none;
        // Leading blanks are skipped but trailing ones are not, so "12 " is refused.
        QTest::newRow("trailing blank") << "12 " << none;
        QTest::newRow("sign alone") << "-" << none;
        QTest::newRow("prefix alone") << "0x" << none;
        // A sign is only taken before decimal digits; a hex prefix after a sign, or a sign before
        // it, gives no value.
        QTest::newRow("signed hex") << "-$8" << none;
        QTest::newRow("plus hex") << "+0x8" << none;
        QTest::newRow("decimal point") << "1.5" << none;
    }
    // value_or maps an empty result to the same -999 marker the rows use for no value.
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(TextToInt(text).value_or(-999), value);
    }

    // What a stored file does at start, and what is written back at the end.
    void startAndEnd_data()
    {
        // "-" is the marker for no file because an empty QByteArray is itself a row: an empty
        // file.
        QTest::addColumn<QByteArray>("stored"); // "-" for no file
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("black");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("large");
        // With no usable value the defaults are bar 6, black 3 and item 0, which draws the large
        // picture.
        QTest::newRow("no file") << QByteArray("-") << 6 << 3 << 0 << true;
        QTest::newRow("empty file") << QByteArray("") << 6 << 3 << 0 << true;
        // Out-of-range values are clamped to the control's range, not dropped: 15 shows as 10 and
        // -2 as 0. The same holds for the black value, where 0 becomes 1 and 15 becomes 10.
        QTest::newRow("bar 15") << QByteArray("[Options]\nPlankaCorrection=15\n") << 10 << 3 << 0 << true;
        QTest::newRow("bar -2") << QByteArray("[Options]\nPlankaCorrection=-2\n") << 0 << 3 << 0 << true;
        QTest::newRow("bar 0x8") << QByteArray("[Options]\nPlankaCorrection=0x8\n") << 8 << 3 << 0 << true;
        QTest::newRow("bar $8") << QByteArray("[Options]\nPlankaCorrection=$8\n") << 8 << 3 << 0 << true;
        // Text that TextToInt refuses, such as abc, 12px, -$8 or nothing, leaves the default in
        // place.
        QTest::newRow("bar abc") << QByteArray("[Options]\nPlankaCorrection=abc\n") << 6 << 3 << 0 << true;
        QTest::newRow("bar 12px") << QByteArray("[Options]\nPlankaCorrection=12px\n") << 6 << 3 << 0 << true;
        QTest::newRow("bar -$8") << QByteArray("[Options]\nPlankaCorrection=-$8\n") << 6 << 3 << 0 << true;
        QTest::newRow("bar empty") << QByteArray("[Options]\nPlankaCorrection=\n") << 6 << 3 << 0 << true;
        QTest::newRow("black 0") << QByteArray("[Options]\nBlackCircleValue=0\n") << 6 << 1 << 0 << true;
        QTest::newRow("black 15") << QByteArray("[Options]\nBlackCircleValue=15\n") << 6 << 10 << 0 << true;
        QTest::newRow("black 3") << QByteArray("[Options]\nBlackCircleValue=3\n") << 6 << 3 << 0 << true;
        // TargetSize 1 chooses the small picture. A larger value such as 7 is clamped to 1, the
        // last item.
        QTest::newRow("size 1") << QByteArray("[Options]\nTargetSize=1\n") << 6 << 3 << 1 << false;
        QTest::newRow("size 7") << QByteArray("[Options]\nTargetSize=7\n") << 6 << 3 << 1 << false;
        // A negative size leaves no item selected (-1) while the large picture is still drawn.
        QTest::newRow("size -5") << QByteArray("[Options]\nTargetSize=-5\n") << 6 << 3 << -1 << true;
        // Section and key names are matched without regard to case.
        QTest::newRow("names in any case") << QByteArray("[options]\nplankacorrection=2\nTARGETSIZE=1\n") << 2 << 3 << 1
                                           << false;
        QTest::newRow("blanks around") << QByteArray("[Options]\nPlankaCorrection = 4 \n") << 4 << 3 << 0 << true;
        QTest::newRow("other section") << QByteArray("[Other]\nPlankaCorrection=2\n") << 6 << 3 << 0 << true;
        // Only the first occurrence of a key is read; the later one is ignored.
        QTest::newRow("duplicate key: the first counts")
            << QByteArray("[Options]\nPlankaCorrection=2\nPlankaCorrection=9\n") << 2 << 3 << 0 << true;
        // Only the first [Options] section is read. A TargetSize in a second section of that name
        // has no effect.
        QTest::newRow("second section of the name: ignored")
            << QByteArray("[Options]\nPlankaCorrection=2\n[Options]\nTargetSize=1\n") << 2 << 3 << 0 << true;
        // A UTF-8 byte order mark and CR LF breaks are both understood when reading.
        QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xEF\xBB\xBF[Options]\r\nBlackCircleValue=7\r\n") << 6 << 7
                                               << 0 << true;
        // 64 bytes is 32 UTF-16 units, the mark plus 31 characters. The string's terminating zero
        // is left out.
        QTest::newRow("UTF-16 LE with BOM")
            << QByteArray::fromRawData(reinterpret_cast<const char *>(u"\uFEFF[Options]\r\nPlankaCorrection=4\r\n"), 64)
            << 4 << 3 << 0 << true;
        // A header must open and close on one line, and keys that come before any header belong to
        // no section, so both rows keep the default bar.
        QTest::newRow("header over two lines is no header") << QByteArray("[\nOptions]\nPlankaCorrection=2\n") << 6 << 3
                                                            << 0 << true;
        QTest::newRow("keys before any section") << QByteArray("PlankaCorrection=2\n[Options]\n") << 6 << 3 << 0 << true;
    }
    // The window is built inside its own block so that its destruction, the close that saves the
    // settings, happens before the file is inspected.
    void startAndEnd()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, bar);
        QFETCH(int, black);
        QFETCH(int, size);
        QFETCH(bool, large);
        ProgramFolder folder;
        Recorders rec;
        if (stored != "-")
            folder.write(kIni, stored);
        {
            TMainF w(rec);
            QCOMPARE(w.PlankaCorrectionBar->value(), bar);
            // The gun's correction is derived from the bar as (10 - bar) * 5, so bar 6 gives 20
            // and bar 10 gives 0.
            QCOMPARE(w.Gun->FPlankaCorrection, (10 - bar) * 5);
            QCOMPARE(w.edBlack->value(), black);
            QCOMPARE(w.Target->FBlackCircleValue, black);
            QCOMPARE(w.TargetSize->ItemIndex(), size);
            QCOMPARE(w.Target->FLarge, large);
            // The large picture is 97 pixels wide and the small one 49. The anchor on the next
            // line is the same for both sizes.
            QCOMPARE(w.Target->width(), large ? 97 : 49);
            QCOMPARE(w.Target->FAnchor, QPoint(528, 188));
        }
        QVERIFY(rec.errors.isEmpty());
        // With no file or an empty one, the whole file written at the close is compared byte for
        // byte.
        if (stored == "-" || stored.isEmpty())
            QCOMPARE(folder.read(kIni), settingsFile(bar, black, size));
        else
            QCOMPARE(GetPrivateProfileString("Options", "TargetSize", "", folder.file(kIni)), QString::number(size));
    }

    void choosingAnItemFromNoSelectionSwitchesToTheSmallPicture()
    {
        ProgramFolder folder;
        folder.write(kIni, "[Options]\nTargetSize=-5\n");
        Recorders rec;
        TMainF w(rec);
        // TargetSize=-5 leaves neither button checked, the case in which the large button's click
        // is taken as a toggle.
        QVERIFY(!w.rbLarge->isChecked() && !w.rbSmall->isChecked());
        w.rbLarge->click();
        QVERIFY(!w.Target->FLarge); // the handler toggles whatever was chosen
        QCOMPARE(w.TargetSize->ItemIndex(), 0);
    }

    // Saving an existing file rewrites only what differs. Comments, other sections, unknown keys
    // and their order all stay.
    void foreignSectionsAndCommentsSurvive()
    {
        ProgramFolder folder;
        folder.write(kIni, "; kept by hand\n[Display]\nTheme=dark\n\n[Options]\n; the elevation\nPlankaCorrection=3\n"
                           "Extra=yes\n");
        Recorders rec;
        {
            TMainF w(rec);
            // Only the bar changes. The two other keys are still absent from the file, so the
            // close must add BlackCircleValue and TargetSize with their defaults.
            w.PlankaCorrectionBar->setValue(9);
        }
        const QString text = QString::fromLatin1(folder.read(kIni));
        for (const char *line : {"; kept by hand", "[Display]", "Theme=dark", "; the elevation", "PlankaCorrection=9",
                                 "Extra=yes", "BlackCircleValue=3", "TargetSize=0"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
        QVERIFY(text.indexOf(QLatin1String("[Display]")) < text.indexOf(QLatin1String("[Options]")));
        // The filter with Hidden would list any extra or temporary file whose name contains .INI
        // that the save left behind. Only the settings file itself may remain.
        QCOMPARE(QDir(folder.path()).entryList({"*.INI*"}, QDir::Files | QDir::Hidden), QStringList{kIni});
    }

    // Writing the three keys into a file changes their values, inserts the
    // missing ones after the section's last key or appends the section, and
    // leaves every other byte as it was.
    void writingKeepsEveryOtherByte_data()
    {
        QTest::addColumn<QByteArray>("before"); // "-" for no file
        QTest::addColumn<QByteArray>("after");
        // The bytes expected when there is no file, or nothing in it, to keep.
        const QByteArray fresh("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n");
        QTest::newRow("no file") << QByteArray("-") << fresh;
        QTest::newRow("empty file") << QByteArray("") << fresh;
        // Values are replaced between the blanks around them: "= 4 " becomes "= 6 ", and a tab
        // after = stays.
        QTest::newRow("all present, spacing kept")
            << QByteArray("[Options]\nPlankaCorrection = 4 \n  BlackCircleValue=\t7\nTargetSize=1\n")
            << QByteArray("[Options]\nPlankaCorrection = 6 \n  BlackCircleValue=\t3\nTargetSize=0\n");
        QTest::newRow("duplicate keys: the first changes")
            << QByteArray("[Options]\nTargetSize=1\nTargetSize=1\nPlankaCorrection=2\nBlackCircleValue=5\n")
            << QByteArray("[Options]\nTargetSize=0\nTargetSize=1\nPlankaCorrection=6\nBlackCircleValue=3\n");
        // The two missing keys go right after the last key of [Options], before the blank line and
        // the next section. A last line with no break is left without one.
        QTest::newRow("other section, lines without =, comment without final break")
            << QByteArray("[Options]\nPlankaCorrection = 4\n\n[Recent]\nfile=a.txt\nfile=b.txt\nnote without equals sign\n; last comment")
            << QByteArray("[Options]\nPlankaCorrection = 6\nBlackCircleValue=3\nTargetSize=0\n\n[Recent]\nfile=a.txt\nfile=b.txt\n"
                          "note without equals sign\n; last comment");
        // Inserted lines use the line break the file already uses, whether CR LF or CR alone.
        QTest::newRow("CR LF") << QByteArray("[Options]\r\nPlankaCorrection=4\r\n")
                               << QByteArray("[Options]\r\nPlankaCorrection=6\r\nBlackCircleValue=3\r\nTargetSize=0\r\n");
        QTest::newRow("CR alone") << QByteArray("[Options]\rPlankaCorrection=4\r")
                                  << QByteArray("[Options]\rPlankaCorrection=6\rBlackCircleValue=3\rTargetSize=0\r");
        QTest::newRow("two [Options]: the first is written")
            << QByteArray("[Options]\nPlankaCorrection=4\n; mine\n\n[Options]\nTargetSize=1\n")
            << QByteArray("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n; mine\n\n[Options]\nTargetSize=1\n");
        // When the section must be appended to a file that does not end in a break, a break is
        // added before it. The appended text then also ends without one, so the file's last line
        // keeps the same form.
        QTest::newRow("section absent, no final break: still none")
            << QByteArray("[Display]\r\nTheme=dark")
            << QByteArray("[Display]\r\nTheme=dark\r\n[Options]\r\nPlankaCorrection=6\r\nBlackCircleValue=3\r\nTargetSize=0");
        // A header with blanks inside the brackets and in another case still counts as [Options],
        // so the keys follow it instead of a second section being added.
        QTest::newRow("header last, no final break")
            << QByteArray("; settings\n[ options ]")
            << QByteArray("; settings\n[ options ]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0");
        QTest::newRow("key last, no final break")
            << QByteArray("[Options]\nTargetSize=1")
            << QByteArray("[Options]\nTargetSize=0\nPlankaCorrection=6\nBlackCircleValue=3");
        // Keys found in another case keep their spelling, and an empty value is filled in.
        QTest::newRow("names in another case, empty value")
            << QByteArray("[OPTIONS]\nplankacorrection=\nTARGETSIZE=1\n")
            << QByteArray("[OPTIONS]\nplankacorrection=6\nTARGETSIZE=0\nBlackCircleValue=3\n");
        QTest::newRow("UTF-8 BOM kept") << QByteArray("\xEF\xBB\xBF[Options]\r\nTargetSize=1\r\n")
                                        << QByteArray("\xEF\xBB\xBF[Options]\r\nTargetSize=0\r\nPlankaCorrection=6\r\n"
                                                      "BlackCircleValue=3\r\n");
        QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF")
                                   << QByteArray("\xEF\xBB\xBF[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n");
        // The length argument keeps the NUL byte and what follows in the array. The first array is
        // 17 bytes and the second 78, the same bytes plus the appended section. The NUL does not
        // end the file for the writer.
        QTest::newRow("a NUL byte: the section still goes at the end")
            << QByteArray("[Other]\nx=1\n\0junk", 17)
            << QByteArray("[Other]\nx=1\n\0junk\n[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0", 78);
        // The zeros are kept after the section's inserted keys: 33 bytes before, 65 after.
        QTest::newRow("zeros a crash left after the settings are read past")
            << QByteArray("[Options]\nPlankaCorrection=4\n\0\0\0\0", 33)
            << QByteArray("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n\0\0\0\0", 65);
        // A stored value that TextToInt reads as the number being written is left as spelled: 06
        // is 6, +3 is 3 and $0 is 0.
        QTest::newRow("values in another spelling are kept")
            << QByteArray("[Options]\nPlankaCorrection= 06 \nBlackCircleValue=+3\nTargetSize=$0\n")
            << QByteArray("[Options]\nPlankaCorrection= 06 \nBlackCircleValue=+3\nTargetSize=$0\n");
        // +7 is not 6, and "3 ; ..." is no number because the comment is part of the value, so
        // both are replaced by the plain digits.
        QTest::newRow("a spelling of another value is replaced")
            << QByteArray("[Options]\nPlankaCorrection=+7\nBlackCircleValue=3 ; a comment is part of the value\nTargetSize=0\n")
            << QByteArray("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n");
        // Encodes text as UTF-16 with a leading U+FEFF mark, each unit split into its high and low
        // byte and put in the chosen order.
        const auto utf16 = [](const QString &text, bool littleEndian) {
            QByteArray bytes;
            for (QChar c : QChar(0xFEFF) + text) {
                const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
                bytes += littleEndian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
            }
            return bytes;
        };
        // The Cyrillic value checks that non-Latin units survive a rewrite in both byte orders.
        for (bool le : {true, false})
            QTest::newRow(le ? "UTF-16 LE stays UTF-16 LE" : "UTF-16 BE stays UTF-16 BE")
                << utf16(QStringLiteral("[Display]\r\nTheme=тёмная\r\n[Options]\r\nTargetSize=1\r\n"), le)
                << utf16(QStringLiteral("[Display]\r\nTheme=тёмная\r\n[Options]\r\nTargetSize=0\r\nPlankaCorrection=6\r\n"
                                        "BlackCircleValue=3\r\n"), le);
    }
    void writingKeepsEveryOtherByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        ProgramFolder folder;
        const QString path = folder.file(kIni);
        if (before != "-")
            folder.write(kIni, before);
        // The three writes run in this order, which is the order in which missing keys appear in
        // the expected files.
        for (const auto &[key, value] : {std::pair{"PlankaCorrection", 6}, {"BlackCircleValue", 3}, {"TargetSize", 0}})
            QVERIFY(WriteProfileNumber("Options", key, value, path));
        QCOMPARE(folder.read(kIni), after);
        // Reading back through GetPrivateProfileString shows the reader understands what the
        // writer produced, including the UTF-16 rows.
        QCOMPARE(TextToInt(GetPrivateProfileString("Options", "PlankaCorrection", "", path)), 6);
        QCOMPARE(TextToInt(GetPrivateProfileString("Options", "BlackCircleValue", "", path)), 3);
    }

    // A close that changes no value leaves the file alone: the same inode and
    // time, a second name (hard link) still the same file, whatever the
    // spelling of its values.
    void aCloseThatChangesNothingReplacesNothing()
    {
        ProgramFolder folder;
        const QString path = folder.file(kIni);
        // Every value is spelled unusually, so a save that compared text instead of numbers would
        // rewrite the file.
        const QByteArray stored("[Options]\r\nPlankaCorrection = 04\r\nBlackCircleValue=+7\r\nTargetSize=$1\r\n");
        folder.write(kIni, stored);
        const QString second = folder.file(QStringLiteral("second.ini"));
        // A hard link gives the file a second name. A save that wrote a new file in its place
        // would drop the link count back to one.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // An hour back, so any rewrite at the close would show as a newer modification time.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        {
            // QFile::setFileTime works only on an open file, hence the ReadWrite open.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        Recorders rec;
        {
            TMainF w(rec);
            QCOMPARE(w.PlankaCorrectionBar->value(), 4);
            QCOMPARE(w.edBlack->value(), 7);
            QCOMPARE(w.TargetSize->ItemIndex(), 1);
            // The value is changed and put back, so the close must compare against the stored
            // values, not note that a change happened.
            w.PlankaCorrectionBar->setValue(5); // and back: nothing has changed at the close
            w.PlankaCorrectionBar->setValue(4);
        }
        QVERIFY(rec.errors.isEmpty());
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        // Two links means both names still point at this one inode.
        QCOMPARE(after.st_nlink, nlink_t(2));
        QCOMPARE(QFileInfo(path).lastModified(), old);
        QCOMPARE(folder.read(kIni), stored);
    }

    // When a value changes, the new file keeps the old one's mode, and its
    // owner even when the superuser saves it; a link stays a link to it.
    void aReplacedFileKeepsItsOwnerAndMode()
    {
        ProgramFolder folder;
        const QString target = folder.file(QStringLiteral("real.ini"));
        const QString path = folder.file(kIni);
        folder.write(QStringLiteral("real.ini"), "[Options]\nTargetSize=1\n");
        QVERIFY(QFile::link(target, path));
        const QByteArray name = QFile::encodeName(target);
        // An uncommon mode, so one taken from the umask or a default would not match.
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const bool root = ::geteuid() == 0;
        const uid_t owner = root ? 65534 : ::geteuid(); // nobody
        const gid_t group = root ? 65534 : ::getegid();
        // Only root may give the file to another owner. Without root, the owner and group checked
        // are the test user's own.
        if (root)
            QCOMPARE(::chown(name.constData(), owner, group), 0);

        QVERIFY(WriteProfileNumber("Options", "TargetSize", 0, path));
        struct stat after;
        QCOMPARE(::stat(name.constData(), &after), 0);
        // The checks are made on the link's target, which is the file actually replaced.
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(folder.read(QStringLiteral("real.ini")), QByteArray("[Options]\nTargetSize=0\n"));
        // The skip comes after every check, so a run without root still tests the mode and the
        // link and is only marked as skipped.
        if (!root)
            QSKIP("the owner of another user's file is checked only when run as root");
    }

    // Whether or not a value changed, a file that cannot be written is
    // reported at the close, and stays as it was.
    void aFileThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("change");
        QTest::newRow("read-only file, a value changed") << false << true;
        QTest::newRow("read-only file, nothing changed") << false << false;
        // A directory at the file's path cannot be opened as a file; only the error is checked for
        // it.
        QTest::newRow("a directory in its place") << true << true;
    }
    void aFileThatCannotBeWritten()
    {
        QFETCH(bool, directory);
        QFETCH(bool, change);
        ProgramFolder folder;
        const QString path = folder.file(kIni);
        const QByteArray stored("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n");
        if (directory) {
            QDir().mkpath(path);
        } else {
            folder.write(kIni, stored);
            // Only read bits, so the owner may not write it either.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        Recorders rec;
        {
            TMainF w(rec);
            if (change)
                w.PlankaCorrectionBar->setValue(2);
        }
        // The error is raised even when nothing changed, and exactly once per close.
        QCOMPARE(rec.errors, QStringList{QStringLiteral("Unable to write to %1.").arg(path)});
        if (!directory)
            QCOMPARE(folder.read(kIni), stored);
    }

    // A file the user may write, in a folder they may not: it cannot be
    // replaced, and says so whether or not a value changed.
    void aWritableFileInAFolderThatIsNot()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("settings"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Vimbra.INI");
        const QByteArray stored("[Options]\nTargetSize=1\n");
        // The file is created before the folder is made read-only.
        QVERIFY(WriteFile(path, stored));
        // 0x6666 in QFileDevice flags is read and write for owner, user, group and other, so the
        // file itself never stops the write.
        QFile::setPermissions(path, QFileDevice::Permissions(0x6666)); // anyone may write the file
        // The temporary folder is opened to everyone, so the uid the guard switches to can still
        // reach the settings folder inside it.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        {
            const ReadOnlyForUser user(folder);
            // The write fails both for the value already stored and for a new one.
            QVERIFY(!WriteProfileNumber("Options", "TargetSize", 1, path));
            QVERIFY(!WriteProfileNumber("Options", "TargetSize", 0, path));
        }
        // Read after the guard has ended, so the original uid and folder mode are back.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
    }

    // Where the settings are written, read first and shared from, for the
    // places a program folder is found in.
    void settingsPlaces_data()
    {
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("etcFile");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("starting");
        const QString user = QStringLiteral("/home/a/.config/vimbra/Vimbra.INI");
        const QString etc = QStringLiteral("/etc/vimbra/Vimbra.INI");
        // Each row gives the program folder, whether it may be written and whether the /etc file
        // exists, with the file to write and the one to start from.
        auto row = [&](const char *name, const char *dir, bool writable, bool etcFile, const QString &written,
                       const QString &starting) {
            QTest::newRow(name) << QString::fromLatin1(dir) << writable << etcFile << written << starting;
        };
        // A writable folder outside /usr holds its own settings, both written and read.
        row("a copied folder the user writes", "/home/a/Vimbra/", true, true, "/home/a/Vimbra/Vimbra.INI",
            "/home/a/Vimbra/Vimbra.INI");
        row("a folder the user may not write", "/srv/Vimbra/", false, false, user, "/srv/Vimbra/Vimbra.INI");
        // The /etc file is only the starting point for a folder under /usr. For /opt the program
        // folder's file is used even though the /etc file exists.
        row("the /etc file is the system's only", "/opt/vimbra/", false, true, user, "/opt/vimbra/Vimbra.INI");
        row("the package, as a user", "/usr/lib/vimbra/", false, true, user, etc);
        // Even when root may write the package folder, the settings go to the user's file.
        row("the package, as root", "/usr/lib/vimbra/", true, true, user, etc);
        row("the package without its /etc file", "/usr/lib/vimbra/", false, false, user,
            "/usr/lib/vimbra/Vimbra.INI");
        // /usr/local is under /usr/, so nothing is written there even when it is writable.
        row("installed as root into /usr/local", "/usr/local/lib/vimbra/", true, false, user,
            "/usr/local/lib/vimbra/Vimbra.INI");
        // The /usr test needs the trailing slash, so /usrdata is an ordinary folder.
        row("a name that only begins like /usr", "/usrdata/vimbra/", true, true, "/usrdata/vimbra/Vimbra.INI",
            "/usrdata/vimbra/Vimbra.INI");
    }
    void settingsPlaces()
    {
        QFETCH(QString, appDir);
        QFETCH(bool, writable);
        QFETCH(bool, etcFile);
        QFETCH(QString, written);
        QFETCH(QString, starting);
        const SettingsPlaces places =
            SettingsPlacesFor(appDir, writable, QStringLiteral("/home/a/.config/vimbra/Vimbra.INI"), etcFile);
        QCOMPARE(places.written, written);
        QCOMPARE(places.admin, starting); // the administrator's file is the one to start from
        // This holds for every row, whatever the other expectations.
        QVERIFY2(!places.written.startsWith(QStringLiteral("/usr/")), "nothing is written under /usr");
    }

    // A program folder the user may not write: the settings to start with
    // come from beside the program until the user has a file of their own in
    // their config folder, where they are written; the program's file is
    // left as it was, and nothing is reported.
    void aProgramFolderThatCannotBeWritten()
    {
        ProgramFolder folder;
        QTemporaryDir config;
        QVERIFY(config.isValid());
        // 0x7777 lets the uid the guard switches to create the vimbra folder inside the config
        // folder.
        QFile::setPermissions(config.path(), QFileDevice::Permissions(0x7777)); // the ordinary user writes here
        // The user's settings file is found under XDG_CONFIG_HOME, so pointing it at the temporary
        // folder keeps the test off the real home.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString own = config.path() + QStringLiteral("/vimbra/") + kIni;
        const QByteArray shipped = "[Options]\r\nPlankaCorrection=4\r\n";
        folder.write(kIni, shipped);
        Recorders rec;
        {
            const ReadOnlyForUser installed(folder.path());
            {
                // With no file of the user's own yet, the start reads the shipped file beside the
                // program.
                TMainF w(rec);
                QCOMPARE(w.PlankaCorrectionBar->value(), 4);
                w.PlankaCorrectionBar->setValue(7);
            }
            QCOMPARE(GetPrivateProfileString("Options", "PlankaCorrection", "", own), QStringLiteral("7"));
            {
                // The second start reads 7, so the user's own file now comes before the program's.
                TMainF w(rec);
                QCOMPARE(w.PlankaCorrectionBar->value(), 7);
            }
        }
        // Unset before the checks below, so a failing check cannot leave it set for later tests.
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(rec.errors.isEmpty());
        QCOMPARE(folder.read(kIni), shipped);
    }

    void panelHandlers()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        w.PlankaCorrectionBar->setValue(0);
        // The correction follows (10 - bar) * 5: 0 gives 50 and 10 gives 0.
        QCOMPARE(w.Gun->FPlankaCorrection, 50);
        w.PlankaCorrectionBar->setValue(10);
        QCOMPARE(w.Gun->FPlankaCorrection, 0);
        w.edBlack->setValue(7);
        QCOMPARE(w.Target->FBlackCircleValue, 7);

        for (int i = 0; i < 5; ++i)
            Q_EMIT w.Client->dblClick(w.Client);
        QCOMPARE(w.Target->FSeries->Count(), 5);
        const QPoint mark = w.Target->GetShot(0)->pos();
        w.PlankaCorrectionBar->setValue(3); // the marks already made stay
        QCOMPARE(w.Target->GetShot(0)->pos(), mark);
        QCOMPARE(w.Target->FBlackCircleValue, 7);
        // After five shots the series is no longer open.
        QVERIFY(!w.Target->FSeriesOpen);

        w.rbLarge->click(); // already selected: nothing
        QCOMPARE(w.Target->FSeries->Count(), 5);
        QCOMPARE(w.edCount->text(), QStringLiteral("5"));

        // Switching the picture size clears the series and opens a new one, and the result labels
        // are emptied.
        w.rbSmall->click();
        QVERIFY(!w.Target->FLarge);
        QCOMPARE(w.Target->FSeries->Count(), 0);
        QVERIFY(w.Target->FSeriesOpen);
        for (QLabel *label : {w.edCount, w.edBalls, w.edSum, w.lbSingles})
            QCOMPARE(label->text(), QString());
        // The finish text stays through the switch. Only the reset button clears it.
        QCOMPARE(w.lbFinish->text(), QStringLiteral("Серия закончена!"));
        w.btnReset->click();
        QCOMPARE(w.lbFinish->text(), QString());
    }

    // A small picture that fails: the error box, then the choice goes back
    // to the large picture still drawn, in step with the target, and the
    // large one is what is saved; choosing again fails again the same way.
    void aSmallPictureThatFailsLeavesTheLargeChosen()
    {
        ProgramFolder folder;
        // Bytes that are not an image in place of the small picture, so loading it fails.
        folder.write(QStringLiteral("Images/SmallRound.bmp"), QByteArray("not a picture"));
        folder.write(kIni, "[Options]\nTargetSize=0\n");
        Recorders rec;
        {
            TMainF w(rec);
            const QPoint corner = w.Target->pos();
            for (int attempt = 1; attempt <= 2; ++attempt) {
                // Each attempt starts with a shot so the test can see that the failed switch still
                // clears the series and results.
                Q_EMIT w.Client->dblClick(w.Client); // a shot: the switch clears it, and its results
                QCOMPARE(w.edCount->text(), QStringLiteral("1"));
                w.rbSmall->click();
                QCOMPARE(w.Target->FSeries->Count(), 0);
                for (QLabel *label : {w.edCount, w.edBalls, w.edSum, w.lbSingles})
                    QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
                // Each failed switch adds one error, and the recorder is shared across both
                // attempts.
                QCOMPARE(rec.errors.size(), attempt);
                QCOMPARE(rec.errors.last(), QStringLiteral("Bitmap image is not valid."));
                QVERIFY(w.rbLarge->isChecked() && !w.rbSmall->isChecked());
                QCOMPARE(w.TargetSize->ItemIndex(), 0);
                QVERIFY(w.Target->FLarge);
                QCOMPARE(w.Target->width(), 97);
                // The target keeps its size and its top-left corner, so the failure leaves no
                // trace on screen.
                QCOMPARE(w.Target->pos(), corner);
            }
        }
        // The large choice the failure went back to is what is saved.
        QCOMPARE(GetPrivateProfileString("Options", "TargetSize", "", folder.file(kIni)), QStringLiteral("0"));

        // Saved as small before the picture broke: the start shows the error
        // once, draws the large target, and saves that.
        folder.write(kIni, "[Options]\nTargetSize=1\n");
        {
            TMainF w(rec);
            // The recorder still holds the two earlier errors, so the start adds exactly one.
            QCOMPARE(rec.errors.size(), 3);
            QVERIFY(w.rbLarge->isChecked());
            QVERIFY(w.Target->FLarge);
        }
        QCOMPARE(GetPrivateProfileString("Options", "TargetSize", "", folder.file(kIni)), QStringLiteral("0"));
    }

    // Whatever is typed, the target gets, and the file keeps, 1 to 10.
    void blackCircleEditStaysInRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // The edit refuses a keystroke that would leave the range, so typing "15" stops at "1" and
        // typing "0" over the selected 3 keeps 3.
        QTest::newRow("15") << "15" << 1;
        QTest::newRow("0") << "0" << 3;
        QTest::newRow("-4: the sign is refused") << "-4" << 4;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("7") << "7" << 7;
    }
    void blackCircleEditStaysInRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        ProgramFolder folder;
        Recorders rec;
        {
            TMainF w(rec);
            QVERIFY(ShowActive(w));
            w.edBlack->setFocus();
            w.edBlack->selectAll();
            QTest::keyClicks(w.edBlack, typed);
            // The range holds while typing, before focus leaves the edit.
            QVERIFY(w.Target->FBlackCircleValue >= 1 && w.Target->FBlackCircleValue <= 10);
            w.btnReset->setFocus(); // focus leaves the edit
            QCOMPARE(w.edBlack->value(), value);
            QCOMPARE(w.Target->FBlackCircleValue, value);
        }
        // The value the edit settled on is what the close saves.
        QCOMPARE(GetPrivateProfileString("Options", "BlackCircleValue", "", folder.file(kIni)), QString::number(value));
    }

    // An erased edit stands for 1 at once, and 1 is saved when the program
    // ends with it still erased; typed again, it stands for what it shows.
    void erasedBlackCircleEditMeansOne()
    {
        ProgramFolder folder;
        folder.write(kIni, settingsFile(6, 5, 0));
        Recorders rec;
        {
            TMainF w(rec);
            QVERIFY(ShowActive(w));
            w.edBlack->setFocus();
            w.edBlack->selectAll();
            // With all text selected, Backspace empties the edit, and the target uses 1 for the
            // empty field.
            QTest::keyClick(w.edBlack, Qt::Key_Backspace);
            QCOMPARE(w.edBlack->text(), QString());
            QCOMPARE(w.Target->FBlackCircleValue, 1);
            QTest::keyClicks(w.edBlack, QStringLiteral("8"));
            QCOMPARE(w.Target->FBlackCircleValue, 8);
            QTest::keyClick(w.edBlack, Qt::Key_Backspace);
            QCOMPARE(w.Target->FBlackCircleValue, 1);
            // Leaving the edit does not fill in the 1. The text stays empty while the value is 1.
            w.btnReset->setFocus(); // the erased text stays erased
            QCOMPARE(w.edBlack->text(), QString());
            QCOMPARE(w.Target->FBlackCircleValue, 1);
            w.hide(); // ... also when the window is hidden and shown again
            w.show();
            QCOMPARE(w.edBlack->text(), QString());
            QCOMPARE(w.Target->FBlackCircleValue, 1);
            // Up from the erased field: 1 + 1, shown and scored alike.
            w.edBlack->setFocus();
            // Stepping up from the empty field counts from 1, so the text becomes 2 and so does
            // the target.
            QTest::keyClick(w.edBlack, Qt::Key_Up);
            QCOMPARE(w.edBlack->text(), QStringLiteral("2"));
            QCOMPARE(w.Target->FBlackCircleValue, 2);
            QTest::keyClick(w.edBlack, Qt::Key_Backspace);
            QCOMPARE(w.Target->FBlackCircleValue, 1);
        }
        // The empty field is saved as 1.
        QCOMPARE(GetPrivateProfileString("Options", "BlackCircleValue", "", folder.file(kIni)), QStringLiteral("1"));
    }
};

VIMBRA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
