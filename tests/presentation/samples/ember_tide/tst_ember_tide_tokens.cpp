// The tracker's palettes, theme and type scale: what every view reads through et and themeOf.
#include "support/test_main.h"

#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_tone.h"
#include "presentation/samples/ember_tide/et_type.h"

#include "core/design/lark_theme.h"
#include "toolkit/scope.h"
#include "toolkit/tween.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

namespace {
// fromRgba keeps the top byte as alpha, whereas constructing a QColor straight from a QRgb ignores
// it. 0xFFF3F1EE becomes an opaque F3 F1 EE, and a translucent constant would stay translucent.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
}  // namespace

// Pins the exact values of the palettes, the theme built from them, the tones and the type styles.
// Qt Test runs a slot that has a matching _data slot once per row of that table, so most changes
// to a token mean editing a row rather than a test body. The other slots check the lookup from a
// widget and the font that is really resolved.
class TestEmberTideTokens : public QObject {
    Q_OBJECT
private slots:
    void palettes_data();
    void palettes();
    void etFallsBackToLightAndAgreesWithThemeOf();
    void lerpSwitchesAtTheMidpoint_data();
    void lerpSwitchesAtTheMidpoint();
    void themeDerivedValues_data();
    void themeDerivedValues();
    void tones_data();
    void tones();
    void typeScale_data();
    void typeScale();
    void interResolvesWhenInstalled();
};

// Each entry pairs a pointer to member with its light and dark value, so one line covers the same
// field in both palettes. The 14 entries give 28 test rows, and a new palette field needs an entry
// here to be covered.
void TestEmberTideTokens::palettes_data()
{
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<QColor>("expected");
    const EmberTideColors &l = EmberTideColors::light();
    const EmberTideColors &d = EmberTideColors::dark();
    const QList<std::tuple<const char *, QColor EmberTideColors::*, QRgb, QRgb>> rows = {
        {"canvas", &EmberTideColors::canvas, 0xFFF3F1EE, 0xFF121110},
        {"surface", &EmberTideColors::surface, 0xFFFFFFFF, 0xFF1C1A18},
        {"surfaceSunken", &EmberTideColors::surfaceSunken, 0xFFEFECE8, 0xFF262320},
        {"line", &EmberTideColors::line, 0xFFECE8E3, 0xFF2F2B28},
        {"ink", &EmberTideColors::ink, 0xFF1B1816, 0xFFF5F1EC},
        {"inkMuted", &EmberTideColors::inkMuted, 0xFF7A736D, 0xFFA8A09A},
        {"inkSubtle", &EmberTideColors::inkSubtle, 0xFFA59E97, 0xFF6F6862},
        {"primary", &EmberTideColors::primary, 0xFFF4535B, 0xFFFF6A70},
        {"onPrimary", &EmberTideColors::onPrimary, 0xFFFFFFFF, 0xFFFFFFFF},
        {"primarySoft", &EmberTideColors::primarySoft, 0xFFFBD9DB, 0xFF4A2326},
        {"protein", &EmberTideColors::protein, 0xFF5E8B78, 0xFF7FB09B},
        {"carbs", &EmberTideColors::carbs, 0xFFF0C24B, 0xFFF3CF6B},
        {"fat", &EmberTideColors::fat, 0xFFE27A5F, 0xFFEE9178},
        {"positive", &EmberTideColors::positive, 0xFF3C8C74, 0xFF6CC3A6},
    };
    for (const auto &[name, field, light, dark] : rows) {
        // addRow formats the row name, so a failure reads "light canvas" or "dark canvas" and
        // points at both the palette and the field.
        QTest::addRow("light %s", name) << l.*field << argb(light);
        QTest::addRow("dark %s", name) << d.*field << argb(dark);
    }
}

void TestEmberTideTokens::palettes()
{
    QFETCH(QColor, actual);
    QFETCH(QColor, expected);
    // Comparing rgba() checks four 8-bit channels. Comparing the QColor objects would also compare
    // their colour spec and 16-bit components, which can differ for the same visible colour.
    QCOMPARE(actual.rgba(), expected.rgba());
}

