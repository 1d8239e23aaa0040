/*
 * Answers the app's messaging calls from a JSON state held in memory and saved when it changes,
 * and sends messages and token changes to the app over a second channel. Calls arrive in handle(),
 * messages in deliver(), which sends, queues or keeps them as the initial message. flush() sends
 * queued messages once the app has called attach or registerBackgroundHandler, depending on their
 * kind. Notifications go out over the D-Bus session bus, and m_shown ties their ids to messages,
 * so a click leads back into deliver().
 */
#include "plugins/native/cloud_messaging_native.h"

#include "plugins/native/native_paths.h"
#include "plugins/native/preference_file.h"
#include "plugins/native/private_file.h"
#include "plugins/plugin_channels.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWindow>

namespace plugins {

namespace {

// Not an owner: the constructor sets it and the destructor clears it. With two instances alive,
// the later one is current.
CloudMessagingNative *g_current = nullptr;
// Messages held until the app listens; the oldest go first beyond this.
constexpr int kMaxPendingMessages = 200;

const QString kToken = QStringLiteral("token");
const QString kPermission = QStringLiteral("permission");
const QString kTopics = QStringLiteral("topics");
const QString kPresentation = QStringLiteral("presentation");
const QString kSeen = QStringLiteral("seenEvents");

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

CloudMessagingNative::CloudMessagingNative(engine::BinaryMessenger *messenger, QString statePath)
    : m_channel(messenger, channels::cloudMessaging),
      m_events(messenger, channels::cloudMessagingEvents),
      m_statePath(statePath.isEmpty() ? NativePaths::dataDir() + QStringLiteral("/cloud_messaging.json")
                                      : std::move(statePath))
{
    // A damaged file is kept aside, not overwritten by the next save.
    PreferenceFile file(m_statePath);
    m_state = file.load();
    // Marks of seen events lived here once; the app keeps its own now.
    if (m_state.contains(kSeen)) {
        m_state.remove(kSeen);
        save();
    }
    // The handler holds only a guarded pointer: called after this object is gone, it answers
    // notImplemented instead of reaching a dead object.
    QPointer<CloudMessagingNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
    g_current = this;
}

CloudMessagingNative::~CloudMessagingNative()
{
    if (g_current == this)
        g_current = nullptr;
}

void CloudMessagingNative::registerWith(engine::PluginRegistrar *registrar)
{
    // This local pointer is the only owner until keepAlive() gets it. Without that call the object
    // would be destroyed on return, and current() would be null again.
    auto native = std::make_shared<CloudMessagingNative>(registrar->messenger());
    registrar->keepAlive(native);
}

// Only clicks on what this process showed count, so listening starts with the first notification:
// the session bus and its subscriptions are then not set up, each a round trip, before the window's
// first frame.
void CloudMessagingNative::listenForClicks(QDBusConnection &bus)
{
    if (m_listening)
        return;
    m_listening = true;
    bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActionInvoked"), this,
                SLOT(onNotificationAction(uint, QString)));
    bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
}

// Sends the request without waiting; the message enters m_shown only when the service replies with
// an id. Without a session bus the call does nothing.
void CloudMessagingNative::showNotification(const QString &title, const QString &text, const QVariantMap &message)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    listenForClicks(bus);
    // The body may be read as markup by the desktop: what the backend sent stays text.
    const QString body = text.toHtmlEscaped();
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                       QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("larkspan")}};
    // Order and types are those of the Notify call: 0u asks for a new notification instead of
    // replacing one, and -1 leaves the display time to the service. Actions come in pairs of key
    // and label; "default" is the key onNotificationAction() looks for.
    call << QStringLiteral("Larkspan") << 0u << QStringLiteral("larkspan") << title << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // Example: asked for at generation 4, then closeNotifications() makes it 5. When the reply
    // brings id 17, 4 differs from 5, so 17 is closed and never enters m_shown.
    const quint64 generation = m_shownGeneration;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, message, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qWarning().noquote() << "Cloud messaging: no desktop notification:" << reply.error().message();
            return;
        }
        if (generation != m_shownGeneration) {
            // Asked for before the last close: it belongs to a session that has ended.
            closeOne(reply.value());
            return;
        }
        m_shown.insert(reply.value(), message);
    });
}

