/*
 * Builds the tracker's fixed content once and hands it out by reference. Small helpers turn string
 * literals into the Et structs, and the accessors keep their tables in function-local statics,
 * made on the first call and kept until the program ends. Some tables are derived from others:
 * programs() picks its workouts out of planWorkouts() by position, and logFoodChoices() joins
 * quickAdds() and extraFoods(). The order of rows is therefore part of the data. etPhotoColors()
 * stands apart and mixes a gradient from the palette it is given.
 */
#include "et_data.h"

#include "toolkit/tween.h"

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The struct is filled by position, so the arguments must follow the field order of EtExercise.
// The load is free text and not a number: "30 kg", "45 s" and "Each side" all occur, so it can't
// be summed or compared.
EtExercise ex(const char *name, int sets, int reps, const char *load)
{
    return EtExercise{s(name), sets, reps, s(load)};
}

// Takes the exercises by value and moves them on, so the braced lists in the tables aren't copied
// a second time here.
EtWorkout workout(const char *name, int minutes, const char *focus, EtLevel level, const char *icon, EtTone tone,
                  QList<EtExercise> exercises)
{
    return EtWorkout{s(name), minutes, s(focus), level, s(icon), tone, std::move(exercises)};
}

// The four integers are energy, protein, carbs and fat, in that order. They share one type, so
// swapping two of them still compiles and shows up only as wrong totals.
EtFood food(const char *name, EtMealType type, int kcal, int protein, int carbs, int fat, const char *icon,
            EtTone tone)
{
    return EtFood{s(name), type, kcal, protein, carbs, fat, s(icon), tone};
}

}  // namespace

const QList<EtWorkout> &EtData::sessions()
{
    // A function-local static is initialised once, even when threads race to the first call. The
    // returned reference stays valid while the program runs, so callers may keep it.
    static const QList<EtWorkout> all{
        workout("Full Body Burn", 30, "Full body", EtLevel::intermediate, "local_fire_department_outlined",
                EtTone::primary,
                {ex("Burpee", 3, 12, "Bodyweight"), ex("Thruster", 3, 10, "30 kg"),
                 ex("Mountain Climber", 3, 30, "Bodyweight"), ex("Dumbbell Snatch", 3, 10, "20 kg")}),
        workout("Core Crusher", 15, "Core", EtLevel::beginner, "accessibility_new_outlined", EtTone::carbs,
                {ex("Dead Bug", 3, 12, "Bodyweight"), ex("Plank", 3, 1, "45 s"),
                 ex("Hanging Knee Raise", 3, 12, "Bodyweight"), ex("Pallof Press", 3, 10, "15 kg")}),
        workout("Leg Day Power", 50, "Legs", EtLevel::advanced, "sports_martial_arts_outlined", EtTone::fat,
                {ex("Front Squat", 4, 6, "85 kg"), ex("Bulgarian Split Squat", 3, 10, "18 kg"),
                 ex("Hip Thrust", 3, 10, "100 kg"), ex("Leg Extension", 3, 15, "45 kg")}),
        workout("Mobility Flow", 20, "Recovery", EtLevel::beginner, "self_improvement_outlined", EtTone::protein,
                {ex("World\u2019s Greatest Stretch", 3, 6, "Each side"), ex("Cat-Cow", 3, 10, "Slow"),
                 ex("90/90 Hip Switch", 3, 8, "Each side"), ex("Thoracic Rotation", 3, 8, "Each side")}),
        workout("Push Day", 45, "Chest & triceps", EtLevel::intermediate, "fitness_center_outlined", EtTone::primary,
                {ex("Bench Press", 4, 8, "90 kg"), ex("Overhead Press", 3, 8, "50 kg"), ex("Dip", 3, 10, "Bodyweight"),
                 ex("Triceps Pushdown", 3, 12, "30 kg")}),
    };
    return all;
}

