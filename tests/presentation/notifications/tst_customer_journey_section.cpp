// The customer journey section as the detail page shows it: which cards appear, their texts, the
// trial pill, the timeline rows with the current one bold and closed to taps, and taps on the others.
#include "support/test_main.h"

#include "core/design/design_harness.h"
#include "core/design/lark_text.h"
#include "presentation/notifications/customer_journey_section.h"
#include "presentation/notifications/event_format.h"
#include "core/l10n_context.h"

#include <QtTest>

namespace {

// A fixed base for event times. Tests whose texts depend on today set their own dates instead.
const QDateTime kDay(QDate(2025, 5, 12), QTime(10, 0));

// Builds an event some hours after kDay, so ev("b", 2, "Renewal", 9.99) is at 12:00 with type
// RENEWAL. Every event has the same customer, so any set of them forms one journey. Product, store
// and expiry stay unset, and tests add them where they matter.
AlertEvent ev(const QString &id, qint64 hours, const QString &label, std::optional<double> amount = std::nullopt)
{
    AlertEvent e;
    e.id = id;
    e.at = kDay.addSecs(hours * 3600);
    e.label = label;
    e.type = label.toUpper();
    e.amount = amount;
    e.currency = QStringLiteral("USD");
    e.customer = QStringLiteral("cust_8f3a91");
    return e;
}

// Puts the section for one event on a themed host and logs the id of each event it asks to open.
struct Shown {
    explicit Shown(const AlertEvent &current, const QList<AlertEvent> &history)
    {
        host.window.resize(600, 900);
        // The journey is dereferenced without a check, so the events passed in must yield one. The
        // callback captures this, so a Shown must stay where it was created.
        section = host.add(new CustomerJourneySection(CustomerJourneySectionConfig{
            *CustomerJourney::of(current, history), current, [this](const AlertEvent &e) { opened << e.id; }}));
    }
    DesignHost host{adaptiveTheme(Brightness::light, 0xFFE8623A)};
    CustomerJourneySection *section = nullptr;
    QStringList opened;
};

}  // namespace

// The tests up to the last build a Shown and read the section's cards and rows; sentencesAndMeta
// calls the row's static text functions without any widget.
class TestCustomerJourneySection : public QObject {
    Q_OBJECT
private slots:
    void oneStepShowsTheCustomerCardOnly();
    void withoutProductExpiryOrAmountTheIdAlone();
    void pillTexts_data();
    void pillTexts();
    void periodAndTotals();
    void currentRowIsBoldAndClosed();
    void tapOnAnotherRowOpensIt();
    void sentencesAndMeta();
};

void TestCustomerJourneySection::oneStepShowsTheCustomerCardOnly()
{
    {
        // The history is empty, so the current event is the only step, and a single step gets no
        // History card.
        Shown s(ev("a", 0, "Purchase", 4.99), {});
        QCOMPARE(s.section->titles(), QStringList{"Customer"});
        QVERIFY(s.section->customerCard());
        QVERIFY(!s.section->conversionCard());
        QVERIFY(!s.section->historyCard());
    }
    {
        // A lone trial still shows its trial card.
        Shown s(ev("t", 0, "Trial"), {});
        QCOMPARE(s.section->titles(), (QStringList{"Customer", "Trial → paid"}));
        QVERIFY(s.section->conversionCard());
        QVERIFY(!s.section->historyCard());
    }
}

// ev() leaves product and expiry unset and no amount is given. The two texts are then empty and
// their labels are not created at all, so no blank line is left in the card.
void TestCustomerJourneySection::withoutProductExpiryOrAmountTheIdAlone()
{
    Shown s(ev("a", 0, "Cancellation"), {});
    CustomerCard *card = s.section->customerCard();
    QCOMPARE(card->statusLine(), QString());
    QCOMPARE(card->totalsText(), QString());
    QVERIFY(!card->findChild<LarkText *>(QStringLiteral("statusLine")));
    QVERIFY(!card->findChild<LarkText *>(QStringLiteral("totals")));
    QVERIFY(card->findChild<QWidget *>(QStringLiteral("customerId")));
}

