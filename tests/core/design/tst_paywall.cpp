// The paywall layout: plan selection by mouse and keyboard through the owner, the call to action with
// the chosen plan, links and close, and the optional parts.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_option_card.h"
#include "core/design/lark_paywall_view.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_button.h"
#include "core/design/thin_scroll_bar.h"
#include "toolkit/tooltip.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Holds the selection like a real owner: every plan tap rebuilds the view with the new id.
struct Owner {
    // Null until build() runs. onSelectPlan dereferences it, so no plan may be chosen before that.
    LarkPaywallView *view = nullptr;
    // The state the view is built from. A test edits it before build(), or edits it later and
    // hands it to setConfig() again.
    LarkPaywallViewConfig config;
    QStringList selects;
    QStringList ctas;  // the plan chosen when the call to action ran
    QStringList links;

    // The callbacks capture this, so an Owner has to stay at one address while the view can call
    // back; do not copy or move it after construction.
    Owner()
    {
        // Designated initialisers must follow the declaration order of the config's fields, so a
        // new entry goes in its place, not simply at the end. Fields left out, such as busy, keep
        // their defaults.
        config = {
            .lead = "Your plan is ready.",
            .headline = "Start today",
            .review = LarkPaywallReview{"Stuck with it at last.", "Maya", 3},
            .benefits = {"Weekly plan", "Video workouts"},
            .plans = {{"yearly", "Yearly", "$59.99", "7-day trial", "Save 58%"}, {"monthly", "Monthly", "$11.99", {}, {}},
                      {"weekly", "Weekly", "$3.99", {}, {}}},
            .selectedPlanId = "yearly",
            .onSelectPlan = [this](const QString &id) {
                // The id is logged before the view changes, so a tap is counted even when it picks
                // the plan that is already chosen.
                selects << id;
                config.selectedPlanId = id;
                // This reconfigures the view from inside its own tap callback, so the view and the
                // tapped card must survive a setConfig() in the middle of an event.
                view->setConfig(config);
            },
            .ctaLabel = "Continue",
            .onCta = [this] { ctas << config.selectedPlanId.value_or(QString()); },
            .onRestore = [this] { links << "restore"; },
            .onTerms = [this] { links << "terms"; },
            .onPrivacy = [this] { links << "privacy"; },
            .onClose = [this] { links << "close"; },
            .restoreLabel = "Restore",
            .termsLabel = "Terms",
            .privacyLabel = "Privacy",
            .closeLabel = "Close",
        };
    }

    LarkPaywallView *build(DesignHost &host)
    {
        view = new LarkPaywallView(config);
        // The fixed height gives the content a known limit: the tests with eleven plans rely on it
        // to overflow and make the view scroll.
        view->setFixedSize(390, 700);
        return host.add(view);
    }
};

// Reads the flag each card was configured with, in card order, so {false, true, false} means that
// only the second plan is chosen.
QList<bool> selection(LarkPaywallView *view)
{
    QList<bool> out;
    for (LarkOptionCard *card : view->planCards())
        out << card->config().selected;
    return out;
}

