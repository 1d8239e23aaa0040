#pragma once
// The AI agent skills the app presents: eleven open-source skill packs, their categories, the search
// rule, and the commands and links derived from each.

#include <QList>
#include <QString>

class AppLocalizations;

enum class SkillCategory { lark, test, docs, growth };

// The fixed English label ("Lark", "Testing", "Docs", "Growth"): what search matches.
QString skillCategoryEnglishLabel(SkillCategory category);
// The label in the language of the texts.
QString skillCategoryLabel(const AppLocalizations &texts, SkillCategory category);

namespace SkillsSettings {
// The skills repository on the code host.
QString repository();
}  // namespace SkillsSettings

struct SkillItem {
    QString id;  // also the skill's folder and install selector
    QString name;
    QString summary;
    QString details;
    QString icon;  // icon name
    SkillCategory category = SkillCategory::lark;
    QString examplePrompt;

    // The eleven skills, in order; always the same list object.
    static const QList<SkillItem> &all();

    // The trimmed, lower-cased query in the id, name, details, English category label or the word
    // "skill"; an empty query matches every skill. Summaries and prompts are never searched.
    bool matches(const QString &query) const;
    // The same for a needle made by FoldedMatch::needle.
    bool matchesFolded(const QString &needle) const;
    QString installCommand() const;
    QString url() const;
};

namespace SkillCommands {
// The two assistant plugin lines that install every skill.
QString pluginInstall();
// The one command that copies every skill into the project.
QString copyAll();
}  // namespace SkillCommands
