#pragma once
// A card that never reacts to presses (the raised surface with a child), drawn without a graphics
// effect so that the pressable controls inside it can keep theirs: Qt cannot nest a child's effect
// inside its parent's. Its e1 shadow is cast by a sibling behind it that takes no input.

#include "toolkit/view.h"

#include <QMargins>
#include <QPointer>

class ShadowSibling;

namespace EmberTide {

class StaticCard : public View {
    Q_OBJECT
public:
    StaticCard(QWidget *child, QMargins inset, qreal radius, QWidget *parent = nullptr);
    ~StaticCard() override;

    QMargins inset() const { return m_inset; }
    qreal radius() const { return m_radius; }
    QWidget *child() const { return m_child; }

protected:
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
    QMargins m_inset;
    qreal m_radius;
    QPointer<ShadowSibling> m_caster;
};

}  // namespace EmberTide
