// The onboarding's model: texts, defaults, copyWith and equality, the derived values, and the state
// holder's walk through the steps.
#include "support/test_main.h"
#include "presentation/samples/fitness/fitness_onboarding_cubit.h"
#include "support/metatypes.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Checks the onboarding's data rules without any widgets: what a profile holds and derives, and
// how the cubit that carries it moves between steps. Profiles are built from the defaults with
// copyWith, then their split, sessions and shown weight are compared with tables of rows. The
// cubit is watched through its stateChanged signal, so a test sees both the new state and whether
// anyone was told. Rows name a split as text, which splitNamed looks up by enum name; an unknown
// name gives no split.
std::optional<TrainingSplit> splitNamed(const QString &name)
{
    for (TrainingSplit s : trainingSplits())
        if (enumName(s) == name)
            return s;
    return std::nullopt;
}

}  // namespace

class TestFitnessProfile : public QObject {
    Q_OBJECT
private slots:
    void vocabulariesCarryTheirTexts()
    {
        QCOMPARE(fitnessSteps().size(), 16);
        QCOMPARE(enumText(FitnessStep::intro), QStringLiteral("FitnessStep.intro"));
        QCOMPARE(enumText(FitnessStep::paywall), QStringLiteral("FitnessStep.paywall"));
        QCOMPARE(enumText(TrainingGoal::fatLoss), QStringLiteral("TrainingGoal.fatLoss"));
        QCOMPARE(enumText(Equipment::bodyweight), QStringLiteral("Equipment.bodyweight"));
        // The cast pins the order of the steps: building is number 13 counted from 0, so of the 16
        // steps only two come after it.
        QCOMPARE(enumName(FitnessStep(13)), QStringLiteral("building"));
        // En dashes, never hyphens, in the rep ranges.
        QCOMPARE(repRange(TrainingGoal::strength), QStringLiteral("3\u20136"));
        QCOMPARE(repRange(TrainingGoal::muscle), QStringLiteral("8\u201312"));
        QCOMPARE(repRange(TrainingGoal::fatLoss), QStringLiteral("10\u201315"));
        QCOMPARE(repRange(TrainingGoal::general), QStringLiteral("6\u201310"));
        QCOMPARE(subtitle(TrainingSplit::fullBody), QStringLiteral("Best for 2\u20133 days a week"));
        QCOMPARE(label(Gender::other), QStringLiteral("Prefer not to say"));
        QCOMPARE(label(Lift::overhead), QStringLiteral("Overhead press"));
        QCOMPARE(focus(TrainingGoal::strength), QStringLiteral("focus on real strength on key lifts"));
        // Six distinct glyphs.
        QStringList glyphs;
        for (Equipment e : equipments())
            glyphs << icon(e);
        // Two kinds of equipment sharing a glyph would shrink the list below six.
        glyphs.removeDuplicates();
        QCOMPARE(glyphs.size(), 6);
    }

    void defaultProfile()
    {
        const FitnessProfile p;
        QVERIFY(!p.goal && !p.gender && !p.split);
        QCOMPARE(p.age, 27);
        QCOMPARE(p.weightKg, 75.0);
        QVERIFY(p.metric);
        QCOMPARE(p.days, 4);
        QCOMPARE(p.sessionMinutes, 60);
        QCOMPARE(p.equipment, QList<Equipment>{Equipment::fullGym});
        QVERIFY(p.liftsKg.isEmpty());
        QVERIFY(p.name.isEmpty());
        // No split is chosen, so this one is derived from the default of four days, and the four
        // sessions below follow from it.
        QCOMPARE(p.effectiveSplit(), TrainingSplit::upperLower);
        QCOMPARE(p.weekSessions(), (QStringList{"Upper A", "Lower A", "Upper B", "Lower B"}));
    }

    // Fields left out of the braces keep the source's value: here the days become 3 while the age
    // stays at 27.
    void copyWithReplacesOnlyWhatIsGiven()
    {
        const FitnessProfile base = FitnessProfile{}.copyWith({.goal = TrainingGoal::muscle, .days = 3});
        QCOMPARE(base.goal, std::optional<TrainingGoal>(TrainingGoal::muscle));
        QCOMPARE(base.days, 3);
        QCOMPARE(base.age, 27);
        // An optional field can be changed, never cleared, through copyWith.
        const FitnessProfile other = base.copyWith({.name = QStringLiteral("Ana")});
        QCOMPARE(other.goal, base.goal);
        QCOMPARE(other.name, QStringLiteral("Ana"));
        // The two differ only in the name, so this also shows that equality looks at it.
        QVERIFY(!(other == base));
    }

