/*
 * Hosts the full listing-check panel in a scrolling page under an app bar. The constructor builds
 * the widget tree once; from then on refresh() sets what depends on the surroundings, the title
 * and the insets. It runs at the end of construction and again on first show, on scope changes and
 * on resizes, so it must stay cheap and repeatable.
 */
#include "presentation/aso/aso_verify_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_scaffold.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "presentation/aso/aso_verify_panel.h"
#include "presentation/page/lark_layout.h"
#include "toolkit/navigator.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Handed to LarkLayout::scrollPadding, which returns margins; no widget gets this as its maximum
// width.
constexpr qreal kMaxContentWidth = 760;
}

AsoVerifyScreen::AsoVerifyScreen(QWidget *parent) : View(parent)
{
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    m_panel = new AsoVerifyPanel(false);
    column->addWidget(m_panel);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(scroll);
    scroll->setWidget(m_content);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the content's autoFillBackground on; cleared earlier,
    // it would come back and cover the page's background.
    m_content->setAutoFillBackground(false);

    LarkAppBarConfig bar;
    bar.leading = LarkBarButton::back(this);
    m_bar = new LarkAppBar(bar);

    LarkScaffoldConfig page;
    page.body = scroll;
    page.topBar = m_bar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(page));

    refresh();
}

QCoro::Task<QVariant> AsoVerifyScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return QVariant();
    QCoro::Task<QVariant> pushing = nav->push(Route::page([] { return new AsoVerifyScreen; }));
    co_return co_await std::move(pushing);
}

void AsoVerifyScreen::firstShown()
{
    refresh();
}

void AsoVerifyScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void AsoVerifyScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    refresh();
}

void AsoVerifyScreen::refresh()
{
    LarkAppBarConfig bar = m_bar->config();
    const QString title = l10n(this).asoTitle();
    if (bar.title != title) {
        bar.title = title;
        m_bar->setConfig(bar);
    }
    // Rounded to whole pixels first, so the comparison is between integers and a resize that
    // leaves the insets unchanged causes no new layout.
    const QMargins padding = LarkLayout::scrollPadding(this, false, kMaxContentWidth).toMargins();
    if (m_content->contentsMargins() != padding)
        m_content->setContentsMargins(padding);
}
