/*
 * Joins three sources of recipes into one list and composes the prompt text that goes with a
 * recipe. items() copies the recipes defined here, the fitness entries and the growth entries into
 * a static list, and find() searches whatever items() returns. Both recipe helpers, here and in
 * the growth list, call recipePrompt(), which reads a body from the Qt resources and adds a shared
 * closing paragraph. A test override held in a function-local static takes precedence over the
 * built list, so it changes lookups as well as listings.
 */
#include "presentation/catalog/recipe_catalog.h"

#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "presentation/catalog/demos/recipe_demos_payment_module.h"
#include "presentation/catalog/growth_recipes.h"
#include "presentation/samples/fitness/fitness_catalog.h"

#include <QDebug>
#include <QFile>

namespace {

// Holds the test override, empty until a test sets it. Returning a mutable reference lets items()
// read and overrideItemsForTests() write the same object.
std::optional<QList<CatalogItem>> &overrideList()
{
    static std::optional<QList<CatalogItem>> list;
    return list;
}

// Delays making the demo until the builder is called. The new widget has no parent, so whoever
// calls the builder takes charge of its lifetime.
template <typename Demo>
CatalogItem::Builder recipeDemo()
{
    return [](QWidget *) -> QWidget * { return new Demo; };
}

// Reads the prompt resource while the entry is made, so the application's resources must be
// available before the catalog is first used. With the id "onboarding" and the icon "slideshow",
// the entry gets the text of onboarding.txt and the icon "slideshow_rounded".
CatalogItem recipeItem(const char *id, const char *title, const char *summary, CatalogSection section, const char *icon,
                   QStringList tags, CatalogItem::Builder builder)
{
    const QString key = QString::fromLatin1(id);
    return CatalogItem{
        .id = key,
        .title = QString::fromUtf8(title),
        .summary = QString::fromUtf8(summary),
        .icon = QString::fromLatin1(icon) + QStringLiteral("_rounded"),
        .section = section,
        .tags = std::move(tags),
        .prompt = RecipeCatalog::recipePrompt(key),
        .builder = std::move(builder),
    };
}

// Returns the 14 recipes defined here by value; items() calls it once and keeps the result. Ids
// should stay unique across all three sources, since find() stops at the first match.
QList<CatalogItem> ownRecipes()
{
    using S = CatalogSection;
    using L = QStringList;
    return {
        recipeItem("revenuecat-paywall", "RevenueCat Paywall", "Plan picker, benefits and purchase / restore via RevenueCat.",
               S::payment, "workspace_premium", L{"paywall", "subscription", "revenuecat", "iap", "premium"},
               recipeDemo<PaywallRecipeDemo>()),
        recipeItem("vietqr-checkout", "VietQR Checkout (ZaVuz)",
               "Bank-transfer QR with auto-confirm webhook for web & VN users.", S::payment, "qr_code_2",
               L{"vietqr", "zavuz", "bank", "web", "vietnam"}, recipeDemo<VietQrRecipeDemo>()),
        recipeItem("premium-gate", "Premium Gate", "Lock any feature behind the Pro entitlement with a teaser.", S::payment,
               "lock_open", L{"gate", "entitlement", "pro", "lock", "premium"}, recipeDemo<PremiumGateRecipeDemo>()),
        recipeItem("onboarding", "Onboarding", "3-step intro with animated dots and a Get started CTA.", S::module,
               "slideshow", L{"onboarding", "intro", "pageview"}, recipeDemo<OnboardingRecipeDemo>()),
        recipeItem("email-auth", "Email Auth", "Sign in / create account backed by a real API + token storage.",
               S::module, "login", L{"auth", "login", "signup", "account"}, recipeDemo<AuthRecipeDemo>()),
        recipeItem("push-notifications", "Push Notifications",
               "Firebase Cloud Messaging on iOS, Android and web with inbox.", S::module, "notifications_active",
               L{"push", "fcm", "firebase", "notification"}, recipeDemo<PushRecipeDemo>()),
        recipeItem("settings-screen", "Settings Screen", "Grouped iOS-style settings with switches and navigation rows.",
               S::module, "settings", L{"settings", "list", "preferences"}, recipeDemo<SettingsRecipeDemo>()),
        recipeItem("typewriter", "Typewriter Text", "Cycles phrases character by character with a caret.", S::animation,
               "keyboard", L{"text", "typing", "hero"}, recipeDemo<TypewriterRecipeDemo>()),
        recipeItem("shimmer-text", "Shimmer Text", "Animated gradient sweep for headlines and \"Pro\" labels.",
               S::animation, "auto_awesome", L{"shimmer", "gradient", "text"}, recipeDemo<ShimmerTextRecipeDemo>()),
        recipeItem("like-button", "Like Button", "Elastic pop on tap with a sliding counter.", S::animation, "favorite",
               L{"like", "spring", "counter", "social"}, recipeDemo<LikeButtonRecipeDemo>()),
        recipeItem("revenue-bar-chart", "Revenue Bar Chart", "Animated weekly revenue bars — RevenueCat dashboard style.",
               S::chart, "bar_chart", L{"chart", "bar", "revenue", "dashboard"}, recipeDemo<RevenueBarChartDemo>()),
        recipeItem("mrr-line-chart", "MRR Line Chart", "Smooth area chart with growth badge and draw-in animation.",
               S::chart, "show_chart", L{"chart", "line", "mrr", "growth"}, recipeDemo<MrrLineChartDemo>()),
        recipeItem("activity-heatmap", "Activity Heatmap", "GitHub-style contribution grid for streaks and purchases.",
               S::chart, "grid_on", L{"chart", "heatmap", "streak", "habit"}, recipeDemo<ActivityHeatmapDemo>()),
        recipeItem("plan-donut", "Plan Donut", "Subscriptions split by plan with animated arcs and legend.", S::chart,
               "pie_chart", L{"chart", "donut", "pie", "subscriptions"}, recipeDemo<PlanDonutDemo>()),
    };
}

}  // namespace

