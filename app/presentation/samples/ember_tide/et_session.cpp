/*
 * Runs a workout session: a card per exercise with a chip per set, a progress bar and a finish
 * button floating over the list. SessionScreen's m_done holds the truth, one flag per set; chips
 * and cards only mirror it. A chip's tap goes through its card's callback to toggle, which flips
 * the flag and calls refresh to push the whole state back into the views. finish reports to the
 * controller, closes the screen and leaves a message on the navigator.
 */
#include "et_session.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "ember_tide_theme.h"
#include "et_bars.h"
#include "et_button.h"
#include "et_paint.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/tween.h"
#include "toolkit/wrap_layout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace EmberTide {

QCoro::Task<QVariant> openSession(const QWidget *context, const EtWorkout &workout, bool today)
{
    // The workout is captured by value, so the builder does not depend on the caller's reference
    // when it runs.
    return push(context, [workout, today](QWidget *parent) { return new SessionScreen(workout, today, parent); });
}

namespace {

TextStyle sessionChipStyle()
{
    return etWeight(EtType::label(), 600);
}

constexpr qreal kCheck = 16;

}  // namespace

// ---- SetChip

SetChip::SetChip(int exercise, int set, const QString &exerciseName, std::function<void()> onTap, QWidget *parent)
    : PressFeedback(parent), m_set(set), m_fill(this, EtMotion::standard, EtMotion::curve(), [this] { update(); })
{
    // Object names count from 0 and spoken names from 1: the third set of the first exercise is
    // "et-set-0-2" and ends in "set 3".
    setObjectName(QStringLiteral("et-set-%1-%2").arg(exercise).arg(set));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTap(std::move(onTap), exerciseName + QStringLiteral(", set ") + QString::number(set + 1));
    AccessibleControl::setChecked(this, false);
    // Starts the fill at rest on the sunken colour, without an animation on first show.
    m_fill.jumpTo(0.0);
}

QColor SetChip::fillColor() const
{
    const EmberTideColors c = et(this);
    // The animated value mixes the two colours: 0 is sunken, 1 is primary, and a toggle passes
    // through the blends between.
    return lerpColor(c.surfaceSunken, c.primary, m_fill.value());
}

QString SetChip::label() const
{
    return QStringLiteral("Set ") + QString::number(m_set + 1);
}

void SetChip::setDone(bool done)
{
    // refresh calls this on every chip after each tap, so unchanged chips must drop out here.
    if (done == m_done)
        return;
    m_done = done;
    AccessibleControl::setChecked(this, done);
    m_fill.setTarget(done ? 1.0 : 0.0);
    update();
}

QSize SetChip::sizeHint() const
{
    // Room for the check whether or not it shows: ticking a set does not push the next chip away
    // from under the pointer.
    const LineLayout l = measureLine({LineSpan{label(), sessionChipStyle(), {}}}, font());
    const qreal content = l.width + kCheck + 6;
    // A label 36.2 wide gives 36.2 + 16 + 6 = 58.2, rounded up to 59, plus 28 of padding: 87.
    // Short labels still get 64 x 44.
    return QSize(std::max(64, int(std::ceil(content)) + 28), std::max(44, int(std::ceil(std::max(l.lineBox, kCheck))) + 24));
}

void SetChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    paintBox(p, QRectF(rect()), EtRadius::pill, fillColor());
    // The ink switches at once while the fill behind it is still animating.
    const QColor ink = m_done ? QColor(Qt::white) : c.ink;
    const QList<LineSpan> line{LineSpan{label(), sessionChipStyle(), ink}};
    const LineLayout l = measureLine(line, font());
    // Only the drawn content counts for centring, unlike in sizeHint. On an 87 wide chip a 36.2
    // label starts at 25.4 alone, and at 14.4 the check takes its place with the label following
    // 22 further on.
    const qreal content = l.width + (m_done ? kCheck + 6 : 0);
    qreal x = (width() - content) / 2;
    if (m_done) {
        MaterialIcons::paint(p, QRectF(x, (height() - kCheck) / 2, kCheck, kCheck), QStringLiteral("check_rounded"), kCheck,
                             Qt::white);
        x += kCheck + 6;
    }
    paintLine(p, QPointF(x, (height() - l.lineBox) / 2), line, font(), l);
}

// ---- NumberBox

NumberBox::NumberBox(int index, QWidget *parent)
    : View(parent), m_index(index), m_fill(this, EtMotion::standard, EtMotion::curve(), [this] { update(); })
{
    setFixedSize(32, 32);
    // The box is display only; presses pass through it to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fill.jumpTo(0.0);
}

QColor NumberBox::fillColor() const
{
    const EmberTideColors c = et(this);
    return lerpColor(c.surfaceSunken, c.positive, m_fill.value());
}

