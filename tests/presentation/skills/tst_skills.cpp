// The AI skills: the list and its search rule, the commands, the skills page's grouping, the detail
// page, and what copying shows.
#include "support/test_main.h"
#include "core/design/horizontal_strip.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "presentation/catalog/view_window.h"
#include "presentation/skills/command_block.h"
#include "presentation/skills/copy_text.h"
#include "presentation/skills/skill_card.h"
#include "presentation/skills/skill_carousel.h"
#include "presentation/skills/skill_detail_screen.h"
#include "presentation/skills/skill_item.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/skills/skill_page.h"
#include "presentation/skills/skill_tile.h"
#include "presentation/skills/skills_screen.h"

#include <QtTest>
#include <cmath>

namespace {

// Runs the search rule over the whole list and keeps the list's order, so a result can be compared
// with an exact list of ids. A query that fits nothing gives an empty list.
QStringList matching(const QString &query)
{
    QStringList ids;
    for (const SkillItem &skill : SkillItem::all())
        if (skill.matches(query))
            ids << skill.id;
    return ids;
}

// Returns a reference to the entry itself, not a copy, which relies on the list being built once
// and kept. An unknown id ends the whole run in qFatal, which does not return, so no value is
// needed after the loop.
const SkillItem &skill(const QString &id)
{
    for (const SkillItem &s : SkillItem::all())
        if (s.id == id)
            return s;
    qFatal("no skill %s", qPrintable(id));
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// A page holding the carousel, as the home tab holds it.
QWidget *carouselPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new SkillCarousel(page));
    // The stretch takes up the spare height, so the carousel stays at the top at its own height
    // instead of being pulled down the page.
    column->addStretch(1);
    return page;
}

}  // namespace

