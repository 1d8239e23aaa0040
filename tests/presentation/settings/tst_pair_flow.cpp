// The pair flow end to end: preview, the confirmation on the root navigator, then the pairing.
#include "support/test_main.h"

#include "data/services/pairing_exception.h"
#include "data/services/push_rig.h"
#include "presentation/settings/pair_flow.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What a finished run gave: true or false, or the text of its PairingException.
struct Outcome {
    bool done = false;
    QString value;
};

QCoro::Task<> runFlow(QWidget *context, QString token, Outcome *out)
{
    try {
        QCoro::Task<bool> running = PairFlow::run(context, token);
        const bool paired = co_await std::move(running);
        out->value = paired ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const PairingException &e) {
        out->value = e.message();
    }
    out->done = true;
}

struct FlowWindow {
    FlowWindow()
    {
        root.resize(480, 640);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        auto pushing = nav->push(Route::page([this] {
            context = new QWidget;
            return context;
        }));
        Q_UNUSED(pushing);
        root.show();
        QCoreApplication::processEvents();
    }

    QWidget *dialog() const { return root.findChild<QWidget *>(QStringLiteral("pairConfirm")); }
    QString dialogText(const char *name) const
    {
        auto *label = dialog() ? dialog()->findChild<QLabel *>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QString();
    }
    void press(const char *button) const
    {
        auto *b = dialog()->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QWidget root;
    Navigator *nav = nullptr;
    QWidget *context = nullptr;
};

}  // namespace

class TestPairFlow : public QObject {
    Q_OBJECT
private slots:
    void init() { PairFlow::setRunnerForTests({}); }
    void confirmedInvitationPairs();
    void declinedInvitationDoesNotPair();
    void failuresPassToTheCaller();
};

void TestPairFlow::confirmedInvitationPairs()
{
    PushRig rig({QByteArray(R"({"push_enabled": true})")});
    rig.init();
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(
                                        200, QJsonObject{{"workspace", QJsonObject{{"name", "Acme <b>Inc</b>"}}},
                                                         {"invitedBy", "Ann"}}));
    FlowWindow window;
    Outcome outcome;
    runFlow(window.context, "pair_abc", &outcome);
    QTRY_VERIFY(window.dialog());
    QCOMPARE(window.dialogText("pairConfirmTitle"), QStringLiteral("Add this phone to \"Acme <b>Inc</b>\"?"));
    QCOMPARE(window.dialog()->findChild<QLabel *>("pairConfirmTitle")->textFormat(), Qt::PlainText);
    QVERIFY(window.dialogText("pairConfirmBody").contains("(QR created by Ann)"));
    QVERIFY(rig.api->pairings().isEmpty());

    window.press("confirm");
    QTRY_VERIFY(outcome.done);
    QCOMPARE(outcome.value, QStringLiteral("true"));
    QCOMPARE(rig.api->pairBodies().size(), 1);
    QCOMPARE(rig.api->pairBodies().first().value("pairToken").toString(), QStringLiteral("pair_abc"));
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("DEV-2"));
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
    QCOMPARE(window.dialogText("pairConfirmTitle"), QStringLiteral("Add this phone to \"Workspace\"?"));
    QVERIFY(!window.dialogText("pairConfirmBody").contains("QR created by"));
    window.press("decline");
    QTRY_VERIFY(outcome.done);
    QCOMPARE(outcome.value, QStringLiteral("false"));
    QVERIFY(rig.api->pairings().isEmpty());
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
    QCOMPARE(unknown.value, QStringLiteral("not found"));
    QVERIFY(!window.dialog());

    // The pairing fails after the confirmation.
    rig.api->setPreview("pair_abc", FakeBackend::Response::json(200, QJsonObject{}));
    rig.api->setPairAnswer(FakeBackend::Response::json(410, QJsonObject{{"error", "This invitation was used"}}));
    Outcome used;
    runFlow(window.context, "pair_abc", &used);
    QTRY_VERIFY(window.dialog());
    window.press("confirm");
    QTRY_VERIFY(used.done);
    QCOMPARE(used.value, QStringLiteral("This invitation was used"));
}

LARK_TEST_MAIN(TestPairFlow)
#include "tst_pair_flow.moc"
