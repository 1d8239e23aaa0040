/*
 * Builds the home tab as one scrolling column: a greeting header, the plan card, the nutrition
 * card and a row of three figures. The cards and the row build their views once, subscribe to the
 * tracker scope and then copy the controller's values into those views in refresh. Taps and menu
 * choices look the controller up again when they happen and either change it or open a session.
 * The views keep no copy of the plan, so a refresh is enough to bring them up to date.
 */
#include "et_home.h"

#include "ember_tide_controller.h"
#include "ember_tide_theme.h"
#include "ember_tide_scope.h"
#include "et_bars.h"
#include "et_button.h"
#include "et_count_up.h"
#include "et_data.h"
#include "et_format.h"
#include "et_header.h"
#include "et_labels.h"
#include "et_menu.h"
#include "et_paint.h"
#include "et_ring.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "toolkit/wrap_layout.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace EmberTide {

// Noon belongs to the afternoon and 18:00 to the evening: 11:59 is morning, 12:00 to 17:59
// afternoon. An invalid time has hour -1 and so reads as morning.
QString greeting(const QTime &time)
{
    if (time.hour() < 12)
        return QStringLiteral("Good morning");
    if (time.hour() >= 18)
        return QStringLiteral("Good evening");
    return QStringLiteral("Good afternoon");
}

QString dateLine(const QDate &date)
{
    // dayOfWeek() counts from 1 for Monday, so a Friday gives 5 and index 4. An invalid date gives
    // index -1, for which value() returns an empty name instead of failing.
    return EtData::weekdayNames().value(date.dayOfWeek() - 1) + QStringLiteral(", ") + monthDay(date);
}

namespace {

// Stacks the views with a separate gap before each one; the layout's own spacing is 0, so the gaps
// are exact. A gap list shorter than the views counts as 0 for the rest. The returned widget has
// no parent, so the caller must hand it on.
QWidget *columnOf(QList<QWidget *> views, QList<int> gapsBefore)
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < views.size(); ++i) {
        if (gapsBefore.value(i) > 0)
            column->addSpacing(gapsBefore[i]);
        column->addWidget(views[i]);
    }
    return w;
}

}  // namespace

// ---- TodayPlanCard

// The plan card's views, made before the card so that it can hold them as its child.
struct PlanParts {
    // Each default-made PlanParts allocates new views, while a copy shares the pointers. Make one
    // per card, and only where its views go into a layout.
    EtText *title = new EtText;
    Meta *exercises = new Meta;
    Meta *minutes = new Meta;
    EtButton *button = new EtButton;
    QWidget *content = nullptr;
};

namespace {

PlanParts planParts()
{
    PlanParts parts;
    auto *overline = new EtOverline(QStringLiteral("Today's plan"));
    auto *overlineRow = new QWidget;
    auto *row = new QHBoxLayout(overlineRow);
    // Keeps the overline out of the right corner, where the menu button floats over the content.
    row->setContentsMargins(0, 0, 40, 0);
    row->addWidget(overline);
    auto *metas = new QWidget;
    auto *wrap = new WrapLayout(metas, 16, 4);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(parts.exercises);
    wrap->addWidget(parts.minutes);
    parts.content = columnOf({overlineRow, parts.title, metas, parts.button}, {0, 12, 12, 20});
    return parts;
}

}  // namespace

// The base class needs the finished content and the members need the views inside it, so the parts
// are made first and passed to the second constructor.
TodayPlanCard::TodayPlanCard(QWidget *parent) : TodayPlanCard(planParts(), parent) {}

TodayPlanCard::TodayPlanCard(PlanParts parts, QWidget *parent)
    : StaticCard(parts.content, QMargins(20, 20, 20, 20), 28, parent), m_title(parts.title), m_exercises(parts.exercises),
      m_minutes(parts.minutes), m_button(parts.button)
{
    setObjectName(QStringLiteral("etTodayPlan"));
    // The selected value is the index into entries, so reordering the entries means changing the
    // comparisons in onSelected too.
    m_menu = new MenuButton({.icon = QStringLiteral("keyboard_control_rounded"),
                             .tooltip = QStringLiteral("Plan options"),
                             .entries = {QStringLiteral("Swap workout"), QStringLiteral("Preview exercises")},
                             .onSelected =
                                 [this](int value) {
                                     EmberTideController *c = EmberTideScope::read(this);
                                     if (!c)
                                         return;
                                     if (value == 0)
                                         c->swapPlan();
                                     else if (value == 1)
                                         openSession(this, c->planWorkout(), true);
                                 }},
                            this);
    m_menu->setObjectName(QStringLiteral("etPlanMenu"));
    // The menu overlaps the content and is no part of its layout; on top of the stack it is
    // painted last and gets the clicks.
    m_menu->raise();
    EmberTideScope::of(this, [this] { refresh(); });
    // Called directly as well, so the first fill does not depend on the subscription's callback.
    refresh();
}

