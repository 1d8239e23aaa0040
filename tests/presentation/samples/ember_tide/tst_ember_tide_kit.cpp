// The tracker's numbers, rings, bars, capsule chart, tiles and badges, offscreen on its own theme.
#include "support/test_main.h"

#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_achievements.h"
#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_capsule_chart.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_format.h"
#include "presentation/samples/ember_tide/et_program_card.h"
#include "presentation/samples/ember_tide/et_ring.h"
#include "presentation/samples/ember_tide/et_surface.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_tiles.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A shown window on the tracker theme holding the views under test.
struct Stage {
    // Applies the theme before any view is added, so views are created into a window that already
    // has its palette. A test can apply another theme to the window later to check that the views
    // follow.
    explicit Stage(Brightness b = Brightness::light, int width = 420)
    {
        window.resize(width, 720);
        emberTideTheme(b).apply(&window);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(16);
    }
    // Adds a view, shows it and returns it, so a test can create and keep it in one expression.
    // The layout hands the view to the window as parent, and it is deleted together with the
    // stage.
    template <typename W>
    W *put(W *w)
    {
        // Top left alignment keeps a view at its own size instead of letting the layout stretch
        // it, which the size checks depend on.
        layout->addWidget(w, 0, Qt::AlignTop | Qt::AlignLeft);
        // Only the first view opens the window. The stretch goes in right after it, so views put
        // later are laid out below the stretch.
        if (!window.isVisible()) {
            layout->addStretch(1);
            window.show();
            exposed = QTest::qWaitForWindowExposed(&window);
        }
        w->show();
        // Runs pending layout and show events, so the view has its geometry when put() returns.
        // Animations may have started by then but need not have ended, so tests poll for end
        // values.
        QCoreApplication::processEvents();
        return w;
    }
    QWidget window;
    QVBoxLayout *layout;
    bool exposed = false;
};

// The accessible interface of a widget, through which the tests read the name given to a screen
// reader and count the child nodes.
QAccessibleInterface *node(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// The ring's painter drawn alone on a 180 box, over the canvas.
QImage paintRing(double fraction)
{
    const EmberTideColors &c = EmberTideColors::light();
    QImage image(180, 180, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Filling it with the canvas colour also gives the corner
    // check in ringArc a known background.
    image.fill(c.canvas);
    QPainter p(&image);
    // The painter takes the fraction, the stroke width, the track colour and the progress colour,
    // in that order.
    EmberTide::RingPainter{fraction, 14, c.surfaceSunken, c.primary}.paint(p, QSizeF(180, 180));
    return image;
}

// Compares two colours channel by channel with some slack for antialiased edges: 100 against 111
// passes, 100 against 112 does not. Alpha is ignored.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one that shares its name. Tests that need widgets build their own Stage, so no state passes from
// one to the next.
class TestEmberTideKit : public QObject {
    Q_OBJECT
private slots:
    void thousands_data();
    void thousands();
    void ringArc_data();
    void ringArc();
    void ringRepaintsOnlyForNewInputs();
    void ringRevealsAndFollows();
    void kcalRingsLabelAndFit();
    void progressBarStopsFull();
    void macroBarWithTargetZero();
    void macroLegendColumns();
    void capsuleChartKeepsOrRestarts();
    void capsuleChartEdges();
    void statBlocksEnd_data();
    void statBlocksEnd();
    void levelBadgeColours_data();
    void levelBadgeColours();
    void lockedBadge();
    void recordTile();
    void mealRowTapAndTrailing();
    void programCardTitleAndTap();
    void profileHeaderHoldsItsCameraButton();
};

// The rows fix the rounding as well as the grouping: halves go away from zero, so 999.5 gives
// 1,000 and -0.5 gives -1, while -0.4 becomes 0 and must lose its minus sign.
void TestEmberTideKit::thousands_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << QStringLiteral("0");
    QTest::newRow("0.4") << 0.4 << QStringLiteral("0");
    QTest::newRow("-0.4 rounds to zero, no sign") << -0.4 << QStringLiteral("0");
    QTest::newRow("999.4") << 999.4 << QStringLiteral("999");
    // Rounding has to come before grouping, since here it adds the fourth digit that needs a
    // comma.
    QTest::newRow("999.5") << 999.5 << QStringLiteral("1,000");
    QTest::newRow("2550") << 2550.0 << QStringLiteral("2,550");
    QTest::newRow("-1480") << -1480.0 << QStringLiteral("-1,480");
    QTest::newRow("-0.5 away from zero") << -0.5 << QStringLiteral("-1");
    QTest::newRow("1234567") << 1234567.0 << QStringLiteral("1,234,567");
}

void TestEmberTideKit::thousands()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(etThousands(x), text);
}

