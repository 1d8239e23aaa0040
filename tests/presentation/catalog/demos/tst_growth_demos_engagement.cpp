// The engagement growth demos as a user meets them: rating routes, the invite code copy, the
// feedback form that always thanks, and the streak card's fixed week.
#include "support/test_main.h"

#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_theme_x.h"
#include "presentation/catalog/demos/demo_harness.h"
#include "presentation/catalog/demos/growth_demos_engagement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QtTest>

using namespace demotest;

namespace {

// Star numbers start at 1, as rating() counts them, so tapping star 4 gives a rating of 4. The
// point is passed in the coordinates of the stars widget, which is why starRect and the click must
// refer to the same widget.
void tapStar(DemoHost<RateAppDemo> &host, int n)
{
    click(host.demo->stars(), host.demo->starRect(n).center());
}

}  // namespace

// Each test builds its own host on the stack, so no demo state passes from one test to the next.
// The clipboard is the exception, since it belongs to the whole application.
class TestGrowthDemosEngagement : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so text copied by one test
    // can't satisfy the clipboard check of a later one.
    void init() { QGuiApplication::clipboard()->clear(); }

    void rateShowsNoButtonUntilAStarIsTapped();
    void rateRoutesByRating_data();
    void rateRoutesByRating();
    void rateLowerTapEmptiesTheStarsAbove();
    void rateStarsScaleToANarrowPanel();

    void referralCopiesTheCode();
    void whatsNewListsTheThreeRows();
    void feedbackAlwaysThanksAndKeepsTheForm();
    void streakShowsFourDoneDaysAndTabularCount();
};

void TestGrowthDemosEngagement::rateShowsNoButtonUntilAStarIsTapped()
{
    DemoHost<RateAppDemo> host;
    QCOMPARE(host.demo->rating(), 0);
    // isVisibleTo leaves the state of the demo's own window out of it: it tells whether the button
    // would show whenever the demo does, so a failure points at the button's own hidden state.
    QVERIFY(!host.demo->button()->isVisibleTo(host.demo));
    tapStar(host, 1);
    QCOMPARE(host.demo->rating(), 1);
    QVERIFY(host.demo->button()->isVisibleTo(host.demo));
}

// Rows 3 and 4 sit on either side of the switch: up to three stars lead to feedback, from four on
// to the store. Moving the threshold by one star breaks one of the two.
void TestGrowthDemosEngagement::rateRoutesByRating_data()
{
    QTest::addColumn<int>("star");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("toast");
    const QString improve = QStringLiteral("Tell us what to improve");
    const QString store = QStringLiteral("Rate on the store");
    QTest::newRow("1") << 1 << improve << QStringLiteral("Opening feedback…");
    QTest::newRow("3") << 3 << improve << QStringLiteral("Opening feedback…");
    QTest::newRow("4") << 4 << store << QStringLiteral("Opening in-app review…");
    QTest::newRow("5") << 5 << store << QStringLiteral("Opening in-app review…");
}

void TestGrowthDemosEngagement::rateRoutesByRating()
{
    // The names fetched here must match the columns declared in the data function, in type as well
    // as in spelling.
    QFETCH(int, star);
    QFETCH(QString, label);
    QFETCH(QString, toast);
    DemoHost<RateAppDemo> host;
    tapStar(host, star);
    QCOMPARE(host.demo->rating(), star);
    // The demo's button() is a wrapper around the real control. Both the label and the click
    // belong to the inner one.
    QCOMPARE(host.demo->button()->button()->config().label, label);
    click(host.demo->button()->button());
    // Nothing waits between the click and this check, so the demo has to raise its toast within
    // the click itself.
    QCOMPARE(host.toast(), toast);
    QCOMPARE(host.toastType(), LarkToastType::success);
}

void TestGrowthDemosEngagement::rateLowerTapEmptiesTheStarsAbove()
{
    DemoHost<RateAppDemo> host;
    // Five stars first, so that the second tap has filled stars to empty. A demo that only ever
    // raised its rating would stay at 5.
    tapStar(host, 5);
    tapStar(host, 2);
    QCOMPARE(host.demo->rating(), 2);
    // Filled stars in accent up to the rating, outlines in the faint ink above it.
    QWidget *stars = host.demo->stars();
    const LarkColors c = lark(stars);
    const QImage shot = stars->grab().toImage();
    // Scans every pixel of one star and stops at the first match, because an outlined star has its
    // colour on a thin line that a single sample could miss. The grab is in physical pixels, so
    // each widget point is multiplied by the pixel ratio.
    const auto hasColour = [&](int n, const QColor &colour) {
        const QRect r = host.demo->starRect(n);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (near(shot.pixelColor(QPoint(x, y) * stars->devicePixelRatioF()), colour, 24))
                    return true;
        return false;
    };
    QVERIFY(hasColour(1, c.accent));
    QVERIFY(hasColour(2, c.accent));
    // Two checks for each upper star: the missing accent shows that it was emptied, the faint ink
    // that it is still drawn. A star that had vanished would pass the first alone.
    for (int n = 3; n <= 5; ++n) {
        QVERIFY2(!hasColour(n, c.accent), qPrintable(QString::number(n)));
        QVERIFY2(hasColour(n, c.inkSubtle), qPrintable(QString::number(n)));
    }
    QCOMPARE(host.demo->button()->button()->config().label, QStringLiteral("Tell us what to improve"));
}

