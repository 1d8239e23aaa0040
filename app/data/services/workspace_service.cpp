/*
 * Turns each workspace operation into one HTTP request and reads the JSON reply into typed
 * records. A public method builds its path with segment(), then awaits call(), or send() directly
 * when it needs the raw body. send() reads the stored token, posts through BackendCall and throws
 * for a status other than 200, so the code after an await handles successes alone. objectUnder()
 * and listUnder() then pick the record or list out of the reply and throw FormatException when its
 * shape is wrong. m_base, m_http and m_timeout are the shared state, and send() copies what it
 * needs of them before it first suspends.
 */
#include "data/services/workspace_service.h"

#include "core/dot_env.h"
#include "data/models/format_exception.h"
#include "data/models/json_fields.h"
#include "data/services/auth_service.h"
#include "data/services/backend_call.h"
#include "data/services/workspace_exception.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <qcoro/qcorofuture.h>
#include <stdexcept>
#include <variant>

namespace {

// An identifier from outside as one path segment: "/", "?", "#" and ".." cannot change the route.
QString segment(const QString &id)
{
    // Percent-encoding leaves dots as they are, so "." and ".." would reach the URL intact and
    // could be resolved as path steps. An empty id would shorten the route, turning a webhook's
    // path into that of the collection. Both are refused before a request is built.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        throw std::invalid_argument("an identifier for the workspace API is empty or a dot segment");
    // The encoded text is pure ASCII, so reading it as Latin-1 loses nothing: "a/b" becomes
    // "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Called inside coroutines, so the invalid_argument for a bad id is kept in the returned task and
// reaches the caller when that task is awaited.
QString workspacePath(const QString &workspaceId) { return QStringLiteral("/workspaces/") + segment(workspaceId); }

// Both ids are encoded separately: "w1" and "h/2" give "/workspaces/w1/webhooks/h%2F2".
QString webhookPath(const QString &workspaceId, const QString &webhookId)
{
    return workspacePath(workspaceId) + QStringLiteral("/webhooks/") + segment(webhookId);
}

QJsonObject objectUnder(const QJsonObject &answer, const QString &key)
{
    // A missing key yields an undefined value, which fails the same test as null, a list or a
    // string, so one message covers them all.
    const QJsonValue v = answer.value(key);
    if (!v.isObject())
        throw FormatException(QStringLiteral("the answer has no \"%1\" object").arg(key));
    return v.toObject();
}

// `required`: a missing or null list is no answer either. At most `most` elements are read.
template <typename T>
QList<T> listUnder(const QJsonObject &answer, const QString &key, bool required = false, qsizetype most = -1)
{
    QList<T> out;
    const QJsonValue v = answer.value(key);
    // Only an absent or null list may pass as empty. A value of another type, such as a string,
    // throws below even when the list is optional.
    if ((v.isUndefined() || v.isNull()) && !required)
        return out;
    if (!v.isArray())
        throw FormatException(QStringLiteral("\"%1\" is not a list").arg(key));
    const QJsonArray items = v.toArray();
    // A negative limit means no limit, while 0 reads nothing. With 5 elements, a limit of 3 reads
    // 3 and a limit of 9 reads 5. Elements past the limit are not checked either, so a malformed
    // one there goes unnoticed.
    const qsizetype count = most < 0 ? items.size() : std::min(most, items.size());
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QJsonValue item = items[i];
        // One element that is not an object fails the whole list; no partial list is returned.
        if (!item.isObject())
            throw FormatException(QStringLiteral("an element of \"%1\" is not an object").arg(key));
        out.append(T::fromJson(item.toObject()));
    }
    return out;
}

}  // namespace

// The network manager is created before the configuration is checked. If the check throws, the
// destructor does not run, but the unique_ptr member still frees the manager.
WorkspaceService::WorkspaceService() : m_http(std::make_unique<QNetworkAccessManager>())
{
    const DotEnv &env = DotEnv::current();
    if (env.keys().isEmpty())
        throw DotEnvError("the .env configuration is not loaded");
    // A present value is used as it is, even when empty.
    QString base = env.contains(QStringLiteral("ZAVUZ_API_BASE")) ? env.value(QStringLiteral("ZAVUZ_API_BASE"))
                                                                   : kDefaultBase;
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    // send() appends "/api/v1", so the base must not end in a slash. All trailing slashes go at
    // once: "host//" becomes "host".
    m_base = base.remove(trailingSlashes);
}

