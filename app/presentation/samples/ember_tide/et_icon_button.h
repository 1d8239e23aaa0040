/*
 * Describes a glyph button whose config is the one source for its look: the overrides answer the
 * press-feedback base from it, and painting uses the same corner radius, so shadow and surface
 * keep one shape.
 */
#pragma once
// A 44 x 44 glyph button, plain or on a filled circle or rounded square.

#include "et_pressable.h"

#include <optional>

struct EtIconButtonConfig {
    QString icon{};
    std::function<void()> onTap{};
    QString semanticLabel{};
    std::optional<QColor> color{};  // glyph; the token when none
    bool circle = false;            // only with filled
    bool filled = false;
    // Points at a palette member instead of holding a colour, so the value is looked up in the
    // palette in scope and follows a theme change; a set color takes precedence.
    QColor EmberTideColors::*token = &EmberTideColors::ink;
};

class EtIconButton : public EmberTide::PressFeedback, public Configurable<EtIconButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kSize = 44;
    static constexpr qreal kGlyph = 20;

    explicit EtIconButton(EtIconButtonConfig config = {}, QWidget *parent = nullptr);

    QColor glyphColor() const;
    QSize sizeHint() const override { return QSize(kSize, kSize); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const EtIconButtonConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override;
    qreal cornerRadius() const override;
    bool raisedSurface() const override;
    void paintEvent(QPaintEvent *event) override;
};
