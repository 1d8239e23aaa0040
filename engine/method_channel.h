#pragma once
// A named channel speaking method calls in the standard codec over a BinaryMessenger.

#include "engine/binary_messenger.h"
#include "engine/standard_codec.h"

#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

namespace engine {

class MethodChannel {
public:
    using ResultSink = std::function<void(const MethodResult &)>;
    // The handler must call the sink exactly once, now or later.
    using Handler = std::function<void(const MethodCall &, ResultSink)>;
    using SyncHandler = std::function<MethodResult(const MethodCall &)>;

    MethodChannel(BinaryMessenger *messenger, QString name);

    const QString &name() const { return m_name; }
    BinaryMessenger *messenger() const { return m_messenger; }

    // Completes with the peer's success, error, or not-implemented (also when nobody listens).
    QCoro::Task<MethodResult> invokeMethod(const QString &method, QVariant arguments = {}) const;

    void setMethodCallHandler(Handler handler) const;
    void setSyncMethodCallHandler(SyncHandler handler) const;
    void clearMethodCallHandler() const;

private:
    QPointer<BinaryMessenger> m_messenger;
    QString m_name;
};

}  // namespace engine
