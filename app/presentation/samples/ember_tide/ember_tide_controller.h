#pragma once
// The tracker's one in-memory state: tab, theme mode, weekly workouts, today's plan, the food log, the
// Workouts search and sort, the weight range and the unread flag. Every operation notifies, also when
// nothing changed; derived values are computed on each read.

#include "et_records.h"

#include "core/theme_mode.h"

#include <QDateTime>
#include <QObject>
#include <optional>

class EmberTideController : public QObject {
    Q_OBJECT
public:
    // The session sort options.
    static const QString filterAll;          // "All": table order
    static const QString filterMuscleGroup;  // "Muscle Group"
    static const QString filterDuration;     // "Duration"
    static const QString filterDifficulty;   // "Difficulty"

    // now is the tracker's "today", read once; tests and the gallery pass one, the app none.
    explicit EmberTideController(std::optional<QDateTime> now = std::nullopt, QObject *parent = nullptr);

    QDateTime now() const { return m_now; }
    int tab() const { return m_tab; }
    ThemeMode themeMode() const { return m_themeMode; }
    int workoutsThisWeek() const { return m_workoutsThisWeek; }
    int plan() const { return m_plan; }
    bool planDone() const { return m_planDone; }
    QString query() const { return m_query; }
    QString filter() const { return m_filter; }
    EtRange range() const { return m_range; }
    bool unread() const { return m_unread; }

    void setTab(int index);
    void setThemeMode(ThemeMode mode);
    void setQuery(const QString &text);  // kept untrimmed
    void setFilter(const QString &filter);
    void setRange(EtRange range);
    // The next of the three plan workouts, not yet done.
    void swapPlan();
    void completeWorkout(bool today);
    EtLogEntry logFood(const EtFood &food);
    // That very entry; an entry not in the log changes nothing (observers still hear of it).
    void removeEntry(const EtLogEntry &entry);
    void markRead();

    // The session workouts matching the query, ordered by the filter (stable).
    QList<EtWorkout> sessions() const;
    // The second line of a session row for the current filter.
    QString sessionSubtitle(const EtWorkout &workout) const;
    // The programs matching the query by name or level label, in table order.
    QList<EtProgram> programs() const;
    // Today's plan workout.
    EtWorkout planWorkout() const;
    QList<EtLogEntry> log() const { return m_log; }
    int kcal() const;
    int protein() const;
    int carbs() const;
    int fat() const;
    int kcalLeft() const;
    double leftFraction() const;
    // Rounded half away from zero; above 100 past the target.
    int consumedPct() const;
    // Twelve months for the year range, the last six otherwise; oldest first.
    QList<double> weights() const;
    // One month abbreviation per weight, ending with the month of now.
    QStringList weightLabels() const;
    // Kilograms lost over the range (the latest month for six months); positive for a loss.
    double weightDelta() const;
    double weightKg() const;
    QList<EtRecord> records() const;

signals:
    void changed();

private:
    bool matches(const QString &text) const;
    int sum(int EtFood::*field) const;

    QDateTime m_now;
    int m_tab = 0;
    ThemeMode m_themeMode = ThemeMode::system;
    int m_workoutsThisWeek = 3;
    int m_plan = 0;
    bool m_planDone = false;
    QList<EtLogEntry> m_log;
    int m_nextId = 0;
    QString m_query;
    QString m_filter = filterAll;
    EtRange m_range = EtRange::sixMonths;
    bool m_unread = true;
};