// An owner may have called dispose() already, so BackendCall::close has to accept a second call on
// the same pointer.
WorkspaceService::~WorkspaceService() { dispose(); }

void WorkspaceService::dispose() { BackendCall::close(m_http); }

// The parameters are taken by value because the coroutine's frame keeps its own copies; references
// could dangle once the caller's temporaries are gone. After the first co_await no member is
// touched, and a change here must keep it so, since the service may no longer exist by then.
QCoro::Task<WorkspaceService::Answer> WorkspaceService::send(QByteArray method, QString path,
                                                             std::optional<QJsonObject> body, bool decode)
{
    // Everything the call needs from the service, taken before the first suspension: its owner
    // may dispose of it while the call waits.
    const QPointer<QNetworkAccessManager> http = m_http.get();
    // The path must begin with a slash, as nothing is inserted between the parts.
    const QString address = m_base + QStringLiteral("/api/v1") + path;
    const std::chrono::milliseconds timeout = m_timeout;

    // Without a stored token the call ends here and no request is sent.
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    if (!token)
        throw WorkspaceException::signInFirst();

    const QNetworkRequest request = BackendCall::request(
        address, token, body ? QByteArray("application/json; charset=utf-8") : QByteArray("application/json"));
    // A call other than GET always sends a body, empty without one.
    const QByteArray payload = body ? BackendCall::json(*body) : method == "GET" ? QByteArray() : QByteArray("");
    // The QPointer turns null if the manager is destroyed while the token is being read, so what
    // is handed over here is never a dangling pointer.
    QCoro::Task<BackendCall::Answer> sending =
        BackendCall::send(http, method, request, payload, timeout, QStringLiteral("The workspace client is closed"));
    const BackendCall::Answer sent = co_await std::move(sending);
    const int status = sent.status;
    Answer answer;
    answer.raw = sent.body;
    // Tested before the body is decoded, so a 401 gives the fixed session text whatever the server
    // wrote. It is also the one status that sets signedOut.
    if (status == 401)
        throw WorkspaceException::sessionExpired();
    // The caller reads a large answer where it costs the window nothing.
    if (status == 200 && !decode)
        co_return answer;
    answer.object = BackendCall::objectOrEmpty(answer.raw);
    // Success means exactly 200. Other 2xx replies, such as 201 or 204, fall through to the
    // exception below.
    if (status == 200) {
        // A portal's page, an empty body or a list is no answer of the API: taken as an empty
        // object it would read as "no workspaces" or "no events" and pass for a success.
        answer.object = BackendCall::object(answer.raw, "The answer");
        co_return answer;
    }
    // A failure's body is read leniently: its "error" text when it has one.
    // An empty "error" tells the user nothing: it gets the status text too.
    const QString error = JsonFields::text(answer.object, QStringLiteral("error"));
    // A 503 without an error text reads "Request failed (503)". The false flag keeps this failure
    // from asking the user to sign in again.
    throw WorkspaceException(error.isEmpty() ? QStringLiteral("Request failed (%1)").arg(status) : error, false);
}

// For callers that need only the decoded object. It leaves `decode` at true, because otherwise a
// 200 would return an empty object.
QCoro::Task<QJsonObject> WorkspaceService::call(QByteArray method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<Answer> sending = send(std::move(method), std::move(path), std::move(body));
    const Answer answer = co_await std::move(sending);
    co_return answer.object;
}

// A reply without "workspaces" counts as an empty list here; listRequired() makes the same request
// but throws in that case.
QCoro::Task<QList<Workspace>> WorkspaceService::list()
{
    QCoro::Task<QJsonObject> calling = call("GET", QStringLiteral("/workspaces"));
    const QJsonObject answer = co_await std::move(calling);
    co_return listUnder<Workspace>(answer, QStringLiteral("workspaces"));
}

QCoro::Task<WorkspaceDetail> WorkspaceService::detail(QString workspaceId)
{
    QCoro::Task<Answer> sending = send("GET", workspacePath(workspaceId));
    const Answer answer = co_await std::move(sending);
    // QJsonObject holds its keys sorted, so the order in which the server wrote them survives only
    // in the raw bytes passed along.
    co_return WorkspaceDetail::fromJson(answer.object, answer.raw);
}

