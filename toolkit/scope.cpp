#include "toolkit/scope.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <utility>
#include <unordered_map>

namespace {

// Per-widget storage, a child of its widget so it goes away with it.
class ScopeStore : public QObject {
public:
    explicit ScopeStore(QWidget *owner);
    ~ScopeStore() override;

    const QWidget *owner;
    std::unordered_map<std::type_index, std::any> values;
    QPointer<QWidget> logicalParent;
    QList<QPointer<QWidget>> logicalChildren;
};

QHash<const QWidget *, ScopeStore *> &stores()
{
    static QHash<const QWidget *, ScopeStore *> all;
    return all;
}

ScopeStore::ScopeStore(QWidget *w) : QObject(w), owner(w) { stores().insert(w, this); }
ScopeStore::~ScopeStore() { stores().remove(owner); }

ScopeStore *storeOf(const QWidget *w) { return stores().value(w, nullptr); }

ScopeStore *ensureStore(QWidget *w)
{
    if (ScopeStore *s = storeOf(w))
        return s;
    return new ScopeStore(w);
}

class ScopeListener : public QObject {
public:
    ScopeListener(QWidget *w, std::type_index scope, std::function<void()> cb)
        : QObject(w), m_scope(scope), m_callback(std::move(cb))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == ScopeChangeEvent::eventType()
            && ScopeChangeEvent::concerns(static_cast<ScopeChangeEvent *>(event)->scope(), m_scope))
            m_callback();
        return false;
    }

private:
    std::type_index m_scope;
    std::function<void()> m_callback;
};

// Hears every event of the application, but only a reparented widget costs more than a type compare.
class MoveWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window about to draw a frame: what moved reads its new place first, so the frame does not
        // show it as it was built and the next one move it.
        if (m_scheduled && (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)
            && watched->isWindowType()) {
            flush();
            return false;
        }
        if (event->type() == QEvent::ParentChange && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A widget given its parent in QWidget's own constructor is not yet anything that reads
            // a scope, and has nothing below it to tell.
            if (widget->metaObject() != &QWidget::staticMetaObject || !widget->children().isEmpty())
                defer(widget);
        }
        return false;
    }

public:
    // The notice goes out from the event loop, not inside setParent: a move happens in constructors
    // and destructors too, where the widgets that would hear it are not whole.
    void defer(QWidget *widget)
    {
        // Keyed by address, checked through the guard: a page build moves thousands of widgets.
        QPointer<QWidget> &slot = m_pending[widget];
        if (slot == widget)
            return;
        slot = widget;
        if (!m_scheduled) {
            m_scheduled = true;
            QMetaObject::invokeMethod(this, &MoveWatcher::flush, Qt::QueuedConnection);
        }
    }

private:
    void flush()
    {
        m_scheduled = false;
        const QHash<const QWidget *, QPointer<QWidget>> moved = std::exchange(m_pending, {});
        const auto pending = [&moved](const QWidget *w) {
            const auto it = moved.constFind(w);
            return it != moved.cend() && it.value() == w;
        };
        const auto within = [&pending](QWidget *w) {
            for (QWidget *up = ScopeTree::parentOf(w); up; up = ScopeTree::parentOf(up))
                if (pending(up))
                    return true;
            return false;
        };
        for (const QPointer<QWidget> &w : moved) {
            // A subtree that moved with its moved ancestor hears it through that ancestor.
            if (w && ScopeTree::parentOf(w) && !within(w))
                ScopeTree::notifyMoved(w);
        }
    }

    QHash<const QWidget *, QPointer<QWidget>> m_pending;
    bool m_scheduled = false;
};

// Installed with the first scope value or listener: before that, a move changes nothing anyone reads.
MoveWatcher *ensureMoveWatcher()
{
    static QPointer<MoveWatcher> watcher;
    if (watcher)
        return watcher;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    watcher = new MoveWatcher(app);
    app->installEventFilter(watcher);
    return watcher;
}

// Every widget below hears of the scope. A plain change stops at a widget with its own value (its
// subtree still reads that); a move does not, since what it reads of other scopes moved with it.
// Readers may rebuild (and delete) their children while they hear.
void notifyBelow(QWidget *w, std::type_index scope)
{
    const bool moved = scope == ScopeChangeEvent::anyScope();
    QList<QPointer<QWidget>> children;
    for (QWidget *c : ScopeTree::childrenOf(w))
        children.append(c);
    for (const QPointer<QWidget> &child : children) {
        if (!child)
            continue;
        ScopeChangeEvent event(scope);
        QCoreApplication::sendEvent(child, &event);
        if (child && (moved || !ScopeTree::holds(child, scope)))
            notifyBelow(child, scope);
    }
}

