// The result screen for a fresh and a saved loan, the loan-to-value advice at the 70 % line, the save flow
// (free limit, empty name, a dismissed sheet, "Xem") and the schedule's current year and row states on a
// pinned date.
#include "loan_sample_harness.h"
#include "support/test_main.h"
#include "core/design/thin_scroll_bar.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_schedule_screen.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "toolkit/overlay_host.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

const SavedLoan &seeded(LoanController *c, const QString &id)
{
    for (const SavedLoan &loan : c->saved())
        if (loan.id() == id)
            return loan;
    qFatal("no seeded loan %s", qPrintable(id));
}

LoanResultScreen *openFresh(PinnedSample &s, LoanInput input = LoanInput())
{
    return s.open<LoanResultScreen>([input] { return new LoanResultScreen(input); });
}

LoanScheduleScreen *openSchedule(PinnedSample &s, const LoanResult &result)
{
    return s.open<LoanScheduleScreen>([result] { return new LoanScheduleScreen(result); });
}

}  // namespace

class TestLoanResultScreen : public QObject {
    Q_OBJECT
private slots:
    void freshAndSavedBars()
    {
        PinnedSample s;
        LoanResultScreen *fresh = openFresh(s);
        QVERIFY(fresh);
        auto *bar = fresh->findChild<DwTopBar *>();
        QVERIFY(bar->backButton() && !bar->backButton()->isHidden());
        QVERIFY(fresh->findChild<DwText *>() != nullptr);
        QCOMPARE(fresh->secondaryButton()->config().labelText, QStringLiteral("Lưu"));
        QCOMPARE(fresh->secondaryButton()->config().icon, QStringLiteral("bookmark_add_outlined"));
        QCOMPARE(fresh->secondaryButton()->config().variant, DwButtonVariant::outline);
        QCOMPARE(fresh->scheduleButton()->config().labelText, QStringLiteral("Bảng trả nợ"));
        QCOMPARE(fresh->scheduleButton()->config().variant, DwButtonVariant::primary);
        // The secondary button sits on the left, both equally wide.
        QVERIFY(fresh->secondaryButton()->geometry().right() < fresh->scheduleButton()->geometry().left());
        QVERIFY(std::abs(fresh->secondaryButton()->width() - fresh->scheduleButton()->width()) <= 1);
        // Dated from the sample's clock: the first payment falls next month.
        QCOMPARE(fresh->result()->periods().first().dueDate, QDate(2026, 4, 10));
        QVERIFY(!fresh->loanToValueCard());
        bool titled = false;
        for (DwText *t : bar->findChildren<DwText *>())
            titled |= t->text() == QStringLiteral("Kết quả");
        QVERIFY(titled);

        const SavedLoan car = seeded(s.controller(), QStringLiteral("car"));
        auto *saved = s.open<LoanResultScreen>([car] { return new LoanResultScreen(car.input(), car); });
        QVERIFY(saved);
        QCOMPARE(saved->secondaryButton()->config().labelText, QStringLiteral("Tính lại"));
        QCOMPARE(saved->secondaryButton()->config().icon, QStringLiteral("tune_rounded"));
        QCOMPARE(saved->result()->periods().size(), car.result().periods().size());
        titled = false;
        for (DwText *t : saved->findChild<DwTopBar *>()->findChildren<DwText *>())
            titled |= t->text() == QStringLiteral("Xe gia đình");
        QVERIFY(titled);

        // "Tính lại" refills the calculator on tab 0 and leaves the sample on its home frame.
        s.controller()->setTab(1);
        const int version = s.controller()->inputVersion();
        click(saved->secondaryButton());
        QCOMPARE(s.controller()->input(), car.input());
        QCOMPARE(s.controller()->inputVersion(), version + 1);
        QCOMPARE(s.controller()->tab(), 0);
        QCOMPARE(s.nav()->depth(), 1);
    }

