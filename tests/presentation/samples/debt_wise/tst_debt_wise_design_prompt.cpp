// The loan sample's design prompt, the constant itself: its headings in order, the two tables with their
// fixed row widths, the 25 numbered components, the hand-wrapped prose, the U+2212 minus signs of the
// shadows and the final line feed.
#include "support/test_main.h"

#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The prompt's lines without their line feeds. Splitting after a final feed leaves one empty piece
// at the end, as a and b with a feed each give a, b and an empty string. Without that feed the
// last real line would be dropped; endsInALineFeedWithoutCarriageReturns() checks that it is
// there.
QStringList lines()
{
    QStringList all = debtWiseDesignPrompt().split(QLatin1Char('\n'));
    all.removeLast();  // after the final line feed
    return all;
}

// The table rows (header and rule included) of the section with this heading.
QStringList tableOf(const QString &heading)
{
    // The heading must be the whole line with its two hash signs. The next heading of that level
    // ends the section, and an unknown heading gives an empty list, which the row counts in the
    // tests then catch.
    const QStringList all = lines();
    QStringList rows;
    bool inside = false;
    for (const QString &l : all) {
        if (l.startsWith(QLatin1String("## ")))
            inside = l == heading;
        else if (inside && l.startsWith(QLatin1Char('|')))
            rows << l;
    }
    return rows;
}

// The paragraphs and list items with their wrapped lines joined, one per line.
QString unwrapped()
{
    // Line starts that never continue the line before: a bullet, a heading, a table row or a
    // numbered item.
    static const QRegularExpression starts(QStringLiteral("^(- |#|\\||\\d+\\. )"));
    QString out;
    bool fresh = true;
    for (const QString &l : lines()) {
        // Trimming removes the indentation of continuation lines, and also that of nested bullets,
        // which therefore count as items of their own.
        const QString t = l.trimmed();
        if (t.isEmpty()) {
            fresh = true;
            continue;
        }
        // Each paragraph or item begins with a line feed, the first one too; a wrapped line is
        // joined with one space. The lines a, b, a blank one and c become a feed, a b, a feed and
        // c.
        out += (fresh || starts.match(t).hasMatch() ? QStringLiteral("\n") : QStringLiteral(" ")) + t;
        fresh = false;
    }
    return out;
}

}  // namespace

class TstDebtWiseDesignPrompt : public QObject {
    Q_OBJECT
private slots:
    void endsInALineFeedWithoutCarriageReturns()
    {
        const QString p = debtWiseDesignPrompt();
        QVERIFY(p.endsWith(QLatin1Char('\n')));
        QVERIFY(!p.endsWith(QLatin1String("\n\n")));
        QVERIFY(!p.contains(QLatin1Char('\r')));
        QVERIFY(!p.contains(QLatin1Char('\t')));
        // One constant: every call shares the text of the first, none builds it again.
        QCOMPARE(debtWiseDesignPrompt().constData(), p.constData());
        // Near the original brief's size.
        QVERIFY(p.size() > 9'800 && p.size() < 11'000);
        // Both limits are exclusive, so 161 to 175 lines pass. Small edits of the wording fit in;
        // a lost or doubled section should not.
        QVERIFY(lines().size() > 160 && lines().size() < 176);
    }

    void headingsInOrder()
    {
        QStringList headings;
        for (const QString &l : lines())
            if (l.startsWith(QLatin1Char('#')))
                headings << l;
        // Compares the whole list, so a heading that is missing, added, renamed or moved fails.
        QCOMPARE(headings, (QStringList{"# Debt Wise — design system (Qt 6 Widgets)", "## Colour tokens", "## Typography",
                                        "## Spacing, shape, elevation, motion", "## Components", "## Rules", "## Deliver"}));
    }

