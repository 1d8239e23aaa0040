// The tracker's design prompt, the constant itself: the headings in order, the colour table's 14 rows
// at 92 characters, the typography table's fixed column widths, the 19 components, the quoted
// sentences, the hand-wrapped prose and the final line feed.
#include "support/test_main.h"

#include "presentation/samples/ember_tide/ember_tide_design_prompt.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Splits the whole prompt afresh on every call. Blank lines stay in the list as empty strings,
// which the callers use to tell paragraphs apart.
QStringList lines()
{
    QStringList all = emberTideDesignPrompt().split(QLatin1Char('\n'));
    // The split leaves an empty string behind the last line feed, and that is what gets dropped.
    // If the prompt ended without a line feed, this would discard its last real line instead.
    all.removeLast();  // after the final line feed
    return all;
}

// The table rows (header and rule included) of the section with this heading.
QStringList tableOf(const QString &heading)
{
    // The heading must match the whole line, "## " included. A heading that is not found gives an
    // empty list, so callers compare the row count before they index into the result.
    QStringList rows;
    bool inside = false;
    for (const QString &l : lines()) {
        // Every second-level heading switches the flag, on for the wanted one and off for the
        // next, so rows of a later table cannot leak in. Blank lines and prose inside the section
        // are passed over.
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
    // Matched against trimmed text, so an indented list item counts as a new start just like one
    // at the margin.
    static const QRegularExpression starts(QStringLiteral("^(- |#|\\||\\d+\\. )"));
    QString out;
    bool fresh = true;
    for (const QString &l : lines()) {
        const QString t = l.trimmed();
        if (t.isEmpty()) {
            fresh = true;
            continue;
        }
        // A line that follows a blank one or carries its own marker begins a new output line; any
        // other is a continuation and is joined by one space. So "- a", "b", "  - c" becomes "\n-
        // a b\n- c", with nesting flattened and a line feed in front of the very first piece.
        out += (fresh || starts.match(t).hasMatch() ? QStringLiteral("\n") : QStringLiteral(" ")) + t;
        fresh = false;
    }
    return out;
}

// Expects a row with a bar at both ends. "| a | b |" splits into "", " a ", " b ", "", and
// dropping the outer two leaves the cells. Without the closing bar the last real cell would be
// lost.
QStringList cells(const QString &row)
{
    QStringList c = row.split(QLatin1Char('|'));
    c.removeFirst();
    c.removeLast();
    for (QString &s : c)
        s = s.trimmed();
    return c;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from the _data one, which feeds its namesake.
// The slots share no state. A failed QCOMPARE or QVERIFY returns from its slot, so size checks
// placed first keep the later indexing in range.
class TstEmberTideDesignPrompt : public QObject {
    Q_OBJECT
private slots:
    void oneConstantEndingInALineFeed()
    {
        // Holding this copy keeps the first buffer alive, so a text built anew by the second call
        // could not land at the same address and pass the pointer comparison by chance.
        const QString p = emberTideDesignPrompt();
        // One constant: every call shares the text of the first, none builds it again.
        QCOMPARE(emberTideDesignPrompt().constData(), p.constData());
        QVERIFY(p.endsWith(QLatin1Char('\n')));
        QVERIFY(!p.endsWith(QLatin1String("\n\n")));
        QVERIFY(!p.contains(QLatin1Char('\r')));
        // A tab would count as one character in the width checks below yet display as several.
        QVERIFY(!p.contains(QLatin1Char('\t')));
        QVERIFY(p.startsWith(QLatin1String("# Ember Tide")));
        // Near the original brief's size, not padded.
        QVERIFY2(p.size() > 7'000 && p.size() < 8'200, qPrintable(QString::number(p.size())));
        QVERIFY(lines().size() > 120 && lines().size() < 140);
        // Beyond ASCII only the characters the brief uses.
        const QString allowed = QString::fromUtf8("—·×•↗→≥");
        // Goes by UTF-16 units. The permitted characters each fit in one unit, while an emoji
        // would arrive as two surrogates and fail.
        for (QChar c : p)
            QVERIFY2(c.unicode() < 128 || allowed.contains(c), qPrintable(QString(c)));
        // Names no other toolkit or product.
        for (const char *word : {"Flutter", "Dart", "Material", "Compose", "SwiftUI", "React", "Google"})
            QVERIFY2(!p.contains(QLatin1String(word), Qt::CaseInsensitive), word);
    }

    void headingsInOrder()
    {
        QStringList headings;
        for (const QString &l : lines())
            if (l.startsWith(QLatin1Char('#')))
                headings << l;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. Deeper headings are collected too, so an added "###" line would fail
        // here.
        QCOMPARE(headings, (QStringList{QString::fromUtf8("# Ember Tide — design system (Qt 6 Widgets)"), "## Colour tokens",
                                        "## Typography", "## Spacing, shape, elevation, motion", "## Components", "## Rules",
                                        "## Deliver"}));
        // One blank line between the parts, never two.
        QVERIFY(!emberTideDesignPrompt().contains(QLatin1String("\n\n\n")));
    }

    void colourTableHoldsTheCodesAt92()
    {
        const QStringList rows = tableOf(QStringLiteral("## Colour tokens"));
        QCOMPARE(rows.size(), 2 + 14);
        // Also ensures that index 91, the closing bar checked at the end, exists in every row.
        for (const QString &r : rows)
            QVERIFY2(r.size() == 92, qPrintable(r));
        QCOMPARE(cells(rows[0]), (QStringList{"Token", "Light", "Dark", "Use"}));
        QVERIFY(rows[1].contains(QRegularExpression(QStringLiteral("^\\|-+\\|-+\\|-+\\|-+\\|$"))));
        const QList<QStringList> expected{
            {"canvas", "#F3F1EE", "#121110", "App background behind cards"},
            {"surface", "#FFFFFF", "#1C1A18", "Cards, tiles, tab bar, search field"},
            {"surfaceSunken", "#EFECE8", "#262320", "Icon boxes, ring and bar tracks, pressed state"},
            {"line", "#ECE8E3", "#2F2B28", "Chip outlines, dividers, dark-mode card borders"},
            {"ink", "#1B1816", "#F5F1EC", "Primary text and icons"},
            {"inkMuted", "#7A736D", "#A8A09A", "Secondary text, units, list subtitles"},
            {"inkSubtle", "#A59E97", "#6F6862", "Captions, inactive tab icons, hints"},
            {"primary", "#F4535B", "#FF6A70", "CTA, active tab, progress, \"View All\" links"},
            {"onPrimary", "#FFFFFF", "#FFFFFF", "Text/icons on primary"},
            {"primarySoft", "#FBD9DB", "#4A2326", "Past chart bars, tinted icon boxes"},
            {"protein", "#5E8B78", "#7FB09B", "Protein bar and legend"},
            {"carbs", "#F0C24B", "#F3CF6B", "Carbs bar, INTERMEDIATE badge"},
            {"fat", "#E27A5F", "#EE9178", "Fat bar and legend"},
            {"positive", "#3C8C74", "#6CC3A6", "\"New PR!\" and positive deltas"},
        };
        // Data rows start at index 2, after the header and the rule. The bar positions checked
        // below leave 15, 11, 11 and 50 characters between bars, padding included.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(cells(rows[i + 2]), expected[i]);
        // Every column starts at the same place in every row.
        for (const QString &r : rows)
            for (int at : {0, 16, 28, 40, 91})
                QVERIFY2(r.at(at) == QLatin1Char('|'), qPrintable(r));
    }

    void typographyTableHasFixedColumns()
    {
        const QStringList rows = tableOf(QStringLiteral("## Typography"));
        QCOMPARE(rows.size(), 2 + 10);
        QCOMPARE(cells(rows[0]), (QStringList{"Token", "Size/Line", "Weight", "Tracking", "Example"}));
        const QList<QStringList> expected{
            {"display", "44/48", "600", "-1.5", "1,480 (kcal left)"},
            {"headline", "28/34", "600", "-0.8", "Workouts, Nutrition, Progress"},
            {"title", "22/28", "600", "-0.5", "Upper Body Hypertrophy"},
            {"stat", "24/28", "600", "-0.6", QString::fromUtf8("78.2 · 105 kg")},
            {"section", "17/22", "600", "-0.3", "Curated Programs"},
            {"body", "15/22", "400", "-0.1", "Body copy"},
            {"bodyStrong", "15/22", "600", "-0.1", "List titles"},
            {"label", "13/18", "500", "0", "Chips, meta, subtitles"},
            {"caption", "11/14", "600", "+1.1 UPPERCASE", "TODAY'S PLAN, date overline"},
            {"micro", "10/12", "600", "+0.8 UPPERCASE", "KCAL LEFT, PROTEIN, MAY"},
        };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(cells(rows[i + 2]), expected[i]);
        // The rule gives the widths; each cell is padded to its width, a longer one runs over by
        // exactly its excess.
        QList<int> widths;
        // In the rule the dashes also fill the space on each side of a cell, so a run of 10 dashes
        // means a text width of 8.
        for (const QString &dashes : rows[1].split(QLatin1Char('|'), Qt::SkipEmptyParts))
            widths << int(dashes.size()) - 2;
        QCOMPARE(widths.size(), 5);
        for (const QString &r : rows) {
            const QStringList c = cells(r);
            // The rule's own cells are dashes two longer than the widths, so the sum below would
            // come out 10 too high for it.
            if (r == rows[1])
                continue;
            // Starts at 1 for the opening bar. Each column then adds its two spaces, its closing
            // bar and the larger of width and text. With a width of 8, "+1.1 UPPERCASE" counts as
            // its 14 characters and makes the row 6 longer. Every row reaching this point has
            // already been compared with a five-cell list, so c[k] exists.
            int expectedLength = 1;
            for (int k = 0; k < 5; ++k)
                expectedLength += 3 + std::max<int>(widths[k], int(c[k].size()));
            QVERIFY2(r.size() == expectedLength, qPrintable(r));
        }
        // The loop measures rows only against the rule, so a table resized as a whole would still
        // pass. This fixes the display row's total: 16 for bars and spaces, 63 for the five cells.
        QCOMPARE(rows[2].size(), 79);
    }

    void nineteenComponentsInOrder()
    {
        // An item needs a number at the margin, a bold name, a dash and some description after it.
        // A line lacking any of these is skipped.
        const QRegularExpression item(QString::fromUtf8("^(\\d+)\\. \\*\\*(.+?)\\*\\* — \\S"));
        QStringList names;
        for (const QString &l : lines()) {
            const QRegularExpressionMatch m = item.match(l);
            if (!m.hasMatch())
                continue;
            // Compared before the name is added, so the third match must be numbered 3. A skipped
            // or repeated number fails here, and a malformed item shows up through the number of
            // the one after it.
            QCOMPARE(m.captured(1).toInt(), names.size() + 1);
            names << m.captured(2);
        }
        QCOMPARE(names, (QStringList{"Card", "Primary button", "Filter chip", "Quick-add chip", "Search field", "Kcal ring",
                                     "Mini ring", "Macro bar", "Macro legend", "Capsule chart", "Stat block", "Record tile",
                                     "Program card", "Meal row", "Settings tile", "Section header", "Floating tab bar",
                                     "Profile header", "Overline"}));
    }

    void quotedSentences_data()
    {
        // The column name and type must match the QFETCH in quotedSentences().
        QTest::addColumn<QString>("sentence");
        // Written as unwrapped() returns them: a single space wherever the prompt wraps, and "\n-
        // " before each nested item, as in the elevation entry.
        const char *const quoted[] = {
            "Calm, warm fitness UI: soft greige canvas, white rounded cards that float on it, one coral accent, and macro "
            "colours (sage / amber / terracotta) for data. Big confident numbers, tiny uppercase labels, pill-shaped everything.",
            "Build this design system first, in `lib/theme/`, before any screen. Screens may only use these tokens — no "
            "hard-coded colours, sizes or shadows.",
            "- Spacing scale (4-pt grid): 4 · 8 · 12 · 16 · 20 · 24 · 32 · 40. Screen gutter 20, card padding 20, gap between "
            "cards 16, gap before a section header 28.",
            "- Radii: xs 8 (badges) · sm 12 (icon boxes, thumbnails) · md 16 (search, inputs) · lg 20 (tiles, list rows, "
            "settings rows) · xl 28 (cards, avatar) · pill 999 (buttons, chips, bars, tab bar).",
            "- Elevation (light only; dark mode uses a 1px `line` border and no shadow):\n- e1 card: 0 1 2 rgba(27,24,22,0.04) "
            "+ 0 8 24 rgba(27,24,22,0.05)\n- e2 floating tab bar: 0 12 32 rgba(27,24,22,0.10)\n- glow (primary button): 0 10 "
            "24 primary @ 28%",
            "- Motion: standard 220ms easeOutCubic; rings, bars and capsules animate in over 900ms easeOutCubic; numbers "
            "count up; press scale 0.97 over 120ms; the active tab dot slides over 250ms.",
            "- Icons: outlined, 1.75 stroke look, 22px in the tab bar, 18px inline.",
            "- Separate with canvas vs surface, not borders (light mode). Dark mode: 1px line borders, no shadows, primary a "
            "touch lighter.",
            "- Coral is for one action or highlight per section — never large fills other than the primary button.",
            "- Units are smaller and muted than their numbers (78.2 kg).",
            "- Tap targets ≥ 44px; text meets WCAG AA on its surface.",
            "- Support text scaling up to 1.3×; rings and charts get semantics labels.",
            "- A Design System screen that shows every token and component, with a light/dark switch.",
        };
        int i = 0;
        // Tags count from 1, so a failure reported for row 3 is the third sentence in the list.
        for (const char *q : quoted)
            QTest::newRow(QByteArray::number(++i).constData()) << QString::fromUtf8(q);
    }

    void quotedSentences()
    {
        QFETCH(QString, sentence);
        // A substring match, so rewrapping the prompt does not matter but any change of wording,
        // case or punctuation does.
        QVERIFY2(unwrapped().contains(sentence), qPrintable(sentence));
    }

    void proseIsWrappedAt78WithIndentedContinuations()
    {
        const QRegularExpression marker(QStringLiteral("^( *)(- |\\d+\\. )"));
        int indent = -1;  // the text column of the list item being continued
        for (const QString &l : lines()) {
            // Table rows are wider than the prose limit, 79 and 92 characters, and have their own
            // width checks.
            if (l.startsWith(QLatin1Char('|')))
                continue;
            QVERIFY2(l.size() <= 78, qPrintable(l));
            QVERIFY2(!l.endsWith(QLatin1Char(' ')), qPrintable(l));
            // A blank line or heading ends the current item, so the text after it must start at
            // the margin again.
            if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) {
                indent = -1;
                continue;
            }
            const QRegularExpressionMatch m = marker.match(l);
            if (m.hasMatch()) {
                // The full match covers leading spaces and marker, which is where the item's text
                // begins: 2 for "- ", 3 for "9. ", 4 for "10. " or for a "- " indented by two.
                indent = int(m.capturedLength(0));
                continue;
            }
            // Counts leading spaces as the length lost when they are removed. The copy is needed
            // because remove() edits the string in place.
            const int spaces = int(l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^ +"))).size());
            // With no open item the indent is -1 and the line must start at column 0; otherwise it
            // must line up exactly with the item's text.
            QVERIFY2(spaces == std::max(indent, 0), qPrintable(l));
        }
    }

    void authoredPartsTargetQt()
    {
        // Searched in unwrapped form so that a phrase broken across two lines is still found.
        const QString text = unwrapped();
        QVERIFY(text.contains(QLatin1String("\"tnum\"")) && text.contains(QLatin1String("`QFont`")));
        QVERIFY(text.contains(QLatin1String("Inter")));
        QVERIFY(text.contains(QLatin1String("`et(widget)`")));
        QVERIFY(text.contains(QLatin1String("`lib/widgets/`")));
        QVERIFY(text.contains(QString::fromUtf8("\"↗ New PR! (Oct 12)\"")));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its generated moc code has to be
// included here, after the definition.
LARK_TEST_GUILESS_MAIN(TstEmberTideDesignPrompt)
#include "tst_ember_tide_design_prompt.moc"
