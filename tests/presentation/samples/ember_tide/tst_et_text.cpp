// The tracker's text view: line limit with ellipsis, scale-down-to-fit, upper-casing, token colours.
#include "support/test_main.h"

#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"

#include <QtTest>

namespace {

// The table below needs a text that takes more than two lines at 120 pixels and just one at 2000,
// with no hard break in it. A shorter text would leave the rows that expect an ellipsis without
// one.
const QString kLong = QStringLiteral("Oatmeal with Blueberries and a spoon of honey on top");

// Compares red, green and blue exactly, so blended edge pixels do not count: the glyphs must cover
// at least one whole pixel for a match.
bool hasPixel(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
    return false;
}

}  // namespace

class TestEtText : public QObject {
    Q_OBJECT
private slots:
    void lineLimitEndsInEllipsis_data();
    void lineLimitEndsInEllipsis();
    void hardBreaksAndWrapping();
    void scaleDownNeverEnlarges();
    void upperCasesWhenAsked();
    void paintsInTheTokenOfThePalette();
};

void TestEtText::lineLimitEndsInEllipsis_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("ellipsis");
    QTest::newRow("one line, narrow") << 1 << 120 << 1 << true;
    QTest::newRow("two lines, narrow") << 2 << 120 << 2 << true;
    QTest::newRow("two lines, room for all") << 2 << 2000 << 1 << false;
    // The 4 here means "three or more", not a count: how often the text wraps at 120 pixels
    // depends on the font that the machine offers.
    QTest::newRow("no limit wraps") << 0 << 120 << 4 << false;
}

void TestEtText::lineLimitEndsInEllipsis()
{
    QFETCH(int, maxLines);
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(bool, ellipsis);
    EtText text(kLong, EtType::bodyStrong(), &EmberTideColors::ink, maxLines);
    text.resize(width, 200);
    const QStringList shown = text.lines();
    if (lines == 4)
        QVERIFY(shown.size() >= 3);
    else
        QCOMPARE(shown.size(), lines);
    // Compared both ways, so a text that fits or has no limit must not gain an ellipsis. A failed
    // size check above has already left the test, so the list is not empty here.
    QCOMPARE(shown.last().endsWith(QChar(0x2026)), ellipsis);
    // Measured with the font that the style derives from the widget's own, with one pixel of slack
    // for rounding.
    const QFontMetricsF fm(EtType::bodyStrong().font(text.font()));
    for (const QString &line : shown)
        QVERIFY2(fm.horizontalAdvance(line) <= width + 1, qPrintable(line));
    // The height follows the lines shown, at the style's 22-pixel line height.
    QCOMPARE(text.heightForWidth(width), 22 * int(shown.size()));
    // The accessible text is the whole text.
    QCOMPARE(text.accessibleName(), kLong);
}

void TestEtText::hardBreaksAndWrapping()
{
    EtText text(QStringLiteral("Squat\n125 kg"), EtType::label(), &EmberTideColors::ink);
    text.resize(400, 100);
    QCOMPARE(text.lines(), (QStringList{"Squat", "125 kg"}));

    EtText limited(QStringLiteral("Squat\n125 kg"), EtType::label(), &EmberTideColors::ink, 1);
    limited.resize(400, 100);
    // "Squat" alone would fit in 400 pixels. The ellipsis is there because a line after the hard
    // break was dropped.
    QCOMPARE(limited.lines(), (QStringList{QStringLiteral("Squat\u2026")}));

    // A word wider than the line breaks inside it rather than overflowing.
    EtText word(QStringLiteral("Supercalifragilistic"), EtType::title(), &EmberTideColors::ink);
    word.resize(60, 100);
    QVERIFY(word.lines().size() > 1);
    // Joined without a separator, so a break inside a word may neither add a hyphen nor lose a
    // letter.
    QCOMPARE(word.lines().join(QString()), QStringLiteral("Supercalifragilistic"));
}

void TestEtText::scaleDownNeverEnlarges()
{
    EtText big(EtTextConfig{.spans = {EtTextSpan{QStringLiteral("12,480"), EtType::display(), &EmberTideColors::ink}},
                            .scaleDown = true});
    // Read before any resize and used as the yardstick, so the test holds for fonts of different
    // widths.
    const int natural = big.sizeHint().width();
    big.resize(natural / 2, 60);
    // Half the width should give a scale near 0.5; the band from 0.4 to 0.55 absorbs the integer
    // halving and glyph rounding.
    QVERIFY(big.fitScale() < 0.55);
    QVERIFY(big.fitScale() > 0.4);
    QCOMPARE(big.lines().size(), 1);
    big.resize(natural * 3, 60);
    // Three times the width would give a factor of 3, which is capped at 1.
    QCOMPARE(big.fitScale(), 1.0);
    QVERIFY(big.minimumSizeHint().width() < natural);
}

void TestEtText::upperCasesWhenAsked()
{
    EtText text(EtTextConfig{.spans = {EtTextSpan{QStringLiteral("3 new"), EtType::micro(), &EmberTideColors::ink}},
                             .upperCase = true});
    text.resize(200, 20);
    QCOMPARE(text.text(), QStringLiteral("3 NEW"));
    QCOMPARE(text.lines(), QStringList{QStringLiteral("3 NEW")});
    QCOMPARE(text.accessibleName(), QStringLiteral("3 NEW"));
}

void TestEtText::paintsInTheTokenOfThePalette()
{
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        // Made anew for each brightness and themed before the text is created. It owns the text as
        // its parent, so both go at the end of the pass.
        QWidget root;
        emberTideTheme(b).apply(&root);
        auto *text = new EtText(QStringLiteral("lllll"), EtType::display(), &EmberTideColors::primary, 0, &root);
        text->resize(text->sizeHint());
        const QImage image = text->grab().toImage();
        const EmberTideColors c = b == Brightness::dark ? EmberTideColors::dark() : EmberTideColors::light();
        QVERIFY(hasPixel(image, c.primary));
        // A data colour wins over the token.
        text->setConfig(EtTextConfig{
            .spans = {EtTextSpan{QStringLiteral("lllll"), EtType::display(), &EmberTideColors::primary, c.protein}}});
        QVERIFY(hasPixel(text->grab().toImage(), c.protein));
        // The span still names the primary token, so its absence shows that the data colour
        // replaces the token.
        QVERIFY(!hasPixel(text->grab().toImage(), c.primary));
    }
}

LARK_TEST_MAIN(TestEtText)
#include "tst_et_text.moc"
