// The Debt Wise palettes and theme: the getter outside and inside the sample's theme, the midpoint switch,
// what loanTheme sets, and how light and dark surfaces are raised (shadows against a line border).
#include "dw_harness.h"
#include "support/test_main.h"

#include "core/design/style_themes.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "toolkit/scope.h"

#include <QtTest>

namespace {

// fromRgba keeps the alpha byte, while the QColor constructor that takes a QRgb ignores it and
// gives an opaque colour. Translucent tokens such as 0x240E7A5F could not be compared without
// this.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

LoanResult sampleResult()
{
    return LoanResult::of(LoanInput(500'000'000, 9.5, 20, LoanMethod::annuity, 0, 0, 0,
                                    QDateTime(QDate(2026, 1, 10), QTime(9, 0))));
}

// The surfaces whose elevation is tested. The data slot at the end sorts them into raised and flat
// ones; a new value needs a case in build and a row there.
enum class Surface { plainCard, tintCard, interestCard, sunkenCard, hero, upcomingRow, paidRow, nowRow };

// Returns a new widget without a parent, so the caller has to place it in a host.
QWidget *build(Surface kind)
{
    // A lambda and not one shared widget, because each card needs a child of its own.
    auto text = [] { return new DwText({.text = QStringLiteral("Khoản vay")}); };
    // The three row surfaces show the same period, so they differ in their state alone.
    const LoanPeriod period{3, QDate(2026, 4, 10), 1'200'000, 3'900'000, 498'000'000};
    switch (kind) {
    case Surface::plainCard:
        return new DwCard({.child = text()});
    case Surface::tintCard:
        return new DwCard({.child = text(), .variant = DwCardVariant::tint});
    case Surface::interestCard:
        return new DwCard({.child = text(), .variant = DwCardVariant::interest});
    case Surface::sunkenCard:
        return new DwCard({.child = text(), .variant = DwCardVariant::sunken});
    case Surface::hero:
        return new DwResultHero({.result = sampleResult()});
    case Surface::upcomingRow:
        return new DwScheduleRow({.period = period, .state = DwRowState::upcoming});
    case Surface::paidRow:
        return new DwScheduleRow({.period = period, .state = DwRowState::paid});
    case Surface::nowRow:
        return new DwScheduleRow({.period = period, .state = DwRowState::now});
    }
    // Reached only by a value outside the enum, since the switch returns for all eight kinds.
    return nullptr;
}

}  // namespace

// Needed for the Surface column of the last test. It stands after the unnamed namespace because
// the macro has to be used at global scope.
Q_DECLARE_METATYPE(Surface)
class TstLoanTheme : public QObject {
    Q_OBJECT
private slots:
    // Walks through four situations on one widget tree: no theme, a host theme, the sample's
    // theme, and a host theme nested inside the sample's. The order matters, as the later steps
    // build on what is already attached to root.
    void getterGivesTheLightPaletteOutsideTheSampleTheme()
    {
        QWidget root;
        auto *child = new QWidget(&root);
        QCOMPARE(dw(child), LoanColors::light());

        // The host app's dark theme carries its own tokens, not the sample's.
        Scope<ThemeData>::attach(&root, StyleThemes::of(UiStyle::adaptive, Brightness::dark, QColor(0xE8, 0x62, 0x3A)));
        // The theme found here is dark, yet the light palette is expected: the brightness of a
        // host theme does not choose a Debt Wise palette.
        QCOMPARE(dw(child), LoanColors::light());

        // Child has no theme of its own at this point, so it gets the dark palette through its
        // parent.
        loanTheme(Brightness::dark).applyTo(&root);
        QCOMPARE(dw(child), LoanColors::dark());
        QCOMPARE(themeOf(child), loanTheme(Brightness::dark).data);

        // A host theme nearer than the sample's decides again.
        Scope<ThemeData>::attach(child, StyleThemes::of(UiStyle::classic, Brightness::dark, QColor(0xE8, 0x62, 0x3A)));
        // The lookup stops at the nearest theme, the one on child, and does not carry on to the
        // sample's theme on root. Without sample tokens there, the getter falls back to light.
        auto *grandChild = new QWidget(child);
        QCOMPARE(dw(grandChild), LoanColors::light());
    }

