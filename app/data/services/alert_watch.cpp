#include "data/services/alert_watch.h"

#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "data/services/workspace_exception.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

// Whether a failed call says the session is gone.
bool signedOut(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const WorkspaceException &e) {
        return e.signedOut();
    } catch (...) {
        return false;
    }
}

}  // namespace

AlertWatch::AlertWatch(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { ErrorHooks::runUnawaited(pollNow()); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { frontChanged(); });
    m_isFront = [] {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        return app && app->applicationState() == Qt::ApplicationActive;
    };
    m_isOnline = [] {
        const QNetworkInformation *network = QNetworkInformation::instance();
        return !network || network->reachability() != QNetworkInformation::Reachability::Disconnected;
    };
}

AlertWatch::~AlertWatch()
{
    // Rounds still on their way find nothing to do when they resume.
    ++m_run;
    m_watching = false;
}

void AlertWatch::watch(int session, AlertMarks marks)
{
    ++m_run;
    m_session = session;
    m_marks = std::move(marks);
    m_watching = true;
    m_failures = 0;
    m_caughtUp = false;
    m_again = false;
    // At once: events that came while the app was closed, or a first look at the workspaces.
    ErrorHooks::runUnawaited(pollNow());
}

void AlertWatch::stop()
{
    ++m_run;
    m_watching = false;
    m_marks = AlertMarks();
    m_failures = 0;
    m_timer.stop();
    m_planned.reset();
}

bool AlertWatch::refusedBy(std::exception_ptr failure)
{
    if (!signedOut(failure))
        return false;
    stop();
    emit roundFinished(false);
    emit sessionRefused();
    return true;
}

void AlertWatch::setTiming(Timing timing)
{
    m_timing = timing;
    if (m_planned)
        schedule();
}

void AlertWatch::setFrontSource(std::function<bool()> isFront) { m_isFront = std::move(isFront); }
void AlertWatch::setOnlineSource(std::function<bool()> isOnline)
{
    m_isOnline = std::move(isOnline);
    m_systemNetwork = false;
}

bool AlertWatch::front() const { return m_isFront && m_isFront(); }
bool AlertWatch::online() const { return !m_isOnline || m_isOnline(); }

void AlertWatch::frontChanged()
{
    if (m_planned && !m_running)
        schedule();
}

void AlertWatch::onlineChanged()
{
    if (!online()) {
        m_timer.stop();
        m_planned.reset();
        return;
    }
    if (m_watching && !m_planned && !m_running)
        ErrorHooks::runUnawaited(pollNow());
}

std::chrono::milliseconds AlertWatch::interval() const { return front() ? m_timing.front : m_timing.background; }

void AlertWatch::schedule()
{
    m_timer.stop();
    m_planned.reset();
    if (!m_watching || !online())
        return;
    std::chrono::milliseconds delay = interval();
    // Each failure in a row doubles the wait, up to the longest back-off.
    for (int i = 0; i < m_failures && delay < m_timing.longestBackOff; ++i)
        delay *= 2;
    if (m_failures > 0)
        delay = std::min(delay, std::max(m_timing.longestBackOff, interval()));
    m_planned = delay;
    // Counted from the end of the last round: back in front after a long while, a round comes at once.
    const auto since = std::chrono::milliseconds(m_sinceRound.isValid() ? m_sinceRound.elapsed() : 0);
    m_timer.start(std::max(std::chrono::milliseconds(0), delay - since));
}

QCoro::Task<void> AlertWatch::pollNow()
{
    if (m_running) {
        m_again = true;
        co_return;
    }
    if (!m_watching || !online() || !m_source.list || !m_source.events)
        co_return;
    QPointer<AlertWatch> self(this);
    m_running = true;
    m_timer.stop();
    m_planned.reset();
    do {
        m_again = false;
        QCoro::Task<void> going = round();
        co_await std::move(going);
        if (!self)
            co_return;
    } while (m_again && m_watching);
    m_running = false;
    m_sinceRound.start();
    schedule();
}

