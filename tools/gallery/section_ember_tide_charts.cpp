// The tracker's numbers and content kit on its own theme, in the page's brightness: the kilocalorie
// rings and the ring's edge cases, progress and macro bars, the legend, the capsule chart for six
// months and a year, stat blocks, meal rows, program cards, level badges, record tiles, achievement
// badges and the profile header. Captured after the reveals.
#include "gallery_section.h"

#include "core/design/theme_data.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_achievements.h"
#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_capsule_chart.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_program_card.h"
#include "presentation/samples/ember_tide/et_ring.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_tiles.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "toolkit/overlay_host.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

// A single page widget lays out the samples in two columns under a shared title, with fixed
// numbers and texts, so the picture doesn't depend on a controller or on stored data. The
// constructor builds the whole tree from small helpers that return layouts without a parent; the
// widgets become children of the page when the two columns join its grid at the end. Colours are
// mostly named as pointers to palette members, which lets the samples be built before a palette is
// chosen. That choice waits for firstShown, because it reads the brightness from the parent, and
// paintEvent then fills the background from the applied palette. This empty function is the tap
// handler for samples that have to count as tappable.
void emberTideChartsNoop() {}

EtText *emberTideChartsCaption(const QString &text)
{
    // The colour is a pointer to a palette member, not a colour value, so no palette is needed
    // while the caption is being built. The upper case is left to EtText, so callers write titles
    // in normal case.
    return new EtText(EtTextConfig{.spans = {EtTextSpan{text, EtType::caption(), &EmberTideColors::inkMuted}},
                                   .upperCase = true});
}

// Layouts only, no container widgets: a container would clip the shadows its views cast.
QBoxLayout *emberTideChartsRow(const QList<QWidget *> &widgets, int spacing = 16)
{
    // The layout has no parent here, so the widgets in it stay parentless until it is added to a
    // layout that is installed on the page.
    auto *l = new QHBoxLayout;
    l->setSpacing(spacing);
    for (QWidget *w : widgets)
        l->addWidget(w, 0, Qt::AlignTop);
    // The stretch takes the spare width, which keeps the widgets at the left at their own size
    // instead of spreading them over the row.
    l->addStretch(1);
    return l;
}

// Unlike the row, the column gives its widgets no alignment, so they are stretched to its width
// unless their own width is fixed. That is why callers wrap most of them in sized.
QBoxLayout *emberTideChartsColumn(const QList<QWidget *> &widgets, int spacing = 12)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(spacing);
    for (QWidget *w : widgets)
        l->addWidget(w);
    return l;
}

QBoxLayout *emberTideChartsLabelled(const QString &title, QLayout *content)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(8);
    l->addWidget(emberTideChartsCaption(title));
    // From here the new layout owns the content layout, so a content layout can be used in one
    // place only.
    l->addLayout(content);
    return l;
}

// Fixes the width and leaves the height to the widget. Returning the same pointer type lets the
// call stand around a new expression inside a braced list.
template <typename W>
W *sized(W *w, int width)
{
    w->setFixedWidth(width);
    return w;
}

