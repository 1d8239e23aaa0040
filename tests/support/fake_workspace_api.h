#pragma once
// The backend's workspace API on a FakeBackend: workspaces, webhooks, events, test alerts and device
// switches kept in memory, with a token check. Exact routes scripted with FakeBackend::on still win.

#include "support/fake_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

class FakeWorkspaceApi {
public:
    // Takes over the backend's fallback; answers under "/api/v1".
    explicit FakeWorkspaceApi(FakeBackend &backend);
    // Gives the fallback back (404s) when the backend is still there: a call still in flight when a
    // rig goes must not reach it.
    ~FakeWorkspaceApi();
    FakeWorkspaceApi(const FakeWorkspaceApi &) = delete;
    FakeWorkspaceApi &operator=(const FakeWorkspaceApi &) = delete;

    // When set, any other bearer token gets 401.
    void requireToken(const QString &token) { m_token = token; }

    // A workspace summary (must hold "id"); its detail answer starts with no webhooks or devices.
    void addWorkspace(const QJsonObject &workspace);
    // The whole detail answer for a workspace ("workspace", "webhooks", "devices", ...).
    void setDetail(const QString &workspaceId, const QJsonObject &detail);
    // Newest first, as the backend sends them; "limit" takes the first ones.
    void setEvents(const QString &workspaceId, const QJsonArray &events);
    // An event arriving through a webhook: put first in the workspace's events (with the webhook as its
    // source, and an id when it has none) and counted on the webhook, in the live counts too unless it
    // is test or sandbox data.
    void deliverEvent(const QString &workspaceId, const QString &webhookId, QJsonObject event);
    // What play-verify answers.
    void setPlayVerify(const QJsonObject &answer) { m_playVerify = answer; }

    QJsonArray workspaces() const { return m_workspaces; }
    QJsonObject detail(const QString &workspaceId) const;
    QJsonObject device(const QString &deviceId) const { return m_devices.value(deviceId).toObject(); }

    // Path of a route under the API, for FakeBackend::on and requests(): "/api/v1" + path.
    static QString route(const QString &path) { return QStringLiteral("/api/v1") + path; }

private:
    FakeBackend::Response answer(const FakeBackend::Request &request);
    int indexOf(const QString &workspaceId) const;
    QJsonObject webhookFrom(const QJsonObject &body, const QString &id) const;

    // A rig may let the backend go first.
    QPointer<FakeBackend> m_backend;
    QString m_token;
    QJsonArray m_workspaces;
    QJsonObject m_details;  // workspace id -> detail answer
    QJsonObject m_events;   // workspace id -> array
    QJsonObject m_devices;  // device id -> device
    QJsonObject m_playVerify{{QStringLiteral("ok"), true}};
    int m_nextId = 1;
};
