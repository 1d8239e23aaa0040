#pragma once
// A selectable card of a flow step: title, optional subtitle and "Recommended" tag, and a selection
// mark (or the caller's trailing view) at the end.

#include "core/design/shown_value.h"
#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <QPointer>
#include <functional>
#include <optional>

class LarkRecommendedTag;
class LarkSelectIndicator;
class LarkText;
class QHBoxLayout;
class QVBoxLayout;

struct LarkOptionCardConfig {
    QString title{};
    std::optional<QString> subtitle{};
    bool selected = false;
    std::function<void()> onTap{};
    bool enabled = true;
    bool recommended = false;
    QWidget *leading = nullptr;   // owned by the card
    QWidget *trailing = nullptr;  // owned; replaces the selection mark
};

// Disabled: drawn at 40 % opacity, taps ignored, selection still shown. The border blends over 180 ms.
class LarkOptionCard : public Tappable, public Configurable<LarkOptionCardConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;
    static constexpr std::chrono::milliseconds kDuration{180};

    explicit LarkOptionCard(LarkOptionCardConfig config = {}, QWidget *parent = nullptr);

    // The selection mark, or none when a trailing view replaces it.
    LarkSelectIndicator *indicator() const { return m_indicator; }
    qreal opacity() const;

    // Once laid out, as tall as the content needs at the card's own width (a subtitle may wrap).
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void configUpdated(const LarkOptionCardConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply(const LarkOptionCardConfig *previous);

    QHBoxLayout *m_row;
    QVBoxLayout *m_column;
    LarkText *m_title;
    LarkText *m_subtitle;
    LarkRecommendedTag *m_tag;
    LarkSelectIndicator *m_indicator = nullptr;
    ShownValue<double> m_selected;
};
