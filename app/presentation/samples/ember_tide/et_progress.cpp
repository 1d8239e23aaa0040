/*
 * Builds the progress page once in its constructor: weight card, paired record tiles and a row of
 * achievement badges, with a sheet of past records on demand. The state lives in the controller
 * found through EmberTideScope. Picking a range writes to that controller, and refresh(),
 * registered with the scope, copies the range, weight, delta and chart data back into the existing
 * widgets. Free functions turn weights into bar heights and a spoken label. Without a controller
 * the page is still built, with fallback values and no record tiles.
 */
#include "et_progress.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "et_achievements.h"
#include "et_capsule_chart.h"
#include "et_count_up.h"
#include "et_data.h"
#include "et_header.h"
#include "et_labels.h"
#include "et_section_header.h"
#include "et_select.h"
#include "et_static_card.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"

#include "toolkit/wrap_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace EmberTide {

namespace {

QWidget *progressGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// One decimal even for whole numbers, so 82 reads as 82.0.
QString kg(double w)
{
    return QString::number(w, 'f', 1);
}

// The text is built as one span because refresh() compares spans[0].text with what is shown to
// decide on an update.
EtTextConfig deltaLine(const EmberTideController &c)
{
    const QString text = kg(c.weightDelta()) + QStringLiteral("kg ") +
                         (c.range() == EtRange::year ? QStringLiteral("this year") : QStringLiteral("this month"));
    return EtTextConfig{.spans = {EtTextSpan{text, etWeight(EtType::label(), 600), &EmberTideColors::positive}}};
}

struct Achievement {
    const char *icon;
    const char *label;
    // A pointer to a palette member instead of a colour, so the static table below holds nothing
    // tied to one theme.
    QColor EmberTideColors::*token;
    bool earned;
};

// Built on the first call and kept for the run, so the returned reference stays valid.
const QList<Achievement> &achievements()
{
    static const QList<Achievement> all{
        {"local_fire_department_outlined", "12-day streak", &EmberTideColors::primary, true},
        {"emoji_events_outlined", "100 workouts", &EmberTideColors::fat, true},
        {"wb_sunny_outlined", "Early bird", &EmberTideColors::carbs, true},
        {"egg_outlined", "Protein pro", &EmberTideColors::protein, true},
        {"directions_run_outlined", "Marathon month", &EmberTideColors::positive, false},
        {"military_tech_outlined", "Iron will", &EmberTideColors::primary, false},
    };
    return all;
}

}  // namespace

QList<double> weightFractions(const QList<double> &weights)
{
    // minmax_element() on an empty list returns the end iterator, which must not be dereferenced.
    if (weights.isEmpty())
        return {};
    const auto [lo, hi] = std::minmax_element(weights.begin(), weights.end());
    QList<double> out;
    // For 81.9, 80.0 and 78.2 the spread is 3.7, giving 0.85, about 0.70 and 0.55. Equal weights
    // take the fixed 0.7, since the division would be by zero.
    for (double w : weights)
        out << (*hi == *lo ? 0.7 : 0.55 + 0.3 * (w - *lo) / (*hi - *lo));
    return out;
}

QString weightChartLabel(EtRange range, const QList<double> &weights, const QStringList &labels)
{
    if (weights.isEmpty())
        return QStringLiteral("Body weight ") + label(range).toLower();
    // labels.value() returns an empty string for an index out of range, so a missing label leaves
    // a gap in the sentence instead of failing; weights.first() and last() rely on the check
    // above.
    return QStringLiteral("Body weight ") + label(range).toLower() + QStringLiteral(": from ") + kg(weights.first()) +
           QStringLiteral(" kg in ") + labels.value(0) + QStringLiteral(" to ") + kg(weights.last()) +
           QStringLiteral(" kg in ") + labels.value(labels.size() - 1);
}

