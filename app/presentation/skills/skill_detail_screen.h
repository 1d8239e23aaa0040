#pragma once
// One skill's page: its icon, category and name, what it does, the example prompt and the install
// command to copy, and a link to its folder on the code host.

#include "presentation/skills/skill_page.h"

#include <qcoro/qcorotask.h>

class CommandBlock;
class LarkPrimaryButton;
class LarkText;
struct SkillItem;

class SkillDetailScreen : public SkillPage {
    Q_OBJECT
public:
    // The skill is an entry of SkillItem::all().
    explicit SkillDetailScreen(const SkillItem &skill, QWidget *parent = nullptr);

    static QCoro::Task<void> open(QWidget *context, const SkillItem &skill);

    const SkillItem &skill() const { return *m_skill; }
    LarkText *overline() const { return m_overline; }
    CommandBlock *promptBlock() const { return m_prompt; }
    CommandBlock *installBlock() const { return m_install; }
    LarkPrimaryButton *gitHubButton() const { return m_gitHub; }

    // Opens the skill's folder on the code host.
    void openOnGitHub();

protected:
    void fill(QVBoxLayout *column, QWidget *parent) override;
    QString title() const override;

private:
    const SkillItem *m_skill;
    LarkText *m_overline = nullptr;
    CommandBlock *m_prompt = nullptr;
    CommandBlock *m_install = nullptr;
    LarkPrimaryButton *m_gitHub = nullptr;
};
