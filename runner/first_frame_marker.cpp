#include "runner/first_frame_marker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace FirstFrameMarker {

namespace {

QByteArray peakRss()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    return "unknown";
}

class Watcher : public QObject {
public:
    Watcher(QWidget *window, int settleMs) : QObject(window), m_window(window), m_settleMs(settleMs)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The top-level widget paints first; its children and the flush follow within the same
        // event, so the mark goes out right after it, ahead of anything else queued.
        if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }
    void customEvent(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::fprintf(stderr, "first-frame-ns %lld\nfirst-frame-cpu-us %lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                     static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
        std::fflush(stderr);
        if (m_window)
            m_window->removeEventFilter(this);
        QTimer::singleShot(m_settleMs, QCoreApplication::instance(), [] {
            std::fprintf(stderr, "peak-rss-kib %s\n", peakRss().constData());
            std::fflush(stderr);
            QCoreApplication::quit();
        });
    }

private:
    QPointer<QWidget> m_window;
    int m_settleMs;
    bool m_painted = false;
};

}  // namespace

void watch(QWidget *window)
{
    if (!window || !qEnvironmentVariableIsSet(kVariable))
        return;
    bool ok = false;
    const int settle = qEnvironmentVariableIntValue(kVariable, &ok);
    new Watcher(window, ok && settle > 0 ? settle : 0);
}

}  // namespace FirstFrameMarker
