#pragma once
// A horizontal pager: one page fills the view at a time; the user drags, flings, scrolls sideways or
// presses Left and Right to move between pages, and the owner can slide to a page.

#include "toolkit/curve.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

class AnimationController;

// Presses that a page's own controls accept do not start a drag; plain content lets them through.
class PageView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSnapDuration{300};
    // Pixels per second above which a released drag goes one page on, whatever the distance.
    static constexpr double kFlingVelocity = 400;

    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Takes ownership; pages keep the order they were added in.
    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *pageAt(int index) const;

    // Where the view stands, in pages: 1.5 shows half of the second page and half of the third.
    double position() const { return m_position; }
    // The page that covers most of the view.
    int currentPage() const;

    void jumpToPage(int index);
    void animateToPage(int index, std::chrono::milliseconds duration, const Curve &curve);
    bool isAnimating() const;
    bool isDragging() const { return m_dragging; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Whenever the page covering most of the view changes, during a drag or a slide too.
    void currentPageChanged(int index);
    void positionChanged(double position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Sample {
        qreal x;
        quint64 time;
    };

    void setPosition(double position);
    void relayout();
    void settle(double target, std::chrono::milliseconds duration, const Curve &curve);
    void snapAfterRelease(quint64 releaseTime);
    double clampPosition(double position) const;
    // +1 when pages run left to right, -1 right to left.
    int direction() const;

    QList<QPointer<QWidget>> m_pages;
    double m_position = 0;
    int m_reported = 0;

    AnimationController *m_slide;
    double m_slideFrom = 0;
    double m_slideTo = 0;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPoint;
    double m_pressPosition = 0;
    QList<Sample> m_samples;

    QTimer m_wheelSettle;
    int m_wheelSteps = 0;
};
