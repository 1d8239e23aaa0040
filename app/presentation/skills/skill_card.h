#pragma once
// A skill's card in the home carousel: icon, category, name, summary, its folder name and a prompt chip.
// The chip copies the example prompt; anywhere else (or Enter, Space) opens the skill's detail page.

#include "core/design/tappable.h"

class LarkText;
struct SkillItem;

class SkillCard : public Tappable {
    Q_OBJECT
public:
    static constexpr int kHeight = 188;

    // The skill is an entry of SkillItem::all(). Texts come from the parent's language.
    SkillCard(const SkillItem &skill, int width, QWidget *parent = nullptr);

    const SkillItem &skill() const { return *m_skill; }
    // The prompt chip: a control of its own, in the tab order after the card.
    Tappable *promptChip() const { return m_chip; }
    LarkText *categoryLabel() const { return m_category; }
    LarkText *nameText() const { return m_name; }
    LarkText *summaryText() const { return m_summary; }

    QSize sizeHint() const override { return QSize(m_width, kHeight); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    const SkillItem *m_skill;
    int m_width;
    Tappable *m_chip;
    LarkText *m_category;
    LarkText *m_name;
    LarkText *m_summary;
};
