#pragma once
// Carries raw messages between named channels; everything is delivered later on the UI thread.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {

class BinaryMessenger : public QObject {
    Q_OBJECT
public:
    // An empty optional in the reply means no handler answered (not implemented).
    using Reply = std::function<void(std::optional<QByteArray>)>;
    using Handler = std::function<void(const QByteArray &message, Reply reply)>;

    explicit BinaryMessenger(QObject *parent = nullptr);

    // Queues delivery; the reply runs in a later event-loop turn, never inside this call.
    void send(const QString &channel, const QByteArray &message, Reply reply = {});
    QCoro::Task<std::optional<QByteArray>> sendAsync(const QString &channel, QByteArray message);

    // A null handler removes the channel's handler. A later call replaces an earlier one.
    void setMessageHandler(const QString &channel, Handler handler);
    bool hasHandler(const QString &channel) const;

private:
    QHash<QString, Handler> m_handlers;
};

}  // namespace engine
