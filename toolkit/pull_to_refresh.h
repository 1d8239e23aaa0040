#pragma once
// A scrolling list that refreshes when pulled past its top: scrolling up at the top or dragging down
// there runs the action, and a spinner turns until it ends. F5 and Ctrl+R anywhere on its page run it
// too (the page is the view its navigator route shows).

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class AnimationController;
class QAbstractScrollArea;
class QShortcut;
class QTimer;

class PullToRefresh : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<void>()>;

    // How far past the top a pull must go before it refreshes.
    static constexpr qreal kTrigger = 72;
    static constexpr int kIndicatorSize = 36;
    static constexpr qreal kDefaultStroke = 2.5;

    // Takes the content as its child; the action's failures are its own to show (they are logged).
    PullToRefresh(QAbstractScrollArea *content, Action onRefresh, QWidget *parent = nullptr);
    ~PullToRefresh() override;

    QAbstractScrollArea *content() const { return m_content; }
    void setOnRefresh(Action onRefresh) { m_onRefresh = std::move(onRefresh); }
    // The spinner's arc and its disc.
    void setColors(const QColor &arc, const QColor &disc);
    // Where the spinner comes down from, read each time it moves: the bottom of a bar laid over the
    // list's top (a translucent toolbar would hide it), 0 when none.
    void setTopInset(std::function<qreal()> inset) { m_topInset = std::move(inset); place(); }
    // The arc's pen width.
    void setStrokeWidth(qreal width);
    qreal strokeWidth() const { return m_stroke; }

    bool isRefreshing() const { return m_refreshing; }
    // The pull so far, 0 when none.
    qreal pullDistance() const { return m_pull; }
    QWidget *indicator() const { return m_indicator; }

    // Runs the action now unless one is running; completes when it has ended.
    QCoro::Task<void> refresh();

signals:
    void refreshingChanged(bool refreshing);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PullIndicator;
    bool atTop() const;
    void setPull(qreal pull);
    void release();
    void place();
    QWidget *keyScope() const;
    void bindKeys();
    void cancelPress();

    QAbstractScrollArea *m_content;
    Action m_onRefresh;
    std::function<qreal()> m_topInset;
    QWidget *m_indicator;
    AnimationController *m_spin;
    QTimer *m_wheelIdle;
    QColor m_arc = QColor(0x11, 0x11, 0x11);
    QColor m_disc = Qt::white;
    qreal m_stroke = kDefaultStroke;
    qreal m_pull = 0;
    bool m_refreshing = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    quint64 m_pressStamp = 0;
    bool m_cancelling = false;
    QPointer<QWidget> m_pressTarget;
    QPointer<QWidget> m_keyScope;
    QList<QPointer<QShortcut>> m_keys;
};
