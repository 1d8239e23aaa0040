// The customer journey model: which events join, how each is classified, the trial walk, the
// trial-to-paid days across clock changes, the product, the totals and the period.
#include "support/test_main.h"

#include "data/models/customer_journey.h"

#include <QtTest>
#include <ctime>

// Lets the types travel in a QVariant, which is how QTest::addColumn and QFETCH pass the values of
// a row.
Q_DECLARE_METATYPE(JourneyKind)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(QList<JourneyKind>)

namespace {

// A local time without a zone of its own. At 09:00 the small hour offsets used below stay on the
// same day, while 30 hours lead to 15:00 on the next.
const QDateTime kStart(QDate(2025, 6, 2), QTime(9, 0));

// Two events made with the same defaults belong to one journey. Leaving out the amount is not the
// same as passing 0, and several tests depend on that difference; the hour sets the order in time.
AlertEvent ev(const QString &id, int hour, const QString &label, std::optional<double> amount = std::nullopt,
                 const QString &customer = QStringLiteral("cust_1"))
{
    AlertEvent e;
    e.id = id;
    e.at = kStart.addSecs(hour * 3600);
    e.label = label;
    e.amount = amount;
    e.currency = QStringLiteral("USD");
    e.customer = customer;
    e.appId = QStringLiteral("app.one");
    return e;
}

// Keeps the order of the steps, so comparing the result checks their order along with their kinds.
QList<JourneyKind> kinds(const CustomerJourney &j)
{
    QList<JourneyKind> out;
    for (const JourneyStep &s : j.steps)
        out << s.kind;
    return out;
}

QStringList ids(const CustomerJourney &j)
{
    QStringList out;
    for (const JourneyStep &s : j.steps)
        out << s.event.id;
    return out;
}

}  // namespace

// The tests build events with ev, hand one of them and a history to CustomerJourney::of, and look
// at the steps or at what is derived from them. Apart from kindOf, which judges a single event by
// itself, the expected values depend on the journey as a whole.
class TestCustomerJourney : public QObject {
    Q_OBJECT
private slots:
    void kindOf_data();
    void kindOf();
    void membersByCustomerAndApp();
    void theGivenEventWinsAndStepsAreOldestFirst();
    void trialWalk_data();
    void trialWalk();
    void trialConversionTakesTheLastTrial();
    void daysBetweenLocalDates_data();
    void daysBetweenLocalDates();
    void productIsTheNewest();
    void totalsPerCurrencyInOrder();
    void period_data();
    void period();
};

// The rows also fix which rule wins when two could apply: a trial stays a trial at -1, whereas a
// negative amount turns a renewal into a refund.
void TestCustomerJourney::kindOf_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<std::optional<double>>("amount");
    QTest::addColumn<JourneyKind>("kind");
    const std::optional<double> none;
    QTest::newRow("trial") << "Trial" << none << JourneyKind::trial;
    QTest::newRow("trial with amount") << "Trial" << std::optional<double>(-1) << JourneyKind::trial;
    QTest::newRow("converted without amount") << "Trial converted" << none << JourneyKind::conversion;
    QTest::newRow("converted with amount") << "Trial converted" << std::optional<double>(9.99) << JourneyKind::conversion;
    QTest::newRow("negative renewal") << "Renewal" << std::optional<double>(-9.99) << JourneyKind::refund;
    QTest::newRow("refund") << "Refund" << none << JourneyKind::refund;
    QTest::newRow("partial refund") << "Partial refund" << none << JourneyKind::refund;
    QTest::newRow("revoked") << "Revoked" << std::optional<double>(0) << JourneyKind::refund;
    QTest::newRow("billing issue and more") << "Billing issue (card declined)" << none << JourneyKind::billingIssue;
    // Belongs to billing, although "Expired (billing)" below counts as a cancellation: the
    // beginning of the label decides between these two.
    QTest::newRow("grace expired") << "Grace expired" << none << JourneyKind::billingIssue;
    QTest::newRow("cancellation") << "Cancellation" << none << JourneyKind::cancellation;
    QTest::newRow("expiration") << "Expiration" << none << JourneyKind::cancellation;
    QTest::newRow("expired and more") << "Expired (billing)" << none << JourneyKind::cancellation;
    QTest::newRow("renewal") << "Renewal" << std::optional<double>(4.99) << JourneyKind::renewal;
    QTest::newRow("recovered") << "Recovered" << none << JourneyKind::renewal;
    QTest::newRow("new sub") << "New sub" << none << JourneyKind::purchase;
    QTest::newRow("win-back") << "Win-back offer" << none << JourneyKind::purchase;
    QTest::newRow("pro plan") << "Pro plan" << none << JourneyKind::purchase;
    QTest::newRow("unknown paid") << "Something" << std::optional<double>(1) << JourneyKind::purchase;
    // An unknown label falls back to the amount: 1 makes it a purchase, while 0 is not enough.
    QTest::newRow("unknown free") << "Something" << std::optional<double>(0) << JourneyKind::other;
    QTest::newRow("case matters") << "trial" << none << JourneyKind::other;
    QTest::newRow("empty") << "" << none << JourneyKind::other;
}