// A negative conversionHours means that no payment follows the trial. With expiry set, the trial
// gets an end seven days after it started.
void TestCustomerJourneySection::pillTexts_data()
{
    QTest::addColumn<qint64>("conversionHours");  // < 0: none
    QTest::addColumn<bool>("expiry");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QString>("secondTitle");
    QTest::newRow("same day") << qint64(5) << false << "Paid the same day" << "First payment";
    QTest::newRow("next day") << qint64(24) << false << "Paid after 1 day" << "First payment";
    // 168 hours are 7 days. The trial also has an end date here, and the payment takes precedence
    // over it in the pill.
    QTest::newRow("a week") << qint64(7 * 24) << true << "Paid after 7 days" << "First payment";
    QTest::newRow("waiting") << qint64(-1) << false << "Waiting for first payment" << "Waiting for first payment";
    // The placeholder is filled in by the test, because the wording of a day depends on when the
    // test runs.
    QTest::newRow("trial ends") << qint64(-1) << true << "Trial ends %1" << "Waiting for first payment";
}

void TestCustomerJourneySection::pillTexts()
{
    QFETCH(qint64, conversionHours);
    QFETCH(bool, expiry);
    QFETCH(QString, pill);
    QFETCH(QString, secondTitle);
    AlertEvent trial = ev("t", 0, "Trial");
    if (expiry)
        trial.expiresAt = kDay.addDays(7);
    // The trial is both the current event and part of the history here, while the other tests
    // leave the current event out of it.
    QList<AlertEvent> history{trial};
    if (conversionHours >= 0) {
        AlertEvent paid = ev("p", conversionHours, "Renewal", 9.99);
        paid.store = QStringLiteral("Google Play");
        history << paid;
    }
    Shown s(trial, history);
    // Uses the same dayLabel helper for the expected text; the other rows have no placeholder and
    // are left as they are.
    if (pill.contains(QLatin1String("%1")))
        pill = pill.arg(dayLabel(s.section, QDateTime(kDay.addDays(7).date(), QTime(0, 0))));
    ConversionCard *card = s.section->conversionCard();
    QVERIFY(card);
    QCOMPARE(card->pillText(), pill);
    QCOMPARE(card->secondTitle(), secondTitle);
    QCOMPARE(card->converted(), conversionHours >= 0);
    // Tokens are pointers to LarkColors members, so this checks which role is used and not a
    // colour value: success once paid, muted ink while waiting.
    QCOMPARE(card->pillToken(), conversionHours >= 0 ? &LarkColors::success : &LarkColors::inkMuted);
    // Once paid, the subtitle ends with the store of the payment. Before that it repeats the pill
    // if the end of the trial is known, and is empty if not.
    if (conversionHours >= 0)
        QVERIFY(card->secondSubtitle().endsWith(QStringLiteral(" · Google Play")));
    else
        QCOMPARE(card->secondSubtitle(), expiry ? pill : QString());
}

