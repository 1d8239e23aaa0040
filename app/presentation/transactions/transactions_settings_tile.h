#pragma once
// The settings row that opens a workspace's transactions: the only workspace at once, a choice among
// several, or the workspaces list when there is none. Each run makes its own workspace client and
// closes it when the run ends (after the transactions page it opened has closed). A settings row like
// its neighbours: in the classic style its icon is green.

#include "core/design/styled_tile.h"

#include "plugins/client/preference_store.h"

#include <QPointer>
#include <chrono>
#include <qcoro/qcorotask.h>

class TransactionsSettingsTile : public StyledTile {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kListTimeout{8000};

    explicit TransactionsSettingsTile(QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // Runs one tap's work; does nothing while a run is still fetching the workspace list.
    QCoro::Task<void> open();

    // Tests: a shorter limit on the workspace list, and their own preference file.
    void setListTimeout(std::chrono::milliseconds timeout) { m_listTimeout = timeout; }
    void setStore(plugins::PreferenceStore *store) { m_store = store; }
    // Also the gallery's busy look.
    void setBusy(bool busy);

signals:
    void busyChanged(bool busy);

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    bool m_busy = false;
    std::chrono::milliseconds m_listTimeout = kListTimeout;
    QPointer<plugins::PreferenceStore> m_store;
};
