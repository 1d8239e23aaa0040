#pragma once
// Shared drawing of the tracker kit: the raised surface (fill, and the line edge in dark mode) and a
// glyph view in a palette token or a fixed colour.

#include "ember_tide_colors.h"

#include "toolkit/view.h"

#include <QRectF>
#include <optional>

class QPainter;

namespace EmberTide {

// surface fill; with the dark palette the 1-pixel line edge (the light palette's shadow is the
// caller's effect).
void paintRaisedSurface(QPainter &painter, const QRectF &rect, qreal radius, const EmberTideColors &colors);
// A rounded box (pill when radius ≥ half the height) with fill and an optional 1-pixel border inside rect.
void paintBox(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
              const std::optional<QColor> &border = std::nullopt);

class Glyph : public View {
    Q_OBJECT
public:
    Glyph(const QString &icon, qreal size, QColor EmberTideColors::*token, QWidget *parent = nullptr);

    void setIcon(const QString &icon);
    void setToken(QColor EmberTideColors::*token);
    // Wins over the token; none goes back to it.
    void setColor(std::optional<QColor> color);
    QString icon() const { return m_icon; }
    QColor shownColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    qreal m_size;
    QColor EmberTideColors::*m_token;
    std::optional<QColor> m_color;
};

}  // namespace EmberTide