void NumberBox::setAllDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    m_fill.setTarget(done ? 1.0 : 0.0);
    update();
}

void NumberBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    paintBox(p, QRectF(rect()), EtRadius::recordIcon, fillColor());
    // Once all sets are done the check replaces the exercise's number.
    if (m_done) {
        MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("check_rounded"), 18, Qt::white);
        return;
    }
    const QList<LineSpan> line{LineSpan{QString::number(m_index + 1), sessionChipStyle(), c.ink}};
    const LineLayout l = measureLine(line, font());
    paintLine(p, QPointF((width() - l.width) / 2, (height() - l.lineBox) / 2), line, font(), l);
}

// ---- ExerciseCard

// The exercise card's views, made before the card so that it can hold them as its child.
struct ExerciseParts {
    NumberBox *box = nullptr;
    QList<SetChip *> chips;
    QWidget *content = nullptr;
};

namespace {

ExerciseParts exerciseParts(int index, const EtExercise &exercise, int sets, std::function<void(int)> onToggle)
{
    ExerciseParts parts;
    parts.box = new NumberBox(index);
    parts.content = new QWidget;
    auto *column = new QVBoxLayout(parts.content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(parts.box, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new EtText(exercise.name, EtType::bodyStrong(), &EmberTideColors::ink));
    texts->addWidget(new EtText(exercise.detail(), EtType::label(), &EmberTideColors::inkMuted));
    row->addLayout(texts, 1);
    column->addLayout(row);
    column->addSpacing(12);
    auto *wrap = new WrapLayout(nullptr, 8, 8);
    for (int k = 0; k < sets; ++k) {
        // Each chip holds its own copy of onToggle and its set index, so the caller's function
        // need not outlive this call.
        auto *chip = new SetChip(index, k, exercise.name, [onToggle, k] {
            if (onToggle)
                onToggle(k);
        });
        wrap->addWidget(chip);
        parts.chips << chip;
    }
    column->addLayout(wrap);
    return parts;
}

}  // namespace

// StaticCard wants its content in its constructor, before this class's members exist. The views
// are therefore built by exerciseParts first, and the private constructor keeps the pointers. The
// length of done decides how many chips there are.
ExerciseCard::ExerciseCard(int index, const EtExercise &exercise, const QList<bool> &done, std::function<void(int)> onToggle,
                           QWidget *parent)
    : ExerciseCard(exerciseParts(index, exercise, int(done.size()), std::move(onToggle)), index, done, parent)
{
}

ExerciseCard::ExerciseCard(ExerciseParts parts, int index, const QList<bool> &done, QWidget *parent)
    : StaticCard(parts.content, QMargins(16, 16, 16, 16), 20, parent), m_box(parts.box), m_chips(parts.chips)
{
    setObjectName(QStringLiteral("et-exercise-%1").arg(index));
    setDone(done);
}

void ExerciseCard::setDone(const QList<bool> &done)
{
    // Starts false for an exercise without sets, which would otherwise count as complete with
    // nothing ticked. value(k) reads false past the end of a shorter list.
    bool all = !done.isEmpty();
    for (int k = 0; k < m_chips.size(); ++k) {
        m_chips[k]->setDone(done.value(k));
        all = all && done.value(k);
    }
    m_box->setAllDone(all);
}

// ---- SessionScreen

SessionScreen::SessionScreen(EtWorkout workout, bool today, QWidget *parent)
    : Scaffold(parent), m_workout(std::move(workout)), m_today(today), m_sets(new EtText), m_progress(new EtProgressBar),
      m_button(new EtButton)
{
    setObjectName(QStringLiteral("etSession"));
    // A negative set count becomes an empty list, since a list cannot have a negative length.
    // These lists must stay in the order of the exercises, as cards and flags share the index.
    for (const EtExercise &e : m_workout.exercises)
        m_done << QList<bool>(std::max(0, e.sets), false);

    auto *page = new Page(false, this);
    page->columnLayout()->setBottomRoom(52 + 40 + 16);
    m_header = new BackHeader({m_today ? QStringLiteral("Today's plan") : m_workout.focus, m_sets});
    page->add(m_header);
    page->addGap(20);
    page->add(new EtText(EtTextConfig{.spans = {EtTextSpan{m_workout.name, EtType::headline(), &EmberTideColors::ink}}}));
    page->addGap(8);
    auto *metas = new WrapLayout(nullptr, 16, 4);
    metas->addWidget(new EtMeta(QStringLiteral("fitness_center_outlined"),
                                QStringLiteral("%1 exercises").arg(m_workout.exercises.size())));
    metas->addWidget(new EtMeta(QStringLiteral("schedule_outlined"), QStringLiteral("%1 min").arg(m_workout.minutes)));
    metas->addWidget(new EtMeta(QStringLiteral("signal_cellular_alt_rounded"), label(m_workout.level)));
    page->add(metas);
    page->addGap(16);
    m_progress->setConfig({0, &EmberTideColors::primary, 8});
    page->add(m_progress);
    page->addGap(24);
    for (int i = 0; i < m_workout.exercises.size(); ++i) {
        // The card reports only the set; the exercise index is bound here, so toggle gets both.
        auto *card = new ExerciseCard(i, m_workout.exercises[i], m_done[i], [this, i](int k) { toggle(i, k); });
        page->add(card);
        page->addGap(12);
        m_cards << card;
    }
    setBody(page);
    // A child of the screen rather than of the page, so it keeps its place over the content.
    m_button->setParent(this);
    m_button->setObjectName(QStringLiteral("etFinish"));
    m_button->raise();
    // Fills the set counter, the progress and the button, which have no content of their own until
    // now.
    refresh();
}

int SessionScreen::completed() const
{
    int n = 0;
    for (const QList<bool> &sets : m_done)
        n += int(std::count(sets.begin(), sets.end(), true));
    return n;
}

void SessionScreen::toggle(int exercise, int set)
{
    // Indices outside the flags are ignored, so a stray call changes nothing.
    if (exercise < 0 || exercise >= m_done.size() || set < 0 || set >= m_done[exercise].size())
        return;
    m_done[exercise][set] = !m_done[exercise][set];
    refresh();
}

void SessionScreen::refresh()
{
    const int total = m_workout.sets();
    const int done = completed();
    // Everything is derived again from m_done, so counter, bar, chips and button cannot drift
    // apart.
    m_sets->setConfig(EtTextConfig{.spans = {EtTextSpan{QStringLiteral("%1 / %2 sets").arg(done).arg(total),
                                                        etWeight(EtType::label(), 600), &EmberTideColors::inkMuted}},
                                   .maxLines = 1});
    // A workout without sets shows an empty bar instead of dividing by zero; 3 of 12 sets gives
    // 0.25.
    m_progress->setConfig({total == 0 ? 0.0 : double(done) / total, &EmberTideColors::primary, 8});
    setSemanticLeaf(m_progress, QAccessible::ProgressBar, QStringLiteral("%1 of %2 sets done").arg(done).arg(total));
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setDone(m_done[i]);
    // The count is shown until every set is done: 5 of 12 reads "Finish Workout · 5/12".
    const QString label = done == total ? QStringLiteral("Finish Workout")
                                        : QString::fromUtf8("Finish Workout \u00B7 %1/%2").arg(done).arg(total);
    // Left empty until at least one set is ticked, so there is no finish action before that; a
    // partly done workout may be finished.
    std::function<void()> onPressed;
    if (done > 0)
        onPressed = [this] { finish(); };
    // Over the exercise list: a disabled bar stays solid, so the chips under it do not show through.
    m_button->setConfig({false, label, onPressed, QStringLiteral("flag_outlined"), true, true});
}

void SessionScreen::finish()
{
    // Both are looked up through this widget, so they are fetched before the pop. If either is
    // missing, nothing is recorded and the screen stays open.
    EmberTideController *c = EmberTideScope::read(this);
    QPointer<Navigator> nav = trackerNavigator(this);
    if (!c || !nav)
        return;
    c->completeWorkout(m_today);
    // Read after completeWorkout so that the message reports the count as it stands once this
    // session is recorded.
    const int week = c->workoutsThisWeek();
    nav->pop();
    // The navigator outlives this screen, which is on its way out.
    snack(nav, QString::fromUtf8("Workout complete \u2014 %1/5 this week. Nice work!").arg(week));
}

void SessionScreen::placeButton()
{
    const ScreenMetrics m = ScreenMetrics::of(this);
    const int s = int(std::lround(side(this)));
    const int h = std::max(EtButton::kMinHeight, m_button->sizeHint().height());
    const int bottom = int(std::lround(m.padding.bottom())) + 16;
    // Spans the width between the side margins and sits 16 above the bottom inset. With a side of
    // 20, an inset of 34 and a height of 52, a 390 x 800 screen gives x 20, y 698 and width 350.
    m_button->setGeometry(s, height() - bottom - h, std::max(0, width() - 2 * s), h);
    m_button->raise();
}

void SessionScreen::resizeEvent(QResizeEvent *event)
{
    Scaffold::resizeEvent(event);
    placeButton();
}

void SessionScreen::scopeChanged(std::type_index scope)
{
    Scaffold::scopeChanged(scope);
    // The bottom inset comes from the screen metrics, so the button must move when they change
    // even if the screen's size does not.
    if (Scope<ScreenMetrics>::concerns(scope))
        placeButton();
}

}  // namespace EmberTide
