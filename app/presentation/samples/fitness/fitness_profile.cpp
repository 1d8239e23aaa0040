/*
 * Turns the onboarding enums into lists, names and display texts, and derives the training plan
 * from a FitnessProfile. The enumerators serve as indexes: allOf() counts through them and
 * nameIn() looks them up in the name tables, so enum, count and table have to agree. The plan
 * values build on each other: weekSessions() asks effectiveSplit(), which falls back on
 * splitForDays() and hands its result to sessions(). Nothing here keeps state; copyWith() returns
 * a changed copy and leaves its source as it was.
 */
#include "presentation/samples/fitness/fitness_profile.h"

#include <QSet>
#include <cmath>

namespace {

// Casts 0 to N - 1 to E, which works because the enums number their values from zero without gaps.
// N is written by hand at each call below, so a new enumerator stays out of its list until that
// count is raised too.
template <typename E, int N>
QList<E> allOf()
{
    QList<E> values;
    for (int i = 0; i < N; ++i)
        values.append(E(i));
    return values;
}

// N is deduced from the table. A value past the end gives a null QString, and a negative one
// becomes a huge std::size_t, so the single upper check covers both ends.
template <typename E, std::size_t N>
QString nameIn(E value, const char *const (&names)[N])
{
    const auto i = std::size_t(value);
    return i < N ? QString::fromLatin1(names[i]) : QString();
}

// These tables are indexed by enum value, so their order has to follow the declarations:
// FitnessStep::age is 4 and finds "age". Reordering an enum without its table gives wrong names
// with no compile error.
const char *const kStepNames[] = {"intro", "goal",   "insight", "gender",  "age",      "weight", "days",  "session",
                                  "split", "equipment", "lifts", "name", "summary", "building", "ready", "paywall"};
const char *const kGoalNames[] = {"strength", "muscle", "fatLoss", "general"};
const char *const kGenderNames[] = {"male", "female", "other"};
const char *const kSplitNames[] = {"fullBody", "upperLower", "pushPullLegs"};
const char *const kEquipmentNames[] = {"fullGym", "barbell", "dumbbells", "kettlebells", "bands", "bodyweight"};
const char *const kLiftNames[] = {"squat", "bench", "deadlift", "overhead"};

// Joins type and name with a point, as in "TrainingGoal.fatLoss". A value without a name leaves
// just the type and the point.
QString text(const char *type, const QString &name)
{
    return QString::fromLatin1(type) + QLatin1Char('.') + name;
}

}  // namespace

QList<FitnessStep> fitnessSteps() { return allOf<FitnessStep, 16>(); }
QList<TrainingGoal> trainingGoals() { return allOf<TrainingGoal, 4>(); }
QList<Gender> genders() { return allOf<Gender, 3>(); }
QList<TrainingSplit> trainingSplits() { return allOf<TrainingSplit, 3>(); }
QList<Equipment> equipments() { return allOf<Equipment, 6>(); }
QList<Lift> lifts() { return allOf<Lift, 4>(); }

QString enumName(FitnessStep value) { return nameIn(value, kStepNames); }
QString enumName(TrainingGoal value) { return nameIn(value, kGoalNames); }
QString enumName(Gender value) { return nameIn(value, kGenderNames); }
QString enumName(TrainingSplit value) { return nameIn(value, kSplitNames); }
QString enumName(Equipment value) { return nameIn(value, kEquipmentNames); }
QString enumName(Lift value) { return nameIn(value, kLiftNames); }

QString enumText(FitnessStep value) { return text("FitnessStep", enumName(value)); }
QString enumText(TrainingGoal value) { return text("TrainingGoal", enumName(value)); }
QString enumText(Gender value) { return text("Gender", enumName(value)); }
QString enumText(TrainingSplit value) { return text("TrainingSplit", enumName(value)); }
QString enumText(Equipment value) { return text("Equipment", enumName(value)); }
QString enumText(Lift value) { return text("Lift", enumName(value)); }

