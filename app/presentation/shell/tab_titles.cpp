/*
 * Turns a tab index into the compact layouts' title, label and icon names; title() builds on
 * label() and outlinedIcon() on filledIcon(), so a new tab needs a case in both switches.
 */
#include "presentation/shell/tab_titles.h"

#include "core/l10n_context.h"
#include "presentation/shell/shell_state.h"

namespace TabTitles {

QString title(const QWidget *context, int tab)
{
    return tab == ShellState::kHome ? QStringLiteral("Larkspan") : label(context, tab);
}

QString label(const QWidget *context, int tab)
{
    const AppLocalizations &t = l10n(context);
    switch (tab) {
    case ShellState::kHome:
        return t.tabHome();
    case ShellState::kComponents:
        return t.tabComponents();
    case ShellState::kStore:
        return t.tabStore();
    // Settings ends here, and so does an index that no case names, so a caller always gets a
    // label.
    default:
        return t.tabSettings();
    }
}

QString filledIcon(int tab)
{
    switch (tab) {
    case ShellState::kHome:
        return QStringLiteral("home");
    case ShellState::kComponents:
        return QStringLiteral("widgets");
    case ShellState::kStore:
        return QStringLiteral("storefront");
    default:
        return QStringLiteral("settings");
    }
}

QString outlinedIcon(int tab)
{
    return filledIcon(tab) + QStringLiteral("_outlined");
}

} // namespace TabTitles
