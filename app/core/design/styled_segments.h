#pragma once
// A segmented choice: the adaptive sliding control 36 high, or the classic wrapping row of pills.

#include "core/design/styled_view.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"

#include <QStringList>
#include <functional>

class KeyboardFocus;

struct StyledSegmentsConfig {
    QStringList labels{};
    int selected = -1;  // -1 for none
    std::function<void(int)> onChanged{};  // also for the option already selected
};

// Arrow keys, Home and End call back with the neighbouring option; the owner's next config moves the
// selection.
class StyledSegments : public StyledView, public Configurable<StyledSegmentsConfig> {
    Q_OBJECT
public:
    static constexpr int kAdaptiveHeight = 36;
    static constexpr int kPillSpacing = 8;
    static constexpr int kPillInsetH = 14;
    static constexpr int kPillInsetV = 8;
    static constexpr qreal kPillRadius = 20;

    explicit StyledSegments(StyledSegmentsConfig config = {}, QWidget *parent = nullptr);

    QList<QWidget *> optionViews() const { return m_cells; }
    // The options' label font in the current style.
    QFont labelFont(bool selected) const;
    void select(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const StyledSegmentsConfig &previous) override;
    void styleChanged(UiStyle style) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QRect> pillRects(int width) const;
    void rebuild();
    void relayout();

    QList<QWidget *> m_cells;
    KeyboardFocus *m_focus;
    AnimatedValue<double> m_thumb;  // the adaptive thumb's place, in segments
};