    void colourTableRowsAre98Wide()
    {
        const QStringList rows = tableOf(QStringLiteral("## Colour tokens"));
        // The header and the rule below it, then 24 colour tokens. A new token needs this count
        // changed.
        QCOMPARE(rows.size(), 2 + 24);
        // Counts characters, not bytes, so letters and signs beyond ASCII do not make a row look
        // wider.
        for (const QString &r : rows)
            QVERIFY2(r.size() == 98, qPrintable(r));
        QVERIFY(rows[0].startsWith(QLatin1String("| Token ")));
        QVERIFY(rows[0].contains(QLatin1String("| Light ")) && rows[0].contains(QLatin1String("| Dark ")));
        const QString all = rows.join(QLatin1Char('\n'));
        // The pattern allows any number of spaces after a cell, so these lines check the values;
        // the width is left to the loop above.
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| chartArea +\\| primary 14% +\\| primary 14% +\\|"))));
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| ripple +\\| primary 12% +\\| primary 20% +\\|"))));
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| scrim +\\| ink 60% +\\| black 60% +\\|"))));
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| accent +\\| #FFB300 +\\| #FFB300 +\\| Pro button"))));
    }

    void typographyTableRowsShareOneWidth()
    {
        const QStringList rows = tableOf(QStringLiteral("## Typography"));
        QCOMPARE(rows.size(), 2 + 10);
        // Measured against the header row and not a fixed number, so the table may get wider as
        // long as all its rows do.
        for (const QString &r : rows)
            QVERIFY2(r.size() == rows[0].size(), qPrintable(r));
        QVERIFY(rows[0].contains(QLatin1String("| Size/Line ")));
        const QString all = rows.join(QLatin1Char('\n'));
        // The single space before the bar after UPPERCASE is exact, as is the one after the
        // payment example in the next pattern; the other cells may be padded.
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| overline +\\| 12/16 +\\| 700 +\\| \\+0.96 UPPERCASE \\| TRẢ HÀNG THÁNG +\\|"))));
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| displayXl +\\| 44/48 +\\| 800 +\\| -0.88 +\\| 4.660.656 ₫ \\(monthly payment\\) \\|"))));
        QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\| figure +\\| 15/20 +\\| 700 +\\| 0 \\(tabular\\) +\\|"))));
    }

    void twentyFiveComponentsInOrder()
    {
        // Matches only a numbered item with a bold name and a dash after it. The name is taken up
        // to the first closing pair of asterisks.
        const QRegularExpression item(QStringLiteral("^(\\d+)\\. \\*\\*(.+?)\\*\\* — "));
        QStringList names;
        for (const QString &l : lines()) {
            const QRegularExpressionMatch m = item.match(l);
            if (!m.hasMatch())
                continue;
            // The number must be one more than the names found so far: after two names the next
            // item has to be 3. Gaps, repeats and a wrong start all fail here.
            QCOMPARE(m.captured(1).toInt(), names.size() + 1);
            names << m.captured(2);
        }
        // Two entries name a pair of parts joined by a comma but count as one item each, which
        // brings the list to 25.
        QCOMPARE(names, (QStringList{"Button", "Icon button", "Card", "Icon tile", "Note", "Money field", "Segmented control",
                                     "Chip", "Status chip", "Top bar", "Bottom nav", "Action bar", "Result hero", "Stat pill",
                                     "Gauge", "Legend", "Balance chart", "Payment bars", "Split bar", "Schedule row",
                                     "Check box", "Advanced section", "Settings row, Switch row", "Divider, Section label",
                                     "Page"}));
    }

