// The loan sample's controller: one notification per operation, the input version that moves only for
// outside replacements, removing and restoring by id, unique ids for saves in one microsecond, and the
// seeded loans dated from the clock it is given.
#include "support/test_main.h"

#include "presentation/samples/debt_wise/loan_controller.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

using namespace std::chrono;

// 20 March 2026, 10:30 local time, as a clock reading.
system_clock::time_point march20()
{
    // Built as local time and then converted to an instant, so a controller that reads the clock
    // in local time sees 10:30 in whatever time zone the test runs.
    const QDateTime at(QDate(2026, 3, 20), QTime(10, 30));
    return system_clock::time_point(milliseconds(at.toMSecsSinceEpoch()));
}

// A clock that stands still unless moved.
struct StillClock {
    // Shared, because the function from clock() holds its own reference: moving `*now` is seen by
    // a controller already built, and the reading outlives a temporary such as
    // `StillClock().clock()`.
    std::shared_ptr<system_clock::time_point> now = std::make_shared<system_clock::time_point>(march20());
    LoanController::Clock clock() const
    {
        return [now = now] { return *now; };
    }
};

// Gives the ids in list order, so the comparisons below check position as well as presence.
QStringList ids(const LoanController &c)
{
    QStringList out;
    for (const SavedLoan &l : c.saved())
        out << l.id();
    return out;
}

}  // namespace

