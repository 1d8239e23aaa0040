/*
 * Turns camera frames into QR detections and preview images for the app. A call on the scanner
 * channel reaches handle(); start() builds a frame source and keeps the reply until the source
 * reports back, the guard timer fires or stop() is called. Each accepted frame then goes two ways:
 * to the decoder, whose result returns through decoded(), and to sendPreview(). Two busy flags
 * hold back new frames, and a generation counter ties a decode result to the camera run it came
 * from.
 */
#include "plugins/native/qr_scanner_native.h"

#include "plugins/native/qr_decoder.h"
#include "plugins/plugin_channels.h"

#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

namespace plugins {

namespace {
// A camera that neither starts nor fails within this time counts as failed.
constexpr int kStartTimeoutMs = 10000;
}  // namespace

QrScannerNative::QrScannerNative(engine::BinaryMessenger *messenger, QrFrameSourceFactory factory)
    : m_channel(messenger, channels::qrScanner),
      m_events(messenger, channels::qrScannerEvents),
      m_factory(std::move(factory)),
      m_customFactory(bool(m_factory)),
      m_startGuard(new QTimer(this))
{
    // Runs after m_customFactory has been set from m_factory, so the default camera is not
    // mistaken for a factory passed in by the caller.
    if (!m_factory)
        m_factory = &CameraFrameSource::create;
    m_pool.setMaxThreadCount(1);
    m_startGuard->setSingleShot(true);
    m_startGuard->setInterval(kStartTimeoutMs);
    connect(m_startGuard, &QTimer::timeout, this, [this] {
        m_source.reset();
        answerStarts(engine::MethodResult::error(QStringLiteral("genericError"),
                                                 QStringLiteral("The camera did not start.")));
    });
    connect(&m_decoder, &QFutureWatcherBase::finished, this, [this] { decoded(m_decodingGeneration); });

    // The handler holds a guarded pointer, so a call that comes after the scanner is gone is
    // answered instead of reaching a deleted object.
    QPointer<QrScannerNative> self(this);
    m_channel.setMethodCallHandler([self](const engine::MethodCall &call, engine::MethodChannel::ResultSink sink) {
        if (!self) {
            sink(engine::MethodResult::notImplemented());
            return;
        }
        self->handle(call, std::move(sink));
    });
}

// The order matters: no new calls first, then every waiting start gets its reply, then the source
// goes so that no more frames come, and last the worker is waited for.
QrScannerNative::~QrScannerNative()
{
    m_channel.clearMethodCallHandler();
    answerStarts(engine::MethodResult::error(QStringLiteral("genericError"), QStringLiteral("The scanner closed.")));
    m_source.reset();
    m_decoder.waitForFinished();
    m_pool.waitForDone();
}

void QrScannerNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<QrScannerNative>(registrar->messenger()));
}

bool QrScannerNative::isRunning() const
{
    // A camera that is already active does not count as running until its waiting starts are
    // answered.
    return m_source && m_source->isRunning() && m_starting.empty();
}

void QrScannerNative::handle(const engine::MethodCall &call, engine::MethodChannel::ResultSink sink)
{
    if (call.method == QLatin1String("start")) {
        start(std::move(sink));
        return;
    }
    if (call.method == QLatin1String("stop")) {
        stop();
        sink(engine::MethodResult::success());
        return;
    }
    if (call.method == QLatin1String("toggleTorch")) {
        // Only a running camera that has a torch: elsewhere the toggle does nothing.
        if (isRunning() && m_source->hasTorch()) {
            m_torch = !m_torch;
            m_source->setTorch(m_torch);
        }
        sink(engine::MethodResult::success(m_torch));
        return;
    }
    if (call.method == QLatin1String("state")) {
        const bool running = isRunning();
        // A scanner with its own factory reports a camera without asking the desktop, and so does
        // a running one.
        sink(engine::MethodResult::success(
            QVariantMap{{QStringLiteral("hasCamera"), m_customFactory || running || CameraFrameSource::hasCamera()},
                        {QStringLiteral("hasTorch"), running && m_source->hasTorch()},
                        {QStringLiteral("torch"), m_torch},
                        {QStringLiteral("running"), running}}));
        return;
    }
    sink(engine::MethodResult::notImplemented());
}

