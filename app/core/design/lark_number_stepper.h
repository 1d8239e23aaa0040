#pragma once
// A big number between round minus and plus buttons that stop at the bounds; the owner holds the value.

#include "core/design/shown_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>
#include <optional>

class Tappable;

struct LarkNumberStepperConfig {
    int value = 0;
    int min = 0;
    int max = 10;
    std::function<void(int)> onChanged{};  // value - 1 or value + 1
    QString unit{};                        // the line under the number
    std::optional<QString> note{};         // a confirmation line under the control
};

// A tap on an enabled button (or Space/Enter on it, or Left/Down and Right/Up on either) gives a
// selection click, then onChanged; the number itself changes only when the owner passes it back, and
// then scales the old number out and the new one in over 180 ms.
class LarkNumberStepper : public View, public Configurable<LarkNumberStepperConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSwapDuration{180};

    explicit LarkNumberStepper(LarkNumberStepperConfig config = {}, QWidget *parent = nullptr);

    QWidget *decreaseButton() const;
    QWidget *increaseButton() const;
    // The number's rectangle, in this view's coordinates.
    QRect numberRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const LarkNumberStepperConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class StepperButton;
    void step(int by);
    void apply();
    void relayout();
    int rowHeight() const;

    Tappable *m_minus;
    Tappable *m_plus;
    int m_previous = 0;            // the number scaling out
    ShownValue<double> m_swap;     // 0 the old number, 1 the new one
};
