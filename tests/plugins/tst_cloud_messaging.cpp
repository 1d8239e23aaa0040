// Cloud messaging without a push provider: permission, a stable token, topics, and local delivery.
#include "support/test_main.h"
#include "plugins/client/cloud_messaging_client.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/native/cloud_messaging_native.h"

#include "await_sync.h"

#include <QDir>
#include <QtTest>
#include <qcoro/qcorotask.h>

using plugins::CloudMessagingClient;
using plugins::CloudMessagingNative;
using plugins::RemoteMessage;
using Status = CloudMessagingClient::AuthorizationStatus;
using Delivery = CloudMessagingNative::Delivery;

namespace {

// Runs the messaging client and its native side as a pair over one BinaryMessenger, with the
// native state in a file in a temporary folder. The payload built here goes in through deliver and
// comes out as a signal, as the initial message or as a handler call, depending on the delivery
// kind and on whether the app listens yet. Client calls return tasks that awaitSync runs to their
// result, while signals are awaited with spies. Since init gives each test a new folder, state
// carries over only where a test builds a second native on the same path.
QVariantMap sale(const QString &id)
{
    // The time is in milliseconds since the epoch and does not fit 32 bits, hence the qlonglong.
    // The foreground test reads the same number back from sentTime.
    return {{"messageId", id},
            {"sentTime", qlonglong(1765000000000LL)},
            {"notification", QVariantMap{{"title", "New sale"}, {"body", "$9.99"}}},
            {"data", QVariantMap{{"kind", "owner_alert"}, {"eventId", "ev_1"}}}};
}

}  // namespace

// Qt Test calls init before each of the other slots, so no test depends on the state file of an
// earlier one.
class TestCloudMessaging : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tokenNeedsPermissionAndStaysAcrossRuns();
    void refreshAndDeleteGiveNewTokens();
    void topicsAreRecordedAndChecked();
    void foregroundMessagesWaitUntilTheAppListens();
    void openedBeforeListeningBecomesTheInitialMessageOnce();
    void backgroundMessagesReachTheHandler();
    void aDamagedStateIsKeptAsideAndAFailingSaveToldOnce();

private:
    // Held by pointer so that init can replace it; the assignment deletes the previous folder
    // together with its state file. The path helper below dereferences it and so works only after
    // init.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString statePath() const { return m_dir->filePath("cloud_messaging.json"); }
};

void TestCloudMessaging::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCloudMessaging::tokenNeedsPermissionAndStaysAcrossRuns()
{
    // Declared outside the block so that it outlives the first run. The block's end destroys the
    // first client, native and messenger before the second set is built.
    QString token;
    {
        engine::BinaryMessenger messenger;
        CloudMessagingNative native(&messenger, statePath());
        CloudMessagingClient client(&messenger);
        QCOMPARE(awaitSync(client.notificationSettings()), Status::NotDetermined);
        // Without permission the call succeeds with no value instead of throwing. The same call
        // returns a token once permission is granted.
        QCOMPARE(awaitSync(client.getToken()), std::nullopt);
        QCOMPARE(awaitSync(client.requestPermission()), Status::Authorized);
        token = awaitSync(client.getToken()).value_or(QString());
        QVERIFY(token.size() >= 32);
        QCOMPARE(awaitSync(client.getToken()), std::optional<QString>(token));
    }
    // With a new messenger as well, nothing but the state file can carry the permission and the
    // token over to this run.
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    QCOMPARE(awaitSync(client.notificationSettings()), Status::Authorized);
    QCOMPARE(awaitSync(client.getToken()), std::optional<QString>(token));
}

void TestCloudMessaging::refreshAndDeleteGiveNewTokens()
{
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    // Permission has to come first: without it getToken returns nullopt, and the dereference on
    // the next line would be undefined.
    awaitSync(client.requestPermission());
    const QString first = *awaitSync(client.getToken());

    // The spy must exist before the refresh. Its wait succeeds only for a signal that arrives
    // while it waits, so the refresh has to be announced through the event loop, not from within
    // refreshToken.
    QSignalSpy refreshed(&client, &CloudMessagingClient::tokenRefreshed);
    native.refreshToken();
    QVERIFY(refreshed.wait(5000));
    const QString second = refreshed.at(0).at(0).toString();
    QVERIFY(second != first);
    QCOMPARE(awaitSync(client.getToken()), std::optional<QString>(second));

    awaitSync(client.deleteToken());
    // Permission survives the deletion, so a token is issued without asking again. It is compared
    // with both earlier ones to rule out a return to the first.
    const QString third = *awaitSync(client.getToken());
    QVERIFY(third != second && third != first);
}

void TestCloudMessaging::topicsAreRecordedAndChecked()
{
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    awaitSync(client.subscribeToTopic("all"));
    // Subscribing twice is accepted and leaves a single entry, as the list two lines below shows.
    awaitSync(client.subscribeToTopic("all"));
    awaitSync(client.subscribeToTopic("ws_42"));
    QCOMPARE(native.topics(), QStringList({"all", "ws_42"}));
    awaitSync(client.unsubscribeFromTopic("ws_42"));
    QCOMPARE(native.topics(), QStringList{"all"});
    // The refusal reaches the caller as an exception when awaitSync takes the task's result. Both
    // a space and a slash occur in this name.
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(client.subscribeToTopic("no spaces/slashes")));
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(client.subscribeToTopic("")));
    // A final line feed is no part of a topic name either.
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(client.subscribeToTopic("news\n")));
    QVERIFY(!CloudMessagingNative::isValidTopic("news\n"));
    // The length limit is inclusive: 900 characters pass and 901 do not.
    QVERIFY(CloudMessagingNative::isValidTopic(QString(900, u'a')));
    QVERIFY(!CloudMessagingNative::isValidTopic(QString(901, u'a')));
    QCOMPARE(native.topics(), QStringList{"all"});
    // A second native on the same path sees the topics at once, so subscriptions are already on
    // disk while the first native is still alive. The list is read from the object itself, not
    // through the messenger.
    CloudMessagingNative reopened(&messenger, statePath());
    QCOMPARE(reopened.topics(), QStringList{"all"});
}

