// The catalog detail page as the user meets it: tabs, tags, the demo, the prompt, the source with its
// link, copy and share with their toasts, the device preview in both layouts and the shell's routing.
#include "support/test_main.h"
#include "support/animation_clock.h"
#include "core/asset_bundle.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_toast.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "l10n/lookup_app_localizations.h"
#include "plugins/plugin_channels.h"
#include "presentation/catalog/catalog_detail_screen.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/shell/shell_window.h"
#include "support/await_sync.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Looks through the recipes first, then the components, and returns a reference into the catalog.
// Asking twice for an id gives the same object, which lets a test compare addresses. An unknown id
// ends the run, as qFatal doesn't return.
const CatalogItem &entry(const QString &id)
{
    for (const QList<CatalogItem> *list : {&RecipeCatalog::items(), &FernkitCatalog::items()})
        for (const CatalogItem &item : *list)
            if (item.id == id)
                return item;
    qFatal("no catalog entry %s", qPrintable(id));
}

// What the share sheet and the URL opener were handed.
struct Platform {
    // The view is created before the constructor's body runs, because the handlers are registered
    // on its messenger. They capture this, so a Platform has to stay at one address while its view
    // lives.
    std::unique_ptr<engine::ViewController> view = std::make_unique<engine::ViewController>();
    QList<QVariantMap> shared;
    QStringList opened;

    Platform()
    {
        installSheet();
        // The channel object is gone when the constructor ends, but its handler stays with the
        // messenger under the channel's name. That is why another channel object of the same name
        // can later replace or clear it.
        const engine::MethodChannel opener(view->messenger(), plugins::channels::urlOpener);
        opener.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            opened << call.arguments.toMap().value(QStringLiteral("url")).toString();
            // Tells the caller that the address was opened, though it was only noted down.
            return engine::MethodResult::success(true);
        });
    }

    // Like this desktop's sheet: the text goes to the clipboard.
    void installSheet()
    {
        const engine::MethodChannel sheet(view->messenger(), plugins::channels::shareSheet);
        sheet.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            // The whole argument map is kept, so a test can check the subject as well as the text.
            shared << call.arguments.toMap();
            QGuiApplication::clipboard()->setText(call.arguments.toMap().value(QStringLiteral("text")).toString());
            // This answer is what makes the page confirm the share with its "Copied" toast.
            return engine::MethodResult::success(QStringLiteral("copied"));
        });
    }
};

// A window of a given size with a theme, a language, a toast host and a root navigator whose first
// page opens the detail.
struct Window {
    // Members go in reverse order, so the opening task is destroyed before the window. The
    // navigator and the home page are plain pointers, because the window's widget tree owns them.
    QWidget window;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;
    std::unique_ptr<QCoro::Task<void>> opening;

    // The default size is wide enough for the sidebar layout; tests of the compact one pass a
    // width of 400.
    explicit Window(QSize size = QSize(1280, 820), const QString &language = QStringLiteral("en"),
                    Brightness brightness = Brightness::light)
    {
        window.resize(size);
        // Metrics, theme and language are attached before the navigator exists, so that pages find
        // them as soon as they are built. The metrics repeat the window's size, as the layout
        // choice must agree with what is shown.
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(&window, LarkTheme::of(brightness));
        L10nContext::attach(&window, Locale(language));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        OverlayHost::install(&window);
        // The first route's builder also stores the page in home, which open() later needs as its
        // starting point. The page stays at the bottom of the stack, so its result isn't awaited.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        window.show();
        // Handles the events caused by show(), so the window has its first layout before a test
        // opens anything.
        QCoreApplication::processEvents();
    }

    // A destructor's body runs before its members go, so work still queued is handled while the
    // window and its navigator exist.
    ~Window() { QCoreApplication::processEvents(); }

    // Null when the stack is empty or when the page on top is of another kind, such as a device
    // preview.
    CatalogDetailScreen *top() const
    {
        Route *route = nav->currentRoute();
        return route ? qobject_cast<CatalogDetailScreen *>(route->content()) : nullptr;
    }

    // Opens an item as the app does and waits until its page is visible on top of the home page,
    // at depth 2. Returns null if that takes too long, so callers check the result before they use
    // it.
    CatalogDetailScreen *open(const CatalogItem &item)
    {
        // The task ends only when the page has closed, so it is kept in a member instead of being
        // awaited here. Opening another page replaces it.
        opening = std::make_unique<QCoro::Task<void>>(CatalogDetailScreen::open(home, item));
        if (!QTest::qWaitFor([this] { return nav->depth() == 2 && top() && top()->isVisible(); }))
            return nullptr;
        return top();
    }

    // Empty when no snack is shown or when it isn't a toast view: the cast turns both cases into
    // null.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&window)->currentSnack());
        return view ? view->message() : QString();
    }
};