// Values outside 0 to 1 are included because callers may hand over more than the goal or less than
// nothing. The flags say which colour the sampled points must have; with both false the row is the
// quarter arc.
void TestEmberTideKit::ringArc_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("trackOnly");
    QTest::newRow("1.7 fills") << 1.7 << true << false;
    QTest::newRow("1 fills") << 1.0 << true << false;
    QTest::newRow("-0.2 track only") << -0.2 << false << true;
    QTest::newRow("0 track only") << 0.0 << false << true;
    // This fraction is kept as it is by the ring, yet it is too small to be painted: even the 12
    // o'clock point must still show the track.
    QTest::newRow("0.0005 track only") << 0.0005 << false << true;
    QTest::newRow("0.25 a quarter") << 0.25 << false << false;
}

// Checks the ring in two steps: first that the widget settles on the clamped fraction, then that
// the painter turns this fraction into the right pixels on a separate image.
void TestEmberTideKit::ringArc()
{
    QFETCH(double, value);
    QFETCH(bool, full);
    QFETCH(bool, trackOnly);
    Stage stage;
    auto *ring = stage.put(new EtRing({value, 180, 14, QStringLiteral("ring"), nullptr}));
    // shouldRepaint() is false only when the fraction, stroke and both colours match, so this
    // waits for the reveal to end and checks the painter's other inputs along the way.
    QTRY_VERIFY(!ring->painter().shouldRepaint(EmberTide::RingPainter{std::clamp(value, 0.0, 1.0), 14,
                                                                       et(ring).surfaceSunken, et(ring).primary}));
    // The value is clamped on its way to the painter: 1.7 is drawn as 1.0 and -0.2 as 0.0.
    QCOMPARE(ring->drawnFraction(), std::clamp(value, 0.0, 1.0));

    // The stroke's middle at 12, 3, 6 and 9 o'clock, and just right of 12 o'clock.
    const QImage image = paintRing(ring->drawnFraction());
    const EmberTideColors &c = EmberTideColors::light();
    // A stroke of 14 has its middle 7 in from the edge, so the samples sit at 7 and at 180 - 7 =
    // 173. The nearTop point is 10 to the right of the centre line, about 7 degrees into the arc.
    const QColor top = image.pixelColor(90, 7), right = image.pixelColor(173, 90), bottom = image.pixelColor(90, 173),
                 left = image.pixelColor(7, 90), nearTop = image.pixelColor(100, 7);
    if (trackOnly) {
        for (const QColor &px : {top, right, bottom, left, nearTop})
            QVERIFY2(near(px, c.surfaceSunken), qPrintable(px.name()));
    } else if (full) {
        for (const QColor &px : {top, right, bottom, left})
            QVERIFY2(near(px, c.primary), qPrintable(px.name()));
    } else {
        // The quarter arc starts at 12 o'clock and ends at 3 o'clock. Those two points lie on its
        // ends, where antialiasing or a cap may decide the colour, so only points clearly inside
        // or outside the arc are checked.
        QVERIFY(near(nearTop, c.primary));
        QVERIFY(near(bottom, c.surfaceSunken));
        QVERIFY(near(left, c.surfaceSunken));
    }
    // The stroke stays inside the box.
    QVERIFY(near(image.pixelColor(2, 2), c.canvas));
}

