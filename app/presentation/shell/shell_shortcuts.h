#pragma once
// The keyboard shortcuts of the desktop sidebar layout; they act while focus is anywhere inside it,
// text fields included.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class AppShell;
class QShortcut;
class ShortcutBindings;

class ShellShortcuts : public QObject {
    Q_OBJECT
public:
    // Ctrl+K search, Ctrl+\ and Meta+Ctrl+S sidebar, Esc back; the digits follow setVisibleTabs.
    ShellShortcuts(QWidget *scope, AppShell *shell);
    ~ShellShortcuts() override;

    // Ctrl+1 selects the first visible tab, Ctrl+2 the second, and so on.
    void setVisibleTabs(const QList<int> &visible);

    static QKeySequence focusSearchKeys();
    static QList<QKeySequence> toggleSidebarKeys();
    static QKeySequence escapeKeys();
    static QKeySequence tabKeys(int position);

protected:
    // Text fields take some of these keys for themselves (Ctrl+K deletes to the line's end); here the
    // layout's bindings win.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isBound(QKeyCombination keys) const;

    QWidget *m_scope;
    QPointer<AppShell> m_shell;
    ShortcutBindings *m_bindings;
    QList<QShortcut *> m_tabShortcuts;
    QList<int> m_visible;
};
