// Device preview: the opener's two layouts, every way of closing, back requests, restart, rotate,
// brightness and focus.
#include "support/test_main.h"
#include "support/root_stage.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/design/desktop_chrome.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_layout.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "toolkit/navigator.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// What the previewed view sees and does: it counts its builds, keeps the close callback and can push
// pages of its own.
struct Probe {
    // One after opening; a restart makes it two.
    int builds = 0;
    // The callback from the latest build. It outlives the preview, so a test can call it again
    // after closing.
    std::function<void()> close;
    // Guarded pointers turn null when their widget is deleted, which is how a test can tell that
    // an old build is gone.
    QPointer<QWidget> content;
    QPointer<QWidget> context;
    // Looked up while the builder runs, so it shows which navigator the content could already
    // reach at that moment.
    QPointer<Navigator> navigatorAtBuild;
    QList<Brightness> brightnessAtBuild;
};

// A content that takes Escape itself while its flag is set.
class EscapeEater : public QWidget {
public:
    bool eats = false;
    int eaten = 0;

protected:
    // Accepting the event ends its way up the parents, so the preview does not see the key.
    // Otherwise the base class ignores it and it travels on to the page.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (eats && event->key() == Qt::Key_Escape) {
            ++eaten;
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// The returned builder shares ownership of the probe with the test, so it stays usable for as long
// as the preview may build again. A later build overwrites the pointers and the close callback of
// the one before.
PreviewBuilder probeBuilder(std::shared_ptr<Probe> probe)
{
    return [probe](QWidget *context, std::function<void()> close) {
        ++probe->builds;
        probe->close = std::move(close);
        probe->context = context;
        probe->navigatorAtBuild = Navigator::of(context);
        auto *content = new EscapeEater;
        // Lets the content itself take focus by click and by Tab, so it can receive Escape without
        // one of its buttons in between.
        content->setFocusPolicy(Qt::StrongFocus);
        // The creation order a, then b is also the Tab order that the focus tests expect.
        new QPushButton(QStringLiteral("a"), content);
        auto *b = new QPushButton(QStringLiteral("b"), content);
        b->move(0, 80);
        probe->content = content;
        return content;
    };
}

// The app's window, with the preview opened from its shell page.
struct Window : RootStage {
    explicit Window(QSize size, Qt::LayoutDirection direction = Qt::LeftToRight) : RootStage(size, {.direction = direction})
    {
    }
    // The window goes before the opener's task, which resumes once the navigator has gone.
    ~Window()
    {
        // Members are destroyed only after this body, so the task and its flag still exist while
        // the events run.
        root.reset();
        QCoreApplication::processEvents();
    }

    // Opens the preview from the shell page; finished() turns true when the opener completes.
    void open(std::shared_ptr<Probe> probe, const QString &title = QStringLiteral("Sample"))
    {
        // The coroutine captures nothing and gets all it needs as parameters. Parameters are
        // copied into the coroutine's frame, whereas captures would live in the temporary lambda,
        // which is gone when this statement ends and before the coroutine resumes.
        task = std::make_unique<QCoro::Task<void>>([](QWidget *shell, PreviewBuilder builder, QString title,
                                                      std::shared_ptr<bool> done) -> QCoro::Task<void> {
            // The call runs at once up to its first wait, so the preview's route is on the stack
            // when open() returns and the tests can ask for screen() right away.
            QCoro::Task<void> opening = DevicePreview::open(shell, std::move(builder), std::move(title));
            co_await std::move(opening);
            *done = true;
        }(shell, probeBuilder(std::move(probe)), title, done));
    }
    // Read without running the event loop, so it tells whether the opener has completed up to now.
    bool finished() const { return *done; }
    // Waits for the opener to complete (it resumes from the event loop).
    bool completes() const
    {
        // Gives false when the default timeout passes first.
        return QTest::qWaitFor([this] { return *done; });
    }

    // Null at depth 1, where only the shell page is left, and null when the top page is of the
    // other kind. A test thereby also checks which layout was chosen.
    DevicePreviewScreen *screen() const
    {
        return nav->depth() > 1 ? qobject_cast<DevicePreviewScreen *>(nav->currentRoute()->content()) : nullptr;
    }
    FullScreenPreview *fullScreen() const
    {
        return nav->depth() > 1 ? qobject_cast<FullScreenPreview *>(nav->currentRoute()->content()) : nullptr;
    }

