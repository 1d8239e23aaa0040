// A localized text parsed into literal pieces, placeholders and plural choices (ICU message subset).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct MessagePart;
using Message = QList<MessagePart>;

struct PluralBranch
{
    QString selector;   // "zero" (also "=0"), "one" (also "=1"), "two" (also "=2"), "few", "many" or "other"
    Message message;
};

struct MessagePart
{
    enum class Kind { Literal, Argument, Plural, Setting };
    Kind kind = Kind::Literal;
    QString text;                   // the literal text, the placeholder's name, or the setting's name
    QList<PluralBranch> branches;   // for a plural
};

struct ParsedMessage
{
    Message message;
    QString error;   // empty when the text parsed
};

// "{name}" is a placeholder and "{name, plural, =0{...} other{...}}" a plural choice on an int.
// "{@name}" is a run-time setting of the app (the web host), never a parameter.
// Any other brace is literal text, so texts may show JSON or code samples.
ParsedMessage parseMessage(const QString &text);

// Settings the texts may name.
const QStringList &knownSettings();

// Every placeholder name the message refers to, plural selectors included, in order of first use.
QStringList placeholdersUsed(const Message &message);
