#pragma once
// The home's row of skills: a header "AI skills for Claude Code · 11" with "See all" (the skills page),
// then a sideways-scrolling row of every skill's card.

#include "toolkit/view.h"

class HorizontalStrip;
class SectionHeader;
class SkillCard;

class SkillCarousel : public View {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 236;
    static constexpr int kHeight = 188;
    static constexpr int kSpacing = 12;

    // Texts come from the parent's language.
    explicit SkillCarousel(QWidget *parent = nullptr);

    SectionHeader *header() const { return m_header; }
    HorizontalStrip *strip() const { return m_strip; }
    QList<SkillCard *> cards() const;

private:
    SectionHeader *m_header;
    HorizontalStrip *m_strip;
};
