#pragma once
// A pill-shaped choice chip: ink fill and onInk label when selected, a line outline otherwise.

#include "core/design/shown_value.h"
#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <QFont>
#include <functional>
#include <optional>

struct LarkChipConfig {
    QString label{};
    bool selected = false;
    std::function<void()> onTap{};  // none: the chip only shows its state
};

// Its fill, border and label blend over 200 ms.
class LarkChip : public Tappable, public Configurable<LarkChipConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{200};

    explicit LarkChip(LarkChipConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const LarkChipConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    void apply();

    ShownValue<double> m_selected;
    mutable std::optional<QSize> m_hint;
    mutable QFont m_hintFont;
    mutable QString m_hintLabel;
};
