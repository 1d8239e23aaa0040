#include "presentation/workspace/gcloud_terminal_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_backdrop.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/shell/lark_layout.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

GcloudTerminalScreen::GcloudTerminalScreen(QWidget *parent) : View(parent)
{
    new LarkBackdrop(this);
    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_heading = new QLabel(m_column);
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_intro = new QLabel(m_column);
    m_intro->setTextFormat(Qt::PlainText);
    m_intro->setWordWrap(true);
    column->addWidget(m_heading);
    column->addWidget(m_intro);
    column->addStretch(1);

    auto *back = new LarkBarButton(LarkBarButtonConfig{QStringLiteral("arrow_back_ios_new"), [this] {
                                                           if (Navigator *nav = Navigator::of(this))
                                                               nav->maybePop();
                                                       }, QString()});
    m_bar = new LarkAppBar(LarkAppBarConfig{back, QString(), {}}, this);
    refresh();
}

void GcloudTerminalScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        return;
    fireAndForget([](Navigator *nav) -> QCoro::Task<> {
        co_await nav->push(Route::page([] { return new GcloudTerminalScreen; }, QStringLiteral("gcloud_terminal")));
    }(nav), QStringLiteral("gcloud terminal page"));
}

void GcloudTerminalScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

bool GcloudTerminalScreen::event(QEvent *event)
{
    // Built before it joins the window: the texts and colours in scope are known once it shows.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        refresh();
    return View::event(event);
}

void GcloudTerminalScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    refresh();
}

void GcloudTerminalScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    const LarkColors c = lark(this);
    m_bar->setConfig(LarkAppBarConfig{m_bar->config().leading, t.navGcloudTerminal(), {}});
    m_heading->setText(t.gcloudHeadingLead() + QLatin1Char(' ') + t.gcloudHeadingStrong());
    QFont headingFont = font();
    headingFont.setPixelSize(28);
    headingFont.setWeight(QFont::ExtraBold);
    m_heading->setFont(headingFont);
    m_intro->setText(t.gcloudIntro());
    QFont introFont = font();
    introFont.setPixelSize(14);
    m_intro->setFont(introFont);
    QPalette headingPalette = m_heading->palette();
    headingPalette.setColor(QPalette::WindowText, c.ink);
    m_heading->setPalette(headingPalette);
    QPalette introPalette = m_intro->palette();
    introPalette.setColor(QPalette::WindowText, c.inkMuted);
    m_intro->setPalette(introPalette);

    for (QObject *child : children())
        if (auto *backdrop = qobject_cast<LarkBackdrop *>(child))
            backdrop->setGeometry(rect());
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
    const QMarginsF pad = LarkLayout::scrollPadding(this, false, 760);
    const int top = std::max(int(pad.top()), m_bar->sizeHint().height() + 16);
    m_column->setGeometry(QRect(int(pad.left()), top, std::max(0, width() - int(pad.left() + pad.right())),
                                std::max(0, height() - top - int(pad.bottom()))));
    m_bar->raise();
}
