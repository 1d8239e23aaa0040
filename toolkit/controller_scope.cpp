/*
 * Marks each subscription with a plain child object of the widget that remembers its source; find
 * scans the children for it, while add creates one without looking for an earlier one.
 */
#include "toolkit/controller_scope.h"

namespace {

class Subscription : public QObject {
public:
    Subscription(QWidget *widget, QObject *source) : QObject(widget), m_source(source) {}
    QObject *source() const { return m_source; }

private:
    // Clears itself when the source dies, so a later object at the same address is not mistaken
    // for it.
    QPointer<QObject> m_source;
};

}  // namespace

QObject *ControllerSubscriptions::find(const QWidget *widget, const QObject *source)
{
    for (QObject *child : widget->children()) {
        auto *s = dynamic_cast<Subscription *>(child);
        if (s && s->source() == source)
            return s;
    }
    return nullptr;
}

QObject *ControllerSubscriptions::add(QWidget *widget, QObject *source, const QString &name)
{
    auto *s = new Subscription(widget, source);
    if (!name.isEmpty())
        s->setObjectName(name);
    return s;
}
