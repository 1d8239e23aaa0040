/*
 * Shows one skill on a page of its own, with title() and fill() supplying what is particular to
 * it. open() is the way in: it pushes a new page on the caller's navigator and finishes when that
 * push does. The page keeps a pointer to the skill, so the skill has to be an entry that outlives
 * it.
 */
#include "presentation/skills/skill_detail_screen.h"

#include "core/design/lark_primary_button.h"
#include "core/design/lark_text.h"
#include "core/design/section_header.h"
#include "core/l10n_context.h"
#include "plugins/client/url_opener_client.h"
#include "presentation/skills/command_block.h"
#include "presentation/skills/skill_icon_box.h"
#include "presentation/skills/skill_item.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

SkillDetailScreen::SkillDetailScreen(const SkillItem &skill, QWidget *parent) : SkillPage(parent), m_skill(&skill)
{
    setObjectName(QStringLiteral("skillDetail"));
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // this class's title() and fill() and m_skill would not be set.
    build();
}

QCoro::Task<void> SkillDetailScreen::open(QWidget *context, const SkillItem &skill)
{
    Navigator *nav = Navigator::of(context);
    // With no navigator around the context nothing opens, and the caller is not told.
    if (!nav)
        co_return;
    // The lambda captures this pointer by value, so the page refers to the list's own entry and
    // not to a copy that would go away with the lambda.
    const SkillItem *entry = &skill;
    QCoro::Task<QVariant> pushing =
        nav->push(Route::page([entry] { return new SkillDetailScreen(*entry); }, QStringLiteral("skill_detail")));
    co_await std::move(pushing);
}

QString SkillDetailScreen::title() const
{
    return m_skill->name;
}

void SkillDetailScreen::fill(QVBoxLayout *column, QWidget *parent)
{
    const AppLocalizations &t = l10n(this);
    const SkillItem &s = *m_skill;

    auto *head = new QHBoxLayout;
    head->setSpacing(14);
    head->addWidget(new SkillIconBox(s.icon, 56, 16, 28, parent), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    m_overline = new LarkText(t.skillsDetailOverline(skillCategoryLabel(t, s.category)).toUpper(),
                              larkTextStyle(12, 700, 0.8), &LarkColors::inkSubtle, parent);
    m_overline->setObjectName(QStringLiteral("overline"));
    names->addWidget(m_overline);
    auto *name = new LarkText(s.name, larkTextStyle(22, 700, -0.3), &LarkColors::ink, parent);
    name->setObjectName(QStringLiteral("skillName"));
    names->addWidget(name);
    head->addLayout(names, 1);
    column->addLayout(head);
    column->addSpacing(16);

    auto *details = new LarkText(s.details, larkTextStyle(16, 400, -0.1, 1.5), &LarkColors::inkMuted, parent);
    details->setObjectName(QStringLiteral("details"));
    column->addWidget(details);

    column->addWidget(new SectionHeader(SectionHeaderConfig{t.skillsExamplePrompt()}, parent));
    m_prompt = new CommandBlock(CommandBlockConfig{s.examplePrompt, std::nullopt, false, t.skillsPromptCopied()}, parent);
    column->addWidget(m_prompt);
    column->addWidget(new SectionHeader(SectionHeaderConfig{t.skillsInstall()}, parent));
    // With no message given, copying the command shows the block's default toast, while the prompt
    // block above has its own.
    m_install = new CommandBlock(CommandBlockConfig{s.installCommand(), std::nullopt, true}, parent);
    column->addWidget(m_install);
    column->addSpacing(24);
    LarkPrimaryButtonConfig button;
    button.label = t.skillsViewOnGitHub();
    button.trailingIcon = QStringLiteral("open_in_new");
    button.onTap = [this] { openOnGitHub(); };
    m_gitHub = new LarkPrimaryButton(button, parent);
    m_gitHub->setObjectName(QStringLiteral("viewOnGitHub"));
    column->addWidget(m_gitHub);
}

// The address is passed as a parameter, which the coroutine keeps in its own frame. A capture
// would die with the temporary lambda at the end of the statement, and using the page inside would
// need it to stay open until the launch is done.
void SkillDetailScreen::openOnGitHub()
{
    // A refusal or failure of the opener is only logged.
    fireAndForget([](QUrl url) -> QCoro::Task<> {
        const plugins::UrlOpenerClient opener;
        co_await opener.launch(url);
    }(QUrl(m_skill->url())), QStringLiteral("Open skill folder"));
}
