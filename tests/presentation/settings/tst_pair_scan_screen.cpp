// The QR scanner screen on the real decode path: libqrencode codes shown by a still camera to the
// native scanner, decoded and carried over the events channel into the screen, and the pair flow
// against the fake backend's push routes.
#include "support/test_main.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_card.h"
#include "core/design/lark_text.h"
#include "core/design/lark_spinner.h"
#include "core/design/scheme_text.h"
#include "core/design/theme_data.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_rig.h"
#include "plugins/client/qr_scanner_client.h"
#include "plugins/native/qr_scanner_native.h"
#include "presentation/settings/pair_flow.h"
#include "presentation/settings/pair_scan_screen.h"
#include "core/design/desktop_chrome.h"
#include "support/qr_frames.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route_host.h"

#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The end of the card's message, not all of it, so the tests compare it with endsWith.
const QString kHint = QStringLiteral(
    "open your workspace → Paired devices → Add device. This computer will get the workspace's sales alerts while "
    "Larkspan is open.");
const QString kNotOurs = QStringLiteral("That is not a Larkspan workspace QR.");

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A window whose root navigator opens the scanner over a first page; the scanner's native side
// runs on a private messenger with the test's camera.
struct ScanWindow {
    // By default frames come from the test's camera through its factory. With realCamera the
    // native scanner is built without one and uses its own source, which the test for machines
    // without a camera needs.
    explicit ScanWindow(bool realCamera = false)
    {
        if (realCamera)
            native = std::make_unique<plugins::QrScannerNative>(&messenger);
        else
            native = std::make_unique<plugins::QrScannerNative>(&messenger, camera.factory());
        // The size decides the geometry checked later: the shorter side is 400, and 0.7 of it
        // gives a viewfinder of 280, inside the 200..320 limits.
        root.resize(400, 760);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        OverlayHost::install(&root);
        // The task of the first page is not awaited. The builder stores the page in home, from
        // which open() starts the scanner.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        root.show();
        QCoreApplication::processEvents();
    }
    // Runs even when a failed check ends a test early, so a runner set there does not leak into
    // the next test.
    ~ScanWindow() { PairFlow::setRunnerForTests({}); }

    // Opens the scanner; true once it shows and (with the test's camera) the camera runs.
    bool open(bool waitForCamera = true)
    {
        // Everything comes in as a parameter and nothing as a capture. The lambda object is gone
        // at the end of this statement while the coroutine is still suspended, and captures would
        // dangle; parameters are copied into the coroutine frame.
        [](QWidget *from, engine::BinaryMessenger *m, std::shared_ptr<bool> closed) -> QCoro::Task<void> {
            QCoro::Task<QVariant> opening = PairScanScreen::open(from, m);
            // Resumes when the scanner's route has ended, which makes closed the sign that the
            // screen is really finished.
            co_await std::move(opening);
            *closed = true;
        }(home, &messenger, closed);
        // Gives false after the default timeout. The camera and the screen's scanner client must
        // both report running, as the state crosses the messenger between them. Pass false for
        // waitForCamera when the camera fails, or when a workspace code already in view may stop
        // it before this wait sees it run.
        return QTest::qWaitFor([&] {
            return screen() && screen()->isVisible() && (!waitForCamera || (camera.isRunning() && screen()->scanner()->isRunning()));
        });
    }

    PairScanScreen *screen() const
    {
        // Looks through all routes and not just the top one, because the scanner has to be found
        // while a dialog lies over it. Null once the scanner is closed, so message() and
        // messageIsError() may be called only while it is open.
        for (Route *r : nav->routes())
            if (auto *s = qobject_cast<PairScanScreen *>(r->content()))
                return s;
        return nullptr;
    }
    // The dialog on top, settled, when it has that name.
    LarkAlertDialog *dialog(const QString &name) const
    {
        // Looks at the top route alone, so a dialog covered by another route does not count.
        Route *top = nav->currentRoute();
        auto *d = top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
        return d && d->objectName() == name && d->isVisible() ? d : nullptr;
    }
    void press(LarkAlertDialog *d, const char *action) const
    {
        // The dialog is used unchecked, so callers wait for it first. The button is found by its
        // object name.
        QWidget *b = d->findChild<QWidget *>(QLatin1String(action));
        QVERIFY(b);
        click(b);
    }
    void tapBarrier() const
    {
        // The barrier belongs to the route's host, the parent of the dialog. A click at (4, 4)
        // lands near the host's corner, away from the dialog.
        auto *host = qobject_cast<RouteHost *>(nav->currentRoute()->content()->parentWidget());
        QVERIFY(host);
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(4, 4));
    }
    QString message() const { return screen()->messageText()->text(); }
    bool messageIsError() const
    {
        // Compared with the error colour of the screen's own theme, so the check does not depend
        // on a fixed colour value.
        return screen()->messageText()->color() == themeOf(screen()).colorScheme.error;
    }
    int previews(FakeBackend &backend, const QString &token) const
    {
        // Counts the GET requests for this one token, which shows whether a code was looked up
        // more than once.
        return int(backend.requests("GET", FakePushApi::previewPath(token)).size());
    }

    // The order of these members matters. The messenger and the camera come before native, which
    // uses both, and root comes after it, so the widgets are destroyed first, then the native
    // side, then what it relies on.
    engine::BinaryMessenger messenger;
    qrtest::Camera camera;
    std::unique_ptr<plugins::QrScannerNative> native;
    QWidget root;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;
    // Shared with the opening task, which may end only once the window is gone.
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

