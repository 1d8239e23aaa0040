#pragma once
// A horizontal ruler of whole values that the user scrolls under a fixed centre bar to pick a number.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <functional>

class AnimationController;
class KeyboardFocus;

struct LarkRulerPickerConfig {
    int min = 0;
    int max = 100;
    int value = 0;                       // shown clamped into [min, max]
    std::function<void(int)> onChanged{};  // every new value while the user scrolls
    QString unit{};
    qreal spacing = 12;  // between two marks
};

// The ruler keeps its own scroll position and a working copy of the value, which may run ahead of the
// owner's until the owner passes it back. A change by the user gives one selection click and then
// onChanged; a value set by the owner (setConfig) moves the ruler silently. Drag (with fling and a
// bounce past the ends), the mouse wheel (one mark a notch), and keys: Left/Right and Down/Up one mark,
// Page Down/Up ten, Home/End the bounds. The ruler reads left to right in every language.
class LarkRulerPicker : public View, public Configurable<LarkRulerPickerConfig> {
    Q_OBJECT
public:
    static constexpr int kBandHeight = 92;
    static constexpr int kGap = 28;
    static constexpr std::chrono::milliseconds kSettleDuration{160};

    explicit LarkRulerPicker(LarkRulerPickerConfig config = {}, QWidget *parent = nullptr);

    int selectedValue() const { return m_value; }
    qreal scrollOffset() const { return m_pixels; }
    qreal offsetFor(int value) const;
    // Moving towards a mark after a scroll ended, or flinging.
    bool isSettling() const;
    // The ruler band, in this view's coordinates.
    QRect bandRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const LarkRulerPickerConfig &previous) override;
    void firstShown() override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int lo() const { return config().min; }
    int hi() const { return std::max(config().min, config().max); }
    qreal maxExtent() const { return offsetFor(hi()); }
    int headerHeight() const;
    void setPixels(qreal pixels);
    void onScroll();
    void onEnd();
    void run(qreal target, std::chrono::milliseconds duration, bool settle);
    void stopMotion();
    void stepBy(int steps);
    void jumpTo(int value);
    void updateAccessible();

    qreal m_pixels = 0;
    int m_value = 0;
    AnimationController *m_motion = nullptr;  // settle and fling; made when first shown
    qreal m_from = 0;
    qreal m_to = 0;
    bool m_settling = false;
    bool m_dragging = false;
    qreal m_lastX = 0;
    QList<std::pair<qint64, qreal>> m_samples;  // (ms, x) of the drag's recent moves
    QElapsedTimer m_clock;
    QTimer m_wheelEnd;
    KeyboardFocus *m_focus;
};