// The places of the live adoptions, newest last.
QList<QPointer<QWidget>> &adopters()
{
    static QList<QPointer<QWidget>> all;
    return all;
}

// Walks real and logical parents only: adoptions themselves never decide who is above whom.
bool isAtOrAbove(const QWidget *widget, const QWidget *below)
{
    for (const QWidget *w = below; w;) {
        if (w == widget)
            return true;
        if (QWidget *p = w->parentWidget()) {
            w = p;
            continue;
        }
        ScopeStore *s = storeOf(w);
        w = s ? s->logicalParent.data() : nullptr;
    }
    return false;
}

// A chain's top that has no place yet reads the newest adopter it is not itself above (an inner
// navigator's page reads the inner one; the outer page holding it reads the outer one).
QWidget *adopterOf(const QWidget *top)
{
    // A shown window is a place of its own (a parentless widget is a window to Qt until placed).
    if (top->isVisible())
        return nullptr;
    const QList<QPointer<QWidget>> &all = adopters();
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        QWidget *place = all.at(i);
        if (place && !isAtOrAbove(top, place))
            return place;
    }
    return nullptr;
}

}  // namespace

ScopeTree::Adoption::Adoption(QWidget *place) : m_place(place) { adopters().append(m_place); }

ScopeTree::Adoption::~Adoption() { adopters().removeLast(); }

QEvent::Type ScopeChangeEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QWidget *ScopeTree::parentOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (QWidget *p = widget->parentWidget())
        return p;
    ScopeStore *s = storeOf(widget);
    if (s && s->logicalParent)
        return s->logicalParent.data();
    return adopters().isEmpty() ? nullptr : adopterOf(widget);
}

void ScopeTree::setLogicalParent(QWidget *child, QWidget *parent)
{
    ensureMoveWatcher();
    ScopeStore *cs = ensureStore(child);
    if (cs->logicalParent == parent)
        return;
    if (cs->logicalParent) {
        if (ScopeStore *old = storeOf(cs->logicalParent))
            old->logicalChildren.removeAll(child);
    }
    cs->logicalParent = parent;
    if (parent)
        ensureStore(parent)->logicalChildren.append(child);
    // Only the scopes' notion of its place moved; a real parent still decides what it reads.
    if (parent && !child->parentWidget()) {
        if (MoveWatcher *watcher = ensureMoveWatcher())
            watcher->defer(child);
        else
            notifyMoved(child);
    }
}

QList<QWidget *> ScopeTree::childrenOf(const QWidget *widget)
{
    QList<QWidget *> out;
    for (QObject *o : widget->children()) {
        if (o->isWidgetType())
            out.append(static_cast<QWidget *>(o));
    }
    if (ScopeStore *s = storeOf(widget)) {
        for (const QPointer<QWidget> &c : s->logicalChildren) {
            if (c && !c->parentWidget())
                out.append(c.data());
        }
    }
    return out;
}

const std::any *ScopeTree::find(const QWidget *widget, std::type_index scope)
{
    for (const QWidget *w = widget; w; w = parentOf(w)) {
        if (ScopeStore *s = storeOf(w)) {
            auto it = s->values.find(scope);
            if (it != s->values.end())
                return &it->second;
        }
    }
    return nullptr;
}

bool ScopeTree::holds(const QWidget *widget, std::type_index scope)
{
    ScopeStore *s = storeOf(widget);
    return s && s->values.count(scope);
}

void ScopeTree::set(QWidget *widget, std::type_index scope, std::any value)
{
    ensureMoveWatcher();
    ensureStore(widget)->values.insert_or_assign(scope, std::move(value));
}

void ScopeTree::remove(QWidget *widget, std::type_index scope)
{
    if (ScopeStore *s = storeOf(widget))
        s->values.erase(scope);
}

void ScopeTree::notify(QWidget *root, std::type_index scope)
{
    ScopeChangeEvent event(scope);
    QCoreApplication::sendEvent(root, &event);
    notifyBelow(root, scope);
}

void ScopeTree::notifyMoved(QWidget *root)
{
    ScopeChangeEvent event(ScopeChangeEvent::anyScope());
    QCoreApplication::sendEvent(root, &event);
    notifyBelow(root, ScopeChangeEvent::anyScope());
}

void ScopeTree::listen(QWidget *widget, std::type_index scope, std::function<void()> callback)
{
    ensureMoveWatcher();
    new ScopeListener(widget, scope, std::move(callback));
}
