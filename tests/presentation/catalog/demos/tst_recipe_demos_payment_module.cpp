// The payment and module recipe demos: the paywall's plan choice, the sample QR pattern and its
// white box, the premium gate, the onboarding pager with its dots and button, the settings switch,
// the sign-in form and the desktop push note.
#include "support/test_main.h"

#include "core/design/lark_button.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "data/services/push_notification_service.h"
#include "presentation/catalog/demos/demo_harness.h"
#include "presentation/catalog/demos/recipe_demos_payment_module.h"
#include "presentation/catalog/demos/sample_qr_painter.h"
#include "toolkit/color_matrix_effect.h"
#include "toolkit/haptics.h"
#include "toolkit/page_view.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

using namespace demotest;

namespace {

QStringList segmentLabels(LarkSegmentedControl *control)
{
    QStringList labels;
    for (const LarkSegment &s : control->config().segments)
        labels << s.label;
    return labels;
}

// A new QImage holds undefined pixels, so the white fill gives the pattern a known ground and
// makes two paints comparable.
QImage paintedQr(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SampleQrPainter::paint(p, QSizeF(side, side));
    return image;
}

// Reads the pixel at a module's centre, away from edges that smoothing could blur. At 150 pixels
// for 25 modules a side is 6, so module 0 is read at 3 and module 24 at 147. QPoint takes the
// column first, as x.
bool darkAt(const QImage &image, int row, int column)
{
    const qreal side = image.width() / qreal(SampleQrPainter::kModules);
    const QPoint centre(int((column + 0.5) * side), int((row + 0.5) * side));
    return qGray(image.pixel(centre)) < 128;
}

// Plays a one-finger drag through the given x positions, of which there must be at least one. With
// release false the button stays down, so a test can look at the pager in mid-swipe.
void drag(PageView *pager, const QList<qreal> &xs, bool release)
{
    // The events carry made-up times 100 ms apart, so a speed worked out from them doesn't depend
    // on how fast the test runs.
    quint64 time = 5000;
    // Qt keeps the button that caused an event apart from the buttons held during it. A move has
    // no causing button but the left one held; a release is the reverse.
    const auto send = [&](QEvent::Type type, qreal x, Qt::MouseButton button, Qt::MouseButtons held) {
        time += 100;
        const QPointF local(x, pager->height() / 2.0);
        QMouseEvent event(type, local, pager->mapToGlobal(local), button, held, Qt::NoModifier);
        event.setTimestamp(time);
        // sendEvent delivers before it returns and doesn't take ownership, so the event can live
        // on the stack and the pager has handled it by the next step.
        QApplication::sendEvent(pager, &event);
    };
    send(QEvent::MouseButtonPress, xs.first(), Qt::LeftButton, Qt::LeftButton);
    for (qreal x : xs.mid(1))
        send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
    if (release) {
        time += 300;  // a pause: no fling
        // The release repeats the last position, so the page is let go exactly where the moves
        // left it.
        send(QEvent::MouseButtonRelease, xs.last(), Qt::LeftButton, Qt::NoButton);
    }
}

// The dots change width over time, so this polls until the current one is exactly 22 wide and the
// others 8. It returns false if they haven't got there when qWaitFor's default time runs out.
bool dotsSettle(OnboardingRecipeDemo *demo, int current)
{
    return QTest::qWaitFor([&] {
        const QList<qreal> widths = demo->dotWidths();
        for (int i = 0; i < widths.size(); ++i)
            if (widths[i] != (i == current ? 22.0 : 8.0))
                return false;
        return true;
    });
}

}  // namespace

class TestRecipeDemosPaymentModule : public QObject {
    Q_OBJECT

private slots:
    void paywallStartsOnYearlyAndAChoiceMovesOnlyTheSelection();
    void paywallReadsItsPlanTextsInTheAppLanguage();

    void qrPatternIsTheSameOnEveryPaintAndSize();
    void qrFinderRingsSitInTheCorners();
    void qrBoxStaysWhiteInDarkMode();
    void checkoutSpinnerTurnsWhileShown();

    void gateTakesNoInputUntilUpgrade();
    void gateCardLeavesTheFeatureNamesReadable_data();
    void gateCardLeavesTheFeatureNamesReadable();

    void onboardingButtonWalksThePagesAndBack();
    void onboardingSwipeBackTurnsGetStartedIntoNextMidSwipe();

