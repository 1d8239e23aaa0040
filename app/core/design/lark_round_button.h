#pragma once
// Base of the round icon buttons: a Button to assistive tools, a hover and press tint circle, the icon
// and the keyboard ring. Subclasses say what to run and how the icon looks.

#include "core/design/lark_colors.h"
#include "core/design/tappable.h"

#include <functional>

class LarkRoundButton : public Tappable {
    Q_OBJECT
public:
    explicit LarkRoundButton(QWidget *parent = nullptr);

protected:
    struct Look {
        QString icon;
        qreal iconSize = 24;
        QColor color;
        qreal pressedTint = 0.1;  // the ink circle's opacity while pressed
        qreal hoverTint = 0.08;   // and while hovered
        QColor fill = Qt::transparent;  // the circle under the tint, if any
    };

    // The tap action, or none.
    virtual std::function<void()> tapAction() const = 0;
    virtual Look look(const LarkColors &colors) const = 0;

    void activate() override;
    void paintEvent(QPaintEvent *event) override;
};
