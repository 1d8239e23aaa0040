/*
 * Keeps one built child filling the slot; rebuild() retires it, runs the builder again and
 * announces the result.
 */
#include "toolkit/keyed_slot.h"

#include <QVBoxLayout>

KeyedSlot::KeyedSlot(Builder builder, QVariant key, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder)), m_key(std::move(key))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
}

void KeyedSlot::setKey(const QVariant &key)
{
    if (key == m_key)
        return;
    // Stored first, so a builder that calls key() sees the new value.
    m_key = key;
    rebuild();
}

void KeyedSlot::rebuild()
{
    if (m_child) {
        // Later, since the rebuild may come from inside the old child's own handler.
        layout()->removeWidget(m_child);
        m_child->hide();
        m_child->deleteLater();
    }
    // No builder, or one returning null, leaves the slot empty; rebuilt is still emitted, with
    // null.
    m_child = m_builder ? m_builder() : nullptr;
    if (m_child) {
        layout()->addWidget(m_child);
        m_child->show();
    }
    emit rebuilt(m_child);
}