    void settingsHapticsChangesOnlyItsSwitch();
    void authFormObscuresThePasswordAndSendsNothing();
    void pushDemoShowsTheDesktopNoteAndTouchesNothing();
};

void TestRecipeDemosPaymentModule::paywallStartsOnYearlyAndAChoiceMovesOnlyTheSelection()
{
    DemoHost<PaywallRecipeDemo> host;
    PaywallRecipeDemo *demo = host.demo;
    QCOMPARE(segmentLabels(demo->plans()),
             (QStringList{QStringLiteral("Monthly"), QStringLiteral("3 Months"), QStringLiteral("Yearly")}));
    // Index 2 is the last of the three segments, the yearly plan. The demo's own value and the
    // control's are compared separately because either could change without the other.
    QCOMPARE(demo->selectedPlan(), 2);
    QCOMPARE(demo->plans()->config().selectedIndex, 2);
    QCOMPARE(demo->upgradeButton()->config().label, QStringLiteral("Upgrade to Premium"));

    click(demo->plans()->segmentViews()[0]);
    QCOMPARE(demo->selectedPlan(), 0);
    QCOMPARE(demo->plans()->config().selectedIndex, 0);
    QCOMPARE(demo->upgradeButton()->config().label, QStringLiteral("Upgrade to Premium"));
    QVERIFY(demo->upgradeButton()->isActive());
    // Upgrading has no effect that the user could see: the choice stays and no toast comes up.
    click(demo->upgradeButton());
    QCOMPARE(demo->selectedPlan(), 0);
    QCOMPARE(host.toast(), QString());
}

void TestRecipeDemosPaymentModule::paywallReadsItsPlanTextsInTheAppLanguage()
{
    DemoHost<PaywallRecipeDemo> host;
    // The language arrives after the demo was built, so its texts have to be renewed in place.
    // Events are processed first, so that a queued update has run before the labels are read.
    L10nContext::attach(&host.window, Locale(QStringLiteral("vi")));
    QCoreApplication::processEvents();
    const AppLocalizations &vi = l10n(host.demo);
    // Makes sure the lookup found Vietnamese and didn't fall back to another language.
    QCOMPARE(vi.localeName(), QStringLiteral("vi"));
    QCOMPARE(segmentLabels(host.demo->plans()), (QStringList{vi.planMonthly(), vi.planQuarterly(), vi.planYearly()}));
    QCOMPARE(host.demo->upgradeButton()->config().label, vi.upgradeToPremium());
    // Without this, untranslated plan texts would pass the comparisons above, since both sides
    // would then be the same English words.
    QVERIFY(vi.upgradeToPremium() != QStringLiteral("Upgrade to Premium"));
    // The demo's own copy stays English.
    QVERIFY(host.demo->findChildren<LarkText *>().first()->text() == QStringLiteral("Larkspan Premium"));
}

