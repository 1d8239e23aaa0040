// The camera behind the QR scanner: the default video input into a video sink, frames as images.
#include "plugins/native/qr_frame_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cerrno>
#include <unistd.h>

namespace plugins {

namespace {

// A video device node this user may not open (the desktop lists no camera then, or one that fails).
bool deniedNode(const QString &path)
{
    // An id that is not a device path cannot be tested with access(), so it counts as not denied.
    if (!path.startsWith(QLatin1String("/dev/")))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // Only EACCES is a denial; a node that is missing gives ENOENT and returns false. Both read
    // and write access are required, so a node that is merely readable is denied too.
    return ::access(native.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

bool everyNodeDenied()
{
    // Device nodes are not regular files, so QDir::System is needed to list them; the names come
    // back bare, such as video0.
    const QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    // Without this an empty list would fall through the loop to true and report a missing camera
    // as a denied one.
    if (nodes.isEmpty())
        return false;
    // One node that is not denied, say video1 beside a denied video0, rules out permissions as the
    // whole cause.
    for (const QString &node : nodes)
        if (!deniedNode(QStringLiteral("/dev/") + node))
            return false;
    return true;
}

// A source that cannot start: no camera, or one the user may not open.
class FailingSource : public QrFrameSource {
public:
    FailingSource(QString code, QString message) : m_code(std::move(code)), m_message(std::move(message)) {}

    void start() override
    {
        QPointer<FailingSource> self(this);
        // Emitted from the event loop, so start() has returned before a slot hears of the failure.
        QTimer::singleShot(0, this, [self] {
            if (self)
                emit self->failed(self->m_code, self->m_message);
        });
    }
    void stop() override {}
    bool isRunning() const override { return false; }
    bool hasTorch() const override { return false; }
    void setTorch(bool) override {}

private:
    QString m_code;
    QString m_message;
};

// Runs the camera through a capture session into the sink and turns their callbacks into started,
// failed and frameArrived. The connections are made once, in the constructor, so start() and
// stop() only switch the camera.
class CameraSource : public QrFrameSource {
public:
    explicit CameraSource(const QCameraDevice &device) : m_device(device), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        connect(&m_camera, &QCamera::activeChanged, this, [this](bool active) {
            // A camera that goes inactive and active again within one run is announced once, and
            // not at all after an error, which sets m_reported too.
            if (active && !m_reported) {
                m_reported = true;
                emit started();
            }
        });
        connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &message) {
            if (error == QCamera::NoError)
                return;
            m_reported = true;
            const QString path = QString::fromUtf8(m_device.id());
            // The node is tested again at the time of the error, which tells a permission problem
            // from other camera faults.
            emit failed(deniedNode(path) ? QStringLiteral("permissionDenied") : QStringLiteral("genericError"),
                        message);
        });
        // The sink may report from the back end's thread: hop to this object's thread first.
        connect(
            &m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame &frame) {
                // Delivery is queued, so a frame can still arrive after stop(); the activity check
                // drops it. wanted() is asked before toImage(), so unwanted frames skip the costly
                // conversion.
                if (!m_camera.isActive() || !frame.isValid() || !wanted())
                    return;
                const QImage image = frame.toImage();
                if (!image.isNull())
                    emit frameArrived(image);
            },
            Qt::QueuedConnection);
    }

    void start() override
    {
        // Cleared before the camera starts, since activeChanged may fire from within start() and
        // would otherwise be swallowed on a second run.
        m_reported = false;
        m_camera.start();
    }
    void stop() override
    {
        m_camera.setTorchMode(QCamera::TorchOff);
        m_camera.stop();
    }
    bool isRunning() const override { return m_camera.isActive(); }
    bool hasTorch() const override { return m_camera.isTorchModeSupported(QCamera::TorchOn); }
    void setTorch(bool on) override { m_camera.setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff); }

private:
    QCameraDevice m_device;
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    // True once the current run has announced started or failed.
    bool m_reported = false;
};

}  // namespace

bool CameraFrameSource::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// Returns a source in every case, never null: a camera that cannot be used becomes a
// FailingSource, so the caller learns the reason through failed() after start().
std::unique_ptr<QrFrameSource> CameraFrameSource::create()
{
    // A desktop has no back camera: the default video input is the one to use.
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        // An empty device list alone does not tell a missing camera from a denied one; the nodes
        // under /dev do.
        if (everyNodeDenied())
            return std::make_unique<FailingSource>(QStringLiteral("permissionDenied"),
                                                   QStringLiteral("The camera may not be opened by this user."));
        return std::make_unique<FailingSource>(QStringLiteral("unsupported"),
                                               QStringLiteral("No camera is present on this device."));
    }
    // A camera can be listed and still not be open to this user, so its node is tested before a
    // CameraSource is built.
    if (deniedNode(QString::fromUtf8(device.id())))
        return std::make_unique<FailingSource>(QStringLiteral("permissionDenied"),
                                               QStringLiteral("The camera may not be opened by this user."));
    return std::make_unique<CameraSource>(device);
}

}  // namespace plugins