void detailClick(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList segmentLabels(CatalogDetailScreen *page)
{
    QStringList labels;
    for (const LarkSegment &segment : page->segments()->config().segments)
        labels << segment.label;
    return labels;
}

// Gives the text as the tags paint it, in capitals. The wording before that step comes from
// tagTexts.
QStringList shownTags(CatalogDetailScreen *page)
{
    QStringList tags;
    for (CatalogDetailScreen::Tag *tag : page->tagViews())
        tags << tag->shownText();
    return tags;
}

// The shown widgets of a type, wherever they are (the device preview shows its content in a scene).
template <typename T>
QList<T *> shown()
{
    // allWidgets() covers every window and also widgets embedded in a graphics scene, which a
    // search down from the test's window could miss. isVisible() leaves out those with a hidden
    // ancestor.
    QList<T *> found;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            found << t;
    return found;
}

// The values are streamed in the order in which tags_data declares its columns. The two have to
// change together, as Qt Test matches them by position and type.
void tagRow(const char *name, CatalogSection section, const QString &group, const QStringList &tags,
            const QString &language, const QStringList &expected)
{
    QTest::newRow(name) << section << group << tags << language << expected;
}

}  // namespace

// One Platform serves the whole run, while each test gets a new window. What the platform recorded
// is therefore emptied before each test.
class TestCatalogDetailScreen : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, unlike init(), so the channels are answered by the time a
    // page opens a link or shares.
    void initTestCase() { m_platform = std::make_unique<Platform>(); }
    void cleanupTestCase() { m_platform.reset(); }
    void init()
    {
        // Tests count the shares and links from zero, so those of earlier tests have to go.
        m_platform->shared.clear();
        m_platform->opened.clear();
        QGuiApplication::clipboard()->clear();
    }

    void segmentsFollowTheSource_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("labels");
        // Only the component comes with a source, so it alone has a third segment.
        QTest::newRow("growth recipe") << QStringLiteral("ai-chat") << QStringList{"Preview", "AI Prompt"};
        QTest::newRow("screen recipe") << QStringLiteral("plan-donut") << QStringList{"Preview", "AI Prompt"};
        QTest::newRow("fitness entry") << QStringLiteral("fitness-goal") << QStringList{"Preview", "AI Prompt"};
        QTest::newRow("component") << QStringLiteral("star-rating") << QStringList{"Preview", "AI Prompt", "Source"};
    }

    void segmentsFollowTheSource()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, labels);
        Window w;
        CatalogDetailScreen *page = w.open(entry(id));
        QVERIFY(page);
        // The addresses are compared and not the contents: an entry from the catalog is used where
        // it stands and not copied.
        QCOMPARE(&page->item(), &entry(id));
        QCOMPARE(segmentLabels(page), labels);
        QCOMPARE(page->segments()->segmentViews().size(), labels.size());
        QCOMPARE(page->segments()->height(), 44);
        QCOMPARE(page->tabIndex(), 0);
        QCOMPARE(page->appBar()->config().title, entry(id).title);
        // The two actions are the preview and the share icon, which do the same as the buttons
        // further down.
        QCOMPARE(page->appBar()->config().actions.size(), 2);
        QVERIFY(page->demo() && page->demo()->isVisible());
    }

    void tags_data()
    {
        QTest::addColumn<CatalogSection>("section");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // The group leads the list. "display" and "DISPLAY" repeat it in another case and are
        // dropped, which leaves ring, chart and counter to fill the four places.
        tagRow("group repeated in another case", CatalogSection::component, "Display",
               {"display", "ring", "DISPLAY", "chart", "counter"}, "en", {"Display", "ring", "chart", "counter"});
        // Without a group the section's label takes the first place, and a tag equal to it is
        // dropped in the same way.
        tagRow("section label repeated", CatalogSection::chart, {}, {"Charts", "bar", "line"}, "en",
               {"Charts", "bar", "line"});
        // Only a full match counts as a repeat: "chart" lacks the final s of "Charts" and stays.
        tagRow("a tag near the label stays", CatalogSection::chart, {}, {"chart", "bar"}, "en",
               {"Charts", "chart", "bar"});
        // The label counts as one of the four, so the first three tags follow and "d" and "e" are
        // cut.
        tagRow("at most four", CatalogSection::ai, {}, {"a", "b", "c", "d", "e"}, "en", {"AI", "a", "b", "c"});
        // The French label is looked up rather than written out, so a new translation doesn't
        // break the test. The check below makes sure that it differs from the English one, or the
        // next row would show nothing.
        const QString screens = catalogSectionLocalized(CatalogSection::screen,
                                                        lookupAppLocalizations(Locale(QStringLiteral("fr"))));
        QVERIFY(screens != QLatin1String("Screens"));
        // The tag "SCREENS" is hidden although the page shows the French label, so repeats are
        // also compared with the English one. With "extra" cut, four remain.
        tagRow("localized section, English label hidden", CatalogSection::screen, {},
               {"SCREENS", "quiz", "flow", "more", "extra"}, "fr", {screens, "quiz", "flow", "more"});
        // When a group is shown, the section label isn't, so "screens" repeats nothing and stays.
        tagRow("a group is not translated", CatalogSection::screen, "Fitness onboarding", {"fitness", "screens"},
               "fr", {"Fitness onboarding", "fitness", "screens"});
    }

    void tags()
    {
        QFETCH(CatalogSection, section);
        QFETCH(QString, group);
        QFETCH(QStringList, tags);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        CatalogItem item{.id = QStringLiteral("probe"), .title = QStringLiteral("Probe"), .summary = QStringLiteral("s"),
                         .section = section, .tags = tags, .builder = [](QWidget *) { return new QWidget; }};
        // A row without a group leaves the item's own default in place instead of setting an empty
        // text.
        if (!group.isEmpty())
            item.group = group;
        Window w(QSize(1280, 820), language);
        CatalogDetailScreen *page = w.open(item);
        QVERIFY(page);
        // The expected wording is in its original case. The page shows it in capitals, while
        // tagTexts returns it unchanged.
        QStringList upper;
        for (const QString &tag : expected)
            upper << tag.toUpper();
        QCOMPARE(shownTags(page), upper);
        QCOMPARE(CatalogDetailScreen::tagTexts(item, l10n(page)), expected);
        // The opener took a copy of an item that is not a catalog entry.
        QVERIFY(&page->item() != &item);
    }

    void tagsPaintInkOnFill()
    {
        Window w(QSize(1280, 820), QStringLiteral("en"), Brightness::dark);
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("revenue-bar-chart")));
        QVERIFY(page);
        QCOMPARE(shownTags(page), (QStringList{"CHARTS", "CHART", "BAR", "REVENUE"}));
        CatalogDetailScreen::Tag *tag = page->tagViews().first();
        const QImage image = tag->grab().toImage();
        // One pixel below the top edge, at half the width, lies above the letters, so the sample
        // is the tag's fill. rgb() leaves alpha out of the comparison.
        const QColor corner = image.pixelColor(image.width() / 2, 1);
        QCOMPARE(corner.rgb(), LarkColors::dark().fill.rgb());
        QCOMPARE(tag->textFont().pixelSize(), 10);
        QCOMPARE(tag->textFont().styleHint(), QFont::Monospace);
    }

    void choosingSegmentsSwitchesTabsAndRebuildsTheDemo()
    {
        Window w;
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("ai-chat")));
        QVERIFY(page);
        // A QPointer turns null when its widget is deleted, so the later check can tell a
        // destroyed demo from one that was only hidden.
        QPointer<QWidget> first = page->demo();
        QVERIFY(first);
        QVERIFY(first->height() > 0);
        QVERIFY(page->demo()->parentWidget()->height() >= CatalogDetailScreen::kDemoMinHeight);
        detailClick(page->segments()->segmentViews().at(1));
        QTRY_COMPARE(page->tabIndex(), 1);
        // The page gives up the demo at once, but the widget may be deleted a little later. That
        // is why the check on the old pointer has to wait.
        QVERIFY(!page->demo());
        QVERIFY(page->promptView());
        QCOMPARE(page->promptView()->text()->text(), entry(QStringLiteral("ai-chat")).prompt);
        QTRY_VERIFY(!first);
        detailClick(page->segments()->segmentViews().at(0));
        QTRY_COMPARE(page->tabIndex(), 0);
        QVERIFY(page->demo());
        QVERIFY(!page->promptView());
        QCOMPARE(page->segments()->config().selectedIndex, 0);
    }

    // Charts, cards and forms take the preview card's width, as in the device preview; the box stays
    // at least 260 high with the demo centred down it.
    void previewDemoTakesTheCardsWidth_data()
    {
        QTest::addColumn<QString>("id");
        for (const char *id : {"revenue-bar-chart", "mrr-line-chart", "activity-heatmap", "plan-donut",
                               "theme-switcher", "email-auth", "ai-writer"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    void previewDemoTakesTheCardsWidth()
    {
        QFETCH(QString, id);
        Window w;
        CatalogDetailScreen *page = w.open(entry(id));
        QVERIFY(page);
        QWidget *demo = page->demo();
        QVERIFY(demo);
        QWidget *box = demo->parentWidget();
        QCOMPARE(box->objectName(), QStringLiteral("demoBox"));
        // The box gets its width from a later layout pass. Waiting for more than 500 also keeps
        // the next comparison from passing while both are still small.
        QTRY_VERIFY(box->width() > 500);
        QTRY_COMPARE(demo->width(), box->width());
        QVERIFY(box->height() >= CatalogDetailScreen::kDemoMinHeight);
        // A demo lower than its box is centred in it: 200 high in a box of 260 puts it at y = 30.
        // The 1 allows for halving an odd remainder.
        if (demo->height() < box->height())
            QVERIFY(std::abs(demo->y() - (box->height() - demo->height()) / 2) <= 1);
    }

    // The tabs differ in length (a short demo, a long source): the page stays where it is across them.
    void switchingTabsKeepsThePageInPlace()
    {
        Window w(QSize(1280, 900));
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("circle-button")));
        QVERIFY(page);
        // Without a source path there would be no third segment to click in the loop below.
        QVERIFY(page->item().sourcePath);
        // The preview has to fit without scrolling. Otherwise the scroll range would be there from
        // the start and its arrival couldn't be seen to move the page.
        QCOMPARE(page->scrollView()->verticalScrollBar()->maximum(), 0);
        QWidget *segments = page->segments();
        const QPoint before = segments->mapTo(&w.window, QPoint(0, 0));
        const int width = segments->width();
        bool scrolls = false;
        // Ends on the preview again, so the change is tested from a short tab to a long one and
        // back.
        for (int tab : {int(CatalogDetailScreen::sourceTab), int(CatalogDetailScreen::promptTab), int(CatalogDetailScreen::previewTab)}) {
            detailClick(page->segments()->segmentViews().at(tab));
            QTRY_COMPARE(page->tabIndex(), tab);
            // The scroll range follows the new tab's height after the switch, so the layout gets a
            // moment before positions are read.
            QTest::qWait(50);
            scrolls = scrolls || page->scrollView()->verticalScrollBar()->maximum() > 0;
            QCOMPARE(segments->mapTo(&w.window, QPoint(0, 0)).x(), before.x());
            QCOMPARE(segments->width(), width);
        }
        // At least one tab must have been long enough to scroll, or the equal positions above
        // would prove nothing.
        QVERIFY(scrolls);
    }

    void promptIsSelectableMonospace()
    {
        Window w;
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("typewriter")));
        QVERIFY(page);
        page->selectTab(CatalogDetailScreen::promptTab);
        LarkSelectableText *text = page->promptView()->text();
        QVERIFY(text->isVisible());
        QVERIFY(text->config().monospace);
        QCOMPARE(text->textFont().pixelSize(), 13);
        QVERIFY(text->editor()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(text->editor()->isReadOnly());
        // The view is at least as high as its text needs at this width, so no line is cut off and
        // the page does the scrolling.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
    }

    // A long prompt makes the page as tall as its content and no taller: scrolled to the end, the
    // action row sits at the bottom above the page's padding.
    void promptPageEndsWithItsContent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 820);
        QTest::newRow("1440 x 900") << QSize(1440, 900);
        QTest::newRow("600 x 800") << QSize(600, 800);
        QTest::newRow("compact") << QSize(400, 760);
    }

    void promptPageEndsWithItsContent()
    {
        QFETCH(QSize, size);
        Window w(size);
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("ai-chat")));
        QVERIFY(page);
        page->selectTab(CatalogDetailScreen::promptTab);
        PageScrollView *scroll = page->scrollView();
        QWidget *content = scroll->content();
        QTRY_VERIFY(page->promptView() && page->promptView()->text()->height() > 0);
        // The layout has to be final here, because the waiting check below reads the heights again
        // but not the end of the button row.
        QCoreApplication::processEvents();
        const int end = page->copyButton()->mapTo(content, QPoint(0, page->copyButton()->height())).y();
        // The padding may be a fraction, so it is rounded up to whole pixels.
        const int bottom = int(std::ceil(scroll->padding().bottom()));
        // A short page may fill the viewport; a longer one may only reach the buttons' end plus
        // the padding. With a viewport of 700, an end at 900 and a padding of 24, the limit is
        // 925, including 1 for rounding.
        QTRY_VERIFY2(content->height() <= std::max(scroll->viewport()->height(), end + bottom + 1),
                     qPrintable(QStringLiteral("content %1, ends at %2").arg(content->height()).arg(end + bottom)));
        // The opposite limit: the content has to reach at least as far as the buttons, or they
        // would be cut off.
        QVERIFY(content->height() >= end);
        LarkSelectableText *text = page->promptView()->text();
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
    }

    void componentSourceShowsBothFilesUnwrapped()
    {
        Window w(QSize(400, 760), QStringLiteral("en"), Brightness::dark);
        const CatalogItem &rating = entry(QStringLiteral("star-rating"));
        CatalogDetailScreen *page = w.open(rating);
        QVERIFY(page);
        page->selectTab(CatalogDetailScreen::sourceTab);
        CatalogDetailScreen::SourceView *source = page->sourceView();
        QVERIFY(source);
        QCOMPARE(source->fileName(), QStringLiteral("star_rating_widget.h"));
        // The files are loaded after the tab opens, so both the state and the editors are waited
        // for.
        QTRY_COMPARE(source->state(), CatalogDetailScreen::SourceView::State::loaded);
        QTRY_COMPARE(source->files().size(), 2);
        // The expected text is read from the bundle itself, so editing the component doesn't break
        // the test. The header comes first, its implementation last.
        QCOMPARE(source->files().first()->toPlainText(), awaitSync(AssetBundle::loadString(*rating.sourcePath)));
        QCOMPARE(source->files().last()->toPlainText(),
                 awaitSync(AssetBundle::loadString(FernkitCatalog::implementationPath(*rating.sourcePath))));
        QVERIFY(!source->spinner());
        QTextEdit *header = source->files().first();
        QCOMPARE(header->lineWrapMode(), QTextEdit::NoWrap);
        // Ink on the dark card, not the light theme the file was made under.
        QCOMPARE(header->palette().color(QPalette::Text), LarkColors::dark().ink);
        QVERIFY(header->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        // In a narrow window the long lines scroll sideways, and the file is as tall as its text.
        QTRY_VERIFY(header->horizontalScrollBar()->maximum() > 0);
        // All the lines are visible at once, so the file has no vertical scrolling of its own
        // inside the page.
        QTRY_COMPARE(header->verticalScrollBar()->maximum(), 0);
        QVERIFY(header->height() >= int(header->document()->size().height()));

        QVERIFY(source->linkButton());
        QCOMPARE(source->linkButton()->config().label, QStringLiteral("GitHub"));
        // The file's name sits on the button's centre line.
        auto *name = source->findChild<QWidget *>(QStringLiteral("fileName"));
        QVERIFY(name);
        // Measures the centres in the coordinates of the source view, as the two widgets may have
        // different parents. Dividing by 2.0 keeps the half pixel of an odd height.
        const auto middle = [source](QWidget *w) { return w->mapTo(source, QPoint(0, 0)).y() + w->height() / 2.0; };
        QVERIFY2(std::abs(middle(name) - middle(source->linkButton())) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(middle(name)).arg(middle(source->linkButton()))));
        detailClick(source->linkButton());
        // Compares the whole list, so a click that opened the link twice would fail as well.
        QTRY_COMPARE(m_platform->opened, QStringList{*rating.sourceUrl});

        // Built again, the source shows from the first load at once.
        page->selectTab(CatalogDetailScreen::previewTab);
        page->selectTab(CatalogDetailScreen::sourceTab);
        QCOMPARE(page->sourceView()->state(), CatalogDetailScreen::SourceView::State::loaded);
        QVERIFY(!page->sourceView()->spinner());
    }

    // Code reads left to right in Arabic too: every line starts at the left edge, scrolled to its start.
    void sourceStartsAtTheLineStartsInArabic()
    {
        Window w(QSize(400, 760), QStringLiteral("ar"));
        // Sets the direction on the window itself; child widgets without a direction of their own
        // take it over from there.
        w.window.setLayoutDirection(Qt::RightToLeft);
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("star-rating")));
        QVERIFY(page);
        page->selectTab(CatalogDetailScreen::sourceTab);
        CatalogDetailScreen::SourceView *source = page->sourceView();
        QTRY_VERIFY(source && !source->files().isEmpty());
        QTextEdit *header = source->files().first();
        QTRY_VERIFY(header->horizontalScrollBar()->maximum() > 0);
        // The scroll position may be set by a queued event once the range is known, so those run
        // before the value is read.
        QCoreApplication::processEvents();
        QCOMPARE(header->horizontalScrollBar()->value(), header->horizontalScrollBar()->minimum());
        // A new cursor stands at the first character. cursorRect is in viewport coordinates, so a
        // left edge near 0 means that the text begins there and isn't scrolled away.
        QTextCursor start(header->document());
        QVERIFY(header->cursorRect(start).left() <= 2);
        // This looks at the line within its own layout, where scrolling plays no part:
        // right-aligned text would begin further in.
        QVERIFY(header->document()->firstBlock().layout()->lineAt(0).naturalTextRect().left() <= 1);
        // The header row still follows the page: the link sits at the left end.
        if (source->linkButton())
            QVERIFY(source->linkButton()->mapTo(source, QPoint(0, 0)).x() < source->width() / 2);
    }

    void missingSourceSaysSo()
    {
        Window w;
        // A copy of the entry, so the changes below don't reach the catalog that other tests use.
        CatalogItem item = entry(QStringLiteral("checkbox"));
        // The path stays set, so the page still offers its third tab, but it names no bundled file
        // and loading it fails. Clearing the address removes the link button.
        item.sourcePath = QStringLiteral("lib/components/fernkit/src/widgets/none/missing_widget.h");
        item.sourceUrl.reset();
        CatalogDetailScreen *page = w.open(item);
        QVERIFY(page);
        QCOMPARE(segmentLabels(page).size(), 3);
        page->selectTab(CatalogDetailScreen::sourceTab);
        CatalogDetailScreen::SourceView *source = page->sourceView();
        QVERIFY(!source->linkButton());
        QTRY_COMPARE(source->state(), CatalogDetailScreen::SourceView::State::failed);
        QVERIFY(source->failure() && source->failure()->isVisible());
        QCOMPARE(source->failure()->text(), QStringLiteral("Source not bundled"));
        QVERIFY(source->files().isEmpty());
        QVERIFY(!source->spinner());
        // The rest of the page still works.
        detailClick(page->copyButton());
        QCOMPARE(QGuiApplication::clipboard()->text(), item.prompt);
    }

    void copyPutsThePromptOnTheClipboardAndToasts()
    {
        Window w;
        const CatalogItem &chat = entry(QStringLiteral("ai-chat"));
        CatalogDetailScreen *page = w.open(chat);
        QVERIFY(page);
        QCOMPARE(page->copyButton()->config().label, QStringLiteral("Copy prompt"));
        QCOMPARE(page->shareButton()->config().label, QStringLiteral("Share"));
        detailClick(page->copyButton());
        // Read directly after the click, so copying must not wait for anything.
        QCOMPARE(QGuiApplication::clipboard()->text(), chat.prompt);
        QCOMPARE(w.toast(), QStringLiteral("Prompt copied. Paste it into your AI agent"));

        // The toast takes no clicks, and Share works while it shows.
        QWidget *toast = OverlayHost::of(&w.window)->currentSnack();
        QVERIFY(toast && toast->isVisible());
        const QPoint middle = toast->mapTo(&w.window, toast->rect().center());
        // childAt passes over widgets that are transparent to the mouse, so it finds what a click
        // at this point would reach. That must be neither the toast, nor a part of it, nor
        // something that contains it.
        QWidget *under = w.window.childAt(middle);
        QVERIFY(under && under != toast && !toast->isAncestorOf(under) && !under->isAncestorOf(toast));
        const QPoint share = page->shareButton()->mapTo(&w.window, page->shareButton()->rect().center());
        // Makes sure that nothing lies over the button, since the click below goes to a point in
        // the window and not to the widget.
        QCOMPARE(w.window.childAt(share), page->shareButton());
        // Through the window, as a real click lands: it goes to whatever is on top at that point.
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, share);
        QTRY_COMPARE(m_platform->shared.size(), 1);
    }

    void noToastOnceThePageHasClosed()
    {
        Window w;
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("streaks")));
        QVERIFY(page);
        // Going back may destroy the page at once or leave it alive for a while, for instance
        // during a transition. The guard lets the test handle both.
        QPointer<CatalogDetailScreen> leaving = page;
        detailClick(page->appBar()->config().leading);
        QCOMPARE(w.nav->depth(), 1);
        if (leaving) {
            // Copying still works on a page that has left the stack; only the confirmation is
            // withheld.
            leaving->copyPrompt();
            QCOMPARE(QGuiApplication::clipboard()->text(), entry(QStringLiteral("streaks")).prompt);
            QVERIFY(w.toast().isEmpty());
        }
        // A share whose sheet answers after the page went away confirms nothing either.
        page = w.open(entry(QStringLiteral("streaks")));
        QVERIFY(page);
        // The share is started and the page closed straight afterwards, so the answer finds no
        // page to confirm it on.
        fireAndForgetShare(page);
        QVERIFY(w.nav->pop());
        QTRY_COMPARE(m_platform->shared.size(), 1);
        // Gives a late toast the chance to appear, so that the empty result below means something.
        QCoreApplication::processEvents();
        QVERIFY(w.toast().isEmpty());
    }

    void backArrowAndEscGoBack()
    {
        Window w;
        // Both ways back run in the same window. The first has to return to depth 1, because
        // open() waits for exactly two pages.
        for (bool viaEsc : {false, true}) {
            CatalogDetailScreen *page = w.open(entry(QStringLiteral("onboarding")));
            QVERIFY(page);
            if (viaEsc) {
                // After a click on the page (no control), its keys reach it.
                QTest::mouseClick(page->scrollView()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
                // The key goes to whatever holds the focus, which must be the page or something
                // inside it; otherwise Esc would be tested on another widget.
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus && (focus == page || page->isAncestorOf(focus)));
                QTest::keyClick(focus, Qt::Key_Escape);
            } else {
                auto *back = page->appBar()->config().leading;
                QCOMPARE(back->config().iconSize, 18.0);
                // The shared back button of every pushed page.
                QCOMPARE(back->config().icon, QStringLiteral("arrow_back_ios_new_rounded"));
                detailClick(back);
            }
            QTRY_COMPARE(w.nav->depth(), 1);
            // The opener completes once the page has gone.
            QTRY_VERIFY(w.opening->isReady());
        }
    }

    // Tab follows reading order: the bar, the segments, the tab's content with its preview button,
    // then the two actions below it; also after a change of tab.
    void tabFollowsReadingOrder()
    {
        Window w;
        // Without an active window focusWidget() is null and Tab has nowhere to start, so the test
        // first waits for activation.
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("onboarding")));
        QVERIFY(page);
        // The third pass returns to the preview, whose demo has been built anew, so its controls
        // have to take their place in the tab order again.
        for (int tab : {int(CatalogDetailScreen::previewTab), int(CatalogDetailScreen::promptTab),
                        int(CatalogDetailScreen::previewTab)}) {
            page->selectTab(tab);
            QCoreApplication::processEvents();
            QWidget *back = page->appBar()->config().leading;
            back->setFocus(Qt::TabFocusReason);
            QList<QWidget *> stops{back};
            // Forty steps are a limit for the case that the focus never reaches the last button,
            // for example when a control keeps Tab to itself.
            for (int i = 0; i < 40 && QApplication::focusWidget() != page->shareButton(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                stops << QApplication::focusWidget();
            }
            QCOMPARE(stops.last(), page->shareButton());
            // Lists the page's own controls in the expected order. The preview button is added
            // only if the current tab has one.
            QList<QWidget *> known{back, page->previewAction(), page->shareAction(), page->segments()};
            if (page->previewButton())
                known << page->previewButton();
            known << page->copyButton() << page->shareButton();
            // Keeps the known controls in the order they were visited, repeats included. Comparing
            // the lists therefore catches a skipped control, a wrong order and a second visit
            // alike.
            QList<QWidget *> seen;
            for (QWidget *stop : stops)
                if (known.contains(stop))
                    seen << stop;
            QCOMPARE(seen, known);
            // In between, only the tab's own controls.
            for (QWidget *stop : stops)
                QVERIFY2(known.contains(stop) || (page->isAncestorOf(stop) && stop->window() == &w.window),
                         stop->metaObject()->className());
        }
    }

    void shareHandsOverTextAndSubject()
    {
        Window w;
        const CatalogItem &chat = entry(QStringLiteral("ai-chat"));
        CatalogDetailScreen *page = w.open(chat);
        QVERIFY(page);
        detailClick(page->shareButton());
        QTRY_COMPARE(m_platform->shared.size(), 1);
        // The shared text is the title, a dash and the summary on one line, followed by the link
        // on the next.
        const QString text = QStringLiteral("AI Chat Assistant — Streaming chat with suggestions, powered by Claude "
                                            "or OpenAI.\n")
            + chat.shareUrl();
        QCOMPARE(m_platform->shared.first().value(QStringLiteral("text")).toString(), text);
        QCOMPARE(m_platform->shared.first().value(QStringLiteral("subject")).toString(),
                 QStringLiteral("Larkspan · AI Chat Assistant"));
        QCOMPARE(CatalogDetailScreen::shareText(chat), text);
        // The toast follows the answer "copied" from the sheet, so it can come later than the
        // click.
        QTRY_COMPARE(w.toast(), QStringLiteral("Copied"));
        // The bar's share icon does the same.
        detailClick(page->shareAction());
        QTRY_COMPARE(m_platform->shared.size(), 2);
    }

    void shareFailureIsLoggedNotThrown()
    {
        // No native side answers: the share fails, the page stays.
        Window w;
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("referral")));
        QVERIFY(page);
        // A second channel object with the same messenger and name reaches the handler that the
        // platform installed.
        const engine::MethodChannel sheet(m_platform->view->messenger(), plugins::channels::shareSheet);
        sheet.clearMethodCallHandler();
        // A failed check leaves the function early, so the handler is put back by a guard.
        // Otherwise the later share tests would find no sheet.
        const auto restore = qScopeGuard([this] { m_platform->installSheet(); });
        // Has to come before the click. Qt Test also fails the test if the announced warning never
        // arrives, so this is the check that the failure is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Catalog share")));
        detailClick(page->shareButton());
        // There is no event to wait for when nothing should happen, so a short pause gives an
        // unwanted toast time to show.
        QTest::qWait(50);
        QVERIFY(w.top() == page);
        QVERIFY(w.toast().isEmpty());
    }

    void previewButtonFollowsTheLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("sidebar") << QSize(1280, 820) << QStringLiteral("Preview on device") << QStringLiteral("devices");
        QTest::newRow("compact") << QSize(400, 760) << QStringLiteral("Open full screen")
                                 << QStringLiteral("open_in_full");
    }

    void previewButtonFollowsTheLayout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        Window w(size);
        int builds = 0;
        QPointer<QWidget> context;
        CatalogItem item = entry(QStringLiteral("plan-donut"));
        // The item gets a builder of its own, which counts the calls and keeps the widget it was
        // given. The object name lets the test find the result wherever the preview puts it.
        item.builder = [&builds, &context](QWidget *c) {
            ++builds;
            context = c;
            auto *demo = new QWidget;
            demo->setObjectName(QStringLiteral("probeDemo"));
            demo->setMinimumSize(120, 80);
            return demo;
        };
        CatalogDetailScreen *page = w.open(item);
        QVERIFY(page);
        // Opening the page builds the demo exactly once; the second build has to come from the
        // preview.
        QCOMPARE(builds, 1);
        QCOMPARE(page->previewButton()->config().label, label);
        QCOMPARE(page->previewButton()->config().leadingIcon, icon);
        detailClick(page->previewButton());
        // The preview goes on the root stack, and without a full-screen builder it shows the demo again.
        QTRY_COMPARE(w.nav->depth(), 3);
        // Only two sizes are tested, 1280 for the sidebar layout and 400 for the compact one, and
        // 720 merely tells them apart. The wide window shows the demo in a device, the narrow one
        // fills the screen.
        if (size.width() >= 720)
            QVERIFY(qobject_cast<DevicePreviewScreen *>(w.nav->currentRoute()->content()));
        else
            QVERIFY(qobject_cast<FullScreenPreview *>(w.nav->currentRoute()->content()));
        QTRY_COMPARE(builds, 2);
        // The widget passed to the second build must still be alive, as a demo may look up its
        // theme or language through it.
        QVERIFY(context);
        QTRY_VERIFY(!shown<QWidget>().isEmpty());
        // The probe may sit several levels deep, so every visible widget is searched by name.
        bool demoShown = false;
        for (QWidget *widget : shown<QWidget>())
            demoShown = demoShown || widget->objectName() == QLatin1String("probeDemo");
        QVERIFY(demoShown);
    }

    // The compact window's full-screen demo page is the theme's canvas around the demo, in both brightnesses.
    void fullScreenDemoIsOnTheCanvas_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void fullScreenDemoIsOnTheCanvas()
    {
        QFETCH(Brightness, brightness);
        Window w(QSize(400, 760), QStringLiteral("en"), brightness);
        CatalogItem item = entry(QStringLiteral("plan-donut"));
        // A small demo of fixed size leaves most of the page uncovered, so the canvas can be
        // sampled around it.
        item.builder = [](QWidget *) {
            auto *demo = new QWidget;
            demo->setFixedSize(120, 80);
            return demo;
        };
        CatalogDetailScreen *page = w.open(item);
        QVERIFY(page);
        detailClick(page->previewButton());
        QTRY_COMPARE(w.nav->depth(), 3);
        auto *full = qobject_cast<FullScreenPreview *>(w.nav->currentRoute()->content());
        QVERIFY(full);
        QTRY_VERIFY(full->isVisible() && full->width() == 400);
        // The page may still be moving or fading in. A picture taken halfway would mix its colour
        // with the page below.
        larktest::AnimationClock::instance()->settle(500);
        const QImage shot = full->grab().toImage();
        const QColor canvas = brightness == Brightness::dark ? LarkColors::dark().canvas : LarkColors::light().canvas;
        // Centred in 400 by 760, a demo of 120 by 80 covers x from 140 to 260 and y from 340 to
        // 420. The three points lie above it, to its left and below it.
        for (const QPoint at : {QPoint(200, 120), QPoint(30, 380), QPoint(200, 700)})
            QCOMPARE(shot.pixelColor(at * full->devicePixelRatioF()).name(), canvas.name());
    }

    void fitnessEntryOpensItsFlow()
    {
        Window w;
        CatalogDetailScreen *page = w.open(entry(QStringLiteral("fitness-weight")));
        QVERIFY(page);
        // The step's own demo is a framed flow already; the preview opens another one.
        const auto before = shown<FitnessOnboardingFlow>();
        detailClick(page->previewAction());
        QTRY_COMPARE(w.nav->depth(), 3);
        // Looks for a visible flow that wasn't there before the click. Counting wouldn't do, since
        // the demo's own flow may be hidden once the preview covers it.
        const auto opened = [&] {
            const auto now = shown<FitnessOnboardingFlow>();
            return std::any_of(now.cbegin(), now.cend(), [&](FitnessOnboardingFlow *f) { return !before.contains(f); });
        };
        QTRY_VERIFY(opened());
    }

    void linkedItemOpensThroughTheShell()
    {
        ShellWindow w;
        const CatalogItem &chat = entry(QStringLiteral("ai-chat"));
        // The link is the one the item shares, so this covers the way from sharing to opening.
        // parse() returns an optional, which must hold a value here.
        awaitSync(w.shell()->openDeepLink(*DeepLink::parse(chat.shareUrl())));
        QVERIFY(w.settled());
        auto *page = qobject_cast<CatalogDetailScreen *>(w.topPage());
        QVERIFY(page);
        QCOMPARE(page->item().id, QStringLiteral("ai-chat"));
        QCOMPARE(page->appBar()->config().title, QStringLiteral("AI Chat Assistant"));
        // Below the bar, in the page's column.
        const int barBottom = page->appBar()->mapTo(w.root(), QPoint(0, page->appBar()->height())).y();
        // Measures where the page's content starts with the bar left out, in the same root
        // coordinates as the bar's bottom edge, so the two can be compared.
        const int top = firstContentTop(page, w.root(), {page->appBar()});
        QVERIFY2(top >= barBottom + 16, qPrintable(QString::number(top) + " vs " + QString::number(barBottom)));
    }

private:
    // Calls the button's tap handler directly, so the share starts without a mouse event and the
    // test can close the page straight afterwards.
    static void fireAndForgetShare(CatalogDetailScreen *page) { page->shareButton()->config().onTap(); }

    // Lives from initTestCase to cleanupTestCase. The channel handlers point into it, so it must
    // not be replaced while a page is open.
    std::unique_ptr<Platform> m_platform;
};

// As the class is declared in this file, moc's output is included after it; the tests are found
// through that meta-object.
LARK_TEST_MAIN(TestCatalogDetailScreen)
#include "tst_catalog_detail_screen.moc"
