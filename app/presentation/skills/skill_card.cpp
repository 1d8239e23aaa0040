/*
 * Lays out a fixed-size card for one skill and paints its box, tint and focus ring by hand. The
 * card and the chip on it are separate tap targets: activating the card opens the detail page,
 * activating the chip copies the prompt. Both keep a pointer to the skill and not a copy, so the
 * skill has to outlive them, as the entries of the static skill list do.
 */
#include "presentation/skills/skill_card.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/skills/copy_text.h"
#include "presentation/skills/skill_detail_screen.h"
#include "presentation/skills/skill_icon_box.h"
#include "presentation/skills/skill_item.h"
#include "toolkit/fire_and_forget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The stadium "Prompt" chip in ink: copies the skill's example prompt.
class PromptChip : public Tappable {
public:
    PromptChip(const SkillItem &skill, QWidget *card) : Tappable(card), m_skill(&skill), m_card(card)
    {
        setObjectName(QStringLiteral("promptChip"));
        const QString label = l10n(card).skillsPromptChip();
        // The visible label belongs to a child text, so the chip is given the same words as its
        // own accessible name.
        setAccessibleName(label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 5, 12, 5);
        row->setSpacing(4);
        row->addWidget(new LarkIcon(QStringLiteral("content_copy"), 13, &LarkColors::onInk), 0, Qt::AlignVCenter);
        LarkTextConfig text;
        text.spans = {LarkTextSpan{label, larkTextStyle(12, 600), &LarkColors::onInk}};
        text.wrap = false;
        row->addWidget(new LarkText(text), 0, Qt::AlignVCenter);
        // Fixed both ways, the chip keeps the size of its content, and the folder name beside it
        // gives way when space is short.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    // The card is the context, not the chip, so the toast depends on the card still being visible
    // once the clipboard is written.
    void activate() override { copy(m_card, m_skill->examplePrompt, l10n(m_card).skillsPromptCopied()); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF r = QRectF(rect());
        QPainterPath stadium;
        // A radius of half the height turns both ends into half circles: a chip 26 px high gets a
        // radius of 13.
        stadium.addRoundedRect(r, r.height() / 2, r.height() / 2);
        QColor fill = c.ink;
        if (isPressed())
            fill = fill.lighter(130);
        else if (isHovered())
            fill = fill.lighter(115);
        p.fillPath(stadium, fill);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, r.adjusted(-3, -3, 3, 3), r.height() / 2 + 3, c.accent);
    }

private:
    const SkillItem *m_skill;
    // Also the chip's parent, so it stays valid for as long as the chip lives.
    QWidget *m_card;
};

}  // namespace

SkillCard::SkillCard(const SkillItem &skill, int width, QWidget *parent)
    : Tappable(parent), m_skill(&skill), m_width(width)
{
    setObjectName(QStringLiteral("skillCard"));
    setFixedSize(width, kHeight);
    const AppLocalizations &t = l10n(this);
    setAccessibleName(skill.name);
    setAccessibleDescription(skill.summary);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new SkillIconBox(skill.icon, 40, 12, 20, this), 0, Qt::AlignVCenter);
    top->addStretch(1);
    LarkTextConfig category;
    // toUpper() follows no locale, so the result is the same whatever the system's language is.
    category.spans = {LarkTextSpan{skillCategoryLabel(t, skill.category).toUpper(), larkTextStyle(10, 700, 0.8),
                                   &LarkColors::inkSubtle}};
    category.wrap = false;
    m_category = new LarkText(category, this);
    m_category->setObjectName(QStringLiteral("skillCategory"));
    top->addWidget(m_category, 0, Qt::AlignVCenter);
    column->addLayout(top);

    column->addSpacing(14);
    LarkTextConfig name;
    name.spans = {LarkTextSpan{skill.name, larkTextStyle(18, 700, -0.3), &LarkColors::ink}};
    name.wrap = false;
    name.elide = true;
    m_name = new LarkText(name, this);
    m_name->setObjectName(QStringLiteral("skillName"));
    column->addWidget(m_name);

    column->addSpacing(4);
    LarkTextConfig summary;
    summary.spans = {LarkTextSpan{skill.summary, larkTextStyle(13, 400, {}, 1.35), &LarkColors::inkMuted}};
    // The card's height is fixed, so the summary is held to two lines to leave room for the bottom
    // row.
    summary.maxLines = 2;
    m_summary = new LarkText(summary, this);
    m_summary->setObjectName(QStringLiteral("skillSummary"));
    column->addWidget(m_summary);
    // Takes up the height left over, so the bottom row stays at the lower edge whether the summary
    // has one line or two.
    column->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    LarkTextConfig folder;
    folder.spans = {LarkTextSpan{QStringLiteral("/") + skill.id, larkTextStyle(12), &LarkColors::inkMuted}};
    folder.spans.first().style.family = QStringLiteral("monospace");
    folder.wrap = false;
    folder.elide = true;
    auto *path = new LarkText(folder, this);
    path->setObjectName(QStringLiteral("skillFolder"));
    // Ignored drops the text's own width hint. The path then gets just the width the chip leaves,
    // and a long id such as privacy-safe-device-referral-attributes is elided.
    path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(path, 1, Qt::AlignVCenter);
    m_chip = new PromptChip(skill, this);
    bottom->addWidget(m_chip, 0, Qt::AlignVCenter);
    column->addLayout(bottom);
}

void SkillCard::activate()
{
    // activate() cannot wait for a coroutine, so the task is let go with a tag that names where it
    // came from.
    fireAndForget(SkillDetailScreen::open(this, *m_skill), QStringLiteral("Skill card"));
}

void SkillCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath box;
    box.addRoundedRect(r, 20, 20);
    p.fillPath(box, c.fill);
    // The tint goes on after the fill and before the border, so the border keeps its own colour.
    // Pressed is the stronger of the two and wins when both hold.
    if (isHovered() || isPressed()) {
        QColor overlay = c.ink;
        overlay.setAlphaF(isPressed() ? 0.08 : 0.05);
        p.fillPath(box, overlay);
    }
    p.strokePath(box, QPen(c.line, 1));
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), 20, c.ink);
}
