#pragma once
// A raised rounded button with one soft grey shadow behind it.

#include "toolkit/view.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class Ink;
class QPainter;

struct ElevatedButtonShadowConfig {
    // The label when no child is given.
    std::optional<QString> text;
    // 30 when absent.
    std::optional<qreal> radius;
    std::function<void()> onPressed;
    qreal width = 0;
    qreal height = 0;
    // The theme's primary colour when absent.
    std::optional<QColor> color;
    std::optional<QMarginsF> insets;
};

class ElevatedButtonShadow : public View {
    Q_OBJECT
public:
    // Give a child or a text.
    explicit ElevatedButtonShadow(ElevatedButtonShadowConfig config, QWidget *child = nullptr,
                                  QWidget *parent = nullptr);

    const ElevatedButtonShadowConfig &config() const { return m_config; }
    QWidget *child() const { return m_child; }
    QColor fillColor() const;
    // The box that holds the child or the text, inside the insets.
    QRectF contentRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // How far the soft shadow reaches past the button's edges.
    static qreal shadowReach();
    // The shadow of a button of this box, for a parent that paints it itself: the button's own effect is
    // clipped to its parent, which may be barely larger than the button.
    static void paintShadow(QPainter &painter, const QRectF &box);
    // Off: the button paints no shadow of its own (its parent does).
    void setOwnShadow(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal radius() const { return m_config.radius.value_or(30); }
    void press();

    ElevatedButtonShadowConfig m_config;
    QPointer<QWidget> m_child;
    Ink *m_ink;
    bool m_pressed = false;
};
