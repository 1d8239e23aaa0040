#include "et_static_card.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_surface.h"

#include "toolkit/box_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace EmberTide {

namespace {

// Paints the card's shadows around the card's rectangle; transparent for the pointer.
class ShadowCaster : public QWidget {
public:
    ShadowCaster(StaticCard *card, QWidget *parent) : QWidget(parent), m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    static int reach(const QList<BoxShadow> &shadows)
    {
        int r = 0;
        for (const BoxShadow &s : shadows)
            r = std::max(r, int(std::ceil(s.spreadRadius + s.blurRadius * 2 + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())))));
        return r;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_card)
            return;
        const QList<BoxShadow> shadows = et(m_card).e1();
        if (shadows.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(m_card->x() - x(), m_card->y() - y()), QSizeF(m_card->size()));
        EmberTide::paintShadows(p, box, m_card->radius(), shadows);
    }

private:
    QPointer<StaticCard> m_card;
};

}  // namespace

StaticCard::StaticCard(QWidget *child, QMargins inset, qreal radius, QWidget *parent)
    : View(parent), m_child(child), m_inset(inset), m_radius(radius)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    syncCaster();
}

StaticCard::~StaticCard()
{
    delete m_caster;
}

void StaticCard::syncCaster()
{
    QWidget *parent = parentWidget();
    if (m_caster && m_caster->parentWidget() != parent) {
        delete m_caster;
        m_caster = nullptr;
    }
    if (!parent)
        return;
    if (!m_caster) {
        m_caster = new ShadowCaster(this, parent);
        m_caster->stackUnder(this);
    }
    const int r = ShadowCaster::reach(et(this).e1());
    m_caster->setGeometry(geometry().adjusted(-r, -r, r, r));
    m_caster->setVisible(isVisibleTo(parent) && r > 0);
    m_caster->stackUnder(this);
    m_caster->update();
}

bool StaticCard::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        syncCaster();
        break;
    default:
        break;
    }
    return View::event(e);
}

void StaticCard::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    syncCaster();
}

void StaticCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRaisedSurface(p, QRectF(rect()), m_radius, et(this));
}

}  // namespace EmberTide