// The list, search and command tests read SkillItem and SkillCommands directly. The others put a
// view in a ViewWindow of a chosen size, act on it as a user would, and read the result from the
// widgets, the clipboard, the toast or the navigator.
class TestSkills : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and before each data row, so text copied by an
    // earlier test cannot satisfy a later clipboard check.
    void init() { QGuiApplication::clipboard()->clear(); }

    // The order matters as well as the content: other tests take the first entry, store-release,
    // to be the first card of the carousel, and search results come back in this order.
    void theElevenInOrder()
    {
        QStringList ids;
        for (const SkillItem &s : SkillItem::all())
            ids << s.id;
        QCOMPARE(ids, (QStringList{"store-release", "appdist", "ai-studio-mobile", "add-feat", "add-srs",
                                   "qt-driver-screenshot-test", "qt-integration-test", "qt-unit-test-coverage",
                                   "marketing-app-banner", "universal-download-link",
                                   "privacy-safe-device-referral-attributes"}));
        // Built once: a later reader gets the very entries an earlier one saw.
        const SkillItem *entries = SkillItem::all().constData();
        // Comparing addresses instead of contents is what proves there was no rebuild. constData()
        // does not detach the list, so the reading itself cannot cause a copy.
        QCOMPARE(SkillItem::all().constData(), entries);
        QCOMPARE(skill("qt-driver-screenshot-test").summary,
                 QStringLiteral("ctest-driven tests that save PNGs + an HTML report."));
        QCOMPARE(skill("marketing-app-banner").summary,
                 QStringLiteral("\"Get the app\" bar that links to the right store."));
        QVERIFY(skill("store-release").examplePrompt.contains(QStringLiteral("prepare my Qt app")));
        QVERIFY(skill("qt-unit-test-coverage").details.contains(QStringLiteral("with ctest -T Coverage, lcov")));
    }

    void searchRule_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // The full set is read from the list instead of typed out, so adding a skill does not mean
        // editing the rows that expect everything.
        QStringList all;
        for (const SkillItem &s : SkillItem::all())
            all << s.id;
        QTest::newRow("skill") << "skill" << all;
        // The match may begin in the middle of a word: "kill" gives the same result as "skill" and
        // "sk".
        QTest::newRow("kill") << "kill" << all;
        QTest::newRow("sk") << "sk" << all;
        // A query of spaces alone counts as no filter, not as text to look for.
        QTest::newRow("blank") << "   " << all;
        QTest::newRow("fastlane, in details") << "fastlane" << QStringList{"store-release"};
        QTest::newRow("report, not summaries")
            << "report" << QStringList{"qt-driver-screenshot-test", "qt-unit-test-coverage"};
        // The query has outer spaces and a capital on purpose. Three of the results belong to the
        // test category; appdist is a Lark skill, so it has to be found through its own text.
        QTest::newRow("testing, the category and details")
            << " Testing " << QStringList{"appdist", "qt-driver-screenshot-test", "qt-integration-test",
                                           "qt-unit-test-coverage"};
        // The example prompts are left out of the search, so words that occur there must give an
        // empty result.
        QTest::newRow("prompts are not searched") << "landing site" << QStringList{};
        QTest::newRow("ids are") << "add-srs" << QStringList{"add-srs"};
    }
    // Comparing lists checks the order of the ids too, not just which ones were found.
    void searchRule()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QCOMPARE(matching(query), ids);
    }

    // The install command for one skill names it by id, while copyAll passes '*' in quotes so that
    // a shell hands it on instead of expanding it to file names. The plugin install is two
    // commands joined by a line break, and both are copied together.
    void commandsAndLinks()
    {
        QCOMPARE(skill("appdist").installCommand(),
                 QStringLiteral("npx skills add larkspan/skills --skill appdist -a claude-code --copy"));
        QCOMPARE(skill("appdist").url(), QStringLiteral("https://github.com/larkspan/skills/tree/develop/skills/appdist"));
        QCOMPARE(SkillCommands::pluginInstall(),
                 QStringLiteral("/plugin marketplace add larkspan/skills\n/plugin install larkspan-skills@larkspan"));
        QCOMPARE(SkillCommands::copyAll(), QStringLiteral("npx skills add larkspan/skills --skill '*' -a claude-code --copy"));
    }

    void screenGroupsByCategory()
    {
        ViewWindow w(QSize(1280, 820), {}, [] { return new SkillsScreen; });
        auto *page = qobject_cast<SkillsScreen *>(w.view);
        QVERIFY(page);
        QCOMPARE(page->appBar()->config().title, QStringLiteral("AI Skills"));
        // Each entry pairs a category with the tiles shown under it, in page order, and the checks
        // below index into it: 1 is the test group and 2 is the docs group.
        const auto sections = page->sections();
        QList<SkillCategory> order;
        QList<int> sizes;
        for (const auto &[category, tiles] : sections) {
            order << category;
            sizes << int(tiles.size());
        }
        // The test skills come before the docs skills here.
        QCOMPARE(order, (QList<SkillCategory>{SkillCategory::lark, SkillCategory::test, SkillCategory::docs,
                                              SkillCategory::growth}));
        // The sizes add up to 3 + 3 + 2 + 3 = 11, the length of the whole list, so a skill that
        // fell out of the grouping would show up here.
        QCOMPARE(sizes, (QList<int>{3, 3, 2, 3}));
        // In the list add-feat comes before the test skills, yet its group is third on the page.
        // The page therefore has a category order of its own and does not follow the first
        // appearance in the list.
        QCOMPARE(sections[2].second.first()->skill().id, QStringLiteral("add-feat"));
        QStringList headers;
        for (SectionHeader *header : page->findChildren<SectionHeader *>())
            headers << header->config().title;
        QCOMPARE(headers, (QStringList{"Lark", "Testing", "Docs", "Growth"}));

        // The install-all block copies its two lines and says "Copied".
        CommandBlock *all = page->commandBlocks().first();
        QCOMPARE(all->label()->text(), QStringLiteral("Install all (Claude Code plugin)"));
        QCOMPARE(all->copyButton()->config().tooltip, QStringLiteral("Copy"));
        click(all->copyButton());
        QCOMPARE(clipboard(), SkillCommands::pluginInstall());
        QCOMPARE(w.toast(), QStringLiteral("Copied"));

        // A tile opens the skill's page.
        SkillTile *tile = sections[1].second.first();
        // Focus and the Space key are used instead of a click, which checks that a tile can be
        // opened from the keyboard.
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
        // The new page arrives through the navigator, so the test waits for it to be on top before
        // reading its skill.
        SkillDetailScreen *detail = w.waitForTop<SkillDetailScreen>();
        QVERIFY(detail);
        QCOMPARE(detail->skill().id, QStringLiteral("qt-driver-screenshot-test"));
    }

    void detailPage()
    {
        ViewWindow w(QSize(1280, 820), {}, [] { return new SkillDetailScreen(skill("appdist")); });
        auto *page = qobject_cast<SkillDetailScreen *>(w.view);
        QCOMPARE(page->appBar()->config().title, QStringLiteral("App Distribution"));
        // The overline is the category's name set into a phrase and upper-cased, so the expected
        // text is in capitals.
        QCOMPARE(page->overline()->text(), QStringLiteral("LARK SKILL"));
        QCOMPARE(page->installBlock()->text()->text(), skill("appdist").installCommand());
        // The two blocks differ in type: the command is set in a fixed-width face, the prompt,
        // which is prose, is not.
        QVERIFY(page->installBlock()->config().monospace);
        QVERIFY(!page->promptBlock()->config().monospace);

        click(page->promptBlock()->copyButton());
        QCOMPARE(clipboard(), skill("appdist").examplePrompt);
        QCOMPARE(w.toast(), QStringLiteral("Prompt copied — paste it into Claude Code"));
        // This is the second copy in the same window, so it must replace both the clipboard text
        // and the toast left by the prompt's copy. The two blocks use different toast messages,
        // which tells the copies apart.
        click(page->installBlock()->copyButton());
        QCOMPARE(clipboard(), skill("appdist").installCommand());
        QCOMPARE(w.toast(), QStringLiteral("Copied"));

        click(page->gitHubButton()->button());
        // Comparing the whole list of opened links, not just its first entry, means that an extra
        // or different link fails as well.
        QTRY_COMPARE(w.opened, QStringList{skill("appdist").url()});
    }

    // The skills page scrolls to its last block and no further.
    void pagesEndWithTheirContent_data()
    {
        QTest::addColumn<QString>("id");
        // The empty id stands for the skills page itself; the test body takes any other value as
        // the id of a skill whose detail page is to be built.
        QTest::newRow("skills page") << QString();
        QTest::newRow("appdist") << QStringLiteral("appdist");
        QTest::newRow("store-release") << QStringLiteral("store-release");
        QTest::newRow("qt-unit-test-coverage") << QStringLiteral("qt-unit-test-coverage");
    }
    void pagesEndWithTheirContent()
    {
        QFETCH(QString, id);
        // Every row runs at four window sizes, since text wraps differently at each width and
        // changes the height the content needs.
        for (const QSize size : {QSize(1280, 820), QSize(1440, 900), QSize(600, 800), QSize(420, 760)}) {
            // The return type is spelled out because the two branches return pointers to different
            // classes, from which a lambda cannot deduce one type.
            ViewWindow w(size, {}, [id]() -> QWidget * {
                if (id.isEmpty())
                    return new SkillsScreen;
                return new SkillDetailScreen(skill(id));
            });
            auto *page = qobject_cast<SkillPage *>(w.view);
            QVERIFY(page);
            QWidget *content = page->scrollView()->content();
            QCoreApplication::processEvents();
            // Finds the lowest edge of any visible descendant, in the content's coordinates.
            // Mapping the point at y = height() gives the row just below the widget, so the result
            // compares directly with a height. Hidden widgets are skipped because they take no
            // room on the page.
            const auto lastBottom = [content] {
                int bottom = 0;
                for (QWidget *child : content->findChildren<QWidget *>())
                    if (child->isVisible())
                        bottom = std::max(bottom, child->mapTo(content, QPoint(0, child->height())).y());
                return bottom;
            };
            const int pad = int(std::ceil(page->scrollView()->padding().bottom()));
            // The content may fill the viewport or reach the last block plus the bottom padding,
            // whichever is greater, with one pixel for rounding. For example, with a viewport of
            // 700, a last block ending at 900 and a padding of 24, the limit is 925; if the block
            // ended at 300, the limit would be 700. Both sides are measured again on each retry
            // while the layout settles.
            QTRY_VERIFY2(content->height() <= std::max(page->scrollView()->viewport()->height(), lastBottom() + pad + 1),
                         qPrintable(QStringLiteral("%3 wide: content %1, last block ends at %2, minimum %4")
                                    .arg(content->height()).arg(lastBottom()).arg(size.width())
                                    .arg(content->minimumSizeHint().height())));
        }
    }

    void detailFollowsTheLanguage()
    {
        ViewWindow w(QSize(1280, 820), {UiStyle::classic, Brightness::light, QStringLiteral("fr")},
                     [] { return new SkillDetailScreen(skill("add-feat")); });
        auto *page = qobject_cast<SkillDetailScreen *>(w.view);
        const AppLocalizations &fr = l10n(page);
        QCOMPARE(fr.localeName(), QStringLiteral("fr"));
        // The expected text is built from the French strings themselves, so rewording a
        // translation does not break the test. The next check makes sure that the result is not
        // simply the English overline.
        QCOMPARE(page->overline()->text(), fr.skillsDetailOverline(fr.skillsCategoryDocs()).toUpper());
        QVERIFY(page->overline()->text() != QStringLiteral("DOCS SKILL"));
        QCOMPARE(page->promptBlock()->copyButton()->config().tooltip, fr.copy());
    }

    void chipCopiesWithoutOpening()
    {
        ViewWindow w(QSize(1280, 820), {}, carouselPage);
        auto *carousel = w.view->findChild<SkillCarousel *>();
        QVERIFY(carousel);
        QCOMPARE(carousel->header()->config().title, QStringLiteral("AI skills for Claude Code · 11"));
        const QList<SkillCard *> cards = carousel->cards();
        QCOMPARE(cards.size(), 11);
        QCOMPARE(cards.first()->width(), 236);
        // QRect::right() is the last column inside the card, so one more has to be taken off to
        // get the gap. A card at 0 that is 236 wide has its right at 235; with the next one at
        // 248, the gap is 248 - 235 - 1 = 12.
        QCOMPARE(cards[1]->x() - cards[0]->geometry().right() - 1, 12);

        click(cards.first()->promptChip());
        QCOMPARE(clipboard(), SkillItem::all().first().examplePrompt);
        QCOMPARE(w.toast(), QStringLiteral("Prompt copied — paste it into Claude Code"));
        // A page opened by mistake might come a moment later, so the test waits briefly before
        // checking that the navigator still holds one page.
        QTest::qWait(50);
        QCOMPARE(w.nav->depth(), 1);

        // Anywhere else on the card opens the skill's page.
        QTest::mouseClick(cards.first(), Qt::LeftButton, {}, QPoint(20, 60));
        SkillDetailScreen *detail = w.waitForTop<SkillDetailScreen>();
        QVERIFY(detail);
        QCOMPARE(detail->skill().id, QStringLiteral("store-release"));
    }

    void carouselScrollsSideways()
    {
        ViewWindow w(QSize(600, 700), {}, carouselPage);
        HorizontalStrip *strip = w.view->findChild<SkillCarousel *>()->strip();
        // Eleven cards of 236 with ten gaps of 12 need 2716 pixels, far more than a window of 600
        // offers, so there must be something to scroll.
        QVERIFY(strip->maxOffset() > 0);
        // A vertical wheel is the page's; a sideways one moves the row.
        QWheelEvent down(QPointF(50, 50), strip->band()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(strip->band(), &down);
        QCOMPARE(strip->offset(), 0.0);
        // The event carries a pixel delta of -60 and an angle delta of -120. The offset of 60
        // expected below shows that the pixel delta is the one used, with its sign turned round.
        QWheelEvent side(QPointF(50, 50), strip->band()->mapToGlobal(QPointF(50, 50)), QPoint(-60, 0), QPoint(-120, 0),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(strip->band(), &side);
        QCOMPARE(strip->offset(), 60.0);

        // A drag over a card scrolls and opens nothing.
        SkillCard *card = w.view->findChild<SkillCarousel *>()->cards().at(1);
        const QPoint start = card->rect().center();
        QTest::mousePress(card, Qt::LeftButton, {}, start);
        // A move event has no button of its own, so the first button argument is empty and the
        // second says that the left one is still held; that is what makes this a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(100, 0)), card->mapToGlobal(QPointF(start - QPoint(100, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &move);
        // From the centre of a card 236 wide, 100 to the left is still inside the card. Only
        // having recognised the drag keeps this release from counting as a click.
        QTest::mouseRelease(card, Qt::LeftButton, {}, start - QPoint(100, 0));
        // The drag adds to the wheel's offset: 60 + 100 = 160.
        QCOMPARE(strip->offset(), 160.0);
        QTest::qWait(50);
        QCOMPARE(w.nav->depth(), 1);

        // A card that takes keyboard focus comes into view.
        SkillCard *last = w.view->findChild<SkillCarousel *>()->cards().last();
        last->setFocus(Qt::TabFocusReason);
        // For the last card, coming into view means scrolling as far as the strip goes; the next
        // check confirms that its right edge lies inside the window.
        QCOMPARE(strip->offset(), strip->maxOffset());
        QVERIFY(last->mapTo(w.window.get(), QPoint(last->width(), 0)).x() <= w.window->width());
    }

    void noToastOnceTheViewIsGone()
    {
        ViewWindow w(QSize(800, 600), {}, [] { return new QWidget; });
        auto *hidden = new QWidget(w.view);
        hidden->hide();
        // The text reaches the clipboard in all three calls, with a hidden view, with none and
        // with a visible one. Only the message depends on there being a view on screen.
        copy(hidden, QStringLiteral("text"), QStringLiteral("Copied it"));
        QCOMPARE(clipboard(), QStringLiteral("text"));
        QCOMPARE(w.toast(), QString());
        copy(nullptr, QStringLiteral("more"), QStringLiteral("Copied it"));
        QCOMPARE(clipboard(), QStringLiteral("more"));
        QCOMPARE(w.toast(), QString());
        // Shows that this window can display a toast at all, so the two empty results above come
        // from the view and not from the set-up.
        copy(w.view, QStringLiteral("shown"), QStringLiteral("Copied it"));
        QCOMPARE(w.toast(), QStringLiteral("Copied it"));
    }
};

LARK_TEST_MAIN(TestSkills)
#include "tst_skills.moc"