    // Shared with the coroutine, which writes to it after its wait.
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    // Empty until open() is called; it keeps the coroutine alive while that waits for the preview
    // to close.
    std::unique_ptr<QCoro::Task<void>> task;
};

// Escape as the user presses it while the previewed content has focus: on the preview page the key
// reaches the scaled host first, which hands it to the content.
void pressEscape(const Window &w, QWidget *content)
{
    // Focus has to be set first, because the host passes the key to whichever widget inside has
    // it.
    content->setFocus(Qt::OtherFocusReason);
    if (DevicePreviewScreen *screen = w.screen())
        QTest::keyClick(screen->frame()->host(), Qt::Key_Escape);
    else
        QTest::keyClick(content, Qt::Key_Escape);
}

// Keyboard focus is on the page or one of its controls.
bool focusInside(QWidget *page)
{
    // With no focus widget at all, as in an inactive window, the answer is false.
    QWidget *f = QApplication::focusWidget();
    return f && (f == page || page->isAncestorOf(f));
}

// Opens the preview in an active window and waits for the page to take the focus; null if not.
DevicePreviewScreen *openedWithFocus(Window &w, std::shared_ptr<Probe> probe)
{
    // The conditions depend on one another: the page must exist before it is searched for focus,
    // and the window must be active before any widget can have it.
    w.open(std::move(probe));
    DevicePreviewScreen *screen = w.screen();
    if (!screen || !QTest::qWaitForWindowActive(w.root.get()) || !QTest::qWaitFor([&] { return focusInside(screen); }))
        return nullptr;
    return screen;
}

void click(QWidget *w)
{
    // The event is delivered before this returns, so callers can check the result on the next
    // line.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void pressBack(QWidget *w)
{
    // Only a press is sent and no release, so the page has to react to the press itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                      Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

// A test opens the preview from the shell page of a Window and works through the page's own
// controls or the probe. The root navigator's depth tells the state: 2 while the preview is open
// and 1 once it is closed. Closing changes the depth at once, but the opener completes later from
// the event loop, so completion is waited for.
class TestDevicePreview : public QObject {
    Q_OBJECT
private slots:
    void sidebarLayoutOpensTheToolbarPage()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe, QStringLiteral("Fitness onboarding"));
        DevicePreviewScreen *screen = w.screen();
        QVERIFY(screen);
        Route *route = w.nav->currentRoute();
        QCOMPARE(route->kind(), RouteKind::Custom);
        QCOMPARE(route->forwardDuration(), std::chrono::milliseconds(260));
        QCOMPARE(route->reverseDuration(), std::chrono::milliseconds(200));
        // Curves are functions and cannot be compared, so one value in the middle stands for the
        // whole.
        QCOMPARE(route->curve()(0.5), Curves::easeOutCubic(0.5));
        QCOMPARE(screen->title(), QStringLiteral("Fitness onboarding"));
        // Both conditions hold only once the transition is over: the page is shown and the shell
        // below it is hidden. The positions checked next are then final.
        QVERIFY(QTest::qWaitFor([&] { return screen->isVisible() && !w.shell->isVisible(); }));

        // The toolbar: 52 high, the close button after the 84-point inset, the device area below it.
        QCOMPARE(screen->toolbar()->height(), 52);
        QCOMPARE(screen->closeButton()->mapTo(screen, QPoint(0, 0)).x(), 84);
        QCOMPARE(screen->closeButton()->tooltip(), QStringLiteral("Close"));
        QCOMPARE(screen->restartButton()->tooltip(), QStringLiteral("Restart"));
        QCOMPARE(screen->deviceArea()->geometry().top(), 52);
        // The device area begins below the toolbar and pads the frame by 32 at the sides and 28
        // above and below, so the height left in an 820 window is 820 - 52 - 56 = 712.
        QCOMPARE(screen->frame()->mapTo(screen, QPoint(0, 0)), QPoint(32, 52 + 28));
        QCOMPARE(screen->frame()->height(), 820 - 52 - 28 - 28);
        QCOMPARE(screen->device(), PreviewDevice::phone);
        QVERIFY(screen->deviceToggle());
        QCOMPARE(screen->deviceToggle()->height(), 34);
        for (QWidget *segment : screen->deviceToggle()->segmentViews())
            QCOMPARE(segment->width(), 76);

        // The builder got the context inside the preview: its nearest navigator is the inner one.
        QVERIFY(probe->navigatorAtBuild);
        // Pages the content pushes land on this inner navigator and stay inside the device, while
        // the root lookup still reaches the app's own stack.
        QCOMPARE(probe->navigatorAtBuild.data(), screen->innerNavigator());
        QCOMPARE(Navigator::of(probe->content), screen->innerNavigator());
        QCOMPARE(Navigator::rootOf(probe->content), w.nav);
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
        QVERIFY(QTest::qWaitFor([&] { return focusInside(screen); }));
    }

    // Right to left, the toolbar mirrors (the close button past the window buttons at the right) and
    // the previewed content reads right to left inside the device too.
    void rightToLeftMirrorsTheToolbarAndTheContent()
    {
        Window w(QSize(1280, 820), Qt::RightToLeft);
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        QVERIFY(screen);
        QVERIFY(QTest::qWaitFor([&] { return screen->isVisible() && screen->width() == 1280; }));
        // The button's right edge is measured, 84 in from the right: 1280 - 84 = 1196.
        QTRY_COMPARE(screen->closeButton()->mapTo(screen, QPoint(screen->closeButton()->width(), 0)).x(),
                     1280 - 84);
        QVERIFY(probe->content);
        QCOMPARE(probe->content->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(screen->frame()->screen()->layoutDirection(), Qt::RightToLeft);
        // The direction changes while the preview is open. The new layout may take a turn of the
        // event loop, so the comparisons retry.
        w.root->setLayoutDirection(Qt::LeftToRight);
        QTRY_COMPARE(screen->closeButton()->mapTo(screen, QPoint(0, 0)).x(), 84);
        QTRY_COMPARE(probe->content->layoutDirection(), Qt::LeftToRight);
    }

    // Whatever the window's size, the device is scaled to the room the area leaves it (never above its
    // real size), keeps its shape, is centred, and ends inside the area's padding.
    void deviceFitsTheRoomItHas_data()
    {
        // Four windows with four device settings give 16 rows. In the smallest the toolbar and
        // padding leave 656 x 372, and the largest has room for the phone and the upright tablet
        // at full size.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("rotated");
        const QList<QSize> sizes{QSize(1280, 820), QSize(1000, 600), QSize(720, 480), QSize(2400, 1400)};
        for (const QSize &size : sizes) {
            const QString at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
            QTest::addRow("phone, %s", qPrintable(at)) << size << int(PreviewDevice::phone) << false;
            QTest::addRow("tablet, %s", qPrintable(at)) << size << int(PreviewDevice::tablet) << false;
            QTest::addRow("tablet rotated, %s", qPrintable(at)) << size << int(PreviewDevice::tablet) << true;
            QTest::addRow("desktop, %s", qPrintable(at)) << size << int(PreviewDevice::desktop) << false;
        }
    }
    void deviceFitsTheRoomItHas()
    {
        QFETCH(QSize, window);
        QFETCH(int, device);
        QFETCH(bool, rotated);
        Window w(window);
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        QVERIFY(screen);
        // The device and rotation are set through the page's methods, so this case does not depend
        // on the toolbar's buttons.
        screen->setDevice(PreviewDevice(device));
        if (rotated)
            screen->toggleLandscape();
        // The page must have reached the window's size first, or the scale would be checked
        // against a passing layout.
        QVERIFY(QTest::qWaitFor([&] { return screen->isVisible() && screen->size() == window; }));
        QCoreApplication::processEvents();
        DeviceFrame *frame = screen->frame();
        const QSizeF outer = frame->geometry().outer;
        // 64 is the side padding twice, 52 the toolbar and 56 the padding above and below. A
        // window of 1280 x 820 leaves 1216 x 712, where the phone gets 712 / 880, about 0.81.
        const QSizeF room(window.width() - 64, window.height() - 52 - 56);
        const qreal scale = std::min({1.0, room.width() / outer.width(), room.height() / outer.height()});
        QCOMPARE(frame->scale(), scale);
        QCOMPARE(frame->host()->scale(), scale);
        // deviceRect() is in the frame's coordinates and is moved into the page's, to be
        // comparable with the area.
        const QRectF drawn = frame->deviceRect().translated(frame->mapTo(screen, QPoint(0, 0)));
        // Inside the area's padding: 32 at the sides, 28 above and below.
        const QRectF area(32, 52 + 28, room.width(), room.height());
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(drawn.center(), area.center());
        // One scale for both axes keeps the proportions, so the two ratios may differ only by
        // rounding.
        QVERIFY(std::abs(drawn.width() / drawn.height() - outer.width() / outer.height()) < 1e-6);
        // What the host shows of its scene is the whole device.
        const QRectF shown = frame->host()->mapToScene(frame->host()->viewport()->rect()).boundingRect();
        QVERIFY(shown.adjusted(-1, -1, 1, 1).contains(QRectF(QPointF(0, 0), outer)));
    }

    void smallWindowOpensTheFullScreenPage()
    {
        Window w(QSize(400, 760));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        FullScreenPreview *page = w.fullScreen();
        QVERIFY(page);
        QCOMPARE(w.nav->currentRoute()->kind(), RouteKind::FullScreenDialog);
        // The page reaches its width only when laid out, and the close button is placed from the
        // right edge.
        QVERIFY(QTest::qWaitFor([&] { return page->isVisible() && page->width() == 400; }));
        FloatingClose *close = page->closeButton();
        QCOMPARE(close->size(), QSize(36, 36));
        // 12 from the right edge and 8 from the top: 400 - 12 - 36 = 352.
        QCOMPARE(close->geometry().topLeft(), QPoint(400 - 12 - 36, 8));
        QCOMPARE(close->accessibleName(), QStringLiteral("Close preview"));
        // A content without a parent gives null and fails here. In this layout the content sits
        // directly in the app's window at the full 400 x 760, with no device around it.
        QCOMPARE(probe->content->parentWidget() ? probe->content->window() : nullptr, w.root.get());
        QCOMPARE(probe->content->size(), QSize(400, 760));
        click(close);
        QCOMPARE(w.nav->depth(), 1);
        QVERIFY(w.completes());
    }

    // In a compact window the window's buttons sit over the page's top corner: a sample's heading and
    // the floating close button start below their band, as they would below a status bar.
    void compactWindowKeepsClearOfTheWindowButtons_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::newRow("loan sample") << QStringLiteral("loan");
        QTest::newRow("tracker") << QStringLiteral("tracker");
    }
    void compactWindowKeepsClearOfTheWindowButtons()
    {
        QFETCH(QString, sample);
        Window w(QSize(480, 760));
        // Set before the preview opens, so the page is built in a window that already has buttons.
        w.root->setProperty(DesktopChrome::kWindowButtonsProperty, true);
        QPointer<QWidget> app;
        auto done = std::make_shared<bool>(false);
        // This case needs real sample apps in place of the probe, so it runs its own coroutine.
        // The address of the guarded pointer is passed along for the builder to report the widget
        // it made.
        auto task = [](QWidget *shell, QString sample, QPointer<QWidget> *app, std::shared_ptr<bool> done) -> QCoro::Task<void> {
            co_await DevicePreview::open(
                shell,
                [sample, app](QWidget *, std::function<void()>) -> QWidget * {
                    *app = sample == QLatin1String("loan") ? static_cast<QWidget *>(new DebtWiseApp)
                                                           : static_cast<QWidget *>(new EmberTideApp);
                    return *app;
                },
                QStringLiteral("Sample"));
            *done = true;
        }(w.shell, sample, &app, done);
        FullScreenPreview *page = w.fullScreen();
        QVERIFY(page);
        // The guarded pointer is tested first, because it stays null until the builder has run.
        QVERIFY(QTest::qWaitFor([&] { return app && app->isVisible() && page->width() == 480; }));
        QCoreApplication::processEvents();
        // The band reaches the sample as top padding, the same way a status bar would, and the
        // close button keeps its usual 8 below it.
        QCOMPARE(ScreenMetrics::of(app).padding.top(), qreal(DesktopChrome::kWindowButtonsBand));
        QCOMPARE(page->closeButton()->geometry().top(), DesktopChrome::kWindowButtonsBand + 8);
        QWidget *heading = nullptr;
        if (sample == QLatin1String("loan")) {
            // The sample may hold more than one top bar, so only a visible one counts; with
            // several visible, the last found is used.
            for (DwTopBar *bar : app->findChildren<DwTopBar *>())
                if (bar->isVisible())
                    heading = bar;
        } else {
            heading = app->findChild<QWidget *>(QStringLiteral("etHeaderTitle"));
        }
        QVERIFY(heading && heading->isVisible());
        // Both sides are measured from the top of the app's window, where the button band lies.
        QVERIFY2(heading->mapTo(w.root.get(), QPoint(0, 0)).y() >= DesktopChrome::kWindowButtonsBand,
                 qPrintable(QString::number(heading->mapTo(w.root.get(), QPoint(0, 0)).y())));
        // The key starts at the close button, which shows that the page hears Escape from its own
        // controls too.
        page->closeButton()->setFocus();
        QTest::keyClick(page->closeButton(), Qt::Key_Escape);
        QTRY_COMPARE(w.nav->depth(), 1);
        QTRY_VERIFY(*done);
    }

    // Under content that leaves its background open, the full-screen page is the theme's canvas.
    void fullScreenPageIsTheThemesCanvas_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void fullScreenPageIsTheThemesCanvas()
    {
        QFETCH(Brightness, brightness);
        Window w(QSize(400, 760));
        // Attached to the root before opening, so the page finds this theme as soon as it is
        // built.
        Scope<ThemeData>::attach(w.root.get(), LarkTheme::of(brightness));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        FullScreenPreview *page = w.fullScreen();
        QVERIFY(page);
        QVERIFY(QTest::qWaitFor([&] { return page->isVisible() && page->width() == 400; }));
        const QImage shot = page->grab().toImage();
        const QColor canvas = brightness == Brightness::dark ? LarkColors::dark().canvas : LarkColors::light().canvas;
        // The probe's content paints no background and its two buttons are at the top left, so
        // (200, 600) shows the page itself.
        QCOMPARE(shot.pixelColor(200, 600).rgb(), canvas.rgb());
    }

    void everyCloseCompletesOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("window");
        QTest::newRow("escape") << QStringLiteral("escape") << QSize(1280, 820);
        QTest::newRow("close button") << QStringLiteral("button") << QSize(1280, 820);
        QTest::newRow("content's close") << QStringLiteral("content") << QSize(1280, 820);
        QTest::newRow("content's close, full screen") << QStringLiteral("content") << QSize(400, 760);
        QTest::newRow("escape, full screen") << QStringLiteral("escape") << QSize(400, 760);
    }
    // The page is taken as the current route's content, which serves both layouts. The chosen way
    // must bring the depth to 1 at once and complete the opener, and a second close must then do
    // nothing.
    void everyCloseCompletesOnce()
    {
        QFETCH(QString, how);
        QFETCH(QSize, window);
        Window w(window);
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        QWidget *page = w.nav->currentRoute()->content();
        QVERIFY(QTest::qWaitFor([&] { return page->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
        // Makes sure the opener is still waiting, or the later check would pass without any close.
        QVERIFY(!w.finished());
        if (how == QLatin1String("escape")) {
            pressEscape(w, probe->content);
        } else if (how == QLatin1String("button")) {
            // Only the toolbar page has this button, so the row with this way uses the large
            // window.
            click(w.screen()->closeButton());
        } else {
            probe->close();
        }
        QCOMPARE(w.nav->depth(), 1);
        QVERIFY(w.completes());
        // A late second call (a demo's timer, a key during the exit) leaves the shell alone.
        probe->close();
        // A second pop that got through would have reached the shell's own page.
        QCOMPARE(w.nav->depth(), 1);
        QCOMPARE(w.nav->currentRoute()->content(), w.shell.data());
    }

    void contentHearsEscapeFirst()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        // The probe's builder makes no other kind of content, so the cast holds.
        auto *content = static_cast<EscapeEater *>(probe->content.data());
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
        content->eats = true;
        pressEscape(w, content);
        QCOMPARE(content->eaten, 1);
        // The key was used by the content, so the preview stays open. With the flag off, the same
        // key goes unused and closes it.
        QCOMPARE(w.nav->depth(), 2);
        content->eats = false;
        pressEscape(w, content);
        QCOMPARE(w.nav->depth(), 1);
    }

    void backPopsContentPagesFirst()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        QVERIFY(QTest::qWaitFor([&] { return screen->isVisible(); }));
        Navigator *inner = screen->innerNavigator();
        // Pushed from the content's own context, as an app would do it. The returned task is held
        // in a variable until the test ends, although nothing waits for it.
        auto pushing = Navigator::of(probe->content)->push(Route::page([] { return new QWidget; }));
        Q_UNUSED(pushing);
        QCOMPARE(inner->depth(), 2);

        // The mouse's Back button over the device pops the content's page, then closes the preview.
        pressBack(screen->frame()->host()->viewport());
        QCOMPARE(inner->depth(), 1);
        QCOMPARE(w.nav->depth(), 2);
        // The inner stack is back at its first page, which is not popped; the request passes on to
        // the root and takes the preview away.
        pressBack(screen->frame()->host()->viewport());
        QCOMPARE(w.nav->depth(), 1);
        QVERIFY(w.completes());
    }

    void rootBackRequestAsksTheInnerStack()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        Navigator *inner = w.screen()->innerNavigator();
        auto pushing = inner->push(Route::page([] { return new QWidget; }));
        Q_UNUSED(pushing);
        // The request starts at the root here, without a mouse event. It counts as handled
        // although the root's own depth stays at 2, because the inner page was popped instead.
        QVERIFY(w.nav->maybePop());
        QCOMPARE(inner->depth(), 1);
        QCOMPARE(w.nav->depth(), 2);
        QVERIFY(w.nav->maybePop());
        QCOMPARE(w.nav->depth(), 1);
    }

