// The catalog's three lists as the views read them: order, ids, groups, sources, prompts, search and
// share links.
#include "support/test_main.h"

#include "core/folded_match.h"
#include "core/aso/aso_prompt.h"
#include "core/asset_bundle.h"
#include "core/deep_link.h"
#include "presentation/catalog/catalog_settings.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/growth_recipes.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/samples/fitness/fitness_catalog.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "support/await_sync.h"
#include "toolkit/material_icon.h"

#include <QSet>
#include <QtTest>

namespace {

// Keeps list order and duplicates, so comparing two results checks order as well as membership.
QStringList idsOf(const QList<CatalogItem> &items)
{
    QStringList ids;
    for (const CatalogItem &item : items)
        ids << item.id;
    return ids;
}

// Recipes come first and components after them. The search tests compare whole id lists, so their
// expected results depend on this order. The result is a fresh list: a loop can range over it
// directly, but a reference to one of its entries must not outlive it.
QList<CatalogItem> everything()
{
    return RecipeCatalog::items() + FernkitCatalog::items();
}

// Walks pointers to the catalogs' own lists instead of the joined copy from everything(), because
// the returned reference has to stay valid after this function ends. Recipes are searched before
// components.
const CatalogItem &catalogEntry(const QString &id)
{
    for (const QList<CatalogItem> *list : {&RecipeCatalog::items(), &FernkitCatalog::items()})
        for (const CatalogItem &item : *list)
            if (item.id == id)
                return item;
    // qFatal ends the whole run, so a mistyped id in a test stops here and no caller needs to
    // handle a missing entry.
    qFatal("no catalog entry %s", qPrintable(id));
}

// Loads a recipe's prompt text from the bundle and waits for it. simplified() trims the ends and
// turns each run of whitespace, line breaks included, into one space, so a phrase that is wrapped
// over two lines in the asset is still found and the length limits don't count layout.
QString body(const QString &id)
{
    return awaitSync(AssetBundle::loadString(RecipeCatalog::promptKey(id))).simplified();
}

// The ids whose prompt comes from a bundled text: the first 14 recipes plus the 13 growth recipes,
// less one, which gives 26. The fitness entries between those two ranges are left out.
QStringList recipeIdsWithBodies()
{
    QStringList ids = idsOf(RecipeCatalog::items()).mid(0, 14) + idsOf(GrowthRecipes::items());
    // This entry's prompt is a generated command with no bundled text, so asking body() for it
    // would fail.
    ids.removeAll(QStringLiteral("aso-verify"));
    return ids;
}

// The values are streamed in the order in which the data function adds its columns, id and then
// figures. Qt Test checks each value's type against its column, so the two must change together.
void figureRow(const char *name, const QString &id, const QStringList &figures)
{
    QTest::newRow(name) << id << figures;
}

// Fills the columns id, opening and use, in that order; all three are strings, so a swapped pair
// would not be caught by Qt Test's type check.
void promptRow(const char *name, const QString &id, const QString &opening, const QString &use)
{
    QTest::newRow(name) << id << opening << use;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it builds the table for the slot with the same name, which then runs once per row and reads the
// row with QFETCH. A failed QCOMPARE or QVERIFY returns from the slot at once, so later lines may
// rely on what earlier ones checked.
class TestCatalogLists : public QObject {
    Q_OBJECT

private slots:
    void listsHaveTheirEntriesInOrder()
    {
        const QList<CatalogItem> &recipes = RecipeCatalog::items();
        // The recipes are three runs laid end to end: 14 entries, then 18 fitness entries, then 13
        // growth entries, 45 in all. Adding an entry moves the offsets 14 and 32 below, and the 14
        // in recipeIdsWithBodies().
        QCOMPARE(recipes.size(), 45);
        QCOMPARE(GrowthRecipes::items().size(), 13);
        QCOMPARE(FernkitCatalog::items().size(), 16);
        QCOMPARE(FitnessCatalog::items().size(), 18);
        QCOMPARE(recipes.first().id, QStringLiteral("revenuecat-paywall"));
        // Indexes 14 to 31 are the fitness run, in the fitness catalog's own order.
        QCOMPARE(idsOf(recipes).mid(14, 18), idsOf(FitnessCatalog::items()));
        QCOMPARE(recipes.at(32).id, QStringLiteral("ai-chat"));
        QCOMPARE(recipes.last().id, QStringLiteral("streaks"));
        // From index 32 to the end, 45 - 32 = 13 entries, the list must equal the growth recipes.
        QCOMPARE(idsOf(recipes).mid(32), idsOf(GrowthRecipes::items()));
        // Built once: a later reader gets the very entries an earlier one saw, not a rebuilt list.
        const CatalogItem *recipeEntries = recipes.constData();
        const CatalogItem *fernkitEntries = FernkitCatalog::items().constData();
        const CatalogItem *growthEntries = GrowthRecipes::items().constData();
        QCOMPARE(RecipeCatalog::items().constData(), recipeEntries);
        QCOMPARE(FernkitCatalog::items().constData(), fernkitEntries);
        QCOMPARE(GrowthRecipes::items().constData(), growthEntries);
        // Compares addresses, not contents: find() has to hand back the entry inside the list, not
        // a copy of it.
        QCOMPARE(&RecipeCatalog::find(QStringLiteral("ai-chat"))->get(), &recipes.at(32));
    }

    void idsAreUniqueAndLinkSafe()
    {
        const QStringList ids = idsOf(everything());
        // The set drops duplicates, so the sizes differ if an id repeats. As the list covers both
        // catalogs, a recipe and a component can't share an id either.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        // Lower-case letters and digits in groups joined by single hyphens. "ai-chat" passes;
        // "AI-chat", "ai--chat" and "-chat" don't. Such an id can stand in a share link's query
        // without escaping.
        static const QRegularExpression safe(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
        for (const QString &id : ids)
            QVERIFY2(safe.match(id).hasMatch(), qPrintable(id));
        for (const CatalogItem &item : everything()) {
            QVERIFY2(!item.title.isEmpty() && !item.summary.isEmpty() && !item.icon.isEmpty(), qPrintable(item.id));
            // The builder is tested as a callable: an entry without one has nothing to show.
            QVERIFY2(!item.prompt.isEmpty() && item.builder, qPrintable(item.id));
            // Icon names can be looked up only when the icon set is available; without it this
            // check is skipped and the rest of the test still runs.
            if (MaterialIcons::available())
                QVERIFY2(MaterialIcons::has(item.icon), qPrintable(item.id + ": " + item.icon));
            for (const QString &tag : item.tags)
                QCOMPARE(tag, tag.toLower());
        }
    }

    // The lookup covers the recipe list, fitness and growth entries included. A component id such
    // as "star-rating" gives an empty result even though the catalog has that entry, and so does
    // an empty id.
    void findLooksUpRecipesOnly()
    {
        QVERIFY(RecipeCatalog::find(QStringLiteral("fitness-paywall")));
        QVERIFY(RecipeCatalog::find(QStringLiteral("aso-verify")));
        QVERIFY(!RecipeCatalog::find(QStringLiteral("star-rating")));
        QVERIFY(!RecipeCatalog::find(QString()));
    }

    void fitnessEntriesFollowTheFlow()
    {
        const QList<CatalogItem> &items = FitnessCatalog::items();
        // Two entries come before the steps, the design system and the whole flow. After them
        // comes one entry per step, its id made from "fitness-" and the step name, in the order of
        // the flow.
        QStringList expected{QStringLiteral("monochrome-design-system"), QStringLiteral("fitness-onboarding-flow")};
        for (const QString &step : FitnessCatalog::stepNames())
            expected << QStringLiteral("fitness-") + step;
        QCOMPARE(idsOf(items), expected);
        for (const CatalogItem &item : items) {
            QCOMPARE(item.section, CatalogSection::screen);
            QCOMPARE(item.group, std::optional<QString>(QStringLiteral("Fitness onboarding")));
            QVERIFY(item.tags.contains(QStringLiteral("monochrome")));
            QVERIFY(!item.sourcePath && !item.sourceUrl);
            // Each fitness prompt closes with the shared design paragraph, so a prompt copied
            // alone still carries the common style.
            QVERIFY(item.prompt.endsWith(FitnessCatalog::designParagraph()));
            // Only the design system has no full-screen flow.
            QCOMPARE(bool(item.fullScreenBuilder), item.id != QLatin1String("monochrome-design-system"));
        }
        QCOMPARE(items.at(2).title, QStringLiteral("Intro · Progress Chart"));
        QCOMPARE(items.last().title, QStringLiteral("Monochrome Paywall"));
        // Starts at 2 to skip the design system and the whole flow, which have no step of their
        // own.
        for (qsizetype i = 2; i < items.size(); ++i) {
            const CatalogItem &item = items.at(i);
            QVERIFY(item.prompt.startsWith(QStringLiteral("Build this screen of a fitness app onboarding flow. ")));
            QCOMPARE(item.tags.mid(0, 3), (QStringList{"fitness", "onboarding", "monochrome"}));
            // Full screen, the flow starts at the entry's own step and closes through the callback.
            int closed = 0;
            // Built with no parent, so the unique_ptr owns the view and deletes it at the end of
            // each round. It is declared after the counter and is therefore destroyed first, which
            // keeps the callback's reference to the counter valid for the view's whole life.
            std::unique_ptr<QWidget> view(item.fullScreenBuilder(nullptr, [&closed] { ++closed; }));
            auto *flow = qobject_cast<FitnessOnboardingFlow *>(view.get());
            QVERIFY(flow);
            // The list index less the two leading entries is the step's value: index 2 opens step
            // 0, and index 17, the last, opens step 15. The order of the enum and the order of the
            // entries therefore have to change together.
            QCOMPARE(flow->config().initialStep, static_cast<FitnessStep>(i - 2));
            // Checked before the call below, since calling an empty callback would not end in a
            // normal test failure.
            QVERIFY(flow->config().onClose);
            flow->config().onClose();
            QCOMPARE(closed, 1);
        }
    }

    // Collects the groups in list order, so the test checks that each group is one unbroken run as
    // well as its size: 8 + 4 + 4 = 16 components. A component without a group adds an empty
    // string and fails the comparison.
    void componentsFallIntoTheirGroups()
    {
        QStringList groups;
        for (const CatalogItem &item : FernkitCatalog::items()) {
            QCOMPARE(item.section, CatalogSection::component);
            groups << item.group.value_or(QString());
        }
        QCOMPARE(groups, QStringList(8, QStringLiteral("Display")) + QStringList(4, QStringLiteral("Feedback"))
                             + QStringList(4, QStringLiteral("Input")));
    }

    void sourceLinksOnlyOnComponents()
    {
        for (const CatalogItem &item : RecipeCatalog::items())
            QVERIFY2(!item.sourcePath && !item.sourceUrl, qPrintable(item.id));
        // The raw list has the source paths but no links; the public list holds the same entries
        // with links filled in.
        const QList<CatalogItem> &raw = FernkitCatalog::rawItems();
        const QList<CatalogItem> &linked = FernkitCatalog::items();
        // Equal id lists also mean equal lengths, which makes it valid to index the raw list with
        // the linked list's index in the loop.
        QCOMPARE(idsOf(raw), idsOf(linked));
        for (qsizetype i = 0; i < linked.size(); ++i) {
            const CatalogItem &item = linked.at(i);
            QVERIFY(!raw.at(i).sourceUrl);
            QVERIFY(item.sourcePath && item.sourceUrl);
            QVERIFY(item.sourcePath->startsWith(QStringLiteral("lib/components/fernkit/src/")));
            QVERIFY(item.sourcePath->endsWith(QStringLiteral(".h")));
            // The link is the browser address followed by the path with as many leading characters
            // removed as the source prefix has.
            QCOMPARE(*item.sourceUrl, CatalogSettings::sourceBrowser()
                                          + item.sourcePath->mid(CatalogSettings::sourcePrefix().size()));
        }
        // The loop builds its expected link from the same settings as the catalog, so a changed
        // setting would pass there. This full literal pins the result for one entry, version tag
        // included.
        QCOMPARE(*catalogEntry(QStringLiteral("star-rating")).sourceUrl,
                 QStringLiteral("https://github.com/larkspan/fernkit/blob/v1.0.0/lib/components/fernkit/src/"
                                "widgets/rating/star_rating_widget.h"));
    }

    // Each component's header and the implementation file derived from its path must load from the
    // bundle. Looking for "class " in the header shows that real source text came back and not
    // just some non-empty asset.
    void everyComponentsFilesAreBundled()
    {
        for (const CatalogItem &item : FernkitCatalog::items()) {
            const QString header = awaitSync(AssetBundle::loadString(*item.sourcePath));
            QVERIFY2(header.contains(QStringLiteral("class ")), qPrintable(*item.sourcePath));
            const QString cpp = FernkitCatalog::implementationPath(*item.sourcePath);
            QVERIFY2(!awaitSync(AssetBundle::loadString(cpp)).isEmpty(), qPrintable(cpp));
        }
        // A missing asset is reported by an exception that awaitSync passes on to the caller, not
        // by an empty string.
        QVERIFY_THROWS_EXCEPTION(AssetNotFound,
                                 awaitSync(AssetBundle::loadString(QStringLiteral("lib/components/fernkit/src/none.h"))));
    }

    // Rows for the catalog search. Each expected list is in the order of everything(), because
    // matches() collects its hits in that order.
    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = idsOf(everything());
        // Taken from the search itself with the plain lower-case word. The two rows that use it
        // therefore check that case and padding make no difference; which entries count as charts
        // is checked by matchesChartsByTitleTagAndSection().
        QStringList charts;
        for (const CatalogItem &item : everything())
            if (item.matches(QStringLiteral("chart")))
                charts << item.id;
        QStringList display;
        QStringList components = idsOf(FernkitCatalog::items());
        for (const CatalogItem &item : FernkitCatalog::items())
            if (item.group == QStringLiteral("Display"))
                display << item.id;
        // An empty query matches every entry, and so does one made of spaces and tabs, as blanks
        // at the ends of a query are ignored.
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("blanks") << QStringLiteral("   \t ") << all;
        QTest::newRow("upper case") << QStringLiteral("CHART") << charts;
        QTest::newRow("padded") << QStringLiteral("  chart ") << charts;
        // Ids are not searched: the full id of an existing recipe finds nothing.
        QTest::newRow("an id") << QStringLiteral("revenue-bar-chart") << QStringList();
        // The Screens section holds the fitness entries; "screenshot" in a summary matches too.
        QTest::newRow("section label") << QStringLiteral("screens")
                                       << idsOf(FitnessCatalog::items()) + QStringList{"feedback"};
        QTest::newRow("group") << QStringLiteral("display") << display;
        // The section label is enough to find all the components, and no recipe may contain the
        // word in a searched field.
        QTest::newRow("components") << QStringLiteral("components") << components;
        QTest::newRow("prompt words") << QStringLiteral("closing paragraph") << QStringList();
        QTest::newRow("path") << QStringLiteral("skake_widget") << QStringList();
    }

    void matches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const CatalogItem &item : everything())
            if (item.matches(query))
                found << item.id;
        QCOMPARE(found, expected);
    }

