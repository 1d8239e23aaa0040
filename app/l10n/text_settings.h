#pragma once
// Run-time settings that localized texts name, such as the web app's host.

#include <QString>

// The value of a setting a text refers to as {@name}; empty for an unknown name.
QString l10nSetting(const QString &name);
