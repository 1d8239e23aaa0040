/*
 * Lays out an optional icon and a label in the middle of a pill and paints the pill as a primary
 * or secondary face. configUpdated passes the config on to the children and to the PressFeedback
 * base, whose hooks for shadows, backing and focus ring are answered here from the same config. An
 * empty onPressed is the one sign of a disabled button.
 */
#include "et_button.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/keyboard_focus.h"

#include <QHBoxLayout>
#include <QPainter>

EtButton::EtButton(EtButtonConfig config, QWidget *parent)
    : PressFeedback(parent), Configurable(std::move(config)),
      m_icon(new EmberTide::Glyph({}, 18, &EmberTideColors::onPrimary)), m_label(new EtText)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(kMinHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 15, 24, 15);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Runs after the row has taken in the icon and label: showing an icon that still had no parent
    // would open it as a window of its own.
    configUpdated({});
}

void EtButton::configUpdated(const EtButtonConfig &)
{
    const EtButtonConfig &cfg = config();
    QColor EmberTideColors::*ink = cfg.secondary ? &EmberTideColors::ink : &EmberTideColors::onPrimary;
    m_icon->setIcon(cfg.icon);
    m_icon->setToken(ink);
    // A hidden widget takes no room or spacing in the row, so a label without an icon sits exactly
    // in the middle between the two stretches.
    m_icon->setVisible(!cfg.icon.isEmpty());
    m_label->setConfig(EtTextConfig{.spans = {EtTextSpan{cfg.label, EtType::button(), ink}}, .maxLines = 1});
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setTap(cfg.onPressed, cfg.label);
    setDrawOpacity(cfg.onPressed ? 1.0 : 0.4);
    // The glow depends on secondary, onPressed and paintsGlow, so the shadows are announced as
    // changed on each config update.
    shadowsChanged();
    update();
}

QList<BoxShadow> EtButton::glow(const EmberTideColors &c) const
{
    if (config().secondary || !config().onPressed)
        return {};
    return c.glow();
}

QList<BoxShadow> EtButton::shadows(const EmberTideColors &c) const
{
    // Only the button's own shadow obeys paintsGlow. The public glow() ignores the flag, so a
    // surrounding surface can still ask for it and paint it.
    return config().paintsGlow ? glow(c) : QList<BoxShadow>{};
}

QColor EtButton::fadeBacking(const EmberTideColors &c) const
{
    return config().opaque ? c.canvas : QColor();
}

void EtButton::paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const EmberTideColors &c) const
{
    if (config().secondary) {
        PressFeedback::paintFocusRing(painter, box, radius, c);
        return;
    }
    // A primary ring would vanish on the primary pill: paintEvent draws it on the face instead.
}

void EtButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const EmberTideColors c = et(this);
    if (config().secondary)
        EmberTide::paintBox(p, QRectF(rect()), EtRadius::pill, c.surface, c.line);
    else
        EmberTide::paintBox(p, QRectF(rect()), EtRadius::pill, c.primary);
    // This condition complements paintFocusRing, which draws for secondary buttons only, so the
    // two styles never show two rings.
    if (!config().secondary && showsFocusRing()) {
        // In the label's colour, just inside the pill's edge, where it shows on the primary face.
        p.setRenderHint(QPainter::Antialiasing);
        // A button 52 high gives an inner box 46 high and a radius of 23. The max keeps the radius
        // from going negative when the height is below 6.
        const QRectF inner = QRectF(rect()).adjusted(3, 3, -3, -3);
        KeyboardFocus::paintRing(p, inner, std::max<qreal>(0, inner.height() / 2), c.onPrimary);
    }
}