PushRigOptions pushOn()
{
    // Alerts are already on in the stored prefs, so the tests start from a computer that needs no
    // switching on.
    PushRigOptions o;
    o.prefs = QByteArray(R"({"push_enabled": true})");
    return o;
}

}  // namespace

class TestPairScanScreen : public QObject {
    Q_OBJECT
private slots:
    void scanningShowsTheHintOverTheCamera();
    void workspaceCodesPairAndCloseTheScanner_data();
    void workspaceCodesPairAndCloseTheScanner();
    void otherCodesKeepScanning_data();
    void otherCodesKeepScanning();
    void declineAndBarrierResumeWithTheHint_data();
    void declineAndBarrierResumeWithTheHint();
    void pairingErrorShowsUntilTheNextCode();
    void previewFieldsOfOtherTypesReadAsAbsent();
    void failuresOfOtherKindsNeverLeaveItBusy();
    void codeHeldInViewIsHandledOnce();
    void withoutCameraTheScreenStaysUsable();
    void closeClearsTheWindowButtonsAndEscCloses();
    void cameraErrorsShowTheirText_data();
    void cameraErrorsShowTheirText();
};

void TestPairScanScreen::scanningShowsTheHintOverTheCamera()
{
    ScanWindow w;
    // A frame made without text holds no code to read, so the screen stays in its scanning state.
    w.camera.show(qrtest::frame());
    QVERIFY(w.open());
    PairScanScreen *s = w.screen();
    QCOMPARE(s->titleText()->text(), QStringLiteral("Scan the workspace QR"));
    QVERIFY(w.message().endsWith(kHint));
    QVERIFY(!w.messageIsError());
    QVERIFY(!s->spinner()->isVisible());
    // The camera picture arrives and covers the screen.
    QTRY_VERIFY(!s->cameraView()->frame().isNull());
    // The picture contains the whole screen and has exactly its height. It is scaled to fit the
    // height, and any extra width runs over the sides.
    const QRectF drawn = s->cameraView()->frameRect();
    QVERIFY(drawn.contains(QRectF(s->rect())));
    QCOMPARE(drawn.height(), qreal(s->height()));
    // The viewfinder: 0.7 of the shorter side within 200..320, centred, and not in the way.
    QCOMPARE(s->viewfinder()->square().width(), 280.0);
    QCOMPARE(s->viewfinder()->square().center(), QRectF(s->rect()).center());
    QVERIFY(s->viewfinder()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The card sits 24 from the sides and 32 above the bottom, close and torch at the top.
    const QRect card = s->card()->geometry();
    QCOMPARE(card.left(), 24);
    // QRect::right() is left + width - 1, hence the extra 1: a card over columns 24 to 375 of 400
    // gives 400 - 375 - 1 = 24. The bottom works the same way.
    QCOMPARE(s->width() - card.right() - 1, 24);
    QCOMPARE(s->height() - card.bottom() - 1, 32);
    QVERIFY(s->closeButton()->geometry().top() <= 8 + 1);
}

void TestPairScanScreen::workspaceCodesPairAndCloseTheScanner_data()
{
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("token");
    // The two accepted forms: a bare token, trimmed, and a link whose t parameter starts with
    // pair_.
    QTest::newRow("a token with spaces around it") << "  pair_abc  " << "pair_abc";
    QTest::newRow("a link with t=pair_") << "https://app.example.com/pair?t=pair_link1" << "pair_link1";
}

void TestPairScanScreen::workspaceCodesPairAndCloseTheScanner()
{
    QFETCH(QString, scanned);
    QFETCH(QString, token);
    PushRig rig(pushOn());
    rig.init();
    // The preview is stored under the bare token. The dialog can show "Acme" only if the screen
    // has first reduced the scanned text to that token.
    rig.api->setPreview(token, FakeBackend::Response::json(
                                   200, QJsonObject{{"workspace", QJsonObject{{"name", "Acme"}}}, {"invitedBy", "Ann"}}));
    ScanWindow w;
    // Starts without a code so that open() can see the camera running. A workspace code stops the
    // camera and is therefore shown afterwards.
    w.camera.show(qrtest::frame());
    QVERIFY(w.open());
    w.camera.show(qrtest::frame(scanned));

    QTRY_VERIFY(w.dialog("pairConfirm"));
    // Busy under the dialog: the camera stopped, "Checking the code…" with the spinner.
    QVERIFY(w.screen()->isBusy());
    QVERIFY(!w.camera.isRunning());
    QCOMPARE(w.screen()->titleText()->text(), QStringLiteral("Checking the code…"));
    // isVisibleTo asks about the spinner relative to the screen, so the answer does not depend on
    // the state of the windows around it.
    QVERIFY(w.screen()->spinner()->isVisibleTo(w.screen()));
    LarkAlertDialog *confirm = w.dialog("pairConfirm");
    QCOMPARE(confirm->titleView()->text(), QStringLiteral("Add this computer to \"Acme\"?"));
    QVERIFY(confirm->findChild<SchemeText *>("pairConfirmBody")->text().contains("(QR created by Ann)"));
    w.press(confirm, "confirm");

    QTRY_VERIFY(w.dialog("pairDone"));
    // One confirmation sends exactly one pairing, carrying the token and not the scanned text.
    QCOMPARE(rig.api->pairBodies().size(), 1);
    QCOMPARE(rig.api->pairBodies().first().value("pairToken").toString(), token);
    LarkAlertDialog *done = w.dialog("pairDone");
    QCOMPARE(done->findChild<SchemeText *>("pairDoneBody")->text(),
             QStringLiteral("This computer (DEV-2) now gets every sales alert of \"Acme\" while Larkspan is open."));
    w.press(done, "done");
    // Nothing here clicks the close button: a finished pairing closes the scanner by itself.
    QTRY_VERIFY(*w.closed);
    QTRY_COMPARE(w.nav->depth(), 1);
    QVERIFY(!w.camera.isRunning());
}

void TestPairScanScreen::otherCodesKeepScanning_data()
{
    QTest::addColumn<QString>("scanned");
    QTest::newRow("a link whose t is something else") << "https://app.example.com/pair?t=other";
    QTest::newRow("any other code") << "WIFI:S:home;T:WPA;P:secret;;";
}

void TestPairScanScreen::otherCodesKeepScanning()
{
    QFETCH(QString, scanned);
    PushRig rig(pushOn());
    rig.init();
    ScanWindow w;
    // The foreign code may be in view from the start, because it does not stop the camera and
    // open() can still see it run.
    w.camera.show(qrtest::frame(scanned));
    QVERIFY(w.open());
    QTRY_COMPARE(w.message(), kNotOurs);
    QVERIFY(w.messageIsError());
    QVERIFY(!w.screen()->isBusy());
    QVERIFY(w.camera.isRunning());
    // One start means that the camera ran on through the foreign code and was not stopped and
    // started again.
    QCOMPARE(w.camera.starts(), 1);
    QVERIFY(rig.backend.requests().isEmpty() || rig.api->pairings().isEmpty());
    // Depth 2 is the first page and the scanner, so no dialog was opened.
    QCOMPARE(w.nav->depth(), 2);
}

void TestPairScanScreen::declineAndBarrierResumeWithTheHint_data()
{
    QTest::addColumn<bool>("barrier");
    QTest::newRow("Cancel") << false;
    QTest::newRow("barrier") << true;
}

void TestPairScanScreen::declineAndBarrierResumeWithTheHint()
{
    QFETCH(bool, barrier);
    PushRig rig(pushOn());
    rig.init();
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    ScanWindow w;
    // An earlier error first: it must not come back after the decline.
    w.camera.show(qrtest::frame("hello"));
    // "hello" leaves the camera running, so this wait and the change to the next code work on the
    // same camera start.
    QVERIFY(w.open());
    QTRY_COMPARE(w.message(), kNotOurs);
    w.camera.show(qrtest::frame("pair_abc"));
    QTRY_VERIFY(w.dialog("pairConfirm"));
    // A preview without a workspace confirms "Workspace", without an inviter the plain body.
    QCOMPARE(w.dialog("pairConfirm")->titleView()->text(), QStringLiteral("Add this computer to \"Workspace\"?"));
    QVERIFY(!w.dialog("pairConfirm")->findChild<SchemeText *>("pairConfirmBody")->text().contains("QR created by"));
    // Takes the code out of view before the dialog closes. The camera starts again after that, and
    // with pair_abc still in front of it the test could run into a second confirmation.
    w.camera.show(qrtest::frame());
    if (barrier)
        w.tapBarrier();
    else
        w.press(w.dialog("pairConfirm"), "decline");
    // Both ways out must end the busy state, the button and the click on the barrier.
    QTRY_VERIFY(!w.screen()->isBusy());
    QVERIFY(w.message().endsWith(kHint));
    QVERIFY(!w.messageIsError());
    QTRY_VERIFY(w.camera.isRunning());
    // One start on opening and one after the dialog. The foreign code before it added none.
    QCOMPARE(w.camera.starts(), 2);
    QVERIFY(rig.api->pairings().isEmpty());
    QCOMPARE(w.nav->depth(), 2);
}

void TestPairScanScreen::pairingErrorShowsUntilTheNextCode()
{
    PushRig rig(pushOn());
    rig.init();
    ScanWindow w;
    w.camera.show(qrtest::frame());
    QVERIFY(w.open());
    // No preview for this token: the backend answers 404 {"error": "not found"}.
    w.camera.show(qrtest::frame("pair_gone"));
    // The backend's own error text is shown on the card, not a general one.
    QTRY_COMPARE(w.message(), QStringLiteral("not found"));
    QVERIFY(w.messageIsError());
    QVERIFY(!w.screen()->isBusy());
    // Polled, because the restart travels over the messenger and may come after the message has
    // changed.
    QTRY_VERIFY(w.camera.isRunning());
    QCOMPARE(w.screen()->titleText()->text(), QStringLiteral("Scan the workspace QR"));

    // The next code that is no workspace code replaces the message...
    w.camera.show(qrtest::frame("hello"));
    QTRY_COMPARE(w.message(), kNotOurs);
    // ...and the next workspace code clears it.
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    w.camera.show(qrtest::frame("pair_abc"));
    QTRY_VERIFY(w.dialog("pairConfirm"));
    // The old error is gone as soon as the new code is taken up, while its dialog is still open.
    QVERIFY(!w.screen()->error());
    QVERIFY(w.message() != kNotOurs);
}

void TestPairScanScreen::previewFieldsOfOtherTypesReadAsAbsent()
{
    PushRig rig(pushOn());
    rig.init();
    // Valid JSON with the wrong types, a string for the workspace and an array for the inviter.
    // Both must read as missing and not break the flow.
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(
                                        200, QJsonObject{{"workspace", "Acme"}, {"invitedBy", QJsonArray{"Ann"}}}));
    ScanWindow w;
    w.camera.show(qrtest::frame("pair_abc"));
    QVERIFY(w.open(false));
    QTRY_VERIFY(w.dialog("pairConfirm"));
    QCOMPARE(w.dialog("pairConfirm")->titleView()->text(), QStringLiteral("Add this computer to \"Workspace\"?"));
    QVERIFY(!w.dialog("pairConfirm")->findChild<SchemeText *>("pairConfirmBody")->text().contains("QR created by"));
}