    void proseIsWrappedAt76WithIndentedContinuations()
    {
        const QStringList all = lines();
        const QRegularExpression marker(QStringLiteral("^( *)(- |\\d+\\. )"));
        int indent = -1;  // the text column of the list item being continued
        for (const QString &l : all) {
            // Table rows are not wrapped and go beyond 76 characters, so they are left out of the
            // prose rules.
            if (l.startsWith(QLatin1Char('|')))
                continue;
            QVERIFY2(l.size() <= 76, qPrintable(l));
            QVERIFY2(!l.endsWith(QLatin1Char(' ')), qPrintable(l));
            if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) {
                // A blank line or a heading ends the list item, so the text after it must start at
                // the left edge again.
                indent = -1;
                continue;
            }
            const QRegularExpressionMatch m = marker.match(l);
            if (m.hasMatch()) {
                // The text column is the indentation plus the marker: 2 for a bullet, 4 for a
                // nested bullet, and 4 for item 12 with its dot and space.
                indent = int(m.capturedLength(0));
                continue;
            }
            if (indent >= 0) {
                // Counts the leading spaces as the length lost when they are removed. The match
                // must be exact, so a line under item 12 needs 4 spaces, not 3 or 5.
                const int spaces = int(l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^ +"))).size());
                QVERIFY2(spaces == indent, qPrintable(l));
            } else {
                QVERIFY2(!l.startsWith(QLatin1Char(' ')), qPrintable(l));
            }
        }
    }

    void quotedTextStays()
    {
        // Searches the joined text, so a sentence is found wherever its lines happen to break.
        // Sentences added here must stay within one paragraph and use single spaces.
        const QString text = unwrapped();
        for (const char *sentence :
             {"Calm, trustworthy finance UI: warm paper canvas, off-white cards with a soft warm shadow, a deep-green primary for "
              "actions and principal, coral for interest, and one amber accent for Pro. Big bold tabular figures, small uppercase "
              "overlines, pill buttons and chips.",
              "Build this design system first, in `lib/theme/`, before any screen. Screens may only use these tokens — no "
              "hard-coded colours, sizes or shadows.",
              "Spacing scale (4-pt grid): 4 · 8 · 12 · 16 · 20 · 24 · 32 · 40. Screen gutter 20, card padding 20, content centred "
              "at a max width of 560.",
              "Motion: 200ms standard; the result figure counts up over 500ms easeOutCubic; the gauge sweeps in over 700ms "
              "easeOutCubic; the advanced section expands with easeOutCubic.",
              "Green means action and principal; coral means interest and nothing else; amber is only for Pro.",
              "Tap targets ≥ 48px; text meets WCAG AA on its surface; support text scaling up to 1.3×; charts and gauges get "
              "semantics labels.",
              "\"tnum\"", "so columns line up", "`lib/widgets/`", "Design System screen"})
            QVERIFY2(text.contains(QString::fromUtf8(sentence)), sentence);
    }

    void shadowOffsetsUseTheMinusSign()
    {
        const QString text = unwrapped();
        // The minus is written as an escape because it looks almost the same as a hyphen in the
        // source. The check further down makes sure that none of these offsets uses a plain
        // hyphen.
        QVERIFY(text.contains(QStringLiteral("card: 0 1 2 rgba(60,40,16,0.06) + 0 10 24 \u221214 rgba(60,40,16,0.20)")));
        QVERIFY(text.contains(QStringLiteral("+ 0 \u221210 24 \u221212 rgba(60,40,16,0.22) (the hairline alone in dark mode)")));
        QVERIFY(!text.contains(QLatin1String(" -14 ")) && !text.contains(QLatin1String(" -10 ")) && !text.contains(QLatin1String(" -12 ")));
        // The elevation bullet holds the two shadows as nested items.
        QVERIFY(debtWiseDesignPrompt().contains(QStringLiteral("\n  - card: ")));
        // Both nested items are looked up in the raw prompt, as unwrapped() trims away the two
        // spaces that make them nested.
        QVERIFY(debtWiseDesignPrompt().contains(QStringLiteral("\n  - raised (bottom nav, sticky action bar): ")));
    }
};

// These tests only read text and create no widgets, so they can run without a GUI application.
LARK_TEST_GUILESS_MAIN(TstDebtWiseDesignPrompt)
#include "tst_debt_wise_design_prompt.moc"