void TodayPlanCard::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    if (!c)
        return;
    const EtWorkout w = c->planWorkout();
    if (m_title->text() != w.name)
        m_title->setConfig(EtTextConfig{.spans = {EtTextSpan{w.name, EtType::title(), &EmberTideColors::ink}}});
    m_exercises->setConfig({QStringLiteral("fitness_center_outlined"), QStringLiteral("%1 exercises").arg(w.exercises.size()),
                            EtType::label(), &EmberTideColors::inkMuted});
    m_minutes->setConfig({QStringLiteral("schedule_outlined"), QStringLiteral("%1 min").arg(w.minutes), EtType::label(),
                          &EmberTideColors::inkMuted});
    // Reads the plan at the tap, not at this refresh, so a plan swapped in between is the one that
    // opens. Both button states share this action.
    const auto start = [this] {
        if (EmberTideController *ctl = EmberTideScope::read(this))
            openSession(this, ctl->planWorkout(), true);
    };
    // The card paints the button's glow: inside the card's column it would end at the column's edges.
    if (c->planDone())
        m_button->setConfig(
            {true, QString::fromUtf8("Completed \u00B7 Train again"), start, QStringLiteral("check_rounded"), false});
    else
        m_button->setConfig({false, QStringLiteral("Start Workout"), start, {}, false});
    // A changed button also changes the glow, which belongs to the card's own painting, so the
    // card must repaint too.
    update();
}

// Paints the button's glow on the card itself. Child widgets are painted after their parent, so
// the glow ends up beneath the button.
void TodayPlanCard::paintEvent(QPaintEvent *event)
{
    StaticCard::paintEvent(event);
    const QList<BoxShadow> glow = m_button->glow(et(this));
    if (glow.isEmpty() || !m_button->isVisible())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius(), radius());
    // Cuts the glow off at the card's rounded outline, so it cannot spill into the corners.
    p.setClipPath(card);
    // The button sits several widgets deep, so its origin is mapped to card coordinates. Half its
    // height as radius gives the glow a pill shape.
    const QRectF box(QPointF(m_button->mapTo(this, QPoint(0, 0))), QSizeF(m_button->size()));
    EmberTide::paintShadows(p, box, box.height() / 2, glow);
}

void TodayPlanCard::resizeEvent(QResizeEvent *event)
{
    StaticCard::resizeEvent(event);
    // 14 above the inner top edge and 12 beyond the inner right edge.
    const QSize s = m_menu->sizeHint();
    const QMargins in = inset();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // With insets of 20, a 360 wide card and a 40 wide menu, right is 352 and x is 312, at y 6. In
    // a right-to-left layout x is 8, mirroring the same 12 overhang.
    const int right = width() - in.right() + 12;
    const int x = rtl ? in.left() - 12 : right - s.width();
    m_menu->setGeometry(x, in.top() - 14, s.width(), s.height());
}

// ---- NutritionFocusCard

NutritionFocusCard::NutritionFocusCard(QWidget *parent) : EtCard({}, parent), m_ring(new EtMiniRing)
{
    setObjectName(QStringLiteral("etNutritionFocus"));
    auto *bars = new QWidget;
    auto *barColumn = new QVBoxLayout(bars);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(12);
    for (int i = 0; i < 3; ++i) {
        auto *bar = new EtMacroBar;
        barColumn->addWidget(bar);
        // The order of the bars matters: refresh fills them by index with protein, carbs and fat.
        m_bars << bar;
    }
    auto *rowWidget = new QWidget;
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addWidget(m_ring, 0, Qt::AlignVCenter);
    row->addWidget(bars, 1, Qt::AlignVCenter);
    QWidget *content = columnOf({new EtOverline(QStringLiteral("Nutrition focus")), rowWidget}, {0, 16});
    // Must come before refresh, which starts from config() and so carries this child, inset and
    // radius along.
    setConfig({.child = content, .inset = QMargins(20, 20, 20, 20), .radius = 28});
    EmberTideScope::of(this, [this] { refresh(); });
    refresh();
}

