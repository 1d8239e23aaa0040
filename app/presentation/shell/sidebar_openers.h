#pragma once
// What the sidebar layout's entries and bell open, and the catalog sizes its rows and subtitle show.

#include "presentation/shell/app_shell.h"

namespace SidebarOpeners {

AppShell::Opener skills();
AppShell::Opener fitnessFlow();
AppShell::Opener listingChecks();
AppShell::Opener salesAlerts();
AppShell::Opener terminal();
AppShell::Opener inbox();

// The number of recipe catalog items and of component catalog items.
int recipeCount();
int componentCount();

}  // namespace SidebarOpeners