void TestPairScanScreen::failuresOfOtherKindsNeverLeaveItBusy()
{
    PushRig rig(pushOn());
    rig.init();
    ScanWindow w;
    // Throws inside the coroutine, so the failure reaches the screen through the awaited flow. The
    // co_return is there to make the lambda a coroutine.
    PairFlow::setRunnerForTests([](QWidget *, QString) -> QCoro::Task<bool> {
        throw std::runtime_error("workspace is not an object");
        co_return false;
    });
    w.camera.show(qrtest::frame());
    QVERIFY(w.open());
    w.camera.show(qrtest::frame("pair_abc"));
    QTRY_COMPARE(w.message(), QStringLiteral("Pairing did not finish. Try again."));
    QVERIFY(w.messageIsError());
    // A screen left busy would keep its camera off and could not scan again, so the end of busy
    // and the restart below are both checked.
    QVERIFY(!w.screen()->isBusy());
    QTRY_VERIFY(w.camera.isRunning());
}

void TestPairScanScreen::codeHeldInViewIsHandledOnce()
{
    PushRig rig(pushOn());
    rig.init();
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    ScanWindow w;
    w.camera.show(qrtest::frame("pair_abc"));
    // The workspace code is in view from the first frame and may have stopped the camera before a
    // wait could see it running.
    QVERIFY(w.open(false));
    QTRY_VERIFY(w.dialog("pairConfirm"));
    // The code stays in view while the dialog is open: the camera is off and nothing else is asked.
    QTest::qWait(10 * plugins::StillFrameSource::kFrameIntervalMs);
    // Ten frame intervals have passed with the code in view. Handling it again on a later frame
    // would show up here as a second preview request.
    QCOMPARE(w.previews(rig.backend, "pair_abc"), 1);
    QCOMPARE(w.camera.starts(), 1);
    QVERIFY(!w.camera.isRunning());
}

