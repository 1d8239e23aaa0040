/*
 * Supplies the functions that open pages from the sidebar, and the sizes of two catalogs. Each
 * opener function returns a callable and opens nothing until that is called with a context widget.
 * Most go through launch, which starts the page's coroutine and passes it on without waiting.
 */
#include "presentation/shell/sidebar_openers.h"

#include "presentation/aso/aso_verify_screen.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/notifications/notifications_screen.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/skills/skills_screen.h"
#include "presentation/workspace/gcloud_terminal_screen.h"
#include "presentation/workspace/workspaces_screen.h"
#include "toolkit/fire_and_forget.h"

namespace SidebarOpeners {

namespace {

// Runs a page opener that completes when its page goes; nobody here waits for that.
template <typename Open>
void launch(Open open, QWidget *context, const char *what)
{
    // The lambda captures nothing: its arguments are copied into the coroutine frame and live
    // until it finishes, whereas captures would be destroyed with the temporary lambda while the
    // coroutine was still suspended.
    fireAndForget([](Open open, QWidget *context) -> QCoro::Task<> {
        auto opening = open(context);
        co_await std::move(opening);
    }(std::move(open), context), QString::fromLatin1(what));
}

}  // namespace

AppShell::Opener skills()
{
    return [](QWidget *context) { launch(&SkillsScreen::open, context, "skills page"); };
}

AppShell::Opener fitnessFlow()
{
    // Called directly, without launch, so no coroutine is started here and no label is given.
    return [](QWidget *context) { FitnessOnboardingFlow::open(context); };
}

AppShell::Opener listingChecks()
{
    return [](QWidget *context) { launch(&AsoVerifyScreen::open, context, "listing checks page"); };
}

AppShell::Opener salesAlerts()
{
    return [](QWidget *context) { launch(&WorkspacesScreen::open, context, "workspaces page"); };
}

AppShell::Opener terminal()
{
    return [](QWidget *context) { launch(&GcloudTerminalScreen::open, context, "gcloud terminal page"); };
}

AppShell::Opener inbox()
{
    return [](QWidget *context) { launch(&NotificationsScreen::open, context, "notifications inbox"); };
}

int recipeCount()
{
    return int(RecipeCatalog::items().size());
}

int componentCount()
{
    return int(FernkitCatalog::items().size());
}

}  // namespace SidebarOpeners
