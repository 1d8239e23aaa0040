/*
 * Gives widgets an accessible interface whose role and states live in dynamic properties on the
 * widget itself. The setters write those properties, and a factory registered by the first setRole
 * builds the interface for widgets that carry a role. The interface reads the properties afresh at
 * each query, so it has no copy to keep in step. A widget that was never given a role is passed
 * over by the factory, so its state properties are not reported.
 */
#include "core/design/accessible_control.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

const char *const kRole = "larkAccessibleRole";
const char *const kChecked = "larkAccessibleChecked";
const char *const kSelected = "larkAccessibleSelected";
const char *const kExpanded = "larkAccessibleExpanded";

class AccessibleCustomControl : public QAccessibleWidget {
public:
    explicit AccessibleCustomControl(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Role(w->property(kRole).toInt()))
    {
    }

    QAccessible::Role role() const override { return QAccessible::Role(widget()->property(kRole).toInt()); }

    // An absent property differs from false: without it the control is not checkable at all, while
    // false reports a checkable control that is unchecked. Selected and expanded follow the same
    // rule.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kChecked);
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        const QVariant selected = widget()->property(kSelected);
        if (selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        const QVariant expanded = widget()->property(kExpanded);
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            // Expanded and collapsed are separate flags, so a closed section has to set collapsed
            // as well as leave expanded off.
            s.collapsed = !expanded.toBool();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        const QAccessible::Role own = role();
        // Text is read, never pressed.
        if (own == QAccessible::StaticText || own == QAccessible::Heading)
            return names;
        if (widget()->isEnabled()) {
            names.prepend(pressAction());
            if (widget()->property(kChecked).isValid())
                names.append(toggleAction());
        }
        return names;
    }

    void doAction(const QString &name) override
    {
        if ((name == pressAction() || name == toggleAction()) && widget()->isEnabled()) {
            // The control gets the same press and release a keyboard would send, so it needs no
            // second activation path. sendEvent delivers before it returns, which lets both events
            // live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &press);
            QCoreApplication::sendEvent(widget(), &release);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // A null result leaves the widget to Qt's other factories, so widgets without a role keep
    // their usual interface.
    auto *w = qobject_cast<QWidget *>(object);
    if (w && w->property(kRole).isValid())
        return new AccessibleCustomControl(w);
    return nullptr;
}

void installOnce()
{
    // The initialiser of a static local runs once, so the factory is registered a single time
    // however many roles are set.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setOptional(QWidget *w, const char *name, std::optional<bool> value)
{
    // The old value is kept for comparison, so that setting the same state again announces
    // nothing. None writes an invalid QVariant, which removes the property.
    const QVariant before = w->property(name);
    w->setProperty(name, value ? QVariant(*value) : QVariant());
    if (before != w->property(name) && QAccessible::isActive()) {
        // These flags name the states that may have changed, not their new values; a screen reader
        // queries state() for those.
        QAccessible::State changed;
        changed.checked = true;
        changed.selected = true;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(w, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

void AccessibleControl::setRole(QWidget *widget, QAccessible::Role role)
{
    // This comes before the query below, which could otherwise create and cache a plain interface
    // for the widget.
    installOnce();
    // Written before the comparison below, so an existing custom interface already answers with
    // the new role and is kept.
    widget->setProperty(kRole, int(role));
    // With a screen reader on, an interface made before the role (a name set first) is made again.
    if (QAccessible::isActive())
        if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AccessibleControl::setChecked(QWidget *widget, std::optional<bool> checked)
{
    setOptional(widget, kChecked, checked);
}

void AccessibleControl::setSelected(QWidget *widget, std::optional<bool> selected)
{
    setOptional(widget, kSelected, selected);
}

void AccessibleControl::setExpanded(QWidget *widget, std::optional<bool> expanded)
{
    setOptional(widget, kExpanded, expanded);
}

void AccessibleControl::setTextRole(QWidget *widget, qreal pixelSize, int weight)
{
    // Both limits must hold: 20 pixels at weight 600 is a heading, while 20 at 500 or 19 at 700 is
    // static text.
    setRole(widget, pixelSize >= 20 && weight >= 600 ? QAccessible::Heading : QAccessible::StaticText);
}
