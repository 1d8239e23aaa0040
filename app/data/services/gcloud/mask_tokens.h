#pragma once
// Masks secrets in text before it is displayed: token values in URLs, the values of secret flags
// and, optionally, one known secret.

#include <QString>
#include <QStringList>
#include <functional>

using GcloudMask = std::function<QString(const QString &)>;

// Every "token=" followed by a run of characters other than &, whitespace and quotes becomes
// "token=••••••". Case-sensitive.
QString maskTokens(const QString &text);
// maskTokens plus every occurrence of the secret, whatever its length; an empty secret masks no more.
QString maskSecret(const QString &text, const QString &secret);
// A console mask for a webhook's secret.
GcloudMask secretMask(const QString &secret);

// The CLI's flags whose values are secrets.
extern const QStringList secretFlags;
// The value of every secret flag, given as "--flag=value" or as "--flag value" (a shell word, quoted
// or not, or the rest of the text after an unclosed quote), becomes "••••••".
QString maskSecretFlags(const QString &text);
