#pragma once
// Press feedback of the tracker's tappable controls: the control draws at 0.97 about its centre while
// pressed (120 ms, ease-out cubic), through a graphics effect that also paints its shadows, its
// opacity and the keyboard focus ring in primary. The effect is there only while one of those is
// drawn; at rest the control paints straight and its shadows are painted by its parent's one shadow
// host, under all of the parent's children. Without a tap action it takes no input.

#include "ember_tide_colors.h"

#include "core/design/tappable.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"

#include <QRectF>
#include <functional>

class QPainter;

namespace EmberTide {

class FocusRingOverlay;
class PressEffect;
class ShadowHost;

// Base of every tracker control that can be tapped; subclasses paint their surface in paintEvent.
class PressFeedback : public Tappable {
    Q_OBJECT
public:
    explicit PressFeedback(QWidget *parent = nullptr);
    ~PressFeedback() override;

    // The scale drawn now, and the one it runs to.
    double scale() const { return m_scale.value(); }
    double targetScale() const { return m_scale.target(); }
    bool hasTap() const { return bool(m_onTap); }
    // The effect's opacity (a disabled button draws at 0.4).
    double drawOpacity() const { return m_opacity; }

protected:
    // No action: no gestures, no cursor, no focus and no button node of its own.
    void setTap(std::function<void()> onTap, const QString &semanticLabel = {});
    void setDrawOpacity(double opacity);
    // Shadows drawn under the control (scaled with it); none by default.
    virtual QList<BoxShadow> shadows(const EmberTideColors &colors) const;
    // Corner radius of the shadows and the focus ring; a pill when larger than half the height.
    virtual qreal cornerRadius() const { return 0; }
    // True when paintEvent fills the whole rounded box with the raised surface: the shadows' part
    // hidden under it is then left out.
    virtual bool raisedSurface() const { return false; }
    // Under a faded (disabled) control, its face in this colour at full strength: one drawn over
    // content fades towards this colour, not into what lies under it. None (invalid) by default.
    virtual QColor fadeBacking(const EmberTideColors &) const { return {}; }
    // The keyboard focus ring over the face: primary on its edge by default.
    virtual void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const EmberTideColors &colors) const;
    // Call when what shadows() or cornerRadius() returns has changed.
    void shadowsChanged();

    void activate() override;
    bool event(QEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    friend class FocusRingOverlay;
    friend class PressEffect;
    friend class ShadowHost;
    void syncPressed();
    // The ring is drawn by a child above the control's own children, so they never cover it.
    void syncFocusRing();
    bool needsEffect() const;
    void syncEffect();
    // The parent's shadow host while it paints this control's resting shadows.
    ShadowHost *shadowHost() const;
    // Joins the parent's shadow host (or leaves it) and repaints where the shadows were and are.
    void syncShadowHost(const QRect &previousGeometry);
    // Where the resting shadows of a box at this geometry fall, in the parent's coordinates.
    QRect shadowArea(const QRect &geometry) const;

    PressEffect *m_effect = nullptr;
    FocusRingOverlay *m_ring = nullptr;
    bool m_dying = false;
    AnimatedValue<double> m_scale;
    std::function<void()> m_onTap;
    double m_opacity = 1;
    bool m_pressedShown = false;
};

}  // namespace EmberTide

struct EtPressableConfig {
    QWidget *child = nullptr;
    std::function<void()> onTap{};
    QString semanticLabel{};
};

// Wraps any view in the press feedback; takes ownership of the child.
class EtPressable : public EmberTide::PressFeedback, public Configurable<EtPressableConfig> {
    Q_OBJECT
public:
    explicit EtPressable(EtPressableConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const EtPressableConfig &previous) override;
};
