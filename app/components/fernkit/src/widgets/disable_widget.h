#pragma once
// Draws its child through a colour matrix (greyscale by default) while disabled.

#include "toolkit/color_matrix_effect.h"

#include <QPointer>
#include <QWidget>

struct DisableConfig {
    ColorMatrixEffect::Matrix colorFilter = ColorMatrixEffect::luminance();
    bool disabled = false;
    // Only the look changes by default: the child still takes input. When set, clicks, wheel turns
    // and keyboard focus stop at the overlay while disabled.
    bool blocksInput = false;
};

class DisableWidget : public QWidget {
    Q_OBJECT
public:
    explicit DisableWidget(QWidget *child, DisableConfig config = {}, QWidget *parent = nullptr);

    void setConfig(DisableConfig config);
    const DisableConfig &config() const { return m_config; }
    bool isDisabled() const { return m_config.disabled; }
    QWidget *child() const { return m_child; }
    // The filter drawing the child now, or null when enabled.
    ColorMatrixEffect *filter() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Blocker;
    void apply();

    QPointer<QWidget> m_child;
    DisableConfig m_config;
    Blocker *m_blocker;
};