void TestCustomerJourney::kindOf()
{
    QFETCH(QString, label);
    QFETCH(std::optional<double>, amount);
    QFETCH(JourneyKind, kind);
    AlertEvent e = ev("e", 0, label, amount);
    e.type = QStringLiteral("Trial");  // the type is never consulted
    QCOMPARE(CustomerJourney::kindOf(e), kind);
}

void TestCustomerJourney::membersByCustomerAndApp()
{
    // Without a customer there is nothing to join events by, so no journey comes back, even though
    // the history holds the event itself.
    const AlertEvent noCustomer = ev("x", 0, "Purchase", 1, "");
    QVERIFY(!CustomerJourney::of(noCustomer, {noCustomer}));

    const AlertEvent mine = ev("e1", 5, "Renewal", 9.99);
    // The history does not contain the given event, yet that event is a step; the other customer's
    // trial stays out.
    const std::optional<CustomerJourney> alone = CustomerJourney::of(mine, {ev("o", 1, "Trial", {}, "cust_2")});
    QVERIFY(alone);
    QCOMPARE(alone->customer, QStringLiteral("cust_1"));
    QCOMPARE(ids(*alone), QStringList{"e1"});

    AlertEvent otherApp = ev("b", 1, "Trial");
    otherApp.appId = QStringLiteral("app.two");
    AlertEvent noApp = ev("c", 2, "Trial");
    noApp.appId.clear();
    // The trailing space makes this another customer, because ids are compared as they are,
    // without trimming.
    const AlertEvent otherCustomer = ev("d", 3, "Trial", {}, "cust_1 ");
    // The event without an app id joins and the one from app.two does not: a missing id is no
    // conflict, a different one is.
    const CustomerJourney j = *CustomerJourney::of(mine, {otherApp, noApp, otherCustomer});
    QCOMPARE(ids(j), (QStringList{"c", "e1"}));

    // Without an app id on the given event, every app's events of the customer join.
    AlertEvent anyApp = mine;
    anyApp.appId.clear();
    QCOMPARE(ids(*CustomerJourney::of(anyApp, {otherApp, noApp})), (QStringList{"b", "c", "e1"}));
}

// Covers duplicates by id from two sides: a copy of the given event in the history, and two copies
// within the history.
void TestCustomerJourney::theGivenEventWinsAndStepsAreOldestFirst()
{
    AlertEvent given = ev("e2", 4, "Renewal", 9.99);
    AlertEvent stale = given;
    stale.amount = 1.0;
    // The second e1 is at hour 9. Had it been kept, e1 would come after e3 at hour 8, so the order
    // of ids shows the choice as well.
    const QList<AlertEvent> history{ev("e3", 8, "Cancellation"), stale, ev("e1", 0, "Purchase", 4.99),
                                    ev("e1", 9, "Purchase", 4.99)};
    const CustomerJourney j = *CustomerJourney::of(given, history);
    QCOMPARE(ids(j), (QStringList{"e1", "e2", "e3"}));
    QCOMPARE(j.steps[1].event.amount, std::optional<double>(9.99));
    // The first copy of e1 in the history was kept.
    QCOMPARE(j.steps[0].event.at, kStart);
    QStringList newest;
    for (const JourneyStep &s : j.newestFirst())
        newest << s.event.id;
    QCOMPARE(newest, (QStringList{"e3", "e2", "e1"}));
}

