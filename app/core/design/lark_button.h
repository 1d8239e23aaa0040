#pragma once
// The design system's one button: six colour variants, three sizes, loading and disabled states.

#include "core/design/lark_colors.h"
#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <QString>
#include <functional>

class AnimationController;

enum class LarkButtonVariant { primary, secondary, outline, ghost, danger, inverse };
enum class LarkButtonSize { large, medium, small };

struct LarkButtonMetrics {
    int height;
    int horizontalInsets;
    qreal fontSize;
    qreal iconSize;

    static LarkButtonMetrics of(LarkButtonSize size);
};

struct LarkButtonConfig {
    QString label{};
    std::function<void()> onTap{};  // none disables the button
    QString leadingIcon{};          // icon names; empty for none
    QString trailingIcon{};
    LarkButtonVariant variant = LarkButtonVariant::primary;
    LarkButtonSize size = LarkButtonSize::large;
    bool expand = false;
    bool loading = false;
    // Drawn in bold in the leading icon's place when no leading icon is given: a brand's initial
    // that the icon font lacks. Empty for none.
    QString leadingGlyph{};
};

// The colours one state of a button paints with.
struct LarkButtonColors {
    QColor background;  // transparent for none
    QColor foreground;
    QColor border;      // transparent for none
    qreal borderWidth = 0;
    QColor overlay;

    static LarkButtonColors resolve(const LarkColors &tokens, LarkButtonVariant variant, bool enabled, bool loading);
};

// Rebuilt by setConfig; repaints when the theme above it changes.
class LarkButton : public Tappable, public Configurable<LarkButtonConfig> {
    Q_OBJECT
public:
    explicit LarkButton(LarkButtonConfig config = {}, QWidget *parent = nullptr);

    bool isActive() const;  // a tap callback and not loading
    LarkButtonColors colors() const;
    // The scale the content is drawn at: below 1 when the label does not fit.
    qreal contentScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const LarkButtonConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void firstShown() override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QFont labelFont() const;
    qreal contentWidth() const;
    void apply();
    void updateSpinner();

    AnimationController *m_spinner = nullptr;
};
