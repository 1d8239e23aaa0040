#pragma once
// A sideways-scrolling row of fixed-size views (carousels, trending cards, chip rows). Horizontal wheel
// and trackpad deltas and a drag move it; a vertical wheel goes on to the page. Its band reaches across
// the side gutters of the view it sits in, so the items pass the column's edges unclipped, while at rest
// the first item lines up with the column.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QPointer>
#include <chrono>

struct HorizontalStripConfig {
    QList<QWidget *> items{};
    int spacing = 12;
    int height = 0;  // 0: the tallest item's
};

class HorizontalStripBand;

// Takes ownership of its items; an item that takes keyboard focus is scrolled into view.
class HorizontalStrip : public View, public Configurable<HorizontalStripConfig> {
    Q_OBJECT
public:
    explicit HorizontalStrip(HorizontalStripConfig config = {}, QWidget *parent = nullptr);
    ~HorizontalStrip() override;

    QList<QWidget *> items() const { return config().items; }
    // The widget the items are laid out in (wider than the strip where the page has gutters).
    QWidget *band() const;
    // How far the row is scrolled towards its end, 0 to maxOffset.
    qreal offset() const { return m_offset; }
    qreal maxOffset() const;
    void setOffset(qreal offset);
    // Scrolls the least that shows the whole item.
    void reveal(QWidget *item);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const HorizontalStripConfig &previous) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class HorizontalStripBand;
    // How long after the strip is shown its items out of sight wait at most.
    static constexpr std::chrono::milliseconds kHoldLimit{500};
    void bandPainted();
    void showAllItems();
    int rowHeight() const;
    int contentWidth() const;
    void sync();
    void placeItems();
    void watch(QWidget *widget);
    // Drag tracking shared by the band and the items: true when the event is taken.
    bool track(QWidget *receiver, QEvent *event);

    // The scrolling page's content the band spans, else the parent.
    QWidget *findHost() const;

    QPointer<HorizontalStripBand> m_band;
    QPointer<QWidget> m_host;
    QList<QPointer<QWidget>> m_chain;  // the ancestors up to the host, whose moves move the band
    int m_leading = 0;
    int m_trailing = 0;
    qreal m_offset = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_synthetic = false;
    QPointF m_pressAt;
    qreal m_pressOffset = 0;
    // Until the first frame that shows the strip has gone out, items out of sight stay hidden:
    // laying them out would only delay that frame.
    bool m_holding = true;
    bool m_releaseQueued = false;
};
