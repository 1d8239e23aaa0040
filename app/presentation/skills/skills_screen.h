#pragma once
// The AI skills page: the heading, the commands that install every skill, then the skills grouped by
// category (Lark, Testing, Docs, Growth), each opening its detail page.

#include "presentation/skills/skill_page.h"
#include "presentation/skills/skill_item.h"

#include <qcoro/qcorotask.h>

class CommandBlock;
class SkillTile;

class SkillsScreen : public SkillPage {
    Q_OBJECT
public:
    explicit SkillsScreen(QWidget *parent = nullptr);

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);

    // The order the page groups the skills in.
    static QList<SkillCategory> categoryOrder();

    QList<CommandBlock *> commandBlocks() const { return m_blocks; }
    // Per shown category, its tiles in order.
    QList<std::pair<SkillCategory, QList<SkillTile *>>> sections() const { return m_sections; }

protected:
    void fill(QVBoxLayout *column, QWidget *parent) override;
    QString title() const override;

private:
    QList<CommandBlock *> m_blocks;
    QList<std::pair<SkillCategory, QList<SkillTile *>>> m_sections;
};
