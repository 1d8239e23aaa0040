// The settings tab: the theme segments, the two switches, the plan row with the demo upgrade sheet (on, then
// off without asking), the flag gone in a new sample, and the design-system entry.
#include "loan_sample_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_gallery.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "presentation/samples/debt_wise/settings_screen.h"

#include <QtTest>

namespace {

// Opens the tab at index 3 and handles pending events before searching the widget tree. The result
// is null if no settings screen is found, which themeSegments checks first.
SettingsScreen *settingsOf(PinnedSample &s)
{
    s.controller()->setTab(3);
    QCoreApplication::processEvents();
    return s.app->findChild<SettingsScreen *>();
}

QString valueOf(DwSettingsRow *row)
{
    return row->config().valueText;
}

}  // namespace

// Each test builds its own PinnedSample, so switches, theme and plan start from their defaults and
// no test relies on the one before it.
class TestLoanSettingsScreen : public QObject {
    Q_OBJECT
private slots:
    void themeSegments()
    {
        PinnedSample s;
        SettingsScreen *settings = settingsOf(s);
        QVERIFY(settings && settings->isVisible());
        DwSegmentedBase *theme = settings->themeControl();
        QCOMPARE(theme->segmentCount(), 3);
        // Segment 0 is selected at the start; the clicks below show that 1 stands for light and 2
        // for dark.
        QVERIFY(theme->isSelected(0));
        click(theme->segmentAt(2));
        QCOMPARE(s.controller()->themeMode(), ThemeMode::dark);
        // The controller holds the chosen mode and the app the brightness that results, so both
        // are checked to show that the choice reached the app.
        QCOMPARE(s.app->brightness(), Brightness::dark);
        QVERIFY(theme->isSelected(2) && !theme->isSelected(0));
        // The page repaints in the dark palette.
        QCOMPARE(dw(settings).canvas, LoanColors::dark().canvas);
        click(theme->segmentAt(1));
        QCOMPARE(s.controller()->themeMode(), ThemeMode::light);
        QCOMPARE(s.app->brightness(), Brightness::light);
    }

    void switchesHoldTheirValues()
    {
        PinnedSample s;
        SettingsScreen *settings = settingsOf(s);
        // The two switches start in opposite states, so one click on each covers turning off and
        // turning on.
        QVERIFY(settings->remindersRow()->config().value);
        QVERIFY(!settings->rateAlertsRow()->config().value);
        click(settings->remindersRow());
        click(settings->rateAlertsRow());
        QVERIFY(!s.controller()->reminders());
        QVERIFY(s.controller()->rateAlerts());
        QVERIFY(!settings->remindersRow()->config().value);
        QVERIFY(settings->rateAlertsRow()->config().value);
        // Set elsewhere, shown here.
        s.controller()->setReminders(true);
        // Here the change goes the other way, from the controller to the row, without a click.
        QVERIFY(settings->remindersRow()->config().value);
    }

