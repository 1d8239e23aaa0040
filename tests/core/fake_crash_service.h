/*
 * Answers the crash-reporting channel in tests: a call is recorded with its arguments, then
 * succeeds or, if failOn names its method, fails. Tests read the record back by method.
 */
#pragma once
// Stands in for the crash-reporting layer's native side and keeps every call it gets, in order.

#include "engine/method_channel.h"
#include "plugins/native/cloud_core_native.h"
#include "plugins/plugin_channels.h"

#include <QStringList>
#include <QVariantMap>

struct FakeCrashService {
    explicit FakeCrashService(engine::BinaryMessenger *messenger)
        : cloud(messenger), channel(messenger, plugins::channels::crashReporting)
    {
        // The handler captures this, so the object must not be copied or moved while the channel
        // is in use.
        channel.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            // Recorded before the failure check, so calls made to fail are kept too.
            calls.append({call.method, call.arguments.toMap()});
            if (call.method == failOn)
                return engine::MethodResult::error("write_failed", "The service is down");
            if (call.method == "recordError")
                return engine::MethodResult::success(true);
            return engine::MethodResult::success(QVariant());
        });
    }

    QList<QVariantMap> callsTo(const QString &method) const
    {
        QList<QVariantMap> out;
        for (const auto &[m, args] : calls)
            if (m == method)
                out.append(args);
        return out;
    }
    QStringList logLines() const
    {
        QStringList out;
        for (const QVariantMap &args : callsTo("log"))
            out.append(args.value("message").toString());
        return out;
    }

    plugins::CloudCoreNative cloud;
    engine::MethodChannel channel;
    QList<std::pair<QString, QVariantMap>> calls;
    // Looked at on each call, so a test may change it midway.
    QString failOn;
};
