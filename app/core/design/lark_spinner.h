#pragma once
// The indeterminate progress indicator: an arc in a colour token that turns while it is shown.

#include "core/design/lark_colors.h"
#include "toolkit/view.h"

class AnimationController;

class LarkSpinner : public View {
    Q_OBJECT
public:
    explicit LarkSpinner(qreal diameter = 28, QColor LarkColors::*token = &LarkColors::ink, QWidget *parent = nullptr);

    bool isSpinning() const;

    // 3 by default; some pages ask for a finer arc.
    qreal strokeWidth() const { return m_stroke; }
    void setStrokeWidth(qreal width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_diameter;
    qreal m_stroke = 3;
    QColor LarkColors::*m_token;
    AnimationController *m_turn;
};
