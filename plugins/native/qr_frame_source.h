#pragma once
// Where the QR scanner's frames come from: the camera, or (in tests and the gallery) still images.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace plugins {

class QrFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~QrFrameSource() override = default;

    // Reports started() or failed() later, never inside the call.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual bool hasTorch() const = 0;
    virtual void setTorch(bool on) = 0;

    // Asked before a frame is converted: false skips it (the scanner is busy with earlier ones).
    void setWanted(std::function<bool()> wanted) { m_wanted = std::move(wanted); }

signals:
    void started();
    // Error codes: "permissionDenied", "unsupported", "genericError".
    void failed(const QString &code, const QString &message);
    void frameArrived(const QImage &frame);

protected:
    bool wanted() const { return !m_wanted || m_wanted(); }

private:
    std::function<bool()> m_wanted;
};

// Makes the source for one start; a failure to find or open a camera comes back as a source that
// fails when started.
using QrFrameSourceFactory = std::function<std::unique_ptr<QrFrameSource>()>;

// The desktop's default video input through Qt Multimedia.
class CameraFrameSource {
public:
    static std::unique_ptr<QrFrameSource> create();
    // Whether the desktop lists any video input.
    static bool hasCamera();
};

}  // namespace plugins