// Walks one widget tree through its possible states: no theme, a theme without tracker colours,
// the tracker theme, and the tracker theme removed. et must give a usable palette in each of them,
// with light as the fallback.
void TestEmberTideTokens::etFallsBackToLightAndAgreesWithThemeOf()
{
    QWidget bare;
    QCOMPARE(et(&bare), EmberTideColors::light());

    // Under the app's own theme, which carries no tracker palette.
    QWidget lark;
    // Lookups start from a child while themes are attached to its parent, so the checks also show
    // that the search climbs to an ancestor.
    auto *inside = new QWidget(&lark);
    Scope<ThemeData>::attach(&lark, LarkTheme::of(Brightness::dark));
    QCOMPARE(et(inside), EmberTideColors::light());

    // Applied to the same widget that already carries the app's theme. From here both lookups must
    // answer from the dark tracker theme, and larkColors must be unset so that nothing of the
    // earlier theme shows through.
    emberTideTheme(Brightness::dark).apply(&lark);
    QCOMPARE(et(inside), EmberTideColors::dark());
    QCOMPARE(themeOf(inside).brightness, Brightness::dark);
    QCOMPARE(themeOf(inside).scaffoldBackground, EmberTideColors::dark().canvas);
    QVERIFY(!themeOf(inside).larkColors);

    // After removal et must return to light, not keep the dark palette it has just handed out.
    EmberTideTheme::remove(&lark);
    QCOMPARE(et(inside), EmberTideColors::light());
}

// The rows 0.49 and 0.5 pin the switch from both sides, with 0.5 itself belonging to the target.
// Without a target the start is expected at every t, even at 1.
void TestEmberTideTokens::lerpSwitchesAtTheMidpoint_data()
{
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("target");
    QTest::newRow("0.49 keeps the start") << true << 0.49 << false;
    QTest::newRow("0.5 is the target") << true << 0.5 << true;
    QTest::newRow("1 is the target") << true << 1.0 << true;
    QTest::newRow("no target at 0.5") << false << 0.5 << false;
    QTest::newRow("no target at 1") << false << 1.0 << false;
}

void TestEmberTideTokens::lerpSwitchesAtTheMidpoint()
{
    QFETCH(bool, hasTarget);
    QFETCH(double, t);
    QFETCH(bool, target);
    const EmberTideColors &from = EmberTideColors::light();
    const EmberTideColors &to = EmberTideColors::dark();
    // A null pointer stands for a missing target. With t = 1 and no target the result must still
    // be the light palette.
    const EmberTideColors r = from.lerp(hasTarget ? &to : nullptr, t);
    // Never a blend: exactly one of the two palettes.
    QCOMPARE(r, target ? to : from);

    const EmberTideTheme a = emberTideTheme(Brightness::light);
    const EmberTideTheme b = emberTideTheme(Brightness::dark);
    // The theme's lerp is given a real second theme here, so the rows without a target have
    // nothing to compare and are left out.
    if (hasTarget)
        QCOMPARE(a.lerp(b, t).colors, target ? to : from);
}

void TestEmberTideTokens::themeDerivedValues_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::newRow("light") << Brightness::light;
    QTest::newRow("dark") << Brightness::dark;
}

