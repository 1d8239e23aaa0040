/*
 * Keeps the tracker's mutable state and works out what the screens show from it and the fixed
 * EtData tables. A setter writes its members first and emits changed() last, so a directly
 * connected slot already reads the finished state; the signal carries no details, and observers
 * read again what they need. The query flows through matches() into sessions() and programs(), the
 * log through sum() into the calorie and macro figures, and the range through weights() into the
 * labels and the delta.
 */
#include "ember_tide_controller.h"

#include "et_data.h"

#include <algorithm>
#include <cmath>

const QString EmberTideController::filterAll = QStringLiteral("All");
const QString EmberTideController::filterMuscleGroup = QStringLiteral("Muscle Group");
const QString EmberTideController::filterDuration = QStringLiteral("Duration");
const QString EmberTideController::filterDifficulty = QStringLiteral("Difficulty");

EmberTideController::EmberTideController(std::optional<QDateTime> now, QObject *parent)
    : QObject(parent), m_now(now ? *now : QDateTime::currentDateTime())
{
    // Seed entries draw ids from the same counter as logFood(), so later entries carry on the
    // numbering without a clash.
    for (const EtFood &f : EtData::seedFoods())
        m_log << EtLogEntry(m_nextId++, f);
}

void EmberTideController::setTab(int index)
{
    m_tab = index;
    emit changed();
}

void EmberTideController::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    emit changed();
}

void EmberTideController::setQuery(const QString &text)
{
    m_query = text;
    emit changed();
}

void EmberTideController::setFilter(const QString &filter)
{
    m_filter = filter;
    emit changed();
}

void EmberTideController::setRange(EtRange range)
{
    m_range = range;
    emit changed();
}

void EmberTideController::swapPlan()
{
    // Steps 0, 1, 2 and back to 0. The 3 has to agree with the length of EtData::planWorkouts():
    // planWorkout() reads by this index, and value() returns a default-built workout when the
    // index is out of range.
    m_plan = (m_plan + 1) % 3;
    m_planDone = false;
    emit changed();
}

// Each call adds one to the weekly count, with no upper limit and no check for a repeat; today
// only decides whether the current plan is marked done as well.
void EmberTideController::completeWorkout(bool today)
{
    ++m_workoutsThisWeek;
    if (today)
        m_planDone = true;
    emit changed();
}

EtLogEntry EmberTideController::logFood(const EtFood &food)
{
    // The returned copy carries the new id, so a caller can hand it to removeEntry() later to take
    // this logging back.
    EtLogEntry entry(m_nextId++, food);
    m_log << entry;
    emit changed();
    return entry;
}

void EmberTideController::removeEntry(const EtLogEntry &entry)
{
    m_log.removeOne(entry);
    emit changed();
}

void EmberTideController::markRead()
{
    m_unread = false;
    emit changed();
}

bool EmberTideController::matches(const QString &text) const
{
    // Trimming happens here, not in setQuery(), so " Core " searches for "core" while the field
    // keeps its spaces. A blank query matches every text and so filters nothing out.
    const QString needle = m_query.trimmed().toLower();
    return needle.isEmpty() || text.toLower().contains(needle);
}

QList<EtWorkout> EmberTideController::sessions() const
{
    QList<EtWorkout> kept;
    for (const EtWorkout &w : EtData::sessions()) {
        // A workout also stays when just one of its exercises matches, even if its name and focus
        // do not.
        const bool byExercise = std::any_of(w.exercises.begin(), w.exercises.end(),
                                            [this](const EtExercise &e) { return matches(e.name); });
        if (matches(w.name) || matches(w.focus) || byExercise)
            kept << w;
    }
    // Sorts the local copy, so the table keeps its order; filterAll, or a text that is none of the
    // options, falls through to table order.
    if (m_filter == filterMuscleGroup) {
        // Code unit by code unit: upper case sorts before lower case.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const EtWorkout &a, const EtWorkout &b) { return a.focus < b.focus; });
    } else if (m_filter == filterDuration) {
        std::stable_sort(kept.begin(), kept.end(),
                         [](const EtWorkout &a, const EtWorkout &b) { return a.minutes < b.minutes; });
    } else if (m_filter == filterDifficulty) {
        // Follows the numeric values of the level enum, so reordering its values reorders this
        // list.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const EtWorkout &a, const EtWorkout &b) { return int(a.level) < int(b.level); });
    }
    return kept;
}

