/*
 * Restores the style when built; select() then changes the state, tells listeners and only
 * afterwards waits for the store.
 */
#include "core/ui_style_cubit.h"

#include "core/holder_store.h"
#include "plugins/client/preference_store.h"

UiStyleCubit::UiStyleCubit(plugins::PreferenceStore *store, QObject *parent) : QObject(parent), m_store(store)
{
    m_state = parseUiStyle(store ? store->getString(kKey) : std::nullopt);
}

QCoro::Task<void> UiStyleCubit::select(UiStyle style)
{
    if (style == m_state)
        co_return;
    // Set before the signal, so a listener reading state() sees the new style.
    m_state = style;
    emit stateChanged(style);
    const QString name = uiStyleName(style);
    QCoro::Task<plugins::PreferenceStore *> obtaining = HolderStore::obtain(m_store);
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    QCoro::Task<void> writing = store->setString(kKey, name);
    co_await std::move(writing);
}