void TestPairScanScreen::withoutCameraTheScreenStaysUsable()
{
    // Needs a machine without a camera, since the native scanner looks for a real one here.
    if (plugins::CameraFrameSource::hasCamera())
        QSKIP("This machine has a camera");
    ScanWindow w(true);
    QVERIFY(w.open(false));
    PairScanScreen *s = w.screen();
    QTRY_COMPARE(s->cameraView()->errorText(), QStringLiteral("This computer has no camera."));
    // errorText() above is the view's state; this finds the label that shows it and makes sure it
    // is on screen.
    auto *text = s->cameraView()->findChild<SchemeText *>("pairCameraError");
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->color(), QColor(Qt::white));
    // The card points to the pairing link instead of a code to scan.
    QTRY_VERIFY(w.message().endsWith(
        QStringLiteral("choose Add device and open its pairing link on this computer.")));
    // No torch without a camera; close closes.
    QVERIFY(!s->torchButton()->isVisible());
    // The pointer s is not used after this click, because closing takes the screen away.
    click(s->closeButton());
    QTRY_VERIFY(*w.closed);
    QTRY_COMPARE(w.nav->depth(), 1);
}

// In a compact window the scanner covers the window's own buttons: its close button moves past them,
// and Esc closes the scanner too.
void TestPairScanScreen::closeClearsTheWindowButtonsAndEscCloses()
{
    ScanWindow w;
    // Set before the scanner opens, so the screen finds the property when it is built.
    w.root.setProperty(DesktopChrome::kWindowButtonsProperty, true);
    QVERIFY(w.open());
    PairScanScreen *s = w.screen();
    // Mapped to root, because the inset is measured from the window's edge and not from the
    // button's parent.
    const QRect close(s->closeButton()->mapTo(&w.root, QPoint()), s->closeButton()->size());
    QVERIFY2(close.left() >= DesktopChrome::kWindowButtonsInset, qPrintable(QString::number(close.left())));
    // The torch at the other end keeps its place.
    QCOMPARE(s->torchButton()->mapTo(&w.root, QPoint()).x() + s->torchButton()->width(), w.root.width() - 16);

    s->closeButton()->setFocus(Qt::TabFocusReason);
    // The key goes to the focused button and not to the screen, so Esc must also work from a child
    // that holds the focus.
    QTest::keyClick(s->closeButton(), Qt::Key_Escape);
    QTRY_VERIFY(*w.closed);
    QTRY_COMPARE(w.nav->depth(), 1);
}

