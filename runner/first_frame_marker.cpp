#include "runner/first_frame_marker.h"

#include "runner/first_frame_texts.h"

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

// A frame counts once nothing was left to lay out under it: a layout request delivered after a
// paint to a widget in the window that places widgets means that paint showed them not yet in
// place, and the mark waits for the next one.
class Watcher : public QObject {
public:
    Watcher(QWidget *window, int settleMs) : QObject(window), m_window(window), m_settleMs(settleMs)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done)
            return false;
        if (event->type() == QEvent::Paint && under(watched)) {
            // A frame paints the widgets it changed and is flushed within the same event; the
            // check comes after whatever was queued by then. A later frame may repaint only the
            // widgets a layout moved, so any widget's paint stands for its frame.
            m_frameNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &m_frameCpu);
            if (!m_candidate) {
                m_candidate = true;
                const int generation = ++m_generation;
                QTimer::singleShot(0, this, [this, generation] {
                    if (generation == m_generation)
                        confirm();
                });
            }
        } else if (event->type() == QEvent::LayoutRequest && m_candidate && placesWidgets(watched)) {
            m_candidate = false;
        }
        return false;
    }

private:
    // A request that moves something: to a widget with a layout, or one that places its content
    // itself on it. To any other widget it is a no-op (a child's size hint changed, say).
    bool placesWidgets(QObject *object) const
    {
        auto *widget = qobject_cast<QWidget *>(object);
        return under(object)
            && (widget->layout() || widget->inherits("QAbstractScrollArea") || widget->inherits("QSplitter"));
    }

    bool under(QObject *object) const
    {
        auto *widget = qobject_cast<QWidget *>(object);
        return widget && m_window && (widget == m_window || m_window->isAncestorOf(widget));
    }

    void confirm()
    {
        if (m_done || !m_candidate)
            return;
        m_done = true;
        QCoreApplication::instance()->removeEventFilter(this);
        std::fprintf(stderr, "first-frame-ns %lld\nfirst-frame-cpu-us %lld\n", static_cast<long long>(m_frameNs),
                     static_cast<long long>(m_frameCpu.tv_sec) * 1000000 + m_frameCpu.tv_nsec / 1000);
        std::fflush(stderr);
        // After the marks, so that listing the texts costs the measured start nothing.
        if (const QString texts = qEnvironmentVariable(FirstFrameTexts::kVariable); !texts.isEmpty() && m_window
            && !FirstFrameTexts::write(m_window, texts))
            std::fprintf(stderr, "first-frame-texts: cannot write %s\n", qPrintable(texts));
        QTimer::singleShot(m_settleMs, QCoreApplication::instance(), [] {
            std::fprintf(stderr, "peak-rss-kib %s\n", peakRss().constData());
            std::fflush(stderr);
            QCoreApplication::quit();
        });
    }

    QPointer<QWidget> m_window;
    int m_settleMs;
    bool m_candidate = false;
    int m_generation = 0;  // of the check that may confirm the latest candidate
    bool m_done = false;
    long long m_frameNs = 0;
    timespec m_frameCpu{};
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
