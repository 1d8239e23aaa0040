/*
 * Builds the closing steps of the onboarding, from typed weights to the demo offer, on a shared
 * step base. Steps that show the profile create their widgets in the constructor, subscribe, and
 * let refresh copy the profile into them, while input travels back through set. Weights are stored
 * in kilograms and converted at the edge of the screen, so text must be read in the unit in force
 * before another unit is stored. The building step takes no input: one animation drives its
 * percentage, ticks and fades, and its completion moves the flow on.
 */
#include "presentation/samples/fitness/fitness_plan_steps.h"

#include "core/design/lark_check_line.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_input_style.h"
#include "core/design/lark_number_field.h"
#include "core/design/lark_numbered_card.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_particle_sphere.h"
#include "core/design/lark_paywall_view.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_summary_row.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/text_editing_controller.h"
#include "core/design/theme_data.h"
#include "core/design/two_tone_heading.h"
#include "presentation/samples/fitness/fitness_step_layout.h"
#include "toolkit/animated_value.h"
#include "toolkit/animation_controller.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/scope.h"
#include "toolkit/text_field.h"
#include "toolkit/wrap_layout.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The spacer is made without a parent; the layout it is added to gives it one, and with that an
// owner.
QWidget *planGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

// Digits with at most one point among them, and at least one digit.
std::optional<double> readNumber(const QString &text, bool *invalid)
{
    *invalid = false;
    // Blank input is a valid "nothing entered": it returns no value but leaves invalid false, so
    // callers must look at the flag to tell it from bad text.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    bool ok = false;
    const double value = number.match(t).hasMatch() ? t.toDouble(&ok) : 0.0;
    // A digit string too long for a double passes the pattern but fails here, so infinity never
    // gets out as a weight.
    if (!ok || !std::isfinite(value)) {
        *invalid = true;
        return std::nullopt;
    }
    return value;
}

// One lift: its name and its field, 12 above and below, a line under all but the last.
class LiftRow : public QWidget {
public:
    // The field must already be built, because the row measures its input box here. The row takes
    // both widgets into its layout and so becomes their parent.
    LiftRow(const QString &name, LarkNumberField *field, bool divider) : m_divider(divider)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 12, 0, 12);
        row->setSpacing(12);
        auto *text = new LarkText(name, larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink);
        // Centred on the field's box, also while an error line hangs under it.
        auto *label = new QVBoxLayout;
        label->setContentsMargins(0, 0, 0, 0);
        auto *box = new QWidget;
        // The name gets a box as high as the input alone, measured once, and the stretch below it
        // takes up extra height. Centring on the whole field would make the name slide down when
        // an error line appears.
        box->setFixedHeight(field->lineEdit()->parentWidget()->sizeHint().height());
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(text, 0, Qt::AlignVCenter);
        label->addWidget(box);
        label->addStretch(1);
        row->addLayout(label, 1);
        row->addWidget(field, 0, Qt::AlignTop);
        // The divider colour is looked up while painting, so a theme change needs no more than a
        // repaint.
        followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_divider)
            return;
        QPainter p(this);
        // The line is the row's own bottom pixel and lies inside the 12 of lower margin, so it
        // adds nothing to the height.
        p.fillRect(QRect(0, height() - 1, width(), 1), lark(this).line);
    }

private:
    bool m_divider;
};

