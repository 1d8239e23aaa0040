/*
 * Holds the built-in list of skills and derives an entry's search match, install command and
 * folder address from its fields. The list is made on the first call of SkillItem::all() and then
 * shared until the program ends, which is why cards and pages can keep plain pointers to its
 * entries. An id is more than a key: it is shown on the card and goes into both the command and
 * the address, so it has to equal the skill's folder name in the repository.
 */
#include "presentation/skills/skill_item.h"

#include "core/folded_match.h"

#include "l10n/app_localizations.h"

namespace {

// The toolkit the skills target, as the skill texts name it.
const QString kToolkit = QStringLiteral("Qt");
// Opens one summary, "ctest-driven tests that save PNGs + an HTML report.", and names the coverage
// command in the details of another skill.
const QString kToolkitCli = QStringLiteral("ctest");
const QString kIntegrationPackage = QStringLiteral("QTest");
// Lower case because it stands inside a sentence: "Adds unit / widget coverage reporting with
// ctest -T Coverage".
const QString kViewTests = QStringLiteral("widget");
// The package named in installCommand(). repository() and the SkillCommands texts spell out the
// same name themselves, so a rename has to be made in each place.
const QString kPack = QStringLiteral("larkspan/skills");

// Entries are filled by position: id, name, summary, details, icon name, category, example prompt.
// Nearly all are strings, so two swapped ones would still compile. The order of the entries is
// also the order of the cards in the carousel.
QList<SkillItem> build()
{
    const QString tk = kToolkit;
    // "Qt" becomes "qt", which gives the test skills ids such as qt-integration-test; changing the
    // toolkit's name therefore changes their commands and addresses too.
    const QString id = tk.toLower();
    return {
        {QStringLiteral("store-release"), QStringLiteral("Store Release"),
         QStringLiteral("First App Store + Google Play submission with fastlane."),
         QStringLiteral("First-release checklist and fastlane deliver / supply workflow: App Store Connect and Play "
                        "Console setup, metadata + screenshots, splitting internal vs production pipelines and fixing "
                        "first-submission rejections."),
         QStringLiteral("rocket_launch"), SkillCategory::lark,
         QStringLiteral("Use the store-release skill to prepare my ") + tk
             + QStringLiteral(" app for its first App Store and Google Play submission with fastlane.")},
        {QStringLiteral("appdist"), QStringLiteral("App Distribution"),
         QStringLiteral("One command to TestFlight, Firebase and Play internal."),
         QStringLiteral("CI/CD deploy pipeline for ") + tk
             + QStringLiteral(": iOS TestFlight, Android Firebase App Distribution and Play internal testing, signing "
                              "assets in .app_dist/, GitHub Actions auto-deploy and Telegram build notifications."),
         QStringLiteral("local_shipping"), SkillCategory::lark,
         QStringLiteral("Use $appdist to set up the deploy pipeline for iOS and Android.")},
        {QStringLiteral("ai-studio-mobile"), QStringLiteral("AI Studio Mobile"),
         QStringLiteral("Re-brand a template app and lark it end-to-end."),
         QStringLiteral("Clone a template native app into a new product: bundle id, Firebase, beta builds, Settings "
                        "features (i18n, theme, support), a landing page and store submission — phase by phase."),
         QStringLiteral("auto_awesome"), SkillCategory::lark,
         QStringLiteral("Use ai-studio-mobile to re-brand this template app into a new product and lark a TestFlight "
                        "build.")},
        {QStringLiteral("add-feat"), QStringLiteral("Add Feature"),
         QStringLiteral("User stories, tech design and screen layouts for a feature."),
         QStringLiteral("Bootstraps a feature package from repo conventions: user-story docs, technical design, ASCII "
                        "screen layouts, implementation notes and test / e2e scaffolding."),
         QStringLiteral("add_box"), SkillCategory::docs,
         QStringLiteral("Run add-feat gen-tdd auth EP01 and create the feature docs.")},
        {QStringLiteral("add-srs"), QStringLiteral("SRS Generator"),
         QStringLiteral("Requirements report with traceability from your docs."),
         QStringLiteral("Generates or updates the SRS package from user stories, technical design and screen layouts, "
                        "then renders srs-index.html with flows, entities and traceability."),
         QStringLiteral("description"), SkillCategory::docs,
         QStringLiteral("Generate the SRS from the current user-story and technical-design docs.")},
        {id + QStringLiteral("-driver-screenshot-test"), QStringLiteral("Screenshot E2E Tests"),
         kToolkitCli + QStringLiteral("-driven tests that save PNGs + an HTML report."),
         QStringLiteral("Adds ") + tk
             + QStringLiteral(" driver integration tests that capture screenshots, generate an e2e-index.html report "
                              "with pass counts and open it automatically."),
         QStringLiteral("screenshot_monitor"), SkillCategory::test,
         QStringLiteral("Add e2e screenshot tests for the main screens and save PNG files to screenshots/.")},
        {id + QStringLiteral("-integration-test"), QStringLiteral("Integration Tests"),
         kIntegrationPackage + QStringLiteral(" coverage on simulator / emulator."),
         QStringLiteral("Adds and maintains ") + tk + QLatin1Char(' ') + kIntegrationPackage
             + QStringLiteral(" coverage that runs on a connected emulator or simulator, without persisting "
                              "screenshot files."),
         QStringLiteral("fact_check"), SkillCategory::test,
         QStringLiteral("Add ") + tk + QStringLiteral(" integration tests for the main app flow without saving screenshots.")},
        {id + QStringLiteral("-unit-test-coverage"), QStringLiteral("Test Coverage"),
         QStringLiteral("lcov + HTML coverage reports in one script."),
         QStringLiteral("Adds unit / ") + kViewTests + QStringLiteral(" coverage reporting with ") + kToolkitCli
             + QStringLiteral(" -T Coverage, lcov and an optional HTML report via a run_test.sh script."),
         QStringLiteral("donut_large"), SkillCategory::test,
         QStringLiteral("Add a run_test.sh script that generates ") + tk
             + QStringLiteral(" unit test coverage and an HTML report.")},
        {QStringLiteral("marketing-app-banner"), QStringLiteral("Smart App Banner"),
         QStringLiteral("\"Get the app\" bar that links to the right store."),
         QStringLiteral("Drop-in native-style install banner pinned to the top of a website that detects iOS vs "
                        "Android, with multi-language copy, dark / light theming and old WebKit safe CSS."),
         QStringLiteral("campaign"), SkillCategory::growth,
         QStringLiteral("Add a marketing app-install banner to my landing site that links to the right store.")},
        {QStringLiteral("universal-download-link"), QStringLiteral("Universal Download Link"),
         QStringLiteral("One link + QR for App Store and Google Play."),
         QStringLiteral("A single /get/ URL and QR code that detect the visitor's OS and forward to the App Store or "
                        "Google Play; desktop visitors get a chooser."),
         QStringLiteral("qr_code_2"), SkillCategory::growth,
         QStringLiteral("Create a universal /get/ download link and a QR that opens the right app store.")},
        {QStringLiteral("privacy-safe-device-referral-attributes"), QStringLiteral("Referral Attribution"),
         QStringLiteral("Privacy-safe device, UTM and referral attributes."),
         QStringLiteral("Transparent device, browser and referral attribute collection for ") + tk
             + QStringLiteral(" Android, iOS and Web: UTM parsing, install referrer and local-only fingerprint demos."),
         QStringLiteral("insights"), SkillCategory::growth,
         QStringLiteral("Add a transparent device referral attributes screen without third-party IP lookup or "
                        "invasive fingerprinting.")},
    };
}

}  // namespace

