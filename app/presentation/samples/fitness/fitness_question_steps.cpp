/*
 * Builds the question screens of the fitness onboarding, from the intro to the equipment choice.
 * Each constructor creates its controls, wraps them in a StepLayout and hands that to
 * setContent(). A tap or drag does not mark the control itself but passes a change to set();
 * refresh() then reads profile() and writes the outcome into the control and layout configs. Steps
 * that follow the profile call subscribe() after setContent(), since refresh() reaches for both
 * the controls and stepLayout(). Config fields that depend on an answer are often left out of the
 * constructor and filled in by refresh().
 */
#include "presentation/samples/fitness/fitness_question_steps.h"

#include "core/design/lark_comparison_chart.h"
#include "core/design/lark_grid_card.h"
#include "core/design/lark_line_chart_card.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_ruler_picker.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_text.h"
#include "presentation/samples/fitness/fitness_step_layout.h"

#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A fixed-height spacer for layouts whose own spacing is zero. It is created without a parent, so
// the caller has to add it to a layout, which gives it an owner.
QWidget *questionGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

// A column of option cards, 12 under each.
QWidget *optionColumn(const QList<LarkOptionCard *> &cards)
{
    // Adding the cards to the layout makes the column their parent. The last card gets a gap as
    // well, so the column ends with 12 of empty space.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (LarkOptionCard *card : cards) {
        layout->addWidget(card);
        layout->addWidget(questionGap(12));
    }
    return column;
}

// Two columns of tiles 1.25 times as wide as high, 12 apart; as tall as its rows, never scrolling.
class TileGrid : public QWidget {
public:
    // Shared by heightForWidth() and place(); both have to use the same gap or the tiles would not
    // fit the reported height.
    static constexpr int kSpacing = 12;

    explicit TileGrid(QWidget *parent = nullptr) : QWidget(parent)
    {
        // The height follows from the width, so the policy has to announce it; a surrounding
        // layout then asks heightForWidth() instead of relying on sizeHint() alone.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The grid becomes the tile's parent and thereby its owner. Placing at once is needed because
    // adding a child does not cause a resize event.
    void add(QWidget *tile)
    {
        tile->setParent(this);
        m_tiles.append(tile);
        place();
    }

    bool hasHeightForWidth() const override { return true; }
    // Adding one before halving rounds up, so an odd last tile gets a row of its own. Six tiles at
    // width 320 are 154 wide and 123.2 high: three rows and two gaps make 393.6, rounded up to 394
    // so that the last row is not cut.
    int heightForWidth(int width) const override
    {
        const int rows = (int(m_tiles.size()) + 1) / 2;
        if (rows == 0)
            return 0;
        return int(std::ceil(rows * tileHeight(width) + (rows - 1) * kSpacing));
    }
    // 320 is just a width to start from; the height is worked out by the same rule the layout uses
    // later.
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // A width below the gap would turn negative, so it is held at zero, and the tile height with
    // it.
    static qreal tileWidth(int width) { return std::max(0.0, (width - kSpacing) / 2.0); }
    static qreal tileHeight(int width) { return tileWidth(width) / 1.25; }

    // Fills row by row: the remainder of i / 2 picks the column and the whole part the row. Tile 3
    // at width 320 lands at x 166, y 135.2. The sums stay fractional until toRect(), so rounding
    // errors do not add up from row to row.
    void place()
    {
        const qreal w = tileWidth(width());
        const qreal h = tileHeight(width());
        for (int i = 0; i < m_tiles.size(); ++i) {
            const qreal x = (i % 2) * (w + kSpacing);
            const qreal y = (i / 2) * (h + kSpacing);
            m_tiles[i]->setGeometry(QRectF(x, y, w, h).toRect());
        }
    }

    // In the order they were added, which alone decides each tile's place.
    QList<QWidget *> m_tiles;
};

}  // namespace

// --- intro

