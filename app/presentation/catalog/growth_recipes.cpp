/*
 * Builds the catalog entries for the AI, account and engagement recipes, the list that
 * RecipeCatalog::items() appends to its own. One helper turns an entry's literals into a
 * CatalogItem and has RecipeCatalog read its prompt; another wraps a demo widget type in a
 * builder. Texts are therefore settled when the list is first asked for, while a demo comes into
 * being when an entry's builder is called. The two catalogs call each other, which works because
 * recipePrompt() reads a resource and does not ask for the item list.
 */
#include "presentation/catalog/growth_recipes.h"

#include "core/aso/aso_prompt.h"
#include "presentation/aso/aso_verify_panel.h"
#include "presentation/catalog/demos/growth_demos_ai_module.h"
#include "presentation/catalog/demos/growth_demos_engagement.h"
#include "presentation/catalog/recipe_catalog.h"

namespace {

// Wraps a widget type in a function that makes it, so the list can name a demo without creating
// it. Demo needs a constructor that can be called with no arguments.
template <typename Demo>
CatalogItem::Builder growthDemo()
{
    // The parent passed in is ignored and the widget is returned without one, so the caller has to
    // give it a parent or delete it. Each call makes a fresh demo with state of its own.
    return [](QWidget *) -> QWidget * { return new Demo; };
}

// Titles and summaries are decoded as UTF-8 because some hold characters such as the arrow in
// "Topic + tone → generated copy"; Latin-1 would garble them. Ids and icon names are plain ASCII.
// The icon is given without its suffix: "forum" becomes "forum_rounded".
CatalogItem growthRecipe(const char *id, const char *title, const char *summary, CatalogSection section, const char *icon,
                   QStringList tags, CatalogItem::Builder builder)
{
    // The id is also the name of the prompt resource, so renaming a recipe means renaming its
    // prompt file too.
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

}  // namespace

const QList<CatalogItem> &GrowthRecipes::items()
{
    using S = CatalogSection;
    using L = QStringList;
    // Initialised on the first call, after which the same object is returned, so references to its
    // entries stay good while the program runs. Nothing called in this initialiser may come back
    // to items(), directly or through RecipeCatalog::items(), because re-entering a static's
    // initialisation is undefined behaviour.
    static const QList<CatalogItem> list = [] {
        // The order here is the order in the finished list. The listing-check entry is written out
        // in full because its prompt comes from AsoPrompt instead of a prompt resource and its
        // panel takes a constructor argument; its icon therefore carries the "_rounded" suffix
        // itself.
        QList<CatalogItem> all = {
            growthRecipe("ai-chat", "AI Chat Assistant", "Streaming chat with suggestions, powered by Claude or OpenAI.",
                   S::ai, "forum", L{"ai", "chat", "claude", "openai", "llm", "assistant", "gpt"}, growthDemo<AiChatDemo>()),
            growthRecipe("ai-writer", "AI Writer", "Topic + tone → generated copy with loading and copy actions.", S::ai,
                   "edit_note", L{"ai", "writer", "generate", "copywriting", "llm"}, growthDemo<AiWriterDemo>()),
            growthRecipe("social-login", "Social Login", "Sign in with Apple, Google and email in one welcome screen.",
                   S::module, "account_circle", L{"auth", "apple", "google", "login", "firebase", "oauth"},
                   growthDemo<SocialLoginDemo>()),
            growthRecipe("delete-account", "Delete Account",
                   "App Store 5.1.1(v) compliant deletion with typed confirmation.", S::module, "person_remove",
                   L{"account", "delete", "gdpr", "compliance", "app store"}, growthDemo<DeleteAccountDemo>()),
            growthRecipe("force-update", "Force Update & Maintenance",
                   "Remote-config driven optional / required update and downtime.", S::module, "system_update",
                   L{"update", "remote config", "maintenance", "version", "firebase"}, growthDemo<ForceUpdateDemo>()),
            growthRecipe("language-picker", "Localization", "In-app language switcher with ARB files and live preview.",
                   S::module, "translate", L{"i18n", "l10n", "language", "locale", "translation"},
                   growthDemo<LanguagePickerDemo>()),
            growthRecipe("theme-switcher", "Dark Mode Switcher",
                   "System / Light / Dark with live previews — try it, it's real.", S::module, "contrast",
                   L{"dark mode", "theme", "light", "appearance"}, growthDemo<ThemeSwitcherDemo>()),
            growthRecipe("rate-app", "Smart Rating Prompt", "4–5 stars go to the store review, the rest to feedback.",
                   S::growth, "star_rate", L{"review", "rating", "in_app_review", "aso", "growth"},
                   growthDemo<RateAppDemo>()),
            growthRecipe("referral", "Referral Program", "Invite code, share sheet and progress to a Premium reward.",
                   S::growth, "card_giftcard", L{"referral", "invite", "viral", "share", "growth"},
                   growthDemo<ReferralDemo>()),
            growthRecipe("whats-new", "What's New Sheet", "Changelog shown once per version after an update.", S::growth,
                   "new_releases", L{"changelog", "release notes", "update", "onboarding"}, growthDemo<WhatsNewDemo>()),
            CatalogItem{
                .id = QStringLiteral("aso-verify"),
                .title = QStringLiteral("ASO Verify"),
                .summary = QStringLiteral(
                    "Live store character counters, a listing checklist and a Claude Code verify command."),
                .icon = QStringLiteral("fact_check_rounded"),
                .section = S::growth,
                .tags = L{"aso", "app store", "google play", "metadata", "fastlane", "keywords", "seo", "claude",
                          "listing"},
                // The assistant only reports, for both stores, in English.
                .prompt = AsoPrompt::command(false, {AsoStore::appStore, AsoStore::googlePlay},
                                             QStringLiteral("English")),
                .builder = [](QWidget *) -> QWidget * { return new AsoVerifyPanel(true); },
            },
            growthRecipe("feedback", "Feedback & Bug Report", "Category chips, message and screenshot + device info.",
                   S::growth, "bug_report", L{"feedback", "support", "bug", "contact", "telegram"},
                   growthDemo<FeedbackDemo>()),
            growthRecipe("streaks", "Streaks & Badges", "Daily streak, weekly check-ins and achievement badges.", S::growth,
                   "local_fire_department", L{"streak", "gamification", "retention", "habit", "badges"},
                   growthDemo<StreakDemo>()),
        };
        return all;
    }();
    return list;
}
