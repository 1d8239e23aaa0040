#pragma once
// A row of stars, half stars included, set by a tap or a horizontal drag; the caller keeps the rating.

#include "toolkit/configurable.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

struct StarRatingConfig {
    int starCount = 5;
    double rating = 0;
    std::function<void(double)> onRatingChanged;
    QColor color = QColor(0xFFFFC107);
    // The colour of outlined stars.
    QColor borderColor = QColor(0xFFFFC107);
    qreal size = 40;
    qreal spacing = 0;
};

class StarRatingWidget : public QWidget, public Configurable<StarRatingConfig> {
    Q_OBJECT
public:
    enum class Star { full, half, outline };

    explicit StarRatingWidget(StarRatingConfig config, QWidget *trailing = nullptr, QWidget *parent = nullptr);

    static Star starAt(int index, double rating);
    // Star i's box, counted from 0.
    QRectF starRect(int index) const;
    QWidget *trailing() const { return m_trailing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const StarRatingConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int starIndexAt(const QPointF &pos) const;
    qreal starsWidth() const;
    void report(double value);
    void placeTrailing();

    QPointer<QWidget> m_trailing;
    int m_pressedStar = -1;
    QPointF m_pressPos;
    bool m_dragging = false;
};