// Checks that the theme's parts are taken from the palette of the same brightness. Most
// expectations name a palette field instead of a literal, so a changed colour value only has to be
// edited in the palettes table.
void TestEmberTideTokens::themeDerivedValues()
{
    QFETCH(Brightness, brightness);
    const bool dark = brightness == Brightness::dark;
    const EmberTideTheme t = emberTideTheme(brightness);
    const EmberTideColors &p = t.colors;
    const QColor white(0xFF, 0xFF, 0xFF);
    QCOMPARE(p, dark ? EmberTideColors::dark() : EmberTideColors::light());
    QCOMPARE(p.isDark, dark);

    // Edges and shadows exclude each other: dark has an edge and empty shadow lists, light has
    // shadows and no edge.
    QCOMPARE(p.edge().has_value(), dark);
    // QCOMPARE returns from the slot when it fails, so this dereference is reached in dark only
    // once the line above has shown that an edge exists.
    if (dark)
        QCOMPARE(p.edge()->color, p.line);
    QCOMPARE(p.glow().isEmpty(), dark);
    QCOMPARE(p.e1().isEmpty(), dark);
    QCOMPARE(p.e2().isEmpty(), dark);
    // first() needs a non-empty list, which the isEmpty check above has established for light.
    if (!dark) {
        const BoxShadow glow = p.glow().first();
        // rgb() leaves alpha out, so the hue is compared here and the opacity on its own in the
        // next line.
        QCOMPARE(glow.color.rgb(), p.primary.rgb());
        // The tolerance leaves room for 8-bit alpha: 0.28 * 255 is 71.4, stored as 71, which reads
        // back as about 0.2784 and is off by 0.0016.
        QVERIFY(qAbs(glow.color.alphaF() - 0.28) < 0.002);
        QCOMPARE(glow.offset, QPointF(0, 10));
        QCOMPARE(glow.blurRadius, 24.0);
        QCOMPARE(glow.spreadRadius, 0.0);
        QCOMPARE(p.e1().size(), 2);
    }
    QCOMPARE(p.onPrimary, white);

    // One comparison covers both cases: in light the action colour is primary itself, in dark it
    // must differ from primary. The exact dark mix follows.
    QCOMPARE(t.snackBarAction == p.primary, !dark);
    if (dark)
        QCOMPARE(t.snackBarAction, lerpColor(p.primary, p.canvas, 0.35));
    // The snack bar inverts the page, with ink as its background and canvas as its text colour, so
    // it contrasts in either brightness.
    QCOMPARE(t.data.snackBar.background, p.ink);
    QCOMPARE(t.data.snackBar.contentTextStyle->color, p.canvas);
    QVERIFY(t.data.snackBar.floating);
    QCOMPARE(t.snackBarRadius, 16.0);

    QCOMPARE(t.switches.thumbOn, white);
    QCOMPARE(t.switches.thumbOff, p.inkSubtle);
    QCOMPARE(t.switches.trackOn, p.primary);
    QCOMPARE(t.switches.trackOff, p.surfaceSunken);
    QCOMPARE(t.switches.outlineOn, p.primary);
    QCOMPARE(t.switches.outlineOff, p.line);

    QCOMPARE(t.selection.cursor, p.primary);
    QCOMPARE(t.selection.selection.rgb(), p.primary.rgb());
    // 0.24 * 255 is 61.2, so the expected alpha is 61. The colour without alpha is checked in the
    // line above.
    QCOMPARE(t.selection.selection.alpha(), int(std::lround(0.24 * 255)));

    const ColorScheme &s = t.data.colorScheme;
    QCOMPARE(t.data.brightness, brightness);
    QCOMPARE(s.primary, p.primary);
    QCOMPARE(s.onPrimary, white);
    QCOMPARE(s.surface, p.surface);
    QCOMPARE(s.onSurface, p.ink);
    QCOMPARE(s.onSurfaceVariant, p.inkMuted);
    QCOMPARE(s.outline, p.line);
    QCOMPARE(s.outlineVariant, p.line);
    QCOMPARE(s.surfaceContainerHighest, p.surfaceSunken);
    QCOMPARE(t.data.scaffoldBackground, p.canvas);
    QCOMPARE(t.data.fontFamily, QStringLiteral("Inter"));
    QCOMPARE(t.data.divider.color, p.line);
    QVERIFY(!t.data.larkColors);
    QCOMPARE(t.data.bottomSheet.background, p.surface);
    QCOMPARE(t.data.bottomSheet.topRadius, 28.0);
    QCOMPARE(t.data.bottomSheet.bottomRadius, 0.0);
    QCOMPARE(t.dragHandle, p.line);
    QCOMPARE(t.popupMenu.color, p.surface);
    QCOMPARE(t.popupMenu.sideColor, p.line);
    QCOMPARE(t.popupMenu.radius, 16.0);
    QCOMPARE(t.popupMenu.textStyle.color, p.ink);
}

