#pragma once
// What the growth demos share: the rounded Panel box, their title style and their success toast.

#include "core/design/lark_colors.h"
#include "core/design/text_style.h"
#include "toolkit/view.h"

#include <QMargins>

class LarkText;

// A box of radius 18 with a 1-point line border, on fill when filled, else on canvas.
class Panel : public View {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 18;

    // Takes ownership of the child.
    explicit Panel(QWidget *child, QMargins padding = {16, 16, 16, 16}, bool filled = false,
                   QWidget *parent = nullptr);

    bool isFilled() const { return m_filled; }
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
    bool m_filled;
};

namespace GrowthDemo {

// 18 points, weight 700, letter spacing -0.3, line height 1.25.
TextStyle titleStyle();

// A wrapped text in one token colour.
LarkText *text(const QString &text, const TextStyle &style, QColor LarkColors::*token = &LarkColors::ink,
               Qt::Alignment alignment = Qt::AlignLeading);

// The demos' one toast: success, with the message given.
void toast(const QWidget *context, const QString &message);

}  // namespace GrowthDemo
