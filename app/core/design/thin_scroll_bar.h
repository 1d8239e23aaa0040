#pragma once
// A thin scroll bar without arrows whose handle is painted in the theme's colours.

#include <QScrollBar>

class QAbstractScrollArea;

class ThinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kThickness = 6;

    explicit ThinScrollBar(QWidget *parent = nullptr) : ThinScrollBar(Qt::Vertical, parent) {}
    explicit ThinScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Gives the area thin bars in both directions (the stock ones are light, with arrows).
    static void install(QAbstractScrollArea *area);

    // Where the handle is drawn (and taken for dragging), in the bar's own coordinates.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
