// The main window as designed, its life from creation to destruction, and a
// start with pictures missing.

#include "testsupport.h"

#include "analysis/debrief.h"
#include "platform/bitmap.h"
#include "platform/translation.h"
#include "ui/examplesight.h"
#include "ui/frmAbout.h"
#include "ui/frmDebrief.h"
#include "ui/frmMain.h"

namespace {

// Counts the pixels in one row whose grey level is below 128, and stores in *first the column of
// the leftmost one, or -1 when the row has none. It counts every dark pixel, not one unbroken run,
// so a row with black on both sides of a white gap gives the sum of both sides. The notch rows
// below rely on that: black equals 151 minus the white gap.
int blackRun(const QImage &image, int row, int *first)
{
    int count = 0;
    *first = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, row)) < 128) {
            // *first is set only once, so it keeps the leftmost dark column.
            if (*first < 0)
                *first = x;
            ++count;
        }
    return count;
}

// The contrast of two colours as WCAG measures it (1 to 21).
double contrast(QColor a, QColor b)
{
    // Relative luminance: each channel, in 0 to 1, is made linear, then weighted. Green weighs
    // most and blue least.
    auto luminance = [](QColor c) {
        // Small values are scaled linearly and the rest go through the 2.4 power curve. White
        // gives luminance 1 and black 0, so their contrast is (1 + 0.05) / (0 + 0.05) = 21.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the larger luminance on top makes the result independent of argument order and never
    // below 1; two equal colours give exactly 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A label as its window shows it: its commonest colour is its ground, and
// its text the colour that stands out most from it among those that cover
// a fair part of the rest (a stray pixel of an edge does not count); their
// contrast.
double drawnContrast(QWidget *label)
{
    QWidget *window = label->window();
    // The rectangle is cut from the whole window's grab, at the label's position mapped into
    // window coordinates, so the pixels are those the window shows there, not the label painted
    // alone.
    const QImage image = window->grab(QRect(label->mapTo(window, QPoint(0, 0)), label->size())).toImage();
    // Histogram of exact RGB values; colours that differ by one step count apart.
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y)];
    // count.value() gives 0 for a key not present, so any colour with pixels beats the starting
    // value unless key 0 itself is the commonest. Ties keep whichever the hash visits first.
    QRgb ground = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > count.value(ground))
            ground = it.key();
    // The pixels that are not ground; candidates for the text colour must cover a share of these.
    const int rest = image.width() * image.height() - count.value(ground);
    // Starts at 1, the lowest contrast possible, so a label showing only its ground returns 1.
    double most = 1;
    // A colour counts only if it covers at least 1/50 of the rest and at least 3 pixels. For a
    // 100×20 label with 1600 ground pixels, rest is 400 and the bar is max(3, 8) = 8, so a 5-pixel
    // edge colour is ignored.
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.key() != ground && it.value() >= std::max(3, rest / 50))
            most = std::max(most, contrast(QColor(it.key()), QColor(ground)));
    return most;
}

// A dark desktop for as long as it lives, the light one back afterwards
// (also when a check fails).
struct DarkDesktop {
    // The member initializer runs before the constructor body, so this holds the palette from
    // before the dark one is set.
    QPalette before = QApplication::palette();
    DarkDesktop()
    {
        // QPalette(button, window): dark grey buttons and window; Qt derives the remaining roles
        // from these two.
        QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        QApplication::setPalette(dark);
    }
    // QVERIFY and QCOMPARE leave the test by returning, so this destructor still runs and the
    // light palette comes back for the next test.
    ~DarkDesktop() { QApplication::setPalette(before); }
};

} // namespace

