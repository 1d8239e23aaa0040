#pragma once
// Styled text in token colours: one or more spans, wrapped to the width, with the style's line height.

#include "core/design/lark_colors.h"
#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

// A style of the given size and weight, with optional letter spacing and line height.
TextStyle larkTextStyle(qreal size, int weight = 400, std::optional<qreal> letterSpacing = {},
                        std::optional<qreal> height = {});

struct LarkTextSpan {
    QString text{};  // "\n" breaks the line
    TextStyle style{};
    QColor LarkColors::*token = &LarkColors::ink;
    qreal opacity = 1;
};

struct LarkTextConfig {
    QList<LarkTextSpan> spans{};
    Qt::Alignment alignment = Qt::AlignLeading;  // horizontal; mirrored right-to-left
    bool wrap = true;
    // With wrap off: a line wider than the view is cut at its end (the logical end, so the left edge
    // in right-to-left text) and ends in an ellipsis.
    bool elide = false;
    // With wrap on: at most this many lines, the last one cut at a whole character and ending in an
    // ellipsis; 0 for no limit.
    int maxLines = 0;
    // With wrap on: lines break at spaces only, never inside an address or a name ("pebble-notes-prod");
    // a word longer than the line still breaks where it must.
    bool breakAtSpacesOnly = false;
};

// Plain text only (never markup). Repaints when the theme changes; its height follows its width.
class LarkText : public View, public Configurable<LarkTextConfig> {
    Q_OBJECT
public:
    explicit LarkText(LarkTextConfig config = {}, QWidget *parent = nullptr);
    LarkText(const QString &text, const TextStyle &style, QColor LarkColors::*token, QWidget *parent = nullptr);

    // Every span's text, in order, as shown.
    QString text() const;
    // One line per entry, as laid out at the current width (an elided line ends in "…").
    QStringList lines() const;

    bool hasHeightForWidth() const override { return config().wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const LarkTextConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Laid;
    // cut >= 0 keeps that many characters and adds an ellipsis.
    Laid layoutFor(qreal width, const LarkColors *colors = nullptr, int cut = -1) const;
    // The spans set in their fonts, without lines; breakLines lays the lines out at a width, again
    // at each other width.
    Laid shaped(const LarkColors *colors, int cut) const;
    void breakLines(Laid &laid, qreal width) const;
    // The same without colours, kept until asked at another width or cut: measuring and painting at
    // one width then shape the text once.
    const Laid &kept(qreal width, int cut = -1) const;
    void forget();
    // The characters an elided line keeps at the width (the last of maxLines when wrapping), or -1
    // when the whole text fits.
    int elidedCut(qreal width) const;
    int computeCut(qreal width) const;
    // The longest grapheme start whose cut layout passes fits.
    int longestCut(qreal width, const std::function<bool(const Laid &)> &fits) const;

    // Layouts ask for the height at one width many times, and painting for the cut: the last answers
    // are kept.
    mutable int m_heightWidth = -1;
    mutable int m_height = 0;
    mutable qreal m_cutWidth = -1;
    mutable int m_cut = -1;
    mutable bool m_lineValid = false;  // the text on one line: its width and height
    mutable qreal m_lineWidth = 0;
    mutable qreal m_lineHeight = 0;
    mutable std::shared_ptr<Laid> m_kept;
    mutable qreal m_keptWidth = -1;
    mutable int m_keptCut = -1;
    // What the last paint of spans in several inks laid out: a page repainted under a transition
    // draws it again as it is.
    const Laid &inkedLayout(qreal width, const LarkColors &colors, int cut);
    std::shared_ptr<Laid> m_inked;
    qreal m_inkedWidth = -1;
    int m_inkedCut = -1;
    std::optional<LarkColors> m_inkedColors;
};
