/*
 * Pairs a one-field config with a view that resizes and repaints itself when that config is
 * replaced.
 */
#pragma once
// An accent dot and label marking the recommended choice.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

struct LarkRecommendedTagConfig {
    QString label = QStringLiteral("Recommended");
};

class LarkRecommendedTag : public View, public Configurable<LarkRecommendedTagConfig> {
    Q_OBJECT
public:
    explicit LarkRecommendedTag(LarkRecommendedTagConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The minimum equals the preferred size, so a layout does not squeeze the label below its full
    // width.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const LarkRecommendedTagConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
};
