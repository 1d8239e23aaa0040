#pragma once
// A still row of white dots, alternately small and large, that hints at a swipe.

#include <QColor>
#include <QWidget>

class DotSlideWidget : public QWidget {
    Q_OBJECT
public:
    explicit DotSlideWidget(int dotCount = 7, QWidget *parent = nullptr);

    int dotCount() const { return m_dotCount; }
    // White unless set: the pill it sits on decides.
    void setColor(const QColor &color);
    // Side of the dot at index i, counted from 0.
    static qreal dotSide(int i) { return i % 2 == 1 ? 5 : 2; }
    // The dots' rectangles, laid out from the left and centred on the cross axis of height h.
    QList<QRectF> dotRects(qreal height) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_dotCount;
    QColor m_color = Qt::white;
};
