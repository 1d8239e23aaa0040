// The pair flow end to end: preview, the confirmation on the root navigator, the pairing and the
// success dialog.
#include "support/test_main.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_text.h"
#include "core/design/scheme_text.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_rig.h"
#include "presentation/settings/pair_flow.h"
#include "toolkit/navigator.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

// What a finished run gave: true or false, or the text of its PairingException.
struct Outcome {
    bool done = false;
    QString value;
};

// Callers drop the returned task. The coroutine runs up to its first suspension and goes on from
// the event loop, so a test has to wait for out->done before it returns: context and out are raw
// pointers into its stack. The token is taken by value and therefore lives in the coroutine frame.
QCoro::Task<> runFlow(QWidget *context, QString token, Outcome *out)
{
    // The call and the await are both inside the try, so an exception thrown straight from run and
    // one rethrown by co_await reach the same handler. A different exception type would leave done
    // false, and the waiting test would time out.
    try {
        QCoro::Task<bool> running = PairFlow::run(context, token);
        const bool paired = co_await std::move(running);
        out->value = paired ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const PairingException &e) {
        out->value = e.message();
    }
    // Set last, after either branch has filled value, so a test that sees done can read the
    // result.
    out->done = true;
}

// The navigator starts with one plain page at depth 1, and the dialogs of the flow come as routes
// above it. The navigator is a child of root, so root deletes it.
struct FlowWindow {
    FlowWindow()
    {
        root.resize(480, 640);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        // The page builder keeps its widget in context, which is the widget the tests hand to the
        // flow. The push task is not awaited here.
        auto pushing = nav->push(Route::page([this] {
            context = new QWidget;
            return context;
        }));
        Q_UNUSED(pushing);
        root.show();
        QCoreApplication::processEvents();
    }

    // The settled dialog on top, when it has that name.
    LarkAlertDialog *dialog(const QString &name = QStringLiteral("pairConfirm")) const
    {
        // No route, a page that is not a dialog, another name or a dialog not yet visible all give
        // null, so callers can poll this with QTRY_VERIFY.
        Route *top = nav->currentRoute();
        auto *d = top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
        return d && d->objectName() == name && d->isVisible() ? d : nullptr;
    }
    QString bodyText(const QString &dialogName, const char *name) const
    {
        // A missing dialog or label reads as an empty string, not a crash. A check that some text
        // is absent therefore means something only after the dialog is known to be up.
        auto *body = dialog(dialogName) ? dialog(dialogName)->findChild<SchemeText *>(QLatin1String(name)) : nullptr;
        return body ? body->text() : QString();
    }
    void press(const char *button, const QString &dialogName = QStringLiteral("pairConfirm")) const
    {
        // The dialog is used without a null check: wait for it with QTRY_VERIFY before pressing.
        // QVERIFY in a helper marks the test as failed but returns from the helper alone, so the
        // test body goes on.
        auto *b = dialog(dialogName)->findChild<QWidget *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    QWidget root;
    Navigator *nav = nullptr;
    QWidget *context = nullptr;
};

}  // namespace

class TestPairFlow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and data row, so a runner set by one test does
    // not reach the next.
    void init() { PairFlow::setRunnerForTests({}); }
    void confirmedInvitationPairs();
    void declinedInvitationDoesNotPair();
    void signedOutIsOfferedSignInBeforeAnything();
    void failuresPassToTheCaller();
    void failuresOfOtherKindsReadAsPairingFailed();
    void previewFields_data();
    void previewFields();
};

