#pragma once
// Plain text in a colour of the theme's colour scheme (primary, error, on-surface-variant, ...), for
// the places that follow the scheme rather than the Lark tokens: dialogs and the scanner's card.

#include "core/design/text_style.h"
#include "core/design/theme_data.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

struct SchemeTextConfig {
    QString text{};
    TextStyle style{};  // size, weight, spacing and line height; its colour is used when no role is given
    std::function<QColor(const ThemeData &)> color{};  // none: the style's colour, else on-surface
    Qt::Alignment alignment = Qt::AlignLeading;        // horizontal; mirrored right-to-left
};

// Wraps to its width; repaints when the theme changes. Never markup.
class SchemeText : public View, public Configurable<SchemeTextConfig> {
    Q_OBJECT
public:
    explicit SchemeText(SchemeTextConfig config = {}, QWidget *parent = nullptr);

    QString text() const { return config().text; }
    // The colour it paints with now.
    QColor color() const;

    // The scheme's on-surface-variant colour, or on-surface when the scheme has none.
    static QColor onSurfaceVariant(const ThemeData &theme);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const SchemeTextConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;
    qreal layoutHeight(qreal width, QPainter *painter) const;
};
