/*
 * Checks that calls on a MethodChannel come back as success, error or not implemented, and that
 * the BinaryMessenger beneath delivers messages in later turns of the event loop. Each test builds
 * its own messenger, so no handler carries over to the next. Channel calls are awaited with
 * QCoro::waitFor, which runs an event loop until the task ends; the raw messenger test watches
 * flags set by callbacks instead.
 */
#include "support/test_main.h"
#include "engine/binary_messenger.h"
#include "engine/method_channel.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

using engine::BinaryMessenger;
using engine::MethodCall;
using engine::MethodChannel;
using engine::MethodResult;
using Kind = engine::MethodResult::Kind;

class TestMethodChannel : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data();
    void outcomes();
    void unknownChannelIsNotImplemented();
    void replacedHandlerAnswers();
    void deliveryIsNeverReentrant();
};

void TestMethodChannel::outcomes_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("code");
    // The value column is both the argument sent and the result expected, because "echo" returns
    // its arguments. The other rows send a null value and expect a null one back.
    QTest::newRow("success") << "echo" << int(Kind::Success) << QVariant(QVariantMap{{"n", 3}}) << QString();
    QTest::newRow("error") << "fail" << int(Kind::Error) << QVariant() << "E_FAIL";
    QTest::newRow("not implemented") << "nope" << int(Kind::NotImplemented) << QVariant() << QString();
}

void TestMethodChannel::outcomes()
{
    QFETCH(QString, method);
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, code);

    BinaryMessenger messenger;
    MethodChannel channel(&messenger, "test/outcomes");
    channel.setSyncMethodCallHandler([](const MethodCall &call) {
        if (call.method == "echo")
            return MethodResult::success(call.arguments);
        if (call.method == "fail")
            return MethodResult::error("E_FAIL", "it failed", QVariantList{1});
        return MethodResult::notImplemented();
    });
    const MethodResult result = QCoro::waitFor(channel.invokeMethod(method, value));
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.value, value);
    QCOMPARE(result.errorCode, code);
    if (result.kind == Kind::Error) {
        QCOMPARE(result.errorMessage, QString("it failed"));
        QCOMPARE(result.errorDetails, QVariant(QVariantList{1}));
    }
}

void TestMethodChannel::unknownChannelIsNotImplemented()
{
    BinaryMessenger messenger;
    MethodChannel listening(&messenger, "test/a");
    listening.setSyncMethodCallHandler([](const MethodCall &) { return MethodResult::success(1); });
    // Shares the messenger with the listening channel, so only the channel name keeps the two
    // apart.
    MethodChannel other(&messenger, "test/b");
    QCOMPARE(QCoro::waitFor(other.invokeMethod("get")).kind, Kind::NotImplemented);

    // A cleared handler must leave the channel as if none had ever been set, not with a call that
    // waits for an answer.
    listening.clearMethodCallHandler();
    QCOMPARE(QCoro::waitFor(listening.invokeMethod("get")).kind, Kind::NotImplemented);
}

void TestMethodChannel::replacedHandlerAnswers()
{
    BinaryMessenger messenger;
    MethodChannel channel(&messenger, "test/replace");
    channel.setSyncMethodCallHandler([](const MethodCall &) { return MethodResult::success("old"); });
    channel.setSyncMethodCallHandler([](const MethodCall &) { return MethodResult::success("new"); });
    QCOMPARE(QCoro::waitFor(channel.invokeMethod("which")).value, QVariant("new"));

    // An asynchronous handler may answer in a later turn.
    channel.setMethodCallHandler([](const MethodCall &, MethodChannel::ResultSink sink) {
        // The sink is captured by value, because the handler has long returned when the timer
        // fires; a reference to its parameter would dangle.
        QTimer::singleShot(10, [sink] { sink(MethodResult::success("later")); });
    });
    QCOMPARE(QCoro::waitFor(channel.invokeMethod("which")).value, QVariant("later"));
}

void TestMethodChannel::deliveryIsNeverReentrant()
{
    BinaryMessenger messenger;
    bool handled = false;
    messenger.setMessageHandler("test/raw", [&](const QByteArray &, BinaryMessenger::Reply reply) {
        handled = true;
        reply(QByteArray());
    });
    bool replied = false;
    messenger.send("test/raw", "x", [&](std::optional<QByteArray>) { replied = true; });
    // No event loop has run since send, so a handler called from inside send would already have
    // set the flag.
    QVERIFY(!handled);
    // QTRY_VERIFY runs the event loop until the condition holds or its time-out passes, which
    // gives the queued message its turn.
    QTRY_VERIFY(handled);
    // The reply, too, arrives in its own turn.
    QTRY_VERIFY(replied);
}

LARK_TEST_GUILESS_MAIN(TestMethodChannel)
#include "tst_method_channel.moc"