// The snack bar of the paywall's demo button, in the flow's own theme.
class DemoSnack : public View {
public:
    DemoSnack(const QString &text, const ThemeData &theme) : m_text(text)
    {
        // Colours and shape are copied out of the given theme once, here. A value the snack bar
        // theme leaves unset falls back to the palette, and a theme without a palette falls back
        // to the light one.
        const LarkColors c = theme.larkColors.value_or(LarkColors::light());
        m_fill = theme.snackBar.background.value_or(c.ink);
        m_color = theme.snackBar.contentTextStyle && theme.snackBar.contentTextStyle->color
            ? *theme.snackBar.contentTextStyle->color
            : c.onInk;
        m_pill = theme.snackBar.pill;
        setAccessibleName(text);
    }

    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QFontMetrics fm(textFont());
        // The 40 is the 20 of padding on both sides, and the 28 added below is 14 above and 14
        // under the text. These must match the insets in paintEvent, or text would wrap at another
        // width than the one measured. The lower bound of 1 keeps the measuring rectangle valid
        // for very narrow widths.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width - 40), 10000), Qt::TextWordWrap, m_text);
        return r.height() + 28;
    }
    QSize sizeHint() const override { return QSize(360, heightForWidth(360)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        // Half the height gives a full pill for short text, and the cap keeps tall text from being
        // rounded too far: a height of 48 gives 24, a height of 90 gives 28 instead of 45.
        const qreal radius = m_pill ? std::min(height() / 2.0, 28.0) : 8.0;
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        p.setPen(m_color);
        p.setFont(textFont());
        p.drawText(rect().adjusted(20, 14, -20, -14), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, m_text);
    }

private:
    // Measuring and painting both take the font from here, so the computed height fits the text
    // that is drawn.
    QFont textFont() const { return larkTextStyle(14, 600).font(font()); }

    QString m_text;
    QColor m_fill;
    QColor m_color;
    bool m_pill = true;
};

}  // namespace

// The lookup is by the exact session name, so a renamed session must be renamed here too, or its
// card shows an empty exercise line.
QString sessionExercises(const QString &session)
{
    static const QMap<QString, QString> table = {
        {QStringLiteral("Upper A"), QStringLiteral("Bench press · Row · Overhead press")},
        {QStringLiteral("Lower A"), QStringLiteral("Squat · Romanian deadlift · Lunge")},
        {QStringLiteral("Upper B"), QStringLiteral("Incline press · Pull-up · Dips")},
        {QStringLiteral("Lower B"), QStringLiteral("Deadlift · Front squat · Calf raise")},
        {QStringLiteral("Push"), QStringLiteral("Bench press · Overhead press · Triceps")},
        {QStringLiteral("Pull"), QStringLiteral("Deadlift · Row · Curls")},
        {QStringLiteral("Legs"), QStringLiteral("Squat · Leg press · Hamstring curl")},
        {QStringLiteral("Full body A"), QStringLiteral("Squat · Bench press · Row")},
        {QStringLiteral("Full body B"), QStringLiteral("Deadlift · Overhead press · Pull-up")},
        {QStringLiteral("Full body C"), QStringLiteral("Front squat · Incline press · Lunge")},
    };
    return table.value(session);
}

QString weeklyVolume(int days, int sessionMinutes)
{
    // In whole minutes, so halves round up exactly (binary fractions would make 2.25 read 2.2).
    const long long minutes = (long long)std::max(0, days) * std::max(0, sessionMinutes);
    // Whole hours leave early so that 180 minutes reads "3 h" and not "3.0 h". Negative input was
    // raised to zero above and reads "0 h".
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + QStringLiteral(" h");
    // A tenth of an hour is 6 minutes, and adding 3 before the division rounds halves up. 3 days
    // of 45 minutes are 135 minutes: 138 / 6 = 23, which reads "2.3 h". Rounding can carry to a
    // full hour with its decimal kept: 119 minutes give 122 / 6 = 20, "2.0 h".
    const long long tenths = (minutes + 3) / 6;
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + QStringLiteral(" h");
}

// --- lifts