class EmberTideChartsPage : public View {
public:
    EmberTideChartsPage()
    {
        // Passing the page as parent installs the grid on it at once; layouts added to the grid
        // later hand their widgets to the page.
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setHorizontalSpacing(40);
        grid->setVerticalSpacing(24);
        // The title sits in row 0 and spans both columns; the columns themselves go into row 1.
        grid->addWidget(new EtText(QStringLiteral("Ember Tide numbers and tiles"), EtType::headline(), &EmberTideColors::ink),
                        0, 0, 1, 2);

        auto *left = new QVBoxLayout;
        left->setSpacing(24);
        // The fraction is written with 1480.0 because 1480 / 2550 in integers would be 0; as
        // doubles it is about 0.58. The two plain rings take values at the edges: 1.7 is more than
        // a full turn and 0.0005 is almost nothing.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Kcal ring 1,480 left; mini ring; 1.7; 0.0005"),
                                 emberTideChartsRow({new EtKcalRing({1480, 1480.0 / 2550}), new EtMiniRing({1480, 1480.0 / 2550}),
                                      new EtRing({1.7, 76, 8, QStringLiteral("Full"), nullptr}),
                                      new EtRing({0.0005, 76, 8, QStringLiteral("Empty"), nullptr})})));
        // The three fractions cover a normal value, one above 1 and exactly 0. The last number of
        // each is the bar's height, 6 for the first two and 8 for the empty one.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Progress bars: 0.6, above 1 (protein), 0 at height 8"),
                                 emberTideChartsColumn({sized(new EtProgressBar({0.6, &EmberTideColors::primary, 6}), 320),
                                         sized(new EtProgressBar({1.4, &EmberTideColors::protein, 6}), 320),
                                         sized(new EtProgressBar({0, &EmberTideColors::primary, 8}), 320)})));
        // Amount and target are passed separately. The first three come to 112 / 160 = 0.7, 142 /
        // 250 = 0.568 and 48 / 60 = 0.8. Fibre has a target of 0, for which the quotient has no
        // usable value, so this row shows how the bar deals with that.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Macro bars: protein, carbs, fat, target 0"),
                                 emberTideChartsColumn({sized(new EtMacroBar({QStringLiteral("Protein"), 112, 160, &EmberTideColors::protein,
                                                               QStringLiteral("g")}),
                                               320),
                                         sized(new EtMacroBar({QStringLiteral("Carbs"), 142, 250, &EmberTideColors::carbs,
                                                               QStringLiteral("g")}),
                                               320),
                                         sized(new EtMacroBar({QStringLiteral("Fat"), 48, 60, &EmberTideColors::fat,
                                                               QStringLiteral("g")}),
                                               320),
                                         sized(new EtMacroBar({QStringLiteral("Fibre"), 12, 0, &EmberTideColors::positive,
                                                               QStringLiteral("g")}),
                                               320)})));
        // The legend takes finished texts, not numbers. They repeat the amounts of the macro bars
        // above, so a change to 112, 142 or 48 has to be made in both places.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Macro legend"),
                                 emberTideChartsColumn({sized(new EtMacroLegend({{{QStringLiteral("Protein"), QStringLiteral("112g"),
                                                                    &EmberTideColors::protein},
                                                                   {QStringLiteral("Carbs"), QStringLiteral("142g"),
                                                                    &EmberTideColors::carbs},
                                                                   {QStringLiteral("Fat"), QStringLiteral("48g"),
                                                                    &EmberTideColors::fat}}}),
                                               320)})));
        // One value for each month, October first and September last, in the same order as the
        // letters below. The run isn't strictly falling: December's 0.69 is above November's 0.66,
        // so the chart also shows a small rise.
        const QList<double> year{0.72, 0.66, 0.69, 0.6, 0.52, 0.47, 0.42, 0.36, 0.33, 0.29, 0.23, 0.12};
        QStringList letters;
        // The letters repeat, with J three times and M and A twice each, so a label can't identify
        // a month; only its position does.
        for (const char *l : {"O", "N", "D", "J", "F", "M", "A", "M", "J", "J", "A", "S"})
            letters << QString::fromLatin1(l);
        // mid(6) copies the values from index 6 to the end, 0.42 to 0.12, which are April to
        // September and match the six names given. Values and labels are separate lists, so keep
        // them equal in length and order: six and six here, twelve and twelve in the second chart.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Capsule chart: six months, a year"),
                                 emberTideChartsColumn({sized(new EtCapsuleChart({year.mid(6),
                                                                   {QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                                                    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep")},
                                                                   QStringLiteral("Weight, six months"),
                                                                   120}),
                                               320),
                                         sized(new EtCapsuleChart({year, letters, QStringLiteral("Weight, a year"), 120}), 320)})));
        // The figure is a number, while the suffix and the unit are texts of their own: in 3/5 the
        // value is 3 and "/5" is plain text. Three blocks of 96 with two gaps of 16 make 320, the
        // width of the bars and charts above.
        left->addLayout(emberTideChartsLabelled(QStringLiteral("Stat blocks: 78.2 kg, 3/5, 12 days"),
                                 emberTideChartsRow({sized(new EtStatBlock({78.2, QStringLiteral("Weight"), 1, {}, QStringLiteral("kg")}), 96),
                                      sized(new EtStatBlock({3, QStringLiteral("This week"), 0, QStringLiteral("/5")}), 96),
                                      sized(new EtStatBlock({12, QStringLiteral("Streak"), 0, {}, QStringLiteral("days"),
                                                             &EmberTideColors::primary}),
                                            96)})));
        // Keeps the groups together at the top when the other column is the taller one.
        left->addStretch(1);

        auto *right = new QVBoxLayout;
        right->setSpacing(24);
        // The first row has a tap handler and the second has none. The third also has none, but
        // passes a blank QWidget as its trailing part, which is different from leaving that field
        // out as the other two do.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Meal rows: tappable, no tap, empty trailing"),
                                  emberTideChartsColumn({sized(new EtMealRow({.title = QStringLiteral("Oatmeal with Blueberries"),
                                                               .subtitle = QString::fromUtf8("Breakfast \u2022 320 kcal"),
                                                               .icon = QStringLiteral("breakfast_dining_outlined"),
                                                               .color = &EmberTideColors::carbs,
                                                               .onTap = emberTideChartsNoop}),
                                                360),
                                          sized(new EtMealRow({.title = QStringLiteral("Full Body Burn"),
                                                               .subtitle = QString::fromUtf8("30 min \u2022 Full body"),
                                                               .icon = QStringLiteral("local_fire_department_outlined"),
                                                               .color = &EmberTideColors::primary}),
                                                360),
                                          sized(new EtMealRow({.title = QStringLiteral("Chicken Salad"),
                                                               .subtitle = QString::fromUtf8("Lunch \u2022 450 kcal"),
                                                               .icon = QStringLiteral("rice_bowl_outlined"),
                                                               .color = &EmberTideColors::protein,
                                                               .trailing = new QWidget}),
                                                360)})));
        // The four cards are split over two rows, this one with a caption and the next without.
        // Two cards of 200 with a gap of 16 take 416, which fits the column's minimum of 460; four
        // in one row would take 848.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Program cards: the four photos"),
                                  emberTideChartsRow({new EtProgramCard({.level = EtLevel::advanced, .title = QStringLiteral("Elite Strength Phase 1"),
                                                          .weeks = 8, .daysPerWeek = 5,
                                                          .icon = QStringLiteral("fitness_center_outlined"), .width = 200,
                                                          .onTap = emberTideChartsNoop, .photo = 0}),
                                       new EtProgramCard({.level = EtLevel::intermediate, .title = QStringLiteral("Lean Muscle Build"),
                                                          .weeks = 6, .daysPerWeek = 4,
                                                          .icon = QStringLiteral("sports_gymnastics_outlined"), .width = 200,
                                                          .onTap = emberTideChartsNoop, .photo = 1})})));
        // The compiler joins the two adjacent literals into one title, long enough to go past two
        // lines at a card width of 200. Shortening it would lose the case that the title itself
        // describes.
        right->addLayout(emberTideChartsRow({new EtProgramCard({.level = EtLevel::beginner,
                                                 .title = QStringLiteral("Mobility Foundations for every body, a title of "
                                                                         "three lines cut after two"),
                                                 .weeks = 4, .daysPerWeek = 3,
                                                 .icon = QStringLiteral("self_improvement_outlined"), .width = 200,
                                                 .onTap = emberTideChartsNoop, .photo = 2}),
                              new EtProgramCard({.level = EtLevel::intermediate, .title = QStringLiteral("Hybrid Athlete"),
                                                 .weeks = 10, .daysPerWeek = 4,
                                                 .icon = QStringLiteral("directions_run_outlined"), .width = 200,
                                                 .onTap = emberTideChartsNoop, .photo = 3})}));
        // The badges are given no fixed width, so each one is as wide as its own label needs,
        // which shows the three levels at their natural sizes.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Level badges"), emberTideChartsRow({new EtLevelBadge(EtLevel::beginner),
                                                                       new EtLevelBadge(EtLevel::intermediate),
                                                                       new EtLevelBadge(EtLevel::advanced)},
                                                                      8)));
        // Values and units are finished texts, so the separators in 1,234,567.5 are typed by hand;
        // that value tests a tile held to 150. The last field marks a new record. Three tiles with
        // two gaps of 12 need 474, more than the column's minimum of 460, so this row can make the
        // column wider than that minimum.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Record tiles: new, not new, long value"),
                                  emberTideChartsRow({sized(new EtRecordTile({QStringLiteral("fitness_center_outlined"), &EmberTideColors::inkMuted,
                                                               QStringLiteral("Bench Press"), QStringLiteral("105"),
                                                               QStringLiteral("kg"), QStringLiteral("New PR! (Oct 12)"), true}),
                                             150),
                                       sized(new EtRecordTile({QStringLiteral("trending_up_rounded"), &EmberTideColors::carbs,
                                                               QStringLiteral("Deadlift"), QStringLiteral("140"), QStringLiteral("kg"),
                                                               QStringLiteral("Last set: Aug 24"), false}),
                                             150),
                                       sized(new EtRecordTile({QStringLiteral("sports_gymnastics_outlined"), &EmberTideColors::protein,
                                                               QStringLiteral("Squat"), QStringLiteral("1,234,567.5"),
                                                               QStringLiteral("kg"), QStringLiteral("Last set: Sep 19"), false}),
                                             150)},
                                      12)));
        // The last field tells earned from locked: true for the first two badges and false for the
        // third, which still gets a colour of its own.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Badges: earned, locked"),
                                  emberTideChartsRow({new EtBadge({QStringLiteral("local_fire_department_outlined"), QStringLiteral("7-Day Streak"),
                                                    &EmberTideColors::primary, true}),
                                       new EtBadge({QStringLiteral("emoji_events_outlined"), QStringLiteral("First 10K"),
                                                    &EmberTideColors::carbs, true}),
                                       new EtBadge({QStringLiteral("bolt_outlined"), QStringLiteral("Early Bird Week"),
                                                    &EmberTideColors::protein, false})},
                                      8)));
        // The figures are value and label pairs of finished text, so a short form such as 12k is
        // written out here and not worked out from a number.
        right->addLayout(emberTideChartsLabelled(QStringLiteral("Profile header"),
                                  emberTideChartsColumn({sized(new EtProfileHeader({QStringLiteral("A"), QStringLiteral("Darevuruv"),
                                                                     QString::fromUtf8("Fitness Enthusiast \u2022 Level 12"),
                                                                     {{QStringLiteral("124"), QStringLiteral("Workouts")},
                                                                      {QStringLiteral("12k"), QStringLiteral("Kcal burned")},
                                                                      {QStringLiteral("32"), QStringLiteral("Badges")}},
                                                                     emberTideChartsNoop}),
                                                360)})));
        // As in the left column, the spare height goes below the last group.
        right->addStretch(1);
        // Until these two calls the samples have no parent. Adding the columns to the installed
        // grid makes their widgets children of the page, so a group left out of both columns would
        // be neither shown nor deleted with it.
        grid->addLayout(left, 1, 0);
        grid->addLayout(right, 1, 1);
        // Minimums, not fixed widths. With the gap of 40 and the side margins of 24 they make the
        // page at least 420 + 460 + 40 + 48 = 968 wide.
        grid->setColumnMinimumWidth(0, 420);
        grid->setColumnMinimumWidth(1, 460);
    }

protected:
    // This can't be done in the constructor: the page is created without a parent, and the
    // brightness is read from the parent's theme. It is read there and not from the page, because
    // apply then puts the tracker's own theme on the page itself.
    void firstShown() override
    {
        // The page's brightness decides the palette.
        emberTideTheme(themeOf(parentWidget()).brightness).apply(this);
        OverlayHost::install(this);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour is looked up at each paint, so it follows the theme applied to the page. The
        // whole rectangle is filled, and the child widgets paint over it afterwards.
        p.fillRect(rect(), et(this).canvas);
    }
};

// The callback returns a new page without a parent, so the one who runs it has to place it under a
// parent before it is shown.
const GalleryRegistration emberTideCharts(QStringLiteral("ember_tide_charts"), 91, [] { return new EmberTideChartsPage; });

}  // namespace
