#include "toolkit/shortcut_bindings.h"

#include <QShortcut>

ShortcutBindings::ShortcutBindings(QWidget *scope) : QObject(scope), m_scope(scope) {}

QShortcut *ShortcutBindings::bind(const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, m_scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { action(); });
    // Qt fires nothing on an ambiguous sequence; the first binding wins instead.
    connect(shortcut, &QShortcut::activatedAmbiguously, shortcut, &QShortcut::activated);
    return shortcut;
}
