#pragma once
// The shell's layout for windows at least 720 by 480: a collapsible sidebar and a content pane with its
// own navigator, whose first page is the toolbar over the tab area or the search view.

#include <QPointer>
#include <QWidget>

class AppShell;
class Navigator;
class ShellShortcuts;
class ShellState;
class Sidebar;
class SidebarContentPane;
class SidebarShellPage;
class SidebarTransition;

class ShellSidebarLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kNarrowWidth = 240;
    static constexpr qreal kWideWidth = 264;
    static constexpr qreal kWideFrom = 1000;

    explicit ShellSidebarLayout(AppShell *shell, QWidget *parent = nullptr);
    ~ShellSidebarLayout() override;

    // 264 from a window 1000 wide, else 240; plus the window's left safe inset.
    qreal sidebarWidth() const;

    Sidebar *sidebar() const { return m_sidebar; }
    SidebarTransition *transition() const { return m_transition; }
    SidebarContentPane *contentPane() const { return m_pane; }
    Navigator *contentNavigator() const;
    SidebarShellPage *shellPage() const;
    ShellShortcuts *shortcuts() const { return m_shortcuts; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onState(const ShellState &now, const ShellState &previous);
    void updateSidebar(const ShellState &state);

    QPointer<AppShell> m_shell;
    ShellShortcuts *m_shortcuts = nullptr;
    Sidebar *m_sidebar = nullptr;
    SidebarTransition *m_transition = nullptr;
    SidebarContentPane *m_pane = nullptr;
    QPointer<SidebarShellPage> m_page;
    bool m_focusTaken = false;
};