// The token column names the palette field a tone must resolve to. For neutral the two names
// differ: it reads inkMuted.
void TestEmberTideTokens::tones_data()
{
    QTest::addColumn<EtTone>("tone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("token");
    QTest::newRow("primary") << EtTone::primary << "EtTone.primary" << "primary";
    QTest::newRow("protein") << EtTone::protein << "EtTone.protein" << "protein";
    QTest::newRow("carbs") << EtTone::carbs << "EtTone.carbs" << "carbs";
    QTest::newRow("fat") << EtTone::fat << "EtTone.fat" << "fat";
    QTest::newRow("positive") << EtTone::positive << "EtTone.positive" << "positive";
    QTest::newRow("neutral") << EtTone::neutral << "EtTone.neutral" << "inkMuted";
}

void TestEmberTideTokens::tones()
{
    QFETCH(EtTone, tone);
    QFETCH(QString, name);
    QFETCH(QString, token);
    QCOMPARE(toString(tone), name);
    // Turns the token string of a row into the field to read. QHash::value gives a null member
    // pointer for an unknown key, so each token used in the table must also be listed here before
    // it is dereferenced below.
    const QHash<QString, QColor EmberTideColors::*> fields{
        {"primary", &EmberTideColors::primary}, {"protein", &EmberTideColors::protein},
        {"carbs", &EmberTideColors::carbs},     {"fat", &EmberTideColors::fat},
        {"positive", &EmberTideColors::positive}, {"inkMuted", &EmberTideColors::inkMuted}};
    // Both palettes are tried in the same row, so a tone tied to a fixed light colour would fail
    // on dark.
    for (const EmberTideColors *p : {&EmberTideColors::light(), &EmberTideColors::dark()})
        QCOMPARE(color(tone, *p), p->*fields.value(token));
}

// Line heights are absolute, not factors: display is 44 high on a line of 48. The button style is
// the one row that expects proportional figures.
void TestEmberTideTokens::typeScale_data()
{
    QTest::addColumn<TextStyle>("style");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("line");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<bool>("tabular");
    QTest::newRow("display") << EtType::display() << 44.0 << 48.0 << 600 << -1.5 << true;
    QTest::newRow("headline") << EtType::headline() << 28.0 << 34.0 << 600 << -0.8 << true;
    QTest::newRow("title") << EtType::title() << 22.0 << 28.0 << 600 << -0.5 << true;
    QTest::newRow("stat") << EtType::stat() << 24.0 << 28.0 << 600 << -0.6 << true;
    QTest::newRow("section") << EtType::section() << 17.0 << 22.0 << 600 << -0.3 << true;
    QTest::newRow("body") << EtType::body() << 15.0 << 22.0 << 400 << -0.1 << true;
    QTest::newRow("bodyStrong") << EtType::bodyStrong() << 15.0 << 22.0 << 600 << -0.1 << true;
    QTest::newRow("label") << EtType::label() << 13.0 << 18.0 << 500 << 0.0 << true;
    QTest::newRow("caption") << EtType::caption() << 11.0 << 14.0 << 600 << 1.1 << true;
    QTest::newRow("micro") << EtType::micro() << 10.0 << 12.0 << 600 << 0.8 << true;
    QTest::newRow("button, proportional figures") << EtType::button() << 16.0 << 22.0 << 600 << -0.1 << false;
    QTest::newRow("profile statistic") << EtType::profileStat() << 18.0 << 22.0 << 600 << -0.4 << true;
}

// Size, weight and letter spacing are dereferenced, so each style in the table has to set them
// itself.
void TestEmberTideTokens::typeScale()
{
    QFETCH(TextStyle, style);
    QFETCH(qreal, size);
    QFETCH(qreal, line);
    QFETCH(int, weight);
    QFETCH(qreal, spacing);
    QFETCH(bool, tabular);
    QCOMPARE(*style.size, size);
    // The line height is worked out from the style's own font, so this compares the resolved
    // height and not a stored factor.
    QCOMPARE(style.lineHeight(style.font()), line);
    QCOMPARE(*style.weight, weight);
    QCOMPARE(*style.letterSpacing, spacing);
    QCOMPARE(style.tabularFigures, tabular);
    QCOMPARE(style.family, QStringLiteral("Inter"));
}

void TestEmberTideTokens::interResolvesWhenInstalled()
{
    // Without the family installed Qt would substitute another one and the checks below would fail
    // for reasons outside the code, so the test is skipped.
    if (!QFontDatabase::hasFamily(QStringLiteral("Inter")))
        QSKIP("the fonts-inter package is not installed");
    for (const TextStyle &s : {EtType::body(), EtType::display(), EtType::button()}) {
        // QFontInfo reports the font that was actually matched, while QFont would only repeat the
        // requested family. The three styles cover weights 400 and 600, and both tabular and
        // proportional figures.
        const QFontInfo info(s.font());
        QCOMPARE(info.family(), QStringLiteral("Inter"));
    }
    // Another family stands behind it for what Inter lacks.
    QVERIFY(EtType::body().font().families().size() >= 2);
}

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
LARK_TEST_MAIN(TestEmberTideTokens)
#include "tst_ember_tide_tokens.moc"