// A trial opens a state that the later steps are read in. The first paid renewal or purchase while
// it is open becomes the conversion and closes it, a refund or cancellation closes it without one,
// and a billing issue or a free renewal leaves it open.
void TestCustomerJourney::trialWalk_data()
{
    QTest::addColumn<QList<AlertEvent>>("events");
    QTest::addColumn<QList<JourneyKind>>("expected");
    using K = JourneyKind;
    QTest::newRow("trial then renewal") << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Renewal", 9.99)}
                                        << QList<K>{K::trial, K::conversion};
    // The renewal at 0 is no payment, so it keeps its own kind and the purchase of 4.99 after it
    // converts the trial.
    QTest::newRow("free renewal keeps the trial open")
        << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Renewal", 0), ev("c", 2, "Purchase", 4.99)}
        << QList<K>{K::trial, K::renewal, K::conversion};
    QTest::newRow("refund closes the trial")
        << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Refund"), ev("c", 2, "Purchase", 4.99)}
        << QList<K>{K::trial, K::refund, K::purchase};
    QTest::newRow("billing issue keeps it open")
        << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Billing issue"), ev("c", 2, "Renewal", 9.99)}
        << QList<K>{K::trial, K::billingIssue, K::conversion};
    // The same renewal of 9.99 that converts after a billing issue remains a plain renewal here,
    // because no trial is open any more.
    QTest::newRow("cancellation closes it")
        << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Cancellation"), ev("c", 2, "Renewal", 9.99)}
        << QList<K>{K::trial, K::cancellation, K::renewal};
    QTest::newRow("only the first paid one converts")
        << QList<AlertEvent>{ev("a", 0, "Trial"), ev("b", 1, "Purchase", 4.99), ev("c", 2, "Renewal", 4.99)}
        << QList<K>{K::trial, K::conversion, K::renewal};
    QTest::newRow("no trial") << QList<AlertEvent>{ev("a", 0, "Purchase", 4.99), ev("b", 1, "Renewal", 4.99)}
                              << QList<K>{K::purchase, K::renewal};
}

void TestCustomerJourney::trialWalk()
{
    QFETCH(QList<AlertEvent>, events);
    QFETCH(QList<JourneyKind>, expected);
    // The history in reverse: the walk goes by time, not by list order.
    QList<AlertEvent> history(events.rbegin(), events.rend());
    // The given event is in the history too and must not appear twice, or there would be one kind
    // too many.
    QCOMPARE(kinds(*CustomerJourney::of(events.first(), history)), expected);
}

void TestCustomerJourney::trialConversionTakesTheLastTrial()
{
    // p1 converts the first trial, but t2 opens a new one at hour 2, and the billing issue after
    // it pays nothing.
    const QList<AlertEvent> history{ev("t1", 0, "Trial"), ev("p1", 1, "Purchase", 4.99), ev("t2", 2, "Trial"),
                                    ev("x", 3, "Billing issue")};
    const CustomerJourney j = *CustomerJourney::of(history.first(), history);
    const std::optional<TrialConversion> tc = j.trialConversion();
    QVERIFY(tc);
    QCOMPARE(tc->trial.id, QStringLiteral("t2"));
    QCOMPARE(tc->conversion, std::nullopt);  // p1 came before the later trial
    // With no conversion there is no number of days, which is different from 0, a conversion on
    // the day of the trial.
    QCOMPARE(tc->days(), std::nullopt);

    // Thirty hours after 09:00 on 2 June is 15:00 on 3 June: one day by the calendar.
    const QList<AlertEvent> paid{ev("t1", 0, "Trial"), ev("r", 30, "Renewal", 9.99)};
    const std::optional<TrialConversion> converted = CustomerJourney::of(paid.first(), paid)->trialConversion();
    QCOMPARE(converted->conversion->id, QStringLiteral("r"));
    QCOMPARE(converted->days(), std::optional<int>(1));

    // A journey without a trial has no trial conversion at all, not one with empty members.
    QCOMPARE(CustomerJourney::of(ev("p", 0, "Purchase", 1), {})->trialConversion(), std::nullopt);
}