// English whatever the language of the interface, so that matchesFolded() finds a category by the
// same word everywhere.
QString skillCategoryEnglishLabel(SkillCategory category)
{
    switch (category) {
    case SkillCategory::lark:
        return QStringLiteral("Lark");
    case SkillCategory::test:
        return QStringLiteral("Testing");
    case SkillCategory::docs:
        return QStringLiteral("Docs");
    // Growth leaves the switch for the last return, which gives every path a value. With no
    // default, a compiler that checks switches over enums can point out a category added later;
    // until it has a case it would read as Growth.
    case SkillCategory::growth:
        break;
    }
    return QStringLiteral("Growth");
}

QString skillCategoryLabel(const AppLocalizations &texts, SkillCategory category)
{
    switch (category) {
    case SkillCategory::lark:
        return texts.skillsCategoryLark();
    case SkillCategory::test:
        return texts.skillsCategoryTesting();
    case SkillCategory::docs:
        return texts.skillsCategoryDocs();
    case SkillCategory::growth:
        break;
    }
    // Growth takes a section's text, where the other categories have category texts of their own.
    return texts.sectionGrowth();
}

namespace SkillsSettings {
// Has no slash at the end, because url() appends a path that starts with one.
QString repository()
{
    return QStringLiteral("https://github.com/larkspan/skills");
}
}  // namespace SkillsSettings

// The static local is built once, even if several threads make the first call together, and being
// const it keeps its entries at the same addresses. build() reads this file's string constants, so
// all() must not be called while another file's globals are being initialised: the constants may
// still be empty then.
const QList<SkillItem> &SkillItem::all()
{
    static const QList<SkillItem> list = build();
    return list;
}

// Folds the query on each call. To test many skills against one query, fold it once with
// FoldedMatch::needle() and call matchesFolded().
bool SkillItem::matches(const QString &query) const
{
    return matchesFolded(FoldedMatch::needle(query));
}

// The needle has to be folded already; the fields are handed over as they stand.
bool SkillItem::matchesFolded(const QString &needle) const
{
    // No query means no filter, so an empty needle matches every skill.
    if (needle.isEmpty())
        return true;
    const auto has = [&needle](QStringView field) { return FoldedMatch::contains(field, needle); };
    // One hit is enough, and the checks stop there. The needle "growth" finds its three skills
    // through the category alone. The fixed word at the end counts as a field of every entry, so
    // "skill" matches them all. The summary and the example prompt are not searched.
    return has(id) || has(name) || has(details) || has(skillCategoryEnglishLabel(category)) || has(u"skill");
}

// For store-release this gives "npx skills add larkspan/skills --skill store-release -a
// claude-code --copy". The id goes in without quotes, so it must hold no spaces or characters
// special to a shell.
QString SkillItem::installCommand() const
{
    return QStringLiteral("npx skills add ") + kPack + QStringLiteral(" --skill ") + id
        + QStringLiteral(" -a claude-code --copy");
}

// For store-release the path added is /tree/develop/skills/store-release. The branch is fixed, so
// the folder has to exist on develop for the link to work.
QString SkillItem::url() const
{
    return SkillsSettings::repository() + QStringLiteral("/tree/develop/skills/") + id;
}

namespace SkillCommands {
// Two commands on two lines, in the order they have to be run: the first adds the marketplace that
// the second installs from.
QString pluginInstall()
{
    return QStringLiteral("/plugin marketplace add larkspan/skills\n/plugin install larkspan-skills@larkspan");
}
// The quotes keep the shell from expanding the star to file names, so the tool itself receives it.
QString copyAll()
{
    return QStringLiteral("npx skills add larkspan/skills --skill '*' -a claude-code --copy");
}
}  // namespace SkillCommands