// The limit is only a request to the server: a longer list in the reply is read in full.
// eventsRequired() enforces it.
QCoro::Task<QList<AlertEvent>> WorkspaceService::events(QString workspaceId, int limit)
{
    QCoro::Task<QJsonObject> calling =
        call("GET", workspacePath(workspaceId) + QStringLiteral("/events?limit=") + QString::number(limit));
    const QJsonObject answer = co_await std::move(calling);
    co_return listUnder<AlertEvent>(answer, QStringLiteral("events"));
}

QList<Workspace> WorkspaceService::requiredWorkspaces(const QJsonObject &answer)
{
    return listUnder<Workspace>(answer, QStringLiteral("workspaces"), true);
}

QList<AlertEvent> WorkspaceService::requiredEvents(const QJsonObject &answer, int limit)
{
    // listUnder() takes a negative number as "no limit", so a limit of -1 is raised to 0 and reads
    // no events instead of all of them.
    return listUnder<AlertEvent>(answer, QStringLiteral("events"), true, std::max(0, limit));
}

QCoro::Task<QList<Workspace>> WorkspaceService::listRequired()
{
    QCoro::Task<QJsonObject> calling = call("GET", QStringLiteral("/workspaces"));
    const QJsonObject answer = co_await std::move(calling);
    co_return requiredWorkspaces(answer);
}

QCoro::Task<QList<AlertEvent>> WorkspaceService::eventsRequired(QString workspaceId, int limit)
{
    // With `decode` false a 200 comes back with an empty object, so only answer.raw may be used
    // below.
    QCoro::Task<Answer> sending = send("GET", workspacePath(workspaceId) + QStringLiteral("/events?limit=")
                                                  + QString::number(limit),
                                       std::nullopt, false);
    const Answer answer = co_await std::move(sending);
    QCoro::Task<QList<AlertEvent>> reading = readEventsAside(answer.raw, limit);
    co_return co_await std::move(reading);
}

// Static, so it needs nothing from the service and can finish after the service is gone.
QCoro::Task<QList<AlertEvent>> WorkspaceService::readEventsAside(QByteArray raw, int limit)
{
    // Up to 16 MiB of JSON: decoded and read on a worker, so the window never waits for it.
    using Read = std::variant<QList<AlertEvent>, std::exception_ptr>;
    // QtConcurrent delivers an exception that is not a QException as QUnhandledException.
    // Returning the exception_ptr as a value keeps the original type, so a caller can still catch
    // FormatException.
    QFuture<Read> future = QtConcurrent::run([raw, limit]() -> Read {
        try {
            return requiredEvents(BackendCall::object(raw, "The answer"), limit);
        } catch (...) {
            return std::current_exception();
        }
    });
    Read read = co_await future;
    // Rethrown after the await, so the failure leaves through this coroutine's task like that of
    // any other call.
    if (std::holds_alternative<std::exception_ptr>(read))
        std::rethrow_exception(std::get<std::exception_ptr>(read));
    co_return std::get<QList<AlertEvent>>(std::move(read));
}

QCoro::Task<Workspace> WorkspaceService::create(QString name)
{
    QCoro::Task<QJsonObject> calling = call("POST", QStringLiteral("/workspaces"), QJsonObject{{QStringLiteral("name"), name}});
    const QJsonObject answer = co_await std::move(calling);
    co_return Workspace::fromJson(objectUnder(answer, QStringLiteral("workspace")));
}

// The reply is returned as it came; no "workspace" record is demanded, unlike in create().
QCoro::Task<QJsonObject> WorkspaceService::rename(QString workspaceId, QString name)
{
    QCoro::Task<QJsonObject> calling = call("PUT", workspacePath(workspaceId), QJsonObject{{QStringLiteral("name"), name}});
    const QJsonObject answer = co_await std::move(calling);
    co_return answer;
}

QCoro::Task<QJsonObject> WorkspaceService::delete_(QString workspaceId)
{
    QCoro::Task<QJsonObject> calling = call("DELETE", workspacePath(workspaceId));
    const QJsonObject answer = co_await std::move(calling);
    co_return answer;
}

