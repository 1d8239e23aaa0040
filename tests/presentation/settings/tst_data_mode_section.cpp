// The live / test data block and its dialog: the row follows the stored mode, the toggle writes it,
// and the dialog closes by its barrier and by "Got it" and scrolls on a short window.
#include "support/test_main.h"

#include "core/data_mode_controller.h"
#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_icon_button.h"
#include "core/design/styled_tile.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_text.h"
#include "core/design/scheme_text.h"
#include "core/holder_harness.h"
#include "presentation/settings/data_mode_info_dialog.h"
#include "presentation/settings/data_mode_section.h"
#include "presentation/sales_common/data_mode_toggle.h"
#include "toolkit/navigator.h"
#include "toolkit/route_host.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// Shows the data mode block on a page of its own and checks it against the controller's mode and a
// preference file. ModeWindow loads the controller from its own preferences, then pushes a page
// that holds the section. Clicks on the toggle change the mode, which redraws the row and reaches
// the file a little later. The dialog is opened by the info button or by showDialog(), and
// dialog() finds it as the top route. The mode is process-wide, so the window's destructor puts it
// back to live.
struct ModeWindow {
    explicit ModeWindow(QSize size = QSize(400, 760), const QByteArray &prefsJson = {}) : prefs(prefsJson)
    {
        // Must come before the section is built, so that its first drawing already shows the
        // stored mode.
        DataModeController::load(prefs.store.get());
        root.resize(size);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        QCoro::Task<QVariant> first = nav->push(Route::page([this] {
            auto *page = new QWidget;
            auto *c = new QVBoxLayout(page);
            section = new DataModeSection;
            c->addWidget(section);
            // Takes up the spare height, so the section keeps its natural size at the top of the
            // page.
            c->addStretch(1);
            return page;
        }));
        Q_UNUSED(first);
        root.show();
        QCoreApplication::processEvents();
    }
    ~ModeWindow()
    {
        // The destructor body runs before the members go, so the controller lets go of the store
        // while it still exists. Only then is the mode reset, for the next test.
        DataModeController::load(nullptr);
        DataModeController::mode().setValue(DataMode::live);
    }

    // Null unless the dialog is on top, has the expected name and is visible. Waiting on it
    // therefore also waits until the dialog can be clicked.
    LarkAlertDialog *dialog() const
    {
        Route *top = nav->currentRoute();
        auto *d = top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
        return d && d->objectName() == QLatin1String("dataModeInfoDialog") && d->isVisible() ? d : nullptr;
    }
    QString rowIcon() const { return section->row()->leadingIcon()->name(); }

    // Declared first so that it is built before the page and outlives it; the controller is given
    // a pointer into it.
    PrefsHarness prefs;
    QWidget root;
    Navigator *nav = nullptr;
    DataModeSection *section = nullptr;
};

void modeClick(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The flag is shared: a dialog a test leaves open ends once the test's window is gone.
QCoro::Task<void> showDialog(QWidget *context, std::shared_ptr<bool> closed)
{
    QCoro::Task<void> showing = DataModeInfoDialog::show(context);
    // Resumes only once the dialog has closed, so the flag tells an open dialog from a finished
    // one. The pointer is passed by value and lives in the coroutine, which keeps the flag valid
    // after the test returns.
    co_await std::move(showing);
    *closed = true;
}

}  // namespace

class TestDataModeSection : public QObject {
    Q_OBJECT
private slots:
    void freshInstallShowsLive();
    void togglingStoresTheModeAndRedrawsTheRow();
    void storedTestModeShowsTest();
    void dialogClosesByBarrierAndGotIt_data();
    void dialogClosesByBarrierAndGotIt();
    void dialogListsTheFiveChanges();
    void dialogScrollsOnAShortWindow();
};

void TestDataModeSection::freshInstallShowsLive()
{
    ModeWindow w;
    QCOMPARE(DataModeController::mode().value(), DataMode::live);
    QCOMPARE(w.rowIcon(), QStringLiteral("bolt_rounded"));
    QCOMPARE(w.section->row()->title(), QStringLiteral("Live mode"));
    QCOMPARE(w.section->row()->subtitle(), QStringLiteral("Real purchases only. Test data is hidden"));
    QCOMPARE(w.section->label()->text(), QStringLiteral("LIVE / TEST DATA"));
    // Segment 0 is live and segment 1 is test.
    QCOMPARE(w.section->toggle()->toggle()->selectedIndex(), 0);
    // The toggle is a child of the row, so redrawing the row must keep it.
    QCOMPARE(w.section->toggle()->parentWidget(), w.section->row());
}

void TestDataModeSection::togglingStoresTheModeAndRedrawsTheRow()
{
    ModeWindow w;
    DataModeToggle *toggle = w.section->toggle();
    modeClick(toggle->toggle()->segmentViews().at(1));
    QCOMPARE(DataModeController::mode().value(), DataMode::test);
    // The mode changes within the click, but the write to disk finishes later, so only the file is
    // polled.
    QTRY_COMPARE(w.prefs.onDisk().value("data_mode").toString(), QStringLiteral("test"));
    QCOMPARE(w.rowIcon(), QStringLiteral("science_outlined"));
    QCOMPARE(w.section->row()->title(), QStringLiteral("Test mode"));
    QCOMPARE(w.section->row()->subtitle(), QStringLiteral("Showing test pushes, sample alerts and sandbox purchases"));
    // The same toggle, now on Test.
    QCOMPARE(w.section->toggle(), toggle);
    // The pointer taken before the click is still the section's toggle, so a redraw updates it in
    // place instead of building a new one.
    QCOMPARE(toggle->toggle()->selectedIndex(), 1);

    // A change made elsewhere redraws the row too.
    QCoro::waitFor(DataModeController::set(DataMode::live));
    QCOMPARE(w.section->row()->title(), QStringLiteral("Live mode"));
    QCOMPARE(toggle->toggle()->selectedIndex(), 0);
}

