#pragma once
// The push service wired to a private messenger: the real preference file, cloud messaging with its
// local entry point, the cloud project, a recording dock badge, the fake backend's push routes and an
// account token in a memory secure store.

#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "core/dot_env.h"
#include "core/error_hooks.h"
#include "core/holder_harness.h"
#include "data/services/auth_service.h"
#include "data/services/push_notification_service.h"
#include "data/services/push_preferences.h"
#include "engine/method_channel.h"
#include "plugins/client/memory_secure_store.h"
#include "plugins/native/cloud_core_native.h"
#include "plugins/native/cloud_messaging_native.h"
#include "plugins/plugin_channels.h"
#include "support/fake_backend.h"
#include "support/fake_push_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTest>
#include <memory>

struct PushRigOptions {
    QByteArray prefs;           // the preference file's JSON text; empty for none
    bool cloudProject = true;   // false: the cloud project cannot be started
    bool permission = true;     // notification permission granted before the start
    std::optional<QString> account = QStringLiteral("tok-acct-1");
};

struct PushRig {
    using Delivery = plugins::CloudMessagingNative::Delivery;

    explicit PushRig(PushRigOptions options = {}) : prefs(options.prefs), push(PushNotificationService::instance())
    {
        QVERIFY(backend.start());
        api = std::make_unique<FakePushApi>(backend);
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "/\n"));

        statePath = prefs.dir.filePath("cloud_messaging.json");
        if (options.permission) {
            QSaveFile state(statePath);
            state.open(QIODevice::WriteOnly);
            state.write(R"({"permission":"authorized"})");
            state.commit();
        }
        native = std::make_unique<plugins::CloudMessagingNative>(&prefs.messenger, statePath);
        if (options.cloudProject)
            core = std::make_unique<plugins::CloudCoreNative>(&prefs.messenger);
        engine::MethodChannel(&prefs.messenger, plugins::channels::dockBadge)
            .setSyncMethodCallHandler([this](const engine::MethodCall &call) {
                badges.append(call.arguments.toMap().value(QStringLiteral("count")).toLongLong());
                return engine::MethodResult::success();
            });

        auto secure = std::make_unique<plugins::MemorySecureStore>();
        if (options.account)
            awaitTask(secure->write(AuthService::kTokenKey, *options.account));
        plugins::SecureStore::setShared(std::move(secure));
        AuthService::usePreferences(nullptr);

        DataModeController::mode().setValue(DataMode::live);
        push.resetForTests();
        keepWatchOffline();
        push.useMessenger(&prefs.messenger);
        PushPreferences::use(prefs.store.get());
        push.setTimeoutsForTests(std::chrono::milliseconds(400), std::chrono::milliseconds(400));

        DebugLogger::onLog = [this](const QString &, const QString &message) { logs << message; };
        DebugLogger::onError = [this](const QString &, const QString &message, const std::optional<QString> &,
                                      const std::optional<QString> &) { errors << message; };
    }

    ~PushRig()
    {
        // Let calls still on their way end against this rig, then leave nothing behind.
        settle();
        push.resetForTests();
        push.useMessenger(nullptr);
        PushPreferences::use(nullptr);
        DataModeController::mode().setValue(DataMode::live);
        DebugLogger::onLog = {};
        DebugLogger::onError = {};
    }

    void init() { awaitTask(push.init()); }

    // The alert watch asks the backend only in the tests that turn it on; called again after every
    // reset, which makes a new watch.
    void keepWatchOffline() { push.alertWatch().setOnlineSource([this] { return watchAlerts; }); }

    // Every inbox and read-state job started so far has ended (they run in order on one queue).
    void settle()
    {
        QCoreApplication::processEvents();
        awaitTask(push.markRead({}));
    }

    void deliver(const QVariantMap &message, Delivery kind) { native->deliver(message, kind); }

    // The stored inbox as a later start would read it.
    QJsonArray storedInbox() const
    {
        return QJsonDocument::fromJson(prefs.onDisk().value(QStringLiteral("push_inbox")).toString().toUtf8()).array();
    }
    QStringList storedIds() const
    {
        QStringList ids;
        for (const QJsonValue &m : storedInbox())
            ids << m.toObject().value(QStringLiteral("id")).toString();
        return ids;
    }
    QStringList inboxIds() const
    {
        QStringList ids;
        for (const PushMessage &m : push.inbox())
            ids << m.id;
        return ids;
    }
    QStringList diskList(const QString &key) const
    {
        QStringList out;
        for (const QJsonValue &v : prefs.onDisk().value(key).toArray())
            out << v.toString();
        return out;
    }

    // A cloud message as the messaging layer hands it in.
    static QVariantMap message(const QString &id, qint64 sentMs, QVariantMap data = {},
                               const QString &title = QStringLiteral("New sale"))
    {
        QVariantMap m{{QStringLiteral("sentTime"), sentMs},
                      {QStringLiteral("notification"),
                       QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("body"), QStringLiteral("$9.99")}}}};
        if (!id.isEmpty())
            m.insert(QStringLiteral("messageId"), id);
        if (!data.isEmpty())
            m.insert(QStringLiteral("data"), data);
        return m;
    }

    PrefsHarness prefs;
    PushNotificationService &push;
    FakeBackend backend;
    std::unique_ptr<FakePushApi> api;
    QString statePath;
    std::unique_ptr<plugins::CloudMessagingNative> native;
    std::unique_ptr<plugins::CloudCoreNative> core;
    QList<qint64> badges;
    bool watchAlerts = false;
    QStringList logs;
    QStringList errors;
};
