#include "core/design/lark_app_bar.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_theme_x.h"
#include "core/design/desktop_chrome.h"
#include "toolkit/screen_metrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSideInsets = 8;
// Between a cut title's ellipsis and the first trailing action.
constexpr int kActionGap = 8;
}

LarkAppBar::LarkAppBar(LarkAppBarConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::ToolBar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    adopt(LarkAppBarConfig{});
}

void LarkAppBar::configUpdated(const LarkAppBarConfig &previous)
{
    adopt(previous);
}

void LarkAppBar::adopt(const LarkAppBarConfig &previous)
{
    const LarkAppBarConfig &c = config();
    QList<QWidget *> keep = c.actions;
    keep.append(c.leading);
    QList<QWidget *> old = previous.actions;
    old.append(previous.leading);
    for (QWidget *w : old)
        if (w && !keep.contains(w))
            w->deleteLater(), w->hide();
    for (QWidget *w : keep)
        if (w) {
            w->setParent(this);
            w->show();
        }
    // An action its page hides or shows later moves the others along.
    for (QWidget *a : c.actions)
        if (a)
            a->installEventFilter(this);
    setAccessibleName(c.title);
    updateGeometry();
    relayout();
    update();
}

int LarkAppBar::topInset() const
{
    return int(std::lround(ScreenMetrics::of(this).padding.top()));
}

QSize LarkAppBar::sizeHint() const
{
    return QSize(320, kBarHeight + topInset());
}

QFont LarkAppBar::titleFont() const
{
    QFont f = font();
    f.setPixelSize(17);
    f.setWeight(QFont::Bold);
    return f;
}

QRectF LarkAppBar::titleRect() const
{
    // Past the leading button wherever the window buttons pushed it.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int lead = config().leading ? leadingInset() : kSideInsets;
    // And clear of the trailing actions when they take more than the title's inset (two or more icons).
    int actions = 0;
    for (const QWidget *a : config().actions)
        if (a && !a->isHidden())
            actions += a->sizeHint().width();
    const qreal trailing = std::max<qreal>(kSideInsets + kTitleInsets, actions > 0 ? kSideInsets + actions + kActionGap : 0);
    const qreal left = rtl ? trailing : lead + kTitleInsets;
    const qreal right = width() - (rtl ? lead + kTitleInsets : trailing);
    return QRectF(left, topInset(), std::max<qreal>(0, right - left), kBarHeight);
}

QString LarkAppBar::shownTitle() const
{
    return QFontMetricsF(titleFont()).elidedText(config().title, Qt::ElideRight, titleRect().width());
}

void LarkAppBar::scopeChanged(std::type_index scope)
{
    updateGeometry();
    relayout();
    View::scopeChanged(scope);
}

bool LarkAppBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && watched->parent() == this)
        relayout();
    return View::eventFilter(watched, event);
}

void LarkAppBar::resizeEvent(QResizeEvent *)
{
    relayout();
}

int LarkAppBar::leadingInset() const
{
    // A bar at the window's top leading corner (a compact window, or the sidebar hidden) shares it
    // with the window's own buttons: its leading button moves past them.
    return std::max(kSideInsets, DesktopChrome::windowButtonsRoom(this, topInset()));
}

void LarkAppBar::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    relayout();
}

void LarkAppBar::relayout()
{
    const int top = topInset();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto centreY = [&](int h) { return top + (kBarHeight - h) / 2; };
    if (QWidget *lead = config().leading) {
        const QSize s = lead->sizeHint();
        const int inset = leadingInset();
        const int x = rtl ? width() - inset - s.width() : inset;
        lead->setGeometry(x, centreY(s.height()), s.width(), s.height());
    }
    int edge = rtl ? kSideInsets : width() - kSideInsets;
    const QList<QWidget *> &actions = config().actions;
    // A row no wider than its content, against the trailing edge, in the given order.
    // A hidden action leaves no gap.
    int total = 0;
    for (QWidget *a : actions)
        if (a && !a->isHidden())
            total += a->sizeHint().width();
    int x = rtl ? edge : edge - total;
    for (QWidget *a : actions) {
        if (!a || a->isHidden())
            continue;
        const QSize s = a->sizeHint();
        a->setGeometry(x, centreY(s.height()), s.width(), s.height());
        x += s.width();
    }
}

void LarkAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const LarkColors c = lark(this);
    p.fillRect(rect(), c.canvas);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.line);
    if (!config().title.isEmpty()) {
        p.setFont(titleFont());
        p.setPen(c.ink);
        p.drawText(titleRect(), Qt::AlignCenter | Qt::TextSingleLine, shownTitle());
    }
}