FitnessIntroStep::FitnessIntroStep(QWidget *parent) : FitnessStepView(parent)
{
    // Fixed sample figures, not taken from the profile. Nothing on this step depends on an answer,
    // so the constructor neither subscribes nor refreshes.
    m_chart = new LarkLineChartCard({
        .title = QStringLiteral("Bench press"),
        .series = {{QStringLiteral("1RM"), {72, 74, 73.5, 77.5, 80, 81, 84}, QStringLiteral("kg")},
                   {QStringLiteral("Max weight"), {65, 67.5, 70, 70, 72.5, 75, 77.5}, QStringLiteral("kg")},
                   {QStringLiteral("Volume"), {2100, 2350, 2300, 2600, 2800, 2750, 3050}, QStringLiteral("kg")},
                   {QStringLiteral("Reps"), {24, 26, 25, 28, 30, 31, 33}, QString()}},
        .labels = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr")},
    });
    // The layout takes a single content widget, so chart and caption are gathered in one.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_chart);
    column->addWidget(questionGap(16));
    column->addWidget(new LarkText(QStringLiteral("Every PR, charted automatically."), larkTextStyle(15, 500),
                                   &LarkColors::inkMuted));
    setContent(new StepLayout({.step = FitnessStep::intro,
                               .lead = QStringLiteral("Log every set."),
                               .title = QStringLiteral("And see results over time."),
                               .primaryLabel = QStringLiteral("Get started"),
                               .onPrimary = [this] { next(); },
                               .secondaryLabel = QStringLiteral("I already have an account"),
                               // A demo: there is no account to sign in to.
                               .onSecondary = [] {},
                               .scrollable = true},
                              body));
}

// Returns the button inside the layout's primary control rather than the control around it. It
// needs the layout that the constructor has set.
QWidget *FitnessIntroStep::initialFocus() const
{
    return stepLayout()->primary()->button();
}

// --- goal

