/*
 * Assembles the skills page on the base page's build cycle. The constructor calls build(), which
 * comes back through title() and fill(); fill() reads the shared skill list, lays out the heading,
 * the two install commands and one group per category, and records the blocks and tiles it made. A
 * language change runs fill() again, so the widgets returned by commandBlocks() and sections()
 * last only until the next build.
 */
#include "presentation/skills/skills_screen.h"

#include "core/design/lark_grouped_section.h"
#include "core/design/lark_subtitle.h"
#include "core/design/section_header.h"
#include "core/design/two_tone_heading.h"
#include "core/l10n_context.h"
#include "presentation/skills/command_block.h"
#include "presentation/skills/skill_tile.h"
#include "toolkit/navigator.h"

#include <QVBoxLayout>

SkillsScreen::SkillsScreen(QWidget *parent) : SkillPage(parent)
{
    setObjectName(QStringLiteral("skillsScreen"));
    build();
}

QCoro::Task<void> SkillsScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    // Without a navigator the task completes at once and no page is made.
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new SkillsScreen; }, QStringLiteral("skills"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}

QList<SkillCategory> SkillsScreen::categoryOrder()
{
    return {SkillCategory::lark, SkillCategory::test, SkillCategory::docs, SkillCategory::growth};
}

QString SkillsScreen::title() const
{
    return l10n(this).skillsScreenTitle();
}

void SkillsScreen::fill(QVBoxLayout *column, QWidget *parent)
{
    const AppLocalizations &t = l10n(this);
    // build() has just discarded the old widgets, so both lists must drop their pointers before
    // new ones go in.
    m_blocks.clear();
    m_sections.clear();
    const QList<SkillItem> &skills = SkillItem::all();

    TwoToneHeadingConfig heading;
    heading.lead = t.skillsHeadingLead();
    heading.strong = t.skillsHeadingStrong();
    heading.fontSize = 28;
    column->addWidget(new TwoToneHeading(heading, parent));
    column->addSpacing(8);
    column->addWidget(new LarkSubtitle(LarkSubtitleConfig{t.skillsIntro(int(skills.size()))}, parent));
    column->addSpacing(16);
    auto *all = new CommandBlock(CommandBlockConfig{SkillCommands::pluginInstall(), t.skillsInstallAll(), true}, parent);
    column->addWidget(all);
    column->addSpacing(8);
    auto *project = new CommandBlock(CommandBlockConfig{SkillCommands::copyAll(), t.skillsCopyIntoProject(), true}, parent);
    column->addWidget(project);
    m_blocks = {all, project};

    for (SkillCategory category : categoryOrder()) {
        column->addWidget(new SectionHeader(SectionHeaderConfig{skillCategoryLabel(t, category)}, parent));
        QList<SkillTile *> tiles;
        QList<QWidget *> rows;
        // A pass over the full list for each category keeps the list's order inside a group; a
        // category without skills would still get its header and an empty group.
        for (const SkillItem &skill : skills)
            if (skill.category == category) {
                auto *tile = new SkillTile(skill, parent);
                tiles << tile;
                rows << tile;
            }
        auto *group = new LarkGroupedSection(LarkGroupedSectionConfig{rows, {}}, parent);
        group->setObjectName(QStringLiteral("skillGroup"));
        column->addWidget(group);
        m_sections.append({category, tiles});
    }
}
