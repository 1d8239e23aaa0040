// Colour tokens, the adaptive and classic themes, the lark getter and the theme animation.
#include "support/test_main.h"
#include "support/animation_clock.h"
#include "core/accent_preset.h"
#include "core/design/animated_theme.h"
#include "core/design/lark_button.h"
#include "core/design/lark_theme.h"
#include "core/design/readable_ink.h"
#include "core/design/lark_theme_x.h"
#include "core/design/style_themes.h"
#include "core/design/velmora/velmora_color.h"
#include "core/design/velmora/velmora_text.h"
#include "toolkit/scope.h"

#include <QtTest>
#include <cmath>

namespace {
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

QList<QColor> fields(const LarkColors &c)
{
    return {c.canvas, c.ink,    c.onInk,  c.inkMuted, c.inkSubtle, c.fill,
            c.line,   c.track, c.accent, c.success,  c.danger,    c.warning};
}

// WCAG relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palettes the app can show: both styles in both brightnesses, and every accent preset.
QList<std::pair<QString, LarkColors>> allPalettes()
{
    QList<std::pair<QString, LarkColors>> out;
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const QString kind = b == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const AccentPreset &p : AccentPreset::all()) {
            const QColor accent = b == Brightness::light ? p.lightColor() : p.darkColor();
            out.append({QStringLiteral("adaptive %1 %2").arg(kind, p.identifier),
                        *StyleThemes::of(UiStyle::adaptive, b, accent).larkColors});
        }
        out.append({QStringLiteral("classic %1").arg(kind), *StyleThemes::of(UiStyle::classic, b, Qt::red).larkColors});
    }
    return out;
}

// Far apart in hue (on the colour wheel, in degrees), so two signals never read as one.
int hueDistance(const QColor &a, const QColor &b)
{
    const int d = std::abs(a.hslHue() - b.hslHue()) % 360;
    return std::min(d, 360 - d);
}
}  // namespace

