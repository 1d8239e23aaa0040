#pragma once
// The QR scanner's camera and decoder live in a library of their own (LarkspanQrCamera), loaded the
// first time the scanner needs them: Qt Multimedia and ZXing pull in some twenty libraries that a
// start of the app has no use for. This is the boundary between the two sides; it carries no Qt
// object, so that neither side depends on the other's meta-objects.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace plugins::qrcamera {

// What a camera run reports, on the thread that opened it.
struct Events {
    std::function<void()> started;
    std::function<void(const QString &code, const QString &message)> failed;
    std::function<void(const QImage &frame)> frame;
    // Asked before a frame is converted: false skips it.
    std::function<bool()> wanted;
};

// One opened camera; reports through its Events.
class Camera {
public:
    virtual ~Camera() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual bool hasTorch() const = 0;
    virtual void setTorch(bool on) = 0;
};

// Where no camera can be opened, open() gives null and sets code and message.
struct Api {
    int version;
    bool (*hasCamera)();
    Camera *(*open)(Events events, QString *code, QString *message);
    QStringList (*decode)(const QImage &luminance);
};

inline constexpr int kApiVersion = 1;
inline constexpr const char *kEntrySymbol = "larkspan_qr_camera_api";
using Entry = const Api *(*)();

// The loaded library's functions, loaded on first use; null (after one warning) when it is missing.
// Safe to call from any thread.
const Api *api();

}  // namespace plugins::qrcamera