    void planRowOnAndOff()
    {
        PinnedSample s;
        SettingsScreen *settings = settingsOf(s);
        QCOMPARE(valueOf(settings->planRow()), QStringLiteral("Miễn phí"));
        click(settings->planRow());
        // The sheet opens through the navigator, so the sample must settle before topAs looks for
        // it.
        PinnedSample::settle();
        auto *sheet = s.topAs<LoanProSheet>();
        QVERIFY(sheet);
        QStringList texts;
        // Gathers the texts into one list so that the check ignores their order and layout; a
        // missing text is named in the failure message.
        for (DwText *t : sheet->findChildren<DwText *>())
            texts << t->text();
        for (const QString &expected : {QStringLiteral("Debt Wise Pro"), QStringLiteral("Bản miễn phí lưu tối đa 3 khoản vay."),
                                        QStringLiteral("Lưu không giới hạn khoản vay"), QStringLiteral("So sánh nhiều phương án cùng lúc"),
                                        QStringLiteral("Nhắc lịch trả nợ cho từng khoản")})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        QCOMPARE(sheet->tryButton()->config().variant, DwButtonVariant::pro);
        QCOMPARE(sheet->laterButton()->config().variant, DwButtonVariant::text);

        click(sheet->tryButton());
        PinnedSample::settle();
        QVERIFY(s.controller()->isPro());
        // Depth 1 means that the sheet is closed and the base page alone is left.
        QCOMPARE(s.nav()->depth(), 1);
        QCOMPARE(valueOf(settings->planRow()), QStringLiteral("Pro"));
        QVERIFY(s.snack());
        QCOMPARE(s.snack()->text(), QStringLiteral("Đã bật Pro cho bản demo"));
        QVERIFY(!s.snack()->actionButton());
        // The snack bar floats above the bottom bar.
        auto *nav = s.app->findChild<DwBottomNav *>();
        // Maps the snack bar's bottom edge and the navigation bar's top edge into the app's
        // coordinates, as positions relative to different parents cannot be compared. Touching
        // edges are accepted.
        QVERIFY(s.snack()->mapTo(s.app, QPoint(0, s.snack()->height())).y() <= nav->mapTo(s.app, QPoint()).y());

        // Off at once, with no sheet.
        click(settings->planRow());
        PinnedSample::settle();
        QVERIFY(!s.controller()->isPro());
        // An upgrade sheet would have raised the depth to 2, so this proves that switching off
        // does not ask.
        QCOMPARE(s.nav()->depth(), 1);
        QCOMPARE(valueOf(settings->planRow()), QStringLiteral("Miễn phí"));
    }

    void laterClosesTheSheet()
    {
        PinnedSample s;
        SettingsScreen *settings = settingsOf(s);
        click(settings->planRow());
        PinnedSample::settle();
        auto *sheet = s.topAs<LoanProSheet>();
        QVERIFY(sheet);
        // 20 at the sides and below (no safe area here), nothing above.
        QCOMPARE(sheet->layout()->contentsMargins(), QMargins(20, 0, 20, 20));
        click(sheet->laterButton());
        PinnedSample::settle();
        QCOMPARE(s.nav()->depth(), 1);
        // Declining must leave nothing behind: the plan stays free and no snack bar appears.
        QVERIFY(!s.controller()->isPro());
        QVERIFY(!s.snack());
    }

    void flagGoneInANewSample()
    {
        {
            // The inner scope destroys the first sample before the second is created. The Pro flag
            // must live in the sample's own state; kept in a static or in stored settings, it
            // would survive into the second one.
            PinnedSample s;
            s.controller()->setPro(true);
            QCOMPARE(valueOf(settingsOf(s)->planRow()), QStringLiteral("Pro"));
        }
        PinnedSample again;
        QVERIFY(!again.controller()->isPro());
        QCOMPARE(valueOf(settingsOf(again)->planRow()), QStringLiteral("Miễn phí"));
    }

    void designSystemAndVersion()
    {
        PinnedSample s;
        SettingsScreen *settings = settingsOf(s);
        QVERIFY(!settings->versionRow()->showsChevron());
        QCOMPARE(valueOf(settings->versionRow()), QStringLiteral("1.0.0"));
        click(settings->versionRow());
        // The version row is for information only, so clicking it must not push a page. The
        // missing chevron tells the user the same.
        QCOMPARE(s.nav()->depth(), 1);

        click(settings->designRow());
        PinnedSample::settle();
        auto *page = s.topAs<LoanGalleryScreen>();
        QVERIFY(page);
        // Pushed without callbacks: a back button and the copy action only.
        QVERIFY(page->topBar()->backButton() && !page->topBar()->backButton()->isHidden());
        QCOMPARE(page->actions().size(), 1);
        click(page->topBar()->backButton());
        PinnedSample::settle();
        QCOMPARE(s.nav()->depth(), 1);
    }
};

LARK_TEST_MAIN(TestLoanSettingsScreen)
#include "tst_loan_settings_screen.moc"