// Like the switches below, this one has no default, so compilers that warn about unhandled
// enumerators can point at a missing case. The return after it serves values outside the enum.
QString label(TrainingGoal goal)
{
    switch (goal) {
    case TrainingGoal::strength: return QStringLiteral("Real strength");
    case TrainingGoal::muscle: return QStringLiteral("Build muscle");
    case TrainingGoal::fatLoss: return QStringLiteral("Lose fat");
    case TrainingGoal::general: return QStringLiteral("General fitness");
    }
    return {};
}

QString subtitle(TrainingGoal goal)
{
    switch (goal) {
    case TrainingGoal::strength: return QStringLiteral("Get stronger on the big lifts");
    case TrainingGoal::muscle: return QStringLiteral("Size and shape, more volume");
    case TrainingGoal::fatLoss: return QStringLiteral("Keep strength while cutting");
    case TrainingGoal::general: return QStringLiteral("Feel better, move better");
    }
    return {};
}

// A lower-case fragment without a full stop, because FitnessInsightStep::titleFor() puts "We'll "
// before it and the point after it.
QString focus(TrainingGoal goal)
{
    switch (goal) {
    case TrainingGoal::strength: return QStringLiteral("focus on real strength on key lifts");
    case TrainingGoal::muscle: return QStringLiteral("build muscle with smart volume");
    case TrainingGoal::fatLoss: return QStringLiteral("keep your strength while you lean out");
    case TrainingGoal::general: return QStringLiteral("build a balanced, sustainable routine");
    }
    return {};
}

QString repRange(TrainingGoal goal)
{
    switch (goal) {
    case TrainingGoal::strength: return QStringLiteral("3–6");
    case TrainingGoal::muscle: return QStringLiteral("8–12");
    case TrainingGoal::fatLoss: return QStringLiteral("10–15");
    case TrainingGoal::general: return QStringLiteral("6–10");
    }
    return {};
}

QString label(Gender gender)
{
    switch (gender) {
    case Gender::male: return QStringLiteral("Male");
    case Gender::female: return QStringLiteral("Female");
    case Gender::other: return QStringLiteral("Prefer not to say");
    }
    return {};
}

QString label(TrainingSplit split)
{
    switch (split) {
    case TrainingSplit::fullBody: return QStringLiteral("Full body");
    case TrainingSplit::upperLower: return QStringLiteral("Upper / lower");
    case TrainingSplit::pushPullLegs: return QStringLiteral("Push / pull / legs");
    }
    return {};
}

QString subtitle(TrainingSplit split)
{
    switch (split) {
    case TrainingSplit::fullBody: return QStringLiteral("Best for 2–3 days a week");
    case TrainingSplit::upperLower: return QStringLiteral("Alternate upper and lower days");
    case TrainingSplit::pushPullLegs: return QStringLiteral("Group muscles by movement");
    }
    return {};
}

// The order matters: weekSessions() deals these out day by day and starts over after the last one.
QStringList sessions(TrainingSplit split)
{
    switch (split) {
    case TrainingSplit::fullBody:
        return {QStringLiteral("Full body A"), QStringLiteral("Full body B"), QStringLiteral("Full body C")};
    case TrainingSplit::upperLower:
        return {QStringLiteral("Upper A"), QStringLiteral("Lower A"), QStringLiteral("Upper B"),
                QStringLiteral("Lower B")};
    case TrainingSplit::pushPullLegs:
        return {QStringLiteral("Push"), QStringLiteral("Pull"), QStringLiteral("Legs")};
    }
    return {};
}

QString label(Equipment equipment)
{
    switch (equipment) {
    case Equipment::fullGym: return QStringLiteral("Full gym");
    case Equipment::barbell: return QStringLiteral("Barbell");
    case Equipment::dumbbells: return QStringLiteral("Dumbbells");
    case Equipment::kettlebells: return QStringLiteral("Kettlebells");
    case Equipment::bands: return QStringLiteral("Bands");
    case Equipment::bodyweight: return QStringLiteral("Bodyweight");
    }
    return {};
}

