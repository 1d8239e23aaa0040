/*
 * Builds the Nutrition tab and its two sheets, and keeps the tab in step with the controller. Taps
 * on chips and sheet rows go through logFood(), which changes the controller's log; the scope's
 * callback then runs refresh(), which updates the figures and matches the log rows to the entries
 * by id. The sheets are filled once when opened, and their handlers hold guarded pointers because
 * the widgets may be gone by then.
 */
#include "et_nutrition.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "ember_tide_theme.h"
#include "et_bars.h"
#include "et_card.h"
#include "et_data.h"
#include "et_format.h"
#include "et_header.h"
#include "et_icon_button.h"
#include "et_quick_add_chip.h"
#include "et_ring.h"
#include "et_section_header.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace EmberTide {

namespace {

QWidget *nutritionGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

QString mealSubtitle(const EtFood &food)
{
    return label(food.mealType) + QStringLiteral(" \u2022 ") + QString::number(food.kcal) + QStringLiteral(" kcal");
}

EtMealRowConfig mealRow(const EtFood &food)
{
    return EtMealRowConfig{.title = food.name, .subtitle = mealSubtitle(food), .icon = food.icon, .color = etToneToken(food.tone)};
}

// The percentage must stay the second of three spans, because refresh() compares spans[1] to
// decide whether the line has to be rebuilt.
EtTextConfig consumedLine(int pct)
{
    return EtTextConfig{.spans = {EtTextSpan{QStringLiteral("You have consumed "), EtType::body(), &EmberTideColors::inkMuted},
                                  EtTextSpan{QString::number(pct) + QLatin1Char('%'), EtType::bodyStrong(), &EmberTideColors::ink},
                                  EtTextSpan{QStringLiteral(" of your daily target."), EtType::body(), &EmberTideColors::inkMuted}},
                        .alignment = Qt::AlignHCenter};
}

// The grams are formatted here, so refresh() can compare finished items and leave an unchanged
// legend alone.
QList<EtLegendItem> legendItems(const EmberTideController &c)
{
    return {{QStringLiteral("Protein"), QString::number(c.protein()) + QLatin1Char('g'), &EmberTideColors::protein},
            {QStringLiteral("Carbs"), QString::number(c.carbs()) + QLatin1Char('g'), &EmberTideColors::carbs},
            {QStringLiteral("Fat"), QString::number(c.fat()) + QLatin1Char('g'), &EmberTideColors::fat}};
}

}  // namespace

const QList<int> &pastDaysKcal()
{
    // Index 0 is yesterday; lastSevenDaysSheet() relies on this order and on there being six
    // values.
    static const QList<int> all{2310, 2480, 1990, 2605, 2250, 2390};
    return all;
}

void logFood(const QWidget *context, const EtFood &food)
{
    // Without a controller in scope nothing is logged and no snack bar appears.
    EmberTideController *c = EmberTideScope::read(context);
    if (!c)
        return;
    // The returned entry identifies this one logging, so Undo removes the right one even if the
    // same food was logged twice.
    const EtLogEntry entry = c->logFood(food);
    // The snack bar's action may run after the controller is gone; the guarded pointer then turns
    // Undo into a no-op.
    QPointer<EmberTideController> controller(c);
    snack(context, food.name + QStringLiteral(" added \u00B7 ") + QString::number(food.kcal) + QStringLiteral(" kcal"),
          SnackAction{QStringLiteral("Undo"), [controller, entry] {
                          if (controller)
                              controller->removeEntry(entry);
                      }});
}

void addFoodSheet(QWidget *context)
{
    // The snack bar and the log go through the tab, which outlives the sheet.
    QPointer<QWidget> owner(context);
    QList<QWidget *> views;
    for (const EtFood &food : EtData::logFoodChoices()) {
        EtMealRowConfig cfg = mealRow(food);
        cfg.trailing = new Glyph(QStringLiteral("add_circle_outline_rounded"), 22, &EmberTideColors::primary);
        auto *row = new EtMealRow(cfg);
        row->setObjectName(QStringLiteral("etAddFood-") + food.name);
        QPointer<EtMealRow> self(row);
        // The handler needs a pointer to the row, which exists only once it is built. The config
        // is therefore read back, given its handler and set again.
        cfg = row->config();
        // The food is captured by value because the tap comes long after the loop variable has
        // ended.
        cfg.onTap = [self, owner, food] {
            if (self)
                if (Navigator *nav = Navigator::of(self))
                    nav->pop();
            if (owner)
                logFood(owner, food);
        };
        row->setConfig(cfg);
        views << row << nutritionGap(8);
    }
    sheet(context, views, QStringLiteral("Log food"));
}

