#pragma once
// The review prompt for an AI coding assistant and the one-line shell command that feeds it to the Claude Code CLI.

#include "aso_store.h"

#include <QSet>
#include <QString>

class AppLocalizations;
class Locale;

class AsoPrompt {
public:
    AsoPrompt() = delete;

    // A quoted here-document piped into `claude -p` with the allowed tools; the app never runs it.
    static QString command(bool fix, const QSet<AsoStore> &stores,
                           const QString &replyLanguage = QStringLiteral("English"));

    // The review prompt for the given stores (always App Store before Google Play); fix lets the assistant
    // rewrite failing files, otherwise it only reports.
    static QString prompt(bool fix, const QSet<AsoStore> &stores,
                          const QString &replyLanguage = QStringLiteral("English"));

    // The English name of the interface language the report is written in; "English" when unlisted.
    static QString replyLanguage(const Locale &interfaceLocale);
    // The same for the language of the texts in scope.
    static QString replyLanguage(const AppLocalizations &texts);
};
