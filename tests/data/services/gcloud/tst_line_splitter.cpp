// Line splitting of child output: terminators and UTF-8 sequences cut at any chunk boundary.

#include "support/test_main.h"
#include "data/services/gcloud/line_splitter.h"

#include <QtTest>

// Lines come out of feed as soon as they are complete, and finish hands over what is left. The
// tests join both results and compare the whole list.
class TestLineSplitter : public QObject {
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void everyCutGivesTheSameLines();
};

void TestLineSplitter::splits_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("lines");

    const QString replacement(QChar(0xFFFD));
    QTest::newRow("line feeds") << QList<QByteArray>{"a\nb\n"} << QStringList{"a", "b"};
    // The carriage return already ends the line, so the line feed opening the next chunk must not
    // add an empty one.
    QTest::newRow("cr lf cut between chunks") << QList<QByteArray>{"a\r", "\nb\r\n"} << QStringList{"a", "b"};
    QTest::newRow("bare carriage returns") << QList<QByteArray>{"10%\r50%\r"} << QStringList{"10%", "50%"};
    // The second \r follows a complete \r\n, so it ends an empty line of its own between b and c.
    QTest::newRow("mixed endings and blank lines")
        << QList<QByteArray>{"a\n\nb\r\n\rc"} << QStringList{"a", "", "b", "", "c"};
    QTest::newRow("cr then text in the next chunk") << QList<QByteArray>{"one\r", "two"} << QStringList{"one", "two"};
    QTest::newRow("no final terminator") << QList<QByteArray>{"tail"} << QStringList{"tail"};
    QTest::newRow("empty chunks") << QList<QByteArray>{"", "x", "", "\n", ""} << QStringList{"x"};
    // The first byte alone is not a character. It has to be held back until the next chunk
    // completes it, or two replacement characters would appear.
    QTest::newRow("two-byte character cut")
        << QList<QByteArray>{"caf\xC3", "\xA9\n"} << QStringList{QString::fromUtf8("café")};
    QTest::newRow("four-byte character over three chunks")
        << QList<QByteArray>{"\xF0\x9F", "\x98", "\x80!\n"} << QStringList{QString::fromUtf8("😀!")};
    // The literal is split after \xFF because b is a hex digit and would be read as part of the
    // escape.
    QTest::newRow("invalid byte replaced")
        << QList<QByteArray>{"a\xFF" "b\n"} << QStringList{"a" + replacement + "b"};
    // Replaced just as if the stream had been decoded in one piece.
    QTest::newRow("cut sequence at the very end")
        << QList<QByteArray>{"ab\xE2", "\x82"} << QStringList{QString::fromUtf8("ab\xE2\x82")};
    // Each stray byte gets a replacement of its own; they are not merged into one.
    QTest::newRow("lone continuation bytes")
        << QList<QByteArray>{"x\x80\x80\n"} << QStringList{"x" + replacement + replacement};
}

void TestLineSplitter::splits()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, lines);

    LineSplitter splitter;
    QStringList out;
    for (const QByteArray &chunk : chunks)
        out << splitter.feed(chunk);
    // Delivers text without a final terminator, such as the row with just "tail".
    out << splitter.finish();
    QCOMPARE(out, lines);
}

void TestLineSplitter::everyCutGivesTheSameLines()
{
    // Whatever the chunk boundary, the lines are those of the whole stream.
    const QByteArray stream = "héllo\r\nwörld 😀\rnext\n\nlast \xE2\x82\xAC";
    const QStringList expected{QString::fromUtf8("héllo"), QString::fromUtf8("wörld 😀"), "next", "",
                               QString::fromUtf8("last €")};
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        // Starting at cut makes the middle chunk empty at first, and the outer chunks are empty at
        // the ends of the ranges, so empty input is covered too.
        for (qsizetype second = cut; second <= stream.size(); ++second) {
            LineSplitter splitter;
            QStringList out = splitter.feed(stream.left(cut));
            out << splitter.feed(stream.mid(cut, second - cut));
            out << splitter.feed(stream.mid(second));
            out << splitter.finish();
            // Names both cuts, since the loop would otherwise hide which boundary failed.
            QVERIFY2(out == expected, qPrintable(QStringLiteral("cuts at %1 and %2").arg(cut).arg(second)));
        }
    }
}

LARK_TEST_GUILESS_MAIN(TestLineSplitter)
#include "tst_line_splitter.moc"