FitnessLiftsStep::FitnessLiftsStep(QWidget *parent) : FitnessStepView(parent)
{
    const FitnessProfile p = profile();
    // Switching the toggle goes through setUnit, which first has to read what is typed; the stored
    // unit changes only if that succeeds.
    m_unit = new LarkSegmentedToggle<bool>({.options = {{true, QStringLiteral("kg")}, {false, QStringLiteral("lb")}},
                                            .value = p.metric,
                                            .onChanged = [this](const bool &metric) { setUnit(metric); },
                                            .segmentWidth = 48,
                                            .height = 36});
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(new LarkOverline({.text = QStringLiteral("Best set, any reps")}), 1, Qt::AlignVCenter);
    top->addWidget(m_unit, 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addWidget(planGap(8));
    // The four lists filled below run in parallel, one entry per lift in the order of lifts(). The
    // accessors field and numberField index them with int(lift), so that order has to agree with
    // the values of the enum.
    const QList<Lift> all = lifts();
    for (int i = 0; i < all.size(); ++i) {
        const Lift lift = all[i];
        // A lift without a stored weight starts as an empty field, which shows the hint, and not
        // as a typed zero.
        const QString text = textFor(p.liftsKg.contains(lift) ? std::optional<double>(p.liftsKg.value(lift))
                                                              : std::nullopt,
                                     p.metric);
        auto *controller = new TextEditingController(text, this);
        m_fields.append(controller);
        // Remembering the text as written lets read tell an untouched field from an edited one.
        m_written.append(text);
        m_errors.append(false);
        auto *field = new LarkNumberField({.controller = controller,
                                           .unit = p.metric ? QStringLiteral("kg") : QStringLiteral("lb"),
                                           .hint = QStringLiteral("0"),
                                           .width = 128});
        field->lineEdit()->setAccessibleName(label(lift));
        m_numberFields.append(field);
        connect(controller, &TextEditingController::textChanged, this, [this, i](const QString &now) {
            // The message shows for as long as the field holds text that is no number.
            bool invalid = false;
            readNumber(now, &invalid);
            // Reconfigures the field only when the verdict flips, not on each keystroke. Empty
            // text counts as valid, so clearing a field also clears its message.
            if (invalid != m_errors[i])
                showError(i, invalid);
        });
        column->addWidget(new LiftRow(label(lift), field, i + 1 < all.size()));
    }
    setContent(new StepLayout({.step = FitnessStep::lifts,
                               .title = QStringLiteral("Where are you starting from?"),
                               .subtitle = QStringLiteral("Rough numbers are fine — we'll calibrate in week one."),
                               .primaryLabel = QStringLiteral("Continue"),
                               .onPrimary = [this] {
                                   // Continue stays on the step while a field is refused. Skip
                                   // goes on without reading the fields, so what was typed since
                                   // the last store does not reach the profile.
                                   if (save())
                                       next();
                               },
                               .secondaryLabel = QStringLiteral("Skip this"),
                               .onSecondary = [this] { next(); },
                               .scrollable = true},
                              body));
    // Comes last, when the toggle and the fields that refresh works on exist.
    subscribe();
}

// Defined here and not in the header, since turning the toggle into its base type needs the full
// class, which the header only forward declares.
LarkSegmentedToggleView *FitnessLiftsStep::unitToggle() const
{
    return m_unit;
}

QString FitnessLiftsStep::textFor(std::optional<double> kg, bool metric) const
{
    if (!kg)
        return QString();
    // Display is in whole units with halves rounded away from zero, so a stored 92.5 kg shows as
    // "93". The text is therefore lossy and must not be read back as the weight unless the user
    // changed it.
    return QString::number(std::lround(metric ? *kg : *kg / kKgPerPound));
}

// Does not write to the profile; save and setUnit do that with the result. Edited text is taken to
// be in the profile's current unit, so this has to run before a new unit is stored.
std::optional<QMap<Lift, double>> FitnessLiftsStep::read(bool markErrors)
{
    const FitnessProfile p = profile();
    const QList<Lift> all = lifts();
    QMap<Lift, double> weights;
    bool refused = false;
    for (int i = 0; i < all.size(); ++i) {
        const QString text = m_fields[i]->text();
        // Untouched since it was written from the stored weight: that weight, not its rounded display.
        if (text == m_written[i]) {
            // With 92.5 kg stored and "93" on display, an untouched field yields 92.5 here. A lift
            // that had no weight stays out of the map.
            if (p.liftsKg.contains(all[i]))
                weights.insert(all[i], p.liftsKg.value(all[i]));
            continue;
        }
        bool invalid = false;
        const std::optional<double> number = readNumber(text, &invalid);
        if (invalid) {
            // Goes on to the remaining fields so that one attempt marks all the bad ones; the
            // refusal is returned after the loop.
            refused = true;
            if (markErrors)
                showError(i, true);
            continue;
        }
        // An emptied field gives neither a number nor an error. Its lift is left out, and because
        // callers replace the whole map, that removes the stored weight.
        if (number)
            weights.insert(all[i], p.metric ? *number : *number * kKgPerPound);
    }
    if (refused)
        return std::nullopt;
    return weights;
}

void FitnessLiftsStep::showError(int index, bool shown)
{
    // The flag is kept in step with the message, because the text handler compares against it to
    // decide whether the field needs a new configuration.
    m_errors[index] = shown;
    LarkNumberFieldConfig c = m_numberFields[index]->config();
    c.errorText = shown ? kNotANumber : QString();
    m_numberFields[index]->setConfig(c);
}

bool FitnessLiftsStep::save()
{
    // A refusal returns before set, so the profile never receives half of the fields.
    const std::optional<QMap<Lift, double>> weights = read(true);
    if (!weights)
        return false;
    set({.liftsKg = *weights});
    return true;
}

bool FitnessLiftsStep::setUnit(bool metric)
{
    // Read first, while the profile still holds the old unit: "100" typed under kg must become 100
    // kg before the labels turn to lb. A refusal leaves unit, texts and profile as they were.
    const std::optional<QMap<Lift, double>> weights = read(true);
    if (!weights)
        return false;
    const QList<Lift> all = lifts();
    for (int i = 0; i < all.size(); ++i) {
        const QString text = textFor(weights->contains(all[i]) ? std::optional<double>(weights->value(all[i]))
                                                               : std::nullopt,
                                     metric);
        // The converted text counts as written, not typed. Switching back and forth thus keeps the
        // exact weight: 92.5 kg is still 92.5 after a round trip, although the field only ever
        // showed rounded numbers.
        m_written[i] = text;
        m_fields[i]->setText(text);
    }
    set({.metric = metric, .liftsKg = *weights});
    return true;
}

// Follows the stored unit alone and leaves the texts as they are, so a profile change from
// elsewhere does not overwrite what is being typed. Rewriting texts is left to setUnit.
void FitnessLiftsStep::refresh()
{
    const FitnessProfile p = profile();
    auto unit = m_unit->config();
    if (unit.value != p.metric) {
        unit.value = p.metric;
        m_unit->setConfig(unit);
    }
    const QString suffix = p.metric ? QStringLiteral("kg") : QStringLiteral("lb");
    for (LarkNumberField *field : m_numberFields) {
        if (field->config().unit == suffix)
            continue;
        LarkNumberFieldConfig c = field->config();
        c.unit = suffix;
        field->setConfig(c);
    }
}

// --- name

FitnessNameStep::FitnessNameStep(QWidget *parent)
    : FitnessStepView(parent), m_name(new TextEditingController(profile().name, this)), m_field(new TextField)
{
    m_field->setPlaceholder(QStringLiteral("Your first name"));
    // Filled in before the signal is connected, so showing the stored name does not count as an
    // edit and write to the profile.
    m_field->setText(m_name->text());
    QLineEdit *edit = m_field->lineEdit();
    edit->setAccessibleName(QStringLiteral("Your first name"));
    // The desktop has no on-screen keyboard to capitalise words or to show a done key: Enter is it.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The controller keeps the raw text, spaces included, while the profile gets the trimmed
        // name. Checks on the controller's text must therefore trim it themselves.
        m_name->setText(text);
        set({.name = text.trimmed()});
        rebuild();
    });
    connect(edit, &QLineEdit::returnPressed, this, &FitnessNameStep::submit);
    setContent(new StepLayout({.step = FitnessStep::name,
                               .lead = QStringLiteral("Last one —"),
                               .title = QStringLiteral("what should we call you?"),
                               .primaryLabel = QStringLiteral("Continue"),
                               .scrollable = true},
                              m_field));
    applyStyle();
    // Has to follow setContent, since it edits the configuration of the step layout installed
    // there. It also decides whether the button starts with an action.
    rebuild();
}

