// Page surfaces: the top bar's title and buttons, grouped dividers, the segmented control by mouse and
// keyboard, the text fields (filter, error line, Enter, bullets), the scaffold and a repaint on new tokens.
#include "support/test_main.h"
#include "core/design/segment_painting.h"
#include "design_harness.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_search_field.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/text_field.h"

#include <QStyle>
#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {
// Mounts page widgets in a DesignHost window of a chosen theme and checks them by geometry, by
// synthetic mouse and key input and by colours read from rendered pixels. Callbacks write into
// locals captured by reference, which the assertions read after the input. Settings travel in
// config structs that setConfig replaces, so a test that changes one value passes on the others it
// still needs. Where layout or animation finishes later, the event loop runs before anything is
// measured. This helper keeps the alpha of a 0xAARRGGBB value.
QColor colorOf(QRgb v)
{
    return QColor::fromRgba(v);
}
}  // namespace

class TstPageSurfaces : public QObject {
    Q_OBJECT
private slots:
    void appBarTitleStaysClearOfTheButtons()
    {
        DesignHost host(LarkTheme::of(Brightness::light), QSize(300, 200));
        int backs = 0;
        auto *bar = host.add(new LarkAppBar({.leading = new LarkBarButton({.icon = "arrow_back", .onTap = [&] { ++backs; }})}));
        QCOMPARE(bar->height(), 44);
        QVERIFY(bar->shownTitle().isEmpty());
        LarkBarButton *back = bar->config().leading;
        QCOMPARE(back->size(), QSize(44, 44));
        QCOMPARE(back->x(), 8);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs, 1);
        // The accessible name comes from the icon's name with the underscore turned into a space,
        // as no label was given.
        QCOMPARE(QAccessible::queryAccessibleInterface(back)->text(QAccessible::Name), QStringLiteral("arrow back"));

