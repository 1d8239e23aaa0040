#include "plugins/native/alert_watch.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <qcoro/qcoronetworkreply.h>

namespace plugins {

namespace {

// An events answer holds at most a hundred events: anything far beyond that is no answer of the API.
constexpr qint64 kLargestBody = 8 * 1024 * 1024;

QString textOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

}  // namespace

struct AlertWatch::Fetched {
    int status = 0;  // 0: no HTTP answer
    bool ok = false;  // a whole 200 whose body is a JSON object
    QJsonObject object;
};

AlertWatch::AlertWatch(Hooks hooks, QObject *parent) : QObject(parent), m_hooks(std::move(hooks))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { pollNow(); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { frontChanged(); });
    m_isFront = [] {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        return app && app->applicationState() == Qt::ApplicationActive;
    };
    m_isOnline = [] {
        const QNetworkInformation *network = QNetworkInformation::instance();
        return !network || network->reachability() != QNetworkInformation::Reachability::Disconnected;
    };
}

AlertWatch::~AlertWatch()
{
    // Rounds still on their way end when their replies are torn down; they find nothing to do.
    ++m_session;
    m_token.clear();
}

void AlertWatch::watch(const QString &apiBase, const QString &accountToken)
{
    if (accountToken.isEmpty()) {
        stop();
        return;
    }
    if (apiBase == m_base && accountToken == m_token)
        return;
    m_base = apiBase;
    m_token = accountToken;
    ++m_session;
    m_failures = 0;
    m_caughtUp = false;
    // At once: events that came while the app was closed, or a first look at the workspaces.
    pollNow();
}

void AlertWatch::stop()
{
    ++m_session;
    m_token.clear();
    m_failures = 0;
    m_timer.stop();
    m_planned.reset();
}

void AlertWatch::setTiming(Timing timing)
{
    m_timing = timing;
    if (m_planned)
        schedule();
}

void AlertWatch::setFrontSource(std::function<bool()> isFront) { m_isFront = std::move(isFront); }
void AlertWatch::setOnlineSource(std::function<bool()> isOnline) { m_isOnline = std::move(isOnline); }

bool AlertWatch::front() const { return m_isFront && m_isFront(); }
bool AlertWatch::online() const { return !m_isOnline || m_isOnline(); }

void AlertWatch::frontChanged()
{
    if (m_planned && !m_running)
        schedule();
}

void AlertWatch::onlineChanged()
{
    if (!online()) {
        m_timer.stop();
        m_planned.reset();
        return;
    }
    if (isWatching() && !m_planned && !m_running)
        pollNow();
}

std::chrono::milliseconds AlertWatch::interval() const { return front() ? m_timing.front : m_timing.background; }

std::optional<std::chrono::milliseconds> AlertWatch::nextDelay() const { return m_planned; }

void AlertWatch::schedule()
{
    m_timer.stop();
    m_planned.reset();
    if (!isWatching() || !online())
        return;
    std::chrono::milliseconds delay = interval();
    // Each failure in a row doubles the wait, up to the longest back-off.
    for (int i = 0; i < m_failures && delay < m_timing.longestBackOff; ++i)
        delay *= 2;
    if (m_failures > 0)
        delay = std::min(delay, std::max(m_timing.longestBackOff, interval()));
    m_planned = delay;
    // Counted from the end of the last round: back in front after a long while, a round comes at once.
    const auto since = std::chrono::milliseconds(m_sinceRound.isValid() ? m_sinceRound.elapsed() : 0);
    m_timer.start(std::max(std::chrono::milliseconds(0), delay - since));
}

QCoro::Task<void> AlertWatch::pollNow()
{
    if (m_running) {
        m_again = true;
        co_return;
    }
    if (!isWatching() || !online())
        co_return;
    QPointer<AlertWatch> self(this);
    m_running = true;
    m_timer.stop();
    m_planned.reset();
    do {
        m_again = false;
        co_await round();
        if (!self)
            co_return;
    } while (m_again && isWatching());
    m_running = false;
    m_sinceRound.start();
    schedule();
}