void TestCustomerJourneySection::periodAndTotals()
{
    // The period line compares the expiry with today, so the dates are counted from the current
    // time and not from kDay.
    const QDateTime now = QDateTime::currentDateTime();
    AlertEvent buy = ev("a", 0, "Purchase", 9.99);
    buy.product = QStringLiteral("pro_monthly");
    buy.at = now.addDays(-40);
    // Noon of yesterday, so the day shown is Yesterday whatever the hour of the run.
    buy.expiresAt = QDateTime(now.date().addDays(-1), QTime(12, 0));
    AlertEvent refund = ev("b", 0, "Refund", -9.99);
    refund.at = now.addDays(-39);
    {
        Shown s(buy, {refund});
        QCOMPARE(s.section->customerCard()->statusLine(), QStringLiteral("pro_monthly · Ended Yesterday"));
        // 9.99 - 9.99 = 0. A total of zero is still shown, unlike the case without any amount,
        // where the text is empty.
        QCOMPARE(s.section->customerCard()->totalsText(), QStringLiteral("US$0.00"));
        QCOMPARE(s.section->customerCard()->statusIcon(), QStringLiteral("event_busy"));
    }
    // In the future: renews, or ends after a cancellation.
    buy.expiresAt = now.addDays(20);
    {
        Shown s(buy, {});
        // Only the start is compared, since the date that follows moves with the day of the run.
        QVERIFY(s.section->customerCard()->statusLine().startsWith(QStringLiteral("pro_monthly · Renews ")));
        QCOMPARE(s.section->customerCard()->statusIcon(), QStringLiteral("autorenew"));
    }
    // Later than the purchase and without an amount: it turns Renews into Ends and adds nothing to
    // the totals.
    AlertEvent cancel = ev("c", 0, "Cancellation");
    cancel.at = now.addDays(-1);
    AlertEvent euro = ev("d", 0, "Purchase", 4.99);
    // Amounts in different currencies are neither added nor converted; each currency gets its own
    // total.
    euro.currency = QStringLiteral("EUR");
    euro.at = now.addDays(-30);
    {
        Shown s(buy, {cancel, euro});
        QVERIFY(s.section->customerCard()->statusLine().startsWith(QStringLiteral("pro_monthly · Ends ")));
        QCOMPARE(s.section->customerCard()->totalsText(), QStringLiteral("US$9.99 · €4.99"));
    }
}

void TestCustomerJourneySection::currentRowIsBoldAndClosed()
{
    // At two hours it lies between the other two events, so its row must come out in the middle.
    const AlertEvent current = ev("b", 2, "Renewal", 9.99);
    // The history is passed oldest first and without the current event, yet there are three rows,
    // newest first: the section adds the current event and sorts.
    Shown s(current, {ev("a", 0, "Purchase", 9.99), ev("c", 4, "Refund", -9.99)});
    QCOMPARE(s.section->titles(), (QStringList{"Customer", "History"}));
    const QList<TimelineRow *> rows = s.section->rows();
    QCOMPARE(rows.size(), 3);
    // Newest first; the last row is the oldest and has no line below its circle.
    QCOMPARE(rows[0]->step().event.id, QStringLiteral("c"));
    QCOMPARE(rows[2]->step().event.id, QStringLiteral("a"));
    QVERIFY(rows[2]->isLast());
    QVERIFY(!rows[0]->isLast());
    TimelineRow *mine = rows[1];
    QVERIFY(mine->isCurrent());
    QVERIFY(!mine->opens());
    // 700 marks the current row and 500 is the weight of the others; only the first span of the
    // sentence is checked.
    QCOMPARE(mine->sentenceView()->config().spans.first().style.weight, std::optional<int>(700));
    QCOMPARE(rows[0]->sentenceView()->config().spans.first().style.weight, std::optional<int>(500));
    auto *mark = mine->findChild<LarkText *>(QStringLiteral("thisEvent"));
    QVERIFY(mark);
    QCOMPARE(mark->text(), QStringLiteral("THIS EVENT"));
    QVERIFY(!rows[0]->findChild<LarkText *>(QStringLiteral("thisEvent")));
    // Closed to the keyboard as well as to the mouse: without a focus policy, Tab cannot stop on
    // the row.
    QCOMPARE(mine->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(mine, Qt::LeftButton);
    QVERIFY(s.opened.isEmpty());
    // The refund's negative amount is in the danger colour.
    QCOMPARE(rows[0]->amount(), QStringLiteral("-US$9.99"));
    QCOMPARE(rows[0]->amountView()->config().spans.first().token, &LarkColors::danger);
    // A positive amount keeps the normal ink colour.
    QCOMPARE(rows[2]->amountView()->config().spans.first().token, &LarkColors::ink);
    // The rows sit inside the history card, one under the other with the rails touching.
    QCOMPARE(rows[1]->geometry().top(), rows[0]->geometry().bottom() + 1);
}

void TestCustomerJourneySection::tapOnAnotherRowOpensIt()
{
    Shown s(ev("b", 2, "Renewal", 9.99), {ev("a", 0, "Purchase", 9.99)});
    // Rows run from newest to oldest, so the last one is the purchase "a", not the current
    // renewal.
    TimelineRow *other = s.section->rows().last();
    QVERIFY(other->opens());
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() / 2, other->height() / 2));
    QCOMPARE(s.opened, QStringList{"a"});
    // From the keyboard too.
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Return);
    // The log is never cleared, so the first "a" is from the click and the second from Return.
    QCOMPARE(s.opened, (QStringList{"a", "a"}));
}