void FitnessNameStep::rebuild()
{
    StepLayoutConfig c = stepLayout()->config();
    const bool filled = !m_name->text().trimmed().isEmpty();
    // A blank name leaves the primary action an empty function; the first visible character puts
    // submit in its place, and deleting it takes the action away again.
    c.onPrimary = filled ? std::function<void()>([this] { submit(); }) : std::function<void()>();
    stepLayout()->setConfig(c);
}

void FitnessNameStep::submit()
{
    // Enter reaches this method without passing the button, so the blank check is repeated here.
    if (m_name->text().trimmed().isEmpty())
        return;
    m_field->lineEdit()->clearFocus();
    next();
}

void FitnessNameStep::applyStyle()
{
    // The colours are copied into the field's style, so they do not follow the theme by
    // themselves; scopeChanged runs this again for that reason.
    const LarkColors c = lark(this);
    TextFieldStyle s = larkInputStyle(c);
    s.fontPixelSize = 22;
    s.height = 64;
    s.padding = QMargins(20, 0, 20, 0);
    m_field->setStyle(s);
    QFont f = m_field->lineEdit()->font();
    // The size is given to the style above and to the font here; change both together.
    f.setPixelSize(22);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    m_field->lineEdit()->setFont(f);
}

void FitnessNameStep::scopeChanged(std::type_index scope)
{
    applyStyle();
    FitnessStepView::scopeChanged(scope);
}