void TestDataModeSection::storedTestModeShowsTest()
{
    ModeWindow w(QSize(400, 760), QByteArray(R"({"data_mode": "test"})"));
    QCOMPARE(w.section->row()->title(), QStringLiteral("Test mode"));
}

void TestDataModeSection::dialogClosesByBarrierAndGotIt_data()
{
    QTest::addColumn<bool>("barrier");
    QTest::newRow("Got it") << false;
    QTest::newRow("barrier") << true;
}

void TestDataModeSection::dialogClosesByBarrierAndGotIt()
{
    QFETCH(bool, barrier);
    ModeWindow w;
    // The first round goes through the button, as a user would; the second calls show() directly
    // to watch its task.
    modeClick(w.section->infoButton());
    QTRY_VERIFY(w.dialog());
    QCOMPARE(w.section->infoButton()->config().tooltip, QStringLiteral("What Test mode changes"));
    LarkAlertDialog *d = w.dialog();
    QCOMPARE(d->titleView()->text(), QStringLiteral("What Test mode changes"));
    if (barrier) {
        // The dialog's parent is the route host that fills the window. A point 3 pixels from its
        // corner lies outside the dialog and so hits the barrier.
        auto *host = qobject_cast<RouteHost *>(d->parentWidget());
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    } else {
        modeClick(d->findChild<QWidget *>("gotIt"));
    }
    QTRY_COMPARE(w.nav->depth(), 1);

    // The task completes both ways.
    const auto closed = std::make_shared<bool>(false);
    showDialog(w.section, closed);
    QTRY_VERIFY(w.dialog());
    // Still false while the dialog is up, which shows that the task does not finish early.
    QVERIFY(!*closed);
    if (barrier)
        QTest::mouseClick(qobject_cast<RouteHost *>(w.dialog()->parentWidget()), Qt::LeftButton, {}, QPoint(3, 3));
    else
        modeClick(w.dialog()->findChild<QWidget *>("gotIt"));
    QTRY_VERIFY(*closed);
    // Neither way of closing changes the mode; the dialog only informs.
    QCOMPARE(DataModeController::mode().value(), DataMode::live);
}

void TestDataModeSection::dialogListsTheFiveChanges()
{
    ModeWindow w;
    const QList<DataModeInfoDialog::Change> changes = DataModeInfoDialog::changes(w.section);
    QStringList icons, titles;
    // The comma joins both appends into one statement, so the two lists stay in step without
    // braces.
    for (const DataModeInfoDialog::Change &c : changes)
        icons << c.icon, titles << c.title;
    QCOMPARE(icons, QStringList({"notifications_outlined", "circle_notifications_outlined", "campaign_outlined",
                                 "dns_outlined", "receipt_long_outlined"}));
    QCOMPARE(titles, QStringList({"Notifications", "Unread count & app badge", "Banners in the app",
                                  "Workspace alerts", "Transactions"}));
    const auto closed = std::make_shared<bool>(false);
    // The list above was read without a dialog; from here the same entries are checked as drawn.
    showDialog(w.section, closed);
    QTRY_VERIFY(w.dialog());
    // The texts (not the titles) in the scheme's on-surface-variant colour.
    auto *intro = w.dialog()->findChild<SchemeText *>("dataModeIntro");
    QVERIFY(intro);
    QCOMPARE(intro->color(), SchemeText::onSurfaceVariant(themeOf(intro)));
    // The text names count from zero, so 4 is the fifth and last entry, "Transactions".
    QCOMPARE(w.dialog()->findChild<SchemeText *>("dataModeChangeText4")->text(),
             QStringLiteral("History shows sandbox purchases, and the daily totals include them."));
    QVERIFY(w.dialog()->findChild<SchemeText *>("dataModeFooter")->text().startsWith("Nothing is deleted"));
}

void TestDataModeSection::dialogScrollsOnAShortWindow()
{
    ModeWindow w(QSize(400, 480));
    const auto closed = std::make_shared<bool>(false);
    showDialog(w.section, closed);
    QTRY_VERIFY(w.dialog());
    LarkAlertDialog *d = w.dialog();
    // Within the window, less the route's margins, with the action still in view.
    QVERIFY(d->height() <= 480 - 48);
    QWidget *gotIt = d->findChild<QWidget *>("gotIt");
    // geometry() is relative to the parent, so comparing it with the dialog's own rectangle relies
    // on the button being a direct child.
    QVERIFY(QRect(QPoint(), d->size()).contains(gotIt->geometry()));
    QScrollArea *scroll = d->scrollArea();
    // The range is known only after the scroll area has been laid out, hence the retry. Above zero
    // means the text really is taller than the space it has.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The button lies below the scroll area rather than in it, so scrolling cannot move it out of
    // reach.
    QVERIFY(scroll->geometry().bottom() < gotIt->geometry().top());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    auto *footer = d->findChild<SchemeText *>("dataModeFooter");
    // Measured after scrolling to the end: the footer's lower edge in viewport coordinates. The
    // next check allows one pixel for rounding.
    const QPoint footerBottom = footer->mapTo(scroll->viewport(), QPoint(0, footer->height()));
    QVERIFY(footerBottom.y() <= scroll->viewport()->height() + 1);
    modeClick(gotIt);
    QTRY_VERIFY(*closed);
}

LARK_TEST_MAIN(TestDataModeSection)
#include "tst_data_mode_section.moc"
