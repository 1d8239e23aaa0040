/*
 * Binds the desktop shell's keys and keeps focused widgets from swallowing them. The constructor
 * binds the fixed keys, and setVisibleTabs replaces the digit keys when the tabs change. An
 * application-wide event filter watches ShortcutOverride inside the scope and stops it for keys
 * that isBound knows, so the shortcut map gets them; Escape is left for the focused widget to
 * claim first.
 */
#include "presentation/shell/shell_shortcuts.h"

#include "presentation/shell/app_shell.h"
#include "toolkit/shortcut_bindings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

ShellShortcuts::ShellShortcuts(QWidget *scope, AppShell *shell)
    : QObject(scope), m_scope(scope), m_shell(shell), m_bindings(new ShortcutBindings(scope))
{
    m_bindings->setParent(this);
    m_bindings->bind(focusSearchKeys(), [this] {
        if (m_shell)
            m_shell->focusSearch();
    });
    for (const QKeySequence &keys : toggleSidebarKeys())
        m_bindings->bind(keys, [this] {
            if (m_shell)
                m_shell->toggleSidebar();
        });
    m_bindings->bind(escapeKeys(), [this] {
        if (m_shell)
            m_shell->escape();
    });
    // Installed on the application because a filter on the scope would see only the scope's own
    // events, not those of the widgets inside it.
    qApp->installEventFilter(this);
}

ShellShortcuts::~ShellShortcuts()
{
    qApp->removeEventFilter(this);
}

QKeySequence ShellShortcuts::focusSearchKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_K);
}

QList<QKeySequence> ShellShortcuts::toggleSidebarKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Backslash), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S)};
}

QKeySequence ShellShortcuts::escapeKeys()
{
    return QKeySequence(Qt::Key_Escape);
}

QKeySequence ShellShortcuts::tabKeys(int position)
{
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + position));
}

void ShellShortcuts::setVisibleTabs(const QList<int> &visible)
{
    if (visible == m_visible && m_tabShortcuts.size() == visible.size())
        return;
    m_visible = visible;
    // The old shortcuts go before new ones are bound: two live shortcuts on the same keys are
    // ambiguous to Qt, and neither would be activated.
    qDeleteAll(m_tabShortcuts);
    m_tabShortcuts.clear();
    for (int position = 0; position < visible.size() && position < 9; ++position) {
        // The tab number is captured, not the position: with visible tabs 0, 2 and 3, Ctrl+2 is
        // position 1 and selects tab 2.
        const int tab = visible[position];
        m_tabShortcuts << m_bindings->bind(tabKeys(position), [this, tab] {
            if (m_shell)
                m_shell->select(tab);
        });
    }
}

bool ShellShortcuts::isBound(QKeyCombination keys) const
{
    const QKeySequence pressed(keys);
    if (pressed == focusSearchKeys() || pressed == escapeKeys() || toggleSidebarKeys().contains(pressed))
        return true;
    for (int position = 0; position < m_visible.size(); ++position)
        if (pressed == tabKeys(position))
            return true;
    return false;
}

bool ShellShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event to the focused widget before it tries shortcuts; a widget that accepts
    // it gets the key as an ordinary press instead.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // isAncestorOf stops at window borders, so keys typed in a separate dialog pass untouched even
    // when the dialog is a child of the scope.
    if (!widget || !(widget == m_scope || m_scope->isAncestorOf(widget)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isBound(key->keyCombination()))
        return false;
    // A focused control that uses Esc (a pop-up, a running terminal) claims it by accepting the
    // override; only then does the shell's Esc-goes-back step aside.
    if (key->keyCombination() == QKeyCombination(Qt::Key_Escape))
        return false;
    // Left unaccepted, the key goes on to the shortcut map instead of the focused widget.
    key->ignore();
    return true;
}