// Keep the rows in ascending daysAgo: the sheet shows them in list order and does no sorting.
const QList<HistoryRow> &recordHistory()
{
    // The 140 kg deadlift is the record tile's "Last set", not a new record.
    static const QList<HistoryRow> all{
        {QStringLiteral("Squat"), QStringLiteral("125 kg"), 9, true},
        {QStringLiteral("Bench Press"), QStringLiteral("105 kg"), 16, true},
        {QStringLiteral("Overhead Press"), QStringLiteral("62.5 kg"), 22, false},
        {QStringLiteral("Deadlift"), QStringLiteral("140 kg"), 35, true},
        {QStringLiteral("Bench Press"), QStringLiteral("102.5 kg"), 44, false},
        {QStringLiteral("Squat"), QStringLiteral("120 kg"), 58, false},
    };
    return all;
}

void fullHistorySheet(QWidget *context)
{
    EmberTideController *c = EmberTideScope::read(context);
    if (!c)
        return;
    // Read once so that the rows count back from the same day. On 20 March, daysAgo 9 gives 11
    // March.
    const QDateTime now = c->now();
    QList<QWidget *> views;
    for (const HistoryRow &h : recordHistory()) {
        // Calendar days, as the record tiles count them.
        const QString date = monthDay(now.addDays(-h.daysAgo).date());
        auto *row = new EtMealRow({.title = h.lift + QStringLiteral(" \u00B7 ") + h.value,
                                   .subtitle = h.isNew ? QStringLiteral("New PR \u00B7 ") + date : date,
                                   .icon = h.isNew ? QStringLiteral("north_east_rounded") : QStringLiteral("history_rounded"),
                                   .color = h.isNew ? &EmberTideColors::positive : &EmberTideColors::inkMuted,
                                   .trailing = new QWidget});
        views << row << progressGap(8);
    }
    sheet(context, views, QStringLiteral("Full history"));
}

// ---- ProgressScreen