    // Equipment is a list, but its order carries no meaning, so the same items in another order
    // must compare equal. The lifts are a map, where the order of insertion plays no part.
    void equalityComparesSetsAndMaps()
    {
        FitnessProfile a;
        a.equipment = {Equipment::barbell, Equipment::bands};
        a.liftsKg = {{Lift::squat, 100}, {Lift::bench, 80}};
        FitnessProfile b = a;
        b.equipment = {Equipment::bands, Equipment::barbell};
        b.liftsKg = {{Lift::bench, 80}, {Lift::squat, 100}};
        QVERIFY(a == b);
        // Half a kilo on one lift is enough to differ: the weights are compared, not just which
        // lifts are present.
        b.liftsKg[Lift::squat] = 100.5;
        QVERIFY(!(a == b));
        // Starts again from an equal copy, so that only the equipment differs in the next check.
        b = a;
        // One item more on one side: asking only whether b holds everything in a would miss it.
        b.equipment.append(Equipment::bodyweight);
        QVERIFY(!(a == b));
    }

    // Covers one to seven days with no choice and with each of the three splits, 28 rows in all.
    // The row's name starts with the number of days, which tells a failure apart.
    void effectiveSplit_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        for (int days = 1; days <= 7; ++days) {
            // The split that the days alone lead to: full body up to three days, upper/lower at
            // exactly four, push/pull/legs from five.
            const QString byDays = days <= 3 ? "fullBody" : days == 4 ? "upperLower" : "pushPullLegs";
            const QByteArray d = QByteArray::number(days);
            QTest::newRow(d + " days, none") << days << QString() << byDays;
            // A full-body choice gives way above three days.
            QTest::newRow(d + " days, full body") << days << QStringLiteral("fullBody") << byDays;
            // The other two always stand.
            QTest::newRow(d + " days, upper/lower") << days << QStringLiteral("upperLower") << QStringLiteral("upperLower");
            QTest::newRow(d + " days, ppl") << days << QStringLiteral("pushPullLegs") << QStringLiteral("pushPullLegs");
        }
    }
    void effectiveSplit()
    {
        QFETCH(int, days);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        FitnessProfile p = FitnessProfile{}.copyWith({.days = days});
        // An empty name stands for no choice, so the split is left unset and the profile has to
        // derive it from the days.
        if (!chosen.isEmpty())
            p = p.copyWith({.split = splitNamed(chosen)});
        QCOMPARE(enumName(p.effectiveSplit()), expected);
    }

    // The split's sessions are dealt out in order, one per day, and start over when they run out.
    // Fewer days than sessions cut the list short, so two days of push/pull/legs have no leg day.
    void weekSessions_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("week");
        QTest::newRow("3 days, by days") << 3 << QString() << QStringList{"Full body A", "Full body B", "Full body C"};
        QTest::newRow("2 days of ppl") << 2 << QStringLiteral("pushPullLegs") << QStringList{"Push", "Pull"};
        QTest::newRow("1 day") << 1 << QString() << QStringList{"Full body A"};
        QTest::newRow("5 days of ppl") << 5 << QString() << QStringList{"Push", "Pull", "Legs", "Push", "Pull"};
        // Three sessions over seven days: the seventh has index 6, and 6 % 3 = 0, so the week ends
        // on Push again.
        QTest::newRow("7 days of ppl") << 7 << QString()
                                       << QStringList{"Push", "Pull", "Legs", "Push", "Pull", "Legs", "Push"};
        QTest::newRow("7 days of upper/lower") << 7 << QStringLiteral("upperLower")
                                               << QStringList{"Upper A", "Lower A", "Upper B", "Lower B", "Upper A",
                                                              "Lower A", "Upper B"};
    }
    void weekSessions()
    {
        QFETCH(int, days);
        QFETCH(QString, chosen);
        QFETCH(QStringList, week);
        FitnessProfile p = FitnessProfile{}.copyWith({.days = days});
        if (!chosen.isEmpty())
            p = p.copyWith({.split = splitNamed(chosen)});
        QCOMPARE(p.weekSessions(), week);
    }

    // The weight is stored in kilograms and only converted for show, then rounded to a whole
    // number: 75 kg is 165.35 lb and shows 165.
    void displayWeight_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("shown");
        QTest::newRow("75 kg") << 75.0 << true << 75;
        QTest::newRow("75 kg in lb") << 75.0 << false << 165;
        QTest::newRow("100 kg in lb") << 100.0 << false << 220;
        // Halves round up. Rounding halves to even would show 80 here.
        QTest::newRow("half a kilo up") << 80.5 << true << 81;
        QTest::newRow("just under a half") << 80.49 << true << 80;
        // 180 lb is 81.65 kg, shown as 82. The next row shows the same stored weight in pounds as
        // 180 again, so a whole number of pounds survives the trip through kilograms.
        QTest::newRow("180 lb back in kg") << 180 * kKgPerPound << true << 82;
        QTest::newRow("180 lb") << 180 * kKgPerPound << false << 180;
    }
    void displayWeight()
    {
        QFETCH(double, kg);
        QFETCH(bool, metric);
        QFETCH(int, shown);
        QCOMPARE(FitnessProfile{}.copyWith({.weightKg = kg, .metric = metric}).displayWeight(), shown);
    }

    void walk_data()
    {
        QTest::addColumn<FitnessStep>("start");
        QTest::addColumn<QString>("move");
        QTest::addColumn<FitnessStep>("end");
        QTest::addColumn<bool>("moved");
        QTest::newRow("back at intro") << FitnessStep::intro << "back" << FitnessStep::intro << false;
        QTest::newRow("back from goal") << FitnessStep::goal << "back" << FitnessStep::intro << true;
        // Going back to the loader would start it again, and it would carry the user forward to
        // the plan they had just left.
        QTest::newRow("back from ready skips the loader") << FitnessStep::ready << "back" << FitnessStep::summary << true;
        QTest::newRow("back from paywall") << FitnessStep::paywall << "back" << FitnessStep::ready << true;
        // Nothing was visited before this start, so back has to follow the order of the steps and
        // not a trail of earlier ones.
        QTest::newRow("back from a start at building") << FitnessStep::building << "back" << FitnessStep::summary
                                                       << true;
        QTest::newRow("next at paywall") << FitnessStep::paywall << "next" << FitnessStep::paywall << false;
        QTest::newRow("next from summary") << FitnessStep::summary << "next" << FitnessStep::building << true;
        QTest::newRow("next from intro") << FitnessStep::intro << "next" << FitnessStep::goal << true;
    }
    void walk()
    {
        QFETCH(FitnessStep, start);
        QFETCH(QString, move);
        QFETCH(FitnessStep, end);
        QFETCH(bool, moved);
        FitnessOnboardingCubit cubit(start);
        // Attached after the cubit is built, so only the move itself is counted.
        QSignalSpy spy(&cubit, &FitnessOnboardingCubit::stateChanged);
        QCOMPARE(cubit.state().step, start);
        QVERIFY(cubit.state().forward);
        if (move == QLatin1String("back"))
            QCOMPARE(cubit.back(), moved);
        else
            cubit.next();
        QCOMPARE(cubit.state().step, end);
        // A move tells its listeners exactly once; a refused one at either end tells them nothing.
        QCOMPARE(spy.size(), moved ? 1 : 0);
        if (moved)
            QCOMPARE(cubit.state().forward, move == QLatin1String("next"));
    }

    void updateKeepsStepAndDirectionAndSkipsEqualStates()
    {
        FitnessProfile start;
        start.name = QStringLiteral("Ana");
        // Starts one step further on than needed, so that back() can turn the direction to
        // backward. An update that reset it to the default, forward, would then be noticed.
        FitnessOnboardingCubit cubit(FitnessStep::split, start);
        QCOMPARE(cubit.state().profile.name, QStringLiteral("Ana"));
        cubit.back();
        // Created after back(), so the signal of that move is not in the count.
        QSignalSpy spy(&cubit, &FitnessOnboardingCubit::stateChanged);
        cubit.update([](const FitnessProfile &p) { return p.copyWith({.goal = TrainingGoal::general}); });
        QCOMPARE(spy.size(), 1);
        QCOMPARE(cubit.state().step, FitnessStep::session);
        QVERIFY(!cubit.state().forward);
        // The option already chosen: nothing new to tell.
        cubit.update([](const FitnessProfile &p) { return p.copyWith({.goal = TrainingGoal::general}); });
        QCOMPARE(spy.size(), 1);
    }
};

LARK_TEST_GUILESS_MAIN(TestFitnessProfile)
#include "tst_fitness_profile.moc"
