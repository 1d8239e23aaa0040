#pragma once
// The Debt Wise buttons: the 52-high pill in six variants and the 48 x 48 icon button.

#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/configurable.h"

#include <QString>
#include <functional>

enum class DwButtonVariant { primary, tonal, outline, text, pro, danger };

// Background, foreground and border of one variant; a transparent border draws none.
struct DwButtonColors {
    QColor background;
    QColor foreground;
    QColor border;
    qreal borderWidth = 0;
    QColor splash;

    static DwButtonColors of(const LoanColors &colors, DwButtonVariant variant);
};

struct DwButtonConfig {
    QString labelText{};
    std::function<void()> onTap{};  // none: drawn at 0.38 opacity and deaf to clicks and keys
    QString icon{};                 // icon name; empty for none
    DwButtonVariant variant = DwButtonVariant::primary;
    bool expand = false;            // take the full width offered
};

// Rebuilt by setConfig; repaints when the theme changes.
class DwButton : public Tappable, public Configurable<DwButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    static constexpr int kInset = 24;
    static constexpr qreal kDisabledOpacity = 0.38;

    explicit DwButton(DwButtonConfig config = {}, QWidget *parent = nullptr);

    bool isActive() const { return bool(config().onTap); }
    qreal opacity() const { return isActive() ? 1.0 : kDisabledOpacity; }
    DwButtonColors colors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const DwButtonConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    qreal contentWidth() const;
};

struct DwIconButtonConfig {
    QString icon{};
    QString tooltip{};
    std::function<void()> onPressed{};
};

class DwIconButton : public Tappable, public Configurable<DwIconButtonConfig> {
    Q_OBJECT
public:
    static constexpr int kSize = 48;

    explicit DwIconButton(DwIconButtonConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void configUpdated(const DwIconButtonConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
};