void TestPairFlow::confirmedInvitationPairs()
{
    // The rig is declared before the window, so the window and its dialogs are destroyed while the
    // rig still exists.
    PushRig rig({QByteArray(R"({"push_enabled": true})")});
    rig.init();
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(
                                        200, QJsonObject{{"workspace", QJsonObject{{"name", "Acme <b>Inc</b>"}}},
                                                         {"invitedBy", "Ann"}}));
    FlowWindow window;
    Outcome outcome;
    runFlow(window.context, "pair_abc", &outcome);
    QTRY_VERIFY(window.dialog());
    // Outside text as plain text: the markup shows as typed.
    QCOMPARE(window.dialog()->titleView()->text(), QStringLiteral("Add this computer to \"Acme <b>Inc</b>\"?"));
    QVERIFY(window.bodyText("pairConfirm", "pairConfirmBody").contains("(QR created by Ann)"));
    // The preview alone must not pair: no pairing may be sent while the question is open.
    QVERIFY(rig.api->pairings().isEmpty());

    window.press("confirm");
    QTRY_VERIFY(window.dialog("pairDone"));
    // The pairing is through, but the flow stays suspended on the success dialog. Its result comes
    // after "done" is pressed.
    QVERIFY(!outcome.done);
    QCOMPARE(window.bodyText("pairDone", "pairDoneBody"),
             QStringLiteral("This computer (DEV-2) now gets every sales alert of \"Acme <b>Inc</b>\" while Larkspan is open."));
    window.press("done", "pairDone");
    QTRY_VERIFY(outcome.done);
    QCOMPARE(outcome.value, QStringLiteral("true"));
    QCOMPARE(rig.api->pairBodies().size(), 1);
    QCOMPARE(rig.api->pairBodies().first().value("pairToken").toString(), QStringLiteral("pair_abc"));
    // The code the service keeps is the one the success dialog has just shown.
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("DEV-2"));
    // Polled, since the dialog's route may leave the navigator after the flow has returned. Depth
    // 1 is the first page alone.
    QTRY_COMPARE(window.nav->depth(), 1);
}

void TestPairFlow::declinedInvitationDoesNotPair()
{
    PushRig rig({QByteArray(R"({"push_enabled": true})")});
    rig.init();
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    FlowWindow window;
    Outcome outcome;
    runFlow(window.context, "pair_abc", &outcome);
    QTRY_VERIFY(window.dialog());
    // A preview without a workspace name confirms "Workspace"; without an inviter, the plain body.
    QCOMPARE(window.dialog()->titleView()->text(), QStringLiteral("Add this computer to \"Workspace\"?"));
    QVERIFY(!window.bodyText("pairConfirm", "pairConfirmBody").contains("QR created by"));
    window.press("decline");
    QTRY_VERIFY(outcome.done);
    QCOMPARE(outcome.value, QStringLiteral("false"));
    QVERIFY(rig.api->pairings().isEmpty());
}

void TestPairFlow::signedOutIsOfferedSignInBeforeAnything()
{
    // Signed out, a pair link neither previews, asks to add this computer nor turns alerts on: it
    // says that pairing needs an account and offers sign-in.
    PushRig rig({QByteArray(), true, false, std::nullopt});
    rig.init();
    // A preview is ready for this token, so a flow that skipped the account check would get an
    // answer and go on to the confirmation.
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    // Drops whatever the rig's start has sent, so the empty request log below speaks for the flow
    // alone.
    rig.backend.clearRequests();
    FlowWindow window;
    Outcome outcome;
    runFlow(window.context, "pair_abc", &outcome);
    QTRY_VERIFY(window.dialog("pairSignInFirst"));
    QCOMPARE(window.bodyText("pairSignInFirst", "pairSignInFirstBody"), PushNotificationService::kSignInFirst);
    QVERIFY(window.dialog("pairSignInFirst")->findChild<QWidget *>("signIn"));
    QVERIFY(rig.backend.requests().isEmpty());
    window.press("decline", "pairSignInFirst");
    QTRY_VERIFY(outcome.done);
    QCOMPARE(outcome.value, QStringLiteral("false"));
    // Checked a second time because declining must not send anything either; the first check
    // covered the time before the choice.
    QVERIFY(rig.backend.requests().isEmpty());
    QVERIFY(!rig.prefs.onDisk().contains("push_enabled"));
}

