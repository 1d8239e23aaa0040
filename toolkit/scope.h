#pragma once
// Values attached to a widget subtree, read from any descendant through its nearest ancestor.

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <any>
#include <concepts>
#include <functional>
#include <typeindex>

// The scope key of the notice a moved subtree gets: any value it reads may differ at its new place.
struct AnyScope {};

// Sent once to every widget of a subtree whose scope value changed, or that moved to a new parent.
class ScopeChangeEvent : public QEvent {
public:
    static QEvent::Type eventType();
    explicit ScopeChangeEvent(std::type_index scope) : QEvent(eventType()), m_scope(scope) {}

    static std::type_index anyScope() { return std::type_index(typeid(AnyScope)); }
    // Whether a change of `changed` may have changed the scope `scope`.
    static bool concerns(std::type_index changed, std::type_index scope)
    {
        return changed == scope || changed == anyScope();
    }

    // The scope that changed, or anyScope() after a move.
    std::type_index scope() const { return m_scope; }
    bool moved() const { return m_scope == anyScope(); }
    template <typename T>
    bool is() const { return concerns(m_scope, std::type_index(typeid(T))); }

private:
    std::type_index m_scope;
};

// The untyped tree behind Scope<T>; also knows widgets hosted outside their parent (proxied content).
class ScopeTree {
public:
    // The parent widget, or the logical parent set for a widget shown through a proxy.
    static QWidget *parentOf(const QWidget *widget);
    static void setLogicalParent(QWidget *child, QWidget *parent);
    // Child widgets plus logical children.
    static QList<QWidget *> childrenOf(const QWidget *widget);

    static const std::any *find(const QWidget *widget, std::type_index scope);
    static bool holds(const QWidget *widget, std::type_index scope);
    static void set(QWidget *widget, std::type_index scope, std::any value);
    static void remove(QWidget *widget, std::type_index scope);

    // One ScopeChangeEvent to the root and each descendant; a descendant with its own value
    // gets the event but its subtree does not (it still reads that nearer value).
    static void notify(QWidget *root, std::type_index scope);
    // One ScopeChangeEvent for anyScope() to the root and every widget below it, held values or not.
    // Sent by itself whenever a widget gets a new parent (a real one, or a logical one while it has
    // no real one), so a subtree built apart and placed later reads the scopes of its new place.
    static void notifyMoved(QWidget *root);
    // Calls back when a ScopeChangeEvent for the scope reaches the widget; lives as long as it.
    static void listen(QWidget *widget, std::type_index scope, std::function<void()> callback);

    // While it lives, a parentless widget not shown as a window reads the scopes of `place`:
    // a page built apart and placed there right after reads its place's values while it builds,
    // instead of building once for defaults and again when placed. Nests; the newest applies.
    class Adoption {
    public:
        explicit Adoption(QWidget *place);
        ~Adoption();
        Adoption(const Adoption &) = delete;
        Adoption &operator=(const Adoption &) = delete;

    private:
        QPointer<QWidget> m_place;
    };
};

template <typename T>
class Scope {
public:
    // Sets the subtree's value; readers below hear of it when the value they see changes.
    static void attach(QWidget *widget, T value)
    {
        const T *before = find(widget);
        bool changed = true;
        if constexpr (std::equality_comparable<T>)
            changed = !before || !(*before == value);
        ScopeTree::set(widget, key(), std::any(std::move(value)));
        if (changed)
            ScopeTree::notify(widget, key());
    }

    static void detach(QWidget *widget)
    {
        if (!ScopeTree::holds(widget, key()))
            return;
        ScopeTree::remove(widget, key());
        ScopeTree::notify(widget, key());
    }

    // The nearest value at or above the widget, or null.
    static const T *find(const QWidget *widget)
    {
        const std::any *value = ScopeTree::find(widget, key());
        return value ? std::any_cast<T>(value) : nullptr;
    }

    static T of(const QWidget *widget, T fallback = T{})
    {
        const T *value = find(widget);
        return value ? *value : fallback;
    }

    static void listen(QWidget *widget, std::function<void()> callback)
    {
        ScopeTree::listen(widget, key(), std::move(callback));
    }

    // Whether a scope change of `changed` (as scopeChanged hears it) may have changed this scope.
    static bool concerns(std::type_index changed) { return ScopeChangeEvent::concerns(changed, key()); }

    static std::type_index key() { return std::type_index(typeid(T)); }
};