// Three checks build on one another: the modules against the written pattern, two paints of one
// size pixel by pixel, and the painted modules at two sizes against the list.
void TestRecipeDemosPaymentModule::qrPatternIsTheSameOnEveryPaintAndSize()
{
    // The pattern seeded with 42, written out: one made from the clock, an address or a
    // library's own distribution would differ here from run to run or build to build.
    const QStringList pinned{
        QStringLiteral("#######.#.###.###.#######"),
        QStringLiteral("#.....#..####.#...#.....#"),
        QStringLiteral("#.###.#..#.#......#.###.#"),
        QStringLiteral("#.###.#....##...#.#.###.#"),
        QStringLiteral("#.###.#..#####....#.###.#"),
        QStringLiteral("#.....#...#..#.#..#.....#"),
        QStringLiteral("#######.#..######.#######"),
        QStringLiteral("........##..#............"),
        QStringLiteral("#.#...#.#.#.##.#........."),
        QStringLiteral("..##........#.#..#.#..#.#"),
        QStringLiteral(".##..#...#########.#...##"),
        QStringLiteral("##.#####.#.#.##...#.##..#"),
        QStringLiteral("#...######.###.##.#####.."),
        QStringLiteral(".###.##.#...#######.#.###"),
        QStringLiteral("....#.##........#..#.##.#"),
        QStringLiteral("###.#.####..##.###...##.."),
        QStringLiteral("..#.#.#....#.####.###...."),
        QStringLiteral("........##.###..#.....#.#"),
        QStringLiteral("#######.#.###..#....##..#"),
        QStringLiteral("#.....#.#.#..##..#.#.###."),
        QStringLiteral("#.###.#..#.##..#..##.##.#"),
        QStringLiteral("#.###.#.#..##....#..#.#.."),
        QStringLiteral("#.###.#..##.######..#...."),
        QStringLiteral("#.....#.#..##......#..###"),
        QStringLiteral("#######.#......#.##.#.#.#")};
    // The flat list is stored row after row, so row 1, column 2 is entry 27. Turning it into text
    // lines lets a failure show the row that differs.
    QStringList rows;
    const QVector<bool> pattern = SampleQrPainter::modules();
    for (int r = 0; r < SampleQrPainter::kModules; ++r) {
        QString row;
        for (int c = 0; c < SampleQrPainter::kModules; ++c)
            row += pattern[r * SampleQrPainter::kModules + c] ? u'#' : u'.';
        rows << row;
    }
    QCOMPARE(rows, pinned);
    const QImage small = paintedQr(150);
    QCOMPARE(paintedQr(150), small);
    // At 300 pixels a module is 12 wide instead of 6. A pattern that depended on the size it is
    // painted at would differ between the two images.
    const QImage large = paintedQr(300);
    const QVector<bool> modules = SampleQrPainter::modules();
    int dark = 0;
    for (int r = 0; r < SampleQrPainter::kModules; ++r) {
        for (int c = 0; c < SampleQrPainter::kModules; ++c) {
            const bool expected = modules[r * SampleQrPainter::kModules + c];
            QCOMPARE(darkAt(small, r, c), expected);
            QCOMPARE(darkAt(large, r, c), expected);
            // A bool adds as 0 or 1, so this counts the dark modules. Of 625 in all, the limits
            // below allow roughly 24 to 76 percent.
            dark += expected;
        }
    }
    // The generated modules are a mix, not all one colour.
    QVERIFY(dark > 150 && dark < 475);
}

void TestRecipeDemosPaymentModule::qrFinderRingsSitInTheCorners()
{
    const QVector<bool> m = SampleQrPainter::modules();
    const auto at = [&](int r, int c) { return m[r * SampleQrPainter::kModules + c]; };
    // (row, column) of each pattern's top-left corner.
    const QList<QPoint> corners = {{0, 0}, {0, 18}, {18, 0}};
    for (const QPoint &corner : corners) {
        // QPoint is only a pair of numbers here: x() is the row and y() the column, the other way
        // round from its usual meaning. The corner {0, 18} is the one at the top right, ending at
        // column 24.
        const int r0 = corner.x();
        const int c0 = corner.y();
        for (int dr = 0; dr < 7; ++dr) {
            for (int dc = 0; dc < 7; ++dc) {
                // A finder pattern is a ring one module thick around a light gap and a dark 3 by 3
                // centre. So (0, 4) is dark as ring, (1, 1) is light and (3, 3) is dark as centre.
                const bool ring = dr == 0 || dr == 6 || dc == 0 || dc == 6;
                const bool centre = dr >= 2 && dr <= 4 && dc >= 2 && dc <= 4;
                QCOMPARE(at(r0 + dr, c0 + dc), ring || centre);
            }
        }
    }
    // The zones' separator row and column stay light.
    for (int i = 0; i < 8; ++i) {
        // The far patterns start at 18, which puts their separators at 17. Eight steps cover the
        // seven modules beside a pattern and the corner where the two separators meet; 17 + 7
        // reaches the last module, 24.
        QVERIFY(!at(7, i));
        QVERIFY(!at(i, 7));
        QVERIFY(!at(7, 17 + i));
        QVERIFY(!at(i, 17));
        QVERIFY(!at(17, i));
        QVERIFY(!at(17 + i, 7));
    }
    // A zone is the pattern with its separator, eight modules each way: (7, 7) is its last module
    // and (8, 8) the first one outside. The bottom right corner has no zone.
    QVERIFY(SampleQrPainter::inFinderZone(7, 7));
    QVERIFY(!SampleQrPainter::inFinderZone(8, 8));
    QVERIFY(!SampleQrPainter::inFinderZone(24, 24));
}

