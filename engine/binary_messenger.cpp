/*
 * Passes messages to per-channel handlers through the event loop, in two queued hops: one to run
 * the handler, one to bring its answer back. A missing handler or an absent answer reaches the
 * sender as an empty optional. The coroutine form wraps the callback form and resumes when the
 * reply lands.
 */
#include "engine/binary_messenger.h"
#include "engine/reply_signal.h"

#include <QPointer>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace engine {

BinaryMessenger::BinaryMessenger(QObject *parent) : QObject(parent) {}

void BinaryMessenger::send(const QString &channel, const QByteArray &message, Reply reply)
{
    QPointer<BinaryMessenger> self(this);
    // Queued so a handler never runs inside the sender's call stack.
    QMetaObject::invokeMethod(
        this,
        [self, channel, message, reply = std::move(reply)]() mutable {
            auto deliverReply = [self, reply](std::optional<QByteArray> answer) {
                if (!reply)
                    return;
                // With the messenger gone there is no object to queue on, so the sender is told at
                // once, inside the handler's call.
                if (!self) {
                    reply(std::nullopt);
                    return;
                }
                QMetaObject::invokeMethod(self.data(), [reply, answer]() { reply(answer); }, Qt::QueuedConnection);
            };
            // The lookup happens at delivery, so a handler set after send but before this runs
            // still gets the message.
            const auto it = self->m_handlers.constFind(channel);
            if (it == self->m_handlers.cend()) {
                deliverReply(std::nullopt);
                return;
            }
            // Copy: the handler may replace itself while running.
            Handler handler = it.value();
            // Shared by all copies of the callback, so a second answer through any of them is
            // dropped.
            auto once = std::make_shared<bool>(false);
            handler(message, [deliverReply, once](std::optional<QByteArray> answer) {
                if (*once)
                    return;
                *once = true;
                deliverReply(std::move(answer));
            });
        },
        Qt::QueuedConnection);
}

QCoro::Task<std::optional<QByteArray>> BinaryMessenger::sendAsync(const QString &channel, QByteArray message)
{
    struct State {
        bool done = false;
        std::optional<QByteArray> answer;
    };
    // Shared with the callback, which can outlive this coroutine's frame.
    auto state = std::make_shared<State>();
    auto signal = std::make_shared<ReplySignal>();
    send(channel, message, [state, signal](std::optional<QByteArray> answer) {
        state->answer = std::move(answer);
        state->done = true;
        emit signal->replied();
    });
    // The reply is always queued, so it cannot have arrived yet.
    while (!state->done)
        co_await qCoro(signal.get(), &ReplySignal::replied);
    co_return state->answer;
}

void BinaryMessenger::setMessageHandler(const QString &channel, Handler handler)
{
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool BinaryMessenger::hasHandler(const QString &channel) const { return m_handlers.contains(channel); }

}  // namespace engine
