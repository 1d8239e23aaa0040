/*
 * Keeps the shell's state as a value and publishes changes to it. The ShellCubit commands derive a
 * complete new ShellState from the current one and hand it to emitState, which drops an equal
 * state and otherwise stores it before emitting, so a listener that reads state() already sees the
 * change.
 */
#include "presentation/shell/shell_state.h"

#include <array>

namespace {
// Indexed by tab number, so the order here and in kNames must follow kHome to kSettings.
const std::array<QString, ShellState::kTabCount> kKeys = {
    QStringLiteral("home"), QStringLiteral("components"), QStringLiteral("store"), QStringLiteral("settings")};
const std::array<QString, ShellState::kTabCount> kNames = {
    QStringLiteral("Home"), QStringLiteral("Components"), QStringLiteral("Store"), QStringLiteral("Settings")};
} // namespace

QList<int> ShellState::visible() const
{
    if (showComponents)
        return {kHome, kComponents, kStore, kSettings};
    return {kHome, kStore, kSettings};
}

QString ShellState::routingKey(int tab)
{
    return tab >= 0 && tab < kTabCount ? kKeys[size_t(tab)] : QString();
}

QString ShellState::analyticsName(int tab)
{
    return tab >= 0 && tab < kTabCount ? kNames[size_t(tab)] : QString();
}

int ShellState::tabForKey(const QString &key)
{
    for (int i = 0; i < kTabCount; ++i)
        if (kKeys[size_t(i)] == key)
            return i;
    return -1;
}

ShellCubit::ShellCubit(bool showComponents, QObject *parent) : QObject(parent)
{
    m_state.showComponents = showComponents;
}

void ShellCubit::emitState(const ShellState &next)
{
    if (next == m_state)
        return;
    const ShellState previous = m_state;
    m_state = next;
    emit stateChanged(m_state, previous);
}

void ShellCubit::setSidebar(bool open) { emitState(m_state.withSidebarOpen(open)); }

void ShellCubit::toggleSidebar() { setSidebar(!m_state.sidebarOpen); }

void ShellCubit::setQuery(const QString &text) { emitState(m_state.withQuery(text)); }

void ShellCubit::startSearch()
{
    if (m_state.searching)
        return;
    emitState(m_state.withSearching(true));
}

// Flag and query change in one state, so no listener sees the search closed with its old text
// still set.
void ShellCubit::stopSearch() { emitState(m_state.withSearching(false).withQuery(QString())); }

void ShellCubit::toggleSearch(bool on)
{
    if (on)
        startSearch();
    else
        stopSearch();
}

void ShellCubit::select(int tab)
{
    // A hidden or unknown tab changes nothing, not even an open search: with Components off,
    // select(1) is ignored.
    if (!m_state.isVisible(tab))
        return;
    emitState(m_state.withIndex(tab).withSearching(false).withQuery(QString()));
}

void ShellCubit::setShowComponents(bool on)
{
    ShellState next = m_state.withShowComponents(on);
    // Hiding Components while it is selected falls back to Home in the same emission. Tab numbers
    // do not shift, so a selected Settings stays at 3.
    if (!next.isVisible(next.index))
        next.index = ShellState::kHome;
    emitState(next);
}