QCoro::Task<void> AlertWatch::round()
{
    QPointer<AlertWatch> self(this);
    const quint64 run = m_run;
    auto ended = [&] { return !self || run != m_run; };
    const bool catchingUp = !m_caughtUp;

    QList<Workspace> workspaces;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<Workspace>> listing = m_source.list();
        workspaces = co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (ended())
        co_return;
    if (failure) {
        if (refusedBy(failure))
            co_return;
        DebugLogger::app(QStringLiteral("🔔 Alert watch: no workspace list (%1)").arg(ErrorHooks::describe(failure)));
        ++m_failures;
        emit roundFinished(false);
        co_return;
    }

    AlertMarks marks = m_marks;
    bool failed = false;
    QSet<QString> listed;
    QList<Delivery> fresh;
    for (const Workspace &w : std::as_const(workspaces)) {
        if (w.id.isEmpty() || listed.contains(w.id))
            continue;
        listed.insert(w.id);
        QList<AlertEvent> window;
        AlertMarks::News news;
        // More than a page since the last round: read further back, a page more each time.
        for (int page = 1; page <= kMostPages; ++page) {
            const int limit = page * kPageSize;
            try {
                QCoro::Task<QList<AlertEvent>> reading = m_source.events(w.id, limit);
                window = co_await std::move(reading);
            } catch (...) {
                failure = std::current_exception();
            }
            if (ended())
                co_return;
            if (failure)
                break;
            news = marks.news(w.id, window, window.size() < limit);
            if (news.reachesBack)
                break;
        }
        std::optional<bool> alertsOn;
        if (!failure && !news.fresh.isEmpty() && m_source.alertsOn) {
            try {
                QCoro::Task<std::optional<bool>> asking = m_source.alertsOn(w.id);
                alertsOn = co_await std::move(asking);
            } catch (...) {
                failure = std::current_exception();
            }
            if (ended())
                co_return;
        }
        if (failure) {
            if (refusedBy(failure))
                co_return;
            // This workspace's marks stay as they were: what is new now is still new next round.
            DebugLogger::app(QStringLiteral("🔔 Alert watch: workspace %1 not read (%2)")
                                 .arg(w.id, ErrorHooks::describe(failure)));
            failure = nullptr;
            failed = true;
            continue;
        }
        marks.see(w.id, window);
        // Switched off for this computer: seen, but neither the bell nor the desktop hears of it.
        if (alertsOn == false)
            continue;
        for (AlertEvent &e : news.fresh)
            fresh.append(Delivery{w.id, std::move(e), false});
    }
    marks.keepListed(listed, QDateTime::currentMSecsSinceEpoch());
    m_failures = failed ? m_failures + 1 : 0;
    m_caughtUp = true;

    // As they happened, oldest first: each workspace's newest-first list turned round, then a stable
    // sort by time, of positions rather than of the events themselves.
    std::reverse(fresh.begin(), fresh.end());
    QList<qsizetype> order(fresh.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&fresh](qsizetype a, qsizetype b) { return fresh[a].event.at < fresh[b].event.at; });
    QList<Delivery> deliveries;
    deliveries.reserve(fresh.size());
    for (const qsizetype i : std::as_const(order))
        deliveries.append(std::move(fresh[i]));
    // What came while the app was closed or signed out only reaches the inbox; later ones, while the
    // window is not in front, also the desktop: the newest of those the data mode shows.
    if (!catchingUp && !front()) {
        int left = kMostNotificationsPerRound;
        for (qsizetype i = deliveries.size() - 1; i >= 0 && left > 0; --i) {
            if (!m_sink.shows || m_sink.shows(deliveries[i].event)) {
                deliveries[i].notify = true;
                --left;
            }
        }
    }
    const bool changed = !(marks == m_marks);
    m_marks = std::move(marks);
    if (!deliveries.isEmpty() && m_sink.deliver) {
        m_sink.deliver(deliveries);
        if (ended())
            co_return;
    }
    // After the deliveries: a crash between the two tells an event again, into the inbox, under
    // the same message id, rather than never.
    if (changed && m_sink.keep)
        m_sink.keep(m_marks);
    emit roundFinished(!failed);
}
