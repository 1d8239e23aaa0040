#pragma once
// A skill's list row: its icon on an ink square, its name, its summary on at most two lines and a
// chevron; a tap (or Enter, Space) opens the skill's detail page.

#include "core/design/lark_list_tile.h"

struct SkillItem;

class SkillTile : public LarkListTile {
    Q_OBJECT
public:
    // The skill is an entry of SkillItem::all(): it outlives the tile.
    explicit SkillTile(const SkillItem &skill, QWidget *parent = nullptr);

    const SkillItem &skill() const { return *m_skill; }

private:
    const SkillItem *m_skill;
};