void TestPairFlow::failuresPassToTheCaller()
{
    PushRig rig({QByteArray(R"({"push_enabled": true})")});
    rig.init();
    FlowWindow window;

    // The preview fails: no confirmation is asked.
    Outcome unknown;
    runFlow(window.context, "pair_unknown", &unknown);
    QTRY_VERIFY(unknown.done);
    // The text comes from the backend's answer for a token that has no preview set.
    QCOMPARE(unknown.value, QStringLiteral("not found"));
    QVERIFY(!window.dialog());

    // The pairing fails after the confirmation.
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    rig.api->setPairAnswer(FakeBackend::Response::json(410, QJsonObject{{"error", "This invitation was used"}}));
    // A fresh Outcome is needed: the first one already has done set, and waiting on it would
    // succeed at once.
    Outcome used;
    runFlow(window.context, "pair_abc", &used);
    QTRY_VERIFY(window.dialog());
    window.press("confirm");
    QTRY_VERIFY(used.done);
    // The "error" field of the 410 answer arrives unchanged as the message of the exception.
    QCOMPARE(used.value, QStringLiteral("This invitation was used"));
    QVERIFY(!window.dialog("pairDone"));
}

void TestPairFlow::failuresOfOtherKindsReadAsPairingFailed()
{
    // A failure that is no PairingException (here from the flow itself): the caller gets one with the
    // general text, which the scanner and the shell's pair-link route show.
    FlowWindow window;
    // The unreachable co_return makes this lambda a coroutine. The exception is then stored in the
    // task and comes out at the co_await, as from a flow that fails midway.
    PairFlow::setRunnerForTests([](QWidget *, QString) -> QCoro::Task<bool> {
        throw std::runtime_error("device is not an object");
        co_return true;
    });
    Outcome outcome;
    // No rig is set up, because the runner stands in for the steps that would need a backend.
    runFlow(window.context, "pair_abc", &outcome);
    QTRY_VERIFY(outcome.done);
    // The text of the runtime_error is replaced and does not reach the caller.
    QCOMPARE(outcome.value, QStringLiteral("Pairing did not finish. Try again."));

    // A PairingException passes unchanged.
    PairFlow::setRunnerForTests([](QWidget *, QString) -> QCoro::Task<bool> {
        throw PairingException(QStringLiteral("Allow notifications for Larkspan first, then scan again."));
        co_return true;
    });
    Outcome refused;
    runFlow(window.context, "pair_abc", &refused);
    QTRY_VERIFY(refused.done);
    QCOMPARE(refused.value, QStringLiteral("Allow notifications for Larkspan first, then scan again."));
}

void TestPairFlow::previewFields_data()
{
    QTest::addColumn<QJsonObject>("preview");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("inviter");
    QTest::newRow("name and inviter") << QJsonObject{{"workspace", QJsonObject{{"name", "Acme"}}}, {"invitedBy", "Ann"}}
                                      << "Acme" << "Ann";
    // A number is turned into text, 42 to "42", where the object in the last row counts as no
    // inviter at all.
    QTest::newRow("a number as name") << QJsonObject{{"workspace", QJsonObject{{"name", 42}}}} << "42" << "";
    QTest::newRow("no name") << QJsonObject{{"workspace", QJsonObject{}}} << "Workspace" << "";
    QTest::newRow("blank name") << QJsonObject{{"workspace", QJsonObject{{"name", "  "}}}} << "Workspace" << "";
    QTest::newRow("workspace not an object") << QJsonObject{{"workspace", "Acme"}} << "Workspace" << "";
    QTest::newRow("inviter not text") << QJsonObject{{"invitedBy", QJsonObject{{"name", "Ann"}}}} << "Workspace" << "";
}

void TestPairFlow::previewFields()
{
    QFETCH(QJsonObject, preview);
    QFETCH(QString, workspace);
    QFETCH(QString, inviter);
    // The second argument is the fallback, returned for a missing or blank name and for a
    // workspace that is no object.
    QCOMPARE(PairFlow::workspaceName(preview, "Workspace"), workspace);
    // QString compares null and empty as equal, so the "" rows accept either from inviter.
    QCOMPARE(PairFlow::inviter(preview), inviter);
}

LARK_TEST_MAIN(TestPairFlow)
#include "tst_pair_flow.moc"