void TestPairScanScreen::cameraErrorsShowTheirText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << "permissionDenied"
                             << "Camera access is off. Allow it for Larkspan in the system Settings, then try again.";
    // A code without a text of its own is shown in brackets inside the general sentence.
    QTest::newRow("other") << "genericError" << "Could not start the camera (genericError).";
    QTest::newRow("none") << "unsupported" << "This computer has no camera.";
}

void TestPairScanScreen::cameraErrorsShowTheirText()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    ScanWindow w;
    // Set before opening, so that the first start already fails.
    w.camera.setFailure(code);
    // The camera does not get to run here, and waiting for it would time out.
    QVERIFY(w.open(false));
    QTRY_COMPARE(w.screen()->cameraView()->errorText(), text);
    QVERIFY(!w.screen()->isBusy());
    // Without a camera the way left is the pairing link.
    QVERIFY2(w.message().endsWith(QStringLiteral(" choose Add device and open its pairing link on this computer.")),
             qPrintable(w.message()));
    // As with a missing camera, a failed start leaves nothing for the torch to light, so its
    // button is hidden for each of the three codes.
    QVERIFY(!w.screen()->torchButton()->isVisible());
}

LARK_TEST_MAIN(TestPairScanScreen)
#include "tst_pair_scan_screen.moc"