void QrScannerNative::start(engine::MethodChannel::ResultSink sink)
{
    if (isRunning()) {
        sink(engine::MethodResult::success(QVariantMap{{QStringLiteral("hasTorch"), m_source->hasTorch()}}));
        return;
    }
    // Starts made while the camera is opening join this list and share one result: only the first
    // one creates a source.
    m_starting.push_back(std::move(sink));
    if (m_starting.size() > 1)
        return;
    m_source = m_factory();
    if (!m_source) {
        answerStarts(engine::MethodResult::error(QStringLiteral("unsupported"),
                                                 QStringLiteral("No camera is present on this device.")));
        return;
    }
    // The handlers below compare this pointer with m_source, so a late signal from a source that
    // was replaced or released is ignored.
    QrFrameSource *source = m_source.get();
    // A frame is worth converting while either consumer is free: it is refused only when a decode
    // and a preview are both pending.
    source->setWanted([this] { return !m_decoding || !m_previewInFlight; });
    connect(source, &QrFrameSource::started, this, [this, source] {
        if (source != m_source.get())
            return;
        m_torch = false;
        answerStarts(engine::MethodResult::success(QVariantMap{{QStringLiteral("hasTorch"), source->hasTorch()}}));
    });
    connect(source, &QrFrameSource::failed, this, [this, source](const QString &code, const QString &message) {
        if (source != m_source.get())
            return;
        const bool starting = !m_starting.empty();
        // The source goes once this turn is over: it is still inside its own signal.
        m_source.release()->deleteLater();
        // Makes a decode still under way belong to an older run, so decoded() drops its result.
        ++m_generation;
        if (starting)
            answerStarts(engine::MethodResult::error(code, message));
        else
            sendEvent(QStringLiteral("onError"),
                      QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
    });
    connect(source, &QrFrameSource::frameArrived, this, [this, source](const QImage &frame) {
        if (source == m_source.get() && m_starting.empty())
            takeFrame(frame);
    });
    // The guard is armed before the source starts, and answerStarts() disarms it whatever the
    // outcome.
    m_startGuard->start();
    source->start();
}

void QrScannerNative::answerStarts(const engine::MethodResult &result)
{
    m_startGuard->stop();
    std::vector<engine::MethodChannel::ResultSink> waiting;
    // The list is emptied before the replies go out, so isRunning() no longer sees a pending start
    // and a sink that calls start() again does not alter the vector being walked.
    waiting.swap(m_starting);
    for (const engine::MethodChannel::ResultSink &sink : waiting)
        sink(result);
}

void QrScannerNative::stop()
{
    ++m_generation;
    if (m_source) {
        m_source->setTorch(false);
        m_source->stop();
        m_source.reset();
    }
    m_torch = false;
    // A start still waiting is over: there is nothing left to start.
    answerStarts(engine::MethodResult::success(QVariantMap{{QStringLiteral("hasTorch"), false}}));
}

void QrScannerNative::takeFrame(const QImage &frame)
{
    if (!m_decoding) {
        m_decoding = true;
        // Remembers the run this frame belongs to. If it is taken in run 3 and stop() moves the
        // counter to 4, decoded() sees 3 against 4 and sends nothing.
        m_decodingGeneration = m_generation;
        ++m_decodedFrames;
        // The lambda keeps its own QImage, so the pixels stay valid on the worker; the grey
        // conversion runs there too.
        m_decoder.setFuture(QtConcurrent::run(&m_pool, [frame] { return QrDecoder::decode(QrDecoder::luminance(frame)); }));
    }
    if (!m_previewInFlight)
        sendPreview(frame);
}

void QrScannerNative::decoded(quint64 generation)
{
    // Cleared before the checks, so a dropped or empty result still lets the next frame be
    // decoded.
    m_decoding = false;
    const QStringList codes = m_decoder.future().resultCount() > 0 ? m_decoder.result() : QStringList();
    // A result of a camera run that has stopped since is dropped.
    if (generation != m_generation || codes.isEmpty() || !isRunning())
        return;
    QVariantList texts;
    for (const QString &code : codes)
        texts << code;
    sendEvent(QStringLiteral("onDetect"), texts);
}

void QrScannerNative::sendPreview(const QImage &frame)
{
    // Only wider frames are scaled, with their proportions kept: 1280x720 becomes 640x360, while a
    // 320 pixel wide frame keeps its size.
    QImage shown = frame.width() > kPreviewWidth ? frame.scaledToWidth(kPreviewWidth, Qt::SmoothTransformation) : frame;
    shown = shown.convertToFormat(QImage::Format_RGB888);
    const QVariantMap message{
        {QStringLiteral("width"), shown.width()},
        {QStringLiteral("height"), shown.height()},
        {QStringLiteral("bytesPerLine"), int(shown.bytesPerLine())},
        {QStringLiteral("pixels"), QByteArray(reinterpret_cast<const char *>(shown.constBits()), shown.sizeInBytes())}};
    m_previewInFlight = true;
    QPointer<QrScannerNative> self(this);
    // The lambda captures nothing and takes all it needs as parameters, since these are kept in
    // the coroutine while captures would end with the temporary lambda. The flag clears once the
    // app has answered onFrame, and only if the scanner still exists.
    [](engine::MethodChannel events, QVariantMap message, QPointer<QrScannerNative> self) -> QCoro::Task<void> {
        co_await events.invokeMethod(QStringLiteral("onFrame"), std::move(message));
        if (self)
            self->m_previewInFlight = false;
    }(m_events, message, self);
}

void QrScannerNative::sendEvent(const QString &method, QVariant arguments)
{
    [](engine::MethodChannel events, QString method, QVariant arguments) -> QCoro::Task<void> {
        co_await events.invokeMethod(method, std::move(arguments));
    }(m_events, method, std::move(arguments));
}

}  // namespace plugins