// Sends the request and ignores the outcome. It leaves m_shown alone: callers pass ids already
// taken out or never put in.
void CloudMessagingNative::closeOne(uint id)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    bus.asyncCall(call);
}

void CloudMessagingNative::closeNotifications()
{
    // The generation moves first, so replies still outstanding count as late. The table is emptied
    // before the requests go out, and keys() returns a copy, so the loop does not depend on it.
    ++m_shownGeneration;
    for (const uint id : std::exchange(m_shown, {}).keys())
        closeOne(id);
}

void CloudMessagingNative::onNotificationAction(uint id, const QString &action)
{
    const auto it = m_shown.constFind(id);
    if (it == m_shown.cend())
        return;  // another program's notification
    // A copy, because the entry is erased next. Erasing before delivery makes a click count once,
    // and an action other than "default" also ends the entry.
    const QVariantMap message = *it;
    m_shown.erase(it);
    if (action != QLatin1String("default"))
        return;
    raiseWindow();
    deliver(message, Delivery::Opened);
}

void CloudMessagingNative::onNotificationClosed(uint id, uint) { m_shown.remove(id); }

void CloudMessagingNative::raiseWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Popups, tooltips and dialogs have other window types and are left alone. Hidden windows
        // are skipped too, so a click does not open them.
        if (window->type() != Qt::Window || !window->isVisible())
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->showNormal();
        window->raise();
        window->requestActivate();
    }
}

CloudMessagingNative *CloudMessagingNative::current() { return g_current; }

bool CloudMessagingNative::isValidTopic(const QString &topic)
{
    // \A and \z: "$" would also match before a final line feed.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[a-zA-Z0-9_.~%-]{1,900}\z)"));
    return pattern.match(topic).hasMatch();
}

QStringList CloudMessagingNative::topics() const
{
    QStringList list;
    for (const QJsonValue &v : m_state.value(kTopics).toArray())
        list.append(v.toString());
    return list;
}

QString CloudMessagingNative::token() const { return m_state.value(kToken).toString(); }

QString CloudMessagingNative::permission() const
{
    return m_state.value(kPermission).toString(QStringLiteral("notDetermined"));
}

QString CloudMessagingNative::newToken() const
{
    // The alphabet has 26 + 26 + 10 + 2 = 64 characters and bounded(64) gives 0 to 63, so the
    // terminating zero is never picked. With its 4-character prefix a token is 64 characters long.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    QString token = QStringLiteral("lsd_");
    for (int i = 0; i < 60; ++i)
        token.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(64)]));
    return token;
}

void CloudMessagingNative::save()
{
    // The token addresses this install's pushes: the user's alone.
    QString error;
    if (PrivateFile::save(m_statePath, QJsonDocument(m_state).toJson(QJsonDocument::Indented), &error)) {
        // Lets a later failure be reported again: two failures in a row give one warning, but
        // failure, success, failure gives two.
        m_saveFailing = false;
        return;
    }
    // Once, not at every save: the state stays in memory for this run.
    if (!std::exchange(m_saveFailing, true))
        qWarning().noquote() << "Cloud messaging: cannot store its state in" << m_statePath << ":" << error;
}

void CloudMessagingNative::refreshToken()
{
    const QString token = newToken();
    m_state.insert(kToken, token);
    save();
    send(QStringLiteral("onTokenRefresh"), token);
}

void CloudMessagingNative::deliver(const QVariantMap &message, Delivery kind)
{
    switch (kind) {
    case Delivery::Initial:
        m_initialMessage = message;
        return;
    case Delivery::Opened:
        // Opened before the app listens: it is the message that launched the app.
        if (!m_attached) {
            m_initialMessage = message;
            return;
        }
        send(QStringLiteral("onMessageOpenedApp"), message);
        return;
    case Delivery::Foreground:
        m_pending.append({QStringLiteral("onMessage"), message});
        break;
    case Delivery::Background:
        m_pending.append({QStringLiteral("onBackgroundMessage"), message});
        break;
    }
    // The limit counts both kinds together: with 200 held, the next makes 201 and the oldest goes,
    // whichever kind it is.
    while (m_pending.size() > kMaxPendingMessages)
        m_pending.removeFirst();
    flush();
}

