#include "presentation/workspace/gcloud_terminal_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_backdrop.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_subtitle.h"
#include "core/design/thin_scroll_bar.h"
#include "core/design/two_tone_heading.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/page/lark_layout.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

GcloudTerminalScreen::GcloudTerminalScreen(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("gcloudTerminalScreen"));
    m_openerFocus = QApplication::focusWidget();
    new LarkBackdrop(this);
    const bool runs = ProcessHost::canRun();
    m_console = new GcloudConsole(this);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    ThinScrollBar::install(m_scroll);
    m_column = new QWidget;
    m_column->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_column);
    column->setSpacing(16);
    m_heading = new TwoToneHeading({}, m_column);
    m_subtitle = new LarkSubtitle({}, m_column);
    column->addWidget(m_heading);
    column->addWidget(m_subtitle);
    if (runs) {
        m_card = new GcloudStatusCard(m_console, false, m_column);
        m_terminal = new GcloudTerminal(m_console, terminalHeightFor(700), false, GcloudTerminal::defaultQuickCommands,
                                        m_column);
        column->addWidget(m_card);
        column->addWidget(m_terminal);
        // Where typing starts when the page settles, once the command line takes input.
        setFocusProxy(m_terminal->input());
    } else {
        m_note = new GcloudManualNote(m_column);
        column->addWidget(m_note);
    }
    column->addStretch(1);
    m_scroll->setWidget(m_column);
    // The scroll area paints the widget it holds; the backdrop below is the page's background.
    m_column->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_column->show();

    m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {}}, this);
    refresh();
    if (runs)
        fireAndForget(detectThenFocus(), QStringLiteral("gcloud terminal detect"));
}

QCoro::Task<void> GcloudTerminalScreen::detectThenFocus()
{
    QPointer<GcloudTerminalScreen> self(this);
    co_await m_console->detect();
    if (self)
        self->focusCommandLineIfUntouched();
}

void GcloudTerminalScreen::focusCommandLineIfUntouched()
{
    if (!m_terminal || !isVisible())
        return;
    // The command line is what the page is for: it takes the focus once it can be typed into, unless
    // the user has moved on to something else meanwhile. Focus still on what opened the page (a
    // clicked sidebar entry keeps it) is not the user's doing.
    QWidget *focus = QApplication::focusWidget();
    const bool untouched = !focus || focus == this || focus == m_scroll || m_bar->isAncestorOf(focus) ||
                           (isAncestorOf(focus) && !focus->isEnabled()) ||
                           (focus == m_openerFocus && !isAncestorOf(focus));
    if (untouched)
        m_terminal->focusCommandLine();
}

GcloudTerminalScreen::~GcloudTerminalScreen()
{
    // Kills a command that still runs; the views below stop following first.
    if (m_terminal)
        m_terminal->setConsole(nullptr);
    if (m_card)
        m_card->setConsole(nullptr);
    m_console->dispose();
}

QCoro::Task<void> GcloudTerminalScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new GcloudTerminalScreen; }, QStringLiteral("gcloud_terminal"));
    Route *raw = route.get();
    // Back and Esc ask before a running command (and its log) goes with the page.
    raw->setWillPop([raw] {
        auto *page = qobject_cast<GcloudTerminalScreen *>(raw->content());
        return !page || page->mayLeave();
    });
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    // Typing starts here even while the page slides in: a sidebar entry that kept the focus would
    // take the keys (and Return would press it).
    if (QWidget *page = raw->content(); page && page->parentWidget() && page->window()->isActiveWindow())
        page->parentWidget()->setFocus(Qt::OtherFocusReason);
    co_await std::move(pushing);
}

bool GcloudTerminalScreen::mayLeave()
{
    if (!m_console->running())
        return true;
    if (!m_askingToLeave)
        fireAndForget(askToLeave(), QStringLiteral("gcloud terminal leave"));
    return false;
}

QCoro::Task<void> GcloudTerminalScreen::askToLeave()
{
    QPointer<GcloudTerminalScreen> self(this);
    m_askingToLeave = true;
    const AppLocalizations &t = l10n(this);
    const bool stop = co_await confirm(this, t.terminalLeaveTitle(), t.terminalLeaveMessage(), t.cloudStop());
    if (!self)
        co_return;
    m_askingToLeave = false;
    if (!stop)
        co_return;
    m_console->cancel();
    Navigator *nav = Navigator::of(this);
    if (nav && nav->currentRoute() && nav->currentRoute()->content() == this)
        nav->pop();
}

int GcloudTerminalScreen::terminalHeightFor(int windowHeight)
{
    return std::clamp(windowHeight - 420, 280, 640);
}

void GcloudTerminalScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

bool GcloudTerminalScreen::event(QEvent *event)
{
    // The window's height is known once it shows.
    if (event->type() == QEvent::Show) {
        refresh();
        // Keys typed at once stay on this page, never reach the one behind (a sidebar entry that
        // kept the focus): the command line takes them once gcloud is found, the page holds them until.
        if (m_terminal) {
            m_terminal->focusCommandLine();
            if (!m_terminal->input()->hasFocus())
                m_scroll->setFocus(Qt::OtherFocusReason);
        }
        // The console may have been found before the page showed.
        QTimer::singleShot(0, this, [this] { focusCommandLineIfUntouched(); });
    }
    return View::event(event);
}

void GcloudTerminalScreen::keyPressEvent(QKeyEvent *event)
{
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void GcloudTerminalScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    refresh();
}

void GcloudTerminalScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    m_bar->setConfig(LarkAppBarConfig{m_bar->config().leading, t.navGcloudTerminal(), {}});
    m_heading->setConfig(TwoToneHeadingConfig{t.gcloudHeadingLead(), t.gcloudHeadingStrong(), Qt::AlignLeading, 28});
    m_subtitle->setConfig(
        LarkSubtitleConfig{ProcessHost::canRun() ? t.gcloudIntro() : t.gcloudUnsupported(), Qt::AlignLeading});
    if (m_terminal)
        m_terminal->setTerminalHeight(terminalHeightFor(window()->height()));

    for (QObject *child : children())
        if (auto *backdrop = qobject_cast<LarkBackdrop *>(child))
            backdrop->setGeometry(rect());
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    const QMarginsF pad = LarkLayout::scrollPadding(this, false, 760);
    const int top = std::max(int(pad.top()), barHeight + 16);
    m_scroll->setGeometry(rect());
    m_column->layout()->setContentsMargins(int(pad.left()), top, int(pad.right()), int(pad.bottom()));
    m_bar->raise();
}