QCoro::Task<WorkspaceWebhook> WorkspaceService::createWebhook(QString workspaceId, QString appName, QString kind,
                                                              QString name, QString packageName)
{
    QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("kind"), kind}, {QStringLiteral("appName"), appName}};
    if (!packageName.isEmpty())
        body.insert(QStringLiteral("packageName"), packageName);
    QCoro::Task<QJsonObject> calling = call("POST", workspacePath(workspaceId) + QStringLiteral("/webhooks"), body);
    const QJsonObject answer = co_await std::move(calling);
    co_return WorkspaceWebhook::fromJson(objectUnder(answer, QStringLiteral("webhook")));
}

// `changes` is sent unaltered, so the caller decides which fields the request names.
QCoro::Task<WorkspaceWebhook> WorkspaceService::updateWebhook(QString workspaceId, QString webhookId,
                                                              QJsonObject changes)
{
    QCoro::Task<QJsonObject> calling = call("PUT", webhookPath(workspaceId, webhookId), changes);
    const QJsonObject answer = co_await std::move(calling);
    co_return WorkspaceWebhook::fromJson(objectUnder(answer, QStringLiteral("webhook")));
}

QCoro::Task<QJsonObject> WorkspaceService::deleteWebhook(QString workspaceId, QString webhookId)
{
    QCoro::Task<QJsonObject> calling = call("DELETE", webhookPath(workspaceId, webhookId));
    const QJsonObject answer = co_await std::move(calling);
    co_return answer;
}

QCoro::Task<WorkspaceWebhook> WorkspaceService::rotateSecret(QString workspaceId, QString webhookId)
{
    QCoro::Task<QJsonObject> calling = call("POST", webhookPath(workspaceId, webhookId) + QStringLiteral("/rotate"));
    const QJsonObject answer = co_await std::move(calling);
    co_return WorkspaceWebhook::fromJson(objectUnder(answer, QStringLiteral("webhook")));
}

QCoro::Task<AlertEvent> WorkspaceService::testWebhook(QString workspaceId, QString webhookId)
{
    QCoro::Task<QJsonObject> calling = call("POST", webhookPath(workspaceId, webhookId) + QStringLiteral("/test"));
    const QJsonObject answer = co_await std::move(calling);
    co_return AlertEvent::fromJson(objectUnder(answer, QStringLiteral("event")));
}

// Failures come in two ways: a status other than 200 still throws from send(), while a 200 that
// denies verification returns its reason as text.
QCoro::Task<std::optional<QString>> WorkspaceService::verifyPlay(QString workspaceId, QString webhookId)
{
    QCoro::Task<QJsonObject> calling =
        call("POST", webhookPath(workspaceId, webhookId) + QStringLiteral("/play-verify"));
    const QJsonObject answer = co_await std::move(calling);
    // The comparison is strict about type: "ok" as 1 or as the string "true" does not count as
    // verified.
    if (answer.value(QStringLiteral("ok")) == QJsonValue(true))
        co_return std::nullopt;
    const std::optional<QString> error = JsonFields::optionalText(answer, QStringLiteral("error"));
    co_return error.value_or(QStringLiteral("Verification failed"));
}

// Posts to the workspace's own test route, whereas testWebhook() addresses a single webhook.
QCoro::Task<AlertEvent> WorkspaceService::sendTest(QString workspaceId)
{
    QCoro::Task<QJsonObject> calling = call("POST", workspacePath(workspaceId) + QStringLiteral("/test"));
    const QJsonObject answer = co_await std::move(calling);
    co_return AlertEvent::fromJson(objectUnder(answer, QStringLiteral("event")));
}

QCoro::Task<QJsonObject> WorkspaceService::setDeviceAlerts(QString deviceId, bool enabled)
{
    // This route lies outside "/workspaces/", so it calls segment() itself: a device id "a:b/1" is
    // sent as "a%3Ab%2F1".
    QCoro::Task<QJsonObject> calling =
        call("PUT", QStringLiteral("/push/my-devices/") + segment(deviceId), QJsonObject{{QStringLiteral("userAlerts"), enabled}});
    const QJsonObject answer = co_await std::move(calling);
    co_return answer;
}
