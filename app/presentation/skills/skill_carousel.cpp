/*
 * Stacks a section header over a sideways strip with one card for each entry of the shared skill
 * list, in list order. It is all built once in the constructor; the header's action opens the
 * skills page, and the cards handle their own taps.
 */
#include "presentation/skills/skill_carousel.h"

#include "core/design/horizontal_strip.h"
#include "core/design/section_header.h"
#include "core/l10n_context.h"
#include "presentation/skills/skill_card.h"
#include "presentation/skills/skill_item.h"
#include "presentation/skills/skills_screen.h"
#include "toolkit/fire_and_forget.h"

#include <QVBoxLayout>

SkillCarousel::SkillCarousel(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("skillCarousel"));
    const AppLocalizations &t = l10n(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<SkillItem> &skills = SkillItem::all();
    SectionHeaderConfig header;
    header.title = t.skillsTitle() + QStringLiteral(" · ") + QString::number(skills.size());
    header.actionText = t.seeAll();
    header.onAction = [this] { fireAndForget(SkillsScreen::open(this), QStringLiteral("Skills page")); };
    m_header = new SectionHeader(header, this);
    column->addWidget(m_header);
    HorizontalStripConfig strip;
    strip.spacing = kSpacing;
    // Has to equal SkillCard::kHeight, also 188, which is a separate constant.
    strip.height = kHeight;
    for (const SkillItem &skill : skills)
        strip.items << new SkillCard(skill, kCardWidth, this);
    m_strip = new HorizontalStrip(strip, this);
    m_strip->setObjectName(QStringLiteral("skillStrip"));
    column->addWidget(m_strip);
}

QList<SkillCard *> SkillCarousel::cards() const
{
    QList<SkillCard *> cards;
    // The strip hands back its items as plain widgets, so the cast picks out the cards and skips
    // anything else.
    for (QWidget *item : m_strip->items())
        if (auto *card = qobject_cast<SkillCard *>(item))
            cards << card;
    return cards;
}
