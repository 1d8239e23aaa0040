#pragma once
// The tracker's full-width pill button: coral with its glow, or a secondary outlined surface. Without
// onPressed it is disabled: 0.4 opacity, no glow, no press.

#include "et_pressable.h"

class EtText;
namespace EmberTide {
class Glyph;
}

struct EtButtonConfig {
    bool secondary = false;
    QString label{};
    std::function<void()> onPressed{};
    QString icon{};  // none when empty
    // Off where the button's parent would cut its glow to a hard edge: a surface around it paints it.
    bool paintsGlow = true;
    // Floating over content: disabled, it fades towards the canvas instead of letting what lies under it
    // show through.
    bool opaque = false;
};

class EtButton : public EmberTide::PressFeedback, public Configurable<EtButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 52;

    explicit EtButton(EtButtonConfig config = {}, QWidget *parent = nullptr);

    bool isEnabledButton() const { return bool(config().onPressed); }
    // The glow under a primary, enabled button (none in the dark palette).
    QList<BoxShadow> glow(const EmberTideColors &colors) const;
    EtText *labelView() const { return m_label; }

protected:
    void configUpdated(const EtButtonConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override;
    qreal cornerRadius() const override { return height() / 2.0; }
    QColor fadeBacking(const EmberTideColors &colors) const override;
    void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const EmberTideColors &colors) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    EmberTide::Glyph *m_icon;
    EtText *m_label;
};