    // The search's own comparison agrees with QString's case-insensitive contains.
    void foldedMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("other case") << QStringLiteral("Line Chart") << QStringLiteral("  line CHART ");
        // The hit starts at index 3, the last place where 4 characters fit in 7, so a scan that
        // stops one position early fails here.
        QTest::newRow("at the end") << QStringLiteral("Paywall") << QStringLiteral("wall");
        QTest::newRow("longer than the text") << QStringLiteral("AI") << QStringLiteral("AI chat");
        // The first "cha" fits, then "c" stands where "r" is wanted. The scan has to go back and
        // start again at index 3 to find "chart".
        QTest::newRow("a false start") << QStringLiteral("chachart") << QStringLiteral("chart");
        // Case folding has to work for accented Vietnamese letters, not just for A to Z.
        QTest::newRow("not ASCII") << QStringLiteral("Nút ĐỒNG Ý") << QStringLiteral("đồng ý");
        QTest::newRow("absent") << QStringLiteral("Onboarding") << QStringLiteral("referral");
        // An empty query is contained in any text, which is what makes an empty search list
        // everything.
        QTest::newRow("empty") << QStringLiteral("Onboarding") << QString();
    }

    void foldedMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        // needle() prepares the query, dropping blanks at its ends, while QString::contains takes
        // them literally. The reference side has to trim by hand or the padded row would disagree.
        const QString trimmed = query.trimmed();
        QCOMPARE(FoldedMatch::contains(text, FoldedMatch::needle(query)), text.contains(trimmed, Qt::CaseInsensitive));
    }

    void matchesChartsByTitleTagAndSection()
    {
        QVERIFY(catalogEntry(QStringLiteral("plan-donut")).matches(QStringLiteral("Charts")));
        QVERIFY(catalogEntry(QStringLiteral("circle-progress-bar")).matches(QStringLiteral("chart")));  // a tag
        QVERIFY(catalogEntry(QStringLiteral("fitness-intro")).matches(QStringLiteral("line chart")));
        // A near miss: "chat" and "chart" differ by one letter, so the search must not be that
        // loose.
        QVERIFY(!catalogEntry(QStringLiteral("ai-chat")).matches(QStringLiteral("chart")));
    }

    // Follows a link all the way round: the entry writes its share link, the deep link parser
    // reads it, and the id that comes out must find a recipe again.
    void shareUrlOpensAsADeepLink()
    {
        const CatalogItem &chat = catalogEntry(QStringLiteral("ai-chat"));
        QCOMPARE(chat.shareUrl(), QStringLiteral("https://") + DeepLink::webDomain() + QStringLiteral("/?item=ai-chat"));
        const std::optional<DeepLink> link = DeepLink::parse(chat.shareUrl());
        QVERIFY(link);
        QCOMPARE(link->item(), std::optional<QString>(QStringLiteral("ai-chat")));
        QVERIFY(RecipeCatalog::find(*link->item()));
    }

    void sectionsHaveFixedAndLocalizedLabels()
    {
        // The order here is the order of the sections and of the labels below, so a new section
        // changes the count and the label list together.
        QCOMPARE(catalogSections().size(), 8);
        QCOMPARE(catalogSections().first(), CatalogSection::screen);
        QCOMPARE(catalogSections().last(), CatalogSection::component);
        QStringList labels;
        for (CatalogSection s : catalogSections())
            labels << catalogSectionLabel(s);
        QCOMPARE(labels, (QStringList{"Screens", "AI", "Modules", "Growth", "Payments", "Animations", "Charts",
                                      "Components"}));
    }

    void recipeBodiesAreDistinctParagraphs()
    {
        const QStringList ids = recipeIdsWithBodies();
        QCOMPARE(ids.size(), 26);
        QSet<QString> bodies;
        for (const QString &id : ids) {
            const QString text = body(id);
            // Lengths are counted after whitespace has been collapsed. The message gives the
            // actual size, so a text outside 400 to 900 can be adjusted without measuring it.
            QVERIFY2(text.size() >= 400 && text.size() <= 900, qPrintable(id + ": " + QString::number(text.size())));
            // Counts sentence ends: a full stop, exclamation or question mark, perhaps a closing
            // quote, then a space or the end of the text. The stops in "0.6" or "5.1.1(v)" are
            // followed by something else and don't count.
            const qsizetype sentences = text.count(QRegularExpression(QStringLiteral("[.!?][\"”]?( |$)")));
            QVERIFY2(sentences >= 3 && sentences <= 8, qPrintable(id));
            bodies.insert(text);
            // The entry's prompt is the collapsed text, one space and the shared closing
            // paragraph, with nothing else between or after.
            QCOMPARE(catalogEntry(id).prompt, text + QLatin1Char(' ') + RecipeCatalog::closingParagraph());
        }
        // The set holds one copy of each text, so 26 means that no two recipes share a body.
        QCOMPARE(bodies.size(), 26);
    }

    // One row for each of the 26 recipes that have a bundled text. A figure is a number, label or
    // endpoint the text has to keep when it is reworded. Braces such as those in "{price}" are
    // part of the text and are not filled in. A new recipe needs its row added by hand.
    void recipeBodiesCarryTheirFigures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("figures");
        figureRow("paywall", "revenuecat-paywall", QStringList{"save 33%", "Continue · {price}", "\"pro\"",
                                                               "Restore purchases"});
        figureRow("vietqr", "vietqr-checkout", QStringList{"GET /orders/{id}", "every 3 s", "Waiting for payment…",
                                                           "ZaVuz", "PayPal"});
        figureRow("gate", "premium-gate", QStringList{"Premium feature", "Upgrade Premium", "isPro"});
        figureRow("onboarding", "onboarding", QStringList{"22px", "\"Next\"", "\"Get started\""});
        figureRow("email", "email-auth", QStringList{"POST /api/v1/auth/{login|register}", "me()", "logout()"});
        figureRow("push", "push-notifications", QStringList{"init()", "enable()", "disable()", "\"all\"", "VAPID"});
        figureRow("settings", "settings-screen", QStringList{"Account", "Preferences", "Support", "About"});
        figureRow("typewriter", "typewriter", QStringList{"60 ms", "2 s"});
        figureRow("shimmer", "shimmer-text", QStringList{"2 s", "\"Pro\""});
        figureRow("like", "like-button", QStringList{"0.6", "450 ms"});
        figureRow("bars", "revenue-bar-chart", QStringList{"Revenue · last 7 days", "7 gradient bars"});
        figureRow("mrr", "mrr-line-chart", QStringList{"12 months", "▲ %", "from 0 to 1"});
        figureRow("heatmap", "activity-heatmap", QStringList{"20 weeks × 7 days", "3px", "5 intensity",
                                                             "Less ▢▢▢▢▢ More"});
        figureRow("donut", "plan-donut", QStringList{"Yearly / Monthly / Lifetime"});
        figureRow("ai chat", "ai-chat", QStringList{"POST /api/chat", "3 suggestion chips", "server-sent-event"});
        figureRow("ai writer", "ai-writer", QStringList{"Friendly / Professional / Short", "last 10", "more than 3",
                                                        "Claude Messages API"});
        figureRow("social", "social-login", QStringList{"Continue with Apple", "App Store 4.8",
                                                        "Continue with Google", "Continue with email"});
        figureRow("delete", "delete-account", QStringList{"5.1.1(v)", "Danger zone", "DELETE /api/me",
                                                          "typing DELETE"});
        figureRow("force update", "force-update", QStringList{"min_version", "latest_version", "maintenance_message",
                                                              "Update required", "Update available", "Back soon"});
        figureRow("language", "language-picker", QStringList{"en, vi, ja, es and ko", "System default", "fastlane"});
        figureRow("theme", "theme-switcher", QStringList{"System", "Light", "Dark", "theme extension"});
        figureRow("rating", "rate-app", QStringList{"2 days", "90 days", "Enjoying the app?", "4–5 stars",
                                                    "1–3 stars"});
        figureRow("referral", "referral", QStringList{"/r/{code}", "3 / 5 friends", "GET /api/referral",
                                                      "POST /api/referral/redeem", "Get 1 month of Premium free"});
        figureRow("whats new", "whats-new", QStringList{"What's new in {version}", "3 feature rows", "JSON"});
        figureRow("feedback", "feedback", QStringList{"Bug / Idea / Question", "/api/feedback",
                                                      "Attach screenshot & device info", "Telegram"});
        figureRow("streaks", "streaks", QStringList{"12 day streak", "Mon–Sun", "8pm", "Keep your streak",
                                                    "one grace day"});
    }

    void recipeBodiesCarryTheirFigures()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, figures);
        const QString text = body(id);
        // An exact, case-sensitive search for each figure, with any spaces in it matched singly
        // because body() has collapsed the text.
        for (const QString &figure : figures)
            QVERIFY2(text.contains(figure), qPrintable(id + " lacks " + figure));
    }

    void listingCheckPromptIsItsCommand()
    {
        const CatalogItem &aso = catalogEntry(QStringLiteral("aso-verify"));
        // The prompt must equal the command built for both stores, so the catalog can't drift from
        // the command builder.
        QCOMPARE(aso.prompt, AsoPrompt::command(false, {AsoStore::appStore, AsoStore::googlePlay}));
        QVERIFY(!AssetBundle::contains(RecipeCatalog::promptKey(QStringLiteral("aso-verify"))));
        QCOMPARE(aso.section, CatalogSection::growth);
    }

    // The opening only has to occur somewhere in the prompt, so some rows begin in the middle of a
    // sentence or a path. The use is the wording that follows "use it to", without its full stop,
    // which the test adds.
    void componentPromptsNameTheirFiles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("use");
        promptRow("rating", "star-rating",
                  "Add the `StarRatingWidget` widget from Larkspan to my Qt 6 Widgets app (source: "
                  "lib/components/fernkit/src/widgets/rating/star_rating_widget.h + .cpp). ",
                  "ask for an in-app rating before calling the store review API");
        // This component needs a second pair of files. The first path is given in full and the
        // further one is relative to the component source folder.
        promptRow("stepper", "stepper",
                  "(source: lib/components/fernkit/src/features/stepper/stepper_widget.h + .cpp + "
                  "core/decoration/stepper_decoration.h + .cpp). ",
                  "show the 4 steps of my checkout: Cart, Address, Payment, Done");
        promptRow("progress button", "circle-button",
                  "button_circle_indicator_widget.h + .cpp + widgets/button/elevated_button_shadow.h + .cpp). ",
                  "build a \"drink water\" habit tracker button");
        promptRow("shake", "shake", "`ShakeWidget`", "shake the password field when sign-in fails");
    }

    void componentPromptsNameTheirFiles()
    {
        QFETCH(QString, id);
        QFETCH(QString, opening);
        QFETCH(QString, use);
        const CatalogItem &item = catalogEntry(id);
        QVERIFY2(item.prompt.contains(opening), qPrintable(item.prompt));
        // The row's use is set between two fixed pieces, so this checks the instructions before it
        // and the full stop and space after it in one search.
        QVERIFY(item.prompt.contains(QStringLiteral("Copy the files into lib/components/, keep it dependency-free, "
                                                    "and use it to ")
                                     + use + QStringLiteral(". ")));
        QVERIFY(item.prompt.endsWith(QStringLiteral("Match my app's theme colours and add a Qt Test for the main "
                                                    "interaction.")));
        // Goes beyond the row's own entry: each component's prompt must give its own source path
        // in full, followed by the mention of its .cpp file.
        for (const CatalogItem &component : FernkitCatalog::items())
            QVERIFY2(component.prompt.contains(*component.sourcePath + QStringLiteral(" + .cpp")),
                     qPrintable(component.id));
    }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included below,
// after the class definition; without it the Q_OBJECT parts would not link.
LARK_TEST_MAIN(TestCatalogLists)
#include "tst_catalog_lists.moc"
