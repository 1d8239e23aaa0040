// The loan sample inside the device preview: its sheets fit their content in every frame, they take the
// preview's brightness while open, and back requests pop the sample's own routes before the preview's.
#include "support/test_main.h"
#include "support/animation_clock.h"
#include "support/root_stage.h"

#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_schedule_screen.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "toolkit/navigator.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// Each test builds a LoanPreview, whose constructor starts the coroutine that opens the preview
// over the shell page, and then drives the sample with mouse clicks and key presses. Two
// navigators are in play: the stage's own, where the preview sits at index 1 above the shell, and
// the sample's, whose current route is what sampleTop() and topAs() read. Those lookups see
// whatever route is current at that moment, so a push, click or key press is followed by
// settleFrames() before anything is checked.
void settleFrames(int ms = 500)
{
    larktest::AnimationClock::instance()->settle(ms);
    // Delivers what is still queued once the clock has settled, such as layout requests.
    QCoreApplication::processEvents();
}

void tap(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The loan sample opened in the device preview from the app's shell page.
struct LoanPreview : RootStage {
    explicit LoanPreview(QSize size) : RootStage(size)
    {
        // The lambda takes its inputs as parameters and captures nothing: a coroutine copies its
        // parameters into its frame, while captures would stay in this temporary lambda and dangle
        // after the first suspension.
        task = std::make_unique<QCoro::Task<void>>([](QWidget *shell, QPointer<DebtWiseApp> *app) -> QCoro::Task<void> {
            // The builder stores the new sample in the fixture's QPointer and returns the same
            // pointer, so the accessors below read null once the widget is deleted.
            co_await DevicePreview::open(
                shell, [app](QWidget *, std::function<void()>) -> QWidget * { return *app = new DebtWiseApp; },
                QStringLiteral("Debt Wise"));
        }(shell, &app));
        settleFrames();
    }

    // The window goes before the opener's task, which resumes once the navigator has gone.
    ~LoanPreview()
    {
        root.reset();
        // Lets the opener resume while `task` still exists, since members are destroyed only after
        // this body ends.
        QCoreApplication::processEvents();
    }

    DevicePreviewScreen *screen() const
    {
        // Null means the preview is closed: the depth check keeps at(1) in range when only the
        // shell is left.
        return nav->depth() > 1 ? qobject_cast<DevicePreviewScreen *>(nav->routes().at(1)->content()) : nullptr;
    }
    Navigator *sampleNav() const { return app ? app->navigator() : nullptr; }
    QWidget *sampleTop() const
    {
        return sampleNav() && sampleNav()->currentRoute() ? sampleNav()->currentRoute()->content() : nullptr;
    }
    // Gives null when the current route holds another type, so a QVERIFY on the result checks
    // which screen is on top as well as that there is one.
    template <typename S>
    S *topAs() const
    {
        return qobject_cast<S *>(sampleTop());
    }

    std::unique_ptr<QCoro::Task<void>> task;
    QPointer<DebtWiseApp> app;
};

// Every child of the sheet gets at least the height it asks for, and none overlaps the next one down.
void verifyFits(QWidget *sheet)
{
    // Stops here on the null that topAs() gives for the wrong route. A failed QVERIFY returns from
    // this function only, and the caller runs on.
    QVERIFY(sheet && sheet->isVisible());
    // Wrapped text makes the height depend on the width, so the size hint serves only where there
    // is no height-for-width.
    const int wanted = sheet->hasHeightForWidth() ? sheet->heightForWidth(sheet->width()) : sheet->sizeHint().height();
    QVERIFY2(sheet->height() >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(sheet->height()).arg(wanted)));
    QList<QWidget *> parts;
    for (DwText *t : sheet->findChildren<DwText *>())
        parts << t;
    for (DwButton *b : sheet->findChildren<DwButton *>())
        parts << b;
    for (DwField *f : sheet->findChildren<DwField *>())
        parts << f;
    // Hidden parts are given no room by a layout, so their geometry would raise false overlaps.
    parts.removeIf([](QWidget *w) { return !w->isVisible(); });
    for (QWidget *a : parts) {
        const QRect ra(a->mapTo(sheet, QPoint(0, 0)), a->size());
        const int need = a->hasHeightForWidth() ? a->heightForWidth(a->width()) : a->minimumSizeHint().height();
        QVERIFY2(a->height() >= need, qPrintable(a->metaObject()->className()));
        QVERIFY2(sheet->rect().contains(ra), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                                             .arg(a->metaObject()->className())
                                                             .arg(ra.x())
                                                             .arg(ra.y())
                                                             .arg(ra.width())
                                                             .arg(ra.height())
                                                             .arg(sheet->width())
                                                             .arg(sheet->height())));
        for (QWidget *b : parts) {
            // The search is recursive, so a part may sit inside another one; such a pair overlaps
            // by design.
            if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect rb(b->mapTo(sheet, QPoint(0, 0)), b->size());
            // Touching edges pass: rows 0 to 9 and a part starting at row 10 share no pixel.
            QVERIFY2(!ra.intersects(rb), qPrintable(QStringLiteral("%1 overlaps %2").arg(a->metaObject()->className(),
                                                                                           b->metaObject()->className())));
        }
    }
}

}  // namespace