FitnessGoalStep::FitnessGoalStep(QWidget *parent) : FitnessStepView(parent)
{
    // The cards are appended in the order of trainingGoals(), and refresh() pairs them with that
    // list by index. Each callback captures its goal by value, as the loop variable is gone by the
    // time of a tap.
    for (TrainingGoal goal : trainingGoals()) {
        m_options.append(new LarkOptionCard({.title = label(goal),
                                             .subtitle = subtitle(goal),
                                             .onTap = [this, goal] { set({.goal = goal}); }}));
    }
    // No primary action is given here; refresh() adds it once a goal has been chosen.
    setContent(new StepLayout({.step = FitnessStep::goal,
                               .title = QStringLiteral("What are you training for?"),
                               .subtitle = QStringLiteral("We'll shape every session around it."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .scrollable = true},
                              optionColumn(m_options)));
    // Has to come after setContent(), because refresh() edits the layout's config. The explicit
    // refresh() shows an answer already in the profile, for instance when the step is built again.
    subscribe();
    refresh();
}

// Selection comes from the profile alone, so choosing one card clears the others. An unset goal
// equals none of the values and leaves every card unselected.
void FitnessGoalStep::refresh()
{
    const FitnessProfile p = profile();
    const QList<TrainingGoal> goals = trainingGoals();
    for (int i = 0; i < m_options.size(); ++i) {
        LarkOptionCardConfig c = m_options[i]->config();
        c.selected = p.goal == goals[i];
        m_options[i]->setConfig(c);
    }
    // Works on a copy of the current config, so title, label and the rest survive. Without a goal
    // the action is an empty function, and Continue has nothing to run.
    StepLayoutConfig c = stepLayout()->config();
    c.onPrimary = p.goal ? std::function<void()>([this] { next(); }) : std::function<void()>();
    stepLayout()->setConfig(c);
}

// --- insight

QString FitnessInsightStep::titleFor(const FitnessProfile &profile)
{
    // Without a goal the text falls back to the one for strength. With muscle it reads "We'll
    // build muscle with smart volume."
    return QStringLiteral("We'll ") + focus(profile.goal.value_or(TrainingGoal::strength)) + QLatin1Char('.');
}

FitnessInsightStep::FitnessInsightStep(QWidget *parent) : FitnessStepView(parent)
{
    m_chart = new LarkComparisonChart({.planLabel = QStringLiteral("With your plan"),
                                       .baselineLabel = QStringLiteral("Training without one"),
                                       .labels = {QStringLiteral("Week 1"), QStringLiteral("Week 4"),
                                                  QStringLiteral("Week 8"), QStringLiteral("Week 12")},
                                       .badge = QStringLiteral("+32%")});
    // The title is missing on purpose: it depends on the goal, and refresh() supplies it.
    setContent(new StepLayout(
        {.step = FitnessStep::insight,
         .lead = QStringLiteral("Got it."),
         .subtitle = QStringLiteral("Lifters on a structured plan progress up to 2× faster than training on feel."),
         .primaryLabel = QStringLiteral("Continue"),
         .onPrimary = [this] { next(); },
         .scrollable = true},
        m_chart));
    subscribe();
    refresh();
}

// Rebuilds the title from the current profile, so a goal changed on the earlier step is reflected
// here too.
void FitnessInsightStep::refresh()
{
    StepLayoutConfig c = stepLayout()->config();
    c.title = titleFor(profile());
    stepLayout()->setConfig(c);
}

// --- gender

FitnessGenderStep::FitnessGenderStep(QWidget *parent) : FitnessStepView(parent)
{
    // The order of genders() links card and value, as refresh() compares by index.
    for (Gender gender : genders())
        m_options.append(new LarkOptionCard({.title = label(gender), .onTap = [this, gender] { set({.gender = gender}); }}));
    setContent(new StepLayout({.step = FitnessStep::gender,
                               .lead = QStringLiteral("A couple of things"),
                               .title = QStringLiteral("about you."),
                               .subtitle = QStringLiteral("Used to calibrate your starting weights."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .scrollable = true},
                              optionColumn(m_options)));
    subscribe();
    refresh();
}

void FitnessGenderStep::refresh()
{
    const FitnessProfile p = profile();
    const QList<Gender> all = genders();
    for (int i = 0; i < m_options.size(); ++i) {
        LarkOptionCardConfig c = m_options[i]->config();
        c.selected = p.gender == all[i];
        m_options[i]->setConfig(c);
    }
    StepLayoutConfig c = stepLayout()->config();
    // "Prefer not to say" is stored as Gender::other and counts as an answer, so it allows going
    // on; just an unset gender does not.
    c.onPrimary = p.gender ? std::function<void()>([this] { next(); }) : std::function<void()>();
    stepLayout()->setConfig(c);
}

// --- age

FitnessAgeStep::FitnessAgeStep(QWidget *parent) : FitnessStepView(parent)
{
    // The ruler starts with the profile's age, so this constructor needs no refresh() of its own
    // after subscribing.
    m_ruler = new LarkRulerPicker({.min = 14, .max = 80, .value = profile().age,
                                   .onChanged = [this](int age) { set({.age = age}); },
                                   .unit = QStringLiteral("years")});
    setContent(new StepLayout({.step = FitnessStep::age,
                               .title = QStringLiteral("How old are you?"),
                               .subtitle = QStringLiteral("Recovery changes with age — we'll adjust volume."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] { next(); },
                               .scrollable = false},
                              m_ruler));
    subscribe();
}

// Leaves the ruler alone when its config already carries the profile's age, so that unrelated
// profile changes do not configure it again.
void FitnessAgeStep::refresh()
{
    LarkRulerPickerConfig c = m_ruler->config();
    if (c.value == profile().age)
        return;
    c.value = profile().age;
    m_ruler->setConfig(c);
}

// --- weight

FitnessWeightStep::FitnessWeightStep(QWidget *parent) : FitnessStepView(parent)
{
    // Switching the unit changes just the metric flag. The stored kilograms stay, so toggling back
    // and forth does not alter the weight.
    m_unit = new LarkSegmentedToggle<bool>({.options = {{true, QStringLiteral("kg")}, {false, QStringLiteral("lb")}},
                                            .onChanged = [this](const bool &metric) { set({.metric = metric}); },
                                            .segmentWidth = 56,
                                            .height = 40});
    // The ruler reports whole numbers in the unit on display, while the profile holds kilograms:
    // 165 in pounds is stored as about 74.84. The unit is read at the time of the call, since it
    // can change after construction. Range, value and unit label come from refresh().
    m_ruler = new LarkRulerPicker({.onChanged = [this](int value) {
        set({.weightKg = profile().metric ? double(value) : value * kKgPerPound});
    }});
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_unit, 0, Qt::AlignHCenter);
    column->addWidget(questionGap(28));
    column->addWidget(m_ruler);
    setContent(new StepLayout({.step = FitnessStep::weight,
                               .title = QStringLiteral("And what do you weigh?"),
                               .subtitle = QStringLiteral("Only used to suggest starting loads."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] { next(); },
                               .scrollable = false},
                              body));
    subscribe();
    refresh();
}

LarkSegmentedToggleView *FitnessWeightStep::unitToggle() const
{
    return m_unit;
}

// Brings toggle and ruler in line with the profile, each one just when something differs.
void FitnessWeightStep::refresh()
{
    const FitnessProfile p = profile();
    auto unit = m_unit->config();
    if (unit.value != p.metric) {
        unit.value = p.metric;
        m_unit->setConfig(unit);
    }
    LarkRulerPickerConfig c = m_ruler->config();
    // Beyond the pound ruler's end the ruler shows its end; the kilograms stay until the user moves it.
    const int min = p.metric ? 30 : 66;
    // The pound limits are the kilogram limits converted and rounded down: 30 kg is 66.1 lb and
    // 200 kg is 440.9 lb.
    const int max = p.metric ? 200 : 440;
    const QString unitLabel = p.metric ? QStringLiteral("kg") : QStringLiteral("lb");
    // Limits, value and label are compared and then set together, because a value makes sense just
    // with its own range: 100 kg becomes 220 lb, which lies beyond the kilogram end of 200.
    if (c.min == min && c.max == max && c.value == p.displayWeight() && c.unit == unitLabel)
        return;
    c.min = min;
    c.max = max;
    c.value = p.displayWeight();
    c.unit = unitLabel;
    m_ruler->setConfig(c);
}

// --- days

QString FitnessDaysStep::unitFor(int days)
{
    return days == 1 ? QStringLiteral("day / week") : QStringLiteral("days / week");
}

// For the stepper's range this means 1 to 2, 3 to 5, and 6 to 7 days.
QString FitnessDaysStep::hintFor(int days)
{
    if (days <= 2)
        return QStringLiteral("Great for getting started");
    if (days <= 5)
        return QStringLiteral("Suits your experience");
    return QStringLiteral("Plan in extra recovery");
}

FitnessDaysStep::FitnessDaysStep(QWidget *parent) : FitnessStepView(parent)
{
    // These limits keep a number picked here between 1 and 7. The value, unit and note are left to
    // refresh().
    m_stepper = new LarkNumberStepper({.min = 1, .max = 7, .onChanged = [this](int days) { set({.days = days}); }});
    setContent(new StepLayout({.step = FitnessStep::days,
                               .title = QStringLiteral("How many days a week?"),
                               .subtitle = QStringLiteral("Be realistic — consistency beats intensity."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] { next(); },
                               .scrollable = false},
                              m_stepper));
    subscribe();
    refresh();
}

void FitnessDaysStep::refresh()
{
    const int days = profile().days;
    LarkNumberStepperConfig c = m_stepper->config();
    // The texts are compared along with the number, because the stepper is built without them: a
    // matching number alone must not skip the first fill.
    if (c.value == days && c.unit == unitFor(days) && c.note == hintFor(days))
        return;
    c.value = days;
    c.unit = unitFor(days);
    c.note = hintFor(days);
    m_stepper->setConfig(c);
}

// --- session

FitnessSessionStep::FitnessSessionStep(QWidget *parent) : FitnessStepView(parent)
{
    // Runs parallel to kMinutes: note i describes the length at index i, so both have to keep the
    // same order and at least the three entries the loop reads.
    const QString notes[] = {QStringLiteral("Quick and focused"), QStringLiteral("Balanced, room for accessories"),
                             QStringLiteral("Full volume, longer rests")};
    // The recommendation is fixed at 60 minutes, which is also the profile's default, and
    // refresh() does not touch it.
    for (int i = 0; i < 3; ++i) {
        const int minutes = kMinutes[i];
        m_options.append(new LarkOptionCard({.title = QString::number(minutes) + QStringLiteral(" min"),
                                             .subtitle = notes[i],
                                             .onTap = [this, minutes] { set({.sessionMinutes = minutes}); },
                                             .recommended = minutes == 60}));
    }
    setContent(new StepLayout({.step = FitnessStep::session,
                               .title = QStringLiteral("How long is a session?"),
                               .subtitle = QStringLiteral("Including warm-up sets."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] { next(); },
                               .scrollable = true},
                              optionColumn(m_options)));
    subscribe();
    refresh();
}

// A length that is not in kMinutes leaves every card unselected. Continue still works, since the
// profile has a session length from the start.
void FitnessSessionStep::refresh()
{
    const int minutes = profile().sessionMinutes;
    for (int i = 0; i < m_options.size(); ++i) {
        LarkOptionCardConfig c = m_options[i]->config();
        c.selected = minutes == kMinutes[i];
        m_options[i]->setConfig(c);
    }
}

// --- split

FitnessSplitStep::FitnessSplitStep(QWidget *parent) : FitnessStepView(parent)
{
    // A tap stores an explicit choice, which from then on takes the place of the split suggested
    // by the number of days.
    for (TrainingSplit split : trainingSplits()) {
        m_options.append(new LarkOptionCard({.title = label(split),
                                             .subtitle = subtitle(split),
                                             .onTap = [this, split] { set({.split = split}); }}));
    }
    // Continue is active without a tap, because effectiveSplit() yields a split even when none was
    // chosen. The subtitle names the days and is set by refresh().
    setContent(new StepLayout({.step = FitnessStep::split,
                               .title = QStringLiteral("How should the week be split?"),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] { next(); },
                               .scrollable = true},
                              optionColumn(m_options)));
    subscribe();
    refresh();
}