void NutritionFocusCard::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    if (!c)
        return;
    m_ring->setRing({c->kcalLeft(), c->leftFraction(), QStringLiteral("LEFT")});
    m_bars[0]->setConfig({QStringLiteral("Protein"), c->protein(), 160, &EmberTideColors::protein, QStringLiteral("g")});
    m_bars[1]->setConfig({QStringLiteral("Carbs"), c->carbs(), 250, &EmberTideColors::carbs, QStringLiteral("g")});
    m_bars[2]->setConfig({QStringLiteral("Fat"), c->fat(), 60, &EmberTideColors::fat, QStringLiteral("g")});
    // The tap handler lives in a config that can be copied, so it holds a guarded pointer that
    // turns null once the card is deleted.
    QPointer<NutritionFocusCard> self(this);
    EtCardConfig card = config();
    card.onTap = [self] {
        if (self)
            if (EmberTideController *ctl = EmberTideScope::read(self))
                ctl->setTab(2);
    };
    // The label contains the current number, so it is composed anew at each refresh.
    card.semanticLabel = QStringLiteral("Nutrition focus: ") + etThousands(c->kcalLeft()) +
                         QStringLiteral(" kilocalories left. Open Nutrition");
    setConfig(card);
}

// ---- WeekStats

WeekStats::WeekStats(QWidget *column) : QHBoxLayout()
{
    setSpacing(12);
    setContentsMargins(0, 0, 0, 0);
    // refresh addresses the blocks by position: 0 is the weight and 1 the weekly count, both
    // starting at 0 until it runs. The streak is not updated there and stays at 12.
    const QList<EtStatBlockConfig> configs{
        {.value = 0, .caption = QStringLiteral("Weight"), .decimals = 1, .unit = QStringLiteral("kg")},
        {.value = 0, .caption = QStringLiteral("This week"), .decimals = 0, .suffix = QStringLiteral("/5")},
        {.value = 12, .caption = QStringLiteral("Streak"), .decimals = 0, .unit = QStringLiteral("days"),
         .color = &EmberTideColors::primary},
    };
    QList<EtCard *> cards;
    for (const EtStatBlockConfig &cfg : configs) {
        auto *block = new EtStatBlock(cfg);
        // This class is a layout, not a widget, so the cards get the page column as their parent.
        // That also lets a card stand in as the context for scope lookups.
        auto *card = new EtCard({.child = block, .inset = QMargins(16, 16, 16, 16), .radius = 20}, column);
        addWidget(card, 1);
        m_blocks << block;
        cards << card;
    }
    // The middle card follows the weekly count.
    m_reader = cards[1];
    EmberTideScope::of(cards[1], [this] { refresh(); });
    refresh();
}

void WeekStats::refresh()
{
    EmberTideController *c = m_reader ? EmberTideScope::read(m_reader) : nullptr;
    if (!c)
        return;
    // Changes only the value in a copy of the block's config, so caption, unit and suffix survive.
    // Three workouts, for example, show as 3 with the suffix /5.
    EtStatBlockConfig weight = m_blocks[0]->config();
    weight.value = c->weightKg();
    m_blocks[0]->setConfig(weight);
    EtStatBlockConfig week = m_blocks[1]->config();
    week.value = c->workoutsThisWeek();
    m_blocks[1]->setConfig(week);
}

// ---- HomeScreen

HomeScreen::HomeScreen(QWidget *parent) : Page(true, parent)
{
    setObjectName(QStringLiteral("etHome"));
    EmberTideController *c = EmberTideScope::read(this);
    // One reading of the clock serves both greeting and date, so they cannot disagree around
    // midnight. It is taken at construction and does not advance while the page stays open.
    const QDateTime now = c ? c->now() : QDateTime::currentDateTime();
    add(new Header({greeting(now.time()) + QStringLiteral(", Duzi."), dateLine(now.date()), EtType::title(), {}}));
    addGap(24);
    // The cards are created inside the column because their constructors already look up the scope
    // through their parents. The header can do without, as it looks again when first shown.
    m_plan = new TodayPlanCard(column());
    add(m_plan);
    addGap(16);
    m_nutrition = new NutritionFocusCard(column());
    add(m_nutrition);
    addGap(16);
    m_stats = new WeekStats(column());
    add(m_stats);
}

}  // namespace EmberTide