// Reads the same fact through the accessibility interface, as a screen reader would. Comparing
// both lists catches a card that is configured as selected but does not announce it.
QList<bool> announcedSelection(LarkPaywallView *view)
{
    QList<bool> out;
    for (LarkOptionCard *card : view->planCards())
        out << bool(QAccessible::queryAccessibleInterface(card)->state().selected);
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot named like a test plus _data supplies its rows,
// so both names must change together.
class TstPaywall : public QObject {
    Q_OBJECT
private slots:
    // The number in each row picks a branch of the switch in the test; the four ways must all end
    // with the monthly plan chosen.
    void selectsAPlanAndBuysIt_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("space") << 1;
        QTest::newRow("enter") << 2;
        QTest::newRow("down arrow") << 3;
    }
    void selectsAPlanAndBuysIt()
    {
        QFETCH(int, how);
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        LarkPaywallView *view = owner.build(host);
        QCOMPARE(selection(view), (QList<bool>{true, false, false}));
        // This pointer is kept across the rebuild on purpose: comparing it with the card at index
        // 1 afterwards shows whether the view reused its cards.
        LarkOptionCard *monthly = view->planCards().at(1);
        switch (how) {
        case 0:
            QTest::mouseClick(monthly, Qt::LeftButton);
            break;
        case 1:
        case 2:
            monthly->setFocus(Qt::TabFocusReason);
            QTest::keyClick(monthly, how == 1 ? Qt::Key_Space : Qt::Key_Return);
            break;
        case 3:
            // Focus starts on the yearly card here, so one Down has to move the focus to monthly
            // and select it as well.
            view->planCards().at(0)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(view->planCards().at(0), Qt::Key_Down);
            break;
        }
        // Comparing the whole list also proves that one gesture gave exactly one report.
        QCOMPARE(owner.selects, QStringList{"monthly"});
        QCOMPARE(selection(view), (QList<bool>{false, true, false}));
        QCOMPARE(announcedSelection(view), (QList<bool>{false, true, false}));
        // Rebuilt in place: the same cards, and keyboard focus did not get lost.
        QCOMPARE(view->planCards().at(1), monthly);
        // The click row is left out because that branch never sets the focus itself.
        if (how != 0)
            QVERIFY(monthly->hasFocus());

        // The owner logs its current plan id here, so "monthly" shows that the earlier choice
        // reached the owner and not just the cards.
        QTest::mouseClick(view->callToAction()->button(), Qt::LeftButton);
        QCOMPARE(owner.ctas, QStringList{"monthly"});
        view->callToAction()->button()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->callToAction()->button(), Qt::Key_Space);
        QTest::keyClick(view->callToAction()->button(), Qt::Key_Return);
        // One click, one Space and one Return make three entries, so no key press is lost or
        // counted twice.
        QCOMPARE(owner.ctas, (QStringList{"monthly", "monthly", "monthly"}));
    }

    // The view does not filter out a tap on the chosen plan; it reports the tap and leaves the
    // decision to the owner.
    void tappingTheSelectedPlanStillReports()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        LarkPaywallView *view = owner.build(host);
        QTest::mouseClick(view->planCards().at(0), Qt::LeftButton);
        QCOMPARE(owner.selects, QStringList{"yearly"});
        // Up at the first plan goes nowhere.
        view->planCards().at(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->planCards().at(0), Qt::Key_Up);
        // The list still holds only the entry from the click, so Up neither wraps round to the
        // last plan nor reports the first one again.
        QCOMPARE(owner.selects, QStringList{"yearly"});
    }

    void unmatchedSelectionShowsNoneSelected()
    {
        DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF7A4D), QSize(420, 740));
        Owner owner;
        // No plan has this id, and the view must not fall back to marking the first card.
        owner.config.selectedPlanId = "lifetime";
        LarkPaywallView *view = owner.build(host);
        QCOMPARE(selection(view), (QList<bool>{false, false, false}));
        // An empty id must look the same as an unknown one. This case goes through setConfig(),
        // the one above through the constructor.
        owner.config.selectedPlanId.reset();
        view->setConfig(owner.config);
        QCOMPARE(selection(view), (QList<bool>{false, false, false}));
    }

    // Two separate reasons keep the button inactive: no callback with busy off, and a callback
    // with busy on. Only the second shows the loading state.
    void callToActionRefusesWithoutActionOrWhileBusy_data()
    {
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("busy");
        QTest::newRow("no action") << false << false;
        QTest::newRow("busy") << true << true;
    }
    void callToActionRefusesWithoutActionOrWhileBusy()
    {
        QFETCH(bool, hasAction);
        QFETCH(bool, busy);
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        if (!hasAction)
            owner.config.onCta = {};
        owner.config.busy = busy;
        LarkPaywallView *view = owner.build(host);
        LarkButton *cta = view->callToAction()->button();
        QVERIFY(!cta->isActive());
        QCOMPARE(cta->config().loading, busy);
        // The arrow stays in the button's configuration even while it is loading.
        QCOMPARE(cta->config().trailingIcon, QString("arrow_forward_rounded"));
        QTest::mouseClick(cta, Qt::LeftButton);
        QVERIFY(owner.ctas.isEmpty());
        // Only the busy row has an action to come back to. The cta pointer from before setConfig()
        // is clicked again, so the view must keep the same button when busy changes.
        if (hasAction) {
            owner.config.busy = false;
            view->setConfig(owner.config);
            QTest::mouseClick(cta, Qt::LeftButton);
            QCOMPARE(owner.ctas, QStringList{"yearly"});
        }
    }

    void linksAndCloseCallBack()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        LarkPaywallView *view = owner.build(host);
        QCOMPARE(view->links().size(), 3);
        for (QWidget *link : view->links())
            QTest::mouseClick(link, Qt::LeftButton);
        // The third link is used a second time, now by keyboard, which is why "privacy" appears
        // twice in the expected list.
        view->links().at(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->links().at(2), Qt::Key_Space);
        QVERIFY(view->closeButton());
        // The one closeLabel has to feed both the tooltip and the accessible name.
        QCOMPARE(Tooltip::textOf(view->closeButton()), QString("Close"));
        QCOMPARE(view->closeButton()->accessibleName(), QString("Close"));
        QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        QCOMPARE(owner.links, (QStringList{"restore", "terms", "privacy", "privacy", "close"}));
        QStringList names;
        for (QWidget *link : view->links())
            names << link->accessibleName();
        QCOMPARE(names, (QStringList{"Restore", "Terms", "Privacy"}));
    }

    void withoutCloseThereIsNoCloseButton()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        // An empty callback is what tells the view to leave the button out, so closeButton()
        // returns null.
        owner.config.onClose = {};
        LarkPaywallView *view = owner.build(host);
        QVERIFY(!view->closeButton());
        // Adding one later rebuilds the upper part with it.
        owner.config.onClose = [&] { owner.links << "close"; };
        view->setConfig(owner.config);
        QVERIFY(view->closeButton());
        QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        QCOMPARE(owner.links, QStringList{"close"});
    }

    void manyPlansScrollWhileTheActionStays()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 740));
        Owner owner;
        // Eight more plans on top of the three give eleven, with p7 at index 10.
        for (int i = 0; i < 8; ++i)
            owner.config.plans << LarkPaywallPlan{QString("p%1").arg(i), QString("Plan %1").arg(i), "$1", {}, {}};
        LarkPaywallView *view = owner.build(host);
        // A precondition: without a scroll range the checks below would prove nothing.
        QVERIFY(view->scrollArea()->verticalScrollBar()->maximum() > 0);
        // Taken in the view's coordinates, so comparing it again after scrolling shows that the
        // button sits outside the scrolled content.
        const QPoint ctaAt = view->callToAction()->mapTo(view, QPoint(0, 0));
        QVERIFY(ctaAt.y() + view->callToAction()->height() <= view->height());
        LarkOptionCard *last = view->planCards().last();
        last->setFocus(Qt::TabFocusReason);
        // This is index 9, plan p6. One Down from here must choose p7 and leave the list scrolled.
        view->planCards().at(view->planCards().size() - 2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->planCards().at(view->planCards().size() - 2), Qt::Key_Down);
        QCOMPARE(owner.selects, QStringList{"p7"});
        QVERIFY(view->scrollArea()->verticalScrollBar()->value() > 0);
        QCOMPARE(view->callToAction()->mapTo(view, QPoint(0, 0)), ctaAt);
    }

    // In the dark theme the scroll bar is a thin handle in the theme's colours, not the platform's light bar.
    void darkScrollBarIsThinAndThemed()
    {
        DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF7A4D), QSize(420, 740));
        Owner owner;
        for (int i = 0; i < 8; ++i)
            owner.config.plans << LarkPaywallPlan{QString("p%1").arg(i), QString("Plan %1").arg(i), "$1", {}, {}};
        LarkPaywallView *view = owner.build(host);
        // The cast gives null for any other kind of scroll bar, and the next check then fails
        // before the pointer is used.
        auto *bar = qobject_cast<ThinScrollBar *>(view->scrollArea()->verticalScrollBar());
        QVERIFY(bar && bar->isVisible() && bar->maximum() > 0);
        QVERIFY(bar->width() <= ThinScrollBar::kThickness);
        const QImage image = bar->grab().toImage();
        const qreal dpr = bar->devicePixelRatioF();
        const QRect handle = bar->handleRect();
        // The handle must be shorter than the bar, so that the samples below cross the bare track
        // as well as the handle.
        QVERIFY(handle.height() > 0 && handle.height() < bar->height());
        const LarkColors dark = LarkColors::dark();
        // Nothing brighter than the subtle ink anywhere on the bar; the handle itself is drawn.
        for (int y = 0; y < bar->height(); y += 4) {
            // Widget coordinates are multiplied by the pixel ratio because the grabbed image is in
            // device pixels: at a ratio of 2, y = 8 reads row 16.
            const QColor c = image.pixelColor(QPoint(bar->width() / 2, y) * dpr);
            // A fully transparent pixel passes, and the 3 extra steps of lightness allow for
            // rounding when colours are blended.
            QVERIFY2(c.alpha() == 0 || c.lightness() <= dark.inkSubtle.lightness() + 3, qPrintable(c.name(QColor::HexArgb)));
        }
        // Without this check a bar that paints nothing at all would pass the loop above.
        QVERIFY(image.pixelColor(QPoint(bar->width() / 2, handle.center().y()) * dpr).alpha() > 0);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file, so moc's
// output has to be compiled in this same unit.
LARK_TEST_MAIN(TstPaywall)
#include "tst_paywall.moc"
