#pragma once
// Text in the Debt Wise type scale and a palette token: wrapped, or one line with an ellipsis or scaled
// down to fit. Laid out with the style's pixel line height; tabular styles draw digits in equal cells.

#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <optional>

enum class DwOverflow { wrap, ellipsis, scaleDown };

// The foreground a surface hands to the texts inside it that set no colour of their own.
struct DwForeground {
    QColor LoanColors::*token = &LoanColors::ink;
    bool operator==(const DwForeground &) const = default;

    static void attach(QWidget *surface, QColor LoanColors::*token);
};

struct DwTextConfig {
    QString text{};
    TextStyle style = LoanType::body;
    QColor LoanColors::*token = nullptr;  // none: the surrounding foreground (ink when none)
    DwOverflow overflow = DwOverflow::wrap;
    Qt::Alignment alignment = Qt::AlignLeading;  // horizontal; mirrored right-to-left
};

// Plain text only. Repaints when the theme changes.
class DwText : public View, public Configurable<DwTextConfig> {
    Q_OBJECT
public:
    explicit DwText(DwTextConfig config = {}, QWidget *parent = nullptr);

    QString text() const { return config().text; }
    void setText(const QString &text);
    QColor color() const;
    QFont textFont() const;
    // Below 1 when a scale-down text is wider than its box.
    qreal shownScale() const;
    // The one-line text as drawn: elided when it does not fit.
    QString shownText() const;

    qreal lineHeight() const;
    qreal naturalWidth() const;
    // The baseline of the first line, from the top.
    qreal firstBaseline() const;

    bool hasHeightForWidth() const override { return config().overflow == DwOverflow::wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const DwTextConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

// The font a style gives on this widget's font, and the baseline in a line box of the style's height.
QFont dwFont(const TextStyle &style, const QWidget *widget);
qreal dwLineHeight(const TextStyle &style, const QFont &font);
qreal dwBaseline(const TextStyle &style, const QFont &font);
// Natural width of one line, tabular styles in equal digit cells.
qreal dwTextWidth(const TextStyle &style, const QFont &font, const QString &text);
// Draws one line from a point on its baseline.
void dwDrawLine(QPainter &painter, const QPointF &baseline, const TextStyle &style, const QFont &font,
                const QString &text, const QColor &color);
