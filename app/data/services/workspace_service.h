#pragma once
// The client of the backend's workspace API: workspaces, webhooks, events, test alerts and device alert switches.

#include "data/models/alert_event.h"
#include "data/models/workspace.h"
#include "data/models/workspace_detail.h"
#include "data/models/workspace_webhook.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// Failures: WorkspaceException (no token, 401, any status but 200), NetworkFailure (time-out, transport,
// closed client) and FormatException (an answer without the record it should hold). Identifiers are
// sent as single path segments, percent-encoded, whatever they contain.
class WorkspaceService {
public:
    static constexpr std::chrono::milliseconds kTimeout{20000};
    static inline const QString kDefaultBase = QStringLiteral("http://127.0.0.1:8080");

    // Reads ZAVUZ_API_BASE from the loaded `.env`; throws DotEnvError when none is loaded.
    WorkspaceService();
    ~WorkspaceService();
    WorkspaceService(const WorkspaceService &) = delete;
    WorkspaceService &operator=(const WorkspaceService &) = delete;

    QCoro::Task<QList<Workspace>> list();
    QCoro::Task<WorkspaceDetail> detail(QString workspaceId);
    QCoro::Task<QList<AlertEvent>> events(QString workspaceId, int limit = 100);
    // The alert watch's reads: a 200 without the list is no answer (FormatException), and no more
    // events are read than were asked for.
    QCoro::Task<QList<Workspace>> listRequired();
    QCoro::Task<QList<AlertEvent>> eventsRequired(QString workspaceId, int limit);
    // The same readers over a decoded answer.
    static QList<Workspace> requiredWorkspaces(const QJsonObject &answer);
    static QList<AlertEvent> requiredEvents(const QJsonObject &answer, int limit);
    QCoro::Task<Workspace> create(QString name);
    QCoro::Task<QJsonObject> rename(QString workspaceId, QString name);
    QCoro::Task<QJsonObject> delete_(QString workspaceId);
    // packageName is sent only when not empty.
    QCoro::Task<WorkspaceWebhook> createWebhook(QString workspaceId, QString appName, QString kind, QString name,
                                                QString packageName);
    QCoro::Task<WorkspaceWebhook> updateWebhook(QString workspaceId, QString webhookId, QJsonObject changes);
    QCoro::Task<QJsonObject> deleteWebhook(QString workspaceId, QString webhookId);
    QCoro::Task<WorkspaceWebhook> rotateSecret(QString workspaceId, QString webhookId);
    QCoro::Task<AlertEvent> testWebhook(QString workspaceId, QString webhookId);
    // None when verified; else the reason, returned rather than thrown.
    QCoro::Task<std::optional<QString>> verifyPlay(QString workspaceId, QString webhookId);
    QCoro::Task<AlertEvent> sendTest(QString workspaceId);
    QCoro::Task<QJsonObject> setDeviceAlerts(QString deviceId, bool enabled);

    // Closes the HTTP connection and cancels calls in flight; later calls fail.
    void dispose();

    const QString &base() const { return m_base; }
    // For tests: the limit on each whole call.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    struct Answer {
        QJsonObject object;
        QByteArray raw;  // the body as sent, for readers that need its key order
    };
    // Every call goes through here: token, JSON, time-out and the failure convention.
    // `decode` false: a 200's body is left undecoded (the object stays empty) for the caller to read.
    QCoro::Task<Answer> send(QByteArray method, QString path, std::optional<QJsonObject> body = std::nullopt,
                             bool decode = true);
    static QCoro::Task<QList<AlertEvent>> readEventsAside(QByteArray raw, int limit);
    QCoro::Task<QJsonObject> call(QByteArray method, QString path, std::optional<QJsonObject> body = std::nullopt);

    QString m_base;
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::chrono::milliseconds m_timeout = kTimeout;
};
