#pragma once
// Renders cloud CLI arguments as a copyable POSIX shell command. Display only: runs never go through a shell.

#include <QString>
#include <QStringList>

// The word, single-quoted where a shell would otherwise read it differently.
QString shellQuote(const QString &word);
// "gcloud" and the quoted arguments, joined by single blanks.
QString gcloudCommand(const QStringList &arguments);