// The class is declared in a .cpp file, so its meta-object code comes from the .moc include at the
// end. QtTest runs the private slots and takes the rows of a test from the slot of the same name
// ending in _data.
class TestLoanSampleInPreview : public QObject {
    Q_OBJECT
private slots:
    // Two windows, two sheets and four frame set-ups give 16 rows, with names such as "phone 1440
    // pro sheet".
    void sheetsFitInEveryFrame_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<bool>("nameSheet");
        for (const QSize size : {QSize(1440, 900), QSize(1280, 820)}) {
            for (bool name : {false, true}) {
                const QByteArray at = QByteArray::number(size.width()) + (name ? " name sheet" : " pro sheet");
                QTest::addRow("phone %s", at.constData()) << size << int(PreviewDevice::phone) << false << name;
                QTest::addRow("tablet %s", at.constData()) << size << int(PreviewDevice::tablet) << false << name;
                QTest::addRow("tablet rotated %s", at.constData()) << size << int(PreviewDevice::tablet) << true << name;
                QTest::addRow("desktop %s", at.constData()) << size << int(PreviewDevice::desktop) << false << name;
            }
        }
    }
    void sheetsFitInEveryFrame()
    {
        QFETCH(QSize, window);
        QFETCH(int, device);
        QFETCH(bool, rotated);
        QFETCH(bool, nameSheet);
        LoanPreview p(window);
        QVERIFY(p.screen() && p.app);
        p.screen()->setDevice(PreviewDevice(device));
        // This is a toggle, so `rotated` means one turn from the state a new preview opens in.
        if (rotated)
            p.screen()->toggleLandscape();
        settleFrames();
        QWidget *home = p.sampleTop();
        QVERIFY(home);
        if (nameSheet) {
            // Past the free plan's three loans, so "Lưu" asks for a name.
            p.app->controller()->setPro(true);
            auto pushing = DebtWiseApp::push(home, [] { return new LoanResultScreen(LoanInput()); });
            Q_UNUSED(pushing);
            settleFrames();
            auto *result = p.topAs<LoanResultScreen>();
            QVERIFY(result);
            tap(result->secondaryButton());
            settleFrames();
            verifyFits(p.topAs<NameSheet>());
        } else {
            auto opening = showLoanProSheet(home);
            Q_UNUSED(opening);
            settleFrames();
            verifyFits(p.topAs<LoanProSheet>());
        }
        // Without this check the test would go on to measure a sheet that has already failed, or a
        // null one.
        if (QTest::currentTestFailed())
            return;
        // Still so once every posted layout has run.
        QTest::qWait(50);
        verifyFits(p.sampleTop());
    }

    void openSheetTakesThePreviewsBrightness()
    {
        LoanPreview p(QSize(1280, 820));
        QVERIFY(p.screen() && p.app);
        auto opening = showLoanProSheet(p.sampleTop());
        Q_UNUSED(opening);
        settleFrames();
        auto *sheet = p.topAs<LoanProSheet>();
        QVERIFY(sheet);
        // Dark comes first because each pass clicks the toggle once: from a light start the clicks
        // must give dark, then light again.
        for (Brightness b : {Brightness::dark, Brightness::light}) {
            tap(p.screen()->brightnessButton());
            settleFrames();
            QCOMPARE(p.app->brightness(), b);
            const LoanTheme theme = loanTheme(b);
            // The sheet's surface under its heading, and the heading's ink, are the new theme's.
            const QImage shot = sheet->parentWidget()->grab().toImage();
            const QColor surface = shot.pixelColor(QPoint(6, shot.height() - 6) * sheet->devicePixelRatioF());
            // name() reduces both colours to #rrggbb, so alpha plays no part.
            QCOMPARE(surface.name(), theme.colors.surface.name());
            DwText *heading = nullptr;
            for (DwText *t : sheet->findChildren<DwText *>())
                if (t->text() == QStringLiteral("Debt Wise Pro"))
                    heading = t;
            QVERIFY(heading);
            QCOMPARE(dw(heading).ink, theme.colors.ink);
        }
    }

    void backPopsTheSamplesRoutesFirst_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("focused view") << QStringLiteral("focus");
        QTest::newRow("preview toolbar") << QStringLiteral("toolbar");
        QTest::newRow("preview page") << QStringLiteral("page");
    }
    void backPopsTheSamplesRoutesFirst()
    {
        QFETCH(QString, target);
        LoanPreview p(QSize(1280, 820));
        DevicePreviewScreen *screen = p.screen();
        QVERIFY(screen && p.app);
        // The target is chosen anew on each call, because focus can move as routes come and go.
        // With "page" the key goes to the preview screen itself.
        auto escape = [&] {
            QWidget *to = screen;
            if (target == QLatin1String("focus"))
                to = QApplication::focusWidget() ? QApplication::focusWidget() : screen->frame()->host();
            else if (target == QLatin1String("toolbar"))
                to = screen->brightnessButton();
            QTest::keyClick(to, Qt::Key_Escape);
            settleFrames();
        };
        auto pushing = DebtWiseApp::push(p.sampleTop(), [] { return new LoanResultScreen(LoanInput()); });
        Q_UNUSED(pushing);
        settleFrames();
        auto *result = p.topAs<LoanResultScreen>();
        QVERIFY(result);
        tap(result->scheduleButton());
        settleFrames();
        auto *schedule = p.topAs<LoanScheduleScreen>();
        QVERIFY(schedule);
        tap(schedule->yearChips().at(2));
        settleFrames();
        // Chips count from 0 and years from 1, so index 2 is year 3. Choosing a year must not cost
        // a back step: the next Escape has to land on the result screen.
        QCOMPARE(schedule->year(), 3);

        escape();
        QVERIFY(p.topAs<LoanResultScreen>());
        // The sample's stack goes from three routes to two to one, and the preview must still be
        // open at the end.
        escape();
        QCOMPARE(p.sampleNav()->depth(), 1);
        QVERIFY(p.screen());
        // A sheet opened over the home frame goes before the preview, even after the brightness button.
        auto opening = showLoanProSheet(p.sampleTop());
        Q_UNUSED(opening);
        settleFrames();
        tap(screen->brightnessButton());
        settleFrames();
        escape();
        QCOMPARE(p.sampleNav()->depth(), 1);
        QVERIFY(p.screen());
        // Only the home route is left in the sample, so this Escape falls to the outer navigator,
        // whose depth drops from 2 to 1.
        escape();
        QCOMPARE(p.nav->depth(), 1);
    }
};

LARK_TEST_MAIN(TestLoanSampleInPreview)
#include "tst_loan_sample_in_preview.moc"