void TestGrowthDemosEngagement::rateStarsScaleToANarrowPanel()
{
    // A phone frame's narrow column: the five stars shrink as one row and stay tappable.
    DemoHost<RateAppDemo> host(200);
    const QRect first = host.demo->starRect(1);
    const QRect last = host.demo->starRect(5);
    // The two ends bound the whole row. QRect::right() is the last column inside the rectangle, so
    // it has to stay strictly below the width.
    QVERIFY(first.left() >= 0);
    QVERIFY(last.right() < host.demo->stars()->width());
    // Five stars of 52 would need 260 pixels, more than the 200 this host is given, so they must
    // have shrunk.
    QVERIFY(first.width() < 52);
    // Tapping has to follow the shrunken rectangles. With stars 40 wide, the fourth one's centre
    // at 140 would count as the third if taps were still measured in steps of 52.
    tapStar(host, 4);
    QCOMPARE(host.demo->rating(), 4);
}

void TestGrowthDemosEngagement::referralCopiesTheCode()
{
    DemoHost<ReferralDemo> host;
    // Other text goes in first, so the code can only be there because of the click.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    click(host.demo->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("LARK-4F2K"));
    QCOMPARE(host.toast(), QStringLiteral("Invite code copied"));
    click(host.demo->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("LARK-4F2K"));
    QCOMPARE(host.demo->copyButton()->config().variant, LarkButtonVariant::inverse);
    // The card is inverted: its background is the ink token.
    QVERIFY(near(pixelAt(host.demo, QPoint(host.demo->width() / 2, 4)), lark(host.demo).ink));
}

void TestGrowthDemosEngagement::whatsNewListsTheThreeRows()
{
    DemoHost<WhatsNewDemo> host;
    QStringList shown;
    for (LarkText *text : host.demo->findChildren<LarkText *>())
        shown << text->text();
    // The expected texts come from rows() itself, and contains() leaves their order and any other
    // text on the card out of the check.
    for (const WhatsNewDemo::Row &row : WhatsNewDemo::rows()) {
        QVERIFY(shown.contains(row.title));
        QVERIFY(shown.contains(row.line));
    }
    auto *cont = host.demo->findChild<LarkPrimaryButton *>();
    QVERIFY(cont);
    // The button is enabled and takes the click, yet raises no toast: an empty string is what
    // toast() gives when there is none.
    QVERIFY(cont->button()->isActive());
    click(cont->button());
    QCOMPARE(host.toast(), QString());
}

void TestGrowthDemosEngagement::feedbackAlwaysThanksAndKeepsTheForm()
{
    DemoHost<FeedbackDemo> host;
    FeedbackDemo *demo = host.demo;
    QCOMPARE(demo->category(), 0);
    QVERIFY(demo->attach());
    QVERIFY(demo->attachSwitch()->value());

    // Empty message, defaults: still thanks.
    click(demo->sendButton()->button());
    QCOMPARE(host.toast(), QStringLiteral("Thanks! We read every message."));

    // A chip's position is its category number. Choosing number 2 also has to release number 0, as
    // only one category holds at a time.
    click(demo->chips()[2]);
    QCOMPARE(demo->category(), 2);
    QVERIFY(demo->chips()[2]->config().selected);
    QVERIFY(!demo->chips()[0]->config().selected);
    click(demo->attachSwitch());
    QVERIFY(!demo->attach());
    QVERIFY(!demo->attachSwitch()->value());
    demo->message()->edit()->setFocus();
    QTest::keyClicks(demo->message()->edit(), QStringLiteral("It crashed"));
    click(demo->sendButton()->button());
    QCOMPARE(host.toast(), QStringLiteral("Thanks! We read every message."));
    // Nothing is cleared.
    QCOMPARE(demo->message()->text(), QStringLiteral("It crashed"));
    // Category 2 and the switched-off attachment both differ from the defaults checked at the
    // start, so a form reset after sending would show up here.
    QCOMPARE(demo->category(), 2);
    QVERIFY(!demo->attach());
}

void TestGrowthDemosEngagement::streakShowsFourDoneDaysAndTabularCount()
{
    DemoHost<StreakDemo> host;
    // Days 0 to 3 are done and 4 to 6 are still to come, whatever the real date is.
    QCOMPARE(host.demo->days().size(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(StreakDemo::isDone(host.demo->days()[i]), i < 4);
    QCOMPARE(host.demo->count()->text(), QStringLiteral("12"));
    // Tabular figures give all digits the same width, so the number doesn't shift sideways as it
    // changes.
    QVERIFY(host.demo->count()->config().spans.first().style.tabularFigures);
    // The week spreads over the full width of the panel.
    QWidget *first = host.demo->days().first();
    QWidget *last = host.demo->days().last();
    // The days may be nested in a row of their own, so both edges are mapped into the panel before
    // they are measured: the first day's left edge and the last day's right edge, each within 30
    // pixels of the side.
    QVERIFY(first->mapTo(host.demo, QPoint(0, 0)).x() < 30);
    QVERIFY(last->mapTo(host.demo, QPoint(last->width(), 0)).x() > host.demo->width() - 30);
    // A done day is an ink circle, a day to come a track one.
    const LarkColors c = lark(host.demo);
    // Three pixels below the top, at half the width, lies inside the circle but well above its
    // middle, so the sample meets the fill and not what is drawn at the centre.
    QVERIFY(near(pixelAt(first, QPoint(first->width() / 2, 3)), c.ink, 12));
    QVERIFY(near(pixelAt(last, QPoint(last->width() / 2, 3)), c.track, 12));
}

// The class carries Q_OBJECT in a .cpp file, so moc's output has to be included after it. Without
// that include its meta-object would be missing at link time.
LARK_TEST_MAIN(TestGrowthDemosEngagement)
#include "tst_growth_demos_engagement.moc"
