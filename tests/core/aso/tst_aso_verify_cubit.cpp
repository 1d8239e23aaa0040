// The listing-check state holder following edits, store and locale choices.
#include "support/test_main.h"
#include "aso_sample.h"
#include "aso_test_names.h"
#include "core/aso/aso_verify_cubit.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives the listing-check holder through its setters and looks at what comes out: the stored
// state, the checks computed from it and the number of stateChanged signals. Each test builds its
// own holder, so nothing carries over between tests. Texts go in for every field kind of both
// stores at once, and a kind missing from the given texts is set to an empty string, which is how
// a holder gets cleared. Store, locale and the compact flag then decide which fields and checks
// are seen. Spies are attached after the setup calls, so they count only the changes under test.
void paste(AsoVerifyCubit &cubit, const AsoTexts &texts)
{
    for (AsoFieldKind kind : asoFieldKindValues)
        cubit.setText(kind, texts.value(kind));
}

// Keeps the order of the fields, so comparing the result checks both which kinds are shown and how
// they are sorted.
QList<AsoFieldKind> kindsOf(const QList<AsoField> &fields)
{
    QList<AsoFieldKind> kinds;
    for (const AsoField &field : fields)
        kinds << field.kind;
    return kinds;
}

} // namespace

class TestAsoVerifyCubit : public QObject {
    Q_OBJECT

private slots:
    void freshState()
    {
        const AsoVerifyCubit cubit(false);
        const AsoVerifyState &state = cubit.state();
        QCOMPARE(state, AsoVerifyState::initial(false));
        QCOMPARE(state.store, AsoStore::appStore);
        QCOMPARE(state.locale, "en-US");
        QVERIFY(!state.fix);
        QCOMPARE(state.checks().size(), 12);
        // With all texts empty the results split into 4 + 2 + 6, which accounts for all 12 checks.
        QCOMPARE(state.errors(), 4);
        QCOMPARE(state.warnings(), 2);
        QCOMPARE(state.passed(), 6);
    }

    void checksFollowEdits()
    {
        AsoVerifyCubit cubit(false);
        QSignalSpy spy(&cubit, &AsoVerifyCubit::stateChanged);

        cubit.setText(AsoFieldKind::name, "Habit Tracker");
        QCOMPARE(spy.count(), 1);
        // The signal carries the state as its first argument, and listeners must get the same
        // state that the holder reports.
        QCOMPARE(spy.last().at(0).value<AsoVerifyState>(), cubit.state());
        QCOMPARE(cubit.state().checks().first().count, 13);
        // Filling in the name removes one of the 4 errors of the empty state.
        QCOMPARE(cubit.state().errors(), 3);

        // Cursor moves and re-pasting the same text change nothing.
        cubit.setText(AsoFieldKind::name, "Habit Tracker");
        // The promo text was never set, so an empty string for it must count as no change even
        // though no entry exists yet.
        cubit.setText(AsoFieldKind::promo, QString());
        QCOMPARE(spy.count(), 1);

        // One long text turns the name check back into an error. The count must report all 31
        // characters, not a value cut off at the limit.
        cubit.setText(AsoFieldKind::name, QString(31, u'x'));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(cubit.state().checks().first().severity, AsoSeverity::error);
        QCOMPARE(cubit.state().checks().first().count, 31);
    }

    void sampleScores_data()
    {
        QTest::addColumn<AsoStore>("store");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("passed");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("warnings");

        // The columns after compact are total, passed, errors and warnings, and the last three add
        // up to the total: 5 + 1 + 6 = 12. Compact removes 3 checks here and 2 for Google Play,
        // while the errors stay the same in both stores.
        QTest::newRow("App Store") << AsoStore::appStore << false << 12 << 5 << 1 << 6;
        QTest::newRow("Google Play") << AsoStore::googlePlay << false << 9 << 5 << 2 << 2;
        // The compact panel hides the long fields and their length checks, not the rules reading them.
        QTest::newRow("App Store, compact") << AsoStore::appStore << true << 9 << 3 << 1 << 5;
        QTest::newRow("Google Play, compact") << AsoStore::googlePlay << true << 7 << 3 << 2 << 2;
    }

    void sampleScores()
    {
        QFETCH(AsoStore, store);
        QFETCH(bool, compact);
        QFETCH(int, total);
        QFETCH(int, passed);
        QFETCH(int, errors);
        QFETCH(int, warnings);

        AsoVerifyCubit cubit(compact);
        paste(cubit, asoSampleTexts());
        // The holder starts on the App Store, so the Google Play rows also rely on texts pasted
        // before the switch being kept.
        cubit.setStore(store);
        const AsoVerifyState &state = cubit.state();
        QCOMPARE(state.checks().size(), total);
        QCOMPARE(state.passed(), passed);
        QCOMPARE(state.errors(), errors);
        QCOMPARE(state.warnings(), warnings);
        // Checks without a field are let through; those with one must not point at a long field in
        // compact mode.
        for (const AsoCheck &check : state.checks())
            QVERIFY(!check.field || !compact || !check.field->isLong);
    }

