// The design-system page: its top bar by how it was opened, the theme flip (icon, tooltip, specimens kept),
// the swatch columns at 419 and 420, the deaf disabled button, the rate error from the first frame, the
// action bar's figure, copying twice, and the schedule rows counted from the current month.
#include "loan_sample_harness.h"
#include "support/test_main.h"

#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_gallery.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

// A window with the host's theme at a brightness, holding a navigator.
struct Host {
    QWidget window;
    Navigator *nav;

    explicit Host(Brightness brightness = Brightness::light, QSize size = QSize(393, 852))
    {
        window.resize(size);
        Scope<ThemeData>::attach(&window, ThemeData::fallback(brightness));
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        l->addWidget(nav);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
    }

    LoanDesignSystemPage *page(std::function<void()> onClose, bool second)
    {
        LoanDesignSystemPage *made = nullptr;
        if (second)
            nav->push(Route::page([] { return new QWidget; }));
        nav->push(Route::page([&made, onClose] { return made = new LoanDesignSystemPage(onClose, nullptr, pinnedClock()); }));
        PinnedSample::settle();
        return made;
    }
};

QStringList tooltips(LoanGalleryScreen *screen)
{
    QStringList out;
    for (DwIconButton *a : screen->actions())
        out << a->config().tooltip;
    return out;
}

bool showsOverline(LoanGalleryScreen *screen)
{
    return screen->topBar()->config().overlineText == QStringLiteral("Debt Wise");
}

}  // namespace

class TestLoanGallery : public QObject {
    Q_OBJECT
private slots:
    void openings_data()
    {
        QTest::addColumn<bool>("withClose");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QStringList>("actions");
        const QStringList three{QStringLiteral("Sao chép prompt"), QStringLiteral("Giao diện tối"), QStringLiteral("Đóng")};
        const QStringList two{QStringLiteral("Sao chép prompt"), QStringLiteral("Giao diện tối")};
        QTest::newRow("onClose, nothing to pop") << true << false << false << three;
        QTest::newRow("onClose, can pop") << true << true << false << three;
        QTest::newRow("none, can pop") << false << true << true << two;
        QTest::newRow("none, nothing to pop") << false << false << false << two;
    }

    void openings()
    {
        QFETCH(bool, withClose);
        QFETCH(bool, canPop);
        QFETCH(bool, back);
        QFETCH(QStringList, actions);
        Host host;
        int closed = 0;
        LoanDesignSystemPage *page = host.page(withClose ? std::function<void()>([&closed] { ++closed; }) : std::function<void()>(), canPop);
        QVERIFY(page);
        LoanGalleryScreen *screen = page->screen();
        QCOMPARE(tooltips(screen), actions);
        QCOMPARE(!screen->topBar()->backButton()->isHidden(), back);
        QCOMPARE(showsOverline(screen), !back);
        QCOMPARE(screen->topBar()->config().heading, QStringLiteral("Design system"));
        if (withClose) {
            click(screen->actions().last());
            QCOMPARE(closed, 1);
        }
        if (back) {
            click(screen->topBar()->backButton());
            PinnedSample::settle();
            QCOMPARE(host.nav->depth(), 1);
        }
    }

    void themeFlipKeepsTheSpecimens()
    {
        Host host(Brightness::dark);
        LoanDesignSystemPage *page = host.page({}, false);
        LoanGalleryScreen *screen = page->screen();
        QCOMPARE(page->brightness(), Brightness::dark);
        DwIconButton *theme = screen->actions().at(1);
        QCOMPARE(theme->config().icon, QStringLiteral("light_mode_outlined"));
        QCOMPARE(theme->config().tooltip, QStringLiteral("Giao diện sáng"));
        QCOMPARE(dw(screen).canvas, LoanColors::dark().canvas);

        click(screen->termChips().at(1));
        click(screen->bottomNav()->buttons().at(2));
        click(screen->reminderRow());
        QCOMPARE(screen->termYears(), 15);

        click(theme);
        QCOMPARE(page->brightness(), Brightness::light);
        QCOMPARE(dw(screen).canvas, LoanColors::light().canvas);
        QCOMPARE(theme->config().icon, QStringLiteral("dark_mode_outlined"));
        QCOMPARE(theme->config().tooltip, QStringLiteral("Giao diện tối"));
        // The host's theme is untouched; the specimens kept their state.
        QCOMPARE(themeOf(&host.window).brightness, Brightness::dark);
        QCOMPARE(screen->termYears(), 15);
        QVERIFY(screen->termChips().at(1)->config().selected);
        QCOMPARE(screen->navIndex(), 2);
        QVERIFY(screen->bottomNav()->buttons().at(2)->isSelected());
        QVERIFY(!screen->reminders());
        QVERIFY(!screen->reminderRow()->config().value);
        click(theme);
        QCOMPARE(page->brightness(), Brightness::dark);
    }

