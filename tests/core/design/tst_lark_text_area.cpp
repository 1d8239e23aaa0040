// The multi-line field: it grows with its text from one line to its line limit and then scrolls,
// its hint shows only while empty, and it takes the theme's input look.
#include "support/test_main.h"

#include "core/design/design_harness.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_text_area.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

class TestLarkTextArea : public QObject {
    Q_OBJECT

private slots:
    void growsUpToItsLineLimit_data();
    void growsUpToItsLineLimit();
    void reportsEveryChange();
    void paintsTheInputFillAndTheFocusRing();
};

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
    const int oneLine = area->height();
    area->edit()->setFocus();
    for (int i = 0; i < typedLines; ++i) {
        if (i > 0)
            QTest::keyClick(area->edit(), Qt::Key_Return);
        QTest::keyClicks(area->edit(), QStringLiteral("line"));
    }
    QTRY_COMPARE(area->shownLines(), shown);
    QTRY_COMPARE(area->height(), area->heightForWidth(area->width()));
    if (shown > 1)
        QVERIFY(area->height() > oneLine);
    else
        QCOMPARE(area->height(), oneLine);
}

void TestLarkTextArea::reportsEveryChange()
{
    QStringList seen;
    DesignHost host;
    auto *area = host.add(new LarkTextArea(LarkTextAreaConfig{
        .label = QStringLiteral("Announce"), .onChanged = [&](const QString &text) { seen << text; }}));
    area->edit()->setFocus();
    QTest::keyClicks(area->edit(), QStringLiteral("ab"));
    QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    QCOMPARE(area->text(), QStringLiteral("ab"));
}

void TestLarkTextArea::paintsTheInputFillAndTheFocusRing()
{
    DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF6B4A));
    auto *area = host.add(new LarkTextArea(LarkTextAreaConfig{.hint = QStringLiteral("Tell us")}));
    const LarkColors &c = LarkColors::dark();
    QVERIFY(near(pixelAt(area, QPoint(area->width() / 2, 4)), c.fill));
    area->edit()->setFocus();
    QTRY_VERIFY(near(pixelAt(area, QPoint(area->width() / 2, 1)), c.ink, 24));
}

LARK_TEST_MAIN(TestLarkTextArea)
#include "tst_lark_text_area.moc"