// The first half changes one painter input at a time, since an input left out of shouldRepaint()
// would leave an outdated ring on screen. The second half counts the repaints the widget itself
// asks for.
void TestEmberTideKit::ringRepaintsOnlyForNewInputs()
{
    const EmberTideColors &c = EmberTideColors::light();
    const EmberTide::RingPainter base{0.5, 14, c.surfaceSunken, c.primary};
    QVERIFY(!base.shouldRepaint(base));
    EmberTide::RingPainter other = base;
    other.fraction = 0.51;
    QVERIFY(other.shouldRepaint(base));
    other = base;
    other.stroke = 8;
    QVERIFY(other.shouldRepaint(base));
    other = base;
    other.progress = c.protein;
    QVERIFY(other.shouldRepaint(base));
    other = base;
    other.track = c.line;
    QVERIFY(other.shouldRepaint(base));

    // Once settled, the same value handed over again asks for no repaint.
    Stage stage;
    auto *ring = stage.put(new EtRing({0.4, 76, 8, QStringLiteral("ring"), nullptr}));
    QTRY_COMPARE(ring->drawnFraction(), 0.4);
    // The drawn fraction can reach 0.4 before the last paint has happened. Waiting for the painted
    // one too keeps a late animation step from being counted below.
    QTRY_COMPARE(ring->lastPainted().fraction, 0.4);
    const int before = ring->repaintRequests();
    ring->setConfig({0.4, 76, 8, QStringLiteral("ring"), nullptr});
    QCOMPARE(ring->repaintRequests(), before);
    // A theme change does.
    emberTideTheme(Brightness::dark).apply(&stage.window);
    // Exactly one more request: the theme changes the colours but must not start the reveal again,
    // which would ask for many.
    QCOMPARE(ring->repaintRequests(), before + 1);
}

void TestEmberTideKit::ringRevealsAndFollows()
{
    Stage stage;
    auto *ring = new EtRing({0.8, 180, 14, QStringLiteral("Reveal"), nullptr});
    // Before it is shown the ring is empty; the reveal starts only afterwards.
    QCOMPARE(ring->drawnFraction(), 0.0);
    stage.put(ring);
    // Right after being shown the ring must still be on its way. A ring that jumped straight to
    // 0.8 would fail here.
    QVERIFY(ring->drawnFraction() < 0.8);
    QTRY_COMPARE(ring->drawnFraction(), 0.8);
    // A later value runs from the drawn one, not from empty.
    ring->setConfig({0.2, 180, 14, QStringLiteral("Reveal"), nullptr});
    // Read directly after the new value is set, the fraction is still close to the old 0.8. An
    // animation that started again from 0 would fail this check.
    QVERIFY(ring->drawnFraction() > 0.7);
    QTRY_COMPARE(ring->drawnFraction(), 0.2);
    // One node with the label; the centre's texts are not read out on their own.
    QCOMPARE(node(ring)->text(QAccessible::Name), QStringLiteral("Reveal"));
    QCOMPARE(node(ring)->childCount(), 0);
}

// Both rings get the same amount and fraction, 1480 of 2550, and differ in size and in the name
// they announce: only the big one says "today".
void TestEmberTideKit::kcalRingsLabelAndFit()
{
    Stage stage;
    auto *big = stage.put(new EtKcalRing({1480, 1480.0 / 2550}));
    auto *mini = stage.put(new EtMiniRing({1480, 1480.0 / 2550, QStringLiteral("LEFT")}));
    QCOMPARE(big->size(), QSize(180, 180));
    QCOMPARE(mini->size(), QSize(76, 76));
    QCOMPARE(node(big)->text(QAccessible::Name), QStringLiteral("1,480 kilocalories left today"));
    QCOMPARE(node(mini)->text(QAccessible::Name), QStringLiteral("1,480 kilocalories left"));
    QCOMPARE(node(mini)->childCount(), 0);
    QTRY_COMPARE(big->figure()->shownText(), QStringLiteral("1,480"));
    QTRY_COMPARE(mini->figure()->shownText(), QStringLiteral("1,480"));
    // The big figure fits its ring as it is; the small one is shrunk into 76 - 2 × (8 + 4.56).
    QCOMPARE(big->centreScale(), 1.0);
    QCOMPARE(big->figure()->fitScale(), 1.0);
    QVERIFY(mini->centreScale() < 1.0);
    // The room inside the small ring is 76 - 2 × 12.56 = 50.88, which takes off the stroke of 8
    // and a margin of 6% of the size on each side.
    const qreal room = 76 - 2 * (8 + 0.06 * 76);
    QVERIFY(mini->config().centre->width() <= room);
    QVERIFY(mini->figure()->fitScale() < 1.0);
    QVERIFY(mini->figure()->width() * 1.0 <= room);
}