// Each test declares ProgramFolder, then Recorders, then the window built with those recorders.
// Locals are destroyed in reverse, so the window goes first, then the recorders it was given, then
// the folder.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A geometry with negative width marks a label that sizes itself: only its top-left corner is
    // checked. The text column is compared only for labels and buttons.
    void controlsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Fixed-size controls, exactly as designed.
        QTest::newRow("Shape1") << "Shape1" << "Client" << QRect(0, 320, 233, 193) << "";
        QTest::newRow("Image3") << "Image3" << "Client" << QRect(36, 370, 151, 110) << "";
        QTest::newRow("TargetShape") << "TargetShape" << "Client" << QRect(480, 144, 97, 89) << "";
        QTest::newRow("Image2") << "Image2" << "Client" << QRect(91, 370, 41, 80) << "";
        QTest::newRow("Image4") << "Image4" << "Client" << QRect(96, 334, 33, 33) << "";
        QTest::newRow("Panel1") << "Panel1" << "MainF" << QRect(690, 0, 139, 517) << "";
        QTest::newRow("btnReset") << "btnReset" << "MainF" << QRect(488, 88, 81, 25) << "Очистить";
        QTest::newRow("btnDebrief") << "btnDebrief" << "MainF" << QRect(8, 8, 97, 25) << "Разбор серии";
        QTest::newRow("btnJournal") << "btnJournal" << "MainF" << QRect(113, 8, 81, 25) << "Журнал";
        QTest::newRow("Label1") << "Label1" << "Panel1" << QRect(35, 248, 65, 41) << "Настройка прицельной планки";
        QTest::newRow("Label2") << "Label2" << "Panel1" << QRect(29, 72, 78, 49)
                                << "Диаметр чёрного круга соответствует";
        QTest::newRow("PlankaCorrectionBar") << "PlankaCorrectionBar" << "Panel1" << QRect(45, 288, 45, 217) << "";
        QTest::newRow("edBlack") << "edBlack" << "Panel1" << QRect(48, 112, 41, 22) << "";
        QTest::newRow("Button1") << "Button1" << "Panel1" << QRect(24, 8, 89, 25) << "Инструкции";
        QTest::newRow("rgTargetSize") << "rgTargetSize" << "Panel1" << QRect(7, 144, 122, 57) << "";
        QTest::newRow("cbLaser") << "cbLaser" << "Panel1" << QRect(7, 216, 121, 17) << "\"Лазерный прицел\"";
        QTest::newRow("btnAbout") << "btnAbout" << "Panel1" << QRect(24, 40, 89, 25) << "О программе...";
        // Labels that size themselves keep their top-left corner.
        QTest::newRow("edBalls") << "edBalls" << "Client" << QRect(418, 160, -1, -1) << " ";
        QTest::newRow("edSum") << "edSum" << "Client" << QRect(418, 232, -1, -1) << " ";
        QTest::newRow("edCount") << "edCount" << "Client" << QRect(418, 208, -1, -1) << " ";
        QTest::newRow("lbSingles") << "lbSingles" << "Client" << QRect(288, 256, -1, -1) << "";
        QTest::newRow("lbFinish") << "lbFinish" << "Client" << QRect(448, 120, -1, -1) << "";
        QTest::newRow("Label4") << "Label4" << "Client" << QRect(8, 488, -1, -1) << "Пример правильного прицеливания";
    }
    void controlsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        // findChild searches all descendants by objectName. QVERIFY stops the test before a
        // missing control is dereferenced.
        auto *control = w.findChild<QWidget *>(name);
        QVERIFY(control);
        // Only the direct parent is compared, by its objectName, so a control moved deeper under
        // the same ancestor fails.
        QCOMPARE(control->parentWidget()->objectName(), parent);
        if (geometry.width() >= 0)
            QCOMPARE(control->geometry(), geometry);
        else
            QCOMPARE(control->pos(), geometry.topLeft());
        // Controls that are neither labels nor buttons have their text column ignored.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
    }

    // Values the window has when the test writes no settings file of its own.
    void windowAndSettingsAtStart()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        QCOMPARE(w.size(), QSize(829, 517));
        QCOMPARE(w.windowTitle(), QStringLiteral("Vimbra 1.1 (Тирвана)         -- Belvesk --"));
        QCOMPARE(w.PlankaCorrectionBar->minimum(), 0);
        QCOMPARE(w.PlankaCorrectionBar->maximum(), 10);
        QCOMPARE(w.PlankaCorrectionBar->value(), 6);
        QCOMPARE(w.PlankaCorrectionBar->tickPosition(), QSlider::TicksBothSides);
        QCOMPARE(w.PlankaCorrectionBar->tickInterval(), 1);
        QCOMPARE(w.PlankaCorrectionBar->pageStep(), 2);
        QCOMPARE(w.edBlack->value(), 3);
        QCOMPARE(w.edBlack->minimum(), 1);
        QCOMPARE(w.edBlack->maximum(), 10);
        QCOMPARE(w.TargetSize->ItemIndex(), 0);
        QCOMPARE(w.rbLarge->text(), QStringLiteral("большая"));
        QCOMPARE(w.rbSmall->text(), QStringLiteral("маленькая"));
        QCOMPARE(w.rgTargetSize->title(), QStringLiteral("Размер мишени"));
        QVERIFY(!w.cbLaser->isChecked());
        // The text in controlsAsDesigned's table includes its quotation marks: 15 Cyrillic letters
        // and the space, plus 2 quotes, give 17 UTF-16 units.
        QCOMPARE(w.cbLaser->text().size(), 17);
        QCOMPARE(w.Gun->FPlankaCorrection, 20);
        // This equals the centre of TargetShape's designed rectangle: (480 + 576) / 2 = 528 and
        // (144 + 232) / 2 = 188.
        QCOMPARE(w.Target->FAnchor, QPoint(528, 188));
    }

    void fonts()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        // Every checked label must use the window's own family, whatever the platform resolves it
        // to.
        const QString window = w.font().family();
        QCOMPARE(w.font().pointSize(), 8);
        struct Expect {
            QLabel *label;
            int points;
            bool underline;
            QColor colour;
        };
        // Labels not set to blue must keep the window's text colour, taken from the palette as it
        // is when the window is built.
        const QColor text = w.palette().color(QPalette::WindowText);
        const Expect fonts[] = {
            {w.edBalls, 14, false, QColor(0, 0, 255)}, // the score
            {w.Label3, 12, false, text},               // results
            {w.edSum, 12, false, text},
            {w.edCount, 12, false, text},
            {w.lbFinish, 12, true, QColor(0, 0, 255)}, // the notice
            {w.Label4, 8, false, text},                // the example's caption
        };
        for (const Expect &e : fonts) {
            QCOMPARE(e.label->font().family(), window);
            QCOMPARE(e.label->font().pointSize(), e.points);
            QVERIFY(e.label->font().bold());
            QCOMPARE(e.label->font().underline(), e.underline);
            // Polishing first applies any style sheet or style change, so the palette read next is
            // the one painted with.
            e.label->ensurePolished();
            QCOMPARE(e.label->palette().color(QPalette::WindowText), e.colour);
        }
        // The singles label is the one exception: regular weight at the window's 8 points.
        QVERIFY(!w.lbSingles->font().bold());
        QCOMPARE(w.lbSingles->font().pointSize(), 8);
    }

    // The captions end where their values begin, ten pixels to the left.
    void resultCaptionsEndTenPixelsBeforeTheirValues()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        // The values edBalls, edCount and edSum sit at x 418, so each caption must end at 408.
        // Label3, Label6 and Label5 share the values' rows: 160, 208 and 232.
        for (QLabel *caption : {w.Label3, w.Label6, w.Label5}) {
            QCOMPARE(caption->x() + caption->width(), 408);
            // A caption narrower than its size hint would clip its text while still ending at 408.
            QVERIFY(caption->width() >= caption->sizeHint().width());
        }
        QCOMPARE(w.Label3->y(), 160);
        QCOMPARE(w.Label6->y(), 208);
        QCOMPARE(w.Label5->y(), 232);
    }

    // The settings panel's border: a sunken edge of two pixels, a raised
    // bevel of one inside it.
    void panelBorder()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        // The panel is grabbed alone, so its pixel (0, 0) is the panel's own corner.
        const QImage panel = w.Panel1->grab().toImage();
        const QPalette &p = w.Panel1->palette();
        // Sides are sampled at mid height and top and bottom at x 70, away from the corners where
        // edges meet.
        const int right = panel.width() - 1, bottom = panel.height() - 1, mid = panel.height() / 2;
        // From the left or top edge inward: dark, shadow, light, then the window fill. From the
        // right or bottom edge inward: light, midlight, dark, then the fill.
        const struct { int x, y; QColor colour; } pixels[] = {
            {0, mid, p.dark().color()},          {1, mid, p.shadow().color()},
            {2, mid, p.light().color()},         {3, mid, p.window().color()},
            {70, 0, p.dark().color()},           {70, 1, p.shadow().color()},
            {70, 2, p.light().color()},          {right, mid, p.light().color()},
            {right - 1, mid, p.midlight().color()}, {right - 2, mid, p.dark().color()},
            {70, bottom, p.light().color()},     {70, bottom - 1, p.midlight().color()},
            {70, bottom - 2, p.dark().color()},  {70, bottom - 3, p.window().color()},
        };
        // Only RGB is compared; alpha is ignored. On failure the message gives the position and
        // both colours' names.
        for (const auto &px : pixels)
            QVERIFY2(QColor(panel.pixel(px.x, px.y)).rgb() == px.colour.rgb(),
                     qPrintable(QStringLiteral("%1,%2: %3 not %4").arg(px.x).arg(px.y).arg(QColor(panel.pixel(px.x, px.y)).name(), px.colour.name())));
    }

    // The target-size group is one tab stop, entered at the selected item
    // (the first when none is); the arrow keys move within it.
    void tabOrder_data()
    {
        // size is written as TargetSize; -1 leaves neither item selected. stop is the group's
        // member that Tab must land on.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("stop");
        QTest::newRow("large selected") << 0 << "rbLarge";
        QTest::newRow("small selected") << 1 << "rbSmall";
        QTest::newRow("none selected") << -1 << "rbLarge";
    }
    void tabOrder()
    {
        QFETCH(int, size);
        QFETCH(QString, stop);
        ProgramFolder folder;
        folder.write(QStringLiteral("Vimbra.INI"), QStringLiteral("[Options]\nTargetSize=%1\n").arg(size).toLatin1());
        Recorders rec;
        TMainF w(rec);
        // Keyboard focus goes only to an active window, so the window must be shown and active
        // before Tab is pressed.
        QVERIFY(ShowActive(w));
        // Eleven Tabs from the bar pass through the eleven other stops and come back to it, giving
        // the twelve entries of expected.
        w.PlankaCorrectionBar->setFocus();
        QList<QWidget *> visited{QApplication::focusWidget()};
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        auto *group = w.findChild<QWidget *>(stop);
        // The debrief's and the journal's buttons and the exercise come last,
        // after «Очистить»; «Следующий стрелок», added later, after them.
        const QList<QWidget *> expected{w.PlankaCorrectionBar, w.edBlack,    w.Button1,        group,
                                        w.cbLaser,             w.btnAbout,   w.btnReset,       w.btnDebrief,
                                        w.btnJournal,          w.cbExercise, w.btnNextShooter, w.PlankaCorrectionBar};
        QCOMPARE(visited, expected);

        // For the none-selected row only the order is checked.
        if (size < 0)
            return; // Space there selects the item, as a click would
        // Space on the stop changes nothing; an arrow selects the other item.
        group->setFocus(Qt::TabFocusReason);
        const bool large = w.Target->FLarge;
        // Space on the already selected item must not toggle the target size.
        QTest::keyClick(group, Qt::Key_Space);
        QCOMPARE(w.Target->FLarge, large);
        // Down from the large item or Up from the small one moves focus to the other item and
        // selects it.
        QTest::keyClick(group, group == w.rbLarge ? Qt::Key_Down : Qt::Key_Up);
        QWidget *other = group == w.rbLarge ? static_cast<QWidget *>(w.rbSmall) : w.rbLarge;
        QCOMPARE(QApplication::focusWidget(), other);
        // ItemIndex follows the arrow: 1 after moving to the small item, 0 after moving to the
        // large.
        QCOMPARE(w.TargetSize->ItemIndex(), group == w.rbLarge ? 1 : 0);
        // Backtab leaves the group as one stop, landing on Button1 rather than on the item the
        // arrow left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab brings focus back to the item now selected, not to the one first entered.
        QCOMPARE(QApplication::focusWidget(), other);
    }

    void examplePictures()
    {
        // The sizes match Image3, Image2 and Image4 in controlsAsDesigned's table: 151×110, 41×80
        // and 33×33.
        const QImage plate = ExamplePlate();
        QCOMPARE(plate.size(), QSize(151, 110));
        // Depth 1: a two-colour image, so qGray gives only 0 or 255.
        QCOMPARE(plate.depth(), 1);
        // Rows of the notch: the white run between the black shoulders.
        const struct { int row, whiteFirst, whiteLast; } notch[] = {
            {0, 41, 109}, {42, 41, 109}, {43, 42, 108}, {44, 42, 108}, {45, 43, 107},
            {46, 43, 107}, {47, 44, 106}, {48, 46, 104}, {49, -1, -1}, {109, -1, -1},
        };
        for (const auto &r : notch) {
            int first = 0;
            const int black = blackRun(plate, r.row, &first);
            // Row 0: 109 - 41 + 1 = 69 white pixels, so blackRun must count 151 - 69 = 82.
            const int white = r.whiteFirst < 0 ? 0 : r.whiteLast - r.whiteFirst + 1;
            QCOMPARE(black, 151 - white);
            if (white) {
                // The gap's ends are exact: white at its first column, black one column outside on
                // either side.
                QCOMPARE(qGray(plate.pixel(r.whiteFirst, r.row)), 255);
                QCOMPARE(qGray(plate.pixel(r.whiteFirst - 1, r.row)), 0);
                QCOMPARE(qGray(plate.pixel(r.whiteLast + 1, r.row)), 0);
            }
        }

        const QImage post = ExamplePost();
        QCOMPARE(post.size(), QSize(41, 80));
        QCOMPARE(post.depth(), 1);
        for (int y = 0; y < 80; ++y) {
            int first = 0;
            // The post is solid: all 41 pixels black in each of its 80 rows.
            QCOMPARE(blackRun(post, y, &first), 41);
        }

        const QImage bull = ExampleBull();
        QCOMPARE(bull.size(), QSize(33, 33));
        // Widths of rows 0 to 16; the bottom half mirrors the top, so row 32 uses widths[0].
        const int widths[] = {7, 13, 17, 19, 23, 25, 25, 27, 29, 29, 31, 31, 31, 33, 33, 33, 33};
        for (int row = 0; row < 33; ++row) {
            const int w = widths[row <= 16 ? row : 32 - row];
            int first = 0;
            QCOMPARE(blackRun(bull, row, &first), w);
            // Each row is centred. Row 0 has width 7 and must start at (33 - 7) / 2 = 13; row 20
            // maps to widths[12] = 31 and starts at 1.
            QCOMPARE(first, (33 - w) / 2);
        }
    }

    // What the user sees: the plate and the bull let the white ground show
    // through; the post stands in the notch, the bull 3 pixels above it.
    void exampleSightPictureOnScreen()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        w.show();
        // The window is grabbed only after it is exposed, so the shot holds painted pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage shot = w.grab().toImage();
        auto at = [&shot](int x, int y) { return qGray(shot.pixel(x, y)); };
        // The plate is at (36, 370), so screen x 80 is plate column 44, inside the notch's white
        // run 41 to 109. The post begins at x 91.
        QCOMPARE(at(80, 375), 255);  // the notch, left of the post
        QCOMPARE(at(140, 375), 255); // the notch, right of the post
        QCOMPARE(at(91, 370), 0);    // the post's top-left
        // The post sits at (91, 370) and is 41×80, so its last pixel is (131, 449).
        QCOMPARE(at(131, 449), 0);   // the post's bottom-right
        QCOMPARE(at(40, 470), 0);    // the plate
        // The bull at (96, 334) is 33 high, so its lowest row is y 366; rows 367 to 369 form the
        // 3-pixel gap above the post's top at 370.
        QCOMPARE(at(112, 368), 255); // the gap between bull and post
        QCOMPARE(at(112, 366), 0);   // the bull's lowest row
        // Row 0 of the bull is black only from column 13, so its corner shows white.
        QCOMPARE(at(96, 334), 255);  // the bull's corner
        QCOMPARE(at(112, 350), 0);   // the bull's centre
        QCOMPARE(at(0, 320), 0);     // the ground's outline
    }

    void panelStaysDockedRight()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        w.show();
        w.resize(1000, 600);
        // The panel is 139 wide and stays flush right and full height: 1000 - 139 = 861. QTRY
        // waits for the resize to be laid out.
        QTRY_COMPARE(w.Panel1->geometry(), QRect(861, 0, 139, 600));
        // Controls outside the panel keep their designed places when the window grows.
        QCOMPARE(w.btnReset->geometry(), QRect(488, 88, 81, 25));
        w.resize(600, 400);
        QTRY_COMPARE(w.Panel1->geometry(), QRect(461, 0, 139, 400));
        QCOMPARE(w.TargetShape->geometry(), QRect(480, 144, 97, 89));
        // At 600 wide the panel (461 onward) covers part of TargetShape, which stays where
        // designed; panelAndResetButtonStayOnTop checks which of them is on top.
        QVERIFY(w.Panel1->geometry().intersects(w.TargetShape->geometry()));
    }

    // On a dark desktop the windows keep their light look: the captions the
    // dark theme made unreadable, and the debrief's words, read against their
    // ground at 4.5:1 or better; the debrief is in the one sans font.
    void legibleOnADarkDesktop()
    {
        ProgramFolder folder;
        Recorders rec;
        {
            // Declared before the window, the dark palette outlives it: the window is built and
            // destroyed under it, and the light palette returns before rec.errors is read.
            const DarkDesktop dark;
            TMainF w(rec);
            QVERIFY(ShowActive(w));
            // Five double clicks, the count that makes lbFinish read «Series finished!» in
            // aTranslationReachesEveryLayer.
            for (int i = 0; i < 5; ++i)
                QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(300, 460));
            w.btnDebrief->click();
            // lbFinish starts empty (controlsAsDesigned's table), so text here means the series
            // notice has appeared.
            QVERIFY(w.lbFinish->text().size() > 1);
            for (QWidget *label : std::initializer_list<QWidget *>{w.Label4, w.lbFinish, w.edBalls, w.Label3, w.Label1,
                                                                    w.DebriefWindow()->lbFigures})
                QVERIFY2(drawnContrast(label) >= 4.5,
                         qPrintable(QStringLiteral("%1: %2").arg(label->objectName()).arg(drawnContrast(label))));
            for (QWidget *words : std::initializer_list<QWidget *>{w.DebriefWindow()->lbFigures, w.DebriefWindow()->tblShots}) {
                // QFontInfo describes the font actually matched, not the one requested, so a
                // missing family shows up here.
                const QFontInfo font(words->font());
                QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
                QVERIFY(!font.fixedPitch());
            }
        }
        QVERIFY(rec.errors.isEmpty());
    }

    // «Стрельба на время»'s clock on a dark desktop: legible while it runs,
    // and in red once the time has passed.
    void clockLegibleOnADarkDesktop()
    {
        ProgramFolder folder;
        Recorders rec;
        {
            const DarkDesktop dark;
            TMainF w(rec);
            QVERIFY(ShowActive(w));
            // The exercise is chosen through the combo box, as a user would.
            w.cbExercise->setCurrentIndex(int(Exercise::Timed));
            // emplace returns a reference to the stored time, so assigning to now sets the time
            // the test gives through rec, in milliseconds.
            qint64 &now = rec.time.emplace(0);
            QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(300, 460)); // starts the clock
            // 12300 ms shows as «12,3 с из 30», one decimal with a comma.
            now = 12300;
            QTRY_COMPARE(w.lbClock->text(), QStringLiteral("Время: 12,3 с из 30"));
            QVERIFY2(drawnContrast(w.lbClock) >= 4.5, qPrintable(QString::number(drawnContrast(w.lbClock))));
            // 31000 ms is past the 30 s limit: the clock turns red through its style sheet and
            // reads «31,0».
            now = 31000;
            QTRY_VERIFY(w.lbClock->styleSheet().contains(QStringLiteral("c00000")));
            QCOMPARE(w.lbClock->text(), QStringLiteral("Время: 31,0 с из 30"));
            QVERIFY2(drawnContrast(w.lbClock) >= 4.5, qPrintable(QString::number(drawnContrast(w.lbClock))));
        }
        QVERIFY(rec.errors.isEmpty());
    }

    // Windowed controls lie above every windowless visual, however late made.
    void panelAndResetButtonStayOnTop()
    {
        ProgramFolder folder;
        Recorders rec;
        TMainF w(rec);
        // The gun, a shot and the laser are made after the window's controls, then shown together.
        w.Gun->MoveTo(QPoint(530, 100));
        w.Target->AddShot(QPoint(528, 100));
        w.cbLaser->setChecked(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // (500, 100) lies inside btnReset's rectangle (488 to 568, 88 to 112), where the gun and
        // the shot are also drawn; the button must be what is hit there.
        QCOMPARE(w.childAt(500, 100), w.btnReset);
        // x 700 is past the panel's left edge at 690.
        w.Gun->MoveTo(QPoint(700, 300)); // the gun now reaches under the panel
        QWidget *top = w.childAt(720, 300);
        QVERIFY(top == w.Panel1 || w.Panel1->isAncestorOf(top));
    }

    void closingShowsTheAboutBoxFirst()
    {
        ProgramFolder folder;
        // The global about box exists before the window, which shows it when closing.
        AboutBox = new TAboutBox;
        Recorders rec;
        TMainF w(rec);
        QSignalSpy closed(&w, &TMainF::Closed);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool aboutFirst = false;
        // A zero timer runs inside the modal loop that close() starts. It records whether the
        // about box is the modal window while the main window is still visible and Closed not yet
        // emitted. Clicking OK ends the loop so close() can finish.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            aboutFirst = QApplication::activeModalWidget() == AboutBox && w.isVisible() && closed.isEmpty();
            AboutBox->OKButton->click();
        });
        QVERIFY(w.close());
        QVERIFY(aboutFirst);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w.isVisible());
        // The global is deleted and nulled so no later test finds a dangling box.
        delete AboutBox;
        AboutBox = nullptr;
    }

    void settingsSavedWhenTheWindowIsDestroyed()
    {
        ProgramFolder folder;
        {
            Recorders rec;
            TMainF w(rec);
        }
        // Destroying the window writes exactly the three settings, with the defaults seen in
        // windowAndSettingsAtStart: 6, 3 and the large target.
        QCOMPARE(folder.read(QStringLiteral("Vimbra.INI")),
                 QByteArray("[Options]\nPlankaCorrection=6\nBlackCircleValue=3\nTargetSize=0\n"));
    }

    // A missing picture: the error names the file, the window still opens,
    // and nothing the user does reaches for the missing objects.
    void missingPicturesAtStart_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("targetMade");
        // Only the large target's picture stops the target from being made; the sight pictures
        // stop only the gun.
        QTest::newRow("large target") << "Images/LargeRound.bmp" << false;
        QTest::newRow("front sight") << "Images/Mushka.bmp" << true;
        QTest::newRow("rear sight") << "Images/Planka.bmp" << true;
    }
    void missingPicturesAtStart()
    {
        QFETCH(QString, missing);
        QFETCH(bool, targetMade);
        ProgramFolder folder;
        folder.remove(missing);
        // PlankaCorrection=2 differs from the default 6, so the bar's value shows whether settings
        // were read.
        folder.write(QStringLiteral("Vimbra.INI"), "[Options]\nPlankaCorrection=2\n");
        Recorders rec;
        {
            TMainF w(rec);
            // Exactly one error, naming the missing file by its full path in the folder.
            QCOMPARE(rec.errors, QStringList{QStringLiteral("Cannot open file %1.").arg(folder.file(missing))});
            QVERIFY(w.windowTitle().endsWith(QStringLiteral("-- Belvesk --")));
            QCOMPARE(w.Target != nullptr, targetMade);
            QVERIFY(!w.Gun);
            QCOMPARE(w.PlankaCorrectionBar->value(), 6); // settings were not loaded
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QWindow *window = w.windowHandle();
            // Double click, right drag, left drag, the laser toggled twice, reset, the small
            // target, and both settings changed: each must leave the absent objects untouched.
            QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(300, 400));
            QTest::mousePress(window, Qt::RightButton, {}, QPoint(300, 400));
            QTest::mouseMove(window, QPoint(320, 420));
            QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(320, 420));
            QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 400));
            QTest::mouseMove(window, QPoint(310, 390));
            QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(310, 390));
            w.cbLaser->click();
            w.cbLaser->click();
            w.btnReset->click();
            w.rbSmall->click();
            w.PlankaCorrectionBar->setValue(1);
            w.edBlack->setValue(7);
            // Where the target exists, it has recorded no shot.
            if (w.Target)
                QCOMPARE(w.Target->FSeries->Count(), 0);
            QCOMPARE(ScreenCursor(), Qt::ArrowCursor);
            QCOMPARE(rec.sounds.size(), 0);
        }
        // Using and destroying the window adds no second error.
        QCOMPARE(rec.errors.size(), 1);
        // The start ended before the settings were read: none is written.
        QCOMPARE(folder.read(QStringLiteral("Vimbra.INI")), QByteArray("[Options]\nPlankaCorrection=2\n"));
    }

    // The translation beside the program reaches every layer's texts: the
    // window's form, its code, the analysis and the error messages; without
    // one for the locale, the texts are as written.
    void aTranslationReachesEveryLayer()
    {
        ProgramFolder folder;
        // The returned path is compared canonically, so a relative or linked path to the same file
        // still matches.
        const QString installed = InstallTranslation(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(QFileInfo(installed).canonicalFilePath(),
                 QFileInfo(folder.file(QStringLiteral("translations/vimbra_en.qm"))).canonicalFilePath());
        Recorders rec;
        {
            TMainF w(rec);
            QCOMPARE(w.btnReset->text(), QStringLiteral("Clear"));
            for (int i = 0; i < 5; ++i)
                Q_EMIT w.Client->dblClick(w.Client);
            QCOMPARE(w.lbFinish->text(), QStringLiteral("Series finished!"));
        }
        QCOMPARE(ExerciseName(Exercise::Grouping), QStringLiteral("Grouping"));
        // English takes the plural for 2, 11 and 21, unlike the Russian forms.
        QCOMPARE(CountOf(2, "серию", "серии", "серий"), QStringLiteral("2 series"));
        QCOMPARE(CountOf(1, "деление", "деления", "делений"), QStringLiteral("1 division"));
        QCOMPARE(CountOf(11, "деление", "деления", "делений"), QStringLiteral("11 divisions"));
        QCOMPARE(CountOf(21, "деление", "деления", "делений"), QStringLiteral("21 divisions"));
        // raised gives the message of what the call throws; here the bitmap decoder's error is
        // translated as well.
        QCOMPARE(raised([] { DecodeBitmap(QByteArray("not a picture")); }), QStringLiteral("The picture is not a valid bitmap"));

        // No translation exists for Russian: an empty path is returned, and texts go back to the
        // source, including those that were English just before.
        QCOMPARE(InstallTranslation(QLocale(QLocale::Russian, QLocale::Russia)), QString());
        QCOMPARE(ExerciseName(Exercise::Grouping), QStringLiteral("Кучность"));
        // In the source texts, 21 takes the first form, «деление», as 1 does.
        QCOMPARE(CountOf(21, "деление", "деления", "делений"), QStringLiteral("21 деление"));
        QCOMPARE(raised([] { DecodeBitmap(QByteArray("not a picture")); }), QStringLiteral("Bitmap image is not valid"));
        // A window built after the change shows the source texts.
        TMainF w(rec);
        QCOMPARE(w.btnReset->text(), QStringLiteral("Очистить"));
        QVERIFY(rec.errors.isEmpty());
    }

    // A picture that cannot be read costs the user none of the other
    // settings (a failed small picture leaves the large one chosen and saved).
    void settingsSurviveABadPicture_data()
    {
        QTest::addColumn<QString>("picture");
        // QByteArray() is null, unlike an empty but non-null array, which would write an empty
        // file.
        QTest::addColumn<QByteArray>("bytes"); // null: the file is missing
        // The length is given because the bytes include NULs, at which a length-less constructor
        // would stop.
        const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        for (const char *name : {"Images/LargeRound.bmp", "Images/SmallRound.bmp", "Images/Mushka.bmp", "Images/Planka.bmp"}) {
            // Three broken forms for each of the four pictures: twelve rows.
            QTest::addRow("%s missing", name) << QString::fromLatin1(name) << QByteArray();
            QTest::addRow("%s a PNG renamed", name) << QString::fromLatin1(name) << png;
            QTest::addRow("%s truncated", name) << QString::fromLatin1(name) << QByteArray("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14);
        }
    }
    void settingsSurviveABadPicture()
    {
        QFETCH(QString, picture);
        QFETCH(QByteArray, bytes);
        ProgramFolder folder;
        // A comment line and CRLF endings: the saved file must keep both, byte for byte.
        const QByteArray stored("; mine\r\n[Options]\r\nPlankaCorrection=2\r\nBlackCircleValue=7\r\nTargetSize=1\r\n");
        folder.write(QStringLiteral("Vimbra.INI"), stored);
        if (bytes.isNull())
            folder.remove(picture);
        else
            folder.write(picture, bytes);
        Recorders rec;
        {
            TMainF w(rec);
            // The bad picture gives exactly one error at start, and destruction adds none.
            QCOMPARE(rec.errors.size(), 1);
        }
        QCOMPARE(rec.errors.size(), 1);
        // A small picture that fails leaves the large one drawn, and chosen:
        // that is saved, the other settings as they were.
        QByteArray expected = stored;
        // Only a failed small picture changes a setting: the large target is drawn and chosen, so
        // TargetSize=0 is saved.
        if (picture.endsWith(QLatin1String("SmallRound.bmp")))
            expected.replace("TargetSize=1", "TargetSize=0");
        QCOMPARE(folder.read(QStringLiteral("Vimbra.INI")), expected);
    }
};

VIMBRA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