void TestCustomerJourneySection::sentencesAndMeta()
{
    // No widget is given to take a language from; the expected sentences below are the English
    // ones.
    const AppLocalizations &t = l10n(nullptr);
    AlertEvent other = ev("o", 0, "");
    other.type = QStringLiteral("PRICE_CHANGE_CONFIRMED");
    // With an empty label, the sentence for the other kind is the raw type of the event.
    QCOMPARE(TimelineRow::sentenceOf(t, {other, JourneyKind::other}), QStringLiteral("PRICE_CHANGE_CONFIRMED"));
    AlertEvent trial = ev("t", 0, "Trial");
    QCOMPARE(TimelineRow::sentenceOf(t, {trial, JourneyKind::trial}), QStringLiteral("Started trial for "));
    trial.app = QStringLiteral("Pebble Notes");
    QCOMPARE(TimelineRow::sentenceOf(t, {trial, JourneyKind::trial}), QStringLiteral("Started trial for Pebble Notes"));
    trial.product = QStringLiteral("pro_yearly");
    // The kind chooses the sentence, not the event's own type: this event is still a TRIAL but is
    // passed as a conversion, and it now names the product instead of the app.
    QCOMPARE(TimelineRow::sentenceOf(t, {trial, JourneyKind::conversion}), QStringLiteral("Converted to pro_yearly"));
    AlertEvent cancel = ev("c", 0, "Cancellation");
    cancel.product = QStringLiteral("pro_yearly");
    QCOMPARE(TimelineRow::sentenceOf(t, {cancel, JourneyKind::cancellation}),
             QStringLiteral("Cancellation · pro_yearly"));
    // The same cancellation event, worded as a billing issue because of the kind alone.
    QCOMPARE(TimelineRow::sentenceOf(t, {cancel, JourneyKind::billingIssue}),
             QStringLiteral("Billing issue with pro_yearly"));

    AlertEvent where = ev("w", 0, "Purchase", 1);
    where.at = QDateTime(QDate(2024, 3, 9), QTime(14, 5));
    where.store = QStringLiteral("App Store");
    where.country = QStringLiteral("EU1");
    // The year is left out for dates in the current year, so the expected text is worked out from
    // today's date.
    const QString day = where.at.date().year() == QDate::currentDate().year() ? "9 March" : "9 March 2024";
    // "EU1" is not a two-letter country code, so it adds no flag and no separator.
    QCOMPARE(TimelineRow::metaOf(nullptr, where), day + QStringLiteral(" · 14:05 · App Store"));
    where.country = QStringLiteral("VN");
    where.store.clear();
    // "VN" becomes a flag, and the cleared store drops out together with its separator.
    QCOMPARE(TimelineRow::metaOf(nullptr, where), day + QStringLiteral(" · 14:05 · 🇻🇳"));
}

LARK_TEST_MAIN(TestCustomerJourneySection)
#include "tst_customer_journey_section.moc"