    // Palettes are not blended: below 0.5 the result is the palette itself, from 0.5 on the other
    // one. With no other palette to switch to, it stays the same at any t.
    void lerpSwitchesAtTheMidpoint_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("withOther");
        QTest::addColumn<bool>("givesOther");
        QTest::newRow("0.49") << 0.49 << true << false;
        QTest::newRow("0.5") << 0.5 << true << true;
        QTest::newRow("1.0") << 1.0 << true << true;
        QTest::newRow("alone at 1.0") << 1.0 << false << false;
        QTest::newRow("alone at 0.5") << 0.5 << false << false;
    }
    void lerpSwitchesAtTheMidpoint()
    {
        QFETCH(double, t);
        QFETCH(bool, withOther);
        QFETCH(bool, givesOther);
        const LoanColors &light = LoanColors::light();
        // The null pointer stands for a missing other palette, which lerp must accept.
        const LoanColors got = light.lerp(withOther ? &LoanColors::dark() : nullptr, t);
        QCOMPARE(got, givesOther ? LoanColors::dark() : light);
    }

    void palettesHoldTheTokensInOrder()
    {
        // Each token pairs a name with a pointer to a LoanColors member, so the same table reads
        // either palette through the .* operator. The position checks fail if a token is inserted
        // or moved.
        const auto &tokens = LoanColors::tokens();
        QCOMPARE(tokens.size(), 24);
        QCOMPARE(tokens.first().first, QStringLiteral("canvas"));
        QCOMPARE(tokens[9].first, QStringLiteral("primary"));
        QCOMPARE(tokens.last().first, QStringLiteral("scrim"));
        const LoanColors &l = LoanColors::light();
        const LoanColors &d = LoanColors::dark();
        QCOMPARE(l.*tokens[0].second, argb(0xFFF6F2EA));
        QCOMPARE(d.*tokens[0].second, argb(0xFF14110D));
        // Pro amber is the same in both.
        for (const LoanColors *c : {&l, &d}) {
            QCOMPARE(c->accent, argb(0xFFFFB300));
            QCOMPARE(c->onAccent, argb(0xFF2B1F00));
        }
        // The leading byte is the alpha: 0x24 is 36 of 255, about 14%. The 0x33 of the ripple is
        // 20% and the 0x99 of the scrim 60%, so these colours let the surface below show through.
        QCOMPARE(l.chartArea, argb(0x240E7A5F));
        QCOMPARE(d.ripple, argb(0x334DB6A0));
        QCOMPARE(d.scrim, argb(0x99000000));
        QVERIFY(!l.isDark);
        QVERIFY(d.isDark);
    }

    // Light cards have shadows and no edge, dark cards an edge of width 1 in the line colour and
    // no shadow. Surfaces can therefore ask the palette for both without testing the brightness
    // themselves.
    void elevationValuesFollowTheBrightness()
    {
        const LoanColors &l = LoanColors::light();
        const LoanColors &d = LoanColors::dark();
        QVERIFY(!l.edgeCard());
        QCOMPARE(d.edgeCard(), (LoanColors::Edge{1, d.line}));
        QCOMPARE(l.shadowCard(), (QList<BoxShadow>{BoxShadow{argb(0x0F3C2810), {0, 1}, 2, 0},
                                                   BoxShadow{argb(0x333C2810), {0, 10}, 24, -14}}));
        QVERIFY(d.shadowCard().isEmpty());
        // The raised bars keep their hairline in both.
        QCOMPARE(d.shadowRaised(), (QList<BoxShadow>{BoxShadow{d.line, {0, -1}, 0, 0}}));
        QCOMPARE(l.shadowRaised().size(), 2);
        QCOMPARE(l.shadowRaised()[1], (BoxShadow{argb(0x383C2810), {0, -10}, 24, -12}));
    }

    void themeCarriesThePaletteAndTheSampleLooks_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void themeCarriesThePaletteAndTheSampleLooks()
    {
        QFETCH(Brightness, brightness);
        const LoanTheme theme = loanTheme(brightness);
        const LoanColors &c = brightness == Brightness::dark ? LoanColors::dark() : LoanColors::light();
        QCOMPARE(theme.colors, c);
        QCOMPARE(theme.data.brightness, brightness);
        // The host's own tokens must stay unset, so that widgets inside the sample do not pick up
        // the host app's colours.
        QVERIFY(!theme.data.larkColors);
        QCOMPARE(theme.data.colorScheme.primary, c.primary);
        QCOMPARE(theme.data.colorScheme.onPrimary, c.onPrimary);
        QCOMPARE(theme.data.colorScheme.surface, c.surface);
        QCOMPARE(theme.data.colorScheme.onSurface, c.ink);
        QCOMPARE(theme.data.colorScheme.error, c.negative);
        QCOMPARE(theme.data.scaffoldBackground, c.canvas);
        QCOMPARE(theme.data.fontFamily, QStringLiteral("Manrope"));
        QCOMPARE(theme.splash, c.ripple);
        // Fully transparent, so a pressed item shows the splash without a second tint over it.
        QCOMPARE(theme.highlight.alpha(), 0);
        QCOMPARE(theme.cursor, c.primary);
        QCOMPARE(theme.selection, c.chartArea);
        // Ink and surface swap roles on the snack bar, which makes it stand out from the page in
        // both brightnesses.
        QCOMPARE(theme.data.snackBar.background, c.ink);
        QCOMPARE(theme.data.snackBar.contentTextStyle->color, c.surface);
        QVERIFY(theme.data.snackBar.floating);
        QCOMPARE(theme.data.bottomSheet.background, c.surface);
        QCOMPARE(theme.data.bottomSheet.topRadius, 32.0);
        // Only the top corners are rounded, as the sheet meets the bottom of the window.
        QCOMPARE(theme.data.bottomSheet.bottomRadius, 0.0);
        QCOMPARE(theme.sheetBarrier, c.scrim);
        QCOMPARE(theme.sheetDragHandle, c.lineStrong);
        QCOMPARE(theme.switchTheme, (LoanSwitchTheme{c.onPrimary, c.lineStrong, c.primary, c.surfaceSunken, c.primary, c.lineStrong}));
    }

    void typeScaleUsesPixelLineHeights()
    {
        // Heights are stored as multiples of the font size, so the product gives the line height
        // in pixels. For the display style below, 38 / 32 means a 38-pixel line for 32-pixel text.
        QCOMPARE(LoanType::displayXl.height.value() * *LoanType::displayXl.size, 48.0);
        QCOMPARE(LoanType::display.height.value(), 38.0 / 32);
        QCOMPARE(*LoanType::overline.letterSpacing, 0.96);
        QVERIFY(LoanType::figure.tabularFigures);
        QVERIFY(!LoanType::title.tabularFigures);
        QCOMPARE(LoanType::caption.family, QStringLiteral("Manrope"));
        // The text widget lays a line out at the style's own height, not the font's.
        DwText text({.text = QStringLiteral("Kỳ 12"), .style = LoanType::headline, .overflow = DwOverflow::ellipsis});
        // One line of the headline style must be exactly 28 pixels high, whatever the font's own
        // ascent and descent add up to.
        QCOMPARE(text.sizeHint().height(), 28);
    }

    void surfacesAreRaisedByShadowInLightAndByLineInDark_data()
    {
        QTest::addColumn<Surface>("kind");
        QTest::addColumn<Brightness>("brightness");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("border");
        // Raised surfaces swap shadow for border between light and dark, while the flat ones have
        // neither in both. Four of each in two brightnesses make 16 rows.
        const QList<std::pair<const char *, Surface>> raised{
            {"plain card", Surface::plainCard}, {"hero", Surface::hero}, {"upcoming row", Surface::upcomingRow},
            {"paid row", Surface::paidRow}};
        const QList<std::pair<const char *, Surface>> flat{{"tint card", Surface::tintCard},
                                                            {"interest card", Surface::interestCard},
                                                            {"sunken card", Surface::sunkenCard},
                                                            {"now row", Surface::nowRow}};
        for (const auto &[name, kind] : raised) {
            // addRow builds the name in printf style, so the failure output tells surface and
            // brightness apart.
            QTest::addRow("%s light", name) << kind << Brightness::light << true << false;
            QTest::addRow("%s dark", name) << kind << Brightness::dark << false << true;
        }
        for (const auto &[name, kind] : flat) {
            QTest::addRow("%s light", name) << kind << Brightness::light << false << false;
            QTest::addRow("%s dark", name) << kind << Brightness::dark << false << false;
        }
    }
    // Checks the elevation twice: through dwHasShadows, and in the pixels of a rendered host,
    // which would reveal a shadow that is set but clipped or never painted.
    void surfacesAreRaisedByShadowInLightAndByLineInDark()
    {
        QFETCH(Surface, kind);
        QFETCH(Brightness, brightness);
        QFETCH(bool, shadow);
        QFETCH(bool, border);
        LoanHost host(brightness, QSize(460, 520));
        QWidget *surface = host.add(build(kind));
        // Lets the layout run first, since the sample points below are taken from the surface's
        // final position and size.
        QCoreApplication::processEvents();
        const LoanColors c = dw(surface);
        QCOMPARE(dwHasShadows(surface), shadow);
        const QImage img = host.shot();
        // The image is in device pixels and widget geometry in logical ones, so each point is
        // scaled by this ratio. At a ratio of 2, logical (10, 20) is read at (20, 40).
        const qreal dpr = host.devicePixelRatioF();
        const QRect r(surface->mapTo(&host, QPoint(0, 0)), surface->size());

        // Just below the bottom edge, in the middle: the second shadow's reach.
        const QColor below = img.pixelColor(QPoint(r.center().x(), r.bottom() + 6) * dpr);
        // A shadow must darken the canvas by more than 2 lightness steps, so a rounding difference
        // does not count as one.
        if (shadow)
            QVERIFY2(below.lightness() < c.canvas.lightness() - 2, qPrintable(below.name()));
        else
            QVERIFY2(near(below, c.canvas), qPrintable(below.name()));

        // The left edge, half way down: the 1-px line, or the surface's own fill.
        const QColor edge = img.pixelColor(QPoint(r.left(), r.center().y()) * dpr);
        // Four pixels in lies past a 1-pixel line, so this is the surface's fill. Without a
        // border, the edge must match it.
        const QColor inside = img.pixelColor(QPoint(r.left() + 4, r.center().y()) * dpr);
        if (border)
            QVERIFY2(near(edge, c.line, 6), qPrintable(edge.name()));
        else
            QVERIFY2(near(edge, inside, 6), qPrintable(edge.name() + QLatin1Char(' ') + inside.name()));
    }
};

LARK_TEST_MAIN(TstLoanTheme)
#include "tst_loan_theme.moc"
