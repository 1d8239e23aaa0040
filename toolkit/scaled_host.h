#pragma once
// Shows a widget laid out at a logical size, scaled uniformly to fit (never above 1), still interactive.
// While the content holds a graphics effect it is drawn from a snapshot, since Qt misplaces effects that
// it draws through the view's painter; the snapshot is taken again once the content asks for a repaint.

#include "toolkit/screen_metrics.h"

#include <QGraphicsView>
#include <QPointer>
#include <optional>

class QGraphicsProxyWidget;

class ScaledHost : public QGraphicsView {
    Q_OBJECT
public:
    explicit ScaledHost(QWidget *parent = nullptr);
    ~ScaledHost() override;

    // Takes ownership; the content reads this host's scopes as if it were its child.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    void setLogicalSize(const QSizeF &size);
    QSizeF logicalSize() const { return m_logical; }
    // A cap on the shown width; none by default.
    void setMaxWidth(std::optional<qreal> maxWidth);
    // What the content's views read as their screen: its own size and insets.
    void setContentMetrics(const ScreenMetrics &metrics);

    qreal scale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();

    QGraphicsScene *m_scene;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointer<QWidget> m_content;
    QSizeF m_logical{400, 300};
    std::optional<qreal> m_maxWidth;
    std::optional<ScreenMetrics> m_metrics;
    qreal m_scale = 1.0;
};