void TestEmberTideKit::progressBarStopsFull()
{
    Stage stage;
    // The colour is given as a pointer to a member of EmberTideColors, not as a colour. The bar
    // can therefore look it up in whichever palette is current, and the theme change below needs
    // no new config.
    auto *bar = stage.put(new EtProgressBar({1.6, &EmberTideColors::protein, 8}));
    bar->setFixedWidth(200);
    // The value 1.6 ends at 1.0, so the fill is exactly as wide as the bar, 200, and never runs
    // past it.
    QTRY_COMPARE(bar->drawnFraction(), 1.0);
    QCOMPARE(bar->height(), 8);
    QCOMPARE(bar->fillRect(), QRectF(0, 0, 200, 8));
    QCOMPARE(bar->fillColor(), EmberTideColors::light().protein);
    // The fill's colour follows the palette.
    emberTideTheme(Brightness::dark).apply(&stage.window);
    QCOMPARE(bar->fillColor(), EmberTideColors::dark().protein);
    const QImage image = bar->grab().toImage();
    // Samples the painted bar close to its right end and at half its height, to show that the new
    // colour and the full width reach the screen and not just the getters.
    QVERIFY(near(image.pixelColor(196, 4), EmberTideColors::dark().protein));
}

// A target of zero must not lead to a division: the bar stays empty at 0.0, while the text and the
// accessible name still give the real amounts.
void TestEmberTideKit::macroBarWithTargetZero()
{
    Stage stage;
    auto *bar = stage.put(new EtMacroBar({QStringLiteral("Protein"), 112, 0, &EmberTideColors::protein, QStringLiteral("g")}));
    bar->setFixedWidth(240);
    QCOMPARE(bar->bar()->config().value, 0.0);
    QCOMPARE(bar->bar()->drawnFraction(), 0.0);
    QCOMPARE(bar->valueView()->text(), QStringLiteral("112 / 0g"));
    QCOMPARE(node(bar)->text(QAccessible::Name), QStringLiteral("Protein 112 of 0 g"));
    QCOMPARE(node(bar)->childCount(), 0);

    bar->setConfig({QStringLiteral("Protein"), 112, 160, &EmberTideColors::protein, QStringLiteral("g")});
    QCOMPARE(bar->valueView()->text(), QStringLiteral("112 / 160g"));
    // 112 / 160 = 0.7. This is polled because the bar grows from empty to the new value.
    QTRY_COMPARE(bar->bar()->drawnFraction(), 112.0 / 160);
    QCOMPARE(bar->bar()->height(), 6);
    QCOMPARE(node(bar)->text(QAccessible::Name), QStringLiteral("Protein 112 of 160 g"));
    // The value in ink at 600, the rest in inkSubtle.
    const QList<EtTextSpan> spans = bar->valueView()->config().spans;
    QCOMPARE(spans[0].style.weight, 600);
    QVERIFY(spans[0].token == &EmberTideColors::ink);
    QVERIFY(spans[1].token == &EmberTideColors::inkSubtle);
}

void TestEmberTideKit::macroLegendColumns()
{
    Stage stage;
    auto *legend = stage.put(new EtMacroLegend({{{QStringLiteral("Protein"), QStringLiteral("112g"), &EmberTideColors::protein},
                                                 {QStringLiteral("Carbs"), QStringLiteral("142g"), &EmberTideColors::carbs},
                                                 {QStringLiteral("Fat"), QStringLiteral("48g"), &EmberTideColors::fat}}}));
    legend->setFixedWidth(300);
    QCoreApplication::processEvents();
    QCOMPARE(legend->columns().size(), 3);
    // The first and last columns must have equal widths although their texts differ in length,
    // which shows that the columns share the width evenly instead of following their content.
    QCOMPARE(legend->columns()[0]->width(), legend->columns()[2]->width());
    QCOMPARE(node(legend->columns()[0])->text(QAccessible::Name), QStringLiteral("Protein 112g"));
    QCOMPARE(node(legend->columns()[2])->text(QAccessible::Name), QStringLiteral("Fat 48g"));
}

