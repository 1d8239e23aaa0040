#pragma once
// The big heading of a step: an optional faint lead line, then the strong text in ink.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <optional>

class LarkText;

struct TwoToneHeadingConfig {
    std::optional<QString> lead{};
    QString strong{};
    Qt::Alignment alignment = Qt::AlignLeading;
    std::optional<qreal> fontSize{};  // 34 when none
};

class TwoToneHeading : public View, public Configurable<TwoToneHeadingConfig> {
    Q_OBJECT
public:
    static constexpr qreal kDefaultSize = 34;

    explicit TwoToneHeading(TwoToneHeadingConfig config = {}, QWidget *parent = nullptr);

    LarkText *text() const { return m_text; }

protected:
    void configUpdated(const TwoToneHeadingConfig &previous) override;

private:
    void apply();

    LarkText *m_text;
};
