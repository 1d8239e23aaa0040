#include "presentation/shell/sidebar_content_pane.h"

#include "presentation/page/lark_layout.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QCoreApplication>
#include <QEvent>

SidebarContentPane::SidebarContentPane(std::function<QWidget *()> shellPage, std::function<bool()> sidebarClosed,
                                       QWidget *parent)
    : QWidget(parent), m_navigator(new Navigator(this)), m_sidebarClosed(std::move(sidebarClosed))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ScreenMetrics::follow(this, [this](ScreenMetrics m, QSizeF own) {
        m.size = own;
        m.padding.setLeft(0);
        m.viewPadding.setLeft(0);
        if (m_sidebarClosed && m_sidebarClosed()) {
            m.padding.setTop(m.padding.top() + kClosedTopExtra);
            m.viewPadding.setTop(m.viewPadding.top() + kClosedTopExtra);
        }
        return m;
    });
    m_navigator->setGeometry(rect());
    // The first route shows at once and never pops, so the shell page always stays at the bottom.
    fireAndForget([](Navigator *nav, std::function<QWidget *()> build) -> QCoro::Task<> {
        co_await nav->push(Route::page(std::move(build), QStringLiteral("shell")));
    }(m_navigator, std::move(shellPage)), QStringLiteral("content pane shell page"));
}

SidebarContentPane::~SidebarContentPane()
{
    if (OverlayHost *host = OverlayHost::of(this); host && host->snackArea() == this)
        host->setSnackArea(nullptr);
}

void SidebarContentPane::claimSnackArea()
{
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        return;
    // The gutters of a pushed page in this pane: the toast lines up with the page's column.
    const QMarginsF pad = LarkLayout::scrollPadding(this, false);
    host->setSnackArea(this, QMargins(int(std::lround(pad.left())), 0, int(std::lround(pad.right())), 0));
}

bool SidebarContentPane::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        claimSnackArea();
    return QWidget::event(event);
}

void SidebarContentPane::refreshMetrics()
{
    // The follower recomputes on a metrics change reaching the pane.
    ScopeChangeEvent event(Scope<ScreenMetrics>::key());
    QCoreApplication::sendEvent(this, &event);
}

void SidebarContentPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_navigator->setGeometry(rect());
    claimSnackArea();
}