// The chart compares the values it is given with those it has. Equal values must not replay the
// growth, or each rebuild of the screen would empty the chart; different ones must start it again,
// and restarts() counts how often that happens.
void TestEmberTideKit::capsuleChartKeepsOrRestarts()
{
    Stage stage;
    const QList<double> six{0.4, 0.5, 0.6, 0.55, 0.7, 0.9};
    const QStringList months{QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                             QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep")};
    auto *chart = stage.put(new EtCapsuleChart({six, months, QStringLiteral("Weight"), 120}));
    chart->setFixedWidth(330);
    QTRY_COMPARE(chart->progress(), 1.0);
    // The first growth does not count as a restart.
    QCOMPARE(chart->restarts(), 0);

    // Equal values (a copy) keep the grown capsules.
    chart->setConfig({QList<double>(six), months, QStringLiteral("Weight"), 120});
    QCOMPARE(chart->progress(), 1.0);
    QCOMPARE(chart->restarts(), 0);

    // New values start again from empty capsules.
    QList<double> year(12, 0.5);
    year.last() = 1.4;
    QStringList letters;
    for (const char *l : {"O", "N", "D", "J", "F", "M", "A", "M", "J", "J", "A", "S"})
        letters << QString::fromLatin1(l);
    chart->setConfig({year, letters, QStringLiteral("Weight"), 120});
    QCOMPARE(chart->restarts(), 1);
    // Read straight after the change, the progress must be back near zero. Growing on from the old
    // 1.0 would fail here.
    QVERIFY(chart->progress() < 0.2);
    QTRY_COMPARE(chart->progress(), 1.0);
    // 1.4 fills its capsule; the last is primary with an ink label, the others primarySoft and inkSubtle.
    QCOMPARE(chart->barRect(11), chart->capsuleRect(11));
    const EmberTideColors &c = EmberTideColors::light();
    QCOMPARE(chart->barColor(11), c.primary);
    QCOMPARE(chart->labelColor(11), c.ink);
    QCOMPARE(chart->barColor(0), c.primarySoft);
    QCOMPARE(chart->labelColor(0), c.inkSubtle);
    // Each slot is 330 / 12 = 27.5 wide. The gap is the larger of 28% of that, 7.7, and 6, which
    // leaves a capsule of 19.8, below the upper limit of 36.
    QCOMPARE(chart->capsuleWidth(), std::min(330.0 / 12 - std::max(0.28 * 330 / 12, 6.0), 36.0));
    QCOMPARE(node(chart)->text(QAccessible::Name), QStringLiteral("Weight"));
}

void TestEmberTideKit::capsuleChartEdges()
{
    Stage stage;
    // One value: the single capsule is the current one. A missing label is drawn empty.
    auto *one = stage.put(new EtCapsuleChart({{0.0}, {}, QStringLiteral("One"), 120}));
    one->setFixedWidth(200);
    QTRY_COMPARE(one->progress(), 1.0);
    QCOMPARE(one->barColor(0), EmberTideColors::light().primary);
    QCOMPARE(one->labelText(0), QString());
    // A value of 0 gives a bar without height rather than a minimum stub.
    QCOMPARE(one->barRect(0).height(), 0.0);
    // One slot takes the whole 200. Less a gap of 56 that leaves 144, so the upper limit of 36
    // applies.
    QCOMPARE(one->capsuleWidth(), 36.0);
    // Too narrow for the gaps: no capsules, the labels still show.
    auto *narrow = stage.put(new EtCapsuleChart({{0.5, 0.6, 0.7}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                 QStringLiteral("Narrow"), 120}));
    // Three slots of 5 each are narrower than the smallest gap of 6, so the width comes out as 5 -
    // 6 = -1 and the capsule rectangles must be null.
    narrow->setFixedWidth(15);
    QCoreApplication::processEvents();
    QVERIFY(narrow->capsuleWidth() <= 0);
    QVERIFY(narrow->capsuleRect(0).isNull());
    // Labels are shown in capitals, so "c" becomes "C".
    QCOMPARE(narrow->labelText(2), QStringLiteral("C"));
    narrow->grab();  // paints without a capsule
}

// The number column is the formatted value alone and the shown column is the full line. A suffix
// follows the number directly, as in "3/5", while a unit is set off by a space, as in "78.2 kg".
void TestEmberTideKit::statBlocksEnd_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("weight") << 78.2 << 1 << QString() << QStringLiteral("kg") << QStringLiteral("78.2")
                            << QStringLiteral("78.2 kg");
    QTest::newRow("kcal") << 2550.0 << 0 << QString() << QString() << QStringLiteral("2,550") << QStringLiteral("2,550");
    QTest::newRow("week") << 3.0 << 0 << QStringLiteral("/5") << QString() << QStringLiteral("3") << QStringLiteral("3/5");
}

