#pragma once
// A list row: leading view, title, optional subtitle and trailing view; tappable when given a callback.

#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <QPointer>
#include <array>
#include <functional>

struct LarkListTileConfig {
    QString title{};
    QWidget *leading = nullptr;
    QString subtitle{};  // empty for none
    QWidget *trailing = nullptr;
    std::function<void()> onTap{};  // none: the row cannot be tapped
};

// The text look of a tile row; LarkListTile and StyledTile set it per style.
struct TileLook {
    QFont titleFont;
    QColor titleColor;
    QFont subtitleFont;
    qreal subtitleLineHeight = 0;  // pixels; 0 for the font's own
    QColor subtitleColor;
    QColor overlay;  // hover and press tint
    QColor focusRing;
};

// Lays out and paints a tile row; shared by LarkListTile and StyledTile.
class TileRow : public Tappable {
    Q_OBJECT
public:
    static constexpr int kInsetH = 16;
    static constexpr int kInsetV = 2;
    static constexpr int kGap = 16;

    explicit TileRow(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    // At most that many subtitle lines, the last one cut with an ellipsis; 0 for no limit.
    void setSubtitleMaxLines(int lines);
    int subtitleMaxLines() const { return m_subtitleMaxLines; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual TileLook look() const = 0;
    void setRow(const QString &title, QWidget *leading, const QString &subtitle, QWidget *trailing,
                std::function<void()> onTap);
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void changeEvent(QEvent *event) override;
    // What look() gives has changed (a style the subclass follows): measure and paint again.
    void lookChanged();

private:
    QRectF textArea(int width) const;
    qreal subtitleHeight(qreal width) const;
    qreal measureSubtitle(qreal width) const;
    void forgetMeasures();
    void relayout();

    QString m_title;
    QString m_subtitle;
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_trailing;
    std::function<void()> m_onTap;
    int m_subtitleMaxLines = 0;
    // Laying the subtitle out is most of a tile's layout cost, and layouts ask the same few widths
    // (the size hint's and the real one) again and again: the last widths measured, by width.
    struct Measure {
        qreal width = -1;
        qreal height = 0;
    };
    mutable std::array<Measure, 3> m_measures{};
    // The look the measures were taken in.
    mutable QFont m_measuredFont;
    mutable qreal m_measuredLineHeight = -1;
    mutable size_t m_nextMeasure = 0;
};

// Takes ownership of its leading and trailing views. Icons and text in ink, the subtitle in inkMuted
// at 13 points with line height 1.3.
class LarkListTile : public TileRow, public Configurable<LarkListTileConfig> {
    Q_OBJECT
public:
    explicit LarkListTile(LarkListTileConfig config = {}, QWidget *parent = nullptr);

protected:
    TileLook look() const override;
    void configUpdated(const LarkListTileConfig &previous) override;
};
