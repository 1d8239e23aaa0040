// Loads LarkspanQrCamera on first use and wraps it as the scanner's frame source and decoder.
#include "plugins/native/qr_camera_module.h"

#include "plugins/native/qr_decoder.h"
#include "plugins/native/qr_frame_source.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <mutex>

namespace plugins {

namespace qrcamera {

namespace {

// Returns the function table of the first candidate that loads and reports the expected version.
// The reasons of the others are collected and logged only if all fail, so a library found at the
// second place causes no warning.
const Api *load()
{
    // Beside the program (the build tree, tests), in ../lib (installed), else the loader's own path.
    const QString name = QStringLiteral("LarkspanQrCamera");
    QStringList candidates;
    // applicationDirPath() needs an application object; without one only the bare name is tried,
    // which leaves the search to the system loader.
    if (QCoreApplication::instance()) {
        const QDir dir(QCoreApplication::applicationDirPath());
        candidates << dir.filePath(QStringLiteral("lib") + name + QStringLiteral(".so"))
                   << dir.filePath(QStringLiteral("../lib/lib") + name + QStringLiteral(".so"));
    }
    candidates << name;
    QStringList errors;
    for (const QString &candidate : candidates) {
        // Never unloaded: cameras and decodes may still run at exit.
        auto *library = new QLibrary(candidate);
        if (!library->load()) {
            errors << library->errorString();
            delete library;
            continue;
        }
        const auto entry = reinterpret_cast<Entry>(library->resolve(kEntrySymbol));
        const Api *found = entry ? entry() : nullptr;
        // The version is checked before any function pointer is used, as a table of another
        // version might be laid out differently.
        if (found && found->version == kApiVersion)
            return found;
        errors << QStringLiteral("%1 has no matching %2").arg(library->fileName(), QLatin1String(kEntrySymbol));
    }
    qWarning().noquote() << "QR scanner: cannot load its camera library;" << errors.join(QStringLiteral("; "));
    return nullptr;
}

// Fails on the next turn with the reason no camera could be opened.
class FailingSource : public QrFrameSource {
public:
    FailingSource(QString code, QString message) : m_code(std::move(code)), m_message(std::move(message)) {}

    void start() override
    {
        QPointer<FailingSource> self(this);
        // The delay lets start() return before failed is emitted, as a caller may not expect a
        // signal from inside the call. With this as context, the timer is dropped if the source is
        // destroyed first.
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

// A camera of the loaded library as a frame source.
class LoadedSource : public QrFrameSource {
public:
    // Must succeed before any other method is called, since those use m_camera unchecked; create()
    // hands the source out only then. The callbacks capture this, which holds because the source
    // owns the camera and, as a QObject, cannot be copied or moved.
    bool open(const Api *api, QString *code, QString *message)
    {
        Events events;
        events.started = [this] { emit started(); };
        events.failed = [this](const QString &c, const QString &m) { emit failed(c, m); };
        events.frame = [this](const QImage &frame) { emit frameArrived(frame); };
        events.wanted = [this] { return wanted(); };
        m_camera.reset(api->open(std::move(events), code, message));
        return bool(m_camera);
    }

    void start() override { m_camera->start(); }
    void stop() override { m_camera->stop(); }
    bool isRunning() const override { return m_camera->isRunning(); }
    bool hasTorch() const override { return m_camera->hasTorch(); }
    void setTorch(bool on) override { m_camera->setTorch(on); }

private:
    std::unique_ptr<Camera> m_camera;
};

}  // namespace

const Api *api()
{
    static std::once_flag once;
    static const Api *loaded = nullptr;
    // The first caller loads while others wait for the result. A null result is kept too, so a
    // missing library is neither searched for nor warned about again.
    std::call_once(once, [] { loaded = load(); });
    return loaded;
}

}  // namespace qrcamera

bool CameraFrameSource::hasCamera()
{
    const qrcamera::Api *api = qrcamera::api();
    return api && api->hasCamera();
}

std::unique_ptr<QrFrameSource> CameraFrameSource::create()
{
    // These defaults apply when the library is missing. If it is there but no camera opens, open()
    // replaces them with its own reason. The caller gets a source either way, never null, and
    // learns of the failure through the failed signal after start().
    QString code = QStringLiteral("unsupported");
    QString message = QStringLiteral("No camera is present on this device.");
    if (const qrcamera::Api *api = qrcamera::api()) {
        auto source = std::make_unique<qrcamera::LoadedSource>();
        if (source->open(api, &code, &message))
            return source;
    }
    return std::make_unique<qrcamera::FailingSource>(code, message);
}

QImage QrDecoder::luminance(const QImage &frame)
{
    // A frame already in this format is returned as it is, sharing its pixels instead of
    // converting them.
    if (frame.format() == QImage::Format_Grayscale8)
        return frame;
    return frame.convertToFormat(QImage::Format_Grayscale8);
}

QStringList QrDecoder::decode(const QImage &luminance)
{
    const qrcamera::Api *api = qrcamera::api();
    // Without the library the result is an empty list, not an error.
    return api ? api->decode(luminance) : QStringList();
}

}  // namespace plugins