void TestEmberTideKit::statBlocksEnd()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, suffix);
    QFETCH(QString, unit);
    QFETCH(QString, number);
    QFETCH(QString, shown);
    Stage stage;
    auto *block = stage.put(new EtStatBlock({value, QStringLiteral("This week"), decimals, suffix, unit, std::nullopt}));
    // Directly after being shown the block must still be below its value, which proves that it
    // counts up instead of starting at the end.
    QVERIFY(block->number()->shownValue() < value);
    QTRY_VERIFY(!block->number()->isCounting());
    QCOMPARE(block->number()->shownText(), shown);
    // The line has to begin with the number, so the suffix or unit can only come after it.
    QVERIFY(block->number()->shownText().startsWith(number));
    QCOMPARE(block->captionView()->text(), QStringLiteral("THIS WEEK"));
    QCOMPARE(block->captionView()->config().maxLines, 1);
    // Squeezed, the number line shrinks instead of wrapping.
    block->setFixedWidth(20);
    QCoreApplication::processEvents();
    // A width of 20 is too little for any of the rows, so the fit scale must drop below 1.
    QVERIFY(block->number()->fitScale() < 1.0);
}

// Builds six rows, three levels in each of two brightnesses. The expected fill comes from the
// palette of that brightness, so it changes with the theme.
void TestEmberTideKit::levelBadgeColours_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<EtLevel>("level");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    // The text on the intermediate badge is one fixed dark colour in both themes, unlike the fill,
    // which is why it is written out here and not taken from a palette.
    const QColor dark = QColor::fromRgba(0xFF1B1816);
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const EmberTideColors &c = b == Brightness::light ? EmberTideColors::light() : EmberTideColors::dark();
        const char *name = b == Brightness::light ? "light" : "dark";
        QTest::addRow("%s beginner", name) << b << EtLevel::beginner << c.protein << QColor(Qt::white);
        QTest::addRow("%s intermediate", name) << b << EtLevel::intermediate << c.carbs << dark;
        QTest::addRow("%s advanced", name) << b << EtLevel::advanced << c.primary << QColor(Qt::white);
    }
}

void TestEmberTideKit::levelBadgeColours()
{
    QFETCH(Brightness, brightness);
    QFETCH(EtLevel, level);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    Stage stage(brightness);
    auto *badge = stage.put(new EtLevelBadge(level));
    QCOMPARE(badge->fillColor(), fill);
    QCOMPARE(badge->textColor(), text);
    QCOMPARE(badge->text(), label(level).toUpper());
    // The fill shows at the badge's edge.
    QVERIFY(near(badge->grab().toImage().pixelColor(badge->width() / 2, 1), fill));
}

// Two badges with the same icon, label and colour differ only in the last flag, so each difference
// checked below must come from being locked or earned.
void TestEmberTideKit::lockedBadge()
{
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        Stage stage(b);
        const EmberTideColors c = b == Brightness::light ? EmberTideColors::light() : EmberTideColors::dark();
        auto *locked = stage.put(new EtBadge({QStringLiteral("local_fire_department_outlined"), QStringLiteral("7-Day Streak"),
                                              &EmberTideColors::primary, false}));
        auto *earned = stage.put(new EtBadge({QStringLiteral("local_fire_department_outlined"), QStringLiteral("7-Day Streak"),
                                              &EmberTideColors::primary, true}));
        // The configured icon is ignored while the badge is locked and a lock is shown in its
        // place.
        QCOMPARE(locked->shownIcon(), QStringLiteral("lock_outline_rounded"));
        QCOMPARE(locked->circleFill(), c.surfaceSunken);
        QCOMPARE(locked->circleBorder(), c.line);
        QCOMPARE(locked->glyphColor(), c.inkSubtle);
        QCOMPARE(node(locked)->text(QAccessible::Name), QStringLiteral("7-Day Streak, locked"));
        QCOMPARE(node(locked)->childCount(), 0);
        // The visible label only turns paler when locked. The word "locked" is in the accessible
        // name, so the state does not depend on colour alone.
        QVERIFY(locked->labelView()->config().spans.first().token == &EmberTideColors::inkSubtle);

        QCOMPARE(earned->shownIcon(), QStringLiteral("local_fire_department_outlined"));
        QColor fill = c.primary;
        // The earned circle is the badge's own colour made translucent, slightly stronger on the
        // dark theme: 0.22 against 0.16.
        fill.setAlphaF(b == Brightness::dark ? 0.22 : 0.16);
        QCOMPARE(earned->circleFill(), fill);
        QCOMPARE(node(earned)->text(QAccessible::Name), QStringLiteral("7-Day Streak"));
        QCOMPARE(earned->labelView()->text(), QStringLiteral("7-DAY STREAK"));
        QCOMPARE(earned->width(), 76);
    }
}

