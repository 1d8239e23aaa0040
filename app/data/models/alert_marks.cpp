/*
 * Remembers, per workspace, which alert events were already seen, so that a freshly loaded window
 * of events can be split into known and new ones. A caller asks news first and then passes the
 * window to see, which records it; after that the same events no longer come out as fresh. Entries
 * of workspaces missing from the listed set linger for a while before keepListed drops them. The
 * whole state goes to compact JSON and back through toText and fromText.
 */
#include "data/models/alert_marks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

const QString kIds = QStringLiteral("ids");
const QString kNewest = QStringLiteral("newestUs");
const QString kMissing = QStringLiteral("missingSinceMs");

// A whole number a double holds exactly: anything else in the stored form is no such mark.
std::optional<qint64> wholeNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // These tests must come before the cast, since converting a NaN or an out-of-range double to
    // qint64 is undefined. The bound is 2^53: 1.5 is refused, -3 passes.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

}  // namespace

// The pointer leads into m_workspaces, so it must not be held across see or keepListed, which add
// and remove entries.
const AlertMarks::Workspace *AlertMarks::find(const QString &workspaceId) const
{
    const auto it = m_workspaces.constFind(workspaceId);
    return it == m_workspaces.cend() ? nullptr : &*it;
}

AlertMarks::News AlertMarks::news(const QString &workspaceId, const QList<AlertEvent> &window, bool whole) const
{
    News news;
    const Workspace *marks = find(workspaceId);
    if (!marks)
        return news;
    bool overlap = false;
    QSet<QString> inWindow;
    inWindow.reserve(window.size());
    for (const AlertEvent &e : window) {
        if (marks->lookup.contains(e.id)) {
            overlap = true;
            continue;
        }
        if (inWindow.contains(e.id))
            continue;
        inWindow.insert(e.id);
        news.fresh.append(e);
    }
    // The window reaches back far enough when it meets a seen event, holds everything there is, or
    // goes back past the newest time seen (the seen ones may have been deleted meanwhile).
    const bool pastNewest = !window.isEmpty() && marks->newest && window.last().at <= *marks->newest;
    news.reachesBack = overlap || whole || pastNewest;
    return news;
}

void AlertMarks::see(const QString &workspaceId, const QList<AlertEvent> &window)
{
    // Creates the entry if there is none, so even an empty window makes the workspace known.
    Workspace &marks = m_workspaces[workspaceId];
    QStringList ids;
    QSet<QString> lookup;
    ids.reserve(std::min<qsizetype>(kIdsPerWorkspace, window.size() + marks.ids.size()));
    auto add = [&](const QString &id) {
        if (ids.size() >= kIdsPerWorkspace || lookup.contains(id))
            return;
        lookup.insert(id);
        ids.append(id);
    };
    // Window ids go in before the remembered ones, so the limit drops the oldest: window c, b over
    // stored b, a gives c, b, a, and with room for two only c, b. The newest time never moves
    // back, and counts events whose id found no room.
    for (const AlertEvent &e : window) {
        add(e.id);
        if (!marks.newest || e.at > *marks.newest)
            marks.newest = e.at;
    }
    for (const QString &id : std::as_const(marks.ids))
        add(id);
    marks.ids = std::move(ids);
    marks.lookup = std::move(lookup);
    marks.missingSinceMs.reset();
}

void AlertMarks::keepListed(const QSet<QString> &listed, qint64 nowMs)
{
    QList<QPair<qint64, QString>> missing;
    for (auto it = m_workspaces.begin(); it != m_workspaces.end();) {
        if (listed.contains(it.key())) {
            it->missingSinceMs.reset();
            ++it;
            continue;
        }
        // A start later than now means the clock was set back; counting restarts, or the entry
        // could outstay its time.
        if (!it->missingSinceMs || *it->missingSinceMs > nowMs)
            it->missingSinceMs = nowMs;
        if (nowMs - *it->missingSinceMs > kMissingKeptMs) {
            it = m_workspaces.erase(it);
            continue;
        }
        missing.append({*it->missingSinceMs, it.key()});
        ++it;
    }
    if (missing.size() <= kMostMissing)
        return;
    // The longest missing go first.
    std::sort(missing.begin(), missing.end());
    for (qsizetype i = 0; i < missing.size() - kMostMissing; ++i)
        m_workspaces.remove(missing[i].second);
}

// The lookup sets are not compared because they hold the same ids as the lists; the order of ids
// does count.
bool AlertMarks::operator==(const AlertMarks &other) const
{
    if (m_workspaces.size() != other.m_workspaces.size())
        return false;
    for (auto it = m_workspaces.cbegin(); it != m_workspaces.cend(); ++it) {
        const Workspace *o = other.find(it.key());
        if (!o || o->ids != it->ids || o->newest != it->newest || o->missingSinceMs != it->missingSinceMs)
            return false;
    }
    return true;
}

// Only text that is not a JSON object fails as a whole. A damaged workspace is skipped, and a
// damaged field is left empty while the rest of its entry is kept.
std::optional<AlertMarks> AlertMarks::fromText(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    AlertMarks marks;
    const QJsonObject all = doc.object();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (it.key().isEmpty() || !it.value().isObject())
            continue;
        const QJsonObject o = it.value().toObject();
        Workspace w;
        for (const QJsonValue &id : o.value(kIds).toArray()) {
            // The stored list begins with the latest ids, so stopping at the limit loses the
            // oldest.
            if (!id.isString() || w.lookup.contains(id.toString()) || w.ids.size() >= kIdsPerWorkspace)
                continue;
            w.ids.append(id.toString());
            w.lookup.insert(id.toString());
        }
        if (const std::optional<qint64> us = wholeNumber(o.value(kNewest))) {
            const PreciseDateTime newest = PreciseDateTime::fromMicrosecondsSinceEpoch(*us);
            if (newest.isValid())
                w.newest = newest;
        }
        w.missingSinceMs = wholeNumber(o.value(kMissing));
        marks.m_workspaces.insert(it.key(), std::move(w));
    }
    return marks;
}

QString AlertMarks::toText() const
{
    QJsonObject all;
    for (auto it = m_workspaces.cbegin(); it != m_workspaces.cend(); ++it) {
        QJsonObject o{{kIds, QJsonArray::fromStringList(it->ids)}};
        // JSON numbers are doubles, exact for microseconds up to 2^53, about 285 years either side
        // of 1970; wholeNumber refuses anything beyond that on reading.
        if (it->newest)
            o.insert(kNewest, double(it->newest->toMicrosecondsSinceEpoch()));
        if (it->missingSinceMs)
            o.insert(kMissing, double(*it->missingSinceMs));
        all.insert(it.key(), o);
    }
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}