void TestRecipeDemosPaymentModule::qrBoxStaysWhiteInDarkMode()
{
    DemoHost<VietQrRecipeDemo> host(360, Brightness::dark);
    QWidget *box = host.demo->qrBox();
    QCOMPARE(host.demo->qr()->size(), QSize(150, 150));
    QVERIFY(near(pixelAt(box, QPoint(6, box->height() / 2)), Qt::white));
    // The finder's corner module is black on it.
    QVERIFY(near(pixelAt(host.demo->qr(), QPoint(2, 2)), Qt::black));
    // Shows that the dark theme was in force and its canvas isn't white, so the white seen above
    // belongs to the box itself.
    QVERIFY(lark(host.demo).canvas != QColor(Qt::white));
}

void TestRecipeDemosPaymentModule::checkoutSpinnerTurnsWhileShown()
{
    DemoHost<VietQrRecipeDemo> host;
    QVERIFY(host.demo->spinner()->isSpinning());
    // Only the demo is hidden, not the spinner, so the spinner has to notice that it went out of
    // sight along with its parent. It must stop and start again within these calls, as nothing
    // waits for it.
    host.demo->hide();
    QVERIFY(!host.demo->spinner()->isSpinning());
    host.demo->show();
    QVERIFY(host.demo->spinner()->isSpinning());
}

void TestRecipeDemosPaymentModule::gateTakesNoInputUntilUpgrade()
{
    // The second round would find an unlocked demo if the unlocked state lived anywhere longer
    // than the demo. Each host is destroyed at the end of its round.
    for (int round = 0; round < 2; ++round) {
        // A demo created anew is locked again.
        DemoHost<PremiumGateRecipeDemo> host;
        PremiumGateRecipeDemo *demo = host.demo;
        QVERIFY(!demo->isUnlocked());
        QVERIFY(demo->lockCard()->isVisible());
        QVERIFY(!demo->activeChip()->isVisible());
        for (LarkListTile *row : demo->rows())
            QVERIFY(!row->isEnabled());
        // The cast gives null both for no effect and for one of another type, so the check below
        // covers the two cases.
        auto *filter = qobject_cast<ColorMatrixEffect *>(demo->list()->graphicsEffect());
        QVERIFY(filter);
        // In a row-major colour matrix of four rows by five, entry 18 is 3 * 5 + 3, the factor on
        // alpha: the locked list is faded. Entry 0, red's share of red, matches the luminance
        // matrix, so it is also grey.
        QCOMPARE(filter->matrix()[18], float(0.6));
        QCOMPARE(filter->matrix()[0], ColorMatrixEffect::luminance()[0]);
        QCOMPARE(demo->upgradeButton()->config().expand, false);

        click(demo->upgradeButton());
        QVERIFY(demo->isUnlocked());
        // The card and the chip change places in the layout, so pending events run before
        // visibility and positions are read.
        QCoreApplication::processEvents();
        QVERIFY(!demo->lockCard()->isVisible());
        QVERIFY(demo->activeChip()->isVisible());
        QCOMPARE(demo->activeChip()->accessibleName(), QStringLiteral("Premium active"));
        // Unlocking has to take the effect off altogether; one that merely changed nothing would
        // still be found here.
        QVERIFY(!demo->list()->graphicsEffect());
        for (LarkListTile *row : demo->rows())
            QVERIFY(row->isEnabled());
        // The chip stands above the list.
        QVERIFY(demo->activeChip()->geometry().bottom() < demo->list()->geometry().top());
    }
}

// One width for each placement of the lock card. The narrow panel has no free room beside the
// names, so the card goes below; the wide one leaves enough to lay it over the list.
void TestRecipeDemosPaymentModule::gateCardLeavesTheFeatureNamesReadable_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("over");
    QTest::newRow("360 wide: under the rows") << 360 << false;
    QTest::newRow("760 wide: centred over them") << 760 << true;
}

