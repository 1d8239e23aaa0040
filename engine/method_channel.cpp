/*
 * Turns method calls into messages and replies back into results. An outgoing call is encoded,
 * sent through the messenger and its reply decoded. For incoming calls, the function installed on
 * the messenger decodes the message and passes it to the handler with a sink, which encodes the
 * outcome as the reply. That function captures the handler but not the channel, so it keeps
 * working after the channel object is gone.
 */
#include "engine/method_channel.h"

#include <QDebug>

namespace engine {

MethodChannel::MethodChannel(BinaryMessenger *messenger, QString name)
    : m_messenger(messenger), m_name(std::move(name))
{
}

QCoro::Task<MethodResult> MethodChannel::invokeMethod(const QString &method, QVariant arguments) const
{
    QPointer<BinaryMessenger> messenger = m_messenger;
    // A copy in the coroutine frame, because sendAsync takes the name by reference and the channel
    // may be destroyed while the reply is pending.
    const QString name = m_name;
    if (!messenger)
        co_return MethodResult::notImplemented();
    // Arguments the codec can't encode throw CodecError to the awaiting caller; only reply
    // decoding is turned into an error result below.
    const QByteArray message = StandardCodec::encodeMethodCall({method, std::move(arguments)});
    const std::optional<QByteArray> reply = co_await messenger->sendAsync(name, message);
    if (!reply)
        co_return MethodResult::notImplemented();
    try {
        co_return StandardCodec::decodeEnvelope(*reply);
    } catch (const CodecError &e) {
        co_return MethodResult::error(QStringLiteral("decode_error"), QString::fromUtf8(e.what()));
    }
}

void MethodChannel::setMethodCallHandler(Handler handler) const
{
    if (!m_messenger)
        return;
    // Wrapped in the lambda below, a null handler would look like a real one to the messenger, so
    // removal is handled first.
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    m_messenger->setMessageHandler(
        m_name, [handler = std::move(handler)](const QByteArray &message, BinaryMessenger::Reply reply) {
            MethodCall call;
            try {
                call = StandardCodec::decodeMethodCall(message);
            } catch (const CodecError &e) {
                reply(StandardCodec::encodeErrorEnvelope(QStringLiteral("decode_error"),
                                                         QString::fromUtf8(e.what()), {}));
                return;
            }
            // The sink holds its own copy of reply, so a handler may keep it and answer after this
            // function has returned.
            handler(call, [reply](const MethodResult &result) {
                switch (result.kind) {
                case MethodResult::Kind::Success:
                    try {
                        reply(StandardCodec::encodeSuccessEnvelope(result.value));
                    } catch (const CodecError &e) {
                        reply(StandardCodec::encodeErrorEnvelope(QStringLiteral("encode_error"),
                                                                 QString::fromUtf8(e.what()), {}));
                    }
                    return;
                case MethodResult::Kind::Error:
                    // If the details can't be encoded, the error is sent again without them: code
                    // and message are strings, which the codec accepts.
                    try {
                        reply(StandardCodec::encodeErrorEnvelope(result.errorCode, result.errorMessage,
                                                                 result.errorDetails));
                    } catch (const CodecError &) {
                        reply(StandardCodec::encodeErrorEnvelope(result.errorCode, result.errorMessage, {}));
                    }
                    return;
                case MethodResult::Kind::NotImplemented:
                    // Empty bytes are what decodeEnvelope reads as not implemented.
                    reply(QByteArray());
                    return;
                }
            });
        });
}

void MethodChannel::setSyncMethodCallHandler(SyncHandler handler) const
{
    if (!handler) {
        clearMethodCallHandler();
        return;
    }
    setMethodCallHandler([handler = std::move(handler)](const MethodCall &call, ResultSink sink) {
        sink(handler(call));
    });
}

void MethodChannel::clearMethodCallHandler() const
{
    if (m_messenger)
        m_messenger->setMessageHandler(m_name, {});
}

}  // namespace engine