// --- summary

FitnessSummaryStep::FitnessSummaryStep(QWidget *parent) : FitnessStepView(parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The count must match the entries listed in refresh, which indexes that list by row: a
    // seventh row here would read past its end. The rows start empty and get their text there.
    for (int i = 0; i < 6; ++i) {
        auto *row = new LarkSummaryRow({.divider = i < 5});
        m_rows.append(row);
        column->addWidget(row);
    }
    column->addWidget(planGap(20));
    column->addWidget(new LarkOverline({.text = QStringLiteral("Your week")}));
    column->addWidget(planGap(10));
    m_chipRow = new QWidget;
    new WrapLayout(m_chipRow, 8, 8);
    column->addWidget(m_chipRow);
    setContent(new StepLayout({.step = FitnessStep::summary,
                               .lead = QStringLiteral("Here's what"),
                               .title = QStringLiteral("we'll build."),
                               .primaryLabel = QStringLiteral("Generate my plan"),
                               .onPrimary = [this] { next(); },
                               .scrollable = true},
                              body));
    subscribe();
    // Fills the rows and chips for the first time from the profile as it stands now.
    refresh();
}

void FitnessSummaryStep::refresh()
{
    const FitnessProfile p = profile();
    // A profile without a goal is summarised as strength, in the goal row and in the rep range
    // alike.
    const TrainingGoal goal = p.goal.value_or(TrainingGoal::strength);
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Goal"), label(goal)},
        {QStringLiteral("Weekly volume"), weeklyVolume(p.days, p.sessionMinutes)},
        {QStringLiteral("Sessions"), QString::number(p.days) + QStringLiteral(" × week")},
        {QStringLiteral("Duration"), QString::number(p.sessionMinutes) + QStringLiteral(" min")},
        {QStringLiteral("Split"), label(p.effectiveSplit())},
        {QStringLiteral("Rep range"), repRange(goal)},
    };
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setConfig({.label = rows[i].first, .value = rows[i].second, .divider = i + 1 < m_rows.size()});
    const QStringList week = p.weekSessions();
    QStringList shown;
    for (LarkChip *chip : m_chips)
        shown << chip->config().label;
    // The chips' own labels serve as the record of what is shown. The comparison covers order and
    // repeats, and an unchanged week keeps its chip widgets.
    if (shown == week)
        return;
    // Deleting a widget also takes it out of its layout, so the wrap row is empty before the new
    // chips go in.
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const QString &session : week) {
        auto *chip = new LarkChip({.label = session});
        m_chips.append(chip);
        m_chipRow->layout()->addWidget(chip);
    }
}

// --- building

QString FitnessBuildingStep::percentFor(double p)
{
    // Clamped so that a value slightly outside the run cannot print below 0% or above 100%. It
    // rounds to the nearest percent, so 0.996 already reads "100%".
    return QString::number(std::lround(std::clamp(p, 0.0, 1.0) * 100)) + QLatin1Char('%');
}

