#pragma once
// The onboarding's answers (FitnessProfile), the vocabularies they draw on with their display texts,
// and the values derived from them: the effective split, the week's sessions, the shown body weight.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The steps, in the order the flow walks them.
enum class FitnessStep { intro, goal, insight, gender, age, weight, days, session, split, equipment, lifts, name,
                         summary, building, ready, paywall };
enum class TrainingGoal { strength, muscle, fatLoss, general };
enum class Gender { male, female, other };
enum class TrainingSplit { fullBody, upperLower, pushPullLegs };
enum class Equipment { fullGym, barbell, dumbbells, kettlebells, bands, bodyweight };
enum class Lift { squat, bench, deadlift, overhead };

// Every value of each vocabulary, in declaration order.
QList<FitnessStep> fitnessSteps();
QList<TrainingGoal> trainingGoals();
QList<Gender> genders();
QList<TrainingSplit> trainingSplits();
QList<Equipment> equipments();
QList<Lift> lifts();

// The value's own name ("intro", "fatLoss").
QString enumName(FitnessStep value);
QString enumName(TrainingGoal value);
QString enumName(Gender value);
QString enumName(TrainingSplit value);
QString enumName(Equipment value);
QString enumName(Lift value);
// Its text form: type name, a point and the value's name ("FitnessStep.intro").
QString enumText(FitnessStep value);
QString enumText(TrainingGoal value);
QString enumText(Gender value);
QString enumText(TrainingSplit value);
QString enumText(Equipment value);
QString enumText(Lift value);

// Display texts.
QString label(TrainingGoal goal);
QString subtitle(TrainingGoal goal);
// Ends the sentence "We'll … ." of the insight step.
QString focus(TrainingGoal goal);
// With an en dash: "3–6".
QString repRange(TrainingGoal goal);
QString label(Gender gender);
QString label(TrainingSplit split);
QString subtitle(TrainingSplit split);
QStringList sessions(TrainingSplit split);
QString label(Equipment equipment);
// A regular Material glyph, by name.
QString icon(Equipment equipment);
QString label(Lift lift);

// Kilograms in one international pound.
inline constexpr double kKgPerPound = 0.45359237;

// The split that suits a number of training days: up to 3 full body, 4 upper / lower, 5 and more PPL.
TrainingSplit splitForDays(int days);

// The fields copyWith replaces; an absent one keeps its value (so an optional field can be set, never
// cleared).
struct FitnessProfileChanges {
    std::optional<TrainingGoal> goal{};
    std::optional<Gender> gender{};
    std::optional<int> age{};
    std::optional<double> weightKg{};
    std::optional<bool> metric{};
    std::optional<int> days{};
    std::optional<int> sessionMinutes{};
    std::optional<TrainingSplit> split{};
    std::optional<QList<Equipment>> equipment{};
    std::optional<QMap<Lift, double>> liftsKg{};
    std::optional<QString> name{};
};

// Immutable answers of one flow; weights are always held in kilograms.
struct FitnessProfile {
    std::optional<TrainingGoal> goal{};
    std::optional<Gender> gender{};
    int age = 27;
    double weightKg = 75.0;
    bool metric = true;  // kilograms, else pounds
    int days = 4;
    int sessionMinutes = 60;
    std::optional<TrainingSplit> split{};
    QList<Equipment> equipment{Equipment::fullGym};  // a set, in insertion order
    QMap<Lift, double> liftsKg{};
    QString name{};

    // The equipment compares as a set, the lifts as a map.
    bool operator==(const FitnessProfile &other) const;

    FitnessProfile copyWith(const FitnessProfileChanges &changes) const;

    // The chosen split, or the one for the days; a full-body choice gives way above three days.
    TrainingSplit effectiveSplit() const;
    // The session of each training day, cycling through the effective split's sessions.
    QStringList weekSessions() const;
    // The body weight in the display unit, halves away from zero.
    int displayWeight() const;
};