const QList<CatalogItem> &RecipeCatalog::items()
{
    // The other catalogs' entries are copied in, so an entry here and its counterpart in
    // GrowthRecipes::items() are different objects: compare them by id, not by address.
    static const QList<CatalogItem> built = [] {
        QList<CatalogItem> list = ownRecipes();
        list.append(FitnessCatalog::items());
        list.append(GrowthRecipes::items());
        return list;
    }();
    // The built list is initialised before this check, even when an override is set. An override
    // holding an empty list still counts as set and gives an empty catalog.
    return overrideList() ? *overrideList() : built;
}

// Scans the list in order with an exact, case-sensitive comparison. The result refers to the
// list's own entry, wrapped because std::optional cannot hold a plain reference.
std::optional<std::reference_wrapper<const CatalogItem>> RecipeCatalog::find(const QString &id)
{
    for (const CatalogItem &item : items())
        if (item.id == id)
            return std::cref(item);
    return std::nullopt;
}

QString RecipeCatalog::closingParagraph()
{
    return QStringLiteral(
        "Build it with Qt 6 Widgets in C++20, keep each screen's state in a QObject state holder that publishes "
        "immutable state structs with value equality, and use Qt's Fusion style with a design-token theme for "
        "surfaces (cards, filled buttons, segmented control). Support light and dark mode, 16px gutters, 8pt "
        "spacing and SF-style typography, and add Qt Test tests for the main flows.");
}

// Gives the key without the ":/" resource prefix, which recipePrompt() adds: "typewriter" gives
// "assets/catalog/prompts/typewriter.txt", opened as ":/assets/catalog/prompts/typewriter.txt".
QString RecipeCatalog::promptKey(const QString &id)
{
    return QStringLiteral("assets/catalog/prompts/") + id + QStringLiteral(".txt");
}

QString RecipeCatalog::recipePrompt(const QString &id)
{
    QFile file(QStringLiteral(":/") + promptKey(id));
    QString body;
    // simplified() trims the ends and turns every run of whitespace, line breaks included, into
    // one space, so a body written over several lines becomes a single paragraph.
    if (file.open(QIODevice::ReadOnly))
        body = QString::fromUtf8(file.readAll()).simplified();
    else
        qWarning().noquote() << "No prompt body bundled for" << id;
    // A body that could not be opened, or holds only whitespace, leaves the closing paragraph
    // alone without a leading space. Only the failed open logs a warning.
    return body.isEmpty() ? closingParagraph() : body + QLatin1Char(' ') + closingParagraph();
}

// Replaces or clears the override and destroys the list it held. References got from items() or
// find() while that list was in place end with it, so fetch them again after this call.
void RecipeCatalog::overrideItemsForTests(std::optional<QList<CatalogItem>> items)
{
    overrideList() = std::move(items);
}