QString EmberTideController::sessionSubtitle(const EtWorkout &w) const
{
    if (m_filter == filterMuscleGroup)
        return QStringLiteral("%1 \u2022 %2 min").arg(w.focus).arg(w.minutes);
    if (m_filter == filterDifficulty)
        return QStringLiteral("%1 \u2022 %2 min").arg(label(w.level)).arg(w.minutes);
    return QStringLiteral("%1 min \u2022 %2").arg(w.minutes).arg(w.focus);
}

QList<EtProgram> EmberTideController::programs() const
{
    QList<EtProgram> kept;
    for (const EtProgram &p : EtData::programs()) {
        if (matches(p.name) || matches(label(p.level)))
            kept << p;
    }
    return kept;
}

EtWorkout EmberTideController::planWorkout() const
{
    return EtData::planWorkouts().value(m_plan);
}

// The member pointer picks which EtFood number to add up, so the four totals share one loop; an
// empty log gives 0.
int EmberTideController::sum(int EtFood::*field) const
{
    int total = 0;
    for (const EtLogEntry &e : m_log)
        total += e.food().*field;
    return total;
}

int EmberTideController::kcal() const
{
    return sum(&EtFood::kcal);
}

int EmberTideController::protein() const
{
    return sum(&EtFood::protein);
}

int EmberTideController::carbs() const
{
    return sum(&EtFood::carbs);
}

int EmberTideController::fat() const
{
    return sum(&EtFood::fat);
}

int EmberTideController::kcalLeft() const
{
    // Stops at zero once the target is passed: with a target of 2,550, a log of 1,070 leaves 1,480
    // and a log of 2,700 leaves 0.
    return std::max(0, EtData::kcalTarget - kcal());
}

double EmberTideController::leftFraction() const
{
    // The cast avoids integer division, which would give 0 for anything short of the full target;
    // 1,480 of 2,550 gives about 0.58.
    return double(kcalLeft()) / EtData::kcalTarget;
}

// Not capped, unlike kcalLeft(): with a target of 2,550, 1,070 kcal gives 41.96 and so 42, while
// 2,700 gives 106.
int EmberTideController::consumedPct() const
{
    // std::round takes halves away from zero.
    return int(std::round(kcal() * 100.0 / EtData::kcalTarget));
}

QList<double> EmberTideController::weights() const
{
    const QList<double> &all = EtData::monthlyWeights();
    return m_range == EtRange::year ? all : all.mid(all.size() - 6);
}

QStringList EmberTideController::weightLabels() const
{
    const qsizetype n = weights().size();
    const QDate first(m_now.date().year(), m_now.date().month(), 1);
    QStringList out;
    // Counts back from the oldest month so the labels line up with weights(). With six weights and
    // now in March, k runs from 5 to 0 and gives October to March; addMonths() handles the change
    // of year, and the - 1 turns months 1 to 12 into list positions.
    for (qsizetype k = n - 1; k >= 0; --k)
        out << EtData::monthAbbreviations().at(first.addMonths(-int(k)).month() - 1);
    return out;
}

double EmberTideController::weightDelta() const
{
    const QList<double> w = weights();
    if (m_range == EtRange::year)
        return w.first() - w.last();
    // Compares the last two months only, not the ends of the six: 79.6 followed by 78.2 gives 1.4.
    // This needs at least two weights.
    return w.at(w.size() - 2) - w.last();
}

double EmberTideController::weightKg() const
{
    return EtData::monthlyWeights().last();
}

QList<EtRecord> EmberTideController::records() const
{
    QList<EtRecord> out;
    for (const EtData::RecordRow &r : EtData::recordRows()) {
        // Calendar days at the same clock time: whole 24-hour steps would land on the previous
        // day right after a spring clock change.
        out << EtRecord{r.lift, r.value, m_now.addDays(-r.daysAgo), r.isNew, r.icon, r.tone};
    }
    return out;
}