const QList<EtWorkout> &EtData::planWorkouts()
{
    // programs() refers to these rows by index, so reordering them silently changes which workout
    // a program opens.
    static const QList<EtWorkout> all{
        workout("Upper Body Hypertrophy", 45, "Chest & back", EtLevel::intermediate, "fitness_center_outlined",
                EtTone::primary,
                {ex("Incline Dumbbell Press", 3, 10, "24 kg"), ex("Weighted Pull-up", 3, 8, "+10 kg"),
                 ex("Seated Cable Row", 3, 12, "55 kg"), ex("Arnold Press", 3, 10, "16 kg"),
                 ex("Cable Fly", 3, 15, "12 kg"), ex("Hammer Curl", 3, 12, "14 kg")}),
        workout("Lower Body Strength", 50, "Legs & glutes", EtLevel::advanced, "sports_martial_arts_outlined",
                EtTone::fat,
                {ex("Back Squat", 4, 5, "110 kg"), ex("Romanian Deadlift", 3, 8, "90 kg"),
                 ex("Walking Lunge", 3, 12, "20 kg"), ex("Leg Curl", 3, 12, "40 kg"),
                 ex("Standing Calf Raise", 3, 15, "60 kg")}),
        workout("Full Body Conditioning", 35, "Full body", EtLevel::intermediate, "sports_gymnastics_outlined",
                EtTone::carbs,
                {ex("Kettlebell Swing", 3, 15, "24 kg"), ex("Goblet Squat", 3, 12, "28 kg"),
                 ex("Push-up", 3, 15, "Bodyweight"), ex("Renegade Row", 3, 10, "16 kg"),
                 ex("Box Jump", 3, 10, "Bodyweight"), ex("Farmer Carry", 3, 1, "2 \u00D7 32 kg")}),
    };
    return all;
}

const QList<EtProgram> &EtData::programs()
{
    // The lambda runs once, on the first call. Calling planWorkouts() inside it makes sure that
    // table exists first, whatever order the accessors are used in.
    static const QList<EtProgram> all = [] {
        const QList<EtWorkout> &plan = planWorkouts();
        // plan[1] is Lower Body Strength, plan[0] Upper Body Hypertrophy and plan[2] Full Body
        // Conditioning, which serves two programs. The index must exist in planWorkouts(), because
        // operator[] doesn't return a default for a bad one as value() does.
        return QList<EtProgram>{
            EtProgram{s("Elite Strength Phase 1"), EtLevel::advanced, 8, 5, s("fitness_center_outlined"), 0, plan[1]},
            EtProgram{s("Lean Muscle Build"), EtLevel::intermediate, 6, 4, s("sports_gymnastics_outlined"), 1, plan[0]},
            EtProgram{s("Mobility Foundations"), EtLevel::beginner, 4, 3, s("self_improvement_outlined"), 2, plan[2]},
            EtProgram{s("Hybrid Athlete"), EtLevel::intermediate, 10, 4, s("directions_run_outlined"), 3, plan[2]},
        };
    }();
    return all;
}

const QList<EtFood> &EtData::seedFoods()
{
    // Together these come to 320 + 450 + 160 + 140 = 1070 kcal, which leaves 1480 of the 2550 in
    // kcalTarget. The macros add up to 112 protein, 142 carbs and 48 fat.
    static const QList<EtFood> all{
        food("Oatmeal with Blueberries", EtMealType::breakfast, 320, 10, 56, 8, "breakfast_dining_outlined",
             EtTone::carbs),
        food("Chicken Salad", EtMealType::lunch, 450, 40, 20, 26, "rice_bowl_outlined", EtTone::protein),
        food("Greek Yogurt & Berries", EtMealType::snack, 160, 17, 24, 4, "icecream_outlined", EtTone::primary),
        food("Protein Shake", EtMealType::snack, 140, 45, 42, 10, "local_drink_outlined", EtTone::fat),
    };
    return all;
}

