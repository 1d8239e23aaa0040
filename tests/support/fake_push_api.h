#pragma once
// The backend's push routes on a FakeBackend: device registration, the pairing preview by token and
// the pair call, each answering what the test scripts and recording what it was sent.

#include "support/fake_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class FakePushApi {
public:
    static inline const QString kDevices = QStringLiteral("/api/v1/push/devices");
    static inline const QString kPair = QStringLiteral("/api/v1/push/pair");

    // Registers its routes as exact routes, so a FakeWorkspaceApi beside it keeps the fallback.
    explicit FakePushApi(FakeBackend &backend);

    // Default: 200 {"code": "DEV-1"}.
    void setRegisterAnswer(FakeBackend::Response answer);
    // Default: 200 {"device": {"code": "DEV-2"}, "workspace": {"id": "ws_1"}}.
    void setPairAnswer(FakeBackend::Response answer);
    // The preview of one token, routed by the token as one percent-encoded path segment.
    // Tokens without a preview get the backend's fallback (404 {"error": "not found"}).
    void setPreview(const QString &token, FakeBackend::Response answer);
    static QString previewPath(const QString &token);

    // Every request each route received, in order (headers and bodies as sent).
    QList<FakeBackend::Request> registrations() const { return m_backend.requests("POST", kDevices); }
    QList<FakeBackend::Request> pairings() const { return m_backend.requests("POST", kPair); }
    QList<QJsonObject> registrationBodies() const;
    QList<QJsonObject> pairBodies() const;

private:
    FakeBackend &m_backend;
};
