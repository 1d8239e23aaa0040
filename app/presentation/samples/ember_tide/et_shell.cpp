/*
 * Shows one tab page at a time in a body widget, with the tab bar stacked above it. Selection runs
 * in a loop: a tap on the bar sets the tab on the controller, and refresh, registered with the
 * scope, reads it back and swaps the page when the index differs. A swap lays a picture of the old
 * page over the new one and fades it out. Before the first show only the geometry is set; pages
 * are built from firstShown on.
 */
#include "et_shell.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "ember_tide_theme.h"
#include "et_frame.h"
#include "et_header.h"
#include "et_home.h"
#include "et_nutrition.h"
#include "et_profile.h"
#include "et_progress.h"
#include "et_tab_bar.h"
#include "et_type.h"
#include "et_workouts.h"

#include "core/design/tab_order.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QPainter>
#include <cmath>

namespace EmberTide {

namespace {

// The old tab's picture, fading out over the new one.
class Fader : public QWidget {
public:
    // The controller is borrowed from the shell, which also connects its ticks to this widget's
    // update.
    Fader(QWidget *parent, AnimationController *fade) : QWidget(parent), m_fade(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void setPicture(QPixmap picture) { m_picture = std::move(picture); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_picture.isNull())
            return;
        QPainter p(this);
        // Opacity runs against the fade: at a curved value of 0.25 the old page is still drawn at
        // 0.75.
        p.setOpacity(1.0 - m_fade->curvedValue());
        p.drawPixmap(QPointF(0, 0), m_picture);
    }

private:
    AnimationController *m_fade;
    QPixmap m_picture;
};

}  // namespace

// The bar starts without an onSelect, which makes the first refresh configure it even if tab and
// rail already match.
Shell::Shell(QWidget *parent)
    : View(parent), m_body(new QWidget(this)), m_bar(new EtTabBar({EtTabBar::items(), 0, {}, false}, this)),
      m_fade(new AnimationController(EtMotion::standard, this))
{
    setObjectName(QStringLiteral("etShell"));
    m_fade->setCurve(EtMotion::curve());
    m_fader = new Fader(this, m_fade);
    connect(m_fade, &AnimationController::valueChanged, m_fader, qOverload<>(&QWidget::update));
    connect(m_fade, &AnimationController::statusChanged, this, [this](AnimationStatus s) {
        if (s == AnimationStatus::Completed) {
            // Dropping the picture frees a page-sized pixmap that would otherwise stay until the
            // next switch.
            static_cast<Fader *>(m_fader)->setPicture({});
            m_fader->hide();
        }
    });
    m_bar->raise();
}

bool Shell::isFading() const
{
    return m_fade->isAnimating();
}

// Index 4 and any unlisted index give the profile page.
QWidget *Shell::buildTab(int index, QWidget *parent)
{
    switch (index) {
    case 0:
        return new HomeScreen(parent);
    case 1:
        return new WorkoutsScreen(parent);
    case 2:
        return new NutritionScreen(parent);
    case 3:
        return new ProgressScreen(parent);
    default:
        break;
    }
    return new ProfileScreen(parent);
}

void Shell::firstShown()
{
    EmberTideScope::of(this, [this] { refresh(); });
    refresh();
}

void Shell::refresh()
{
    // Without a scope the first tab is shown. A controller value out of range is clamped, so 7
    // becomes 4.
    EmberTideController *c = Scope<EmberTideScope::Value>::find(this) ? EmberTideScope::read(this) : nullptr;
    const int tab = c ? std::clamp(c->tab(), 0, 4) : 0;
    const bool rail = useRail(this);
    const EtTabBarConfig &bar = m_bar->config();
    if (bar.index != tab || bar.rail != rail || !bar.onSelect) {
        // The bar keeps this callback, so it holds a QPointer and does nothing once the shell is
        // gone.
        QPointer<Shell> self(this);
        m_bar->setConfig({EtTabBar::items(), tab, [self](int i) {
                              if (self)
                                  if (EmberTideController *ctl = EmberTideScope::read(self))
                                      ctl->setTab(i);
                          },
                          rail});
    }
    // m_index starts at -1, so the first refresh always builds a page.
    if (tab != m_index)
        showTab(tab);
    // Comes after setConfig, because the layout reads the rail flag from the bar's configuration.
    layoutChildren();
}

void Shell::showTab(int index)
{
    // With no old page, or while the shell is hidden, the swap is immediate.
    const bool animate = m_tab && isVisible();
    if (animate) {
        // The picture must be taken before the old page is hidden. It covers the body only, so a
        // fade still running is not caught in it.
        static_cast<Fader *>(m_fader)->setPicture(m_body->grab());
        m_fader->setGeometry(m_body->geometry());
        m_fader->show();
        m_fader->raise();
        // Raising the fader put it over the bar too; this brings the bar back on top so it does
        // not fade.
        m_bar->raise();
    }
    if (m_tab) {
        // A focused view going away would leave the tracker without focus.
        const bool hadFocus = m_tab->isAncestorOf(focusWidget()) || m_tab->hasFocus();
        // Later: the tap that switched tabs may still be running inside the old page.
        QWidget *old = m_tab;
        old->hide();
        old->deleteLater();
        if (hadFocus)
            m_bar->setFocus(Qt::OtherFocusReason);
    }
    m_index = index;
    m_tab = buildTab(index, m_body);
    m_tab->setObjectName(QStringLiteral("etTab-%1").arg(index));
    m_tab->setGeometry(m_body->rect());
    m_tab->show();
    // The new tab was made after the bar: the bar goes back behind it in Tab order.
    QList<QWidget *> bar;
    // slot() gives null past the last entry, which ends the loop.
    for (int i = 0; m_bar->slot(i); ++i)
        bar << m_bar->slot(i);
    TabOrder::putLast(this, bar);
    // Starting from 0 restarts a fade that is still under way.
    if (animate)
        m_fade->forward(0.0);
}

void Shell::layoutChildren()
{
    m_body->setGeometry(rect());
    if (m_tab)
        m_tab->setGeometry(m_body->rect());
    if (m_fader->isVisible())
        m_fader->setGeometry(rect());
    const ScreenMetrics metrics = ScreenMetrics::of(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_bar->config().rail) {
        const QSize hint = m_bar->sizeHint();
        // The rail keeps 16 from the leading edge. Right to left, with a width of 1000 and a hint
        // of 80, x is 1000 - 16 - 80 = 904.
        const int x = rtl ? width() - 16 - hint.width() : 16;
        m_bar->setGeometry(x, (height() - hint.height()) / 2, hint.width(), hint.height());
    } else {
        // Leaves at least 16 on each side, and the outer max stops a shell narrower than 32 from
        // giving a negative width.
        const int w = std::max(0, std::min(int(kBarMax), width() - 32));
        // A bottom inset of 34 lifts the bar 46 from the lower edge.
        const int bottom = int(std::lround(metrics.padding.bottom())) + 12;
        m_bar->setGeometry((width() - w) / 2, height() - bottom - EtTabBar::kThickness, w, EtTabBar::kThickness);
    }
    m_bar->raise();
}

void Shell::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (Scope<ScreenMetrics>::concerns(scope) && hasBeenShown())
        refresh();
}

void Shell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Refreshing earlier would build a page before the first show, so until then only the geometry
    // follows.
    if (hasBeenShown())
        refresh();
    else
        layoutChildren();
}

void Shell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), et(this).canvas);
}

}  // namespace EmberTide
