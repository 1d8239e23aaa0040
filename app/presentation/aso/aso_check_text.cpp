/*
 * Turns the results of the listing checks into words, either for rows on screen or as one Markdown
 * checklist. title and detail each describe a single check, and title uses fieldLabel to name the
 * field of a length check. markdown calls both for every check it is given, so the copied list
 * reads like the rows built from the same two functions. Nothing is stored here: the texts, state
 * and checks come in as arguments.
 */
#include "presentation/aso/aso_check_text.h"

#include "l10n/app_localizations.h"

#include <QStringList>
#include <algorithm>

namespace AsoCheckText {

QString fieldLabel(const AppLocalizations &t, AsoFieldKind kind)
{
    // There is no default case; a value outside the listed kinds falls through to the empty string
    // below.
    switch (kind) {
    case AsoFieldKind::name:
        return t.asoFieldName();
    case AsoFieldKind::subtitle:
        return t.asoFieldSubtitle();
    case AsoFieldKind::keywords:
        return t.asoFieldKeywords();
    case AsoFieldKind::promo:
        return t.asoFieldPromo();
    case AsoFieldKind::description:
        return t.asoFieldDescription();
    case AsoFieldKind::whatsNew:
        return t.asoFieldWhatsNew();
    case AsoFieldKind::title:
        return t.asoFieldTitle();
    case AsoFieldKind::shortDescription:
        return t.asoFieldShort();
    case AsoFieldKind::fullDescription:
        return t.asoFieldFull();
    case AsoFieldKind::changelog:
        return t.asoFieldChangelog();
    }
    return {};
}

QString title(const AppLocalizations &t, const AsoCheck &check)
{
    switch (check.rule) {
    case AsoRule::length:
        // Only the length rule reads check.field, and without one the title is empty.
        return check.field ? t.asoCheckLength(fieldLabel(t, check.field->kind), check.count, check.field->limit)
                           : QString();
    case AsoRule::keywordSpaces:
        return t.asoRuleKeywordSpaces();
    case AsoRule::keywordDuplicates:
        return t.asoRuleKeywordDuplicates();
    case AsoRule::keywordInTitle:
        return t.asoRuleKeywordInTitle();
    case AsoRule::subtitleRepeatsName:
        return t.asoRuleSubtitleRepeatsName();
    case AsoRule::claims:
        return t.asoRuleClaims();
    case AsoRule::emoji:
        return t.asoRuleEmoji();
    case AsoRule::allCaps:
        return t.asoRuleAllCaps();
    case AsoRule::stuffing:
        return t.asoRuleStuffing();
    case AsoRule::titleInDescription:
        return t.asoRuleTitleInDescription();
    }
    return {};
}

QString detail(const AppLocalizations &t, const AsoCheck &check)
{
    if (check.severity == AsoSeverity::pass)
        return {};
    if (check.rule == AsoRule::length) {
        if (!check.field)
            return {};
        // With a limit of 30 and a count of 34 this reports 4 over. A length check that did not
        // pass and is not over its limit is worded as an empty field, required or optional.
        if (check.count > check.field->limit)
            return t.asoOverBy(check.count - check.field->limit);
        return check.field->required ? t.asoEmptyRequired() : t.asoEmptyOptional();
    }
    QStringList quoted;
    for (const QString &item : check.found)
        quoted << u'\u201C' + item + u'\u201D';
    return t.asoFound(quoted.join(QStringLiteral(", ")));
}

QString markdown(const AppLocalizations &t, const AsoVerifyState &state, const QList<AsoCheck> &checks)
{
    const auto countOf = [&](AsoSeverity severity) {
        return int(std::count_if(checks.cbegin(), checks.cend(),
                                 [severity](const AsoCheck &check) { return check.severity == severity; }));
    };
    const auto dot = QStringLiteral(" \u00B7 ");
    QStringList lines;
    // The plus signs bind tighter than the stream operator, so each joined run is one line; the
    // empty strings become the blank lines Markdown needs around a heading.
    lines << QStringLiteral("## ") + t.asoTitle() + dot + label(state.store) + dot + state.locale << QString()
          << t.asoScore(countOf(AsoSeverity::pass), int(checks.size())) + dot
                 + t.asoSummary(countOf(AsoSeverity::error), countOf(AsoSeverity::warning))
          << QString();
    for (const AsoCheck &check : checks) {
        // Only a passing check is ticked; warnings and errors stay open boxes with their own sign.
        QString mark = QStringLiteral("[x]");
        if (check.severity == AsoSeverity::warning)
            mark = QStringLiteral("[ ] \u26A0\uFE0F");
        else if (check.severity == AsoSeverity::error)
            mark = QStringLiteral("[ ] \u274C");
        QString line = QStringLiteral("- ") + mark + u' ' + title(t, check);
        const QString more = detail(t, check);
        if (!more.isEmpty())
            line += QStringLiteral(" \u2014 ") + more;
        lines << line;
    }
    lines << QString() << QStringLiteral("### ") + t.asoManualHeader() << QString();
    // These points have no check behind them, so they are written unticked whatever the results
    // are.
    for (const QString &item : {t.asoManualScreenshots(), t.asoManualLocales(), t.asoManualUrls(),
                                t.asoManualReviewNotes()})
        lines << QStringLiteral("- [ ] ") + item;

    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + u'\n';
    // Each line was closed with a newline, so the end is trimmed back to the last visible
    // character; the start is left as it is.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

} // namespace AsoCheckText
