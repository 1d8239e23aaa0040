// The multi-line field: it grows with its text from one line to its line limit and then scrolls,
// its hint shows only while empty, and it takes the theme's input look.
#include "support/test_main.h"

#include "core/design/design_harness.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_card.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/styled_card.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

// Types into or focuses a LarkTextArea in a DesignHost and compares its line count, height,
// reported text and grabbed pixels with the theme's tokens. The last test also takes in the
// single-line field and sets both on two kinds of card. Checks that follow typing or a change of
// focus mostly poll, as the new look or height may come with later events.
class TestLarkTextArea : public QObject {
    Q_OBJECT

private slots:
    void growsUpToItsLineLimit_data();
    void growsUpToItsLineLimit();
    void reportsEveryChange();
    void paintsTheInputFillAndTheFocusRing();
    void labelAndHintNeverShowTogetherAtRest();
    void fieldsStandApartFromTheirCard_data();
    void fieldsStandApartFromTheirCard();
};

// The shown count is the typed count held between 1 and the limit: nothing typed still gives 1
// line, and six typed with a limit of 4 give 4.
void TestLarkTextArea::growsUpToItsLineLimit_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("typedLines");
    QTest::addColumn<int>("shown");
    QTest::newRow("empty") << 4 << 0 << 1;
    QTest::newRow("two of four") << 4 << 2 << 2;
    QTest::newRow("six of four") << 4 << 6 << 4;
    QTest::newRow("three of two") << 2 << 3 << 2;
}

void TestLarkTextArea::growsUpToItsLineLimit()
{
    QFETCH(int, maxLines);
    QFETCH(int, typedLines);
    QFETCH(int, shown);
    DesignHost host(adaptiveTheme(Brightness::light, 0xFFFF6B4A));
    auto *area = host.add(new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us"), .maxLines = maxLines}));
    // Height while empty, kept as the measure for the end: more lines must exceed it, and a single
    // line must match it exactly.
    const int oneLine = area->height();
    area->edit()->setFocus();
    // Return goes between lines and not after the last, since a closing Return would open one line
    // more. Two typed lines take one Return.
    for (int i = 0; i < typedLines; ++i) {
        if (i > 0)
            QTest::keyClick(area->edit(), Qt::Key_Return);
        QTest::keyClicks(area->edit(), QStringLiteral("line"));
    }
    QTRY_COMPARE(area->shownLines(), shown);
    // Besides the line count, the layout must have given the area the height it now asks for at
    // its width.
    QTRY_COMPARE(area->height(), area->heightForWidth(area->width()));
    if (shown > 1)
        QVERIFY(area->height() > oneLine);
    else
        QCOMPARE(area->height(), oneLine);
}

void TestLarkTextArea::reportsEveryChange()
{
    // Declared before the host, so it outlives it; the callback writes to this list by reference.
    QStringList seen;
    DesignHost host;
    auto *area = host.add(new LarkTextArea(LarkTextAreaConfig{
        .label = QStringLiteral("Announce"), .onChanged = [&](const QString &text) { seen << text; }}));
    area->edit()->setFocus();
    QTest::keyClicks(area->edit(), QStringLiteral("ab"));
    // One report per key, each with the whole text so far and not just the new letter.
    QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    QCOMPARE(area->text(), QStringLiteral("ab"));
}

void TestLarkTextArea::paintsTheInputFillAndTheFocusRing()
{
    DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF6B4A));
    auto *area = host.add(new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us")}));
    const LarkColors &c = LarkColors::dark();
    // Four points down is inside the edge but above the hint, so this is the plain fill. The focus
    // ring is looked for nearer the edge, at 1.
    QVERIFY(near(pixelAt(area, QPoint(area->width() / 2, 4)), c.fill));
    area->edit()->setFocus();
    // The wider tolerance leaves room for ring pixels blended with their surroundings.
    QTRY_VERIFY(near(pixelAt(area, QPoint(area->width() / 2, 1)), c.ink, 24));
}

// With a label above it, the empty box shows its hint only once it has the focus; alone, the hint shows.
void TestLarkTextArea::labelAndHintNeverShowTogetherAtRest()
{
    DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 300));
    auto *labelled = host.add(new LarkTextArea(LarkTextAreaConfig{.label = QStringLiteral("Announce our new dark mode"),
                                                                  .hint = QStringLiteral("What should I write?")}));
    auto *bare = host.add(new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us")}));
    // Counts the pixels that differ from one near the bottom right corner, which the short hint
    // does not reach and which therefore serves as the fill. A box with nothing drawn in it gives
    // 0.
    const auto inked = [](LarkTextArea *area) {
        const QImage shot = area->edit()->viewport()->grab().toImage();
        const QColor fill = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) != fill;
        return n;
    };
    // Focus is moved to the other area first, so the labelled one is known to be at rest when it
    // is measured.
    bare->edit()->setFocus();
    QTRY_VERIFY(!labelled->edit()->hasFocus());
    QCOMPARE(inked(labelled), 0);
    QVERIFY(inked(bare) > 20);
    labelled->edit()->setFocus();
    QTRY_VERIFY(labelled->edit()->hasFocus());
    QVERIFY(inked(labelled) > 20);
}

// Two kinds of card, two kinds of field and two brightnesses make eight rows, each named from its
// values so that a failure tells which mix broke.
void TestLarkTextArea::fieldsStandApartFromTheirCard_data()
{
    QTest::addColumn<bool>("styledCard");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("brightness");
    for (const Brightness b : {Brightness::light, Brightness::dark})
        for (const bool styled : {false, true})
            for (const bool multi : {false, true})
                QTest::addRow("%s on a %s, %s", multi ? "text area" : "text field", styled ? "styled card" : "card",
                              b == Brightness::light ? "light" : "dark")
                    << styled << multi << int(b);
}

// A field filled like the card under it would read as text: on a card its outline stands out.
void TestLarkTextArea::fieldsStandApartFromTheirCard()
{
    QFETCH(bool, styledCard);
    QFETCH(bool, multiLine);
    QFETCH(int, brightness);
    DesignHost host(adaptiveTheme(Brightness(brightness), 0xFFFF6B4A));
    // The two branches make pointers to different classes, which ?: cannot join by itself; casting
    // one to QWidget * lets the other convert.
    QWidget *field = multiLine ? static_cast<QWidget *>(new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us")}))
                               : new LarkTextField(LarkTextFieldConfig{.hint = QStringLiteral("Email")});
    QWidget *card = styledCard ? static_cast<QWidget *>(new StyledCard(StyledCardConfig{field, QMargins(20, 20, 20, 20)}))
                               : new LarkCard(LarkCardConfig{field});
    host.add(card);
    // Layout and theme changes still waiting are handled before the card is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = card->grab().toImage();
    const QPoint origin = field->mapTo(card, QPoint(0, 0));
    const int x = origin.x() + field->width() / 2;
    // Three readings down one vertical line at the field's middle, clear of its corners: 8 above
    // the field is the card's surface, its top row is the outline, and 8 below is its inside.
    const QColor surface = shot.pixelColor(x, origin.y() - 8);
    const QColor edge = shot.pixelColor(x, origin.y());
    QVERIFY2(!near(edge, surface, 6), qPrintable(edge.name() + QStringLiteral(" on ") + surface.name()));
    // Inside, the page's canvas of this brightness, though the field was made before it joined
    // the window.
    const QColor inside = shot.pixelColor(x, origin.y() + 8);
    QVERIFY2(near(inside, lark(card).canvas, 6), qPrintable(inside.name()));
}

LARK_TEST_MAIN(TestLarkTextArea)
#include "tst_lark_text_area.moc"