bool FitnessBuildingStep::tickedAt(int index, double p)
{
    return index < int(std::floor(p * 6));
}

bool FitnessBuildingStep::brightAt(int index, double p)
{
    return index <= int(std::floor(p * 6));
}

FitnessBuildingStep::FitnessBuildingStep(QWidget *parent)
    : FitnessStepView(parent), m_run(new AnimationController(kRun, this)),
      m_percent(new LarkText(QString(), larkTextStyle(16, 700), &LarkColors::inkMuted))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new LarkParticleSphere({.size = 200, .count = 420}), 0, Qt::AlignHCenter);
    column->addWidget(planGap(32));
    column->addWidget(new TwoToneHeading({.strong = QStringLiteral("Building your plan."),
                                          .alignment = Qt::AlignHCenter}));
    column->addWidget(planGap(8));
    // Leaves exactly one span in the label; onProgress writes to spans[0] and relies on it being
    // there.
    m_percent->setConfig({{LarkTextSpan{QString(), larkTextStyle(16, 700), &LarkColors::inkMuted}}, Qt::AlignHCenter});
    column->addWidget(m_percent);
    column->addWidget(planGap(24));
    const QStringList tasks = {QStringLiteral("Analysing your goal"), QStringLiteral("Calibrating starting weights"),
                               QStringLiteral("Balancing weekly volume"),
                               QStringLiteral("Matching exercises to equipment"),
                               QStringLiteral("Scheduling recovery days")};
    for (int i = 0; i < tasks.size(); ++i) {
        auto *line = new LarkCheckLine({.text = tasks[i]});
        auto *fade = new QGraphicsOpacityEffect(line);
        // The line takes ownership of the effect, so m_fades holds plain pointers that are valid
        // as long as the lines are.
        line->setGraphicsEffect(fade);
        // The callback finds its value through m_opacity at the time it runs, so the value must be
        // in the list, at index i, before its target is first set.
        auto *opacity = new AnimatedValue<double>(this, kLineFade, Curves::linear, [fade, this, i] {
            fade->setOpacity(m_opacity[i]->value());
        });
        m_lines.append(line);
        m_fades.append(fade);
        m_opacity.append(opacity);
        column->addWidget(line);
    }
    column->addStretch(1);
    setContent(content);
    connect(m_run, &AnimationController::valueChanged, this, &FitnessBuildingStep::onProgress);
    connect(m_run, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // Completion alone is not enough to go on. The step must still be visible and the flow
        // must still be on building; otherwise a run that ends after the user has left would push
        // a different step forward.
        if (status != AnimationStatus::Completed || !isVisible())
            return;
        FitnessOnboardingCubit *holder = cubit();
        if (holder && holder->state().step == FitnessStep::building)
            holder->next();
    });
    // Draws the state at p = 0 before the run starts: "0%", the first line bright and the others
    // at 0.35.
    onProgress();
}

// The animated values are deleted by hand. This body runs before the base class destroys the child
// widgets, so the opacity effects their callbacks use still exist at this point.
FitnessBuildingStep::~FitnessBuildingStep()
{
    // Their controllers call back into the values: they go first.
    for (AnimatedValue<double> *value : m_opacity)
        delete value->controller();
    qDeleteAll(m_opacity);
}

void FitnessBuildingStep::firstShown()
{
    // Starts only a run that has never left its beginning, so a further call cannot restart it
    // midway or replay it after it completed.
    if (m_run->status() == AnimationStatus::Dismissed && !m_run->isAnimating())
        m_run->forward();
}

QString FitnessBuildingStep::percentText() const
{
    return m_percent->text();
}

double FitnessBuildingStep::lineOpacity(int index) const
{
    // Gives the target and not the value of the moment, so it jumps as soon as a fade begins. An
    // index out of range gives 0.0, which is no real target.
    return index >= 0 && index < m_opacity.size() ? m_opacity[index]->target() : 0.0;
}