// Messages of one kind keep their order, but a ready kind does not wait for the other. With
// onMessage A, onBackgroundMessage B and onMessage C queued and only attach received, A and C are
// sent and B stays.
void CloudMessagingNative::flush()
{
    QList<QPair<QString, QVariantMap>> kept;
    for (const auto &[method, message] : std::exchange(m_pending, {})) {
        const bool ready = method == QLatin1String("onBackgroundMessage") ? m_backgroundHandler : m_attached;
        if (ready)
            send(method, message);
        else
            kept.append({method, message});
    }
    m_pending = kept;
}

void CloudMessagingNative::send(const QString &method, const QVariant &argument)
{
    // The lambda captures nothing and takes its arguments by value, so they live in the
    // coroutine's frame after this call's references are gone. Nobody awaits the task, and the
    // app's answer is dropped.
    [](engine::MethodChannel events, QString method, QVariant argument) -> QCoro::Task<void> {
        co_await events.invokeMethod(method, argument);
    }(m_events, method, argument);
}

engine::MethodResult CloudMessagingNative::handle(const engine::MethodCall &call)
{
    const QVariantMap args = call.arguments.toMap();
    const QString &m = call.method;
    if (m == QLatin1String("attach")) {
        // Set before flush(), which reads it to decide which messages may go.
        m_attached = true;
        flush();
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("registerBackgroundHandler")) {
        m_backgroundHandler = true;
        flush();
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("getNotificationSettings"))
        return engine::MethodResult::success(permission());
    if (m == QLatin1String("requestPermission")) {
        // The desktop asks nobody: notifications are the user's to mute in the desktop's settings.
        m_state.insert(kPermission, QStringLiteral("authorized"));
        save();
        return engine::MethodResult::success(permission());
    }
    if (m == QLatin1String("getToken")) {
        // Without permission the answer is a success with no value, not an error, and no token is
        // created.
        if (permission() != QLatin1String("authorized"))
            return engine::MethodResult::success();
        // Made on the first request and stored, so later calls return the same one until
        // deleteToken or refreshToken() changes it.
        if (token().isEmpty()) {
            m_state.insert(kToken, newToken());
            save();
        }
        return engine::MethodResult::success(token());
    }
    if (m == QLatin1String("deleteToken")) {
        m_state.remove(kToken);
        save();
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("subscribeToTopic") || m == QLatin1String("unsubscribeFromTopic")) {
        const QString topic = args.value(QStringLiteral("topic")).toString();
        if (!isValidTopic(topic))
            return engine::MethodResult::error(QStringLiteral("invalid_topic"),
                                               QStringLiteral("Invalid topic name: ") + topic);
        // Removing first keeps the list free of duplicates: subscribing to a with [a, b] stored
        // gives [b, a]. Unsubscribing from a topic not in the list leaves it as it was and still
        // succeeds.
        QStringList list = topics();
        list.removeAll(topic);
        if (m == QLatin1String("subscribeToTopic"))
            list.append(topic);
        m_state.insert(kTopics, QJsonArray::fromStringList(list));
        save();
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("setForegroundPresentationOptions")) {
        m_state.insert(kPresentation, QJsonObject{{QStringLiteral("alert"), args.value("alert").toBool()},
                                                  {QStringLiteral("badge"), args.value("badge").toBool()},
                                                  {QStringLiteral("sound"), args.value("sound").toBool()}});
        save();
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("showNotification")) {
        showNotification(args.value(QStringLiteral("title")).toString(), args.value(QStringLiteral("body")).toString(),
                         args.value(QStringLiteral("message")).toMap());
        return engine::MethodResult::success();
    }
    if (m == QLatin1String("closeNotifications")) {
        closeNotifications();
        return engine::MethodResult::success();
    }
    // Handed out once: a second call gets an empty value until another message takes the slot.
    if (m == QLatin1String("getInitialMessage"))
        return engine::MethodResult::success(std::exchange(m_initialMessage, QVariant()));
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
