/*
 * Shows a heading and lines of text that a callback supplies, in a scrolling column, with an app
 * bar and back button when the page is a pushed one. refresh() calls the callback again and
 * updates the existing widgets; it runs from the constructor, when the localization scope changes
 * and when the page is reparented or shown.
 */
#include "presentation/shell/stand_in_page.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "presentation/shell/page_scroll_view.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

StandInPage::StandInPage(Kind kind, Content content, QWidget *parent)
    : View(parent), m_kind(kind), m_content(std::move(content))
{
    // Takes focus when nothing inside it wants it, so Esc and the keys of the page reach it.
    setFocusPolicy(Qt::ClickFocus);
    const bool pushed = kind == Kind::pushedPage;
    m_scroll = new PageScrollView(!pushed, pushed ? 760 : 1120);
    m_heading = new LarkText(LarkTextConfig{{LarkTextSpan{QString(), larkTextStyle(28, 800, -0.8, 1.15)}}});
    m_heading->setObjectName(QStringLiteral("heading"));
    m_scroll->column()->addWidget(m_heading);
    m_scroll->column()->addSpacing(12);

    if (pushed) {
        m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {}});
        m_frame = new LarkScaffold(LarkScaffoldConfig{m_scroll, m_bar, nullptr}, this);
    } else {
        m_frame = new LarkScaffold(LarkScaffoldConfig{m_scroll, nullptr, nullptr}, this);
    }
    refresh();
}

void StandInPage::refresh()
{
    // Without a callback the content is default-made, so the page still works with whatever that
    // holds.
    StandInContent now = m_content ? m_content(this) : StandInContent{};
    if (m_bar && m_bar->config().title != now.barTitle) {
        LarkAppBarConfig bar = m_bar->config();
        bar.title = now.barTitle;
        m_bar->setConfig(bar);
    }
    // The config is copied and just the first span's text replaced, so its style stays. This
    // relies on the one span the constructor gives the heading.
    LarkTextConfig heading = m_heading->config();
    heading.spans.first().text = now.heading;
    m_heading->setConfig(heading);
    m_heading->setVisible(!now.heading.isEmpty());

    // Line widgets are added but not removed. Going from three lines to two hides the third
    // widget, and a later third line uses it again.
    while (m_lines.size() < now.lines.size()) {
        auto *line = new LarkText(QString(), larkTextStyle(15, 400, {}, 1.45), &LarkColors::inkMuted);
        line->setObjectName(QStringLiteral("line"));
        m_scroll->column()->addWidget(line);
        m_lines << line;
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        LarkText *line = m_lines.at(i);
        const bool used = i < now.lines.size();
        line->setVisible(used);
        if (used) {
            LarkTextConfig c = line->config();
            c.spans.first().text = now.lines.at(i);
            line->setConfig(c);
        }
    }
    // Has to come last, as the code above still reads from now before it is moved out.
    m_shown = std::move(now);
}

void StandInPage::scopeChanged(std::type_index scope)
{
    if (scope == Scope<L10nContext>::key())
        refresh();
    View::scopeChanged(scope);
}

bool StandInPage::event(QEvent *event)
{
    // Built before it joins the window: the texts in scope are known once it is placed or shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        refresh();
    return View::event(event);
}

void StandInPage::keyPressEvent(QKeyEvent *event)
{
    // Escape pops only a pushed page; for the other kind of page, and for keys not handled here,
    // the base class gets the event.
    if (m_kind == Kind::pushedPage && Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void StandInPage::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_frame->setGeometry(rect());
}