        const QString longTitle = "A very long workspace name that cannot possibly fit in this bar";
        // The same back button is handed in again, so the later checks on its geometry still
        // concern the button the bar shows.
        bar->setConfig({.leading = back, .title = longTitle, .actions = {new LarkBarButton({.icon = "add"})}});
        QVERIFY(bar->shownTitle().endsWith(QChar(0x2026)));
        // 8 + 56 from either side: never under the 44-point leading button.
        QCOMPARE(bar->titleRect().left(), 64.0);
        QCOMPARE(bar->titleRect().right(), bar->width() - 64.0);
        // The button covers x 8 to 51, so a title starting at 64 stays clear of it by 12 pixels.
        QVERIFY(bar->titleRect().left() > back->geometry().right());
        QWidget *action = bar->config().actions.first();
        // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1.
        // In a bar 300 wide, a 44-wide button at x 248 has right() 291 and ends at 292, which is 8
        // from the edge.
        QCOMPARE(action->geometry().right() + 1, bar->width() - 8);
        // Two actions take more than the inset: the title ends before the first of them, both ways round.
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            bar->setLayoutDirection(direction);
            // Two buttons of 44 and the margin of 8 take at least 96, more than the 64 kept free
            // on either side, so the plain inset would let the title run under them.
            bar->setConfig({.leading = back, .title = longTitle,
                            .actions = {new LarkBarButton({.icon = "ios_share"}), new LarkBarButton({.icon = "devices"})}});
            // A direction change can leave layout work posted; the geometry is read only after
            // that has been delivered.
            QCoreApplication::processEvents();
            // A null rectangle united with another gives the other, so the union needs no special
            // first step.
            QRect row;
            for (QWidget *a : bar->config().actions)
                row |= a->geometry();
            // The actions sit at the trailing edge, so they bound the title's right end in one
            // direction and its left end in the other.
            if (direction == Qt::LeftToRight)
                QVERIFY2(bar->titleRect().right() < row.left(), qPrintable(QString::number(bar->titleRect().right())));
            else
                QVERIFY2(bar->titleRect().left() > row.right(), qPrintable(QString::number(bar->titleRect().left())));
            QVERIFY(bar->shownTitle().endsWith(QChar(0x2026)));
        }
        bar->setLayoutDirection(Qt::LeftToRight);
        // Canvas with a line below.
        QVERIFY(near(pixelAt(bar, QPoint(2, 2)), LarkColors::light().canvas));
        // The last pixel row is height - 1; the line is part of the bar's own height, not added
        // below it.
        QVERIFY(near(pixelAt(bar, QPoint(2, bar->height() - 1)), LarkColors::light().line));
    }

    // A segment label a little too wide (the Arabic "AI Prompt" at 400 wide) shrinks to fit whole; one far
    // too wide shrinks to three quarters and is cut there.
    void segmentLabelShrinksBeforeItIsCut()
    {
        QFont font;
        font.setPixelSize(14);
        font.setWeight(QFont::DemiBold);
        const QString label = QStringLiteral("موجّه الذكاء الاصطناعي");
        // Measured with the installed font, so the widths tried below are fractions of the real
        // label and hold whatever font the machine has.
        const qreal natural = QFontMetricsF(font).horizontalAdvance(label);
        QCOMPARE(segmentLabelFont(font, label, natural + 1).pixelSize(), 14);
        // Scaling in proportion gives 14 × 0.85 = 11.9, so a whole pixel size of 11 or slightly
        // above is expected. The width is measured again below because glyph widths need not
        // shrink exactly in step with the size.
        const QFont fitted = segmentLabelFont(font, label, natural * 0.85);
        QVERIFY(fitted.pixelSize() < 14 && fitted.pixelSize() >= 11);
        QVERIFY(QFontMetricsF(fitted).horizontalAdvance(label) <= natural * 0.85);
        // Fitting whole would take about 4 pixels (14 × 0.3 = 4.2). The size stops at 11 instead,
        // close to three quarters of 14, and the rest is left to the cut.
        QCOMPARE(segmentLabelFont(font, label, natural * 0.3).pixelSize(), 11);
    }

    // An action its page hides leaves no empty slot: the others close up against the trailing edge.
    void appBarClosesUpAroundAHiddenAction()
    {
        DesignHost host(LarkTheme::of(Brightness::light), QSize(300, 200));
        auto *markAll = new LarkBarButton({.icon = "done_all"});
        auto *clear = new LarkBarButton({.icon = "cleaning_services"});
        auto *bar = host.add(new LarkAppBar({.actions = {markAll, clear}}));
        QCOMPARE(clear->geometry().right() + 1, bar->width() - 8);
        // The first action ends exactly where the second begins: neighbours have no gap, only the
        // outer edge has the margin.
        QCOMPARE(markAll->geometry().right() + 1, clear->x());
        // The button is hidden directly, with no setConfig, so the bar has to notice the change by
        // itself. The event loop then delivers the layout it asks for.
        clear->hide();
        QCoreApplication::processEvents();
        QCOMPARE(markAll->geometry().right() + 1, bar->width() - 8);
        clear->show();
        QCoreApplication::processEvents();
        QCOMPARE(markAll->geometry().right() + 1, clear->x());
    }

    void appBarGrowsByTheTopInset()
    {
        DesignHost host(std::nullopt, QSize(300, 200));
        // Attached before the bar is added, so the bar finds the inset of 20 when it is built into
        // the window: 44 + 20 gives the 64 below, and the title area starts under the inset.
        ScreenMetrics::attach(&host.window, ScreenMetrics{{300, 200}, {0, 20, 0, 0}, {0, 20, 0, 0}, {}});
        auto *bar = host.add(new LarkAppBar({.title = "Title"}));
        QCOMPARE(bar->sizeHint().height(), 64);
        QCOMPARE(bar->titleRect().top(), 20.0);
    }

    void groupedSectionDividers_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dividers");
        // Dividers stand between rows, not after each: n rows give n - 1, so a single row has
        // none.
        QTest::newRow("one row") << 1 << 0;
        QTest::newRow("three rows") << 3 << 2;
    }
    void groupedSectionDividers()
    {
        QFETCH(int, rows);
        QFETCH(int, dividers);
        DesignHost host(LarkTheme::of(Brightness::light));
        QList<QWidget *> list;
        for (int i = 0; i < rows; ++i)
            list << new LarkListTile({.title = QString("Row %1").arg(i), .subtitle = "Detail"});
        auto *group = host.add(new LarkGroupedSection({.rows = list}));
        QCOMPARE(group->dividerCount(), dividers);
        // The one-row case has no divider to sample, so the pixel checks are skipped there.
        if (dividers) {
            // Indented 16 at the start: the surface's fill there, the line after it.
            auto *divider = group->findChild<LarkGroupDivider *>();
            QVERIFY(divider);
            QCOMPARE(divider->height(), 1);
            // Both points are mapped into the surface and read from its picture: 40 lies past the
            // indent of 16, and 8 lies before it.
            QVERIFY(near(pixelAt(group->surface(), divider->mapTo(group->surface(), QPoint(40, 0))),
                         LarkColors::light().line));
            QVERIFY(near(pixelAt(group->surface(), divider->mapTo(group->surface(), QPoint(8, 0))),
                         LarkColors::light().fill));
        }
        // Subtitles take inkMuted at 13 points.
        auto *tile = qobject_cast<LarkListTile *>(list.first());
        QCOMPARE(tile->subtitle(), QStringLiteral("Detail"));
        QVERIFY(tile->height() >= 72);
    }

    void listTileTapsOnlyWithACallback()
    {
        DesignHost host;
        int taps = 0;
        auto *still = host.add(new LarkListTile({.title = "Version"}));
        auto *tappable = host.add(new LarkListTile({.title = "Open", .onTap = [&] { ++taps; }}));
        QTest::mouseClick(still, Qt::LeftButton);
        // Without onTap the tile takes no focus either, so Tab does not stop on a row that does
        // nothing.
        QCOMPARE(still->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(tappable, Qt::LeftButton);
        tappable->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tappable, Qt::Key_Return);
        // One tap from the mouse and one from Return; both ways reach the same callback.
        QCOMPARE(taps, 2);
        QCOMPARE(QAccessible::queryAccessibleInterface(tappable)->role(), QAccessible::Button);
    }

    // Heights are remembered per width: a new subtitle, line limit or font is measured afresh, and
    // the widths a layout alternates between keep their own answers.
    void listTileHeightFollowsItsSubtitleAndFont()
    {
        DesignHost host;
        const QString longText = QStringLiteral("A subtitle long enough to wrap onto several lines in a narrow row, "
                                                "and then some more words so that it wraps again");
        auto *tile = host.add(new LarkListTile({.title = "Row", .subtitle = longText}));
        const int narrow = tile->heightForWidth(200);
        const int wide = tile->heightForWidth(900);
        QVERIFY(narrow > wide);
        // The widths are asked in turn, 200, 900, 200. An answer kept without its width, or one
        // spilling over to the other width, would show up here.
        QCOMPARE(tile->heightForWidth(200), narrow);
        QCOMPARE(tile->heightForWidth(900), wide);
        QCOMPARE(tile->heightForWidth(200), narrow);

        tile->setSubtitleMaxLines(2);
        const int twoLines = tile->heightForWidth(200);
        QVERIFY(twoLines < narrow);
        // Zero lifts the limit, so the full height must come back exactly and not stay at the
        // two-line answer.
        tile->setSubtitleMaxLines(0);
        QCOMPARE(tile->heightForWidth(200), narrow);

        tile->setConfig({.title = "Row", .subtitle = "Short"});
        // A subtitle of one line brings the row down to 72, the least height a row with a subtitle
        // has in these tests.
        QCOMPARE(tile->heightForWidth(200), 72);

        tile->setConfig({.title = "Row", .subtitle = longText});
        QCOMPARE(tile->heightForWidth(200), narrow);
        // A larger font wraps into more lines: the subtitle's size follows the tile's font family
        // but not its size, so a wider family is what changes the measure here.
        QFont wider = tile->font();
        // Adds 3 pixels after each character and leaves the font size alone, so the same text
        // needs more lines at 200.
        wider.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        tile->setFont(wider);
        QVERIFY(tile->heightForWidth(200) > narrow);
    }

    void segmentedControlPillAndTaps()
    {
        DesignHost host(LarkTheme::of(Brightness::light));
        QList<int> calls;
        auto *seg = host.add(new LarkSegmentedControl(
            {.segments = {{"Preview", "visibility"}, {"Prompt", {}}, {"Source", {}}},
             .selectedIndex = 1,
             .onChanged = [&](int i) { calls << i; },
             .height = 44}));
        QCOMPARE(seg->height(), 44);
        // The pill leaves 6 of the 44 to the track. That is why row 1 below shows the track and
        // row 5 already shows the pill.
        QCOMPARE(seg->selectedPillRect().height(), 38);
        const QList<QWidget *> cells = seg->segmentViews();
        QCOMPARE(cells.size(), 3);
        // Cells share the width equally: the one with an icon is no wider than the one without.
        QCOMPARE(cells[0]->width(), cells[2]->width());
        // Gives the pill time to come to rest before colours are read at fixed points.
        QTest::qWait(250);
        // Track around the selected ink pill.
        QVERIFY(near(pixelAt(seg, QPoint(seg->width() / 2, 1)), LarkColors::light().track));
        QVERIFY(near(pixelAt(seg, QPoint(cells[1]->geometry().left() + 30, 5)), LarkColors::light().ink));

        QTest::mouseClick(cells[1], Qt::LeftButton);
        QTest::mouseClick(cells[2], Qt::LeftButton);
        // Tapping the segment already selected is reported too, so a page must accept a repeated
        // index.
        QCOMPARE(calls, (QList<int>{1, 2}));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(cells[1]);
        // The callback only records and never sets a new config, so index 1 stays selected even
        // after the tap on the third cell. The selection belongs to the config, not to the tap.
        QVERIFY(a->state().checked);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Prompt"));
    }

    void segmentedControlByKeyboard()
    {
        DesignHost host;
        auto *seg = new LarkSegmentedControl;
        QList<int> calls;
        // Declared before it is assigned because the lambda has to call itself through the
        // captured reference. It must outlive the control's use of the callback.
        std::function<void(int)> configure;
        configure = [&](int selected) {
            seg->setConfig({.segments = {{"A", {}}, {"B", {}}, {"C", {}}},
                            .selectedIndex = selected,
                            .onChanged = [&](int i) {
                                calls << i;
                                // Hands the choice back as a page would. Without it the control
                                // would stay at index 0 and the second Right would report 1 again
                                // instead of 2.
                                configure(i);
                            },
                            .height = 44});
        };
        configure(0);
        host.add(seg);
        seg->setFocus(Qt::TabFocusReason);
        QTest::keyClick(seg, Qt::Key_Left);  // already first: nothing
        QTest::keyClick(seg, Qt::Key_Right);
        QTest::keyClick(seg, Qt::Key_Right);
        QTest::keyClick(seg, Qt::Key_Space);  // the selected one again
        QTest::keyClick(seg, Qt::Key_Home);
        // Traced from 0: Left reports nothing, Right gives 1, Right gives 2, Space repeats 2 and
        // Home returns to 0.
        QCOMPARE(calls, (QList<int>{1, 2, 2, 0}));
        seg->setLayoutDirection(Qt::RightToLeft);
        // From index 0 with the layout mirrored, the next segment lies to the left, so Left now
        // moves forward to 1.
        QTest::keyClick(seg, Qt::Key_Left);
        QCOMPARE(calls.last(), 1);
    }

    void textFieldFilterErrorAndEnter()
    {
        DesignHost host(LarkTheme::of(Brightness::light));
        QStringList changes, submitted;
        auto *field = host.add(new LarkTextField({.hint = "Amount",
                                                  .onChanged = [&](const QString &t) { changes << t; },
                                                  .onSubmitted = [&](const QString &t) { submitted << t; },
                                                  .filter = [](QChar c) { return c.isDigit(); }}));
        QLineEdit *edit = field->lineEdit();
        QCOMPARE(edit->accessibleName(), QStringLiteral("Amount"));
        // The hint shows in inkSubtle while the field is empty.
        {
            const QImage shot = edit->grab().toImage();
            bool hint = false;
            // Glyph edges are blended with the background, so no fixed point is sure to hold the
            // pure colour. The scan looks for one pixel within 12 of it and stops at the first.
            for (int y = 0; y < shot.height() && !hint; ++y)
                for (int x = 0; x < shot.width() && !hint; ++x)
                    hint = near(shot.pixelColor(x, y), LarkColors::light().inkSubtle, 12);
            QVERIFY(hint);
        }
        edit->setFocus();
        // The letter and the dash are dropped as they are typed, while the digits around them stay
        // in order.
        QTest::keyClicks(edit, "1a2-3");
        QCOMPARE(field->text(), QStringLiteral("123"));
        QCOMPARE(changes.last(), QStringLiteral("123"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(submitted, QStringList{"123"});

        // Focused: an ink border of 2.
        QVERIFY(edit->hasFocus());
        // Row 1 is the second row of the border of 2, so a border only 1 wide would not reach it.
        QVERIFY(near(pixelAt(field, QPoint(field->width() / 2, 1)), LarkColors::light().ink, 40));

        const int before = field->height();
        // Starting from a copy keeps the hint, callbacks and filter; a fresh config holding only
        // the error would drop them.
        LarkTextFieldConfig config = field->config();
        config.errorText = "Too large";
        field->setConfig(config);
        QCOMPARE(field->field()->errorText(), QStringLiteral("Too large"));
        // The field grows to make room for the error line, possibly after a later layout pass, so
        // the check retries.
        QTRY_VERIFY(field->height() > before);
        // The error line is drawn in the danger token below the box.
        const QImage shot = field->grab().toImage();
        bool danger = false;
        // Starts below the box's own height, so a danger-coloured border cannot pass for the error
        // text.
        for (int y = field->field()->style().height; y < shot.height() && !danger; ++y)
            for (int x = 0; x < shot.width() && !danger; ++x)
                danger = near(shot.pixelColor(x, y), LarkColors::light().danger, 40);
        QVERIFY(danger);
        QCOMPARE(field->field()->style().error, LarkColors::light().danger);
        QCOMPARE(field->field()->style().radius, 18.0);
        QCOMPARE(field->field()->style().focusBorder, LarkColors::light().ink);
        QCOMPARE(field->field()->style().focusBorderWidth, 2.0);
    }

    void obscuredTextShowsBullets()
    {
        DesignHost host;
        auto *field = host.add(new LarkTextField({.hint = "Password", .obscure = true}));
        QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
        // Asked through the edit's own style with the edit as the widget, since that is the style
        // that decides the character drawn for it.
        QCOMPARE(field->lineEdit()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                       field->lineEdit()),
                 0x2022);
        // Tells input methods not to keep the typed text in lasting storage such as a word list.
        QVERIFY(field->lineEdit()->inputMethodHints() & Qt::ImhSensitiveData);
    }

    void searchFieldReportsEveryChange()
    {
        DesignHost host;
        QStringList seen;
        auto *search = host.add(new LarkSearchField({.hint = "Search components",
                                                     .onChanged = [&](const QString &t) { seen << t; }}));
        // Neither value was passed in: the search field fills in its own icon and leaves the text
        // readable.
        QCOMPARE(search->config().prefixIcon, QStringLiteral("search_rounded"));
        QVERIFY(!search->config().obscure);
        search->lineEdit()->setFocus();
        QTest::keyClicks(search->lineEdit(), "ab");
        // One call per key, each with the whole text so far rather than the letter just typed.
        QCOMPARE(seen, (QStringList{"a", "ab"}));
    }

    void switchReportsTheFlippedValue()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFF6B9BFF));
        QList<bool> calls;
        auto *sw = host.add(new LarkSwitch({.value = true, .onChanged = [&](bool v) { calls << v; }}));
        QTest::mouseClick(sw, Qt::LeftButton);
        sw->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sw, Qt::Key_Space);
        // The config's value stays true because the callback only records it, so both the click
        // and Space report false. A switch that flipped itself would report false and then true.
        QCOMPARE(calls, (QList<bool>{false, false}));
        QCOMPARE(sw->look().trackOn, colorOf(0xFF6B9BFF));
        QCOMPARE(sw->look().thumbOn, colorOf(0xFFFFFFFF));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(sw);
        QVERIFY(a->state().checkable && a->state().checked);
        // The accent track, read off the screen, right of the thumb's far edge.
        QVERIFY(near(pixelAt(sw, QPoint(sw->width() / 2 - 16, sw->height() / 2)), colorOf(0xFF6B9BFF)));
    }

    void scaffoldStacksBarOverBodyOverBackdrop()
    {
        DesignHost host(LarkTheme::of(Brightness::dark), QSize(360, 400));
        auto *body = new QWidget;
        auto *bar = new LarkAppBar({.title = "Page"});
        auto *page = host.add(new LarkScaffold({.body = body, .topBar = bar}));
        page->setMinimumHeight(300);
        QCoreApplication::processEvents();
        // The body takes the whole page, including the 44 under the bar, so its content can run
        // beneath the bar.
        QCOMPARE(body->geometry(), page->rect());
        QCOMPARE(bar->geometry(), QRect(0, 0, page->width(), 44));
        // childAt returns the topmost child, and (20, 20) lies in both the bar and the body, so
        // this settles which one is on top.
        QCOMPARE(page->childAt(QPoint(20, 20)), bar);
        // The status bar content contrasts with the theme: light on a dark page and, after the
        // theme is swapped on the same mounted page, dark on a light one.
        QCOMPARE(page->statusBarContent(), StatusBarContent::light);
        host.setTheme(LarkTheme::of(Brightness::light));
        QCOMPARE(page->statusBarContent(), StatusBarContent::dark);
    }

    void mountedSurfacesRepaintWithNewTokens()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A));
        auto *card = host.add(new LarkCard({.child = new QWidget, .insets = QMargins(10, 10, 10, 10)}));
        card->setFixedHeight(80);
        auto *group = host.add(new LarkGroupedSection({.rows = {new LarkListTile({.title = "Row"})}}));
        QCoreApplication::processEvents();
        // The point lies inside the insets of 10, over the child. A plain QWidget paints nothing
        // of its own, so the card's fill shows through.
        QVERIFY(near(pixelAt(card, QPoint(40, 40)), LarkColors::light().fill));
        QVERIFY(near(pixelAt(group->surface(), QPoint(40, 3)), LarkColors::light().fill));
        host.setTheme(adaptiveTheme(Brightness::dark, 0xFFE8623A));
        // Read straight after the theme change with no wait, so the card must take its new colour
        // at once.
        QVERIFY(near(pixelAt(card, QPoint(40, 40)), LarkColors::dark().fill));
        // The group's surface blends over 200 ms.
        QTRY_VERIFY(near(pixelAt(group->surface(), QPoint(40, 3)), LarkColors::dark().fill));
    }
};

LARK_TEST_MAIN(TstPageSurfaces)
#include "tst_page_surfaces.moc"
