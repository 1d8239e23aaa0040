#pragma once
// Keyboard shortcuts that act only while keyboard focus is inside one widget subtree.

#include <QKeySequence>
#include <QObject>
#include <QWidget>
#include <functional>

class QShortcut;

class ShortcutBindings : public QObject {
    Q_OBJECT
public:
    explicit ShortcutBindings(QWidget *scope);

    // Exactly the sequence's modifiers; fires again on key repeat.
    QShortcut *bind(const QKeySequence &keys, std::function<void()> action);
    QWidget *scope() const { return m_scope; }

private:
    QWidget *m_scope;
};