void lastSevenDaysSheet(QWidget *context)
{
    EmberTideController *c = EmberTideScope::read(context);
    if (!c)
        return;
    // Read once, so the seven rows count back from the same date even if midnight passes while
    // they are built.
    const QDateTime now = c->now();
    QList<QWidget *> views;
    for (int i = 0; i <= 6; ++i) {
        // Calendar days: 24-hour steps would skip a weekday across a clock change.
        const QDate day = now.addDays(-i).date();
        // Today is live and the rest come from the list: i = 1 reads index 0 (2310), i = 6 reads
        // index 5 (2390).
        const int kcal = i == 0 ? c->kcal() : pastDaysKcal().value(i - 1);
        // QDate counts weekdays from 1 for Monday to 7 for Sunday, hence the step down to a list
        // index.
        const QString name = i == 0 ? QStringLiteral("Today")
                                    : EtData::weekdayNames().value(day.dayOfWeek() - 1) + QStringLiteral(", ") + monthDay(day);
        auto *rowWidget = new QWidget;
        rowWidget->setObjectName(QStringLiteral("etDay-%1").arg(i));
        auto *column = new QVBoxLayout(rowWidget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        auto *dayName = new EtText(name, EtType::label(), &EmberTideColors::inkMuted);
        dayName->setObjectName(QStringLiteral("etDayName"));
        // The name takes the spare width, which pushes the figure to the right edge.
        line->addWidget(dayName, 1);
        auto *value = new EtText(etThousands(kcal) + QStringLiteral(" kcal"), etWeight(EtType::label(), 600), &EmberTideColors::ink);
        value->setObjectName(QStringLiteral("etDayKcal"));
        line->addWidget(value, 0);
        column->addLayout(line);
        // A day exactly on target still gets the protein colour; the fat colour starts one
        // kilocalorie above it.
        column->addWidget(new EtProgressBar({.value = double(kcal) / EtData::kcalTarget,
                                             .color = kcal <= EtData::kcalTarget ? &EmberTideColors::protein : &EmberTideColors::fat,
                                             .height = 6}));
        views << rowWidget << nutritionGap(16);
    }
    sheet(context, views, QStringLiteral("Last 7 days"));
}

// ---- NutritionScreen

NutritionScreen::NutritionScreen(QWidget *parent) : Page(true, parent)
{
    setObjectName(QStringLiteral("etNutrition"));
    QPointer<NutritionScreen> self(this);
    auto *logButton = new EtIconButton({.icon = QStringLiteral("add_rounded"),
                                        .onTap =
                                            [self] {
                                                if (self)
                                                    addFoodSheet(self);
                                            },
                                        .semanticLabel = QStringLiteral("Log food"),
                                        .circle = false,
                                        .filled = true,
                                        .token = &EmberTideColors::primary});
    logButton->setObjectName(QStringLiteral("etLogFood"));
    m_logButton = logButton;
    add(new Header({.title = QStringLiteral("Nutrition"), .actions = {logButton}}));

    addGap(16);
    // The zeros only last until refresh() runs at the end of the constructor.
    m_ring = new EtKcalRing({.kcalLeft = 0, .fraction = 0, .size = 180});
    m_consumed = new EtText;
    m_consumed->setObjectName(QStringLiteral("etConsumed"));
    m_legend = new EtMacroLegend;
    auto *summary = new QWidget;
    auto *inner = new QVBoxLayout(summary);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(m_ring, 0, Qt::AlignHCenter);
    inner->addSpacing(20);
    inner->addWidget(m_consumed);
    inner->addSpacing(24);
    inner->addWidget(m_legend);
    m_summary = new EtCard({.child = summary, .inset = QMargins(20, 32, 20, 24), .radius = 28}, column());
    m_summary->setObjectName(QStringLiteral("etSummary"));
    add(m_summary);

    addGap(12);
    for (const EtQuickAdd &q : EtData::quickAdds()) {
        // Each chip keeps its own copy of the food, since q ends with the loop.
        auto *chip = new EtQuickAddChip({q.label, q.icon, [self, food = q.food] {
                                             if (self)
                                                 logFood(self, food);
                                         }});
        chip->setObjectName(QStringLiteral("etQuickAdd-") + q.label);
        m_chips << chip;
    }
    // A list of chip pointers does not convert to a list of widget pointers, so the elements are
    // copied across.
    QList<QWidget *> chips(m_chips.begin(), m_chips.end());
    addBleed(new Bleed([chips](QMargins sides) { return carousel(sides, chips); }));

    addGap(20);
    m_logHeader = new EtSectionHeader({.title = QStringLiteral("Logged Today"),
                                       .icon = QStringLiteral("history_rounded"),
                                       .onIcon =
                                           [self] {
                                               if (self)
                                                   lastSevenDaysSheet(self);
                                           },
                                       .iconLabel = QStringLiteral("Last 7 days")});
    add(m_logHeader);
    addGap(8);
    m_logList = new QVBoxLayout;
    m_logList->setContentsMargins(0, 0, 0, 0);
    // The gaps come from the layout's spacing, not from gap widgets as in the sheets, so removing
    // a row leaves no stray gap.
    m_logList->setSpacing(12);
    add(m_logList);

    // Has to come after the views are built, because refresh() uses them without null checks. The
    // direct call fills the tab for the first time.
    EmberTideScope::of(this, [this] { refresh(); });
    refresh();
}

QList<EtMealRow *> NutritionScreen::logRows() const
{
    QList<EtMealRow *> out;
    // The hash has no order of its own; the id list supplies the logging order.
    for (int id : m_shownIds)
        out << m_rowFor.value(id);
    return out;
}

void NutritionScreen::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    if (!c)
        return;
    m_ring->setRing({c->kcalLeft(), c->leftFraction(), 180});
    const int pct = c->consumedPct();
    // The size is tested first: the text starts without the three spans, and reading spans[1] then
    // would be out of range.
    if (m_consumed->config().spans.size() != 3 || m_consumed->config().spans[1].text != QString::number(pct) + QLatin1Char('%'))
        m_consumed->setConfig(consumedLine(pct));
    const QList<EtLegendItem> items = legendItems(*c);
    if (m_legend->config().items != items)
        m_legend->setConfig({items});

    // Rows of entries gone are deleted; new entries get a row; the others stay as they are.
    const QList<EtLogEntry> log = c->log();
    QList<int> ids;
    for (const EtLogEntry &e : log)
        ids << e.id();
    // Ids in the same order mean the rows are already right, so a change to the figures alone
    // stops here.
    if (ids == m_shownIds)
        return;
    for (auto it = m_rowFor.begin(); it != m_rowFor.end();) {
        if (!ids.contains(it.key())) {
            m_logList->removeWidget(it.value());
            // Deletion waits for the event loop, so the row is hidden now to keep it from being
            // painted in the meantime.
            it.value()->hide();
            it.value()->deleteLater();
            // erase() returns the next element, so the iterator is advanced only in the other
            // branch.
            it = m_rowFor.erase(it);
        } else {
            ++it;
        }
    }
    QPointer<NutritionScreen> self(this);
    for (int i = 0; i < log.size(); ++i) {
        const EtLogEntry &e = log[i];
        EtMealRow *row = m_rowFor.value(e.id());
        if (!row) {
            const EtFood food = e.food();
            EtMealRowConfig cfg = mealRow(food);
            cfg.onTap = [self, food] {
                if (self)
                    snack(self, food.name + QStringLiteral(": %1g protein \u00B7 %2g carbs \u00B7 %3g fat")
                                                .arg(food.protein)
                                                .arg(food.carbs)
                                                .arg(food.fat));
            };
            row = new EtMealRow(cfg, column());
            row->setObjectName(QStringLiteral("et-log-%1").arg(e.id()));
            m_rowFor.insert(e.id(), row);
            // A child added to a parent that is already visible stays hidden until it is shown.
            row->show();
        }
        // Rows before i are already in place. If 5 leaves the log 4, 5, 6, the rows 4 and 6 sit at
        // 0 and 1 and do not move; a new 7 has index -1 and is inserted at 2.
        if (m_logList->indexOf(row) != i) {
            m_logList->removeWidget(row);
            m_logList->insertWidget(i, row);
        }
    }
    m_shownIds = ids;
}

}  // namespace EmberTide
