/*
 * Drives the camera through one channel and receives its events on a second one, turning them into
 * signals. start(), stop() and onError events change the run state through setRunning(), and
 * detections and frames are passed on only while that state says running. Because start() waits
 * for an answer, m_starts numbers the requests so that a late answer cannot undo a newer one.
 */
#include "plugins/client/qr_scanner_client.h"

#include "engine/method_channel.h"
#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

QrScannerClient::QrScannerClient(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::qrScanner, messenger)
{
    if (engine::BinaryMessenger *target = m_channel.messenger()) {
        // The handler is held by the messenger side, so it checks this pointer instead of relying
        // on the client being alive.
        QPointer<QrScannerClient> self(this);
        engine::MethodChannel(target, channels::qrScannerEvents)
            .setSyncMethodCallHandler([self](const engine::MethodCall &call) {
                return self ? self->onEvent(call) : engine::MethodResult::notImplemented();
            });
    }
}

QrScannerClient::~QrScannerClient()
{
    if (engine::BinaryMessenger *target = m_channel.messenger()) {
        engine::MethodChannel(target, channels::qrScannerEvents).clearMethodCallHandler();
        if (m_running)
            m_channel.post(QStringLiteral("stop"));
    }
}

void QrScannerClient::setRunning(bool running, bool hasTorch) const
{
    const bool changed = running != m_running;
    m_running = running;
    m_hasTorch = running && hasTorch;
    // The torch counts as off after each start or stop, even when the running state did not
    // change.
    m_torch = false;
    if (changed)
        emit const_cast<QrScannerClient *>(this)->runningChanged();
}

engine::MethodResult QrScannerClient::onEvent(const engine::MethodCall &call)
{
    if (call.method == QLatin1String("onDetect")) {
        QStringList texts;
        for (const QVariant &v : call.arguments.toList())
            if (v.typeId() == QMetaType::QString)
                texts << v.toString();
        // Detections that arrive after a stop are dropped but still answered with success.
        if (m_running && !texts.isEmpty())
            emit detected(texts);
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("onFrame")) {
        const QVariantMap m = call.arguments.toMap();
        const int w = m.value(QStringLiteral("width")).toInt();
        const int h = m.value(QStringLiteral("height")).toInt();
        const int stride = m.value(QStringLiteral("bytesPerLine")).toInt();
        // RGB888 takes three bytes a pixel, so a 640 by 480 frame needs a stride of at least 1920
        // and, at that stride, 921600 bytes.
        const QByteArray pixels = m.value(QStringLiteral("pixels")).toByteArray();
        // Only a frame whose size matches its pixels: anything else is dropped.
        if (m_running && w > 0 && h > 0 && stride >= 3 * w && pixels.size() >= qsizetype(stride) * h) {
            const QImage view(reinterpret_cast<const uchar *>(pixels.constData()), w, h, stride, QImage::Format_RGB888);
            // The view only points into pixels, which ends with this block, so receivers get a
            // deep copy.
            emit frameArrived(view.copy());
        }
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("onError")) {
        const QVariantMap m = call.arguments.toMap();
        // Comes before failed(), so its receivers already see the camera as stopped.
        setRunning(false, false);
        emit failed(m.value(QStringLiteral("code")).toString(), m.value(QStringLiteral("message")).toString());
        return engine::MethodResult::success();
    }
    return engine::MethodResult::notImplemented();
}

QCoro::Task<void> QrScannerClient::start() const
{
    QPointer<const QrScannerClient> self(this);
    // If this start takes number 1 and stop() raises the counter to 2 before the answer, the
    // numbers differ and the state stays stopped.
    const quint64 run = ++m_starts;
    const QVariant state = co_await m_channel.call(QStringLiteral("start"));
    // A stop asked meanwhile wins.
    if (!self || run != m_starts)
        co_return;
    setRunning(true, state.toMap().value(QStringLiteral("hasTorch")).toBool());
}

QCoro::Task<void> QrScannerClient::stop() const
{
    // Raised before the call, so a start still waiting is void at once, whatever the order of the
    // answers.
    ++m_starts;
    setRunning(false, false);
    co_await m_channel.call(QStringLiteral("stop"));
}

QCoro::Task<void> QrScannerClient::toggleTorch() const
{
    if (!m_running || !m_hasTorch)
        co_return;
    QPointer<const QrScannerClient> self(this);
    const QVariant on = co_await m_channel.call(QStringLiteral("toggleTorch"));
    // Takes the state the native side reports instead of flipping the old one.
    if (self)
        m_torch = on.toBool();
}

QCoro::Task<bool> QrScannerClient::hasCamera() const
{
    const QVariant state = co_await m_channel.call(QStringLiteral("state"));
    // An answer without this entry counts as no camera.
    co_return state.toMap().value(QStringLiteral("hasCamera")).toBool();
}

}  // namespace plugins
