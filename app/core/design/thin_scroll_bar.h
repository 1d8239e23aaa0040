#pragma once
// A thin vertical scroll bar without arrows whose handle is painted in the theme's colours.

#include <QScrollBar>

class ThinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kThickness = 6;

    explicit ThinScrollBar(QWidget *parent = nullptr);

    // Where the handle is drawn (and taken for dragging), in the bar's own coordinates.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
