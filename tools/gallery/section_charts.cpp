// The line chart card (several tabs, a falling series, a single value), the comparison chart and the
// particle sphere, each shown drawn in to its end.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_comparison_chart.h"
#include "core/design/lark_line_chart_card.h"
#include "core/design/lark_particle_sphere.h"

namespace {

// The tab number given to lineCard counts into this list from 0, so tab 2 is Volume; reordering
// the series changes what the second card shows. Each series has seven values against the four
// labels of kMonths, so labels and points do not pair up one to one. Reps has no unit.
QList<LarkChartSeries> benchPress()
{
    return {
        {QStringLiteral("1RM"), {72, 74, 73.5, 77.5, 80, 81, 84}, QStringLiteral("kg")},
        {QStringLiteral("Max weight"), {65, 67.5, 70, 70, 72.5, 75, 77.5}, QStringLiteral("kg")},
        {QStringLiteral("Volume"), {2100, 2350, 2300, 2600, 2800, 2750, 3050}, QStringLiteral("kg")},
        {QStringLiteral("Reps"), {24, 26, 25, 28, 30, 31, 33}, QString()},
    };
}

const QStringList kMonths{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr")};

// The tab must exist in the config's series. It is selected before finishDrawIn, so a draw-in
// started by the change of tab is ended too and the card is pictured complete.
LarkLineChartCard *lineCard(LarkLineChartCardConfig config, int tab = 0)
{
    auto *card = new LarkLineChartCard(std::move(config));
    card->select(tab);
    card->finishDrawIn();
    card->setFixedWidth(360);
    return card;
}

const GalleryRegistration charts(QStringLiteral("charts"), 70, [] {
    QList<QWidget *> rows{new GalleryCaption(QStringLiteral("Charts"), true)};
    // The same data twice, on the first tab and on the third. Two cards of 360 and the gap of 16
    // make a row of 736.
    rows << galleryRow({lineCard({QStringLiteral("Bench press"), benchPress(), kMonths}),
                        lineCard({QStringLiteral("Bench press"), benchPress(), kMonths}, 2)},
                       16);
    rows << new GalleryCaption(QStringLiteral("Falling series, a single value"));
    // Two edge cases: a series that only goes down, from 82 to 79.5, and one with the single value
    // 61, where there is no second point to draw a line to and the lowest and highest values are
    // equal.
    rows << galleryRow({lineCard({QStringLiteral("Body weight"),
                                  {{QStringLiteral("Weight"), {82, 81.4, 80.9, 80.2, 79.5}, QStringLiteral("kg")}},
                                  kMonths}),
                        lineCard({QStringLiteral("Resting pulse"), {{QStringLiteral("Pulse"), {61}, QStringLiteral("bpm")}},
                                  kMonths})},
                       16);
    // The "+32%" is plain text passed in, not worked out from any data here.
    auto *comparison = new LarkComparisonChart({QStringLiteral("With your plan"), QStringLiteral("Training without one"),
                                                {QStringLiteral("Week 1"), QStringLiteral("Week 4"),
                                                 QStringLiteral("Week 8"), QStringLiteral("Week 12")},
                                                QStringLiteral("+32%")});
    comparison->finishDrawIn();
    comparison->setFixedWidth(360);
    rows << new GalleryCaption(QStringLiteral("Comparison chart, particle sphere"));
    // The sphere gets no finishDrawIn call; bringing it to rest is left to finishAnimations, just
    // before the picture is taken.
    rows << galleryRow({comparison, new LarkParticleSphere({200, 420})}, 16);
    return galleryColumn(rows);
});

}  // namespace
