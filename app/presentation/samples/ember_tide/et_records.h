#pragma once
// The tracker's records: workouts and their exercises, programs, foods, log entries, quick adds and
// personal records. All immutable; icons are Material icon names.

#include "et_enums.h"
#include "et_tone.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

struct EtExercise {
    QString name;
    int sets = 0;
    int reps = 0;
    QString load;

    bool operator==(const EtExercise &) const = default;

    // "3 × 12 · Bodyweight".
    QString detail() const;
};

struct EtWorkout {
    QString name;
    int minutes = 0;
    QString focus;  // the muscle group
    EtLevel level = EtLevel::beginner;
    QString icon;
    EtTone tone = EtTone::primary;
    QList<EtExercise> exercises;

    bool operator==(const EtWorkout &) const = default;

    // All sets of its exercises.
    int sets() const;
};

struct EtProgram {
    QString name;
    EtLevel level = EtLevel::beginner;
    int weeks = 0;
    int daysPerWeek = 0;
    QString icon;
    int photo = 0;  // index into the photo gradients
    EtWorkout workout;

    bool operator==(const EtProgram &) const = default;
};

struct EtFood {
    QString name;
    EtMealType mealType = EtMealType::snack;
    int kcal = 0;
    int protein = 0;  // grams
    int carbs = 0;
    int fat = 0;
    QString icon;
    EtTone tone = EtTone::primary;

    bool operator==(const EtFood &) const = default;
};

// One logged food. Entries compare by identity: two entries of the same food are different entries,
// and copies of one entry are the same entry.
class EtLogEntry {
public:
    EtLogEntry(int id, EtFood food) : m_data(std::make_shared<const Data>(Data{id, std::move(food)})) {}

    int id() const { return m_data->id; }
    const EtFood &food() const { return m_data->food; }

    bool operator==(const EtLogEntry &other) const { return m_data == other.m_data; }

private:
    struct Data {
        int id;
        EtFood food;
    };
    std::shared_ptr<const Data> m_data;
};

struct EtQuickAdd {
    QString label;
    QString icon;
    EtFood food;

    bool operator==(const EtQuickAdd &) const = default;
};

struct EtRecord {
    QString lift;
    QString value;  // the weight without its unit
    QDateTime date;
    bool isNew = false;
    QString icon;
    EtTone tone = EtTone::neutral;

    bool operator==(const EtRecord &) const = default;
};
