#pragma once
// The progress ring (a track and a clockwise arc from 12 o'clock) with a centre view, and the two
// kilocalorie rings built on it. The drawn fraction reveals over 900 ms and then follows new values
// from what it shows; the ring repaints only when what its painter draws differs.

#include "et_count_up.h"

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QPointer>

class QPainter;

namespace EmberTide {

class RevealValue;

// Paints the ring on a canvas of the view's size.
struct RingPainter {
    double fraction = 0;
    qreal stroke = 0;
    QColor track;
    QColor progress;

    // A fraction of at most 0.001 draws the track alone.
    static constexpr double kMinArc = 0.001;

    // keepArc: the arc's picture is kept for the next paint (the fraction is not moving).
    void paint(QPainter &painter, const QSizeF &size, bool keepArc = false) const;
    bool shouldRepaint(const RingPainter &old) const;
};

}  // namespace EmberTide

struct EtRingConfig {
    double value = 0;  // fraction; clamped to 0..1 when drawn
    qreal size = 180;
    qreal stroke = 14;
    QString semanticLabel{};
    QWidget *centre = nullptr;  // taken over
};

class EtRing : public View, public Configurable<EtRingConfig> {
    Q_OBJECT
public:
    explicit EtRing(EtRingConfig config = {}, QWidget *parent = nullptr);

    // The fraction drawn now (0..1).
    double drawnFraction() const;
    // What the next paint draws, and what the last one drew.
    EmberTide::RingPainter painter() const;
    EmberTide::RingPainter lastPainted() const { return m_painted; }
    int repaintRequests() const { return m_repaints; }
    // How far the centre must shrink to fit inside the stroke (below 1 when it does; its figures
    // shrink to the room they get).
    qreal centreScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const EtRingConfig &previous) override;
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void maybeRepaint();
    void placeCentre();

    EmberTide::RevealValue *m_value;
    EmberTide::RingPainter m_painted;
    EmberTide::RingPainter m_pending;
    bool m_hasPainted = false;
    bool m_hasPending = false;
    int m_repaints = 0;
};

// 180 across, stroke 14: the figure left in the display style over "KCAL LEFT".
struct EtKcalRingConfig {
    int kcalLeft = 0;
    double fraction = 0;
    qreal size = 180;
};

class EtKcalRing : public EtRing {
    Q_OBJECT
public:
    explicit EtKcalRing(EtKcalRingConfig config = {}, QWidget *parent = nullptr);
    void setRing(const EtKcalRingConfig &config);
    EtCountUp *figure() const { return m_figure; }

private:
    EtCountUp *m_figure;
    QWidget *m_column;
};

// 76 across, stroke 8: the figure left in the stat style over the caption.
struct EtMiniRingConfig {
    int kcalLeft = 0;
    double fraction = 0;
    QString caption = QStringLiteral("LEFT");
};

class EtMiniRing : public EtRing {
    Q_OBJECT
public:
    explicit EtMiniRing(EtMiniRingConfig config = {}, QWidget *parent = nullptr);
    void setRing(const EtMiniRingConfig &config);
    EtCountUp *figure() const { return m_figure; }

private:
    EtCountUp *m_figure;
    EtText *m_caption;
    QWidget *m_column;
};
