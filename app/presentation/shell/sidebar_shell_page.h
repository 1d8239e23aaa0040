#pragma once
// The first page of the desktop content pane: the shell toolbar over the tab area or the search view.

#include "toolkit/view.h"

#include <QPointer>

class AppShell;
class BellIcon;
class LarkScaffold;
class ShellState;
class ShellToolbar;
class SidebarSearch;
class ToolbarButton;

class SidebarShellPage : public View {
    Q_OBJECT
public:
    static constexpr qreal kAppBarHeight = 52;
    static constexpr qreal kOpenInset = 16;
    static constexpr qreal kClosedInset = 84;
    static constexpr int kToolbarSearchWidth = 240;

    // windowMetrics is the widget whose screen metrics are the window's (the layout).
    SidebarShellPage(AppShell *shell, QWidget *windowMetrics, QWidget *parent = nullptr);
    ~SidebarShellPage() override;

    ShellToolbar *toolbar() const { return m_toolbar; }
    ToolbarButton *bellButton() const { return m_bell; }
    BellIcon *bellIcon() const;
    // While the sidebar is closed; null otherwise.
    ToolbarButton *showSidebarButton() const;
    SidebarSearch *toolbarSearch() const;
    QWidget *bodySlot() const { return m_slot; }

    // The toolbar's title and subtitle for the state (the per-tab titles, or the search ones).
    static QString titleFor(const QWidget *context, const ShellState &state);
    static QString subtitleFor(const QWidget *context, const ShellState &state, const QString &searchText);

    // Hands the shell's body back to the shell before this page goes.
    void releaseBody();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeBody(QWidget *body);
    void refresh();

    QPointer<AppShell> m_shell;
    QPointer<QWidget> m_windowMetrics;
    LarkScaffold *m_scaffold;
    QWidget *m_slot;
    ShellToolbar *m_toolbar;
    ToolbarButton *m_bell;
    QPointer<ToolbarButton> m_showSidebar;
    QPointer<SidebarSearch> m_search;
    QPointer<QWidget> m_body;
};
