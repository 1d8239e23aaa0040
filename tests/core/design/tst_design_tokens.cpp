// Colour tokens, the adaptive and classic themes, the lark getter and the theme animation.
#include "support/test_main.h"
#include "core/accent_preset.h"
#include "core/design/animated_theme.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/style_themes.h"
#include "core/design/velmora/velmora_color.h"
#include "core/design/velmora/velmora_text.h"
#include "toolkit/scope.h"

#include <QtTest>

namespace {
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

QList<QColor> fields(const LarkColors &c)
{
    return {c.canvas, c.ink, c.onInk, c.inkMuted, c.inkSubtle, c.fill, c.line, c.track, c.accent, c.success, c.danger};
}
}  // namespace

class TstDesignTokens : public QObject {
    Q_OBJECT
private slots:
    void palettesInFieldOrder_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QList<QRgb>>("expected");
        QTest::newRow("adaptive light") << 0
            << QList<QRgb>{0xFFFFFFFF, 0xFF0E0E10, 0xFFFFFFFF, 0xFF6E6E73, 0xFFA6A6AB, 0xFFF5F5F7,
                           0xFFEBEBEE, 0xFFEDEDF0, 0xFFE8623A, 0xFF6F9A78, 0xFFD4402F};
        QTest::newRow("adaptive dark") << 1
            << QList<QRgb>{0xFF161210, 0xFFF5EEE8, 0xFF161210, 0xFFA99D94, 0xFF5F534B, 0xFF231D1A,
                           0xFF332B26, 0xFF2A231F, 0xFFFF7A4D, 0xFF8CB894, 0xFFFF6B5B};
        QTest::newRow("classic light") << 2
            << QList<QRgb>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF767676, 0xFFD8DADC, 0xFFFAFAFA,
                           0xFFDBE4F1, 0xFFDBE4F1, 0xFF25A441, 0xFF25A441, 0xFFD92D20};
        QTest::newRow("classic dark") << 3
            << QList<QRgb>{0xFF111111, 0xFFFFFFFF, 0xFF111111, 0xFF8B8585, 0xFF5C6170, 0xFF262B37,
                           0xFF262B37, 0xFF262B37, 0xFF25A441, 0xFF25A441, 0xFFD92D20};
    }
    void palettesInFieldOrder()
    {
        QFETCH(int, which);
        QFETCH(QList<QRgb>, expected);
        const QColor anyAccent = argb(0xFF6B9BFF);
        const LarkColors c = which == 0   ? LarkColors::light()
                             : which == 1 ? LarkColors::dark()
                                          : *StyleThemes::of(UiStyle::classic,
                                                             which == 2 ? Brightness::light : Brightness::dark,
                                                             anyAccent)
                                                 .larkColors;
        const QList<QColor> got = fields(c);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            QCOMPARE(got[i].rgba(), expected[i]);
    }

    void copyWithReplacesOnlyTheAccent()
    {
        const LarkColors c = LarkColors::dark().copyWith(argb(0xFF6B9BFF));
        QCOMPARE(c.accent, argb(0xFF6B9BFF));
        QList<QColor> a = fields(c), b = fields(LarkColors::dark());
        a.removeAt(8);
        b.removeAt(8);
        QCOMPARE(a, b);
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

        QElapsedTimer clock;
        clock.start();
        theme.setTheme(LarkTheme::of(Brightness::dark));
        QVERIFY(theme.isAnimating());
        QTRY_COMPARE(lark(leaf), LarkColors::dark());
        QVERIFY(clock.elapsed() >= 150);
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
