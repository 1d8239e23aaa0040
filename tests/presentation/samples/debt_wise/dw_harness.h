#pragma once
// A shown window under the Debt Wise theme for the kit's widgets, and pixel reads from what they paint.

#include "presentation/samples/debt_wise/loan_theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

// Paints the palette's canvas, like a page of the sample, with room around its children for shadows.
class LoanHost : public QWidget {
public:
    explicit LoanHost(Brightness brightness = Brightness::light, QSize size = QSize(420, 360))
    {
        resize(size);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(30, 30, 30, 30);
        column->setSpacing(30);
        column->setAlignment(Qt::AlignTop);
        setTheme(brightness);
    }

    template <typename W>
    W *add(W *widget)
    {
        layout()->addWidget(widget);
        if (!isVisible()) {
            show();
            if (!QTest::qWaitForWindowExposed(this))
                qWarning("loan host window not exposed");
        }
        QCoreApplication::processEvents();
        return widget;
    }

    void setTheme(Brightness brightness)
    {
        loanTheme(brightness).applyTo(this);
        QCoreApplication::processEvents();
    }

    QImage shot() { return grab().toImage(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), dw(this).canvas);
    }
};

// Within a couple of steps per channel (anti-aliasing, rounding).
inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The colour a translucent colour gives over an opaque one.
inline QColor over(const QColor &top, const QColor &bottom, qreal opacity = 1)
{
    const qreal a = top.alphaF() * opacity;
    auto mix = [a](int t, int b) { return int(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

// The pixel of the host's image at a point of the widget.
inline QColor pixelOf(LoanHost &host, QWidget *w, QPoint p)
{
    const QImage img = host.shot();
    return img.pixelColor(w->mapTo(&host, p) * host.devicePixelRatioF());
}

inline void click(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

}  // namespace