void FitnessBuildingStep::onProgress()
{
    const double p = m_run->value();
    LarkTextConfig percent = m_percent->config();
    percent.spans[0].text = percentFor(p);
    m_percent->setConfig(percent);
    for (int i = 0; i < m_lines.size(); ++i) {
        const bool ticked = tickedAt(i, p);
        // A tick flips once per line in a run, while progress arrives many times; the line is
        // reconfigured only at the flip.
        if (m_lines[i]->config().marked != ticked)
            m_lines[i]->setConfig({.text = m_lines[i]->config().text, .marked = ticked});
        const double target = brightAt(i, p) ? 1.0 : kFaded;
        // A target of 0.0 means none was set yet, since both real targets, 1.0 and kFaded, lie
        // above it. This holds on the constructor's call, where the opacity is also put on the
        // effect directly.
        const bool first = m_opacity[i]->target() == 0.0 && !m_opacity[i]->isAnimating();
        if (first) {
            m_opacity[i]->setTarget(target);
            m_fades[i]->setOpacity(target);
        } else {
            m_opacity[i]->setTarget(target);
        }
    }
}

// --- ready

QString FitnessReadyStep::leadFor(const FitnessProfile &profile)
{
    // The name step stores names trimmed, so a name of spaces arrives here as empty and gets the
    // fallback too.
    const QString name = profile.name.isEmpty() ? QStringLiteral("champ") : profile.name;
    return QStringLiteral("Ready, ") + name + QLatin1Char('.');
}

QString FitnessReadyStep::subtitleFor(const FitnessProfile &profile)
{
    return QString::number(profile.days) + QStringLiteral(" sessions a week · ") + label(profile.effectiveSplit())
        + QStringLiteral(" · ") + QString::number(profile.sessionMinutes) + QStringLiteral(" min");
}