class TstLoanController : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheDefaults()
    {
        LoanController c(StillClock().clock());
        QCOMPARE(c.input(), LoanInput());
        QCOMPARE(c.inputVersion(), 0);
        QCOMPARE(c.tab(), 0);
        QCOMPARE(c.themeMode(), ThemeMode::system);
        QVERIFY(!c.isPro());
        QVERIFY(c.reminders());
        QVERIFY(!c.rateAlerts());
        // Other tests rely on this order when they take the car loan as `saved()[1]`.
        QCOMPARE(ids(c), (QStringList{"home", "car", "repair"}));
    }

    void seedsAreDatedFromTheClock()
    {
        StillClock clock;
        LoanController c(clock.clock());
        const QDateTime now(QDate(2026, 3, 20), QTime(10, 30));
        QCOMPARE(c.now(), now);
        const QList<SavedLoan> &s = c.saved();
        QCOMPARE(s[0].name(), QStringLiteral("Căn hộ Thủ Đức"));
        // The first two seeds start at midnight on days in earlier years; the third, below, starts
        // at the clock's exact reading. These dates belong to the March 2026 clock and have to
        // change if march20() does.
        QCOMPARE(s[0].input(), LoanInput(2'400'000'000, 9.5, 25, LoanMethod::annuity, 12, 1, 3'500'000'000,
                                         QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
        QCOMPARE(s[1].name(), QStringLiteral("Xe gia đình"));
        QCOMPARE(s[1].input(), LoanInput(650'000'000, 8.2, 7, LoanMethod::equalPrincipal, 0, 0, 0,
                                         QDateTime(QDate(2025, 3, 15), QTime(0, 0))));
        QCOMPARE(s[2].name(), QStringLiteral("Sửa nhà"));
        QCOMPARE(s[2].input(), LoanInput(300'000'000, 7, 5, LoanMethod::flat, 0, 0, 0, now));
        // The seeds are dated once; "now" itself follows the clock (fresh results, the schedule's current
        // period, a saved loan's start).
        *clock.now += hours(24 * 40);
        QCOMPARE(c.seededAt(), now);
        // Forty days of elapsed time, which is not forty calendar days where the clocks change between.
        QCOMPARE(c.now(), now.addSecs(40 * 86400));
        QCOMPARE(c.saved()[2].input(), LoanInput(300'000'000, 7, 5, LoanMethod::flat, 0, 0, 0, now));
        // The first payment falls one month after the start: 5 March 2024 gives 5 April 2024.
        QCOMPARE(c.saved()[0].result().periods().first().dueDate, QDate(2024, 4, 5));
    }

    void everyOperationNotifiesOnce()
    {
        LoanController c(StillClock().clock());
        // A copy, not a reference into the list: it has to survive the removal below, so that the
        // same loan can be removed again and then restored.
        const SavedLoan car = c.saved()[1];
        // The order matters: the repeats need the call before them to have set the same value,
        // "remove absent" needs the car gone, and "restore" needs it still gone. Calls that change
        // nothing also notify once.
        const QList<std::pair<const char *, std::function<void()>>> operations{
            {"setInput", [&] { c.setInput(LoanInput().copyWith({.years = 10})); }},
            {"setInput external", [&] { c.setInput(LoanInput(), true); }},
            {"same input again", [&] { c.setInput(c.input()); }},
            {"setTab", [&] { c.setTab(2); }},
            {"same tab again", [&] { c.setTab(2); }},
            {"setThemeMode", [&] { c.setThemeMode(ThemeMode::dark); }},
            {"setPro", [&] { c.setPro(true); }},
            {"setReminders", [&] { c.setReminders(false); }},
            {"setRateAlerts", [&] { c.setRateAlerts(true); }},
            {"save", [&] { c.save(QStringLiteral("Khoản vay 500 tr"), LoanInput()); }},
            {"remove", [&] { c.remove(car); }},
            {"remove absent", [&] { c.remove(car); }},
            {"restore", [&] { c.restore(car, 1); }},
        };
        for (const auto &[name, run] : operations) {
            // A new spy for each operation, so its count starts at zero and covers that single
            // call.
            QSignalSpy spy(&c, &LoanController::changed);
            run();
            QVERIFY2(spy.count() == 1, name);
        }
        QCOMPARE(c.tab(), 2);
        QCOMPARE(c.themeMode(), ThemeMode::dark);
        QVERIFY(c.isPro());
        QVERIFY(!c.reminders());
        QVERIFY(c.rateAlerts());
    }

    void inputVersionMovesOnlyForOutsideReplacements()
    {
        LoanController c(StillClock().clock());
        // Edits without the second argument replace the input but leave the version at 0.
        c.setInput(LoanInput().copyWith({.amount = 1}));
        c.setInput(LoanInput().copyWith({.amount = 2}));
        QCOMPARE(c.inputVersion(), 0);
        QCOMPARE(c.input().amount(), 2.0);
        c.setInput(LoanInput(), true);
        QCOMPARE(c.inputVersion(), 1);
        c.setInput(LoanInput(), true);  // also when the input stays the same
        QCOMPARE(c.inputVersion(), 2);
    }

    void saveGoesFirstWithTheClocksMicroseconds()
    {
        // march20() is a whole number of milliseconds. The extra seven microseconds make an id
        // built from milliseconds differ from the expected one.
        StillClock clock;
        *clock.now += microseconds(7);
        LoanController c(clock.clock());
        // The clock stands still, so both saves read this same number. The first takes it as its
        // id, and the second has to find another.
        const QString micros = QString::number(duration_cast<microseconds>(clock.now->time_since_epoch()).count());
        c.save(QStringLiteral("Một"), LoanInput());
        c.save(QStringLiteral("Hai"), LoanInput().copyWith({.years = 5}));
        // Three seeds and two saves. The latest save is in front, so "Hai" is at 0 and "Một" has
        // moved to 1.
        QCOMPARE(c.saved().size(), 5);
        QCOMPARE(c.saved()[0].name(), QStringLiteral("Hai"));
        QCOMPARE(c.saved()[1].name(), QStringLiteral("Một"));
        QCOMPARE(c.saved()[1].id(), micros);
        // The same microsecond again: the next free number.
        QCOMPARE(c.saved()[0].id(), QString::number(micros.toLongLong() + 1));
        QCOMPARE(c.saved()[0].input().years(), 5);
    }

    void removeGoesByIdAndGivesThePosition()
    {
        LoanController c(StillClock().clock());
        // It shares just the id with the stored loan; name and input differ. Its removal therefore
        // shows that the id alone decides. The result is the old position, or -1 when nothing
        // matches, and then the list stays as it was.
        const SavedLoan copyOfCar(QStringLiteral("car"), QStringLiteral("another name"), LoanInput());
        QCOMPARE(c.remove(copyOfCar), 1);
        QCOMPARE(ids(c), (QStringList{"home", "repair"}));
        QCOMPARE(c.remove(copyOfCar), -1);
        QCOMPARE(ids(c), (QStringList{"home", "repair"}));
    }

    void restoreClampsThePosition_data()
    {
        // Positions refer to the list after the removal, "home" and "repair", so 0 to 2 are valid.
        // -1 is clamped to 0 and 9 to 2.
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("-1 inserts first") << -1 << QStringList{"car", "home", "repair"};
        QTest::newRow("where it was") << 1 << QStringList{"home", "car", "repair"};
        QTest::newRow("the end") << 2 << QStringList{"home", "repair", "car"};
        QTest::newRow("past the end appends") << 9 << QStringList{"home", "repair", "car"};
    }
    void restoreClampsThePosition()
    {
        QFETCH(int, position);
        QFETCH(QStringList, after);
        LoanController c(StillClock().clock());
        const SavedLoan car = c.saved()[1];
        c.remove(car);
        c.restore(car, position);
        QCOMPARE(ids(c), after);
        // The id is already in the list, so nothing is inserted, and the loan does not move to
        // position 0 either.
        c.restore(car, 0);  // a second undo keeps the id unique
        QCOMPARE(ids(c), after);
    }
};

LARK_TEST_GUILESS_MAIN(TstLoanController)
#include "tst_loan_controller.moc"