void TestCloudMessaging::foregroundMessagesWaitUntilTheAppListens()
{
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    QSignalSpy messages(&client, &CloudMessagingClient::message);
    native.deliver(sale("m1"), Delivery::Foreground);
    // Lets the event loop run, so that a message sent too early would be counted. Without the
    // pause the zero below would prove little.
    QTest::qWait(20);
    QCOMPARE(messages.size(), 0);

    client.startListening();
    QVERIFY(messages.wait(5000));
    native.deliver(sale("m2"), Delivery::Foreground);
    // Exactly two: the held m1 is released once by startListening and is not repeated when m2
    // arrives. The checks below also pin their order.
    QTRY_COMPARE(messages.size(), 2);
    const RemoteMessage first = messages.at(0).at(0).value<RemoteMessage>();
    QCOMPARE(first.messageId, std::optional<QString>("m1"));
    QCOMPARE(first.notification->title, std::optional<QString>("New sale"));
    QCOMPARE(first.data.value("kind").toString(), QString("owner_alert"));
    QCOMPARE(first.sentTime->toMSecsSinceEpoch(), 1765000000000LL);
    QCOMPARE(messages.at(1).at(0).value<RemoteMessage>().messageId, std::optional<QString>("m2"));
}

void TestCloudMessaging::openedBeforeListeningBecomesTheInitialMessageOnce()
{
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    native.deliver(sale("launch"), Delivery::Opened);
    const std::optional<RemoteMessage> initial = awaitSync(client.getInitialMessage());
    QVERIFY(initial);
    QCOMPARE(initial->messageId, std::optional<QString>("launch"));
    // Reading the initial message consumes it, so a second call finds none.
    QVERIFY(!awaitSync(client.getInitialMessage()));

    QSignalSpy opened(&client, &CloudMessagingClient::messageOpenedApp);
    client.startListening();
    // Gives startListening time to take effect, so that the tap arrives as a signal and is not
    // stored as another initial message.
    QTest::qWait(20);
    native.deliver(sale("tap"), Delivery::Opened);
    QVERIFY(opened.wait(5000));
    QCOMPARE(opened.at(0).at(0).value<RemoteMessage>().messageId, std::optional<QString>("tap"));
}

void TestCloudMessaging::backgroundMessagesReachTheHandler()
{
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    // Delivered before a handler is set. It has to be kept and handed over first, which the order
    // in the final comparison checks.
    native.deliver(sale("bg1"), Delivery::Background);
    QStringList handled;
    // The coroutine never suspends, so its append is done as soon as it runs. It holds the list by
    // reference, so the list must exist whenever the handler is called.
    client.setBackgroundMessageHandler([&handled](RemoteMessage m) -> QCoro::Task<void> {
        handled.append(m.messageId.value_or(QString()));
        co_return;
    });
    native.deliver(sale("bg2"), Delivery::Background);
    QTRY_COMPARE(handled, QStringList({"bg1", "bg2"}));
}

// The state file: a damaged one is kept aside and the rest starts afresh; an unwritable one is told
// once, not at every save, and the state holds in memory.
void TestCloudMessaging::aDamagedStateIsKeptAsideAndAFailingSaveToldOnce()
{
    {
        QFile file(statePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text breaks off inside a string, so it cannot be parsed as JSON. It does say
        // "authorized", yet NotDetermined is expected below: nothing is salvaged from a damaged
        // file.
        file.write(R"({"permission":"authorized","token":"lsd_x)");
    }
    engine::BinaryMessenger messenger;
    CloudMessagingNative native(&messenger, statePath());
    CloudMessagingClient client(&messenger);
    // No client call has been made yet, so the damaged file is already set aside when the native
    // is constructed.
    QCOMPARE(QDir(m_dir->path()).entryList({"cloud_messaging.json.unreadable-*"}).size(), 1);
    QCOMPARE(awaitSync(client.notificationSettings()), Status::NotDetermined);

    // Where the file should be, a folder: every save fails.
    QVERIFY(QFile::remove(statePath()) || !QFile::exists(statePath()));
    // The folder can be created only if no file has this name, hence the removal just above.
    QVERIFY(QDir(m_dir->path()).mkdir("cloud_messaging.json"));
    int warnings = 0;
    // A Qt message handler is a plain function pointer, so the lambda cannot capture anything. It
    // reaches the local count through this static pointer.
    static int *counter = nullptr;
    counter = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
        if (type == QtWarningMsg && m.contains("cannot store its state"))
            ++*counter;
    });
    // The answer is Authorized although the save fails. The two subscriptions that follow fail to
    // save too, so three changes must add up to one warning.
    QCOMPARE(awaitSync(client.requestPermission()), Status::Authorized);
    awaitSync(client.subscribeToTopic("all"));
    awaitSync(client.subscribeToTopic("news"));
    // The previous handler returns before the count is checked, because a failing check leaves the
    // function and would leave the counter pointing at a dead local.
    qInstallMessageHandler(previous);
    QCOMPARE(warnings, 1);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(native.topics(), (QStringList{"all", "news"}));
}

LARK_TEST_MAIN(TestCloudMessaging)
#include "tst_cloud_messaging.moc"