FitnessReadyStep::FitnessReadyStep(QWidget *parent) : FitnessStepView(parent), m_cardColumn(new QWidget)
{
    auto *column = new QVBoxLayout(m_cardColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setContent(new StepLayout({.step = FitnessStep::ready,
                               .title = QStringLiteral("Your plan is built."),
                               .primaryLabel = QStringLiteral("Start first session"),
                               .onPrimary = [this] { next(); },
                               .secondaryLabel = QStringLiteral("See the full plan"),
                               .onSecondary = [this] { next(); },
                               .scrollable = true},
                              m_cardColumn));
    subscribe();
    // The layout was created without lead and subtitle, and the card column is empty; this call
    // supplies all of them.
    refresh();
}

void FitnessReadyStep::refresh()
{
    const FitnessProfile p = profile();
    StepLayoutConfig c = stepLayout()->config();
    c.lead = leadFor(p);
    c.subtitle = subtitleFor(p);
    stepLayout()->setConfig(c);
    // Shows at most the first three sessions; a shorter week gives fewer cards.
    const QStringList week = p.weekSessions().mid(0, 3);
    const QString minutes = QString::number(p.sessionMinutes) + QStringLiteral("′");
    // Cards and gaps are removed in pairs from the end, so gap i stays the one under card i. Going
    // from three sessions to two runs this once and leaves the first two cards to be reused.
    while (m_cards.size() > week.size()) {
        delete m_cardGaps.takeLast();
        delete m_cards.takeLast();
    }
    for (int i = 0; i < week.size(); ++i) {
        const LarkNumberedCardConfig card{.number = i + 1,
                                          .title = week[i],
                                          .body = sessionExercises(week[i]),
                                          .trailing = minutes};
        // Existing cards are updated in place and only missing ones are created. Going from two
        // sessions to four reconfigures two cards and appends one, because the week was cut to
        // three.
        if (i < m_cards.size()) {
            m_cards[i]->setConfig(card);
        } else {
            auto *view = new LarkNumberedCard(card);
            m_cards.append(view);
            m_cardGaps.append(planGap(12));
            m_cardColumn->layout()->addWidget(view);
            m_cardColumn->layout()->addWidget(m_cardGaps.last());
        }
    }
}

// --- paywall

FitnessPaywallStep::FitnessPaywallStep(FitnessSubscribe onSubscribe, std::function<void()> onClose, QWidget *parent)
    : FitnessStepView(parent), m_onSubscribe(std::move(onSubscribe)), m_onClose(std::move(onClose)),
      m_paywall(new LarkPaywallView)
{
    setContent(m_paywall);
    // Needs m_paywall, and gives the view its first configuration, with the annual plan selected
    // by default.
    apply();
}

void FitnessPaywallStep::apply()
{
    // Only the annual plan is offered with free days, so the button's label depends on the
    // selection.
    const bool annual = m_selectedPlan == QLatin1String("annual");
    // The whole configuration is built anew on each call. Prices are fixed texts that depend on
    // one another: twelve times $9.99 is $119.88, of which $59.99 is about half, hence "50% off",
    // and $59.99 over twelve months is just under $5.00, shown as $4.99. A price change has to be
    // carried through by hand.
    m_paywall->setConfig({
        .lead = QStringLiteral("Your transformation"),
        .headline = QStringLiteral("starts today."),
        .review = LarkPaywallReview{QStringLiteral("Added 20 kg to my squat in 12 weeks. The plan just tells me what "
                                                   "to lift."),
                                    QStringLiteral("Maren, lifting for 2 years"), 5},
        .benefits = {QStringLiteral("A plan that adapts after every session"),
                     QStringLiteral("Automatic progression on every lift"),
                     QStringLiteral("Charts for 1RM, volume and PRs"), QStringLiteral("Cancel anytime in two taps")},
        .plans = {LarkPaywallPlan{QStringLiteral("annual"), QStringLiteral("Annual"), QStringLiteral("$59.99"),
                                  QStringLiteral("$4.99 / month · billed yearly"), QStringLiteral("50% off")},
                  LarkPaywallPlan{QStringLiteral("monthly"), QStringLiteral("Monthly"), QStringLiteral("$9.99"),
                                  QStringLiteral("Billed monthly"), std::nullopt}},
        .selectedPlanId = m_selectedPlan,
        .onSelectPlan = [this](const QString &id) {
            if (id == m_selectedPlan)
                return;
            // Stored before apply, which reads the selection for the marked plan and the button's
            // label.
            m_selectedPlan = id;
            apply();
        },
        .ctaLabel = annual ? QStringLiteral("Try 7 days free") : QStringLiteral("Continue"),
        .onCta = [this] { subscribeNow(); },
        .busy = false,
        // Demo links: there is nothing to restore and no documents to show.
        .onRestore = [] {},
        .onTerms = [] {},
        .onPrivacy = [] {},
        .onClose = m_onClose,
        .restoreLabel = QStringLiteral("Restore"),
        .termsLabel = QStringLiteral("Terms"),
        .privacyLabel = QStringLiteral("Privacy"),
        .closeLabel = QStringLiteral("Close"),
    });
}

void FitnessPaywallStep::subscribeNow()
{
    // A given callback takes over completely, with no snack bar. Without a callback and without an
    // overlay host, the button does nothing.
    if (m_onSubscribe) {
        m_onSubscribe(m_selectedPlan);
        return;
    }
    if (OverlayHost *host = OverlayHost::of(this)) {
        OverlayHost::SnackPlacement placement;
        // Starts from the default bottom margin plus the screen's lower inset, which remains the
        // result if the view has no button to measure.
        int bottom = placement.margins.bottom() + int(std::lround(ScreenMetrics::of(this).padding.bottom()));
        // Above the call to action, which stays in sight and tappable while the snack shows.
        if (QWidget *cta = m_paywall ? m_paywall->callToAction() : nullptr; cta && host->root()) {
            // The button's top is taken in the coordinates of the overlay's root, as the margin is
            // measured from that root's bottom edge. With a root 800 high and the button at 700,
            // the snack needs 800 - 700 + 8 = 108; a larger margin already in place is kept.
            const int ctaTop = cta->mapTo(host->root(), QPoint(0, 0)).y();
            bottom = std::max(bottom, host->root()->height() - ctaTop + 8);
        }
        placement.margins.setBottom(bottom);
        // The theme is taken from this step and handed over, because the snack is shown by the
        // overlay host, outside this step's own widgets.
        host->showSnack(new DemoSnack(kDemoSnack, themeOf(this)), kSnackDuration, placement);
    }
}
