/*
 * Plays a small REST server from JSON values held in memory. Requests come in through the
 * backend's fallback handler to answer(), which checks the token, splits the path into segments
 * and picks the route by their number, their names and the method. Tests fill the same state
 * through the setters, so what a test sets and what a client changes show in later answers. JSON
 * objects and arrays are read out as copies, so a change counts only once it is inserted back into
 * its member.
 */
#include "support/fake_workspace_api.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace {

FakeBackend::Response ok(const QJsonObject &body) { return FakeBackend::Response::json(200, body); }

FakeBackend::Response notFound() { return FakeBackend::Response::json(404, QJsonObject{{"error", "Not found"}}); }

}  // namespace

FakeWorkspaceApi::FakeWorkspaceApi(FakeBackend &backend) : m_backend(&backend)
{
    m_backend->setFallback([this](const FakeBackend::Request &request) { return answer(request); });
}

FakeWorkspaceApi::~FakeWorkspaceApi()
{
    // The pointer is null once the backend is destroyed. Otherwise the installed handler still
    // holds this object's address and has to be replaced.
    if (m_backend)
        m_backend->setFallback([](const FakeBackend::Request &) { return notFound(); });
}

void FakeWorkspaceApi::addWorkspace(const QJsonObject &workspace)
{
    m_workspaces.append(workspace);
    const QString id = workspace.value("id").toString();
    // A detail stored earlier by setDetail is kept, so the two calls may come in either order.
    if (!m_details.contains(id))
        m_details.insert(id, QJsonObject{{"workspace", workspace}, {"webhooks", QJsonArray()}, {"devices", QJsonArray()},
                                         {"role", "owner"}, {"canManage", true}, {"fcmConfigured", true}});
}

void FakeWorkspaceApi::setDetail(const QString &workspaceId, const QJsonObject &detail)
{
    // This does not list the workspace: until addWorkspace is called with the same id, answer()
    // finds no index for it and gives 404.
    m_details.insert(workspaceId, detail);
    // Devices are also kept by id alone, because the push/my-devices route names no workspace.
    for (const QJsonValue &d : detail.value("devices").toArray())
        m_devices.insert(d.toObject().value("id").toString(), d);
}

void FakeWorkspaceApi::setEvents(const QString &workspaceId, const QJsonArray &events)
{
    m_events.insert(workspaceId, events);
}