    void swatchColumns()
    {
        QCOMPARE(LoanGalleryScreen::columnsFor(419), 3);
        QCOMPARE(LoanGalleryScreen::columnsFor(420), 5);
        Host host;
        LoanDesignSystemPage *page = host.page({}, false);
        LoanGalleryScreen *screen = page->screen();
        // Widen the window until the swatches' inner width is 419, then 420.
        for (int target : {419, 420}) {
            for (int i = 0; i < 3 && screen->swatches()->width() != target; ++i) {
                host.window.resize(host.window.width() + target - screen->swatches()->width(), 852);
                QCoreApplication::processEvents();
            }
            QCOMPARE(screen->swatches()->width(), target);
            QCOMPARE(screen->swatchColumns(), target == 419 ? 3 : 5);
        }
        QCOMPARE(LoanGalleryScreen::hex(LoanColors::light().canvas), QStringLiteral("#F6F2EA"));
        QCOMPARE(LoanGalleryScreen::hex(QColor(0x80, 0x01, 0x02, 0x10)), QStringLiteral("#800102"));
        QCOMPARE(LoanGalleryScreen::typeMeta(QStringLiteral("displayXl"), LoanType::displayXl), QStringLiteral("displayXl · 44/48 · w800"));
        QCOMPARE(LoanGalleryScreen::typeMeta(QStringLiteral("caption"), LoanType::caption), QStringLiteral("caption · 12/16 · w600"));
        const QList<LoanSwatchGroup> groups = LoanGalleryScreen::swatchGroups(LoanColors::dark());
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[2].swatches[2].second, QColor(0xFF, 0xB3, 0x00));
        QCOMPARE(groups[0].swatches[4].first, QStringLiteral("interest bg"));
        QCOMPARE(groups[0].swatches[4].second, LoanColors::dark().surfaceInterest);
    }

    void specimens()
    {
        Host host;
        LoanGalleryScreen *screen = host.page({}, false)->screen();
        // The disabled button is drawn faded and ignores taps.
        QVERIFY(!screen->disabledButton()->isActive());
        QCOMPARE(screen->disabledButton()->opacity(), DwButton::kDisabledOpacity);
        click(screen->disabledButton());
        QVERIFY(!OverlayHost::of(screen)->currentSnack());
        // The rate's error shows from the first frame.
        QVERIFY(screen->rateField()->hasError());
        QCOMPARE(screen->rateField()->lineText(), QStringLiteral("Lãi suất tối đa 50%/năm"));
        QCOMPARE(screen->rateField()->text(), QStringLiteral("62"));
        QCOMPARE(screen->amountField()->text(), QStringLiteral("500.000.000"));
        QCOMPARE(static_cast<DwActionBar *>(screen->actionBar())->amount()->text(), QStringLiteral("4.660.656 ₫"));
        // The schedule rows: the first three months from the current one.
        const QList<DwScheduleRow *> rows = screen->findChildren<DwScheduleRow *>();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->config().period.dueDate, QDate(2026, 4, 10));
        QCOMPARE(rows[2]->config().period.dueDate, QDate(2026, 6, 10));
        QCOMPARE(rows[0]->config().state, DwRowState::paid);
        QCOMPARE(rows[1]->config().state, DwRowState::now);
        QCOMPARE(rows[2]->config().state, DwRowState::upcoming);
    }

    void copyTwice()
    {
        Host host;
        LoanGalleryScreen *screen = host.page({}, false)->screen();
        QGuiApplication::clipboard()->clear();
        click(screen->actions().at(0));
        DwSnackBar *first = dwCurrentSnack(screen);
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("Đã sao chép prompt design system — dán vào AI agent của bạn"));
        QTest::qWait(1500);
        click(screen->actions().at(0));
        DwSnackBar *second = dwCurrentSnack(screen);
        QVERIFY(second && second != first);
        QCOMPARE(QGuiApplication::clipboard()->text(), debtWiseDesignPrompt());
        // Past the first one's 3 seconds, the fresh one still shows; then it goes too.
        QTest::qWait(2000);
        QCOMPARE(dwCurrentSnack(screen), second);
        QTRY_VERIFY_WITH_TIMEOUT(!dwCurrentSnack(screen), 3000);
    }

    void insideTheSampleUsesItsHost()
    {
        PinnedSample s;
        s.nav()->push(Route::page([] { return new LoanGalleryScreen({}, {}, pinnedNow()); }));
        PinnedSample::settle();
        auto *screen = s.topAs<LoanGalleryScreen>();
        QVERIFY(screen);
        QVERIFY(!screen->topBar()->backButton()->isHidden());
        click(screen->actions().at(0));
        QVERIFY(s.snack());
        QCOMPARE(OverlayHost::of(screen)->root(), s.app->navigator());
    }
};

LARK_TEST_MAIN(TestLoanGallery)
#include "tst_loan_gallery.moc"
