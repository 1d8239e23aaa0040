#pragma once
// What the alert watch has already seen of each workspace: the ids of its newest events, so that
// only the events after them are news, and since when a workspace has been missing from the list.

#include "data/models/alert_event.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class AlertMarks {
public:
    // As deep as the watch pages back: an event further back can never be news again.
    static constexpr int kIdsPerWorkspace = 1000;
    // A workspace that left the list keeps its marks this long, so it delivers what is new when it
    // comes back; the count bounds the marks of workspaces that never do.
    static constexpr qint64 kMissingKeptMs = 24LL * 60 * 60 * 1000;
    static constexpr int kMostMissing = 50;

    struct Workspace {
        QStringList ids;  // newest first
        QSet<QString> lookup;
        std::optional<PreciseDateTime> newest;  // the newest event time seen
        std::optional<qint64> missingSinceMs;
    };

    // What a window of events says about one workspace.
    struct News {
        QList<AlertEvent> fresh;  // newest first, as the window was
        // No event of the window was seen before and the window may not reach back to the last
        // seen one: a deeper window is needed before its news can be told.
        bool reachesBack = true;
    };

    bool contains(const QString &workspaceId) const { return m_workspaces.contains(workspaceId); }
    bool isEmpty() const { return m_workspaces.isEmpty(); }
    QStringList workspaceIds() const { return m_workspaces.keys(); }
    const Workspace *find(const QString &workspaceId) const;

    // The events of `window` (newest first, at most `asked` of them read) not seen before. A
    // workspace with no marks yet has no news: its past is not news. `whole` says the window holds
    // all the events there are (fewer came than were asked for).
    News news(const QString &workspaceId, const QList<AlertEvent> &window, bool whole) const;
    // Takes a window as seen: its ids go first, the older marks after them, up to the cap.
    void see(const QString &workspaceId, const QList<AlertEvent> &window);

    // The workspaces of the list as it is now: the others count as missing from `nowMs` on, and
    // go once they have been missing too long or too many are.
    void keepListed(const QSet<QString> &listed, qint64 nowMs);

    bool operator==(const AlertMarks &other) const;

    // The stored form, a JSON object text; none when the text is no such object (the caller keeps
    // the unreadable text aside). Unknown or malformed entries inside are skipped.
    static std::optional<AlertMarks> fromText(const QString &text);
    QString toText() const;

private:
    QHash<QString, Workspace> m_workspaces;
};