void TestRecipeDemosPaymentModule::gateCardLeavesTheFeatureNamesReadable()
{
    QFETCH(int, width);
    QFETCH(bool, over);
    DemoHost<PremiumGateRecipeDemo> host(width);
    PremiumGateRecipeDemo *demo = host.demo;
    QCoreApplication::processEvents();
    // The card and the list may have different parents, so both rectangles are brought into the
    // demo's coordinates before they are compared.
    const QRect card(demo->lockCard()->mapTo(demo, QPoint(0, 0)), demo->lockCard()->size());
    const QRect list(demo->list()->mapTo(demo, QPoint(0, 0)), demo->list()->size());
    if (over) {
        // A rectangle's centre is rounded to whole pixels, so two centred boxes, one of odd and
        // one of even size, can differ by 1.
        QVERIFY(std::abs(card.center().x() - list.center().x()) <= 1);
        QVERIFY(std::abs(card.center().y() - list.center().y()) <= 1);
    } else {
        // bottom() is the last row inside the list, so a card that begins on the very next row
        // still counts as below it.
        QVERIFY(card.top() > list.bottom());
        QVERIFY(std::abs(card.center().x() - list.center().x()) <= 1);
    }
    // Whichever place, no feature name lies under the card.
    for (LarkListTile *row : demo->rows()) {
        const QFontMetrics fm(row->font());
        // The start of the name is worked out again from the tile's inset, a width of 22 and the
        // gap, so a change to the tile's layout has to be repeated here. The rectangle takes the
        // row's full height, which makes the check stricter than the text needs.
        const QPoint start = row->mapTo(demo, QPoint(TileRow::kInsetH + 22 + TileRow::kGap, 0));
        const QRect name(start, QSize(fm.horizontalAdvance(row->title()), row->height()));
        QVERIFY2(!card.intersects(name), qPrintable(row->title()));
    }
}

void TestRecipeDemosPaymentModule::onboardingButtonWalksThePagesAndBack()
{
    DemoHost<OnboardingRecipeDemo> host;
    OnboardingRecipeDemo *demo = host.demo;
    QCOMPARE(demo->pager()->height(), 220);
    QCOMPARE(demo->currentPage(), 0);
    QCOMPARE(demo->button()->config().label, QStringLiteral("Next"));
    // Three dots for three pages, the wide one marking the current page.
    QCOMPARE(demo->dotWidths(), (QList<qreal>{22, 8, 8}));
    const ColorScheme scheme = themeOf(demo).colorScheme;
    QCOMPARE(demo->dotColors()[0], scheme.primary);
    QCOMPARE(demo->dotColors()[1], scheme.outlineVariant);

    click(demo->button());
    QVERIFY(demo->pager()->isAnimating());
    // Both conditions are needed. The current page changes once the pager is past halfway, while
    // the movement is still going on, so the page number alone would be true too early.
    QVERIFY(QTest::qWaitFor([&] { return !demo->pager()->isAnimating() && demo->currentPage() == 1; }));
    QCOMPARE(demo->pager()->position(), 1.0);
    QCOMPARE(demo->button()->config().label, QStringLiteral("Next"));
    // The dots have an animation of their own, which may end later than the pager's, so they get a
    // separate wait.
    QVERIFY(dotsSettle(demo, 1));

    click(demo->button());
    QVERIFY(QTest::qWaitFor([&] { return !demo->pager()->isAnimating() && demo->currentPage() == 2; }));
    QCOMPARE(demo->button()->config().label, QStringLiteral("Get started"));
    QVERIFY(dotsSettle(demo, 2));
    QCOMPARE(demo->dotColors()[2], scheme.primary);

    // "Get started" returns to the first page.
    click(demo->button());
    // The way back passes over the middle page, so the wait is for the exact resting position and
    // not merely for a change of page.
    QVERIFY(QTest::qWaitFor([&] { return !demo->pager()->isAnimating() && demo->pager()->position() == 0.0; }));
    QCOMPARE(demo->currentPage(), 0);
    QCOMPARE(demo->button()->config().label, QStringLiteral("Next"));
    QVERIFY(dotsSettle(demo, 0));
}

void TestRecipeDemosPaymentModule::onboardingSwipeBackTurnsGetStartedIntoNextMidSwipe()
{
    DemoHost<OnboardingRecipeDemo> host;
    OnboardingRecipeDemo *demo = host.demo;
    const int w = demo->pager()->width();
    // Swipe forward twice, as a user would.
    drag(demo->pager(), {w - 10.0, w * 0.5, 10.0}, true);
    QVERIFY(QTest::qWaitFor([&] { return !demo->pager()->isAnimating() && demo->currentPage() == 1; }));
    // The second swipe starts only when the first has come to rest, so it moves on from a whole
    // page.
    drag(demo->pager(), {w - 10.0, w * 0.5, 10.0}, true);
    QVERIFY(QTest::qWaitFor([&] { return !demo->pager()->isAnimating() && demo->currentPage() == 2; }));
    QCOMPARE(demo->button()->config().label, QStringLiteral("Get started"));

    // Back more than half a page, the finger still down.
    drag(demo->pager(), {10.0, w * 0.3, w * 0.7}, false);
    // In a pager 360 wide the finger goes from 10 to 252, which is 242 pixels or about 0.67 of a
    // page. That puts the position near 1.33, closest to page 1, so the page and the label change
    // before the finger lifts.
    QCOMPARE(demo->currentPage(), 1);
    QCOMPARE(demo->button()->config().label, QStringLiteral("Next"));
    QVERIFY(dotsSettle(demo, 1));
}

