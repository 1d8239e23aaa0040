// Icons: drawn by ligature name from the Material Icons font (or from our own paths where it has none),
// in the text's size and colour.
#include "support/test_main.h"
#include "toolkit/material_icon.h"

#include "test_paths.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {
int inked(const QImage &img, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 200 && std::abs(c.red() - color.red()) < 10 && std::abs(c.green() - color.green()) < 10
                && std::abs(c.blue() - color.blue()) < 10)
                ++n;
        }
    return n;
}
// Summed coverage difference, in whole pixels.
double difference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) / 255.0;
    return sum;
}
QImage draw(const QString &name, qreal size, const QColor &color,
           Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setLayoutDirection(direction);
    MaterialIcons::paint(p, QRectF(0, 0, 48, 48), name, size, color);
    return img;
}
}  // namespace

class TstMaterialIcon : public QObject {
    Q_OBJECT
private slots:
    // An "_outlined" name draws the outline from the outlined font: another glyph, with no more ink
    // than the filled one; the plain name stays filled.
    void outlinedNamesDrawOutlines_data()
    {
        QTest::addColumn<QString>("plain");
        // (storefront and grid_view are drawn alike in both styles: no row.)
        for (const char *name : {"home", "widgets", "settings", "notifications",
                                 "notifications_active", "workspace_premium", "dark_mode"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void outlinedNamesDrawOutlines()
    {
        QFETCH(QString, plain);
        const QString outlined = plain + QStringLiteral("_outlined");
        QVERIFY(!MaterialIcons::outlinedFontFamily().isEmpty());
        QCOMPARE(MaterialIcons::fontFamilyOf(outlined), MaterialIcons::outlinedFontFamily());
        QVERIFY(MaterialIcons::fontFamilyOf(plain) != MaterialIcons::outlinedFontFamily());
        const QImage filled = draw(plain, 40, Qt::black);
        const QImage outline = draw(outlined, 40, Qt::black);
        const int filledInk = inked(filled, Qt::black);
        const int outlineInk = inked(outline, Qt::black);
        QVERIFY2(outlineInk > 40 && outlineInk <= filledInk && difference(filled, outline) > 20,
                 qPrintable(QStringLiteral("%1 filled %2, outlined %3, apart %4")
                                .arg(plain).arg(filledInk).arg(outlineInk).arg(difference(filled, outline))));
    }

    // Every outlined icon name in the app's sources resolves: "_outlined" ones in the outlined font,
    // none falling back to a filled glyph or to nothing.
    void everyOutlinedNameTheAppUsesResolves()
    {
        const QRegularExpression literal(QStringLiteral("\"([a-z0-9_]+_(outlined|outline))\""));
        QSet<QString> names;
        QDirIterator files(QStringLiteral(LARKSPAN_SOURCE_DIR "/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = literal.globalMatch(text); it.hasNext();)
                names.insert(it.next().captured(1));
        }
        QVERIFY(names.size() > 40);
        for (const QString &name : std::as_const(names)) {
            QVERIFY2(MaterialIcons::has(name), qPrintable(name));
            if (name.endsWith(QStringLiteral("_outlined")))
                QVERIFY2(MaterialIcons::fontFamilyOf(name) == MaterialIcons::outlinedFontFamily(), qPrintable(name));
        }
    }

    // First, while the font is still unlooked-for: an installed icon font is used as it stands. Adding
    // it again as an application font would empty Qt's font cache, and every face the page already
    // uses would be loaded again.
    void firstIconKeepsTheLoadedFaces()
    {
        if (!QFontDatabase::hasFamily(QStringLiteral("Material Icons")))
            QSKIP("Material Icons font not installed");
        QSignalSpy changed(qApp, &QGuiApplication::fontDatabaseChanged);
        QVERIFY(inked(draw("home", 24, Qt::black), Qt::black) > 50);
        QVERIFY(MaterialIcons::available());
        QCOMPARE(changed.count(), 0);
    }

    void drawsNamedGlyphInColour()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        QVERIFY(MaterialIcons::has("home"));
        QVERIFY(MaterialIcons::has("check_circle_rounded"));  // falls back to the regular style
        const QColor green(0x25, 0xA4, 0x41);
        QVERIFY(inked(draw("home", 24, green), green) > 50);
        // Bigger size, more ink.
        QVERIFY(inked(draw("home", 40, green), green) > inked(draw("home", 20, green), green) * 2);
    }

    // The Apple logo is not in the font: a drawn mark stands in, in the size and colour asked for.
    void drawsTheMarksTheFontLacks()
    {
        QVERIFY(MaterialIcons::has("apple"));
        const QColor ink(0x10, 0x10, 0x10);
        const QImage apple = draw("apple", 24, ink);
        QVERIFY(inked(apple, ink) > 120);
        QVERIFY(inked(draw("apple", 40, ink), ink) > inked(apple, ink) * 2);
        // Centred in its box, and not some other icon.
        QCOMPARE(apple.pixelColor(24, 26).alpha(), 255);
        QCOMPARE(apple.pixelColor(2, 2).alpha(), 0);
        if (MaterialIcons::available())
            QVERIFY(difference(apple, draw("phone_iphone", 24, ink)) > 60);
    }

    // Nor has it a barbell, a kettlebell or a band: drawn marks of their own.
    void drawsTheEquipmentMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("barbell") << "barbell";
        QTest::newRow("kettlebell") << "kettlebell";
        QTest::newRow("band") << "resistance_band";
    }
    void drawsTheEquipmentMarks()
    {
        QFETCH(QString, name);
        QVERIFY(MaterialIcons::has(name));
        const QColor ink(0x22, 0x22, 0x22);
        const QImage img = draw(name, 24, ink);
        // Inked in its colour, inside the centred 24-point box, and bigger at a bigger size.
        QVERIFY(inked(img, ink) > 60);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (qAlpha(img.pixel(x, y)) > 0)
                    QVERIFY(x >= 12 && x < 36 && y >= 12 && y < 36);
        QVERIFY(inked(draw(name, 44, ink), ink) > inked(img, ink) * 2);
        // Its own shape: no other drawn mark covers the same pixels.
        for (const QString other : {"barbell", "kettlebell", "resistance_band"})
            if (other != name)
                QVERIFY(difference(img, draw(other, 24, ink)) > 40);
    }

    void unknownNameDrawsNothing()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        // Blank because the name is unknown, not because the font draws nothing at all: the same
        // call with a known name inks, and the unknown name is not drawn as its letters either.
        QVERIFY(inked(draw("home", 24, Qt::black), Qt::black) > 50);
        QVERIFY(!MaterialIcons::has("no_such_icon_here"));
        const QImage img = draw("no_such_icon_here", 24, Qt::black);
        QCOMPARE(inked(img, Qt::black), 0);
        QCOMPARE(img.convertToFormat(QImage::Format_ARGB32), [] {
            QImage blank(48, 48, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }());
        MaterialIcon widget("no_such_icon_here", 18);
        QCOMPARE(widget.sizeHint(), QSize(18, 18));
    }

    void mirrorsOnlyDirectionalIconsRightToLeft_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("directional");
        QTest::newRow("back arrow") << "arrow_back" << true;
        QTest::newRow("rounded back arrow") << "arrow_back_rounded" << true;
        QTest::newRow("bar back arrow") << "arrow_back_ios_new_rounded" << true;
        QTest::newRow("forward arrow") << "arrow_forward_rounded" << true;
        QTest::newRow("forward ios outlined") << "arrow_forward_ios_outlined" << true;
        QTest::newRow("chevron right") << "chevron_right" << true;
        QTest::newRow("chevron left rounded") << "chevron_left_rounded" << true;
        QTest::newRow("navigate next") << "navigate_next" << true;
        QTest::newRow("keyboard arrow right") << "keyboard_arrow_right" << true;
        QTest::newRow("send") << "send_rounded" << true;
        QTest::newRow("undo") << "undo" << true;
        QTest::newRow("home") << "home" << false;
        QTest::newRow("up arrow") << "arrow_upward" << false;
        QTest::newRow("down chevron") << "keyboard_arrow_down_rounded" << false;
        QTest::newRow("expand more") << "expand_more" << false;
        QTest::newRow("drop down") << "arrow_drop_down" << false;
        QTest::newRow("play") << "play_arrow_rounded" << false;
        QTest::newRow("two-way arrows") << "compare_arrows_rounded" << false;
        QTest::newRow("check") << "check_circle_rounded" << false;
        QTest::newRow("close") << "close" << false;
        // Only whole names: a longer name that merely starts like a directional one is its own icon.
        QTest::newRow("arrow back prefix") << "arrow_backward_thing" << false;
    }
    void mirrorsOnlyDirectionalIconsRightToLeft()
    {
        QFETCH(QString, name);
        QFETCH(bool, directional);
        QCOMPARE(MaterialIcons::isDirectional(name), directional);
        QCOMPARE(MaterialIcons::mirrors(name, Qt::LeftToRight), false);
        QCOMPARE(MaterialIcons::mirrors(name, Qt::RightToLeft), directional);
        if (!MaterialIcons::available() || !MaterialIcons::has(name))
            return;
        // What is drawn: right to left, a directional icon is the left-to-right one turned over, and
        // any other icon is drawn as it is.
        const QImage ltr = draw(name, 40, Qt::black, Qt::LeftToRight);
        const QImage rtl = draw(name, 40, Qt::black, Qt::RightToLeft);
        QImage blank(ltr.size(), ltr.format());
        blank.fill(Qt::transparent);
        QVERIFY(difference(ltr, blank) > 20);
        if (directional) {
            // Turned over: next to nothing apart from edge smoothing, against a clear difference
            // from the unturned icon.
            const QImage turned = ltr.mirrored(true, false);
            QVERIFY2(difference(rtl, turned) * 6 < difference(rtl, ltr),
                     qPrintable(QStringLiteral("%1 vs %2").arg(difference(rtl, turned)).arg(difference(rtl, ltr))));
        } else {
            QCOMPARE(rtl, ltr);
        }
    }
};

LARK_TEST_MAIN(TstMaterialIcon)
#include "tst_material_icon.moc"