// Days are differences between local dates, not elapsed hours divided by 24.
void TestCustomerJourney::daysBetweenLocalDates_data()
{
    QTest::addColumn<QDateTime>("trial");
    QTest::addColumn<QDateTime>("conversion");
    QTest::addColumn<int>("days");
    // Almost 24 hours pass, yet both times have the same date, so the result is 0.
    QTest::newRow("same day") << QDateTime(QDate(2025, 6, 2), QTime(0, 5)) << QDateTime(QDate(2025, 6, 2), QTime(23, 55))
                              << 0;
    // Just 20 minutes pass, but midnight lies between them, so the result is 1.
    QTest::newRow("23:50 then 00:10") << QDateTime(QDate(2025, 6, 2), QTime(23, 50))
                                      << QDateTime(QDate(2025, 6, 3), QTime(0, 10)) << 1;
    // Berlin's clocks go forward on 30 March 2025: that day has 23 hours.
    QTest::newRow("across spring forward") << QDateTime(QDate(2025, 3, 29), QTime(23, 50))
                                           << QDateTime(QDate(2025, 3, 30), QTime(0, 10)) << 1;
    QTest::newRow("spring day, midday") << QDateTime(QDate(2025, 3, 30), QTime(12, 0))
                                        << QDateTime(QDate(2025, 3, 31), QTime(12, 0)) << 1;
    // And back on 26 October 2025: 25 hours.
    QTest::newRow("across fall back") << QDateTime(QDate(2025, 10, 25), QTime(23, 50))
                                      << QDateTime(QDate(2025, 10, 26), QTime(0, 10)) << 1;
    // The clock shows 23 hours and 40 minutes between the two, and the repeated hour makes it 24
    // hours and 40 minutes of real time; by dates it is one day either way.
    QTest::newRow("fall day to the next") << QDateTime(QDate(2025, 10, 26), QTime(0, 30))
                                          << QDateTime(QDate(2025, 10, 27), QTime(0, 10)) << 1;
    // With the later time an hour earlier in the day and an hour lost to the clock change, 166
    // hours pass. Dividing by 24 and dropping the rest would give 6 instead of 7.
    QTest::newRow("a week over both") << QDateTime(QDate(2025, 3, 27), QTime(8, 0))
                                      << QDateTime(QDate(2025, 4, 3), QTime(7, 0)) << 7;
}

void TestCustomerJourney::daysBetweenLocalDates()
{
    QFETCH(QDateTime, trial);
    QFETCH(QDateTime, conversion);
    QFETCH(int, days);
    // Guards the set-up made at the entry point: in a zone without these clock changes the rows
    // would pass without testing them.
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    AlertEvent t = ev("t", 0, "Trial");
    // Replaces the time that ev derived from kStart; the same goes for the conversion below.
    t.at = trial;
    AlertEvent c = ev("c", 0, "Renewal", 9.99);
    c.at = conversion;
    const std::optional<TrialConversion> tc = CustomerJourney::of(t, {c})->trialConversion();
    QCOMPARE(tc->conversion->id, QStringLiteral("c"));
    QCOMPARE(tc->days(), std::optional<int>(days));
}

void TestCustomerJourney::productIsTheNewest()
{
    AlertEvent a = ev("a", 0, "Trial");
    a.product = QStringLiteral("pro_monthly");
    AlertEvent b = ev("b", 1, "Renewal", 9.99);
    b.product = QStringLiteral("pro_yearly");
    // The newest step has no product, so the search has to go on to the one before it, the yearly
    // renewal. On its own it gives an empty product.
    const AlertEvent c = ev("c", 2, "Billing issue");
    QCOMPARE(CustomerJourney::of(a, {b, c})->product(), QStringLiteral("pro_yearly"));
    QCOMPARE(CustomerJourney::of(c, {})->product(), QString());
}

