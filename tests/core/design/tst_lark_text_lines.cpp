// Wrapped text with a line limit: the last line kept ends in an ellipsis at a whole character, and the
// height follows the lines shown. Which way a paragraph runs in either layout. A text painted again
// after a change looks as a new one would.
#include "support/test_main.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/paragraph_direction.h"
#include "core/design/theme_data.h"
#include "toolkit/scope.h"

#include <QtTest>

class TestLarkTextLines : public QObject {
    Q_OBJECT
private slots:
    void limitCutsTheLastLine_data();
    void limitCutsTheLastLine();
    void heightFollowsTheShownLines();
    void paragraphDirections_data();
    void paragraphDirections();
    void repaintShowsTheChange_data();
    void repaintShowsTheChange();
};

namespace {

// One ink is drawn with the pen; a second muted span makes the text carry its inks in the layout.
LarkTextConfig elidedLine(const QString &text, bool twoInks = false)
{
    LarkTextConfig c;
    c.spans = {LarkTextSpan{text, larkTextStyle(15, 600)}};
    if (twoInks)
        c.spans.append(LarkTextSpan{QStringLiteral(" · muted"), larkTextStyle(15, 400), &LarkColors::inkMuted});
    c.wrap = false;
    c.elide = true;
    return c;
}

// The text as a view built afresh with that look shows it.
QImage freshLook(const LarkTextConfig &config, Brightness brightness, QSize size)
{
    QWidget page;
    Scope<ThemeData>::attach(&page, LarkTheme::of(brightness));
    auto *text = new LarkText(config, &page);
    text->setGeometry(QRect(QPoint(), size));
    page.resize(size);
    return text->grab().toImage();
}

}  // namespace

// The laid-out lines a paint keeps are laid out again for a new text, theme or width.
void TestLarkTextLines::repaintShowsTheChange_data()
{
    QTest::addColumn<bool>("twoInks");
    QTest::newRow("one ink") << false;
    QTest::newRow("two inks") << true;
}

void TestLarkTextLines::repaintShowsTheChange()
{
    QFETCH(bool, twoInks);
    QWidget page;
    Scope<ThemeData>::attach(&page, LarkTheme::of(Brightness::light));
    const QString longer = QStringLiteral("Repayment schedule over twenty years");
    auto *text = new LarkText(elidedLine(QStringLiteral("Monthly payment"), twoInks), &page);
    text->setGeometry(0, 0, 300, 24);
    page.resize(300, 24);
    QCOMPARE(text->grab().toImage(), freshLook(elidedLine(QStringLiteral("Monthly payment"), twoInks), Brightness::light, {300, 24}));
    text->setConfig(elidedLine(longer, twoInks));
    QCOMPARE(text->grab().toImage(), freshLook(elidedLine(longer, twoInks), Brightness::light, {300, 24}));
    Scope<ThemeData>::attach(&page, LarkTheme::of(Brightness::dark));
    QCOMPARE(text->grab().toImage(), freshLook(elidedLine(longer, twoInks), Brightness::dark, {300, 24}));
    text->setGeometry(0, 0, 120, 24);
    QCOMPARE(text->grab().toImage(), freshLook(elidedLine(longer, twoInks), Brightness::dark, {120, 24}));
    QVERIFY(text->grab().toImage() != freshLook(elidedLine(longer, twoInks), Brightness::dark, {300, 24}).copy(0, 0, 120, 24));
}

// Any Arabic letter makes the paragraph run right to left, wherever it stands; Latin text alone runs
// left to right; neither takes the layout's.
void TestLarkTextLines::paragraphDirections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("inRtl");
    QTest::addColumn<Qt::LayoutDirection>("inLtr");
    QTest::newRow("Arabic starting with a Latin name")
        << QStringLiteral("Google Play أو خادمك الخاص، خطوة بخطوة.") << Qt::RightToLeft << Qt::RightToLeft;
    QTest::newRow("Arabic with a Latin word inside")
        << QStringLiteral("أضف webhook واحدًا.") << Qt::RightToLeft << Qt::RightToLeft;
    QTest::newRow("Arabic after digits") << QStringLiteral("12 عنصرًا") << Qt::RightToLeft << Qt::RightToLeft;
    QTest::newRow("English alone") << QStringLiteral("Sign in to continue.") << Qt::LeftToRight << Qt::LeftToRight;
    QTest::newRow("an id") << QStringLiteral("com.example.app") << Qt::LeftToRight << Qt::LeftToRight;
    QTest::newRow("numbers and symbols") << QStringLiteral("12:30 · 4.99") << Qt::RightToLeft << Qt::LeftToRight;
    QTest::newRow("empty") << QString() << Qt::RightToLeft << Qt::LeftToRight;
}

void TestLarkTextLines::paragraphDirections()
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, inRtl);
    QFETCH(Qt::LayoutDirection, inLtr);
    QCOMPARE(paragraphDirection(text, Qt::RightToLeft), inRtl);
    QCOMPARE(paragraphDirection(text, Qt::LeftToRight), inLtr);
}

void TestLarkTextLines::limitCutsTheLastLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cut");
    const QString many = QStringLiteral("Words that go on and on across the box. ").repeated(8);
    QTest::newRow("fits") << QStringLiteral("Short") << 2 << 1 << false;
    QTest::newRow("two of many") << many << 2 << 2 << true;
    QTest::newRow("three of many") << many << 3 << 3 << true;
    QTest::newRow("no limit") << many << 0 << -1 << false;
    QTest::newRow("emoji stays whole") << QStringLiteral("👍🏽").repeated(80) << 1 << 1 << true;
}

void TestLarkTextLines::limitCutsTheLastLine()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, lines);
    QFETCH(bool, cut);
    LarkTextConfig c{{LarkTextSpan{text, larkTextStyle(14, 400, {}, 1.4)}}};
    c.maxLines = maxLines;
    LarkText view(c);
    view.resize(200, view.heightForWidth(200));
    const QStringList shown = view.lines();
    if (lines >= 0)
        QCOMPARE(shown.size(), lines);
    else
        QVERIFY(shown.size() > 3);
    QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
    if (cut) {
        const QString kept = shown.join(QString()).remove(QChar(0x2026)).remove(u' ');
        QVERIFY(QString(text).remove(u' ').startsWith(kept));
    }
}

void TestLarkTextLines::heightFollowsTheShownLines()
{
    const QString many = QStringLiteral("Words that go on and on across the box. ").repeated(8);
    LarkTextConfig two{{LarkTextSpan{many, larkTextStyle(10, 400, {}, 2.0)}}};
    two.maxLines = 2;
    LarkText limited(two);
    QCOMPARE(limited.heightForWidth(200), 40);
    LarkTextConfig all = two;
    all.maxLines = 0;
    LarkText unlimited(all);
    QVERIFY(unlimited.heightForWidth(200) > 40);
    // A new text is measured again, not taken from the last answer.
    LarkTextConfig shortText = two;
    shortText.spans.first().text = QStringLiteral("One");
    limited.setConfig(shortText);
    QCOMPARE(limited.heightForWidth(200), 20);
}

LARK_TEST_MAIN(TestLarkTextLines)
#include "tst_lark_text_lines.moc"
