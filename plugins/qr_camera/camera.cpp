// The camera behind the QR scanner: the default video input into a video sink, frames as images.
#include "plugins/qr_camera/qr_camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <cerrno>
#include <unistd.h>

namespace plugins::qrcamera {

namespace {

// A video device node this user may not open (the desktop lists no camera then, or one that fails).
bool deniedNode(const QString &path)
{
    if (!path.startsWith(QLatin1String("/dev/")))
        return false;
    const QByteArray native = QFile::encodeName(path);
    return ::access(native.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

bool everyNodeDenied()
{
    const QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    if (nodes.isEmpty())
        return false;
    for (const QString &node : nodes)
        if (!deniedNode(QStringLiteral("/dev/") + node))
            return false;
    return true;
}

class CameraSource : public Camera {
public:
    CameraSource(const QCameraDevice &device, Events events)
        : m_device(device), m_camera(device), m_events(std::move(events))
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_camera, &QCamera::activeChanged, &m_context, [this](bool active) {
            if (active && !m_reported) {
                m_reported = true;
                if (m_events.started)
                    m_events.started();
            }
        });
        QObject::connect(&m_camera, &QCamera::errorOccurred, &m_context,
                         [this](QCamera::Error error, const QString &message) {
                             if (error == QCamera::NoError)
                                 return;
                             m_reported = true;
                             const QString path = QString::fromUtf8(m_device.id());
                             if (m_events.failed)
                                 m_events.failed(deniedNode(path) ? QStringLiteral("permissionDenied")
                                                                  : QStringLiteral("genericError"),
                                                 message);
                         });
        // The sink may report from the back end's thread: hop to the opener's thread first.
        QObject::connect(
            &m_sink, &QVideoSink::videoFrameChanged, &m_context,
            [this](const QVideoFrame &frame) {
                if (!m_camera.isActive() || !frame.isValid() || (m_events.wanted && !m_events.wanted()))
                    return;
                const QImage image = frame.toImage();
                if (!image.isNull() && m_events.frame)
                    m_events.frame(image);
            },
            Qt::QueuedConnection);
    }

    void start() override
    {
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
    Events m_events;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    bool m_reported = false;
    // Receives the camera's signals. Declared last, so it goes first: no signal reaches a source
    // whose members are being destroyed.
    QObject m_context;
};

}  // namespace

bool hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

Camera *open(Events events, QString *code, QString *message)
{
    // A desktop has no back camera: the default video input is the one to use.
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        if (everyNodeDenied()) {
            *code = QStringLiteral("permissionDenied");
            *message = QStringLiteral("The camera may not be opened by this user.");
        } else {
            *code = QStringLiteral("unsupported");
            *message = QStringLiteral("No camera is present on this device.");
        }
        return nullptr;
    }
    if (deniedNode(QString::fromUtf8(device.id()))) {
        *code = QStringLiteral("permissionDenied");
        *message = QStringLiteral("The camera may not be opened by this user.");
        return nullptr;
    }
    return new CameraSource(device, std::move(events));
}

}  // namespace plugins::qrcamera