void TestCustomerJourney::totalsPerCurrencyInOrder()
{
    const AlertEvent buy = ev("a", 0, "Purchase", 9.99);
    const AlertEvent refund = ev("b", 1, "Refund", -9.99);
    // The two amounts cancel out to 0.0, but the currency keeps its entry because money did move.
    QCOMPARE(CustomerJourney::of(buy, {refund})->totals(), (CustomerJourney::Totals{{"USD", 0.0}}));

    AlertEvent euro = ev("c", 0, "Purchase", 4.99);
    euro.currency = QStringLiteral("EUR");
    const AlertEvent free = ev("d", 2, "Renewal", 0);
    const AlertEvent none = ev("e", 3, "Cancellation");
    AlertEvent lower = ev("f", 4, "Renewal", 1);
    lower.currency = QStringLiteral("usd");
    // In time order the currencies first turn up at hours 0, 1 and 4, and the expected list
    // follows that. The two USD renewals add up to 19.98, and usd counts as a currency of its own
    // because case is kept.
    const CustomerJourney::Totals totals =
        CustomerJourney::of(euro, {ev("g", 1, "Renewal", 9.99), free, none, ev("h", 5, "Renewal", 9.99), lower})->totals();
    QCOMPARE(totals, (CustomerJourney::Totals{{"EUR", 4.99}, {"USD", 19.98}, {"usd", 1.0}}));
    // An amount of 0 and a missing amount add no entry, so there is no line with a zero total
    // here.
    QVERIFY(CustomerJourney::of(none, {free})->totals().isEmpty());
}

void TestCustomerJourney::period_data()
{
    QTest::addColumn<QList<AlertEvent>>("events");
    QTest::addColumn<bool>("hasPeriod");
    QTest::addColumn<bool>("renews");
    // Names the event whose expiry must be the end of the period; empty where no period is
    // expected.
    QTest::addColumn<QString>("untilOf");

    // Puts the expiry 30 days after the event's own time, so events at different hours have
    // different expiries and the test can tell which one was used.
    auto expiring = [](const QString &id, int hour, const QString &label, std::optional<double> amount = {}) {
        AlertEvent e = ev(id, hour, label, amount);
        e.expiresAt = e.at.addDays(30);
        return e;
    };
    QTest::newRow("none") << QList<AlertEvent>{ev("a", 0, "Purchase", 1)} << false << false << "";
    QTest::newRow("renews") << QList<AlertEvent>{expiring("a", 0, "Purchase", 1), expiring("b", 5, "Renewal", 1)} << true
                            << true << "b";
    // The cancellation has no expiry, so the end still comes from the purchase, but being later it
    // stops the renewal.
    QTest::newRow("cancelled after the last expiry")
        << QList<AlertEvent>{expiring("a", 0, "Purchase", 1), ev("b", 5, "Cancellation")} << true << false << "a";
    // The cancellation lies before the event that sets the period, so a customer who came back
    // counts as renewing.
    QTest::newRow("cancellation before it does not count")
        << QList<AlertEvent>{ev("a", 0, "Cancellation"), expiring("b", 5, "Resubscribed", 1)} << true << true << "b";
    // The refund carries the latest expiry and sets the end of the period, but by its own kind it
    // rules out a renewal.
    QTest::newRow("the expiring event itself a refund")
        << QList<AlertEvent>{expiring("a", 0, "Purchase", 1), expiring("b", 5, "Refund", -1)} << true << false << "b";
}

void TestCustomerJourney::period()
{
    QFETCH(QList<AlertEvent>, events);
    QFETCH(bool, hasPeriod);
    QFETCH(bool, renews);
    QFETCH(QString, untilOf);
    const std::optional<JourneyPeriod> p = CustomerJourney::of(events.first(), events)->period();
    QCOMPARE(p.has_value(), hasPeriod);
    // Rows without a period end here, since there is nothing left to compare; the check above has
    // already failed if one was expected.
    if (!p)
        return;
    QCOMPARE(p->renews, renews);
    // Looks the event up by id, because the row holds a name and not a time.
    for (const AlertEvent &e : events) {
        if (e.id == untilOf)
            QCOMPARE(p->until, *e.expiresAt);
    }
}

// The zone is set before the application object and the tests, because the data functions build
// local times as they run, and those must already follow Berlin's rules.
LARK_TEST_ENTRY
{
    // The trial-to-paid days are checked across this zone's clock changes.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestCustomerJourney test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_customer_journey.moc"
