/*
 * Fills a list tile from one skill and wires its tap to that skill's detail page.
 */
#include "presentation/skills/skill_tile.h"

#include "core/design/lark_icon.h"
#include "presentation/skills/skill_detail_screen.h"
#include "presentation/skills/skill_icon_box.h"
#include "presentation/skills/skill_item.h"
#include "toolkit/fire_and_forget.h"

SkillTile::SkillTile(const SkillItem &skill, QWidget *parent) : LarkListTile({}, parent), m_skill(&skill)
{
    setObjectName(QStringLiteral("skillTile"));
    LarkListTileConfig c;
    c.title = skill.name;
    c.subtitle = skill.summary;
    c.leading = new SkillIconBox(skill.icon, 36, 12, 18);
    c.trailing = new LarkIcon(QStringLiteral("chevron_right"), 20, &LarkColors::inkSubtle);
    const SkillItem *entry = &skill;
    // Captures the entry's address, so the entry must outlive the tile; the task of the opened
    // page is not awaited here.
    c.onTap = [this, entry] { fireAndForget(SkillDetailScreen::open(this, *entry), QStringLiteral("Skill tile")); };
    setConfig(c);
    setSubtitleMaxLines(2);
}