void TestRecipeDemosPaymentModule::settingsHapticsChangesOnlyItsSwitch()
{
    DemoHost<SettingsRecipeDemo> host;
    SettingsRecipeDemo *demo = host.demo;
    QCOMPARE(demo->rows().size(), 3);
    QCOMPARE(demo->rows()[0]->title(), QStringLiteral("Account"));
    QCOMPARE(demo->rows()[1]->title(), QStringLiteral("Haptics"));
    QCOMPARE(demo->rows()[2]->title(), QStringLiteral("Rate the app"));
    QVERIFY(demo->haptics());
    QVERIFY(demo->hapticsSwitch()->value());
    // Records haptic calls from here on, so the end of the test can tell whether the app's own
    // feedback still gets through.
    HapticsRecorder haptics;
    click(demo->hapticsSwitch());
    QVERIFY(!demo->haptics());
    QVERIFY(!demo->hapticsSwitch()->value());
    click(demo->hapticsSwitch());
    QVERIFY(demo->haptics());
    // The rows around it do nothing, and the app keeps its own feedback on.
    click(demo->rows()[0]);
    click(demo->rows()[2]);
    QVERIFY(demo->haptics());
    QCOMPARE(host.toast(), QString());
    // Clicking the switch may itself have recorded some calls, so the check is for one more than
    // before and not for a fixed number.
    const int before = int(haptics.calls.size());
    Haptics::selectionClick();
    QCOMPARE(int(haptics.calls.size()), before + 1);
}

void TestRecipeDemosPaymentModule::authFormObscuresThePasswordAndSendsNothing()
{
    DemoHost<AuthRecipeDemo> host;
    AuthRecipeDemo *demo = host.demo;
    QCOMPARE(demo->email()->config().hint, QStringLiteral("Email"));
    QCOMPARE(demo->password()->config().hint, QStringLiteral("Password"));
    QCOMPARE(demo->password()->lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(demo->email()->lineEdit()->echoMode(), QLineEdit::Normal);
    demo->email()->lineEdit()->setFocus();
    // The text is no valid address on purpose: a form that checked or sent its input would react
    // to it. Here the text stays and no toast appears.
    QTest::keyClicks(demo->email()->lineEdit(), QStringLiteral("not an address"));
    click(demo->signInButton());
    QCOMPARE(demo->email()->text(), QStringLiteral("not an address"));
    QCOMPARE(host.toast(), QString());
    // bottom() is the field's last row, one less than its top plus height, so two fields with 9
    // free pixels between them give a difference of 10.
    QVERIFY(demo->password()->geometry().top() - demo->email()->geometry().bottom() >= 10);
}

void TestRecipeDemosPaymentModule::pushDemoShowsTheDesktopNoteAndTouchesNothing()
{
    PushNotificationService &push = PushNotificationService::instance();
    // The service is one object for the whole process, so its state is noted before the demo
    // exists and compared with itself afterwards, whatever the values were.
    const int resyncs = push.resyncRequests();
    const bool initialized = push.isInitialized();
    DemoHost<PushRecipeDemo> host;
    QCOMPARE(host.demo->service(), &push);
    auto *text = host.demo->findChild<LarkText *>();
    QVERIFY(text);
    QCOMPARE(text->text(),
             QStringLiteral("Push notifications run on iOS, Android and the web. Try this demo in the mobile app."));
    QCOMPARE(push.resyncRequests(), resyncs);
    QCOMPARE(push.isInitialized(), initialized);
}

// The moc include below has to follow the class, since the class with its Q_OBJECT is declared in
// this .cpp file and not in a header.
LARK_TEST_MAIN(TestRecipeDemosPaymentModule)
#include "tst_recipe_demos_payment_module.moc"