void FakeWorkspaceApi::deliverEvent(const QString &workspaceId, const QString &webhookId, QJsonObject event)
{
    if (!event.contains("id"))
        event.insert("id", QStringLiteral("evt_%1").arg(m_nextId++));
    if (!event.contains("sourceId"))
        event.insert("sourceId", webhookId);
    if (!event.contains("at"))
        event.insert("at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QJsonArray events = m_events.value(workspaceId).toArray();
    events.prepend(event);
    m_events.insert(workspaceId, events);

    QJsonObject detail = m_details.value(workspaceId).toObject();
    QJsonArray hooks = detail.value("webhooks").toArray();
    // Either mark is enough, and case is ignored for the environment: "Sandbox" counts as test
    // data.
    const bool testData = event.value("test").toBool()
                          || event.value("environment").toString().compare("sandbox", Qt::CaseInsensitive) == 0;
    for (int i = 0; i < hooks.size(); ++i) {
        QJsonObject hook = hooks[i].toObject();
        if (hook.value("id").toString() != webhookId)
            continue;
        // A missing count reads as 0, so the first event makes it 1.
        hook.insert("eventCount", hook.value("eventCount").toInteger() + 1);
        hook.insert("lastEventAt", event.value("at"));
        if (!testData) {
            hook.insert("liveEventCount", hook.value("liveEventCount").toInteger() + 1);
            hook.insert("liveLastEventAt", event.value("at"));
        }
        // hook is a copy, so it must be put back into the array, and the array into the detail
        // below. An unknown webhook id changes no counts, though the event is still listed.
        hooks[i] = hook;
    }
    detail.insert("webhooks", hooks);
    m_details.insert(workspaceId, detail);
}

QJsonObject FakeWorkspaceApi::detail(const QString &workspaceId) const { return m_details.value(workspaceId).toObject(); }

int FakeWorkspaceApi::indexOf(const QString &workspaceId) const
{
    for (int i = 0; i < m_workspaces.size(); ++i) {
        if (m_workspaces[i].toObject().value("id").toString() == workspaceId)
            return i;
    }
    return -1;
}

QJsonObject FakeWorkspaceApi::webhookFrom(const QJsonObject &body, const QString &id) const
{
    // The client's fields go in first, so the values set below win over an "id" or "secret" in the
    // body. Id "wh3" gives the secret "whsec_wh3".
    QJsonObject hook = body;
    hook.insert("id", id);
    hook.insert("secret", QStringLiteral("whsec_%1").arg(id));
    hook.insert("url", QStringLiteral("https://hooks.example.test/%1").arg(id));
    hook.insert("enabled", true);
    hook.insert("eventCount", 0);
    return hook;
}

FakeBackend::Response FakeWorkspaceApi::answer(const FakeBackend::Request &request)
{
    // An empty m_token turns the check off. Otherwise the whole header must match, so a missing
    // one is refused too, and this comes before routing: an unknown path without the token gets
    // 401, not 404.
    if (!m_token.isEmpty() && request.header("authorization") != "Bearer " + m_token.toUtf8())
        return FakeBackend::Response::json(401, QJsonObject{{"error", "Unauthorized"}});
    const QString prefix = QStringLiteral("/api/v1");
    if (!request.path.startsWith(prefix))
        return notFound();
    // Segments as the client sent them, decoded one by one.
    QStringList parts = request.path.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts);
    // Decoding after the split keeps an encoded slash inside its segment: "/workspaces/a%2Fb"
    // gives "workspaces" and "a/b".
    for (QString &p : parts)
        p = QUrl::fromPercentEncoding(p.toUtf8());
    const QByteArray &m = request.method;
    const QJsonObject body = request.json().toObject();

    if (parts.size() == 3 && parts[0] == "push" && parts[1] == "my-devices" && m == "PUT") {
        QJsonObject device = m_devices.value(parts[2]).toObject();
        // An unknown id reads as an empty object.
        if (device.isEmpty())
            return notFound();
        // When the body has no "userAlerts", the inserted value is undefined, which removes the
        // key from the device.
        device.insert("userAlerts", body.value("userAlerts"));
        m_devices.insert(parts[2], device);
        return ok(QJsonObject{{"ok", true}, {"device", device}});
    }
    if (parts.isEmpty() || parts[0] != "workspaces")
        return notFound();
    if (parts.size() == 1) {
        if (m == "GET")
            return ok(QJsonObject{{"workspaces", m_workspaces}});
        if (m == "POST") {
            // One counter serves all generated ids: after "ws1" the next webhook is "wh2", so no
            // number is used twice.
            const QJsonObject ws{{"id", QStringLiteral("ws%1").arg(m_nextId++)}, {"name", body.value("name")},
                                 {"webhookCount", 0}};
            addWorkspace(ws);
            return ok(QJsonObject{{"workspace", ws}});
        }
        return notFound();
    }
    const QString wsId = parts[1];
    const int index = indexOf(wsId);
    if (index < 0)
        return notFound();
    // A working copy: the branches below that change it must insert it into m_details again.
    QJsonObject detail = m_details.value(wsId).toObject();
    if (parts.size() == 2) {
        if (m == "GET") {
            // Device switches made through push/my-devices show in the detail.
            QJsonArray devices = detail.value("devices").toArray();
            for (qsizetype i = 0; i < devices.size(); ++i) {
                const QString deviceId = devices[i].toObject().value("id").toString();
                // The entry in m_devices is the newer one, as the PUT above writes only there. The
                // merge is made for this answer and not stored.
                if (m_devices.contains(deviceId))
                    devices[i] = m_devices.value(deviceId);
            }
            detail.insert("devices", devices);
            return ok(detail);
        }
        if (m == "PUT") {
            // The summary is held twice, in the list and in the detail, and both must get the new
            // name.
            QJsonObject ws = m_workspaces[index].toObject();
            ws.insert("name", body.value("name"));
            m_workspaces[index] = ws;
            detail.insert("workspace", ws);
            m_details.insert(wsId, detail);
            return ok(QJsonObject{{"ok", true}, {"workspace", ws}});
        }
        if (m == "DELETE") {
            m_workspaces.removeAt(index);
            // If the detail stayed, adding the same id again would bring it back, as addWorkspace
            // keeps an existing one.
            m_details.remove(wsId);
            m_events.remove(wsId);
            return ok(QJsonObject{{"ok", true}});
        }
        return notFound();
    }
    const QString what = parts[2];
    if (what == "events" && parts.size() == 3 && m == "GET") {
        // A missing or unreadable limit becomes 0, which means no limit. With five events, limit=2
        // gives the first two.
        const int limit = QUrlQuery(request.query).queryItemValue("limit").toInt();
        const QJsonArray all = m_events.value(wsId).toArray();
        QJsonArray out;
        for (int i = 0; i < all.size() && (limit <= 0 || i < limit); ++i)
            out.append(all[i]);
        return ok(QJsonObject{{"events", out}});
    }
    if (what == "test" && parts.size() == 3 && m == "POST") {
        // The event is only returned, not added to m_events. "sent" is the number of devices in
        // the stored detail: two devices give 2.
        const QJsonObject event{{"id", QStringLiteral("evt_test_%1").arg(m_nextId++)}, {"type", "TEST"},
                                {"label", "Test alert"}, {"title", "Test alert"}, {"test", true},
                                {"at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                                {"sent", detail.value("devices").toArray().size()}, {"failed", 0}};
        return ok(QJsonObject{{"event", event}});
    }
    if (what != "webhooks")
        return notFound();
    QJsonArray hooks = detail.value("webhooks").toArray();
    if (parts.size() == 3 && m == "POST") {
        const QJsonObject hook = webhookFrom(body, QStringLiteral("wh%1").arg(m_nextId++));
        hooks.append(hook);
        detail.insert("webhooks", hooks);
        m_details.insert(wsId, detail);
        return ok(QJsonObject{{"webhook", hook}});
    }
    // Other methods on the webhook collection end here, GET included: webhooks are read through
    // the workspace detail.
    if (parts.size() < 4)
        return notFound();
    int hookIndex = -1;
    for (int i = 0; i < hooks.size(); ++i) {
        // The loop runs on after a match, so among duplicate ids the last one is taken.
        if (hooks[i].toObject().value("id").toString() == parts[3])
            hookIndex = i;
    }
    if (hookIndex < 0)
        return notFound();
    QJsonObject hook = hooks[hookIndex].toObject();
    // Captures by reference, so it stores hook as it stands at the call; change hook first, then
    // save.
    auto save = [&] {
        hooks[hookIndex] = hook;
        detail.insert("webhooks", hooks);
        m_details.insert(wsId, detail);
    };
    if (parts.size() == 4) {
        if (m == "PUT") {
            // A partial update: keys absent from the body keep their values. The service account
            // itself is not stored, only whether a non-empty string was sent, so "" turns it to
            // false.
            for (auto it = body.begin(); it != body.end(); ++it)
                hook.insert(it.key(), it.key() == "playServiceAccount" ? QJsonValue(!it.value().toString().isEmpty())
                                                                         : it.value());
            save();
            return ok(QJsonObject{{"webhook", hook}});
        }
        if (m == "DELETE") {
            hooks.removeAt(hookIndex);
            detail.insert("webhooks", hooks);
            m_details.insert(wsId, detail);
            return ok(QJsonObject{{"ok", true}});
        }
        return notFound();
    }
    if (parts.size() == 5 && m == "POST") {
        if (parts[4] == "rotate") {
            // The counter makes each rotated secret differ from the one before.
            hook.insert("secret", QStringLiteral("whsec_rotated_%1").arg(m_nextId++));
            save();
            return ok(QJsonObject{{"webhook", hook}});
        }
        if (parts[4] == "test") {
            // A sample for the caller only: unlike deliverEvent, it neither joins the event list
            // nor raises the webhook's counts.
            const QJsonObject event{{"id", QStringLiteral("evt_sample_%1").arg(m_nextId++)}, {"type", "Purchase"},
                                    {"label", "Purchase"}, {"sourceId", hook.value("id")},
                                    {"externalId", "sample-1"},
                                    {"at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
            return ok(QJsonObject{{"event", event}});
        }
        if (parts[4] == "play-verify")
            return ok(m_playVerify);
    }
    return notFound();
}