// The last field marks a new record. It decides both whether the arrow is visible and whether the
// footnote takes the positive or the subtle colour.
void TestEmberTideKit::recordTile()
{
    Stage stage;
    auto *fresh = stage.put(new EtRecordTile({QStringLiteral("fitness_center_outlined"), &EmberTideColors::inkMuted,
                                              QStringLiteral("Bench Press"), QStringLiteral("105"), QStringLiteral("kg"),
                                              QStringLiteral("New PR! (Oct 12)"), true}));
    auto *old = stage.put(new EtRecordTile({QStringLiteral("trending_up_rounded"), &EmberTideColors::carbs,
                                            QStringLiteral("Deadlift"), QStringLiteral("140"), QStringLiteral("kg"),
                                            QStringLiteral("Last set: Aug 24"), false}));
    QVERIFY(fresh->arrow()->isVisible());
    QVERIFY(fresh->footnoteView()->config().spans.first().token == &EmberTideColors::positive);
    // isVisible() is false here because the arrow itself is hidden: its tile has already been
    // shown by put().
    QVERIFY(!old->arrow()->isVisible());
    QVERIFY(old->footnoteView()->config().spans.first().token == &EmberTideColors::inkSubtle);
    QCOMPARE(old->valueView()->text(), QStringLiteral("140 kg"));
    // A long value shrinks to fit instead of wrapping.
    old->setConfig({QStringLiteral("trending_up_rounded"), &EmberTideColors::carbs, QStringLiteral("Deadlift"),
                    QStringLiteral("1,234,567,890"), QStringLiteral("kg"), QStringLiteral("Last set: Aug 24"), false});
    // At 110 wide the long figure cannot fit at full size, so the scale must fall while the line
    // count stays at 1.
    old->setFixedWidth(110);
    QCoreApplication::processEvents();
    QVERIFY(old->valueView()->fitScale() < 1.0);
    QCOMPARE(old->valueView()->lines().size(), 1);
}

void TestEmberTideKit::mealRowTapAndTrailing()
{
    Stage stage;
    int taps = 0;
    // No onTap and no trailing widget are given, so this row must show a chevron and ignore
    // presses.
    auto *plain = stage.put(new EtMealRow({.title = QStringLiteral("Chicken Salad"),
                                           .subtitle = QString::fromUtf8("Lunch \u2022 450 kcal"),
                                           .icon = QStringLiteral("rice_bowl_outlined"),
                                           .color = &EmberTideColors::protein}));
    // A trailing widget takes the place of the chevron, even an empty one like this.
    auto *tappable = stage.put(new EtMealRow({.title = QStringLiteral("Push Day"),
                                              .subtitle = QStringLiteral("45 min"),
                                              .icon = QStringLiteral("fitness_center_outlined"),
                                              .onTap = [&] { ++taps; },
                                              .trailing = new QWidget}));
    plain->setFixedWidth(340);
    tappable->setFixedWidth(340);
    QCoreApplication::processEvents();
    QVERIFY(plain->chevron());
    QVERIFY(!tappable->chevron());
    // Without onTap no press shrinks it.
    QTest::mousePress(plain, Qt::LeftButton, {}, plain->rect().center());
    QCOMPARE(plain->targetScale(), 1.0);
    QTest::mouseRelease(plain, Qt::LeftButton, {}, plain->rect().center());
    QTest::mouseClick(tappable, Qt::LeftButton, {}, tappable->rect().center());
    QCOMPARE(taps, 1);
    // Thumb: the tone colour on its 0.14 tint, glyph 22.08.
    QCOMPARE(plain->thumb()->glyphColor(), EmberTideColors::light().protein);
    // The alpha is compared with a small tolerance because QColor stores it as an integer, so 0.14
    // does not come back exactly.
    QVERIFY(std::abs(plain->thumb()->fillColor().alphaF() - 0.14) < 0.002);
    QCOMPARE(plain->thumb()->glyphSize(), 48 * 0.46);
    QCOMPARE(plain->thumb()->size(), QSize(48, 48));
    // Titles keep to one line.
    QCOMPARE(plain->titleView()->config().maxLines, 1);
    QCOMPARE(plain->subtitleView()->config().maxLines, 1);
}