// Selected, enabled and recommended all depend on the number of days. With full body stored and 5
// days set, the full body card is disabled while push / pull / legs is both selected and
// recommended.
void FitnessSplitStep::refresh()
{
    const FitnessProfile p = profile();
    const QList<TrainingSplit> all = trainingSplits();
    for (int i = 0; i < m_options.size(); ++i) {
        LarkOptionCardConfig c = m_options[i]->config();
        c.selected = p.effectiveSplit() == all[i];
        // Has to use the same limit of three days as effectiveSplit(); otherwise a disabled card
        // could appear as the selected one.
        c.enabled = all[i] != TrainingSplit::fullBody || p.days <= 3;
        c.recommended = splitForDays(p.days) == all[i];
        m_options[i]->setConfig(c);
    }
    StepLayoutConfig c = stepLayout()->config();
    // The plural stays at one day, as the days step's label alone has a singular.
    c.subtitle = QStringLiteral("Based on ") + QString::number(p.days) + QStringLiteral(" days a week.");
    stepLayout()->setConfig(c);
}

// --- equipment

FitnessEquipmentStep::FitnessEquipmentStep(QWidget *parent) : FitnessStepView(parent)
{
    auto *grid = new TileGrid;
    m_grid = grid;
    // Tiles are created in the order of equipments(), which fixes their place in the grid and lets
    // refresh() match them by index.
    for (Equipment item : equipments()) {
        auto *tile = new LarkGridCard({.icon = icon(item), .title = label(item), .onTap = [this, item] {
            // Toggles the item in a fresh copy of the list, read at the time of the tap so that
            // earlier taps are included. The whole list is then passed on, because a change
            // replaces the equipment rather than adding to it: full gym, then a tap on barbell,
            // gives both; a second tap on full gym leaves just barbell.
            QList<Equipment> chosen = profile().equipment;
            if (chosen.contains(item))
                chosen.removeAll(item);
            else
                chosen.append(item);
            set({.equipment = chosen});
        }});
        m_tiles.append(tile);
        grid->add(tile);
    }
    // Neither label nor action is given for the primary button, as both depend on the selection.
    setContent(new StepLayout({.step = FitnessStep::equipment,
                               .title = QStringLiteral("What can you train with?"),
                               .subtitle = QStringLiteral("Pick everything you have access to."),
                               .scrollable = true},
                              grid));
    subscribe();
    refresh();
}

void FitnessEquipmentStep::refresh()
{
    const QList<Equipment> chosen = profile().equipment;
    const QList<Equipment> all = equipments();
    for (int i = 0; i < m_tiles.size(); ++i) {
        LarkGridCardConfig c = m_tiles[i]->config();
        c.selected = chosen.contains(all[i]);
        m_tiles[i]->setConfig(c);
    }
    StepLayoutConfig c = stepLayout()->config();
    // Deselecting the last tile is allowed. The label then asks for a choice, and the action has
    // to be cleared explicitly, since the copied config may still hold the one from before.
    if (chosen.isEmpty()) {
        c.primaryLabel = QStringLiteral("Select at least one");
        c.onPrimary = {};
    } else {
        // The count follows the list, so two chosen items read "Continue · 2 selected".
        c.primaryLabel = QStringLiteral("Continue · ") + QString::number(chosen.size()) + QStringLiteral(" selected");
        c.onPrimary = [this] { next(); };
    }
    stepLayout()->setConfig(c);
}
