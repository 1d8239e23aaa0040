/*
 * Builds a page in two steps: the constructor makes the bar, scroll view and scaffold with an
 * empty title, and build(), called by the subclass, then sets the title and fills the list through
 * the virtual title() and fill().
 */
#include "presentation/skills/skill_page.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_scaffold.h"
#include "core/l10n_context.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QKeyEvent>
#include <QVBoxLayout>

SkillPage::SkillPage(QWidget *parent) : View(parent)
{
    // Takes focus when nothing inside it wants it, so Esc reaches it.
    setFocusPolicy(Qt::ClickFocus);
    m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {}});
    m_scroll = new PageScrollView(false, kMaxWidth);
    m_frame = new LarkScaffold(LarkScaffoldConfig{m_scroll, m_bar, nullptr}, this);
}

// Cannot be called from this class's constructor, where the pure virtual title() and fill() have
// no subclass version yet.
void SkillPage::build()
{
    m_builtFor = l10n(this).localeName();
    m_built = true;
    LarkAppBarConfig bar = m_bar->config();
    bar.title = title();
    m_bar->setConfig(bar);
    QVBoxLayout *column = m_scroll->column();
    // takeAt() gives up the item, so it is deleted here; its widget is hidden at once and deleted
    // later.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    fill(column, m_scroll->content());
}

void SkillPage::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (m_built && Scope<L10nContext>::concerns(scope) && m_builtFor != l10n(this).localeName())
        build();
}

void SkillPage::keyPressEvent(QKeyEvent *event)
{
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void SkillPage::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_frame->setGeometry(rect());
}