// The tap belongs to the picture and not to the whole card, and the picture also carries the
// accessible name made of the level and the title.
void TestEmberTideKit::programCardTitleAndTap()
{
    Stage stage;
    int taps = 0;
    auto *card = stage.put(new EtProgramCard({.level = EtLevel::advanced,
                                              .title = QStringLiteral("Elite Strength Phase 1 with a title long enough "
                                                                      "for three lines of text on this card"),
                                              .weeks = 8,
                                              .daysPerWeek = 5,
                                              .icon = QStringLiteral("fitness_center_outlined"),
                                              .width = 240,
                                              .onTap = [&] { ++taps; },
                                              .photo = 0}));
    QCOMPARE(card->width(), 240);
    QCOMPARE(card->picture()->height(), 150);
    QCOMPARE(card->titleView()->lines().size(), 2);
    // The title is cut after its second line, and the ellipsis tells the reader that there is
    // more.
    QVERIFY(card->titleView()->lines().last().endsWith(QString::fromUtf8("\u2026")));
    QCOMPARE(card->weeksMeta()->textView()->text(), QStringLiteral("8 Weeks"));
    QCOMPARE(card->daysMeta()->textView()->text(), QStringLiteral("5 days/wk"));
    QCOMPARE(node(card->picture())->text(QAccessible::Name),
             QStringLiteral("Advanced program: ") + card->config().title);
    // The meta lines lie outside the tappable picture.
    QTest::mouseClick(card->daysMeta(), Qt::LeftButton);
    QCOMPARE(taps, 0);
    QTest::mouseClick(card->picture(), Qt::LeftButton, {}, card->picture()->rect().center());
    QCOMPARE(taps, 1);
    // The photo follows the palette.
    const auto light = etPhotoColors(EmberTideColors::light(), 0);
    // Colours depend on both the palette and the photo index, 0 here, so the same call with the
    // dark palette gives the expected value after the theme change.
    QCOMPARE(card->photoColors().first(), light[0]);
    emberTideTheme(Brightness::dark).apply(&stage.window);
    QCOMPARE(card->photoColors().first(), etPhotoColors(EmberTideColors::dark(), 0)[0]);
}

// The camera button reaches beyond the avatar's box. The test works out both rectangles in header
// coordinates, then sends a click to the part that sticks out.
void TestEmberTideKit::profileHeaderHoldsItsCameraButton()
{
    Stage stage;
    int changes = 0;
    auto *header = stage.put(new EtProfileHeader({QStringLiteral("A"), QStringLiteral("Darevuruv"),
                                                  QString::fromUtf8("Fitness Enthusiast \u2022 Level 12"),
                                                  {{QStringLiteral("124"), QStringLiteral("Workouts")},
                                                   {QStringLiteral("12k"), QStringLiteral("Kcal burned")},
                                                   {QStringLiteral("32"), QStringLiteral("Badges")}},
                                                  [&] { ++changes; }}));
    header->setFixedWidth(360);
    QCoreApplication::processEvents();
    QWidget *camera = header->cameraButton();
    // The 44 target hangs 8 beyond the 108 box at the bottom right, still inside its parent.
    const QRect box(header->avatarRect().topLeft() - QPoint(6, 6), QSize(108, 108));
    const QRect target(camera->mapTo(header, QPoint(0, 0)), camera->size());
    QCOMPARE(target.size(), QSize(44, 44));
    // The + 1 on both sides turns QRect's last inside column into the true edge. The 8 is the
    // overhang.
    QCOMPARE(target.right() + 1, box.right() + 1 + 8);
    QCOMPARE(target.bottom() + 1, box.bottom() + 1 + 8);
    // Qt clips a child widget to its parent and sends it no mouse events outside, so the parent
    // has to be large enough to hold the overhang too.
    QVERIFY(camera->parentWidget()->rect().contains(QRect(camera->pos(), camera->size())));
    // The box is centred.
    QVERIFY(std::abs(box.center().x() - header->width() / 2) <= 1);
    // A click on the overhanging corner reaches the button.
    const QPoint corner = target.bottomRight() - QPoint(3, 3);
    // childAt() returns the deepest widget under the point, as a real click would find it. That
    // may be a child of the button, which is why both cases are accepted.
    QWidget *hit = stage.window.childAt(header->mapTo(&stage.window, corner));
    QVERIFY(hit == camera || camera->isAncestorOf(hit));
    // The position must be given in the coordinates of the widget that was hit, so the corner is
    // mapped down from the header.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(header, corner));
    QCOMPARE(changes, 1);
    QCOMPARE(node(camera)->text(QAccessible::Name), QStringLiteral("Change photo"));
}

LARK_TEST_MAIN(TestEmberTideKit)
#include "tst_ember_tide_kit.moc"
