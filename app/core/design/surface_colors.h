#pragma once
// A surface's fill and border colours, animating to each new pair over 200 ms when the theme above
// changes; a surface that moves into another tree takes that tree's colours at once.

#include "toolkit/animated_value.h"

#include <QColor>
#include <QObject>
#include <functional>
#include <utility>

class SurfaceColors : public QObject {
public:
    static constexpr std::chrono::milliseconds kDuration{200};
    using Source = std::function<std::pair<QColor, QColor>()>;

    // Reads source (fill, border) on theme changes and repaints owner on every step.
    SurfaceColors(QWidget *owner, Source source);

    QColor fill() const { return m_fill.value(); }
    QColor border() const { return m_border.value(); }
    // Reads the source again; animates unless jump is set.
    void refresh(bool jump = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner;
    Source m_source;
    AnimatedValue<QColor> m_fill;
    AnimatedValue<QColor> m_border;
    bool m_shown = false;
};