QString icon(Equipment equipment)
{
    // Each reads as its kit: a gym building, a bar with plates, a dumbbell, a bell with a handle, a loop
    // band, a standing figure. The icon font has no barbell, kettlebell or band: those
    // are drawn marks of our own.
    switch (equipment) {
    case Equipment::fullGym: return QStringLiteral("warehouse");
    case Equipment::barbell: return QStringLiteral("barbell");
    case Equipment::dumbbells: return QStringLiteral("fitness_center");
    case Equipment::kettlebells: return QStringLiteral("kettlebell");
    case Equipment::bands: return QStringLiteral("resistance_band");
    case Equipment::bodyweight: return QStringLiteral("accessibility_new");
    }
    return {};
}

QString label(Lift lift)
{
    switch (lift) {
    case Lift::squat: return QStringLiteral("Squat");
    case Lift::bench: return QStringLiteral("Bench press");
    case Lift::deadlift: return QStringLiteral("Deadlift");
    case Lift::overhead: return QStringLiteral("Overhead press");
    }
    return {};
}

// There is no lower bound, so zero or a negative number also gives full body.
TrainingSplit splitForDays(int days)
{
    if (days <= 3)
        return TrainingSplit::fullBody;
    if (days == 4)
        return TrainingSplit::upperLower;
    return TrainingSplit::pushPullLegs;
}

// Weights compare exactly, without a tolerance. Setting 165 lb stores about 74.84 kg, which
// differs from 75 kg although both show as 165 lb.
bool FitnessProfile::operator==(const FitnessProfile &other) const
{
    // Going through sets makes the order in which equipment was picked, and any duplicates,
    // irrelevant.
    const QSet<Equipment> mine(equipment.cbegin(), equipment.cend());
    const QSet<Equipment> theirs(other.equipment.cbegin(), other.equipment.cend());
    return goal == other.goal && gender == other.gender && age == other.age && weightKg == other.weightKg
        && metric == other.metric && days == other.days && sessionMinutes == other.sessionMinutes
        && split == other.split && mine == theirs && liftsKg == other.liftsKg && name == other.name;
}

// Starts from a full copy and overwrites just the fields that are present. The goal, gender and
// split are optional in the profile as well, so they are assigned whole; the others are unwrapped.
FitnessProfile FitnessProfile::copyWith(const FitnessProfileChanges &c) const
{
    FitnessProfile p = *this;
    if (c.goal)
        p.goal = c.goal;
    if (c.gender)
        p.gender = c.gender;
    if (c.age)
        p.age = *c.age;
    if (c.weightKg)
        p.weightKg = *c.weightKg;
    // Tests whether a value is present, not whether it is true: a change holding false does switch
    // the profile to pounds.
    if (c.metric)
        p.metric = *c.metric;
    if (c.days)
        p.days = *c.days;
    if (c.sessionMinutes)
        p.sessionMinutes = *c.sessionMinutes;
    if (c.split)
        p.split = c.split;
    // An empty list that is present counts as a change and clears the equipment.
    if (c.equipment)
        p.equipment = *c.equipment;
    if (c.liftsKg)
        p.liftsKg = *c.liftsKg;
    if (c.name)
        p.name = *c.name;
    return p;
}

// The stored choice is left untouched. Full body with 5 days yields push / pull / legs here, and
// going back to 3 days brings full body back. Upper / lower chosen with 2 days stays.
TrainingSplit FitnessProfile::effectiveSplit() const
{
    const TrainingSplit chosen = split.value_or(splitForDays(days));
    // Applies just to an explicit choice, since splitForDays() does not return full body above
    // three days.
    if (chosen == TrainingSplit::fullBody && days > 3)
        return splitForDays(days);
    return chosen;
}

// With 5 days and push / pull / legs the week is Push, Pull, Legs, Push, Pull. Fewer days than
// sessions cut the list short, and zero days give an empty week.
QStringList FitnessProfile::weekSessions() const
{
    const QStringList names = sessions(effectiveSplit());
    QStringList week;
    // The check for an empty list keeps the modulo below from dividing by zero.
    for (int i = 0; i < days && !names.isEmpty(); ++i)
        week.append(names.at(i % names.size()));
    return week;
}

// Rounds for display and leaves weightKg alone: 75 kg in pounds is 165.35 and shows as 165.
int FitnessProfile::displayWeight() const
{
    // std::lround rounds halves away from zero.
    return int(std::lround(metric ? weightKg : weightKg / kKgPerPound));
}