    void loanToValue_data()
    {
        QTest::addColumn<double>("asset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<DwCardVariant>("variant");
        QTest::newRow("0.7") << 1'000'000'000.0 << QStringLiteral("Khoản vay bằng 70% giá trị tài sản.") << DwCardVariant::tint;
        QTest::newRow("0.71") << 700'000'000 / 0.71
                              << QStringLiteral("Khoản vay bằng 71% giá trị tài sản. Ngân hàng thường cho vay tối đa khoảng 70%.")
                              << DwCardVariant::interest;
        QTest::newRow("home 0.69") << 700'000'000 / 0.69 << QStringLiteral("Khoản vay bằng 69% giá trị tài sản.") << DwCardVariant::tint;
    }

    void loanToValue()
    {
        QFETCH(double, asset);
        QFETCH(QString, text);
        QFETCH(DwCardVariant, variant);
        PinnedSample s;
        LoanResultScreen *screen = openFresh(s, LoanInput(700'000'000, 9.5, 20, LoanMethod::annuity, 0, 0, asset));
        QVERIFY(screen && screen->loanToValueCard());
        QCOMPARE(screen->loanToValueCard()->config().variant, variant);
        auto *shown = screen->loanToValueCard()->findChild<DwText *>();
        QCOMPARE(shown->text(), text);
        QVERIFY(screen->loanToValueCard()->isVisible());
    }

    void saveAtTheLimitOpensTheProSheet()
    {
        PinnedSample s;
        QCOMPARE(s.controller()->saved().size(), 3);
        LoanResultScreen *screen = openFresh(s);
        click(screen->secondaryButton());
        PinnedSample::settle();
        QVERIFY(s.topAs<LoanProSheet>());
        QCOMPARE(s.controller()->saved().size(), 3);
        // "Dùng thử Pro (bản demo)" turns the flag on and confirms; from then on any number saves.
        click(s.topAs<LoanProSheet>()->tryButton());
        PinnedSample::settle();
        QVERIFY(s.controller()->isPro());
        QVERIFY(s.snack());
        QCOMPARE(s.snack()->text(), QStringLiteral("Đã bật Pro cho bản demo"));
        QCOMPARE(s.top(), screen);
        for (int i = 0; i < 2; ++i) {
            click(screen->secondaryButton());
            PinnedSample::settle();
            auto *sheet = s.topAs<NameSheet>();
            QVERIFY(sheet);
            click(sheet->saveButton());
            PinnedSample::settle();
        }
        QCOMPARE(s.controller()->saved().size(), 5);
    }

    void emptyNameSavesTheSuggestion()
    {
        PinnedSample s;
        s.controller()->remove(s.controller()->saved().first());
        LoanResultScreen *screen = openFresh(s);
        click(screen->secondaryButton());
        PinnedSample::settle();
        auto *sheet = s.topAs<NameSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->initial(), QStringLiteral("Khoản vay 500 tr"));
        QCOMPARE(sheet->field()->text(), QStringLiteral("Khoản vay 500 tr"));
        // Bottom inset: 20, there being no keyboard and no safe area here.
        QCOMPARE(sheet->layout()->contentsMargins(), QMargins(20, 0, 20, 20));
        QLineEdit *edit = sheet->field()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("   "));
        click(sheet->saveButton());
        PinnedSample::settle();
        QCOMPARE(s.controller()->saved().size(), 3);
        QCOMPARE(s.controller()->saved().first().name(), QStringLiteral("Khoản vay 500 tr"));
        QCOMPARE(s.controller()->saved().first().input().amount(), 500'000'000.0);
        QVERIFY(s.snack());
        QCOMPARE(s.snack()->text(), QStringLiteral("Đã lưu “Khoản vay 500 tr”"));
    }

    void typedNameAndXem()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        s.controller()->setTab(2);
        LoanResultScreen *screen = openFresh(s);
        click(screen->secondaryButton());
        PinnedSample::settle();
        auto *sheet = s.topAs<NameSheet>();
        QVERIFY(sheet);
        QLineEdit *edit = sheet->field()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // Text beyond ASCII arrives as a key event's text.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("  Nhà mới  "));
        QCoreApplication::sendEvent(edit, &typed);
        QTest::keyClick(edit, Qt::Key_Return);
        PinnedSample::settle();
        QCOMPARE(s.controller()->saved().first().name(), QStringLiteral("Nhà mới"));
        DwSnackBar *snack = s.snack();
        QVERIFY(snack && snack->actionButton());
        // It stays until used: shown with no time limit, it outlives its fade-in.
        PinnedSample::settle();
        QCOMPARE(s.snack(), snack);
        QCOMPARE(OverlayHost::of(snack)->snackDuration(), std::chrono::milliseconds::zero());
        click(snack->actionButton());
        PinnedSample::settle();
        QCOMPARE(s.controller()->tab(), 1);
        QCOMPARE(s.nav()->depth(), 1);
        QVERIFY(!s.snack());
    }

    void sheetCoversTheSnackBar()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        LoanResultScreen *screen = openFresh(s);
        click(screen->secondaryButton());
        PinnedSample::settle();
        click(s.topAs<NameSheet>()->saveButton());
        PinnedSample::settle();
        DwSnackBar *snack = s.snack();
        QVERIFY(snack && snack->isVisible());
        const QPoint middle = snack->mapTo(s.nav(), snack->rect().center());
        QVERIFY(snack->isAncestorOf(s.nav()->childAt(middle)) || s.nav()->childAt(middle) == snack);
        // "Lưu" again: the name sheet and its barrier come over the persistent bar.
        click(screen->secondaryButton());
        PinnedSample::settle();
        auto *sheet = s.topAs<NameSheet>();
        QVERIFY(sheet);
        QCOMPARE(s.snack(), snack);
        QWidget *under = s.nav()->childAt(middle);
        QVERIFY(under && under != snack && !snack->isAncestorOf(under));
        QVERIFY(!snack->isAncestorOf(s.nav()->childAt(sheet->field()->mapTo(s.nav(), sheet->field()->rect().center()))));
        // Escape closes the sheet, not the bar it covers; the bar shows again.
        QTest::keyClick(sheet->field()->lineEdit(), Qt::Key_Escape);
        PinnedSample::settle();
        QCOMPARE(s.top(), screen);
        QCOMPARE(s.snack(), snack);
        QVERIFY(snack->isAncestorOf(s.nav()->childAt(middle)) || s.nav()->childAt(middle) == snack);
    }

    void dismissedSheetSavesNothing()
    {
        PinnedSample s;
        s.controller()->setPro(true);
        LoanResultScreen *screen = openFresh(s);
        click(screen->secondaryButton());
        PinnedSample::settle();
        QVERIFY(s.topAs<NameSheet>());
        // A click on the barrier above the sheet.
        QWidget *barrier = s.nav()->childAt(QPoint(200, 40));
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(s.nav(), QPoint(200, 40)));
        PinnedSample::settle();
        QCOMPARE(s.top(), screen);
        QCOMPARE(s.controller()->saved().size(), 3);
        QVERIFY(!s.snack());
        // Escape closes it the same way.
        click(screen->secondaryButton());
        PinnedSample::settle();
        QVERIFY(s.topAs<NameSheet>());
        QTest::keyClick(s.topAs<NameSheet>()->field()->lineEdit(), Qt::Key_Escape);
        PinnedSample::settle();
        QCOMPARE(s.top(), screen);
        QCOMPARE(s.controller()->saved().size(), 3);
        QVERIFY(!s.snack());
    }

    void scheduleOpensFromTheResult()
    {
        PinnedSample s;
        LoanResultScreen *screen = openFresh(s);
        click(screen->scheduleButton());
        PinnedSample::settle();
        auto *schedule = s.topAs<LoanScheduleScreen>();
        QVERIFY(schedule);
        QCOMPARE(schedule->result().periods(), screen->result()->periods());
        QVERIFY(!schedule->showsCharts());
        QVERIFY(schedule->table()->isVisible());
        QVERIFY(!schedule->charts()->isVisible());
        QCOMPARE(schedule->yearChips().size(), 20);
        QCOMPARE(schedule->rows().size(), 12);
        // Charts: the bars first, then the balance.
        schedule->setCharts(true);
        QVERIFY(schedule->charts()->isVisible() && !schedule->table()->isVisible());
        auto *bars = schedule->charts()->findChild<DwPaymentBars *>();
        auto *balance = schedule->charts()->findChild<DwBalanceChart *>();
        QVERIFY(bars->geometry().top() < balance->geometry().top());
        // One card per chart, under the screen's headings; the result screen shows the same two.
        QCOMPARE(bars->headingText(), QStringLiteral("Gốc và lãi theo năm"));
        QCOMPARE(balance->headingText(), QStringLiteral("Dư nợ còn lại"));
        QCOMPARE(screen->findChild<DwPaymentBars *>()->headingText(), QStringLiteral("Gốc và lãi theo năm"));
        QCOMPARE(screen->findChild<DwBalanceChart *>()->headingText(), QStringLiteral("Dư nợ còn lại"));
    }

    void currentYearAndRowStates_data()
    {
        QTest::addColumn<QString>("loan");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("states");  // per row of that year: 0 paid, 1 now, 2 upcoming
        QTest::newRow("repair") << QStringLiteral("repair") << 1 << QList<int>(12, 2);
        QList<int> car(11, 0);
        car << 1;
        QTest::newRow("car") << QStringLiteral("car") << 1 << car;
        // The home loan started two years ago on the 5th: year 2's last month is due this month.
        QList<int> home(11, 0);
        home << 1;
        QTest::newRow("home") << QStringLiteral("home") << 2 << home;
        QTest::newRow("ended") << QStringLiteral("ended") << 2 << QList<int>(12, 0);
    }

    void currentYearAndRowStates()
    {
        QFETCH(QString, loan);
        QFETCH(int, year);
        QFETCH(QList<int>, states);
        PinnedSample s;
        const LoanResult result = loan == QStringLiteral("ended")
                                      ? LoanResult::of(LoanInput(100'000'000, 8, 2, LoanMethod::annuity, 0, 0, 0,
                                                                 QDateTime(QDate(2023, 6, 1), QTime(9, 0))))
                                      : seeded(s.controller(), loan).result();
        QCOMPARE(LoanScheduleScreen::currentYear(result, pinnedNow()), year);
        LoanScheduleScreen *schedule = openSchedule(s, result);
        QVERIFY(schedule);
        QCOMPARE(schedule->year(), year);
        QVERIFY(schedule->yearChips().at(year - 1)->config().selected);
        const QList<DwScheduleRow *> rows = schedule->rows();
        QCOMPARE(rows.size(), states.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(LoanScheduleScreen::yearOf(rows[i]->config().period), year);
            QCOMPARE(int(rows[i]->config().state), states[i]);
        }
    }

    void yearSwitch()
    {
        PinnedSample s;
        const LoanResult result = LoanResult::of(LoanInput(120'000'000, 0, 2, LoanMethod::annuity, 0, 0, 0,
                                                           QDateTime(QDate(2026, 1, 15), QTime(9, 0))));
        LoanScheduleScreen *schedule = openSchedule(s, result);
        QVERIFY(schedule);
        QCOMPARE(schedule->year(), 1);
        click(schedule->yearChips().at(1));
        QCOMPARE(schedule->year(), 2);
        QVERIFY(!schedule->yearChips().at(0)->config().selected);
        QVERIFY(schedule->yearChips().at(1)->config().selected);
        QCOMPARE(schedule->yearCard()->config().heading, QStringLiteral("Năm 2 · 2027"));
        // 60 tr of principal a year at no interest; nothing left at the end.
        QCOMPARE(schedule->yearTotal()->text(), QStringLiteral("60 tr"));
        QCOMPARE(schedule->yearStats().at(0)->config().valueText, QStringLiteral("60 tr"));
        QCOMPARE(schedule->yearStats().at(1)->config().valueText, QStringLiteral("0"));
        QVERIFY(schedule->yearStats().at(1)->config().emphasis);
        QCOMPARE(schedule->yearStats().at(2)->config().valueText, QStringLiteral("0"));
        QCOMPARE(schedule->rows().first()->config().period.index, 13);
    }

    // The year chips scroll out to the screen's edges (no cut at the page's 16 inset), with the first chip
    // still starting at the inset; the charts hide them.
    void yearChipsReachTheScreenEdges()
    {
        PinnedSample s;
        const LoanResult result = LoanResult::of(LoanInput(2'400'000'000, 9.5, 25, LoanMethod::annuity, 0, 0, 0,
                                                           QDateTime(QDate(2026, 1, 15), QTime(9, 0))));
        LoanScheduleScreen *schedule = openSchedule(s, result);
        QVERIFY(schedule);
        QWidget *row = schedule->yearChips().first()->parentWidget();
        while (row && !qobject_cast<DwChipRow *>(row))
            row = row->parentWidget();
        QVERIFY(row && row->isVisible());
        QCOMPARE(row->mapTo(&s.window, QPoint(0, 0)).x(), 0);
        // Up to the page's thin scroll bar.
        QVERIFY(row->width() >= s.window.width() - ThinScrollBar::kThickness);
        QCOMPARE(schedule->yearChips().first()->mapTo(&s.window, QPoint(0, 0)).x(), 16);
        schedule->setCharts(true);
        QVERIFY(!row->isVisible());
        schedule->setCharts(false);
        QVERIFY(row->isVisible());
    }
};

LARK_TEST_MAIN(TestLoanResultScreen)
#include "tst_loan_result_screen.moc"