const QList<EtQuickAdd> &EtData::quickAdds()
{
    static const QList<EtQuickAdd> all = [] {
        // The chip's label is kept apart from the food's name because the two can differ: the chip
        // "Add Coffee" carries the food "Flat White".
        const QList<std::pair<QString, EtFood>> rows{
            {s("Add Coffee"), food("Flat White", EtMealType::drink, 45, 2, 4, 2, "coffee_outlined", EtTone::fat)},
            {s("Water (250ml)"),
             food("Water \u00B7 250 ml", EtMealType::drink, 0, 0, 0, 0, "water_drop_outlined", EtTone::positive)},
            {s("Apple"), food("Apple", EtMealType::snack, 95, 0, 25, 0, "eco_outlined", EtTone::protein)},
            {s("Banana"), food("Banana", EtMealType::snack, 105, 1, 27, 0, "spa_outlined", EtTone::carbs)},
            {s("Protein Bar"), food("Protein Bar", EtMealType::snack, 210, 20, 22, 7, "cookie_outlined", EtTone::primary)},
        };
        QList<EtQuickAdd> out;
        // The icon is read from the food, so a chip and the food it adds can't drift apart.
        for (const auto &[label, f] : rows)
            out << EtQuickAdd{label, f.icon, f};
        return out;
    }();
    return all;
}

const QList<EtFood> &EtData::extraFoods()
{
    static const QList<EtFood> all{
        food("Salmon & Rice", EtMealType::dinner, 560, 38, 55, 18, "set_meal_outlined", EtTone::fat),
        food("Egg White Omelette", EtMealType::breakfast, 210, 26, 4, 9, "egg_outlined", EtTone::carbs),
    };
    return all;
}

// Builds a new list on each call, so the caller owns the result. With the present tables it has
// seven entries: indexes 0 to 4 are the quick-add foods and 5 and 6 the extra ones.
QList<EtFood> EtData::logFoodChoices()
{
    QList<EtFood> out;
    for (const EtQuickAdd &q : quickAdds())
        out << q.food;
    out << extraFoods();
    return out;
}

const QList<double> &EtData::monthlyWeights()
{
    static const QList<double> all{85.1, 84.6, 84.9, 84.0, 83.1, 82.5, 81.9, 81.2, 80.8, 80.3, 79.6, 78.2};
    return all;
}

const QList<EtData::RecordRow> &EtData::recordRows()
{
    // The value is text, which lets "62.5" stand beside whole numbers without formatting. isNew is
    // set by hand and not worked out from daysAgo, so change the two together.
    static const QList<RecordRow> all{
        {s("Bench Press"), s("105"), 16, true, s("fitness_center_outlined"), EtTone::neutral},
        {s("Deadlift"), s("140"), 35, false, s("trending_up_rounded"), EtTone::carbs},
        {s("Squat"), s("125"), 9, true, s("sports_gymnastics_outlined"), EtTone::protein},
        {s("Overhead Press"), s("62.5"), 22, false, s("sports_martial_arts_outlined"), EtTone::fat},
    };
    return all;
}

const QStringList &EtData::monthAbbreviations()
{
    // Index 0 is January while QDate counts months from 1, so monthDay() subtracts one before
    // looking up.
    static const QStringList all{s("Jan"), s("Feb"), s("Mar"), s("Apr"), s("May"), s("Jun"),
                                 s("Jul"), s("Aug"), s("Sep"), s("Oct"), s("Nov"), s("Dec")};
    return all;
}

const QStringList &EtData::weekdayNames()
{
    // Monday comes first, as in QDate::dayOfWeek(), whose 1 to 7 need one subtracted to index this
    // list.
    static const QStringList all{s("Monday"), s("Tuesday"), s("Wednesday"), s("Thursday"),
                                 s("Friday"), s("Saturday"), s("Sunday")};
    return all;
}

std::array<QColor, 2> etPhotoColors(const EmberTideColors &p, int photo)
{
    // The light palette's ink with both palettes, so the photos keep their depth in dark mode.
    const QColor ink = QColor::fromRgba(0xFF1B1816);
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again. For example, -1 gives -1, then 3, then 3, while 5 gives 1, then 5, then 1.
    switch (((photo % 4) + 4) % 4) {
    case 0:
        return {lerpColor(p.fat, ink, 0.45), lerpColor(p.primary, ink, 0.78)};
    case 1:
        return {lerpColor(p.carbs, ink, 0.05), lerpColor(p.fat, ink, 0.3)};
    case 2:
        return {lerpColor(p.protein, ink, 0.05), lerpColor(p.protein, ink, 0.55)};
    // Index 3 is the one value left for this branch. Writing it as the default also gives the
    // function a return on every path.
    default:
        return {p.primary, lerpColor(p.fat, ink, 0.45)};
    }
}