class TstDesignTokens : public QObject {
    Q_OBJECT
private slots:
    // Every token that carries text stays readable on the two surfaces text sits on.
    void readableTokensKeepThreeToOne_data()
    {
        QTest::addColumn<LarkColors>("c");
        // Readable on the canvas and on the fill: every token that text is drawn in.
        for (const auto &[name, palette] : allPalettes())
            QTest::newRow(qPrintable(name)) << palette;
    }
    void readableTokensKeepThreeToOne()
    {
        QFETCH(LarkColors, c);
        const QList<std::pair<const char *, QColor>> text = {{"ink", c.ink},         {"inkMuted", c.inkMuted},
                                                             {"inkSubtle", c.inkSubtle}, {"success", c.success},
                                                             {"danger", c.danger},     {"warning", c.warning},
                                                             {"accent (recommended tag)", c.accent}};
        for (const auto &[token, colour] : text)
            for (const auto &[surface, under] : {std::pair{"canvas", c.canvas}, std::pair{"fill", c.fill}})
                QVERIFY2(contrast(colour, under) >= 3.0,
                         qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                                        .arg(token, surface)
                                        .arg(contrast(colour, under), 0, 'f', 2)));
        // Text on ink (toasts, selected rows and chips) and the page's own text read at body size.
        QVERIFY(contrast(c.onInk, c.ink) >= 4.5);
        QVERIFY(contrast(c.ink, c.canvas) >= 4.5);
        // Faint text is fainter than muted text, and muted fainter than ink.
        QVERIFY(contrast(c.inkSubtle, c.canvas) < contrast(c.inkMuted, c.canvas));
        QVERIFY(contrast(c.inkMuted, c.canvas) < contrast(c.ink, c.canvas));
    }

    // The colour scheme's text colours (dialog bodies, scanner errors, page text) read at body size
    // on every surface they are drawn on, in both styles and brightnesses.
    void schemeTextReadsOnItsSurfaces_data()
    {
        QTest::addColumn<ThemeData>("theme");
        for (Brightness b : {Brightness::light, Brightness::dark})
            for (UiStyle style : {UiStyle::adaptive, UiStyle::classic})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(style == UiStyle::classic ? "classic" : "adaptive",
                                                                      b == Brightness::dark ? "dark" : "light")))
                    << StyleThemes::of(style, b, Qt::red);
    }
    void schemeTextReadsOnItsSurfaces()
    {
        QFETCH(ThemeData, theme);
        const ColorScheme &s = theme.colorScheme;
        const LarkColors &c = *theme.larkColors;
        for (const auto &[token, colour] : {std::pair{"onSurface", s.onSurface}, std::pair{"onSurfaceVariant", s.onSurfaceVariant},
                                            std::pair{"error", s.error}})
            for (const auto &[surface, under] : {std::pair{"surface", s.surface}, std::pair{"canvas", c.canvas},
                                                 std::pair{"fill", c.fill}})
                QVERIFY2(contrast(colour, under) >= 4.5,
                         qPrintable(QStringLiteral("%1 on %2: %3 : 1").arg(token, surface).arg(contrast(colour, under), 0, 'f', 2)));
        // Labels on the filled controls: the scheme's primary, and the primary button's accent.
        QVERIFY2(contrast(s.onPrimary, s.primary) >= 3.0, qPrintable(QString::number(contrast(s.onPrimary, s.primary))));
        QVERIFY(contrast(ReadableInk::on(s.primary), s.primary) >= 3.0);
    }

    // The primary button's label reads on its fill whatever the accent preset.
    void primaryButtonLabelReads_data() { readableTokensKeepThreeToOne_data(); }
    void primaryButtonLabelReads()
    {
        QFETCH(LarkColors, c);
        const LarkButtonColors button = LarkButtonColors::resolve(c, LarkButtonVariant::primary, true, false);
        QVERIFY2(contrast(button.foreground, button.background) >= 3.0,
                 qPrintable(button.foreground.name() + " on " + button.background.name()));
        // White is kept wherever it reads.
        if (contrast(Qt::white, c.accent) >= 3.0)
            QCOMPARE(button.foreground, QColor(Qt::white));
    }

    // Pairs drawn on each other that would vanish if they were one colour.
    void pairsThatMustDiffer_data() { readableTokensKeepThreeToOne_data(); }
    void pairsThatMustDiffer()
    {
        QFETCH(LarkColors, c);
        // A toggle's thumb (line on the dark kind) on its fill track; a line border around a fill card.
        QVERIFY(c.line != c.fill);
        QVERIFY(contrast(c.line, c.fill) >= 1.05);
        // Filled surfaces stand apart from the page.
        QVERIFY(c.fill != c.canvas);
        QVERIFY(c.track != c.canvas);
        // Warnings never read as passes or failures, in any style or preset.
        QVERIFY2(hueDistance(c.warning, c.success) >= 40, qPrintable(c.warning.name() + " / " + c.success.name()));
        QVERIFY2(hueDistance(c.warning, c.danger) >= 15, qPrintable(c.warning.name() + " / " + c.danger.name()));
        QVERIFY(hueDistance(c.success, c.danger) >= 60);
        // Every token is opaque.
        for (const QColor &colour : fields(c))
            QCOMPARE(colour.alpha(), 255);
    }

    // The light and dark palettes of each style really are light and dark.
    void brightnessesAreWhatTheySay()
    {
        for (UiStyle style : {UiStyle::adaptive, UiStyle::classic}) {
            const LarkColors light = *StyleThemes::of(style, Brightness::light, Qt::red).larkColors;
            const LarkColors dark = *StyleThemes::of(style, Brightness::dark, Qt::red).larkColors;
            QVERIFY(luminance(light.canvas) > 0.8);
            QVERIFY(luminance(dark.canvas) < 0.05);
            QVERIFY(luminance(light.ink) < 0.05);
            QVERIFY(luminance(dark.ink) > 0.8);
            // onInk is the page colour, so text on ink reads like the page inverted.
            QCOMPARE(light.onInk, light.canvas);
            QCOMPARE(dark.onInk, dark.canvas);
        }
        // The fallback of `lark` is the adaptive light palette.
        QCOMPARE(LarkColors::light(), *LarkTheme::of(Brightness::light).larkColors);
        QCOMPARE(LarkColors::dark(), *LarkTheme::of(Brightness::dark).larkColors);
    }

    void copyWithReplacesOnlyTheAccent()
    {
        const LarkColors c = LarkColors::dark().copyWith(argb(0xFF6B9BFF));
        QCOMPARE(c.accent, argb(0xFF6B9BFF));
        LarkColors back = c;
        back.accent = LarkColors::dark().accent;
        QCOMPARE(back, LarkColors::dark());
    }

    void lerpBlendsFieldByField()
    {
        const LarkColors &l = LarkColors::light();
        const LarkColors &d = LarkColors::dark();
        QCOMPARE(l.lerp(nullptr, 0.7), l);
        QCOMPARE(l.lerp(&d, 0.0), l);
        QCOMPARE(l.lerp(&d, 1.0), d);
        // Half way from FFFFFFFF to FF161210 on the canvas, alpha kept.
        const QColor mid = l.lerp(&d, 0.5).canvas;
        QCOMPARE(mid, QColor(0x8B, 0x89, 0x88, 0xFF));
        // Alpha is blended too.
        LarkColors clear = l;
        clear.ink = QColor(0, 0, 0, 0);
        QCOMPARE(l.lerp(&clear, 0.5).ink.alpha(), 128);
    }

    void larkFallsBackToTheLightPalette()
    {
        QWidget bare;
        QCOMPARE(lark(&bare), LarkColors::light());
        // A theme built elsewhere without the tokens.
        Scope<ThemeData>::attach(&bare, ThemeData::fallback(Brightness::dark));
        auto *child = new QWidget(&bare);
        QCOMPARE(lark(child).canvas, argb(0xFFFFFFFF));
        QCOMPARE(lark(child).accent, argb(0xFFE8623A));
        Scope<ThemeData>::attach(&bare, LarkTheme::of(Brightness::dark));
        QCOMPARE(lark(child), LarkColors::dark());
    }

    void adaptiveStyleTakesTheAccent()
    {
        const ThemeData dark = StyleThemes::of(UiStyle::adaptive, Brightness::dark, AccentPreset::blue().darkColor());
        QCOMPARE(AccentPreset::blue().dark, QRgb(0xFF6B9BFF));
        QCOMPARE(dark.larkColors->accent, argb(0xFF6B9BFF));
        QCOMPARE(dark.colorScheme.tertiary, argb(0xFF6B9BFF));
        QCOMPARE(dark.colorScheme.primary, argb(0xFFF5EEE8));
        QCOMPARE(dark.pageTransition, PageTransition::horizontalSlide);
        QCOMPARE(dark.splash, SplashStyle::sparkle);
    }

    void classicStyleIgnoresTheAccent()
    {
        for (Brightness b : {Brightness::light, Brightness::dark}) {
            const ThemeData first = StyleThemes::of(UiStyle::classic, b, AccentPreset::all().first().lightColor());
            for (const AccentPreset &p : AccentPreset::all()) {
                const ThemeData t = StyleThemes::of(UiStyle::classic, b, b == Brightness::light ? p.lightColor() : p.darkColor());
                QVERIFY(t == first);
                QCOMPARE(t.larkColors->accent, argb(0xFF25A441));
            }
        }
    }

    void larkThemeKeepsThePaletteAccent()
    {
        const ThemeData light = LarkTheme::of(Brightness::light);
        const ThemeData dark = LarkTheme::of(Brightness::dark);
        QCOMPARE(light.larkColors->accent, argb(0xFFE8623A));
        QCOMPARE(dark.larkColors->accent, argb(0xFFFF7A4D));
        // The scheme roles the tokens replace.
        QCOMPARE(light.colorScheme.onPrimary, argb(0xFFFFFFFF));
        QCOMPARE(light.colorScheme.surface, argb(0xFFFFFFFF));
        QCOMPARE(light.colorScheme.outlineVariant, argb(0xFFEBEBEE));
        QCOMPARE(light.colorScheme.surfaceContainerHighest, argb(0xFFF5F5F7));
        QCOMPARE(dark.scaffoldBackground, argb(0xFF161210));
        QCOMPARE(*light.textTheme.displaySmall.size, 34.0);
        QCOMPARE(*light.textTheme.displaySmall.weight, 800);
        QCOMPARE(*light.textTheme.labelSmall.color, argb(0xFF6E6E73));
        QCOMPARE(light.input.radius, 18.0);
        QCOMPARE(*light.input.focusedBorderColor, argb(0xFF0E0E10));
        QVERIFY(!light.input.borderColor);
    }

    void classicThemeAndColourKind()
    {
        const ThemeData dark = StyleThemes::of(UiStyle::classic, Brightness::dark, Qt::red);
        QVERIFY(!isVelmoraLight(velmoraColor(dark)));
        QVERIFY(isVelmoraLight(velmoraColor(StyleThemes::of(UiStyle::classic, Brightness::light, Qt::red))));
        QVERIFY(!isVelmoraLight(velmoraColor(Brightness::dark)));
        // A selected tab label is black even on the dark kind; unselected ones are white there.
        QCOMPARE(*dark.tabBar.labelColor, argb(0xFF000000));
        QCOMPARE(*dark.tabBar.unselectedLabelColor, argb(0xFFFFFFFF));
        QCOMPARE(dark.colorScheme.primary, argb(0xFF25A441));
        QCOMPARE(dark.colorScheme.surface, argb(0xFF1C1C1C));
        QCOMPARE(dark.scaffoldBackground, argb(0xFF111111));
        QCOMPARE(dark.fontFamily, QStringLiteral("Segoe"));
        QCOMPARE(*dark.appBar.titleStyle->color, argb(0xFFFFFFFF));
        QCOMPARE(*velmoraText(dark).textTheme().bodyLarge.size, 15.0);
        QCOMPARE(*velmoraText(dark).textTheme().bodyMedium.size, 16.0);
        QVERIFY(!velmoraText(dark).textTheme().bodyMedium.color);
    }

    void themeChangesBlendOver200ms()
    {
        QWidget root;
        auto *leaf = new QWidget(&root);
        AnimatedTheme theme(&root, LarkTheme::of(Brightness::light));
        QCOMPARE(lark(leaf), LarkColors::light());
        int notified = 0;
        followTheme(leaf, [&] { ++notified; });

        // Timed on the animations' own clock: the frames run as fast as the test can draw them.
        const qint64 start = larktest::AnimationClock::instance()->total();
        theme.setTheme(LarkTheme::of(Brightness::dark));
        QVERIFY(theme.isAnimating());
        QTRY_COMPARE(lark(leaf), LarkColors::dark());
        QVERIFY(larktest::AnimationClock::instance()->total() - start >= 150);
        QVERIFY(notified >= 2);
        // The same theme again changes nothing.
        const int before = notified;
        theme.setTheme(LarkTheme::of(Brightness::dark));
        QVERIFY(!theme.isAnimating());
        QCOMPARE(notified, before);
    }
};

LARK_TEST_MAIN(TstDesignTokens)
#include "tst_design_tokens.moc"
