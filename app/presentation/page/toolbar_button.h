#pragma once
// The desktop chrome's 32 x 32 icon button: muted icon, rounded hover fill, tooltip on hover.

#include "core/design/tappable.h"

#include <QPointer>
#include <functional>

class ToolbarButton : public Tappable {
    Q_OBJECT
public:
    static constexpr int kSize = 32;
    static constexpr qreal kRadius = 8;
    static constexpr qreal kGlyphSize = 18;

    // Shows iconView when given (it becomes the button's child), else the glyph (a Material icon name).
    ToolbarButton(const QString &tooltip, std::function<void()> onPressed, const QString &glyph = {},
                  QWidget *iconView = nullptr, QWidget *parent = nullptr);

    void setTooltip(const QString &tooltip);
    QString tooltip() const;
    void setOnPressed(std::function<void()> onPressed);
    void setGlyph(const QString &glyph);
    QString glyph() const { return m_glyph; }
    // Replaces (and deletes) an earlier icon view; null returns to the glyph.
    void setIconView(QWidget *iconView);
    QWidget *iconView() const { return m_iconView; }

    QSize sizeHint() const override { return QSize(kSize, kSize); }
    QSize minimumSizeHint() const override { return QSize(kSize, kSize); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void placeIconView();
    void updateIconColor();

    std::function<void()> m_onPressed;
    QString m_glyph;
    QPointer<QWidget> m_iconView;
};