    // The page is first put into a state unlike its defaults: tablet, rotated, dark and with a
    // page pushed. A restart has to drop the content and its pages but keep what was chosen in the
    // toolbar.
    void restartRebuildsOnlyTheContent()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        // The tablet comes first, since the rotate button is only shown for it.
        screen->setDevice(PreviewDevice::tablet);
        click(screen->rotateButton());
        click(screen->brightnessButton());
        auto pushing = screen->innerNavigator()->push(Route::page([] { return new QWidget; }));
        Q_UNUSED(pushing);
        // Guarded pointers to the old content and its navigator, to see later that both were
        // really deleted.
        QPointer<QWidget> before = probe->content;
        QPointer<Navigator> innerBefore = screen->innerNavigator();

        click(screen->restartButton());
        // The rebuild happens within the click, whereas deleting the old content may take a turn
        // of the event loop and is waited for.
        QCOMPARE(probe->builds, 2);
        QVERIFY(probe->content != before);
        QVERIFY(QTest::qWaitFor([&] { return before.isNull() && innerBefore.isNull(); }));
        // The new navigator starts with the content alone; the pushed page went with the old one.
        QCOMPARE(screen->innerNavigator()->depth(), 1);
        QCOMPARE(screen->device(), PreviewDevice::tablet);
        QVERIFY(screen->landscape());
        // The app is light, so one click on the brightness button made the override dark.
        QCOMPARE(screen->brightnessOverride(), std::optional<Brightness>(Brightness::dark));
        QCOMPARE(screen->frame()->geometry().screen, QSizeF(1180, 820));
        QCOMPARE(lark(probe->content), LarkColors::dark());
    }

    // The segments are phone at 0, tablet at 1 and desktop at 2. The test goes from the rotated
    // tablet to the phone and the desktop and back, and expects the rotation to be remembered
    // although the others do not use it.
    void rotateOnlyForTheTabletAndKept()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        QVERIFY(QTest::qWaitFor([&] { return screen->isVisible(); }));
        QVERIFY(!screen->rotateButton()->isVisible());

        // Through the toggle, as the user does it.
        click(screen->deviceToggle()->segmentViews().at(1));
        QCOMPARE(screen->device(), PreviewDevice::tablet);
        QVERIFY(screen->rotateButton()->isVisible());
        QCOMPARE(screen->rotateButton()->tooltip(), QStringLiteral("Rotate"));
        click(screen->rotateButton());
        // The rotated screen of 1180 x 820 plus 22 on each side gives 1224 x 864.
        QCOMPARE(screen->frame()->geometry().outer, QSizeF(1224, 864));
        // The content is told the rotated size as well, so it can lay itself out anew and is not
        // merely turned.
        QCOMPARE(ScreenMetrics::of(probe->content).size, QSizeF(1180, 820));

        click(screen->deviceToggle()->segmentViews().at(0));
        QVERIFY(!screen->rotateButton()->isVisible());
        // The phone stays upright although the rotation is still set.
        QCOMPARE(screen->frame()->geometry().screen, QSizeF(393, 852));
        click(screen->deviceToggle()->segmentViews().at(2));
        QCOMPARE(screen->frame()->geometry().outer, QSizeF(1280, 838));
        click(screen->deviceToggle()->segmentViews().at(1));
        QVERIFY(screen->landscape());
        QCOMPARE(screen->frame()->geometry().screen, QSizeF(1180, 820));
    }

    void brightnessOverridesOnlyThePreview()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        w.open(probe);
        DevicePreviewScreen *screen = w.screen();
        // A copy taken before the clicks, to prove afterwards that the app's theme is the same.
        const ThemeData appTheme = themeOf(w.root.get());
        // The tooltip and glyph name the mode a click leads to, not the current one, so a light
        // preview offers dark.
        QCOMPARE(screen->brightnessButton()->tooltip(), QStringLiteral("Dark mode"));
        QCOMPARE(screen->brightnessButton()->glyph(), QStringLiteral("dark_mode"));
        QCOMPARE(lark(probe->content), LarkColors::light());

        click(screen->brightnessButton());
        QCOMPARE(screen->effectiveBrightness(), Brightness::dark);
        QCOMPARE(screen->brightnessButton()->tooltip(), QStringLiteral("Light mode"));
        QCOMPARE(screen->brightnessButton()->glyph(), QStringLiteral("light_mode"));
        QCOMPARE(lark(probe->content), LarkColors::dark());
        // The toolbar and the app keep the app's theme.
        QCOMPARE(lark(screen->toolbar()), LarkColors::light());
        QVERIFY(themeOf(w.root.get()) == appTheme);

        // The button goes back and forth, so a second click makes the preview light again.
        click(screen->brightnessButton());
        QCOMPARE(lark(probe->content), LarkColors::light());
    }

    void tabStaysInsideThePreviewedContent()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        DevicePreviewScreen *screen = openedWithFocus(w, probe);
        QVERIFY(screen);
        auto buttons = probe->content->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        buttons[0]->setFocus(Qt::TabFocusReason);
        ScaledHost *host = screen->frame()->host();
        // The content and its two buttons are three stops at most, so five steps pass the end of
        // the chain at least once.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(host, Qt::Key_Tab);
            // The content's own record of its focus is read, because for the outer window the host
            // is what holds it. A null here fails the check below.
            QWidget *focused = probe->content->focusWidget();
            QVERIFY(focused == probe->content || probe->content->isAncestorOf(focused));
        }
    }

    // Tab walks the toolbar in its order, the device toggle included and showing its ring, then
    // enters the device at its first control.
    void tabWalksTheToolbarThenTheDevice()
    {
        Window w(QSize(1280, 820));
        auto probe = std::make_shared<Probe>();
        DevicePreviewScreen *screen = openedWithFocus(w, probe);
        QVERIFY(screen);
        LarkSegmentedToggleView *toggle = screen->deviceToggle();
        // The device last held its focus on a holder that takes no Tab (as a page's route does).
        probe->content->setFocus(Qt::OtherFocusReason);
        // Takes the content out of the Tab order while it still remembers its focus, so Tab into
        // the device has to look for the first control that accepts it.
        probe->content->setFocusPolicy(Qt::ClickFocus);
        screen->closeButton()->setFocus(Qt::OtherFocusReason);
        // Taken while the close button has focus, for comparison once the toggle has it.
        const QImage unfocused = toggle->grab().toImage();
        // The rotate button is missing because the preview starts with the phone, where it is
        // hidden and takes no focus.
        const QList<QWidget *> order{toggle, screen->brightnessButton(), screen->restartButton()};
        for (QWidget *next : order) {
            // The key goes to whichever widget has focus now, since that moves on with each step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            // Any difference in pixels will do: it shows that focus is visible without fixing how
            // the ring looks.
            if (next == toggle)
                QVERIFY(toggle->grab().toImage() != unfocused);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An empty list would yield null, so value(0) fails the comparison instead of reading out
        // of range.
        QCOMPARE(probe->content->focusWidget(), probe->content->findChildren<QPushButton *>().value(0));
    }
};

LARK_TEST_MAIN(TestDevicePreview)
#include "tst_device_preview.moc"
