#pragma once
// A horizontal segmented control: equal segments on a track pill, the selected one filled with ink.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>

class KeyboardFocus;

struct LarkSegment {
    QString label{};
    QString icon{};  // icon name; empty for none

    bool operator==(const LarkSegment &) const = default;
};

struct LarkSegmentedControlConfig {
    QList<LarkSegment> segments{};
    int selectedIndex = 0;
    std::function<void(int)> onChanged{};  // also called for the segment already selected
    int height = 44;
};

// Left and Right (mirrored right-to-left), Home and End call back with the neighbouring index; the
// owner's next config moves the selection.
class LarkSegmentedControl : public View, public Configurable<LarkSegmentedControlConfig> {
    Q_OBJECT
public:
    static constexpr int kInset = 3;
    static constexpr std::chrono::milliseconds kDuration{180};

    explicit LarkSegmentedControl(LarkSegmentedControlConfig config = {}, QWidget *parent = nullptr);

    // The segment views, in order (each has its accessible name and selected state).
    QList<QWidget *> segmentViews() const;
    // The selected segment's pill as painted, in this control's coordinates.
    QRect selectedPillRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void select(int index);

protected:
    void configUpdated(const LarkSegmentedControlConfig &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void relayout();

    QList<QWidget *> m_cells;
    KeyboardFocus *m_focus;
};
