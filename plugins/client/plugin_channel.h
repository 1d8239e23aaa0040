#pragma once
// The client end of one plugin channel; a failed or unanswered call becomes a PluginException.

#include "engine/binary_messenger.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

namespace plugins {

class PluginChannel {
public:
    // Without a messenger, the engine's current one is used at each call.
    explicit PluginChannel(QString name, engine::BinaryMessenger *messenger = nullptr);

    const QString &name() const { return m_name; }
    engine::BinaryMessenger *messenger() const;

    // The success value; throws PluginException on an error or when no native side answers.
    QCoro::Task<QVariant> call(QString method, QVariant arguments = {}) const;
    // Fire and forget: a failure is only logged.
    void post(QString method, QVariant arguments = {}) const;

private:
    QString m_name;
    bool m_fixed;
    QPointer<engine::BinaryMessenger> m_messenger;
};

}  // namespace plugins