ProgressScreen::ProgressScreen(QWidget *parent) : Page(true, parent)
{
    setObjectName(QStringLiteral("etProgress"));
    EmberTideController *c = EmberTideScope::read(this);
    // If a callback below runs after the screen is gone, the QPointer reads null and nothing
    // happens.
    QPointer<ProgressScreen> self(this);
    add(new Header({.title = QStringLiteral("Progress")}));
    addGap(16);

    // The weight card.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new EtText(QStringLiteral("Body Weight"), EtType::bodyStrong(), &EmberTideColors::ink), 1, Qt::AlignVCenter);
    QList<std::pair<EtRange, QString>> options;
    for (EtRange r : etRangeValues)
        options.append({r, label(r)});
    // The callback writes the range and leaves the figures alone; refresh() brings them in line.
    // It looks the controller up again instead of capturing c, which may be null.
    m_select = new EtSelect<EtRange>({.value = c ? c->range() : EtRange::sixMonths,
                                      .options = options,
                                      .onSelected = [self](EtRange r) {
                                          if (self)
                                              if (EmberTideController *ctl = EmberTideScope::read(self))
                                                  ctl->setRange(r);
                                      }});
    m_select->setObjectName(QStringLiteral("etRange"));
    top->addWidget(m_select, 0, Qt::AlignVCenter);
    column->addLayout(top);

    auto *figures = new QWidget;
    auto *wrap = new WrapLayout(figures, 12, 4);
    wrap->setCrossCentred(true);
    m_weight = new EtStatBlock({.value = c ? c->weightKg() : 0, .decimals = 1, .unit = QStringLiteral("kg")});
    wrap->addWidget(m_weight);
    // Arrow and text share one widget, so the wrap layout moves them to the next line together.
    auto *deltaRow = new QWidget;
    auto *delta = new QHBoxLayout(deltaRow);
    delta->setContentsMargins(0, 0, 0, 0);
    delta->setSpacing(2);
    delta->addWidget(new Glyph(QStringLiteral("south_rounded"), 14, &EmberTideColors::positive), 0, Qt::AlignVCenter);
    m_delta = new EtText;
    m_delta->setObjectName(QStringLiteral("etWeightDelta"));
    delta->addWidget(m_delta, 0, Qt::AlignVCenter);
    wrap->addWidget(deltaRow);
    column->addWidget(figures);
    column->addSpacing(20);
    // Starts without bars; the refresh() at the end of the constructor supplies values, labels and
    // spoken text.
    m_chart = new EtCapsuleChart({.height = 120});
    column->addWidget(m_chart);
    auto *card = new StaticCard(content, QMargins(20, 20, 20, 20), 28, this->column());
    card->setObjectName(QStringLiteral("etWeightCard"));
    add(card);

    addGap(20);
    m_recordsHeader = new EtSectionHeader({.title = QStringLiteral("Personal Records"),
                                           .actionLabel = QStringLiteral("Full History"),
                                           .onAction = [self] {
                                               if (self)
                                                   fullHistorySheet(self);
                                           }});
    add(m_recordsHeader);
    addGap(8);
    const QList<EtRecord> records = c ? c->records() : QList<EtRecord>();
    // Two tiles to a row. Five records give 0-1, 2-3 and 4, where min(6, 5) ends the inner loop
    // early and the last tile has the full width. The tiles are built here and refresh() does not
    // revisit them.
    for (int i = 0; i < records.size(); i += 2) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (int k = i; k < std::min<qsizetype>(i + 2, records.size()); ++k) {
            const EtRecord &r = records[k];
            const QString date = monthDay(r.date.date());
            auto *tile = new EtRecordTile({.icon = r.icon,
                                           .color = etToneToken(r.tone),
                                           .label = r.lift,
                                           .value = r.value,
                                           .unit = QStringLiteral("kg"),
                                           .footnote = r.isNew ? QStringLiteral("New PR! (") + date + QLatin1Char(')')
                                                               : QStringLiteral("Last set: ") + date,
                                           .isNew = r.isNew},
                                          this->column());
            tile->setObjectName(QStringLiteral("etRecord-") + r.lift);
            // Both cells share the width, and the row's height stretches the shorter one.
            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(tile, 1);
            m_tiles << tile;
        }
        add(row);
        addGap(12);
    }

    addGap(16);
    add(new EtSectionHeader({.title = QStringLiteral("Achievements"), .pill = new EtPill(QStringLiteral("3 new"))}));
    addGap(8);
    for (const Achievement &a : achievements())
        m_badges << new EtBadge({QString::fromUtf8(a.icon), QString::fromUtf8(a.label), a.token, a.earned});
    // A QList of EtBadge pointers does not convert to one of QWidget pointers, so the elements are
    // copied. The lambda holds its own copy because the local list ends with the constructor.
    QList<QWidget *> badges(m_badges.begin(), m_badges.end());
    addBleed(new Bleed([badges](QMargins sides) { return carousel(sides, badges, 8); }));

    // Subscribing comes last because refresh() uses the child pointers without null checks. The
    // direct call after it fills the page the first time.
    EmberTideScope::of(this, [this] { refresh(); });
    refresh();
}

// Values are compared before they are set, so a change elsewhere in the controller leaves an
// unchanged widget alone.
void ProgressScreen::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    if (!c)
        return;
    if (m_select->config().value != c->range()) {
        // Copying the shown config keeps the options and the callback, as the whole config is
        // replaced.
        EtSelectConfig<EtRange> cfg = m_select->config();
        cfg.value = c->range();
        m_select->setConfig(cfg);
    }
    EtStatBlockConfig weight = m_weight->config();
    if (weight.value != c->weightKg()) {
        weight.value = c->weightKg();
        m_weight->setConfig(weight);
    }
    const EtTextConfig delta = deltaLine(*c);
    if (m_delta->text() != delta.spans[0].text)
        m_delta->setConfig(delta);
    const QList<double> weights = c->weights();
    const QStringList labels = c->weightLabels();
    // Height is repeated because the new config replaces the old one entirely; being constant, it
    // is left out of the comparison below.
    EtCapsuleChartConfig chart{.values = weightFractions(weights),
                               .labels = labels,
                               .semanticLabel = weightChartLabel(c->range(), weights, labels),
                               .height = 120};
    const EtCapsuleChartConfig &shown = m_chart->config();
    if (shown.values != chart.values || shown.labels != chart.labels || shown.semanticLabel != chart.semanticLabel)
        m_chart->setConfig(chart);
}

}  // namespace EmberTide
