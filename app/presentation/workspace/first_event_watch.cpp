/*
 * Runs a watch from two sides: the timer's tick() makes the cubit load, and follow() judges each
 * state the cubit emits, whoever asked for it. A set m_baseline means that the watch is running,
 * so each way of ending resets it before changed() is emitted. m_seen keeps an event that stays in
 * the list from being counted as new twice.
 */
#include "presentation/workspace/first_event_watch.h"

#include "presentation/workspace/workspace_cubit.h"
#include "toolkit/fire_and_forget.h"

namespace {

QSet<QString> eventIdsOf(const WorkspaceState &state, const QString &webhookId)
{
    QSet<QString> ids;
    for (const AlertEvent &event : state.events) {
        if (event.sourceId == webhookId)
            ids.insert(event.id);
    }
    return ids;
}

}  // namespace

FirstEventWatch::FirstEventWatch(WorkspaceCubit *cubit, QString webhookId, QObject *parent)
    : QObject(parent), m_cubit(cubit), m_webhookId(std::move(webhookId))
{
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, &FirstEventWatch::tick);
    if (cubit)
        connect(cubit, &WorkspaceCubit::stateChanged, this, &FirstEventWatch::follow);
}

void FirstEventWatch::setTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit)
{
    // The interval applies to the timer at once, the limit only from the next start().
    m_timer.setInterval(interval);
    m_limit = limit;
}

bool FirstEventWatch::start(std::optional<qint64> fallbackBaseline)
{
    m_timer.stop();
    if (!m_cubit)
        return false;
    const std::optional<WorkspaceWebhook> hook = m_cubit->state().webhook(m_webhookId);
    if (!hook && !fallbackBaseline)
        return false;
    m_deadline = QDeadlineTimer(m_limit);
    // The count in the state wins; the fallback serves only while the webhook is unknown.
    m_baseline = hook ? hook->eventCount : *fallbackBaseline;
    // Events already listed belong to the baseline, so old samples cannot explain a later rise.
    m_seen = eventIdsOf(m_cubit->state(), m_webhookId);
    m_received = false;
    m_timedOut = false;
    m_timer.start();
    emit changed();
    return true;
}

void FirstEventWatch::stop()
{
    m_timer.stop();
    if (!m_baseline)
        return;
    m_baseline.reset();
    emit changed();
}

void FirstEventWatch::tick()
{
    // A beat without a baseline has nothing to time out or reload.
    if (!isWatching())
        return;
    if (m_deadline.hasExpired()) {
        m_timer.stop();
        m_baseline.reset();
        m_timedOut = true;
        emit changed();
        return;
    }
    // A load can take as long as the call's time-out: never pile another on top.
    if (m_loading || !m_cubit)
        return;
    fireAndForget(reload(), QStringLiteral("first event watch reload"));
}

QCoro::Task<void> FirstEventWatch::reload()
{
    // The watch can be deleted during the load, so the flag is reset only if it still exists.
    QPointer<FirstEventWatch> self(this);
    m_loading = true;
    QCoro::Task<void> loading = m_cubit->load();
    co_await std::move(loading);
    if (self)
        m_loading = false;
}

void FirstEventWatch::follow(const WorkspaceState &state)
{
    if (!m_baseline)
        return;
    const std::optional<WorkspaceWebhook> hook = state.webhook(m_webhookId);
    if (!hook || hook->eventCount <= *m_baseline)
        return;
    // With a baseline of 5 and a count of 7, the rise is 2. If one of two new events is a sample,
    // 2 > 1 and the watch ends as received; if both are, 2 > 2 fails and the baseline moves to 7.
    const qint64 rise = hook->eventCount - *m_baseline;
    qint64 samples = 0;
    for (const AlertEvent &event : state.events) {
        if (event.sourceId != m_webhookId || m_seen.contains(event.id))
            continue;
        m_seen.insert(event.id);
        if (event.externalId && event.externalId->startsWith(kSamplePrefix))
            ++samples;
    }
    if (rise > samples) {
        m_timer.stop();
        m_baseline.reset();
        m_received = true;
        emit changed();
        emit received();
        return;
    }
    // Only the app's own sample alerts arrived: they say nothing about the store's side.
    m_baseline = hook->eventCount;
    emit changed();
}
