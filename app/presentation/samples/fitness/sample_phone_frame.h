#pragma once
// A phone-shaped frame around an onboarding flow: the flow is laid out on a 390 x 800 screen and
// shown scaled to the frame, in the monochrome theme of the brightness around it, still interactive.

#include "toolkit/view.h"

#include <QPointer>
#include <QSizeF>

class RoundedClipEffect;
class ScaledHost;

class SamplePhoneFrame : public View {
    Q_OBJECT
public:
    static constexpr qreal kScreenWidth = 390;
    static constexpr qreal kScreenHeight = 800;
    static constexpr qreal kMinWidth = 200;
    static constexpr qreal kTopInset = 12;
    static constexpr qreal kBottomInset = 8;
    static constexpr qreal kBorder = 1.5;

    // Takes ownership of child. width is the widest the frame gets.
    explicit SamplePhoneFrame(QWidget *child, qreal width = 340, QWidget *parent = nullptr);

    // The frame's width in an available width: clamped to 200 .. width.
    static qreal frameWidthFor(qreal available, qreal width);

    QWidget *child() const { return m_child; }
    ScaledHost *host() const { return m_host; }
    qreal maxFrameWidth() const { return m_width; }
    // The frame's box as drawn, centred in this view.
    QRectF frameRect() const;
    // The widget the flow fills: it carries the flow's theme and screen.
    QWidget *screen() const { return m_screen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyTheme();
    void place();

    qreal m_width;
    QPointer<QWidget> m_child;
    QWidget *m_screen;
    ScaledHost *m_host;
    RoundedClipEffect *m_clip;
};