QCoro::Task<AlertWatch::Fetched> AlertWatch::get(QString path)
{
    if (!m_http)
        m_http = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(m_base + QStringLiteral("/api/v1") + path)};
    // The bearer token must not follow a redirect elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("authorization", "Bearer " + m_token.toUtf8());
    request.setRawHeader("content-type", "application/json");
    request.setTransferTimeout(int(m_timing.timeout.count()));
    QNetworkReply *started = m_http->get(request);
    QPointer<QNetworkReply> reply(started);
    connect(started, &QNetworkReply::downloadProgress, started, [started](qint64 received, qint64) {
        if (received > kLargestBody)
            started->abort();
    });
    co_await started;
    Fetched fetched;
    if (!reply)
        co_return fetched;
    reply->deleteLater();
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool whole = reply->error() == QNetworkReply::NoError;
    if (fetched.status == 200 && whole) {
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        fetched.ok = doc.isObject();
        fetched.object = doc.object();
    }
    if (fetched.status == 200 && !whole)
        fetched.status = 0;  // cut off or too large: no answer
    co_return fetched;
}

std::optional<QVariantMap> AlertWatch::messageFor(const QString &workspaceId, const QJsonObject &event)
{
    const QJsonValue id = event.value(QStringLiteral("id"));
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    const QString eventId = id.toString();
    // The data a sale alert's push carries, under the push's own key names.
    QVariantMap data{{QStringLiteral("kind"), QStringLiteral("owner_alert")},
                     {QStringLiteral("eventId"), eventId},
                     {QStringLiteral("workspace"), workspaceId},
                     {QStringLiteral("delivery"), QStringLiteral("watch")}};
    const QList<QPair<QString, QString>> texts{
        {QStringLiteral("sourceId"), QStringLiteral("source")}, {QStringLiteral("type"), QStringLiteral("type")},
        {QStringLiteral("label"), QStringLiteral("label")},     {QStringLiteral("currency"), QStringLiteral("currency")},
        {QStringLiteral("store"), QStringLiteral("store")},     {QStringLiteral("country"), QStringLiteral("country")},
        {QStringLiteral("countryName"), QStringLiteral("countryName")},
        {QStringLiteral("product"), QStringLiteral("product")}, {QStringLiteral("app"), QStringLiteral("app")},
        {QStringLiteral("appIcon"), QStringLiteral("appIcon")}, {QStringLiteral("environment"), QStringLiteral("env")},
    };
    for (const auto &[from, to] : texts) {
        const QString value = textOf(event, from);
        if (!value.isEmpty())
            data.insert(to, value);
    }
    const QJsonValue amount = event.value(QStringLiteral("amount"));
    if (amount.isDouble())
        data.insert(QStringLiteral("amount"), amount.toDouble());
    if (event.value(QStringLiteral("test")) == QJsonValue(true))
        data.insert(QStringLiteral("test"), QStringLiteral("1"));

    QVariantMap message{{QStringLiteral("messageId"), QStringLiteral("watch_") + eventId},
                        {QStringLiteral("notification"),
                         QVariantMap{{QStringLiteral("title"), textOf(event, QStringLiteral("title"))},
                                     {QStringLiteral("body"), textOf(event, QStringLiteral("body"))}}},
                        {QStringLiteral("data"), data}};
    // The event's own time; one that cannot be read leaves the message without, as a push without one.
    const QDateTime at = QDateTime::fromString(textOf(event, QStringLiteral("at")), Qt::ISODateWithMs);
    if (at.isValid() && at.toUTC().date().year() >= 1 && at.toUTC().date().year() <= 9999)
        message.insert(QStringLiteral("sentTime"), qlonglong(at.toMSecsSinceEpoch()));
    return message;
}

