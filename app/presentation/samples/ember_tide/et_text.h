#pragma once
// The tracker's one text view: spans in EtType styles and palette tokens, plain text only, with a line
// limit and ellipsis, scale-down-to-fit and upper-casing. Repaints when the theme changes.

#include "ember_tide_colors.h"

#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <memory>
#include <optional>

struct EtTextSpan {
    QString text{};  // "\n" breaks the line
    TextStyle style{};
    QColor EmberTideColors::*token = &EmberTideColors::ink;
    std::optional<QColor> color{};  // wins over the token (data colours, tones)
};

struct EtTextConfig {
    QList<EtTextSpan> spans{};
    Qt::Alignment alignment = Qt::AlignLeading;  // mirrored right-to-left; top unless asked
    int maxLines = 0;                            // 0: no limit; the last line shown ends in "…"
    bool scaleDown = false;                      // shrinks onto one line when too wide; never grows
    bool upperCase = false;
};

class EtText : public View, public Configurable<EtTextConfig> {
    Q_OBJECT
public:
    explicit EtText(EtTextConfig config = {}, QWidget *parent = nullptr);
    EtText(const QString &text, const TextStyle &style, QColor EmberTideColors::*token = &EmberTideColors::ink,
           int maxLines = 0, QWidget *parent = nullptr);

    // The text as shown (upper-cased when asked), without ellipsis.
    QString text() const;
    // One entry per line at the current width, as painted (the last one with its "…").
    QStringList lines() const;
    // Below 1 while the text is scaled down to fit.
    qreal fitScale() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const EtTextConfig &previous) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Prepared;
    struct Layout;
    // Fonts, line box and word widths: measured once per text and font, shared by every width.
    const Prepared &prepared() const;
    Layout layoutFor(qreal width) const;
    // The layouts of the last few widths asked (layouts ask several), kept until the text or font changes.
    const Layout &cachedLayout(qreal width) const;
    void dropCache();
    bool wraps() const;

    mutable std::shared_ptr<const Prepared> m_prepared;
    mutable QList<std::pair<qreal, std::shared_ptr<const Layout>>> m_layouts;
};