    void compactFields_data()
    {
        QTest::addColumn<AsoStore>("store");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QList<AsoFieldKind>>("kinds");

        QTest::newRow("App Store") << AsoStore::appStore << false
                                   << QList<AsoFieldKind>{AsoFieldKind::name, AsoFieldKind::subtitle,
                                                          AsoFieldKind::keywords, AsoFieldKind::promo,
                                                          AsoFieldKind::description, AsoFieldKind::whatsNew};
        QTest::newRow("App Store, compact")
            << AsoStore::appStore << true
            << QList<AsoFieldKind>{AsoFieldKind::name, AsoFieldKind::subtitle, AsoFieldKind::keywords};
        QTest::newRow("Google Play, compact")
            << AsoStore::googlePlay << true
            << QList<AsoFieldKind>{AsoFieldKind::title, AsoFieldKind::shortDescription};
    }

    void compactFields()
    {
        QFETCH(AsoStore, store);
        QFETCH(bool, compact);
        QFETCH(QList<AsoFieldKind>, kinds);

        AsoVerifyCubit cubit(compact);
        // No texts are entered, so the field list must follow from the store and the compact flag
        // alone.
        cubit.setStore(store);
        QCOMPARE(kindsOf(cubit.state().fields()), kinds);
    }

    void storeSwitchKeepsMarket_data()
    {
        QTest::addColumn<AsoStore>("from");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("moved");

        QTest::newRow("ja") << AsoStore::appStore << "ja" << "ja-JP";
        QTest::newRow("zh-Hant") << AsoStore::appStore << "zh-Hant" << "zh-TW";
        QTest::newRow("es-419") << AsoStore::googlePlay << "es-419" << "es-MX";
        QTest::newRow("ar") << AsoStore::googlePlay << "ar" << "ar-SA";
        // The App Store side accepts pt-BR unchanged; only the switch finds no match for it and
        // falls back to en-US.
        QTest::newRow("unknown code clamps to the first") << AsoStore::appStore << "pt-BR" << "en-US";
    }

    void storeSwitchKeepsMarket()
    {
        QFETCH(AsoStore, from);
        QFETCH(QString, locale);
        QFETCH(QString, moved);

        AsoVerifyCubit cubit(false);
        // The store must be set before the locale, because switching stores rewrites the locale.
        cubit.setStore(from);
        cubit.setLocale(locale);
        QCOMPARE(cubit.state().locale, locale);

        QSignalSpy spy(&cubit, &AsoVerifyCubit::stateChanged);
        cubit.setStore(from == AsoStore::appStore ? AsoStore::googlePlay : AsoStore::appStore);
        // Store and locale change in one step, so listeners never see the new store paired with
        // the old store's code.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cubit.state().locale, moved);
    }

    void sameStoreEmitsNothing()
    {
        AsoVerifyCubit cubit(false);
        cubit.setLocale("ko");
        QSignalSpy spy(&cubit, &AsoVerifyCubit::stateChanged);
        // Choosing the current store again must not run the locale mapping, which would replace
        // the chosen code.
        cubit.setStore(AsoStore::appStore);
        cubit.setLocale("ko");
        QCOMPARE(spy.count(), 0);
        QCOMPARE(cubit.state().locale, "ko");
    }

    void storeSwitchKeepsAllTexts()
    {
        AsoVerifyCubit cubit(false);
        paste(cubit, asoSampleTexts());
        const QList<AsoCheck> appStoreChecks = cubit.state().checks();

        cubit.setStore(AsoStore::googlePlay);
        // The title below has 20 characters when the emoji counts as one: 13 + 1 + 1 + 1 + 4.
        // QString::size() would give 21, since the emoji takes two UTF-16 units.
        QCOMPARE(cubit.state().checks().first().count, 20);
        cubit.setStore(AsoStore::appStore);
        QCOMPARE(cubit.state().checks(), appStoreChecks);
        QCOMPARE(cubit.state().texts.value(AsoFieldKind::title), "Habit Tracker 🔥 FREE");
    }

    void fixFlag()
    {
        AsoVerifyCubit cubit(true);
        QSignalSpy spy(&cubit, &AsoVerifyCubit::stateChanged);
        cubit.setFix(true);
        cubit.setFix(true);
        // The second identical call is silent, so two calls give one signal.
        QCOMPARE(spy.count(), 1);
        QVERIFY(cubit.state().fix);
        QVERIFY(cubit.state().compact);
        // Fields not named in copyWith keep their values; compact would be lost if they fell back
        // to defaults.
        QVERIFY(cubit.state().copyWith({.fix = false}).compact);
    }

    // Clearing leaves empty entries behind; the checks read them as empty fields.
    void clearReturnsToEmptyChecks()
    {
        AsoVerifyCubit cubit(false);
        paste(cubit, asoSampleTexts());
        paste(cubit, {});
        // Only the checks are compared, because the stored texts are not back to their initial
        // form.
        QCOMPARE(cubit.state().checks(), AsoVerifyState::initial(false).checks());
    }

    void closedHolderStopsEmitting()
    {
        AsoVerifyCubit cubit(false);
        QSignalSpy spy(&cubit, &AsoVerifyCubit::stateChanged);
        cubit.close();
        cubit.setText(AsoFieldKind::name, "Habit");
        QCOMPARE(spy.count(), 0);
        // After close() an edit is dropped altogether: it neither signals nor reaches the stored
        // texts.
        QVERIFY(cubit.state().texts.isEmpty());
    }
};

LARK_TEST_GUILESS_MAIN(TestAsoVerifyCubit)
#include "tst_aso_verify_cubit.moc"