QCoro::Task<void> AlertWatch::round()
{
    QPointer<AlertWatch> self(this);
    const int session = m_session;
    auto ended = [&] { return !self || session != m_session; };
    // A refused token: the session is over; the app starts a new watch when the account signs in again.
    auto refused = [&] {
        stop();
        emit roundFinished(false);
    };

    const bool catchingUp = !m_caughtUp;
    Fetched list = co_await get(QStringLiteral("/workspaces"));
    if (ended())
        co_return;
    if (list.status == 401) {
        refused();
        co_return;
    }
    const QJsonValue workspaces = list.object.value(QStringLiteral("workspaces"));
    if (!list.ok || !(workspaces.isArray() || workspaces.isUndefined() || workspaces.isNull())) {
        ++m_failures;
        emit roundFinished(false);
        co_return;
    }

    bool failed = false;
    QHash<QString, QStringList> seenByWorkspace;
    QList<QVariantMap> fresh;
    for (const QJsonValue &w : workspaces.toArray()) {
        const QString workspaceId = textOf(w.toObject(), QStringLiteral("id"));
        if (workspaceId.isEmpty() || seenByWorkspace.contains(workspaceId))
            continue;
        const std::optional<QStringList> before = m_hooks.seen ? m_hooks.seen(workspaceId) : std::nullopt;
        Fetched answer = co_await get(QStringLiteral("/workspaces/")
                                      + QString::fromLatin1(QUrl::toPercentEncoding(workspaceId))
                                      + QStringLiteral("/events?limit=%1").arg(kEventsPerWorkspace));
        if (ended())
            co_return;
        if (answer.status == 401) {
            refused();
            co_return;
        }
        const QJsonValue events = answer.object.value(QStringLiteral("events"));
        if (!answer.ok || !(events.isArray() || events.isUndefined() || events.isNull())) {
            failed = true;
            if (before)
                seenByWorkspace.insert(workspaceId, *before);
            continue;
        }
        const QJsonArray window = events.toArray();
        const QSet<QString> known = before ? QSet<QString>(before->cbegin(), before->cend()) : QSet<QString>();
        QStringList seen;
        // Newest first, as the backend sends them; delivered oldest first, as they happened.
        QList<QVariantMap> here;
        for (const QJsonValue &e : window) {
            const QString eventId = textOf(e.toObject(), QStringLiteral("id"));
            if (eventId.isEmpty() || seen.contains(eventId))
                continue;
            seen.append(eventId);
            // A workspace seen for the first time starts from what it holds now: its past is no news.
            if (before && !known.contains(eventId)) {
                if (std::optional<QVariantMap> message = messageFor(workspaceId, e.toObject()))
                    here.prepend(*message);
            }
        }
        if (before) {
            for (const QString &id : *before) {
                if (seen.size() >= kSeenPerWorkspace)
                    break;
                if (!seen.contains(id))
                    seen.append(id);
            }
        }
        seenByWorkspace.insert(workspaceId, seen);
        fresh.append(here);
    }
    m_failures = failed ? m_failures + 1 : 0;
    m_caughtUp = true;

    // Kept before anything is handed on: after a crash an event is missed rather than told twice.
    if (m_hooks.setSeen)
        m_hooks.setSeen(seenByWorkspace);
    std::stable_sort(fresh.begin(), fresh.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("sentTime")).toLongLong() < b.value(QStringLiteral("sentTime")).toLongLong();
    });
    // What came while the app was closed or signed out only reaches the inbox; later ones, while the
    // window is not in front, also the desktop: the newest of them, the inbox has them all.
    const bool notify = !catchingUp && !front() && m_hooks.notify;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        if (m_hooks.deliver)
            m_hooks.deliver(fresh[i]);
        if (notify && fresh.size() - i <= kMostNotificationsPerRound)
            m_hooks.notify(fresh[i]);
    }
    emit roundFinished(!failed);
}

}  // namespace plugins
