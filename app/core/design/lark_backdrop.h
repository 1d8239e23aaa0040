#pragma once
// The page background: fills all the space it is given with canvas.

#include "toolkit/view.h"

class LarkBackdrop : public View {
    Q_OBJECT
public:
    explicit LarkBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
